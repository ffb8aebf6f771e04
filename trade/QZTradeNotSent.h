#pragma once

#include "protocol/RequestFailure.h"

#include <QString>

namespace qz {

// What an order, modification or cancellation says when it never left
// because the trading connection was down. Such actions never wait for the
// connection (Request::Options::waitsForConnection false): nothing goes
// later than the member confirmed it.
class QZTradeNotSent
{
public:
    QZTradeNotSent() = delete;

    // action: "委托", "改单", "撤单", "条件单".
    static QString connectionDownText(const QString &action)
    {
        return QStringLiteral("交易连接已断开，%1未发送，请在连接恢复后重试。").arg(action);
    }
    static bool connectionDown(const RequestFailure &failure)
    {
        return failure.kind == RequestFailure::Kind::NotSent && failure.connectionDown;
    }
};

} // namespace qz
