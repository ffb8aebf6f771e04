/*
 * Runs one TCP connection at a time on a QTcpSocket and tells a delegate of its start, its data
 * and its end. Every end goes through onStateChanged, where m_active lets it be reported once. The
 * fields it reads there, m_timeoutError and m_cutRequested, are set before the socket is touched,
 * because abort changes the state, and so runs onStateChanged, before it returns.
 */
#include "protocol/QZTcpSocketTransport.h"

#include "platform/QZScheduler.h"
#include "protocol/QZProtocolLog.h"
#include "protocol/QZSocketTransportDelegate.h"

#include <QPointer>
#include <QTcpSocket>

QZTcpSocketTransport::QZTcpSocketTransport(QObject *parent)
    : QObject(parent), m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QAbstractSocket::stateChanged, this, &QZTcpSocketTransport::onStateChanged);
    connect(m_socket, &QIODevice::readyRead, this, &QZTcpSocketTransport::onReadyRead);
}

QZTcpSocketTransport::~QZTcpSocketTransport()
{
    stopConnectTimer();
    // Nobody to tell any more.
    m_active = false;
    setDelegate(nullptr);
    m_socket->abort();
}

void QZTcpSocketTransport::connectToHost(const QString &host, quint16 port, qint64 timeoutMs)
{
    // With m_active still set from an older attempt, this abort reports that attempt's end before
    // the fields below are reset for the new one.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    stopConnectTimer();
    m_active = true;
    m_cutRequested = false;
    m_timeoutError.clear();
    m_host = host;
    m_port = port;
    // Ties the timer to this attempt: a callback from attempt 1 finds m_attempt at 2 and returns
    // without cutting the newer connection.
    const quint64 attempt = ++m_attempt;
    QPointer<QZTcpSocketTransport> guard(this);
    m_connectTimer = QZScheduler::shared()->scheduleTimer(timeoutMs, false, [guard, attempt] {
        if (!guard || guard->m_attempt != attempt || !guard->m_active ||
            guard->m_socket->state() == QAbstractSocket::ConnectedState)
            return;
        guard->m_timeoutError = QStringLiteral("connect timed out");
        guard->m_socket->abort();
    });
    m_socket->connectToHost(host, port);
}

void QZTcpSocketTransport::disconnect()
{
    stopConnectTimer();
    m_cutRequested = true;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        // What was written still goes out before the connection closes.
        m_socket->disconnectFromHost();
    } else if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        // Still connecting, or closing after an earlier call: a second disconnect while written
        // data is draining drops that data.
        m_socket->abort();
    } else if (m_active) {
        // An attempt that never left the unconnected state still ends once.
        onStateChanged(QAbstractSocket::UnconnectedState);
    }
}

bool QZTcpSocketTransport::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void QZTcpSocketTransport::writeData(const QByteArray &data)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(data);
}

QString QZTcpSocketTransport::localHost() const
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return QString();
    return m_socket->localAddress().toString();
}

void QZTcpSocketTransport::onStateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::ConnectedState) {
        stopConnectTimer();
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (QZSocketTransportDelegate *d = delegate())
            d->socketDidConnectToHost(this, m_host, m_port);
        return;
    }
    if (state != QAbstractSocket::UnconnectedState || !m_active)
        return;
    // Cleared before the delegate is told, since the delegate may call connectToHost from there,
    // which sets it again.
    m_active = false;
    stopConnectTimer();
    QString error;
    // The time-out text wins; a requested cut otherwise gives an empty error, as does
    // UnknownSocketError, Qt's value when no error was set.
    if (!m_timeoutError.isEmpty())
        error = m_timeoutError;
    else if (!m_cutRequested && m_socket->error() != QAbstractSocket::UnknownSocketError)
        error = m_socket->errorString();
    if (QZSocketTransportDelegate *d = delegate())
        d->socketDidDisconnect(this, error);
}

void QZTcpSocketTransport::onReadyRead()
{
    const QByteArray data = m_socket->readAll();
    if (data.isEmpty())
        return;
    if (QZSocketTransportDelegate *d = delegate())
        d->socketDidReadData(this, data, 0);
}

void QZTcpSocketTransport::stopConnectTimer()
{
    if (m_connectTimer) {
        m_connectTimer->invalidate();
        m_connectTimer.reset();
    }
}
