// The list window against the sandbox on 127.0.0.1: a group's rows are
// priced by 74, the ticker rotates on 63, and closing the
// window leaves no subscription behind, the selected stock's included.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZWatchlistSeed.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/quote/floating/QZFloatingScreenshotFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZPreferenceManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "quote/floating/QZListWinTableView.h"
#include "quote/floating/QZListWinVC.h"
#include "quote/floating/QZListWinWC.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/FloatingWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>

namespace {

using qz::test::SandboxQuoteSession;

// Runs a real list window against a sandbox broker and judges it from two sides: the controller's
// rows and labels, and the broker's own table of subscriptions. SetUp brings up broker, session,
// subscription service and window in that order, as each builds on the one before. A test then
// calls rowsPriced, which hands the group's answer straight to the logic and waits for a price.
// Prices and subscription changes come later than the call that causes them, so the tests poll
// with waitFor.
class ListWinSandboxTest : public QZSetterFixture
{
protected:
    // A failed ASSERT leaves SetUp early; gtest then skips the test body but still runs TearDown,
    // which therefore has to cope with pointers never filled.
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        ASSERT_TRUE(quotes.connect());
        // The group request goes on the platform connection.
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return quotes.manager()->ptInited(); }));
        subscriptions = std::make_unique<qz::PushSubscriptionService>(quotes.manager());
        UserModel::currentUser()->setCanReadLv2(true);
        qzSeedWatchlist({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")});
        QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFastOptionalGroupType"));
        makeWindow();
    }
    // Drops the old controller and window first, so it can be called again within a test, as the
    // screenshot test does for each skin.
    void makeWindow()
    {
        vc.reset();
        wc.reset();
        vc = std::make_unique<QZListWinVC>(nullptr, subscriptions.get());
        vc->setSockets(quotes.manager());
        wc = std::make_unique<QZListWinWC>();
        wc->window()->setContentView(vc->view());
        wc->window()->move(200, 100);
        wc->window()->show();
    }
    // Reverse of SetUp: the controller was given pointers to the subscription service and the
    // socket manager, and the service was built on that manager, so users go before what they use.
    void TearDown() override
    {
        vc.reset();
        wc.reset();
        subscriptions.reset();
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }
    // Counts topic 11 on the quote push channel only, so 0 says nothing about other topics. The
    // table is the broker's: a client's change shows once it has arrived there.
    qsizetype held() const
    {
        qsizetype n = 0;
        for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::QuotePush))
            n += s.topic == QLatin1String("11") ? 1 : 0;
        return n;
    }
    bool holds(const QString &code) const
    {
        for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::QuotePush))
            if (s.topic == QLatin1String("11") && s.securityCode == code)
                return true;
        return false;
    }
    // The group's answer as the platform gives it to a signed-in member.
    void answerGroup()
    {
        OptStockGroupStocksGetResponse answer;
        for (const char *code : {"00700.HK", "00005.HK", "AAPL"}) {
            MemberOptionalStock *entry = answer.add_optionstocks();
            entry->set_securitycode(code);
            // The std::string makes this compare characters; two const char pointers would compare
            // addresses.
            entry->set_datatype(code == std::string("AAPL") ? "20000" : "10000");
        }
        vc->logic().groupAnswer(vc->logic().generation(), answer);
    }
    // Looks at the first row only, so later rows may still lack a price when this returns true.
    // The count is tested first because first() must not be called on an empty list.
    bool rowsPriced()
    {
        answerGroup();
        return SandboxQuoteSession::waitFor([this] {
            return vc->rows().rowCount() > 0 && !vc->rows().rows().first().lastprice().empty();
        });
    }

    qz::test::SandboxBrokerFixture sandbox;
    // Built from sandbox, so it stays declared below it: members are constructed in declaration
    // order and destroyed in reverse.
    SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<qz::PushSubscriptionService> subscriptions;
    std::unique_ptr<QZListWinVC> vc;
    std::unique_ptr<QZListWinWC> wc;
};

TEST_F(ListWinSandboxTest, TheGroupsRowsArePricedAndTheTickerShowsAnIndex)
{
    ASSERT_TRUE(rowsPriced());
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !vc->nameDateTxt()->text().isEmpty(); }));
    EXPECT_FALSE(vc->dateTxt()->text().isEmpty());
    // Without first seeing a subscription, the wait for zero after the close would also pass for a
    // window that never subscribed.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return held() > 0; }));
    // Closed: nothing held.
    wc->window()->close();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return held() == 0; }));
    // The fixture still owns the controller here, so the timers must have been stopped by the
    // close and not by destruction.
    EXPECT_EQ(vc->lifetime().activeTimerCount(), 0);
}

// Left open over Hong Kong's midnight: the broker's re-query prices the
// rows again, their change against the new day's previous close.
TEST_F(ListWinSandboxTest, TheNewDaysReQueryPricesTheRowsAgainstTheNewClose)
{
    ASSERT_TRUE(rowsPriced());
    const std::string code = "00700.HK";
    // Looks the row up afresh by code on each call and returns a copy, so each call sees the table
    // as it is at that moment.
    const auto row = [&]() -> std::optional<QZFloatingRowsLogic::Row> {
        for (const auto &r : vc->rows().rows())
            if (r.securitycode() == code)
                return r;
        return std::nullopt;
    };
    ASSERT_TRUE(row().has_value());
    const std::string before = row()->precloseprice();
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    const QDate next = SandboxTradingCalendar::nextTradingDay(
        SandboxMarketClock::Market::HongKong,
        clock->tradingDay(SandboxMarketClock::Market::HongKong));
    // Five past midnight on the next trading day, with the zone given so that the machine's local
    // zone plays no part.
    clock->setPinnedMSecsSinceEpoch(
        QDateTime(next, QTime(0, 5), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    sandbox.broker.pushNow();
    const qint64 newClose = sandbox.broker.market().quote(QString::fromStdString(code))->preClose;
    // If both closes were equal, the wait below would pass at once without any re-query. The
    // broker keeps the close in thousandths: 321400 / 1000.0 is the same double as the parsed text
    // "321.4", so exact comparison works.
    ASSERT_NE(QString::fromStdString(before).toDouble(), newClose / 1000.0) << "no new day";
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::push(ToQueryBasicMsgType), QVariant());
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] {
        return QString::fromStdString(row()->precloseprice()).toDouble() == newClose / 1000.0;
    })) << "the row's previous close stayed "
        << row()->precloseprice();
    EXPECT_EQ(
        QString::fromStdString(row()->highandlowlimited()).remove(QLatin1Char('%')).toDouble(),
        0.0);
    // The quote block of the selected row, and after its next push.
    ASSERT_TRUE(vc->rows().selStockItem().has_value());
    ASSERT_EQ(vc->rows().selStockItem()->securitycode(), code);
    EXPECT_EQ(vc->zdfTxt()->text(), QStringLiteral("0.00%"));
    // The push carries the unchanged last price and sets no previous close, so the block has to
    // work out its change from the close it already keeps; the old day's close would give
    // something other than 0.00%.
    StatisticsNotify push;
    push.set_stockcode(code);
    push.set_lastprice(row()->lastprice());
    vc->rows().applyPush(push);
    EXPECT_EQ(vc->zdfTxt()->text(), QStringLiteral("0.00%"))
        << "the block's change on the day before's close";
}

TEST_F(ListWinSandboxTest, OneSelectedStockSubscriptionAndNoneAfterTheClose)
{
    ASSERT_TRUE(rowsPriced());
    const qsizetype count = std::min<qsizetype>(3, vc->rows().rowCount());
    // At least two rows are needed for the selection to move from one stock to another.
    ASSERT_GE(count, 2);
    for (qsizetype row = 0; row < count; ++row) {
        vc->listTableView()->clickBlock(row);
        EXPECT_EQ(vc->logic().selectedSubscription(),
                  QString::fromStdString(vc->rows().rows().at(row).securitycode()));
    }
    // Copied before the close, which empties selectedSubscription().
    const QString last = vc->logic().selectedSubscription();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return holds(last); }));
    wc->window()->close();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return held() == 0; }));
    EXPECT_TRUE(vc->logic().selectedSubscription().isEmpty());
    // Shown again: the rows are taken again.
    wc->window()->show();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return held() > 0; }));
}

// Pictures of the list window in both skins: a group with priced rows and
// the ticker, the ticker's mode menu and the row menu.
class ListWinScreenshotTest : public qz::test::FloatingScreenshotFixture<ListWinSandboxTest>
{
};

TEST_F(ListWinScreenshotTest, RowsTickerAndMenusInEachSkin)
{
    for (const qint64 skinID : {0, 1}) {
        // The skin is set before makeWindow so that the new window is built under it; the new
        // controller has no rows yet, hence rowsPriced in each round.
        applySkin(skinID);
        makeWindow();
        const QString suffix = skinID == 0 ? QStringLiteral("white") : QStringLiteral("dark");
        ASSERT_TRUE(rowsPriced());
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !vc->nameDateTxt()->text().isEmpty(); }));
        vc->listTableView()->clickBlock(0);
        save(wc->window(), QStringLiteral("list-window-rows-%1.png").arg(suffix));
        QMenu *modes = vc->popBtnMenu();
        // popup() returns at once, where exec() would block until the menu closed and leave
        // nothing to save.
        modes->popup(wc->window()->mapToGlobal(QPoint(10, 300)));
        save(modes, QStringLiteral("list-window-mode-menu-%1.png").arg(suffix));
        modes->hide();
        QMenu *rowMenu = vc->rightClickMenu(0);
        ASSERT_NE(rowMenu, nullptr);
        rowMenu->popup(wc->window()->mapToGlobal(QPoint(60, 120)));
        save(rowMenu, QStringLiteral("list-window-row-menu-%1.png").arg(suffix));
        rowMenu->hide();
    }
}

} // namespace
