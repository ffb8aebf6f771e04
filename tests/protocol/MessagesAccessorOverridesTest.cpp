/*
 * Holds the accessor override table against the schema in both directions. Each table entry must
 * name a real field and give a name the ordinary rule would not, and each top-level message field
 * that starts with a capital or contains an underscore must have an entry. The ordinary rule is
 * restated here as a small function, so a change to the naming rule has to be made in this copy
 * too. Fields are looked up in protobuf's generated pool, which knows only the schema files linked
 * into the program.
 */
#include "protocol/wire/QZAccessorOverrides.h"

#include "PBEnvelope.pb.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <cctype>

namespace {

namespace pb = google::protobuf;

// Turns a "Message.field" key into its descriptor. A key of any other shape, an unknown message
// and an unknown field all give null, so one assert in the caller covers the three cases.
const pb::FieldDescriptor *accessorOverridesTestField(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return nullptr;
    const pb::Descriptor *d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(parts[0].toStdString());
    return d ? d->FindFieldByName(parts[1].toStdString()) : nullptr;
}

// The repeated check has to come first: a repeated "data" becomes "dataArray", while a singular
// one becomes "data_p".
QString accessorOverridesTestRule(const pb::FieldDescriptor *f)
{
    // The explicit std::string works whether name() returns a string or a string view, which
    // depends on the protobuf release.
    const QString name = QString::fromStdString(std::string(f->name()));
    if (f->is_repeated())
        return name + QStringLiteral("Array");
    if (name == QLatin1String("id") || name == QLatin1String("data") || name == QLatin1String("description"))
        return name + QStringLiteral("_p");
    return name;
}

TEST(MessagesAccessorOverrides, EveryEntryNamesARealFieldAndChangesItsName)
{
    // Make sure the catalogue's files are linked in before asking the pool.
    ASSERT_NE(PBRequest::descriptor(), nullptr);
    const QHash<QString, QString> &table = QZAccessorOverrides::overrides();
    // With an empty table the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(table.isEmpty());
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const pb::FieldDescriptor *f = accessorOverridesTestField(it.key());
        ASSERT_NE(f, nullptr) << qPrintable(it.key());
        // An entry equal to the rule's result would be redundant. For "StockRemindNotify.url" the
        // rule gives "url" and the table "URL", so that entry earns its place.
        EXPECT_NE(it.value(), accessorOverridesTestRule(f)) << qPrintable(it.key());
        EXPECT_FALSE(it.value().isEmpty()) << qPrintable(it.key());
    }
}

TEST(MessagesAccessorOverrides, SpotValues)
{
    struct Case {
        const char *key;
        const char *accessor;
    };
    // The rows sample the different kinds of change: capitals lowered ("peTTM" to "peTtm"),
    // underscores dropped inside or at the end ("up0_3" to "up03", "down7_" to "down7"), and "Url"
    // raised to "URL". The first row shows that an override for a repeated field carries the
    // "Array" ending itself.
    const Case cases[] = {
        {"OrderBookFullNotify.OrderBookItemNotifyList", "orderBookItemNotifyListArray"},
        {"HqDetailBySecurityCodesVO.PE", "pe"},
        {"HqDetailBySecurityCodesVO.peTTM", "peTtm"},
        {"HqDetailDataVO.IssueShr", "issueShr"},
        {"HqIndexDataVO.up0_3", "up03"},
        {"HqDistributionIndexDataVO.down7_", "down7"},
        {"HqBasicDataVo.TurnOverRatio", "turnOverRatio"},
        {"HqTradeStatusVo.tradeStatusAShare", "tradeStatusAshare"},
        {"HqTradeDateVo.isTradeDateHK", "isTradeDateHk"},
        {"HqRealTimeQueryWarrantsRequest.BE", "be"},
        {"StockQueryMarginRatioResponse.MarginRatio", "marginRatio"},
        {"FundInfoVo.credit_ratio", "creditRatio"},
        {"MsgRecordUnreadCountResponse.RiskRemind", "riskRemind"},
        {"StockRemindNotify.url", "URL"},
        {"CmsContentVo.url", "URL"},
        {"HqNoticeResearchReportVO.contentUrl", "contentURL"},
        {"BulletinDataVo.detailUrl", "detailURL"},
    };
    // QHash::value returns an empty string for a missing key, so a lost entry fails the comparison
    // instead of going unnoticed.
    const QHash<QString, QString> &table = QZAccessorOverrides::overrides();
    for (const Case &c : cases)
        EXPECT_EQ(table.value(QString::fromLatin1(c.key)), QString::fromLatin1(c.accessor)) << c.key;
    // Fields the rule covers need no entry.
    EXPECT_FALSE(table.contains(QStringLiteral("BrokerQueueNotify.brokerQueueItemNotify")));
    EXPECT_FALSE(table.contains(QStringLiteral("TradeStatusTypeVo.description")));
}

// A schema name that is not lower camel case cannot be its own key.
TEST(MessagesAccessorOverrides, EveryUnusualFieldNameHasAnEntry)
{
    const pb::FileDescriptor *envelope = PBRequest::descriptor()->file();
    const pb::DescriptorPool *pool = pb::DescriptorPool::generated_pool();
    // Together with the envelope these make thirteen files. A schema file that is not listed here
    // is not checked by this test.
    const char *files[] = {"ConnectionAndPushMessages.proto", "QuoteSnapshotMessages.proto",
                           "BasicReferenceDataMessages.proto", "ChartTickBrokerMessages.proto",
                           "MarketListMessages.proto", "HqPublicQueryStockUpAvgDownRequest.proto",
                           "BlockFundFlowMessages.proto", "WarrantMessages.proto", "TradingMessages.proto",
                           "AlertCondOrderMessages.proto", "MemberDataMessages.proto",
                           "MessageNewsMessages.proto"};
    const QHash<QString, QString> &table = QZAccessorOverrides::overrides();
    std::vector<const pb::FileDescriptor *> all = {envelope};
    for (const char *name : files) {
        const pb::FileDescriptor *file = pool->FindFileByName(name);
        ASSERT_NE(file, nullptr) << name;
        all.push_back(file);
    }
    for (const pb::FileDescriptor *file : all) {
        for (int m = 0; m < file->message_type_count(); ++m) {
            const pb::Descriptor *d = file->message_type(m);
            for (int i = 0; i < d->field_count(); ++i) {
                const std::string name(d->field(i)->name());
                // Names such as "PE" and "credit_ratio" go on to the check, while "peTTM" is
                // skipped because only the first letter and underscores are examined. The cast is
                // needed because isupper is undefined for negative char values.
                if (!std::isupper(static_cast<unsigned char>(name[0])) && name.find('_') == std::string::npos)
                    continue;
                // The full name matches the table's "Message.field" keys only because the messages
                // have no package.
                EXPECT_TRUE(table.contains(QString::fromStdString(d->field(i)->full_name())))
                    << d->field(i)->full_name();
            }
        }
    }
}

} // namespace
