// The result grid's commands against the sandbox: the row menu acting on
// the warrant it was opened for, double click, the bells of the rows on
// screen (107), the header menu moving a column, and the observers held
// only while the grid shows.

#include "screener/warrants/QZWarrantStrategyTableVC.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
#include "tests/support/QZAlertSeed.h"

#include "platform/QZNotificationCenter.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxWarrantScreen.h"
#include "session/records/QZStockItem.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include "AlertCondOrderMessages.pb.h"

#include <QAction>
#include <QDateTime>
#include <QJsonArray>
#include <QMenu>
#include <QTimeZone>

#include <algorithm>
#include <memory>

namespace {

// Checks the commands of the result grid on a real widget fed from the sandbox. makeGrid gives the
// widget the sandbox session's sockets, and load() filters one underlying's warrants in the
// sandbox market, hands them over like a query answer and waits until the logic has settled.
// Commands leave the grid through handlers on QZMainWindowHook, which the tests set to lambdas
// that note what was passed. The handlers are set statically and not per grid, so a test installs
// its own before it triggers a command.
class QZWarrantStrategyGridCommandsTest : public QZScreenerSandboxFixture
{
protected:
    std::unique_ptr<QZWarrantStrategyTableVC> makeGrid(bool lv2 = true)
    {
        m_lv2 = lv2;
        QZWarrantResultServices services;
        services.quoteSockets = session.manager();
        services.platformSockets = session.manager();
        // Read at the moment of asking, so a test can take the right away from a grid that already
        // exists.
        services.canReadLv2 = [this] { return m_lv2; };
        auto grid = std::make_unique<QZWarrantStrategyTableVC>(true, nullptr, services);
        grid->setRequestDataBlock([this] { ++requeries; });
        grid->resize(1100, 600);
        return grid;
    }
    void load(QZWarrantStrategyTableVC *grid, const char *underlying)
    {
        const qint64 now = SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch();
        const QDate today = QDateTime::fromMSecsSinceEpoch(now, QTimeZone("Asia/Hong_Kong")).date();
        grid->configStrategyTableData(SandboxWarrantScreen::filter(sandbox.broker.market(),
                                                                   {{"warrantTypeList", QJsonArray{1, 2, 3, 4}},
                                                                    {"issuers", QJsonArray{"ALL"}},
                                                                    {"refSecurityCode", QString::fromLatin1(underlying)}},
                                                                   today)
                                          .value("model")
                                          .toArray()
                                          .toVariantList());
        // Until the sort answer is in, the rows may still change places, and a test that picks a
        // row by its index needs the final order.
        ASSERT_TRUE(settle(grid->logic()->lifetime().owner()));
    }
    static QStringList titles(const QMenu *menu)
    {
        QStringList out;
        for (const QAction *action : menu->actions())
            out.append(action->text());
        return out;
    }
    // Finds an entry by its title, or null. Callers trigger the result directly, so a renamed
    // entry must be renamed in the tests too.
    static QAction *action(QMenu *menu, const QString &title)
    {
        for (QAction *a : menu->actions())
            if (a->text() == title)
                return a;
        return nullptr;
    }
    bool m_lv2 = true;
    int requeries = 0;
};

TEST_F(QZWarrantStrategyGridCommandsTest, TheRowMenuActsOnTheWarrantItWasOpenedFor)
{
    auto grid = makeGrid();
    load(grid.get(), "HSI.HK");
    QZWarrantResultLogic *logic = grid->logic();
    // Row 2 must change when the list is reversed below; with exactly 5 rows it would be the
    // middle one and stay.
    ASSERT_GT(logic->dataArrM.size(), 5);
    QMenu *menu = grid->setupRightClickMenuForRow(2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu), (QStringList{"添加自选", "股票预警", "交易"}));
    EXPECT_EQ(logic->selectRow, 2);
    const QString clicked = logic->dataArrM.at(2).securityCode();
    // A tick re-sorts while the menu shows: another warrant now stands in row 2.
    std::reverse(logic->dataArrM.begin(), logic->dataArrM.end());
    ASSERT_NE(logic->dataArrM.at(2).securityCode(), clicked);
    QString warned;
    QZMainWindowHook::setStockWarningHandler([&](const QZStockItem &item) { warned = item.securityCode(); });
    action(menu, "股票预警")->trigger();
    EXPECT_EQ(warned, clicked);
    qint64 module = -1;
    QString traded;
    QZMainWindowHook::setSwithToModuleHandler([&](qint64 m, const QZStockItem *item) {
        module = m;
        // The item may be null, and the empty text then fails the comparison instead of crashing
        // the test.
        traded = item ? item->securityCode() : QString();
    });
    action(menu, "交易")->trigger();
    EXPECT_EQ(module, 5);
    EXPECT_EQ(traded, clicked);
    // Double click opens the detail page of the selected row.
    logic->selectionChanged(1);
    grid->didMouseDoubleClick(grid->grid(), nullptr);
    EXPECT_EQ(module, QZMainWindowHook::kStockTab);
    EXPECT_EQ(traded, logic->dataArrM.at(1).securityCode());
    // Below the last row: no menu.
    EXPECT_EQ(grid->setupRightClickMenuForRow(logic->dataArrM.size()), nullptr);
}

TEST_F(QZWarrantStrategyGridCommandsTest, BellsComeForTheRowsOnScreenAndOpenTheAlerts)
{
    auto grid = makeGrid();
    // A low window shows fewer rows than the result has; otherwise "rows on screen" and "all rows"
    // would be the same request.
    grid->resize(1100, 300);
    grid->show();
    load(grid.get(), "HSI.HK");
    QZWarrantResultLogic *logic = grid->logic();
    ASSERT_GT(logic->dataArrM.size(), 12);
    const QString marked = logic->dataArrM.at(1).securityCode();
    // The alert is added after the first load, so the refresh below has to ask again before the
    // bell can show.
    qzSeedAlert(sandbox.broker, QString::fromLatin1(kMember), marked);
    grid->refreshWarrantStrategyTableData();
    ASSERT_TRUE(settle(logic->lifetime().owner()));
    const auto asks = asked<StockRemindSignGetRequest>(SandboxChannel::Platform, 107);
    ASSERT_FALSE(asks.empty());
    // Only the rows on screen, in order.
    const qz::QZTableGridRowRange onScreen = grid->grid()->rowsInRect(grid->grid()->visibleRect());
    ASSERT_GT(onScreen.length, 1);
    ASSERT_LT(onScreen.length, logic->dataArrM.size());
    // The last request is the one sent by the refresh, after the alert was there. Its codes are
    // compared one by one, starting from the first row on screen.
    ASSERT_EQ(asks.back().stockcode_size(), onScreen.length);
    for (int i = 0; i < asks.back().stockcode_size(); ++i)
        EXPECT_EQ(QString::fromStdString(asks.back().stockcode(i)), logic->dataArrM.at(onScreen.location + i).securityCode());
    auto row = std::find_if(logic->dataArrM.cbegin(), logic->dataArrM.cend(),
                            [&](const QZMraketSocketModel &r) { return r.securityCode() == marked; });
    ASSERT_NE(row, logic->dataArrM.cend());
    EXPECT_EQ(row->warningSign, "1");
    // The mark belongs to the warrant, so its row is looked up again by code after the refresh and
    // not taken to be 1 still.
    const qint64 index = row - logic->dataArrM.cbegin();
    EXPECT_TRUE(logic->cellValue("name", index)->bell);
    // The mark lives in the code list too, so a server sort keeps it.
    auto code = std::find_if(logic->onlyCodesNamesArr.cbegin(), logic->onlyCodesNamesArr.cend(),
                             [&](const QZMraketSocketModel &r) { return r.securityCode() == marked; });
    ASSERT_NE(code, logic->onlyCodesNamesArr.cend());
    EXPECT_EQ(code->warningSign, "1");
    QVariant opened;
    QZMainWindowHook::setMyWarningListRequestHandler([&](const QVariant &item) { opened = item; });
    // Picks another row than the marked one: row 0, or row 1 if the marked warrant has moved to
    // the top.
    logic->handleClickEventsCallBackColIdx(2, index == 0 ? 1 : 0);
    EXPECT_FALSE(opened.isValid()) << "a row without a bell opens nothing";
    logic->handleClickEventsCallBackColIdx(2, index);
    ASSERT_TRUE(opened.canConvert<QZStockItem>());
    EXPECT_EQ(opened.value<QZStockItem>().securityCode(), marked);
}

TEST_F(QZWarrantStrategyGridCommandsTest, TheHeaderMenuMovesAColumnInFrontOfTheClickedOne)
{
    auto grid = makeGrid();
    // Reads the grid's own column list at every call, so the same helper gives the places before
    // and after a move; -1 means no such column.
    const auto indexOf = [&](const char *identifier) {
        const auto &columns = *grid->arrColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->identifier() == QLatin1String(identifier))
                return qint64(i);
        return qint64(-1);
    };
    QMenu *menu = grid->headerMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 31);
    // Tells the menu which column it was opened on. Both the greyed entry and the target of the
    // move depend on it, so it must run before the menu shows.
    grid->validateMenu(menu, grid->arrColumns()->at(size_t(indexOf("lastPrice"))).get());
    Q_EMIT menu->aboutToShow();
    // A column cannot be moved in front of itself, so the entry of the clicked one is off.
    EXPECT_FALSE(action(menu, "最新价")->isEnabled());
    EXPECT_TRUE(action(menu, "发行人")->isEnabled());
    action(menu, "发行人")->trigger();
    // The moved column takes the place of the clicked one and pushes it right: issuer ends at 3
    // and last price at 4.
    EXPECT_EQ(indexOf("issuer"), indexOf("lastPrice") - 1);
    EXPECT_EQ(indexOf("issuer"), 3);
    // The grid shows the same columns.
    EXPECT_EQ(grid->grid()->gridColumns()->at(3)->identifier(), "issuer");
}

TEST_F(QZWarrantStrategyGridCommandsTest, TheRightAndReadyObserversHoldOnlyWhileShown)
{
    auto grid = makeGrid(true);
    grid->show();
    // Appearing is what starts the observers, so it is called here before anything is posted.
    grid->viewDidAppear();
    ASSERT_EQ(grid->bmpBar(), nullptr);
    // Losing the right: the bar shows and the query runs again.
    m_lv2 = false;
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificaitonLev2Switch"));
    EXPECT_EQ(requeries, 1);
    EXPECT_NE(grid->bmpBar(), nullptr);
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationHqInitSuccess"));
    EXPECT_EQ(requeries, 2);
    // Hidden: neither reaches it.
    grid->viewDidDisappear();
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificaitonLev2Switch"));
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationHqInitSuccess"));
    // Two notices were posted while hidden, and the count is still 2.
    EXPECT_EQ(requeries, 2);
    // Shown again: back.
    grid->viewDidAppear();
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationHqInitSuccess"));
    // One notice adds exactly one query, so coming back did not leave a second observer beside the
    // first.
    EXPECT_EQ(requeries, 3);
}

} // namespace
