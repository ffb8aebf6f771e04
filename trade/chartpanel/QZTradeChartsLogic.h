#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The chart panel of a trade card without its widgets: the rules of its
// search box (the arrow keys, Return, the stock a row becomes), the code it
// shows, where the style pop-up hangs and which chart a style shows.
class QZTradeChartsLogic
{
public:
    QZTradeChartsLogic() = delete;

    static constexpr double kStripHeight = 30;
    static constexpr double kStylePopWidth = 220;
    static constexpr double kStylePopHeight = 120;
    static constexpr double kResultPopWidth = 340;
    static constexpr double kResultPopHeight = 225;

    // The chart kinds of the two styles: 0 time-share, 1 day K-line.
    static constexpr qint64 kTimeShareKind = 0;
    static constexpr qint64 kDayKind = 2;
    // Whether a style shows the day K-line (any style but 0 does).
    static bool showsDayView(qint64 selectIndex) { return selectIndex != 0; }

    // "00700.HK" → "00700", "600000.SH" → "600000"; a lower-case .sh or .sz
    // and a US code stay as they are.
    static QString rangeOfString(const QString &securityCode);
    // The default stock of a panel that loads without one.
    static QZStockItem defaultStock();

    // The row the arrow keys reach from `selectRow` among `rows`, if any.
    static std::optional<int> moveUp(int selectRow, int rows);
    static std::optional<int> moveDown(int selectRow, int rows);
    // Return: the row last reached with the arrows when it has a code and
    // the list is not on its first row, else the first row; none without rows.
    static std::optional<QZSearchStockData> enterRow(const QList<QZSearchStockData> &rows,
                                                     const std::optional<QZSearchStockData> &reached,
                                                     int selectRow);
    // The stock a chosen row stands for; no Chinese name falls back to the English one.
    static QZStockItem stockOfRow(const QZSearchStockData &row);

    // Top-left corner (screen, y down) of the style pop-up under the button:
    // to the left by its width when it would cross the screen's right edge.
    static QPointF stylePopOrigin(const QRectF &buttonOnScreen, double screenWidth);
};
