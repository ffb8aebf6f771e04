#include "sandbox/SandboxWarrantUnderlying.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxSecurity.h"

#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

SandboxWarrantUnderlying *SandboxWarrantUnderlying::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxWarrantUnderlying *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxWarrantUnderlying(broker);
        service->installHandler();
    }
    return service;
}

SandboxWarrantUnderlying::SandboxWarrantUnderlying(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

std::optional<HqSecurityDefinitionResponse> SandboxWarrantUnderlying::underlying(const SandboxMarket &market,
                                                                                 const QString &securityCode)
{
    const SandboxSecurity *warrant = market.security(securityCode);
    if (!warrant || warrant->underlying.isEmpty())
        return std::nullopt;
    const SandboxSecurity *under = market.security(warrant->underlying);
    if (!under)
        return std::nullopt;
    HqSecurityDefinitionResponse answer;
    HqSecurityDefinitionVO *data = answer.mutable_data();
    data->set_securitycode(under->securityCode.toStdString());
    data->set_name(under->name.toStdString());
    data->set_datatype(under->dataType.toStdString());
    return answer;
}

qint64 SandboxWarrantUnderlying::recoveryPrice(const SandboxMarket &market, const SandboxSecurity &security)
{
    if (security.dataType != QLatin1String("10004"))
        return 0;
    const SandboxSecurity *under = market.security(security.underlying);
    if (!under)
        return 0;
    // A bear's recovery price lies above the underlying, a bull's below.
    const bool bear = security.name.contains(QStringLiteral("熊"));
    const qint64 raw = under->previousClose * (bear ? 103 : 97) / 100;
    const qint64 step = SandboxMarket::priceStep(under->marketDigit(), raw);
    return raw - raw % step;
}

std::optional<HqWarrantDataResponse> SandboxWarrantUnderlying::refreshed(const SandboxMarket &market,
                                                                          const QString &codesJson,
                                                                          qint64 msecsSinceEpoch)
{
    const QJsonDocument doc = QJsonDocument::fromJson(codesJson.toUtf8());
    const QJsonArray items = doc.isArray() ? doc.array() : doc.object().value(QLatin1String("securityCodes")).toArray();
    const QDate today = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, QTimeZone("Asia/Hong_Kong")).date();
    HqWarrantDataResponse answer;
    for (const QJsonValue &item : items) {
        const QString code = item.toObject().value(QLatin1String("securityCode")).toString();
        const SandboxSecurity *warrant = market.security(code);
        if (!warrant || warrant->underlying.isEmpty())
            continue;
        const std::optional<SandboxQuote> quote = market.quote(warrant->securityCode);
        const std::optional<SandboxQuote> under = market.quote(warrant->underlying);
        if (!quote || !under)
            continue;
        const bool cbbc = warrant->dataType == QLatin1String("10004");
        HqWarrantDataVO *vo = answer.add_data();
        vo->set_securitycode(warrant->securityCode.toStdString());
        vo->set_name(warrant->name.toStdString());
        vo->set_datatype(warrant->dataType.toStdString());
        vo->set_lastprice(SandboxMarket::priceText(quote->last, warrant->decimals).toStdString());
        vo->set_precloseprice(SandboxMarket::priceText(quote->preClose, warrant->decimals).toStdString());
        vo->set_relatedsecuritycode(warrant->underlying.toStdString());
        vo->set_relatedlastprice(SandboxMarket::priceText(under->last, 3).toStdString());
        vo->set_ltradedate(
            today.addDays(cbbc ? kCbbcLastTradeDays : kWarrantLastTradeDays).toString(QStringLiteral("yyyyMMdd")).toStdString());
        if (cbbc && under->last > 0) {
            const qint64 recovery = recoveryPrice(market, *warrant);
            // Distance in hundredths of a percent, rounded half up.
            const qint64 basis = (std::abs(under->last - recovery) * 20000 / under->last + 1) / 2;
            vo->set_recoveryprice(SandboxMarket::priceText(recovery, 3).toStdString());
            vo->set_recoverypricerate(QStringLiteral("%1.%2%").arg(basis / 100).arg(basis % 100, 2, 10, QLatin1Char('0')).toStdString());
        }
    }
    if (answer.data_size() == 0)
        return std::nullopt;
    return answer;
}

void SandboxWarrantUnderlying::installHandler()
{
    sandboxAnswerQueries<HqRealTimeRefreshWarrantsRequest>(
        m_broker, SandboxChannel::Quote, kRefreshRequest, kRefreshResponse,
        [](SandboxBroker &broker, const HqRealTimeRefreshWarrantsRequest &query) {
            return refreshed(broker.market(), QString::fromStdString(query.securitycodes()),
                             SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch());
        });
    sandboxAnswerQueries<HqRealTimeQueryWarrantHKCodeRequest>(
        m_broker, SandboxChannel::Quote, kRequest, kResponse,
        [](SandboxBroker &broker, const HqRealTimeQueryWarrantHKCodeRequest &query) {
            return underlying(broker.market(), QString::fromStdString(query.securitycode()));
        });
}
