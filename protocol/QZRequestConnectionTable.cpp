/*
 * Tells which connections a request number belongs on and whether the client sends it.
 * connectionsFor checks that the number is defined, then looks for an exception in its switch, and
 * last goes by the start of the enum name; carries tests one bit of that result. isSent consults a
 * separate list, so a number can have a connection and still count as unsent.
 */
#include "protocol/QZRequestConnectionTable.h"

#include "PBEnvelope.pb.h"

#include <algorithm>
#include <array>

namespace {

// Defined in RequestMsgType, but nothing in the client sends them.
constexpr std::array<RequestMsgType, 50> kQZRequestConnectionNeverSent = {
    StatisticsSubscribRequestMsgType,
    StockQueryHistoryFundJourListRequestMsgType,
    StockQueryRealFundJourListRequestMsgType,
    HqBasicDataQueryBasicSimplesRequestMsgType,
    HqPublicQueryIndexConsRequestMsgType,
    HqPublicQueryConceptListRequestMsgType,
    HqPublicQueryIndustryCodeRequestMsgType,
    HqPublicQueryNoticeByMultiRequestMsgType,
    MemberPrefBatchGetRequestMsgType,
    MemberAddKlineDrawRequestMsgType,
    MemberUpdateKLineRequestMsgType,
    StockQueryHoldsListV2RequestMsgType,
    CmsCommentLiveRequestMsgType,
    CmsCommentLiveValidtagRequestMsgType,
    B2BSocketInitRequestMsgType,
    DelMemberDeviceRequestMsgType,
    ModifyMemberDeviceNameRequestMsgType,
    QryMemberDeviceListRequestMsgType,
    QryDeviceBindStatusRequestMsgType,
    HqBasicDataQueryBasicBatchRequestMsgType,
    IsHasLV2RequestMsgType,
    MemberSetChangeRequestMsgType,
    StockQueryBatchEntrustStatusRequestMsgType,
    StockRemindLogGetRequestMsgType,
    MemberCustomizedPanelSetRequestMsgType,
    HqRealTimeQueryMinuteTimeRequestMsgTypeV2,
    HqRealTimeQueryFiveDayRequestMsgTypeV2,
    HqHistoryQueryKlineRequestMsgTypeV2,
    MemberCustomizedPanelModifyRequestMsgType,
    MemberCustomizedAttributeGetRequestMsgType,
    StockQueryFundAllInfoListRequestMsgType,
    HqHistoryMinuteKDJMsgType,
    HqHistoryMinuteRSIMsgType,
    HqHistoryMinuteMACDMsgType,
    HqPublicQueryIndustrListNewRequestMsgType,
    HqPublicQueryUSConceptListRequestMsgType,
    HqPublicQueryBlockMinuteRequestMsgType,
    HqPublicQueryBlockBasicRequestMsgType,
    HqPublicQueryBlockFiveDayRequestMsgType,
    HqPublicQueryBlockKlineRequestMsgType,
    HqPublicQueryBlockMinuteLineRequestMsgType,
    HqPublicQueryBlockUpAvgDownRequestMsgType,
    HqRealTimeQueryUsMinuteTimeRequestMsgType,
    HqRealTimeUsMinuteCheckChangeRequestMsgType,
    HqPublicQueryStockUpAvgDownRequestMsgType,
    HqHistoryMinuteMsgTypeV2,
    StockPickerConditionsGetRequestMsgType,
    HqRealTimeQueryMinuteTimeListRequestMsgType,
    HqInfoMineQueryListRequestMsgType,
    HqWarrantsPickerQueryListRequestMsgType,
};

} // namespace

QZRequestConnectionTable::Connections QZRequestConnectionTable::connectionsFor(int requestMsgType)
{
    // Without this check an undefined number would have no matching name and fall through to
    // Platform.
    if (!RequestMsgType_IsValid(requestMsgType))
        return {};
    // These cases have to come before the name rule: none of their names starts with "Hq", so that
    // rule would put them all on Platform alone.
    switch (requestMsgType) {
    case SocketInitRequestMsgType:
        // All three bits are set (0x7), so carries is true for whichever connection is asked
        // about.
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
    // True only for a match at the very start, case included: HqHistoryMinuteRSIMsgType goes to
    // Quote, StockQueryHoldsListV2RequestMsgType to Platform.
    if (name.rfind("Hq", 0) == 0)
        return Quote;
    return Platform;
}

bool QZRequestConnectionTable::carries(Connection connection, int requestMsgType)
{
    // An undefined number has an empty set, so this is false for each connection.
    return connectionsFor(requestMsgType).testFlag(connection);
}

bool QZRequestConnectionTable::isSent(int requestMsgType)
{
    if (!RequestMsgType_IsValid(requestMsgType))
        return false;
    // A defined number missing from the list counts as sent, so a new one that nothing sends must
    // be added there. The array's stated size must grow with it: too small does not compile, and a
    // spare slot would hold 0 and mark that number as unsent.
    return std::find(kQZRequestConnectionNeverSent.begin(), kQZRequestConnectionNeverSent.end(),
                     requestMsgType)
        == kQZRequestConnectionNeverSent.end();
}
