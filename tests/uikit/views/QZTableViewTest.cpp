/*
 * Tests the table view against data sources that record what is asked of them. TableRows feeds
 * one-column tables inside a scroll view and logs selection and mouse calls; TableReuseRows feeds
 * a two-column table in a plain panel and counts the widgets made, hidden and shown. Reuse is then
 * proved by comparing widget pointers and those counts. Timed scrolling state is moved on through
 * the fixture's m_scheduler, and a data source has to stay alive for as long as a table points to
 * it.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScroller.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

const QString kCellId = QStringLiteral("cell");

// Rows of plain cells, counting the cells it had to make.
struct TableRows : qz::QZTableDataSource, qz::QZTableDelegate, QZTableViewEventDelegate
{
    int rows = 500;
    int made = 0;
    bool rowViews = true;
    bool selectable = true;
    QStringList calls;

    int numberOfRowsInTableView(QZTableView *) override { return rows; }
    QWidget *viewForTableColumn(QZTableView *table, int column, int row) override
    {
        // A pooled cell is asked for first and a new one made only when that gives null, so made
        // counts distinct cells, not fills.
        QWidget *cell = table->makeViewWithIdentifier(kCellId);
        if (!cell) {
            cell = new QWidget;
            QZTableView::setIdentifier(cell, kCellId);
            ++made;
        }
        // Renamed on each fill, so a reused cell shows which row it was last filled for.
        cell->setObjectName(QStringLiteral("cell-%1-%2").arg(column).arg(row));
        return cell;
    }
    QWidget *rowViewForRow(QZTableView *table, int row) override
    {
        if (!rowViews)
            return nullptr;
        // Row views are made new on each call and get no identifier, so made says nothing about
        // them.
        auto *view = new QZTableRowView(QRectF(0, 0, table->width(), table->rowHeight()));
        view->setObjectName(QStringLiteral("row-%1").arg(row));
        view->setDefBgColor(QColor(Qt::white));
        view->setHoverColor(QColor(Qt::blue));
        return view;
    }
    bool tableViewShouldSelectRow(QZTableView *, int) override { return selectable; }
    void tableViewSelectionDidChange(QZTableView *table) override
    {
        // Logs the row selected at the moment of the call, so the log shows both the order of the
        // calls and whether the selection was already up to date.
        calls << QStringLiteral("select %1").arg(table->selectedRow());
    }
    void tableViewDidMouseClick(QZTableView *table, QMouseEvent *) override
    {
        calls << QStringLiteral("click %1").arg(table->selectedRow());
    }
    void tableViewDidMouseDoubleClick(QZTableView *table, QMouseEvent *) override
    {
        calls << QStringLiteral("double %1").arg(table->selectedRow());
    }
    void tableViewDidRightMouseDown(QZTableView *, QMouseEvent *) override { calls << QStringLiteral("right"); }
};

class QZTableViewTest : public QZSetterFixture
{
protected:
    // A 300 × 200 scroll view showing a table of 20-point rows 2 apart.
    void makeTable(QWidget *parent = nullptr, QRect geometry = QRect(0, 0, 300, 200))
    {
        // Hover follows the real pointer: keep it off the table, wherever an
        // earlier test left it.
        QCursor::setPos(-1000, -1000);
        // Without a parent the fixture owns the scroll view through owned; with one, the parent
        // deletes it, and holding it in owned too would delete it twice.
        scrollView = new QZScrollView(parent);
        if (!parent)
            owned.reset(scrollView);
        scrollView->setObjectName(QStringLiteral("tableScroll"));
        scrollView->setHorizontalScrollBar(new QZScroller(Qt::Horizontal));
        scrollView->setVerticalScrollBar(new QZScroller(Qt::Vertical));
        scrollView->setGeometry(geometry);
        table = new QZTableView;
        table->setObjectName(QStringLiteral("table"));
        table->setRowHeight(20);
        table->setIntercellSpacing(QSizeF(0, 2));
        scrollView->setDocumentView(table);
        if (!parent)
            scrollView->show();
        // Events run once before the data source goes in, so the scroll view is laid out when rows
        // are first asked for, and once after, so a test starts from a settled table.
        QApplication::processEvents();
        table->setDelegate(&rows);
        table->setEventDelegate(&rows);
        table->setDataSource(&rows);
        QApplication::processEvents();
    }

    // Counts visible direct children only, so a row view that is kept but hidden is not taken for
    // a shown one.
    int liveRowViews() const
    {
        int count = 0;
        for (QZTableRowView *row : table->findChildren<QZTableRowView *>(Qt::FindDirectChildrenOnly))
            count += row->isVisible() ? 1 : 0;
        return count;
    }

    QPoint middleOfRow(int row) const { return table->rectOfRow(row).center().toPoint(); }

    static void wheel(QWidget *target, QPoint at, int deltaY)
    {
        // A negative delta scrolls down. sendEvent() would clear the spontaneous flag, so it is
        // set by hand and the event goes straight to notify(), which offers an ignored wheel event
        // to the parent widgets in turn.
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, deltaY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::instance()->notify(target, &event);
    }

    static void enter(QWidget *row)
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(row->mapToGlobal(QPoint(5, 5))));
        QCoreApplication::sendEvent(row, &event);
    }

    static void leave(QWidget *row)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(row, &event);
    }

    // Declared before owned so that it is destroyed after it: the table inside owned still points
    // here for its data and both delegates.
    TableRows rows;
    std::unique_ptr<QZScrollView> owned;
    QZScrollView *scrollView = nullptr;
    QZTableView *table = nullptr;
};

// A table in a plain panel that a scroll area holds further up keeps the
// panel's width: only the area it is the document of sizes it.
TEST_F(QZTableViewTest, ATableInAPanelInsideAScrollAreaKeepsThePanelsWidth)
{
    QZScrollView outer;
    outer.resize(360, 300);
    auto *content = new QWidget;
    content->resize(360, 600);
    outer.setDocumentView(content);
    auto *strip = new QWidget(content);
    // The strip is 178 wide in a page of 360, so a table sized by the outer area would come out
    // visibly wider than its panel.
    strip->setGeometry(182, 20, 178, 120);
    auto *inner = new QZTableView(strip);
    inner->setRowHeight(20);
    rows.rows = 6;
    inner->setGeometry(strip->rect());
    inner->setDataSource(&rows);
    outer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outer));
    QApplication::processEvents();
    EXPECT_EQ(inner->width(), 178);
    QWidget *cell = inner->viewAtColumn(0, 0, false);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->width(), 178);
    // The far area resized: the table stays as its panel has it.
    outer.resize(500, 300);
    content->resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(inner->width(), 178);
    EXPECT_EQ(inner->viewAtColumn(0, 0, false)->width(), 178);
    inner->setDataSource(nullptr);
}

TEST_F(QZTableViewTest, RowsLieAtTheirPitchAndOnlyTheVisibleOnesHaveWidgets)
{
    makeTable();
    EXPECT_EQ(table->numberOfRows(), 500);
    // The pitch is 20 + 2 = 22, so row 3 starts at 3 × 22 = 66; its rectangle leaves out the gap.
    EXPECT_EQ(table->rectOfRow(3), QRectF(0, 66, table->width(), 20));
    // The height counts a gap after the last row too, 500 × 22 = 11000, while the end of the last
    // row leaves it out: 499 × 22 + 20 = 10998.
    EXPECT_EQ(table->height(), 500 * 22);
    EXPECT_DOUBLE_EQ(table->yPositionPastLastRow(), 499 * 22 + 20);
    EXPECT_EQ(table->rowAtPoint(QPointF(10, 65)), 2); // the gap belongs to the row above
    EXPECT_EQ(table->rowAtPoint(QPointF(10, 66)), 3);
    EXPECT_EQ(table->rowAtPoint(QPointF(10, 500 * 22 + 1)), -1);
    // Row 9 starts at 198 and still reaches into the 200-high area, so rows 0 to 9 count: location
    // 0, length 10.
    EXPECT_EQ(table->rowsInRect(QRectF(0, 0, 300, 200)), (QZTableView::RowRange {0, 10}));
    // The area ends at 44, exactly where row 2 starts; touching an edge does not count as being
    // inside.
    EXPECT_EQ(table->rowsInRect(QRectF(0, 22, 300, 22)), (QZTableView::RowRange {1, 1}));
    EXPECT_EQ(table->rowsInRect(QRectF(0, 20000, 300, 22)), (QZTableView::RowRange {}));

    const int visible = table->rowsInRect(table->visibleRect()).length;
    // A 200-high window at pitch 22 touches at most 11 rows: from y = 21 to 221, for instance,
    // rows 0 to 10.
    EXPECT_LE(visible, 11);
    EXPECT_EQ(liveRowViews(), visible);
    EXPECT_EQ(rows.made, visible);
    QWidget *rowView = table->rowViewAtRow(0, false);
    ASSERT_NE(rowView, nullptr);
    EXPECT_EQ(rowView->geometry(), table->rectOfRow(0).toAlignedRect());
    EXPECT_EQ(table->viewAtColumn(0, 0, false)->parentWidget(), rowView);

    QZTableView empty;
    EXPECT_DOUBLE_EQ(empty.yPositionPastLastRow(), 0);
    EXPECT_EQ(empty.rowAtPoint(QPointF(1, 1)), -1);
}

TEST_F(QZTableViewTest, RowsReuseTheirWidgetsWhileScrollingAFiveHundredRowList)
{
    makeTable();
    const int firstMade = rows.made;
    // 37 is no multiple of the pitch of 22, so the steps stop at changing places within a row and
    // the number of visible rows varies.
    for (double y = 0; y < table->height(); y += 37) {
        scrollView->setContentOffset(QPointF(0, y));
        const QZTableView::RowRange visible = table->rowsInRect(table->visibleRect());
        ASSERT_EQ(liveRowViews(), visible.length) << y;
        ASSERT_NE(table->viewAtColumn(0, visible.location, false), nullptr) << y;
    }
    // The last step of the loop asks for y = 37 × 297 = 10989, which lies in row 499 (10978 to
    // 10998).
    EXPECT_NE(table->rowViewAtRow(499, false), nullptr);
    // A row or two more than a screenful at most, however far it scrolled.
    EXPECT_LE(rows.made, firstMade + 2);
    EXPECT_EQ(table->viewAtColumn(0, 499, false)->objectName(), QStringLiteral("cell-0-499"));
}

TEST_F(QZTableViewTest, MoreRowsKeepTheShownRowsViewsAndFewerReload)
{
    rows.rows = 5;
    makeTable();
    QWidget *first = table->rowViewAtRow(0, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table->rowViewAtRow(6, false), nullptr);
    rows.rows = 500;
    // Growing the list must leave the widgets on screen alone, hence the pointer check on row 0,
    // and still fill the space below, where row 6 had no widget.
    table->noteNumberOfRowsChanged();
    EXPECT_EQ(table->numberOfRows(), 500);
    EXPECT_EQ(table->height(), 500 * 22);
    EXPECT_EQ(table->rowViewAtRow(0, false), first);
    EXPECT_NE(table->rowViewAtRow(6, false), nullptr);
    // Fewer rows: the rows shown are made again.
    table->selectRowIndexes({400}, false);
    // The selected row 400 falls outside the three that remain, so the selection has to go instead
    // of pointing past the end.
    rows.rows = 3;
    table->noteNumberOfRowsChanged();
    EXPECT_EQ(table->numberOfRows(), 3);
    EXPECT_EQ(table->selectedRow(), -1);
    EXPECT_EQ(table->rowViewAtRow(4, false), nullptr);
}

TEST_F(QZTableViewTest, AskingForAnOffScreenCellWithoutMakingAnswersNothing)
{
    makeTable();
    EXPECT_EQ(table->viewAtColumn(0, 300, false), nullptr);
    EXPECT_EQ(table->rowViewAtRow(300, false), nullptr);
    // Row 500 is one past the last and column 1 is past the only column: out of range gives null
    // even when asked to make the view.
    EXPECT_EQ(table->viewAtColumn(0, 500, true), nullptr);
    EXPECT_EQ(table->viewAtColumn(1, 0, true), nullptr);

    // With true, a row far below the screen gets its cell made and kept, so the next lookup
    // without making finds the same widget.
    QWidget *made = table->viewAtColumn(0, 300, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), QStringLiteral("cell-0-300"));
    EXPECT_EQ(table->viewAtColumn(0, 300, false), made);
    // The next tiling puts the off-screen row back.
    scrollView->setContentOffset(QPointF(0, 30));
    EXPECT_EQ(table->viewAtColumn(0, 300, false), nullptr);
}

TEST_F(QZTableViewTest, AClickIsReportedAfterTheReleaseWithTheRowSelected)
{
    makeTable();
    // Selection follows the press and the click report waits for the release, which is why the log
    // is checked after each of them.
    QTest::mousePress(table, Qt::LeftButton, {}, middleOfRow(2));
    EXPECT_EQ(rows.calls, QStringList {QStringLiteral("select 2")});
    QTest::mouseRelease(table, Qt::LeftButton, {}, middleOfRow(2));
    EXPECT_EQ(rows.calls, (QStringList {QStringLiteral("select 2"), QStringLiteral("click 2")}));
    EXPECT_FALSE(table->ismouseDown());

    rows.calls.clear();
    // What the system sends for a double click: press, release, double, release.
    QTest::mousePress(table, Qt::LeftButton, {}, middleOfRow(4));
    QTest::mouseRelease(table, Qt::LeftButton, {}, middleOfRow(4));
    const QPointF at(middleOfRow(4));
    QMouseEvent second(QEvent::MouseButtonDblClick, at, table->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(table, &second);
    // The double-click event logs nothing by itself. Its report waits for the release that
    // follows, which then gives "double" and not a second "click".
    EXPECT_EQ(rows.calls, (QStringList {QStringLiteral("select 4"), QStringLiteral("click 4")}));
    QTest::mouseRelease(table, Qt::LeftButton, {}, middleOfRow(4));
    EXPECT_EQ(rows.calls,
              (QStringList {QStringLiteral("select 4"), QStringLiteral("click 4"), QStringLiteral("double 4")}));
}

TEST_F(QZTableViewTest, ARowTheDelegateRefusesIsNotSelectedButTheClickIsReported)
{
    makeTable();
    table->selectRowIndexes({1}, false);
    rows.selectable = false;
    rows.calls.clear();
    QTest::mouseClick(table, Qt::LeftButton, {}, middleOfRow(3));
    // The log holds the selected row, not the clicked one: row 3 was clicked but refused, so row 1
    // is reported.
    EXPECT_EQ(rows.calls, QStringList {QStringLiteral("click 1")});
    EXPECT_EQ(table->selectedRowIndexes(), QSet<int> {1});

    // The refusal holds for clicks only: selectable is still false, yet a call from code adds rows
    // 3 and 5. The second argument chooses between adding to the selection (true) and replacing it
    // (false).
    table->selectRowIndexes({3, 5}, true);
    EXPECT_EQ(table->selectedRowIndexes(), (QSet<int> {1, 3, 5}));
    // Replacing with a row the table does not have leaves the selection empty: the old rows go and
    // 700 is not taken.
    table->selectRowIndexes({700}, false);
    EXPECT_TRUE(table->selectedRowIndexes().isEmpty());
    rows.rows = 2;
    table->selectRowIndexes({1}, false);
    // A reload keeps a selection whose row still exists, here row 1 of 2, and drops it once only
    // row 0 is left.
    table->reloadData();
    EXPECT_EQ(table->selectedRow(), 1);
    rows.rows = 1;
    table->reloadData();
    EXPECT_EQ(table->selectedRow(), -1);
}

TEST_F(QZTableViewTest, ARightPressIsReportedBeforeTheContextMenuOpens)
{
    makeTable();
    QMenu menu;
    menu.addAction(QStringLiteral("删除"));
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        rows.calls << QStringLiteral("menu");
        // aboutToShow comes before the menu is up, so closing is put off to the event loop. The
        // timer also fires inside a blocking menu call, which would otherwise never return to the
        // test.
        QTimer::singleShot(0, &menu, &QMenu::close);
    });
    table->setMenu(&menu);
    QTest::mousePress(table, Qt::RightButton, {}, middleOfRow(1));
    QContextMenuEvent context(QContextMenuEvent::Mouse, middleOfRow(1), table->mapToGlobal(middleOfRow(1)));
    // The press itself may already have opened the menu. The context event is sent only if it has
    // not, so "menu" is logged once either way.
    if (!rows.calls.contains(QStringLiteral("menu")))
        QCoreApplication::sendEvent(table, &context);
    QTest::mouseRelease(table, Qt::RightButton, {}, middleOfRow(1));
    EXPECT_EQ(rows.calls, (QStringList {QStringLiteral("right"), QStringLiteral("menu")}));
}

TEST_F(QZTableViewTest, DisabledScrollingDropsTheWheelAlsoForAnEnclosingView)
{
    QZScrollView outer;
    outer.setObjectName(QStringLiteral("outer"));
    auto *page = new QZBaseView;
    // Much taller than the 400-high outer view, so outer has room to scroll and would show a wheel
    // event that slipped through to it.
    page->resize(320, 2000);
    outer.setDocumentView(page);
    outer.resize(340, 400);
    makeTable(page, QRect(10, 10, 300, 200));
    outer.show();
    QApplication::processEvents();

    table->setScrollingDisabled(true);
    // Sent to a cell, so the event has to climb through the row view to the table. With scrolling
    // off it must stop there, or the enclosing areas would move.
    wheel(table->viewAtColumn(0, 1, false), QPoint(5, 5), -120);
    EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(outer.contentOffset(), QPointF(0, 0));

    // With scrolling on, the inner area uses the same wheel step itself and outer still stays
    // where it is.
    table->setScrollingDisabled(false);
    wheel(table->viewAtColumn(0, 1, false), QPoint(5, 5), -120);
    EXPECT_GT(scrollView->contentOffset().y(), 0);
    EXPECT_EQ(outer.contentOffset(), QPointF(0, 0));
}

// One case of the test below: the row style, whether the row is chosen and has a selColor, then
// the background and line colours expected after the mouse enters and after it leaves.
struct RowCase
{
    const char *name;
    bool line;
    bool chosen;
    bool withSel;
    QColor hoverBg, hoverLine, leftBg, leftLine;
};

TEST_F(QZTableViewTest, HoverAndLeaveColourTheRowByStyleAndChoice)
{
    const QColor def(Qt::white), hover(Qt::blue), sel(Qt::red), clear(Qt::transparent);
    // In the line style hover colours the foot line and leaves the background alone; in the filled
    // style it is the other way round. A chosen row with a selColor shows that colour and ignores
    // hover in both styles, while a chosen line-style row without one acts like a row that is not
    // chosen.
    const RowCase cases[] = {
        {"line", true, false, true, def, hover, def, def},
        {"line chosen", true, true, true, sel, clear, sel, clear},
        {"line chosen without selColor", true, true, false, def, hover, def, def},
        {"filled", false, false, true, hover, clear, def, clear},
        {"filled chosen", false, true, true, sel, clear, sel, clear},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto row = c.line ? std::make_unique<QZTableRowView>(QRectF(0, 0, 200, 20), 20, true)
                          : std::make_unique<QZTableRowView>(QRectF(0, 0, 200, 20), 20);
        row->setDefBgColor(def);
        row->setHoverColor(hover);
        if (c.withSel)
            row->setSelColor(sel);
        row->setIsChoosed(c.chosen);
        row->cleanMousedInState();
        ASSERT_NE(row->lineView(), nullptr);
        // The line style draws its line in the last point of the 20-high row, y = 19; the filled
        // style places it just below the row, at y = 20.
        EXPECT_EQ(row->lineView()->geometry(), c.line ? QRect(0, 19, 200, 1) : QRect(0, 20, 200, 1));
        QStringList reports;
        row->setMouseInBlock([&](QEvent *, QZTableRowView *) { reports << QStringLiteral("in"); });
        row->setMouseOutBlock([&](QEvent *, QZTableRowView *) { reports << QStringLiteral("out"); });

        enter(row.get());
        EXPECT_EQ(row->backgroundColor(), c.hoverBg);
        EXPECT_EQ(row->lineView()->backgroundColor(), c.hoverLine);
        leave(row.get());
        EXPECT_EQ(row->backgroundColor(), c.leftBg);
        EXPECT_EQ(row->lineView()->backgroundColor(), c.leftLine);
        EXPECT_EQ(reports, (QStringList {QStringLiteral("in"), QStringLiteral("out")}));
    }

    // Line style with no normal colour: leaving clears both.
    QZTableRowView bare(QRectF(0, 0, 200, 20), 20, false);
    bare.setHoverColor(hover);
    enter(&bare);
    leave(&bare);
    EXPECT_EQ(bare.backgroundColor(), clear);
    EXPECT_EQ(bare.lineView()->backgroundColor(), clear);
    // An invalid colour is stored as it is, so callers can take the normal colour away again.
    bare.setDefBgColor(QColor());
    EXPECT_FALSE(bare.defBgColor().isValid());
}

TEST_F(QZTableViewTest, NoRowLightsUpWhileTheEnclosingViewScrolls)
{
    makeTable();
    wheel(scrollView->viewport(), QPoint(50, 50), -120);
    ASSERT_TRUE(scrollView->isScrolling());
    // The wheel has moved the content, so the row is picked relative to the first visible one; a
    // fixed index might be off screen and give null.
    auto *row = qobject_cast<QZTableRowView *>(table->rowViewAtRow(table->rowsInRect(table->visibleRect()).location + 1, false));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isScrolling());
    enter(row);
    EXPECT_EQ(row->backgroundColor(), QColor(Qt::white));

    // The scrolling state ends by time, so the scheduler is moved on. The same enter event that
    // left the row white now turns it blue.
    m_scheduler.advance(1000);
    ASSERT_FALSE(scrollView->isScrolling());
    enter(row);
    EXPECT_EQ(row->backgroundColor(), QColor(Qt::blue));
}

TEST_F(QZTableViewTest, TheHoverPassRunsOnlyWhileTheLastRowIsHidden)
{
    // 500 rows run far past the 200-high view, while 5 rows end at 4 × 22 + 20 = 108 and fit
    // whole.
    for (int count : {500, 5}) {
        SCOPED_TRACE(count);
        rows.rows = count;
        // The table of the previous round goes first, so it is not left showing rows whose count
        // has already changed.
        owned.reset();
        makeTable();
        auto *row = qobject_cast<QZTableRowView *>(table->rowViewAtRow(2, false));
        ASSERT_NE(row, nullptr);
        QMouseEvent move(QEvent::MouseMove, QPointF(middleOfRow(2)), QPointF(table->mapToGlobal(middleOfRow(2))),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent to the table and not to the row, so a blue row can only come from the table's own
        // handling of the move.
        QCoreApplication::sendEvent(table, &move);
        EXPECT_EQ(row->backgroundColor(), count == 500 ? QColor(Qt::blue) : QColor(Qt::white));
    }
}

TEST_F(QZTableViewTest, AHeaderViewSitsAboveTheRowsAndStaysAtTheTop)
{
    makeTable();
    auto *header = new QZBaseView;
    header->setObjectName(QStringLiteral("header"));
    header->resize(300, 24);
    table->setHeaderView(header);
    EXPECT_EQ(header->parentWidget(), table);
    // The header pushes all rows down by its height of 24; a point within it, such as y = 10,
    // belongs to no row.
    EXPECT_EQ(table->rectOfRow(0).top(), 24);
    EXPECT_EQ(table->rowAtPoint(QPointF(5, 10)), -1);
    EXPECT_EQ(table->height(), 24 + 500 * 22);

    scrollView->setContentOffset(QPointF(0, 400));
    // The header is a child of the table, which moves as it scrolls, so it must be shifted down by
    // the offset to stay in sight.
    EXPECT_EQ(header->y(), 400);
    table->scrollRowToVisible(100);
    const QRectF visible = table->visibleRect();
    // The header covers the first 24 points of the visible area, so a row is in sight only when it
    // starts below them.
    EXPECT_GE(table->rectOfRow(100).top(), visible.top() + 24);
    EXPECT_LE(table->rectOfRow(100).bottom(), visible.bottom());
    // Row 0 starts at 24. Stopping with its top at the edge of the view would leave it behind the
    // header, so the offset must go back to 0.
    table->scrollRowToVisible(0);
    EXPECT_EQ(table->visibleRect().top(), 0);
}

} // namespace

namespace {

// Owns a table and drops its data source as it goes, as screens do.
class TableOwner : public QWidget
{
public:
    TableOwner() : table(new QZTableView(this)) {}
    // Runs before QWidget's destructor deletes the child table, so the pointer is still good here.
    ~TableOwner() override { table->setDataSource(nullptr); }
    QZTableView *table;
};

} // namespace

TEST(QZTableViewTeardownTest, ADataSourceDroppedWhileTheScrollAreaGoesReloadsWithoutIt)
{
    // The owner's teardown runs inside the scroll area's: the table must not
    // take the half-destroyed area for a scroll area (the sanitizer build
    // reports the cast).
    TableRows rows;
    auto *scrollView = new QZScrollView;
    auto *owner = new TableOwner;
    owner->table->setRowHeight(20);
    scrollView->setDocumentView(owner);
    scrollView->resize(300, 200);
    scrollView->show();
    owner->table->setDataSource(&rows);
    QApplication::processEvents();
    // A table with no rows would have nothing to drop during the teardown, so the test insists on
    // loaded rows first.
    ASSERT_GT(owner->table->numberOfRows(), 0);
    delete scrollView;
}

namespace {

const QString kTableReuseRowId = QStringLiteral("reuseRow");
const QString kTableReuseCellId = QStringLiteral("reuseCell");

// Two columns whose row views and cells are asked for by identifier, with a
// fill number so a refill shows; counts what it had to make and the hides
// and shows its views went through.
struct TableReuseRows : qz::QZTableDataSource, QObject
{
    int rows = 8;
    int fill = 0;
    int made = 0;
    int hidden = 0;
    int shown = 0;
    // Changing this makes only the second column ask for another kind of cell; the first keeps its
    // identifier.
    QString secondColumnId = kTableReuseCellId;

    int numberOfRowsInTableView(QZTableView *) override { return rows; }
    // Counts a newly made view and installs this object as its event filter, which is why the
    // struct is a QObject too. The filter stays on when the view is reused.
    QWidget *watched(QWidget *view)
    {
        ++made;
        view->installEventFilter(this);
        return view;
    }
    QWidget *viewForTableColumn(QZTableView *table, int column, int row) override
    {
        const QString id = column == 0 ? kTableReuseCellId : secondColumnId;
        QWidget *cell = table->makeViewWithIdentifier(id);
        if (!cell) {
            cell = watched(new QWidget);
            QZTableView::setIdentifier(cell, id);
        }
        // Raising fill before a reload tells a refilled cell from one that was merely left in
        // place.
        cell->setObjectName(QStringLiteral("%1-%2-%3").arg(fill).arg(column).arg(row));
        return cell;
    }
    QWidget *rowViewForRow(QZTableView *table, int) override
    {
        QWidget *row = table->makeViewWithIdentifier(kTableReuseRowId);
        if (!row) {
            row = watched(new QZTableRowView(QRectF(0, 0, table->width(), 20), 20, true));
            QZTableView::setIdentifier(row, kTableReuseRowId);
        }
        return row;
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        hidden += event->type() == QEvent::Hide ? 1 : 0;
        shown += event->type() == QEvent::Show ? 1 : 0;
        // Only counts: false lets the event go on to the view.
        return false;
    }
};

// The widgets that stand for one row. The members are pointers, so two equal lists mean the very
// same widgets in the same rows.
struct TableReusePlace
{
    QWidget *row;
    QWidget *first;
    QWidget *second;
    bool operator==(const TableReusePlace &) const = default;
};

class QZTableViewReuseTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        panel.resize(300, 200);
        table = new QZTableView(&panel);
        table->setRowHeight(20);
        table->setColumnWidths({100, 200});
        panel.show();
        table->setDataSource(&rows);
        QApplication::processEvents();
    }

    // Looks views up without making them, so the check does not disturb what it measures; a row
    // without widgets would show up as null.
    QList<TableReusePlace> places() const
    {
        QList<TableReusePlace> out;
        for (int row = 0; row < table->numberOfRows(); ++row)
            out.append({table->rowViewAtRow(row, false), table->viewAtColumn(0, row, false),
                        table->viewAtColumn(1, row, false)});
        return out;
    }

    // Declared before panel so that it is destroyed after it: the table in panel goes before the
    // data source it points to.
    TableReuseRows rows;
    QWidget panel;
    QZTableView *table = nullptr;
};

TEST_F(QZTableViewReuseTest, AReloadOfTheSameRowsRefillsTheirViewsInPlace)
{
    const QList<TableReusePlace> before = places();
    ASSERT_EQ(before.size(), 8);
    const int made = rows.made;
    // The first showing in SetUp() has already been counted, so the counters start again to cover
    // the reload alone.
    rows.hidden = rows.shown = 0;
    rows.fill = 1;
    table->reloadData();
    EXPECT_EQ(places(), before);
    EXPECT_EQ(rows.made, made);
    // A trip through the pool would hide and show the views again even if the same pointers came
    // back, so zero here means they stayed on screen throughout.
    EXPECT_EQ(rows.hidden, 0);
    EXPECT_EQ(rows.shown, 0);
    for (int row = 0; row < 8; ++row) {
        QWidget *second = table->viewAtColumn(1, row, false);
        EXPECT_EQ(second->objectName(), QStringLiteral("1-1-%1").arg(row));
        EXPECT_EQ(second->parentWidget(), table->rowViewAtRow(row, false));
        EXPECT_TRUE(second->isVisible());
        // The cell's position is relative to its row view: column 1 starts where the 100 of column
        // 0 ends.
        EXPECT_EQ(second->geometry(), QRect(100, 0, 200, 20));
    }
}

TEST_F(QZTableViewReuseTest, FewerRowsPoolTheRestAndMoreRowsTakeThemBack)
{
    const QList<TableReusePlace> before = places();
    const int made = rows.made;
    rows.rows = 3;
    table->reloadData();
    EXPECT_EQ(places(), before.mid(0, 3));
    // The dropped rows' views are hidden, none of them left in a shown row.
    for (const TableReusePlace &gone : before.mid(3)) {
        EXPECT_FALSE(gone.row->isVisible());
        EXPECT_FALSE(gone.first->isVisible());
        // A pooled cell is handed back to the table, so it cannot be deleted along with a row view
        // or turn up inside one used for another row.
        EXPECT_EQ(gone.first->parentWidget(), table);
    }
    rows.rows = 8;
    rows.fill = 2;
    table->reloadData();
    // Rows 3 to 7 come back with nothing made, so their views came from the pool. Which pooled
    // widget lands in which row is left open: only the first three rows are compared by pointer.
    EXPECT_EQ(rows.made, made);
    EXPECT_EQ(places().mid(0, 3), before.mid(0, 3));
    for (int row = 3; row < 8; ++row) {
        QWidget *cell = table->viewAtColumn(0, row, false);
        EXPECT_TRUE(cell->isVisible()) << row;
        EXPECT_EQ(cell->parentWidget(), table->rowViewAtRow(row, false)) << row;
        EXPECT_EQ(cell->objectName(), QStringLiteral("2-0-%1").arg(row));
    }
}

TEST_F(QZTableViewReuseTest, ACellOfAnotherIdentifierIsMadeAndTheOldOnePooled)
{
    QWidget *oldSecond = table->viewAtColumn(1, 0, false);
    QWidget *oldFirst = table->viewAtColumn(0, 0, false);
    rows.secondColumnId = QStringLiteral("other");
    table->reloadData();
    QWidget *second = table->viewAtColumn(1, 0, false);
    EXPECT_NE(second, oldSecond);
    EXPECT_EQ(QZTableView::identifier(second), QStringLiteral("other"));
    EXPECT_EQ(table->viewAtColumn(0, 0, false), oldFirst);
    EXPECT_FALSE(oldSecond->isVisible());
    // Pooled, so the old identifier gets it back.
    rows.secondColumnId = kTableReuseCellId;
    const int made = rows.made;
    table->reloadData();
    // The cells pooled by the previous reload cover all eight rows. Any of them may land in row 0,
    // so the count is checked and not the pointer.
    EXPECT_EQ(rows.made, made);
    EXPECT_TRUE(table->viewAtColumn(1, 0, false)->isVisible());
}

TEST_F(QZTableViewReuseTest, ARowViewMadeAnewEachTimeStillTakesTheShownCells)
{
    // A data source that gives a fresh row view without an identifier.
    struct FreshRows : TableReuseRows
    {
        QWidget *rowViewForRow(QZTableView *table, int) override
        {
            return new QZTableRowView(QRectF(0, 0, table->width(), 20));
        }
    } fresh;
    table->setDataSource(&fresh);
    // A QPointer turns null when its widget is deleted, which is how the test sees the old row go.
    QPointer<QWidget> oldRow = table->rowViewAtRow(0, false);
    QWidget *cell = table->viewAtColumn(0, 0, false);
    const int made = fresh.made;
    table->reloadData();
    EXPECT_EQ(table->viewAtColumn(0, 0, false), cell);
    EXPECT_EQ(cell->parentWidget(), table->rowViewAtRow(0, false));
    EXPECT_NE(table->rowViewAtRow(0, false), oldRow.data());
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(fresh.made, made);
    // The old row goes, with no cell of a shown row inside it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldRow.isNull());
    EXPECT_TRUE(cell->isVisible());
    // fresh ends with this test body while the table lives on in the fixture, so the table is
    // pointed back to rows first.
    table->setDataSource(&rows);
}

TEST_F(QZTableViewReuseTest, AReusedRowsFootLineFollowsTheWiderTable)
{
    auto *row = qobject_cast<QZTableRowView *>(table->rowViewAtRow(0, false));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->lineView(), nullptr);
    EXPECT_EQ(row->lineView()->width(), 300);
    panel.resize(400, 200);
    // New widths reload the rows.
    table->setColumnWidths({100, 300});
    // The row view was built when the table was 300 wide and is reused at 400; a foot line that
    // kept its first width would stop 100 short.
    EXPECT_EQ(table->rowViewAtRow(0, false), row);
    EXPECT_EQ(row->width(), 400);
    EXPECT_EQ(row->lineView()->width(), 400);
}

} // namespace
