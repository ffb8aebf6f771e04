// The plan text written from the condition panes, and the plan requests
// against the sandbox's platform server on 127.0.0.1.

#include "screener/plans/QZStockPickPlanService.h"

#include "tests/sandbox/SandboxPickerTestConditions.h"
#include "tests/screener/QZScreenerSandboxFixture.h"

#include "common/CommonTools.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxStockPickPlans.h"

#include "MemberDataMessages.pb.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Checks how conditions become the compact JSON stored in a plan, and how the plan service saves,
// lists, sorts, copies and deletes such plans over a socket. The text tests are plain functions on
// models and need no server. The service tests send real requests to the sandbox broker, let them
// settle, then compare three views: what the handler received, what the broker recorded as sent,
// and what it stores. The helpers save() and list() turn the asynchronous calls into plain return
// values, so a test reads as a sequence of steps.
QJsonObject planServiceObject(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// Keys must be distinct, because the test compares the object's size with this list's size and a
// repeated key would collapse into one entry. The list is static, so the returned reference stays
// valid.
const QStringList &planServiceHKRanges()
{
    static const QStringList keys{
        "comShsVal", "totalMarketCap", "peTTM", "peg", "pbNew", "dividendRatio", "currentRatio", "quickRatio",
        "assetsLiabilityRatio", "mainGrossProfitRatio", "saleNetProfitRatio", "revenueGrowthRatio",
        "netProfitGrowthRatio", "roe", "roa", "lastPrice", "speed", "highAndLowLimited", "volume", "turnOver",
        "swing", "turnOverRatio", "avgTurnoverRate", "highAndLowLimitedWeek", "highAndLowLimitedMonth",
        "highAndLowLimited3Month", "highAndLowLimited6Month", "highAndLowLimitedYear", "highAndLowLimitedThisYear",
        "beta", "upnday", "downnday"};
    return keys;
}

// The plan has no id, which makes saving it an add; a test that wants an edit sets the id itself.
// Pick type 2 is the default, and the ROE range has a lower end only.
QZMyStrategyPlanModel planServicePlan(const QString &name, const QString &pickType = QStringLiteral("2"))
{
    QZMyStrategyPlanModel plan;
    plan.setName(name);
    plan.setPickType(pickType);
    plan.setPickIndexInfo(QStringLiteral(R"({"roe":["5",""]})"));
    return plan;
}

} // namespace

TEST(QZStockPickPlanTextTest, AnEmptyPaneStoresEveryRangeEmptyAndNoChoices)
{
    QList<PickerConditionParam> pane;
    // All ranges are built with type 6 and both ends blank. Volume alone also has a unit, which
    // must leave no trace in the stored pair.
    for (const QString &key : planServiceHKRanges())
        pane.append(sandboxPickerTestCondition(key.toLatin1().constData(), "6", {}, "", "",
                                               key == QLatin1String("volume") ? "10000" : ""));
    const QString text = QZMyStrategyPlanModel::packagePickIndexInfoParam(pane);
    EXPECT_FALSE(text.contains(QLatin1Char(' ')));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    const QJsonObject object = planServiceObject(text);
    // Equal sizes mean that nothing besides the ranges was written, while the loop below shows
    // that each range is there as a pair of empty strings.
    EXPECT_EQ(object.size(), planServiceHKRanges().size());
    for (const QString &key : planServiceHKRanges())
        EXPECT_EQ(object.value(key).toArray(), (QJsonArray{"", ""})) << key.toStdString();
    for (const char *choice : {"industryCode", "conceptCode", "listingDate", "exchangeCode", "indexCode"})
        EXPECT_FALSE(object.contains(QLatin1String(choice))) << choice;
    // No conditions at all still give a valid empty object, not an empty string.
    EXPECT_EQ(QZMyStrategyPlanModel::packagePickIndexInfoParam({}), QStringLiteral("{}"));
}

// The type picks the form: 6 stores a from/to pair, 1 the first code as a bare string, 2 an array
// of all codes, and 9 nothing even though codes and ends are given. The key listingDate goes
// before the type. Note how empty choices differ: a single choice without a code is left out, but
// a multiple choice without codes is stored as an empty array.
TEST(QZStockPickPlanTextTest, EachConditionKindHasItsForm)
{
    struct Case
    {
        PickerConditionParam condition;
        const char *key;
        QJsonValue stored; // undefined: left out
    };
    const Case cases[] = {
        // The period, never its dates, whatever the type says.
        {sandboxPickerTestCondition("listingDate", "6", {"3"}, "20240101", "20240108"), "listingDate", "3"},
        {sandboxPickerTestCondition("listingDate", "1", {""}), "listingDate", QJsonValue::Undefined},
        {sandboxPickerTestCondition("listingDate", "6"), "listingDate", QJsonValue::Undefined},
        {sandboxPickerTestCondition("peTTM", "6", {}, "1.5", ""), "peTTM", QJsonArray{"1.5", ""}},
        // The unit is the query's, not the plan's; a typed space never stays.
        {sandboxPickerTestCondition("volume", "6", {}, " 2", "9 ", "10000"), "volume", QJsonArray{"2", "9"}},
        {sandboxPickerTestCondition("exchangeCode", "1", {"3", "2"}), "exchangeCode", "3"},
        {sandboxPickerTestCondition("indexCode", "1"), "indexCode", QJsonValue::Undefined},
        {sandboxPickerTestCondition("industryCode", "2", {"BK1001", "BK1002"}), "industryCode",
         QJsonArray{"BK1001", "BK1002"}},
        {sandboxPickerTestCondition("conceptCode", "2"), "conceptCode", QJsonArray{}},
        {sandboxPickerTestCondition("roe", "9", {"1"}, "1", "2"), "roe", QJsonValue::Undefined},
    };
    for (const Case &c : cases) {
        // Each condition is packaged alone, so no case can hide or supply another one's key.
        const QJsonObject object = planServiceObject(QZMyStrategyPlanModel::packagePickIndexInfoParam({c.condition}));
        if (c.stored.isUndefined())
            EXPECT_FALSE(object.contains(QLatin1String(c.key))) << c.condition.DebugString();
        else
            EXPECT_EQ(object.value(QLatin1String(c.key)), c.stored) << c.condition.DebugString();
    }
}

// The id and order number are set on the source so that their clearing in the copy can be seen;
// pick type and conditions carry over. A name that already ends in 副本 is kept, so A becomes A副本
// and stays so on the next copy.
TEST(QZStockPickPlanTextTest, ACopyTakesTheSuffixOnce)
{
    QZMyStrategyPlanModel source = planServicePlan("A");
    source.setId_p("17");
    source.setOrderNum("4");
    const QZMyStrategyPlanModel copy = source.planForCopy();
    EXPECT_EQ(copy.name(), QStringLiteral("A副本"));
    EXPECT_TRUE(copy.id_p().isEmpty());
    EXPECT_TRUE(copy.orderNum().isEmpty());
    EXPECT_EQ(copy.pickType(), source.pickType());
    EXPECT_EQ(copy.pickIndexInfo(), source.pickIndexInfo());
    EXPECT_EQ(copy.planForCopy().name(), QStringLiteral("A副本"));
}

// The service lives inside the sandbox session: it is created after the base SetUp and released
// before the base TearDown, because it works on the session's socket manager.
class QZStockPickPlanServiceTest : public QZScreenerSandboxFixture
{
protected:
    void SetUp() override
    {
        // Must come first, since the lines below use the broker and the session.
        QZScreenerSandboxFixture::SetUp();
        // These cases count the plans they make: no demo plans.
        SandboxStockPickPlans::of(&sandbox.broker)->setPlans(QString::fromLatin1(kMember), {});
        service = std::make_unique<qz::StockPickPlanService>();
        service->setSockets(session.manager());
    }
    void TearDown() override
    {
        // Dropped while the session behind its sockets is still up.
        service.reset();
        QZScreenerSandboxFixture::TearDown();
    }
    // Hides the base method of the same name, hence the qualified call; it supplies the service to
    // wait for.
    bool settle() { return QZScreenerSandboxFixture::settle(service.get()); }
    // Reads the broker's own store without a request, so it neither depends on the service nor
    // adds to the recorded requests.
    QList<SandboxStockPickPlans::Plan> stored() const
    {
        return SandboxStockPickPlans::of(&sandbox.broker)->plans(QString::fromLatin1(kMember));
    }
    // Returns the id the server answered with, or an empty string when the handler never ran. The
    // handler writes to a local variable, so the exchange has to settle before this returns.
    QString save(const QZMyStrategyPlanModel &plan)
    {
        QString id;
        service->savePlan(plan, [&id](const QString &saved) { id = saved; });
        EXPECT_TRUE(settle());
        return id;
    }
    // An empty result can mean an empty list or no answer, so callers check the size before they
    // index into it.
    QList<QZMyStrategyPlanModel> list()
    {
        QList<QZMyStrategyPlanModel> plans;
        service->listPlans([&plans](const QList<QZMyStrategyPlanModel> &answer) { plans = answer; });
        EXPECT_TRUE(settle());
        return plans;
    }

    std::unique_ptr<qz::StockPickPlanService> service;
};

TEST_F(QZStockPickPlanServiceTest, SavesAddThenEditAndTheListComesInServerOrder)
{
    const QString first = save(planServicePlan("港股低估值"));
    const QString second = save(planServicePlan("美股成长", "3"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    // Recorded requests come in the order sent, so index 0 is the first add and the edit below
    // becomes index 2.
    const auto sets = asked<MemberStockPickPlanSetRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kSetRequest);
    ASSERT_EQ(sets.size(), 2u);
    // An empty id on the wire marks an add; the server's answer supplies the id.
    EXPECT_TRUE(sets[0].id().empty());
    EXPECT_TRUE(sets[0].plandesc().empty());
    EXPECT_EQ(sets[0].picktype(), "2");

    QZMyStrategyPlanModel edited = planServicePlan("港股高息");
    edited.setId_p(first);
    // With an id set, the same call edits: the answer repeats the id, and the list still holds two
    // plans, the first under its new name.
    EXPECT_EQ(save(edited), first);
    EXPECT_EQ(asked<MemberStockPickPlanSetRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kSetRequest)[2].id(),
              first.toStdString());

    const QList<QZMyStrategyPlanModel> plans = list();
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans[0].id_p(), first);
    EXPECT_EQ(plans[0].name(), QStringLiteral("港股高息"));
    EXPECT_EQ(plans[0].orderNum(), QStringLiteral("1"));
    EXPECT_EQ(plans[1].pickType(), QStringLiteral("3"));
    EXPECT_TRUE(plans[1].planDesc().isEmpty());
    const auto gets =
        asked<MemberStockPickPlanBatchGetRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kListRequest);
    ASSERT_EQ(gets.size(), 1u);
    // The paging values travel as text, not as numbers. One call to list() makes one request,
    // starting at 0 with a limit of 200.
    EXPECT_EQ(gets[0].offset(), "0");
    EXPECT_EQ(gets[0].limit(), "200");
}

TEST_F(QZStockPickPlanServiceTest, AReorderSendsOneToThreeAndKeepsTheLocalNumbers)
{
    save(planServicePlan("A"));
    save(planServicePlan("B"));
    save(planServicePlan("C"));
    QList<QZMyStrategyPlanModel> plans = list();
    ASSERT_EQ(plans.size(), 3);
    // C, A, B: the models keep the order numbers they were listed with, here 3, 1, 2.
    const QList<QZMyStrategyPlanModel> reordered{plans[2], plans[0], plans[1]};
    bool sorted = false;
    service->sortPlans(reordered, [&sorted](bool ok) { sorted = ok; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sorted);
    const auto sorts =
        asked<MemberStockPickPlanSortRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kSortRequest);
    ASSERT_EQ(sorts.size(), 1u);
    ASSERT_EQ(sorts[0].plansort_size(), 3);
    // The numbers sent come from the position in the list, not from each model's order number: C
    // goes out as 1, A as 2, B as 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sorts[0].plansort(i).ordernum(), i + 1);
        EXPECT_EQ(sorts[0].plansort(i).id(), reordered[i].id_p().toStdString());
    }
    // The caller's models are not renumbered by the sort. C still says 3, and the new order shows
    // only after listing again.
    EXPECT_EQ(reordered[0].orderNum(), QStringLiteral("3"));
    const QList<QZMyStrategyPlanModel> after = list();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].name(), QStringLiteral("C"));
    EXPECT_EQ(after[1].name(), QStringLiteral("A"));
}

TEST_F(QZStockPickPlanServiceTest, CopiesAreNewPlansAndACopyOfACopyKeepsItsName)
{
    QZMyStrategyPlanModel source = planServicePlan("A");
    // The source is saved first and given its id, so the copy has an id to differ from. Its own
    // order number stays unset.
    source.setId_p(save(source));
    QString copyId;
    service->copyPlan(source, [&copyId](const QString &id) { copyId = id; });
    ASSERT_TRUE(settle());
    ASSERT_FALSE(copyId.isEmpty());
    EXPECT_NE(copyId, source.id_p());
    QList<QZMyStrategyPlanModel> plans = list();
    // The copy is listed after its source, which is why index 1 is the copy here and index 2 the
    // second copy later.
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans[1].name(), QStringLiteral("A副本"));
    EXPECT_EQ(plans[1].pickIndexInfo(), source.pickIndexInfo());
    // The handler may be omitted; the outcome is read from the next list instead.
    service->copyPlan(plans[1]);
    ASSERT_TRUE(settle());
    plans = list();
    ASSERT_EQ(plans.size(), 3);
    EXPECT_EQ(plans[2].name(), QStringLiteral("A副本"));
    const auto sets = asked<MemberStockPickPlanSetRequest>(SandboxChannel::Platform, SandboxStockPickPlans::kSetRequest);
    // The last request is the copy of the copy. plans[1] had an id, but it must not be sent, or
    // the server would edit that plan instead of adding one.
    EXPECT_TRUE(sets.back().id().empty());
}

TEST_F(QZStockPickPlanServiceTest, DeletesAnswerTheirOutcomeAndRefusalsEndSilently)
{
    QZMyStrategyPlanModel plan = planServicePlan("A");
    plan.setId_p(save(plan));
    // Three states are needed: empty means no handler ran, which a plain bool could not tell from
    // a refused delete.
    std::optional<bool> deleted;
    QZMyStrategyPlanModel unknown = plan;
    // Just the id differs from the stored plan, so the id alone decides the failure.
    unknown.setId_p("no-such-plan");
    service->deletePlan(unknown, [&deleted](bool ok) { deleted = ok; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(deleted, false);
    // The variable still holds false from the first delete, so true can only come from this
    // answer.
    service->deletePlan(plan, [&deleted](bool ok) { deleted = ok; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(deleted, true);
    EXPECT_TRUE(stored().isEmpty());

    // A refused list leaves the caller's list alone: no handler runs.
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    faults.nextRequestCode = 30001;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    bool answered = false;
    service->listPlans([&answered](const QList<QZMyStrategyPlanModel> &) { answered = true; });
    // The service must come to rest after a refusal too, or this wait would fail; only then does
    // the unchanged flag prove that the handler was skipped.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(answered);
}

TEST_F(QZStockPickPlanServiceTest, OnlyTheLatestListIsHandedOn)
{
    save(planServicePlan("A"));
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    // Holds the answer to the first list for 1000 ms, so that a second list can overtake it.
    faults.heldRequest = SandboxStockPickPlans::kListRequest;
    faults.holdMs = 1000;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    int lists = 0;
    // This handler counts but leaves last alone, so a value in last can only come from the second
    // call.
    service->listPlans([&lists](const QList<QZMyStrategyPlanModel> &) { ++lists; });
    // The hold must stay on until the broker has the first request; lifted earlier, that request
    // could be answered at once and nothing would be overtaken.
    ASSERT_TRUE(waitFor([this] {
        return sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kListRequest).size() == 1;
    }));
    // With the hold lifted the second list is answered straight away, while the first is still
    // waiting.
    faults.heldRequest.reset();
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    qsizetype last = -1;
    service->listPlans([&lists, &last](const QList<QZMyStrategyPlanModel> &plans) {
        ++lists;
        last = plans.size();
    });
    // One list has arrived, and last being 1 shows that it was the second call's, with the one
    // saved plan.
    ASSERT_TRUE(waitFor([&lists] { return lists == 1; }));
    EXPECT_EQ(last, 1);
    // 1500 ms passes the 1000 ms hold, and the spin gives the late answer time to arrive. Without
    // both, the final count would be read before the first answer could do any harm.
    advance(1500);
    spin(300);
    // Both requests reached the broker, so the count of 1 below means the older answer was
    // dropped, not that it was never asked for.
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Platform, SandboxStockPickPlans::kListRequest).size(), 2);
    EXPECT_EQ(lists, 1);
}
