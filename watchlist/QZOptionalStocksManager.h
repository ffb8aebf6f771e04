#pragma once

#include "session/QZStockItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>

// The signed-in member's watchlist manager. UserModel makes one and keeps it
// for the whole run. Main thread only.
class QZOptionalStocksManager : public QObject
{
    Q_OBJECT

public:
    explicit QZOptionalStocksManager(QObject *parent = nullptr);
    ~QZOptionalStocksManager() override;

    // Sends request 3 (add) or 2 (remove) for the security on the platform
    // connection; nothing is reported back.
    void addStcokRequest(const QZStockItem &item);
    void removeStcokRequest(const QZStockItem &item);
    // Reloads the flat list from the member's "Stcok.archive".
    void noticeHqPeremissionChanged();
};
