/*
 * Drives the conversion between protobuf messages and QVariantMap in both directions. Keys come
 * from QZMessageMapper::accessorName, dictionaryFromMessage turns a message into a map, and
 * fillMessage writes a map back and returns false when a value does not fit. The tests first pin
 * the key names, then walk the schema's descriptors to show that keys stay distinct, then look at
 * value types, nesting, round trips and refused input. Expected keys are written as accessor
 * names, which can differ from both the schema name and the lower-case C++ setter.
 */
#include "protocol/wire/QZAccessorOverrides.h"
#include "protocol/wire/QZMessageMapper.h"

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

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/message_differencer.h>

#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

namespace mapperpb = google::protobuf;

// The lookup is by exact, case-sensitive schema name. EXPECT_NE only records a failure and the
// null pointer is still returned, so a caller has to assert on the result before using it.
const mapperpb::FieldDescriptor *mapperTestField(const mapperpb::Descriptor *d, const char *name)
{
    const mapperpb::FieldDescriptor *f = d->FindFieldByName(name);
    EXPECT_NE(f, nullptr) << d->full_name() << "." << name;
    return f;
}

// One message stands in for its whole schema file: its descriptor leads to the file, and from
// there every top-level message can be reached. A new schema file needs one entry here, and the
// count of 13 further down has to move with it.
std::vector<const mapperpb::FileDescriptor *> mapperTestFiles()
{
    return {
        PBRequest::descriptor()->file(),
        StatisticsNotify::descriptor()->file(),
        HqTradeStatusVo::descriptor()->file(),
        StockRemindVo::descriptor()->file(),
        HqPublicQueryStockUpAvgDownRequest::descriptor()->file(),
        OptStockGroupQueryResponse::descriptor()->file(),
        HqRealTimeQueryWarrantsRequest::descriptor()->file(),
        HqDetailDataVO::descriptor()->file(),
        HqMinuteLineDataVO::descriptor()->file(),
        HqFundFlowListVO::descriptor()->file(),
        MsgRecordUnreadCountResponse::descriptor()->file(),
        FundInfoVo::descriptor()->file(),
        HqPublicQueryMainListRequest::descriptor()->file(),
    };
}

} // namespace

TEST(MessageMapper, AccessorNamesFollowTheRulesAndOverrides)
{
    struct Case {
        const mapperpb::Descriptor *message;
        const char *field;
        const char *accessor;
    };
    // The rows follow the order in which a name is settled. A singular "data" becomes "data_p",
    // but a repeated one becomes "dataArray", so being repeated outranks the reserved-name suffix.
    const Case cases[] = {
        {StatisticsNotify::descriptor(), "stockCode", "stockCode"},
        {StockRemindVo::descriptor(), "id", "id_p"},
        {CommonIntResponse::descriptor(), "data", "data_p"},
        {TradeStatusTypeVo::descriptor(), "description", "description_p"},
        // Repeated: "Array" appended, also to data.
        {StockRemindListResponse::descriptor(), "data", "dataArray"},
        {StockRemindDelRequest::descriptor(), "remindIds", "remindIdsArray"},
        {BrokerQueueNotify::descriptor(), "brokerQueueItemNotify", "brokerQueueItemNotifyArray"},
        {HqPublicQueryTradeDateListResponse::descriptor(), "bool", "boolArray"},
        // Bracketed overrides win, and one that already ends in Array is whole.
        {OrderBookFullNotify::descriptor(), "OrderBookItemNotifyList", "orderBookItemNotifyListArray"},
        {HqNoticeNotify::descriptor(), "url", "URL"},
        {HqTradeStatusVo::descriptor(), "tradeStatusHK", "tradeStatusHk"},
        {HqDetailDataVO::descriptor(), "PE", "pe"},
        {FundInfoVo::descriptor(), "credit_ratio", "creditRatio"},
    };
    for (const Case &c : cases) {
        const mapperpb::FieldDescriptor *f = mapperTestField(c.message, c.field);
        // The fatal assert ends the test here, so a null descriptor never reaches accessorName.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(QZMessageMapper::accessorName(f), QString::fromLatin1(c.accessor))
            << c.message->full_name() << "." << c.field;
    }
}

TEST(MessageMapper, EveryCatalogueMessageMapsToDistinctKeys)
{
    // Each field gets one key and no two fields of a message share one.
    int messages = 0;
    for (const mapperpb::FileDescriptor *file : mapperTestFiles()) {
        for (int m = 0; m < file->message_type_count(); ++m) {
            const mapperpb::Descriptor *d = file->message_type(m);
            // Messages made by a DynamicMessageFactory must not outlive it. Declaring the factory
            // before the instance keeps that order, since locals are destroyed in reverse.
            mapperpb::DynamicMessageFactory factory;
            std::unique_ptr<mapperpb::Message> instance(factory.GetPrototype(d)->New());
            const QVariantMap map = QZMessageMapper::dictionaryFromMessage(*instance);
            // Only singular message fields are counted, because a repeated message field still
            // gets a key when it has no elements. A message with five fields, one of them a
            // singular message, should give a map of four entries.
            int singularMessages = 0;
            QSet<QString> keys;
            for (int i = 0; i < d->field_count(); ++i) {
                const mapperpb::FieldDescriptor *f = d->field(i);
                keys.insert(QZMessageMapper::accessorName(f));
                if (!f->is_repeated() && f->cpp_type() == mapperpb::FieldDescriptor::CPPTYPE_MESSAGE)
                    ++singularMessages;
            }
            // The set swallows duplicates, so two fields that map to the same key make it smaller
            // than the field count.
            EXPECT_EQ(keys.size(), d->field_count()) << d->full_name();
            // Unset message fields are left out; everything else is there.
            EXPECT_EQ(map.size(), d->field_count() - singularMessages) << d->full_name();
            ++messages;
        }
    }
    const std::vector<const mapperpb::FileDescriptor *> files = mapperTestFiles();
    // Putting the pointers in a set proves that the thirteen entries are different files. Two
    // messages from the same file would have their messages counted twice above.
    EXPECT_EQ(std::set<const mapperpb::FileDescriptor *>(files.begin(), files.end()).size(), 13u);
    // This is a lower bound, so the schema can gain messages without breaking the test, while
    // losing a file's worth of them can show up.
    EXPECT_GE(messages, 376);

    // Every override names a field that exists.
    const mapperpb::DescriptorPool *pool = mapperpb::DescriptorPool::generated_pool();
    for (auto it = QZAccessorOverrides::overrides().cbegin(); it != QZAccessorOverrides::overrides().cend(); ++it) {
        // A key has the form "Message.field". The two-part check also relies on the messages
        // having no package, because a package name would add another dot.
        const QStringList parts = it.key().split(QLatin1Char('.'));
        ASSERT_EQ(parts.size(), 2) << it.key().toStdString();
        const mapperpb::Descriptor *d = pool->FindMessageTypeByName(parts[0].toStdString());
        ASSERT_NE(d, nullptr) << it.key().toStdString();
        EXPECT_NE(d->FindFieldByName(parts[1].toStdString()), nullptr) << it.key().toStdString();
    }
}

TEST(MessageMapper, ValuesKeepTheirTypes)
{
    TradeLoginAuthTypeChangedNotify auth;
    auth.set_memberid(9007199254740993LL); // not exact as a double
    auth.set_authtype("2");
    const QVariantMap a = QZMessageMapper::dictionaryFromMessage(auth);
    // The type is checked as well as the value, since a variant holding the same digits as text
    // would also pass the toLongLong comparison.
    EXPECT_EQ(a.value("memberId").metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(a.value("memberId").toLongLong(), 9007199254740993LL);
    EXPECT_EQ(a.value("authType").toString(), "2");

    PBNotify notify;
    notify.set_notifymsgtype(StockDeliverNotifyMsgType);
    // This is the largest unsigned 64-bit value. Carried through a signed type it would come out
    // as -1.
    notify.set_notifytime(18446744073709551615ULL);
    StockDeliverNotify deliver;
    deliver.set_stockcode("00700.HK");
    deliver.set_stockname("腾讯控股");
    notify.mutable_payload()->PackFrom(deliver);
    const QVariantMap n = QZMessageMapper::dictionaryFromMessage(notify);
    EXPECT_EQ(n.value("notifyMsgType").metaType().id(), QMetaType::Int);
    // The constant shows up in the map as its plain number, 12, not as its name.
    EXPECT_EQ(n.value("notifyMsgType").toInt(), 12);
    EXPECT_EQ(n.value("notifyTime").metaType().id(), QMetaType::ULongLong);
    EXPECT_EQ(n.value("notifyTime").toULongLong(), 18446744073709551615ULL);
    EXPECT_EQ(n.value("notifyId").toInt(), 0);
    // Any stays packed.
    const QVariantMap payload = n.value("payload").toMap();
    EXPECT_EQ(payload.value("typeURL").toString(), "type.googleapis.com/StockDeliverNotify");
    EXPECT_EQ(payload.value("value").metaType().id(), QMetaType::QByteArray);
    // The bytes equal the message's own serialization, so whoever receives the map can still parse
    // the payload once the type is known from typeURL.
    EXPECT_EQ(payload.value("value").toByteArray().toStdString(), deliver.SerializeAsString());

    CommonBoolResponse yes;
    yes.set_success(true);
    EXPECT_EQ(QZMessageMapper::dictionaryFromMessage(yes).value("success").metaType().id(), QMetaType::Bool);

    StockRemindDelRequest del;
    del.add_remindids(1);
    // Five billion is beyond 32 bits, so a list element narrowed on the way would not compare
    // equal.
    del.add_remindids(5000000000LL);
    const QVariantList ids = QZMessageMapper::dictionaryFromMessage(del).value("remindIdsArray").toList();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids.at(1).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(ids.at(1).toLongLong(), 5000000000LL);

    // Unset text is an empty string, not a missing one.
    const QVariantMap empty = QZMessageMapper::dictionaryFromMessage(StatisticsNotify());
    // The presence check comes first because value() on a missing key gives an invalid variant,
    // whose text is empty too. The isNull check below then separates an empty QString from a null
    // one.
    ASSERT_TRUE(empty.contains("lastPrice"));
    EXPECT_EQ(empty.value("lastPrice").metaType().id(), QMetaType::QString);
    EXPECT_TRUE(empty.value("lastPrice").toString().isEmpty());
    EXPECT_FALSE(empty.value("lastPrice").toString().isNull());
}

TEST(MessageMapper, NestedAndRepeatedMessages)
{
    HqTradeStatusVo status;
    // Calling the mutable accessor is what marks the nested message as set. The US status is never
    // touched, so its key must be absent from the map.
    status.mutable_tradestatushk()->set_code("1");
    status.mutable_tradestatushk()->set_description("交易中");
    const QVariantMap s = QZMessageMapper::dictionaryFromMessage(status);
    EXPECT_EQ(s.value("tradeStatusHk").toMap().value("description_p").toString(), QString::fromUtf8("交易中"));
    EXPECT_FALSE(s.contains("tradeStatusUs")); // not set

    OrderBookFullNotify book;
    book.set_stockcode("00700.HK");
    // Prices run from 321 to 323 for levels 1 to 3. Checking the last price and the first level
    // shows that the list keeps the order of the repeated field.
    for (int level = 1; level <= 3; ++level) {
        OrderBookItemNotify *item = book.add_orderbookitemnotifylist();
        item->set_price(QByteArray::number(320 + level).toStdString());
        item->set_pricelevel(QByteArray::number(level).toStdString());
    }
    const QVariantList levels =
        QZMessageMapper::dictionaryFromMessage(book).value("orderBookItemNotifyListArray").toList();
    ASSERT_EQ(levels.size(), 3);
    EXPECT_EQ(levels.at(2).toMap().value("price").toString(), "323");
    EXPECT_EQ(levels.at(0).toMap().value("priceLevel").toString(), "1");

    StockRemindListResponse reminds;
    reminds.add_data()->set_id("r1");
    reminds.add_data()->set_id("r2");
    const QVariantList rows = QZMessageMapper::dictionaryFromMessage(reminds).value("dataArray").toList();
    ASSERT_EQ(rows.size(), 2);
    // The naming rule also applies inside list elements, so the nested "id" is found under "id_p".
    EXPECT_EQ(rows.at(1).toMap().value("id_p").toString(), "r2");
}

TEST(MessageMapper, FillMessageRoundTrips)
{
    PBResponse response;
    response.set_requestid("0x1_2");
    response.set_responsecode(10014);
    response.set_requestmsgtype(HqRealTimeQueryTenLevelRequestMsgType);
    OrderBookFullNotify book;
    book.add_orderbookitemnotifylist()->set_price("1.5");
    // PackFrom serializes the book into the payload at this point, so the book itself can be
    // tested as a separate message below.
    response.mutable_payload()->PackFrom(book);

    HqTradeStatusVo status;
    status.mutable_tradestatusus()->set_description("休市");
    StockRemindDelRequest del;
    // A negative number and 2^40 in one list cover both the sign and the width of 64-bit elements.
    del.add_remindids(-3);
    del.add_remindids(1LL << 40);
    HqPublicQueryStockUpAvgDownRequest required;
    required.set_datatype("10000");
    PBNotify notify;
    // 2^63 is one more than the largest signed 64-bit value, so a signed detour would turn it
    // negative.
    notify.set_notifytime(1ULL << 63);

    const mapperpb::Message *messages[] = {&response, &status, &del, &required, &notify, &book};
    for (const mapperpb::Message *original : messages) {
        // New() gives an empty message of the same concrete type and leaves ownership with the
        // caller, hence the unique_ptr.
        std::unique_ptr<mapperpb::Message> copy(original->New());
        ASSERT_TRUE(QZMessageMapper::fillMessage(QZMessageMapper::dictionaryFromMessage(*original), copy.get()))
            << original->GetTypeName();
        // Equality also covers whether a nested message is set. Filling must therefore not create
        // the Hong Kong status in the copy when only the US one was set.
        EXPECT_TRUE(mapperpb::util::MessageDifferencer::Equals(*original, *copy)) << original->GetTypeName();
    }

    // The proto2 request needs its required field to be complete.
    HqPublicQueryStockUpAvgDownRequest fresh;
    EXPECT_FALSE(fresh.IsInitialized());
    ASSERT_TRUE(QZMessageMapper::fillMessage(QVariantMap{{"dataType", "30000"}}, &fresh));
    EXPECT_TRUE(fresh.IsInitialized());
    EXPECT_EQ(fresh.datatype(), "30000");
}

TEST(MessageMapper, FillMessageRefusesValuesThatDoNotFit)
{
    struct Case {
        const char *what;
        QVariantMap map;
    };
    // In the second row 2^40 exceeds the int32 maximum of 2147483647. Cut down to 32 bits it would
    // become 0, which the starting value of 7 would reveal.
    const Case cases[] = {
        {"text for int32", {{"remindType", "often"}}},
        {"int32 out of range", {{"remindType", qint64(1) << 40}}},
        {"list for text", {{"stockCode", QVariantList{"a"}}}},
    };
    for (const Case &c : cases) {
        StockRemindNotify remind;
        // Non-default starting values make a field that was cleared distinguishable from one that
        // was left alone.
        remind.set_remindtype(7);
        remind.set_stockcode("keep");
        EXPECT_FALSE(QZMessageMapper::fillMessage(c.map, &remind)) << c.what;
        EXPECT_EQ(remind.remindtype(), 7) << c.what;
        EXPECT_EQ(remind.stockcode(), "keep") << c.what;
    }

    // A bad element leaves the whole list as it was.
    StockRemindDelRequest del;
    del.add_remindids(9);
    // The first element is valid and the second is not, so a fill that cleared the list or
    // appended as it went would leave something other than the single 9.
    EXPECT_FALSE(QZMessageMapper::fillMessage({{"remindIdsArray", QVariantList{1, "two", 3}}}, &del));
    ASSERT_EQ(del.remindids_size(), 1);
    EXPECT_EQ(del.remindids(0), 9);
    HqTradeStatusVo status;
    EXPECT_FALSE(QZMessageMapper::fillMessage({{"tradeStatusHk", "closed"}}, &status));
    // A refused value must not leave an empty nested message behind, as that would count as set.
    EXPECT_FALSE(status.has_tradestatushk());

    // Unsigned fields take no negative number, and text up to their range.
    PBNotify notify;
    // Converted without a check, -1 would become 18446744073709551615, the very number accepted as
    // text below.
    EXPECT_FALSE(QZMessageMapper::fillMessage({{"notifyTime", -1}}, &notify));
    EXPECT_EQ(notify.notifytime(), 0u);
    EXPECT_TRUE(QZMessageMapper::fillMessage({{"notifyTime", "18446744073709551615"}}, &notify));
    EXPECT_EQ(notify.notifytime(), 18446744073709551615ULL);

    // Numbers become text, unknown keys are ignored, fields without a key stay.
    StockRemindNotify remind;
    remind.set_content("old");
    // The map updates the message in place: 700 becomes "700", "3" becomes 3, and the unknown key
    // does not turn the result into false.
    EXPECT_TRUE(QZMessageMapper::fillMessage({{"stockCode", 700}, {"noSuchKey", 1}, {"remindType", "3"}}, &remind));
    EXPECT_EQ(remind.stockcode(), "700");
    EXPECT_EQ(remind.remindtype(), 3);
    EXPECT_EQ(remind.content(), "old");
}
