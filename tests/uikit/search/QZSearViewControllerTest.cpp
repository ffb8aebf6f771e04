/*
 * Fills a search result list and a pick list with made-up rows and checks the selection, the lit
 * rows, the cells, the watchlist button and what the owner is told. In the fixture a recorder
 * plays the owner: a button click calls it, it seeds the watchlist anew, and the button's picture
 * follows. With `sends` set it leaves the watchlist alone until the test seeds it and posts the
 * group notification. The pick list tests build their own objects, and the scrolling one runs on
 * virtual time.
 */
#include "uikit/search/QZSearViewController.h"
#include "common/CommonTools.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "tests/support/QZWatchlistSeed.h"
#include "uikit/QZLabel.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchVC.h"
#include "uikit/search/SearchResultCellView.h"
#include "uikit/search/SearchViewDelegate.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZStcokCountView.h"
#include "uikit/views/QZTableView.h"

#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QPushButton>
#include <QScrollBar>
#include "uikit/views/QZScrollView.h"
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The defaults make an ordinary stock row; tests pass another data type for a block or an
// indicator.
QZSearchStockData searchListRow(const QString &code, const QString &name, qint64 searchType,
                                const QString &dataType = QStringLiteral("10000"))
{
    QZSearchStockData row;
    row.setCode(code);
    row.setCnName(name);
    row.setDataType(dataType);
    row.setSearchType(searchType);
    row.setEnName(QStringLiteral("en"));
    return row;
}

// Takes the complete list of codes, not a change: a code left out is no longer watched, and an
// empty list clears the watchlist.
void searchListWatch(const QStringList &codes)
{
    QList<QZStockItem> items;
    for (const QString &code : codes)
        items.append(QZStockItem::itemWithCode(code, QStringLiteral("名"), QStringLiteral("10000")));
    qzSeedWatchlist(items);
}

// The owner removes or adds on the member's watchlist, as the main window does once the server took
// it. With `sends` set it only sends, as the program's watchlist does: the groups change when the
// server's answer comes back.
struct QZSearchListRecorder : QZSearVcDelegate
{
    QStringList calls;
    // The owner's own copy of the watched codes. It is updated even when `sends` is set, so it
    // holds what the server's answer will bring.
    QStringList watched;
    bool sends = false;
    void searchVcAddSelectedItem(QZSearViewController *, const QZStockItem &item) override
    {
        calls << "add:" + item.securityCode();
        watched << item.securityCode();
        if (!sends)
            searchListWatch(watched);
    }
    void searchVcRemoveSelectedItem(QZSearViewController *, const QZStockItem &item) override
    {
        calls << "remove:" + item.securityCode();
        watched.removeAll(item.securityCode());
        if (!sends)
            searchListWatch(watched);
    }
    void searchVcDidSelectedItem(QZSearViewController *, const QZSearchStockData &row) override
    {
        calls << "select:" + row.code();
    }
};

class QZSearViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the stored user data before the member number is set, so nothing saved by an
        // earlier run is found for it.
        QDir(QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("Users")))
            .removeRecursively();
        UserModel::currentUser()->setQzNo(QStringLiteral("80021"));
        searchListWatch({});
        // The list lights the row under the real pointer: start with it away
        // from the window, wherever an earlier test left it.
        QCursor::setPos(-1000, -1000);
        list.resize(320, 200);
        list.setDelegate(&recorder);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    void TearDown() override
    {
        // The member and the watchlist are shared by the whole program and outlive the fixture, so
        // they are put back for the next test.
        qzForgetWatchlist();
        UserModel::currentUser()->setQzNo(QString());
        UserModel::currentUser()->optionalStocksManager()->noticeHqPeremissionChanged();
    }
    // Null when the table has no cell view for the row or the view is of another class. Tests
    // assert on it before they use a cell, and the bottom-row test takes it as the sign that the
    // row is in view.
    SearchResultCellView *cell(int row)
    {
        return qobject_cast<SearchResultCellView *>(
            list.searchViewTbaleView()->viewAtColumn(0, row, false));
    }

    QZSearViewController list;
    QZSearchListRecorder recorder;
};

TEST_F(QZSearViewControllerTest, AnEmptyResultShowsTheEmptyStateAndTheNextRemovesIt)
{
    list.setData({});
    // No rows means no selection, which is -1 and not 0.
    EXPECT_EQ(list.selectRow(), -1);
    EXPECT_EQ(list.searchViewTbaleView()->numberOfRows(), 0);
    ASSERT_TRUE(list.stcokLabel()->isVisible());
    EXPECT_EQ(list.stcokLabel()->string(), QStringLiteral("无匹配股票"));
    EXPECT_EQ(list.stcokLabel()->size(), QSize(100, 50));
    const QWidget *viewport = list.stcokLabel()->parentWidget();
    // The label is centred in its parent, whatever size that has.
    EXPECT_EQ(list.stcokLabel()->geometry().center(), viewport->rect().center());

    list.setData({searchListRow("00700.HK", "腾讯控股", -1), searchListRow("00001.HK", "长和", -1)});
    EXPECT_FALSE(list.stcokLabel()->isVisible());
    // New data selects the first row by itself, with no click or key.
    EXPECT_EQ(list.selectRow(), 0);
    ASSERT_NE(cell(0), nullptr);
    EXPECT_TRUE(cell(0)->isSelected());
    // The selected row wears the same colour as a hovered one, so the colour alone does not tell
    // the two apart.
    EXPECT_EQ(cell(0)->currentBgColor(), list.hoverBgColor());
    EXPECT_FALSE(cell(1)->isSelected());
    EXPECT_EQ(cell(1)->currentBgColor(), list.bgColor());
}

TEST_F(QZSearViewControllerTest, TheMouseRowAndTheKeyboardRowAreLitTogether)
{
    list.setData({searchListRow("00700.HK", "腾讯控股", -1), searchListRow("00001.HK", "长和", -1),
                  searchListRow("00005.HK", "汇丰控股", -1)});
    ASSERT_NE(cell(2), nullptr);
    // Made by hand and sent straight to the cell, because the real pointer was parked away from
    // the window in SetUp.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(cell(2), &enter);
    EXPECT_TRUE(cell(2)->isHover());
    EXPECT_EQ(cell(2)->currentBgColor(), list.hoverBgColor());
    EXPECT_EQ(cell(0)->currentBgColor(), list.hoverBgColor()) << "the keyboard row stays lit";
    EXPECT_EQ(cell(1)->currentBgColor(), list.bgColor());

    // The owner steps the keyboard row down.
    list.searchViewTbaleView()->selectRowIndexes({1}, false);
    EXPECT_EQ(list.selectRow(), 1);
    EXPECT_EQ(cell(1)->currentBgColor(), list.hoverBgColor());
    EXPECT_EQ(cell(0)->currentBgColor(), list.bgColor());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(cell(2), &leave);
    // Row 2 was lit by the pointer alone, so it goes dark once the pointer leaves.
    EXPECT_EQ(cell(2)->currentBgColor(), list.bgColor());
}

TEST_F(QZSearViewControllerTest, AClickSelectsTheRowAndTellsTheOwner)
{
    list.setData({searchListRow("00700.HK", "腾讯控股", -1), searchListRow("00001.HK", "长和", -1)});
    // A height of 30 falls in the second row, hence row 1 and the code 00001.HK.
    QTest::mouseClick(list.searchViewTbaleView(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    EXPECT_EQ(list.selectRow(), 1);
    EXPECT_EQ(recorder.calls, QStringList{"select:00001.HK"});
}

TEST_F(QZSearViewControllerTest, NeedToBottomSelectsAndShowsTheLastRow)
{
    QList<QZSearchStockData> rows;
    // Pads the number to five digits, so 7 gives "00007.HK". The click test finds y 30 in the
    // second row, so a row is taller than 15 pixels and thirty of them exceed 450, far more than
    // the list's 200.
    for (int i = 0; i < 30; ++i)
        rows << searchListRow(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), "名", -1);
    // Set ahead of the data, since it is setData() that picks the row to select.
    list.setNeedToBottom(true);
    list.setData(rows);
    EXPECT_EQ(list.selectRow(), 29);
    ASSERT_NE(cell(29), nullptr) << "the last row is in view";
    EXPECT_TRUE(cell(29)->isSelected());
}

TEST_F(QZSearViewControllerTest, TheKindsOfRowsFillTheirColumns)
{
    // One row of each kind: -1 is a stock, 1 a block and 0 an indicator. The kind decides what the
    // columns show.
    list.setData({searchListRow("00700.HK", "腾讯控股", -1, "10000"),
                  searchListRow("BK1", "银行", 1, "10006"), searchListRow("MACD", "指标", 0, "")});
    ASSERT_NE(cell(2), nullptr);
    EXPECT_EQ(cell(0)->txtType()->text(), QStringLiteral("港股"));
    // Asks whether the button is hidden relative to its cell, so the answer does not depend on the
    // windows above it.
    EXPECT_TRUE(cell(0)->btnAdd()->isVisibleTo(cell(0)));
    // A block shows its group here instead of its code "BK1".
    EXPECT_EQ(cell(1)->txtCode()->text(), QStringLiteral("港股行业"));
    EXPECT_EQ(cell(1)->txtType()->text(), QStringLiteral("板块"));
    EXPECT_EQ(cell(2)->txtType()->text(), QStringLiteral("EN"));
    // A block's button does nothing.
    cell(1)->btnAdd()->click();
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(QZSearViewControllerTest, TheButtonRemovesWhatIsWatchedAndFollowsTheOwner)
{
    recorder.watched = {"00700.HK"};
    // The recorder's copy and the real watchlist must start out equal, because the first click
    // rebuilds the watchlist from the copy.
    searchListWatch(recorder.watched);
    list.setData({searchListRow("00700.HK", "腾讯控股", -1)});
    ASSERT_NE(cell(0), nullptr);
    EXPECT_EQ(cell(0)->btnImageName(), QStringLiteral("QZStock_klineMinus"));
    cell(0)->btnAdd()->click();
    EXPECT_EQ(recorder.calls, QStringList{"remove:00700.HK"});
    // The owner changed the watchlist during the click, so the picture is right as soon as the
    // click returns, with no notification posted.
    EXPECT_EQ(cell(0)->btnImageName(), QStringLiteral("QZStock_klineAdd"));
    cell(0)->btnAdd()->click();
    // The same button now adds: what a click does depends on the watchlist at that moment.
    EXPECT_EQ(recorder.calls, (QStringList{"remove:00700.HK", "add:00700.HK"}));
    EXPECT_EQ(cell(0)->btnImageName(), QStringLiteral("QZStock_klineMinus"));
}

TEST_F(QZSearViewControllerTest, TheButtonFollowsTheWatchlistWhenTheServersGroupsComeBack)
{
    recorder.sends = true;
    list.setData({searchListRow("00700.HK", "腾讯控股", -1),
                  searchListRow("00005.HK", "汇丰控股", -1),
                  searchListRow("BK1", "银行", 1, "10006")});
    ASSERT_NE(cell(1), nullptr);
    // The server's answer in small. The watchlist is changed first and the notification posted
    // second, so whoever listens reads the new groups.
    const auto groupsCameBack = [this] {
        searchListWatch(recorder.watched);
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess));
    };
    cell(0)->btnAdd()->click();
    // The owner was told, but the watchlist has not changed, so the picture must not run ahead of
    // it.
    EXPECT_EQ(cell(0)->btnImageName(), QStringLiteral("QZStock_klineAdd")) << "sent, not yet taken";
    groupsCameBack();
    // Only the row whose code came back changes; the other stock and the block keep their picture.
    EXPECT_EQ(cell(0)->btnImageName(), QStringLiteral("QZStock_klineMinus"));
    EXPECT_EQ(cell(1)->btnImageName(), QStringLiteral("QZStock_klineAdd"));
    EXPECT_EQ(cell(2)->btnImageName(), QStringLiteral("QZStock_klineAdd"))
        << "a block has no watchlist state";

    // With the code now watched, the click asks for a removal.
    cell(0)->btnAdd()->click();
    EXPECT_EQ(recorder.calls, (QStringList{"add:00700.HK", "remove:00700.HK"}));
    groupsCameBack();
    EXPECT_EQ(cell(0)->btnImageName(), QStringLiteral("QZStock_klineAdd"));
}

TEST_F(QZSearViewControllerTest, ARowWithoutANameLeavesTheButtonIdle)
{
    list.setData({searchListRow("00700.HK", "", -1)});
    // The button can be clicked, but without a name the owner is told nothing.
    cell(0)->btnAdd()->click();
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(QZSearViewControllerTest, EnterItemHandsOnTheLastRowOfTheCode)
{
    struct EnterRecorder : QZSearVcDelegate
    {
        QStringList names;
        void searchVcEnterItem(QZSearViewController *, const QZSearchStockData *row) override
        {
            // The row comes as a pointer, and null means that no row has the code.
            names << (row ? row->cnName() : QStringLiteral("<none>"));
        }
    } enter;
    list.setDelegate(&enter);
    // Two rows share the code 00700.HK, and the later one is handed on.
    list.setData({searchListRow("00700.HK", "甲", -1), searchListRow("00700.HK", "乙", 1),
                  searchListRow("00001.HK", "丙", -1)});
    list.enterItem(nullptr, QStringLiteral("00700.HK"));
    list.enterItem(nullptr, QStringLiteral("09999.HK"));
    EXPECT_EQ(enter.names, (QStringList{"乙", "<none>"}));
    // The local recorder ends with this test while the list lives on in the fixture, so the
    // delegate is set back to one that lasts longer.
    list.setDelegate(&recorder);
}

TEST_F(QZSearViewControllerTest, AtMostAHundredRowsShow)
{
    QList<QZSearchStockData> rows;
    for (int i = 0; i < 130; ++i)
        rows << searchListRow(QString::number(i), "名", -1);
    list.setData(rows);
    // Of the 130 rows given, the last 30 are dropped.
    EXPECT_EQ(list.searchViewTbaleView()->numberOfRows(), 100);
}

// ---- The pick list -----------------------------------------------------------------

struct QZPickListRecorder : SearchViewDelegate
{
    QStringList calls;
    void selectedRowCell(int row) override { calls << QStringLiteral("row:%1").arg(row); }
    void selectedItem(const QZSearchStockData &row) override { calls << "item:" + row.code(); }
    void selectedItem(const QString &text) override { calls << "text:" + text; }
};

TEST(QZSearchVCTest, AnEmptySuggestionListShowsItsPromptAndTellsOnlyTheRow)
{
    // The flag given to the constructor decides which prompt an empty list shows.
    for (const bool hold : {false, true}) {
        QZSearchVC pick(hold);
        QZPickListRecorder recorder;
        pick.setSearchDelegate(&recorder);
        pick.resize(200, 100);
        pick.setTempDataArray({});
        // The prompt takes up a row of its own, so an empty list still counts one.
        EXPECT_EQ(pick.searchTableView()->numberOfRows(), 1);
        EXPECT_EQ(pick.textOfRow(0), hold ? QStringLiteral("请输入股票代码搜索.")
                                          : QStringLiteral("无匹配股票!"));
        EXPECT_TRUE(pick.tableViewShouldSelectRow(pick.searchTableView(), 0));
        // The prompt row can be selected, but there is no object behind it, so the row number is
        // all that is told.
        EXPECT_EQ(recorder.calls, QStringList{"row:0"});
    }
}

TEST(QZSearchVCTest, SuggestionsAndTextsTellTheirRowAndObject)
{
    QZSearchVC pick;
    QZPickListRecorder recorder;
    pick.setSearchDelegate(&recorder);
    pick.setTempDataArray({searchListRow("00700.HK", "腾讯控股", -1)});
    // The market ending is left off: "00700.HK" shows as "00700".
    EXPECT_EQ(pick.textOfRow(0), QStringLiteral("00700 腾讯控股"));
    pick.tableViewShouldSelectRow(pick.searchTableView(), 0);
    // Replaces the suggestions, so the table now counts the two texts.
    pick.setTypeArray({"牛证", "熊证"});
    EXPECT_EQ(pick.searchTableView()->numberOfRows(), 2);
    pick.tableViewShouldSelectRow(pick.searchTableView(), 1);
    // The row is told before its object. A suggestion arrives as an item and a plain text as a
    // string, through the two overloads.
    EXPECT_EQ(recorder.calls, (QStringList{"row:0", "item:00700.HK", "row:1", "text:熊证"}));
}

TEST(QZSearchVCTest, ScrollingReloadsATenthOfASecondAfterTheLastMove)
{
    // Declared before the pick list, so it is in force when the list is built and is still there
    // when the list is destroyed.
    QZVirtualTimeScope time;
    QZSearchVC pick;
    pick.resize(200, 60);
    QStringList texts;
    // Forty rows overfill a height of 60 pixels. A scroll bar limits values to its range and sends
    // no change if the value stays the same, so it needs room for both moves.
    for (int i = 0; i < 40; ++i)
        texts << QString::number(i);
    pick.setTypeArray(texts);
    pick.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick));
    QScrollBar *bar = pick.searchScroll()->verticalScrollBar();
    bar->setValue(40);
    EXPECT_EQ(time.scheduler().nextFireDate(), time.now() + 100);
    // Less than the 100 of the delay, so the first reload is still waiting when the second move
    // comes.
    time.advance(60);
    bar->setValue(80);
    // Counted from the first move, the reload was due at 100. The second move at 60 shifts it to
    // 160, so steady scrolling keeps putting it off.
    EXPECT_EQ(time.scheduler().nextFireDate(), time.now() + 100) << "the move put the reload off";
}

} // namespace
