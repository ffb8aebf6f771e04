/*
 * Works out the chart panel's decisions from plain values, with no state kept between calls. The
 * panel passes in its current row, rows or button position and acts on the result; an empty
 * optional means there is nothing to do.
 */
#include "trade/chartpanel/QZTradeChartsLogic.h"

QString QZTradeChartsLogic::rangeOfString(const QString &securityCode)
{
    QString code = securityCode;
    // A suffix is cut at its first occurrence, with whatever follows it; an absent one gives -1
    // and leaves the code whole.
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = code.indexOf(QLatin1String(suffix));
        if (at >= 0)
            code.truncate(at);
    }
    return code;
}

QZStockItem QZTradeChartsLogic::defaultStock()
{
    return QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                     QStringLiteral("10000"));
}

std::optional<int> QZTradeChartsLogic::moveUp(int selectRow, int rows)
{
    if (selectRow > 0 && selectRow < rows)
        return selectRow - 1;
    return std::nullopt;
}

std::optional<int> QZTradeChartsLogic::moveDown(int selectRow, int rows)
{
    if (selectRow >= 0 && selectRow < rows - 1)
        return selectRow + 1;
    return std::nullopt;
}

std::optional<QZSearchStockData> QZTradeChartsLogic::enterRow(const QList<QZSearchStockData> &rows,
                                                              const std::optional<QZSearchStockData> &reached,
                                                              int selectRow)
{
    if (rows.isEmpty())
        return std::nullopt;
    // On row 0 an item reached earlier is ignored, as it may come from a previous result list.
    if (reached && !reached->code().isEmpty() && selectRow != 0)
        return reached;
    return rows.first();
}

QZStockItem QZTradeChartsLogic::stockOfRow(const QZSearchStockData &row)
{
    const QString name = row.cnName().isEmpty() ? row.enName() : row.cnName();
    return QZStockItem::itemWithCode(row.code(), name, row.dataType());
}

QPointF QZTradeChartsLogic::stylePopOrigin(const QRectF &buttonOnScreen, double screenWidth)
{
    double x = buttonOnScreen.left();
    // On a 1920 wide screen a button at 1800 would end the pop-up at 2020, so it starts at 1580
    // instead.
    if (buttonOnScreen.left() + kStylePopWidth > screenWidth)
        x -= kStylePopWidth;
    return QPointF(x, buttonOnScreen.bottom());
}
