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
};

} // namespace qz
