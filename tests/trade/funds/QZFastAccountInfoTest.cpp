// The compact fund summary: five or thirteen rows with their titles, "--"
// before an answer and after removeAccountInfoDate, market 3 asked as Hong
// Kong, the risk button graded like the full summary's, the locking codes.

#include "tests/trade/funds/QZFundsTestSender.h"

#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/funds/QZFastAccountInfoVC.h"

#include "TradingMessages.pb.h"

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Drives the compact summary with a recording sender and hand-built answers, so no server takes
// part. The fixture gives the shared user Hong Kong cash ("0") and US margin ("1"), which is why
// market 0 shows five rows and market 2 thirteen, and puts the earlier values back afterwards.
// Queries are read from the sender as text such as "25:K"; answers go straight into the logic
// through cashAnswered or marginAnswered, and the table is read back with column().
class QZFastAccountInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserModel *user = UserModel::currentUser();
        saved = {user->hkMarginStatus(), user->usMarginStatus()};
        savedSignedIn = user->hasLoginStockAccount();
        user->setHkMarginStatus(QStringLiteral("0"));
        user->setUsMarginStatus(QStringLiteral("1"));
        user->setHasLoginStockAccount(true);
    }
    void TearDown() override
    {
        UserModel *user = UserModel::currentUser();
        user->setHkMarginStatus(saved.at(0));
        user->setUsMarginStatus(saved.at(1));
        user->setHasLoginStockAccount(savedSignedIn);
    }
    // Reads one table column from top to bottom. A cell without an item counts as an empty string,
    // so a missing item fails the comparison with "--" instead of being dereferenced.
    static QStringList column(const QTableWidget *table, int col)
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts.append(table->item(row, col) ? table->item(row, col)->text() : QString());
        return texts;
    }

    QZFundsTestSender sender;
    QStringList saved;
    bool savedSignedIn = false;
};

TEST_F(QZFastAccountInfoTest, CashRowsAndTheirAnswer)
{
    QZFastAccountInfoVC view(nullptr, &sender);
    view.setMarketType(0);
    // Choosing the market fills in titles and placeholders but asks nothing; the query goes out
    // with refreshData.
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_EQ(column(view.table(), 0),
              (QStringList{"资产净值", "证券市值", "现金可用", "现金可取", "冻结资金"}));
    EXPECT_EQ(column(view.table(), 1), QStringList(5, QStringLiteral("--")));
    view.refreshData();
    EXPECT_EQ(sender.sent, QStringList{QStringLiteral("25:K")});

    AccountFundInfoVo info;
    info.set_assetbalance("12345.6");
    info.set_marketvalue("300");
    info.set_enablebalance("12045.6");
    info.set_fetchbalance("12000");
    info.set_frozenbalance("45.6");
    view.logic()->cashAnswered(&info);
    // As the server sent them.
    EXPECT_EQ(column(view.table(), 1), (QStringList{"12345.6", "300", "12045.6", "12000", "45.6"}));
    view.removeAccountInfoDate();
    EXPECT_EQ(column(view.table(), 1), QStringList(5, QStringLiteral("--")));
    // Clearing does not close the view to later answers: the same figures fill the rows again.
    view.logic()->cashAnswered(&info);
    EXPECT_EQ(view.table()->item(0, 1)->text(), QStringLiteral("12345.6"));
}

TEST_F(QZFastAccountInfoTest, MarginRowsAndTheGradedRiskButton)
{
    QZFastAccountInfoVC view(nullptr, &sender);
    view.setMarketType(2);
    view.refreshData();
    // Market 2 follows the US margin status "1", hence the margin query (79) with exchange type
    // "P".
    EXPECT_EQ(sender.sent, QStringList{QStringLiteral("79:P")});
    EXPECT_EQ(column(view.table(), 0),
              (QStringList{"总资产", "可用资金", "证券市值", "可提资金", "冻结资金", "可借金额", "已用额度",
                           "风险比率", "股票抵押", "追缴保证金", "信用比率", "累计利息", "信用额度"}));
    EXPECT_EQ(column(view.table(), 1), QStringList(13, QStringLiteral("--")));
    // Before an answer the ratio reads as none: safe.
    EXPECT_EQ(view.riskButton()->text(), QStringLiteral("安全"));

    // The upper bounds belong to the lower level: 100 is still safe, 110 still a warning and 160
    // still danger, while 160.01 passes into the last level. The empty ratio comes last to show
    // that the button returns to safe from the highest level.
    const struct
    {
        const char *ratio;
        const char *text;
    } levels[] = {{"100", "安全"}, {"100.5", "警示"}, {"110", "警示"}, {"160", "危险"}, {"160.01", "平仓"}, {"", "安全"}};
    // One view takes all the answers in turn, so each must replace the previous ratio, credit
    // limit and button text.
    for (const auto &level : levels) {
        FundInfoVo info;
        info.set_assetbalance("1");
        info.set_marginratio(level.ratio);
        info.set_maxexposure("9");
        view.logic()->marginAnswered(&info);
        // An answered empty ratio leaves the cell empty; "--" stands only for having no answer.
        EXPECT_EQ(view.table()->item(7, 1)->text(), QString::fromUtf8(level.ratio));
        EXPECT_EQ(view.table()->item(12, 1)->text(), QStringLiteral("9"));
        EXPECT_EQ(view.riskButton()->text(), QString::fromUtf8(level.text)) << level.ratio;
        // The button sits inside a container, and that container is the cell's widget, so the
        // comparison is with the button's parent. It is made after each answer because refilling
        // the rows must not lose it.
        EXPECT_EQ(view.table()->cellWidget(7, 1), view.riskButton()->parentWidget());
    }
}

TEST_F(QZFastAccountInfoTest, MarketThreeAsksAsHongKongWithTheUsMarginStatus)
{
    QZFastAccountInfoVC view(nullptr, &sender);
    // Market 3 takes its margin state from the US status "1", yet its query below carries "K".
    view.setMarketType(3);
    EXPECT_TRUE(view.logic()->isMargin());
    view.refreshData();
    // Market 1 adds no query of its own: after this refresh the list still holds just the one
    // "79:K" from market 3.
    view.setMarketType(1);
    view.refreshData();
    EXPECT_EQ(sender.sent, QStringList{QStringLiteral("79:K")});
}

TEST_F(QZFastAccountInfoTest, BothLockingCodesLockFromEitherQuery)
{
    int locks = 0;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("lockAction"), QVariant(),
                                                       [&locks](const QZNotification &) { ++locks; });
    QZFastAccountInfoLogic logic(&sender);
    for (const bool margin : {true, false}) {
        for (const qint32 code : {20027, 20003}) {
            // Locking clears this flag, so it is set again before each refusal; otherwise the
            // later passes would find it already false and prove nothing.
            UserModel::currentUser()->setHasLoginStockAccount(true);
            logic.fundsRefused(margin, code, QString());
            EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
        }
    }
    // Two queries times two codes, one notification each.
    EXPECT_EQ(locks, 4);
    UserModel::currentUser()->setHasLoginStockAccount(true);
    // Any code will not do: 10001 leaves the trade login in place and the count at 4.
    logic.fundsRefused(true, 10001, QString());
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(locks, 4);
}

} // namespace
