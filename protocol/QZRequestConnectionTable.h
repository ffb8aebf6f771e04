#pragma once

#include <QFlags>

// Which of the three connections carries a request number. The number alone
// does not pick the connection (every send names it); this says where each
// request belongs.
class QZRequestConnectionTable
{
public:
    enum Connection {
        Platform = 0x1,
        Quote = 0x2,
        QuotePush = 0x4,
    };
    Q_DECLARE_FLAGS(Connections, Connection)

    // The connections a request of this number goes out on; none for a
    // number outside RequestMsgType. Numbers that are defined but never sent
    // still get the connection their service belongs to.
    static Connections connectionsFor(int requestMsgType);
    static bool carries(Connection connection, int requestMsgType);

    // False for a number outside RequestMsgType and for the defined numbers
    // that the client never sends.
    static bool isSent(int requestMsgType);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QZRequestConnectionTable::Connections)
