#pragma once

#include "protocol/QZSocketTransport.h"

#include <QAbstractSocket>
#include <QObject>

#include <memory>

class QTcpSocket;
class QZScheduledTimer;

// QZSocketTransport on a QTcpSocket of the main thread. The connect time-out
// runs on the shared scheduler, so tests move it in virtual time.
class QZTcpSocketTransport : public QObject, public QZSocketTransport
{
    Q_OBJECT

public:
    explicit QZTcpSocketTransport(QObject *parent = nullptr);
    ~QZTcpSocketTransport() override;

    void connectToHost(const QString &host, quint16 port, qint64 timeoutMs) override;
    void disconnect() override;
    bool isConnected() const override;
    void writeData(const QByteArray &data) override;
    QString localHost() const override;

private:
    void onStateChanged(QAbstractSocket::SocketState state);
    void onReadyRead();
    void stopConnectTimer();

    QTcpSocket *m_socket;
    // An attempt or a connection is under way: its end is reported once.
    bool m_active = false;
    bool m_cutRequested = false;
    quint64 m_attempt = 0;
    QString m_host;
    quint16 m_port = 0;
    QString m_timeoutError;
    std::shared_ptr<QZScheduledTimer> m_connectTimer;
};
