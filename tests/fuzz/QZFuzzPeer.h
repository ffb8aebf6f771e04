#pragma once

#include "tests/fuzz/QZFuzzPieces.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"

#include <QList>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QZFuzzPeerTransport;
class QZFuzzHttpPeer;
class QTcpSocket;

// The broker's servers played by a fuzz input: a connection manager on
// in-process sockets, connected and initialised once per process in virtual
// time. Screens ask through sockets() as they ask the real servers; play()
// answers what they asked and pushes with the input's pieces, so every byte
// goes the way a server's bytes go (frames, answer routing, the request path
// and its unpacking, the screens' handlers).
namespace qz::fuzz {

class Peer
{
public:
    enum class Act { Answer, Fail, Push, Wait, Http };
    // What a piece of a kind is: the answer (of the message type named) to
    // the oldest unanswered request of the number, that request refused with
    // the code in its first four bytes, a push of the number and type on the
    // connection, or virtual time going on by the first byte in tenths of a
    // second, or the body of the answer to the oldest HTTP request (status
    // 200, JSON) of the member, quote, quant, diagnostics and server-list
    // services, which all point here. A piece's kind indexes the script
    // modulo its size.
    struct Step
    {
        Act act = Act::Answer;
        qint32 number = 0;
        std::string type;
        QZSocketManager::SocketKind connection = QZSocketManager::SocketKind::Quote;
    };
    using Script = std::vector<Step>;

    static Peer &shared();

    QZSocketManager *sockets() { return m_manager.get(); }
    // Plays the pieces in order; then the requests still unanswered are
    // dropped, so the next input starts clean.
    void play(const QList<Piece> &input, const Script &script);
    // Runs posted events and due timers without moving time.
    void pump();
    // Moves virtual time, answering the heartbeats it brings.
    void wait(qint64 ms);
    // Waits (in real time, up to ms) until an HTTP request the input just
    // made has reached the played services, so that a busy machine does not
    // leave it unanswered into the next input. False when none came.
    bool awaitHttp(int ms);
    // Requests asked since the last play, by number (for the corpus writer).
    QList<qint32> askedNumbers() const;
    // Where the played HTTP services listen ("http://127.0.0.1:port").
    QString httpBase() const;

private:
    Peer();
    ~Peer();
    QZFuzzPeerTransport *transport(QZSocketManager::SocketKind kind);
    void serve();
    void answerHttp(QTcpSocket *sock, int status, const QByteArray &body);
    void finishHttp();

    QZVirtualTimeScope m_time;
    std::unique_ptr<QZSocketManager> m_manager;
    std::unique_ptr<QZFuzzHttpPeer> m_http;
};

// The script step answering request number with the message type.
inline Peer::Step answer(qint32 number, std::string type,
                         QZSocketManager::SocketKind connection = QZSocketManager::SocketKind::Quote)
{
    return {Peer::Act::Answer, number, std::move(type), connection};
}
inline Peer::Step fail(qint32 number) { return {Peer::Act::Fail, number, {}, {}}; }
inline Peer::Step push(qint32 number, std::string type,
                       QZSocketManager::SocketKind connection = QZSocketManager::SocketKind::QuotePush)
{
    return {Peer::Act::Push, number, std::move(type), connection};
}
inline Peer::Step wait() { return {Peer::Act::Wait, 0, {}, {}}; }
inline Peer::Step http() { return {Peer::Act::Http, 0, {}, {}}; }

} // namespace qz::fuzz
