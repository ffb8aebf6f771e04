// The typed request path and typed pushes, against the sandbox broker on
// ephemeral loopback ports, in virtual time.

#include "protocol/Push.h"
#include "protocol/Request.h"

#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "common/CommonTools.h"
#include "platform/QZTimeoutScale.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxConnection.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Connection = qz::Request::Connection;
using Kind = qz::RequestFailure::Kind;

// The one request type used throughout; serve(), silenceAsked(), served() and answerName() all
// refer to it.
constexpr RequestMsgType kAsked = HqPublicQueryTradeDateRequestMsgType;

// What one request produced.
struct Outcome
{
    // A count and not a flag, so that an answer delivered twice shows up.
    int answers = 0;
    std::string hk; // a field of the last answer
    QVariant context;
    std::optional<qz::RequestFailure> failure;
};

// Joins a real QZSocketManager to a sandbox broker. Network traffic is awaited in real time with
// waitFor(), while request time-outs run on virtual time and expire only when a test advances it.
// A test dials with connect() or startConnecting(), sends through ask() and reads the Outcome.
class RequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        QZSocketManager::Dependencies deps;
        // The list is asked from the broker at the time of the call and not copied here.
        deps.serverListSource = std::make_shared<qz::test::BrokerServerListSource>(
            [this] { return sandbox.broker.serverList(); });
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        for (Connection c : {Connection::Platform, Connection::Quote, Connection::QuotePush})
            qz::Request::observeAnswers(&shell, c, SocketInitRequestMsgType,
                                        [this, c](const PBResponse &answer) {
                                            // A refused initialisation leaves the flag down, which
                                            // is what keeps requests waiting in the test that sets
                                            // the code 10001.
                                            if (answer.responsecode() == 0)
                                                manager->setInited(c, true);
                                        });
        // The sandbox's quote server answers the trading-day query with the
        // date flags, or with whatever a test sets.
        serve([](const PBRequest &, PBResponse *response) {
            HqPublicQueryTradeDateResponse answer;
            answer.mutable_data()->set_istradedatehk("1");
            response->mutable_payload()->PackFrom(answer);
        });
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a failed assertion, and then there may be no
        // manager.
        if (manager)
            manager->cutOffSocket();
        // Lets work queued by the cut finish while the manager still exists; the manager in turn
        // goes before the broker it talks to.
        pump();
        manager.reset();
        sandbox.stop();
    }

    void serve(std::function<void(const PBRequest &, PBResponse *)> answer)
    {
        // Setting a handler again replaces the default from SetUp for the requests that follow.
        sandbox.broker.setRequestHandler(
            SandboxChannel::Quote, kAsked,
            [answer](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                // Success is filled in before the answer function runs, so a function sets only
                // what differs: a refusal overwrites the code, while a wrong payload keeps 0.
                response->set_responsecode(0);
                answer(request, response);
            });
    }
    // Dials, without waiting for the initialisation answers.
    void startConnecting()
    {
        // Host addresses arrive asynchronously, and dialling has to wait until the list is filled.
        manager->getServerIpList();
        ASSERT_TRUE(waitFor([&] { return !manager->hqHostList().isEmpty(); }));
        manager->buildSocketConnect();
    }
    void connect()
    {
        startConnecting();
        // Waits for the quote connection alone, the one that ask() uses; the other two may still
        // be initialising.
        ASSERT_TRUE(waitFor([&] { return manager->hqInited(); }));
    }
    static void pump()
    {
        // Handling one event may post the next, so a single pass would not be enough. No time is
        // waited for, which makes this fit for checking that nothing more happens, but not for
        // awaiting the network.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents();
        }
    }
    static bool waitFor(const std::function<bool()> &pred)
    {
        QElapsedTimer total;
        total.start();
        while (!pred()) {
            // The limit is 5000 ms of real time. Virtual time does not move meanwhile, so waiting
            // here cannot make a request time out.
            if (total.elapsed() > 5000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QThread::usleep(200);
        }
        return true;
    }
    // Sends the trading-day query for owner; the outcome is recorded.
    void ask(QObject *owner, Outcome &outcome, qz::Request::Options options = {})
    {
        // The manager and the failure handler are overwritten, so callers choose just the channel
        // and the context. Both handlers hold the outcome by reference, so it has to live as long
        // as the request may still report.
        options.sockets = manager.get();
        options.onFailure = [&outcome](const qz::RequestFailure &f) { outcome.failure = f; };
        qz::Request::send<HqPublicQueryTradeDateResponse>(
            owner, Connection::Quote, kAsked, nullptr,
            [&outcome](const HqPublicQueryTradeDateResponse &answer, const QVariant &context) {
                ++outcome.answers;
                outcome.hk = answer.data().istradedatehk();
                outcome.context = context;
            },
            std::move(options));
    }
    // Registrations of the socket notification centre for a name.
    static int registrations(const QString &name)
    {
        // The centre is shared by the whole process, so a count of zero also shows that no earlier
        // request under this name left an observer behind.
        return int(QZSocketNotifyCenter::defaultCenter()->dicSockNotyNam().values().count(name));
    }
    static QString answerName() { return QZSocketManager::answerNotificationName(Connection::Quote, kAsked); }
    int served() const { return int(sandbox.broker.requests(SandboxChannel::Quote, kAsked).size()); }
    // The quote server never answers the asked request.
    void silenceAsked()
    {
        // Reads the present faults and changes one field, so other faults set earlier stay in
        // force. The request still reaches the broker and is counted by served().
        SandboxFaults f = sandbox.broker.faults(SandboxChannel::Quote);
        f.silentRequest = kAsked;
        sandbox.broker.setFaults(SandboxChannel::Quote, f);
    }

    // Destruction runs upwards: the shell that observes the initialisation answers goes first,
    // then the manager, then the broker, and the virtual time last.
    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    std::unique_ptr<QZSocketManager> manager;
    QObject shell;
};

TEST_F(RequestTest, TheAnswerReachesItsOwnerAsTheUnpackedMessage)
{
    connect();
    QObject owner;
    Outcome outcome;
    ask(&owner, outcome);
    // The request counts as pending as soon as send returns, before anything has come back.
    EXPECT_EQ(qz::Request::pendingCount(&owner), 1);
    ASSERT_TRUE(waitFor([&] { return outcome.answers > 0; }));
    EXPECT_EQ(outcome.hk, "1");
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(qz::Request::pendingCount(&owner), 0);
    EXPECT_EQ(registrations(answerName()), 0) << "the observer goes with the answer";
    const auto record = sandbox.broker.requests(SandboxChannel::Quote, kAsked).value(0);
    // The identifier seen by the server can be matched to the owner it was made for.
    EXPECT_TRUE(CommonTools::judgeRequestID(record.requestId, &owner));
}

TEST_F(RequestTest, RefusedAndUnreadableAnswersReachOnlyTheFailureHandler)
{
    connect();
    struct Case
    {
        const char *what;
        std::function<void(const PBRequest &, PBResponse *)> answer;
        Kind kind;
        qint32 code;
        QString message;
    };
    // Both answers arrive in time but are no use to the owner. The first carries the code 10400
    // with a text; the second reports success, code 0, but packs a message of another type, so
    // unpacking fails.
    const Case cases[] = {
        {"refused", [](const PBRequest &, PBResponse *r) {
             r->set_responsecode(10400);
             r->set_responsemsg("参数错误");
         }, Kind::Refused, 10400, "参数错误"},
        {"another message", [](const PBRequest &, PBResponse *r) {
             r->mutable_payload()->PackFrom(SocketInitRequest());
         }, Kind::Unreadable, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.answer);
        // A new owner for each round, so that the pending count belongs to this case alone.
        QObject owner;
        Outcome outcome;
        ask(&owner, outcome);
        ASSERT_TRUE(waitFor([&] { return outcome.failure.has_value(); }));
        EXPECT_EQ(outcome.answers, 0);
        EXPECT_EQ(outcome.failure->kind, c.kind);
        EXPECT_EQ(outcome.failure->code, c.code);
        // The text is compared for the refusal alone, since there it comes from the server.
        if (c.kind == Kind::Refused) {
            EXPECT_EQ(outcome.failure->message, c.message);
        }
        EXPECT_EQ(qz::Request::pendingCount(&owner), 0);
    }
}

TEST_F(RequestTest, AnotherOwnersAnswerIsNotTaken)
{
    connect();
    QObject owner;
    QObject other;
    Outcome outcome;
    // With the broker silent, the answers posted by hand below are the only ones that can arrive.
    silenceAsked();
    ask(&owner, outcome);
    ASSERT_TRUE(waitFor([&] { return served() == 1; }));
    auto response = std::make_shared<PBResponse>();
    response->set_requestmsgtype(kAsked);
    HqPublicQueryTradeDateResponse answer;
    response->mutable_payload()->PackFrom(answer);
    // Three identifiers that must not match: one of another owner, an empty one, and a fresh one
    // made for the right owner. The last shows that belonging to the owner is not enough; the
    // identifier must be that of the request sent.
    for (const QString &id : {CommonTools::generalRequestID(&other), QString(""),
                              CommonTools::generalRequestID(&owner)}) {
        response->set_requestid(id.toStdString());
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            answerName(), QZSocketPayloads::fromResponse(response));
    }
    EXPECT_EQ(outcome.answers, 0) << "only this very request's identifier counts";
    EXPECT_FALSE(outcome.failure);
    // The wrong answers must also leave the request waiting, not use it up.
    EXPECT_EQ(qz::Request::pendingCount(&owner), 1);
}

TEST_F(RequestTest, ANewerRequestOnTheChannelSupersedesTheOlder)
{
    connect();
    QObject owner;
    Outcome older;
    Outcome newer;
    ask(&owner, older, {.channel = "detail", .context = QStringLiteral("00700.HK")});
    ask(&owner, newer, {.channel = "detail", .context = QStringLiteral("AAPL")});
    Outcome elsewhere;
    ask(&owner, elsewhere, {.channel = "other"});
    EXPECT_TRUE(qz::Request::isPending(&owner, "detail"));
    // Three requests were made but two are pending: the newer one of "detail" and the one of
    // "other". Replacement works within a channel, not across the owner.
    EXPECT_EQ(qz::Request::pendingCount(&owner), 2);
    ASSERT_TRUE(waitFor([&] { return newer.answers == 1 && elsewhere.answers == 1; }));
    // Gives the answer to the older request time to arrive, so that its count of 0 is a real
    // result.
    pump();
    EXPECT_EQ(served(), 3) << "both went out";
    EXPECT_EQ(older.answers, 0);
    EXPECT_FALSE(older.failure) << "a superseded request reports nothing";
    EXPECT_EQ(newer.context, QVariant(QStringLiteral("AAPL")));
    EXPECT_FALSE(qz::Request::isPending(&owner, "detail"));
}

// Screens ask at sign-in and on a restored page, before the connection's
// initialisation answer: their requests wait for it instead of being dropped.
TEST_F(RequestTest, ARequestBeforeTheInitialisationAnswerGoesOnceAfterIt)
{
    startConnecting();
    // Confirms the starting point: if the initialisation were already through, the request below
    // would go out at once and the wait would not be exercised.
    ASSERT_FALSE(manager->hqInited());
    QObject owner;
    Outcome outcome;
    ask(&owner, outcome);
    EXPECT_FALSE(outcome.failure) << "not dropped";
    EXPECT_EQ(qz::Request::pendingCount(&owner), 1);
    ASSERT_TRUE(waitFor([&] { return manager->hqInited(); }));
    ASSERT_TRUE(waitFor([&] { return outcome.answers > 0; }));
    pump();
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(outcome.hk, "1");
    EXPECT_FALSE(outcome.failure);
    // The broker's own count is what shows a request sent twice; the owner's answer count might
    // hide it.
    EXPECT_EQ(served(), 1);
    EXPECT_EQ(qz::Request::pendingCount(&owner), 0);
    EXPECT_EQ(registrations(answerName()), 0);

    // A later initialisation (a reconnection) sends nothing again.
    manager->setInited(Connection::Quote, true);
    pump();
    EXPECT_EQ(served(), 1);
}

TEST_F(RequestTest, WaitingRequestsKeepTheirChannelsAndOwners)
{
    startConnecting();
    QObject owner;
    Outcome older, newer, gone;
    ask(&owner, older, {.channel = "detail", .context = QStringLiteral("00700.HK")});
    ask(&owner, newer, {.channel = "detail", .context = QStringLiteral("AAPL")});
    {
        // Dies while its request is still waiting, so that request must be dropped before it is
        // sent.
        QObject destroyed;
        ask(&destroyed, gone);
    }
    ASSERT_TRUE(waitFor([&] { return manager->hqInited(); }));
    ASSERT_TRUE(waitFor([&] { return newer.answers > 0; }));
    pump();
    // Three requests were made and one is served: the older was replaced and the third lost its
    // owner. On an initialised connection the replaced request would already have gone out and
    // been counted.
    EXPECT_EQ(served(), 1) << "only the newer request of the channel goes";
    EXPECT_EQ(newer.context, QVariant(QStringLiteral("AAPL")));
    EXPECT_EQ(older.answers + gone.answers, 0);
    EXPECT_FALSE(older.failure || gone.failure);
}

// At its time-out it was never sent: the member is told the network is
// down, not that the server did not answer (it read "服务器未响应").
TEST_F(RequestTest, ARequestWaitingForAConnectionThatNeverInitialisesFailsNotSentAtItsTimeOut)
{
    // The lambda is called on the spot: it takes the present faults, changes the initialisation
    // code and hands the whole set back.
    sandbox.broker.setFaults(SandboxChannel::Quote, [&] {
        SandboxFaults f = sandbox.broker.faults(SandboxChannel::Quote);
        f.initResponseCode = 10001; // every initialisation refused
        return f;
    }());
    startConnecting();
    QObject owner;
    Outcome waiting;
    ask(&owner, waiting);
    // The limit counts from the asking, although nothing was sent. One millisecond short of it the
    // request must still be waiting.
    time.advance(qz::Request::kDefaultTimeoutMs - 1);
    pump();
    EXPECT_FALSE(waiting.failure);
    time.advance(1);
    pump();
    ASSERT_TRUE(waiting.failure);
    // The time-out ended the wait, yet the kind is NotSent, because served() stays at 0 and the
    // server had nothing to answer.
    EXPECT_EQ(waiting.failure->kind, Kind::NotSent);
    EXPECT_TRUE(waiting.failure->connectionDown);
    EXPECT_EQ(waiting.failure->shownText(), QStringLiteral("网络未连接，未能发送"));
    EXPECT_EQ(qz::Request::pendingCount(&owner), 0);
    EXPECT_EQ(registrations(answerName()), 0);
    EXPECT_EQ(served(), 0);
    EXPECT_EQ(waiting.answers, 0);
}

TEST_F(RequestTest, ARequestOnAConnectionNobodyBringsUpIsNotSent)
{
    QObject owner;
    Outcome outcome;
    ask(&owner, outcome);
    // No dial is under way here, so there is nothing to wait for; the failure is already set with
    // no event-loop pass in between. After startConnecting() the same call would wait instead.
    ASSERT_TRUE(outcome.failure) << "reported before send returns";
    EXPECT_EQ(outcome.failure->kind, Kind::NotSent);
    EXPECT_EQ(qz::Request::pendingCount(&owner), 0);
    EXPECT_EQ(registrations(answerName()), 0);
}

TEST_F(RequestTest, ASilentServerTimesOutAfterFifteenSeconds)
{
    connect();
    silenceAsked();
    QObject owner;
    Outcome outcome;
    ask(&owner, outcome);
    // The request has to be on the server before the clock moves; one still waiting to be sent
    // would fail as NotSent and not as TimedOut.
    ASSERT_TRUE(waitFor([&] { return served() == 1; }));
    time.advance(qz::Request::kDefaultTimeoutMs - 1);
    pump();
    EXPECT_FALSE(outcome.failure);
    time.advance(1);
    pump();
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->kind, Kind::TimedOut);
    EXPECT_EQ(outcome.answers, 0);
    // A time-out must take the observer away too, just as an answer does.
    EXPECT_EQ(registrations(answerName()), 0);
}

// A slow test build stretches every server time-out through one factor; it
// goes back to the program's own time-out after.
TEST_F(RequestTest, AStretchedTimeOutScaleWaitsThatManyTimesLonger)
{
    connect();
    silenceAsked();
    struct ScaleBack
    {
        // The factor is shared by the whole process. Restoring it in a destructor also covers the
        // early return of a failed ASSERT, which would otherwise leave later tests with stretched
        // time-outs.
        ~ScaleBack() { QZTimeoutScale::setFactor(1); }
    } scaleBack;
    QZTimeoutScale::setFactor(3);
    QObject owner;
    Outcome stretched;
    ask(&owner, stretched);
    ASSERT_TRUE(waitFor([&] { return served() == 1; }));
    // With factor 3 the limit is three times the default: one millisecond less must not fail, and
    // the next one must.
    time.advance(3 * qz::Request::kDefaultTimeoutMs - 1);
    pump();
    EXPECT_FALSE(stretched.failure);
    time.advance(1);
    pump();
    ASSERT_TRUE(stretched.failure);
    EXPECT_EQ(stretched.failure->kind, Kind::TimedOut);

    // A factor of 0 would make time-outs vanish; it is raised to 1 instead, so the next request
    // fails after exactly the default time.
    QZTimeoutScale::setFactor(0);
    EXPECT_EQ(QZTimeoutScale::factor(), 1) << "no scale shortens a time-out";
    Outcome own;
    ask(&owner, own);
    // The broker's count includes the stretched request, so the second one brings it to 2.
    ASSERT_TRUE(waitFor([&] { return served() == 2; }));
    time.advance(qz::Request::kDefaultTimeoutMs);
    pump();
    ASSERT_TRUE(own.failure);
    EXPECT_EQ(own.failure->kind, Kind::TimedOut);
}

TEST_F(RequestTest, AnOwnerDestroyedBeforeTheAnswerGetsNothingAndLeavesNoObserver)
{
    connect();
    // Declared outside the block because the handlers write to it by reference and it is read
    // after the owner has gone.
    Outcome outcome;
    {
        QObject owner;
        ask(&owner, outcome, {.channel = "detail"});
        EXPECT_EQ(registrations(answerName()), 1);
    }
    EXPECT_EQ(registrations(answerName()), 0);
    // The request was already on its way, so the server still gets it and answers; the answer
    // finds nobody to take it.
    ASSERT_TRUE(waitFor([&] { return served() == 1; }));
    pump();
    // Passing the whole limit shows that the time-out went with the owner as well.
    time.advance(qz::Request::kDefaultTimeoutMs);
    pump();
    EXPECT_EQ(outcome.answers, 0);
    EXPECT_FALSE(outcome.failure) << "not even the failure handler";
}

// ---- Pushes ------------------------------------------------------------------------

// What a screen shows the member of a failure: the server's text for a
// refusal, never the log's own words for the other kinds.
TEST(RequestFailureTest, TheShownTextIsTheServersOrAFixedOne)
{
    using Failure = qz::RequestFailure;
    struct Case
    {
        Failure failure;
        const char *shown;
    };
    // A refusal shows the server's message, or the text passed to shownText when that message is
    // empty, as for 30002. The other kinds show fixed texts and use neither their message nor the
    // passed text; a connection closed before the answer therefore reads the same as no answer.
    const Case cases[] = {
        {{Kind::Refused, 30001, QStringLiteral("预警数量已达上限")}, "预警数量已达上限"},
        {{Kind::Refused, 30002, QString()}, "设置失败"},
        {{Kind::TimedOut, 0, QStringLiteral("no answer")}, "服务器未响应"},
        {{Kind::TimedOut, 0, QStringLiteral("connection closed before the answer")},
         "服务器未响应"},
        {{Kind::NotSent, 0, QStringLiteral("not connected")}, "网络未连接，未能发送"},
        {{Kind::Unreadable, 0, QStringLiteral("payload is another message")}, "服务器应答无法识别"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.failure.shownText(QStringLiteral("设置失败")), QString::fromUtf8(c.shown))
            << c.failure.message.toStdString();
}

TEST(PushTest, APushIsUnpackedOnceForFiftyObservers)
{
    // The observers own their registrations, so they are held in a container that can destroy them
    // together further down.
    std::vector<std::unique_ptr<QObject>> observers;
    int delivered = 0;
    std::string seen;
    for (int i = 0; i < 50; ++i) {
        observers.push_back(std::make_unique<QObject>());
        qz::Push::observe<StatisticsNotify>(observers.back().get(), StatisticsMsgType,
                                            [&](const StatisticsNotify &push) {
                                                ++delivered;
                                                seen = push.stockcode();
                                            });
    }
    StatisticsNotify message;
    message.set_stockcode("00700.HK");
    auto payload = std::make_shared<google::protobuf::Any>();
    payload->PackFrom(message);
    // The counter runs on for the whole process, so the test compares differences from this point.
    const quint64 before = qz::Push::unpackCount();
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::push(StatisticsMsgType),
        QZSocketPayloads::fromPayload(payload));
    // Posting calls the observers before it returns, so no event loop is needed. One unpacking
    // serves all fifty, instead of fifty.
    EXPECT_EQ(qz::Push::unpackCount() - before, 1u);
    EXPECT_EQ(delivered, 50);
    EXPECT_EQ(seen, "00700.HK");

    // Another payload: unpacked once more, read by nobody.
    auto other = std::make_shared<google::protobuf::Any>();
    other->PackFrom(SocketInitRequest());
    delivered = 0;
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::push(StatisticsMsgType), QZSocketPayloads::fromPayload(other));
    // Counted from the same starting point: one for the first payload and one for this. The failed
    // unpacking is counted too, but it is not repeated per observer.
    EXPECT_EQ(qz::Push::unpackCount() - before, 2u);
    EXPECT_EQ(delivered, 0);

    // Gone with their owners.
    observers.clear();
    // Counts registrations by name across the whole centre, so one observer left out of the fifty
    // would show.
    EXPECT_EQ(QZSocketNotifyCenter::defaultCenter()->dicSockNotyNam().values().count(
                  QZSocketNotificationNames::push(StatisticsMsgType)),
              0);
}

// A handler that posts another push of the same kind keeps reading its own
// push, and the observers after it read theirs.
TEST(PushTest, APostFromInsideAHandlerLeavesTheOuterPushIntact)
{
    // Builds a new payload for each call, so the inner and outer pushes never share one; whatever
    // they could mix up lies in the unpacking.
    const auto post = [](const char *code) {
        StatisticsNotify message;
        message.set_stockcode(code);
        auto payload = std::make_shared<google::protobuf::Any>();
        payload->PackFrom(message);
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QZSocketNotificationNames::push(StatisticsMsgType),
            QZSocketPayloads::fromPayload(payload));
    };
    QObject first;
    QObject second;
    std::vector<std::string> seen;
    // Without this flag the handler would be called by its own post and post again without end.
    bool nested = false;
    qz::Push::observe<StatisticsNotify>(&first, StatisticsMsgType,
                                        [&](const StatisticsNotify &push) {
                                            // A copy, taken before the inner post. Comparing it
                                            // with the reference afterwards shows whether the
                                            // inner push overwrote the message being read.
                                            const std::string before = push.stockcode();
                                            if (!nested) {
                                                nested = true;
                                                post("09988.HK");
                                            }
                                            seen.push_back(before + "/" + push.stockcode());
                                        });
    qz::Push::observe<StatisticsNotify>(&second, StatisticsMsgType,
                                        [&](const StatisticsNotify &push) {
                                            seen.push_back(push.stockcode());
                                        });
    post("00700.HK");
    // The outer push reaches the first handler, which posts "09988.HK" before recording anything.
    // That inner push runs through both handlers and gives the first two entries; then the outer
    // one resumes and gives the last two. If both shared one unpacked message, the third entry
    // would read "00700.HK/09988.HK" and the fourth "09988.HK".
    const std::vector<std::string> expected{"09988.HK/09988.HK", "09988.HK", "00700.HK/00700.HK",
                                            "00700.HK"};
    EXPECT_EQ(seen, expected);
}

} // namespace
