// The full fund summary's logic: the query of each market and account kind,
// the slots and their titles, masking while locked, the locking codes, the
// risk level and the Hong Kong holdings increments.

#include "tests/trade/funds/QZFundsTestSender.h"

#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/funds/QZAccountInfoLogic.h"

#include <QSize>

#include <gtest/gtest.h>

namespace {

// Tests the fund summary's logic without widgets: which query a market sends, how an answer
// becomes 13 slots of text, and when the figures are masked. A test sets the market, which sends
// the query to the recording sender, then plays the server by calling marginAnswered, cashAnswered
// or fundsRefused itself. Margin status, account and login flag are read from the shared
// UserModel, so SetUp gives them known values and TearDown restores the old ones. An observer
// counts the "lockAction" posts.
class QZAccountInfoLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserModel *user = UserModel::currentUser();
        // TearDown reads this list by position: Hong Kong margin status, US margin status, stock
        // account.
        saved = {user->hkMarginStatus(), user->usMarginStatus(), user->stockAccount()};
        savedSignedIn = user->hasLoginStockAccount();
        // Gives the tests one market of each kind: Hong Kong, market 0, is a margin account and
        // the US, market 2, a cash account.
        user->setHkMarginStatus(QStringLiteral("1"));
        user->setUsMarginStatus(QStringLiteral("0"));
        user->setStockAccount(QStringLiteral("80001234"));
        user->setHasLoginStockAccount(true);
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QStringLiteral("lockAction"), QVariant(),
            [this](const QZNotification &) { ++lockActions; });
    }
    void TearDown() override
    {
        // The notification centre outlives the fixture and the callback captures this, so the
        // observer is removed before anything else is restored.
        QZNotificationCenter::defaultCenter()->removeObserver(&observer);
        UserModel *user = UserModel::currentUser();
        user->setHkMarginStatus(saved.at(0));
        user->setUsMarginStatus(saved.at(1));
        user->setStockAccount(saved.at(2));
        user->setHasLoginStockAccount(savedSignedIn);
    }

    // Only net assets, market value and risk ratio vary between the tests; the other figures are
    // fixed, so an expected list can be written out in full. Figures are passed as text, the way
    // the message carries them.
    static FundInfoVo marginInfo(const char *asset, const char *market, const char *ratio)
    {
        FundInfoVo info;
        info.set_assetbalance(asset);
        info.set_marketvalue(market);
        info.set_enablebalance("5000");
        info.set_gffetchbalancet("4000");
        info.set_frozenbalance("100.5");
        info.set_loanlimit("1000000");
        info.set_loanvalue("20000");
        info.set_marginratio(ratio);
        info.set_marginvalue("300000");
        info.set_margincall("0");
        info.set_credit_ratio("2.5");
        info.set_fineintegral("12.3");
        info.set_maxexposure("1000000");
        return info;
    }
    // Lists the slots in order and includes hidden ones, so the result has 13 entries for either
    // kind of account.
    QStringList values(const QZAccountInfoLogic &logic) const
    {
        QStringList result;
        for (const QZAccountInfoLogic::Slot &slot : logic.slots())
            result.append(slot.value);
        return result;
    }

    QZFundsTestSender sender;
    QObject observer;
    int lockActions = 0;
    QStringList saved;
    bool savedSignedIn = false;
};

TEST_F(QZAccountInfoLogicTest, EachMarketAsksItsKindOfQueryAtOnceEvenWhileLocked)
{
    // Choosing a market sends its query even while locked; only refreshData looks at the lock.
    UserModel::currentUser()->setHasLoginStockAccount(false);
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(0);
    logic.setMarketType(2);
    logic.setMarketType(1);
    logic.setMarketType(3);
    // Four markets were set but two queries sent: 79:K for the Hong Kong margin account and 25:P
    // for the US cash account. Markets 1 and 3 ask nothing.
    EXPECT_EQ(sender.sent, (QStringList{"79:K", "25:P"}));
    // Markets 1 and 3 stay masked.
    EXPECT_EQ(values(logic), QStringList(13, QZAccountInfoLogic::kMask));
    // The refresh asks only while unlocked.
    logic.setMarketType(0);
    logic.refreshData();
    // The third entry comes from setting market 0 again; the refresh while locked added none.
    EXPECT_EQ(sender.sent.size(), 3);
    UserModel::currentUser()->setHasLoginStockAccount(true);
    logic.refreshData();
    EXPECT_EQ(sender.sent.last(), QStringLiteral("79:K"));
}

TEST_F(QZAccountInfoLogicTest, MarginSlotsTitlesAndFigures)
{
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(0);
    ASSERT_TRUE(logic.isMargin());
    // The order matters: the other tests address slots by these positions, such as 1 for the
    // market value, 7 for the risk ratio and 8 for the collateral.
    const QStringList titles{"资产净值(港币)", "证券市值", "可用资金", "可提资金", "冻结资金",
                             "可借金额",       "已用额度", "风险比率", "股票抵押", "追缴保证金",
                             "信用比率",       "累计利息", "信用额度"};
    QStringList shown;
    for (const QZAccountInfoLogic::Slot &slot : logic.slots()) {
        shown.append(slot.title);
        EXPECT_FALSE(slot.hidden);
    }
    EXPECT_EQ(shown, titles);
    EXPECT_EQ(values(logic), QStringList(13, QZAccountInfoLogic::kMask));
    // All 13 slots are shown here; the cash layout with its five visible slots is smaller, 530 by
    // 58.
    EXPECT_EQ(logic.contentSize(), QSize(700, 108));

    const FundInfoVo info = marginInfo("12345.6", "1234567.8", "105.5");
    logic.marginAnswered(&info);
    // Amounts get thousands separators and two decimals, so 12345.6 becomes 12,345.60 and 12.3
    // becomes 12.30. The two ratios, 105.5 and 2.5, stay as they were received.
    EXPECT_EQ(values(logic),
              (QStringList{"12,345.60", "1,234,567.80", "5,000.00", "4,000.00", "100.50", "1,000,000.00",
                           "20,000.00", "105.5", "300,000.00", "0.00", "2.5", "12.30", "1,000,000.00"}));
    // Both parts come from the formatted text, and the point belongs to the decimal part: 12,345
    // and .60.
    EXPECT_EQ(logic.netAssetIntegerPart(), QStringLiteral("12,345"));
    EXPECT_EQ(logic.netAssetDecimalPart(), QStringLiteral(".60"));
    ASSERT_TRUE(logic.riskLevel().has_value());
    EXPECT_EQ(logic.riskLevel()->text, QStringLiteral("警示"));
    EXPECT_EQ(logic.accountTitle(), QStringLiteral("港股账户:80001234"));
}

TEST_F(QZAccountInfoLogicTest, CashSlotsHideTheMarginFigures)
{
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(2);
    ASSERT_FALSE(logic.isMargin());
    // The reference is read again after cashAnswered, so slots() has to return the live list and
    // not a copy of it.
    const QList<QZAccountInfoLogic::Slot> &slots = logic.slots();
    EXPECT_EQ(slots.at(0).title, QStringLiteral("资产净值(美元)"));
    EXPECT_EQ(slots.at(2).title, QStringLiteral("现金可用"));
    EXPECT_EQ(slots.at(5).title, QStringLiteral("现金可取"));
    EXPECT_EQ(slots.at(6).title, QStringLiteral("冻结资金"));
    QList<int> visible;
    for (int i = 0; i < slots.size(); ++i)
        if (!slots.at(i).hidden)
            visible.append(i);
    // The hidden slots keep their positions, so a cash account uses 5 and 6 where a margin account
    // has loan figures. Frozen funds therefore move from slot 4 to slot 6.
    EXPECT_EQ(visible, (QList<int>{0, 1, 2, 5, 6}));
    EXPECT_EQ(logic.contentSize(), QSize(530, 58));

    AccountFundInfoVo info;
    info.set_assetbalance("88000.5");
    info.set_marketvalue("30000");
    info.set_enablebalance("58000.5");
    // The withdrawable cash ends up in slot 5, not in slot 3 where a margin account shows its own
    // withdrawable figure.
    info.set_fetchbalance("57000");
    info.set_frozenbalance("1000");
    logic.cashAnswered(&info);
    EXPECT_EQ(values(logic).mid(0, 3), (QStringList{"88,000.50", "30,000.00", "58,000.50"}));
    EXPECT_EQ(slots.at(5).value, QStringLiteral("57,000.00"));
    EXPECT_EQ(slots.at(6).value, QStringLiteral("1,000.00"));
    // The risk level is derived from a margin ratio, which a cash answer does not have.
    EXPECT_FALSE(logic.riskLevel().has_value());
}

TEST_F(QZAccountInfoLogicTest, LockedMasksAndKeepsTheAnswerForLater)
{
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(0);
    const FundInfoVo info = marginInfo("100", "50", "170");
    logic.marginAnswered(&info);
    EXPECT_EQ(logic.slots().at(0).value, QStringLiteral("100.00"));
    // A ratio of 170 gives this level, while 105.5 gave the milder one in the margin test.
    EXPECT_EQ(logic.riskLevel()->text, QStringLiteral("平仓"));

    UserModel::currentUser()->setHasLoginStockAccount(false);
    // Nothing is sent while locked, but the call still redraws the slots as masks and drops the
    // risk level.
    logic.refreshData();
    EXPECT_EQ(values(logic), QStringList(13, QZAccountInfoLogic::kMask));
    EXPECT_FALSE(logic.riskLevel().has_value());
    // An answer while locked is not drawn.
    const FundInfoVo later = marginInfo("200", "50", "10");
    logic.marginAnswered(&later);
    EXPECT_EQ(values(logic), QStringList(13, QZAccountInfoLogic::kMask));
    // An increment neither.
    logic.incrementalChangesInHoldings(5);
    EXPECT_EQ(values(logic), QStringList(13, QZAccountInfoLogic::kMask));
}

TEST_F(QZAccountInfoLogicTest, TheLockButtonLocksOnlyWhileUnlocked)
{
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(0);
    // The return value says whether this call locked. The first one clears the login flag and
    // posts once; the second finds the flag cleared, returns false and posts nothing.
    EXPECT_TRUE(logic.lockScreenAction());
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(lockActions, 1);
    EXPECT_FALSE(logic.lockScreenAction());
    EXPECT_EQ(lockActions, 1);
}

TEST_F(QZAccountInfoLogicTest, LockingCodesByQuery)
{
    // The same code can act differently by query: 20027 locks after a margin query but not after a
    // cash query, while 20003 locks after both. The codes 10001 and -1 lock neither.
    const struct
    {
        bool margin;
        qint32 code;
        bool locks;
    } cases[] = {
        {true, 20027, true},  {true, 20003, true},  {true, 10001, false},
        {false, 20027, false}, {false, 20003, true}, {false, -1, false},
    };
    for (const auto &c : cases) {
        // Flag and counter are reset for each row, because a row that locks would otherwise leave
        // the next one locked with a post already counted.
        UserModel::currentUser()->setHasLoginStockAccount(true);
        lockActions = 0;
        QZAccountInfoLogic logic(&sender);
        logic.setMarketType(c.margin ? 0 : 2);
        const FundInfoVo shown = marginInfo("100", "50", "10");
        logic.marginAnswered(&shown);
        // Taken just before the refusal, so the comparison after it shows that locking alone does
        // not redraw.
        const QStringList before = values(logic);
        logic.fundsRefused(c.margin, c.code, QStringLiteral("refused"));
        EXPECT_EQ(lockActions, c.locks ? 1 : 0) << c.margin << " " << c.code;
        EXPECT_EQ(UserModel::currentUser()->hasLoginStockAccount(), !c.locks) << c.code;
        // The figures stay until the next refresh.
        EXPECT_EQ(values(logic), before);
    }
}

TEST_F(QZAccountInfoLogicTest, IncrementsSumUntilTheNextFundAnswer)
{
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(0);
    const FundInfoVo info = marginInfo("10000", "4000", "50");
    logic.marginAnswered(&info);
    logic.incrementalChangesInHoldings(150.25);
    logic.incrementalChangesInHoldings(-50.25);
    // The moves add up to 150.25 - 50.25 = 100, and both net assets and market value grow by it.
    EXPECT_EQ(logic.slots().at(0).value, QStringLiteral("10,100.00"));
    EXPECT_EQ(logic.slots().at(1).value, QStringLiteral("4,100.00"));
    // The server's figures already count the moves so far.
    const FundInfoVo fresh = marginInfo("10100", "4100", "50");
    logic.marginAnswered(&fresh);
    // Without this reset the 100 would be counted twice and net assets would show 10,200.00
    // instead of 10,100.00.
    EXPECT_EQ(logic.increment(), 0);
    EXPECT_EQ(logic.slots().at(0).value, QStringLiteral("10,100.00"));
    logic.incrementalChangesInHoldings(1);
    EXPECT_EQ(logic.slots().at(0).value, QStringLiteral("10,101.00"));

    // The US summary takes none.
    QZAccountInfoLogic us(&sender);
    us.setMarketType(2);
    us.incrementalChangesInHoldings(10);
    EXPECT_EQ(us.increment(), 0);
}

TEST_F(QZAccountInfoLogicTest, AnAnswerWithoutFundsRedrawsNothing)
{
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(0);
    const FundInfoVo info = marginInfo("10000", "4000", "50");
    logic.marginAnswered(&info);
    // A null answer is accepted and ignored: the last figures stay, rather than turning into zeros
    // or masks.
    logic.marginAnswered(nullptr);
    EXPECT_EQ(logic.slots().at(0).value, QStringLiteral("10,000.00"));
    // Net assets without a point leave the other slots as they were.
    const FundInfoVo odd = marginInfo("abc", "1", "50");
    logic.marginAnswered(&odd);
    // Text that is not a number is drawn as 0.00 in the net asset slot.
    EXPECT_EQ(logic.slots().at(0).value, QStringLiteral("0.00"));
}

// The stock collateral is a share of the market value of the same answer:
// a move of the holdings' prices moves both, so the summary never shows one
// figure at the answer's prices and the other at later ones.
TEST_F(QZAccountInfoLogicTest, AnIncrementMovesTheCollateralWithTheMarketValue)
{
    QZAccountInfoLogic logic(&sender);
    logic.setMarketType(0);
    ASSERT_TRUE(logic.isMargin());
    FundInfoVo info = marginInfo("500000", "382447.50", "50");
    // Exactly half of the market value 382,447.50, so the expected collateral is easy to follow.
    info.set_marginvalue("191223.75");
    logic.marginAnswered(&info);
    EXPECT_EQ(logic.slots().at(8).value, QStringLiteral("191,223.75"));
    logic.incrementalChangesInHoldings(-42.5);
    EXPECT_EQ(logic.slots().at(1).value, QStringLiteral("382,405.00"));
    // The share of one half is kept: 382,447.50 - 42.50 = 382,405.00, and half of that is
    // 191,202.50. The collateral thus falls by 21.25, not by the full 42.50.
    EXPECT_EQ(logic.slots().at(8).value, QStringLiteral("191,202.50"));
    // The next answer's figures stand as they are.
    logic.marginAnswered(&info);
    EXPECT_EQ(logic.slots().at(8).value, QStringLiteral("191,223.75"));
}

} // namespace
