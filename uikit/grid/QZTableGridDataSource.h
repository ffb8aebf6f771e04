#pragma once

#include "uikit/grid/QZIndexSet.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <optional>

class QDropEvent;
class QMimeData;
class QZTableGrid;
class QZTableGridCell;

// What a QZTableGrid shows. Every method is optional: an empty optional (or a
// false flag) means "not implemented", and the grid then falls back as for a
// missing method. An invalid colour or a null cell means "none".
//
// A column drop reorders the grid's gridColumns (the screen's own list)
// before moveColumns is asked, and a false answer leaves them so: a data
// source refusing a move puts its columns back itself.
class QZTableGridDataSource
{
public:
    virtual ~QZTableGridDataSource() = default;

    // Missing: no rows.
    virtual std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid)
    {
        (void)grid;
        return std::nullopt;
    }
    // Missing: the number of grid columns.
    virtual std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid)
    {
        (void)grid;
        return std::nullopt;
    }
    // Missing: no frozen columns.
    virtual std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid)
    {
        (void)grid;
        return std::nullopt;
    }
    // The value of a cell; a null QVariant shows the empty text. Missing: the
    // grid logs a warning and shows the empty text.
    virtual std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row)
    {
        (void)grid;
        (void)column;
        (void)row;
        return std::nullopt;
    }
    // A cell drawing this one value; null: the column's own cell.
    virtual std::shared_ptr<QZTableGridCell> dataCellForColumn(QZTableGrid *grid, qint64 column, qint64 row)
    {
        (void)grid;
        (void)column;
        (void)row;
        return nullptr;
    }
    // Asked for cells that neither blink nor lie in a selected row.
    virtual QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row)
    {
        (void)grid;
        (void)column;
        (void)row;
        return QColor();
    }
    // A paint is about to ask for the colours and values of the row's cells:
    // colours are asked for the whole row before the first value, so a data
    // source whose values decide colours (a blink) decides them here.
    virtual void tableGridWillDrawRow(QZTableGrid *grid, qint64 row)
    {
        (void)grid;
        (void)row;
    }

    // Asked first for every cell drawn; a valid colour wins over everything.
    virtual QColor blinkBgColorForColumn(QZTableGrid *grid, qint64 column, qint64 row)
    {
        (void)grid;
        (void)column;
        (void)row;
        return QColor();
    }
    // Whether setObjectValue is implemented; editing needs it.
    virtual bool implementsSetObjectValue() const { return false; }
    virtual void setObjectValue(QZTableGrid *grid, const QVariant &value, qint64 column, qint64 row)
    {
        (void)grid;
        (void)value;
        (void)column;
        (void)row;
    }
    // The width of a column beyond the grid's columns. Missing: 60.
    virtual std::optional<double> setWidthForColumn(QZTableGrid *grid, qint64 column)
    {
        (void)grid;
        (void)column;
        return std::nullopt;
    }
    // Missing: the column's title, or a letter for a column beyond the models.
    virtual std::optional<QString> headerStringForColumn(QZTableGrid *grid, qint64 column)
    {
        (void)grid;
        (void)column;
        return std::nullopt;
    }
    // Missing: the row number counted from 1.
    virtual std::optional<QString> headerStringForRow(QZTableGrid *grid, qint64 row)
    {
        (void)grid;
        (void)row;
        return std::nullopt;
    }

    // ---- Dragging columns and rows, and drops of other data ---------------
    // A column drag is about to start with the selected columns; the data
    // source may add its own formats to the drag's data. Missing or false:
    // no drag.
    virtual std::optional<bool> writeColumnsWithIndexes(QZTableGrid *grid, const qz::QZIndexSet &columns,
                                                        QMimeData *data)
    {
        (void)grid;
        (void)columns;
        (void)data;
        return std::nullopt;
    }
    // On every drag update of this grid's columns. Missing: refused.
    virtual std::optional<bool> canMoveColumns(QZTableGrid *grid, const qz::QZIndexSet &columns, qint64 toIndex)
    {
        (void)grid;
        (void)columns;
        (void)toIndex;
        return std::nullopt;
    }
    // Whether moveColumns is implemented; without it a column drop is refused.
    virtual bool implementsMoveColumns() const { return false; }
    // Columns were dropped before `toIndex`. The grid has already reordered
    // gridColumns and leaves them so whatever the answer: a data source
    // answering false puts its columns back itself.
    virtual bool moveColumns(QZTableGrid *grid, const qz::QZIndexSet &columns, qint64 toIndex)
    {
        (void)grid;
        (void)columns;
        (void)toIndex;
        return false;
    }
    // The same for rows; the rows live here, so the grid moves none itself.
    virtual std::optional<bool> writeRowsWithIndexes(QZTableGrid *grid, const qz::QZIndexSet &rows, QMimeData *data)
    {
        (void)grid;
        (void)rows;
        (void)data;
        return std::nullopt;
    }
    virtual std::optional<bool> canMoveRows(QZTableGrid *grid, const qz::QZIndexSet &rows, qint64 toIndex)
    {
        (void)grid;
        (void)rows;
        (void)toIndex;
        return std::nullopt;
    }
    // Missing: refused.
    virtual std::optional<bool> moveRows(QZTableGrid *grid, const qz::QZIndexSet &rows, qint64 toIndex)
    {
        (void)grid;
        (void)rows;
        (void)toIndex;
        return std::nullopt;
    }
    // A drag of other data over the cell (column, row), either NotFound when
    // none; the event's position is in the grid's coordinates. Qt::IgnoreAction
    // refuses; missing: no drop of other data.
    virtual std::optional<Qt::DropAction> validateDrop(QZTableGrid *grid, const QDropEvent *info, qint64 column,
                                                       qint64 row)
    {
        (void)grid;
        (void)info;
        (void)column;
        (void)row;
        return std::nullopt;
    }
    // Other data dropped on (column, row). Missing: the drop fails.
    virtual std::optional<bool> acceptDrop(QZTableGrid *grid, const QDropEvent *info, qint64 column, qint64 row)
    {
        (void)grid;
        (void)info;
        (void)column;
        (void)row;
        return std::nullopt;
    }
};
