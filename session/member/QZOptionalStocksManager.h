#pragma once

#include "session/records/QZStockItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>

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
    // Whether a security of the flat list has this securityCode; false for
    // an empty code.
    bool isExist(const QString &securityCode) const;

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
    QDateTime m_lastModifiedDate;
    QZSocketManager *m_sockets = nullptr;
};
