// The confirmation window: what it shows and hands back (the US price as
// shown, an at-auction order's "0"), one answer per showing however Return
// and the buttons are pressed, the do-not-show-again box, the margin tip's
// height, and the rounds that keep an earlier showing's reminder answer off
// this one.

#include "trade/ticket/QZDealDeteWindow.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZUserDefaults.h"
#include "platform/QZMarketZone.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct DeteAnswer
{
    std::string price;
    bool isOrder = false;
};

class DeteRecorder : public QZDealStockDelegate
{
public:
    QList<DeteAnswer> answers;
    int conditionTrades = 0;
    void deteDealStockWindow(const StockEntrustRequest &model, bool isOrder) override
    {
        answers.append({model.entrustprice(), isOrder});
    }
    void conditionOrderTrade() override { ++conditionTrades; }
};

StockEntrustRequest deteModel(const char *code, const char *price, const char *amount, const char *bs,
                          const char *type, const char *exchange)
{
    StockEntrustRequest m;
    m.set_stockcode(code);
    m.set_entrustprice(price);
    m.set_entrustamount(amount);
    m.set_entrustbs(bs);
    m.set_entrusttype(type);
    m.set_exchangetype(exchange);
    return m;
}

QString deteHongKongStamp(int hour, int minute)
{
    return QString::number(
        QDateTime(QDate(2026, 12, 18), QTime(hour, minute), QZMarketZone::hongKong()).toMSecsSinceEpoch());
}

class QZDealDeteWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedMargin = UserModel::currentUser()->hkMarginStatus();
        savedPhone = UserModel::currentUser()->phoneNum();
        // A member of the test's own whose preferences live in a scratch file.
        ASSERT_TRUE(dir.isValid());
        QZUserDefaults::standardUserDefaults()->resetToFile(dir.filePath("user-defaults.dat"));
        QZUserDefaults::standardUserDefaults()->setInteger(0, "QZLoginAccountType");
        UserModel::currentUser()->setPhoneNum(QStringLiteral("13800000009"));
        window.setDelegate(&recorder);
        window.setServerClock([this] { return clock; });
    }
    void TearDown() override
    {
        window.close();
        UserModel::currentUser()->setHkMarginStatus(savedMargin);
        UserModel::currentUser()->setPhoneNum(savedPhone);
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
    }

    void fillHongKong(const char *price, const char *amount, const char *bs, const char *type,
                      const char *dataType = "10000")
    {
        window.setStockItem(QZStockItem::itemWithCode(QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                                                      QString::fromLatin1(dataType)));
        window.setTitleName(QString::fromUtf8(bs[0] == '1' ? "买入" : "卖出"));
        window.setEnableBalance(QStringLiteral("20000"));
        window.setName(QStringLiteral("腾讯控股"));
        window.setLastPrice(QStringLiteral("2.50"));
        window.setClosePrice(QStringLiteral("2.48"));
        window.setAskPrice(QStringLiteral("2.51"));
        window.setBidPrice(QStringLiteral("2.50"));
        window.setMarketType(0);
        window.setEntrustModel(deteModel("00700", price, amount, bs, type, "K"));
    }

    void showActive()
    {
        window.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void pressReturn(bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
        QApplication::sendEvent(&window, &press);
    }

    DeteRecorder recorder;
    QZDealDeteWindow window;
    QString clock = deteHongKongStamp(10, 30);
    QString savedMargin;
    QString savedPhone;
    QTemporaryDir dir;
};

TEST_F(QZDealDeteWindowTest, UsPriceIsShownAndSentAsOneText)
{
    const struct {
        const char *price;
        const char *shown;
    } cases[] = {{"12.345", "12.35"}, {"0.123456", "0.1235"}, {"150", "150.00"}};
    for (const auto &c : cases) {
        window.setStockItem(QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"),
                                                      QStringLiteral("20000")));
        window.setTitleName(QStringLiteral("买入"));
        window.setMarketType(2);
        window.setEntrustModel(deteModel("AAPL", c.price, "10", "1", "3", "P"));
        EXPECT_EQ(window.priceLabel()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(window.entrustModel().entrustprice(), c.shown);
        EXPECT_EQ(window.stockName()->text(), QStringLiteral("限价单"));
        showActive();
        window.deteAction(1);
        ASSERT_FALSE(recorder.answers.isEmpty());
        EXPECT_EQ(recorder.answers.last().price, c.shown);
    }
    EXPECT_EQ(recorder.answers.size(), 3);
}

TEST_F(QZDealDeteWindowTest, OrdersWithoutAPriceShowTheQuantityAndKeepTheirZero)
{
    // A US market order and a Hong Kong at-auction order go with "0" either way.
    window.setStockItem(QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"),
                                                  QStringLiteral("20000")));
    window.setTitleName(QStringLiteral("卖出"));
    window.setMarketType(2);
    window.setEntrustModel(deteModel("AAPL", "0", "1500", "2", "5", "P"));
    EXPECT_EQ(window.tempTit()->text(), QStringLiteral("数量:"));
    EXPECT_EQ(window.priceLabel()->text(), QStringLiteral("1,500"));
    EXPECT_FALSE(window.numLabel()->isVisibleTo(&window));
    EXPECT_FALSE(window.amountLabel()->isVisibleTo(&window));
    EXPECT_EQ(window.entrustModel().entrustprice(), "0");

    fillHongKong("0", "1000", "1", "1");
    EXPECT_EQ(window.stockName()->text(), QStringLiteral("竞价单"));
    EXPECT_EQ(window.tempTit()->text(), QStringLiteral("数量:"));
    EXPECT_EQ(window.entrustModel().entrustprice(), "0");

    // A priced order shows its rows again, with grouped figures.
    fillHongKong("2.50", "10000", "1", "2");
    EXPECT_EQ(window.tempTit()->text(), QStringLiteral("价格:"));
    EXPECT_TRUE(window.numLabel()->isVisibleTo(&window));
    EXPECT_EQ(window.numLabel()->text(), QStringLiteral("10,000.00"));
    EXPECT_EQ(window.amountLabel()->text(), QStringLiteral("25,000.00"));
    EXPECT_EQ(window.nameLabel()->text(), QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(window.deteBtn()->text(), QStringLiteral("买入"));
}

TEST_F(QZDealDeteWindowTest, MarginTipOfAHongKongBuySizesTheWindow)
{
    UserModel::currentUser()->setHkMarginStatus(QStringLiteral("1"));
    fillHongKong("2.50", "10000", "1", "2");
    EXPECT_EQ(window.toopTip()->text(),
              QStringLiteral("提示:\n1.订单金额超出现金购买力,买入将使用到融资(参考金额:5000.00)"));
    EXPECT_TRUE(window.toopTip()->isVisibleTo(&window));
    EXPECT_EQ(window.size(), QSize(300, 240));

    UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
    fillHongKong("2.50", "10000", "1", "2");
    EXPECT_FALSE(window.toopTip()->isVisibleTo(&window));
    EXPECT_EQ(window.size(), QSize(300, 200));

    // The phase comes from the server clock: pre-opening checks an at-auction
    // limit order against the previous close, 09:16 does not.
    clock = deteHongKongStamp(9, 15);
    fillHongKong("30.00", "1000", "2", "0");
    EXPECT_TRUE(window.tips().priceTip);
    EXPECT_EQ(window.size(), QSize(300, 230));
    clock = deteHongKongStamp(9, 16);
    fillHongKong("30.00", "1000", "2", "0");
    EXPECT_FALSE(window.tips().priceTip);
}

TEST_F(QZDealDeteWindowTest, OneAnswerPerShowing)
{
    fillHongKong("2.50", "1000", "1", "2");
    // Hidden: neither Return nor confirm does anything.
    pressReturn();
    window.deteAction(1);
    EXPECT_TRUE(recorder.answers.isEmpty());

    showActive();
    // A held key repeats: never a confirm.
    pressReturn(true);
    pressReturn(true);
    EXPECT_TRUE(recorder.answers.isEmpty());
    pressReturn();
    ASSERT_EQ(recorder.answers.size(), 1);
    EXPECT_TRUE(recorder.answers.first().isOrder);
    EXPECT_FALSE(window.isVisible());
    // Return again and a click after it: still one.
    pressReturn();
    window.deteAction(1);
    QTest::mouseClick(window.deteBtn(), Qt::LeftButton);
    EXPECT_EQ(recorder.answers.size(), 1);

    // The next showing answers once more; a double click gives one answer.
    fillHongKong("2.50", "1000", "1", "2");
    showActive();
    QTest::mouseClick(window.deteBtn(), Qt::LeftButton);
    QTest::mouseClick(window.deteBtn(), Qt::LeftButton);
    EXPECT_EQ(recorder.answers.size(), 2);

    // Cancel reports NO; the close box reports nothing.
    fillHongKong("2.50", "1000", "1", "2");
    showActive();
    QTest::mouseClick(window.cancelBtn(), Qt::LeftButton);
    ASSERT_EQ(recorder.answers.size(), 3);
    EXPECT_FALSE(recorder.answers.last().isOrder);
    fillHongKong("2.50", "1000", "1", "2");
    showActive();
    window.reject();
    EXPECT_EQ(recorder.answers.size(), 3);
    EXPECT_EQ(recorder.conditionTrades, 2);
}

TEST_F(QZDealDeteWindowTest, ReturnConfirmsOnlyTheActiveWindow)
{
    fillHongKong("2.50", "1000", "1", "2");
    showActive();
    QWidget other;
    other.show();
    other.activateWindow();
    // Modal: the other window cannot take the focus from it; when it is not
    // active after all, Return does nothing.
    if (!window.isActiveWindow()) {
        pressReturn();
        EXPECT_TRUE(recorder.answers.isEmpty());
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pressReturn();
    EXPECT_EQ(recorder.answers.size(), 1);
}

TEST_F(QZDealDeteWindowTest, DoNotShowAgainWritesThePreferenceAtOnce)
{
    QZPreferenceManager::setPreferenceValue(false, QLatin1String("OrderConfirmation"));
    fillHongKong("2.50", "1000", "1", "2");
    showActive();
    QTest::mouseClick(window.promBtn(), Qt::LeftButton);
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByKey(QLatin1String("OrderConfirmation")).toBool());
    window.deteAction(0);
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByKey(QLatin1String("OrderConfirmation")).toBool());
    QTest::mouseClick(window.promBtn(), Qt::LeftButton);
}

TEST_F(QZDealDeteWindowTest, ReminderOfAnEarlierShowingAddsNothing)
{
    // A CBBC buy waits for its reminder.
    fillHongKong("2.50", "1000", "1", "2", "10004");
    ASSERT_EQ(window.stockType(), 2);
    EXPECT_TRUE(window.isWaitingForTips());
    const quint64 first = window.round();
    // The member cancels and orders an ordinary stock: the new round is evaluated at once.
    fillHongKong("2.50", "1000", "1", "2");
    EXPECT_GT(window.round(), first);
    EXPECT_FALSE(window.isWaitingForTips());
    const QSize size = window.size();
    // The first round's answer, late: nothing changes.
    RiskRemindOption days;
    days.set_checked("0");
    days.set_optionvalue("5");
    window.getDerivativesRiskRemindCallBack({days, days}, QStringLiteral("1"));
    EXPECT_EQ(window.size(), size);
    EXPECT_FALSE(window.tips().warrantTip);

    // A reminder with nothing checked evaluates without a warrant tip.
    fillHongKong("2.50", "1000", "1", "2", "10004");
    window.getDerivativesRiskRemindCallBack({days, days}, QStringLiteral("1"));
    EXPECT_FALSE(window.isWaitingForTips());
    EXPECT_EQ(window.size(), QSize(300, 200));
}

} // namespace
