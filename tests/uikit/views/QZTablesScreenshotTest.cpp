/*
 * Renders two quote tables side by side, one with filled rows and one with line-style rows, and
 * saves a picture for each skin. QuoteRows supplies the cells and row views, makeTable() builds
 * the scroll area and header around them, and shoot() sets up a chosen row, a hovered row and a
 * flashing price before it grabs the page. Colours are read while the widgets are built, so the
 * skin has to be applied first. The test checks that the page shows and the image is saved, not
 * how it looks.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScroller.h"
#include "uikit/views/QZTableCellView.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QHBoxLayout>

namespace {

// Returns a plain colour value for the skin in force at the call; a widget given it does not
// follow a later skin change.
QColor screenshotColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A quote list: code, name and price, in the filled or the line style.
struct QuoteRows : qz::QZTableDataSource
{
    bool lineStyle = false;
    int chosenRow = 1;

    int numberOfRowsInTableView(QZTableView *) override { return 40; }
    QWidget *viewForTableColumn(QZTableView *table, int column, int row) override
    {
        QWidget *cell = table->makeViewWithIdentifier(QStringLiteral("quote"));
        if (!cell) {
            cell = new QZTableCellView;
            QZTableView::setIdentifier(cell, QStringLiteral("quote"));
            auto *label = new QZLabel(cell);
            label->setObjectName(QStringLiteral("text"));
            auto *layout = new QHBoxLayout(cell);
            // Room on the right for the overlay scroller.
            layout->setContentsMargins(8, 0, 16, 0);
            layout->addWidget(label);
        }
        // A reused cell may last have served another column, so text, colour and alignment are all
        // set on each fill. Otherwise a former price cell would stay right-aligned as a name.
        auto *label = cell->findChild<QZLabel *>(QStringLiteral("text"));
        static const QStringList names {QStringLiteral("腾讯控股"), QStringLiteral("阿里巴巴"),
                                        QStringLiteral("美团"), QStringLiteral("小米集团")};
        // The code is padded to five digits: row 5 gives 00705.HK and 305.40. The names repeat
        // after four rows.
        const QString texts[] = {QStringLiteral("%1.HK").arg(700 + row, 5, 10, QLatin1Char('0')),
                                 names[row % names.size()], QStringLiteral("%1.40").arg(300 + row)};
        label->setText(texts[column]);
        label->setTextColor(screenshotColor(qz::kTheme_t_main));
        label->setAlignment(column == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        return cell;
    }
    QWidget *rowViewForRow(QZTableView *table, int row) override
    {
        const QRectF frame(0, 0, table->width(), table->rowHeight());
        auto *view = lineStyle ? new QZTableRowView(frame, table->rowHeight(), true)
                               : new QZTableRowView(frame, table->rowHeight());
        view->setObjectName(QStringLiteral("row-%1").arg(row));
        view->setDefBgColor(screenshotColor(qz::kTheme_grid_item));
        // The line style shows hover on a one-point line and the filled style on the whole row, so
        // each takes its own theme colour.
        view->setHoverColor(screenshotColor(lineStyle ? qz::kTheme_l_curline : qz::kTheme_grid_over));
        view->setSelColor(screenshotColor(qz::kTheme_grid_selected));
        view->setIsChoosed(row == chosenRow);
        // Called last, once the colours and the chosen mark are in place for the row's resting
        // look.
        view->cleanMousedInState();
        return view;
    }
};

class QZTablesScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    QZTableView *makeTable(QWidget *page, QuoteRows *rows, const QString &caption, int x)
    {
        auto *title = new QZLabel(caption, page);
        title->setTextColor(screenshotColor(qz::kTheme_t_explain));
        title->setGeometry(x, 8, 240, 16);
        auto *scroll = new QZScrollView(page);
        scroll->setObjectName(caption);
        scroll->setHorizontalScrollBar(new QZScroller(Qt::Horizontal));
        scroll->setVerticalScrollBar(new QZScroller(Qt::Vertical));
        scroll->setScrollerStyle(QZScrollerStyle::Overlay);
        scroll->setGeometry(x, 30, 260, 220);
        auto *table = new QZTableView;
        table->setRowHeight(26);
        table->setColumnWidths({90, 0, 80});
        scroll->setDocumentView(table);
        auto *header = new QZBaseView;
        header->resize(260, 24);
        header->setBackgroundColor(screenshotColor(qz::kTheme_kmain_bg2));
        const QString heads[] = {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("现价")};
        // Placed by hand to line up with the cells' text: the code starts at the left margin of 8,
        // the name at 90 + 8 = 98, and the price ends at 176 + 68 = 244, which is 260 less the
        // right margin of 16.
        const QRect headRects[] = {QRect(8, 0, 70, 24), QRect(98, 0, 80, 24), QRect(176, 0, 68, 24)};
        for (int i = 0; i < 3; ++i) {
            auto *head = new QZLabel(heads[i], header);
            head->setTextColor(screenshotColor(qz::kTheme_t_explain));
            head->setGeometry(headRects[i]);
            head->setAlignment((i == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        table->setHeaderView(header);
        table->setDataSource(rows);
        return table;
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        QZBaseView page;
        page.setBackgroundColor(screenshotColor(qz::kTheme_bgView));
        page.resize(560, 260);
        QuoteRows filled;
        QuoteRows lined;
        lined.lineStyle = true;
        QZTableView *left = makeTable(&page, &filled, QStringLiteral("填充样式"), 10);
        QZTableView *right = makeTable(&page, &lined, QStringLiteral("线条样式"), 290);
        page.show();
        // Rows 3 and 5 are looked up below without being made, so the page has to be up by then.
        // On failure the ASSERT leaves shoot() before anything is saved.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        for (QZTableView *table : {left, right}) {
            // The same row as chosenRow, so the table's selection and the row view's chosen mark
            // agree.
            table->selectRowIndexes({1}, false);
            // The mouse rests over row 3.
            if (auto *row = qobject_cast<QZTableRowView *>(table->rowViewAtRow(3, false)))
                row->setUpMouseInState();
        }
        // A price that just rose, flashing.
        if (auto *cell = qobject_cast<QZTableCellView *>(left->viewAtColumn(2, 5, false))) {
            // changeBgLater() is not called, so no fall-back is started and the gradient is still
            // there when the page is grabbed.
            cell->setGradientBeginColor(screenshotColor(qz::kTheme_grid_item));
            cell->setBackGroundColor(screenshotColor(qz::kTheme_level_sell_bg));
        }
        // Real time, not the scheduler's: the event loop gets 50 ms to deliver pending layout and
        // paint events.
        QTest::qWait(50);
        EXPECT_TRUE(page.grab().save(screenshotPath(fileName)));
    }
};

TEST_F(QZTablesScreenshot, PlainTablesWithHoverChosenRowAndLineStyleInEachSkin)
{
    // Each call builds the page anew, since the colours are fixed when the widgets are made.
    shoot(0, QStringLiteral("kit-table-white.png"));
    shoot(1, QStringLiteral("kit-table-dark.png"));
}

} // namespace
