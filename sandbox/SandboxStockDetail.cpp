#include "sandbox/SandboxStockDetail.h"

#include "platform/QZClock.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxWarrants.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QHash>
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
    {"00005.HK", "N", "Y", "Y", "Y"},
    {"01299.HK", "Y", "N", "Y", "N"},
};

struct StockDetailAFlags
{
    const char *code;
    const char *hsgt;
};

// A-shares' Connect eligibility: 1 Shanghai, 3 Shenzhen, 0 none.
// The trading days of the 52-week range.
constexpr int kSandboxStockDetailYearDays = 250;

constexpr StockDetailAFlags kStockDetailAFlags[] = {
    {"600519.SH", "1"},
    {"601318.SH", "1"},
    {"000001.SZ", "3"},
};

// Shown as the exchange's name: the record's market type is what the page's
// "交易所" reads.
QString sandboxStockDetailExchangeName(const QString &exchange)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("SEHK"), QStringLiteral("港交所")},  {QStringLiteral("NASDAQ"), QStringLiteral("纳斯达克")},
        {QStringLiteral("NYSE"), QStringLiteral("纽交所")},  {QStringLiteral("SSE"), QStringLiteral("上交所")},
        {QStringLiteral("SZSE"), QStringLiteral("深交所")},  {QStringLiteral("HKFE"), QStringLiteral("期交所")},
    };
    return names.value(exchange, exchange);
}

QString sandboxStockDetailFixed(double value, int digits = 2)
{
    return QString::number(value, 'f', digits);
}

std::string sandboxStockDetailPercent(double value)
{
    return QString::number(value, 'f', 2).toStdString() + '%';
}

// The figures beyond the day's prices: the 52-week range from the sandbox's
// own day history and today's range, and a company's reference figures, all
// at the record's last price.
void sandboxStockDetailFigures(const SandboxMarket &market, const SandboxSecurity &security, qint64 nowMSecs,
                               HqBasicDataVo *data)
{
    const int d = security.decimals;
    const auto thousandths = [](const std::string &text) { return qint64(std::llround(std::atof(text.c_str()) * 1000.0)); };
    const qint64 last = thousandths(data->lastprice());
    const qint64 high = thousandths(data->highprice());
    const qint64 low = thousandths(data->lowprice());
    const qint64 preClose = thousandths(data->precloseprice());
    const QList<SandboxChartHistory::Bar> bars =
        SandboxChartHistory::bars(market, security, 2, 0, nowMSecs);
    qint64 high52 = std::max(high, last);
    qint64 low52 = low > 0 ? std::min(low, last) : last;
    qint64 highest = high52;
    qint64 lowest = low52;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const SandboxChartHistory::Bar &bar = bars.at(i);
        highest = std::max(highest, bar.high);
        lowest = std::min(lowest, bar.low);
        if (i >= bars.size() - kSandboxStockDetailYearDays) {
            high52 = std::max(high52, bar.high);
            low52 = std::min(low52, bar.low);
        }
    }
    data->set_high52(SandboxMarket::priceText(high52, d).toStdString());
    data->set_low52(SandboxMarket::priceText(low52, d).toStdString());
    data->set_highest(SandboxMarket::priceText(highest, d).toStdString());
    data->set_lowest(SandboxMarket::priceText(lowest, d).toStdString());
    data->set_markettype(sandboxStockDetailExchangeName(security.exchange).toStdString());
    if (preClose > 0)
        data->set_swing(sandboxStockDetailPercent(double(high - low) * 100.0 / double(preClose)));
    const qint64 volume = std::atoll(data->volume().c_str());
    const double turnover = std::atof(data->turnover().c_str());
    if (volume > 0)
        data->set_avgprice(SandboxMarket::priceText(qint64(std::llround(turnover * 1000.0 / double(volume))), d).toStdString());
    if (SandboxMarket::hasPriceLimit(security)) {
        const qint64 step = SandboxMarket::priceStep(3, preClose);
        data->set_upprice(SandboxMarket::priceText(preClose * 11 / 10 / step * step, d).toStdString());
        data->set_downprice(SandboxMarket::priceText(((preClose * 9 + 9) / 10 + step - 1) / step * step, d).toStdString());
    }
    if (SandboxMarket::isFuture(security)) {
        const std::optional<SandboxQuote> index = market.quote(QLatin1String(SandboxMarketStatus::kIndexFutureIndexCode));
        const std::optional<SandboxQuote> future = market.quote(security.securityCode);
        if (index && future)
            data->set_premiumordiscount(std::to_string(SandboxMarketStatus::premiumOrDiscount(*index, *future)));
    }
    const std::optional<SandboxMarket::Fundamentals> f = market.fundamentals(security.securityCode);
    if (!f)
        return;
    const double price = double(last) / 1000.0;
    const double eps = f->earningsPerShareAsSent();
    const double navps = f->netAssetsPerShareAsSent();
    data->set_totshr(std::to_string(f->totalShares));
    data->set_issueshr(std::to_string(f->floatShares));
    data->set_perprofit(sandboxStockDetailFixed(eps, 3).toStdString());
    data->set_pernetassets(sandboxStockDetailFixed(navps, 3).toStdString());
    data->set_pe(eps > 0 ? sandboxStockDetailFixed(price / eps).toStdString() : std::string("--"));
    data->set_pb(navps > 0 ? sandboxStockDetailFixed(price / navps).toStdString() : std::string("--"));
    data->set_totalmarketcap(sandboxStockDetailFixed(price * double(f->totalShares)).toStdString());
    data->set_floatmarketcap(sandboxStockDetailFixed(price * double(f->floatShares)).toStdString());
    data->set_turnoverratio(sandboxStockDetailPercent(double(volume) * 100.0 / double(f->floatShares)));
}

// How the five best levels of each side lean, -1 (all asks) to 1 (all
// bids), of the levels its market's book shows (a US book one); nullopt
// without a book.
std::optional<double> sandboxStockDetailBookLean(const SandboxMarket &market, const QString &code)
{
    const SandboxSecurity *security = market.security(code);
    const int levels = security ? std::min(5, SandboxOrderBook::levelsFor(*security)) : 5;
    const std::optional<SandboxMarket::OrderBook> book = market.orderBook(code, levels);
    if (!book)
        return std::nullopt;
    qint64 bids = 0;
    qint64 asks = 0;
    for (const SandboxMarket::BookLevel &level : book->bids)
        bids += level.quantity;
    for (const SandboxMarket::BookLevel &level : book->asks)
        asks += level.quantity;
    return bids + asks > 0 ? double(bids - asks) / double(bids + asks) : 0.0;
}

std::string sandboxStockDetailEntrustText(double lean)
{
    return QString::number(lean * 100, 'f', 2).append(QLatin1Char('%')).toStdString();
}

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
        // Connect eligibility is the 港股通 list's own: a stock it lists
        // carries the page's 通 chip.
        const char *connect = security->hkConnect ? "Y" : "N";
        data->set_emptyflag("N");
        data->set_huflag(connect);
        data->set_shenflag(connect);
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
        const auto clockMarket = SandboxMarketClock::marketOfDigit(digit);
        const auto phase = SandboxMarketClock::phaseAt(clockMarket, nowMSecs);
        data->set_tradestatus(std::to_string(int(phase)));
        // The session the quotes are of, as the quote pushes and the lists
        // tell it: the page's header reads one day before and after a push.
        data->set_tradingday(SandboxPushBuilder::tradingDay(*security, nowMSecs).toStdString());
    }
    // A warrant's or CBBC's second code is its underlying.
    if (security && !security->underlying.isEmpty())
        data->set_code(security->underlying.toStdString());
    if (security)
        sandboxStockDetailFigures(market, *security, nowMSecs > 0 ? nowMSecs : QZClock::shared()->currentMSecsSinceEpoch(),
                                  data);
    if (security) {
        const OrderFigures figures =
            orderFigures(market, code, std::atoll(data->volume().c_str()),
                         nowMSecs > 0 ? nowMSecs : QZClock::shared()->currentMSecsSinceEpoch(), tape);
        data->set_entrustratio(figures.entrustRatio);
        data->set_buycount(figures.buyCount);
        data->set_sellcount(figures.sellCount);
        data->set_relativeratio(figures.relativeRatio);
    }
    // A warrant's or CBBC's terms, so the page's break-even and premium
    // stand on its strike and conversion ratio.
    if (const SandboxWarrants::Terms *terms = SandboxWarrants::terms(code))
        SandboxWarrants::fillDetail(data, market, *terms,
                                    nowMSecs > 0 ? nowMSecs
                                                 : QZClock::shared()->currentMSecsSinceEpoch());
    return answer;
}

SandboxStockDetail::OrderFigures SandboxStockDetail::orderFigures(const SandboxMarket &market,
                                                                  const QString &code,
                                                                  qint64 volume, qint64 nowMSecs,
                                                                  const SandboxDayTape *tape)
{
    OrderFigures out;
    if (!market.security(code))
        return out;
    if (const std::optional<double> lean = sandboxStockDetailBookLean(market, code)) {
        out.entrustRatio = sandboxStockDetailEntrustText(*lean);
        qint64 buy = qint64(std::llround(double(volume) * (0.5 + *lean / 2)));
        qint64 sell = volume - buy;
        // Counted trade by trade, they only grow through the day.
        if (const std::optional<SandboxDayTotals> day = tape ? tape->totals(code) : std::nullopt;
            day) {
            buy = day->activeBuy;
            sell = day->activeSell;
        }
        // Shown as sent, so in the units the volume beside them is shown in.
        out.buyCount = SandboxHKBoards::volumeText(double(buy)).toStdString();
        out.sellCount = SandboxHKBoards::volumeText(double(sell)).toStdString();
    }
    out.relativeRatio = relativeRatio(market, code, volume, nowMSecs);
    return out;
}

std::string SandboxStockDetail::entrustRatio(const SandboxMarket &market, const QString &code)
{
    if (!market.security(code))
        return {};
    const std::optional<double> lean = sandboxStockDetailBookLean(market, code);
    return lean ? sandboxStockDetailEntrustText(*lean) : std::string();
}

std::string SandboxStockDetail::relativeRatio(const SandboxMarket &market, const QString &code,
                                              qint64 volume, qint64 nowMSecs)
{
    const SandboxSecurity *security = market.security(code);
    if (!security)
        return {};
    double ratio = 0;
    if (const std::optional<SandboxTimeShare::Day> day = SandboxTimeShare::dayOf(market, code)) {
        const int slots = SandboxTimeShare::slotsSoFar(*day, nowMSecs, QString());
        // The usual day's minute, a whole day's: a half day trades at the
        // pace of a whole one, and is not half as busy.
        const int total = SandboxTimeShare::slotCount(*day);
        const double meanDay = SandboxDayTape::meanDay(market, *security).volume;
        if (slots > 0 && total > 0 && meanDay > 0)
            ratio = (double(volume) / slots) / (meanDay / total);
    }
    return QString::number(ratio, 'f', 2).toStdString();
}

std::optional<HqPullBasicDataResponse> SandboxStockDetail::pullData(const SandboxMarket &market,
                                                                    const QString &code,
                                                                    qint64 nowMSecs,
                                                                    const SandboxDayTape *tape)
{
    const std::optional<HqQueryBasicResponse> basic =
        SandboxTimeShare::basicQuote(market, code, tape);
    if (!basic)
        return std::nullopt;
    const qint64 now = nowMSecs > 0 ? nowMSecs : QZClock::shared()->currentMSecsSinceEpoch();
    const OrderFigures figures =
        orderFigures(market, code, std::atoll(basic->data().volume().c_str()), now, tape);
    HqPullBasicDataResponse answer;
    HqBasicPullDataVo *data = answer.mutable_data();
    data->set_securitycode(code.toStdString());
    data->set_type(market.security(code) ? market.security(code)->dataType.toStdString() : std::string());
    data->set_buycount(figures.buyCount);
    data->set_sellcount(figures.sellCount);
    data->set_entrustratio(figures.entrustRatio);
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
            return pullData(broker.market(), QString::fromStdString(q.securitycode()),
                            SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(),
                            SandboxDayTape::of(&broker));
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
