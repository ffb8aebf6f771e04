// An outage in the trader's walk: signed in, the sandbox's three servers go
// down (connections cut, new ones refused) and come back on the same ports.
// Meanwhile the list, the detail page and the trading page are marked as not
// live, the status bar names the connections down and since when, the trade
// status no longer reads as current and the clock stays on the market's time;
// after the return the marks go and the pages fill again, each row once.

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/KLineTimeChartFactory.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/QZSkinThemeManager.h"
#include "market/hk/QZHKMarket.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/hk/QZSubHKStockVC.h"
#include "market/module/QZMarketVC.h"
#include "market/widgets/QZMarketTabView.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpServer.h"
#include "session/records/QZStockItem.h"
#include "shell/QZStatusBarView.h"
#include "shell/statusbar/ClockView.h"
#include "shell/statusbar/StatusBarTextButton.h"
#include "tests/shell/TraderWalkFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/QZStaleQuotes.h"
#include "uikit/QZStaleVeil.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTipsButton.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>

namespace {

// The veil over a view: a direct child of the view or of a view it lies in.
const qz::StaleVeil *staleVeilOver(const QWidget *view)
{
    // The search climbs from the view to its ancestors and looks only at direct children at each
    // level, so the nearest veil wins and one lying deeper inside a sibling page is not taken by
    // mistake.
    for (const QWidget *w = view; w; w = w->parentWidget())
        if (const auto *veil = w->findChild<const qz::StaleVeil *>(QString(), Qt::FindDirectChildrenOnly))
            return veil;
    return nullptr;
}

using qz::StaleQuotes;
using qz::StaleVeil;

// Steps shared by the walks below: opening pages, reading what they show, and taking the servers
// down and up. Helpers that contain an ASSERT only leave themselves when it fails, so a test has
// to look at HasFatalFailure() after calling them.
class QZStaleMarksWalkTest : public qz::test::TraderWalkFixture
{
protected:
    using Kind = QZSocketManager::SocketKind;

    StaleQuotes *stale() const { return StaleQuotes::of(sockets); }

    QZSubHKStockVC *openHongKongBoard()
    {
        // A page that did not open is passed on as null, and the caller asserts on it.
        QZHKMarket *hk = openHongKongPage(1);
        return hk ? hk->hkStockView() : nullptr;
    }

    void openTencent()
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kStockModule,
                           QZStockItem::itemWithCode(QStringLiteral("00700.HK"),
                                                     QStringLiteral("腾讯控股"),
                                                     QStringLiteral("10000")));
        // Waits for the tab and for the page's own security code, since a detail page may already
        // exist and still hold another stock.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return ctr->currentTabType() == QZMainWindowCtr::kStockModule &&
                       ctr->stockDetailVc() &&
                       ctr->stockDetailVc()->stockItem().securityCode() ==
                           QLatin1String("00700.HK");
            },
            kWaitMs));
    }

    // The detail page's minutes: each once, in order; nullopt before any.
    std::optional<QList<qint64>> detailMinutes() const
    {
        // Any link of the chain may be missing while the page is being built, and each missing one
        // ends in nullopt.
        QZStockDetailVC *detail = root->mainWindowCtr()->stockDetailVc();
        KlineTimeChartSwitchView *panel = detail ? detail->klineTimeChartView() : nullptr;
        QZTimeChart *chart = panel ? panel->timeChartView() : nullptr;
        const KLineChartEntity *entity = chart ? chart->timeChartEntity() : nullptr;
        const auto *records = entity ? entity->recordsOf<TimeChartRecordEntity>() : nullptr;
        if (!records || records->isEmpty())
            return std::nullopt;
        QList<qint64> minutes;
        for (const TimeChartRecordEntity &m : *records) {
            // Placeholder records are left out, so last() is the newest minute with data. If all
            // records are placeholders the result is an empty list and not nullopt, which is why
            // callers test for both.
            if (!m.emptyRecord)
                minutes.append(m.timestamp.toLongLong());
        }
        return minutes;
    }
    static bool strictlyRising(const QList<qint64> &values)
    {
        // Equal neighbours fail as well as falling ones, so 1, 2, 2 is rejected for its repeat.
        // Lists of no or one value pass.
        for (qsizetype i = 1; i < values.size(); ++i) {
            if (values.at(i) <= values.at(i - 1))
                return false;
        }
        return true;
    }

    static bool rowsEachOnce(const QZSubHKStockLogic *logic)
    {
        // An empty list passes, so the test waits for the expected number of rows before asking
        // this.
        QSet<QString> codes;
        for (const auto &row : logic->dataArrM) {
            if (codes.contains(row.securityCode()))
                return false;
            codes.insert(row.securityCode());
        }
        return true;
    }

    QString clockText() const
    {
        // Without a bar or a clock the text is empty, which clockOnMarketTime() then reads as a
        // mismatch.
        QZStatusBarView *bar = root->mainWindowCtr()->qzStatusBar();
        return bar && bar->clockView() && bar->clockView()->clockBtn()
                   ? bar->clockView()->clockBtn()->text()
                   : QString();
    }

    // The clock reads the sandbox's (the market's) time in Beijing, to the
    // minute; the machine's clock is hours away from it in the walk.
    bool clockOnMarketTime()
    {
        const qint64 now = SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch();
        const QDateTime beijing = QDateTime::fromMSecsSinceEpoch(now, QTimeZone("Asia/Shanghai"));
        const QString text = clockText();
        // The minute before is accepted too, because the label may not have been redrawn since the
        // minute turned. With the market at 10:31:00 a label of 10:30 or 10:31 passes and 10:29
        // does not.
        return text.contains(QLatin1String("CN ")) &&
               (text.contains(beijing.toString(QStringLiteral("MM/dd HH:mm"))) ||
                text.contains(beijing.addSecs(-60).toString(QStringLiteral("MM/dd HH:mm"))));
    }

    // The servers down: the HTTP clock path fails too, as in a broker's
    // outage, so the market clock's next sync has no answer.
    void suspendServers()
    {
        // The fault stays set until resumeServers() clears it, so every call here needs its
        // counterpart before the clock can sync again.
        sandbox.broker.httpServer()->setFault(QLatin1String(SandboxAppRoutes::kSystemTimePath),
                                              SandboxHttpFault::httpError(503));
        sandbox.broker.suspend();
    }

    // Back on the same ports; the server-list fetch starts a fresh walk of
    // the servers at once, as the manager's own refetch would later.
    void resumeServers()
    {
        // The time path is mended before the servers return, so a clock request made right after
        // the return can be answered.
        sandbox.broker.httpServer()->clearFault(QLatin1String(SandboxAppRoutes::kSystemTimePath));
        QString error;
        ASSERT_TRUE(sandbox.broker.resume(&error)) << error.toStdString();
        sockets->getServerIpList();
    }
};

TEST_F(QZStaleMarksWalkTest, AnOutageMarksThePagesStaleAndTheReturnRefillsThem)
{
    holdHongKongMorning();
    signIn();
    // A fatal failure inside a helper does not stop the test by itself; going on would use pages
    // that were never opened.
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZTradeVC *trade = openUnlockedTrade();
    ASSERT_NE(trade, nullptr);
    // The status bar is built again with the pages on a skin switch.
    const auto bar = [ctr] { return ctr->qzStatusBar(); };
    ASSERT_NE(bar(), nullptr);
    // All three connections must have been up first, or the later checks for "down" could be met
    // by one that had not yet been made.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sockets->ptInited() && sockets->hqInited() && sockets->hqPushInited(); },
        kWaitMs));

    QZSubHKStockVC *board = openHongKongBoard();
    ASSERT_NE(board, nullptr);
    QZSubHKStockLogic *logic = board->hkLogic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic->dataArrM.size() > 20; }, kWaitMs));
    // The dashes are also what the outage is recognised by below, so the status has to show
    // something else beforehand.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bar()->tradeState().hkText() != QLatin1String("----"); }, kWaitMs));
    EXPECT_FALSE(stale()->isStale());
    EXPECT_FALSE(StaleVeil::isMarked(board->tableGrid()));
    EXPECT_TRUE(bar()->staleLabel()->isHidden());
    // Kept as the least number of rows the list must have again after the return.
    const qsizetype rowsBefore = logic->dataArrM.size();

    // ---- the outage ---------------------------------------------------------
    suspendServers();
    // The marks and the label are read right after this without a further wait, so they must
    // already be in place when the three connections count as down.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return stale()->isDown(Kind::Platform) && stale()->isDown(Kind::Quote) &&
                   stale()->isDown(Kind::QuotePush);
        },
        kWaitMs));
    {
        SCOPED_TRACE("the list while down");
        EXPECT_TRUE(StaleVeil::isMarked(board->tableGrid()));
        EXPECT_FALSE(bar()->staleLabel()->isHidden());
        // The label has to name quotes (行情) and trading (交易), say that the connection is broken
        // (连接断开) and give the start of the outage after 自, "since".
        const QString down = bar()->staleLabel()->text();
        EXPECT_TRUE(
            down.contains(QStringLiteral("行情")) && down.contains(QStringLiteral("交易")) &&
            down.contains(QStringLiteral("连接断开")) && down.contains(QStringLiteral("自 ")))
            << down.toStdString();
        EXPECT_EQ(bar()->tradeState().hkText(), QStringLiteral("----"));
        EXPECT_EQ(bar()->tradeState().usText(), QStringLiteral("----"));
        picture(QStringLiteral("stale-01-list-down"));
    }
    {
        SCOPED_TRACE("a skin switch while down rebuilds the pages under the same mark");
        for (const char *theme : {"themeDark", "themeWhite"}) {
            QAction *action = ctr->changeThemeMenu()->findChild<QAction *>(QLatin1String(theme));
            ASSERT_NE(action, nullptr);
            action->trigger();
            // The switch builds the pages anew, so the board is fetched again and the new grid
            // must carry the mark without any new change in the connections.
            QZSubHKStockVC *rebuilt = openHongKongBoard();
            ASSERT_NE(rebuilt, nullptr);
            EXPECT_TRUE(StaleVeil::isMarked(rebuilt->tableGrid())) << theme;
        }
        // The pointers taken before the skin switches belong to pages since replaced, so both are
        // taken again.
        board = openHongKongBoard();
        ASSERT_NE(board, nullptr);
        logic = board->hkLogic();
    }
    {
        SCOPED_TRACE("the clock while down");
        QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
        const QString synced = clock->sysTimestamp();
        // This sync meets the 503 set by suspendServers(). Once the timestamp has moved on from
        // the value noted before it, the clock must still read the market's time and not the
        // machine's.
        clock->reqForSystemTime();
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock->sysTimestamp() != synced; }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return clockOnMarketTime(); }, kWaitMs))
            << clockText().toStdString();
    }
    openTencent();
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("the detail page while down");
        EXPECT_TRUE(StaleVeil::isMarked(ctr->stockDetailVc()->view()));
        // The badge hides none of the header's buttons: the bell, the star, 买入, 卖出.
        QZStockInfoHeader *header = ctr->stockDetailVc()->headerInfo();
        ASSERT_NE(header, nullptr);
        // The veil may lie over the header itself or over a page around it, so it is looked up
        // from the header outwards.
        const StaleVeil *veil = staleVeilOver(header);
        ASSERT_NE(veil, nullptr);
        const QRect badge = veil->badgeRect();
        // A null rectangle intersects nothing, so without this check the comparisons below would
        // pass for a badge that was never laid out.
        EXPECT_FALSE(badge.isEmpty());
        for (QWidget *button : {static_cast<QWidget *>(header->stockWarningBtn()),
                                static_cast<QWidget *>(header->btnZx()),
                                static_cast<QWidget *>(header->fastBuyBtn()),
                                static_cast<QWidget *>(header->fastSellBtn())}) {
            ASSERT_NE(button, nullptr);
            // Button corners are mapped into the veil's parent to compare them with the badge.
            // mapTo() needs an ancestor of the button, which this parent is, as the veil was found
            // by climbing from the header.
            const QWidget *under = veil->parentWidget();
            EXPECT_FALSE(QRect(button->mapTo(under, QPoint(0, 0)), button->size()).intersects(badge))
                << button->metaObject()->className();
        }
        // Nor the tabs of the panels at the foot of the page (盘口, 资金).
        for (const QZButton *tab : veil->parentWidget()->findChildren<QZButton *>())
            if (tab->isVisibleTo(veil->parentWidget())) {
                // Only tabs that show within the veiled page count; a tab on a hidden panel may
                // have a position that overlaps the badge without covering anything on screen.
                EXPECT_FALSE(QRect(tab->mapTo(veil->parentWidget(), QPoint(0, 0)), tab->size())
                                 .intersects(badge))
                    << tab->objectName().toStdString();
            }
        picture(QStringLiteral("stale-02-detail-down"));
    }
    // The first segment is chosen before leaving, and the page then stays behind the trading
    // module while the servers return.
    ctr->stockDetailVc()->klineTimeChartView()->tabMenu()->selectSeg(0);
    ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    {
        SCOPED_TRACE("the trading page while down");
        EXPECT_TRUE(StaleVeil::isMarked(ctr->qzTradeVC()->view()));
        EXPECT_TRUE(clockOnMarketTime()) << clockText().toStdString();
        picture(QStringLiteral("stale-03-trade-down"));
    }

    // Minutes pass at the market while the client is cut off.
    SandboxMarketClock *market = SandboxMarketClock::of(&sandbox.broker);
    // Moves the market on by 240,000 ms: an outage begun at 10:00 now stands at 10:04, and the
    // minutes between were never pushed to the client.
    market->runFrom(market->currentMSecsSinceEpoch() + 4 * 60 * 1000);

    // ---- the return ---------------------------------------------------------
    sandbox.broker.clearRecords();
    resumeServers();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stale()->isStale(); }, kWaitMs))
        << bar()->staleLabel()->text().toStdString();
    EXPECT_FALSE(StaleVeil::isMarked(ctr->qzTradeVC()->view()));
    EXPECT_TRUE(bar()->staleLabel()->isHidden());
    {
        SCOPED_TRACE("the trading page asks again");
        // Nothing is clicked between the return and this wait, so the holdings list and the fund
        // figures must both be requested by the page itself.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !sandbox.broker
                            .requests(SandboxChannel::Platform, StockQueryHoldsListRequestMsgType)
                            .isEmpty() &&
                       !sandbox.broker
                            .requests(SandboxChannel::Platform,
                                      StockQueryHoldsFundInfoRequestMsgType)
                            .isEmpty();
            },
            kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bar()->tradeState().hkText() != QLatin1String("----"); }, kWaitMs));
        picture(QStringLiteral("stale-04-trade-back"));
    }
    openTencent();
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("the detail page back");
        EXPECT_FALSE(StaleVeil::isMarked(ctr->stockDetailVc()->view()));
        // Its quote subscriptions are restored at the server.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Read from the server's side, so it shows that the new connection really carries
                // the subscription and not just that the client remembers it.
                for (const SandboxSubscription &s :
                     sandbox.broker.subscriptions(SandboxChannel::QuotePush)) {
                    if (s.securityCode == QLatin1String("00700.HK"))
                        return true;
                }
                return false;
            },
            kWaitMs));
        // The minutes missed are filled in, each minute once.
        ctr->stockDetailVc()->klineTimeChartView()->tabMenu()->selectSeg(0);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(market->currentMSecsSinceEpoch(),
                                                             QTimeZone("Asia/Hong_Kong"));
        // The 90 seconds leave room for a current minute that has not arrived yet. With the market
        // at 10:04:30 the limit is 10:03:00, so a last record of 10:03 passes and 10:02 keeps
        // waiting. The limit is fixed before the wait and does not move with the clock.
        const qint64 minuteAgo = now.addSecs(-90).toMSecsSinceEpoch();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto minutes = detailMinutes();
                return minutes && !minutes->isEmpty() && minutes->last() >= minuteAgo;
            },
            kWaitMs))
            << "last minute "
            << (detailMinutes() && !detailMinutes()->isEmpty() ? detailMinutes()->last() : 0)
            << " against " << minuteAgo;
        // The wait above has proved that there is a value to dereference. A refill that appended
        // minutes already held would fail here, though a gap would not.
        EXPECT_TRUE(strictlyRising(*detailMinutes()));
        picture(QStringLiteral("stale-05-detail-back"));
    }
    board = openHongKongBoard();
    ASSERT_NE(board, nullptr);
    logic = board->hkLogic();
    {
        SCOPED_TRACE("the list back");
        EXPECT_FALSE(StaleVeil::isMarked(board->tableGrid()));
        // The count alone is not enough: 30 rows appended to 30 old ones make 60 and pass, and
        // only the check for repeated codes catches that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return logic->dataArrM.size() >= rowsBefore; }, kWaitMs));
        EXPECT_TRUE(rowsEachOnce(logic));
        picture(QStringLiteral("stale-06-list-back"));
    }
}

// The trade card's time-share chart, hidden while the connections were down
// and came back (the trader on the market page), shows the minutes missed,
// each in its own place, once the trading page is shown again.
TEST_F(QZStaleMarksWalkTest, TheTradeCardsChartHiddenThroughAnOutageShowsTheMinutesMissed)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ASSERT_NE(openUnlockedTrade(), nullptr);
    // Takes the minutes of the first visible chart that has any. Hidden charts are skipped, so the
    // trade card's chart counts only while the trading page is on screen.
    const auto cardMinutes = [&] {
        QList<qint64> minutes;
        for (const KLineTimeChartFactory *chart :
             ctr->window()->findChildren<KLineTimeChartFactory *>()) {
            const QZTimeChart *intraday = chart->isVisible() ? chart->timeChartView() : nullptr;
            const KLineChartEntity *e = intraday ? intraday->timeChartEntity() : nullptr;
            if (const auto *records = e ? e->recordsOf<TimeChartRecordEntity>() : nullptr)
                for (const TimeChartRecordEntity &m : *records)
                    if (!m.emptyRecord)
                        minutes.append(m.timestamp.toLongLong());
            if (!minutes.isEmpty())
                break;
        }
        return minutes;
    };
    // The chart must hold minutes before the outage, or a plain first load would pass for filling
    // the gap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cardMinutes().isEmpty(); }, kWaitMs));

    // Opening the board takes the trading page off the screen before the servers go down, so its
    // chart is hidden for the whole outage and the return.
    ASSERT_NE(openHongKongBoard(), nullptr);
    suspendServers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stale()->isDown(Kind::Quote); }, kWaitMs));
    SandboxMarketClock *market = SandboxMarketClock::of(&sandbox.broker);
    market->runFrom(market->currentMSecsSinceEpoch() + 4 * 60 * 1000);
    resumeServers();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stale()->isStale(); }, kWaitMs));
    // Fresh data goes out while the chart is still hidden, so new minutes may reach it with the
    // missed ones still absent.
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();

    ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    // Going to tab 1 and back makes tab 0 newly selected instead of just left as it was.
    ctr->qzTradeVC()->tradeTabViewDidSelectIndex(1);
    ctr->qzTradeVC()->tradeTabViewDidSelectIndex(0);
    const qint64 minuteAgo = market->currentMSecsSinceEpoch() - 90 * 1000;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !cardMinutes().isEmpty() && cardMinutes().last() >= minuteAgo; }, kWaitMs))
        << "last minute " << (cardMinutes().isEmpty() ? 0 : cardMinutes().last()) << " against "
        << minuteAgo;
    const QList<qint64> minutes = cardMinutes();
    // Stricter than strictlyRising(): 10:00, 10:01, 10:05 rises, but its last step is 240,000 ms
    // and fails. The rule holds only within one unbroken session, since a trading break would be a
    // longer step too.
    for (qsizetype i = 1; i < minutes.size(); ++i)
        EXPECT_EQ(minutes.at(i) - minutes.at(i - 1), 60 * 1000) << "after " << minutes.at(i - 1);
    picture(QStringLiteral("stale-07-trade-chart-back"));
}

// The marked list and detail page in each skin, for people.
class QZStaleMarksScreenshot : public qz::test::ScreenshotFixture<QZStaleMarksWalkTest>
{
protected:
    void TearDown() override
    {
        QZStaleMarksWalkTest::TearDown();
        // The theme manager is shared by the process and the test ends on skin 1, so skin 0 is set
        // again for whatever runs next.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }
};

TEST_F(QZStaleMarksScreenshot, MarkedListAndDetailPageInEachSkin)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    for (const auto &[skinID, name] : {std::pair<qint64, const char *>{0, "white"},
                                       std::pair<qint64, const char *>{1, "dark"}}) {
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        // Changing the skin rebuilds the pages, so it is done only when needed, and the wait then
        // covers the new window and the quote push connection.
        if (skin->skinID() != skinID) {
            skin->changeThemeStyle(skinID);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return root->mainWindowCtr()->window()->isVisible() && sockets->hqPushInited();
                },
                kWaitMs));
        }
        // Controller, window and board are fetched in each pass and after the skin change, as
        // pointers from the pass before may no longer be valid.
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        QWidget *window = ctr->window();
        // One fixed size keeps the pictures of the two skins comparable.
        window->resize(1280, 800);
        QZSubHKStockVC *board = openHongKongBoard();
        ASSERT_NE(board, nullptr);
        // The rows must be there before the servers go down; afterwards no more could be loaded
        // and the picture would show a marked but empty list.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return board->hkLogic()->dataArrM.size() > 20; }, kWaitMs));
        suspendServers();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return StaleVeil::isMarked(board->tableGrid()); }, kWaitMs));
        // Runs the event loop a little longer so that the veil is painted before the window is
        // grabbed.
        QTest::qWait(100);
        EXPECT_TRUE(window->grab().save(
            screenshotPath(QStringLiteral("stale-list-%1.png").arg(QLatin1String(name)))));
        openTencent();
        if (HasFatalFailure())
            return;
        QTest::qWait(100);
        EXPECT_TRUE(window->grab().save(
            screenshotPath(QStringLiteral("stale-detail-%1.png").arg(QLatin1String(name)))));
        // Each pass ends with the servers up again and no connection stale, because the next skin
        // needs live connections to load its list.
        resumeServers();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stale()->isStale(); }, kWaitMs));
    }
}

} // namespace
