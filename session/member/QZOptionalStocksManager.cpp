#include "session/member/QZOptionalStocksManager.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "platform/QZClock.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "protocol/Request.h"
#include "session/QZSessionLog.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDir>
#include <QTimeZone>


QZOptionalStocksManager::QZOptionalStocksManager(QObject *parent)
    : QObject(parent), m_lastModifiedDate(distantPast())
{}

// The notification centres drop a destroyed observer's registrations by
// themselves.
QZOptionalStocksManager::~QZOptionalStocksManager() = default;

QDateTime QZOptionalStocksManager::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

void QZOptionalStocksManager::addStcokRequest(const QZStockItem &item)
{
    m_lastModifiedDate = QZClock::shared()->now();
    OptStockAddRequest request;
    request.set_addstocks(QStringLiteral("%1|%2|%3")
                              .arg(item.securityCode(), item.name(), item.dataType())
                              .toStdString());
    sendOptStockRequest(OptStockAddRequestMsgType, request);
}

void QZOptionalStocksManager::removeStcokRequest(const QZStockItem &item)
{
    m_lastModifiedDate = QZClock::shared()->now();
    OptStockDelRequest request;
    request.set_deletecodes(
        QStringLiteral("%1|%2").arg(item.securityCode(), item.dataType()).toStdString());
    sendOptStockRequest(OptStockDelRequestMsgType, request);
}

void QZOptionalStocksManager::sendOptStockRequest(int requestMsgType,
                                                  const google::protobuf::Message &message)
{
    // A refusal (a full watchlist, say) leaves the change pending; the path
    // logs it.
    qz::Request::send<google::protobuf::Empty>(
        this, qz::Request::Connection::Platform, RequestMsgType(requestMsgType), &message,
        [this](const google::protobuf::Empty &) { pbOptStockUpdateCallback(); },
        {.sockets = m_sockets});
}

void QZOptionalStocksManager::pbOptStockUpdateCallback()
{
    m_lastModifiedDate = distantPast();
}

void QZOptionalStocksManager::noticeHqPeremissionChanged()
{
    m_dataArray = QZStockItem::readOptionalArchive(QZStockItem::optionalArchivePath());
    // The next read filters the file again with the right as it is now. The
    // cache holds what the file holds, less the filtered entries, so nothing
    // is lost.
    QZStockItem::dropOptionalCache();
}

void QZOptionalStocksManager::clearOptional()
{
    m_dataArray.clear();
}

QList<QZStockItem> &QZOptionalStocksManager::itemQueryOptional()
{
    return QZStockItem::itemQueryOptional();
}

// The list that adds and removes change, so a search row's button follows an
// add at once.
bool QZOptionalStocksManager::isExist(const QString &securityCode) const
{
    return QZStockItem::isExist(securityCode);
}

bool QZOptionalStocksManager::codeIsExist(const QString &securityCode) const
{
    return !securityCode.isEmpty() && QZStockItem::isExist(securityCode);
}

void QZOptionalStocksManager::addStock(const QZStockItem &item)
{
    QZStockItem::addStock(item);
}

void QZOptionalStocksManager::removeStock(const QZStockItem &item)
{
    QZStockItem::removeStock(item);
}

void QZOptionalStocksManager::popOptionalGroupWindowWithStock(const QZStockItem &item,
                                                              qint64 type) const
{
    // The dialog is a screen above this layer: the main window hosts it.
    QZMainWindowHook::popOptionalGroupWindowWithStock(item, type);
}

QString QZOptionalStocksManager::systemGroupArchivePath()
{
    return QDir(CommonTools::userAppSupportPath()).filePath(QLatin1String(kSystemGroupArchiveName));
}

QVariantMap QZOptionalStocksManager::getSystemGroupDictFromUserPath() const
{
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithFile(systemGroupArchivePath());
    if (root.typeId() != QMetaType::QVariantMap)
        return {};
    return root.toMap();
}

void QZOptionalStocksManager::addSystemGroup(const QString &name, const QString &groupId)
{
    m_systemDictM.insert(name, groupId);
}

void QZOptionalStocksManager::archiveOptionalStocks()
{
    // saveDataArray copies the list before it rebinds the cache.
    QZStockItem::saveDataArray(QZStockItem::itemQueryOptional());
    // Before any group answer of this run the map is empty; the file's map
    // then stays, as its readers fall back on it.
    const QVariantMap groups = m_systemDictM.isEmpty() ? getSystemGroupDictFromUserPath() : m_systemDictM;
    if (!QZKeyedArchiver::archiveRootObject(groups, systemGroupArchivePath()))
        qCWarning(lcSession, "the watchlist groups file was not written; the next save tries again");
}
