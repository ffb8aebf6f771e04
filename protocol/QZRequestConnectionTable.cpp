#include "protocol/QZRequestConnectionTable.h"

#include "PBEnvelope.pb.h"

#include <algorithm>
#include <array>

namespace {

// Defined in RequestMsgType, but nothing in the client sends them.
constexpr std::array<int, 50> kQZRequestConnectionNeverSent = {
    0, 23, 28, 33, 38, 42, 58, 59, 85, 88,
    91, 92, 93, 94, 95, 96, 97, 98, 99, 100,
    102, 103, 108, 111, 120, 123, 124, 125, 127, 130,
    132, 10003, 10004, 10005, 10009, 10011, 10014, 10015, 10016, 10017,
    10018, 10020, 10026, 10027, 10034, 10040, 10049, 10054, 10055, 10056,
};

} // namespace

QZRequestConnectionTable::Connections QZRequestConnectionTable::connectionsFor(int requestMsgType)
{
    if (!RequestMsgType_IsValid(requestMsgType))
        return {};
    switch (requestMsgType) {
    case SocketInitRequestMsgType:
        return Connections(Platform) | Quote | QuotePush;
    case PushsubscribeRequestMsgType:
    case PushunsubscribeRequestMsgType:
        // Quote topics on the push connection; topic "21" on the platform.
        return Connections(QuotePush) | Platform;
    // The screener query and the chart drawings travel with the chart data.
    case StockPickerQueryListRequestMsgType:
    case MemberQueryKlineDrawRequestMsgType:
    case MemberDeleteKlineDrawRequestMsgType:
    case MemberSaveKlineDrawRequestMsgType:
        return Quote;
    default:
        break;
    }
    const std::string &name = RequestMsgType_Name(static_cast<RequestMsgType>(requestMsgType));
    if (name.rfind("Hq", 0) == 0)
        return Quote;
    return Platform;
}

bool QZRequestConnectionTable::carries(Connection connection, int requestMsgType)
{
    return connectionsFor(requestMsgType).testFlag(connection);
}

bool QZRequestConnectionTable::isSent(int requestMsgType)
{
    if (!RequestMsgType_IsValid(requestMsgType))
        return false;
    return std::find(kQZRequestConnectionNeverSent.begin(), kQZRequestConnectionNeverSent.end(),
                     requestMsgType)
        == kQZRequestConnectionNeverSent.end();
}
