// The warrant screener's naming row and plan save against the sandbox: the
// row opens on an empty name, a save sends 145 with the form's 18 members
// and is kept as a warrant plan, an edited plan is replaced under its id,
// and a refused save leaves the row as it was.

#include "screener/warrants/QZWarrantPlanView.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxStockPickPlans.h"
#include "screener/plans/QZStockPickPlanService.h"
#include "screener/warrants/QZWarrantUnderlyingLogic.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "MemberDataMessages.pb.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Runs the view over a sandbox session, so a save passes through a real request and the kept plans
// can be read back from the broker.
class QZWarrantPlanViewTest : public QZScreenerSandboxFixture
{
protected:
    void SetUp() override
    {
        QZScreenerSandboxFixture::SetUp();
        view = std::make_unique<QZWarrantPlanView>(nullptr, session.manager());
        view->resize(300, 76);
        // The provider reads state when it is called, so a test may change the form after the
        // naming row has opened and still see the change in the save.
        view->setConditionsProvider([this] {
            return qz::QZWarrantPlanText::write(state, underlying, QVariantList());
        });
        // The flag is false after a new plan and true after a replaced one; the list also shows
        // how many saves succeeded.
        view->setJumpMyStrategyPlanBlock([this](bool edited) { jumps << edited; });
        view->setResetBlock([this] { ++resets; });
    }
    QList<SandboxStockPickPlans::Plan> plans() const
    {
        return SandboxStockPickPlans::of(&sandbox.broker)->plans(QString::fromLatin1(kMember));
    }
    // The pointer leads into m_plans, which the next call of plan() overwrites. Use it before
    // then, or copy what is needed. It is null when no plan has the name.
    const SandboxStockPickPlans::Plan *plan(const QString &name) const
    {
        m_plans = plans();
        for (const auto &p : std::as_const(m_plans))
            if (p.name == name)
                return &p;
        return nullptr;
    }
    // Qt emits textEdited for a user's edits and not for setText(), so the signal is raised by
    // hand to let the view react as if to typing.
    void type(const QString &name)
    {
        view->nominateTextField()->setText(name);
        Q_EMIT view->nominateTextField()->textEdited(name);
    }

    qz::QZWarrantFormState state;
    QZStockItem underlying = QZStockItem::itemWithCode("00700.HK", "Alpha Beta", "10000");
    std::unique_ptr<QZWarrantPlanView> view;
    QList<bool> jumps;
    int resets = 0;
    mutable QList<SandboxStockPickPlans::Plan> m_plans;
};

TEST_F(QZWarrantPlanViewTest, SaveWithAnEmptyNameOpensTheNamingRowAndSendsNothing)
{
    EXPECT_EQ(view->height(), 51);
    EXPECT_EQ(view->resetBtn()->title(), QStringLiteral("重置"));
    // While the row is closed, this button runs the form's reset block. Once the row is open, the
    // same button is the cancel and must not reach the block.
    view->resetBtnClick();
    EXPECT_EQ(resets, 1);
    view->saveBtnClick();
    EXPECT_EQ(view->height(), 76);
    EXPECT_FALSE(view->nominateBgView()->isHidden());
    EXPECT_EQ(view->resetBtn()->title(), QStringLiteral("取消"));
    EXPECT_FALSE(view->saveBtn()->enable());
    // Gives a request sent by mistake time to reach the broker before its absence is checked.
    spin(50);
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Platform, 145).empty());
    // Typing a name enables save; "取消" closes the row without the form's reset.
    type("x");
    EXPECT_TRUE(view->saveBtn()->enable());
    view->resetBtnClick();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(view->height(), 51);
    EXPECT_TRUE(view->nominateTextField()->text().isEmpty());
    EXPECT_EQ(view->resetBtn()->title(), QStringLiteral("重置"));
}

TEST_F(QZWarrantPlanViewTest, ASaveIsKeptAsAWarrantPlanAndItsNameKeepsItsSpace)
{
    // Counts are compared with this one and not with a fixed number, so plans already in the
    // sandbox do no harm.
    const int before = int(plans().size());
    // A save takes two presses: the first opens the row because the name is empty, the second
    // sends.
    view->saveBtnClick();
    type("Warrants on Tencent");
    state.from[qz::QZWarrantFormState::Volume] = "1.50";
    view->saveBtnClick();
    ASSERT_TRUE(settle(view.get()));
    const auto sent = asked<MemberStockPickPlanSetRequest>(SandboxChannel::Platform, 145);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].picktype(), "1");
    // An empty id asks for a new plan; a filled one replaces the plan with that id.
    EXPECT_TRUE(sent[0].id().empty());
    EXPECT_TRUE(sent[0].plandesc().empty());
    const QJsonObject members = QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].pickindexinfo())).object();
    EXPECT_EQ(members.size(), 18);
    EXPECT_EQ(members.value("ZGNAME").toString(), "Alpha Beta");
    EXPECT_EQ(members.value("CJL").toArray().at(0).toString(), "1.5");
    ASSERT_EQ(int(plans().size()), before + 1);
    // Still valid when its id is compared at the end, because plan() is not called again in
    // between.
    const auto *saved = plan("Warrants on Tencent");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->pickType, "1");
    // The success closes the row and jumps to the saved plans as a new plan.
    EXPECT_EQ(jumps, QList<bool>{false});
    EXPECT_EQ(view->height(), 51);
    EXPECT_TRUE(view->nominateTextField()->text().isEmpty());
    // The plan list of the saved-plan screen has it, as a warrant plan.
    qz::StockPickPlanService service;
    // A separate service fetches the list over the session, so the plan is seen as another screen
    // would get it and not from the view's own memory.
    service.setSockets(session.manager());
    QList<QZMyStrategyPlanModel> listed;
    service.listPlans([&](const QList<QZMyStrategyPlanModel> &p) { listed = p; });
    ASSERT_TRUE(settle(&service));
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [](const QZMyStrategyPlanModel &p) { return p.name() == "Warrants on Tencent"; });
    ASSERT_NE(found, listed.end());
    EXPECT_EQ(found->pickType(), "1");
    EXPECT_EQ(found->id_p(), saved->id);
}

TEST_F(QZWarrantPlanViewTest, AnEditedPlanIsReplacedUnderItsIdAndCancelForgetsIt)
{
    view->saveBtnClick();
    type("first");
    view->saveBtnClick();
    ASSERT_TRUE(settle(view.get()));
    // The id is copied out, since later calls of plan() replace the list that the pointer leads
    // into.
    const QString id = plan("first")->id;
    const int count = int(plans().size());
    QZMyStrategyPlanModel loaded;
    loaded.setId_p(id);
    loaded.setName("first");
    loaded.setPickType("1");
    view->editPlan(loaded);
    EXPECT_EQ(view->height(), 76);
    EXPECT_EQ(view->nominateTextField()->text(), "first");
    EXPECT_TRUE(view->saveBtn()->enable());
    type("renamed");
    view->saveBtnClick();
    ASSERT_TRUE(settle(view.get()));
    // The rename keeps both the count and the id, which tells a replacement from a delete and an
    // add.
    EXPECT_EQ(int(plans().size()), count);
    ASSERT_NE(plan("renamed"), nullptr);
    EXPECT_EQ(plan("renamed")->id, id);
    EXPECT_EQ(jumps, (QList<bool>{false, true}));
    // Loaded, then cancelled: the next save adds a plan.
    view->editPlan(loaded);
    // Cancel has to forget the id from editPlan() as well as the name. If the id stayed, "third"
    // would overwrite the plan and the count would not grow.
    view->resetBtnClick();
    view->saveBtnClick();
    type("third");
    view->saveBtnClick();
    ASSERT_TRUE(settle(view.get()));
    EXPECT_EQ(int(plans().size()), count + 1);
    EXPECT_TRUE(asked<MemberStockPickPlanSetRequest>(SandboxChannel::Platform, 145).back().id().empty());
}

TEST_F(QZWarrantPlanViewTest, ARefusedSaveLeavesTheRowOpenWithItsName)
{
    // The current faults are read, changed in one member and put back, so the other settings keep
    // their values.
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    faults.nextRequestCode = 30001;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    view->saveBtnClick();
    type("kept");
    view->saveBtnClick();
    ASSERT_TRUE(settle(view.get()));
    EXPECT_TRUE(jumps.isEmpty());
    EXPECT_EQ(view->height(), 76);
    EXPECT_EQ(view->nominateTextField()->text(), "kept");
    // A second press sends again.
    view->saveBtnClick();
    ASSERT_TRUE(settle(view.get()));
    EXPECT_EQ(jumps, QList<bool>{false});
}

using QZWarrantPlanScreenshotTest = qz::test::ScreenshotFixture<QZWarrantPlanViewTest>;

TEST_F(QZWarrantPlanScreenshotTest, NamingRow)
{
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        // The skin is applied before the view is built, and each skin gets a fresh view, so no
        // colour is carried over from the previous picture.
        applySkin(skinId);
        QZWarrantPlanView shown(nullptr, session.manager());
        shown.resize(300, 76);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        // The name is empty, so this press only opens the row; the view needs no conditions
        // provider here.
        shown.saveBtnClick();
        shown.nominateTextField()->setText(QStringLiteral("恒指牛熊 近一月"));
        Q_EMIT shown.nominateTextField()->textEdited(shown.nominateTextField()->text());
        QTest::qWait(50);
        EXPECT_TRUE(shown.grab().save(
            screenshotPath(QStringLiteral("warrant_plan_naming_row_%1.png").arg(skinId == 0 ? "white" : "dark"))));
    }
}

} // namespace
