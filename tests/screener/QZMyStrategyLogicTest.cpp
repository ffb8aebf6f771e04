// My screens against the sandbox on 127.0.0.1, in virtual time: the list,
// the selection delay, copy, delete and drag reorder.

#include "screener/QZMyStrategyLogic.h"

#include "tests/screener/QZScreenerSandboxFixture.h"

#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxStockPickPlans.h"
#include "screener/plans/QZStockPickPlanService.h"

#include "MemberDataMessages.pb.h"

#include <QMimeData>

#include <memory>

namespace {

// All plans share one condition text, since these tests look at ids, kinds and order and not at
// what a plan screens for.
SandboxStockPickPlans::Plan myStrategyTestPlan(const char *id, const char *name, const char *pickType, qint32 order)
{
    return {QString::fromLatin1(id), QString::fromUtf8(name), QStringLiteral(R"({"peTTM":["5",""]})"), QString(),
            order, QString::fromLatin1(pickType)};
}

// Runs the logic against the sandbox's plan store and records what it asks the page to show. Each
// hook adds a short word to one list: "S:" and the id for a plan run as a stock screen, "W:" and
// the id for a warrant screen. A single comparison therefore checks which view was used, for which
// plan and in what order.
class QZMyStrategyLogicTest : public QZScreenerSandboxFixture
{
protected:
    void SetUp() override
    {
        QZScreenerSandboxFixture::SetUp();
        // Kinds "2" and "3" run in the stock view and "1" in the warrant view, so A and B give
        // "S:" entries and C gives "W:". The plans have to be in the store before a test calls
        // appear(), which fetches the list.
        setPlans({myStrategyTestPlan("A", "甲", "2", 1), myStrategyTestPlan("B", "乙", "3", 2),
                  myStrategyTestPlan("C", "丙", "1", 3)});
        logic = std::make_unique<QZMyStrategyLogic>();
        logic->setSockets(session.manager());
        QZMyStrategyLogic::Hooks hooks;
        hooks.showEmptyWarrant = [this] { shown.append(QStringLiteral("empty")); };
        hooks.showWarrantPlan = [this](const QZMyStrategyPlanModel &p) { shown.append(QStringLiteral("W:") + p.id_p()); };
        hooks.showStockPlan = [this](const QZMyStrategyPlanModel &p) { shown.append(QStringLiteral("S:") + p.id_p()); };
        hooks.refreshWarrant = [this] { shown.append(QStringLiteral("refreshW")); };
        hooks.refreshStock = [this] { shown.append(QStringLiteral("refreshS")); };
        hooks.reloadTable = [this] { ++reloads; };
        // The hooks are in place before any test opens the page, so the run started by the first
        // opening is recorded too.
        logic->setHooks(std::move(hooks));
    }
    void TearDown() override
    {
        // The logic was given the session's socket manager, so it is destroyed before the base
        // fixture takes its environment down.
        logic.reset();
        QZScreenerSandboxFixture::TearDown();
    }
    // Replaces the member's whole list in the sandbox. It does not touch the logic, which sees the
    // change at its next fetch.
    void setPlans(const QList<SandboxStockPickPlans::Plan> &plans)
    {
        SandboxStockPickPlans::of(&sandbox.broker)->setPlans(QString::fromLatin1(kMember), plans);
    }
    // The ids in the order the page holds them. Compare with serverIds(), which reads the store:
    // the two differ while a change has been made on one side alone.
    QStringList ids() const
    {
        QStringList out;
        for (const QZMyStrategyPlanModel &plan : logic->leftDataArrM())
            out.append(plan.id_p());
        return out;
    }
    QStringList serverIds() const
    {
        QStringList out;
        for (const SandboxStockPickPlans::Plan &plan :
             SandboxStockPickPlans::of(&sandbox.broker)->plans(QString::fromLatin1(kMember)))
            out.append(plan.id);
        return out;
    }
    // Hides the base version of the same name, hence the qualified call, and ties the wait to this
    // logic's own plan service.
    bool settle() { return QZScreenerSandboxFixture::settle(logic->planService()); }
    // Brings the page to the state most tests start from: A, B and C loaded and row 0 selected.
    // The log is cleared at the end, so the "S:A" of the first opening does not count in the test
    // that follows.
    void open()
    {
        logic->lifetime().appear();
        ASSERT_TRUE(settle());
        ASSERT_EQ(ids(), (QStringList{"A", "B", "C"}));
        shown.clear();
    }
    // Delays the sandbox's answers to delete requests by 1000 ms of virtual time, or stops doing
    // so. The current faults are read first and written back, so other settings on the channel
    // survive.
    void holdDeletes(bool hold)
    {
        SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
        if (hold) {
            faults.heldRequest = SandboxStockPickPlans::kDeleteRequest;
            faults.holdMs = 1000;
        } else {
            faults.heldRequest.reset();
        }
        sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    }

    // Held by pointer so that TearDown can end its life at a chosen moment, before the base
    // fixture's.
    std::unique_ptr<QZMyStrategyLogic> logic;
    QStringList shown;
    int reloads = 0;
};

TEST_F(QZMyStrategyLogicTest, FirstOpeningSelectsAndRunsTheFirstPlan)
{
    logic->lifetime().appear();
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(logic->selectedRow(), 0);
    EXPECT_EQ(shown, QStringList{"S:A"});
    EXPECT_FALSE(logic->isFirstIn());
    // The view follows the kind of the plan that ran: A has kind "2".
    EXPECT_EQ(logic->myStrategyPlanType(), QZMyStrategyLogic::HongKongView);
    EXPECT_GE(reloads, 1);
    const auto lists = asked<MemberStockPickPlanBatchGetRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kListRequest);
    // One opening sends a single list request, for a first page of up to 200 plans. This is an
    // ASSERT because the next lines index into the result.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].offset(), "0");
    EXPECT_EQ(lists[0].limit(), "200");

    // The tick refreshes the result view shown.
    logic->refreshMyStrategy();
    EXPECT_EQ(shown.last(), QStringLiteral("refreshS"));
}

TEST_F(QZMyStrategyLogicTest, AnEmptyListShowsTheEmptyWarrantTable)
{
    // Drops the three plans from SetUp before the page is opened.
    setPlans({});
    logic->lifetime().appear();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(logic->leftDataArrM().isEmpty());
    EXPECT_EQ(shown, QStringList{"empty"});
    // With no plan to select, the first opening does not count as done, unlike in the test above.
    // The tick then goes to the warrant view, which is the one showing.
    EXPECT_TRUE(logic->isFirstIn());
    logic->refreshMyStrategy();
    EXPECT_EQ(shown.last(), QStringLiteral("refreshW"));
}

// The selected row changes at once, but the plan runs 100 ms after the last click. The clicks fall
// at 0, 50 and 100 ms, each starting the wait again, so nothing has run at 199 ms and B runs at
// 200 ms. Without the restart, the first click would have run B at 100 ms.
TEST_F(QZMyStrategyLogicTest, QuickClicksRunOnlyTheLastPlan)
{
    open();
    logic->tableViewSelectionDidChange(1);
    advance(50);
    logic->tableViewSelectionDidChange(2);
    advance(50);
    logic->tableViewSelectionDidChange(1);
    EXPECT_EQ(logic->selectedRow(), 1);
    EXPECT_TRUE(shown.isEmpty());
    advance(99);
    EXPECT_TRUE(shown.isEmpty());
    advance(1);
    EXPECT_EQ(shown, QStringList{"S:B"});
    // A warrant plan runs in the warrant table.
    logic->tableViewSelectionDidChange(2);
    advance(100);
    EXPECT_EQ(shown.last(), QStringLiteral("W:C"));
    EXPECT_EQ(logic->myStrategyPlanType(), QZMyStrategyLogic::WarrantView);
    // Rows outside the list change nothing.
    logic->tableViewSelectionDidChange(3);
    logic->tableViewSelectionDidChange(-1);
    advance(200);
    EXPECT_EQ(logic->selectedRow(), 2);
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(QZMyStrategyLogicTest, DeletingKeepsTheSelectionOnTheRightPlan)
{
    open();
    // The selected plan: the next one takes its row and runs.
    logic->deleteStrategyPlanWithModel(logic->leftDataArrM().at(0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(), (QStringList{"B", "C"}));
    EXPECT_EQ(logic->selectedRow(), 0);
    EXPECT_EQ(shown, QStringList{"S:B"});
    const auto deletes = asked<MemberStockPickPlanDelRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kDeleteRequest);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].id(), "A");

    // One above the selection: the same plan stays selected and runs again.
    logic->tableViewSelectionDidChange(1);
    advance(100);
    shown.clear();
    logic->deleteStrategyPlanWithModel(logic->leftDataArrM().at(0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(), QStringList{"C"});
    EXPECT_EQ(logic->selectedRow(), 0);
    // Lets the selection delay run out, so a run still waiting would show up in the log as well.
    advance(100);
    EXPECT_EQ(shown, QStringList{"W:C"});
    // The list is not fetched again after a delete.
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kListRequest).size(), 1u);
}

TEST_F(QZMyStrategyLogicTest, TwoDeletesInFlightEachRemoveTheirOwnCard)
{
    open();
    holdDeletes(true);
    logic->deleteStrategyPlanWithModel(logic->leftDataArrM().at(0));
    // The hold must still be on when the sandbox receives the first delete. Lifting it earlier
    // would let A be answered at once, and the answers would not cross.
    ASSERT_TRUE(waitFor([this] {
        return sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kDeleteRequest).size() == 1;
    }));
    holdDeletes(false);
    logic->deleteStrategyPlanWithModel(logic->leftDataArrM().at(2));
    // C's delete was sent second and is answered first, leaving A and B while A's answer is still
    // held.
    ASSERT_TRUE(waitFor([this] { return logic->leftDataArrM().size() == 2; }));
    EXPECT_EQ(ids(), (QStringList{"A", "B"}));
    // The first answer comes last and still removes A, not the row it had.
    advance(1000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(), QStringList{"B"});
    EXPECT_EQ(serverIds(), QStringList{"B"});
}

TEST_F(QZMyStrategyLogicTest, AFailedDeleteKeepsTheCards)
{
    open();
    // A plan with an id that is neither in the list nor in the store, so the delete cannot
    // succeed. Neither the cards nor the selection may change.
    QZMyStrategyPlanModel unknown;
    unknown.setId_p(QStringLiteral("X"));
    logic->deleteStrategyPlanWithModel(unknown);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(logic->selectedRow(), 0);
}

// A drop row names the gap above that row, so with three plans it runs from 0 to 3, where 3 is
// below the last. Taking A out of row 0 shifts the others up by one, so a drop at 3 lands at 3 - 1
// = 2: A, B, C becomes B, C, A and row 2 is selected.
TEST_F(QZMyStrategyLogicTest, DraggingTheFirstBelowTheThirdReordersAndSelectsIt)
{
    open();
    // The caller owns the mime data that writeRowsWithIndexes returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(QZMyStrategyLogic::writeRowsWithIndexes({0}));
    ASSERT_TRUE(logic->acceptDrop(data.get(), 3));
    // The page shows the new order straight away, before the server has answered.
    EXPECT_EQ(ids(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(logic->selectedRow(), 2);
    ASSERT_TRUE(settle());
    const auto sorts = asked<MemberStockPickPlanSortRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kSortRequest);
    ASSERT_EQ(sorts.size(), 1u);
    // The request carries the whole list and not just the moved plan, numbered from 1 in the new
    // order.
    ASSERT_EQ(sorts[0].plansort_size(), 3);
    EXPECT_EQ(sorts[0].plansort(0).id(), "B");
    EXPECT_EQ(sorts[0].plansort(0).ordernum(), 1);
    EXPECT_EQ(sorts[0].plansort(1).id(), "C");
    EXPECT_EQ(sorts[0].plansort(1).ordernum(), 2);
    EXPECT_EQ(sorts[0].plansort(2).id(), "A");
    EXPECT_EQ(sorts[0].plansort(2).ordernum(), 3);
    EXPECT_EQ(serverIds(), (QStringList{"B", "C", "A"}));
    advance(100);
    EXPECT_EQ(shown, QStringList{"S:A"});
    // Moving up: the plan goes to the drop row itself.
    std::unique_ptr<QMimeData> up(QZMyStrategyLogic::writeRowsWithIndexes({2}));
    // Nothing above the target shifts when a plan moves up, so there is no subtraction: from B, C,
    // A, taking row 2 to row 0 gives A, B, C.
    ASSERT_TRUE(logic->acceptDrop(up.get(), 0));
    EXPECT_EQ(ids(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(logic->selectedRow(), 0);
}

// A drop needs a target from 0 to 3 and a readable source row that exists. The cases fail in turn
// on a target past the end, a negative target, a missing source row, an empty row list, a foreign
// data type, unreadable bytes under the right type, and no data at all.
TEST_F(QZMyStrategyLogicTest, DropsOutsideTheRowsOrWithoutARowAreRefused)
{
    open();
    std::unique_ptr<QMimeData> row0(QZMyStrategyLogic::writeRowsWithIndexes({0}));
    std::unique_ptr<QMimeData> row7(QZMyStrategyLogic::writeRowsWithIndexes({7}));
    std::unique_ptr<QMimeData> none(QZMyStrategyLogic::writeRowsWithIndexes({}));
    QMimeData text;
    text.setText(QStringLiteral("0"));
    QMimeData garbage;
    // The drag type is the right one, so this gets past a check of the format and has to be turned
    // down on its content.
    garbage.setData(QString::fromLatin1(QZMyStrategyLogic::kDragType), QByteArray("\xff\x01", 2));
    EXPECT_FALSE(logic->acceptDrop(row0.get(), 4));
    EXPECT_FALSE(logic->acceptDrop(row0.get(), -1));
    EXPECT_FALSE(logic->acceptDrop(row7.get(), 1));
    EXPECT_FALSE(logic->acceptDrop(none.get(), 1));
    EXPECT_FALSE(logic->acceptDrop(&text, 1));
    EXPECT_FALSE(logic->acceptDrop(&garbage, 1));
    EXPECT_FALSE(logic->acceptDrop(nullptr, 1));
    EXPECT_EQ(ids(), (QStringList{"A", "B", "C"}));
    // A refused drop leaves the server alone too: no reorder request goes out.
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kSortRequest).empty());
}

TEST_F(QZMyStrategyLogicTest, ARefusedReorderBringsTheServersOrderBack)
{
    open();
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    // Applies to the next request on the channel. The list fetch from open() has already settled,
    // so the reorder is the one that gets the error code.
    faults.nextRequestCode = 30001;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    std::unique_ptr<QMimeData> data(QZMyStrategyLogic::writeRowsWithIndexes({0}));
    ASSERT_TRUE(logic->acceptDrop(data.get(), 3));
    EXPECT_EQ(ids(), (QStringList{"B", "C", "A"}));
    // The first list request came from open(); the second is the fetch made after the refusal.
    // Until it is answered the page still shows the order of the drag.
    ASSERT_TRUE(waitFor([this] {
        return sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kListRequest).size() == 2;
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(), (QStringList{"A", "B", "C"}));
    // Still on the moved plan, now back at its server row.
    EXPECT_EQ(logic->selectedRow(), 0);
    EXPECT_EQ(logic->leftDataArrM().at(logic->selectedRow()).id_p(), QStringLiteral("A"));
}

TEST_F(QZMyStrategyLogicTest, AnUnansweredReorderFetchesTheListAfterTheTimeOut)
{
    open();
    // The drop follows with no time in between, so B's run is still waiting when the selection
    // moves on to C.
    logic->tableViewSelectionDidChange(1);
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    faults.silentRequest = SandboxStockPickPlans::kSortRequest;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    std::unique_ptr<QMimeData> data(QZMyStrategyLogic::writeRowsWithIndexes({2}));
    ASSERT_TRUE(logic->acceptDrop(data.get(), 0));
    EXPECT_EQ(ids(), (QStringList{"C", "A", "B"}));
    // The clock moves on only after the reorder has reached the sandbox, so the full 15000 ms
    // count against a request that is really waiting for its answer.
    ASSERT_TRUE(waitFor([this] {
        return !sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kSortRequest).empty();
    }));
    advance(15000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(), (QStringList{"A", "B", "C"}));
    // The selection follows the plan and not the row: C was at row 0 after the drag and is at row
    // 2 in the fetched list, still selected.
    EXPECT_EQ(logic->leftDataArrM().at(logic->selectedRow()).id_p(), QStringLiteral("C"));
}

TEST_F(QZMyStrategyLogicTest, ACopyRefetchesAndSelectsTheFirstPlan)
{
    open();
    // Moves the selection away from row 0 first; otherwise its return there after the copy would
    // prove nothing.
    logic->tableViewSelectionDidChange(2);
    advance(100);
    shown.clear();
    logic->copyStrategyPlanWithModel(logic->leftDataArrM().at(1));
    // The copy reaches the page through a new fetch of the list, so the test waits for the fourth
    // card and then for the rest to settle.
    ASSERT_TRUE(waitFor([this] { return logic->leftDataArrM().size() == 4; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->leftDataArrM().at(3).name(), QStringLiteral("乙副本"));
    EXPECT_EQ(logic->leftDataArrM().at(3).pickType(), QStringLiteral("3"));
    EXPECT_EQ(logic->selectedRow(), 0);
    EXPECT_EQ(shown, QStringList{"S:A"});
    const auto sets = asked<MemberStockPickPlanSetRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kSetRequest);
    ASSERT_EQ(sets.size(), 1u);
    // An empty id makes the save an addition: B itself is left as it was and its copy comes last
    // in the list.
    EXPECT_TRUE(sets[0].id().empty());
}

TEST_F(QZMyStrategyLogicTest, TheEditButtonHandsThePlanOn)
{
    open();
    QString edited;
    // No closure is set yet, so this call has nobody to hand the plan to and must pass without
    // effect. The same call below, with a closure set, delivers C.
    logic->editStrategyPlanWithModel(logic->leftDataArrM().at(2));
    logic->setClickCellBtnBlock([&edited](const QZMyStrategyPlanModel &plan) { edited = plan.id_p(); });
    logic->editStrategyPlanWithModel(logic->leftDataArrM().at(2));
    EXPECT_EQ(edited, QStringLiteral("C"));
}

} // namespace
