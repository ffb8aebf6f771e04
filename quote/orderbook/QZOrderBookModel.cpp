/*
 * Turns snapshot answers and pushed items into the two level lists. The caller applies a push in
 * steps: fillEmptySide takes it whole when the side is empty, otherwise merged returns a combined
 * copy for an item and replace stores it. That split lets the caller decide when a changed level
 * is drawn.
 */
#include "quote/orderbook/QZOrderBookModel.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"

#include <limits>

namespace qz {

namespace {

QString orderBookTextOr(const std::string &text, const QString &stored)
{
    return text.empty() ? stored : QString::fromStdString(text);
}

} // namespace

void QZOrderBookModel::applySnapshot(const HqLevelListDataResponse &answer)
{
    m_preClosePrice = QString::fromStdString(answer.precloseprice());
    // The loops below append, so without clearing first the old levels would stay in front of the
    // new ones.
    m_bids.clear();
    m_asks.clear();
    for (const HqLevelDataVO &level : answer.data().asklevellist())
        m_asks.append(FiveLevModel::fromLevel(level));
    for (const HqLevelDataVO &level : answer.data().bidlevellist())
        m_bids.append(FiveLevModel::fromLevel(level));
}

// Leaves m_preClosePrice as it was.
void QZOrderBookModel::clear()
{
    m_bids.clear();
    m_asks.clear();
}

int QZOrderBookModel::levelOf(const OrderBookItemNotify &item)
{
    // Read wide: a pushed level may be any number the server writes.
    bool ok = false;
    // The range is checked before the cast: 4294967297 gives 0 here, where a plain cast to int
    // could wrap to 1.
    const qint64 level = QString::fromStdString(item.pricelevel()).trimmed().toLongLong(&ok);
    return ok && level >= 1 && level <= std::numeric_limits<int>::max() ? int(level) : 0;
}

std::optional<FiveLevModel> QZOrderBookModel::merged(Side side, const OrderBookItemNotify &item) const
{
    const int position = levelOf(item) - 1;
    const QList<FiveLevModel> &list = levels(side);
    // levelOf's 0 arrives here as -1 and is refused.
    if (position < 0 || position >= list.size())
        return std::nullopt;
    const FiveLevModel &stored = list.at(position);
    FiveLevModel m;
    m.price = orderBookTextOr(item.price(), stored.price);
    m.priceLevel = orderBookTextOr(item.pricelevel(), stored.priceLevel);
    m.aggregateQuantity = orderBookTextOr(item.quantity(), stored.aggregateQuantity);
    m.numberOfOrders = orderBookTextOr(item.numberoforders(), stored.numberOfOrders);
    return m;
}

bool QZOrderBookModel::fillEmptySide(const OrderBookFullNotify &push)
{
    QList<FiveLevModel> &list = levels(sideOf(push.side()));
    if (!list.isEmpty())
        return false;
    for (const OrderBookItemNotify &item : push.orderbookitemnotifylist())
        list.append(FiveLevModel::fiveLevModelFrom(item));
    return true;
}

// A position outside the side is ignored; this never grows the list.
void QZOrderBookModel::replace(Side side, int position, const FiveLevModel &level)
{
    QList<FiveLevModel> &list = levels(side);
    if (position >= 0 && position < list.size())
        list[position] = level;
}

} // namespace qz
