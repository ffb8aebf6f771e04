/*
 * Feeds hand-made answers to request 5 into fake transports and checks how the handler reads their
 * code, keeps the manager's init flags and counts the successes of a connection. The first success
 * on a connection also sets off work: replaying subscriptions, posting a local push or asking for
 * white lists. A disconnect resets that state, so each test closes the connection, calls tick() to
 * redial and answers again to see the work repeated. Where written requests are counted, pump()
 * runs first.
 */
#include "shell/QZSocketInitHandler.h"

#include "tests/protocol/QZSocketTestFakes.h"

#include "common/CommonTools.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"

#include "MemberDataMessages.pb.h"

namespace {

using Names = QZSocketNotificationNames;

} // namespace

class QZSocketInitHandlerTest : public QZSocketFakeFixture
{
protected:
    void SetUp() override
    {
        QZSocketFakeFixture::SetUp();
        handler = std::make_unique<QZSocketInitHandler>(manager.get());
        // The handler registers for its notifications before connectAll(), so it is already
        // listening when the connections come up.
        handler->addNecessaryNotify();
        connectAll();
    }
    void TearDown() override
    {
        // The handler was built on the raw manager pointer, so it goes before the base fixture
        // takes its own objects down.
        handler.reset();
        QZSocketFakeFixture::TearDown();
    }
    // Requests 9 written on a connection.
    static int subscribes(const QZFakeSocketTransport &sock) { return int(sock.requests(9).size()); }

    std::unique_ptr<QZSocketInitHandler> handler;
    QObject screen;
};

TEST(QZSocketInitHandlerCode, ReadsTheCodeOfAnswersAndJsonDictionaries)
{
    auto response = std::make_shared<PBResponse>();
    response->set_responsecode(10014);
    // A response whose code was never set reads "0", the protobuf default, while a JSON head may
    // hold the code as text or as a number. A head without the key, an invalid variant and a bare
    // string all give a null string.
    const struct
    {
        QVariant object;
        QString code;
    } cases[] = {
        {QZSocketPayloads::fromResponse(response), "10014"},
        {QZSocketPayloads::fromResponse(std::make_shared<PBResponse>()), "0"},
        {QVariantMap{{"head", QVariantMap{{"responseCode", "0"}}}}, "0"},
        {QVariantMap{{"head", QVariantMap{{"responseCode", 10007}}}}, "10007"},
        {QVariantMap{{"head", QVariantMap{}}}, QString()},
        {QVariant(), QString()},
        {QVariant(QStringLiteral("0")), QString()},
    };
    for (const auto &c : cases) {
        const QString code =
            QZSocketInitHandler::parseSocketInitRespCode(QZNotification{"n", c.object, {}});
        EXPECT_EQ(code, c.code) << c.code.toStdString();
        // QString compares null and empty as equal, so only this line tells "no code" from an
        // empty one.
        EXPECT_EQ(code.isNull(), c.code.isNull()) << c.code.toStdString();
    }
}

TEST_F(QZSocketInitHandlerTest, PlatformReplaysItsBookOnTheFirstSuccessAfterEachDisconnect)
{
    manager->subscribePbPushWithSocketType(1, "21", {}, "a", &screen);
    pump();
    ASSERT_EQ(subscribes(pt()), 0) << "not initialised yet";

    pt().receive(answerFrame(5, 0));
    pump();
    EXPECT_TRUE(manager->ptInited());
    EXPECT_EQ(subscribes(pt()), 1);
    EXPECT_EQ(handler->ptiInitCount(), 1);

    // A repeated success on the same connection does not replay.
    pt().receive(answerFrame(5, 0));
    pump();
    EXPECT_EQ(subscribes(pt()), 1);
    // The count rises with each success while request 9 stays at one, so a replay belongs to the
    // first success and not to every one.
    EXPECT_EQ(handler->ptiInitCount(), 2);

    pt().receive(answerFrame(5, 10014));
    EXPECT_FALSE(manager->ptInited());

    pt().peerCloses();
    EXPECT_EQ(handler->ptiInitCount(), 0);
    tick(); // redial
    pt().receive(answerFrame(5, 0));
    pump();
    // The total spans both connections: one replay before the close and one after the redial.
    EXPECT_EQ(subscribes(pt()), 2);
    const auto replay = pt().requests(9).last();
    // The replay carries the handler's own request ID, although the subscription was made for the
    // screen object.
    EXPECT_TRUE(CommonTools::judgeRequestID(QString::fromStdString(replay->requestid()),
                                            handler.get()));
}

TEST_F(QZSocketInitHandlerTest, QuotePostsLocalPushOneOnItsFirstSuccessOnly)
{
    QZSocketNoteRecorder recorder({Names::push(1)});
    hq().receive(answerFrame(5, 7));
    EXPECT_FALSE(manager->hqInited());
    EXPECT_TRUE(recorder.notes.isEmpty());

    hq().receive(answerFrame(5, 0));
    EXPECT_TRUE(manager->hqInited());
    ASSERT_EQ(recorder.notes.size(), 1);
    EXPECT_FALSE(recorder.notes[0].object.isValid());
    hq().receive(answerFrame(5, 0));
    EXPECT_EQ(recorder.notes.size(), 1);

    hq().peerCloses();
    tick();
    hq().receive(answerFrame(5, 0));
    // Two posts in all, one for each connection; the repeated success before the close added none.
    EXPECT_EQ(recorder.notes.size(), 2);
}

TEST_F(QZSocketInitHandlerTest, QuotePushReplaysItsBookAndIgnoresFailures)
{
    // Both topics name the same security, so the two requests seen below come from splitting by
    // topic.
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}}, "a", &screen);
    manager->subscribePbPushWithSocketType(0, "17", {{"00700.HK", "10000"}}, "a", &screen);
    pump();
    push().receive(answerFrame(5, 0));
    pump();
    EXPECT_TRUE(manager->hqPushInited());
    EXPECT_EQ(subscribes(push()), 2) << "one request 9 per topic";

    // Another code leaves the flag as it was.
    push().receive(answerFrame(5, 10001));
    EXPECT_TRUE(manager->hqPushInited());
    // The failed answer is not counted either.
    EXPECT_EQ(handler->hqPushInitCount(), 1);
}

TEST_F(QZSocketInitHandlerTest, PlatformAsksForTheWhiteListsOnItsFirstSuccessOnly)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The configuration and the current user are shared by the whole process, so the switches are
    // saved here and put back at the end.
    const qint64 savedAShare = config->pcAshareHqSwitch();
    const qint64 savedPicker = config->pcStockPickerSwitch();
    UserModel::currentUser()->setSocketManager(manager.get());
    auto bizTypes = [](const std::shared_ptr<const PBRequest> &request) {
        MemberIsInWhiteListBatchRequest query;
        EXPECT_TRUE(request->payload().UnpackTo(&query));
        // Anything but exactly one type gives "?", so a query that batched both types would fail
        // the comparisons below.
        return query.biztypes_size() == 1 ? query.biztypes(0) : std::string("?");
    };

    // Both left to the server: the stock picker is asked first.
    config->setPcAshareHqSwitch(2);
    config->setPcStockPickerSwitch(2);
    pt().receive(answerFrame(5, 0));
    pump();
    QList<std::shared_ptr<const PBRequest>> asked = pt().requests(131);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(bizTypes(asked[0]), "17");
    EXPECT_EQ(bizTypes(asked[1]), "13");
    EXPECT_TRUE(CommonTools::judgeRequestID(QString::fromStdString(asked[0]->requestid()),
                                            UserModel::currentUser()));

    // Not again on a repeated success of the same connection.
    pt().receive(answerFrame(5, 0));
    pump();
    EXPECT_EQ(pt().requests(131).size(), 2);

    // After a disconnect only what the configuration leaves to the server.
    config->setPcStockPickerSwitch(1);
    pt().peerCloses();
    tick(); // redial
    pt().receive(answerFrame(5, 0));
    pump();
    asked = pt().requests(131);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(bizTypes(asked[2]), "13");

    // The manager belongs to this fixture and the user outlives it, so the pointer must not stay
    // behind.
    UserModel::currentUser()->setSocketManager(nullptr);
    config->setPcAshareHqSwitch(savedAShare);
    config->setPcStockPickerSwitch(savedPicker);
}
