// The sandbox's trading lists: today's orders and deals, the cancellable
// orders, cancel and batch cancel, holdings and simple quotes, through TCP.

#include "SandboxTradeFixture.h"

#include "sandbox/SandboxMemberPrefs.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxTradeLists.h"

#include "QuoteSnapshotMessages.pb.h"

#include <functional>

namespace {

// Runs the trading lists through TCP and checks each answer against the state the broker holds:
// the orders, the reserved cash, the holdings and the quotes. SetUp turns the matching off, so
// that an order placed by a test stays open until the test cancels it or has it refused. The
// helpers send a request and hand back the unpacked list or the bare answer, while changes of an
// order's status are also awaited as pushes to the client. Tests of the session lock steer the
// login directly, and simple quotes use the quote port without a trading login.
class SandboxTradeListsTest : public SandboxTradeFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below use its broker and matching. Turning
        // the matching off keeps accepted orders at status "2" with their cash reserved, which the
        // order tests count on.
        SandboxTradeFixture::SetUp();
        lists = SandboxTradeLists::of(&broker);
        ASSERT_NE(lists, nullptr);
        matching->setMatchingEnabled(false);
    }

    // Answer appears only in the return type, so the caller has to name it. A refused request
    // gives an empty Answer; pass code to see why it is empty.
    template <class Answer>
    static Answer listOf(SandboxTcpTestClient &client, qint32 number, const google::protobuf::Message &asked,
                         qint32 *code = nullptr)
    {
        const PBResponse answer = ask(client, number, &asked);
        if (code)
            *code = answer.responsecode();
        Answer result;
        answer.payload().UnpackTo(&result);
        return result;
    }
    // The number is a parameter so that another request that takes the same message and answers
    // alike can be sent through it. Only the Hong Kong orders are asked for, from the first one
    // on.
    static QList<OrderVo> todaysOrders(SandboxTcpTestClient &client, qint32 number = SandboxTradeLists::kOrdersRequest)
    {
        StockQueryRealEntrustListRequest asked;
        asked.set_exchangetype("K");
        asked.set_queryparamstr("0");
        asked.set_querycount(500);
        const auto answer = listOf<StockQueryRealEntrustListResponse>(client, number, asked);
        return QList<OrderVo>(answer.data().begin(), answer.data().end());
    }
    // Returns the whole answer, since the tests need the refusal's text as well as its code.
    static PBResponse cancel(SandboxTcpTestClient &client, const QString &id)
    {
        StockCancelEntrustRequest asked;
        asked.set_entrustid(id.toStdString());
        asked.set_exchangetype("K");
        return ask(client, SandboxTradeLists::kCancelRequest, &asked);
    }

    // Looked up from the broker anew for each test and never deleted here.
    SandboxTradeLists *lists = nullptr;
};

TEST_F(SandboxTradeListsTest, TodaysOrdersCarryTheirStatusTypeAndTimes)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    const QString first = entrustId(entrust(*client, "00700.HK", "280.000", "100", "1", "2"));
    const QString second = entrustId(entrust(*client, "00700.HK", "281.000", "200", "1", "2"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());

    const QList<OrderVo> orders = todaysOrders(*client);
    ASSERT_EQ(orders.size(), 2);
    // Today's orders come in the order they were placed, oldest first, so index 0 is the first
    // order. The history lists run the other way.
    const OrderVo &row = orders[0];
    EXPECT_EQ(row.entrustid(), first.toStdString());
    EXPECT_EQ(row.status(), "2");
    EXPECT_EQ(row.statusdesc(), "已报");
    EXPECT_EQ(row.canbecanceled(), 1);
    EXPECT_EQ(row.entrusttypenum(), "2");
    EXPECT_EQ(row.entrusttype(), "增强限价盘");
    EXPECT_EQ(row.entrustamount(), "100");
    EXPECT_EQ(row.entrusttime(), "10:30:00");

    // 20: the open orders, businessTime their entrustTime.
    StockQueryCancelListRequest open;
    open.set_exchangetype("K");
    const auto cancellable = listOf<StockQueryCancelListResponse>(*client, SandboxTradeLists::kCancelListRequest, open);
    ASSERT_EQ(cancellable.data_size(), 2);
    EXPECT_EQ(cancellable.data(1).businesstime(), cancellable.data(1).entrusttime());

    // The exchange refuses the second: "9" with its remark, and a push.
    ASSERT_TRUE(lists->refuseAccepted(second, QStringLiteral("价格偏离过大")));
    // The list is fetched again because the rows read earlier are copies that still show the
    // second order as open.
    const QList<OrderVo> after = todaysOrders(*client);
    EXPECT_EQ(after[1].status(), "9");
    EXPECT_EQ(after[1].remarktype(), "1");
    EXPECT_EQ(after[1].remark(), "价格偏离过大");
    EXPECT_EQ(after[1].canbecanceled(), 0);
    // The push arrives on its own and not as part of an answer, so the test has to run the event
    // loop until it comes or the time is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses(*client).contains("9"); }, kSandboxTcpWaitMs));
    // Only the first order still holds cash, so equality here shows that the refusal gave back the
    // second one's reservation in full.
    EXPECT_EQ(accounts->account(kTradeMargin, "K")->reservedCash,
              accounts->order(first)->reserved);
}

TEST_F(SandboxTradeListsTest, CancelReleasesTheReservationOrRefusesWithAText)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    // Measured before the order is placed, so the check at the end holds whatever the account had
    // reserved already.
    const qint64 reservedBefore = accounts->account(kTradeMargin, "K")->reservedCash;
    const QString id = entrustId(entrust(*client, "00700.HK", "280.000", "100", "1", "2"));
    ASSERT_GT(accounts->account(kTradeMargin, "K")->reservedCash, reservedBefore);

    struct Case
    {
        const char *name;
        QString id;
        qint32 code;
        std::string message;
    };
    // The order of the cases matters: the first cancels the order, and the second sends the same
    // id again to meet an order that is no longer open.
    const QList<Case> cases = {
        {"open order", id, 0, "成功"},
        {"already cancelled", id, SandboxTradeLists::kCancelRefusedCode, "委托已成交或已撤销，不能撤单"},
        {"unknown", QStringLiteral("999999"), SandboxTradeLists::kCancelRefusedCode, "委托不存在，不能撤单"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PBResponse answer = cancel(*client, c.id);
        EXPECT_EQ(answer.responsecode(), c.code);
        EXPECT_EQ(answer.responsemsg(), c.message);
    }
    // After one cancel that worked and two that were refused, the reservation is back where it
    // started: it was released once, not again by the repeated cancel.
    EXPECT_EQ(accounts->account(kTradeMargin, "K")->reservedCash, reservedBefore);
    EXPECT_EQ(accounts->order(id)->status, "6");
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses(*client).contains("6"); }, kSandboxTcpWaitMs));
}

TEST_F(SandboxTradeListsTest, BatchCancelNamesItsFailures)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    QStringList ids;
    for (const char *price : {"280.000", "280.200", "280.400"})
        ids << entrustId(entrust(*client, "00700.HK", price, "100", "1", "2"));
    // Makes the cancel of the middle order fail. The third must still be cancelled, which shows
    // that one failure does not stop the rest of the batch.
    lists->setBatchFailures({ids[1]});
    StockBatchCancelEntrustRequest batch;
    for (const QString &id : ids) {
        BatchCancelEntrustVo *entry = batch.add_cancellist();
        entry->set_entrustid(id.toStdString());
        entry->set_exchangetype("K");
    }
    const PBResponse answer = ask(*client, SandboxTradeLists::kBatchCancelRequest, &batch);
    EXPECT_EQ(answer.responsecode(), SandboxTradeLists::kBatchPartlyFailedCode);
    StockBatchCancelEntrustResponse failures;
    ASSERT_TRUE(answer.payload().UnpackTo(&failures));
    ASSERT_EQ(failures.errorlist_size(), 1);
    EXPECT_EQ(failures.errorlist(0).entrustid(), ids[1].toStdString());
    EXPECT_EQ(accounts->order(ids[0])->status, "6");
    EXPECT_EQ(accounts->order(ids[1])->status, "2");
    EXPECT_EQ(accounts->order(ids[2])->status, "6");

    lists->setBatchFailures({});
    // The second index counts after the first removal: dropping entry 0 of (0, 1, 2) leaves (1,
    // 2), and dropping index 1 of that leaves just the order that failed. It is still open, so
    // with the planned failure cleared its cancel now succeeds.
    batch.mutable_cancellist()->DeleteSubrange(0, 1);
    batch.mutable_cancellist()->DeleteSubrange(1, 1);
    EXPECT_EQ(ask(*client, SandboxTradeLists::kBatchCancelRequest, &batch).responsecode(), 0);
}

TEST_F(SandboxTradeListsTest, HoldingsAtTheMarketPriceAndLockedSessions)
{
    auto client = trader(kTradeCash);
    ASSERT_NE(client, nullptr);
    accounts->setHolding(kTradeCash, "K", "00700.HK", 2000, 1500);
    // In thousandths: 2000 shares at 350.600 cost 701,200,000. The product is computed as int,
    // where it still fits below 2,147,483,647; larger figures would need a qint64 operand.
    accounts->account(kTradeCash, "K")->holdings["00700.HK"].costAmount = 2000 * 350600;
    StockQueryHoldsListRequest asked;
    asked.set_exchangetype("K");
    qint32 code = -1;
    const auto answer = listOf<StockQueryHoldsListResponse>(*client, SandboxTradeLists::kHoldingsRequest, asked, &code);
    EXPECT_EQ(code, 0);
    // Points into answer, which therefore has to outlive it. The row is searched by code because
    // the account may hold other stocks.
    const HoldsVo *tencent = nullptr;
    for (const HoldsVo &row : answer.holdslist())
        if (row.stockcode() == "00700.HK")
            tencent = &row;
    ASSERT_NE(tencent, nullptr);
    const qint64 last = broker.market().quote("00700.HK")->last;
    EXPECT_EQ(tencent->currentamount(), "2000");
    EXPECT_EQ(tencent->enableamount(), "1500");
    EXPECT_EQ(tencent->costprice(), "350.600");
    EXPECT_EQ(tencent->lastprice(), SandboxMarket::priceText(last, 3).toStdString());
    EXPECT_EQ(tencent->marketvalue(), SandboxTradeAccounts::amountText(last * 2000).toStdString());
    // The gain is market value less cost, both in thousandths: at a last price of 351.000 it would
    // be 702,000,000 - 701,200,000 = 800,000, which is 800 dollars.
    EXPECT_EQ(tencent->incomebalance(), SandboxTradeAccounts::amountText(last * 2000 - 2000 * 350600).toStdString());

    // The same connection asks again after the lock, so the refusal comes from the session's state
    // and not from a missing login.
    login->lock(kTradeCash);
    listOf<StockQueryHoldsListResponse>(*client, SandboxTradeLists::kHoldingsRequest, asked, &code);
    EXPECT_EQ(code, SandboxTradeAccounts::kSessionLockedCode);
}

// A holding's cost per share is rounded to the digits its market shows:
// TSLA's 5,457.16 over 23 shares is 237.2678, shown 237.27; it read 237.26,
// the thousandths' 237.268 cut to two digits.
TEST_F(SandboxTradeListsTest, AHoldingsCostPriceIsRoundedToItsMarketsDigits)
{
    auto client = trader(kTradeCash);
    ASSERT_NE(client, nullptr);
    // The first two costs tell rounding from cutting: 568340 / 3 is 189446.67 thousandths, 189.45
    // rounded but 189.44 cut. The third tells the markets apart: Hong Kong keeps three digits, so
    // 300.667 must not become 300.67.
    const struct
    {
        const char *exchange;
        const char *code;
        qint64 held;
        qint64 costAmount; // thousandths of the currency
        const char *costPrice;
    } cases[] = {
        {"P", "TSLA", 23, 5457160, "237.27"},
        {"P", "AAPL", 3, 568340, "189.45"},      // 189.4467 rounds up
        {"K", "00700.HK", 3, 902001, "300.667"}, // 300.667 to the thousandth
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        accounts->setHolding(kTradeCash, c.exchange, c.code, c.held, c.held);
        // setHolding takes only the share counts, so the cost is written into the holding
        // afterwards.
        accounts->account(kTradeCash, c.exchange)->holdings[c.code].costAmount = c.costAmount;
        StockQueryHoldsListRequest asked;
        asked.set_exchangetype(c.exchange);
        qint32 code = -1;
        const auto answer = listOf<StockQueryHoldsListResponse>(
            *client, SandboxTradeLists::kHoldingsRequest, asked, &code);
        ASSERT_EQ(code, 0);
        const HoldsVo *row = nullptr;
        for (const HoldsVo &each : answer.holdslist())
            if (each.stockcode() == c.code)
                row = &each;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->costprice(), c.costPrice);
    }
}

// A trade session ends once the member's lock time has passed since the
// unlock or the last order request; the reads the screens send on their own
// ticks keep nothing open.
TEST_F(SandboxTradeListsTest, ASessionEndsWhenItsLockTimePassesWithoutAnOrderRequest)
{
    constexpr qint64 kMinute = 60 * 1000;
    // The start value has no meaning of its own. The clock reads now by reference, so each
    // addition below moves the login's time. It is set before trader() so that the unlock is
    // stamped with this time too.
    qint64 now = 1'800'000'000'000;
    login->setClock([&now] { return now; });
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    StockQueryHoldsListRequest holdings;
    holdings.set_exchangetype("K");
    const auto holdingsCode = [&] {
        return ask(*client, SandboxTradeLists::kHoldingsRequest, &holdings).responsecode();
    };

    // A read at 29 minutes must still be answered. Together with the refusal 31 minutes after the
    // last order request, this places the default lock time above 29 and at most at 31 minutes.
    now += 29 * kMinute;
    EXPECT_EQ(holdingsCode(), 0);
    EXPECT_FALSE(funds(*client).first.isEmpty());
    QString id;
    const struct
    {
        const char *name;
        std::function<PBResponse()> request;
    } orders[] = {
        {"a placed order",
         [&] {
             const PBResponse answer = entrust(*client, "00700.HK", "280.000", "100", "1", "2");
             id = entrustId(answer);
             return answer;
         }},
        {"a change", [&] { return modify(*client, id, "281.000", "100"); }},
        {"a cancel", [&] { return cancel(*client, id); }},
    };
    // Every step adds 29 minutes, so the reads come at 58, 87 and 116 minutes from the start. They
    // succeed only if the order request before each one started the lock time afresh.
    for (const auto &order : orders) {
        ASSERT_EQ(order.request().responsecode(), 0) << order.name;
        now += 29 * kMinute;
        EXPECT_EQ(holdingsCode(), 0)
            << "the session ended before its lock time after " << order.name;
    }
    // The last order request is now 31 minutes back, the last read only 2. A refusal here shows
    // that the read did not extend the session.
    now += 2 * kMinute;
    EXPECT_EQ(holdingsCode(), SandboxTradeAccounts::kSessionLockedCode);
    EXPECT_EQ(entrust(*client, "00700.HK", "280.000", "100", "1", "2").responsecode(),
              SandboxTradeAccounts::kSessionLockedCode);
    EXPECT_FALSE(login->isUnlocked(kTradeMargin)) << "a refused order opened the session again";

    // The member's own lock time.
    SandboxMemberPrefs::of(&broker)->setPref(kTradeMargin, SandboxMemberPrefs::kLockTimePref,
                                             QStringLiteral("15"));
    login->unlock(kTradeMargin);
    // With 15 minutes set, the session is open at 14 and closed at exactly 15, so the end of the
    // lock time already counts as locked.
    now += 14 * kMinute;
    EXPECT_EQ(holdingsCode(), 0);
    now += 1 * kMinute;
    EXPECT_EQ(holdingsCode(), SandboxTradeAccounts::kSessionLockedCode);
}

TEST_F(SandboxTradeListsTest, SimpleQuotesTellDelayedSuspendedAndCalledBack)
{
    // The demo CBBC trades, as the warrant lists and its quote say, until it
    // is called back.
    const auto cbbcStatus = [this] {
        SandboxTcpTestClient client;
        EXPECT_TRUE(client.connectTo(broker.quotePort()));
        EXPECT_NE(client.answer(client.init()), nullptr);
        HqRealTimeQuerySimplesRequest asked;
        asked.set_securitycodes(QStringLiteral(R"([{"securityCode":"%1","dataType":"10004"}])")
                                    .arg(QLatin1String(SandboxTradeLists::kCalledBackCode))
                                    .toStdString());
        const PBResponse *answer =
            client.answer(client.request(SandboxTradeLists::kQuotesRequest, &asked));
        HqQuerySimpleBySecurityCodesResponse quotes;
        if (!answer || !answer->payload().UnpackTo(&quotes) || quotes.data_size() != 1)
            return std::string("none");
        return quotes.data(0).status();
    };
    EXPECT_EQ(cbbcStatus(), "0");
    ASSERT_NE(lists, nullptr);
    // This also prepares the larger query below, which expects the same security to be called
    // back, with this residual value.
    lists->setCalledBack(QLatin1String(SandboxTradeLists::kCalledBackCode),
                         QLatin1String(SandboxTradeLists::kCalledBackResidual));
    EXPECT_EQ(cbbcStatus(), "5");

    SandboxTcpTestClient client;
    ASSERT_TRUE(client.connectTo(broker.quotePort()));
    ASSERT_NE(client.answer(client.init()), nullptr);
    HqRealTimeQuerySimplesRequest asked;
    // Four codes are asked and three rows expected: the unknown NOPE.HK is left out without
    // spoiling the others, and the rows keep the order of the request, on which the indices below
    // rely.
    asked.set_securitycodes(QStringLiteral(R"([{"securityCode":"00700.HK","dataType":"10000"},)"
                                           R"({"securityCode":"%1","dataType":"10000"},)"
                                           R"({"securityCode":"%2","dataType":"10004"},)"
                                           R"({"securityCode":"NOPE.HK","dataType":"10000"}])")
                                .arg(QLatin1String(SandboxStockDetail::kSuspendedCode),
                                     QLatin1String(SandboxTradeLists::kCalledBackCode))
                                .toStdString());
    const PBResponse *answer = client.answer(client.request(SandboxTradeLists::kQuotesRequest, &asked));
    ASSERT_NE(answer, nullptr);
    HqQuerySimpleBySecurityCodesResponse quotes;
    ASSERT_TRUE(answer->payload().UnpackTo(&quotes));
    ASSERT_EQ(quotes.data_size(), 3);
    EXPECT_EQ(quotes.data(0).status(), "0");
    EXPECT_EQ(quotes.data(0).isrealtime(), "1");
    EXPECT_EQ(quotes.data(1).status(), "1");
    EXPECT_EQ(quotes.data(1).statusdescr(), "停牌");
    EXPECT_EQ(quotes.data(2).status(), "5");
    // The change in percent against the previous close, as the compact lists show it.
    const std::optional<SandboxQuote> tencent = broker.market().quote(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    // With a last price of 351.000 and a previous close of 350.000 this is 1000 * 100.0 / 350000 =
    // 0.2857, shown as 0.29, while the change itself reads 1.000.
    const double change = double(tencent->last - tencent->preClose) * 100.0 / double(tencent->preClose);
    EXPECT_EQ(quotes.data(0).highandlowlimited(), QString::asprintf("%.2f", change).toStdString());
    // And the change itself, in the security's decimals.
    EXPECT_EQ(quotes.data(0).highandlow(),
              SandboxMarket::priceText(tencent->last - tencent->preClose, 3).toStdString());
    EXPECT_EQ(quotes.data(0).lastprice(), SandboxMarket::priceText(tencent->last, 3).toStdString());
    EXPECT_EQ(quotes.data(2).residualvalue(), SandboxTradeLists::kCalledBackResidual);

    // A delayed security.
    QString delayed;
    // Takes the first delayed security that is no index. A market without one leaves the code
    // empty, and the check below is then skipped.
    for (const SandboxSecurity &security : broker.market().securities())
        if (!security.realTime && !security.isIndex()) {
            delayed = security.securityCode;
            break;
        }
    if (!delayed.isEmpty()) {
        asked.set_securitycodes(QStringLiteral(R"([{"securityCode":"%1","dataType":"10000"}])").arg(delayed).toStdString());
        answer = client.answer(client.request(SandboxTradeLists::kQuotesRequest, &asked));
        ASSERT_NE(answer, nullptr);
        // Unpacking replaces what quotes held, so the count is of this answer alone and not added
        // to the three rows from before.
        ASSERT_TRUE(answer->payload().UnpackTo(&quotes));
        ASSERT_EQ(quotes.data_size(), 1);
        EXPECT_EQ(quotes.data(0).isrealtime(), "0");
    }
}

} // namespace
