/*
 * Answers a GET with three cumulative volume percentages for one security. The security is looked
 * up in a market captured at install, its data type gives the day's length, the minutes are
 * checked against that length, and one closed-form curve is evaluated at each of them. No state
 * changes between requests.
 */
#include "sandbox/SandboxVolumeForecastRoute.h"

#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

SandboxHttpAnswer sandboxVolumeForecastError(int status, const char *code, const QString &message)
{
    return SandboxHttpAnswer::json(QJsonObject{{QStringLiteral("code"), QLatin1String(code)},
                                               {QStringLiteral("message"), message}},
                                   status);
}

} // namespace

void SandboxVolumeForecastRoute::install(SandboxHttpServer *server)
{
    if (!server)
        return;
    // Only the universe matters here, never the prices, so a market of its own serves.
    auto market = std::make_shared<const SandboxMarket>();
    server->addRoute(QLatin1String(kPath), SandboxHttpRequest::Method::Get,
                     SandboxHttpServer::Signing::None,
                     [market](const SandboxHttpRequest &request) { return answer(request, *market); });
}

double SandboxVolumeForecastRoute::cumulativeShare(int minute, int dayLength)
{
    if (dayLength <= 0)
        return 0;
    // Intensity 1 + 2 (2t/T - 1)^2: busy at the open and the close. Its
    // integral over the day is 5T/3.
    const double t = std::clamp(double(minute), 0.0, double(dayLength));
    const double T = double(dayLength);
    const double x = 2 * t / T - 1;
    // With T = 240 and t = 60, x is -0.5 and traded is 60 + 80 * 0.875 = 130 out of 400, a share
    // of 0.325 after a quarter of the day. At t = 120 it is exactly one half.
    const double traded = t + T / 3 * (x * x * x + 1);
    return traded / (5 * T / 3);
}

int SandboxVolumeForecastRoute::dayLength(const QString &dataType)
{
    // Only the first character counts: "20000" reads as 2 and gives 390. An empty text or a
    // non-digit ends in the default.
    switch (dataType.isEmpty() ? 0 : dataType.at(0).digitValue()) {
    case 1:
        return 330;
    case 2:
        return 390;
    case 3:
        return 240;
    default:
        return 0;
    }
}

SandboxHttpAnswer SandboxVolumeForecastRoute::answer(const SandboxHttpRequest &request,
                                                     const SandboxMarket &market)
{
    const SandboxSecurity *security = market.security(request.field(QStringLiteral("securityCode")));
    if (!security)
        return sandboxVolumeForecastError(404, kUnknownSecurityCode,
                                          QStringLiteral("unknown securityCode"));
    const int length = dayLength(security->dataType);
    const QStringList parts = request.field(QStringLiteral("minutes")).split(QLatin1Char(','));
    int minutes[3] = {0, 0, 0};
    // A known security whose data type has no day length is refused here, which also keeps
    // cumulativeShare away from a zero length.
    bool valid = parts.size() == 3 && length > 0;
    for (int k = 0; valid && k < 3; ++k) {
        bool ok = false;
        minutes[k] = parts.at(k).trimmed().toInt(&ok);
        valid = ok && minutes[k] >= 0 && minutes[k] <= length;
    }
    // Neighbours may be equal but the range may not be empty: "0,0,330" passes, "5,5,5" does not.
    if (!valid || minutes[0] > minutes[1] || minutes[1] > minutes[2] || minutes[0] == minutes[2])
        return sandboxVolumeForecastError(400, kBadRequestCode,
                                          QStringLiteral("minutes must be start,elapsed,end"));
    QJsonArray model;
    for (int minute : minutes) {
        const QString percent = QString::number(cumulativeShare(minute, length) * 100, 'f', 2);
        model.append(QJsonObject{{QStringLiteral("volumeRatio"), QString(percent + QLatin1Char('%'))}});
    }
    return SandboxHttpAnswer::json(QJsonObject{{QStringLiteral("model"), model}});
}
