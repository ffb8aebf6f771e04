// The day's messages of the sandbox's message service (request 12): fills,
// condition-order triggers and fired price alerts become messages of their
// category ahead of the seeded ones, stamped by the market clock and unread
// (request 11) until a page serves them.

#include "SandboxTradeFixture.h"

#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMessageService.h"
#include "sandbox/SandboxPlatformService.h"
#include "sandbox/SandboxStockReminds.h"

#include "AlertCondOrderMessages.pb.h"
#include "MessageNewsMessages.pb.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Reads the messages as a member's client does. unread() leaves the counts as they are, but page()
// marks what it serves as read, so a test has to take its counts before it asks for the page.
class SandboxDayMessagesTest : public SandboxTradeFixture
{
protected:
    // The fixture's pinned moment in Beijing time, as messages are stamped.
    static std::string pinnedText()
    {
        // A fixed offset of 28800 seconds gives Beijing time whatever the machine's zone. As the
        // clock is pinned, the text can be compared for equality, to the second.
        return QDateTime::fromMSecsSinceEpoch(tradeMoment("Asia/Hong_Kong"), QTimeZone(8 * 3600))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toStdString();
    }

    static MsgRecordListResponse page(SandboxTcpTestClient &client, int type, int offset = 0,
                                      int limit = 100)
    {
        MsgRecordListRequest asked;
        asked.set_type(type);
        asked.set_offset(offset);
        asked.set_limit(limit);
        MsgRecordListResponse answer;
        // A failed unpacking is reported but does not stop the test, and the answer may then be
        // empty, which is why callers check data_size() before they read a row.
        EXPECT_TRUE(ask(client, SandboxMessageService::kMessageListRequest, &asked)
                        .payload()
                        .UnpackTo(&answer));
        return answer;
    }

    // The unread counts of request 11, in category order.
    static std::array<int, 5> unread(SandboxTcpTestClient &client)
    {
        MsgRecordUnreadCountResponse counts;
        EXPECT_TRUE(ask(client, SandboxPlatformService::kUnreadCountRequest, nullptr)
                        .payload()
                        .UnpackTo(&counts));
        // The index is not the list's type: index 2 counts the messages of type 6, index 3 those
        // of type 5 and index 4 those of type 7.
        return {counts.sys(), counts.personal(), counts.stockdeliverremind(), counts.stockremind(),
                counts.riskremind()};
    }
};

TEST_F(SandboxDayMessagesTest, AFillIsATradeReminderStampedByTheMarketClockAndUnreadUntilServed)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    // Later counts are compared with this one and not with zero, so the test does not depend on
    // how many seeded messages start unread.
    const std::array<int, 5> before = unread(*client);
    const int seeded = SandboxMessageService::messageCount(6);
    ASSERT_FALSE(entrustId(entrust(*client, "00700.HK", "320.000", "100", "1", "2")).isEmpty());
    broker.pushNow();
    // The message is checked against the price the deal was made at, which need not be the 320.000
    // the order asked for.
    const QList<SandboxTradeAccounts::Deal> deals =
        accounts->deals(kTradeMargin, QStringLiteral("K"));
    ASSERT_EQ(deals.size(), 1);

    // The whole array is compared, so this also shows that the other four categories did not move.
    std::array<int, 5> raised = before;
    ++raised[2];
    EXPECT_EQ(unread(*client), raised);
    // A limit of one serves just the newest message, which should be the fill.
    const MsgRecordListResponse first = page(*client, 6, 0, 1);
    ASSERT_EQ(first.data_size(), 1);
    const InternalMsg &fill = first.data(0);
    EXPECT_EQ(fill.title(), "成交提醒");
    EXPECT_EQ(fill.publishtime(), pinnedText());
    const std::string content = fill.content();
    EXPECT_NE(content.find("00700.HK"), std::string::npos) << content;
    EXPECT_NE(content.find("100股"), std::string::npos) << content;
    EXPECT_NE(content.find(SandboxMarket::priceText(deals.constFirst().price, 3).toStdString()),
              std::string::npos)
        << content;
    EXPECT_NE(content.find("已全部成交"), std::string::npos) << content;
    EXPECT_EQ(fill.attribute().stockcode(), "00700.HK");
    EXPECT_EQ(fill.attribute().datatype(), "10000");
    // Served, it is read; serving it again reads nothing more.
    EXPECT_EQ(unread(*client), before);
    (void)page(*client, 6, 0, 1);
    EXPECT_EQ(unread(*client), before);

    // The seeded reminders follow it, as they were.
    const MsgRecordListResponse all = page(*client, 6);
    // The fill takes index 0 and moves each seeded message down by one, so seeded message 0 is
    // found at index 1.
    ASSERT_EQ(all.data_size(), seeded + 1);
    EXPECT_EQ(all.data(1).content(), SandboxMessageService::message(6, 0).content());
    // Worded as a live one is: "… 成交 100股 @ 312.400，已全部成交。"
    for (const std::string &text : {content, all.data(1).content()}) {
        EXPECT_NE(text.find(" 成交 "), std::string::npos) << text;
        EXPECT_TRUE(QString::fromStdString(text).endsWith(QStringLiteral("，已全部成交。")))
            << text;
    }
    // The full page served the whole category, so nothing is left unread, including seeded
    // messages that were unread at the start.
    EXPECT_EQ(unread(*client)[2], 0);
    // Another member has none of it.
    auto other = trader(kTradeCash);
    ASSERT_TRUE(other);
    EXPECT_EQ(page(*other, 6).data_size(), seeded);
}

TEST_F(SandboxDayMessagesTest, AFiredPriceAlertIsAPriceAlertMessage)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const int before = unread(*client)[3];
    ASSERT_EQ(setAlertMetAtOnce(*client).responsecode(), 0);
    broker.pushNow();

    EXPECT_EQ(unread(*client)[3], before + 1);
    const MsgRecordListResponse alerts = page(*client, 5, 0, 1);
    ASSERT_EQ(alerts.data_size(), 1);
    EXPECT_EQ(alerts.data(0).title(), "股价预警");
    EXPECT_EQ(alerts.data(0).publishtime(), pinnedText());
    // The security by its name, and the condition it met.
    const QString said = QString::fromStdString(alerts.data(0).content());
    // The start and the end are checked apart because the last price stands between them.
    EXPECT_TRUE(said.startsWith(QStringLiteral("腾讯控股(00700.HK)最新价"))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral(",已跌到您设置的预警价99999."))) << said.toStdString();
    // The market's name and data type, so the message centre can trade it.
    EXPECT_EQ(alerts.data(0).attribute().stockcode(), "00700.HK");
    EXPECT_EQ(alerts.data(0).attribute().datatype(), "10000");
    EXPECT_FALSE(alerts.data(0).attribute().stockname().empty());
    // The page above served the alert, which takes the count back to where it began.
    EXPECT_EQ(unread(*client)[3], before);
    // It fires once while the condition holds.
    broker.pushNow();
    // Had the alert fired again in this round, the count would be before + 1.
    EXPECT_EQ(unread(*client)[3], before);

    // The member's list names it as the market does, not by its code twice.
    StockRemindListResponse listed;
    ASSERT_TRUE(
        ask(*client, SandboxStockReminds::kListRequest, nullptr).payload().UnpackTo(&listed));
    ASSERT_GE(listed.data_size(), 1);
    EXPECT_EQ(listed.data(0).stockname(), "腾讯控股");
}

TEST_F(SandboxDayMessagesTest, AFiredAlertSaysWhichConditionItMet)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    // Each met at once: up to a price below the market, down to one above.
    const struct
    {
        // Kind 1 is met by a price at or above the value, kind 2 by one at or below it.
        int kind;
        const char *value;
        const char *says;
    } cases[] = {
        {1, "0.01", ",已涨到您设置的预警价0.01."},
        {2, "99999", ",已跌到您设置的预警价99999."},
    };
    for (const auto &c : cases) {
        StockRemindSetRequest alert;
        alert.set_stockcode("00700.HK");
        alert.set_exchangetype("10000");
        StockRemindParam *param = alert.add_reminds();
        param->set_remindtype(c.kind);
        param->set_remindvalue(c.value);
        param->set_status(1);
        ASSERT_EQ(ask(*client, SandboxStockReminds::kSetRequest, &alert).responsecode(), 0);
        broker.pushNow();
        // The newest message comes first, so offset 0 holds the alert set in this pass; in the
        // second pass the first one has moved down.
        const MsgRecordListResponse alerts = page(*client, 5, 0, 1);
        ASSERT_EQ(alerts.data_size(), 1);
        const QString said = QString::fromStdString(alerts.data(0).content());
        EXPECT_TRUE(said.startsWith(QStringLiteral("腾讯控股(00700.HK)最新价")))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(QString::fromUtf8(c.says))) << said.toStdString();
    }
    // The earlier alerts of the list say it the same way: one server, one form.
    const MsgRecordListResponse all = page(*client, 5, 0, 50);
    // This test adds two alerts itself, so a third is needed for the form to be tried on an
    // earlier one.
    ASSERT_GT(all.data_size(), 2) << "no earlier alerts";
    // The last number may end in a point: for "99999." the class first takes the point as well,
    // then gives it back to match the closing one.
    const QRegularExpression form(
        QStringLiteral("^\\S+\\([A-Z0-9.]+\\)最新价[0-9.]+,已(涨|跌)到您设置的预警价[0-9.]+\\.$"));
    for (const auto &message : all.data())
        EXPECT_TRUE(form.match(QString::fromStdString(message.content())).hasMatch())
            << message.content();
}

TEST_F(SandboxDayMessagesTest, AConditionTriggerIsATradeReminder)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    // The order is handed straight to the matching, with no request from the client, so each field
    // the trigger needs is set here.
    CondOrder order;
    order.set_id("777001");
    order.set_status(1);
    order.set_exchangetype("K");
    order.set_securitycode("00700.HK");
    order.set_stockname("腾讯控股");
    order.set_buyorsell(1);
    order.set_condpricetype(2); // the last price
    order.set_volume(100);
    order.set_cond1type("2"); // at or below
    // Far above the market price, so "at or below" already holds in the first push round.
    order.set_cond1value("99999.000");
    matching->setCondOrder(kTradeMargin, order);
    // The placed order would otherwise be free to fill and add a trade reminder of its own to the
    // same category.
    matching->setMatchingEnabled(false); // no fill reminder of the placed order
    const int before = unread(*client)[2];
    broker.pushNow();
    // A rise is enough here; which message caused it is settled below by looking for the trigger's
    // title.
    EXPECT_GT(unread(*client)[2], before);
    ASSERT_EQ(matching->condOrder(QStringLiteral("777001"))->status(), 2) << "triggered and placed";

    const MsgRecordListResponse reminders = page(*client, 6);
    ASSERT_GE(reminders.data_size(), 1);
    const auto triggered =
        std::find_if(reminders.data().cbegin(), reminders.data().cend(),
                     [](const InternalMsg &m) { return m.title() == "条件单已触发"; });
    ASSERT_NE(triggered, reminders.data().cend());
    EXPECT_EQ(triggered->publishtime(), pinnedText());
    EXPECT_NE(triggered->content().find("腾讯控股"), std::string::npos);
    EXPECT_EQ(triggered->attribute().stockcode(), "00700.HK");
    // The page size less the seeded count is the number of the day's messages. With one such
    // message the bound is 1, so the trigger must be at index 0.
    EXPECT_LT(std::distance(reminders.data().cbegin(), triggered),
              reminders.data_size() - SandboxMessageService::messageCount(6))
        << "ahead of the seeded";
    EXPECT_GT(reminders.data_size(), SandboxMessageService::messageCount(6));
    EXPECT_EQ(unread(*client)[2], 0) << "read once served";
}

TEST_F(SandboxDayMessagesTest, TheDemoNoticesAreMessagesOfTheirCategories)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const std::array<int, 5> before = unread(*client);
    using Kind = SandboxMemberNotices::Kind;
    // The order matters to the checks below: the condition notice is sent after the fill, so it
    // comes first in the list of type 6 and the fill second.
    for (const Kind kind : {Kind::Risk, Kind::Alert, Kind::Fill, Kind::Condition})
        SandboxMemberNotices::sendKind(broker, kind, kTradeMargin);
    std::array<int, 5> raised = before;
    raised[2] += 2; // the fill and the condition order
    raised[3] += 1;
    raised[4] += 1;
    EXPECT_EQ(unread(*client), raised);
    EXPECT_EQ(page(*client, 7, 0, 1).data(0).content(), SandboxMemberNotices::risk().content());
    const MsgRecordListResponse trades = page(*client, 6, 0, 2);
    ASSERT_EQ(trades.data_size(), 2);
    EXPECT_EQ(trades.data(0).content(), SandboxMemberNotices::condition().content());
    EXPECT_NE(trades.data(1).content().find("350.2"), std::string::npos) << "the demo fill";
}

// The seeded price alerts and fills write their prices as the market lists
// the security: a US stock's with two decimals, a Hong Kong stock's with
// three.
TEST_F(SandboxDayMessagesTest, TheSeededAlertsAndFillsWritePricesWithTheirMarketsDecimals)
{
    // Captures the code between the brackets, "00700.HK" in "腾讯控股(00700.HK)".
    static const QRegularExpression code(QStringLiteral("\\(([0-9A-Z.]+)\\)"));
    // Captures the digits after the point, whose number is the count of decimals: "312.400" gives
    // "400", so three. A code such as 00700.HK does not match, as no digit follows its point.
    static const QRegularExpression price(QStringLiteral("\\d+\\.(\\d+)"));
    QSet<QString> seen;
    for (const int type : {5, 6}) {
        for (int i = 0; i < SandboxMessageService::messageCount(type); ++i) {
            const QString content =
                QString::fromStdString(SandboxMessageService::message(type, i).content());
            SCOPED_TRACE(content.toStdString());
            const QString security = code.match(content).captured(1);
            const SandboxSecurity *listed = broker.market().security(security);
            // Stops here for a code the market does not list, since its decimals are read through
            // this pointer below.
            ASSERT_NE(listed, nullptr);
            seen.insert(security);
            for (const QRegularExpressionMatch &m : price.globalMatch(content))
                EXPECT_EQ(m.captured(1).size(), listed->decimals) << m.captured(0).toStdString();
        }
    }
    // Without a US stock among the messages, the two-decimal case would pass untested.
    EXPECT_TRUE(seen.contains(QStringLiteral("AAPL")));
}

TEST_F(SandboxDayMessagesTest, ABusyDayKeepsItsNewestMessagesAndCountsOnlyThoseUnread)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const std::array<int, 5> before = unread(*client);
    SandboxMessageService *messages = SandboxMessageService::of(&broker);
    ASSERT_NE(messages, nullptr);
    // Five more than are kept for a day, so that the oldest five have to go.
    const int posted = SandboxMessageService::kKeptDayMessages + 5;
    for (int i = 0; i < posted; ++i) {
        SandboxMessageService::Fill fill;
        // Each fill has a price of its own, which serves as its serial number when the kept
        // messages are looked up below.
        fill.price = 300000 + i;
        fill.quantity = 100;
        // Posted straight to the service, so neither orders nor push rounds are needed to fill the
        // day.
        messages->post(kTradeMargin, SandboxMessageService::fillMessage(QStringLiteral("00700.HK"),
                                                                        QStringLiteral("腾讯控股"),
                                                                        fill));
    }
    std::array<int, 5> raised = before;
    // The dropped messages were never served, yet they no longer count as unread: the rise is the
    // number kept, not the number posted.
    raised[2] += SandboxMessageService::kKeptDayMessages;
    EXPECT_EQ(unread(*client), raised);
    // The newest first; the oldest five are gone, the seeded ones follow.
    const std::string newest = messages->memberMessage(kTradeMargin, 6, 0).content();
    EXPECT_NE(newest.find(SandboxMarket::priceText(300000 + posted - 1, 3).toStdString()),
              std::string::npos)
        << newest;
    const std::string oldest =
        messages->memberMessage(kTradeMargin, 6, SandboxMessageService::kKeptDayMessages - 1)
            .content();
    // Fills 0 to 4 were dropped, so the oldest one kept is fill 5 at 300005, in the last of the
    // day's places.
    EXPECT_NE(oldest.find(SandboxMarket::priceText(300005, 3).toStdString()), std::string::npos)
        << oldest;
    // The first index past the day's messages is seeded message 0, so the two lists join without a
    // gap.
    EXPECT_EQ(messages->memberMessage(kTradeMargin, 6, SandboxMessageService::kKeptDayMessages)
                  .content(),
              SandboxMessageService::message(6, 0).content());
}

} // namespace
