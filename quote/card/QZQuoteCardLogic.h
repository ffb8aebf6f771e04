#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>

#include <optional>

namespace qz {

// The quote card's rules that need no widget: its copy entry, when 粘贴 is
// offered, the search list's arrow keys and picks, and where its pop-ups open.
class QZQuoteCardLogic
{
public:
    QZQuoteCardLogic() = delete;

    static const QString kClassName;        // "QZQuoteVC"
    static const QString kPasteboardName;   // "DealClipboard"
    static const QString kClipboardNotice;  // "DealClipboardName"
    static const QString kRemoveNotice;     // "tradeRemoveSubViewNotification"
    static constexpr double kStylePopWidth = 340;
    static constexpr double kStylePopHeight = 230;
    static constexpr double kSearchPopWidth = 340;
    static constexpr double kSearchPopHeight = 200;

    // The card's panel entry: [class, [x, y, w, h], stock, market, layout];
    // the view plus 2 pt a side, centred on the host (the view two levels
    // up). A card without a security copies an empty stock, so its paste
    // gives a card without one.
    static QVariantList panelEntry(const QSizeF &viewSize, const QSizeF &hostSize,
                                   const std::optional<QZStockItem> &stock, qint64 marketType,
                                   qint64 selectIndex);
    // 粘贴 only after a copy of a quote card.
    static bool pasteEnabled(const QString &pasteboardString) { return pasteboardString == kClassName; }

    // The highlighted row after an arrow key, or none when it stays.
    static std::optional<int> moveUp(int selectRow, int rows);
    static std::optional<int> moveDown(int selectRow, int rows);
    // Return: the row reached by the arrows under its Chinese name, unless
    // the highlight is on the first row; else the first row.
    static std::optional<QZStockItem> enterPick(const QList<QZSearchStockData> &rows,
                                                const std::optional<QZSearchStockData> &enertItem,
                                                int selectRow);
    // A click: the row under its Chinese name, its English one without.
    static QZStockItem clickPick(const QZSearchStockData &row);

    // Qt screen measure: the picker's top-left at the button's left and
    // bottom, moved left by its width when it would pass the screen's right.
    static QPointF stylePopOrigin(const QRectF &buttonOnScreen, double screenWidth);
    // The result list: 5 left of the field, at its bottom edge.
    static QPointF searchPopOrigin(const QRectF &fieldOnScreen);
};

} // namespace qz
