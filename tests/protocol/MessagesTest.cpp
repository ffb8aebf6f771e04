#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "HqPublicQueryStockUpAvgDownRequest.pb.h"
#include "MarketListMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "TradingMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;

// One message of each schema file, so every file is linked in and its
// descriptor is reached without a lookup by name.
std::vector<const pb::FileDescriptor *> messagesTestFiles()
{
    return {
        PBRequest::descriptor()->file(),
        StatisticsNotify::descriptor()->file(),
        HqRealTimeQueryDetailRequest::descriptor()->file(),
        HqBasicDataVo::descriptor()->file(),
        HqKlineDataVo::descriptor()->file(),
        HqPublicQueryMainListRequest::descriptor()->file(),
        HqPublicQueryStockUpAvgDownRequest::descriptor()->file(),
        HqZGGDataVO::descriptor()->file(),
        HqWarrantDataVO::descriptor()->file(),
        OrderVo::descriptor()->file(),
        StockRemindVo::descriptor()->file(),
        KlineDraw::descriptor()->file(),
        InternalMsg::descriptor()->file(),
    };
}

std::vector<const pb::Descriptor *> messagesTestAllMessages()
{
    std::vector<const pb::Descriptor *> all;
    for (const pb::FileDescriptor *file : messagesTestFiles())
        for (int i = 0; i < file->message_type_count(); ++i)
            all.push_back(file->message_type(i));
    return all;
}

template <typename T>
T messagesTestRoundTrip(const T &message)
{
    T copy;
    EXPECT_TRUE(copy.ParseFromString(message.SerializeAsString()));
    return copy;
}

// The fields of a body as they stand on the wire.
std::unique_ptr<pb::UnknownFieldSet> messagesTestWireFields(const std::string &bytes)
{
    auto fields = std::make_unique<pb::UnknownFieldSet>();
    EXPECT_TRUE(fields->ParseFromString(bytes));
    return fields;
}

std::set<int> messagesTestNumbers(const pb::EnumDescriptor *e)
{
    std::set<int> numbers;
    for (int i = 0; i < e->value_count(); ++i)
        numbers.insert(e->value(i)->number());
    return numbers;
}

std::set<int> messagesTestRange(int from, int to)
{
    std::set<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.insert(n);
    return numbers;
}

// Fills every field with a value derived from its number, so a field that
// lost or swapped its number would not compare equal after the trip.
void messagesTestFill(pb::Message *message, int depth)
{
    const pb::Descriptor *d = message->GetDescriptor();
    const pb::Reflection *r = message->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const pb::FieldDescriptor *f = d->field(i);
        const int n = f->number();
        const int copies = f->is_repeated() ? 2 : 1;
        for (int k = 0; k < copies; ++k) {
            const std::string text = std::string(d->name()) + "." + f->name() + "#" + std::to_string(k);
            switch (f->cpp_type()) {
            case pb::FieldDescriptor::CPPTYPE_STRING:
                f->is_repeated() ? r->AddString(message, f, text) : r->SetString(message, f, text);
                break;
            case pb::FieldDescriptor::CPPTYPE_INT32:
                f->is_repeated() ? r->AddInt32(message, f, -n - k) : r->SetInt32(message, f, -n - k);
                break;
            case pb::FieldDescriptor::CPPTYPE_INT64:
                f->is_repeated() ? r->AddInt64(message, f, (int64_t(1) << 40) + n + k)
                                 : r->SetInt64(message, f, (int64_t(1) << 40) + n + k);
                break;
            case pb::FieldDescriptor::CPPTYPE_UINT64:
                r->SetUInt64(message, f, (uint64_t(1) << 63) + n);
                break;
            case pb::FieldDescriptor::CPPTYPE_BOOL:
                f->is_repeated() ? r->AddBool(message, f, true) : r->SetBool(message, f, true);
                break;
            case pb::FieldDescriptor::CPPTYPE_ENUM:
                r->SetEnumValue(message, f, f->enum_type()->value(f->enum_type()->value_count() - 1)->number());
                break;
            case pb::FieldDescriptor::CPPTYPE_MESSAGE:
                if (depth < 3) {
                    pb::Message *child = f->is_repeated() ? r->AddMessage(message, f) : r->MutableMessage(message, f);
                    messagesTestFill(child, depth + 1);
                }
                break;
            default:
                ADD_FAILURE() << "unexpected type of " << f->full_name();
            }
        }
    }
}

// --- the three numberings -------------------------------------------------

TEST(MessagesNumberings, CountsAndRuns)
{
    EXPECT_EQ(RequestMsgType_descriptor()->value_count(), 209);
    EXPECT_EQ(ResponseMsgType_descriptor()->value_count(), 124);
    EXPECT_EQ(NotifyMsgType_descriptor()->value_count(), 28);

    std::set<int> request = messagesTestRange(0, 38);
    request.merge(messagesTestRange(40, 153));
    request.merge(messagesTestRange(10001, 10056));
    EXPECT_EQ(messagesTestNumbers(RequestMsgType_descriptor()), request);
    EXPECT_FALSE(RequestMsgType_IsValid(39));
    EXPECT_EQ(messagesTestNumbers(ResponseMsgType_descriptor()), messagesTestRange(0, 123));
    EXPECT_EQ(messagesTestNumbers(NotifyMsgType_descriptor()), messagesTestRange(0, 27));
}

TEST(MessagesNumberings, SpotValuesAndSpellings)
{
    struct Case {
        const pb::EnumDescriptor *numbering;
        const char *name;
        int number;
    };
    const Case cases[] = {
        {RequestMsgType_descriptor(), "StatisticsSubscribRequestMsgType", 0},
        {RequestMsgType_descriptor(), "SocketInitRequestMsgType", 5},
        {RequestMsgType_descriptor(), "PushsubscribeRequestMsgType", 9},
        {RequestMsgType_descriptor(), "PushunsubscribeRequestMsgType", 10},
        {RequestMsgType_descriptor(), "StockEntrustRequestMsgType", 17},
        {RequestMsgType_descriptor(), "HqBasicDataQueryBasicRequestMsgType", 31},
        {RequestMsgType_descriptor(), "HqHistoryQueryMACDRequestMsgType", 35},
        {RequestMsgType_descriptor(), "HqPublicQueryIndexConsRequestMsgType", 38},
        {RequestMsgType_descriptor(), "HqPublicQueryLeadBlockRequestMsgType", 40},
        {RequestMsgType_descriptor(), "HqRealTimeQueryDetailRequestMsgType", 66},
        {RequestMsgType_descriptor(), "HqRealTimeQueryTenLevelRequestMsgType", 69},
        {RequestMsgType_descriptor(), "HqRealTimeUsPMinutMsgType", 86},
        {RequestMsgType_descriptor(), "IsHasLV2RequestMsgType", 102},
        {RequestMsgType_descriptor(), "HqRealTimeQueryMinuteTimeRequestMsgTypeV2", 123},
        {RequestMsgType_descriptor(), "InfoMineQueryListRequestMsgType", 153},
        {RequestMsgType_descriptor(), "HqRealTimeTradeStaticsRequestMsgType", 10001},
        {RequestMsgType_descriptor(), "HqPublicQueryAShareAllListRequestMsgType", 10045},
        {RequestMsgType_descriptor(), "StockPickerQueryListRequestMsgType", 10050},
        {RequestMsgType_descriptor(), "HqWarrantsPickerQueryListRequestMsgType", 10056},
        {ResponseMsgType_descriptor(), "CommonResponseMsgType", 0},
        {ResponseMsgType_descriptor(), "CommonIntResponseMsgType", 8},
        {ResponseMsgType_descriptor(), "CommonStringResponseMsgType", 9},
        {ResponseMsgType_descriptor(), "HqDetailBySecurityCodesResponseMsgType", 34},
        {ResponseMsgType_descriptor(), "CommonBoolResponseMsgType", 56},
        {ResponseMsgType_descriptor(), "HqUsPMinutMsgType", 58},
        {ResponseMsgType_descriptor(), "MemberIsInWhiteListBatchResponstMsgType", 110},
        {ResponseMsgType_descriptor(), "HqInfoMineQueryListResponseMsgType", 123},
        {NotifyMsgType_descriptor(), "StatisticsMsgType", 0},
        {NotifyMsgType_descriptor(), "ToQueryBasicMsgType", 1},
        {NotifyMsgType_descriptor(), "OrderBookerFullMsgType", 9},
        {NotifyMsgType_descriptor(), "MemberSessionKickedNotifyMsgType", 11},
        {NotifyMsgType_descriptor(), "StatisticsPreIpoMsgType", 20},
        {NotifyMsgType_descriptor(), "StockRiskRemindNotifyMsgType", 27},
    };
    for (const Case &c : cases) {
        const pb::EnumValueDescriptor *value = c.numbering->FindValueByName(c.name);
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(value->number(), c.number) << c.name;
    }
    // The C++ names are the schema names, for text output.
    EXPECT_EQ(RequestMsgType_Name(HqRealTimeUsPMinutMsgType), "HqRealTimeUsPMinutMsgType");
    EXPECT_EQ(int(HqRealTimeUsPMinutMsgType), 86);
    EXPECT_EQ(int(MemberIsInWhiteListBatchResponstMsgType), 110);
}

TEST(MessagesNumberings, PushNumbersInFull)
{
    const char *names[] = {
        "StatisticsMsgType", "ToQueryBasicMsgType", "TradeTickerMsgType", "OrderBookerMsgType",
        "HqNoticeMsgType", "HqLv2ChangeNotifyMsgType", "StockFileUpdateNotifyMsgType", "BrokerQueueMsgType",
        "SocketServerIpChangedMsgType", "OrderBookerFullMsgType", "MemberOptionalStockChangedMsgType",
        "MemberSessionKickedNotifyMsgType", "StockDeliverNotifyMsgType", "TradeLoginAuthTypeChangedMsgType",
        "MemberDeviceChangedMsgType", "StockRemindNotifyMsgType", "StatisticsBeforeMsgType",
        "OrderBookerFullBeforeMsgType", "StatisticsAfterMsgType", "OrderBookerFullAfterMsgType",
        "StatisticsPreIpoMsgType", "TradeTickerPreIpoMsgType", "OrderBookerPreIpoFullMsgType",
        "StockCondOrderMsgType", "BrokerQueuePreIpoMsgType", "OrderBookerPreIpoMsgType", "HqClosedMsgType",
        "StockRiskRemindNotifyMsgType",
    };
    for (int n = 0; n < 28; ++n)
        EXPECT_EQ(NotifyMsgType_Name(static_cast<NotifyMsgType>(n)), names[n]) << n;
}

// --- Any payloads -----------------------------------------------------------

TEST(MessagesAny, PacksByBareNameAndUnpacksOnlyThatMessage)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(R"([{"securityCode":"00700","dataType":"10000"}])");
    pb::Any any;
    any.PackFrom(request);
    EXPECT_EQ(any.type_url(), "type.googleapis.com/HqRealTimeQueryDetailRequest");
    EXPECT_EQ(any.value(), request.SerializeAsString());

    HqRealTimeQueryDetailRequest back;
    ASSERT_TRUE(any.UnpackTo(&back));
    EXPECT_EQ(back.securitycodes(), request.securitycodes());

    // Same fields, another name: nothing is read.
    HqRealTimeQueryBlockDetailRequest other;
    EXPECT_FALSE(any.Is<HqRealTimeQueryBlockDetailRequest>());
    EXPECT_FALSE(any.UnpackTo(&other));
}

TEST(MessagesAny, OnlyTheNameAfterTheLastSlashCounts)
{
    struct Case {
        const char *typeUrl;
        bool readable;
    };
    const Case cases[] = {
        {"type.googleapis.com/HqRealTimeQueryTenLevelRequest", true},
        {"example.org/types/HqRealTimeQueryTenLevelRequest", true},
        {"type.googleapis.com/pkg.HqRealTimeQueryTenLevelRequest", false},
        {"type.googleapis.com/HqRealTimeQueryTenLevelRequestX", false},
        {"HqRealTimeQueryTenLevelRequest", false},
        {"", false},
    };
    HqRealTimeQueryTenLevelRequest request;
    request.set_securitycode("00700");
    request.set_datatype("10000");
    for (const Case &c : cases) {
        pb::Any any;
        any.set_type_url(c.typeUrl);
        any.set_value(request.SerializeAsString());
        HqRealTimeQueryTenLevelRequest back;
        EXPECT_EQ(any.UnpackTo(&back), c.readable) << c.typeUrl;
        if (c.readable) {
            EXPECT_EQ(back.securitycode(), "00700");
        }
    }
}

// --- envelopes --------------------------------------------------------------

TEST(MessagesEnvelopes, RequestCarriesPayloadAndEchoFields)
{
    HqRealTimeQueryTenLevelRequest payload;
    payload.set_securitycode("00700");
    payload.set_datatype("10000");

    PBRequest request;
    request.set_requestmsgtype(HqRealTimeQueryTenLevelRequestMsgType);
    request.set_requestid("req-1");
    request.set_requesttime(1500);
    request.set_sid("sid-abc");
    request.mutable_payload()->PackFrom(payload);

    const std::string bytes = request.SerializeAsString();
    const std::unique_ptr<pb::UnknownFieldSet> wirePtr = messagesTestWireFields(bytes);
    const pb::UnknownFieldSet &wire = *wirePtr;
    ASSERT_EQ(wire.field_count(), 5);
    EXPECT_EQ(wire.field(0).number(), 1);
    EXPECT_EQ(wire.field(0).varint(), 69u);
    EXPECT_EQ(wire.field(2).number(), 3);
    EXPECT_EQ(wire.field(2).varint(), 1500u);
    EXPECT_EQ(wire.field(3).number(), 4);
    EXPECT_EQ(wire.field(4).number(), 5);

    const PBRequest back = messagesTestRoundTrip(request);
    EXPECT_EQ(back.requestmsgtype(), HqRealTimeQueryTenLevelRequestMsgType);
    EXPECT_EQ(back.requestid(), "req-1");
    HqRealTimeQueryTenLevelRequest unpacked;
    ASSERT_TRUE(back.payload().UnpackTo(&unpacked));
    EXPECT_EQ(unpacked.securitycode(), "00700");
}

TEST(MessagesEnvelopes, RequestWithoutMessageHasNoField4)
{
    PBRequest request;
    request.set_requestmsgtype(Lv2SwitchRequestMsgType);
    request.set_requestid("req-2");
    request.set_requesttime(1);
    const std::unique_ptr<pb::UnknownFieldSet> wirePtr = messagesTestWireFields(request.SerializeAsString());
    const pb::UnknownFieldSet &wire = *wirePtr;
    for (int i = 0; i < wire.field_count(); ++i)
        EXPECT_NE(wire.field(i).number(), 4);
    EXPECT_FALSE(messagesTestRoundTrip(request).has_payload());

    // A message without fields still names itself in the payload.
    PBRequest withEmpty;
    withEmpty.mutable_payload()->PackFrom(HqPublicQueryTradeStatusRequest());
    const PBRequest back = messagesTestRoundTrip(withEmpty);
    ASSERT_TRUE(back.has_payload());
    EXPECT_TRUE(back.payload().Is<HqPublicQueryTradeStatusRequest>());
    EXPECT_TRUE(back.payload().value().empty());
}

TEST(MessagesEnvelopes, UnlistedTypeNumbersAreKeptAndReportedInvalid)
{
    // PBResponse: responseCode 0, requestMsgType (6) = 99999; PBNotify type 40.
    pb::UnknownFieldSet response;
    response.AddVarint(3, 0);
    response.AddVarint(6, 99999);
    std::string bytes;
    ASSERT_TRUE(response.SerializeToString(&bytes));
    PBResponse parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(int(parsed.requestmsgtype()), 99999);
    EXPECT_FALSE(RequestMsgType_IsValid(parsed.requestmsgtype()));

    pb::UnknownFieldSet notify;
    notify.AddVarint(1, 40);
    bytes.clear();
    ASSERT_TRUE(notify.SerializeToString(&bytes));
    PBNotify push;
    ASSERT_TRUE(push.ParseFromString(bytes));
    EXPECT_FALSE(NotifyMsgType_IsValid(push.notifymsgtype()));
}

TEST(MessagesEnvelopes, HeartBeatSerialisesEmpty)
{
    EXPECT_EQ(HeartBeat::descriptor()->field_count(), 0);
    EXPECT_TRUE(HeartBeat().SerializeAsString().empty());
}

// --- schema conventions over every message ------------------------------------

TEST(MessagesSchema, PoolHoldsEveryMessageTopLevelWithoutPackage)
{
    const std::vector<const pb::Descriptor *> all = messagesTestAllMessages();
    EXPECT_EQ(all.size(), 376u);

    std::set<std::string> names;
    for (const pb::FileDescriptor *file : messagesTestFiles()) {
        EXPECT_TRUE(file->package().empty()) << file->name();
        EXPECT_EQ(file->extension_count(), 0) << file->name();
        EXPECT_EQ(pb::DescriptorPool::generated_pool()->FindFileByName(file->name()), file);
        const bool proto2 = file == HqPublicQueryStockUpAvgDownRequest::descriptor()->file();
        EXPECT_EQ(file->syntax(), proto2 ? pb::FileDescriptor::SYNTAX_PROTO2 : pb::FileDescriptor::SYNTAX_PROTO3)
            << file->name();
        // Only the envelope file declares enumerations.
        if (file != PBRequest::descriptor()->file()) {
            EXPECT_EQ(file->enum_type_count(), 0) << file->name();
        }
    }
    EXPECT_EQ(PBRequest::descriptor()->file()->enum_type_count(), 3);

    const std::set<std::string> envelopes = {"PBRequest", "PBResponse", "PBNotify"};
    for (const pb::Descriptor *d : all) {
        EXPECT_TRUE(names.insert(d->name()).second) << "twice: " << d->name();
        EXPECT_EQ(d->full_name(), d->name());
        EXPECT_EQ(pb::DescriptorPool::generated_pool()->FindMessageTypeByName(d->name()), d);
        EXPECT_EQ(d->nested_type_count(), 0) << d->name();
        EXPECT_EQ(d->enum_type_count(), 0) << d->name();
        EXPECT_EQ(d->oneof_decl_count(), 0) << d->name();
        EXPECT_EQ(d->extension_range_count(), 0) << d->name();
        const bool envelope = envelopes.count(d->name()) > 0;
        for (int i = 0; i < d->field_count(); ++i) {
            const pb::FieldDescriptor *f = d->field(i);
            EXPECT_FALSE(f->is_map()) << f->full_name();
            EXPECT_FALSE(f->has_default_value()) << f->full_name();
            switch (f->type()) {
            case pb::FieldDescriptor::TYPE_STRING:
            case pb::FieldDescriptor::TYPE_INT32:
            case pb::FieldDescriptor::TYPE_INT64:
            case pb::FieldDescriptor::TYPE_UINT64:
            case pb::FieldDescriptor::TYPE_BOOL:
                break;
            case pb::FieldDescriptor::TYPE_ENUM:
                EXPECT_TRUE(envelope) << f->full_name();
                break;
            case pb::FieldDescriptor::TYPE_MESSAGE:
                if (f->message_type() == pb::Any::descriptor()) {
                    EXPECT_TRUE(envelope && f->name() == "payload") << f->full_name();
                }
                break;
            default:
                ADD_FAILURE() << "type not in use: " << f->full_name();
            }
            if (f->is_repeated() && (f->type() == pb::FieldDescriptor::TYPE_INT32
                                     || f->type() == pb::FieldDescriptor::TYPE_INT64)) {
                EXPECT_TRUE(f->is_packed()) << f->full_name();
            }
        }
    }
}

TEST(MessagesSchema, FieldNumbersTypesAndLabels)
{
    using FD = pb::FieldDescriptor;
    struct Case {
        const char *message;
        const char *field;
        int number;
        FD::Type type;
        bool repeated;
    };
    const Case cases[] = {
        {"PBRequest", "requestTime", 3, FD::TYPE_INT64, false},
        {"PBResponse", "responseCode", 3, FD::TYPE_INT32, false},
        {"PBResponse", "requestMsgType", 6, FD::TYPE_ENUM, false},
        {"PBNotify", "notifyTime", 3, FD::TYPE_UINT64, false},
        {"SocketInitRequest", "appType", 3, FD::TYPE_INT32, false},
        {"SocketInitRequest", "acceptAlgorithm", 9, FD::TYPE_STRING, false},
        {"StatisticsNotify", "premiumOrDiscount", 21, FD::TYPE_STRING, false},
        {"OrderBookFullNotify", "OrderBookItemNotifyList", 3, FD::TYPE_MESSAGE, true},
        {"BrokerQueueItemNotify", "item", 1, FD::TYPE_INT32, false},
        {"TradeLoginAuthTypeChangedNotify", "memberId", 1, FD::TYPE_INT64, false},
        {"StockRiskRemindNotify", "dataType", 9, FD::TYPE_STRING, false},
        {"HqDetailBySecurityCodesVO", "PE", 15, FD::TYPE_STRING, false},
        {"HqDetailBySecurityCodesVO", "revenueGrowthRatio", 61, FD::TYPE_STRING, false},
        {"HqDistributionIndexDataVO", "down7_", 12, FD::TYPE_STRING, false},
        {"HqBasicDataVo", "lotSize", 10, FD::TYPE_INT32, false},
        {"HqBasicDataVo", "hsgtFlag", 63, FD::TYPE_STRING, false},
        {"HqPublicQueryTradeDateListResponse", "bool", 2, FD::TYPE_STRING, true},
        {"HqPublicQueryPreIpoListResponse", "securityCode", 1, FD::TYPE_STRING, true},
        {"HqTradeDataVO", "id", 8, FD::TYPE_INT64, false},
        {"HqTradeDataResponse", "offset", 3, FD::TYPE_INT32, false},
        {"IndustryBlockListVO", "avgCount", 2, FD::TYPE_INT32, false},
        {"HqStockUpAvgDownDataVO", "down7", 9, FD::TYPE_INT32, false},
        {"MarginBuyAmountVo", "enableMarginBuyAmount", 7, FD::TYPE_INT64, false},
        {"FundInfoVo", "credit_ratio", 14, FD::TYPE_STRING, false},
        {"OrderVo", "fareVo", 23, FD::TYPE_MESSAGE, false},
        {"StockRemindDelRequest", "remindIds", 1, FD::TYPE_INT64, true},
        {"StockCondOrderGetRequest", "condStatus", 3, FD::TYPE_STRING, true},
        {"OptStockGroupStocksGetResponse", "optionStocks", 8, FD::TYPE_MESSAGE, true},
        {"MemberPrefBatchGetRequest", "prefTypes", 1, FD::TYPE_INT32, true},
        {"MemberDeleteKlineDrawRequest", "id", 1, FD::TYPE_INT64, true},
        {"KlineDraw", "locked", 8, FD::TYPE_BOOL, false},
        {"KlineDraw", "id", 10, FD::TYPE_INT64, false},
        {"MsgRecordUnreadCountResponse", "RiskRemind", 5, FD::TYPE_INT32, false},
        {"InfoStockNewsRequest", "sinceId", 3, FD::TYPE_INT64, false},
        {"HqNoticeResearchReportVO", "id", 2, FD::TYPE_INT64, false},
    };
    for (const Case &c : cases) {
        const pb::Descriptor *d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(c.message);
        ASSERT_NE(d, nullptr) << c.message;
        const FD *f = d->FindFieldByName(c.field);
        ASSERT_NE(f, nullptr) << c.message << "." << c.field;
        EXPECT_EQ(f->number(), c.number) << f->full_name();
        EXPECT_EQ(f->type(), c.type) << f->full_name();
        EXPECT_EQ(f->is_repeated(), c.repeated) << f->full_name();
    }
}

TEST(MessagesSchema, GapsInNumberingStay)
{
    struct Case {
        const char *message;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"OrderBookItemNotify", {2, 3, 5, 6}},
        {"OptStockGroupStocksGetResponse", {8}},
        {"StockRiskRemindNotify", {1, 2, 3, 4, 5, 6, 7, 9}},
        {"HqPublicQueryTradeStatusRequest", {}},
        {"HqPublicQueryBlockInfoRequest", {}},
        {"HqPublicQueryWarrantIssuerListRequest", {}},
    };
    for (const Case &c : cases) {
        const pb::Descriptor *d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(c.message);
        ASSERT_NE(d, nullptr) << c.message;
        std::vector<int> numbers;
        for (int i = 0; i < d->field_count(); ++i)
            numbers.push_back(d->field(i)->number());
        EXPECT_EQ(numbers, c.numbers) << c.message;
    }
    const pb::Descriptor *statistics = StatisticsNotify::descriptor();
    EXPECT_EQ(statistics->field_count(), 20);
    EXPECT_EQ(statistics->FindFieldByNumber(17), nullptr);
}

TEST(MessagesSchema, EveryMessageSurvivesARoundTrip)
{
    for (const pb::Descriptor *d : messagesTestAllMessages()) {
        const pb::Message *prototype = pb::MessageFactory::generated_factory()->GetPrototype(d);
        ASSERT_NE(prototype, nullptr) << d->name();
        std::unique_ptr<pb::Message> filled(prototype->New());
        messagesTestFill(filled.get(), 0);
        const std::string bytes = filled->SerializeAsString();
        EXPECT_EQ(bytes.empty(), d->field_count() == 0) << d->name();
        std::unique_ptr<pb::Message> back(prototype->New());
        ASSERT_TRUE(back->ParseFromString(bytes)) << d->name();
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*filled, *back)) << d->name();
    }
}

// --- messages of each file, through the generated accessors -------------------

TEST(MessagesPerFile, ConnectionAndPushes)
{
    SocketInitRequest init;
    init.set_sellclient("8");
    init.set_sellchannel("600004");
    init.set_apptype(1);
    init.set_requirecompress("YES");
    const SocketInitRequest initBack = messagesTestRoundTrip(init);
    EXPECT_EQ(initBack.sellchannel(), "600004");
    EXPECT_EQ(initBack.apptype(), 1);
    EXPECT_TRUE(initBack.lang().empty());

    OrderBookFullNotify book;
    book.set_stockcode("00700");
    book.set_side("B");
    OrderBookItemNotify *level = book.add_orderbookitemnotifylist();
    level->set_price("350.2");
    level->set_numberoforders("12");
    const OrderBookFullNotify bookBack = messagesTestRoundTrip(book);
    ASSERT_EQ(bookBack.orderbookitemnotifylist_size(), 1);
    EXPECT_EQ(bookBack.orderbookitemnotifylist(0).numberoforders(), "12");

    BrokerQueueNotify brokers;
    brokers.add_brokerqueueitemnotify()->set_item(-3);
    brokers.mutable_brokerqueueitemnotify(0)->set_type("S");
    EXPECT_EQ(messagesTestRoundTrip(brokers).brokerqueueitemnotify(0).item(), -3);

    StockRemindNotify remind;
    remind.set_remindtype(4);
    remind.set_url("http://127.0.0.1/n");
    EXPECT_EQ(messagesTestRoundTrip(remind).url(), "http://127.0.0.1/n");
}

TEST(MessagesPerFile, StatisticsPushIgnoresField17)
{
    pb::UnknownFieldSet wire;
    wire.AddLengthDelimited(1, "00700");
    wire.AddLengthDelimited(3, "351.4");
    wire.AddLengthDelimited(17, "not in the schema");
    wire.AddLengthDelimited(21, "0.8");
    std::string bytes;
    ASSERT_TRUE(wire.SerializeToString(&bytes));
    StatisticsNotify push;
    ASSERT_TRUE(push.ParseFromString(bytes));
    EXPECT_EQ(push.stockcode(), "00700");
    EXPECT_EQ(push.lastprice(), "351.4");
    EXPECT_EQ(push.premiumordiscount(), "0.8");
    EXPECT_TRUE(push.turnoverratio().empty());
}

TEST(MessagesPerFile, QuoteSnapshots)
{
    HqDetailBySecurityCodesResponse rows;
    HqDetailBySecurityCodesVO *row = rows.add_data();
    row->set_securitycode("00700");
    row->set_pe("18.2");
    row->set_pettm("17.9");
    row->set_revenuegrowthratio("0.12");
    const HqDetailBySecurityCodesResponse back = messagesTestRoundTrip(rows);
    ASSERT_EQ(back.data_size(), 1);
    EXPECT_EQ(back.data(0).pe(), "18.2");
    EXPECT_EQ(back.data(0).revenuegrowthratio(), "0.12");

    HqIndexSimpleDataListResponse indexes;
    indexes.add_hklist()->set_name("恒生指数");
    indexes.add_uslist();
    indexes.add_asharelist()->set_premiumordiscount("-0.1");
    const HqIndexSimpleDataListResponse indexesBack = messagesTestRoundTrip(indexes);
    EXPECT_EQ(indexesBack.hklist(0).name(), "恒生指数");
    EXPECT_EQ(indexesBack.asharelist(0).premiumordiscount(), "-0.1");

    HqDistributionIndexDataResponse spread;
    spread.mutable_data()->set_up0_3("12");
    spread.mutable_data()->set_down10_("3");
    EXPECT_EQ(messagesTestRoundTrip(spread).data().down10_(), "3");
}

TEST(MessagesPerFile, BasicAndReferenceData)
{
    HqQueryBasicResponse basic;
    basic.mutable_data()->set_lotsize(100);
    basic.mutable_data()->set_turnoverratio("0.3");
    EXPECT_EQ(messagesTestRoundTrip(basic).data().lotsize(), 100);

    HqPublicQueryTradeDateListResponse days;
    days.add_data("20240102");
    days.add_bool_("1");
    const HqPublicQueryTradeDateListResponse daysBack = messagesTestRoundTrip(days);
    ASSERT_EQ(daysBack.bool__size(), 1);
    EXPECT_EQ(daysBack.bool_(0), "1");
    // On the wire the field is only number 2, repeated text.
    const std::unique_ptr<pb::UnknownFieldSet> wirePtr = messagesTestWireFields(days.SerializeAsString());
    const pb::UnknownFieldSet &wire = *wirePtr;
    EXPECT_EQ(wire.field(1).number(), 2);
    EXPECT_EQ(wire.field(1).length_delimited(), "1");

    HqPublicQuerySimpleResponse status;
    status.mutable_data()->mutable_tradestatushk()->set_code("1");
    status.mutable_data()->mutable_tradestatusus()->set_description("闭市");
    const HqPublicQuerySimpleResponse statusBack = messagesTestRoundTrip(status);
    EXPECT_EQ(statusBack.data().tradestatushk().code(), "1");
    EXPECT_EQ(statusBack.data().tradestatusus().description(), "闭市");

    HqAdrInfoDataResponse adr;
    adr.mutable_adrdata()->set_ustohkrate("7.8");
    adr.mutable_hqdata()->set_lastprice("35.1");
    EXPECT_EQ(messagesTestRoundTrip(adr).hqdata().lastprice(), "35.1");
}

TEST(MessagesPerFile, ChartsTicksAndBrokers)
{
    HqFiveDayDataResponse fiveDay;
    HqFiveDayDataVO *day = fiveDay.add_data();
    day->set_date("20240102");
    day->add_data()->set_price("10.5");
    day->add_data()->set_price("10.6");
    const HqFiveDayDataResponse fiveDayBack = messagesTestRoundTrip(fiveDay);
    ASSERT_EQ(fiveDayBack.data(0).data_size(), 2);
    EXPECT_EQ(fiveDayBack.data(0).data(1).price(), "10.6");

    HqTradeDataResponse ticks;
    ticks.set_offset(-1);
    ticks.add_data()->set_id(int64_t(1) << 42);
    const HqTradeDataResponse ticksBack = messagesTestRoundTrip(ticks);
    EXPECT_EQ(ticksBack.offset(), -1);
    EXPECT_EQ(ticksBack.data(0).id(), int64_t(1) << 42);

    HqBrokerListDataResponse brokers;
    brokers.mutable_data()->add_askbrokerlist()->set_item("1234");
    brokers.mutable_data()->add_bidbrokerlist()->set_level("2");
    EXPECT_EQ(messagesTestRoundTrip(brokers).data().bidbrokerlist(0).level(), "2");
}

TEST(MessagesPerFile, MarketListsAndTheProto2Request)
{
    HqPublicQueryPUpLowListResponse movers;
    movers.set_ptype("1");
    movers.add_data()->set_residualvalue("0.5");
    EXPECT_EQ(messagesTestRoundTrip(movers).data(0).residualvalue(), "0.5");

    HqPublicQueryAllListRequest all;
    all.set_listtype("11");
    all.set_limit("100");
    EXPECT_EQ(messagesTestRoundTrip(all).listtype(), "11");

    HqPublicQueryStockUpAvgDownRequest upDown;
    const pb::FieldDescriptor *dataType = upDown.GetDescriptor()->FindFieldByName("dataType");
    ASSERT_NE(dataType, nullptr);
    EXPECT_TRUE(dataType->is_required());
    EXPECT_FALSE(upDown.IsInitialized());
    EXPECT_FALSE(upDown.has_datatype());
    // A body without the required field does not parse as a whole message.
    HqPublicQueryStockUpAvgDownRequest parsed;
    EXPECT_FALSE(parsed.ParseFromString(std::string()));
    EXPECT_TRUE(parsed.ParsePartialFromString(std::string()));
    upDown.set_datatype("");
    EXPECT_TRUE(upDown.IsInitialized());
    EXPECT_TRUE(upDown.has_datatype());
    EXPECT_TRUE(messagesTestRoundTrip(upDown).has_datatype());
}

TEST(MessagesPerFile, BlocksAndFundFlow)
{
    HqQueryBlockResponse lead;
    IndustryBlockListVO *block = lead.add_data();
    block->set_upcount(12);
    block->add_conslist()->set_securitycode("00700");
    const HqQueryBlockResponse leadBack = messagesTestRoundTrip(lead);
    EXPECT_EQ(leadBack.data(0).upcount(), 12);
    EXPECT_EQ(leadBack.data(0).conslist(0).securitycode(), "00700");

    HqPublicQueryBlockRelationResponse relation;
    relation.add_data()->set_industryname("互联网");
    EXPECT_EQ(messagesTestRoundTrip(relation).data(0).industryname(), "互联网");

    HqPublicQueryFundFlowMinuteResponse flow;
    flow.add_data()->set_klinedatetime("0930");
    flow.add_flowdata()->set_fundflow("-1200");
    flow.set_precloseprice("300.0");
    const HqPublicQueryFundFlowMinuteResponse flowBack = messagesTestRoundTrip(flow);
    EXPECT_EQ(flowBack.data(0).klinedatetime(), "0930");
    EXPECT_EQ(flowBack.flowdata(0).fundflow(), "-1200");
    EXPECT_EQ(flowBack.precloseprice(), "300.0");
}

TEST(MessagesPerFile, Warrants)
{
    HqRealTimeQueryWarrantsRequest filter;
    filter.set_dc("1");
    filter.set_be("2");
    filter.set_orderby("premium");
    const HqRealTimeQueryWarrantsRequest filterBack = messagesTestRoundTrip(filter);
    EXPECT_EQ(filterBack.dc(), "1");
    EXPECT_EQ(filterBack.be(), "2");

    HqWarrantDataResponse list;
    list.add_data()->set_relatedlastprice("350");
    list.mutable_hkdata()->set_securitycode("00700");
    const HqWarrantDataResponse listBack = messagesTestRoundTrip(list);
    EXPECT_EQ(listBack.data(0).relatedlastprice(), "350");
    EXPECT_EQ(listBack.hkdata().securitycode(), "00700");
}

TEST(MessagesPerFile, Trading)
{
    StockQueryHoldsListResponse holds;
    holds.mutable_fundinfo()->set_credit_ratio("0.4");
    holds.add_holdslist()->set_costprice("12.3");
    const StockQueryHoldsListResponse holdsBack = messagesTestRoundTrip(holds);
    EXPECT_EQ(holdsBack.fundinfo().credit_ratio(), "0.4");
    EXPECT_EQ(holdsBack.holdslist(0).costprice(), "12.3");

    StockQueryRealEntrustListResponse orders;
    OrderVo *order = orders.add_data();
    order->set_canbecanceled(1);
    order->mutable_farevo()->set_faret("5.2");
    const StockQueryRealEntrustListResponse ordersBack = messagesTestRoundTrip(orders);
    EXPECT_EQ(ordersBack.data(0).canbecanceled(), 1);
    EXPECT_EQ(ordersBack.data(0).farevo().faret(), "5.2");

    StockQueryMarginBuyAmountResponse power;
    power.mutable_marginbuyinfo()->set_maxbuyamount(int64_t(3) << 33);
    EXPECT_EQ(messagesTestRoundTrip(power).marginbuyinfo().maxbuyamount(), int64_t(3) << 33);

    DerivativesRiskRemindSetRequest risk;
    risk.add_options()->set_checked("1");
    EXPECT_EQ(messagesTestRoundTrip(risk).options(0).checked(), "1");
}

TEST(MessagesPerFile, AlertsAndConditionOrders)
{
    StockRemindDelRequest del;
    del.add_remindids(7);
    del.add_remindids(int64_t(1) << 35);
    // Packed: one length-delimited field 1 holding both numbers.
    const std::unique_ptr<pb::UnknownFieldSet> wirePtr = messagesTestWireFields(del.SerializeAsString());
    const pb::UnknownFieldSet &wire = *wirePtr;
    ASSERT_EQ(wire.field_count(), 1);
    EXPECT_EQ(wire.field(0).type(), pb::UnknownField::TYPE_LENGTH_DELIMITED);
    const StockRemindDelRequest delBack = messagesTestRoundTrip(del);
    ASSERT_EQ(delBack.remindids_size(), 2);
    EXPECT_EQ(delBack.remindids(1), int64_t(1) << 35);

    StockRemindSetRequest set;
    StockRemindParam *param = set.add_reminds();
    param->set_remindtype(2);
    param->set_remindvalue("400");
    set.set_remindfreq(3);
    const StockRemindSetRequest setBack = messagesTestRoundTrip(set);
    EXPECT_EQ(setBack.reminds(0).remindvalue(), "400");
    EXPECT_EQ(setBack.remindfreq(), 3);

    StockCondOrderPageResponse page;
    page.set_totalpages(4);
    page.add_data()->set_realentrustprice("9.9");
    const StockCondOrderPageResponse pageBack = messagesTestRoundTrip(page);
    EXPECT_EQ(pageBack.totalpages(), 4);
    EXPECT_EQ(pageBack.data(0).realentrustprice(), "9.9");
}

TEST(MessagesPerFile, MemberDataAndDrawings)
{
    OptStockGroupQueryResponse groups;
    MemberOptStockGroup *group = groups.add_group();
    group->set_groupname("自选");
    group->add_optionstocks()->set_ordernum(2);
    const OptStockGroupQueryResponse groupsBack = messagesTestRoundTrip(groups);
    EXPECT_EQ(groupsBack.group(0).groupname(), "自选");
    EXPECT_EQ(groupsBack.group(0).optionstocks(0).ordernum(), 2);

    MemberSaveKlineDrawRequest save;
    KlineDraw *draw = save.add_klinelist();
    draw->set_locked(true);
    draw->set_id(-5);
    draw->add_spots()->set_x("1.5");
    draw->add_tags()->set_textsize("12");
    const MemberSaveKlineDrawRequest saveBack = messagesTestRoundTrip(save);
    EXPECT_TRUE(saveBack.klinelist(0).locked());
    EXPECT_EQ(saveBack.klinelist(0).id(), -5);
    EXPECT_EQ(saveBack.klinelist(0).spots(0).x(), "1.5");
    EXPECT_EQ(saveBack.klinelist(0).tags(0).textsize(), "12");

    StockPickerQueryListRequest picker;
    PickerConditionParam *condition = picker.add_condition();
    condition->add_value("a");
    condition->set_minval("1");
    picker.set_lang("zh_CN");
    EXPECT_EQ(messagesTestRoundTrip(picker).condition(0).value(0), "a");
}

TEST(MessagesPerFile, MessagesAndNews)
{
    MsgRecordUnreadCountResponse unread;
    unread.set_riskremind(3);
    unread.set_sys(1);
    EXPECT_EQ(messagesTestRoundTrip(unread).riskremind(), 3);

    MsgRecordListResponse list;
    list.add_data()->mutable_attribute()->set_stockcode("00700");
    EXPECT_EQ(messagesTestRoundTrip(list).data(0).attribute().stockcode(), "00700");

    InfoMineQueryListResponse mine;
    mine.add_dividendlist()->set_message("派息");
    mine.add_finreportlist()->set_eps("1.2");
    mine.add_bulletinlist()->set_detailurl("http://127.0.0.1/b");
    const InfoMineQueryListResponse mineBack = messagesTestRoundTrip(mine);
    EXPECT_EQ(mineBack.dividendlist(0).message(), "派息");
    EXPECT_EQ(mineBack.bulletinlist(0).detailurl(), "http://127.0.0.1/b");

    InfoStockNewsRequest news;
    news.set_pagesize(20);
    news.set_sinceid(int64_t(1) << 40);
    EXPECT_EQ(messagesTestRoundTrip(news).sinceid(), int64_t(1) << 40);
}

} // namespace
