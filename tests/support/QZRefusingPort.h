#pragma once

#include <QHostAddress>
#include <QTcpSocket>

// A loopback port that refuses connections for as long as this lives. A port
// that was merely free a moment ago can be a parallel test's server by the
// time it is dialled; this one stays bound, without listening and without
// address sharing, so no socket of any process listens on it or dials out
// from it meanwhile.
class QZRefusingPort
{
public:
    QZRefusingPort()
    {
        m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
    }

    bool isHeld() const { return m_socket.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};
