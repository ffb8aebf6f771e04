#pragma once

#include <QByteArray>
#include <QString>

class QZSocketTransportDelegate;

// One TCP connection as the connection manager sees it: connect with a
// time-out, write, cut, and callbacks to a delegate. The real one is
// QZTcpSocketTransport; tests put a scripted one in its place.
class QZSocketTransport
{
public:
    virtual ~QZSocketTransport() = default;

    void setDelegate(QZSocketTransportDelegate *delegate) { m_delegate = delegate; }
    QZSocketTransportDelegate *delegate() const { return m_delegate; }

    // Starts an attempt; a connection or attempt under way is dropped first.
    // The outcome comes as socketDidConnectToHost or socketDidDisconnect; an
    // attempt not connected after timeoutMs is given up.
    virtual void connectToHost(const QString &host, quint16 port, qint64 timeoutMs) = 0;
    // Cuts the connection (after what was written has gone out) or gives up
    // the attempt. Nothing happens when there is neither.
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;
    // Written in order; dropped when not connected.
    virtual void writeData(const QByteArray &data) = 0;
    // The local address of the connection as text, empty when not connected.
    virtual QString localHost() const = 0;

private:
    QZSocketTransportDelegate *m_delegate = nullptr;
};
