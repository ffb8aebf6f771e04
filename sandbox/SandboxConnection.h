#pragma once

#include "protocol/wire/QZFrameAssembler.h"
#include "sandbox/SandboxChannel.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxSubscription.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PBRequest;
class PBResponse;
class QTcpSocket;
class SandboxBroker;
class QZDecodedFrame;
namespace google::protobuf {
class Message;
}

// One client connection of a sandbox server: cuts its byte stream into
// request frames, answers heartbeats and requests, keeps the connection's
// subscriptions and writes pushes. Owns its socket.
class SandboxConnection : public QObject
{
    Q_OBJECT

public:
    SandboxConnection(SandboxBroker *broker, SandboxChannel channel, QTcpSocket *socket, quint64 id,
                      QObject *parent = nullptr);
    ~SandboxConnection() override;

    SandboxChannel channel() const { return m_channel; }
    quint64 id() const { return m_id; }
    bool isOpen() const;
    // Request 5 was answered with code 0, and no 10014 since.
    bool isInitialised() const { return m_initialised; }
    // The session id of the last request, as the client sent it.
    QString sid() const { return m_sid; }
    quint16 peerPort() const;

    // Sorted, each once.
    QList<SandboxSubscription> subscriptions() const;
    bool isSubscribed(const QString &topic, const QString &securityCode) const;

    void writeFrame(const QByteArray &frame);
    // A push in a PBNotify envelope; false when it could not be encoded.
    bool sendPush(qint32 notifyMsgType, qint32 notifyId, const google::protobuf::Message &payload);
    // Cuts the connection from the server's end.
    void close();

Q_SIGNALS:
    void closed(SandboxConnection *connection);

private:
    void readAvailable();
    void handleFrame(const QZDecodedFrame &frame);
    void handleRequest(const std::shared_ptr<const PBRequest> &request);
    void answerInit(const PBRequest &request, int recordIndex);
    // Fills response for requests 9 and 10.
    void answerSubscription(const PBRequest &request, PBResponse *response);
    void sendResponse(const PBRequest &request, PBResponse &response, int recordIndex);
    void markClosed();

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxStore> m_store; // null: nothing is kept
    SandboxChannel m_channel;
    QTcpSocket *m_socket;
    quint64 m_id;
    QZFrameAssembler m_assembler;
    bool m_initialised = false;
    bool m_closed = false;
    QString m_sid;
    QList<SandboxSubscription> m_subscriptions; // kept sorted
};
