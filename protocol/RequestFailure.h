#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qz {

// Why a request produced no answer message.
struct RequestFailure
{
    enum class Kind {
        // Never left: the connection is not initialised or not connected, or
        // the message could not be serialised. No answer will come.
        NotSent,
        // The server answered with a code other than 0; code and message are
        // the server's.
        Refused,
        // The server answered with code 0 but a payload that is not the
        // answer message the caller named.
        Unreadable,
        // No answer within the time-out, or the connection closed after the
        // request went out: whether the server took it is not known.
        TimedOut,
    };

    Kind kind = Kind::NotSent;
    qint32 code = 0;
    QString message;
    // A refusal's payload as it came (a serialised Any), for the few
    // answers that say more than their code when refusing.
    QByteArray payload;
    // NotSent because the connection was down (not connected or not
    // initialised), not because of the message.
    bool connectionDown = false;

    // What the member is told: the server's own text for a refusal (the
    // fallback when it sent none), a fixed text otherwise. The message of the
    // other kinds is the log's.
    QString shownText(const QString &refusedFallback = QString()) const
    {
        switch (kind) {
        case Kind::NotSent:
            return QStringLiteral("网络未连接，未能发送");
        case Kind::TimedOut:
            return QStringLiteral("服务器未响应");
        case Kind::Unreadable:
            return QStringLiteral("服务器应答无法识别");
        case Kind::Refused:
            break;
        }
        return message.isEmpty() ? refusedFallback : message;
    }
};

} // namespace qz
