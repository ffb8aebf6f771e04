#include "sandbox/SandboxStockDetail.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxTimeShare.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

struct StockDetailHkFlags
{
    const char *code;
    const char *empty;
    const char *hu;
    const char *shen;
    const char *cas;
};

// Short selling, Shanghai and Shenzhen Connect, closing auction.
constexpr StockDetailHkFlags kStockDetailHkFlags[] = {
    {"00700.HK", "Y", "Y", "Y", "Y"},
    {"09988.HK", "Y", "Y", "N", "N"},
    {"00005.HK", "N", "N", "N", "Y"},
    {"01299.HK", "Y", "N", "Y", "N"},
};

struct StockDetailAFlags
{
    const char *code;
    const char *hsgt;
};

// A-shares' Connect eligibility: 1 Shanghai, 3 Shenzhen, 0 none.
constexpr StockDetailAFlags kStockDetailAFlags[] = {
    {"600519.SH", "1"},
    {"601318.SH", "1"},
    {"000001.SZ", "3"},
};

} // namespace

SandboxStockDetail *SandboxStockDetail::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxStockDetail *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxStockDetail(broker);
        service->installHandlers();
    }
    return service;
}

SandboxStockDetail::SandboxStockDetail(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

std::optional<HqQueryBasicResponse> SandboxStockDetail::basicWithFlags(const SandboxMarket &market,
                                                                      const QString &code, qint64 nowMSecs,
                                                                      const SandboxDayTape *tape)
{
    std::optional<HqQueryBasicResponse> answer = SandboxTimeShare::basicQuote(market, code, tape);
    if (!answer)
        return answer;
    const SandboxSecurity *security = market.security(code);
    HqBasicDataVo *data = answer->mutable_data();
    if (security && security->marketDigit() == 1 && !security->isIndex()) {
        data->set_emptyflag("N");
        data->set_huflag("N");
        data->set_shenflag("N");
        data->set_casflag("N");
        for (const StockDetailHkFlags &f : kStockDetailHkFlags)
            if (code == QLatin1String(f.code)) {
                data->set_emptyflag(f.empty);
                data->set_huflag(f.hu);
                data->set_shenflag(f.shen);
                data->set_casflag(f.cas);
            }
    }
    if (security && security->marketDigit() == 3 && !security->isIndex()) {
        data->set_hsgtflag("0");
        for (const StockDetailAFlags &f : kStockDetailAFlags)
            if (code == QLatin1String(f.code))
                data->set_hsgtflag(f.hsgt);
    }
    if (security && nowMSecs > 0) {
        const int digit = security->marketDigit();
        const auto clockMarket = digit == 2   ? SandboxMarketClock::Market::US
                                 : digit == 3 ? SandboxMarketClock::Market::AShare
                                              : SandboxMarketClock::Market::HongKong;
        const auto phase = SandboxMarketClock::phaseAt(clockMarket, nowMSecs);
        data->set_tradestatus(std::to_string(int(phase)));
        // The quote time in the market's own zone.
        const QTimeZone zone(digit == 2 ? "America/New_York" : "Asia/Shanghai");
        data->set_tradingday(
            QDateTime::fromMSecsSinceEpoch(nowMSecs, zone).toString(QStringLiteral("MM-dd HH:mm:ss")).toStdString());
    }
    // A warrant's or CBBC's second code is its underlying.
    if (security && !security->underlying.isEmpty())
        data->set_code(security->underlying.toStdString());
    return answer;
}

std::optional<HqPullBasicDataResponse> SandboxStockDetail::pullData(const SandboxMarket &market, const QString &code)
{
    const std::optional<HqQueryBasicResponse> basic = SandboxTimeShare::basicQuote(market, code);
    if (!basic)
        return std::nullopt;
    // Buyers lead while the price is above the close: the order ratio and the
    // outer share follow the day's change.
    const double last = std::stod(basic->data().lastprice().empty() ? "0" : basic->data().lastprice());
    const double close = std::stod(basic->data().precloseprice().empty() ? "0" : basic->data().precloseprice());
    const double change = close > 0 ? (last - close) / close : 0;
    const double lean = std::clamp(change * 10, -0.4, 0.4);
    const qint64 volume = std::atoll(basic->data().volume().c_str());
    const qint64 buy = qint64(std::llround(volume * (0.5 + lean / 2)));
    HqPullBasicDataResponse answer;
    HqBasicPullDataVo *data = answer.mutable_data();
    data->set_securitycode(code.toStdString());
    data->set_type(market.security(code) ? market.security(code)->dataType.toStdString() : std::string());
    data->set_buycount(std::to_string(buy));
    data->set_sellcount(std::to_string(volume - buy));
    data->set_entrustratio(QString::number(lean * 100, 'f', 2).append(QLatin1Char('%')).toStdString());
    return answer;
}

std::optional<HqSecurityStatusResponse> SandboxStockDetail::status(const SandboxMarket &market,
                                                                  const QString &securityCodes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(securityCodes.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    HqSecurityStatusResponse answer;
    for (const QJsonValue &value : document.array()) {
        const QString code = value.toObject().value(QStringLiteral("securityCode")).toString();
        if (!market.security(code))
            continue;
        SecurityStatusVO *vo = answer.add_data();
        vo->set_securitycode(code.toStdString());
        const bool suspended = code == QLatin1String(kSuspendedCode);
        vo->set_status(suspended ? "1" : "0");
        vo->set_statusdescr(suspended ? "停牌" : "交易中");
    }
    return answer;
}

std::optional<StockQueryMarginRatioResponse> SandboxStockDetail::marginRatio(const SandboxMarket &market,
                                                                            const QString &code)
{
    const SandboxSecurity *security = market.security(code);
    if (!security)
        return std::nullopt;
    StockQueryMarginRatioResponse answer;
    MarginRatioVo *vo = answer.mutable_marginratio();
    // Ordinary Hong Kong and US stocks take margin at 50%; the rest none.
    const bool supported = (security->dataType == QLatin1String("10000") || security->dataType == QLatin1String("20000"))
                           && security->totalShares > 0;
    vo->set_supportflag(supported ? "1" : "0");
    vo->set_marginratio(supported ? "50" : "0");
    vo->set_marginline(supported ? "30" : "0");
    return answer;
}

void SandboxStockDetail::installHandlers()
{
    sandboxAnswerQueries<HqBasicDataQueryBasicRequest>(
        m_broker, SandboxChannel::Quote, kBasicRequest, kBasicResponse,
        [](SandboxBroker &broker, const HqBasicDataQueryBasicRequest &q) {
            return basicWithFlags(broker.market(), QString::fromStdString(q.securitycode()),
                                  SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(),
                                  SandboxDayTape::of(&broker));
        });
    sandboxAnswerQueries<HqBasicDataPullDataRequest>(
        m_broker, SandboxChannel::Quote, kPullRequest, kPullResponse,
        [](SandboxBroker &broker, const HqBasicDataPullDataRequest &q) {
            return pullData(broker.market(), QString::fromStdString(q.securitycode()));
        });
    sandboxAnswerQueries<HqSecurityStatusRequest>(
        m_broker, SandboxChannel::Quote, kStatusRequest, kStatusResponse,
        [](SandboxBroker &broker, const HqSecurityStatusRequest &q) {
            return status(broker.market(), QString::fromStdString(q.securitycodes()));
        });
    sandboxAnswerQueries<StockQueryMarginRatioRequest>(
        m_broker, SandboxChannel::Platform, kMarginRequest, kMarginResponse,
        [](SandboxBroker &broker, const StockQueryMarginRatioRequest &q) {
            return marginRatio(broker.market(), QString::fromStdString(q.securitycode()));
        });
}
