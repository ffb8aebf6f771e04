// One market clock behind every time the sandbox sends, and a market's new
// trading day moving its counters, tape and orders in one step. The platform
// clock reads a night hour in Beijing while the market clock runs in the
// Hong Kong morning; the machine's zone is Los Angeles.

#include "SandboxTradeFixture.h"

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxBrokerQueue.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxStockNews.h"
#include "sandbox/SandboxTapePushes.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxTradeFees.h"
#include "sandbox/SandboxTradeHistory.h"
#include "sandbox/SandboxTradeLists.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QSignalSpy>

namespace {

qint64 hongKong(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second), QTimeZone("Asia/Hong_Kong"))
        .toMSecsSinceEpoch();
}

// Constructed before the fixture's broker and gone after it.
struct SandboxNightPlatformClock
{
    // Wednesday 16 December, 00:50 in Beijing: 08:50 the day before on the machine's clock.
    QZVirtualTimeScope time{hongKong(16, 0, 50), QTimeZone("America/Los_Angeles")};
};

class SandboxMarketTimeTest : public SandboxNightPlatformClock, public SandboxTradeFixture
{
protected:
    void SetUp() override
    {
        SandboxTradeFixture::SetUp();
        accounts->setCash(kTradeMargin, QStringLiteral("K"), 3000000000);
        // The market clock runs from 10:20 in Hong Kong, one push round a second.
        SandboxMarketClock::of(&broker)->runFrom(hongKong(16, 10, 20));
        broker.setPushInterval(SandboxBroker::kDefaultPushIntervalMs);
    }

    // A client of the quote or quote-push server on the trader's session.
    std::unique_ptr<SandboxTcpTestClient> quoteClient(quint16 port)
    {
        auto client = std::make_unique<SandboxTcpTestClient>();
        client->sid = QStringLiteral("sid-") + kTradeMargin;
        if (!client->connectTo(port) || !client->answer(client->init()))
            return nullptr;
        return client;
    }

    template <class Message>
    static QList<Message> pushed(const SandboxTcpTestClient &client, int number)
    {
        QList<Message> list;
        for (const PBNotify *n : client.pushes(number)) {
            Message m;
            if (n->payload().UnpackTo(&m))
                list.append(m);
        }
        return list;
    }
    template <class Answer>
    static Answer answerOf(SandboxTcpTestClient &client, qint32 number,
                           const google::protobuf::Message &asked)
    {
        Answer answer;
        EXPECT_TRUE(ask(client, number, &asked).payload().UnpackTo(&answer)) << number;
        return answer;
    }
    // Today's Hong Kong orders (27) or deals (26).
    template <class Asked, class Answer>
    static QList<OrderVo> todays(SandboxTcpTestClient &client, qint32 number)
    {
        Asked asked;
        asked.set_exchangetype("K");
        asked.set_querycount(500);
        const auto answer = answerOf<Answer>(client, number, asked);
        return QList<OrderVo>(answer.data().begin(), answer.data().end());
    }
    static QList<OrderVo> todaysOrders(SandboxTcpTestClient &client)
    {
        return todays<StockQueryRealEntrustListRequest, StockQueryRealEntrustListResponse>(
            client, SandboxTradeLists::kOrdersRequest);
    }
    static QList<OrderVo> todaysDeals(SandboxTcpTestClient &client)
    {
        return todays<StockQueryRealDeliverListRequest, StockQueryRealDeliverListResponse>(
            client, SandboxTradeLists::kDealsRequest);
    }
    static QList<OrderVo> history(SandboxTcpTestClient &client)
    {
        StockQueryHistoryEntrustListRequest asked;
        asked.set_exchangetype("K");
        asked.set_queryparamstr("0");
        asked.set_querycount(200);
        asked.set_startdate("20261216");
        asked.set_enddate("20261231");
        const auto answer = answerOf<StockQueryHistoryEntrustListResponse>(
            client, SandboxTradeHistory::kHistoryEntrustRequest, asked);
        return QList<OrderVo>(answer.data().begin(), answer.data().end());
    }
};

TEST_F(SandboxMarketTimeTest, EveryTimeASessionRunSendsIsOnTheMarketClockInHongKong)
{
    // Generated: no tape, its ticks are the market's own moves.
    const QString cbbc = QStringLiteral("50128.HK");
    ASSERT_NE(broker.market().security(cbbc), nullptr);
    ASSERT_FALSE(SandboxDayTape::of(&broker)->hasTape(cbbc));
    auto trading = trader(kTradeMargin);
    auto quote = quoteClient(broker.quotePort());
    auto push = quoteClient(broker.pushPort());
    ASSERT_TRUE(trading && quote && push);
    const QString related = sandboxTcpRelated({{"00388.HK", "10000"}, {"50128.HK", "10000"}});
    for (const char *topic : {"11", "14", "16"}) {
        const PBResponse *subscribed = push->answer(push->subscribe(9, QLatin1String(topic), related));
        ASSERT_TRUE(subscribed && subscribed->responsecode() == 0) << topic;
    }

    // A buy above the ask fills at the first round; an alert down to 99,999
    // is met at once.
    ASSERT_FALSE(entrustId(entrust(*trading, "00700.HK", "999.000", "100", "1", "2")).isEmpty());
    ASSERT_EQ(setAlertMetAtOnce(*trading).responsecode(), 0);
    for (int round = 0; round < 3; ++round)
        time.advance(SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_TRUE(push->drain());
    SandboxMemberNotices::sendKind(broker, SandboxMemberNotices::Kind::Risk, kTradeMargin);
    SandboxMemberNotices::sendKind(broker, SandboxMemberNotices::Kind::Alert, kTradeMargin);
    ASSERT_TRUE(trading->drain());

    const QList<TradeTickerNotify> ticks =
        pushed<TradeTickerNotify>(*push, SandboxTapePushes::kTickPush);
    const QList<StatisticsNotify> quotes =
        pushed<StatisticsNotify>(*push, SandboxTapePushes::kQuotePush);
    const auto tickOf = [&ticks](const char *code) {
        for (const TradeTickerNotify &t : ticks)
            if (t.stockcode() == code)
                return t;
        return TradeTickerNotify();
    };
    const auto quoteOf = [&quotes](const char *code) {
        for (const StatisticsNotify &q : quotes)
            if (q.stockcode() == code)
                return q;
        return StatisticsNotify();
    };
    ASSERT_FALSE(push->pushes().isEmpty());
    const PBNotify *firstPush = push->pushes().constFirst();

    const std::optional<SandboxMarket::BrokerQueue> seats =
        broker.market().brokerQueue(QStringLiteral("00388.HK"));
    ASSERT_TRUE(seats && !seats->bids.isEmpty());
    HqPublicQueryBrokerRequest seatAsked;
    seatAsked.set_brokercode(QStringLiteral("%1")
                                 .arg(seats->bids.constFirst().item, 4, 10, QLatin1Char('0'))
                                 .toStdString());
    const auto monitor = answerOf<HqPublicQueryBrokerResponse>(
        *quote, SandboxBrokerQueue::kQueryBrokerRequest, seatAsked);

    InfoStockNewsRequest newsAsked;
    newsAsked.set_stockcode("00388.HK");
    newsAsked.set_pagesize(5);
    const auto news =
        answerOf<InfoStockNewsResponse>(*trading, SandboxStockNews::kNewsRequest, newsAsked);
    ASSERT_GT(news.data_size(), 0);

    const QList<OrderVo> orders = todaysOrders(*trading);
    const QList<OrderVo> deals = todaysDeals(*trading);
    const QList<StockDeliverNotify> orderNotices = orderPushes(*trading);
    const QList<StockRiskRemindNotify> risks =
        pushed<StockRiskRemindNotify>(*trading, SandboxMemberNotices::kRiskPush);
    const QList<StockRemindNotify> alerts =
        pushed<StockRemindNotify>(*trading, SandboxMemberNotices::kAlertPush);
    ASSERT_EQ(orders.size(), 1);
    ASSERT_EQ(deals.size(), 1);
    ASSERT_GE(orderNotices.size(), 2); // accepted, filled
    ASSERT_EQ(risks.size(), 1);
    ASSERT_EQ(alerts.size(), 2); // fired, then the sample

    // Each text in its format, read as Hong Kong's wall clock on the 16th
    // when it carries no date; "ms" a moment since 1970.
    struct Case
    {
        const char *answer;
        std::string value;
        const char *format;
    };
    const Case cases[] = {
        {"tick 00388.HK tradeTime", tickOf("00388.HK").tradetime(), "HH:mm:ss"},
        {"tick 00388.HK timestamp", tickOf("00388.HK").timestamp(), "ms"},
        {"tick 50128.HK tradeTime", tickOf("50128.HK").tradetime(), "HH:mm:ss"},
        {"tick 50128.HK timestamp", tickOf("50128.HK").timestamp(), "ms"},
        {"quote 00388.HK timestamp", quoteOf("00388.HK").timestamp(), "ms"},
        {"quote 50128.HK timestamp", quoteOf("50128.HK").timestamp(), "ms"},
        {"quote 50128.HK tradingDay", quoteOf("50128.HK").tradingday(), "yyyyMMdd"},
        {"push envelope notifyTime", std::to_string(firstPush->notifytime()), "ms"},
        {"broker monitor date", monitor.date(), "yyyy-MM-dd HH:mm:ss"},
        {"news releasedDate", news.data(0).releaseddate(), "yyyy-MM-dd HH:mm"},
        {"today's order entrustTime", orders.at(0).entrusttime(), "HH:mm:ss"},
        {"today's deal businessTime", deals.at(0).businesstime(), "HH:mm:ss"},
        {"order push businessDate", orderNotices.constLast().businessdate(), "yyyyMMdd"},
        {"order push businessTime", orderNotices.constLast().businesstime(), "HHmmss"},
        {"risk notice sendDate", risks.at(0).senddate(), "yyyyMMdd"},
        {"risk notice sendTime", risks.at(0).sendtime(), "HHmmss"},
        {"fired alert sendDate", alerts.at(0).senddate(), "yyyyMMdd"},
        {"fired alert sendTime", alerts.at(0).sendtime(), "HHmmss"},
        {"alert notice sendTime", alerts.at(1).sendtime(), "HHmmss"},
    };
    const qint64 from = hongKong(16, 10, 20);
    const qint64 to = hongKong(16, 10, 20, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const QString text = QString::fromStdString(c.value);
        ASSERT_FALSE(text.isEmpty());
        if (QLatin1String(c.format) == QLatin1String("ms")) {
            EXPECT_GE(text.toLongLong(), from) << c.value;
            EXPECT_LE(text.toLongLong(), to) << c.value;
            continue;
        }
        const QString format = QLatin1String(c.format);
        if (format == QLatin1String("yyyyMMdd")) {
            EXPECT_EQ(text, QStringLiteral("20261216"));
            continue;
        }
        const bool dated = format.startsWith(QLatin1String("yyyy"));
        QDateTime at =
            QDateTime::fromString(dated ? text : QStringLiteral("2026-12-16 ") + text,
                                  dated ? format : QStringLiteral("yyyy-MM-dd ") + format);
        ASSERT_TRUE(at.isValid()) << c.value;
        at.setTimeZone(QTimeZone("Asia/Hong_Kong"));
        // The news is stamped to the minute, the newest item on the last of
        // its slots five hours apart.
        const bool news = std::strcmp(c.answer, "news releasedDate") == 0;
        EXPECT_GE(at.toMSecsSinceEpoch(), news ? from - 5 * 3600 * 1000
                                          : format.endsWith(QLatin1String("HH:mm")) ? from - 59999
                                                                                    : from)
            << c.value;
        EXPECT_LE(at.toMSecsSinceEpoch(), to) << c.value;
    }
}

TEST_F(SandboxMarketTimeTest, ANewTradingDayMovesTodaysOrdersToHistoryAndStartsTheDayAgainInOneStep)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    broker.setPushInterval(0);
    // Left open, filled, and part filled by the close.
    const QString open = entrustId(entrust(*client, "00700.HK", "280.000", "100", "1", "2"));
    const QString filled = entrustId(entrust(*client, "00700.HK", "999.000", "100", "1", "2"));
    const QString part = entrustId(entrust(*client, "09988.HK", "73.000", "20000", "1", "2"));
    ASSERT_FALSE(open.isEmpty() || filled.isEmpty() || part.isEmpty());
    broker.pushNow();
    ASSERT_EQ(accounts->order(filled)->status, QStringLiteral("8"));
    ASSERT_EQ(accounts->order(part)->status, QStringLiteral("7"));

    // Two rounds from two seconds before midnight: the second is the 17th's first.
    SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    clock->runFrom(hongKong(16, 23, 59, 58));
    QSignalSpy rolled(clock, &SandboxMarketClock::dayRolled);
    broker.setPushInterval(SandboxBroker::kDefaultPushIntervalMs);
    time.advance(SandboxBroker::kDefaultPushIntervalMs);
    const QString late = entrustId(entrust(*client, "00700.HK", "281.000", "100", "1", "2"));
    ASSERT_FALSE(late.isEmpty());
    EXPECT_EQ(todaysOrders(*client).size(), 4);
    EXPECT_GT(broker.market().quote(QStringLiteral("00700.HK"))->volume, 0);
    EXPECT_EQ(rolled.count(), 0);
    const qint64 usVolume = broker.market().quote(QStringLiteral("AAPL"))->volume;
    EXPECT_GT(usVolume, 0);

    time.advance(SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_EQ(rolled.count(), 2); // Hong Kong and the A shares; New York is still at its morning
    // Only the order placed after the close, which is for the new day, is today's.
    const QList<OrderVo> todays = todaysOrders(*client);
    ASSERT_EQ(todays.size(), 1);
    EXPECT_EQ(todays.at(0).entrustid(), late.toStdString());
    EXPECT_EQ(todays.at(0).status(), "2");
    EXPECT_TRUE(todaysDeals(*client).isEmpty());
    // 100 at 281.00 and its fees.
    const qint64 held = 28100000 + SandboxTradeFees::of(SandboxTradeFees::Rates(), QStringLiteral("K"),
                                                        true, 28100000, 100)
                                       .total();
    EXPECT_EQ(funds(*client).second, SandboxMarket::priceText(held, 2)) << "only the late order holds cash";

    // Yesterday's orders in the history, dated, the unfilled ones expired.
    QHash<std::string, OrderVo> kept;
    for (const OrderVo &row : history(*client))
        kept.insert(row.entrustid(), row);
    const std::pair<QString, const char *> statuses[] = {{open, "6"}, {filled, "8"}, {part, "5"}};
    for (const auto &[id, status] : statuses) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(kept.contains(id.toStdString()));
        EXPECT_EQ(kept[id.toStdString()].status(), status);
        EXPECT_EQ(kept[id.toStdString()].date(), "26-12-16");
        EXPECT_EQ(kept[id.toStdString()].entrusttime(), "10:20:00");
    }
    ASSERT_TRUE(client->drain());
    const QList<StockDeliverNotify> notices = orderPushes(*client);
    ASSERT_GE(notices.size(), 2);
    EXPECT_EQ(notices.at(notices.size() - 2).entruststatus(), "6");
    EXPECT_EQ(notices.constLast().entruststatus(), "5");
    EXPECT_EQ(notices.constLast().businessdate(), "20261217");

    // The Hong Kong day starts again, taped and generated alike; New York's goes on.
    const SandboxDayTape *tape = SandboxDayTape::of(&broker);
    for (const char *code : {"00700.HK", "50128.HK"}) {
        SCOPED_TRACE(code);
        const SandboxQuote quote = *broker.market().quote(QLatin1String(code));
        EXPECT_EQ(quote.volume, 0);
        EXPECT_EQ(quote.turnover, 0);
        // No open, high or low until the day's first trade.
        EXPECT_EQ(quote.open, 0);
        EXPECT_EQ(quote.high, 0);
        EXPECT_EQ(quote.low, 0);
        EXPECT_EQ(broker.market().speedPercent(QLatin1String(code)), 0);
    }
    EXPECT_FALSE(tape->totals(QStringLiteral("00700.HK")));
    EXPECT_EQ(tape->tradeDate(QStringLiteral("00700.HK")), QDate(2026, 12, 17));
    EXPECT_GT(broker.market().quote(QStringLiteral("AAPL"))->volume, usVolume);
}

// A snapshot's trading phase is not in the quote pushes: each change of a
// market's phase tells every quote-push connection, once, to ask its
// snapshots again, and a snapshot then tells the new phase.
TEST_F(SandboxMarketTimeTest, EachChangeOfAMarketsPhaseTellsTheQuotePushConnectionsOnce)
{
    auto quote = quoteClient(broker.quotePort());
    auto push = quoteClient(broker.pushPort());
    ASSERT_TRUE(quote && push);
    const auto told = [&] {
        EXPECT_TRUE(push->drain());
        return push->pushes(ToQueryBasicMsgType).size();
    };
    const auto phaseOf = [&](const char *code, const char *dataType) {
        HqBasicDataQueryBasicRequest asked;
        asked.set_securitycode(code);
        asked.set_datatype(dataType);
        return answerOf<HqQueryBasicResponse>(*quote, SandboxTimeShare::kBasicRequest, asked)
            .data()
            .tradestatus();
    };
    SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    // Rounds through the A shares' break at 11:30 and Hong Kong's at 12:00.
    const struct
    {
        qint64 from;
        qsizetype told;
    } steps[] = {{hongKong(16, 11, 29, 57), 1},
                 {hongKong(16, 11, 59, 57), 2},
                 {hongKong(16, 12, 59, 57), 3}};
    for (const auto &step : steps) {
        clock->runFrom(step.from);
        for (int round = 0; round < 5; ++round)
            time.advance(SandboxBroker::kDefaultPushIntervalMs);
        EXPECT_EQ(told(), step.told)
            << QDateTime::fromMSecsSinceEpoch(step.from).toString().toStdString();
    }
    // Both markets trade again at 13:00.
    EXPECT_EQ(phaseOf("600519.SH", "30000"), "3");
    EXPECT_EQ(phaseOf("00700.HK", "10000"), "3");
    clock->runFrom(hongKong(16, 11, 45));
    time.advance(SandboxBroker::kDefaultPushIntervalMs);
    EXPECT_EQ(phaseOf("600519.SH", "30000"), "4");
    EXPECT_EQ(phaseOf("00700.HK", "10000"), "3");
}

// New York's new day at 04:00 there (17:00 in Hong Kong) changes no phase:
// it tells every quote-push connection once all the same, so that pages left
// open ask again for the day's previous close, chart and ticks.
TEST_F(SandboxMarketTimeTest, NewYorksNewDayTellsTheQuotePushConnectionsOnce)
{
    auto push = quoteClient(broker.pushPort());
    ASSERT_TRUE(push);
    const auto told = [&] {
        EXPECT_TRUE(push->drain());
        return push->pushes(ToQueryBasicMsgType).size();
    };
    SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    using Market = SandboxMarketClock::Market;
    // Wednesday 16th, 03:59:55 in New York.
    clock->runFrom(hongKong(16, 16, 59, 55));
    for (int round = 0; round < 3; ++round)
        time.advance(SandboxBroker::kDefaultPushIntervalMs);
    const qsizetype before = told();
    const SandboxMarketClock::Phase phase = clock->phase(Market::US);
    ASSERT_EQ(SandboxMarketClock::quoteDay(Market::US, clock->currentMSecsSinceEpoch()),
              QDate(2026, 12, 15));
    for (int round = 0; round < 10; ++round)
        time.advance(SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_EQ(SandboxMarketClock::quoteDay(Market::US, clock->currentMSecsSinceEpoch()),
              QDate(2026, 12, 16));
    EXPECT_EQ(clock->phase(Market::US), phase);
    EXPECT_EQ(told(), before + 1);
}

// New York's quotes keep the last session until its pre-market opens at 04:00,
// while its orders are for the new day from midnight.
TEST(SandboxMarketClockDays, EachMarketRollsAtItsOwnMidnightNewYorkAtFourOnWeekdaysOnly)
{
    SandboxMarketClock clock;
    clock.setPinnedMSecsSinceEpoch(hongKong(18, 12, 0)); // Friday
    QSignalSpy rolled(&clock, &SandboxMarketClock::dayRolled);
    using Market = SandboxMarketClock::Market;
    struct Step
    {
        qint64 at;
        QList<std::pair<Market, QDate>> rolls;
    };
    const QDate friday(2026, 12, 18);
    const QDate monday(2026, 12, 21);
    const Step steps[] = {
        {hongKong(19, 10, 0),
         {{Market::US, friday}}},  // Saturday in Asia, Friday evening in New York
        {hongKong(20, 23, 0), {}}, // Sunday everywhere
        {hongKong(21, 0, 0), {{Market::HongKong, monday}, {Market::AShare, monday}}},
        {hongKong(21, 12, 59), {}}, // 23:59 on Sunday in New York
        {hongKong(21, 13, 0), {}}, // midnight in New York: Friday's session still
        {hongKong(21, 16, 59), {}},
        {hongKong(21, 17, 0), {{Market::US, monday}}}, // 04:00 in New York
        {hongKong(18, 10, 0), {}}, // set back: nothing rolls
        // Forward again, each market rolls from the day it was set back to.
        {hongKong(21, 10, 0),
         {{Market::HongKong, monday}, {Market::US, friday}, {Market::AShare, monday}}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(QDateTime::fromMSecsSinceEpoch(step.at, QTimeZone("Asia/Hong_Kong"))
                         .toString()
                         .toStdString());
        rolled.clear();
        clock.setPinnedMSecsSinceEpoch(step.at);
        QList<std::pair<Market, QDate>> told;
        for (const QList<QVariant> &signal : rolled)
            told.append({signal.at(0).value<Market>(), signal.at(1).toDate()});
        EXPECT_EQ(told, step.rolls);
    }
    EXPECT_EQ(SandboxMarketClock::tradingDay(Market::HongKong, hongKong(20, 10, 0)),
              QDate(2026, 12, 18));
    // 01:00 on Monday in New York: Monday's orders, Friday's quotes in full.
    EXPECT_EQ(SandboxMarketClock::tradingDay(Market::US, hongKong(21, 14, 0)), monday);
    EXPECT_EQ(SandboxMarketClock::orderDay(Market::US, hongKong(21, 14, 0)), monday);
    EXPECT_EQ(SandboxMarketClock::quoteDay(Market::US, hongKong(21, 14, 0)), friday);
    EXPECT_TRUE(SandboxMarketClock::quoteDayInFull(Market::US, hongKong(21, 14, 0)));
    EXPECT_EQ(SandboxMarketClock::quoteDay(Market::US, hongKong(21, 17, 0)), monday);
    EXPECT_FALSE(SandboxMarketClock::quoteDayInFull(Market::US, hongKong(21, 17, 0)));
    EXPECT_EQ(SandboxMarketClock::quoteDay(Market::HongKong, hongKong(21, 1, 0)), monday);
}

// A generated stock's new day is as busy as that day's draw, not as the day
// before: the roll draws each one again, also one whose tape was kept when a
// page asked for it.
TEST_F(SandboxMarketTimeTest, ANewTradingDayDrawsEachGeneratedStocksActivityAgain)
{
    broker.setPushInterval(0);
    SandboxMarket &market = broker.market();
    SandboxDayTape *tape = SandboxDayTape::of(&broker);
    ASSERT_NE(tape, nullptr);
    QStringList generated;
    const QList<SandboxSecurity> securities = market.securities();
    for (int i = market.builtInCount(); i < securities.size() && generated.size() < 20; ++i)
        if (securities.at(i).securityCode.endsWith(QLatin1String(".HK")) &&
            !securities.at(i).isIndex())
            generated.append(securities.at(i).securityCode);
    ASSERT_EQ(generated.size(), 20);
    const QDate today(2026, 12, 16), next(2026, 12, 17);
    SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    clock->runFrom(hongKong(16, 23, 59, 58));
    // One a page asked for, its tape kept.
    tape->keep(generated.first(), 1, false, today, {});
    ASSERT_TRUE(tape->hasTape(generated.first()));
    for (const QString &code : std::as_const(generated))
        EXPECT_DOUBLE_EQ(market.activity(code),
                         SandboxDayTape::activity(market.seed(), code, today))
            << code.toStdString();

    QSignalSpy rolled(clock, &SandboxMarketClock::dayRolled);
    broker.setPushInterval(SandboxBroker::kDefaultPushIntervalMs);
    time.advance(2 * SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_GE(rolled.count(), 1);
    int changed = 0;
    for (const QString &code : std::as_const(generated)) {
        EXPECT_DOUBLE_EQ(market.activity(code), SandboxDayTape::activity(market.seed(), code, next))
            << code.toStdString();
        changed += market.activity(code) != SandboxDayTape::activity(market.seed(), code, today);
    }
    EXPECT_GT(changed, 15);
}

} // namespace
