// A trader's walk through the view restored at sign-in, against the sandbox
// on loopback: the module and page left at quit come back after a new start,
// whether the module was opened from the side bar or a tab of it was chosen.

#include "tests/shell/TraderWalkFixture.h"

#include "market/module/QZMarketModuleLogic.h"
#include "market/module/QZMarketVC.h"
#include "screener/QZStrategyVC.h"
#include "screener/warrants/QZWarrantPublisherVC.h"
#include "screener/warrants/QZWarrantStrategy.h"
#include "session/config/QZClientConfig.h"
#include "shell/QZSideBarVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"

#include <QAction>
#include <QMenu>

namespace restored_module_walk_test {

class QZRestoredModuleWalkTest : public qz::test::TraderWalkFixture
{
protected:
    QZMainWindowCtr *ctr() const { return root->mainWindowCtr(); }

    void restart()
    {
        quitAndStartProgram();
        signIn();
    }

    // A click on the side bar's tab of the module, as the member makes it.
    void clickSideBar(qint64 module)
    {
        QTest::mouseClick(ctr()->sideBarVc()->tabMenu()->tabAt(module), Qt::LeftButton);
        ASSERT_EQ(ctr()->currentTabType(), module);
    }

    // Where the program stands, for a failure's message.
    std::string where() const
    {
        const std::optional<QVariantMap> slot =
            QZStackArea::shareStackManager()->getPreViewInstance();
        const QString saved =
            slot ? QStringLiteral("%1/%2/%3")
                       .arg(slot->value("module").toString(), slot->value("firstMenu").toString(),
                            slot->value("secondMenu").toString())
                 : QStringLiteral("none");
        return "slot " + saved.toStdString() + " module " + std::to_string(ctr()->currentTabType());
    }

    bool onScreenerTab(qint64 tab) const
    {
        return ctr()->currentTabType() == QZMainWindowCtr::kStrategyModule && ctr()->strategyVC() &&
               ctr()->strategyVC()->currentIndex() == tab;
    }
};

} // namespace restored_module_walk_test

using restored_module_walk_test::QZRestoredModuleWalkTest;

// 筛选 from the side bar opens 窝轮筛选; a quit there starts again on it, and
// a quit on 选股器 starts again on 选股器.
TEST_F(QZRestoredModuleWalkTest, TheScreenerComesBackOnTheTabItWasLeftOn)
{
    signIn();
    if (HasFatalFailure())
        return;
    clickSideBar(QZMainWindowCtr::kStrategyModule);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(ctr()->strategyVC()->currentIndex(), 0);
    picture(QStringLiteral("restored-01-screener-warrants"));

    // A new process has no issuer list until the sandbox answers for it,
    // after the restored form was built.
    QZClientConfig::shareClientConfig()->setWarrantPublisherArr({});
    restart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreenerTab(0); }, kWaitMs)) << where();
    picture(QStringLiteral("restored-02-screener-warrants-again"));
    // Its issuer pop-up lists the issuers all the same (it stayed empty,
    // 14 points high, for the whole session).
    {
        QZWarrantStrategy *form = ctr()->strategyVC()->warrantStrategyVc();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !QZClientConfig::shareClientConfig()->warrantPublisherArr().isEmpty(); },
            kWaitMs))
            << "the sandbox gave no issuer list";
        for (int click = 0; click < 2 && !(form->publisherVC() && form->publisherVC()->isVisible());
             ++click)
            form->menuButtonAction(0);
        ASSERT_NE(form->publisherVC(), nullptr);
        EXPECT_EQ(form->publisherVC()->publisherArr().size(),
                  QZClientConfig::shareClientConfig()->warrantPublisherArr().size() + 1)
            << "the issuer pop-up lists no issuers";
        form->publisherVC()->popDown();
    }

    // The member's white list opens 选股器.
    QZStrategyVC *strategy = ctr()->strategyVC();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !strategy->tabMenu()->tabAt(1)->isHidden(); }, kWaitMs));
    QTest::mouseClick(strategy->tabMenu()->tabAt(1), Qt::LeftButton);
    ASSERT_EQ(strategy->currentIndex(), 1);

    restart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreenerTab(1); }, kWaitMs)) << where();
    picture(QStringLiteral("restored-03-stock-picker-again"));

    // Away to the market and back by the side bar: 选股器 is still what a
    // quit saves.
    clickSideBar(QZMainWindowCtr::kMarketModule);
    clickSideBar(QZMainWindowCtr::kStrategyModule);
    if (HasFatalFailure())
        return;
    restart();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreenerTab(1); }, kWaitMs)) << where();
}

// 个股 from the side bar starts again on the stock module; a market page
// chosen in 行情 starts again on that page.
TEST_F(QZRestoredModuleWalkTest, TheStockModuleAndTheMarketsPageComeBack)
{
    signIn();
    if (HasFatalFailure())
        return;
    clickSideBar(QZMainWindowCtr::kStockModule);
    if (HasFatalFailure())
        return;
    restart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr()->currentTabType() == QZMainWindowCtr::kStockModule; }, kWaitMs))
        << where();

    // 港股, the market module's second page.
    clickSideBar(QZMainWindowCtr::kMarketModule);
    if (HasFatalFailure())
        return;
    QTest::mouseClick(ctr()->marketVc()->tabMenu()->tabAt(1), Qt::LeftButton);
    ASSERT_EQ(ctr()->marketVc()->logic()->curentIndex(), 1);
    restart();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr()->currentTabType() == QZMainWindowCtr::kMarketModule &&
                   ctr()->marketVc()->logic()->curentIndex() == 1;
        },
        kWaitMs))
        << where();
    picture(QStringLiteral("restored-04-hong-kong-market-again"));
}

// The detail page left at quit comes back on its stock. Another stock opened
// after the start stays the page's over a skin switch made on the market: the
// page came back on the stock of the last quit.
TEST_F(QZRestoredModuleWalkTest, ASkinSwitchOnTheMarketLeavesTheDetailPageOnTheStockOpenedLast)
{
    const auto open = [&](const char *code, const char *name) {
        ctr()->swithToModule(QZMainWindowCtr::kStockModule,
                             QZStockItem::itemWithCode(QLatin1String(code), QString::fromUtf8(name),
                                                       QStringLiteral("10000")));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return ctr()->currentTabType() == QZMainWindowCtr::kStockModule &&
                       ctr()->stockDetailVc() &&
                       ctr()->stockDetailVc()->stockItem().securityCode() == QLatin1String(code);
            },
            kWaitMs))
            << where();
    };
    const auto pageStock = [&] {
        return ctr()->stockDetailVc() ? ctr()->stockDetailVc()->stockItem().securityCode()
                                      : QString();
    };
    signIn();
    if (HasFatalFailure())
        return;
    open("00005.HK", "汇丰控股");
    if (HasFatalFailure())
        return;
    restart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageStock() == QLatin1String("00005.HK"); }, kWaitMs))
        << where();

    open("00700.HK", "腾讯控股");
    if (HasFatalFailure())
        return;
    clickSideBar(QZMainWindowCtr::kMarketModule);
    if (HasFatalFailure())
        return;
    for (const char *theme : {"themeDark", "themeWhite"}) {
        SCOPED_TRACE(theme);
        QAction *action = ctr()->changeThemeMenu()->findChild<QAction *>(QLatin1String(theme));
        ASSERT_NE(action, nullptr);
        action->trigger();
        ASSERT_EQ(ctr()->currentTabType(), QZMainWindowCtr::kMarketModule) << where();
        clickSideBar(QZMainWindowCtr::kStockModule);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(pageStock(), QStringLiteral("00700.HK"));
        clickSideBar(QZMainWindowCtr::kMarketModule);
        if (HasFatalFailure())
            return;
    }
    picture(QStringLiteral("restored-09-page-after-the-skin-switches"));
}
