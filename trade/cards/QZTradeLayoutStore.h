#pragma once

#include "session/records/QZStockItem.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QZGridColumn;

// The panel layout of every trade card, kept as one value under
// "dealControlVC" in the member's preferences: a list of card entries
// {"selectIndex", "control"}, each "control" a list of panel entries
// [class name, [x, y, w, h], {"code", "name", "dataType"}, market type,
// style, (saved columns)]. Every operation reads the whole value, changes a
// copy and writes the whole value back once, so no two writers interleave.
// A card position without an entry, or a panel position the entry does not
// hold, changes nothing and writes nothing. Main thread only.
class QZTradeLayoutStore
{
public:
    static const QString kKey; // "dealControlVC"

    // Where the value lives; the member's preferences by default.
    struct Backend
    {
        std::function<QVariant()> read;
        std::function<void(const QVariant &)> write;
    };

    QZTradeLayoutStore();
    explicit QZTradeLayoutStore(Backend backend);

    // The whole value, as stored (or the default before the first write).
    QVariantList value() const;
    // One card's entry; empty when the value has none at that position.
    QVariantMap cardEntry(qint64 card) const;
    bool hasCard(qint64 card) const;

    // A frame was selected (clicked) or the background was clicked (not):
    // clicked moves panel `index` to the end with the frame and selects it;
    // not clicked clears the selection. Returns whether it wrote.
    bool saveSubViewFrame(qint64 card, qint64 index, const QRectF &frame, bool isSubViewClick);
    // A panel from the module bar or a paste: appended with the default stock
    // and selected.
    bool saveAddSubViewAction(qint64 card, const QString &className, const QRectF &frame,
                              qint64 marketType, qint64 panelStyle);
    // A panel's stock and style; a negative style is written only when
    // writeNegativeStyle (the Hong Kong card keeps the stored one).
    bool saveSubViewSelectIndex(qint64 card, qint64 index, qint64 style,
                                const std::optional<QZStockItem> &stockItem,
                                bool writeNegativeStyle);
    // After the card removed the panel: drops its entry and repairs the
    // selection. Returns whether the selection moved to the new last panel
    // (the card then highlights its last frame).
    bool removeSubViewPerAction(qint64 card, qint64 index);
    // The grid columns of a positions panel (one list) and of an orders
    // panel (today's orders and deals, condition orders, history orders and
    // deals); an empty list keeps the stored one of that grid. cutToSix: the
    // US and custom cards first cut the entry to six slots.
    bool savePositionsColumns(qint64 card, qint64 index, const QVariantList &columns, bool cutToSix);
    struct OrderColumns
    {
        QVariantList todayOrders, todayDeals, condition, historyOrders, historyDeals;
    };
    bool saveOrderColumns(qint64 card, qint64 index, const OrderColumns &columns, bool cutToSix);

    // The trading page's card entries.
    void addNewCurrentView(bool add);
    void removeCard(qint64 position);

    static QVariantList saveListTableAttribute(const QList<const QZGridColumn *> &columns);
    static QVariantMap stockSlot(const QZStockItem &stock);
    static QZStockItem defaultStock();
    // [x, y, w, h] rounded to single precision, as the cards write them.
    static QVariantList frameSlot(const QRectF &frame);
    static QRectF frameOf(const QVariantList &panelEntry);

private:
    // Reads the value, hands card `card`'s entry to edit (false: leave
    // unchanged) and writes the value back when edit returned true.
    bool editCard(qint64 card, const std::function<bool(QVariantMap &)> &edit);
    void write(const QVariantList &value);

    Backend m_backend;
};
