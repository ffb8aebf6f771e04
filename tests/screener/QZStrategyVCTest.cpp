// The screener page: its tabs, the view states they write, the routing of
// an edited plan and of a save, the warrant sort-jump, against the sandbox
// on 127.0.0.1.

#include "screener/QZStrategyVC.h"

#include "tests/screener/QZScreenerSandboxFixture.h"

#include "platform/QZNotificationCenter.h"
#include "sandbox/SandboxStockPickPlans.h"
#include "screener/QZMyStrategyVC.h"
#include "screener/QZStockPickerVC.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZHKStockPickerVC.h"
#include "screener/conditions/QZUSStockPickerVC.h"
#include "screener/plans/QZStockPickPlanService.h"
#include "screener/warrants/QZWarrantStrategy.h"
#include "screener/warrants/QZWarrantStrategyTableVC.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"

#include <memory>

namespace {

class QZStrategyVCTest : public QZScreenerSandboxFixture
{
protected:
    void SetUp() override
    {
        QZScreenerSandboxFixture::SetUp();
        m_savedSwitch = QZClientConfig::shareClientConfig()->pcStockPickerSwitch();
        m_savedPicker = UserModel::currentUser()->whiteList().storedSupportStockpicker();
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(2);
        setPicker(true);
        QZStackArea::shareStackManager()->setPreViewArrM({});
    }
    void TearDown() override
    {
        page.reset();
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(m_savedSwitch);
        UserModel::currentUser()->whiteList().setSupportStockpicker(m_savedPicker);
        QZStackArea::shareStackManager()->setPreViewArrM({});
        QZScreenerSandboxFixture::TearDown();
    }
    static void setPicker(bool on) { UserModel::currentUser()->whiteList().setSupportStockpicker(on); }
    void make()
    {
        page = std::make_unique<QZStrategyVC>();
        page->setSockets(session.manager());
        page->view()->resize(1200, 700);
        page->view()->show();
        page->lifetime().appear();
    }
    static std::optional<QVariantMap> state() { return QZStackArea::shareStackManager()->getPreViewInstance(); }
    static QVariantMap tabState(const char *first)
    {
        return {{QStringLiteral("module"), QStringLiteral("strategy")},
                {QStringLiteral("firstMenu"), QString::fromLatin1(first)},
                {QStringLiteral("secondMenu"), QStringLiteral("0")},
                {QStringLiteral("thirdMenu"), QString()},
                {QStringLiteral("extraDict"), QString()}};
    }
    size_t lists() const
    {
        return sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kListRequest).size();
    }

    std::unique_ptr<QZStrategyVC> page;

private:
    qint64 m_savedSwitch = 0;
    bool m_savedPicker = false;
};

QZMyStrategyPlanModel strategyVCTestPlan(const char *id, const char *name, const char *pickType, const char *info)
{
    QZMyStrategyPlanModel plan;
    plan.setId_p(QString::fromLatin1(id));
    plan.setName(QString::fromUtf8(name));
    plan.setPickType(QString::fromLatin1(pickType));
    plan.setPickIndexInfo(QString::fromUtf8(info));
    return plan;
}

TEST_F(QZStrategyVCTest, AMemberWithoutTheStockPickerSeesOnlyTheWarrantTab)
{
    setPicker(false);
    make();
    EXPECT_FALSE(page->tabMenu()->tabAt(0)->isHidden());
    EXPECT_TRUE(page->tabMenu()->tabAt(1)->isHidden());
    EXPECT_TRUE(page->tabMenu()->tabAt(2)->isHidden());
    // The main window hands 0 for a saved "firstMenu" "1" of such a member.
    page->jumpToFirstMenu(0, 1, 0, {});
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_FALSE(page->hasStockPickerVc());

    // The white-list answer shows the two tabs.
    setPicker(true);
    QZNotificationCenter::defaultCenter()->post(QLatin1String(UserModel::kWhiteListQueryStockPicerNotification));
    EXPECT_FALSE(page->tabMenu()->tabAt(1)->isHidden());
    EXPECT_FALSE(page->tabMenu()->tabAt(2)->isHidden());
    EXPECT_EQ(page->currentIndex(), 0);
}

TEST_F(QZStrategyVCTest, TabsWriteTheirViewStatesExceptMyScreens)
{
    make();
    page->jumpToFirstMenu(1, 1, 0, {});
    EXPECT_EQ(page->currentIndex(), 1);
    // The stock picker opens on Hong Kong whatever the saved market.
    EXPECT_EQ(page->stockPickerVc()->logic()->marketType(), 0);
    EXPECT_EQ(page->stockPickerVc()->logic()->currentIndex(), 0);
    page->tabMenu()->selectTab(0);
    EXPECT_EQ(state(), tabState("0"));
    page->tabMenu()->selectTab(1);
    EXPECT_EQ(state(), tabState("1"));
    page->tabMenu()->selectTab(2);
    EXPECT_EQ(page->currentIndex(), 2);
    EXPECT_EQ(state(), tabState("1"));
    // The selected tab again writes nothing.
    QZStackArea::shareStackManager()->setPreViewArrM({});
    page->tabMenu()->selectTab(2);
    page->tabViewDidSelectIndex(page->tabMenu(), 2);
    EXPECT_FALSE(state().has_value());
}

// What the module's entry writes: a new page's first tab writes nothing of
// its own, so without this a quit on it saves the module left before.
TEST_F(QZStrategyVCTest, TheEntryStateIsTheTabShownAndMyScreensKeepsTheLastTabs)
{
    make();
    EXPECT_EQ(page->viewState(), tabState("0"));
    page->tabMenu()->selectTab(1);
    EXPECT_EQ(page->viewState(), tabState("1"));
    page->stockPickerVc()->logic()->marketTypeBtnClick(1);
    QVariantMap us = tabState("1");
    us.insert(QStringLiteral("secondMenu"), QStringLiteral("1"));
    EXPECT_EQ(page->viewState(), us);
    EXPECT_EQ(state(), us);
    page->tabMenu()->selectTab(2);
    EXPECT_EQ(page->viewState(), us);
    page->tabMenu()->selectTab(0);
    page->tabMenu()->selectTab(2);
    EXPECT_EQ(page->viewState(), tabState("0"));
}

TEST_F(QZStrategyVCTest, EditedPlansOpenWhereTheyAreEdited)
{
    make();
    page->tabMenu()->selectTab(2);
    page->editPlan(strategyVCTestPlan("P1004", "腾讯认购证", "1", R"({"ZG":"00700"})"));
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(page->warrantStrategyVc()->calls(), QStringList{"setup:腾讯认购证"});

    page->editPlan(strategyVCTestPlan("P1003", "道指成分股", "3", R"({"exchangeCode":"2","lastPrice":["50",""]})"));
    EXPECT_EQ(page->currentIndex(), 1);
    QZStockPickerVC *picker = page->stockPickerVc();
    EXPECT_EQ(picker->logic()->marketType(), 2);
    EXPECT_EQ(picker->logic()->nameText(), QStringLiteral("道指成分股"));
    const QString info = picker->logic()->usStrategyObj().pickIndexInfo();
    EXPECT_TRUE(info.contains(QStringLiteral(R"("exchangeCode":"2")"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral(R"("lastPrice":["50",""])"))) << info.toStdString();
}

TEST_F(QZStrategyVCTest, ASaveFromEitherTabShowsMyScreensAndFetchesTheList)
{
    make();
    page->tabMenu()->selectTab(1);
    const size_t before = lists();
    page->stockPickerVc()->logic()->jumpMyStrategyPlanBlock()(false);
    EXPECT_EQ(page->currentIndex(), 2);
    ASSERT_TRUE(waitFor([&] { return page->myStrategyVc()->logic()->leftDataArrM().size() == 4; }));
    EXPECT_GT(lists(), before);
    EXPECT_EQ(page->myStrategyVc()->logic()->selectedRow(), 0);

    page->tabMenu()->selectTab(0);
    const size_t again = lists();
    page->warrantStrategyVc()->jumpMyStrategyPlanBlock()(true);
    EXPECT_EQ(page->currentIndex(), 2);
    ASSERT_TRUE(waitFor([&] { return lists() > again; }));
    ASSERT_TRUE(settle(page->myStrategyVc()->logic()->planService()));
    EXPECT_FALSE(page->myStrategyVc()->logic()->isFirstIn());
}

TEST_F(QZStrategyVCTest, WarrantSortJumpsReachTheWarrantScreenerWhateverTabShows)
{
    make();
    page->tabMenu()->selectTab(2);
    page->reloadTableData(0x57726E75, QStringLiteral("lastPrice"), -1); // 'Wrnu'
    page->reloadTableData(0x4D4B5431, QStringLiteral("lastPrice"), -1);
    EXPECT_EQ(page->currentIndex(), 2);
    EXPECT_EQ(page->warrantStrategyVc()->calls(), QStringList{"reload:highAndLowLimited,0,1,0,0,1"});
    const struct
    {
        qint64 code;
        const char *flags;
    } cases[] = {{0x57726E74, "1,0,0,0"}, {0x57726E76, "0,0,1,0"}, {0x57726E77, "0,0,0,1"}};
    for (const auto &c : cases) {
        page->warrantStrategyVc()->clearCalls();
        page->reloadTableData(c.code, QString(), 0);
        EXPECT_EQ(page->warrantStrategyVc()->calls(),
                  QStringList{QStringLiteral("reload:highAndLowLimited,%1,1").arg(QLatin1String(c.flags))});
    }
}

TEST_F(QZStrategyVCTest, TheTickReachesTheTabShown)
{
    make();
    page->strategyRefresh();
    EXPECT_EQ(page->warrantStrategyVc()->calls(), QStringList{"refresh"});
    page->tabMenu()->selectTab(2);
    ASSERT_TRUE(waitFor([&] { return page->myStrategyVc()->logic()->leftDataArrM().size() == 4; }));
    // The first plan is a Hong Kong one: its result list refreshes.
    EXPECT_EQ(page->myStrategyVc()->logic()->myStrategyPlanType(), 1);
    page->strategyRefresh();
    EXPECT_EQ(page->warrantStrategyVc()->calls(), QStringList{"refresh"});
}

} // namespace
