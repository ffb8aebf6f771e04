// The mini window against the sandbox on 127.0.0.1: the server clock it
// reads follows the sandbox's pinned clock, the five queries go as 74 and
// their answers roll, and the watchlist pop-up leaves no subscription behind.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZWatchlistSeed.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/quote/floating/QZFloatingScreenshotFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/Request.h"
#include "quote/floating/QZAppMiniVC.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "quote/floating/QZAppMiniMouseHoverVC.h"
#include "quote/floating/QZAppMiniPellucidityVC.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/QZAppMiniWindow.h"
#include "quote/floating/QZCycleView.h"
#include "quote/floating/QZMiniZXVC.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradeLists.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/views/FloatingWindow.h"

#include <gtest/gtest.h>

#include <QCursor>

#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QTimeZone>

namespace {

using qz::test::SandboxQuoteSession;

// Starts a sandbox broker inside the process, connects the app's own clock, quote and subscription
// code to it, and compares what the mini window holds with what the broker holds. Two kinds of
// time run side by side: answers from the broker come over sockets and are awaited with waitFor,
// while the ticker's and pop-ups' timers move on when m_scheduler is advanced. The clock test
// builds its own sandbox and logic; the others share a fixture that brings up broker, connection,
// subscription service and window in that order and takes them down in reverse. The screenshot
// test rebuilds the window on that fixture for each skin.
const QTimeZone kMiniSandboxZone("Asia/Shanghai");

// Reads the time of day in Shanghai on a fixed date, so the result does not depend on the
// machine's zone: "08:00" is midnight UTC and gives 1704153600000.
qint64 miniSandboxAt(const char *hhmm)
{
    return QDateTime(QDate(2024, 1, 2), QTime::fromString(QLatin1String(hhmm), QStringLiteral("HH:mm")),
                     kMiniSandboxZone)
        .toMSecsSinceEpoch();
}

TEST(MiniSandboxClockTest, TheServerTimeFollowsTheSandboxClockAndTheDaytimeTestIsStrict)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error, true)) << error.toStdString();
    ASSERT_TRUE(sandbox.pointClientSettingsHere());
    // Declared ahead of the config, the cycle and the logic, so it is destroyed after them.
    QZVirtualTimeScope time;
    QZClientConfig config;
    QZTimestamper &clock = *config.timestamper();
    QZCycleModel cycle;
    QZAppMiniLogic::Services services;
    // An empty or non-numeric timestamp becomes no time at all instead of 0, which would read as a
    // moment in 1970.
    services.serverTime = [&clock]() -> std::optional<qint64> {
        bool ok = false;
        const qint64 ms = clock.currentSysTimestamp().toLongLong(&ok);
        return ok ? std::optional<qint64>(ms) : std::nullopt;
    };
    // The same zone miniSandboxAt writes in, so "08:01" is 08:01 to the logic on any machine.
    services.zone = [] { return kMiniSandboxZone; };
    QZAppMiniLogic logic(services, &cycle);
    // Both ends of the day are shut out: 08:00 and 20:00 themselves are not daytime, a minute
    // inside either end is.
    const struct
    {
        const char *at;
        bool daytime;
    } cases[] = {{"07:59", false}, {"08:00", false}, {"08:01", true}, {"19:59", true}, {"20:00", false}};
    for (const auto &c : cases) {
        const qint64 at = miniSandboxAt(c.at);
        SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(at);
        // Emptied before asking, so the text awaited below was not left over from the case before.
        clock.setSysTimestamp(QString());
        clock.reqForSystemTime();
        ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return clock.currentSysTimestamp() == QString::number(at); }))
            << c.at << " read " << clock.currentSysTimestamp().toStdString();
        EXPECT_EQ(logic.isDaytime(), c.daytime) << c.at;
    }
    // Running from a moment, the clock moves on from there.
    SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(std::nullopt);
    // The pin is lifted first, then the clock is set running from 19:59.
    SandboxMarketClock::of(&sandbox.broker)->runFrom(miniSandboxAt("19:59"));
    clock.reqForSystemTime();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] {
        // A running clock has moved on by the time the answer is read, so less than a minute of
        // difference is allowed. The last pinned reading, 20:00, is exactly 60000 ms away and does
        // not pass, so a fresh answer is needed; whatever passes is still before 20:00, as the
        // daytime check needs.
        return std::abs(clock.currentSysTimestamp().toLongLong() - miniSandboxAt("19:59")) < 60000;
    }));
    EXPECT_TRUE(logic.isDaytime());
    clock.stopTimer();
}

class MiniSandboxTest : public QZSetterFixture
{
protected:
    // The order matters: the session connects to a sandbox that is already listening, the
    // subscription service takes the connected manager, and the window comes last because it uses
    // all of them.
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        ASSERT_TRUE(quotes.connect());
        subscriptions = std::make_unique<qz::PushSubscriptionService>(quotes.manager());
        // Morning in the machine's zone, as the server clock says.
        const QDateTime morning(QDate(2024, 1, 2), QTime(10, 0), QTimeZone::systemTimeZone());
        // This is the shared timestamper, not one owned by the test, so TearDown has to stop its
        // timer.
        QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
        clock->setSysTimestamp(QString::number(morning.toMSecsSinceEpoch()));
        clock->parseTimestamp();
        // The row logic subscribes only with Level 2, so the pop-up test depends on this right.
        UserModel::currentUser()->setCanReadLv2(true);
        // Four of the five are Hong Kong stocks, so the daytime ticker has a fourth entry beyond
        // the three that are asked first.
        qzSeedWatchlist({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                         QZStockItem::itemWithCode("AAPL", "苹果", "20000"),
                         QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"),
                         QZStockItem::itemWithCode("00001.HK", "长和", "10000"),
                         QZStockItem::itemWithCode("00388.HK", "香港交易所", "10000")});
        makeWindow();
    }
    // Also called again by the screenshot test after a change of skin, hence the resets; the old
    // controller goes before the window that shows its view.
    void makeWindow()
    {
        vc.reset();
        wc.reset();
        vc = std::make_unique<QZAppMiniVC>();
        // Manager and service are passed as raw pointers and stay owned by the fixture, so they
        // must outlive the controller.
        vc->setSockets(quotes.manager());
        vc->setSubscriptions(subscriptions.get());
        wc = std::make_unique<QZAppMiniWC>(QRect(0, 0, 344, 35), nullptr);
        // As the main window dresses it.
        wc->window()->setBackgroundColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
        wc->window()->setContentView(vc->view());
        // Away from the pointer, which would hover the ticker and pause it.
        QCursor::setPos(5, 5);
        wc->window()->move(600, 400);
        wc->window()->show();
        vc->setupTimer();
    }
    // SetUp in reverse: the controller and window go while their connection still stands, then the
    // service that was built on the manager, then the connection, and the sandbox last.
    void TearDown() override
    {
        vc.reset();
        wc.reset();
        subscriptions.reset();
        QZClientConfig::shareClientConfig()->timestamper()->stopTimer();
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }
    // Counts what the broker has received since it started, so a test compares it with an earlier
    // count, not with a fixed number.
    int quoteRequests() const
    {
        return int(sandbox.broker.requests(SandboxChannel::Quote, SandboxTradeLists::kQuotesRequest).size());
    }
    // Pending requests are looked up by their owner, here the controller; true means that it waits
    // for no answer.
    bool settled()
    {
        return SandboxQuoteSession::waitFor([this] { return qz::Request::pendingCount(vc.get()) == 0; });
    }
    // Asks the broker's own list instead of the client's, so a cancel counts only once it has
    // reached the server. Topic and code must both match.
    bool holds(const QString &code) const
    {
        for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::QuotePush))
            if (s.topic == QLatin1String("11") && s.securityCode == code)
                return true;
        return false;
    }

    // Must stay declared before quotes, which is built from it.
    qz::test::SandboxBrokerFixture sandbox;
    SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<qz::PushSubscriptionService> subscriptions;
    std::unique_ptr<QZAppMiniWC> wc;
    std::unique_ptr<QZAppMiniVC> vc;
};

TEST_F(MiniSandboxTest, TheFirstAnswerRollsWithTheServersPricesAndEachRollAsksForAll)
{
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !vc->cycleModel().dataArrM().isEmpty(); }));
    const QZMraketSocketModel shown = vc->cycleModel().firstEntry();
    EXPECT_EQ(shown.securityCode(), "00700.HK");
    const std::optional<SandboxQuote> quote = sandbox.broker.market().quote(QStringLiteral("00700.HK"));
    ASSERT_TRUE(quote);
    const SandboxSecurity *security = sandbox.broker.market().security(QStringLiteral("00700.HK"));
    ASSERT_NE(security, nullptr);
    // The expected text comes from the sandbox's market, rounded to the security's own decimals,
    // so no price is written into the test.
    EXPECT_EQ(shown.lastPrice, SandboxMarket::priceText(quote->last, security->decimals));
    EXPECT_FALSE(shown.highAndLowLimited.isEmpty());
    // Only the first three were asked.
    EXPECT_EQ(vc->cycleModel().dataArrM().at(3).lastPrice, "");
    ASSERT_TRUE(settled());
    // Counted only after the first requests are answered, so that the one added below belongs to
    // the roll.
    const int before = quoteRequests();
    // One step and its slide make exactly one roll.
    m_scheduler.advance(QZCycleModel::kStepMs + QZCycleModel::kSlideMs);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return quoteRequests() == before + 1; }))
        << quoteRequests() << " " << before << " index " << vc->cycleModel().currentIndex() << " rolling "
        << vc->cycleModel().isRolling() << " pending " << m_scheduler.pendingTimerCount();
    // The fourth price was empty until now; that it fills shows the roll asked for more than the
    // first three.
    ASSERT_TRUE(SandboxQuoteSession::waitFor(
        [this] { return !vc->cycleModel().dataArrM().at(3).lastPrice.isEmpty(); }));
    EXPECT_EQ(vc->cycleModel().currentIndex(), 1);
}

TEST_F(MiniSandboxTest, AClosedWatchlistPopUpLeavesNoSubscriptionInTheSandbox)
{
    ASSERT_TRUE(settled());
    vc->listButtonEntered();
    QZMiniZXVC *popUp = vc->miniZXVC();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return holds(QStringLiteral("00700.HK")); }));
    // All five are subscribed, AAPL included, though the daytime ticker leaves it out.
    EXPECT_EQ(popUp->logic().subscribeData().size(), 5);
    EXPECT_FALSE(popUp->logic().rows().at(0).lastprice().empty());
    vc->listButtonExited();
    // The pop-up closes 200 ms after the mouse leaves the button, in the scheduler's time.
    m_scheduler.advance(200);
    EXPECT_FALSE(vc->mouseZXHoverWC()->isVisible());
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return !holds(QStringLiteral("00700.HK")); }));
    // The wait watched a single code; here each of the five is checked by name.
    for (const char *code : {"00700.HK", "AAPL", "00005.HK", "00001.HK", "00388.HK"})
        EXPECT_FALSE(holds(QLatin1String(code))) << code;
    // Shown again: taken again.
    vc->listButtonEntered();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return holds(QStringLiteral("00700.HK")); }));
}

// Pictures of the mini window in both skins: rolling, its chart pop-up, its
// watchlist pop-up and its transparency pop-up, with the sandbox's prices.
class MiniScreenshotTest : public qz::test::FloatingScreenshotFixture<MiniSandboxTest>
{
};

TEST_F(MiniScreenshotTest, RollingChartWatchlistAndTransparencyInEachSkin)
{
    for (const qint64 skinID : {0, 1}) {
        applySkin(skinID);
        // The background colour is looked up while the window is built, so the skin has to be
        // applied before this.
        makeWindow();
        const QString suffix = skinID == 0 ? QStringLiteral("white") : QStringLiteral("dark");
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !vc->cycleModel().firstEntry().lastPrice.isEmpty(); }));
        save(wc->window(), QStringLiteral("mini-window-rolling-%1.png").arg(suffix));
        // Half way through a slide.
        m_scheduler.advance(QZCycleModel::kStepMs);
        // Real time passes here and events run, so the slide gets drawn, while the model's own
        // slide ends only with the advance after the picture.
        QTest::qWait(int(QZCycleModel::kSlideMs / 2));
        save(wc->window(), QStringLiteral("mini-window-sliding-%1.png").arg(suffix));
        m_scheduler.advance(QZCycleModel::kSlideMs);

        vc->mouseHoverVC()->klineView()->setSockets(quotes.manager());
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        // The real pointer is parked in a corner, so hovering is played with sent events.
        QApplication::sendEvent(vc->cycleView(), &enter);
        // Real time for the chart's data to arrive and be painted.
        QTest::qWait(1500);
        save(vc->mouseHoverWC(), QStringLiteral("mini-window-chart-%1.png").arg(suffix));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(vc->cycleView(), &leave);

        vc->listButtonEntered();
        QZMiniZXVC *popUp = vc->miniZXVC();
        ASSERT_TRUE(SandboxQuoteSession::waitFor([&] {
            return popUp->logic().rowCount() > 0 && !popUp->logic().rows().at(0).lastprice().empty();
        }));
        popUp->logic().setSelectRow(1);
        popUp->viewport()->update();
        save(vc->mouseZXHoverWC(), QStringLiteral("mini-window-watchlist-%1.png").arg(suffix));
        // Closed directly, without the delay that follows leaving the button.
        vc->mouseZXHoverWC()->close();

        vc->pellucidityBtnClick();
        vc->pellucidityVC()->slider()->setValue(60);
        save(vc->pellucidityWindow(), QStringLiteral("mini-window-transparency-%1.png").arg(suffix));
        vc->closePellucidityWindowNow();
    }
}

} // namespace
