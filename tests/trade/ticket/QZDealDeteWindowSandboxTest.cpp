// The confirmation window against the sandbox: the warrant and CBBC tips
// from the member's reminder (136) and the warrant refresh (71), a late 71
// of an earlier showing that adds nothing, and pictures of the window in
// each skin.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZMarketZone.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxWarrantUnderlying.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "uikit/views/ModulePlaceholderPanel.h"

#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QTest>
#include <QTimeZone>

namespace {

// Counts what the window reports back. Confirm and cancel both arrive through this call and differ
// in the bool, which is ignored, so the count rises either way.
class DealDeteRecorder : public QZDealStockDelegate
{
public:
    int answers = 0;
    void deteDealStockWindow(const StockEntrustRequest &, bool) override { ++answers; }
};

// Puts a confirmation window on the sandbox session's sockets. A test sets the margin status,
// stores a reminder with remind(), then starts a new showing with fill(); for a warrant or CBBC
// buy the tips are settled once isWaitingForTips() turns false.
class QZDealDeteWindowSandboxTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before the session is used.
        if (HasFatalFailure())
            return;
        initQuoteConnection();
        if (HasFatalFailure())
            return;
        SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(kMoment);
        login->unlock(QLatin1String(kFull));
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        // The current user outlives the test and its margin status decides the margin tip, so the
        // value is kept for TearDown to put back.
        savedMargin = UserModel::currentUser()->hkMarginStatus();
        window = std::make_unique<QZDealDeteWindow>();
        window->setSockets(manager.get());
        window->setServerClock([] { return QString::number(kMoment); });
        window->setDelegate(&recorder);
    }
    void TearDown() override
    {
        // The window goes first, while the session whose sockets it was given is still up.
        window.reset();
        UserModel::currentUser()->setHkMarginStatus(savedMargin);
        QZTradeSandboxSession::TearDown();
    }

    // The member's reminder: option A (percent) and B (days).
    void remind(bool rate, const char *x, bool days, const char *n)
    {
        SandboxTradeAccounts::RiskRemind r;
        r.options = {{QStringLiteral("1"), QString::fromLatin1(rate ? "1" : "0"), QString::fromLatin1(x)},
                     {QStringLiteral("2"), QString::fromLatin1(days ? "1" : "0"), QString::fromLatin1(n)}};
        r.frequencyType = QStringLiteral("1");
        accounts->setRiskRemind(QLatin1String(kFull), r);
    }

    // The dataType picks the kind of stock: "10000" is an ordinary one, "10003" a warrant, "10004"
    // a CBBC. The bid also stands in for the last price and the previous close. The model goes in
    // last, once the values it is judged against are set.
    void fill(const char *code, const char *name, const char *dataType, const char *bs, const char *price,
              const char *amount, const char *bid, const char *ask)
    {
        window->setStockItem(QZStockItem::itemWithCode(QString::fromUtf8(code), QString::fromUtf8(name),
                                                       QString::fromLatin1(dataType)));
        window->setTitleName(QString::fromUtf8(bs[0] == '1' ? "买入" : "卖出"));
        window->setEnableBalance(QStringLiteral("100000"));
        window->setName(QString::fromUtf8(name));
        window->setLastPrice(QString::fromLatin1(bid));
        window->setClosePrice(QString::fromLatin1(bid));
        window->setBidPrice(QString::fromLatin1(bid));
        window->setAskPrice(QString::fromLatin1(ask));
        window->setMarketType(0);
        StockEntrustRequest m;
        m.set_stockcode(code);
        m.set_entrustprice(price);
        m.set_entrustamount(amount);
        m.set_entrustbs(bs);
        m.set_entrusttype("2");
        m.set_exchangetype("K");
        window->setEntrustModel(m);
    }

    // A Wednesday, 10:30 in Hong Kong: continuous trading.
    static inline const qint64 kMoment =
        QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();

    SandboxTradeAccounts *accounts = nullptr;
    DealDeteRecorder recorder;
    std::unique_ptr<QZDealDeteWindow> window;
    QString savedMargin;
};

// The warrant is 7 days from its last trading day and the CBBC 20, so the day limits fall on
// either side: 5 and 10 for the first, 30 and 1 for the second. The percent option stays unchecked
// until the last buy, so the days decide alone before that.
TEST_F(QZDealDeteWindowSandboxTest, WarrantAndCbbcTipsFromTheReminderAndTheRefresh)
{
    UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
    // A warrant 7 days before its last trading day: none at 5 days, one at 10.
    remind(false, "5", true, "5");
    fill("18888.HK", "腾讯沙盒购A", "10003", "1", "0.150", "5000", "0.150", "0.151");
    // The wait matters for a check that expects no tip: while the answers are still out there is
    // no warrant tip either, and the check would pass without testing the limit.
    ASSERT_TRUE(waitFor([this] { return !window->isWaitingForTips(); }));
    EXPECT_FALSE(window->tips().warrantTip);
    EXPECT_EQ(window->height(), 200);
    remind(false, "5", true, "10");
    fill("18888.HK", "腾讯沙盒购A", "10003", "1", "0.150", "5000", "0.150", "0.151");
    ASSERT_TRUE(waitFor([this] { return !window->isWaitingForTips(); }));
    EXPECT_EQ(window->toopTip()->text(),
              QStringLiteral("提示:\n1.本单窝轮最后交易日距离今日小于等于10个自然日,请注意投资风险."));
    EXPECT_EQ(window->height(), 240);

    // A CBBC 20 days before its last day with only option B (30 days).
    remind(false, "3", true, "30");
    fill("55555.HK", "腾讯沙盒牛B", "10004", "1", "0.085", "10000", "0.085", "0.086");
    ASSERT_TRUE(waitFor([this] { return !window->isWaitingForTips(); }));
    EXPECT_EQ(window->toopTip()->text(),
              QStringLiteral("提示:\n1.本单牛熊证最后交易日距离今日小于等于30个自然日,请注意投资风险."));
    // Neither option met: sized by the other tips alone.
    remind(true, "0.01", true, "1");
    fill("55555.HK", "腾讯沙盒牛B", "10004", "1", "0.085", "10000", "0.085", "0.086");
    ASSERT_TRUE(waitFor([this] { return !window->isWaitingForTips(); }));
    EXPECT_FALSE(window->tips().warrantTip);
    EXPECT_EQ(window->height(), 200);
    // A sell asks no reminder at all.
    const int reminders = sent(136);
    fill("55555.HK", "腾讯沙盒牛B", "10004", "2", "0.085", "10000", "0.085", "0.086");
    EXPECT_FALSE(window->isWaitingForTips());
    // Pending messages are let through before counting, so that a reminder request sent late would
    // still be seen.
    settle();
    EXPECT_EQ(sent(136), reminders);
}

TEST_F(QZDealDeteWindowSandboxTest, ALateWarrantAnswerOfAnEarlierShowingAddsNoTip)
{
    UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
    // With 20 days left the 30-day limit is met, so the held answer would raise a tip if the
    // window took it. With an unmet limit the test would prove nothing.
    remind(false, "5", true, "30");
    SandboxFaults faults;
    faults.heldRequest = HqRealTimeRefreshWarrantsRequestMsgType;
    faults.holdMs = 3000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    fill("55555.HK", "腾讯沙盒牛B", "10004", "1", "0.085", "10000", "0.085", "0.086");
    // The refresh has to reach the broker before the next fill; otherwise no answer of the earlier
    // showing could come in late.
    ASSERT_TRUE(waitFor([this] {
        return sandbox.broker.requests(SandboxChannel::Quote, HqRealTimeRefreshWarrantsRequestMsgType).size() == 1;
    }));
    // The member cancels; the next showing is an ordinary stock.
    fill("00700.HK", "腾讯控股", "10000", "1", "300.2", "100", "300.0", "300.2");
    EXPECT_FALSE(window->isWaitingForTips());
    const QSize size = window->size();
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    // The step equals holdMs, so the held answer comes due while the ordinary stock is showing.
    time.advance(3000);
    settle();
    EXPECT_FALSE(window->tips().warrantTip);
    // The window is not opened in this test, so isVisible() on its label would be false in any
    // case; isVisibleTo() tells whether the label would show along with the window.
    EXPECT_FALSE(window->toopTip()->isVisibleTo(window.get()));
    EXPECT_EQ(window->size(), size);
}

TEST_F(QZDealDeteWindowSandboxTest, AWaitingShowingShowsNoTipOfTheOrderBefore)
{
    UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
    remind(false, "5", true, "10");
    fill("18888.HK", "腾讯沙盒购A", "10003", "1", "0.150", "5000", "0.150", "0.151");
    ASSERT_TRUE(waitFor([this] { return !window->isWaitingForTips(); }));
    // Makes sure there is a tip to clear before the next order is filled in.
    ASSERT_TRUE(window->toopTip()->isVisibleTo(window.get()));
    // The next warrant buy waits for its own answers: the first one's tip
    // is gone meanwhile.
    SandboxFaults faults;
    faults.heldRequest = HqRealTimeRefreshWarrantsRequestMsgType;
    faults.holdMs = 3000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    fill("55555.HK", "腾讯沙盒牛B", "10004", "1", "0.085", "10000", "0.085", "0.086");
    ASSERT_TRUE(window->isWaitingForTips());
    EXPECT_TRUE(window->toopTip()->text().isEmpty());
    EXPECT_FALSE(window->toopTip()->isVisibleTo(window.get()));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    time.advance(3000);
    settle();
}

using QZDealDeteWindowScreenshot = qz::test::ScreenshotFixture<QZDealDeteWindowSandboxTest>;

// Three orders in each of two skins give six pictures, named by order and skin, such as
// confirmation-cbbc-buy-dark.png.
TEST_F(QZDealDeteWindowScreenshot, ConfirmationsInEachSkin)
{
    const char *const skins[] = {"white", "dark"};
    // The index is both the theme ID and the place in skins, so the names must stay in ID order.
    for (qint64 skin = 0; skin < 2; ++skin) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        window = std::make_unique<QZDealDeteWindow>();
        window->setSockets(manager.get());
        window->setServerClock([] { return QString::number(kMoment); });
        window->setDelegate(&recorder);
        const auto shoot = [&](const char *name) {
            window->open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            QTest::qWait(120);
            EXPECT_TRUE(window->grab().save(
                screenshotPath(QStringLiteral("confirmation-%1-%2.png").arg(QLatin1String(name), QLatin1String(skins[skin])))));
            window->reject();
        };
        // A Hong Kong buy far above the ask on margin: the price and margin tips.
        UserModel::currentUser()->setHkMarginStatus(QStringLiteral("1"));
        // 1000 shares at 330.0 cost 330000 against a balance of 100000, which leaves 230000 to
        // financing, and the price is nearly 10 percent above the ask of 300.2.
        fill("00700.HK", "腾讯控股", "10000", "1", "330.0", "1000", "300.0", "300.2");
        shoot("hk-buy-price-margin");
        // A CBBC buy with its last-trading-day tip.
        UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
        remind(true, "3", true, "30");
        fill("55555.HK", "腾讯沙盒牛B", "10004", "1", "0.085", "10000", "0.085", "0.086");
        // Without this wait the picture could be taken before the tip is there; the ordinary stock
        // orders are evaluated at once.
        ASSERT_TRUE(waitFor([this] { return !window->isWaitingForTips(); }));
        shoot("cbbc-buy");
        // A sell.
        fill("00700.HK", "腾讯控股", "10000", "2", "300.0", "200", "300.0", "300.2");
        shoot("hk-sell");
    }
    // The theme manager is shared, so the first skin is put back for later tests.
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

} // namespace
