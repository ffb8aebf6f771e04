#pragma once

#include "quote/ticks/QZTickRecord.h"

#include <QList>
#include <QSizeF>
#include <QString>

class PerTradeCell;

namespace qz {

// What the ticks panel shows, without a display: the tick list (oldest
// first, never more than the grid holds), the grid of 20-point rows in
// 180-point columns, how answers replace the list and pushes extend it, and
// what each cell reads. The panel widget lays out, paints and asks.
class PerTradeModel
{
public:
    static constexpr double kColumnWidth = 180.0;
    static constexpr double kRowHeight = 20.0;
    static constexpr double kTitleHeight = 24.0;
    // Taken off a Hong Kong multi-column panel for the deal statistics.
    static constexpr double kStatisticsWidth = 180.0;

    struct Grid
    {
        qint64 rowNum = 0;
        qint64 columnNum = 0;
        bool operator==(const Grid &) const = default;
    };

    // What a push did to the list.
    enum class Append {
        Dropped,        // earlier than the newest tick
        Appended,       // the grid is as it was
        ColumnsChanged, // the grid gained or lost columns
    };

    PerTradeModel(qint64 marketType, bool isShowOneCol, bool isHKEdition);

    static Grid gridFor(const QSizeF &viewSize, qint64 marketType, bool isShowOneCol);

    qint64 markType() const { return m_markType; }
    void setMarkType(qint64 markType) { m_markType = markType; }
    bool isShowOneCol() const { return m_isShowOneCol; }
    bool isHKEdition() const { return m_isHKEdition; }

    // The view size of the last layout pass; rows and columns follow it.
    QSizeF currentSize() const { return m_currentSize; }
    void setCurrentSize(const QSizeF &size) { m_currentSize = size; }
    void recalculateRowAndColum();
    qint64 rowNum() const { return m_grid.rowNum; }
    qint64 columnNum() const { return m_grid.columnNum; }
    qint64 capacity() const { return m_grid.rowNum * m_grid.columnNum; }

    const QList<TickRecord> &dataArray() const { return m_dataArray; }
    const QString &preClosePrice() const { return m_preClosePrice; }
    void setPreClosePrice(const QString &price) { m_preClosePrice = price; }
    void clear() { m_dataArray.clear(); }

    // An answer replaces the list: the last ticks that fill the grid, or all
    // of them in as many columns as they need.
    void replaceList(const QList<TickRecord> &ticks);
    // A pushed tick goes at the end unless it is earlier than the newest;
    // past a full grid the grid is measured again and the oldest go.
    Append appendTick(const TickRecord &tick);

    // The rise and fall convention's side images ("ColorSureKey").
    void setInverseSideImages(bool inverse);
    const QString &buyImage() const { return m_buyImage; }

    // Width of the tick columns; the one-column layout's column is the view.
    double columnWidth() const;
    // How far the grid is scrolled to show its right end.
    double scrollToRightOffset(double visibleWidth) const;

    // The tick at column c, row r, or -1 past the end.
    int tickIndex(int column, int row) const;
    // Fills the cell of column c, row r. While flashing, the newest tick's
    // cell takes the rise highlight for an active buy, the fall highlight for
    // an active sell and the page background otherwise.
    void configCell(PerTradeCell &cell, int column, int row, bool flashing) const;

private:
    qint64 m_markType;
    bool m_isShowOneCol;
    bool m_isHKEdition;
    QSizeF m_currentSize;
    Grid m_grid;
    QList<TickRecord> m_dataArray;
    QString m_preClosePrice;
    QString m_buyImage = QStringLiteral("QZStock_zhang");
    QString m_sellImage = QStringLiteral("QZStock_die");
};

} // namespace qz
