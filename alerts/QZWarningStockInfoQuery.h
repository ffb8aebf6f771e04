#pragma once

#include "charts/panel/ChartViewDataRequestHandelDelegate.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QObject;
class QZSocketManager;

namespace qz {

// One stock's detail record (60, 61 or 64) through the chart request
// handler, for the alert pages' snapshots: the settings tab's manual refresh
// and the list editor's last price. The handler is made on first use; its
// requests belong to the owner, so they end with it.
class WarningStockInfoQuery : private ChartViewDataRequestHandelDelegate
{
public:
    using Answer = std::function<void(const QVariantMap &record)>;

    WarningStockInfoQuery(std::function<QObject *()> owner, Answer answer);
    ~WarningStockInfoQuery() override;
    WarningStockInfoQuery(const WarningStockInfoQuery &) = delete;
    WarningStockInfoQuery &operator=(const WarningStockInfoQuery &) = delete;

    // The program's socket manager when null.
    void setSockets(QZSocketManager *sockets);
    // A channel per stock when given, so detail requests of two stocks do not
    // supersede each other.
    void request(const QString &code, const QString &dataType, const QString &channel = QString());
    int sent() const { return m_sent; }

private:
    void chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *handler, const QVariantMap &stockInfo,
                                                 const ChartDataRequestContext &context) override;

    std::function<QObject *()> m_owner;
    Answer m_answer;
    QZSocketManager *m_sockets = nullptr;
    std::unique_ptr<ChartVIewDataRequestHandel> m_handler;
    int m_sent = 0;
};

} // namespace qz
