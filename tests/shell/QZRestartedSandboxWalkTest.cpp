// The trader's day over a restart of the sandbox broker on its data folder,
// out of trading hours: the trading-session clock started at 10:00 in Hong
// Kong, an order was placed at 10:39 and the sandbox quit. Started again, it
// goes on from 10:39: an order from the fast-deal ticket is listed in today's
// orders after the kept one and no earlier, not back at 10:00. A price alert
// set in the first run still rings its stock's bell in the watchlist. The
// ticks the first run made in its last seconds stand at their moments. A
// sandbox that ran past its market's midnight goes on in the new day; one
// quit before it and started on a later day ends the order left open.

#include "tests/shell/TraderWalkFixture.h"

#include "tests/shell/FastDealWalkSupport.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "market/module/QZMarketVC.h"
#include "market/panel/QZMarketFenshiView.h"
#include "market/panel/QZMarketSatelliteInfoView.h"
#include "platform/QZClock.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/ticks/QZTickRecord.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeLists.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "sandbox/SandboxWatchlist.h"
#include "tests/support/QZAlertSeed.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/fastdeal/QZFastDealOrderVC.h"
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZTabView.h"
#include "watchlist/QZSubOptionalStockVC.h"

#include "ChartTickBrokerMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QHash>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace restarted_sandbox_walk_test {

const char *const kRestartWalkMember = "QZ80000001";

// The platform clock moved by a set amount: the walk runs in the evening of
// a trading day, when the sandbox's clock is the trading session's.
class QZRestartWalkClock : public QZClock
{
public:
    qint64 currentMSecsSinceEpoch() const override
    {
        return QDateTime::currentMSecsSinceEpoch() + m_offset.load();
    }
    QTimeZone timeZone() const override { return m_system.timeZone(); }
    void advance(qint64 ms) { m_offset.fetch_add(ms); }

private:
    QZSystemClock m_system;
    std::atomic<qint64> m_offset{0};
};

// A first run of the sandbox on a folder at a platform time of the
// session's trading day in Hong Kong, then the sandbox started again on it
// for the program.
class QZSandboxRestartFixture : public qz::test::TraderWalkFixture
{
protected:
    void runThenRestart(const QTime &platformTime)
    {
        // The trading day the session clock runs on now.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const QTimeZone hongKong("Asia/Hong_Kong");
        m_day = QDateTime::fromMSecsSinceEpoch(now + SandboxMarketClock::tradingSessionOffset(now),
                                               hongKong)
                    .date();
        m_clock.advance(QDateTime(m_day, platformTime, hongKong).toMSecsSinceEpoch() - now);
        QZClock::setShared(&m_clock);
        ASSERT_TRUE(m_data.isValid());
        {
            SandboxBroker first;
            QString error;
            ASSERT_NE(SandboxStore::open(&first, m_data.path(), false, &error), nullptr)
                << error.toStdString();
            SandboxBroker::Ports ports;
            ports.withHttp = false;
            ASSERT_TRUE(first.start(QHostAddress(QHostAddress::LocalHost), ports, &error))
                << error.toStdString();
            SandboxTradeAccounts::of(&first)->setCash(
                QLatin1String(kRestartWalkMember), QStringLiteral("K"), qint64(50'000'000) * 1000);
            firstRun(first);
        }
        if (HasFatalFailure())
            return;
        // The sandbox started again on the folder.
        QString error;
        ASSERT_NE(SandboxStore::open(&sandbox.broker, m_data.path(), false, &error), nullptr)
            << error.toStdString();
        TraderWalkFixture::SetUp();
    }

    void TearDown() override
    {
        TraderWalkFixture::TearDown();
        m_saved.restore();
        // Closed while its folder is still there.
        delete SandboxStore::of(&sandbox.broker);
        QZClock::setShared(nullptr);
    }

    // What the first run does before its quit.
    virtual void firstRun(SandboxBroker &first) = 0;

    // Signed in, the fast-deal window on 00700.HK unlocked on its 今日订单
    // tab: the kept order `id` is not among today's; null when it did not open.
    QZMainWindowCtr *signInWithoutAmongTodaysOrders(const QString &id)
    {
        signIn();
        if (HasFatalFailure())
            return nullptr;
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        QZFastDealVC *content = qz::test::openUnlockedFastDeal(
            ctr, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), kWaitMs);
        EXPECT_NE(content, nullptr) << "the fast-deal window did not open unlocked";
        if (!content || !QTest::qWaitFor([&] { return !content->tradePwdVC(); }, kWaitMs))
            return nullptr;
        QZFastDealOrderVC *tabs = content->fastOrderVC();
        tabs->tabMenu()->selectTab(1);
        const bool asked = QTest::qWaitFor(
            [&] {
                return !sandbox.broker
                            .requests(SandboxChannel::Platform, SandboxTradeLists::kOrdersRequest)
                            .isEmpty();
            },
            kWaitMs);
        EXPECT_TRUE(asked) << "today's orders were not asked";
        if (!asked)
            return nullptr;
        QTest::qWait(300);
        for (const OrderVo &row : tabs->orderListView()->logic()->entrustList())
            EXPECT_NE(QString::fromStdString(row.entrustid()), id)
                << "an order of a day before is among today's orders";
        return ctr;
    }

    // 100 shares of 00700.HK bid far below the market: the order waits.
    static QString placeWaitingOrder(SandboxBroker &broker)
    {
        StockEntrustRequest order;
        order.set_stockcode("00700.HK");
        order.set_entrustprice("100.000");
        order.set_entrustamount("100");
        order.set_entrustbs("1");
        order.set_entrusttype("0");
        order.set_exchangetype("K");
        const SandboxOrderMatching::Placed placed =
            SandboxOrderMatching::of(&broker)->place(QLatin1String(kRestartWalkMember), order);
        EXPECT_FALSE(placed.entrustId.isEmpty()) << placed.refusal.toStdString();
        return placed.entrustId;
    }

    QZRestartWalkClock m_clock;
    QTemporaryDir m_data;
    QDate m_day;
    qz::test::FastDealUnlockRestore m_saved;
};

class QZRestartedSandboxWalkTest : public QZSandboxRestartFixture
{
protected:
    // 20:00 in Hong Kong: the session clock runs from 10:00.
    void SetUp() override { runThenRestart(QTime(20, 0)); }

    // The first run: an order 39 minutes into the session, then the quit.
    void firstRun(SandboxBroker &first) override
    {
        m_clock.advance(39 * 60 * 1000);
        m_keptId = placeWaitingOrder(first);
        ASSERT_FALSE(m_keptId.isEmpty());
        m_keptAt = SandboxMarketClock::of(&first)->currentMSecsSinceEpoch();
        // A running alert on the watchlist's first stock.
        const QList<SandboxWatchlist::Entry> watched =
            SandboxWatchlist::of(&first)->stocks(QLatin1String(kRestartWalkMember));
        ASSERT_FALSE(watched.isEmpty());
        m_alerted = watched.constFirst().securityCode;
        qzSeedAlert(first, QLatin1String(kRestartWalkMember), m_alerted);
        // What the market page's time-share tile of the first run was told
        // of that stock's day (the index future's minutes are drawn).
        const std::optional<HqMinuteLineDataResponse> said =
            SandboxTimeShare::minutes(first.market(), m_alerted, m_keptAt, false,
                                      QStringLiteral("1"), SandboxDayTape::of(&first));
        ASSERT_TRUE(said.has_value());
        // The last, still forming, goes on after the restart.
        ASSERT_GT(said->data_size(), 1);
        for (int i = 0; i + 1 < said->data_size(); ++i) {
            const QString hhmm = QString::fromStdString(said->data(i).klinedatetime());
            m_said.insert(hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2),
                          QString::fromStdString(said->data(i).price()).toDouble());
        }
        // A few seconds of the push timer's steps, the first of them late
        // after the clock's move, as after a start.
        const QString tencent = QStringLiteral("00700.HK");
        QTest::qWait(2600);
        for (const SandboxTrade &trade : SandboxDayTape::of(&first)->trades(tencent))
            if (trade.msecs > m_keptAt)
                m_lastTicks.append(trade);
        ASSERT_FALSE(m_lastTicks.isEmpty()) << "the push timer took no step";
        m_decimals = first.market().security(tencent)->decimals;
    }

    // Signed in, on the market page's watchlist.
    QZMainWindowCtr *signInToTheWatchlist()
    {
        signIn();
        if (HasFatalFailure())
            return nullptr;
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
        ctr->marketVc()->tabMenu()->selectTab(0);
        return ctr;
    }

    QString m_keptId;
    qint64 m_keptAt = 0;
    QString m_alerted;
    QHash<QString, double> m_said; // by "HH:mm"
    QList<SandboxTrade> m_lastTicks; // 00700's trades after m_keptAt
    int m_decimals = 3;
};

TEST_F(QZRestartedSandboxWalkTest, AnOrderAfterTheRestartIsListedAfterTheKeptOneAndNoEarlier)
{
    // The restarted clock is where the first run left it, not at 10:00.
    EXPECT_GE(SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch(), m_keptAt);
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    const QString member = QLatin1String(kRestartWalkMember);
    QZFastDealVC *content = qz::test::openUnlockedFastDeal(
        ctr, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), kWaitMs);
    ASSERT_NE(content, nullptr) << "the fast-deal window did not open unlocked";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !content->tradePwdVC(); }, kWaitMs));
    QZBuyAndSellTradeVC *ticket = content->dealVC();
    ASSERT_NE(ticket, nullptr);
    QZBuyAndSellTradeLogic &logic = ticket->logic();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return logic.stockItem() && logic.stockItem()->securityCode() == "00700.HK" &&
                   !logic.askPrice().isEmpty();
        },
        kWaitMs));

    // An order from the ticket.
    SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&sandbox.broker);
    const qsizetype before = accounts->orders(member, QStringLiteral("K")).size();
    ASSERT_TRUE(qz::test::placeAtTheAsk(
        ticket, [&] { return accounts->orders(member, QStringLiteral("K")).size() > before; },
        kWaitMs))
        << "no order reached the sandbox";
    const QString newId = accounts->orders(member, QStringLiteral("K")).constLast().entrustId;

    // Today's orders: the new one at a time no earlier than the kept one.
    QZFastDealOrderVC *tabs = content->fastOrderVC();
    tabs->tabMenu()->selectTab(1);
    const auto listed = [&] {
        QList<OrderVo> rows;
        for (const OrderVo &order : tabs->orderListView()->logic()->entrustList()) {
            const QString id = QString::fromStdString(order.entrustid());
            if (id == m_keptId || id == newId)
                rows.append(order);
        }
        return rows;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed().size() == 2; }, kWaitMs))
        << "today's orders do not hold both";
    picture(ctr->configWC()->window(), QStringLiteral("restart-01-todays-orders"));
    QString keptTime;
    QString newTime;
    for (const OrderVo &row : listed())
        (QString::fromStdString(row.entrustid()) == m_keptId ? keptTime : newTime) =
            QString::fromStdString(row.entrusttime());
    EXPECT_LE(keptTime.toStdString(), newTime.toStdString())
        << "the order placed after the restart shows " << newTime.toStdString()
        << ", before the kept one's " << keptTime.toStdString();
    ctr->configWC()->window()->close();
}

TEST_F(QZRestartedSandboxWalkTest, AnAlertKeptOverTheRestartStillRingsItsStocksBellInTheWatchlist)
{
    QZMainWindowCtr *ctr = signInToTheWatchlist();
    if (HasFatalFailure())
        return;
    const auto bell = [&] {
        for (QZSubOptionalStockVC *grid : ctr->window()->findChildren<QZSubOptionalStockVC *>())
            for (const QZMarketListBlinkModel &row : grid->optionalLogic()->dataArrM)
                if (row.securityCode() == m_alerted)
                    return row.warningSign;
        return QString();
    };
    // The page's tick asks for the signs of the rows on show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bell() == QLatin1String("1"); }, kWaitMs))
        << m_alerted.toStdString() << "'s sign is \"" << bell().toStdString() << "\"";
    picture(QStringLiteral("restart-02-watchlist-bell"));
}

// The market page's time-share tile after the restart draws the minutes the
// first run told, not a day drawn anew (a dip to 17049 at a minute the
// first run had at 17123).
TEST_F(QZRestartedSandboxWalkTest, TheTimeShareTileAfterTheRestartShowsTheMinutesTheFirstRunTold)
{
    QZMainWindowCtr *ctr = signInToTheWatchlist();
    if (HasFatalFailure())
        return;
    QZMarketSatelliteInfoView *info = ctr->marketVc()->infoView();
    ASSERT_NE(info, nullptr);
    KlineTimeChartSwitchView *panel = info->fenshiKLineView()->klineView();
    const auto minutes = [&] {
        const KLineChartEntity *entity = panel->model().entity();
        const QList<TimeChartRecordEntity> *rows = entity && entity->stockcode() == m_alerted
                                                       ? entity->recordsOf<TimeChartRecordEntity>()
                                                       : nullptr;
        return rows ? *rows : QList<TimeChartRecordEntity>();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes().size() >= m_said.size(); }, kWaitMs))
        << m_alerted.toStdString() << "'s tile holds " << minutes().size() << " minutes";
    int compared = 0;
    QStringList differing;
    for (const TimeChartRecordEntity &row : minutes()) {
        const auto said = m_said.constFind(row.date);
        if (said == m_said.constEnd())
            continue;
        ++compared;
        if (std::abs(row.price.toDouble() - *said) > 1e-6)
            differing.append(row.date + QLatin1Char(' ') + row.price + QStringLiteral(" told ") +
                             QString::number(*said));
    }
    EXPECT_EQ(compared, m_said.size());
    EXPECT_TRUE(differing.isEmpty())
        << differing.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    picture(QStringLiteral("restart-03-time-share-tile"));
}

// 00700's ticks of the first run's last seconds stand on its page after the
// restart at the moments they were made, with their prices and sizes. The
// restart made each step again one interval from the day's seeding: the
// ticks of 10:39 came back at 10:00:01 and 10:00:02, and the page's last
// ticks read other times and sizes than the trader had seen.
TEST_F(QZRestartedSandboxWalkTest, TheFirstRunsLastTicksStandOnThePageAtTheirMoments)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    const QString code = QStringLiteral("00700.HK");
    ctr->swithToModule(
        QZMainWindowCtr::kStockModule,
        QZStockItem::itemWithCode(code, QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    const QTimeZone hongKong("Asia/Hong_Kong");
    const auto missing = [&] {
        QList<qz::TickRecord> shown;
        for (PerTradeVC *panel : ctr->window()->findChildren<PerTradeVC *>())
            if (panel->isVisible() && panel->item().securityCode() == code)
                shown = panel->model().dataArray();
        QStringList left;
        for (const SandboxTrade &trade : std::as_const(m_lastTicks)) {
            const QString time = QDateTime::fromMSecsSinceEpoch(trade.msecs, hongKong)
                                     .toString(QStringLiteral("HH:mm:ss"));
            const QString price = SandboxMarket::priceText(trade.price, m_decimals);
            const QString quantity = SandboxMarket::tickQuantityText(trade.quantity);
            const bool found = std::any_of(shown.cbegin(), shown.cend(), [&](const auto &tick) {
                return tick.time == time && tick.price == price && tick.quantity == quantity;
            });
            if (!found)
                left.append(time + QLatin1Char(' ') + price + QLatin1Char(' ') + quantity);
        }
        if (!left.isEmpty() && !shown.isEmpty())
            left.append(QStringLiteral("shown last ") + shown.constLast().time + QLatin1Char(' ') +
                        shown.constLast().price);
        return left;
    };
    // The restarted sandbox trades on meanwhile: the first run's ticks stay.
    (void)QTest::qWaitFor([&] { return missing().isEmpty(); }, kWaitMs);
    EXPECT_TRUE(missing().isEmpty()) << missing().join(QStringLiteral("; ")).toStdString();
    picture(QStringLiteral("restart-04-last-ticks"));
}

// A sandbox started before the Hong Kong open runs its session clock ahead
// from 10:00, and run long enough passes its market's midnight into the
// next trading day: the day rolls and the order left open expires. Quit and
// started again before the platform's own day ends, it goes on from there,
// not from the day before's 10:00 with the expired order among today's, and
// with the day it made: Hong Kong's previous close the one it closed at.
class QZMidnightRestartWalkTest : public QZSandboxRestartFixture
{
protected:
    // 08:00 in Hong Kong: the session clock stands two hours ahead, at 10:00.
    void SetUp() override { runThenRestart(QTime(8, 0)); }

    // An order left open, the clock run to ten past midnight of the next
    // trading day and a step taken there (the roll), then the quit.
    void firstRun(SandboxBroker &first) override
    {
        SandboxMarketClock *clock = SandboxMarketClock::of(&first);
        const QTimeZone hongKong("Asia/Hong_Kong");
        ASSERT_NEAR(double(clock->currentMSecsSinceEpoch()),
                    double(QDateTime(m_day, QTime(10, 0), hongKong).toMSecsSinceEpoch()), 60'000.0)
            << "the session clock is not at 10:00";
        m_next =
            SandboxTradingCalendar::nextTradingDay(SandboxMarketClock::Market::HongKong, m_day);
        m_expiredId = placeWaitingOrder(first);
        ASSERT_FALSE(m_expiredId.isEmpty());
        m_clock.advance(QDateTime(m_next, QTime(0, 10), hongKong).toMSecsSinceEpoch() -
                        clock->currentMSecsSinceEpoch());
        // The next market step rolls the day.
        const auto expired = [&] {
            for (const SandboxTradeAccounts::Order &kept : SandboxTradeAccounts::of(&first)->orders(
                     QLatin1String(kRestartWalkMember), QStringLiteral("K")))
                if (kept.entrustId == m_expiredId)
                    return kept.status == QStringLiteral("6");
            return false;
        };
        ASSERT_TRUE(QTest::qWaitFor(expired, 5000)) << "the roll left the order open";
        m_keptAt = clock->currentMSecsSinceEpoch();
        for (const QString &code : kMidnightCodes)
            m_keptQuotes.append(*first.market().quote(code));
    }

    // Hong Kong's day rolled at midnight; New York's goes on.
    const QStringList kMidnightCodes = {QStringLiteral("00700.HK"), QStringLiteral("AAPL")};
    QList<SandboxQuote> m_keptQuotes;
    QDate m_next;
    QString m_expiredId;
    qint64 m_keptAt = 0;
};

TEST_F(QZMidnightRestartWalkTest, TheRestartGoesOnInTheNewDayWithoutTheExpiredOrder)
{
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    EXPECT_GE(clock->currentMSecsSinceEpoch(), m_keptAt) << "the clock ran back";
    EXPECT_EQ(clock->tradingDay(SandboxMarketClock::Market::HongKong), m_next);
    // The day the first run made, not one drawn afresh from the listed closes.
    for (qsizetype i = 0; i < kMidnightCodes.size(); ++i) {
        SCOPED_TRACE(kMidnightCodes.at(i).toStdString());
        const SandboxQuote q = *sandbox.broker.market().quote(kMidnightCodes.at(i));
        EXPECT_EQ(q.preClose, m_keptQuotes.at(i).preClose);
        EXPECT_EQ(q.last, m_keptQuotes.at(i).last);
        EXPECT_EQ(q.volume, m_keptQuotes.at(i).volume);
    }
    QZMainWindowCtr *ctr = signInWithoutAmongTodaysOrders(m_expiredId);
    if (!ctr)
        return;
    picture(ctr->configWC()->window(), QStringLiteral("restart-midnight-todays-orders"));
    ctr->configWC()->window()->close();
}

// A sandbox quit in the evening with an order left open and started again
// on the next trading day's evening: the order is over, as the day's roll
// would have ended it, its cash free, and it is not among today's orders.
class QZStoppedOverTheRollWalkTest : public QZSandboxRestartFixture
{
protected:
    void SetUp() override { runThenRestart(QTime(20, 0)); }

    void firstRun(SandboxBroker &first) override
    {
        m_openId = placeWaitingOrder(first);
        ASSERT_FALSE(m_openId.isEmpty());
        const SandboxTradeAccounts::Account *account = SandboxTradeAccounts::of(&first)->account(
            QLatin1String(kRestartWalkMember), QStringLiteral("K"));
        ASSERT_GT(account->reservedCash, 0);
        m_freeCash = SandboxTradeAccounts::freeCash(*account) + account->reservedCash;
        const QDate next =
            SandboxTradingCalendar::nextTradingDay(SandboxMarketClock::Market::HongKong, m_day);
        m_clock.advance(qint64(m_day.daysTo(next)) * 24 * 60 * 60 * 1000);
    }

    QString m_openId;
    qint64 m_freeCash = 0;
};

TEST_F(QZStoppedOverTheRollWalkTest, AnOrderLeftOpenIsOverOnTheNextDayAndItsCashFree)
{
    const SandboxTradeAccounts *kept = SandboxTradeAccounts::of(&sandbox.broker);
    const SandboxTradeAccounts::Order *order = kept->order(m_openId);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->status, QStringLiteral("6")) << "the order stood open on a later day";
    const SandboxTradeAccounts::Account *account =
        kept->account(QLatin1String(kRestartWalkMember), QStringLiteral("K"));
    EXPECT_EQ(account->reservedCash, 0);
    EXPECT_EQ(SandboxTradeAccounts::freeCash(*account), m_freeCash);
    QZMainWindowCtr *ctr = signInWithoutAmongTodaysOrders(m_openId);
    if (!ctr)
        return;
    ctr->configWC()->window()->close();
}

} // namespace restarted_sandbox_walk_test
