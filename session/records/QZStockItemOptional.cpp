/*
 * Keeps the current member's watchlist in memory and in an archive file in that member's folder.
 * Reads go through itemQueryOptional, which binds the cache to the folder and loads the file when
 * the cache is empty. Changes work on a copy of the list and hand it to saveDataArray, which
 * replaces the cache and then writes the file. Adding or removing a single security also tells the
 * member's stocks manager and posts a notification; the bulk changes only save.
 */
#include "session/records/QZStockItem.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "platform/QZNotificationCenter.h"
#include "session/QZSessionLog.h"
#include "session/member/UserModel.h"
#include "session/member/QZOptionalStocksManager.h"

#include <QDir>
#include <QVariantList>

#include <algorithm>

namespace {

// Part of the path of lists already on disk: with any other spelling they would no longer be
// found.
constexpr const char *kQZOptionalArchiveName = "Stcok.archive";

// The flat list of one member. Only the folder it was read from or saved to
// may use it: a read or change under another member's folder starts over from
// that member's file, so no member sees or saves another's list.
struct QZOptionalCache
{
    QList<QZStockItem> items;
    QString folder; // null while the cache belongs to nobody
};

QZOptionalCache &qzOptionalCache()
{
    static QZOptionalCache cache;
    return cache;
}

// Binds the cache to the current member's folder and returns that folder.
QString qzOptionalBindToCurrentMember()
{
    QZOptionalCache &cache = qzOptionalCache();
    const QString folder = CommonTools::userAppSupportPath();
    // The items go before the new folder is recorded, so the cache never holds one member's list
    // under another's folder. An empty cache then makes the next query read the new file.
    if (cache.folder != folder) {
        cache.items.clear();
        cache.folder = folder;
    }
    return folder;
}

QString qzOptionalArchiveIn(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(kQZOptionalArchiveName));
}

// Securities of an unknown market or kind never show; A-shares only with the
// member's A-share right.
bool qzOptionalKeeps(const QZStockItem &item, bool supportAStock)
{
    // The starting values are the ones rejected below, so a data type that judgeMarket leaves
    // undecided is dropped. Market 1 passes only with supportAStock; the other known markets pass
    // without it.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, item.dataType());
    if (market == 3 || stockType == -1)
        return false;
    return market != 1 || supportAStock;
}

void qzOptionalPost(const char *name, const char *key, const QZStockItem &item)
{
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(name), QVariant(),
        QVariantMap{{QLatin1String(key), QVariant::fromValue(item)}});
}

QZOptionalStocksManager *qzOptionalManager()
{
    return UserModel::currentUser()->optionalStocksManager();
}

} // namespace

QString QZStockItem::optionalArchivePath()
{
    return qzOptionalArchiveIn(CommonTools::userAppSupportPath());
}

QList<QZStockItem> QZStockItem::readOptionalArchive(const QString &path)
{
    QList<QZStockItem> items;
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithFile(path);
    // Anything but a list at the root gives an empty result, and an entry that is not a map is
    // skipped without losing the rest.
    if (root.typeId() != QMetaType::QVariantList)
        return items;
    const QVariantList entries = root.toList();
    items.reserve(entries.size());
    for (const QVariant &entry : entries) {
        if (entry.typeId() == QMetaType::QVariantMap)
            items.append(initWithCoder(entry.toMap()));
    }
    return items;
}

QList<QZStockItem> &QZStockItem::itemQueryOptional()
{
    QZOptionalCache &cache = qzOptionalCache();
    const QString folder = qzOptionalBindToCurrentMember();
    // Empty also stands for "not loaded", so a member with an empty watchlist has the file read on
    // each call. The result refers to the cache itself: a later save or change of member alters
    // what the caller sees.
    if (!cache.items.isEmpty())
        return cache.items;
    cache.items = readOptionalArchive(qzOptionalArchiveIn(folder));
    // Dropped entries leave the cache only; the file keeps them until the
    // next save.
    const bool supportAStock = UserModel::currentUser()->whiteList().supportAStock();
    cache.items.removeIf(
        [supportAStock](const QZStockItem &item) { return !qzOptionalKeeps(item, supportAStock); });
    return cache.items;
}

void QZStockItem::saveDataArray(const QList<QZStockItem> &items)
{
    // items may be the cache itself, which binding can empty.
    const QList<QZStockItem> list = items;
    const QString folder = qzOptionalBindToCurrentMember();
    // The cache takes the list before the file is written, so after a failed write the screens
    // still show the new list.
    qzOptionalCache().items = list;
    QVariantList root;
    root.reserve(list.size());
    for (const QZStockItem &item : list)
        root.append(item.encodeWithCoder());
    if (!QZKeyedArchiver::archiveRootObject(root, qzOptionalArchiveIn(folder)))
        qCWarning(lcSession, "the watchlist file was not written; the next save tries again");
}

bool QZStockItem::isExist(const QString &code)
{
    // A null text compares equal to "", so without this test a null code would match an entry
    // archived without a code.
    if (code.isNull())
        return false;
    const QList<QZStockItem> &list = itemQueryOptional();
    return std::any_of(list.cbegin(), list.cend(),
                       [&code](const QZStockItem &item) { return item.securityCode() == code; });
}

void QZStockItem::addStock(const QZStockItem &item)
{
    if (!isValid(item))
        return;
    // The limit is itself an allowed size: the add that reaches it succeeds and the next one is
    // refused.
    if (itemQueryOptional().size() >= kOptionalLimit) {
        QZMainWindowHook::showBMPAlertWindow(
            QStringLiteral("自选列表中的自选数量不能超过200只，请“瘦身”后再添加。"));
        return;
    }
    if (isExist(item.securityCode()))
        return;
    // Only code, name and data type are taken over; an order number or industry code on the
    // caller's handle does not enter the list.
    const QZStockItem added = itemWithCode(item.securityCode(), item.name(), item.dataType());
    QList<QZStockItem> list = itemQueryOptional();
    list.prepend(added);
    if (QZOptionalStocksManager *manager = qzOptionalManager())
        manager->addStcokRequest(added);
    saveDataArray(list);
    // Posted after the save, so a receiver that queries the list already finds the new entry at
    // the front.
    qzOptionalPost(kAddZXStockSuccessNotification, kAddZXStockModelKey, added);
}

void QZStockItem::removeStock(const QZStockItem &item)
{
    // A handle without a code names no security.
    if (item.securityCode().isNull())
        return;
    QList<QZStockItem> list = itemQueryOptional();
    const auto found = std::find_if(list.begin(), list.end(), [&item](const QZStockItem &entry) {
        return entry.securityCode() == item.securityCode();
    });
    if (found == list.end())
        return;
    // Copied before erase, which invalidates the iterator. The request and the notification use
    // this copy because the caller's item may be an element of the cache that the save replaces.
    const QZStockItem removed = *found;
    list.erase(found);
    saveDataArray(list);
    if (QZOptionalStocksManager *manager = qzOptionalManager())
        manager->removeStcokRequest(removed);
    qzOptionalPost(kRemoveZXStockSuccessNotification, kRemoveZXStockModelKey, removed);
}

void QZStockItem::removeOptional(const QStringList &codes)
{
    QList<QZStockItem> list = itemQueryOptional();
    list.removeIf(
        [&codes](const QZStockItem &item) { return codes.contains(item.securityCode()); });
    saveDataArray(list);
}

void QZStockItem::exchangeObjectAtIndex(int index, int withObjectAtIndex)
{
    QList<QZStockItem> list = itemQueryOptional();
    if (index < 0 || index >= list.size() || withObjectAtIndex < 0 ||
        withObjectAtIndex >= list.size())
        return;
    // This moves one entry and shifts those in between; it does not swap two. Moving 0 to 2 in A,
    // B, C, D gives B, C, A, D.
    list.move(index, withObjectAtIndex);
    saveDataArray(list);
}

void QZStockItem::clearOptional()
{
    saveDataArray({});
}

void QZStockItem::noticeHqPeremissionChanged()
{
    const QString folder = qzOptionalBindToCurrentMember();
    // Replaces the list even when the cache is filled, a case in which itemQueryOptional would not
    // read the file.
    qzOptionalCache().items = readOptionalArchive(qzOptionalArchiveIn(folder));
}

void QZStockItem::dropOptionalCache()
{
    QZOptionalCache &cache = qzOptionalCache();
    // Only memory is cleared; the file stays and is loaded again by the next query.
    cache.items.clear();
    cache.folder.clear();
}
