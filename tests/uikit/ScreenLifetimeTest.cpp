/*
 * Takes a screen's lifetime object through appearing, disappearing and destruction, and checks
 * that what was registered on it works while it is shown and is gone afterwards. The fixture shows
 * a screen, registerEverything() puts each kind of registration on the current scope, and a
 * matching helper then sets off all the sources and counts who was reached. Timers run in virtual
 * time, so nothing waits for a real clock. Subscriptions go to a recorder that logs the calls and
 * also keeps a real book, so both the order of calls and the final state can be checked. The last
 * test uses the socket manager's own book instead.
 */
#include "uikit/ScreenLifetime.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSubscriptionBook.h"
#include "uikit/PushSubscriptionService.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Pairs = QZSubscriptionBook::Pairs;
using Topic = qz::ScreenLifetime::Topic;

// The first value is the socket type, which selects the service in the book: type 0 ends up under
// HqPush and type 1 under Pt.
const Topic kQuotes{0, QStringLiteral("11")};
const Topic kLevels{0, QStringLiteral("17")};
const Topic kOrders{1, QStringLiteral("21")};

// Keeps a book as the socket manager would and writes down every call, in
// order: "sub 0/11 00700.HK:10000" or "cancel 1/21".
class RecordingSubscriptions : public qz::PushSubscriptionService
{
public:
    // Logs first, then enters the pairs in the book under the handler's address as text. That text
    // is the subscriber's identity.
    void subscribe(qint64 socketType, const QString &topicID, const Pairs &pairs,
                   const void *handler) override
    {
        record(QStringLiteral("sub"), socketType, topicID, pairs);
        book.subscribe(QZSubscriptionBook::serviceForSocketType(socketType), topicID, pairs,
                       CommonTools::addressingString(handler), false);
    }
    // Builds the identity in the same way as subscribe(), so a cancel with the same handler finds
    // the entry it made.
    void cancel(qint64 socketType, const QString &topicID, const Pairs &pairs,
                const void *handler) override
    {
        record(QStringLiteral("cancel"), socketType, topicID, pairs);
        book.cancel(QZSubscriptionBook::serviceForSocketType(socketType), topicID, pairs,
                    CommonTools::addressingString(handler));
    }

    // Tests clear this before the step they look at, so what is left is that step's calls in
    // order.
    QStringList calls;
    QZSubscriptionBook book;

private:
    // With no pairs the line ends after the topic, as in "sub 1/21".
    void record(const QString &what, qint64 socketType, const QString &topicID, const Pairs &pairs)
    {
        QString line = what + QLatin1Char(' ') + QString::number(socketType) + QLatin1Char('/') +
                       topicID;
        for (const auto &p : pairs)
            line += QLatin1Char(' ') + p.first + QLatin1Char(':') + p.second;
        calls.append(line);
    }
};

// A view controller as screens are written: the lifetime is a member.
class TestScreen : public QWidget
{
public:
    // The service is kept outside the screen and must outlive it, because destroying the screen
    // still cancels through it.
    explicit TestScreen(qz::PushSubscriptionService *service) : lifetime(this, service) {}
    qz::ScreenLifetime lifetime;
};

// Stands in for a service that signals an answer.
class Emitter : public QObject
{
public:
    // Qt emits objectNameChanged only when the name really changes, so the counter gives a new
    // name at each call.
    void fire() { setObjectName(QString::number(++m_fired)); }

private:
    int m_fired = 0;
};

// Neither connection holds a security, and no one waits for order pushes.
bool bookHoldsNothing(const QZSubscriptionBook &book)
{
    using S = QZSubscriptionBook::Service;
    // A topic subscribed without a security has no entry under a code, so the order topic has to
    // be looked up separately.
    return book.topicsWithEntries(S::HqPush).isEmpty() && book.topicsWithEntries(S::Pt).isEmpty() &&
           book.orderedObjs(S::Pt).isEmpty();
}

class ScreenLifetimeTest : public ::testing::Test
{
protected:
    // Every test starts with the screen already shown, before it can set any handler.
    void SetUp() override
    {
        screen = std::make_unique<TestScreen>(&subscriptions);
        lifetime().appear();
    }

    // Goes through the pointer each time and so may not be used after a test resets the screen.
    qz::ScreenLifetime &lifetime() { return screen->lifetime; }

    // One of each: an observer, a connection on the scope, a repeating timer,
    // a stock on two topics and the member's order topic.
    void registerEverything()
    {
        lifetime().observe(name, [this](const QZNotification &) { ++posts; });
        // The scope is the context object here: Qt drops the connection when the scope is deleted,
        // without any disconnect call.
        QObject::connect(&emitter, &QObject::objectNameChanged, lifetime().owner(), [this] { ++connected; });
        lifetime().repeat(1000, [this] { ++ticks; });
        lifetime().subscribe(QStringLiteral("00700.HK"), QStringLiteral("10000"),
                             {kQuotes, kLevels});
        // The empty list subscribes to the topic as a whole, with no security named.
        lifetime().subscribe(Pairs{}, {kOrders});
    }

    // What registerEverything() registered is there, and reached once.
    void expectEverythingReachedOnce()
    {
        EXPECT_EQ(QZNotificationCenter::defaultCenter()->observationCount(lifetime().owner()), 1);
        QZNotificationCenter::defaultCenter()->post(name);
        emitter.fire();
        // Exactly one period of the repeating timer, so one tick is due.
        time.advance(1000);
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(connected, 1);
        EXPECT_EQ(ticks, 1);
        for (const char *topic : {"11", "17"})
            EXPECT_TRUE(subscriptions.book.hasEntry(QZSubscriptionBook::Service::HqPush, topic,
                                                    "00700.HK"));
    }

    // Nothing registered above reaches anyone any more, and the book is empty.
    void expectNothingLeft(const QPointer<QObject> &oldScope, QObject *oldScopeAddress)
    {
        // The scope object itself must be gone, not merely emptied. The old address below serves
        // only as a key for the lookup, since nothing lives there any more.
        EXPECT_TRUE(oldScope.isNull());
        EXPECT_EQ(QZNotificationCenter::defaultCenter()->observationCount(oldScopeAddress), 0);
        QZNotificationCenter::defaultCenter()->post(name);
        emitter.fire();
        EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
        // Ten periods of the repeating timer, in which a survivor would show up in ticks.
        EXPECT_EQ(time.advance(10000), 0);
        EXPECT_EQ(posts, 0);
        EXPECT_EQ(connected, 0);
        EXPECT_EQ(ticks, 0);
        EXPECT_TRUE(bookHoldsNothing(subscriptions.book));
    }

    // The clock, the recorder and the emitter are declared before the screen and so outlive it.
    // The screen's destructor still needs the recorder for its cancels.
    QZVirtualTimeScope time;
    RecordingSubscriptions subscriptions;
    Emitter emitter;
    std::unique_ptr<TestScreen> screen;
    const QString name = QStringLiteral("ScreenLifetimeTest.answer");
    int posts = 0;
    int connected = 0;
    int ticks = 0;
};

// ---- Release on disappearance and on destruction ---------------------------------------

enum class Ending { Disappear, Destroy };

// Runs the same checks for both ways a screen can end, so the two can't drift apart.
class ScreenLifetimeEndingTest : public ScreenLifetimeTest,
                                 public ::testing::WithParamInterface<Ending>
{
};

TEST_P(ScreenLifetimeEndingTest, LeavesNoObserverSubscriptionOrTimer)
{
    registerEverything();
    // Fetched beforehand, because after the destruction there is no lifetime left to ask.
    QObject *scope = lifetime().owner();
    const QPointer<QObject> guard(scope);
    EXPECT_EQ(QZNotificationCenter::defaultCenter()->observationCount(scope), 1);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 1);
    // Together with the two counts above this shows there was something to release.
    EXPECT_FALSE(bookHoldsNothing(subscriptions.book));

    if (GetParam() == Ending::Disappear)
        lifetime().disappear();
    else
        screen.reset();

    expectNothingLeft(guard, scope);
    // Each subscription is cancelled with the data type it was made with.
    EXPECT_TRUE(subscriptions.calls.contains(QStringLiteral("cancel 0/11 00700.HK:10000")));
    EXPECT_TRUE(subscriptions.calls.contains(QStringLiteral("cancel 0/17 00700.HK:10000")));
    EXPECT_TRUE(subscriptions.calls.contains(QStringLiteral("cancel 1/21")));
    // The lifetime can be asked only if the screen merely disappeared; in the other case the
    // pointer is null.
    if (screen) {
        EXPECT_FALSE(lifetime().hasSubscriptions());
        EXPECT_EQ(lifetime().activeTimerCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, ScreenLifetimeEndingTest,
                         ::testing::Values(Ending::Disappear, Ending::Destroy),
                         [](const auto &info) {
                             // Used as the suffix of the test's name, so a failure says which
                             // ending it was.
                             return info.param == Ending::Disappear ? "Disappear" : "Destroy";
                         });

TEST_F(ScreenLifetimeTest, ReappearingWorksAgainWithAFreshScope)
{
    registerEverything();
    lifetime().disappear();
    // A hidden screen has a scope too, a new one in place of the one deleted.
    EXPECT_NE(lifetime().owner(), nullptr);

    lifetime().appear();
    registerEverything();
    // Once each: nothing of the first appearance is still registered.
    expectEverythingReachedOnce();
    // The order topic was subscribed twice over the two appearances but has one subscriber, so the
    // first was really cancelled.
    EXPECT_EQ(subscriptions.book.orderedObjs(QZSubscriptionBook::Service::Pt).size(), 1);

    screen.reset();
    EXPECT_TRUE(bookHoldsNothing(subscriptions.book));
}

TEST_F(ScreenLifetimeTest, AnswerArrivingAfterDisappearanceReachesNobody)
{
    lifetime().observe(name, [this](const QZNotification &) { ++posts; });
    // Queued, so the call waits as an event for the scope instead of running inside fire().
    QObject::connect(&emitter, &QObject::objectNameChanged, lifetime().owner(), [this] { ++connected; },
                     Qt::QueuedConnection);
    // The answer is already in the event queue when the screen goes.
    emitter.fire();
    lifetime().disappear();
    // Would deliver the call if it were still queued. Qt discards the posted events of an object
    // when it is deleted.
    QCoreApplication::sendPostedEvents();
    QZNotificationCenter::defaultCenter()->post(name);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(connected, 0);
}

TEST_F(ScreenLifetimeTest, TimersFireWhileShownAndHoldNothingAfterwards)
{
    // The callback gets a copy and the test then drops its own, so the weak pointer expires
    // exactly when the callback is destroyed.
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = captured;
    int once = 0;
    lifetime().after(500, [&once] { ++once; });
    lifetime().repeat(1000, [this, captured] { ++*captured; ++ticks; });
    captured.reset();

    // Passes 500 once, and 1000 and 2000 for the repeating timer, hence one and two calls.
    time.advance(2000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, 2);
    // The single-shot timer has fired and no longer counts as active.
    EXPECT_EQ(lifetime().activeTimerCount(), 1);
    EXPECT_FALSE(watch.expired());

    lifetime().disappear();
    EXPECT_TRUE(watch.expired()) << "the cancelled timer let go of what it captured";
    time.advance(5000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ScreenLifetimeTest, ACallbackMayEndTheScreenItRunsIn)
{
    // A time-out that closes its screen, and an answer that navigates away.
    lifetime().repeat(1000, [this] {
        ++ticks;
        lifetime().disappear();
    });
    // Three periods pass, but the first call ends the screen, so those at 2000 and 3000 find no
    // timer.
    time.advance(3000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);

    lifetime().appear();
    lifetime().observe(name, [this](const QZNotification &) {
        ++posts;
        lifetime().disappear();
    });
    // A second observer on the same scope. It is never called, because its name is posted after
    // the first one has ended the screen.
    lifetime().observe(name + QStringLiteral(".other"), [this](const QZNotification &) { ++connected; });
    QZNotificationCenter::defaultCenter()->post(name);
    QZNotificationCenter::defaultCenter()->post(name);
    QZNotificationCenter::defaultCenter()->post(name + QStringLiteral(".other"));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(connected, 0);
}

TEST_F(ScreenLifetimeTest, ObservingANameAgainReplacesTheCallback)
{
    int first = 0;
    lifetime().observe(name, [&first](const QZNotification &) { ++first; });
    lifetime().observe(name, [this](const QZNotification &) { ++posts; });
    QZNotificationCenter::defaultCenter()->post(name);
    // The first callback must not run at all: a name holds one callback per scope, and the count
    // below stays at 1.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(QZNotificationCenter::defaultCenter()->observationCount(lifetime().owner()), 1);
}

// ---- Hooks ------------------------------------------------------------------------------

TEST_F(ScreenLifetimeTest, HooksRunOncePerChangeOfState)
{
    int appeared = 0;
    int disappeared = 0;
    // Worked out inside the handler, so it records the order: the release has to be finished
    // before the handler runs.
    bool releasedBeforeHandler = false;
    lifetime().setAppearHandler([&] { ++appeared; });
    lifetime().setDisappearHandler([&] {
        ++disappeared;
        releasedBeforeHandler = !lifetime().hasSubscriptions() &&
                                QZNotificationCenter::defaultCenter()->observationCount(
                                    lifetime().owner()) == 0;
    });
    // The lifetime can be found from the widget alone, without knowing the screen's class.
    EXPECT_EQ(qz::ScreenLifetime::of(screen.get()), &lifetime());

    lifetime().appear(); // already shown
    // The handler was set after the fixture had shown the screen, and repeating appear() is no
    // change of state.
    EXPECT_EQ(appeared, 0);
    registerEverything();

    lifetime().disappear();
    lifetime().disappear(); // no longer shown
    EXPECT_EQ(disappeared, 1);
    EXPECT_TRUE(releasedBeforeHandler);
    EXPECT_FALSE(lifetime().isShown());

    // Registered while hidden: a further disappear does not release it.
    lifetime().observe(name, [this](const QZNotification &) { ++posts; });
    lifetime().disappear();
    QZNotificationCenter::defaultCenter()->post(name);
    // The second disappear() found the screen hidden already and did nothing, so the observer is
    // still there.
    EXPECT_EQ(posts, 1);

    lifetime().appear();
    lifetime().appear();
    EXPECT_EQ(appeared, 1);
    EXPECT_TRUE(lifetime().isShown());
}

TEST_F(ScreenLifetimeTest, DestructionDoesNotCallTheHandlers)
{
    bool called = false;
    lifetime().setDisappearHandler([&called] { called = true; });
    // The lifetime is a member, so it ends while the screen is being torn down; a handler called
    // then could reach parts that are gone.
    screen.reset();
    EXPECT_FALSE(called);
}

TEST_F(ScreenLifetimeTest, HidingTheWidgetReleasesNothing)
{
    screen->resize(200, 100);
    screen->show();
    // The window has to be really on screen, or the hides below would change nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    registerEverything();

    // A minimised window: the hide comes from the window system.
    QHideEvent minimised;
    QSpontaneKeyEvent::setSpontaneous(&minimised);
    ASSERT_TRUE(minimised.spontaneous());
    QCoreApplication::sendEvent(screen.get(), &minimised);
    screen->showMinimized();
    QCoreApplication::processEvents();
    // Even a hide by the program is not a disappearance: only the hook is.
    screen->hide();

    // Shown means between appear() and disappear(), whatever the widget's own visibility says.
    EXPECT_TRUE(lifetime().isShown());
    expectEverythingReachedOnce();
}

// ---- Push subscriptions -----------------------------------------------------------------

TEST_F(ScreenLifetimeTest, ChangeStockCancelsTheOldBeforeSubscribingTheNew)
{
    lifetime().subscribe(QStringLiteral("00700.HK"), QStringLiteral("10000"), {kQuotes, kLevels});
    lifetime().subscribe(Pairs{}, {kOrders});
    // Leaves only the calls of the change itself in the log.
    subscriptions.calls.clear();

    lifetime().changeStock({QStringLiteral("00700.HK")},
                           Pairs{{QStringLiteral("AAPL"), QStringLiteral("20000")}},
                           {kQuotes, kLevels});

    // All cancels come before the first new subscription, across topics and not topic by topic.
    EXPECT_EQ(subscriptions.calls, (QStringList{
                                       QStringLiteral("cancel 0/11 00700.HK:10000"),
                                       QStringLiteral("cancel 0/17 00700.HK:10000"),
                                       QStringLiteral("sub 0/11 AAPL:20000"),
                                       QStringLiteral("sub 0/17 AAPL:20000"),
                                   }));
    EXPECT_EQ(lifetime().subscribedPairs(kQuotes), (Pairs{{"AAPL", "20000"}}));
    EXPECT_TRUE(lifetime().holdsTopic(kOrders)) << "another topic is not the stock's";
    EXPECT_FALSE(subscriptions.book.hasEntry(QZSubscriptionBook::Service::HqPush, "11", "00700.HK"));
}

TEST_F(ScreenLifetimeTest, ChangeStockKeepsWhatStaysWithoutAGap)
{
    struct Case
    {
        const char *what;
        QStringList oldCodes;
        Pairs next;
        QStringList calls;
    };
    // Every case starts out holding both rows, so a row missing from the old codes must be left
    // alone.
    const Pairs rows{{"00001.HK", "10000"}, {"00002.HK", "10000"}};
    // Compared are whole pairs of code and data type. In the overlap case 00002.HK is in both
    // lists and causes no call, 00001.HK is cancelled and 00003.HK is new. With data type 10005
    // the pair differs although the code doesn't, so it is cancelled with 10000 and made again.
    const Case cases[] = {
        {"the same stock again", {"00001.HK"}, {{"00001.HK", "10000"}}, {}},
        {"the next page overlaps",
         {"00001.HK", "00002.HK"},
         {{"00002.HK", "10000"}, {"00003.HK", "10000"}},
         {"cancel 0/11 00001.HK:10000", "sub 0/11 00003.HK:10000"}},
        {"the same code with another data type",
         {"00001.HK"},
         {{"00001.HK", "10005"}},
         {"cancel 0/11 00001.HK:10000", "sub 0/11 00001.HK:10005"}},
        {"no old stock", {}, {{"00003.HK", "10000"}}, {"sub 0/11 00003.HK:10000"}},
        {"an old code this screen never held", {"09988.HK"}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A screen of its own for each case. Its destruction logs cancels at the end of the pass,
        // which the clear in the next pass removes.
        auto fresh = std::make_unique<TestScreen>(&subscriptions);
        fresh->lifetime.subscribe(rows, {kQuotes});
        subscriptions.calls.clear();
        fresh->lifetime.changeStock(c.oldCodes, c.next, {kQuotes});
        EXPECT_EQ(subscriptions.calls, c.calls);
    }
}

TEST_F(ScreenLifetimeTest, CancelReleasesOnlyWhatItNames)
{
    lifetime().subscribe(Pairs{{"00001.HK", "10000"}, {"00002.HK", "10000"}}, {kQuotes});
    lifetime().subscribe(Pairs{}, {kOrders});
    lifetime().subscribe(Pairs{{"00001.HK", "10000"}}, {kQuotes}); // held already
    // One call for the two rows and one for the order topic. The third subscribe adds nothing new
    // and reaches no service.
    EXPECT_EQ(subscriptions.calls.size(), 2);
    subscriptions.calls.clear();

    // The cancel repeats the data type the subscription was made with.
    lifetime().cancel(Pairs{{"00001.HK", QString()}, {"09988.HK", "10000"}}, {kQuotes});
    // Held pairs are found by code: the call named no data type, yet the cancel carries 10000. The
    // code this screen doesn't hold causes no call.
    EXPECT_EQ(subscriptions.calls, QStringList{QStringLiteral("cancel 0/11 00001.HK:10000")});
    EXPECT_EQ(lifetime().subscribedPairs(kQuotes), (Pairs{{"00002.HK", "10000"}}));

    // The empty list names the topic itself, just as it did when subscribing.
    lifetime().cancel(Pairs{}, {kOrders});
    EXPECT_FALSE(lifetime().holdsTopic(kOrders));
    EXPECT_TRUE(subscriptions.book.orderedObjs(QZSubscriptionBook::Service::Pt).isEmpty());

    subscriptions.calls.clear();
    lifetime().disappear();
    // What was cancelled by hand is not cancelled a second time; only the remaining row is left to
    // release.
    EXPECT_EQ(subscriptions.calls, QStringList{QStringLiteral("cancel 0/11 00002.HK:10000")});
}

// The default service sends through the socket manager's book, with one
// subscriber identity for the subscription and its cancellation.
TEST(ScreenLifetimeBookTest, TheSocketManagersBookFollowsTheScreen)
{
    QZSocketManager manager;
    qz::PushSubscriptionService service(&manager);
    const auto hq = QZSubscriptionBook::Service::HqPush;
    QObject other;
    // A second subscriber to the same stock, which shows whether the screen gives up only its own
    // share.
    manager.subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}}, "rid", &other);

    TestScreen screen(&service);
    screen.lifetime.appear();
    screen.lifetime.subscribe(QStringLiteral("00700.HK"), QStringLiteral("10000"), {kQuotes});
    screen.lifetime.changeStock({QStringLiteral("00700.HK")}, {{"00005.HK", "10000"}}, {kQuotes});
    // The manager puts subscription work off until this call, so the book must not be checked
    // before it.
    manager.runPendingSubscriptionWork();
    // The screen's address is gone and the other one stays. Had the cancel used a different
    // identity than the subscription, both would still be listed.
    EXPECT_EQ(manager.orderCounter().subscribers(hq, "11", "00700.HK"),
              QStringList{CommonTools::addressingString(&other)});
    EXPECT_TRUE(manager.orderCounter().hasEntry(hq, "11", "00005.HK"));

    screen.lifetime.disappear();
    manager.runPendingSubscriptionWork();
    EXPECT_FALSE(manager.orderCounter().hasEntry(hq, "11", "00005.HK"));
    // The stock's entry lives on for the other subscriber after the screen has gone.
    EXPECT_TRUE(manager.orderCounter().hasEntry(hq, "11", "00700.HK"));
}

} // namespace
