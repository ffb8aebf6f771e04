#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <optional>

class QZTableGrid;
class QZTableGridCell;

// What a QZTableGrid shows. Every method is optional: an empty optional (or a
// false flag) means "not implemented", and the grid then falls back as for a
// missing method. An invalid colour or a null cell means "none".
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
};
