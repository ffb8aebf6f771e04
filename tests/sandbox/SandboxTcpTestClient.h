/*
 * Lets a test talk to the sandbox over a real socket and look at the decoded replies. Requests go
 * out at once and return an identifier; incoming bytes are decoded into one growing list of
 * frames, which the lookups search by identifier or by kind. Frames arrive only while the event
 * loop runs, so a test waits for an answer, or drains, before it counts anything. Connecting comes
 * first, then the init request, then the rest.
 */
#pragma once

// A bare client of the sandbox's TCP servers for the sandbox tests: a
// socket, the client-side assembler and what arrived.

#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxBroker.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// An upper bound, not a delay: the waits return as soon as their condition holds.
constexpr int kSandboxTcpWaitMs = 20000;

// Starts the broker's TCP servers on loopback ephemeral ports, without HTTP.
inline bool sandboxStartTcpBroker(SandboxBroker &broker, QString *error)
{
    SandboxBroker::Ports ports;
    ports.withHttp = false;
    return broker.start(QHostAddress(QHostAddress::LocalHost), ports, error);
}

class SandboxTcpTestClient
{
public:
    // Connected and past the connection's first request (5).
    bool connectAndInit(quint16 port) { return connectTo(port) && answer(init()) != nullptr; }

    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!m_socket.waitForConnected(kSandboxTcpWaitMs))
            return false;
        // Runs from the event loop, which the waits below keep turning. TCP keeps no message
        // boundaries, so one read may hold part of a frame or several; the raw bytes are kept as
        // well, whether or not they complete a frame.
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
            const QByteArray bytes = m_socket.readAll();
            raw.append(bytes);
            frames.append(m_assembler.feed(bytes));
        });
        return true;
    }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }

    QString request(qint32 number, const google::protobuf::Message *payload = nullptr)
    {
        // Gives 0x7e57_1, then 0x7e57_2 and so on, so no two requests of one client share an
        // identifier and an answer can be matched to its request.
        const QString id = QStringLiteral("0x7e57_%1").arg(++m_serial);
        send(
            QZFrameCodec::encodeRequestFrame(number, payload, id, sid).value());
        return id;
    }

    QString init()
    {
        SocketInitRequest init;
        init.set_sellclient("8");
        init.set_sellchannel("600004");
        init.set_apptype(1);
        init.set_requirecompress("YES");
        return request(5, &init);
    }

    QString subscribe(qint32 number, const QString &topic, const QString &relatedParam)
    {
        PushsubscribeRequest message; // same fields as PushunsubscribeRequest
        message.set_topicid(topic.toStdString());
        message.set_relatedparam(relatedParam.toStdString());
        // Only 9 sends the subscribe message; every other number sends the cancel message with the
        // same two fields.
        if (number == 9)
            return request(number, &message);
        PushunsubscribeRequest cancel;
        cancel.set_topicid(message.topicid());
        cancel.set_relatedparam(message.relatedparam());
        return request(number, &cancel);
    }

    // The answer with this request identifier, waiting for it.
    const PBResponse *answer(const QString &requestId, int timeoutMs = kSandboxTcpWaitMs)
    {
        const PBResponse *found = nullptr;
        // The condition stores the match as it tests for it, so an answer that has already arrived
        // is returned without waiting. On a timeout the caller gets nullptr.
        const bool arrived =
            QTest::qWaitFor([&] { return (found = findAnswer(requestId)) != nullptr; }, timeoutMs);
        return arrived ? found : nullptr;
    }
    const PBResponse *findAnswer(const QString &requestId) const
    {
        for (const QZDecodedFrame &f : frames) {
            if (f.response() && QString::fromStdString(f.response()->requestid()) == requestId)
                return f.response();
        }
        return nullptr;
    }

    // Sends a request nobody answers specially and waits for its answer, so
    // everything the server wrote before it has arrived.
    bool drain(int timeoutMs = kSandboxTcpWaitMs)
    {
        // Useful before checking that something did not arrive: bytes on one connection keep their
        // order, so what was written ahead of this answer is already in the list.
        return answer(request(153), timeoutMs) != nullptr;
    }

    int count(QZDecodedFrame::Kind kind) const
    {
        return int(std::count_if(frames.cbegin(), frames.cend(),
                                 [kind](const QZDecodedFrame &f) { return f.kind() == kind; }));
    }
    QList<const PBNotify *> pushes(int notifyMsgType = -1) const
    {
        // Looks only at what has arrived so far and does not wait. Any negative type selects all
        // pushes, and the pointers come from entries of the frame list, so do not use them after
        // clearing it.
        QList<const PBNotify *> result;
        for (const QZDecodedFrame &f : frames) {
            if (f.notify() && (notifyMsgType < 0 || f.notify()->notifymsgtype() == notifyMsgType))
                result.append(f.notify());
        }
        return result;
    }

    bool waitForDisconnected()
    {
        return QTest::qWaitFor(
            [this] { return m_socket.state() == QAbstractSocket::UnconnectedState; },
            kSandboxTcpWaitMs);
    }
    QTcpSocket &socket() { return m_socket; }

    // In order of arrival over the whole connection. Nothing here clears it, so counts include
    // frames from earlier steps of a test.
    QList<QZDecodedFrame> frames;
    QByteArray raw;
    QString sid = QStringLiteral("sid-1"); // the session every request carries

private:
    QTcpSocket m_socket;
    QZFrameAssembler m_assembler{QZFrameCodec::Side::Client};
    int m_serial = 0;
};

// Builds the text for subscribe(): the pair 00700.HK and 10000 becomes
// {"securityCodes":[{"securityCode":"00700.HK", "dataType":"10000"}]}. Values are inserted without
// escaping, and no pairs at all give an empty list.
inline QString sandboxTcpRelated(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QString text;
    for (const auto &[code, dataType] : pairs) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QStringLiteral("{\"securityCode\":\"%1\", \"dataType\":\"%2\"}")
                    .arg(QLatin1String(code), QLatin1String(dataType));
    }
    return QStringLiteral("{\"securityCodes\":[%1]}").arg(text);
}

} // namespace
