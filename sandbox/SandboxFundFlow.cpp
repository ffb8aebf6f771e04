/*
 * Answers the two fund flow queries from the trades on the broker's day tape. Both get the
 * security taped first, then run its trades through one classifier, which sorts each trade's money
 * by side and size; the sums give today's split, its net, or the net by minute. Earlier days have
 * no trades here, so their net is drawn from a hash and scaled by the day bar's turnover. The
 * service object keeps only the broker pointer: figures are worked out again on every ask, so they
 * follow the tape as it grows.
 */
#include "sandbox/SandboxFundFlow.h"

#include "platform/QZMarketZone.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxTicks.h"
#include "sandbox/SandboxTradingCalendar.h"

#include "BlockFundFlowMessages.pb.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>

#include <functional>

#include <algorithm>
#include <cstring>

namespace {

// A seeded share in [-1, 1) for a code and day.
double sandboxFundFlowSeed(const QString &code, const QDate &day)
{
    // The first four bytes of the hash, read as an unsigned number, are scaled from 0 to 2^32 down
    // to -1 to 1: 0 gives -1, 3221225472 gives 0.5. The same code and day give the same share on
    // every ask.
    const QByteArray digest = QCryptographicHash::hash(
        (code + QLatin1Char('|') + day.toString(Qt::ISODate)).toUtf8(), QCryptographicHash::Sha1);
    quint32 bits = 0;
    std::memcpy(&bits, digest.constData(), sizeof bits);
    return bits / 2147483648.0 - 1.0;
}

// Each trade's money as the split counts it: an active buy flows in, an
// active sell out, and a trade of more than twice the day's average
// quantity is the main force's.
void sandboxFundFlowClassify(const QList<SandboxTrade> &trades,
                             const std::function<void(const SandboxTrade &, const SandboxFundFlow::Split &)> &visit)
{
    if (trades.isEmpty())
        return;
    // Neutral trades count towards the average too, though they carry no flow.
    double quantities = 0;
    for (const SandboxTrade &t : trades)
        quantities += double(t.quantity);
    // Quantities of 100, 100, 100 and 700 average 250, so the bar is 500 and only the 700 is the
    // main force's. With one or two trades none can pass it. The bar moves as the day trades, so
    // an earlier trade can change class between two asks.
    const double large = 2 * quantities / double(trades.size());
    for (const SandboxTrade &t : trades) {
        SandboxFundFlow::Split one;
        const bool main = double(t.quantity) > large;
        if (t.side == QLatin1Char('A'))
            (main ? one.largeBuy : one.retailBuy) = t.amount;
        else if (t.side == QLatin1Char('V'))
            (main ? one.largeSell : one.retailSell) = t.amount;
        // Neutral trades are visited as well, with a split of zeros.
        visit(t, one);
    }
}

// The broker's tape with the security's day on it: a generated security is
// taped on the first ask of its day, as its ticks and minutes tape it, so
// its figures count the trades it made before instead of none.
const SandboxDayTape *sandboxFundFlowTape(SandboxBroker &broker, const QString &securityCode)
{
    const SandboxDayTape *tape = SandboxDayTape::install(&broker);
    // Called for its effect on the tape; the returned list is not needed. A security already on
    // the tape is left as it is, so its day keeps the trades recorded so far.
    if (tape && !tape->hasTape(securityCode))
        SandboxTicks::dayTrades(broker.market(), tape, securityCode, broker.market().now());
    return tape;
}

} // namespace

SandboxFundFlow *SandboxFundFlow::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    // The service is a child of the broker, which owns it and serves as the register of whether it
    // exists. The handlers are thus installed once per broker, however often this is called.
    auto *service = broker->findChild<SandboxFundFlow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxFundFlow(broker);
        service->installHandlers();
    }
    return service;
}

SandboxFundFlow::SandboxFundFlow(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

SandboxFundFlow::Split SandboxFundFlow::todaySplit(const SandboxDayTape &tape, const QString &securityCode)
{
    Split split;
    sandboxFundFlowClassify(tape.trades(securityCode), [&split](const SandboxTrade &, const Split &one) {
        split.retailBuy += one.retailBuy;
        split.retailSell += one.retailSell;
        split.largeBuy += one.largeBuy;
        split.largeSell += one.largeSell;
    });
    return split;
}

QMap<int, double> SandboxFundFlow::netByMinute(const SandboxDayTape &tape, const SandboxSecurity &security)
{
    QMap<int, double> net;
    sandboxFundFlowClassify(tape.trades(security.securityCode), [&](const SandboxTrade &trade, const Split &one) {
        // A minute with only neutral trades gets an entry of 0; a minute without trades gets none.
        net[SandboxDayTape::minuteOf(security, trade.msecs)] += one.net();
    });
    return net;
}

std::optional<HqPublicFundDistributionResponse> SandboxFundFlow::distribution(SandboxBroker &broker,
                                                                              const QString &securityCode)
{
    // Checked before the tape is touched, so an unknown code is never taped.
    if (!broker.market().security(securityCode))
        return std::nullopt;
    Split split;
    if (const SandboxDayTape *tape = sandboxFundFlowTape(broker, securityCode))
        split = todaySplit(*tape, securityCode);
    HqPublicFundDistributionResponse answer;
    HqFundDistributionDataVO *data = answer.mutable_data();
    data->set_retailbuy(amountText(split.retailBuy).toStdString());
    data->set_retailsell(amountText(split.retailSell).toStdString());
    data->set_largebuy(amountText(split.largeBuy).toStdString());
    data->set_largesell(amountText(split.largeSell).toStdString());
    data->set_fundflow(amountText(split.net()).toStdString());
    return answer;
}

QList<QDate> SandboxFundFlow::tradingDaysEndingOn(SandboxTradingCalendar::Market market,
                                                  const QDate &day, int count)
{
    QList<QDate> days;
    // Walks back from the given day, which itself counts only if it is a trading day: three days
    // asked for on a Sunday after a full week are Wednesday, Thursday and Friday. Prepending puts
    // the oldest first.
    for (QDate d = day; days.size() < count; d = d.addDays(-1))
        if (SandboxTradingCalendar::isTradingDay(market, d))
            days.prepend(d);
    return days;
}

std::optional<HqPublicQueryMultiFundFlowResponse> SandboxFundFlow::multiDay(SandboxBroker &broker,
                                                                            const QString &securityCode, int limit)
{
    const SandboxSecurity *security = broker.market().security(securityCode);
    if (!security)
        return std::nullopt;
    const SandboxDayTape *tape = sandboxFundFlowTape(broker, securityCode);
    const qint64 now = SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch();
    // The tape's date comes first because the split is of that day, which need not be the
    // calendar's: before a new session starts the tape may still hold the last one. The exchange's
    // date serves only a security that has no tape.
    QDate today = tape && tape->hasTape(securityCode) ? tape->tradeDate(securityCode) : QDate();
    if (!today.isValid())
        today = QDateTime::fromMSecsSinceEpoch(now, QZMarketZone::exchange()).date();
    const Split split = tape ? todaySplit(*tape, securityCode) : Split();
    // The clamp leaves at least one day, which constFirst below relies on.
    const QList<QDate> days =
        tradingDaysEndingOn(SandboxMarketClock::marketOfDigit(security->marketDigit()), today,
                            std::clamp(limit, 1, 20));
    // An earlier day's net is a seeded share of that day's own turnover, as
    // its day bar has it, so it stays put while today trades; a plain amount
    // for a day without a bar.
    QHash<QDate, double> turnovers;
    for (const SandboxChartHistory::Bar &bar :
         SandboxChartHistory::bars(broker.market(), *security, 2, 0, now))
        if (bar.day >= days.constFirst() && bar.day < today)
            turnovers.insert(bar.day, bar.turnover);
    HqPublicQueryMultiFundFlowResponse answer;
    for (const QDate &day : days) {
        HqFundFlowDataVO *item = answer.add_data();
        item->set_date(day.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        // 0 when the day has no bar, which selects the plain amount. With a turnover of 1,000,000
        // and a seeded share of 0.5 the net is 150,000.00; without one it lies within 5,000,000
        // either way.
        const double turnover = turnovers.value(day);
        const double net = day == today ? split.net()
                                        : sandboxFundFlowSeed(securityCode, day) *
                                              (turnover > 0 ? turnover * 0.3 : 5e6);
        item->set_fundflow(amountText(net).toStdString());
    }
    return answer;
}

void SandboxFundFlow::installHandlers()
{
    sandboxAnswerQueries<HqPublicFundDistributionRequest>(
        m_broker, SandboxChannel::Quote, kDistributionRequest, kDistributionResponse,
        [](SandboxBroker &broker, const HqPublicFundDistributionRequest &query) {
            return distribution(broker, QString::fromStdString(query.securitycode()));
        });
    sandboxAnswerQueries<HqPublicQueryMultiFundFlowRequest>(
        m_broker, SandboxChannel::Quote, kMultiDayRequest, kMultiDayResponse,
        [](SandboxBroker &broker, const HqPublicQueryMultiFundFlowRequest &query) {
            // Zero, a negative number and unreadable text all become 5 here, before the clamp in
            // multiDay; "50" passes and is cut to 20 there.
            bool ok = false;
            const int limit = QString::fromStdString(query.limit()).toInt(&ok);
            return multiDay(broker, QString::fromStdString(query.securitycode()), ok && limit > 0 ? limit : 5);
        });
}
