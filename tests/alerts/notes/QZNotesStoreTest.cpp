// Loading, paging and the save and delete answers against the sandbox.

#include "QZNotesTestFixture.h"

namespace {

using qz::test::QZNotesTestFixture;
using qz::test::SandboxQuoteSession;
using QZNotesStoreTest = QZNotesTestFixture;

TEST_F(QZNotesStoreTest, RefreshDataSendsTheFirstLoadOnceTheConnectionIsUp)
{
    // Before the connection: nothing goes and a later call may try again.
    makeLogic();
    // There is no connection yet, so the call must leave the refresh flag unset; otherwise the
    // first load could not be sent later.
    logic->refreshData();
    EXPECT_FALSE(logic->store().isRefresh());
    EXPECT_EQ(served(121), 0);
    // signIn makes a logic of its own, so the unconnected one is dropped first.
    logic.reset();

    signIn("QZ80000001");
    logic->refreshData();
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(served(121), 1);
    // Offset and limit travel as text, while the attribute type is a number.
    EXPECT_EQ(lastPayload<MemberCustomizedAttributeBatchGetRequest>(121).offset(), "0");
    EXPECT_EQ(lastPayload<MemberCustomizedAttributeBatchGetRequest>(121).limit(), "100");
    EXPECT_EQ(lastPayload<MemberCustomizedAttributeBatchGetRequest>(121).attributetype(), 2);
    logic->refreshData();
    // Gives a wrongly repeated request the chance to go out before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(served(121), 1);
    // Newest first, the "-" date among the "/" ones.
    EXPECT_EQ(titles(), QStringList({"腾讯季度业绩", "美股观察", "港股策略"}));
    EXPECT_EQ(logic->attributeKey(), logic->notes().at(0).Guid()) << "the first answer shows the newest";
    EXPECT_EQ(logic->editorText(),
              QStringLiteral("$腾讯控股(00700.HK)$ 游戏收入回暖，广告业务稳健。"));
}

// The pane put away before the first answer drops its request with its
// scope: the next showing asks again (the pane once stayed empty for good).
TEST_F(QZNotesStoreTest, AFirstLoadDroppedWithItsScopeIsAskedAgain)
{
    signIn("QZ80000001");
    auto scope = std::make_unique<QObject>();
    // The scope is looked up at each call, so a request made after the swap belongs to the new
    // object. The fixture's waitIdle() counts only requests of its own owner, so this test waits
    // on its own conditions.
    logic = std::make_unique<QZInvestmentNotesLogic>([&scope] { return scope.get(); },
                                                     session.manager());
    logic->refreshData();
    ASSERT_TRUE(qz::Request::pendingCount(scope.get()) > 0);
    // Destroying the old scope drops the waiting request on this side only. The server still
    // receives it and counts it, but its answer must reach nobody, so the notes stay empty.
    scope = std::make_unique<QObject>();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return served(121) == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(logic->notes().isEmpty());

    logic->refreshData();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return !logic->notes().isEmpty(); }));
    EXPECT_EQ(served(121), 2);
    // Answered once: no more first loads.
    logic->refreshData();
    QCoreApplication::processEvents();
    EXPECT_EQ(served(121), 2);
    // The logic refers to the local scope variable, so it has to go before that variable does, not
    // later in TearDown.
    logic.reset();
}

TEST_F(QZNotesStoreTest, TwoHundredFiftyNotesArePagedAtZeroHundredAndTwoHundred)
{
    signIn("QZ80000002");
    load();
    // The first load took offset 0. Each scroll asks for the next hundred, at 100 and then 200,
    // and the last page brings only 50 notes, which leaves the offset at 250.
    logic->scrolledToEnd();
    ASSERT_TRUE(waitIdle());
    logic->scrolledToEnd();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(logic->store().offSet(), 250);
    // All 250 notes are in, so this scroll must send nothing; the count of three requests below
    // proves it.
    logic->scrolledToEnd();
    QCoreApplication::processEvents();
    const auto records = sandbox.broker.requests(SandboxChannel::Platform, 121);
    ASSERT_EQ(records.size(), 3);
    QStringList offsets;
    for (const auto &record : records) {
        MemberCustomizedAttributeBatchGetRequest asked;
        record.envelope->payload().UnpackTo(&asked);
        offsets.append(QString::fromStdString(asked.offset()));
    }
    EXPECT_EQ(offsets, QStringList({"0", "100", "200"}));
    EXPECT_EQ(logic->store().allNotes().size(), 250);
    EXPECT_EQ(logic->notes().first().Title(), QStringLiteral("第250篇笔记"));
}

TEST_F(QZNotesStoreTest, APageAnswerAfterAFullReloadStartedIsDropped)
{
    signIn("QZ80000002");
    load();
    // Changes a copy of the current faults, so the other settings stay as they are.
    SandboxFaults held = sandbox.broker.faults(SandboxChannel::Platform);
    held.heldRequest = 121;
    held.holdMs = 500;
    sandbox.broker.setFaults(SandboxChannel::Platform, held);
    logic->scrolledToEnd(); // the page at 100, held
    // The page request must have reached the server before the faults are lifted, or it would not
    // be held and the two answers would arrive in order.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return served(121) == 2; }));
    sandbox.broker.setFaults(SandboxChannel::Platform, SandboxFaults());
    logic->store().reload();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return served(121) == 3; }));
    // Passes the 500 ms hold, so the old page is released after the reload has begun.
    time.advance(1000);
    ASSERT_TRUE(waitIdle());
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    // 100 is the reload's own page; had the late page been added as well, the offset would be 200.
    EXPECT_EQ(logic->store().offSet(), 100);
    EXPECT_EQ(logic->store().allNotes().size(), 100) << "the old page neither appended nor wiped";
}

TEST_F(QZNotesStoreTest, ASuccessfulSaveWithSynDataSkipsOneReload)
{
    signIn("QZ80000001");
    load();
    logic->store().setSynData(true);
    logic->store().save(logic->notes().at(0));
    ASSERT_TRUE(waitIdle());
    // The flag is used up by one successful save. That save causes no reload, so the count stays
    // at the 1 of the first load, and the next save reloads and makes it 2.
    EXPECT_FALSE(logic->store().synData());
    EXPECT_EQ(served(121), 1);
    logic->store().save(logic->notes().at(0));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(served(121), 2);
}

TEST_F(QZNotesStoreTest, RefusedUnsentAndUnansweredSavesShowTheAlert)
{
    signIn("QZ80000001");
    load();
    notesServer->setRefusesChanges(true);
    logic->store().save(logic->notes().at(0));
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(alerts.size(), 1);
    // The refusal's reason is the alert's text (it once showed none).
    EXPECT_EQ(alerts.at(0), QStringLiteral("修改笔记|笔记暂不能修改"));
    logic->store().remove(logic->notes().at(0).Guid());
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(1), QStringLiteral("删除笔记|笔记暂不能修改"));
    // Leaves one alert in the list, so the next one is again found at index 1.
    alerts.removeLast();
    notesServer->setRefusesChanges(false);

    SandboxFaults silent = sandbox.broker.faults(SandboxChannel::Platform);
    silent.silentRequest = 137;
    sandbox.broker.setFaults(SandboxChannel::Platform, silent);
    logic->store().save(logic->notes().at(0));
    // The refused save was the first 137 and this one is the second; the removal goes under
    // another number. Waiting for its arrival makes sure that the silence, not a failed send,
    // leads to the alert.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return served(137) == 2; }));
    // One millisecond past the timeout, in virtual time, so the test does not really wait.
    time.advance(qz::Request::kDefaultTimeoutMs + 1);
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(1), QStringLiteral("修改笔记|服务器未响应"));

    session.manager()->cutOffSocket();
    logic->store().save(logic->notes().at(0));
    // Checked without any waiting: a save that cannot be sent must raise its alert within the call
    // itself.
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts.at(2), QStringLiteral("修改笔记|网络未连接，未能发送"));
}

} // namespace
