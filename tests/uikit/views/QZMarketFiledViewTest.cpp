/*
 * Checks a table cell that holds one label, first by itself and then as handed out by a table. In
 * the second test a data source asks the table for cells under the registered identifier and fills
 * in their text. Reloading with new texts must then give back the same widgets with the new
 * content.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "uikit/QZLabel.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableView.h"

namespace {

// Rows of one text column filled through the registered cell.
struct TextRows : qz::QZTableDataSource
{
    // The table does not see a change made here until reloadData is called.
    QStringList texts;

    int numberOfRowsInTableView(QZTableView *) override { return int(texts.size()); }
    QWidget *viewForTableColumn(QZTableView *table, int, int row) override
    {
        auto *cell = qobject_cast<QZMarketFiledView *>(
            table->makeViewWithIdentifier(QLatin1String(QZMarketFiledView::kIdentifier)));
        // The cast gives null when the table has no such cell to offer; that null is passed on,
        // not written to.
        if (cell)
            cell->marketText()->setText(texts.at(row));
        return cell;
    }
};

using QZMarketFiledViewTest = QZSetterFixture;

TEST_F(QZMarketFiledViewTest, TheLabelSpansTheCellInsideItsInsetsAndIsNamed)
{
    QZMarketFiledView cell;
    cell.resize(86, 24);
    cell.show();
    QZLabel *label = cell.findChild<QZLabel *>(QStringLiteral("marketText"));
    ASSERT_EQ(label, cell.marketText());
    EXPECT_EQ(cell.objectName(), QStringLiteral("QZMarketFiledView"));
    // The label keeps 2 free on the left and right and takes the full height: 86 - 2 * 2 = 82, and
    // 170 - 4 = 166 after the resize.
    EXPECT_EQ(label->geometry(), QRect(2, 0, 82, 24));
    EXPECT_TRUE(label->alignment() & Qt::AlignVCenter);
    cell.resize(170, 20);
    EXPECT_EQ(label->geometry(), QRect(2, 0, 166, 20));
}

TEST_F(QZMarketFiledViewTest, ARegisteredTableMakesTheCellsAndReusesThemOnReload)
{
    QZScrollView scrollView;
    scrollView.resize(200, 100);
    auto *table = new QZTableView;
    // Has to come before any row is asked for, as the data source gets its cells by this
    // identifier.
    QZMarketFiledView::registerWith(table);
    scrollView.setDocumentView(table);
    TextRows rows;
    rows.texts = {QStringLiteral("恒生指数"), QStringLiteral("+1.50%"), QStringLiteral("--")};
    table->setDataSource(&rows);
    scrollView.show();

    QList<QZMarketFiledView *> cells;
    for (int row = 0; row < 3; ++row) {
        auto *cell = qobject_cast<QZMarketFiledView *>(table->viewAtColumn(0, row, false));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->marketText()->text(), rows.texts.at(row));
        EXPECT_EQ(QZTableView::identifier(cell), QStringLiteral("QZMarketFiledView"));
        cells << cell;
    }

    rows.texts = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    table->reloadData();
    for (int row = 0; row < 3; ++row) {
        auto *cell = qobject_cast<QZMarketFiledView *>(table->viewAtColumn(0, row, false));
        ASSERT_NE(cell, nullptr);
        // Membership is checked, not position, because a pooled cell may come back for a different
        // row.
        EXPECT_TRUE(cells.contains(cell)) << "a pooled cell is handed out again";
        EXPECT_EQ(cell->marketText()->text(), rows.texts.at(row));
    }
}

} // namespace
