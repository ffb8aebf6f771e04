#include "platform/QZNotificationCenter.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

class NotificationCenterTest : public ::testing::Test
{
protected:
    QZNotificationCenter center;
    QStringList log;

    void observe(QObject *observer, const QString &tag, const QString &name,
                 const QVariant &object = {})
    {
        center.addObserver(observer, name, object,
                           [this, tag](const QZNotification &) { log << tag; });
    }
};

TEST_F(NotificationCenterTest, DeliversSynchronouslyInRegistrationOrderWithPayload)
{
    QObject a, b, c;
    observe(&b, "b", "N");
    observe(&a, "a", "N");
    observe(&c, "c", "Other");
    QZNotification seen;
    center.addObserver(&c, "N", {}, [&](const QZNotification &n) {
        seen = n;
        log << "c";
    });

    center.post("N", QVariant(7), {{"k", "v"}});

    EXPECT_EQ(log, (QStringList{"b", "a", "c"}));
    EXPECT_EQ(seen.name, "N");
    EXPECT_EQ(seen.object.toInt(), 7);
    EXPECT_EQ(seen.userInfo.value("k").toString(), "v");
}

TEST_F(NotificationCenterTest, ObjectFilterAndEmptyNameMatching)
{
    QObject sender1, sender2, obs;
    const QVariant s1 = QVariant::fromValue<QObject *>(&sender1);
    const QVariant s2 = QVariant::fromValue<QObject *>(&sender2);
    observe(&obs, "only-s1", "N", s1);
    observe(&obs, "any", "N");
    observe(&obs, "all-names-s2", QString(), s2);

    center.post("N", s1);
    center.post("N", s2);
    center.post("M", s2);
    center.post("N");

    EXPECT_EQ(log, (QStringList{"only-s1", "any", "any", "all-names-s2", "all-names-s2", "any"}));
}

TEST_F(NotificationCenterTest, SharedPointerObjectsCompareByIdentity)
{
    QObject obs;
    auto p = std::make_shared<int>(1);
    auto q = std::make_shared<int>(1);
    observe(&obs, "p", "N", QVariant::fromValue(p));
    center.post("N", QVariant::fromValue(q));
    center.post("N", QVariant::fromValue(p));
    EXPECT_EQ(log, QStringList{"p"});
}

TEST_F(NotificationCenterTest, DuplicateRegistrationsDeliverEachTime)
{
    QObject obs;
    observe(&obs, "x", "N");
    observe(&obs, "x", "N");
    EXPECT_EQ(center.observationCount(&obs, "N"), 2);
    center.post("N");
    EXPECT_EQ(log.size(), 2);
}

TEST_F(NotificationCenterTest, RemovalByNameObjectOrWholeObserver)
{
    QObject obs, other;
    const QVariant s1(1), s2(2);
    observe(&obs, "n-s1", "N", s1);
    observe(&obs, "n-s2", "N", s2);
    observe(&obs, "m", "M");
    observe(&other, "other", "N");

    center.removeObserver(&obs, "N", s1);
    EXPECT_EQ(center.observationCount(&obs), 2);
    center.removeObserver(&obs, "N"); // any object
    EXPECT_EQ(center.observationCount(&obs), 1);
    center.removeObserver(&obs);
    EXPECT_EQ(center.observationCount(&obs), 0);
    EXPECT_EQ(center.observationCount(&other), 1);

    center.post("N", s1);
    center.post("M");
    EXPECT_EQ(log, QStringList{"other"});
}

TEST_F(NotificationCenterTest, DestroyedObserverIsRemovedByItself)
{
    auto *obs = new QObject;
    QObject keeper;
    observe(obs, "gone", "N");
    observe(&keeper, "kept", "N");
    delete obs;
    EXPECT_EQ(center.observationCount(obs), 0);
    center.post("N");
    EXPECT_EQ(log, QStringList{"kept"});
}

TEST_F(NotificationCenterTest, RemovalDuringDeliveryNeitherCrashesNorSkipsOthers)
{
    QObject first, second, third;
    center.addObserver(&first, "N", {}, [&](const QZNotification &) {
        log << "first";
        center.removeObserver(&first); // itself
        center.removeObserver(&third); // a later one: must not be called
    });
    observe(&second, "second", "N");
    observe(&third, "third", "N");

    center.post("N");
    EXPECT_EQ(log, (QStringList{"first", "second"}));
    log.clear();
    center.post("N");
    EXPECT_EQ(log, QStringList{"second"});
}

TEST_F(NotificationCenterTest, ObserverDeletedDuringDeliveryIsSkipped)
{
    QObject first;
    auto *victim = new QObject;
    QObject last;
    center.addObserver(&first, "N", {}, [&](const QZNotification &) { delete victim; });
    observe(victim, "victim", "N");
    observe(&last, "last", "N");
    center.post("N");
    EXPECT_EQ(log, QStringList{"last"});
}

TEST_F(NotificationCenterTest, AdditionDuringDeliveryWaitsForTheNextPost)
{
    QObject obs, late;
    center.addObserver(&obs, "N", {}, [&](const QZNotification &) {
        log << "obs";
        if (center.observationCount(&late) == 0)
            observe(&late, "late", "N");
    });
    center.post("N");
    EXPECT_EQ(log, QStringList{"obs"});
    center.post("N");
    EXPECT_EQ(log, (QStringList{"obs", "obs", "late"}));
}

TEST_F(NotificationCenterTest, ObserversOfEveryNameInterleaveWithNamedOnesByRegistration)
{
    QObject a, b, c, d;
    observe(&a, "any-a", QString());
    observe(&b, "n-b", "N");
    observe(&c, "any-c", QString());
    observe(&d, "m-d", "M");
    observe(&d, "n-d", "N");
    observe(&a, "n-a", "N");

    center.post("N");
    EXPECT_EQ(log, (QStringList{"any-a", "n-b", "any-c", "n-d", "n-a"}));
    log.clear();
    center.post("M");
    EXPECT_EQ(log, (QStringList{"any-a", "any-c", "m-d"}));
    log.clear();
    center.post("Unobserved");
    EXPECT_EQ(log, (QStringList{"any-a", "any-c"}));
}

TEST_F(NotificationCenterTest, ReRegistrationGoesToTheEndOfTheOrder)
{
    QObject a, b;
    observe(&a, "a", "N");
    observe(&b, "b", "N");
    center.removeObserver(&a, "N");
    observe(&a, "a", "N");
    center.post("N");
    EXPECT_EQ(log, (QStringList{"b", "a"}));
}

TEST_F(NotificationCenterTest, RemovingOneNameLeavesTheObserversOtherNames)
{
    QObject obs, other;
    observe(&obs, "n", "N");
    observe(&obs, "m", "M");
    observe(&obs, "any", QString());
    observe(&other, "other-n", "N");

    center.removeObserver(&obs, "N");
    EXPECT_EQ(center.observationCount(&obs), 2);
    EXPECT_EQ(center.observationCount(&obs, "M"), 1);
    center.post("N");
    center.post("M");
    EXPECT_EQ(log, (QStringList{"any", "other-n", "m", "any"}));

    // The last registration of a name gone, the name can be observed again.
    log.clear();
    center.removeObserver(&other, "N");
    center.post("N");
    observe(&other, "other-n", "N");
    center.post("N");
    EXPECT_EQ(log, (QStringList{"any", "any", "other-n"}));
}

TEST_F(NotificationCenterTest, DestroyedObserverLeavesNoRegistrationUnderAnyName)
{
    auto *obs = new QObject;
    QObject keeper;
    for (const QString name : {"N", "M", ""})
        observe(obs, "gone", name);
    observe(&keeper, "kept-n", "N");
    observe(&keeper, "kept-m", "M");
    delete obs;
    EXPECT_EQ(center.observationCount(obs), 0);
    center.post("N");
    center.post("M");
    center.post("L");
    EXPECT_EQ(log, (QStringList{"kept-n", "kept-m"}));
}

TEST_F(NotificationCenterTest, ChangesToOtherNamesDuringAPostTakeEffectAtOnce)
{
    QObject obs, late, victim;
    center.addObserver(&obs, "N", {}, [&](const QZNotification &) {
        log << "obs-n";
        // Re-register for another name, as a screen changing security does.
        center.removeObserver(&obs, "M");
        observe(&obs, "obs-m", "M");
        observe(&late, "late-any", QString());
        center.removeObserver(&victim); // observes N and every name
    });
    observe(&obs, "obs-m", "M");
    observe(&victim, "victim-any", QString());
    observe(&victim, "victim-n", "N");

    center.post("N");
    EXPECT_EQ(log, QStringList{"obs-n"});
    log.clear();
    center.post("M");
    EXPECT_EQ(log, (QStringList{"obs-m", "late-any"}));
    EXPECT_EQ(center.observationCount(&obs, "M"), 1);
}

TEST_F(NotificationCenterTest, PostRunsOnThePostingThread)
{
    QObject obs;
    QThread *deliveredOn = nullptr;
    center.addObserver(&obs, "N", {},
                       [&](const QZNotification &) { deliveredOn = QThread::currentThread(); });
    QThread *worker = QThread::create([&] { center.post("N"); });
    worker->start();
    worker->wait();
    EXPECT_EQ(deliveredOn, worker);
    delete worker;
}

TEST(NotificationCenter, ObserverOutlivingACenterIsSafe)
{
    QObject obs;
    {
        QZNotificationCenter local;
        local.addObserver(&obs, "N", {}, [](const QZNotification &) {});
    }
    // Destroying the observer after its centre must not touch the centre.
    SUCCEED();
}

TEST(NotificationCenter, DefaultCenterIsOneInstance)
{
    EXPECT_EQ(QZNotificationCenter::defaultCenter(), QZNotificationCenter::defaultCenter());
}

} // namespace
