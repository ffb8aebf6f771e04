#pragma once

#include "TradingMessages.pb.h"
#include "trade/orders/QZTradeListGrid.h"

#include <QList>
#include <QString>

// What the history's two grids show: their column sets and the text of a
// cell, apart from the widgets.
class QZHistoryOrderCells
{
public:
    enum class Tint { Text, Buy, Sell };
    struct Cell
    {
        // Null: the cell gets no value (blank).
        QString text;
        Tint tint = Tint::Text;
        friend bool operator==(const Cell &, const Cell &) = default;
    };

    // Ten columns for every market.
    static const QList<QZTradeListGrid::ColumnRule> &orderColumns();
    // Fourteen for Hong Kong (0), thirteen for the US (2), none otherwise.
    static QList<QZTradeListGrid::ColumnRule> dealColumns(int markType);
    // The limits and alignment an identifier has in either grid.
    static QZTradeListGrid::ColumnRule specFor(const QString &identifier, int width);

    // today is today's date written "yy-MM-dd".
    static Cell orderCell(const QString &identifier, const OrderVo &row, int markType,
                          const QString &today);
    static Cell dealCell(const QString &identifier, const OrderVo &row);
};
