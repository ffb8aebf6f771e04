#pragma once

#include <QString>

#include <functional>

class ChartViewDataRequestHandelDelegate;
class QObject;
class QZSocketManager;

// The chart screens' request handler: builds the request messages of the
// chart data a screen shows, sends them on the typed request path and hands
// the answers to its delegate, one delegate call per kind of answer. It
// holds neither its owner nor the requests: they belong to the scope the
// owner names (its screen lifetime), so they end when the screen goes.
class ChartVIewDataRequestHandel
{
public:
    // The scope requests are registered with; asked at every request.
    using OwnerScope = std::function<QObject *()>;

    ChartVIewDataRequestHandel(ChartViewDataRequestHandelDelegate *delegate, OwnerScope scope);

    ChartViewDataRequestHandelDelegate *delegate() const { return m_delegate; }
    void setDelegate(ChartViewDataRequestHandelDelegate *delegate) { m_delegate = delegate; }
    // The program's socket manager when null.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // A US security's pre-market or after-hours minutes (request 86). A new
    // request supersedes the one still waiting; only the latest answer comes.
    void reqForBeforeAfterTimeChartData(const QString &securityCode, const QString &dataType);

private:
    ChartViewDataRequestHandelDelegate *m_delegate; // not owned
    OwnerScope m_scope;
    QZSocketManager *m_sockets = nullptr;
};
