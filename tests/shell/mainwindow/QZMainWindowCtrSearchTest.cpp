// The main window's search box and typing redirection, the controller driven
// through recording screens of its registry.

#include "tests/support/QZWatchlistSeed.h"
#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "market/module/QZMarketVC.h"
#include "platform/QZNotificationCenter.h"
#include "quote/detail/QZStockDetailVC.h"
#include "screener/QZStrategyVC.h"
#include "session/codetable/DataBaseManager.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "shell/mainwindow/QZMainWindowModules.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// Runs the real main window controller with market and strategy screens that log their calls as
// text instead of acting on them. Tests hand rows to the controller as search results, then send
// keys to the window, and check the selected row, the opened page, the log and the state of the
// pop-up. The search field, pop-up list and controller share the selection that Return opens. Some
// tests also check the watchlist position and typing that starts outside the field. Focus matters
// throughout, so the window must be active before a test begins.
struct QZMainSearchCalls
{
    QStringList calls;
};

class QZMainSearchMarket : public QZMarketVC
{
public:
    explicit QZMainSearchMarket(QZMainSearchCalls *log) : m_log(log) {}
    void jumpToFirstMenu(qint64 firstMenu, qint64 secondMenu,
                         const std::optional<QVariantMap> &third) override
    {
        // A missing third argument is logged as "none", while a map without a menu code gives an
        // empty text, so the two stay distinguishable in the log.
        QString code = third ? third->value(QStringLiteral("menuCode")).toString() : QString("none");
        m_log->calls << QStringLiteral("market.jump:%1,%2,%3").arg(firstMenu).arg(secondMenu).arg(code);
    }
    void reloadTableData(qint64 listCode, const QString &sortKey, qint64 direction) override
    {
        m_log->calls << QStringLiteral("market.reload:%1,%2,%3").arg(listCode).arg(sortKey).arg(direction);
    }

private:
    QZMainSearchCalls *m_log;
};

// Logs with its own prefix into the same list as the market screen, so one comparison shows which
// screen was called and in what order.
class QZMainSearchStrategy : public QZStrategyVC
{
public:
    explicit QZMainSearchStrategy(QZMainSearchCalls *log) : m_log(log) {}
    void reloadTableData(qint64 listCode, const QString &sortKey, qint64 direction) override
    {
        m_log->calls << QStringLiteral("strategy.reload:%1,%2,%3").arg(listCode).arg(sortKey).arg(direction);
    }

private:
    QZMainSearchCalls *m_log;
};

// The defaults describe an ordinary security, so most tests pass only a code; the search type
// decides which kind of screen a match opens.
QZSearchStockData qzMainSearchRow(const QString &code, qint64 searchType = QZSearchStockData::kSecurity,
                                  const QString &dataType = QStringLiteral("10000"), qint64 type = 0)
{
    QZSearchStockData row;
    row.setCode(code);
    row.setCnName(QStringLiteral("名") + code);
    row.setDataType(dataType);
    row.setSearchType(searchType);
    row.setType(type);
    return row;
}

// Codes carry the row index padded to five digits, so row 2 is "00002.HK" and a selected code
// reveals its row.
QList<QZSearchStockData> qzMainSearchRows(int count)
{
    QList<QZSearchStockData> rows;
    for (int i = 0; i < count; ++i)
        rows << qzMainSearchRow(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')));
    return rows;
}

class QZMainWindowCtrSearchTest : public QZCodeTableFixture
{
protected:
    void SetUp() override
    {
        QZCodeTableFixture::SetUp();
        // Stored user data and the watchlist are cleared before the controller is built, so
        // nothing left by an earlier test is loaded.
        QDir(QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("Users")))
            .removeRecursively();
        UserModel::currentUser()->setQzNo(QStringLiteral("80031"));
        qzForgetWatchlist();
        // Moves the pointer away from the window, so it does not rest over a pop-up row and
        // disturb the keyboard selection.
        QCursor::setPos(-1000, -1000);
        qz::QZMainWindowModules modules;
        // The factories capture this fixture and hand out a pointer to its log. The log is
        // declared before the controller, so it is destroyed after the screens that write to it.
        modules.makeMarketVC = [this] { return std::make_unique<QZMainSearchMarket>(&log); };
        modules.makeStrategyVC = [this] { return std::make_unique<QZMainSearchStrategy>(&log); };
        ctr = std::make_unique<QZMainWindowCtr>(modules, nullptr);
        ctr->setUpMainWindow();
        ctr->window()->show();
        ctr->window()->activateWindow();
        // Key and focus checks need an active window, so a window that never becomes active stops
        // the setup here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ctr->window()));
        ASSERT_NE(ctr->searchView(), nullptr);
    }
    void TearDown() override
    {
        // The controller goes first, then pool threads finish and their queued events run, all
        // before the base fixture is torn down.
        ctr.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        qzForgetWatchlist();
        UserModel::currentUser()->setQzNo(QString());
        QZCodeTableFixture::TearDown();
    }

    // Delivers the rows as if a search had just returned them, without running one. A failed
    // assertion here leaves only this helper, and the calling test goes on.
    void show(const QList<QZSearchStockData> &rows)
    {
        ctr->searchViewPopUpWindow(ctr->searchView(), rows);
        ASSERT_NE(ctr->popWindow(), nullptr);
    }
    QZSearViewController *list() { return ctr->SearchViewVc(); }
    // Through the field, as the platform delivers keys.
    void key(Qt::Key k)
    {
        // Focus is set first, but the key is sent to the native window, so it passes through Qt's
        // normal delivery and not straight to the field.
        ctr->searchView()->searchFiled()->setFocus();
        QTest::keyClick(ctr->window()->windowHandle(), k);
    }
    QString openedStock()
    {
        QZStockDetailVC *detail = ctr->stockDetailVc();
        // Returns a marker when no detail page exists, so a comparison fails with a readable value
        // instead of dereferencing null.
        return detail ? detail->stockItem().securityCode() : QStringLiteral("<none>");
    }
    double scrollY() { return list()->scrollView()->contentOffset().y(); }
    // Polls in real time, running the event loop between tries, because searches and pop-up
    // closing finish asynchronously. The condition is tested once more at the end, so a result
    // arriving with the deadline still counts.
    bool waitFor(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QTest::qWait(5);
        return done();
    }

    QZMainSearchCalls log;
    std::unique_ptr<QZMainWindowCtr> ctr;
};

TEST_F(QZMainWindowCtrSearchTest, TheBoxSearchesEveryKindInItsFrame)
{
    SearchView *view = ctr->searchView();
    EXPECT_FALSE(view->onlyStock());
    EXPECT_EQ(view->parentWidget(), ctr->searchBgView());
    EXPECT_EQ(ctr->searchImgView()->parentWidget(), ctr->searchBgView());
    const QRect frame = ctr->searchBgView()->rect();
    // The image takes the left 23 pixels at full height; the field gets the remaining width and
    // starts 2 pixels from the top.
    EXPECT_EQ(view->geometry(), QRect(23, 2, frame.width() - 23, frame.height() - 2));
    EXPECT_EQ(ctr->searchImgView()->geometry(), QRect(0, 0, 23, frame.height()));
    // A rebuild keeps the one box.
    ctr->setUpMainWindow();
    EXPECT_EQ(ctr->searchView(), view);

    // A teardown and rebuild (sign-out, skin switch) lays the new box out in
    // the same frame.
    ctr->window()->close();
    ctr->deallocContent();
    ctr->setUpMainWindow();
    ctr->window()->show();
    ASSERT_NE(ctr->searchView(), nullptr);
    // Layouts normally wait for an event before placing their children, so this one is forced to
    // run before the geometry is read.
    ctr->searchBgView()->layout()->activate();
    EXPECT_EQ(ctr->searchView()->geometry(), QRect(23, 2, frame.width() - 23, frame.height() - 2));
    EXPECT_EQ(ctr->searchImgView()->geometry(), QRect(0, 0, 23, frame.height()));
}

TEST_F(QZMainWindowCtrSearchTest, ThePopUpHangsUnderTheBox)
{
    show(qzMainSearchRows(3));
    EXPECT_TRUE(ctr->popWindow()->isOpen());
    // The pop-up is a separate window, so the lower left corner of the box is converted to screen
    // coordinates before comparing.
    EXPECT_EQ(ctr->popWindow()->pos(),
              ctr->searchBgView()->mapToGlobal(QPoint(0, ctr->searchBgView()->height())));
    EXPECT_EQ(list()->selectRow(), 0);
}

// The pop-up is as tall as its rows, up to eleven and a quarter of them; no
// match shows the no-match line alone.
TEST_F(QZMainWindowCtrSearchTest, ThePopUpIsAsTallAsItsRows)
{
    struct Case
    {
        int rows;
        int height;
    };
    // Rows are 20 high: 3 give 60 and 11 give 220. Twelve would need 240 but stop at 225, which is
    // 11.25 rows, and 40 rows stop there too. With no rows the height is a fixed 50 for the
    // message.
    for (const Case c : {Case{3, 60}, Case{1, 20}, Case{11, 220}, Case{12, 225}, Case{40, 225}, Case{0, 50}}) {
        SCOPED_TRACE(c.rows);
        show(qzMainSearchRows(c.rows));
        EXPECT_EQ(ctr->popWindow()->size(), QSize(264, c.height));
        EXPECT_EQ(list()->geometry(), QRect(0, 0, 264, c.height));
        if (c.rows == 0) {
            EXPECT_TRUE(list()->stcokLabel()->isVisibleTo(list()));
        }
    }
}

// Esc in the field closes the matches and empties the field, which keeps
// the keyboard; the page stays where it is.
TEST_F(QZMainWindowCtrSearchTest, EscClosesThePopUpAndLeavesThePageAlone)
{
    // A stock page is opened first, so that Esc acting on the page instead of the pop-up would be
    // noticed.
    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    ctr->searchView()->searchFiled()->setFocus();
    ctr->searchView()->searchFiled()->setText(QStringLiteral("00"));
    show(qzMainSearchRows(3));
    ASSERT_TRUE(ctr->popWindow()->isOpen());
    key(Qt::Key_Escape);
    // A pop-up that is closed and one that is already deleted both count, since deletion may
    // follow the closing.
    ASSERT_TRUE(waitFor([&] { return ctr->popWindow() == nullptr || !ctr->popWindow()->isOpen(); }));
    EXPECT_TRUE(ctr->searchView()->searchFiled()->text().isEmpty());
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(openedStock(), "00700.HK");
    ASSERT_TRUE(waitFor([&] { return ctr->searchView()->searchFiled()->hasFocus(); }));
    // Typing goes on in the field.
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_7);
    EXPECT_EQ(ctr->searchView()->searchFiled()->text(), "7");
}

TEST_F(QZMainWindowCtrSearchTest, ReturnOpensTheFirstMatchAndAfterDownTheSecond)
{
    show({qzMainSearchRow("00700.HK"), qzMainSearchRow("00005.HK")});
    // Row 0 is selected as soon as the pop-up opens, so Return works without an arrow key.
    key(Qt::Key_Return);
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(openedStock(), "00700.HK");
    // The field closes the pop-up and keeps the focus, emptied.
    ASSERT_TRUE(waitFor([&] { return ctr->popWindow() == nullptr; }));
    EXPECT_TRUE(ctr->searchView()->searchFiled()->text().isEmpty());
    EXPECT_EQ(ctr->window()->focusWidget(), ctr->searchView()->searchFiled());

    // The first Return closed the pop-up, so the same rows are shown again, with the selection
    // back at row 0.
    show({qzMainSearchRow("00700.HK"), qzMainSearchRow("00005.HK")});
    key(Qt::Key_Down);
    EXPECT_EQ(list()->selectRow(), 1);
    key(Qt::Key_Return);
    EXPECT_EQ(openedStock(), "00005.HK");
}

TEST_F(QZMainWindowCtrSearchTest, ArrowsStopAtTheEnds)
{
    show(qzMainSearchRows(3));
    key(Qt::Key_Up);
    EXPECT_EQ(list()->selectRow(), 0) << "up on the first row";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(list()->selectRow(), 2);
    key(Qt::Key_Down);
    EXPECT_EQ(list()->selectRow(), 2) << "down on the last row";
    ASSERT_TRUE(ctr->enertItem());
    // The item Return would open must follow the highlighted row, so both are checked together
    // after moving down and up.
    EXPECT_EQ(ctr->enertItem()->code(), "00002.HK");
    key(Qt::Key_Up);
    EXPECT_EQ(list()->selectRow(), 1);
    EXPECT_EQ(ctr->enertItem()->code(), "00001.HK");
}

TEST_F(QZMainWindowCtrSearchTest, PageKeysJumpElevenRowsAndScrollThePage)
{
    show(qzMainSearchRows(5));
    key(Qt::Key_PageDown);
    // Eleven rows down from row 0 would pass the end of a five-row list, so the selection stops at
    // the last row, 4.
    EXPECT_EQ(list()->selectRow(), 4);

    show(qzMainSearchRows(30));
    key(Qt::Key_PageDown);
    EXPECT_EQ(list()->selectRow(), 11);
    // The scroll offset follows the selection: 11 rows of 20 make 220. Further presses select 22
    // and then 29, because 33 lies beyond the last of the 30 rows.
    EXPECT_DOUBLE_EQ(scrollY(), 220);
    key(Qt::Key_PageDown);
    EXPECT_EQ(list()->selectRow(), 22);
    key(Qt::Key_PageDown);
    EXPECT_EQ(list()->selectRow(), 29);
    const QScrollBar *bar = list()->scrollView()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "at the bottom";
    const double bottom = scrollY();
    key(Qt::Key_PageUp);
    // Page Up follows the scroll position and not the row count. Thirty rows are 600 high and the
    // view 225, so the bottom offset is 375; 215 less is 160, the top of row 8, whereas eleven
    // rows up would give 18.
    EXPECT_EQ(list()->selectRow(), 8);
    EXPECT_DOUBLE_EQ(scrollY(), bottom - 215);
    key(Qt::Key_PageUp);
    // From 160, another 215 up would be negative, so the offset stops at 0 and the first row is
    // selected.
    EXPECT_EQ(list()->selectRow(), 0);
    EXPECT_DOUBLE_EQ(scrollY(), 0);
    EXPECT_EQ(ctr->enertItem()->code(), "00000.HK");
}

TEST_F(QZMainWindowCtrSearchTest, ASecurityOutsideTheWatchlistWalksTheWatchlistFromItsFirstStock)
{
    qzSeedWatchlist({QZStockItem::itemWithCode("00001.HK", "长和", "10000"),
                                QZStockItem::itemWithCode("00002.HK", "中电控股", "10000")});
    show({qzMainSearchRow("00700.HK")});
    key(Qt::Key_Return);
    EXPECT_EQ(openedStock(), "00700.HK");
    // 00700.HK is not in the watchlist, so the saved position falls back to 0 and the next stock
    // is the one at index 1.
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 0);
    const std::optional<QZStockItem> next = QZMarketTool::getNextItemFromMarketList();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->securityCode(), "00002.HK");

    // One the watchlist holds starts from itself.
    show({qzMainSearchRow("00002.HK")});
    key(Qt::Key_Return);
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 1);
    // 00002.HK is last in the watchlist, so there is no next stock; the walk does not wrap round
    // to the start.
    EXPECT_FALSE(QZMarketTool::getNextItemFromMarketList());
}

TEST_F(QZMainWindowCtrSearchTest, RankingBlockAndIndicatorMatchesOpenTheirScreens)
{
    // Each case gives a match, the exact log it must leave and the module that must be current.
    // Ranking types written in hexadecimal appear in the log in decimal, such as 0x48534C4A as
    // 1213418570. The unknown type 77 causes no reload, only a jump to the default menu.
    const struct
    {
        const char *what;
        QZSearchStockData row;
        QStringList calls;
        qint64 module;
    } cases[] = {
        {"A-share ranking", qzMainSearchRow("60", QZSearchStockData::kRankingList, "", 0x48534C4A),
         {"market.reload:1213418570,highAndLowLimited,1", "market.jump:3,1,-1"},
         QZMainWindowCtr::kMarketModule},
        {"Hong Kong ranking", qzMainSearchRow("61", QZSearchStockData::kRankingList, "", 2),
         {"market.reload:2,highAndLowLimited,1", "market.jump:1,2,-1"},
         QZMainWindowCtr::kMarketModule},
        {"unknown ranking", qzMainSearchRow("62", QZSearchStockData::kRankingList, "", 77),
         {"market.jump:1,0,-1"},
         QZMainWindowCtr::kMarketModule},
        {"warrant ranking", qzMainSearchRow("63", QZSearchStockData::kRankingList, "", 0x57726E75),
         {"strategy.reload:1467117173,highAndLowLimited,1"},
         QZMainWindowCtr::kStrategyModule},
        {"industry block", qzMainSearchRow("HK1012", QZSearchStockData::kBlock, "10006"),
         {"market.jump:1,8,HK1012"},
         QZMainWindowCtr::kMarketModule},
        {"US concept block", qzMainSearchRow("US2001", QZSearchStockData::kBlock, "20007"),
         {"market.jump:2,9,US2001"},
         QZMainWindowCtr::kMarketModule},
    };
    for (const auto &c : cases) {
        // Starting from the trade module makes every expected module a real change. The log is
        // cleared after the switch, so that calls made by switching are not counted.
        ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
        log.calls.clear();
        // The sort key sits in a shared object, so it is emptied to keep one case from passing on
        // the value set by the previous one.
        QZMarketTool::shareTool()->setSortKey(QString());
        show({c.row});
        key(Qt::Key_Return);
        EXPECT_EQ(log.calls, c.calls) << c.what;
        EXPECT_EQ(ctr->currentTabType(), c.module) << c.what;
        // This also covers the unknown ranking, whose sort key is set although nothing is
        // reloaded. The warrant ranking is left out because it opens the strategy module.
        if (c.module == QZMainWindowCtr::kMarketModule && c.row.searchType() == QZSearchStockData::kRankingList) {
            EXPECT_EQ(QZMarketTool::shareTool()->sortKey(), "highAndLowLimited") << c.what;
            EXPECT_EQ(QZMarketTool::shareTool()->sortAsc(), "DESC") << c.what;
        }
        QCoreApplication::processEvents();
    }

    // Starts at -1, a value the match does not carry, so 7 can only come from the notification,
    // whose object is the type of the row.
    qint64 selected = -1;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("KQZNotifySearchResult"), QVariant(),
        [&selected](const QZNotification &n) { selected = n.object.toLongLong(); });
    show({qzMainSearchRow("MACD", QZSearchStockData::kIndicator, "", 7)});
    key(Qt::Key_Return);
    EXPECT_EQ(selected, 7);
    // The callback writes to a local variable, so it must be removed before the test returns.
    QZNotificationCenter::defaultCenter()->removeObserver(&observer);
}

TEST_F(QZMainWindowCtrSearchTest, AClickedRowOpensAndTheRowButtonsChangeTheWatchlist)
{
    show({qzMainSearchRow("00700.HK"), qzMainSearchRow("00005.HK")});
    // Calls the handler directly with the second row, while row 0 is still selected, so the
    // clicked item has to win over the keyboard selection.
    ctr->searchVcDidSelectedItem(list(), list()->data().at(1));
    EXPECT_EQ(openedStock(), "00005.HK");
    EXPECT_FALSE(ctr->popWindow()->isOpen());
    EXPECT_TRUE(ctr->searchView()->searchFiled()->text().isEmpty()) << "the closing empties it";

    // Without a socket manager no server can confirm a change, so neither adding nor removing may
    // alter the local watchlist.
    UserModel::currentUser()->optionalStocksManager()->setSocketManager(nullptr);
    const QZStockItem stock = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    ctr->searchVcAddSelectedItem(list(), stock);
    // The security shows once the server took it and the groups came back.
    EXPECT_FALSE(UserModel::currentUser()->optionalStocksManager()->isExist("00700.HK"));
    // Puts the stock into the watchlist directly, because the add above did not; otherwise the
    // removal would have nothing to leave in place.
    qzSeedWatchlist({stock});
    ctr->searchVcRemoveSelectedItem(list(), stock);
    EXPECT_TRUE(UserModel::currentUser()->optionalStocksManager()->isExist("00700.HK"));
}

TEST_F(QZMainWindowCtrSearchTest, AFocusChangeToNoWindowClosesThePopUpAndEmptiesTheField)
{
    ctr->searchView()->searchFiled()->setText(QStringLiteral("007"));
    show(qzMainSearchRows(3));
    // Emits Qt's own signal with no window, which is what the application sees when focus goes to
    // another program.
    Q_EMIT qGuiApp->focusWindowChanged(nullptr);
    EXPECT_FALSE(ctr->popWindow()->isOpen());
    EXPECT_TRUE(ctr->searchView()->searchFiled()->text().isEmpty());
    // The field also gives up the focus inside the window, unlike after Esc or Return, where it
    // keeps it.
    EXPECT_NE(ctr->window()->focusWidget(), ctr->searchView()->searchFiled());
    // It opens again with the next results.
    show(qzMainSearchRows(2));
    EXPECT_TRUE(ctr->popWindow()->isOpen());
}

TEST_F(QZMainWindowCtrSearchTest, TypingInTheWindowGoesIntoTheEmptiedSearchBox)
{
    // Loads a real code table, since this test runs an actual search from the typed text instead
    // of handing in rows.
    ASSERT_TRUE(writeStored(objectDocument(
        QJsonArray{row("00700.HK", "腾讯控股"), row("00005.HK", "汇丰控股"), row("AAPL", "苹果")})));
    ASSERT_TRUE(DataBaseManager::shareManager()->hasLoad());
    ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    ctr->searchView()->searchFiled()->setText(QStringLiteral("old"));
    // Focus goes to the window itself, so no text field holds it and the typed key has to be
    // redirected.
    ctr->window()->setFocus();
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_0);
    EXPECT_TRUE(ctr->searchView()->searchFiled()->hasFocus());
    // The old text is replaced and not extended: the result is "0", not "old0", and the key that
    // triggered the redirection is not lost.
    EXPECT_EQ(ctr->searchView()->searchFiled()->text(), "0");
    ASSERT_TRUE(waitFor([&] { return ctr->popWindow() && ctr->popWindow()->isOpen(); }));
    QStringList codes;
    for (const QZSearchStockData &match : list()->data())
        codes << match.code();
    // Both codes containing a 0 must be among the matches, whatever their order; AAPL has none and
    // must be absent.
    EXPECT_TRUE(codes.contains("00005.HK") && codes.contains("00700.HK")) << qPrintable(codes.join(","));
    EXPECT_FALSE(codes.contains("AAPL"));
}

TEST_F(QZMainWindowCtrSearchTest, TypingInAnotherTextFieldOrReturnOrBackspaceStaysWhereItIs)
{
    // A second text field in the content area holds the focus, so the digit belongs there and the
    // search text must stay as it was.
    auto *other = new QLineEdit(ctr->contentBgView());
    other->setObjectName(QStringLiteral("otherField"));
    other->show();
    other->setFocus();
    ctr->searchView()->searchFiled()->setText(QStringLiteral("old"));
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_0);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(other->text(), "0");
    EXPECT_EQ(ctr->searchView()->searchFiled()->text(), "old");

    // Releases the other field, so that the next keys start from the same focus state in which a
    // digit would be redirected.
    other->clearFocus();
    ctr->window()->setFocus();
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_Return);
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_Backspace);
    // Return and Backspace type no character, so neither may move the focus to the search field or
    // empty it.
    EXPECT_FALSE(ctr->searchView()->searchFiled()->hasFocus());
    EXPECT_EQ(ctr->searchView()->searchFiled()->text(), "old");
    delete other;
}

} // namespace
