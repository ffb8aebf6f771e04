// The sandbox's orders over TCP: placing (17) and its refusals, matching per
// market step driven by pushNow() on the fixed seed, the order pushes (12 on
// topic "21"), modifications (77), cancelling and condition-order changes
// (113).

#include "SandboxTradeFixture.h"

#include "tests/support/SandboxLimitOrders.h"

#include "sandbox/SandboxCondOrders.h"

#include "AlertCondOrderMessages.pb.h"

namespace {

using Order = SandboxTradeAccounts::Order;

using SandboxOrderMatchingTest = SandboxTradeFixture;

// One order is followed from acceptance to its last fill. The loop compares each fill with the
// book it was made against, and the totals it gathers are then checked against the order, the
// account and the pushes.
TEST_F(SandboxOrderMatchingTest, AMarketableBuyFillsAtTheAskInLotsOverSeveralSteps)
{
    // Amounts and prices are integers in thousandths, so 3000000000 is 3,000,000.00 and 72750 is
    // 72.750. Quantities are plain shares, and a price times a quantity is an amount with no
    // scaling.
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const QString K = QStringLiteral("K");
    accounts->setCash(kTradeMargin, K, 3000000000); // 3,000,000.00
    // 200 lots at 73.000, above every ask the next steps reach (72.750 on the
    // day so far at 10:30).
    EXPECT_EQ(bestAsk("09988.HK").price, 72750);
    // The arguments after the client are code, price, quantity, side ("1" buys, "2" sells) and
    // order type. The code goes in without its suffix here, yet the holding and the pushes below
    // carry "09988.HK".
    const PBResponse accepted = entrust(*client, "09988", "73.000", "20000", "1", "2");
    ASSERT_EQ(accepted.responsecode(), 0) << accepted.responsemsg();
    const QString id = entrustId(accepted);
    ASSERT_FALSE(id.isEmpty());
    // 1,460,000.00 and its fees are held: commission 438.00, stamp duty
    // 1,460.00, trading fee 82.49, levies 39.42 and 2.19, settlement 29.20.
    EXPECT_EQ(funds(*client),
              std::make_pair(QStringLiteral("1537948.70"), QStringLiteral("1462051.30")));
    // The acceptance reaches the client through the event loop, so the test waits for it. Stepping
    // starts after that, which leaves "2" as the first status in the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses(*client) == QStringList{QStringLiteral("2")}; },
                                kSandboxTcpWaitMs));

    qint64 spent = 0;
    qint64 charged = 0;
    qint64 bought = 0;
    QList<SandboxTradeAccounts::Deal> fills;
    // The limit of 50 steps keeps a broken matcher from looping forever. If it were reached, the
    // check that 20000 shares were bought would fail.
    for (int step = 0; step < 50 && accounts->order(id)->isOpen(); ++step) {
        broker.pushNow();
        // Read after the step, because the step moves the book first and then matches against it.
        // The ask from before the step could differ from the price of the fill.
        const SandboxMarket::BookLevel ask = bestAsk("09988.HK");
        const QList<SandboxTradeAccounts::Deal> deals = accounts->deals(kTradeMargin, K);
        // A step without a new deal is passed over. The quantity and price checks below apply to
        // steps that filled something.
        if (deals.size() == fills.size())
            continue;
        ASSERT_EQ(deals.size(), fills.size() + 1) << "one fill a step";
        const SandboxTradeAccounts::Deal &deal = deals.constLast();
        fills.append(deal);
        SCOPED_TRACE(step);
        EXPECT_EQ(deal.price, ask.price);
        EXPECT_LE(deal.price, 73000);
        EXPECT_EQ(deal.quantity % 100, 0);
        // A fill takes the whole lots shown at the best ask, at least one lot, and no more than is
        // still missing. An ask of 1250 shares gives 12 lots, so 1200; an ask of 40 gives 0 lots,
        // raised to 1, so 100. With 300 shares left, both are capped at 300. The total in bought
        // must still be that from before this fill, which is why it is added to last.
        EXPECT_EQ(deal.quantity, std::min(20000 - bought, std::max<qint64>(ask.quantity / 100, 1) * 100));
        EXPECT_EQ(deal.amount, deal.quantity * deal.price);
        spent += deal.amount;
        charged += deal.fees.total();
        bought += deal.quantity;
    }
    // With one fill the order would go straight from "2" to "8", and neither the part-filled
    // status nor the sharing of fees between fills would be exercised.
    ASSERT_GE(fills.size(), 2) << "a large order fills across steps";
    EXPECT_EQ(bought, 20000);
    const Order done = *accounts->order(id);
    EXPECT_EQ(done.status, QStringLiteral("8"));
    EXPECT_EQ(done.dealt, 20000);
    EXPECT_EQ(done.dealtAmount, spent);
    // The fills' fees add up to those of the whole order: minimums once.
    const qint64 fees =
        SandboxTradeFees::of(SandboxTradeFees::Rates(), K, true, spent, 20000).total();
    // Fees worked out for each fill on its own would apply a minimum several times and round
    // several times. Comparing the sum with the fees on the total amount catches both.
    EXPECT_EQ(charged, fees);
    EXPECT_EQ(done.fees, fees);

    // Cash to the cent, the unspent reservation released, the shares held.
    EXPECT_EQ(accounts->account(kTradeMargin, K)->cash, 3000000000 - spent - fees);
    // The order reserved cash at its limit of 73.000 but paid the lower asks. The difference has
    // to come back once the order is done, so the held amount ends at 0.00.
    EXPECT_EQ(funds(*client),
              std::make_pair(SandboxTradeAccounts::amountText(3000000000 - spent - fees),
                             QStringLiteral("0.00")));
    EXPECT_EQ(accounts->holding(kTradeMargin, K, QStringLiteral("09988.HK"))->held, 20000);
    // Bought shares can be sold at once: the sellable quantity rises with the held one, with no
    // wait for settlement.
    EXPECT_EQ(accounts->holding(kTradeMargin, K, QStringLiteral("09988.HK"))->sellable, 20000);

    // Pushes still on their way must arrive before the statuses are read, or the list would end
    // early.
    ASSERT_TRUE(client->drain());
    // One "2" for the acceptance, a "7" for each fill but the last, and "8" for the last. Three
    // fills give 2, 7, 7, 8.
    QStringList expected{QStringLiteral("2")};
    for (qsizetype i = 0; i + 1 < fills.size(); ++i)
        expected.append(QStringLiteral("7"));
    expected.append(QStringLiteral("8"));
    EXPECT_EQ(statuses(*client), expected);
    const QList<StockDeliverNotify> pushes = orderPushes(*client);
    // Index 0 is the acceptance, so index 1 is the first fill, and it carries that fill's own
    // quantity and price.
    EXPECT_EQ(pushes.at(1).businessamount(), std::to_string(fills.at(0).quantity));
    EXPECT_EQ(pushes.at(1).businessprice(), SandboxMarket::priceText(fills.at(0).price, 3).toStdString());
    EXPECT_EQ(pushes.at(1).stockcode(), "09988.HK");
    EXPECT_EQ(pushes.at(1).exchangetype(), "K");
    EXPECT_EQ(pushes.at(1).fundaccount(), "SB80000001");
    // The date is a literal, so this holds only while the clock behind the broker stands on that
    // day.
    EXPECT_EQ(pushes.at(1).businessdate(), "20261216");
}

// A buy at 280.000 rests below the ask until a change lifts it to 320.000. The change itself must
// not trade; the next step does.
TEST_F(SandboxOrderMatchingTest, ANonMarketableOrderStaysAcceptedAndAModificationToACrossingPriceFills)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const QString id = entrustId(entrust(*client, "00700.HK", "280.000", "100", "1", "2"));
    ASSERT_FALSE(id.isEmpty());
    // Several steps, since the book moves with each one and a single step would say little about
    // the order staying put.
    for (int i = 0; i < 5; ++i)
        broker.pushNow();
    EXPECT_EQ(accounts->order(id)->status, QStringLiteral("2"));
    EXPECT_TRUE(accounts->deals(kTradeMargin, QStringLiteral("K")).isEmpty());
    EXPECT_EQ(funds(*client).second, QStringLiteral("28040.78")); // 28,000.00 and 40.78 fees

    // 320.000 is above the ask: re-reserved now, filled at the next step.
    const PBResponse changed = modify(*client, id, "320.000", "200");
    // The change replaces the reservation instead of adding to it. 200 at 320.000 holds 64,090.65,
    // where adding it to the earlier 28,040.78 would hold 92,131.43.
    ASSERT_EQ(changed.responsecode(), 0) << changed.responsemsg();
    EXPECT_EQ(funds(*client).second, QStringLiteral("64090.65")); // 64,000.00 and 90.65 fees
    EXPECT_EQ(accounts->order(id)->status, QStringLiteral("2"));
    broker.pushNow();
    const QList<SandboxTradeAccounts::Deal> deals = accounts->deals(kTradeMargin, QStringLiteral("K"));
    ASSERT_FALSE(deals.isEmpty());
    EXPECT_EQ(deals.constFirst().price, bestAsk("00700.HK").price);
    // Only the first fill is compared. The ask may show less than the 200 shares ordered, so the
    // order may be "7" or "8" by now, and the status check below reads it from the order.
    EXPECT_EQ(accounts->order(id)->dealt, deals.constFirst().quantity);
    ASSERT_TRUE(client->drain());
    // The acceptance, the change at its new price (so the member's screens
    // ask again at once), then the fill.
    EXPECT_EQ(statuses(*client).mid(0, 3),
              (QStringList{QStringLiteral("2"), QStringLiteral("2"), accounts->order(id)->status}));
    // The change is pushed with status "2" again, so it differs from the acceptance by its price.
    // Its dealt amount is "0" because nothing had been filled.
    const QList<StockDeliverNotify> pushes = orderPushes(*client);
    ASSERT_GE(pushes.size(), 3);
    EXPECT_EQ(pushes.at(0).businessprice(), "280.000");
    EXPECT_EQ(pushes.at(1).businessprice(), "320.000");
    EXPECT_EQ(pushes.at(1).businessamount(), "0");
}

// Refusals come with one of three codes: the session is locked, the order breaks a trading rule,
// or the request names something that does not fit. The table gives the code expected for each,
// and the accounts are then checked for traces.
TEST_F(SandboxOrderMatchingTest, OrdersAreRefusedWithATextAndNothingReserved)
{
    auto margin = trader(kTradeMargin);
    auto cash = trader(kTradeCash);
    // The false leaves this member's trading session locked, which the first case needs.
    auto locked = trader(kTradeUsMargin, false);
    ASSERT_TRUE(margin && cash && locked);
    struct Case
    {
        const char *name;
        SandboxTcpTestClient *client;
        const char *code;
        const char *price;
        const char *amount;
        const char *side;
        const char *type;
        const char *exchange;
        // The expected response code; the underscore keeps it apart from the security code above.
        qint32 code_;
    };
    const qint32 refused = SandboxOrderMatching::kOrderRefusedCode;
    // Each row is meant to break one rule, so its other values should stay valid. For example
    // 300.100 is no multiple of 0.2 and 72.520 none of 0.05, while both quantities are whole lots.
    // A second mistake in a row would hide which check refused it.
    const Case cases[] = {
        {"locked session", locked.get(), "00700.HK", "300.000", "100", "1", "2", "K",
         SandboxTradeAccounts::kSessionLockedCode},
        {"odd lot", margin.get(), "00700.HK", "300.000", "150", "1", "2", "K", refused},
        {"odd-lot sell of the odd holding", margin.get(), "00005.HK", "60.050", "850", "2", "2", "K", refused},
        {"off the 0.2 grid", margin.get(), "00700.HK", "300.100", "100", "1", "2", "K", refused},
        {"off the 0.05 grid", margin.get(), "09988.HK", "72.520", "100", "1", "2", "K", refused},
        {"below the table", margin.get(), "55555.HK", "0.005", "10000", "1", "2", "K", refused},
        {"zero price", margin.get(), "00700.HK", "0", "100", "1", "2", "K", refused},
        {"negative price", margin.get(), "00700.HK", "-300.000", "100", "1", "2", "K", refused},
        {"two points", margin.get(), "00700.HK", "1.2.3", "100", "1", "2", "K", refused},
        {"zero quantity", margin.get(), "00700.HK", "300.000", "0", "1", "2", "K", refused},
        {"short cash", cash.get(), "09988.HK", "72.550", "2800", "1", "2", "K", refused},
        {"short cash with the margin line", margin.get(), "00700.HK", "300.000", "5100", "1", "2", "K", refused},
        {"short holdings", margin.get(), "00700.HK", "300.000", "1100", "2", "2", "K", refused},
        {"nothing held", cash.get(), "00700.HK", "300.000", "100", "2", "2", "K", refused},
        {"US price off the cent", margin.get(), "AAPL", "185.645", "1", "1", "3", "P", refused},
        {"Hong Kong type in the US", margin.get(), "AAPL", "185.64", "1", "1", "2", "P",
         SandboxBroker::kCodeBadParameters},
        {"no such security", margin.get(), "99999.HK", "1.000", "100", "1", "2", "K",
         SandboxBroker::kCodeBadParameters},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PBResponse answer = entrust(*c.client, c.code, c.price, c.amount, c.side, c.type, c.exchange);
        EXPECT_EQ(answer.responsecode(), c.code_);
        EXPECT_FALSE(answer.responsemsg().empty());
    }
    // The refusals are rows of today's orders ("9"), and hold nothing.
    const QList<Order> orders = accounts->orders(kTradeMargin, QStringLiteral("K"));
    // Eleven rows of the table are Hong Kong orders of the margin member with the refused code.
    // The unknown security answers with bad parameters and leaves no order behind, and the US rows
    // belong to another exchange. A new margin case on "K" with the refused code raises this
    // number.
    EXPECT_EQ(orders.size(), 11);
    EXPECT_TRUE(std::all_of(orders.cbegin(), orders.cend(), [](const Order &o) {
        return o.status == QLatin1String("9") && !o.refusal.isEmpty();
    }));
    EXPECT_EQ(funds(*margin), std::make_pair(QStringLiteral("500000.00"), QStringLiteral("0.00")));
    // 5,000 at 300.000 is the whole 1,500,000.00 of buying power, with no
    // room for the fees: refused; 4,900 and their fees fit.
    EXPECT_EQ(entrust(*margin, "00700.HK", "300.000", "5000", "1", "2").responsecode(), refused);
    // 4,900 at 300.000 is 1,470,000.00, which leaves 30,000.00 of the buying power for fees. This
    // shows that the refusals before it used none of that power up.
    EXPECT_EQ(entrust(*margin, "00700.HK", "300.000", "4900", "1", "2").responsecode(), 0);
    EXPECT_EQ(entrust(*margin, "00005.HK", "60.050", "800", "2", "2").responsecode(), 0);
    ASSERT_TRUE(margin->drain());
    // Only the two accepted orders were pushed. A refusal is told in the answer alone, so the cash
    // member, whose orders were all refused, has received nothing.
    EXPECT_EQ(statuses(*margin), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_TRUE(statuses(*cash).isEmpty());
}

// Two orders serve the cases: a part-filled one, to test the lower bound set by what was dealt,
// and an untouched one for the other checks. Both must come through the refused changes as they
// were.
TEST_F(SandboxOrderMatchingTest, ModificationsAreCheckedAgainstTheOrderAndTheAccount)
{
    auto client = trader(kTradeMargin);
    auto other = trader(kTradeCash);
    ASSERT_TRUE(client && other);
    accounts->setCash(kTradeMargin, QStringLiteral("K"), 3000000000);
    // A part-filled buy: one step of a 200-lot order at a crossing price.
    const QString big = entrustId(entrust(*client, "09988.HK", "73.000", "20000", "1", "2"));
    broker.pushNow();
    const qint64 dealt = accounts->order(big)->dealt;
    ASSERT_GT(dealt, 0);
    ASSERT_EQ(accounts->order(big)->status, QStringLiteral("7"));
    // Matching stops here so that the dealt quantity stays as read. The amounts sent below are
    // worked out from it, and a further fill would make them wrong.
    matching->setMatchingEnabled(false);
    const QString resting = entrustId(entrust(*client, "00700.HK", "280.000", "100", "1", "2"));
    ASSERT_FALSE(resting.isEmpty());

    // One lot less than was dealt, which can no longer be undone.
    const QByteArray belowDealt = QByteArray::number(dealt - 100);
    struct Case
    {
        const char *name;
        SandboxTcpTestClient *client;
        QString id;
        const char *price;
        // The row owns its text, so the pointer handed to modify() stays valid for as long as the
        // table does.
        QByteArray amount;
        const char *code;
    };
    // The resting order belongs to the margin member and is for 00700.HK, so the second and third
    // rows differ from a good change in the member or in the security alone. The short-cash row
    // asks for 300,000,000.00 against 3,000,000.00 of cash.
    const Case cases[] = {
        {"no such order", client.get(), QStringLiteral("424242"), "280.000", "100", "00700.HK"},
        {"another member's order", other.get(), resting, "280.000", "100", "00700.HK"},
        {"another security", client.get(), resting, "280.000", "100", "00005.HK"},
        {"off the grid", client.get(), resting, "280.100", "100", "00700.HK"},
        {"not in lots", client.get(), resting, "280.000", "150", "00700.HK"},
        {"zero quantity", client.get(), resting, "280.000", "0", "00700.HK"},
        {"short cash", client.get(), resting, "300.000", "1000000", "00700.HK"},
        {"below the dealt", client.get(), big, "73.000", belowDealt, "09988.HK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PBResponse answer = modify(*c.client, c.id, c.price, c.amount.constData(), c.code);
        // Any code but 0 will do here, as long as a text comes with it. The codes themselves are
        // not told apart.
        EXPECT_NE(answer.responsecode(), 0);
        EXPECT_FALSE(answer.responsemsg().empty());
    }
    EXPECT_EQ(accounts->order(resting)->price, 280000);
    // The reservation is compared to the thousandth, so a refused change that had already reserved
    // anew would show up here.
    EXPECT_EQ(accounts->order(resting)->reserved, 28040780); // 28,000.00 and its fees
    // A refused change pushes nothing; a part-filled order's change neither,
    // where its "7" would read as one more fill.
    ASSERT_TRUE(client->drain());
    // The count is taken after draining and compared after draining again. Otherwise a late push
    // from the earlier orders could be mistaken for one caused by the change.
    const qsizetype pushed = statuses(*client).size();
    ASSERT_EQ(
        modify(*client, big, "73.000", QByteArray::number(dealt + 100).constData(), "09988.HK")
            .responsecode(),
        0);
    ASSERT_TRUE(client->drain());
    EXPECT_EQ(statuses(*client).size(), pushed);

    // Down to what was dealt: the order is done and frees the rest.
    ASSERT_EQ(modify(*client, big, "73.000", QByteArray::number(dealt).constData(), "09988.HK").responsecode(), 0);
    // Once quantity and dealt are equal nothing is left to fill, so the change itself finishes the
    // order as "8" without a market step.
    EXPECT_EQ(accounts->order(big)->status, QStringLiteral("8"));
    EXPECT_EQ(accounts->order(big)->reserved, 0);
    // The only cash still held is that of the resting order, so the finished one has given back
    // all of its own.
    EXPECT_EQ(accounts->account(kTradeMargin, QStringLiteral("K"))->reservedCash, 28040780);
    EXPECT_NE(modify(*client, big, "73.000", "20000", "09988.HK").responsecode(), 0) << "a filled order";
}

// A large sell is part-filled and then cancelled, and a resting buy is cancelled untouched. The
// two end in different statuses, and both free what they held.
TEST_F(SandboxOrderMatchingTest, SellsMoveSharesAndCashAndCancelsFreeTheRest)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const QString K = QStringLiteral("K");
    // The last two arguments are the held and the sellable quantity. 20000 leaves shares over
    // beside an order for 10000, so shares set aside can be told from shares sold.
    accounts->setHolding(kTradeMargin, K, QStringLiteral("00700.HK"), 20000, 20000);
    // 0.100 is below every bid: fills the level-1 bid quantity (at most 80
    // lots) each step.
    const QString id = entrustId(entrust(*client, "00700.HK", "0.100", "10000", "2", "2"));
    ASSERT_FALSE(id.isEmpty());
    // Asks the broker over the client's connection, so the number is the one a member would see
    // and not a direct read of the account.
    const auto sellable = [&] {
        StockQuerySellAmountRequest query;
        query.set_stockcode("00700.HK");
        query.set_exchangetype("K");
        CommonIntResponse value;
        ask(*client, SandboxTradeAccounts::kSellAmountRequest, &query).payload().UnpackTo(&value);
        return value.data();
    };
    // Placing the sell sets its 10000 shares aside before any of them is sold; 20000 less 10000
    // remain.
    EXPECT_EQ(sellable(), 10000);
    broker.pushNow();
    // A copy, so its numbers stay those of the first fill while the order goes on to be cancelled
    // and stepped again.
    const Order part = *accounts->order(id);
    const SandboxMarket::BookLevel bid = broker.market().orderBook(QStringLiteral("00700.HK"), 1)->bids.constFirst();
    ASSERT_EQ(part.status, QStringLiteral("7")) << "more than one step's bid quantity";
    EXPECT_EQ(part.dealt, std::max<qint64>(bid.quantity / 100, 1) * 100);
    // The sell trades at the bid and not at its own limit of 0.100, which only says how low it may
    // go.
    EXPECT_EQ(part.dealtAmount, part.dealt * bid.price);
    // The proceeds less the sell's fees.
    EXPECT_EQ(
        accounts->account(kTradeMargin, K)->cash,
        500000000 + part.dealtAmount -
            SandboxTradeFees::of(SandboxTradeFees::Rates(), K, false, part.dealtAmount, part.dealt)
                .total());
    EXPECT_EQ(accounts->holding(kTradeMargin, K, QStringLiteral("00700.HK"))->held, 20000 - part.dealt);

    // The cancel is called on the matcher directly, with the member as the owner to check. It
    // returns false for an order that is no longer open, as the second call shows.
    ASSERT_TRUE(matching->cancel(kTradeMargin, id));
    EXPECT_EQ(accounts->order(id)->status, QStringLiteral("5"));
    EXPECT_FALSE(matching->cancel(kTradeMargin, id));
    // What was not sold is sellable again. Only the dealt shares are gone, so held and sellable
    // agree once more.
    EXPECT_EQ(sellable(), 20000 - part.dealt);
    // One more step shows that a cancelled order is out of matching, although its limit would
    // still cross the book.
    broker.pushNow();
    EXPECT_EQ(accounts->order(id)->dealt, part.dealt);

    const QString untouched = entrustId(entrust(*client, "00700.HK", "280.000", "100", "1", "2"));
    EXPECT_FALSE(matching->cancel(kTradeCash, untouched)) << "another member's order";
    ASSERT_TRUE(matching->cancel(kTradeMargin, untouched));
    // "6" is a cancel with nothing dealt, where the part-filled order above ended in "5".
    EXPECT_EQ(accounts->order(untouched)->status, QStringLiteral("6"));
    EXPECT_EQ(funds(*client).second, QStringLiteral("0.00"));
    ASSERT_TRUE(client->drain());
    // Each successful cancel pushes its final status. The two refused cancels add nothing to the
    // list.
    EXPECT_EQ(statuses(*client), (QStringList{QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("5"),
                                              QStringLiteral("2"), QStringLiteral("6")}));
}

// The order is placed while New York is closed and has to wait there. The clock is then moved
// instead of waiting for the market to open.
TEST_F(SandboxOrderMatchingTest, UsMarketOrdersFillWholeAtTheNextStepOnlyWhileTheMarketTrades)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const QString P = QStringLiteral("P");
    // A market order, type "5" with price "0": the zero stands for no limit here, while a limit
    // order at zero is refused.
    const QString id = entrustId(entrust(*client, "AAPL", "0", "100", "1", "5", "P"));
    ASSERT_FALSE(id.isEmpty());
    // Reserved 5 % above the ask, and the commission: 100 shares at 0.0049
    // come to 0.49, below the 0.99 minimum.
    const qint64 ask = bestAsk("AAPL").price;
    // Adding 99 before dividing by 100 rounds up to the next thousandth. An ask of 185650 gives
    // 19493250, then 19493349, then 194933, where plain division would give 194932. The 990 is the
    // commission minimum of 0.99.
    EXPECT_EQ(accounts->order(id)->reserved, 100 * ((ask * 105 + 99) / 100) + 990);
    broker.pushNow(); // 10:30 in Hong Kong: New York is closed
    EXPECT_EQ(accounts->order(id)->status, QStringLiteral("2"));

    // The clock now stands within New York's trading hours, so the next step may fill the order
    // that the last one left alone.
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(tradeMoment("America/New_York"));
    broker.pushNow();
    const Order done = *accounts->order(id);
    EXPECT_EQ(done.status, QStringLiteral("8"));
    EXPECT_EQ(done.dealt, 100);
    // The fill takes the ask as it is after the step, which may differ from the one the
    // reservation was based on.
    EXPECT_EQ(done.dealtAmount, 100 * bestAsk("AAPL").price);
    // The account began with 50,000.00. It pays the amount and the 0.99 commission, and the 5 % on
    // top is released with the rest of the reservation.
    EXPECT_EQ(accounts->account(kTradeMargin, P)->cash, 50000000 - done.dealtAmount - 990);
    EXPECT_EQ(accounts->account(kTradeMargin, P)->reservedCash, 0);
    // The 100 bought shares join the 30 the account already had.
    EXPECT_EQ(accounts->holding(kTradeMargin, P, QStringLiteral("AAPL"))->held, 130);
    EXPECT_EQ(accounts->deals(kTradeMargin, P).size(), 1);
}

// The fill exists before the client has been sent anything, so the order of the two pushes depends
// on the broker alone.
TEST_F(SandboxOrderMatchingTest, TheAcceptanceIsPushedBeforeAFillOfTheSameStep)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    // Answered and stepped before the event loop runs again.
    StockEntrustRequest order;
    order.set_stockcode("00700.HK");
    order.set_entrustprice("320.000");
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    order.set_entrusttype("2");
    order.set_exchangetype("K");
    PBRequest request;
    // The request is built by hand, so it needs the client's session id to be counted as that
    // member's.
    request.set_sid(client->sid.toStdString());
    request.mutable_payload()->PackFrom(order);
    PBResponse response;
    // Called directly and not through the socket, which would run the event loop and could deliver
    // the acceptance before the step.
    matching->answerEntrust(request, &response);
    ASSERT_EQ(response.responsecode(), 0) << response.responsemsg();
    broker.pushNow();
    ASSERT_TRUE(client->drain());
    // 100 shares are a single lot, and a fill is at least one lot, so one step is enough to reach
    // "8" without a "7".
    EXPECT_EQ(statuses(*client), (QStringList{QStringLiteral("2"), QStringLiteral("8")}));
}

// The same crossing order is stepped with matching off and then on. The order survives the pause
// and needs no new placing.
TEST_F(SandboxOrderMatchingTest, MatchingCanBeSwitchedOff)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    matching->setMatchingEnabled(false);
    const QString id = entrustId(entrust(*client, "00700.HK", "320.000", "100", "1", "2"));
    broker.pushNow();
    EXPECT_EQ(accounts->order(id)->status, QStringLiteral("2"));
    matching->setMatchingEnabled(true);
    broker.pushNow();
    EXPECT_EQ(accounts->order(id)->status, QStringLiteral("8"));
}

// A change may touch only a condition order that exists and belongs to the sender. Whatever is
// refused has to leave the stored order as it was.
TEST_F(SandboxOrderMatchingTest, ConditionOrderChangesAreStoredForTheirMemberOnly)
{
    auto client = trader(kTradeMargin);
    auto other = trader(kTradeCash);
    ASSERT_TRUE(client && other);
    // Folds the answer into one text: "YES" or "NO" when the request was handled, "code n" when it
    // was turned down with an error. A test line can then tell a change that found no order from
    // one that was malformed.
    const auto send = [](SandboxTcpTestClient &c, const char *id, const char *price, int volume) -> QString {
        StockCondOrderSetRequest change;
        change.set_id(id);
        change.set_buyorsell(1);
        change.set_condprice(price);
        change.set_condpricetype(1);
        change.set_volume(volume);
        change.set_cond1type("1");
        change.set_cond1value("297.000");
        change.set_condandor("0");
        change.set_exchangetype("K");
        change.set_securitycode("00700.HK");
        const PBResponse answer = ask(c, SandboxOrderMatching::kCondOrderSetRequest, &change);
        CommonBoolResponse success;
        if (answer.responsecode() != 0)
            return QStringLiteral("code %1").arg(answer.responsecode());
        return answer.payload().UnpackTo(&success) && success.success() ? QStringLiteral("YES")
                                                                         : QStringLiteral("NO");
    };
    EXPECT_EQ(send(*client, "900001", "294.000", 200), QStringLiteral("YES"));
    // Taken as a copy, so the later changes cannot alter what is compared here.
    const CondOrder stored = *matching->condOrder(QStringLiteral("900001"));
    EXPECT_EQ(stored.condprice(), "294.000");
    EXPECT_EQ(stored.volume(), 200);
    EXPECT_EQ(stored.cond1value(), "297.000");

    // An unknown id and another member's id give the same "NO", so the answer does not tell
    // whether the order exists.
    EXPECT_EQ(send(*client, "123", "294.000", 200), QStringLiteral("NO"));
    EXPECT_EQ(send(*other, "900001", "1.000", 100), QStringLiteral("NO"));
    // An empty price is a malformed request and gets an error code, where the wrong ids above got
    // a handled "NO".
    EXPECT_EQ(send(*client, "900001", "", 100), QStringLiteral("code %1").arg(SandboxBroker::kCodeBadParameters));
    EXPECT_EQ(matching->condOrder(QStringLiteral("900001"))->condprice(), "294.000");
    // No whole lots, changed or new: refused, as it could never be placed.
    EXPECT_TRUE(send(*client, "900001", "294.000", 150).startsWith(QStringLiteral("code ")));
    // An empty id asks for a new condition order. 250 is no whole number of lots of 100, so it
    // fails the same check as a change to 150.
    EXPECT_TRUE(send(*client, "", "294.000", 250).startsWith(QStringLiteral("code ")));
    EXPECT_EQ(matching->condOrder(QStringLiteral("900001"))->volume(), 200);
}

// The account's earlier condition orders read as the ones it places: made
// and updated at a moment of the market's clock, waiting until the close of
// the last listed trade date, and never past it.
TEST_F(SandboxOrderMatchingTest, TheDemoConditionOrdersSayWhenTheyWereMadeAndUntilWhenTheyWait)
{
    SandboxCondOrders *conditions = SandboxCondOrders::of(&broker);
    ASSERT_NE(conditions, nullptr);
    const QList<CondOrder> demo = conditions->orders(kTradeMargin);
    ASSERT_EQ(demo.size(), 2);
    for (const CondOrder &order : demo) {
        SCOPED_TRACE(order.id());
        // A text that does not match the pattern gives an invalid date, which the isValid() checks
        // catch before any comparison uses it.
        const auto at = [](const std::string &text) {
            return QDateTime::fromString(QString::fromStdString(text),
                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        EXPECT_EQ(order.status(), 1);
        ASSERT_TRUE(at(order.createtime()).isValid()) << order.createtime();
        EXPECT_EQ(order.updatetime(), order.createtime());
        ASSERT_TRUE(at(order.endtime()).isValid()) << order.endtime();
        EXPECT_EQ(at(order.endtime()).time(), QTime(16, 0));
        const qint64 days = at(order.createtime()).daysTo(at(order.endtime()));
        // The waiting time is given in trade dates but measured here in calendar days. With the
        // day of making counted as the first, n trade dates span at least n - 1 days; weekends and
        // holidays stretch that, and 30 is the upper bound.
        EXPECT_GE(days, SandboxCondOrders::kTradeDates - 1);
        EXPECT_LE(days, 30);
    }
}

// Every step fills exactly the open orders its moved book reaches, whether
// they were left alone since the last step, changed in place between steps
// or placed meanwhile, and nothing else.
TEST_F(SandboxOrderMatchingTest, AStepFillsExactlyTheOrdersItsBookReaches)
{
    // The expected fills are worked out independently from the same book and compared with what
    // the matcher did, over 24 rounds of growing and shrinking open orders.
    const QString K = QStringLiteral("K");
    // There is no TCP client here. The session is opened and unlocked directly, since placing
    // needs a session id whose trading is unlocked.
    const QString sid = members->openSession(kTradeMargin);
    login->unlock(kTradeMargin);
    // Cash and shares are set far beyond what the rounds can use, so no order is refused for lack
    // of them and the matching alone decides the outcome.
    accounts->setCash(kTradeMargin, K, qint64(1) << 40);
    const QStringList codes = {QStringLiteral("00700.HK"), QStringLiteral("09988.HK"),
                               QStringLiteral("00005.HK")};
    for (const QString &code : codes)
        accounts->setHolding(kTradeMargin, K, code, qint64(1) << 30, qint64(1) << 30);
    SandboxMarket &market = broker.market();
    // A const view for reading. The one deliberate write to an order below goes through the
    // non-const pointer and stands out.
    const SandboxTradeAccounts &read = *accounts;
    // A limit order `offset` price steps above (buys) or below (sells) the last price.
    const auto place = [&](const QString &code, bool buy, int offset) {
        const PBResponse response = sandboxPlaceLimitOrder(
            *matching, sid, code, sandboxPriceStepsAway(market.quote(code)->last, offset),
            market.security(code)->lotSize, buy);
        // ASSERT_EQ leaves only this lambda when it fails; the round goes on, with the failure
        // recorded.
        ASSERT_EQ(response.responsecode(), 0) << response.responsemsg();
    };
    int filled = 0;
    int sellsMoved = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        for (const QString &code : codes) {
            // Buys run from 3 steps below the last price to 3 above, over 7 rounds; sells from 3
            // above to 1 below, over 5. In round 0 they are at -3 and +3, in round 9 both at -1.
            // The unequal cycles mix resting and crossing orders in changing pairs.
            place(code, true, round % 7 - 3);
            place(code, false, 3 - round % 5);
        }
        // Now and then an open sell is changed in place to cross the book.
        if (round % 4 == 3) {
            for (const int index : read.openOrderIndexes()) {
                const Order &order = read.orderAt(index);
                if (!order.isBuy() && order.dealt == 0) {
                    // 0.010 lies far below the bids, so this sell must fill at the next step. The
                    // price is written straight into the order, past the checks of a modification.
                    // A buy's reservation depends on its price, so the same write on a buy would
                    // leave the two out of step.
                    accounts->orderAt(index).price = 10;
                    ++sellsMoved;
                    break;
                }
            }
        }
        // The market is stepped on its own here, not through pushNow(). The expected set has to be
        // taken between the book's move and the matching: earlier the book would be the old one,
        // later the filled orders would no longer be open.
        market.step();
        QSet<QString> reached;
        for (const int index : read.openOrderIndexes()) {
            const Order &order = read.orderAt(index);
            if (!order.isOpen())
                continue;
            const std::optional<SandboxMarket::OrderBook> book =
                market.orderBook(order.stockCode, 1);
            // A buy trades against the asks and a sell against the bids. A buy at 300.000 is
            // reached by an ask of 299.800 or 300.000, not by one of 300.200. An empty side
            // reaches nothing.
            const QList<SandboxMarket::BookLevel> &levels = order.isBuy() ? book->asks : book->bids;
            if (!levels.isEmpty() && (order.isBuy() ? levels.first().price <= order.price
                                                    : levels.first().price >= order.price))
                reached.insert(order.entrustId);
        }
        // Deals are appended, so those from this index on belong to the coming step.
        const qsizetype before = read.deals(kTradeMargin, K).size();
        // matchStep() returns how many orders it filled. Orders on the same security do not
        // compete for the quantity shown: each one that is reached is expected to trade.
        EXPECT_EQ(matching->matchStep(), reached.size());
        QSet<QString> dealt;
        const QList<SandboxTradeAccounts::Deal> deals = read.deals(kTradeMargin, K);
        for (qsizetype i = before; i < deals.size(); ++i)
            dealt.insert(deals.at(i).entrustId);
        // Comparing whole sets catches an order that was missed as well as one filled without
        // being reached, which equal counts could hide.
        EXPECT_EQ(dealt, reached);
        filled += int(reached.size());
    }
    // Both kinds of step happened: some orders filled, others stayed open.
    EXPECT_GT(filled, 0);
    // Without this the in-place change could stop happening unnoticed, and the rounds would no
    // longer cover it.
    EXPECT_GT(sellsMoved, 0);
    EXPECT_FALSE(read.openOrderIndexes().isEmpty());
}

} // namespace

namespace {

// A limit order at any price of the book passes the grid check, also above
// a Hong Kong band's upper bound, where the next band's step applies.
TEST(SandboxOrderMatchingBook, EveryBookPriceIsOnTheGrid)
{
    // Prices are in thousandths: from 10.000 the next price is 0.020 higher, while from 9.990 it
    // is 0.010, which lands on 10.000. On a bound the upper band's step counts.
    EXPECT_EQ(SandboxMarket::stepUp(1, 10000), 20);
    EXPECT_EQ(SandboxMarket::stepUp(1, 9990), 10);
    EXPECT_EQ(SandboxMarket::stepUp(1, 250), 5);
    EXPECT_EQ(SandboxMarket::stepUp(1, 9995000), 5000);
    // The first argument chooses the market's table. In this one the step grows from 0.001 to a
    // whole cent at 1.000.
    EXPECT_EQ(SandboxMarket::stepUp(2, 999), 1);
    EXPECT_EQ(SandboxMarket::stepUp(2, 1000), 10);
    SandboxMarket market;
    int checked = 0;
    // The market steps after each pass, so the book is checked as it starts and after the first
    // and second step.
    for (int step = 0; step < 3; ++step, market.step()) {
        for (const SandboxSecurity &s : market.securities()) {
            // Securities that cannot be traded on "K" are skipped, because the step table used
            // below is the Hong Kong one.
            if (!SandboxTradeAccounts::resolve(market, s.securityCode, QStringLiteral("K")))
                continue;
            const auto book = market.orderBook(s.securityCode, 10);
            ASSERT_TRUE(book);
            for (const auto *levels : {&book->bids, &book->asks}) {
                for (const SandboxMarket::BookLevel &level : *levels) {
                    // A price is on the grid when its own band's step divides it. With a step of
                    // 200, 300200 leaves 0 and passes, while 300100 leaves 100 and would be
                    // refused as an order.
                    ASSERT_EQ(level.price % SandboxMarket::priceStep(1, level.price), 0)
                        << s.securityCode.toStdString() << " level " << level.level << " at " << level.price;
                    ++checked;
                }
            }
        }
    }
    // Guards against a loop that checks next to nothing, for instance if the securities stopped
    // resolving or the books came back empty.
    EXPECT_GT(checked, 10000);
}

} // namespace
