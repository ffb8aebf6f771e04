#include "session/QZStockItem.h"

// Placeholder bodies; the flat watchlist store is being written.

QList<QZStockItem> &QZStockItem::itemQueryOptional()
{
    static QList<QZStockItem> cache;
    return cache;
}

void QZStockItem::saveDataArray(const QList<QZStockItem> &) {}
bool QZStockItem::isExist(const QString &) { return false; }
void QZStockItem::addStock(const QZStockItem &) {}
void QZStockItem::removeStock(const QZStockItem &) {}
void QZStockItem::removeOptional(const QStringList &) {}
void QZStockItem::exchangeObjectAtIndex(int, int) {}
void QZStockItem::clearOptional() {}
void QZStockItem::noticeHqPeremissionChanged() {}
void QZStockItem::dropOptionalCache() {}
QString QZStockItem::optionalArchivePath() { return QString(); }
