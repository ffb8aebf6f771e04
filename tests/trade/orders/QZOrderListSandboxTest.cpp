// Today's order list and the positions against the sandbox's platform and
// quote servers: lists, a cancel of the chosen order, a partly failed batch
// with its failures, holdings and quotes, lock codes, lock across a request.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeLists.h"
#include "trade/QZTradeNotSent.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListRequests.h"
#include "trade/positions/QZPositionsLogic.h"
#include "trade/positions/QZPositionsRequests.h"
#include "trade/ticket/QZTradeModLogic.h"
#include "trade/ticket/TradeModVCDelegate.h"

namespace {

// Lets cancels run without a user: confirmations pass, reminders count as suppressed and just the
// failures are kept for the tests to compare.
class OrderSandboxPrompts : public QZTradeListPrompts
{
public:
    QStringList shown;
    bool confirm(const QString &, const QString &, bool *) override { return true; }
    void fail(const QString &title, const QString &informative) override
    {
        shown << title + ":" + informative;
    }
    bool isSuppressed(const QString &) override { return true; }
    void setSuppressed(const QString &) override {}
};

class QZOrderListSandboxTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a session that was not set up.
        if (HasFatalFailure())
            return;
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        lists = SandboxTradeLists::of(&sandbox.broker);
        // Keeps the matching from filling seeded orders, so they stay at status "2" until a test
        // cancels or modifies them.
        SandboxOrderMatching::of(&sandbox.broker)->setMatchingEnabled(false);
        login->unlock(QLatin1String(kFull));
        UserModel::currentUser()->setHasLoginStockAccount(true);
        // The link runs both ways: the logic sends through the requests object it was built with,
        // and the answers need setLogic to find their way back.
        requests.setSockets(manager.get());
        requests.setLogic(&logic);
    }

    // Prices are in thousandths, so 280000 stands for 280.000. Returns the id under which the
    // account keeps the order, for looking it up later on the server side.
    QString seedOrder(const char *code, const char *name, qint64 price)
    {
        SandboxTradeAccounts::Order order;
        order.qzNo = QLatin1String(kFull);
        order.exchangeType = QStringLiteral("K");
        order.stockCode = QLatin1String(code);
        order.stockName = QString::fromUtf8(name);
        order.entrustBs = QStringLiteral("1");
        order.entrustType = QStringLiteral("2");
        order.status = QStringLiteral("2");
        order.price = price;
        order.quantity = 100;
        order.entrustTime = 1766025000000; // the same second for every order
        order.lotSize = 100;
        return accounts->addOrder(order);
    }

    SandboxTradeAccounts *accounts = nullptr;
    SandboxTradeLists *lists = nullptr;
    // The logic holds the addresses of both, so they are declared before it and destroyed after
    // it.
    OrderSandboxPrompts prompts;
    QZOrderListRequests requests;
    QZOrderListLogic logic{&requests, &prompts};
};

QStringList entrustIds(const QList<OrderVo> &orders)
{
    QStringList result;
    for (const OrderVo &order : orders)
        result << QString::fromStdString(order.entrustid());
    return result;
}

TEST_F(QZOrderListSandboxTest, ChosenOrderIsTheOnlyOneCancelled)
{
    // Two orders alike in everything but their id, so a cancel that matched by stock, price or
    // time could hit the wrong one.
    const QString first = seedOrder("00700.HK", "腾讯控股", 280000);
    const QString second = seedOrder("00700.HK", "腾讯控股", 280000);
    logic.setMarkType(0, true);
    ASSERT_TRUE(waitFor([&] { return logic.entrustList().size() == 2; }));
    EXPECT_EQ(entrustIds(logic.entrustList()), (QStringList{first, second}));

    logic.chilckAction(1);
    // The first fetch came from setMarkType; the second must follow the accepted cancel.
    ASSERT_TRUE(waitFor([&] { return sent(30) == 1 && sent(27) == 2; }));
    // Counting the request is not enough, as its answer arrives later. Once the second order is
    // "6" it leaves the waiting list and one row remains.
    ASSERT_TRUE(waitFor([&] { return logic.waitDeal().size() == 1; }));
    EXPECT_EQ(last<StockCancelEntrustRequest>(30).entrustid(), second.toStdString());
    EXPECT_EQ(accounts->order(first)->status, "2");
    EXPECT_EQ(accounts->order(second)->status, "6");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(QZOrderListSandboxTest, ACancelConfirmedWhileTheTradingServerIsDownSaysSoAndNeverGoesLater)
{
    const QString id = seedOrder("00700.HK", "腾讯控股", 280000);
    logic.setMarkType(0, true);
    ASSERT_TRUE(waitFor([&] { return logic.entrustList().size() == 1; }));
    takeTradingServerDown();
    const QString refused = QStringLiteral("撤单失败:") +
                            qz::QZTradeNotSent::connectionDownText(QStringLiteral("撤单"));

    logic.chilckAction(0);
    // Checked without waiting: the refusal has to be shown within the click itself, not after a
    // timeout.
    EXPECT_EQ(prompts.shown, QStringList{refused});
    logic.allCancel();
    EXPECT_EQ(prompts.shown, (QStringList{refused, refused}));
    // The failed send must also end the cancel-all, or the logic would keep waiting for a list
    // that was not requested.
    EXPECT_FALSE(logic.isNotAllCancel());

    bringTradingServerBack();
    // Gives anything that had been queued the time to go out before the counts are taken; checking
    // right after the reconnect could pass too early.
    settle();
    EXPECT_EQ(sent(20), 0) << "neither cancel waited for the connection";
    EXPECT_EQ(sent(30) + sent(15), 0);
    EXPECT_EQ(accounts->order(id)->status, "2");
    EXPECT_EQ(prompts.shown.size(), 2);
}

TEST_F(QZOrderListSandboxTest, PartlyFailedBatchShowsItsFailuresAndFetchesNothing)
{
    QStringList ids;
    // Each price is 0.200 above the one before, from 280.000 to 281.200. All seven ids are then
    // set to fail.
    for (int i = 0; i < 7; ++i)
        ids << seedOrder("00700.HK", "腾讯控股", 280000 + i * 200);
    lists->setBatchFailures(QSet<QString>(ids.begin(), ids.end()));
    logic.setMarkType(0, true);
    ASSERT_TRUE(waitFor([&] { return logic.entrustList().size() == 7; }));
    // Remembered as a baseline, so the checks below count the fetches made after this point.
    const int fetched = sent(27);
    logic.allCancel();
    ASSERT_TRUE(waitFor([&] { return !prompts.shown.isEmpty(); }));
    settle();
    EXPECT_EQ(sent(15), 1);
    EXPECT_EQ(sent(27), fetched);
    ASSERT_EQ(prompts.shown.size(), 1);
    // Seven failures are cut to five lines, and the closing sentence still gives the full 7.
    EXPECT_EQ(prompts.shown[0].count(QStringLiteral("当前时间不能进行撤销操作.")), 5);
    EXPECT_TRUE(prompts.shown[0].endsWith(QStringLiteral("共 7 个订单无法撤销，具体查看订单列表")));

    // Without failures the batch goes through and the lists come again.
    lists->setBatchFailures({});
    prompts.shown.clear();
    logic.allCancel();
    // The second condition waits for the new list to arrive; the count alone is already true when
    // the request leaves.
    ASSERT_TRUE(waitFor([&] { return sent(27) == fetched + 1 && logic.waitDeal().isEmpty(); }));
    EXPECT_TRUE(prompts.shown.isEmpty());
    for (const QString &id : ids)
        EXPECT_EQ(accounts->order(id)->status, "6");
}

TEST_F(QZOrderListSandboxTest, HoldingsAndQuotesAndTheLock)
{
    initQuoteConnection();
    accounts->setHolding(QLatin1String(kFull), "K", "00700.HK", 2000, 2000);
    // The cost is a total in thousandths: 2000 shares at 350600 make 701200000, which divided by
    // the shares gives the 350.600 expected below.
    accounts->account(QLatin1String(kFull), "K")->holdings["00700.HK"].costAmount = 2000 * 350600;
    QZPositionsRequests positionRequests;
    positionRequests.setSockets(manager.get());
    QZPositionsLogic positions(&positionRequests);
    positionRequests.setLogic(&positions);
    positions.setCodeTable({{"00700.HK", "10000"}});
    QList<double> increments;
    QObject::connect(&positions, &QZPositionsLogic::incrementalChanges,
                     [&](double change) { increments << change; });
    positions.setMarkType(0);
    ASSERT_TRUE(waitFor([&] { return positions.hasQuotes(); }));
    // Finds the row by its code, so the test does not depend on the sequence of the holdings. The
    // -1 for a missing code is stopped by the ASSERT before it is used as a row.
    const int row = [&] {
        for (int i = 0; i < positions.rows().size(); ++i)
            if (positions.rows()[i].stockCode() == "00700.HK")
                return i;
        return -1;
    }();
    ASSERT_GE(row, 0);
    EXPECT_EQ(positions.cell(row, "chiYouNum").text, "2,000.00");
    EXPECT_EQ(positions.cell(row, "chengBenPrice").text, "350.600");
    // The exact figure depends on the quote, so the check is just that a value has replaced the
    // placeholder.
    EXPECT_NE(positions.cell(row, "yingKuiAmount").text, "--");
    EXPECT_EQ(increments.size(), 1);

    // A holdings request in flight when the lock comes lands nowhere.
    positions.refreshAccountsListView(true);
    // Comes before the event loop can deliver the answer, so settle lets that answer arrive at a
    // locked list, which must stay empty.
    positions.setIsLock(true);
    settle();
    EXPECT_TRUE(positions.rows().isEmpty());

    // The trade session ended: 20003 locks trading.
    int locks = 0;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("lockAction"), QVariant(),
                                                       [&](const QZNotification &) { ++locks; });
    login->lock(QLatin1String(kFull));
    // Ending the session does not notify this side by itself here; the next request gets the code
    // back, and that posts lockAction and clears the login flag.
    positions.refreshAccountsListView(true);
    ASSERT_TRUE(waitFor([&] { return locks == 1; }));
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
}

// What the order view does on a modification's success.
class RefreshOnModify : public TradeModVCDelegate
{
public:
    explicit RefreshOnModify(QZOrderListLogic &logic) : m_logic(logic) {}
    void tradeModViewChangeOrderSucess() override { m_logic.requestData(); }

private:
    QZOrderListLogic &m_logic;
};

TEST_F(QZOrderListSandboxTest, ModificationFetchesTheListsAndTheOrderCarriesTheNewPrice)
{
    const QString id = seedOrder("00700.HK", "腾讯控股", 280000);
    logic.setMarkType(0, true);
    ASSERT_TRUE(waitFor([&] { return logic.entrustList().size() == 1; }));
    const int fetched = sent(27);

    QZTradeModLogic::Services services;
    services.sockets = manager.get();
    services.codeTable = [] { return QList<QZSearchStockData>(); };
    services.isMargin = [](qint64) { return false; };
    QZTradeModLogic pane(0, false, services);
    RefreshOnModify refresh(logic);
    pane.setDelegate(&refresh);
    pane.setStockItem(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    // Taken from the fetched list, as the view would do. The ASSERT above guarantees that row 0
    // exists.
    pane.setModOrderModel(logic.entrustList().at(0));
    pane.priceTextDidChange(QStringLiteral("280.200"));
    pane.modBtnAction();
    // In this test the refetch is wired through the delegate, so one more fetch shows that the
    // pane reported its success.
    ASSERT_TRUE(waitFor([&] { return sent(27) == fetched + 1; }));
    EXPECT_EQ(accounts->order(id)->price, 280200);
    // value(0) returns an empty order if the list has no row at that moment, so polling during the
    // refresh cannot run out of range.
    ASSERT_TRUE(waitFor([&] { return logic.entrustList().value(0).entrustprice() == "280.200"; }));
}

} // namespace
