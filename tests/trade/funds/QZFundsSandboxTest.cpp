// The fund summaries against the sandbox: what the queries send, the
// figures of the member's trade account at the latest prices, and the
// locking codes of each query as the server sends them.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZSkinThemeManager.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "trade/funds/QZAccountInfoLogic.h"
#include "trade/funds/QZFastAccountInfoLogic.h"
#include "trade/funds/QZFundsText.h"

#include "TradingMessages.pb.h"

namespace {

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

} // namespace

TEST_F(QZFundsSandboxTest, MarginSummaryShowsTheAccountAtTheLatestPrices)
{
    QZAccountInfoLogic logic(&requests);
    requests.setReceiver(&logic);
    logic.setMarketType(0);
    ASSERT_TRUE(answered(logic));
    EXPECT_EQ(sent(StockQueryHoldsFundInfoRequestMsgType), 1);
    EXPECT_EQ(last<StockQueryHoldsListRequest>(StockQueryHoldsFundInfoRequestMsgType).exchangetype(), "K");
    const SandboxTradeAccounts::Account *account = accounts->account(QLatin1String(kFull), QStringLiteral("K"));
    ASSERT_NE(account, nullptr);
    const SandboxTradeAccounts::Figures figures = accounts->figures(*account);
    EXPECT_EQ(logic.slots().at(1).value, expectedText(figures.marketValue));
    EXPECT_EQ(logic.slots().at(0).value, expectedText(account->cash + figures.marketValue));
    EXPECT_EQ(logic.slots().at(2).value, expectedText(account->cash));
    EXPECT_EQ(logic.slots().at(7).value, QStringLiteral("0.00"));
    EXPECT_EQ(logic.riskLevel()->text, QStringLiteral("安全"));

    // A loan beyond the collateral: the ratio and its level follow.
    accounts->setCash(QLatin1String(kFull), QStringLiteral("K"), -figures.collateral * 2);
    logic.refreshData();
    ASSERT_TRUE(waitFor([&logic] { return logic.riskLevel() && logic.riskLevel()->text == QStringLiteral("平仓"); }));
    EXPECT_EQ(logic.slots().at(7).value, SandboxTradeAccounts::marginRatioText(accounts->figures(*account)));
}

TEST_F(QZFundsSandboxTest, CashSummaryOfTheUsAccount)
{
    QZAccountInfoLogic logic(&requests);
    requests.setReceiver(&logic);
    logic.setMarketType(2);
    ASSERT_TRUE(answered(logic));
    EXPECT_EQ(sent(StockQueryMarginFundRequestMsgType), 1);
    EXPECT_EQ(last<StockQueryMarginFundRequest>(StockQueryMarginFundRequestMsgType).exchangetype(), "P");
    const SandboxTradeAccounts::Account *account = accounts->account(QLatin1String(kFull), QStringLiteral("P"));
    ASSERT_NE(account, nullptr);
    const SandboxTradeAccounts::Figures figures = accounts->figures(*account);
    EXPECT_EQ(logic.slots().at(0).value, expectedText(account->cash + figures.marketValue));
    EXPECT_EQ(logic.slots().at(5).value, expectedText(account->cash));
    EXPECT_EQ(logic.slots().at(6).value, QStringLiteral("0.00"));
}

TEST_F(QZFundsSandboxTest, LockingCodesOfEachQueryFromTheServer)
{
    const struct
    {
        qint64 market;
        qint32 code;
        bool locks;
    } cases[] = {{0, 20027, true}, {0, 20003, true}, {2, 20027, false}, {2, 20003, true}};
    for (const auto &c : cases) {
        UserModel::currentUser()->setHasLoginStockAccount(true);
        locks = 0;
        QZAccountInfoLogic logic(&requests);
        requests.setReceiver(&logic);
        const int before = sent(StockQueryHoldsFundInfoRequestMsgType) + sent(StockQueryMarginFundRequestMsgType);
        sandbox.broker.answerNextRequestWithCode(SandboxChannel::Platform, c.code);
        logic.setMarketType(c.market);
        ASSERT_TRUE(waitFor([&] {
            return sent(StockQueryHoldsFundInfoRequestMsgType) + sent(StockQueryMarginFundRequestMsgType) > before;
        }));
        settle();
        EXPECT_EQ(locks, c.locks ? 1 : 0) << c.market << " " << c.code;
        EXPECT_EQ(UserModel::currentUser()->hasLoginStockAccount(), !c.locks) << c.market << " " << c.code;
        requests.setReceiver(nullptr);
    }
}

TEST_F(QZFundsSandboxTest, CompactSummaryOfMarketThreeAsksHongKong)
{
    UserModel::currentUser()->setUsMarginStatus(QStringLiteral("1"));
    QZFastAccountInfoLogic logic(&requests);
    requests.setReceiver(&logic);
    logic.setMarketType(3);
    logic.refreshData();
    ASSERT_TRUE(waitFor([&logic] { return logic.value(0) != QZFastAccountInfoLogic::kEmptyValue; }));
    EXPECT_EQ(last<StockQueryHoldsListRequest>(StockQueryHoldsFundInfoRequestMsgType).exchangetype(), "K");
    EXPECT_EQ(logic.rowCount(), 13);
    EXPECT_EQ(logic.value(7), QStringLiteral("0.00"));
    logic.removeAccountInfoDate();
    EXPECT_EQ(logic.value(0), QStringLiteral("--"));
}
