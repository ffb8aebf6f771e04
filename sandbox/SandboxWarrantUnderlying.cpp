/*
 * Answers three kinds of warrant query on the broker's quote channel: the underlying of a
 * security, fresh records for given codes, and the list of issues on an underlying. install()
 * makes one service per broker and registers the handlers. These pass the broker's market, and the
 * market clock's time where a date is needed, to static functions that keep no state of their own.
 * Terms and records come from SandboxWarrants, which in turn calls recoveryPrice() here for the
 * market's own bull.
 */
#include "sandbox/SandboxWarrantUnderlying.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxWarrants.h"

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
    // The service is a direct child of its broker, so a second call finds it here and returns it
    // without registering the handlers again. The broker owns it through the QObject parent;
    // callers must not delete the pointer.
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
    const SandboxWarrants::Terms *terms = SandboxWarrants::terms(securityCode);
    const SandboxSecurity *warrant = market.security(securityCode);
    // Warrant terms take precedence; the market's own row is the fallback for a code without
    // terms. A code known to neither ends up with no underlying and gets no answer.
    const QString underlyingCode = terms ? terms->underlying : warrant ? warrant->underlying : QString();
    if (underlyingCode.isEmpty())
        return std::nullopt;
    const SandboxSecurity *under = market.security(underlyingCode);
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
    // Integer thousandths throughout: a bull on a close of 300200 gets 300200 * 97 / 100 = 291194,
    // and with a step of 200 the remainder 194 is cut off, leaving 291000. Bears are cut downwards
    // too, so theirs moves slightly towards the underlying.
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
    // Due dates count from Hong Kong's calendar day: at 17:00 UTC it is already tomorrow there.
    const QDate today = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, QTimeZone("Asia/Hong_Kong")).date();
    HqWarrantDataResponse answer;
    for (const QJsonValue &item : items) {
        const QString code = item.toObject().value(QLatin1String("securityCode")).toString();
        const SandboxWarrants::Terms *terms = SandboxWarrants::terms(code);
        // Unknown codes, and items that are not objects, are passed over, so one bad entry does
        // not spoil the rest. Answers keep the request's order, and a code given twice is answered
        // twice.
        if (!terms)
            continue;
        if (std::optional<HqWarrantDataVO> vo = SandboxWarrants::record(market, *terms, today))
            *answer.add_data() = std::move(*vo);
    }
    if (answer.data_size() == 0)
        return std::nullopt;
    return answer;
}

void SandboxWarrantUnderlying::installHandler()
{
    // The handlers capture nothing and work on the broker handed to them, reading market and clock
    // at each query, so no answer rests on values from install time.
    sandboxAnswerQueries<HqRealTimeRefreshWarrantsRequest>(
        m_broker, SandboxChannel::Quote, kRefreshRequest, kRefreshResponse,
        [](SandboxBroker &broker, const HqRealTimeRefreshWarrantsRequest &query) {
            return refreshed(broker.market(), QString::fromStdString(query.securitycodes()),
                             SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch());
        });
    sandboxAnswerQueries<HqRealTimeQueryWarrantsRequest>(
        m_broker, SandboxChannel::Quote, SandboxWarrants::kListRequest, SandboxWarrants::kListResponse,
        [](SandboxBroker &broker, const HqRealTimeQueryWarrantsRequest &query) {
            const qint64 now = SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch();
            return SandboxWarrants::query(broker.market(), query,
                                          QDateTime::fromMSecsSinceEpoch(now, QTimeZone("Asia/Hong_Kong")).date());
        });
    sandboxAnswerQueries<HqRealTimeQueryWarrantHKCodeRequest>(
        m_broker, SandboxChannel::Quote, kRequest, kResponse,
        [](SandboxBroker &broker, const HqRealTimeQueryWarrantHKCodeRequest &query) {
            return underlying(broker.market(), QString::fromStdString(query.securitycode()));
        });
}
