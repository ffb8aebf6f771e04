/*
 * Turns each change to a card's panels into one read, edit and write of the stored layout value.
 * The methods that change a panel pass a lambda to editCard, which finds the card's entry, lets
 * the lambda alter a copy and writes only if it returns true; adding or removing a whole card goes
 * through value and write directly. Nothing is cached between calls, so several stores on the same
 * backend see each other's changes. Panels are addressed by position alone, so a caller's panel
 * list must keep the same order as the stored "control" list.
 */
#include "trade/cards/QZTradeLayoutStore.h"

#include "common/QZPreferenceManager.h"
#include "uikit/grid/QZGridColumn.h"

namespace {

const QString kLayoutSelectIndex = QStringLiteral("selectIndex");
const QString kLayoutControl = QStringLiteral("control");

// Rounds to float but stores a double, so 0.1 is kept as about 0.100000001. frameOf narrows the
// same way, so a frame that went through frameSlot reads back with equal coordinates.
QVariant layoutSingle(double v)
{
    return QVariant(double(float(v)));
}

} // namespace

const QString QZTradeLayoutStore::kKey = QStringLiteral("dealControlVC");

// The lambdas hold no state and look kKey up when they run, so all stores built this way work on
// the same preference value.
QZTradeLayoutStore::QZTradeLayoutStore()
    : QZTradeLayoutStore(Backend{
          [] { return QZPreferenceManager::getPreferenceValueByKey(kKey); },
          [](const QVariant &v) { QZPreferenceManager::setPreferenceValue(v, kKey); }})
{
}

QZTradeLayoutStore::QZTradeLayoutStore(Backend backend) : m_backend(std::move(backend)) {}

QVariantList QZTradeLayoutStore::value() const
{
    // A missing reader, or a value that isn't a list, gives an empty list, which the callers treat
    // as having no cards.
    return m_backend.read ? m_backend.read().toList() : QVariantList();
}

QVariantMap QZTradeLayoutStore::cardEntry(qint64 card) const
{
    const QVariantList all = value();
    if (card < 0 || card >= all.size())
        return {};
    return all.at(card).toMap();
}

bool QZTradeLayoutStore::hasCard(qint64 card) const
{
    return card >= 0 && card < value().size();
}

void QZTradeLayoutStore::write(const QVariantList &value)
{
    if (m_backend.write)
        m_backend.write(value);
}

// False means that the card has no entry or that edit refused; in both cases the altered copy is
// dropped and the backend isn't written.
bool QZTradeLayoutStore::editCard(qint64 card, const std::function<bool(QVariantMap &)> &edit)
{
    QVariantList all = value();
    if (card < 0 || card >= all.size())
        return false;
    QVariantMap entry = all.at(card).toMap();
    if (!edit(entry))
        return false;
    all[card] = entry;
    write(all);
    return true;
}

QVariantList QZTradeLayoutStore::frameSlot(const QRectF &frame)
{
    return {layoutSingle(frame.x()), layoutSingle(frame.y()), layoutSingle(frame.width()),
            layoutSingle(frame.height())};
}

// A missing or short frame slot reads as zeros, so an entry without a frame gives an empty
// rectangle at the origin.
QRectF QZTradeLayoutStore::frameOf(const QVariantList &panelEntry)
{
    const QVariantList f = panelEntry.value(1).toList();
    return QRectF(float(f.value(0).toDouble()), float(f.value(1).toDouble()),
                  float(f.value(2).toDouble()), float(f.value(3).toDouble()));
}

// Only these three fields are stored; anything else the stock item holds is not kept in the
// layout.
QVariantMap QZTradeLayoutStore::stockSlot(const QZStockItem &stock)
{
    return {{QStringLiteral("code"), stock.securityCode()},
            {QStringLiteral("name"), stock.name()},
            {QStringLiteral("dataType"), stock.dataType()}};
}

QZStockItem QZTradeLayoutStore::defaultStock()
{
    return QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                     QStringLiteral("10000"));
}

bool QZTradeLayoutStore::saveSubViewFrame(qint64 card, qint64 index, const QRectF &frame,
                                          bool isSubViewClick)
{
    return editCard(card, [&](QVariantMap &entry) {
        // Clearing the selection needs neither index nor frame, so it succeeds even when index
        // names no panel.
        if (!isSubViewClick) {
            entry.insert(kLayoutSelectIndex, -1);
            return true;
        }
        QVariantList control = entry.value(kLayoutControl).toList();
        if (index < 0 || index >= control.size())
            return false;
        // Taking the panel out and appending it again changes positions: with [A, B, C] and index
        // 0 the list becomes [B, C, A] and selectIndex becomes 2. The caller has to reorder its
        // own lists the same way, or later indexes will name the wrong panel.
        QVariantList panel = control.takeAt(index).toList();
        if (panel.isEmpty())
            panel.append(QString());
        while (panel.size() < 2)
            panel.append(QVariant());
        panel[1] = frameSlot(frame);
        // The QVariant wrapper matters: appending a bare QVariantList would add its elements one
        // by one instead of one nested entry.
        control.append(QVariant(panel));
        entry.insert(kLayoutControl, control);
        entry.insert(kLayoutSelectIndex, control.size() - 1);
        return true;
    });
}

bool QZTradeLayoutStore::saveAddSubViewAction(qint64 card, const QString &className,
                                              const QRectF &frame, qint64 marketType,
                                              qint64 panelStyle)
{
    return editCard(card, [&](QVariantMap &entry) {
        QVariantList control = entry.value(kLayoutControl).toList();
        // Whatever stock a pasted panel shows: it reports its own later.
        control.append(QVariant(QVariantList{className, frameSlot(frame), stockSlot(defaultStock()),
                                             marketType, panelStyle}));
        entry.insert(kLayoutControl, control);
        entry.insert(kLayoutSelectIndex, control.size() - 1);
        return true;
    });
}

// Updates the panel in place, so neither its position nor the selection changes. Without a stock
// the stored one stays.
bool QZTradeLayoutStore::saveSubViewSelectIndex(qint64 card, qint64 index, qint64 style,
                                                const std::optional<QZStockItem> &stockItem,
                                                bool writeNegativeStyle)
{
    return editCard(card, [&](QVariantMap &entry) {
        QVariantList control = entry.value(kLayoutControl).toList();
        if (index < 0 || index >= control.size())
            return false;
        QVariantList panel = control.at(index).toList();
        // Padding to five slots makes index 4 valid for the style, even in a shorter entry.
        while (panel.size() < 5)
            panel.append(QVariant());
        if (stockItem)
            panel[2] = stockSlot(*stockItem);
        if (style >= 0 || writeNegativeStyle)
            panel[4] = style;
        control[index] = panel;
        entry.insert(kLayoutControl, control);
        return true;
    });
}

bool QZTradeLayoutStore::removeSubViewPerAction(qint64 card, qint64 index)
{
    // Set inside the lambda, because editCard's own result only tells whether the value was
    // written, not whether the selection moved.
    bool reselect = false;
    editCard(card, [&](QVariantMap &entry) {
        QVariantList control = entry.value(kLayoutControl).toList();
        if (index < 0 || index >= control.size())
            return false;
        control.removeAt(index);
        const qint64 s = entry.value(kLayoutSelectIndex).toLongLong();
        const qint64 left = control.size();
        // left is counted after the removal, so s == left means the last panel was selected and
        // its index is now past the end. With four panels, selection 3 and panel 1 removed, left
        // is 3 and the selection becomes 2, still the same panel.
        if ((s == index || s == left) && left > 0) {
            entry.insert(kLayoutSelectIndex, left - 1);
            reselect = true;
        }
        entry.insert(kLayoutControl, control);
        return true;
    });
    return reselect;
}

bool QZTradeLayoutStore::savePositionsColumns(qint64 card, qint64 index,
                                              const QVariantList &columns, bool cutToSix)
{
    return editCard(card, [&](QVariantMap &entry) {
        QVariantList control = entry.value(kLayoutControl).toList();
        if (index < 0 || index >= control.size())
            return false;
        QVariantList panel = control.at(index).toList();
        if (panel.size() > 5) {
            // Keeps slots 0 to 5 and drops anything behind the columns.
            if (cutToSix)
                panel = panel.mid(0, 6);
            panel[5] = columns;
        } else {
            // Fills up to exactly five slots so that the appended columns land in slot 5, where
            // later saves look for them.
            while (panel.size() < 5)
                panel.append(QVariant());
            panel.append(QVariant(columns));
        }
        control[index] = panel;
        entry.insert(kLayoutControl, control);
        return true;
    });
}

bool QZTradeLayoutStore::saveOrderColumns(qint64 card, qint64 index, const OrderColumns &columns,
                                          bool cutToSix)
{
    return editCard(card, [&](QVariantMap &entry) {
        QVariantList control = entry.value(kLayoutControl).toList();
        if (index < 0 || index >= control.size())
            return false;
        QVariantList panel = control.at(index).toList();
        // Slot 5 of an orders panel holds three items: the today pair, the condition list and the
        // history pair, each pair with orders before deals.
        const QVariantList today{QVariant(columns.todayOrders), QVariant(columns.todayDeals)};
        const QVariantList history{QVariant(columns.historyOrders), QVariant(columns.historyDeals)};
        if (panel.size() > 5) {
            if (cutToSix)
                panel = panel.mid(0, 6);
            QVariantList saved = panel.at(5).toList();
            // A shorter list from an older write grows to three items first.
            while (saved.size() < 3)
                saved.append(QVariant(QVariantList()));
            if (!columns.todayOrders.isEmpty())
                saved[0] = today;
            if (!columns.condition.isEmpty())
                saved[1] = columns.condition;
            if (!columns.historyOrders.isEmpty())
                saved[2] = history;
            panel[5] = saved;
        } else {
            while (panel.size() < 5)
                panel.append(QVariant());
            panel.append(QVariant(QVariantList{today, QVariant(columns.condition), history}));
        }
        control[index] = panel;
        entry.insert(kLayoutControl, control);
        return true;
    });
}

void QZTradeLayoutStore::addNewCurrentView(bool add)
{
    if (!add)
        return;
    QVariantList all = value();
    // The new card starts with no panels and -1 for no selection; its position is the previous
    // number of entries.
    all.append(QVariant(QVariantMap{{kLayoutSelectIndex, -1}, {kLayoutControl, QVariantList()}}));
    write(all);
}

void QZTradeLayoutStore::removeCard(qint64 position)
{
    QVariantList all = value();
    if (position < 0 || position >= all.size())
        return;
    // Later entries move down by one, so a card object behind the removed one must be given its
    // new position before it uses the store again.
    all.removeAt(position);
    write(all);
}

QVariantList QZTradeLayoutStore::saveListTableAttribute(const QList<const QZGridColumn *> &columns)
{
    QVariantList out;
    for (const QZGridColumn *c : columns) {
        // Null columns are skipped; the rest keep the order of the list passed in.
        if (!c)
            continue;
        out.append(QVariant(QVariantMap{{QStringLiteral("colName"), c->title()},
                                        {QStringLiteral("width"), c->currentWidth()},
                                        {QStringLiteral("identif"), c->identifier()}}));
    }
    return out;
}
