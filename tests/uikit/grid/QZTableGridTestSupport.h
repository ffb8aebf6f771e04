#pragma once

#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridHeaderCell.h"

#include <QImage>
#include <QMouseEvent>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qz::test {

// A text cell that notes every frame it draws, with the colours it drew in.
class RecordingGridCell : public QZTableGridCell
{
public:
    using QZTableGridCell::drawWithFrame;
    struct Draw
    {
        QRectF frame;
        QColor bg;
        QColor border;
        QString text;
    };
    void drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view) override
    {
        // The state is copied before the base class draws, as one cell object serves all rows of
        // its column and takes new colours and text for the next one.
        draws.push_back({frame, bgColor(), borderColor(), stringValue()});
        QZTableGridCell::drawWithFrame(p, frame, view);
    }
    const Draw *drawAt(const QRectF &frame) const
    {
        // Newest first, so after several paints the latest draw of a frame is found. The pointer
        // goes into draws and must not be used after the next recorded draw or clear.
        for (auto it = draws.rbegin(); it != draws.rend(); ++it)
            if (it->frame == frame)
                return &*it;
        return nullptr;
    }
    std::vector<Draw> draws;
};

class RecordingHeaderCell : public QZTableGridHeaderCell
{
public:
    using QZTableGridHeaderCell::drawWithFrame;
    // Both lists grow by one per draw, so entry i of titles belongs to entry i of frames.
    void drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view) override
    {
        frames.push_back(frame);
        titles.push_back(stringValue());
        QZTableGridHeaderCell::drawWithFrame(p, frame, view);
    }
    std::vector<QRectF> frames;
    std::vector<QString> titles;
};

// A data source whose answers the test sets; unset answers act as missing
// methods.
class GridTestSource : public QZTableGridDataSource
{
public:
    std::optional<qint64> rows = 10;
    // Left unset, the column count falls back to the grid's own column list and the frozen count
    // to 0.
    std::optional<qint64> columns;
    std::optional<qint64> frozen;
    bool answersValues = true;
    std::optional<double> extraWidth;
    std::map<std::pair<qint64, qint64>, QColor> blink;
    std::map<std::pair<qint64, qint64>, QColor> background;
    std::map<qint64, QString> headers;
    // By default a cell's text names its place: column 0, row 2 reads 0:2, so a recorded draw
    // shows which cell it was.
    std::function<QVariant(qint64, qint64)> value = [](qint64 c, qint64 r) {
        return QVariant(QStringLiteral("%1:%2").arg(c).arg(r));
    };
    int valueCalls = 0;

    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *) override { return rows; }
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *) override { return columns; }
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *) override { return frozen; }
    std::optional<QVariant> objectValueForColumn(QZTableGrid *, qint64 c, qint64 r) override
    {
        // Counted before the early return, so questions that get no answer are included.
        ++valueCalls;
        if (!answersValues)
            return std::nullopt;
        return value(c, r);
    }
    QColor blinkBgColorForColumn(QZTableGrid *, qint64 c, qint64 r) override
    {
        auto it = blink.find({c, r});
        // An invalid colour means no answer, and the grid goes on to the next colour in its order.
        return it == blink.end() ? QColor() : it->second;
    }
    QColor backgroundColorForColumn(QZTableGrid *, qint64 c, qint64 r) override
    {
        auto it = background.find({c, r});
        return it == background.end() ? QColor() : it->second;
    }
    std::optional<double> setWidthForColumn(QZTableGrid *, qint64) override { return extraWidth; }
    // The cells the source gives for single rows, by (column, row).
    std::map<std::pair<qint64, qint64>, std::shared_ptr<QZTableGridCell>> rowCells;
    std::shared_ptr<QZTableGridCell> dataCellForColumn(QZTableGrid *, qint64 c, qint64 r) override
    {
        auto it = rowCells.find({c, r});
        return it == rowCells.end() ? nullptr : it->second;
    }
    std::optional<QString> headerStringForColumn(QZTableGrid *, qint64 c) override
    {
        auto it = headers.find(c);
        if (it == headers.end())
            return std::nullopt;
        return it->second;
    }

    // Edits are stored (and so allowed) only when storesValues is set.
    struct StoredValue
    {
        QVariant value;
        qint64 column;
        qint64 row;
    };
    bool storesValues = false;
    std::vector<StoredValue> stored;
    bool implementsSetObjectValue() const override { return storesValues; }
    void setObjectValue(QZTableGrid *, const QVariant &v, qint64 c, qint64 r) override { stored.push_back({v, c, r}); }
};

// Widths {80, 90} give columns c0 and c1 titled T0 and T1; an empty vector gives an empty list,
// not null. Only the current width is set, so any limits are the column's own defaults.
inline qz::QZGridColumnList makeGridColumns(const std::vector<double> &widths)
{
    auto list = std::make_shared<qz::QZGridColumnArray>();
    for (size_t i = 0; i < widths.size(); ++i) {
        auto column = std::make_shared<QZGridColumn>(QStringLiteral("c%1").arg(i));
        column->setTitle(QStringLiteral("T%1").arg(i));
        column->setCurrentWidth(widths[i]);
        list->push_back(column);
    }
    return list;
}

// The content view painted into an image first filled with `fill`.
inline QImage renderGridContent(QZTableGrid &grid, const QColor &fill = QColor(255, 0, 255))
{
    // The viewport leaves the header out: y 0 is the top of the visible content, and row 3 starts
    // at 72 when nothing is scrolled and rows are 24 high.
    QWidget *view = grid.viewport();
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it needs a fill; the strong default colour makes a
    // spot the view leaves unpainted stand out.
    image.fill(fill);
    view->render(&image);
    return image;
}

// A delegate that writes every callback into `calls`, in order, and answers
// the selection and edit questions as the test sets them.
class GridRecordingDelegate : public QZTableGridDelegate
{
public:
    QStringList calls;
    // Unset: the method is not implemented.
    std::function<std::optional<qz::QZIndexSet>(const qz::QZIndexSet &)> columnAnswer;
    std::function<std::optional<qz::QZIndexSet>(const qz::QZIndexSet &)> rowAnswer;
    std::optional<bool> allowEditing;
    std::vector<qz::QZSortDescriptor> lastOldDescriptors;

    // Claims all three, so setDelegate registers this delegate for each of them.
    unsigned implementedNotifications() const override { return DidChangeSelection | DidMoveColumns | DidMoveRows; }
    void tableGridDidChangeSelection(const QZNotification &) override { calls << QStringLiteral("selectionChanged"); }
    void tableGridDidMoveColumns(const QZNotification &) override { calls << QStringLiteral("movedColumns"); }
    void tableGridDidMoveRows(const QZNotification &) override { calls << QStringLiteral("movedRows"); }
    std::optional<qz::QZIndexSet> willSelectColumnsAtIndexPath(QZTableGrid *, const qz::QZIndexSet &proposed) override
    {
        // Logged before the answer is looked up, so the call shows even when nothing is answered.
        calls << QStringLiteral("willSelectColumns");
        // An unset function and a function that returns nullopt look the same to the grid; an
        // empty set is a real answer.
        return columnAnswer ? columnAnswer(proposed) : std::nullopt;
    }
    std::optional<qz::QZIndexSet> willSelectRowsAtIndexPath(QZTableGrid *, const qz::QZIndexSet &proposed) override
    {
        calls << QStringLiteral("willSelectRows");
        return rowAnswer ? rowAnswer(proposed) : std::nullopt;
    }
    void didMouseDoubleClick(QZTableGrid *, QMouseEvent *) override { calls << QStringLiteral("doubleClick"); }
    void didMouseClick(QZTableGrid *, QMouseEvent *) override { calls << QStringLiteral("click"); }
    void didRightMouseDown(QZTableGrid *, QMouseEvent *) override { calls << QStringLiteral("rightMouseDown"); }
    void sortDescriptorsDidChange(QZTableGrid *, const std::vector<qz::QZSortDescriptor> &old, qint64 column) override
    {
        // The list comes in by reference, so a copy is kept; the next sort change overwrites it.
        lastOldDescriptors = old;
        calls << QStringLiteral("sortChanged:%1").arg(column);
    }
    void didClickGridColumn(QZTableGrid *, QZGridColumn *) override { calls << QStringLiteral("clickedColumn"); }
    void resizeColumnWithIndex(QZTableGrid *, qint64 column) override
    {
        calls << QStringLiteral("resized:%1").arg(column);
    }
    std::optional<bool> shouldEditColumn(QZTableGrid *, qint64 column, qint64 row) override
    {
        calls << QStringLiteral("shouldEdit:%1:%2").arg(column).arg(row);
        return allowEditing;
    }
};

} // namespace qz::test
