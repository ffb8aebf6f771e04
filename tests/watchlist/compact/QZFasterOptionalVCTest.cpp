// The compact watchlist panel and its list widget, offscreen, on fake
// servers and virtual time.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/watchlist/compact/QZFasterOptionalVCTestSupport.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/views/QZButton.h"
#include "watchlist/QZOptionalTabViewVC.h"
#include "watchlist/compact/QZFasterOptionalLogic.h"

#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using qz::test::FastPanelServers;

// Gives each test a panel on fake servers, with four quotes and the groups that hold them. Tests
// seed the member's groups and build the panel themselves, because the order of these two steps is
// part of what is tested. Timed effects are driven by advancing m_scheduler, not by waiting.
class FastPanelTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        UserModel::currentUser()->setCanReadLv2(true);
        servers.quotes = {
            {"00700.HK", {"腾讯控股", "10000", "350.00", "340.00", "2.94"}},
            {"AAPL", {"苹果", "20000", "190.00", "191.00", "-0.52"}},
            {"01299.HK", {"友邦保险", "10000", "80.00", "80.00", "0", "1", "停牌"}},
            {"09988.HK", {"阿里巴巴", "10000", "80.00", "79.00", "1.27"}},
        };
        // The keys join the list type and the group tag. Both user groups have type 4 and differ
        // only after the colon, while the market groups leave the tag out.
        servers.groups = {{"0:", {"00700.HK", "AAPL", "01299.HK", "09988.HK"}},
                          {"1:", {"00700.HK", "01299.HK", "09988.HK"}},
                          {"2:", {"AAPL"}},
                          {"4:21", {"09988.HK", "00700.HK"}},
                          {"4:22", {"AAPL"}}};
    }
    void TearDown() override
    {
        // The panel is destroyed before the shared groups are cleared, so it is not there to react
        // to the change.
        panel.reset();
        qzForgetPanelGroups();
        QZSetterFixture::TearDown();
    }
    static void qzForgetPanelGroups() { UserModel::currentUser()->optionalStocksManager()->clearOptional(); }

    void seedGroups()
    {
        qz::test::fastPanelSeedGroups({{"0", "全部"}, {"1", "港股"}, {"2", "美股"}, {"3", "沪深"}},
                                      {{"21", "科技"}, {"22", "长线"}});
    }

    // Ends with the panel shown and appeared, so its start group is already settled on return.
    // Preferences and groups that should affect the start must be in place before the call.
    void makePanel(bool delBtn = false)
    {
        panel = std::make_unique<QZFasterOptionalVC>(nullptr, 0, servers.services());
        servers.panel = panel.get();
        panel->setIsShowDelBtn(delBtn);
        panel->resize(240, 600);
        panel->show();
        panel->appear();
    }

    FastPanelServers servers;
    std::unique_ptr<QZFasterOptionalVC> panel;
};

TEST_F(FastPanelTest, FirstStartBeforeTheGroupsHaveLoadedAsksNothingThenTakesTheAllGroup)
{
    makePanel();
    EXPECT_EQ(panel->shownListIndex(), 0);
    // List 0 is visible although no tab is selected yet: the index alone does not mean that a
    // group was chosen.
    EXPECT_TRUE(panel->tabViewVC()->saveSelectedTag().isEmpty());
    const QStringList before = servers.asked;
    seedGroups();
    // Seeding fills only the manager; this notice is what makes the panel read the groups.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess));
    EXPECT_EQ(panel->lastSaveTabViewTag(), "0");
    EXPECT_EQ(panel->tabViewVC()->saveSelectedTag(), "0");
    // Tag 3 was seeded but is absent, because the strip leaves 沪深 out for a member without A
    // shares.
    EXPECT_EQ(panel->tabViewVC()->tagsArrM(), (QStringList{"0", "1", "2", "21", "22"}));
    EXPECT_EQ(panel->shownList()->logic().rowCount(), 4);
    EXPECT_GT(servers.asked.size(), before.size());
}

// The saved group loses to 全部 at the start and wins on the white-list notice, so the same
// preference leads to two different lists.
TEST_F(FastPanelTest, TheSavedGroupComesBackAfterTheWhiteListNotice)
{
    seedGroups();
    QZPreferenceManager::setPreferenceValue(QStringLiteral("21"), QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey));
    makePanel();
    // 全部 is known, so the panel starts there.
    EXPECT_EQ(panel->shownListIndex(), 0);
    // Stored once more so that the notice finds a known value, whatever the start did to the key.
    QZPreferenceManager::setPreferenceValue(QStringLiteral("21"), QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey));
    QZNotificationCenter::defaultCenter()->post(QLatin1String(UserModel::kWhiteListQueryAStockNotification));
    EXPECT_EQ(panel->shownListIndex(), 4);
    EXPECT_EQ(panel->shownList()->logic().optionalGroupTag(), "21");
    // Group 21 has two codes on the fake server, so the count shows that its own rows were loaded
    // and not the four of 全部.
    EXPECT_EQ(panel->shownList()->logic().rowCount(), 2);
}

// The key is shared with the list window, which opens on it: the panel's
// start on 全部 and its re-showing when the groups arrive leave the member's
// choice stored; a tab the member picks is stored.
TEST_F(FastPanelTest, OnlyATabTheMemberPicksIsStoredAsTheGroup)
{
    // Reads the preference anew at each call, so it can be compared before and after a step.
    const auto stored = [] {
        return QZPreferenceManager::getPreferenceValueByKey(
                   QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey))
            .toString();
    };
    seedGroups();
    QZPreferenceManager::setPreferenceValue(
        QStringLiteral("1"), QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey));
    makePanel();
    EXPECT_EQ(panel->tabViewVC()->saveSelectedTag(), "0");
    // The shown tab and the stored group differ on purpose here: the panel stands on 0 while the
    // key keeps 1.
    EXPECT_EQ(stored(), "1");
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess));
    EXPECT_EQ(panel->tabViewVC()->saveSelectedTag(), "0");
    EXPECT_EQ(stored(), "1");

    // This is the block a click on a tab runs, so the choice counts as the member's and reaches
    // the key.
    panel->tabViewVC()->clickItemBlock(QStringLiteral("22"));
    EXPECT_EQ(panel->shownList()->logic().optionalGroupTag(), "22");
    EXPECT_EQ(stored(), "22");
}

TEST_F(FastPanelTest, TwoUserGroupsShareListFourAndTheCurrentStockIsSelectedOnSwitch)
{
    seedGroups();
    makePanel();
    panel->selectedOneItem("21");
    EXPECT_EQ(panel->shownListIndex(), 4);
    // Group 21 lists 09988.HK first, unlike 全部, which tells its rows apart from those of another
    // group.
    EXPECT_EQ(panel->shownList()->logic().data().at(0).securitycode(), "09988.HK");
    // The stock is set while group 21 is shown, which does not hold it. The switch to 22 then has
    // to find it, at row 0.
    panel->setStockItem(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    panel->selectedOneItem("22");
    // The index stays at 4 across the switch, so only the tag tells which of the two user groups
    // the list holds.
    EXPECT_EQ(panel->shownListIndex(), 4);
    EXPECT_EQ(panel->shownList()->logic().optionalGroupTag(), "22");
    EXPECT_EQ(panel->shownList()->logic().selectRow(), 0);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey)).toString(), "22");
}

TEST_F(FastPanelTest, TheHostsStockIsHighlightedByCodeWithinTheListsOwnRows)
{
    seedGroups();
    makePanel();
    panel->selectedOneItem("21");
    // 00700.HK is row 0 of the all group but row 1 of this group.
    panel->changeSelectStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    EXPECT_EQ(panel->shownList()->logic().selectRow(), 1);
    // A stock outside the list leaves the selection.
    panel->changeSelectStock(QZStockItem::itemWithCode("XYZ", "", "20000"));
    EXPECT_EQ(panel->shownList()->logic().selectRow(), 1);
}

TEST_F(FastPanelTest, DeletingTheSelectedThirdTabSelectsTheSecond)
{
    seedGroups();
    makePanel();
    panel->selectedOneItem("2");
    ASSERT_EQ(panel->tabViewVC()->saveSelectedTag(), "2");
    // The manager's groups are replaced before the panel is told, so the panel rebuilds its strip
    // from data without the group. The strip was 0, 1, 2, 21, 22; the deleted tab had index 2, and
    // index 1 gives tag 1.
    qz::test::fastPanelSeedGroups({{"0", "全部"}, {"1", "港股"}}, {{"21", "科技"}, {"22", "长线"}});
    panel->deleteGroup("2", "2");
    EXPECT_EQ(panel->tabViewVC()->saveSelectedTag(), "1");
    EXPECT_EQ(panel->shownListIndex(), 1);
}

TEST_F(FastPanelTest, PasteIsEnabledOnlyAfterThePanelWasCopied)
{
    makePanel();
    // The clipboard holds the name of the kind of panel that was copied. Another panel's name must
    // leave the second action, paste, disabled.
    QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"))->setString(QStringLiteral("QZOrderListVC"));
    EXPECT_FALSE(panel->clipboardMenu()->actions().at(1)->isEnabled());
    QVariantMap posted;
    QObject observer;
    // The handler writes to a local by reference, so the observer is removed before the test ends.
    QZNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("DealClipboardName"), QVariant(),
                                                       [&](const QZNotification &n) { posted = n.userInfo; });
    panel->clipboardMenu()->actions().at(0)->trigger();
    EXPECT_EQ(posted.value("tag").toInt(), 0);
    // The first entry of the control is the name that paste looks for.
    EXPECT_EQ(posted.value("control").toList().value(0).toString(), "QZFasterOptionalVC");
    QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"))->setString(QStringLiteral("QZFasterOptionalVC"));
    // The menu is fetched again because its enabled state depends on the clipboard at that moment.
    EXPECT_TRUE(panel->clipboardMenu()->actions().at(1)->isEnabled());
    QZNotificationCenter::defaultCenter()->removeObserver(&observer);
}

TEST_F(FastPanelTest, TheStripsRightEdgeFollowsTheCloseButton)
{
    makePanel(false);
    // QRect::right() is left + width - 1, so adding 1 gives the edge itself. Without the button
    // the strip runs from -1 to 241 and reaches one pixel past the panel on both sides.
    EXPECT_EQ(panel->tabViewVC()->geometry().right() + 1, 240 + 1);
    EXPECT_EQ(panel->tabViewVC()->geometry().left(), -1);
    panel->setIsShowDelBtn(true);
    // With the button the strip ends at 225 and leaves the last 15 pixels of the 240 to it.
    EXPECT_EQ(panel->tabViewVC()->geometry().right() + 1, 240 - 15);
    EXPECT_FALSE(panel->delBtn()->isHidden());
}

TEST_F(FastPanelTest, ClosuresReachTheHostOnlyWhenSet)
{
    seedGroups();
    makePanel();
    panel->selectedOneItem("0");
    QZFasterOptionalStockListBaseVC *list = panel->shownList();
    // The list gets a fixed size so that the clicked rows lie inside the viewport.
    list->resize(240, 570);
    // Unset: the click neither reaches the host nor changes the stock.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
    // The panel takes over the clicked stock only when a handler is set, so its own stock is still
    // empty here.
    EXPECT_FALSE(panel->stockItem());
    QStringList opened;
    QStringList anyClick;
    panel->setFastOpHandle([&](const QZStockItem &s) { opened << s.securityCode(); });
    panel->setIdentifier("card-7");
    panel->setFastHandleBlock([&](const QString &id) { anyClick << id; });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
    // The stock handler and the general click handler each run once, within the click; the second
    // one gets the identifier and not the stock.
    EXPECT_EQ(opened, QStringList{"00700.HK"});
    EXPECT_EQ(anyClick, QStringList{"card-7"});
    EXPECT_EQ(panel->stockItem()->securityCode(), "00700.HK");
    // The settled selection runs the handler once more.
    m_scheduler.advance(150);
    // One click on a row therefore calls the stock handler twice, the second time after a delay on
    // the virtual clock. A handler has to cope with the repeat.
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(FastPanelTest, ARightClickBelowTheRowsOpensNoMenuAndOnARowItDoes)
{
    seedGroups();
    makePanel();
    panel->selectedOneItem("0");
    QZFasterOptionalStockListBaseVC *list = panel->shownList();
    list->resize(240, 570);
    // The four rows are 40 high and end at 160, so y = 180 falls into the empty space below them.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 4 * 40 + 20));
    EXPECT_EQ(list->lastMenu(), nullptr);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->rowRect(1).center());
    ASSERT_NE(list->lastMenu(), nullptr);
    // The right click selects the row as well, so the menu and the highlight refer to the same
    // stock.
    EXPECT_EQ(list->logic().selectRow(), 1);
    QStringList titles;
    for (QAction *a : list->lastMenu()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"查看报价", "交易", "置顶", "删除自选", "股票预警"}));
    // The menu is still open at this point and would otherwise outlast the checks.
    list->lastMenu()->close();
}

TEST_F(FastPanelTest, APushRedrawsAndFlashesOneRowForASecond)
{
    seedGroups();
    makePanel();
    panel->selectedOneItem("0");
    QZFasterOptionalStockListBaseVC *list = panel->shownList();
    StatisticsNotify push;
    push.set_stockcode("AAPL");
    push.set_lastprice("192.00");
    list->logic().applyPush(push);
    // AAPL is the second code of 全部, so its row flashes while its neighbour stays as it was.
    EXPECT_TRUE(list->isFlashing(1));
    EXPECT_FALSE(list->isFlashing(0));
    // The flash ends by the scheduler's clock, so advancing it by 1000 replaces a real wait of a
    // second.
    m_scheduler.advance(1000);
    EXPECT_FALSE(list->isFlashing(1));
}

} // namespace

namespace {

TEST_F(FastPanelTest, TheStockTheMemberLeftTheStockModuleOnIsHighlightedWhenItsGroupArrives)
{
    seedGroups();
    // The state kept from the last session names both the module and the stock. It is stored
    // before the panel is built, so it is there when the rows arrive.
    QZPreferenceManager::setPreferenceValue(
        QVariantMap{{"module", "stock"}, {"optionalListSelModel", QVariantMap{{"code", "AAPL"}}}},
        QStringLiteral("QZCurrentViewBeforeQuit"));
    makePanel();
    panel->selectedOneItem("0");
    // The highlight comes from the saved code alone, since neither the host nor a click has named
    // a stock. AAPL is row 1 of 全部.
    EXPECT_EQ(panel->shownList()->logic().selectRow(), 1);
}

} // namespace

namespace {

TEST_F(FastPanelTest, BesideTheDetailPageTheHostsStockIsMarkedAndARefreshAsksQuotes)
{
    seedGroups();
    QPointer<QZFasterOptionalVC> made;
    const QZStockItem aapl = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
    auto page = std::make_unique<QZStockDetailVC>(aapl, nullptr, qz::test::fastPanelDetailServices(servers, &made));
    page->view()->resize(1400, 900);
    // The page builds the panel in its constructor, so the pointer is set although the page was
    // not shown.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parentWidget()->objectName(), "leftBgView");
    made->selectedOneItem("0");
    // The group is loaded before this call, because the host's stock is looked up among the rows
    // the list already has.
    page->selectFastOptionalList(aapl);
    EXPECT_EQ(made->shownList()->logic().selectRow(), 1);
    // Counted after the group's own quotes were asked, so only the refresh below can raise it.
    const qsizetype asked = servers.asked.count(QStringLiteral("74"));
    page->lifetime().appear();
    page->refreshDataWithStock(aapl);
    EXPECT_GT(servers.asked.count(QStringLiteral("74")), asked);
}

} // namespace

namespace {

// A member on basic quotes refreshes the page by hand: the watchlist beside
// it refreshes with it, so one screen never shows two prices of a stock.
TEST_F(FastPanelTest, ThePagesBasicQuoteRefreshAndItsTickRefreshTheWatchlistBesideIt)
{
    // Overrides the Level 2 right given in SetUp, since the refresh bar belongs to members on
    // basic quotes. It has to come before the page is built.
    UserModel::currentUser()->setCanReadLv2(false);
    seedGroups();
    QPointer<QZFasterOptionalVC> made;
    const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    auto page = std::make_unique<QZStockDetailVC>(
        tencent, nullptr, qz::test::fastPanelDetailServices(servers, &made));
    page->view()->resize(1400, 900);
    page->lifetime().appear();
    ASSERT_TRUE(made);
    made->selectedOneItem("0");
    const QZFasterOptionalListLogic &list = made->shownList()->logic();
    // Looks the price up by code and not by row, and gives an empty string for a missing stock,
    // which then fails the comparison.
    const auto lastOf = [&list](const char *code) {
        for (qsizetype i = 0; i < list.rowCount(); ++i)
            if (list.data().at(i).securitycode() == code)
                return QString::fromStdString(list.data().at(i).lastprice());
        return QString();
    };
    ASSERT_EQ(lastOf("00700.HK"), "350.00");

    auto *bar = page->view()->findChild<QZBMPSwithVC *>();
    ASSERT_NE(bar, nullptr) << "a basic-quote member's Hong Kong page has the bar";
    // Changing the fake server's prices alters nothing in the list by itself, so a new price there
    // proves that quotes were asked again.
    servers.quotes["00700.HK"].last = QStringLiteral("351.00");
    servers.quotes["AAPL"].last = QStringLiteral("192.00");
    QTest::mouseClick(bar->btnRefresh(), Qt::LeftButton, {}, bar->btnRefresh()->rect().center());
    EXPECT_EQ(lastOf("00700.HK"), "351.00")
        << "the bar's refresh refreshes the watchlist's basic quotes";

    // The refresh tick asks only what is not on basic quotes.
    servers.quotes["00700.HK"].last = QStringLiteral("352.00");
    servers.quotes["AAPL"].last = QStringLiteral("193.00");
    // A refresh without a stock is the tick. AAPL moves on to 193.00, while 00700.HK stays at the
    // 351.00 from the manual refresh although the server already has 352.00.
    page->refreshDataWithStock(std::nullopt);
    EXPECT_EQ(lastOf("AAPL"), "193.00");
    EXPECT_EQ(lastOf("00700.HK"), "351.00");
}

} // namespace
