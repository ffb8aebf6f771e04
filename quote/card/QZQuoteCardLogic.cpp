/*
 * Works out the values behind the card's copy entry, arrow keys, search picks and pop-up
 * positions. The functions are static and keep no state: each turns the sizes, rows or stock it is
 * given into a result, and where one returns an optional, empty means there is nothing to do.
 * enterPick hands the first row to clickPick, so Return and a click name that row alike.
 */
#include "quote/card/QZQuoteCardLogic.h"

#include <QVariantMap>

namespace qz {

const QString QZQuoteCardLogic::kClassName = QStringLiteral("QZQuoteVC");
const QString QZQuoteCardLogic::kPasteboardName = QStringLiteral("DealClipboard");
const QString QZQuoteCardLogic::kClipboardNotice = QStringLiteral("DealClipboardName");
const QString QZQuoteCardLogic::kRemoveNotice = QStringLiteral("tradeRemoveSubViewNotification");

QVariantList QZQuoteCardLogic::panelEntry(const QSizeF &viewSize, const QSizeF &hostSize,
                                          const std::optional<QZStockItem> &stock, qint64 marketType,
                                          qint64 selectIndex)
{
    // Sizes are cut to whole numbers before centring: a 300 x 400 view in a 1000 x 800 host gives
    // w 304, h 404, x 500 - 152 = 348 and y 400 - 202 = 198.
    const int w = int(viewSize.width() + 4);
    const int h = int(viewSize.height() + 4);
    const int x = int(hostSize.width() * 0.5 - w / 2);
    const int y = int(hostSize.height() * 0.5 - h / 2);
    // Always a text, "" where the card has none.
    const auto text = [](const QString &value) { return value.isNull() ? QString("") : value; };
    const QVariantMap stockSlot{{QStringLiteral("code"), text(stock ? stock->securityCode() : QString())},
                                {QStringLiteral("name"), text(stock ? stock->name() : QString())},
                                {QStringLiteral("dataType"), text(stock ? stock->dataType() : QString())}};
    return QVariantList{kClassName, QVariantList{x, y, w, h}, stockSlot, marketType, selectIndex};
}

std::optional<int> QZQuoteCardLogic::moveUp(int selectRow, int rows)
{
    if (selectRow > 0 && selectRow < rows)
        return selectRow - 1;
    return std::nullopt;
}

std::optional<int> QZQuoteCardLogic::moveDown(int selectRow, int rows)
{
    // With 5 rows, row 3 gives 4 and row 4 gives none; with no rows the limit is -1, so row 0
    // gives none too.
    if (selectRow >= 0 && selectRow < rows - 1)
        return selectRow + 1;
    return std::nullopt;
}

std::optional<QZStockItem> QZQuoteCardLogic::enterPick(const QList<QZSearchStockData> &rows,
                                                       const std::optional<QZSearchStockData> &enertItem,
                                                       int selectRow)
{
    if (rows.isEmpty())
        return std::nullopt;
    // At row 0 the remembered item is passed over, since it may come from an earlier list.
    if (enertItem && !enertItem->code().isEmpty() && selectRow != 0)
        return QZStockItem::itemWithCode(enertItem->code(), enertItem->cnName(), enertItem->dataType());
    return clickPick(rows.first());
}

QZStockItem QZQuoteCardLogic::clickPick(const QZSearchStockData &row)
{
    const QString name = row.cnName().isEmpty() ? row.enName() : row.cnName();
    return QZStockItem::itemWithCode(row.code(), name, row.dataType());
}

QPointF QZQuoteCardLogic::stylePopOrigin(const QRectF &buttonOnScreen, double screenWidth)
{
    double x = buttonOnScreen.left();
    // On a 1920-wide screen a button at 1700 gives 1360; one at 1580 just fits and stays.
    if (x + kStylePopWidth > screenWidth)
        x -= kStylePopWidth;
    return QPointF(x, buttonOnScreen.bottom());
}

QPointF QZQuoteCardLogic::searchPopOrigin(const QRectF &fieldOnScreen)
{
    return QPointF(fieldOnScreen.left() - 5, fieldOnScreen.bottom());
}

} // namespace qz
