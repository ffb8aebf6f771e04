/*
 * Checks the widgets of the Hong Kong hot page from the inside out: the table view on its own, the
 * whole page filled by a sandbox broker in both skins, and one ranking table fed with made-up
 * rows. In the page test, data runs from the broker through the page's logic into the tables, and
 * a selection runs back from a table to the logic, the other tables and the main window hook. The
 * last test compares what the row views show with what the data says after each new answer.
 */
#include "market/legacy/hot/QZMarketHot.h"
#include "market/legacy/hot/QZMarketTableView.h"

#include "common/QZMainWindowHook.h"
#include "protocol/Request.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QDir>
#include <QTest>

namespace {

using QZMarketHotWidgetTest = QZSetterFixture;

// Grabs into QZ_SCREENSHOT_DIR when it is set.
void grabInto(QWidget &widget, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // QWidget's pixmap save does not create missing folders, so the folder is made first. Without
    // the variable nothing is written and the test still runs its checks.
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(fileName)));
}
using Ranking = QZMarketHotLogic::Ranking;

} // namespace

TEST_F(QZMarketHotWidgetTest, TableViewKeepsItsWidthRangeSortsAllButNumAndHidesItsHeader)
{
    QZMarketTableView view({"num", "securityCode"}, {"序号", "代码"}, {35, 100}, {});
    EXPECT_DOUBLE_EQ(view.widthRange(1).minWidth, 80);
    EXPECT_DOUBLE_EQ(view.widthRange(1).maxWidth, 200);
    // Widths outside the range are clamped, not refused: 500 ends at 200 and 10 ends at 80. An
    // unset width would read as 0 through value_or and fail both checks.
    view.resizeColumn(1, 500);
    EXPECT_DOUBLE_EQ(view.columns().at(1).width.value_or(0), 200);
    view.resizeColumn(1, 10);
    EXPECT_DOUBLE_EQ(view.columns().at(1).width.value_or(0), 80);
    // A column without a prototype offers no sorting by its header. The row number column is the
    // exception, as its values only restate the position.
    EXPECT_FALSE(view.columns().at(0).sortDescriptorPrototype);
    EXPECT_TRUE(view.columns().at(1).sortDescriptorPrototype);
    // No alignment list: every header left.
    for (const qz::QZHeaderColumn &c : view.headerView()->columns())
        EXPECT_EQ(c.headerCell.alignment(), 0u);
    ASSERT_TRUE(view.tableView()->headerView());
    // Mind the direction of this setter: passing true removes the header.
    view.setIsHeadView(true);
    EXPECT_FALSE(view.tableView()->headerView());
}

// The page against the sandbox: filled, refreshed, a row chosen, and grabbed
// in both skins.
TEST_F(QZMarketHotWidgetTest, HongKongHotPageFillsFromTheSandboxInEachSkin)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
    sandbox.broker.setPushInterval(0);
    qz::test::SandboxQuoteSession quotes(sandbox);
    ASSERT_TRUE(quotes.connect());
    QString current;
    // The hook is static and outlives the page, so the handler writes to a local that both skin
    // passes share. A null item empties it.
    QZMainWindowHook::setCurrentSelectedStockItemHandlers(nullptr, [&current](const QZStockItem *item) {
        current = item ? item->securityCode() : QString();
    });
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        // The skin is set before the page is built, and each pass builds a new page, so nothing
        // drawn in the first skin carries over.
        applySkin(skinId);
        QZMarketHot page(nullptr, quotes.manager());
        page.resize(1280, 760);
        page.show();
        // Before any answer reaches it: no built-in quote.
        EXPECT_EQ(page.indexButton(0)->title(), "--");
        page.viewWillAppear();
        page.stockListReload();
        QObject *owner = page.logic()->lifetime().owner();
        // Waits on the page's own request owner; the tables below are read only once its last
        // request is answered.
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; }));
        EXPECT_EQ(page.indexName(2)->text(), "红筹指数");
        EXPECT_NE(page.indexButton(0)->title(), "--");
        for (int r = 0; r < Ranking::RankingCount; ++r) {
            QZMarketHotStcokView *t = page.table(Ranking(r));
            EXPECT_EQ(t->marketVc()->tableView()->numberOfRows(), 10) << r;
            EXPECT_EQ(t->toppedFiled()->text(), QString::fromUtf8(QZMarketHotLogic::rankings().at(size_t(r)).title));
        }
        // A row chosen in one table clears the others.
        page.table(Ranking::Up)->marketVc()->tableView()->selectRowIndexes({2}, false);
        page.table(Ranking::UpSpeed)->marketVc()->tableView()->selectRowIndexes({1}, false);
        EXPECT_EQ(page.table(Ranking::Up)->selectRow(), -1);
        EXPECT_EQ(page.table(Ranking::UpSpeed)->selectRow(), 1);
        EXPECT_EQ(current, page.logic()->rows(Ranking::UpSpeed).rows().at(1).securityCode());
        // Runs the event loop for a moment so that outstanding repaints are done before the page
        // is grabbed.
        QTest::qWait(60);
        grabInto(page, QStringLiteral("market-legacy-hk-hot-%1.png").arg(skin));
        page.viewWillDisappear();
    }
    // One handler refers to the local current, which ends with this function; later tests must not
    // reach it through the hook.
    QZMainWindowHook::clearHandlers();
}

namespace {

QList<QZMraketSocketModel> hotWidgetRows(int count, int tick)
{
    QList<QZMraketSocketModel> rows;
    for (int i = 0; i < count; ++i) {
        QZMraketSocketModel m;
        // Codes count from 1 and are padded to five digits: row 0 is "00001.HK".
        m.setSecurityCode(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')));
        m.name = QStringLiteral("股票%1").arg(i);
        m.dataType = QStringLiteral("10000");
        m.lastPrice = QString::number(10 + i + tick, 'f', 2);
        // The changes cycle through falling, unchanged and rising, and grow with tick: tick 1
        // gives -1.00, 0.00, 1.00. The price moves with tick as well, so every row differs between
        // two answers and stale text is caught.
        m.highAndLowLimited = QString::number((i % 3 - 1) * (tick + 1) * 0.5, 'f', 2);
        rows.append(m);
    }
    return rows;
}

} // namespace

// The rows keep their views across answers: each shows its own cells and
// only the chosen one is filled, whichever view it was before.
TEST_F(QZMarketHotWidgetTest, RankingRowsShowEachAnswerAndOnlyTheChosenRowFilled)
{
    const Ranking ranking = Ranking::Up;
    QZMarketHotStcokView view(QRectF(0, 0, 420, 300), hotWidgetRows(10, 0), QZMarketHotLogic::identifiers(ranking),
                              QZMarketHotLogic::headerTitles(ranking), QZMarketHotLogic::widths());
    view.show();
    QZMarketTableView *wrapper = view.marketVc();
    QZTableView *table = wrapper->tableView();
    const auto expectRows = [&](const char *step, qint64 chosen) {
        // Only rows within the visible area are checked, since those are the ones that need a
        // view.
        const QZTableView::RowRange rows = table->rowsInRect(table->visibleRect());
        EXPECT_GT(rows.length, 0) << step;
        for (int row = rows.location; row < rows.location + rows.length; ++row) {
            auto *rowView = qobject_cast<QZTableRowView *>(table->rowViewAtRow(row, false));
            ASSERT_NE(rowView, nullptr) << step << " row " << row;
            EXPECT_EQ(rowView->isChoosed(), row == chosen) << step << " row " << row;
            for (int column = 0; column < table->numberOfColumns(); ++column) {
                // shownCell is what the view displays and cellAt what the data says; a reused view
                // that kept its old text would make the two differ.
                const auto shown = wrapper->shownCell(column, row);
                ASSERT_TRUE(shown) << step << " row " << row;
                EXPECT_EQ(shown->text, view.cellAt(column, row).text) << step << " row " << row << " column " << column;
            }
        }
    };
    expectRows("first", -1);
    table->selectRowIndexes({2}, false);
    ASSERT_EQ(view.selectRow(), 2);
    view.setDataArray(hotWidgetRows(10, 1));
    expectRows("same count", 2);
    EXPECT_EQ(wrapper->shownCell(3, 0)->text, view.cellAt(3, 0).text);
    // Fewer rows: views come back from the pool.
    view.setDataArray(hotWidgetRows(5, 2));
    expectRows("fewer", 2);
    // The selection is dropped before the table grows from 5 to 8 rows, so a view that was filled
    // earlier must come back unfilled.
    view.setSelectRow(-1);
    view.setDataArray(hotWidgetRows(8, 3));
    expectRows("none chosen", -1);
}
