/*
 * Checks dragging columns, rows and foreign data over a table grid without a real mouse drag.
 * DragGrid replaces the step that would run the drag with an executor that calls whileDragging, so
 * a test's enter, move, leave and drop events are sent while the grid's drag is still under way.
 * DragTestSource supplies the data source's answers and logs its calls, and the grid's
 * notifications are collected in moves. Drop positions are gaps counted in the order before the
 * move: 4 means before column 4. The current token ties column data to the running drag, so what a
 * test does inside whileDragging differs from the same events sent afterwards.
 */
#include "tests/uikit/grid/QZTableGridTestSupport.h"

#include "platform/QZNotificationCenter.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDragPayload.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// Read from the content view's dropColumn or dropRow, this means that no indicator is set in that
// direction.
constexpr qint64 kDndNF = QZTableGrid::NotFound;

// The drag answers of a screen, set by each test; every call is noted.
class DragTestSource : public GridTestSource
{
public:
    // An unset optional stands for a data source that does not have the method, false for one that
    // has it and refuses. The tests set them apart because the grid must cope with both.
    std::optional<bool> writeColumns;
    std::optional<bool> writeRows;
    std::optional<bool> canMove;
    bool movesColumns = false;
    bool moveAnswer = true;
    std::optional<bool> moveRowsAnswer;
    std::optional<Qt::DropAction> validate;
    std::optional<bool> accept;
    QStringList calls;
    // The grid's columns as the move call found them.
    QStringList columnsAtMove;
    // The list the grid itself works on, not a copy of its order. It has to be set before a column
    // move, since moveColumns reads through it unchecked.
    qz::QZGridColumnList gridColumns;

    // Joins the indexes with commas, so a logged call reads like moveColumns:2,3>0: the dragged
    // set, then the target gap.
    static QString set(const qz::QZIndexSet &s)
    {
        QStringList parts;
        for (qint64 i : s.indexes())
            parts << QString::number(i);
        return parts.join(QLatin1Char(','));
    }

    std::optional<bool> writeColumnsWithIndexes(QZTableGrid *, const qz::QZIndexSet &s, QMimeData *data) override
    {
        calls << QStringLiteral("writeColumns:%1").arg(set(s));
        // Written before the answer is given, so a test can check that the grid's own data is
        // added beside it and does not replace it.
        data->setData(QStringLiteral("application/x-screen"), "own");
        return writeColumns;
    }
    std::optional<bool> canMoveColumns(QZTableGrid *, const qz::QZIndexSet &s, qint64 to) override
    {
        calls << QStringLiteral("canMoveColumns:%1>%2").arg(set(s)).arg(to);
        return canMove;
    }
    // moveColumns returns a plain bool and so cannot say that the method is absent; this separate
    // answer does.
    bool implementsMoveColumns() const override { return movesColumns; }
    bool moveColumns(QZTableGrid *, const qz::QZIndexSet &s, qint64 to) override
    {
        calls << QStringLiteral("moveColumns:%1>%2").arg(set(s)).arg(to);
        // Takes down the order at the moment of the call, which shows whether the grid reorders
        // before or after it asks the data source.
        columnsAtMove.clear();
        for (const auto &c : *gridColumns)
            columnsAtMove << c->identifier();
        return moveAnswer;
    }
    std::optional<bool> writeRowsWithIndexes(QZTableGrid *, const qz::QZIndexSet &s, QMimeData *) override
    {
        calls << QStringLiteral("writeRows:%1").arg(set(s));
        return writeRows;
    }
    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &s, qint64 to) override
    {
        calls << QStringLiteral("canMoveRows:%1>%2").arg(set(s)).arg(to);
        return canMove;
    }
    std::optional<bool> moveRows(QZTableGrid *, const qz::QZIndexSet &s, qint64 to) override
    {
        calls << QStringLiteral("moveRows:%1>%2").arg(set(s)).arg(to);
        return moveRowsAnswer;
    }
    std::optional<Qt::DropAction> validateDrop(QZTableGrid *, const QDropEvent *, qint64 c, qint64 r) override
    {
        calls << QStringLiteral("validate:%1:%2").arg(c).arg(r);
        return validate;
    }
    std::optional<bool> acceptDrop(QZTableGrid *, const QDropEvent *, qint64 c, qint64 r) override
    {
        calls << QStringLiteral("accept:%1:%2").arg(c).arg(r);
        return accept;
    }
};

// One grid of five 80-pt columns and ten 24-pt rows, registered for text.
struct DragGrid
{
    DragGrid()
    {
        // Source, grid and test share one column list, so a move made by the grid is seen by
        // order() and by the source without fetching anything again.
        source.gridColumns = columns;
        grid.setDataSource(&source);
        grid.setDelegate(&delegate);
        grid.setGridColumns(columns);
        // Room for the 25-point header and all ten rows of 24, so no row is scrolled out of sight.
        // The columns end at 400, which leaves 100 points free on the right.
        grid.resize(500, 25 + 240);
        grid.registerForDraggedTypes({QStringLiteral("text/plain")});
        grid.show();
        grid.reloadData();
        // Takes the place of the blocking drag loop. whileDragging runs inside the grid's drag
        // call; once that call returns, the drag is over. Image and hot spot are copied here so
        // that tests can look at them afterwards. The lambda holds this, so a DragGrid must stay
        // where it was built.
        grid.setDragExecutor([this](QDrag *drag) {
            ++drags;
            lastPixmap = drag->pixmap();
            lastHotSpot = drag->hotSpot();
            if (whileDragging)
                whileDragging(drag);
            return Qt::MoveAction;
        });
        // Everything but selection changes goes into moves. An empty vector therefore means that
        // none of the other notifications arrived either, and a size of 1 that nothing came beside
        // the move.
        QZNotificationCenter::defaultCenter()->addObserver(&observer, QString(), QVariant::fromValue<QObject *>(&grid),
                                                           [this](const QZNotification &n) {
                                                               if (n.name != QLatin1String(QZTableGrid::QZTableGridDidChangeSelectionNotification))
                                                                   moves.push_back(n);
                                                           });
    }

    QStringList order() const
    {
        QStringList ids;
        for (const auto &c : *columns)
            ids << c->identifier();
        return ids;
    }

    QWidget *content() { return grid.contentView(); }

    DragTestSource source;
    GridRecordingDelegate delegate;
    // Source, delegate and columns are declared before the grid so that they are destroyed after
    // it; the grid holds plain pointers to the first two.
    qz::QZGridColumnList columns = makeGridColumns({80, 80, 80, 80, 80});
    QZTableGrid grid;
    QObject observer;
    std::function<void(QDrag *)> whileDragging;
    int drags = 0;
    QPixmap lastPixmap;
    QPoint lastHotSpot;
    std::vector<QZNotification> moves;
};

// A drag arriving over `target` at `pos`: entered, then moved; the move's answer.
Qt::DropAction dndOver(QWidget *target, const QPointF &pos, const QMimeData *data)
{
    // Both actions are offered, so the answer shows the grid's or the data source's choice.
    QDragEnterEvent enter(pos.toPoint(), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // An entry that is refused gets no move event, and the result is the same IgnoreAction as for
    // a refused move. A test that must tell the two apart sends the enter event itself.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(pos.toPoint(), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
}

bool dndDrop(QWidget *target, const QPointF &pos, const QMimeData *data)
{
    // Sent whatever dndOver answered, so a test can check that the drop itself is refused and does
    // not merely rely on the earlier answer.
    QDropEvent drop(pos, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

void dndLeave(QWidget *target)
{
    QDragLeaveEvent event;
    QCoreApplication::sendEvent(target, &event);
}

QMouseEvent dndPress(QWidget *widget, const QPointF &pos)
{
    // Despite the name this is a move with the left button held, the kind of event that starts a
    // drag: no button changed, hence NoButton beside the held LeftButton.
    return QMouseEvent(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
}

// Content-view points: the middle of a row, the left or right quarter of a column.
QPointF dndLeftHalf(qint64 column, qint64 row = 0) { return QPointF(column * 80 + 20, row * 24 + 12); }
// The half decides the gap: for column 3, which spans 240 to 320, the right point is x = 300 and
// means gap 4, the left one is x = 260 and means gap 3.
QPointF dndRightHalf(qint64 column, qint64 row = 0) { return QPointF(column * 80 + 60, row * 24 + 12); }

// For sets with holes or several indexes. A run is written range(first, count) instead, so
// range(2, 2) holds 2 and 3.
qz::QZIndexSet dndSet(std::initializer_list<qint64> list)
{
    qz::QZIndexSet s;
    for (qint64 i : list)
        s.addIndex(i);
    return s;
}

class QZTableGridDragDropTest : public ::testing::Test
{
protected:
    // Starts from a data source that allows column drags and moves, so each test changes just the
    // answer it is about. moveRowsAnswer stays unset, and row tests set it themselves.
    void SetUp() override
    {
        g.source.writeColumns = true;
        g.source.writeRows = true;
        g.source.canMove = true;
        g.source.movesColumns = true;
    }

    void dragColumns(const qz::QZIndexSet &selection, std::function<void(QDrag *)> body)
    {
        g.grid.setSelectedColumnIndexes(selection);
        g.whileDragging = std::move(body);
        // The press lies 30 points into the first selected column, so the selection must not be
        // empty.
        QMouseEvent event = dndPress(g.grid.columnHeaderView(), QPointF(selection.firstIndex() * 80 + 30, 12));
        // The body has run by the time this returns. It stays stored in whileDragging with its
        // references to the test's locals, so a later drag needs a body of its own.
        g.grid.dragColumnsWithEvent(&event);
    }

    DragGrid g;
};

const QStringList kDndFiveColumns{"c0", "c1", "c2", "c3", "c4"};

TEST_F(QZTableGridDragDropTest, ColumnOntoTheRightHalfOfColumnThreeMovesItAfterThree)
{
    // Column 1 goes to gap 4. Taking it out shifts the later columns left by one, so it ends at 4
    // - 1 = 3, which is the index in NewColumns and in the selection.
    dragColumns(qz::QZIndexSet(1), [&](QDrag *drag) {
        EXPECT_EQ(dndOver(g.content(), dndRightHalf(3), drag->mimeData()), Qt::MoveAction);
        EXPECT_TRUE(g.grid.contentView()->isDraggingColumnOrRow());
        EXPECT_EQ(g.grid.contentView()->dropColumn(), 4);
        // A column drag marks a gap between columns, so no row is set; foreign data sets both to
        // mark a cell.
        EXPECT_EQ(g.grid.contentView()->dropRow(), kDndNF);
        EXPECT_TRUE(dndDrop(g.content(), dndRightHalf(3), drag->mimeData()));
    });
    // The log is compared as a whole, which also shows that canMoveColumns is asked once although
    // enter, move and drop all arrive over the same gap.
    EXPECT_EQ(g.drags, 1);
    EXPECT_EQ(g.source.calls,
              QStringList({"writeColumns:1", "canMoveColumns:1>4", "moveColumns:1>4"}));
    // The data source finds the new order already in place.
    EXPECT_EQ(g.source.columnsAtMove, QStringList({"c0", "c2", "c3", "c1", "c4"}));
    EXPECT_EQ(g.order(), QStringList({"c0", "c2", "c3", "c1", "c4"}));
    ASSERT_EQ(g.moves.size(), 1u);
    EXPECT_EQ(g.moves[0].name, QLatin1String(QZTableGrid::QZTableGridDidMoveColumnsNotification));
    EXPECT_EQ(g.moves[0].userInfo.value("OldColumns").value<qz::QZIndexSet>(), qz::QZIndexSet(1));
    EXPECT_EQ(g.moves[0].userInfo.value("NewColumns").value<qz::QZIndexSet>(), qz::QZIndexSet(3));
    EXPECT_TRUE(g.delegate.calls.contains("movedColumns"));
    EXPECT_EQ(g.grid.selectedColumnIndexes(), qz::QZIndexSet(3));
    // The drag is over: its indicator and its token are gone.
    EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
    EXPECT_TRUE(g.grid.currentDragToken().isEmpty());
}

TEST_F(QZTableGridDragDropTest, ABlockMovesToTheFrontAndOverTheHeader)
{
    // Dropped over the header strip, where a column drag mostly stays.
    QWidget *header = g.grid.columnHeaderView();
    // Both columns land before column 0 and keep their order, so their new indexes are 0 and 1.
    // The events go to the header, yet the indicator is read from the content view.
    dragColumns(dndSet({2, 3}), [&](QDrag *drag) {
        EXPECT_EQ(dndOver(header, QPointF(30, 12), drag->mimeData()), Qt::MoveAction);
        EXPECT_EQ(g.grid.contentView()->dropColumn(), 0);
        EXPECT_TRUE(dndDrop(header, QPointF(30, 12), drag->mimeData()));
    });
    EXPECT_EQ(g.order(), QStringList({"c2", "c3", "c0", "c1", "c4"}));
    ASSERT_EQ(g.moves.size(), 1u);
    EXPECT_EQ(g.moves[0].userInfo.value("NewColumns").value<qz::QZIndexSet>(), qz::QZIndexSet::range(0, 2));
    EXPECT_EQ(g.grid.selectedColumnIndexes(), qz::QZIndexSet::range(0, 2));
}

TEST_F(QZTableGridDragDropTest, ADropOnTheBlocksOwnPlaceChangesNothing)
{
    struct Case
    {
        const char *name;
        qz::QZIndexSet dragged;
        QPointF at;
    };
    // The gaps are 2 for the single column, then 2, 3 and 3, each from the first dragged index up
    // to the last. In the final case closing up {1, 3} at gap 3 would give c0 c2 c1 c3 c4, so it
    // is refused for lying within the block and not because the order would stay the same.
    const Case cases[] = {
        {"own left half", qz::QZIndexSet(2), dndLeftHalf(2)},
        {"inside the block, right half of its first", dndSet({1, 2, 3}), dndRightHalf(1)},
        {"inside the block, left half of its last", dndSet({1, 2, 3}), dndLeftHalf(3)},
        {"between its indexes", dndSet({1, 3}), dndRightHalf(2)},
    };
    for (const Case &c : cases) {
        // A new grid for each case keeps the order, log and notifications of one from reaching the
        // next.
        DragGrid fresh;
        fresh.source.writeColumns = fresh.source.canMove = true;
        fresh.source.movesColumns = true;
        fresh.grid.setSelectedColumnIndexes(c.dragged);
        // Starts as true, so the check below can pass only if the drop was really sent and
        // refused.
        bool dropped = true;
        fresh.whileDragging = [&](QDrag *drag) {
            dndOver(fresh.content(), c.at, drag->mimeData());
            dropped = dndDrop(fresh.content(), c.at, drag->mimeData());
        };
        // In the last case the pointer is on column 2, which is not selected: what gets dragged is
        // the selection, not the column under the pointer.
        QMouseEvent event = dndPress(fresh.content(), c.at);
        fresh.grid.dragColumnsWithEvent(&event);
        EXPECT_EQ(fresh.drags, 1) << c.name;
        EXPECT_FALSE(dropped) << c.name;
        EXPECT_EQ(fresh.order(), kDndFiveColumns) << c.name;
        EXPECT_FALSE(fresh.source.calls.join(' ').contains("moveColumns:")) << c.name;
        EXPECT_TRUE(fresh.moves.empty()) << c.name;
        EXPECT_EQ(fresh.grid.selectedColumnIndexes(), c.dragged) << c.name;
    }
}

TEST_F(QZTableGridDragDropTest, ADataSourceRefusingTheMoveFindsTheColumnsMovedAndNothingPosted)
{
    // The grid reorders first and asks afterwards. A refusal does not put the columns back; it
    // holds back the notification and leaves the selection at index 0, where c1 now stands.
    g.source.moveAnswer = false;
    bool dropped = true;
    dragColumns(qz::QZIndexSet(0), [&](QDrag *drag) {
        dndOver(g.content(), dndRightHalf(1), drag->mimeData());
        dropped = dndDrop(g.content(), dndRightHalf(1), drag->mimeData());
    });
    EXPECT_FALSE(dropped);
    EXPECT_EQ(g.order(), QStringList({"c1", "c0", "c2", "c3", "c4"}));
    EXPECT_TRUE(g.moves.empty());
    EXPECT_EQ(g.grid.selectedColumnIndexes(), qz::QZIndexSet(0));
}

TEST_F(QZTableGridDragDropTest, WithoutTheMoveMethodOrCanMoveAColumnDropIsRefused)
{
    g.source.canMove = std::nullopt;
    dragColumns(qz::QZIndexSet(1), [&](QDrag *drag) {
        EXPECT_EQ(dndOver(g.content(), dndRightHalf(3), drag->mimeData()), Qt::IgnoreAction);
        EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
        // Withdrawn only now, so the refusal above rests on the missing canMoveColumns answer
        // alone, while the drop faces both being absent.
        g.source.movesColumns = false;
        EXPECT_FALSE(dndDrop(g.content(), dndRightHalf(3), drag->mimeData()));
    });
    EXPECT_EQ(g.order(), kDndFiveColumns);
}

TEST_F(QZTableGridDragDropTest, NoWriteMethodOrARefusalStartsNoDrag)
{
    for (std::optional<bool> answer : {std::optional<bool>(), std::optional<bool>(false)}) {
        g.source.writeColumns = answer;
        g.source.writeRows = answer;
        g.drags = 0;
        g.grid.setSelectedColumnIndexes(qz::QZIndexSet(1));
        g.grid.setSelectedRowIndexes(qz::QZIndexSet(2));
        // The point lies in the selected column and the selected row, so neither drag can fail to
        // start for want of a fitting position.
        QMouseEvent event = dndPress(g.content(), dndLeftHalf(1, 2));
        g.grid.dragColumnsWithEvent(&event);
        g.grid.dragRowsWithEvent(&event);
        EXPECT_EQ(g.drags, 0);
        // No token may stay behind when the data source declines, as it would make the grid look
        // as if a drag were running.
        EXPECT_TRUE(g.grid.currentDragToken().isEmpty());
    }
    // Nothing selected, or a selection beyond the rows, drags nothing either.
    g.source.writeColumns = g.source.writeRows = true;
    g.source.calls.clear();
    g.grid.setSelectedColumnIndexes(qz::QZIndexSet());
    // The ten rows are 0 to 9, so 10 is the first index beyond them.
    g.grid.setSelectedRowIndexes(qz::QZIndexSet(10));
    g.grid.dragColumnsWithEvent(nullptr);
    g.grid.dragRowsWithEvent(nullptr);
    EXPECT_EQ(g.drags, 0);
    // The selection is checked before the data source is asked to write anything; an empty log
    // shows that even with writing allowed.
    EXPECT_TRUE(g.source.calls.isEmpty());
}

TEST_F(QZTableGridDragDropTest, TheDragCarriesIndexesAndATokenAndAFadedImage)
{
    QByteArray payload;
    QString token;
    dragColumns(dndSet({1, 2}), [&](QDrag *drag) {
        // Copied out because the token is cleared when the drag ends and the mime data belongs to
        // the drag.
        payload = drag->mimeData()->data(QZTableGrid::QZTableGridColumnDataType);
        token = g.grid.currentDragToken();
        // What the data source wrote stays on the drag.
        EXPECT_EQ(drag->mimeData()->data("application/x-screen"), QByteArray("own"));
    });
    const std::optional<qz::QZTableGridDragPayload> decoded = qz::QZTableGridDragPayload::decode(payload);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->indexes, dndSet({1, 2}));
    EXPECT_FALSE(token.isEmpty());
    EXPECT_EQ(decoded->token, token);
    // One point left of column 1 to the right edge of column 2, header included.
    const qreal dpr = g.lastPixmap.devicePixelRatio();
    // Two columns of 80 plus the extra point give 161; the header's 25 and ten rows of 24 give
    // 265. The pixmap holds device pixels, so it is divided by the ratio first.
    EXPECT_EQ(g.lastPixmap.size() / dpr, QSize(161, 265));
    const QImage image = g.lastPixmap.toImage();
    // An opacity of 0.8 gives 0.8 * 255 = 204, with 2 allowed for rounding. The point is scaled by
    // the ratio and lies below the header, within column 1.
    EXPECT_NEAR(qAlpha(image.pixel(QPoint(40, 100) * dpr)), 204, 2);
    // The pointer keeps its place on the picked-up columns.
    EXPECT_EQ(g.lastHotSpot, QPoint(1 * 80 + 30 - 79, 12));

    // A second drag has a token of its own.
    QString second;
    dragColumns(qz::QZIndexSet(1), [&](QDrag *) { second = g.grid.currentDragToken(); });
    EXPECT_FALSE(second.isEmpty());
    // Were tokens reused, column data kept from a finished drag would match the next one.
    EXPECT_NE(second, token);
}

TEST_F(QZTableGridDragDropTest, AnotherGridsDragIsOtherDataAndMovesNoColumn)
{
    DragGrid other;
    other.source.writeColumns = other.source.canMove = true;
    other.source.movesColumns = true;
    other.grid.setSelectedColumnIndexes(qz::QZIndexSet(1));
    // The receiving grid refuses explicitly here. Its accept answer stays unset, which has to
    // count as a refusal at the drop as well.
    g.source.validate = Qt::IgnoreAction;
    bool dropped = true;
    other.whileDragging = [&](QDrag *drag) {
        EXPECT_EQ(dndOver(g.content(), dndRightHalf(3), drag->mimeData()), Qt::IgnoreAction);
        EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
        EXPECT_FALSE(g.grid.contentView()->isDraggingColumnOrRow());
        dropped = dndDrop(g.content(), dndRightHalf(3), drag->mimeData());
    };
    // A null event will do, as the selection decides what is dragged.
    other.grid.dragColumnsWithEvent(nullptr);
    EXPECT_EQ(other.drags, 1);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(g.order(), kDndFiveColumns);
    EXPECT_EQ(other.order(), kDndFiveColumns);
    // Asked as other data, never as a column move.
    EXPECT_EQ(g.source.calls, QStringList({"validate:3:0", "validate:3:0", "accept:3:0"}));
    EXPECT_TRUE(g.moves.empty());
}

TEST_F(QZTableGridDragDropTest, ForgedOrStaleColumnDataMovesNothing)
{
    QByteArray kept;
    std::vector<QByteArray> forged;
    dragColumns(qz::QZIndexSet(1), [&](QDrag *drag) {
        kept = drag->mimeData()->data(QZTableGrid::QZTableGridColumnDataType);
        const QString token = g.grid.currentDragToken();
        // This drag's token with indexes beyond the columns.
        forged.push_back(qz::QZTableGridDragPayload{token, qz::QZIndexSet(5)}.encode());
        // One good index does not save the rest: 1 exists and 9 does not, and the whole set is
        // turned down.
        forged.push_back(qz::QZTableGridDragPayload{token, dndSet({1, 9})}.encode());
        forged.push_back(QByteArray("{\"token\":\"") + token.toUtf8() + "\",\"indexes\":[-1]}");
        // Written out as text because an index set holds whole numbers and could not produce 1.5.
        forged.push_back(QByteArray("{\"token\":\"") + token.toUtf8() + "\",\"indexes\":[1.5]}");
        forged.push_back("not json");
        for (const QByteArray &bytes : forged) {
            QMimeData data;
            // Each payload goes through both hover and drop while the real drag is running, so the
            // current token is valid and the refusal must come from the indexes or the format.
            data.setData(QZTableGrid::QZTableGridColumnDataType, bytes);
            EXPECT_EQ(dndOver(g.content(), dndRightHalf(3), &data), Qt::IgnoreAction) << bytes.constData();
            EXPECT_FALSE(dndDrop(g.content(), dndRightHalf(3), &data)) << bytes.constData();
        }
    });
    // The real data once its drag has ended.
    QMimeData stale;
    stale.setData(QZTableGrid::QZTableGridColumnDataType, kept);
    // These bytes are well formed and were good during their drag. With the drag over, the grid
    // has no token that they could match.
    EXPECT_EQ(dndOver(g.content(), dndRightHalf(3), &stale), Qt::IgnoreAction);
    EXPECT_FALSE(dndDrop(g.content(), dndRightHalf(3), &stale));
    EXPECT_EQ(g.order(), kDndFiveColumns);
    // The pattern covers canMoveColumns and moveColumns for column 1. The writeColumns entry has
    // no > after its index and so does not match.
    EXPECT_FALSE(g.source.calls.join(' ').contains("Columns:1>"));
    EXPECT_TRUE(g.moves.empty());
}

TEST_F(QZTableGridDragDropTest, ARowDropHandsTheIndexesToTheDataSourceAndSelectsTheNewRows)
{
    g.source.moveRowsAnswer = true;
    g.grid.setSelectedRowIndexes(qz::QZIndexSet::range(2, 2));
    g.whileDragging = [&](QDrag *drag) {
        // The lower half of row 6: before row 7.
        const QPointF at(100, 6 * 24 + 18);
        // y = 162 is past the middle of row 6, which spans 144 to 168, so the gap is 7. Without
        // rows 2 and 3 above it, the block starts at 7 - 2 = 5 and fills rows 5 and 6.
        EXPECT_EQ(dndOver(g.content(), at, drag->mimeData()), Qt::MoveAction);
        EXPECT_EQ(g.grid.contentView()->dropRow(), 7);
        EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
        EXPECT_TRUE(dndDrop(g.content(), at, drag->mimeData()));
    };
    QMouseEvent event = dndPress(g.content(), QPointF(100, 2 * 24 + 12));
    g.grid.dragRowsWithEvent(&event);
    // The data source gets the old row indexes and the gap; working out the new rows is left to
    // the grid, which reports them and selects them. The column order must not be touched.
    EXPECT_EQ(g.source.calls, QStringList({"writeRows:2,3", "canMoveRows:2,3>7", "moveRows:2,3>7"}));
    EXPECT_EQ(g.order(), kDndFiveColumns);
    ASSERT_EQ(g.moves.size(), 1u);
    EXPECT_EQ(g.moves[0].name, QLatin1String(QZTableGrid::QZTableGridDidMoveRowsNotification));
    EXPECT_EQ(g.moves[0].userInfo.value("OldRows").value<qz::QZIndexSet>(), qz::QZIndexSet::range(2, 2));
    EXPECT_EQ(g.moves[0].userInfo.value("NewRows").value<qz::QZIndexSet>(), qz::QZIndexSet::range(5, 2));
    EXPECT_TRUE(g.delegate.calls.contains("movedRows"));
    EXPECT_EQ(g.grid.selectedRowIndexes(), qz::QZIndexSet::range(5, 2));
    // The row image: one point above row 2 to the bottom of row 3.
    EXPECT_EQ(g.lastPixmap.size() / g.lastPixmap.devicePixelRatio(), QSize(500, 49));
}

TEST_F(QZTableGridDragDropTest, ARowDropRefusedOrBelowTheRowsPostsNothing)
{
    g.source.moveRowsAnswer = false;
    g.grid.setSelectedRowIndexes(qz::QZIndexSet(1));
    bool refused = true;
    bool belowRows = true;
    g.source.rows = 3;
    // The grid has to take in the new row count before the drag, or the points further down would
    // still hit rows.
    g.grid.reloadData();
    g.whileDragging = [&](QDrag *drag) {
        // Qt hands a drop only to the widget that accepted the drag's entry.
        dndOver(g.content(), QPointF(100, 2 * 24 + 2), drag->mimeData());
        // y = 50 is in the upper half of row 2, so the gap is 2, directly below the dragged row 1.
        // The data source is still asked, and its false answer refuses the drop.
        refused = dndDrop(g.content(), QPointF(100, 2 * 24 + 2), drag->mimeData());
        // Below the last row: no drop index, never offered.
        g.source.moveRowsAnswer = true;
        // Three rows end at y = 72, so 200 hits none. The data source would now say yes, which
        // leaves the position as the reason for the refusal, and the log below shows it was not
        // asked again.
        EXPECT_EQ(dndOver(g.content(), QPointF(100, 200), drag->mimeData()), Qt::IgnoreAction);
        belowRows = dndDrop(g.content(), QPointF(100, 200), drag->mimeData());
    };
    g.grid.dragRowsWithEvent(nullptr);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(belowRows);
    EXPECT_EQ(g.source.calls, QStringList({"writeRows:1", "canMoveRows:1>2", "moveRows:1>2"}));
    EXPECT_TRUE(g.moves.empty());
    // A drop that did not succeed leaves the selection on the old row.
    EXPECT_EQ(g.grid.selectedRowIndexes(), qz::QZIndexSet(1));
}

TEST_F(QZTableGridDragDropTest, TextWithoutValidateShowsNoIndicatorAndDropsNothing)
{
    QMimeData text;
    text.setText(QStringLiteral("00700"));
    EXPECT_EQ(dndOver(g.content(), dndLeftHalf(2, 3), &text), Qt::IgnoreAction);
    EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
    EXPECT_EQ(g.grid.contentView()->dropRow(), kDndNF);
    EXPECT_FALSE(dndDrop(g.content(), dndLeftHalf(2, 3), &text));
    // The data source is asked to accept even though it validated nothing; with no answer to that
    // either, the drop comes to nothing.
    EXPECT_EQ(g.source.calls, QStringList({"validate:2:3", "validate:2:3", "accept:2:3"}));

    // A type the grid was not registered for is not entered at all.
    QMimeData image;
    image.setData(QStringLiteral("image/png"), "png");
    g.source.calls.clear();
    // Sent directly and not through dndOver, whose IgnoreAction would not show whether the entry
    // or the move was refused.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g.content(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(g.source.calls.isEmpty());
}

TEST_F(QZTableGridDragDropTest, ValidatedTextShowsTheCellAndTheDataSourceTakesIt)
{
    g.source.validate = Qt::CopyAction;
    g.source.accept = true;
    QMimeData text;
    text.setText(QStringLiteral("00700"));
    // The action is the one the data source named, not the move that is offered alongside it.
    EXPECT_EQ(dndOver(g.content(), dndLeftHalf(2, 3), &text), Qt::CopyAction);
    EXPECT_FALSE(g.grid.contentView()->isDraggingColumnOrRow());
    // Both indexes are set, which marks the cell at column 2, row 3, unlike the gap of a column or
    // row drag.
    EXPECT_EQ(g.grid.contentView()->dropColumn(), 2);
    EXPECT_EQ(g.grid.contentView()->dropRow(), 3);
    EXPECT_TRUE(dndDrop(g.content(), dndLeftHalf(2, 3), &text));
    EXPECT_EQ(g.source.calls.last(), QStringLiteral("accept:2:3"));
    EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
    EXPECT_TRUE(g.moves.empty());
}

TEST_F(QZTableGridDragDropTest, LeavingClearsTheIndicatorAndEndingRedraws)
{
    // Records its draws. The test shares it with column 0 and so can see from outside whether the
    // grid painted its cells again.
    auto cell = std::make_shared<RecordingGridCell>();
    (*g.columns)[0]->setDataCell(cell);
    // Clears away the repaint caused by changing the cell before the drag begins.
    QCoreApplication::processEvents();
    dragColumns(qz::QZIndexSet(1), [&](QDrag *drag) {
        dndOver(g.content(), dndRightHalf(3), drag->mimeData());
        EXPECT_EQ(g.grid.contentView()->dropColumn(), 4);
        dndLeave(g.content());
        EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
        EXPECT_EQ(g.grid.contentView()->dropRow(), kDndNF);
        // Puts the indicator up again after the leave, so that there is one to remove when the
        // drag ends without a drop.
        dndOver(g.content(), dndRightHalf(3), drag->mimeData());
        QCoreApplication::processEvents();
        // Pending paints were delivered just before, so draws recorded from here on belong to the
        // end of the drag.
        cell->draws.clear();
    });
    // The drag ended away from the grid: the indicator goes and the cells are drawn again.
    EXPECT_EQ(g.grid.contentView()->dropColumn(), kDndNF);
    // The redraw is only scheduled when the drag ends; the event loop has to run before the cell
    // can record it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(cell->draws.empty());
}

TEST(QZTableGridDragPayload, ReadsBackOnlyWhatItWrote)
{
    const qz::QZTableGridDragPayload payload{QStringLiteral("t-1"), qz::QZIndexSet::range(2, 3)};
    // Encoding and decoding must agree on both fields; range(2, 3) stands for the indexes 2, 3 and
    // 4.
    const std::optional<qz::QZTableGridDragPayload> back = qz::QZTableGridDragPayload::decode(payload.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->token, payload.token);
    EXPECT_EQ(back->indexes, payload.indexes);

    // Besides text that is no object, these lack a field, have an empty one or hold the wrong
    // type. 1e300 is a proper JSON number but does not fit a 64-bit index, so it has to be caught
    // before it is converted.
    const char *const rejected[] = {
        "", "[]", "{}", "{\"token\":\"t\"}", "{\"token\":\"\",\"indexes\":[1]}", "{\"token\":7,\"indexes\":[1]}",
        "{\"token\":\"t\",\"indexes\":[]}", "{\"token\":\"t\",\"indexes\":[\"1\"]}",
        "{\"token\":\"t\",\"indexes\":[1e300]}", "{\"token\":\"t\",\"indexes\":{\"0\":1}}",
    };
    for (const char *text : rejected)
        EXPECT_FALSE(qz::QZTableGridDragPayload::decode(QByteArray(text))) << text;
}

} // namespace
