// The stock picker page's market switch, name box, save (145) and edit of a
// saved plan, against the sandbox on 127.0.0.1 in virtual time. The panes
// and the result list are stood in by the hooks.

#include "screener/QZStockPickerLogic.h"

#include "tests/screener/QZScreenerSandboxFixture.h"

#include "common/CommonTools.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxStockPickPlans.h"
#include "screener/plans/QZStockPickPlanService.h"
#include "uikit/QZStackArea.h"

#include "MemberDataMessages.pb.h"

#include <memory>

namespace {

PickerConditionParam stockPickerTestRange(const char *key, const char *min, const char *max)
{
    PickerConditionParam param;
    param.set_key(key);
    param.set_pickfieldtype("6");
    param.set_minval(min);
    param.set_maxval(max);
    return param;
}

class QZStockPickerLogicTest : public QZScreenerSandboxFixture
{
protected:
    void SetUp() override
    {
        QZScreenerSandboxFixture::SetUp();
        SandboxStockPickPlans::of(&sandbox.broker)->setPlans(QString::fromLatin1(kMember), {});
        logic = std::make_unique<QZStockPickerLogic>();
        logic->setSockets(session.manager());
        QZStockPickerLogic::Hooks hooks;
        hooks.packageRequestParams = [this](qint64 market) {
            return market == QZStockPickerLogic::kUS ? us : hk;
        };
        hooks.resetConditions = [this](qint64 market) {
            (market == QZStockPickerLogic::kUS ? us : hk).clear();
            events.append(QStringLiteral("reset:%1").arg(market));
            logic->requestStockPicker();
        };
        hooks.fillStrategyData = [this](qint64 market, const QZMyStrategyPlanModel &plan) {
            events.append(QStringLiteral("fill:%1:%2").arg(market).arg(plan.name()));
            logic->requestStockPicker();
        };
        hooks.showPane = [this](qint64 market) { events.append(QStringLiteral("pane:%1").arg(market)); };
        hooks.runPlan = [this](const QZMyStrategyPlanModel &plan) { runs.append(plan); };
        hooks.focusName = [this] { ++focuses; };
        logic->setHooks(std::move(hooks));
        logic->setJumpMyStrategyPlanBlock([this](bool edited) { jumps.append(edited); });
        logic->lifetime().appear();
        hk = {stockPickerTestRange("peTTM", "5", "")};
        us = {stockPickerTestRange("lastPrice", "", "100")};
    }
    void TearDown() override
    {
        logic.reset();
        QZScreenerSandboxFixture::TearDown();
    }
    bool settle() { return QZScreenerSandboxFixture::settle(logic->planService()); }
    std::vector<MemberStockPickPlanSetRequest> saves() const
    {
        return asked<MemberStockPickPlanSetRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kSetRequest);
    }
    void expectClosed() const
    {
        EXPECT_FALSE(logic->isNameBoxOpen());
        EXPECT_EQ(logic->leftBottomViewHeight(), 51);
        EXPECT_EQ(logic->resetTitle(), QStringLiteral("重置"));
        EXPECT_TRUE(logic->nameText().isEmpty());
        EXPECT_TRUE(logic->isSaveEnabled());
        EXPECT_FALSE(logic->editPlanModel().has_value());
    }

    std::unique_ptr<QZStockPickerLogic> logic;
    QList<PickerConditionParam> hk;
    QList<PickerConditionParam> us;
    QStringList events;
    QList<QZMyStrategyPlanModel> runs;
    QList<bool> jumps;
    int focuses = 0;
};

TEST_F(QZStockPickerLogicTest, SaveWithTheBoxClosedOnlyOpensIt)
{
    logic->saveBtnClick();
    EXPECT_TRUE(logic->isNameBoxOpen());
    EXPECT_EQ(logic->leftBottomViewHeight(), 76);
    EXPECT_EQ(logic->resetTitle(), QStringLiteral("取消"));
    EXPECT_FALSE(logic->isSaveEnabled());
    EXPECT_EQ(focuses, 1);
    spin();
    EXPECT_TRUE(saves().empty());

    // "取消" closes it again.
    logic->resetBtnClick();
    expectClosed();
    EXPECT_TRUE(events.filter(QStringLiteral("reset")).isEmpty());
}

TEST_F(QZStockPickerLogicTest, ANameOfSpacesIsSentAsTypedAndTheSaveShowsMyScreens)
{
    logic->saveBtnClick();
    logic->nominateTFDidChange(QStringLiteral("   "));
    EXPECT_TRUE(logic->isSaveEnabled());
    logic->saveBtnClick();
    ASSERT_TRUE(settle());
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name(), "   ");
    EXPECT_EQ(sent[0].picktype(), "2");
    EXPECT_TRUE(sent[0].id().empty());
    EXPECT_EQ(CommonTools::dictionaryWithJsonString(QString::fromStdString(sent[0].pickindexinfo())).toMap(),
              (QVariantMap{{QStringLiteral("peTTM"), QVariantList{QStringLiteral("5"), QString()}}}));
    EXPECT_EQ(jumps, QList<bool>{false});
    expectClosed();
}

TEST_F(QZStockPickerLogicTest, ADoublePressSendsOneSave)
{
    logic->saveBtnClick();
    logic->nominateTFDidChange(QStringLiteral("高息"));
    logic->saveBtnClick();
    EXPECT_TRUE(logic->isSaving());
    logic->saveBtnClick();
    logic->saveBtnClick();
    ASSERT_TRUE(settle());
    EXPECT_EQ(saves().size(), 1u);
    EXPECT_EQ(SandboxStockPickPlans::of(&sandbox.broker)->plans(QString::fromLatin1(kMember)).size(), 1);
    EXPECT_FALSE(logic->isSaving());
}

TEST_F(QZStockPickerLogicTest, ARefusedOrUnansweredSaveCanBePressedAgain)
{
    logic->saveBtnClick();
    logic->nominateTFDidChange(QStringLiteral("高息"));
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    faults.nextRequestCode = 30001;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    logic->saveBtnClick();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(logic->isSaving());
    EXPECT_TRUE(logic->isNameBoxOpen());
    EXPECT_EQ(logic->nameText(), QStringLiteral("高息"));
    EXPECT_TRUE(jumps.isEmpty());

    faults = sandbox.broker.faults(SandboxChannel::Platform);
    faults.silentRequest = SandboxStockPickPlans::kSetRequest;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    logic->saveBtnClick();
    ASSERT_TRUE(waitFor([this] { return saves().size() == 2; }));
    EXPECT_TRUE(logic->isSaving());
    advance(15000);
    EXPECT_FALSE(logic->isSaving());

    faults.silentRequest.reset();
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    logic->saveBtnClick();
    ASSERT_TRUE(settle());
    EXPECT_EQ(saves().size(), 3u);
    EXPECT_EQ(jumps, QList<bool>{false});
}

TEST_F(QZStockPickerLogicTest, AMarketSwitchClosesTheBoxAndRunsTheOtherMarket)
{
    QZMyStrategyPlanModel saved;
    saved.setId_p(QStringLiteral("P9"));
    saved.setName(QStringLiteral("旧方案"));
    saved.setPickType(QStringLiteral("2"));
    logic->configStockPickerViewWithPlanModel(saved);
    logic->nominateTFDidChange(QStringLiteral("新名"));
    runs.clear();
    logic->marketTypeBtnClick(1);
    expectClosed();
    EXPECT_EQ(logic->marketType(), QZStockPickerLogic::kUS);
    EXPECT_EQ(logic->currentIndex(), 1);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].pickType(), QStringLiteral("3"));
    EXPECT_TRUE(runs[0].pickIndexInfo().contains(QStringLiteral("lastPrice")));
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance().value_or(QVariantMap()).value(QStringLiteral("secondMenu")),
              QStringLiteral("1"));
    // Back to Hong Kong: its conditions are still there.
    logic->marketTypeBtnClick(0);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].pickType(), QStringLiteral("2"));
    EXPECT_TRUE(runs[1].pickIndexInfo().contains(QStringLiteral("peTTM")));
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance().value_or(QVariantMap()),
              (QVariantMap{{QStringLiteral("module"), QStringLiteral("strategy")},
                           {QStringLiteral("firstMenu"), QStringLiteral("1")},
                           {QStringLiteral("secondMenu"), QStringLiteral("0")},
                           {QStringLiteral("thirdMenu"), QString()},
                           {QStringLiteral("extraDict"), QString()}}));
    // A save after the switch adds a plan.
    logic->saveBtnClick();
    logic->nominateTFDidChange(QStringLiteral("新名"));
    logic->saveBtnClick();
    ASSERT_TRUE(settle());
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_TRUE(saves()[0].id().empty());
}

TEST_F(QZStockPickerLogicTest, EditingAUsPlanSwitchesFillsAndSavesWithItsId)
{
    QZMyStrategyPlanModel saved;
    saved.setId_p(QStringLiteral("P1003"));
    saved.setName(QStringLiteral("道指成分股"));
    saved.setPickType(QStringLiteral("3"));
    ASSERT_EQ(logic->marketType(), QZStockPickerLogic::kHongKong);
    logic->configStockPickerViewWithPlanModel(saved);
    EXPECT_EQ(logic->marketType(), QZStockPickerLogic::kUS);
    EXPECT_EQ(events, (QStringList{"pane:2", "fill:2:道指成分股"}));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].pickType(), QStringLiteral("3"));
    EXPECT_TRUE(logic->isNameBoxOpen());
    EXPECT_EQ(logic->nameText(), QStringLiteral("道指成分股"));
    EXPECT_TRUE(logic->isSaveEnabled());
    EXPECT_EQ(focuses, 0);
    advance(499);
    EXPECT_EQ(focuses, 0);
    advance(1);
    EXPECT_EQ(focuses, 1);

    SandboxStockPickPlans::of(&sandbox.broker)
        ->setPlans(QString::fromLatin1(kMember),
                   {{QStringLiteral("P1003"), saved.name(), QStringLiteral("{}"), QString(), 1, QStringLiteral("3")}});
    logic->saveBtnClick();
    ASSERT_TRUE(settle());
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), "P1003");
    EXPECT_EQ(sent[0].picktype(), "3");
    EXPECT_EQ(jumps, QList<bool>{true});
    expectClosed();
}

TEST_F(QZStockPickerLogicTest, ResetClearsOnlyTheShownMarket)
{
    logic->resetBtnClick();
    EXPECT_EQ(events, QStringList{"reset:0"});
    EXPECT_TRUE(hk.isEmpty());
    EXPECT_FALSE(us.isEmpty());
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].pickIndexInfo(), QStringLiteral("{}"));
}

TEST_F(QZStockPickerLogicTest, LeavingTheTabClosesTheBox)
{
    logic->saveBtnClick();
    logic->nominateTFDidChange(QStringLiteral("半截"));
    logic->lifetime().disappear();
    expectClosed();
}

} // namespace
