#pragma once

#include "session/records/QZStockItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>

class QZSocketManager;
namespace google::protobuf {
class Message;
}

// The signed-in member's watchlist manager. UserModel makes one and keeps it
// for the whole run. Main thread only.
class QZOptionalStocksManager : public QObject
{
    Q_OBJECT

public:
    explicit QZOptionalStocksManager(QObject *parent = nullptr);
    ~QZOptionalStocksManager() override;

    // Sends request 3 (add, "code|name|dataType") or 2 (remove,
    // "code|dataType") for the security on the platform connection; nothing
    // is reported back. Each marks the list as changed now until the server
    // confirms the change.
    void addStcokRequest(const QZStockItem &item);
    void removeStcokRequest(const QZStockItem &item);
    // Reloads the flat list from the member's "Stcok.archive", unfiltered; a
    // missing or unreadable file gives an empty list.
    void noticeHqPeremissionChanged();
    // Sign-out: forgets the flat list in memory, so the next member starts
    // from an empty one. The member's archive is left as it is; it is the
    // saved watchlist and comes back with the next reload.
    void clearOptional();

    // The flat list as last reloaded; empty at creation.
    const QList<QZStockItem> &dataArray() const { return m_dataArray; }

    // The member's watchlist as every screen reads it: the flat list of
    // QZStockItem, filtered by market and right, newest first. The held list
    // itself, so callers may reorder it in place.
    QList<QZStockItem> &itemQueryOptional();
    // Whether a security of that list has this securityCode; false for a null
    // code (isExist) or an empty one too (codeIsExist).
    bool isExist(const QString &securityCode) const;
    bool codeIsExist(const QString &securityCode) const;
    // Add at the head (at most QZStockItem::kOptionalLimit, else the main
    // window's alert) and remove: request 3 or 2 and the broadcast; an
    // invalid, present or missing security does nothing.
    void addStock(const QZStockItem &item);
    void removeStock(const QZStockItem &item);
    // The group dialog for the security above the main window: type 0 adds
    // it to groups, 1 removes it from them.
    void popOptionalGroupWindowWithStock(const QZStockItem &item, qint64 type) const;

    // The system groups archived in the member's folder
    // ("QZOptionalStockSystemGroupStorage.archive"), name ("全部", "沪深", ...)
    // to group id, read anew on each call; empty when the file is missing,
    // damaged or holds no map.
    QVariantMap getSystemGroupDictFromUserPath() const;
    // The system groups the server has sent; only group answers add to it.
    const QVariantMap &systemDict() const { return m_systemDictM; }
    void addSystemGroup(const QString &name, const QString &groupId);
    // Writes the watchlist to the member's file and the system groups to
    // theirs (always a map, maybe empty; the file's own while no group answer
    // came). A failed write is logged and tried again on the next call.
    void archiveOptionalStocks();
    static constexpr const char *kSystemGroupArchiveName =
        "QZOptionalStockSystemGroupStorage.archive";
    static QString systemGroupArchivePath();

    // When the last add or remove was sent; the distant past once the server
    // confirmed it, and at creation.
    QDateTime lastModifiedDate() const { return m_lastModifiedDate; }
    void setLastModifiedDate(const QDateTime &date) { m_lastModifiedDate = date; }
    // 0001-01-01 00:00 UTC.
    static QDateTime distantPast();

    // The server confirmed an add or remove of this manager.
    void pbOptStockUpdateCallback();

    // The connections the requests leave on; the program's when not set.
    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }

private:
    void sendOptStockRequest(int requestMsgType, const google::protobuf::Message &message);

    QList<QZStockItem> m_dataArray;
    QVariantMap m_systemDictM;
    QDateTime m_lastModifiedDate;
    QZSocketManager *m_sockets = nullptr;
};
