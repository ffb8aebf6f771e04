// The fund summaries against the sandbox: what the queries send, the
// figures of the member's trade account at the latest prices, and the
// locking codes of each query as the server sends them.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZSkinThemeManager.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "trade/funds/QZAccountInfoLogic.h"
#include "trade/funds/QZFastAccountInfoLogic.h"
#include "trade/funds/QZFundsText.h"

#include "ConnectionAndPushMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Runs the fund logics through real requests to the sandbox broker and compares what they show
// with the account the sandbox itself keeps. The fixture unlocks trading, gives the user Hong Kong
// margin and US cash, and counts the "lockAction" notifications. A logic is first made the
// receiver of the requests object and only then given its market, because the full summary sends
// its query as soon as the market is set. The compact logic sends its query on refreshData.
class QZFundsSandboxTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        if (HasFatalFailure())
            return;
        UserModel *user = UserModel::currentUser();
        savedMargin = {user->hkMarginStatus(), user->usMarginStatus()};
        user->setHkMarginStatus(QStringLiteral("1")); // the demo member: Hong Kong margin, US cash
        user->setUsMarginStatus(QStringLiteral("0"));
        login->unlock(QLatin1String(kFull));
        // The refusal tests watch this flag, so the session starts out signed in to trading.
        user->setHasLoginStockAccount(true);
        requests.setSockets(manager.get());
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        ASSERT_NE(accounts, nullptr);
        QZNotificationCenter::defaultCenter()->addObserver(&lockObserver, QStringLiteral("lockAction"), QVariant(),
                                                           [this](const QZNotification &) { ++locks; });
    }
    void TearDown() override
    {
        QZNotificationCenter::defaultCenter()->removeObserver(&lockObserver);
        UserModel *user = UserModel::currentUser();
        // TearDown also runs when SetUp stopped early. The list is then still empty, and reading
        // its entries would be out of range.
        if (savedMargin.size() == 2) {
            user->setHkMarginStatus(savedMargin.at(0));
            user->setUsMarginStatus(savedMargin.at(1));
        }
        QZTradeSandboxSession::TearDown();
    }

    // The summary's figures of its answer, waited for.
    bool answered(QZAccountInfoLogic &logic)
    {
        return waitFor([&logic] { return logic.slots().at(0).value != QZAccountInfoLogic::kMask; });
    }
    // The sandbox counts money in whole thousandths, so sums stay exact until they become text:
    // 12345600 thousandths reads "12,345.60".
    QString expectedText(qint64 thousandths) const
    {
        return QZFundsText::thousandsFromString(SandboxTradeAccounts::amountText(thousandths));
    }

    QZFundsRequests requests{nullptr};
    SandboxTradeAccounts *accounts = nullptr;
    QObject lockObserver;
    int locks = 0;
    QStringList savedMargin;
};

TEST_F(QZFundsSandboxTest, MarginSummaryShowsTheAccountAtTheLatestPrices)
{
    QZAccountInfoLogic logic(&requests);
    requests.setReceiver(&logic);
    logic.setMarketType(0);
    ASSERT_TRUE(answered(logic));
    EXPECT_EQ(sent(StockQueryHoldsFundInfoRequestMsgType), 1);
    // The Hong Kong margin account is asked with the holds message type, carrying exchange type
    // "K".
    EXPECT_EQ(last<StockQueryHoldsListRequest>(StockQueryHoldsFundInfoRequestMsgType).exchangetype(), "K");
    const SandboxTradeAccounts::Account *account = accounts->account(QLatin1String(kFull), QStringLiteral("K"));
    ASSERT_NE(account, nullptr);
    // A copy of the figures as they stand now. They are worked out again further down, once the
    // cash has changed.
    const SandboxTradeAccounts::Figures figures = accounts->figures(*account);
    EXPECT_EQ(logic.slots().at(1).value, expectedText(figures.marketValue));
    // With no loan the total is cash plus market value, the ratio is "0.00" and the level is safe.
    EXPECT_EQ(logic.slots().at(0).value, expectedText(account->cash + figures.marketValue));
    EXPECT_EQ(logic.slots().at(2).value, expectedText(account->cash));
    EXPECT_EQ(logic.slots().at(7).value, QStringLiteral("0.00"));
    EXPECT_EQ(logic.riskLevel()->text, QStringLiteral("安全"));

    // A loan beyond the collateral: the ratio and its level follow.
    accounts->setCash(QLatin1String(kFull), QStringLiteral("K"), -figures.collateral * 2);
    // The account now owes twice its collateral, so the ratio has to come out above 160, the bound
    // of the last level.
    logic.refreshData();
    // The slots are already filled from the first answer, so answered() would return at once; the
    // new risk level is what marks the second answer. The level is tested for presence before its
    // text is read.
    ASSERT_TRUE(waitFor([&logic] { return logic.riskLevel() && logic.riskLevel()->text == QStringLiteral("平仓"); }));
    EXPECT_EQ(logic.slots().at(7).value, SandboxTradeAccounts::marginRatioText(accounts->figures(*account)));
}

TEST_F(QZFundsSandboxTest, CashSummaryOfTheUsAccount)
{
    QZAccountInfoLogic logic(&requests);
    requests.setReceiver(&logic);
    logic.setMarketType(2);
    ASSERT_TRUE(answered(logic));
    // Despite its name, this message type carries the cash query, here for the US account with
    // "P"; the margin query of the test above uses the other type.
    EXPECT_EQ(sent(StockQueryMarginFundRequestMsgType), 1);
    EXPECT_EQ(last<StockQueryMarginFundRequest>(StockQueryMarginFundRequestMsgType).exchangetype(), "P");
    const SandboxTradeAccounts::Account *account = accounts->account(QLatin1String(kFull), QStringLiteral("P"));
    ASSERT_NE(account, nullptr);
    const SandboxTradeAccounts::Figures figures = accounts->figures(*account);
    // The cash summary has its own slot order: available cash stands at 5 here, whereas the margin
    // summary has it at 2.
    EXPECT_EQ(logic.slots().at(0).value, expectedText(account->cash + figures.marketValue));
    EXPECT_EQ(logic.slots().at(5).value, expectedText(account->cash));
    EXPECT_EQ(logic.slots().at(6).value, QStringLiteral("0.00"));
}

TEST_F(QZFundsSandboxTest, LockingCodesOfEachQueryFromTheServer)
{
    // The full summary locks on 20027 only from the margin query (market 0), and on 20003 from
    // both. The compact summary differs: there both codes lock from either query.
    const struct
    {
        qint64 market;
        qint32 code;
        bool locks;
    } cases[] = {{0, 20027, true}, {0, 20003, true}, {2, 20027, false}, {2, 20003, true}};
    for (const auto &c : cases) {
        // Every case starts signed in with a count of zero, so a lock from the case before cannot
        // pass for one of this case.
        UserModel::currentUser()->setHasLoginStockAccount(true);
        locks = 0;
        QZAccountInfoLogic logic(&requests);
        requests.setReceiver(&logic);
        // Both message types are summed, so the wait below works for margin and cash cases alike.
        const int before = sent(StockQueryHoldsFundInfoRequestMsgType) + sent(StockQueryMarginFundRequestMsgType);
        // The refusal is armed before the market is set, since setting it sends the query that
        // must receive this code.
        sandbox.broker.answerNextRequestWithCode(SandboxChannel::Platform, c.code);
        logic.setMarketType(c.market);
        ASSERT_TRUE(waitFor([&] {
            return sent(StockQueryHoldsFundInfoRequestMsgType) + sent(StockQueryMarginFundRequestMsgType) > before;
        }));
        // The wait above ends when the request has been sent, not when it is answered. A case that
        // does not lock leaves nothing to wait for, so settling gives the refusal time to arrive
        // before the count is read.
        settle();
        EXPECT_EQ(locks, c.locks ? 1 : 0) << c.market << " " << c.code;
        EXPECT_EQ(UserModel::currentUser()->hasLoginStockAccount(), !c.locks) << c.market << " " << c.code;
        // The logic ends with this pass while requests lives on, so it is taken off as receiver
        // first.
        requests.setReceiver(nullptr);
    }
}

TEST_F(QZFundsSandboxTest, CompactSummaryOfMarketThreeAsksHongKong)
{
    // Market 3 follows the US status, so it must be margin here to give thirteen rows; the query
    // still goes out for "K".
    UserModel::currentUser()->setUsMarginStatus(QStringLiteral("1"));
    QZFastAccountInfoLogic logic(&requests);
    requests.setReceiver(&logic);
    logic.setMarketType(3);
    logic.refreshData();
    ASSERT_TRUE(waitFor([&logic] { return logic.value(0) != QZFastAccountInfoLogic::kEmptyValue; }));
    EXPECT_EQ(last<StockQueryHoldsListRequest>(StockQueryHoldsFundInfoRequestMsgType).exchangetype(), "K");
    EXPECT_EQ(logic.rowCount(), 13);
    // Row 7 is the risk ratio, which is "0.00" for an account without a loan.
    EXPECT_EQ(logic.value(7), QStringLiteral("0.00"));
    logic.removeAccountInfoDate();
    EXPECT_EQ(logic.value(0), QStringLiteral("--"));
}

TEST_F(QZFundsSandboxTest, AfterABuyFillsBothSummariesShowTheNewFunds)
{
    // A Hong Kong trading morning, the market moved only by the test.
    SandboxMarketClock::of(&sandbox.broker)
        ->setPinnedMSecsSinceEpoch(
            QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    const QString K = QStringLiteral("K");
    QZAccountInfoLogic full(&requests);
    requests.setReceiver(&full);
    full.setMarketType(0);
    ASSERT_TRUE(answered(full));
    // The total and the cash before the order are kept: the first tells when the refreshed answer
    // has arrived, the second is the base for the cash check.
    const QString before = full.slots().at(0).value;
    const qint64 cashBefore = accounts->account(QLatin1String(kFull), K)->cash;

    // A buy (direction "1") of 400 shares at 80.000, which comes to 32,000 before fees. The checks
    // below use the amount the sandbox recorded as dealt, so they do not rest on that product.
    StockEntrustRequest order;
    order.set_stockcode("09988");
    order.set_entrustprice("80.000");
    order.set_entrustamount("400");
    order.set_entrustbs("1");
    order.set_entrusttype("2");
    order.set_exchangetype("K");
    QObject orderOwner;
    QString entrustId;
    qz::Request::Options options;
    options.sockets = manager.get();
    // A refused order is reported with its code; otherwise the test would only show a wait that
    // ran out.
    options.onFailure = [](const qz::RequestFailure &failure) { ADD_FAILURE() << failure.code; };
    qz::Request::send<CommonStringResponse>(
        &orderOwner, qz::Request::Connection::Platform, StockEntrustRequestMsgType, &order,
        [&entrustId](const CommonStringResponse &answer) { entrustId = QString::fromStdString(answer.data()); },
        options);
    ASSERT_TRUE(waitFor([&entrustId] { return !entrustId.isEmpty(); }));
    // Each push lets the sandbox move on by one step. The limit of 50 keeps an order that never
    // fills from hanging the test, and the assertions after the loop then report it.
    for (int step = 0; step < 50 && accounts->order(entrustId)->isOpen(); ++step)
        sandbox.broker.pushNow();
    ASSERT_FALSE(accounts->order(entrustId)->isOpen());
    ASSERT_EQ(accounts->order(entrustId)->dealt, 400);

    // The full summary after its next refresh and the compact one agree
    // with the account the fill moved.
    full.refreshData();
    // A buy turns cash into stock, so the total moves only by the fees and by any gap between
    // dealt and latest price. That is enough to tell the new answer from the old one.
    ASSERT_TRUE(waitFor([&full, &before] { return full.slots().at(0).value != before; }));
    const SandboxTradeAccounts::Account *account = accounts->account(QLatin1String(kFull), K);
    const SandboxTradeAccounts::Figures figures = accounts->figures(*account);
    // The consideration and the order's fees.
    const SandboxTradeAccounts::Order *filled = accounts->order(entrustId);
    EXPECT_GT(filled->fees, 0);
    // Whole thousandths on both sides, so the comparison is exact and leaves no room for rounding.
    EXPECT_EQ(account->cash, cashBefore - filled->dealtAmount - filled->fees);
    EXPECT_EQ(full.slots().at(0).value, expectedText(account->cash + figures.marketValue));
    EXPECT_EQ(full.slots().at(1).value, expectedText(figures.marketValue));
    EXPECT_EQ(full.slots().at(2).value, expectedText(account->cash));

    // A requests object serves one receiver at a time and the first still serves the full summary,
    // so the compact one gets its own over the same sockets.
    QZFundsRequests compactRequests(nullptr);
    compactRequests.setSockets(manager.get());
    QZFastAccountInfoLogic compact(&compactRequests);
    compactRequests.setReceiver(&compact);
    compact.setMarketType(0);
    compact.refreshData();
    ASSERT_TRUE(waitFor([&compact] { return compact.value(0) != QZFastAccountInfoLogic::kEmptyValue; }));
    // The compact summary shows figures as sent, so they are put into the thousands form before
    // the two are compared.
    EXPECT_EQ(QZFundsText::thousandsFromString(compact.value(0)), full.slots().at(0).value);
    // Market value is row 2 of the compact margin summary but slot 1 of the full one.
    EXPECT_EQ(QZFundsText::thousandsFromString(compact.value(2)), full.slots().at(1).value);
}

} // namespace
