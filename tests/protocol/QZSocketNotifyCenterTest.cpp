/*
 * Drives the one shared socket notification center through adding, posting and removing, and
 * checks its dictionary, whose keys are an observer's address text followed by the notification
 * name and whose values are the name alone. The center outlives each test, so whatever a test
 * registers or writes into the dictionary has to be gone when it ends. The callbacks refer to
 * local counters, which makes a leftover registration dangerous as well as misleading. Results are
 * read two ways: by the calls a post causes and by the keys left behind.
 */
#include "protocol/QZSocketNotifyCenter.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

const QString kSocketNotifyTestName66 = QStringLiteral("KSocketHqPbNotifyNamPrefix_66");

// Rebuilds the key from the address and the entry's value instead of testing for a prefix. With
// address text "7f10", the key "7f100KName" also starts with it, but "7f10" + "KName" gives
// "7f10KName", so that entry is not counted.
int socketNotifyTestKeysOf(const QObject *observer)
{
    const QString address = CommonTools::addressingString(observer);
    int n = 0;
    // Held in a local so that both iterators below come from the same container.
    const auto dic = QZSocketNotifyCenter::defaultCenter()->dicSockNotyNam();
    for (auto it = dic.cbegin(); it != dic.cend(); ++it)
        if (it.key() == address + it.value())
            ++n;
    return n;
}

} // namespace

TEST(QZSocketNotifyCenter, OneRegistrationPerObserverAndName)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    EXPECT_EQ(center, QZSocketNotifyCenter::defaultCenter());
    QObject screen;
    int first = 0;
    int second = 0;
    for (int i = 0; i < 3; ++i)
        center->addObserver(
            &screen, [&first](const QZNotification &) { ++first; }, kSocketNotifyTestName66);
    // Another selector or sender does not replace the first registration.
    center->addObserver(
        &screen, [&second](const QZNotification &) { ++second; }, kSocketNotifyTestName66,
        QVariant("sender"));

    // Four adds precede this post. The key has no part for the sender, so the fourth counts as a
    // duplicate too and is dropped, not kept beside the first.
    center->postNotificationName(kSocketNotifyTestName66);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The underlying center must hold one observation as well; a single dictionary key alone would
    // not show that.
    EXPECT_EQ(QZNotificationCenter::defaultCenter()->observationCount(&screen), 1);
    const auto dic = center->dicSockNotyNam();
    const QString key = CommonTools::addressingString(&screen) + kSocketNotifyTestName66;
    ASSERT_TRUE(dic.contains(key));
    EXPECT_EQ(dic.value(key), kSocketNotifyTestName66);

    // The same observer under another name is a registration of its own.
    int other = 0;
    center->addObserver(
        &screen, [&other](const QZNotification &) { ++other; }, "KSocketHqPbNotifyNamPrefix_69");
    center->postNotificationName("KSocketHqPbNotifyNamPrefix_69");
    EXPECT_EQ(other, 1);
    EXPECT_EQ(first, 1);
    // Without a name, the removal takes the registrations under both names.
    center->removeObserver(&screen);
}

TEST(QZSocketNotifyCenter, RemoveOneNameThenRegisterAgain)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    QObject screen;
    int calls = 0;
    const auto count = [&calls](const QZNotification &) { ++calls; };
    center->addObserver(&screen, count, kSocketNotifyTestName66);
    center->addObserver(&screen, count, "QZOther");
    center->removeObserver(&screen, kSocketNotifyTestName66, QVariant());
    center->postNotificationName(kSocketNotifyTestName66);
    EXPECT_EQ(calls, 0);
    // The key left is the one for "QZOther".
    EXPECT_EQ(socketNotifyTestKeysOf(&screen), 1);

    // Added twice on purpose: a key left over from the removal would give 0 calls below, a missed
    // duplicate 2.
    center->addObserver(&screen, count, kSocketNotifyTestName66);
    center->addObserver(&screen, count, kSocketNotifyTestName66);
    center->postNotificationName(kSocketNotifyTestName66);
    EXPECT_EQ(calls, 1);
    center->removeObserver(&screen);
    EXPECT_EQ(socketNotifyTestKeysOf(&screen), 0);
}

// If a removal with the wrong sender dropped the key but left the registration, the second add
// would be accepted and the post from "A" would count 2.
TEST(QZSocketNotifyCenter, MismatchedSenderOnRemovalKeepsTheRegistrationSingle)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    QObject screen;
    int calls = 0;
    const auto count = [&calls](const QZNotification &) { ++calls; };
    center->addObserver(&screen, count, kSocketNotifyTestName66, QVariant("A"));
    center->removeObserver(&screen, kSocketNotifyTestName66, QVariant("B"));
    center->addObserver(&screen, count, kSocketNotifyTestName66, QVariant("A"));
    center->postNotificationName(kSocketNotifyTestName66, QVariant("A"));
    EXPECT_EQ(calls, 1);
    center->postNotificationName(kSocketNotifyTestName66, QVariant("B"));
    EXPECT_EQ(calls, 1);
    center->removeObserver(&screen);
}

TEST(QZSocketNotifyCenter, RemovingAnObserverLeavesOthersAlone)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    QObject a;
    QObject b;
    int aCalls = 0;
    int bCalls = 0;
    center->addObserver(
        &a, [&aCalls](const QZNotification &) { ++aCalls; }, kSocketNotifyTestName66);
    center->addObserver(
        &b, [&bCalls](const QZNotification &) { ++bCalls; }, kSocketNotifyTestName66);

    // A key of an observer whose address text begins with a's: a's address
    // followed by "0" is sixteen times a's address, with the name "KName".
    const QString prefixed = CommonTools::addressingString(&a) + "0" + "KName";
    // A copy: edits to it reach the center only through the setter.
    auto dic = center->dicSockNotyNam();
    dic.insert(prefixed, "KName");
    // A key of a's own that a dictionary set by hand brings along.
    const QString own = CommonTools::addressingString(&a) + "KHand";
    dic.insert(own, "KHand");
    center->setDicSockNotyNam(dic);

    center->removeObserver(&a);
    center->postNotificationName(kSocketNotifyTestName66);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(socketNotifyTestKeysOf(&a), 0);
    EXPECT_EQ(socketNotifyTestKeysOf(&b), 1);
    EXPECT_TRUE(center->dicSockNotyNam().contains(prefixed));
    EXPECT_FALSE(center->dicSockNotyNam().contains(own));

    // Read afresh, because the earlier copy still holds a's keys and writing it back would restore
    // them.
    dic = center->dicSockNotyNam();
    // No live observer owns this key, so no removal by observer would clear it for the tests that
    // follow.
    dic.remove(prefixed);
    center->setDicSockNotyNam(dic);
    center->removeObserver(&b);
}

TEST(QZSocketNotifyCenter, MissingPartsRegisterNothing)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    // Compared as a whole later, so the test does not depend on the dictionary being empty at the
    // start.
    const auto before = center->dicSockNotyNam();
    QObject screen;
    int calls = 0;
    const auto count = [&calls](const QZNotification &) { ++calls; };
    center->addObserver(nullptr, count, kSocketNotifyTestName66);
    center->addObserver(&screen, nullptr, kSocketNotifyTestName66);
    center->addObserver(&screen, count, QString());
    center->addObserver(&screen, count, "");
    center->postNotificationName(kSocketNotifyTestName66);
    // Would reveal a nameless registration that had been taken as one for every name.
    center->postNotificationName("anything");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(center->dicSockNotyNam(), before);
    // These removals have no expectation of their own; they only have to return normally.
    center->removeObserver(nullptr);
    center->removeObserver(nullptr, kSocketNotifyTestName66);
    center->removeObserver(&screen, QString());
}

TEST(QZSocketNotifyCenter, PostCarriesNameAndObjectAndFiltersBySender)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    QObject screen;
    QList<QZNotification> seen;
    center->addObserver(
        &screen, [&seen](const QZNotification &n) { seen.append(n); }, "QZGroupChanged",
        QVariant("group-1"));
    center->postNotificationName("QZGroupChanged", QVariant("group-2"));
    center->postNotificationName("QZGroupChanged", QVariant("group-1"));
    // Stops the test here if nothing arrived, since first() needs a non-empty list.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().name, "QZGroupChanged");
    EXPECT_EQ(seen.first().object, QVariant("group-1"));
    center->removeObserver(&screen);
}

TEST(QZSocketNotifyCenter, DestroyedObserverLeavesNoKeys)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    // Two observers built one after the other at the same address.
    alignas(QObject) unsigned char storage[sizeof(QObject)];
    int firstCalls = 0;
    int secondCalls = 0;

    auto *first = new (storage) QObject;
    center->addObserver(
        first, [&firstCalls](const QZNotification &) { ++firstCalls; }, kSocketNotifyTestName66);
    EXPECT_EQ(socketNotifyTestKeysOf(first), 1);
    // Placement new has no matching delete here, so the destructor is called by hand; the storage
    // itself stays for the second observer.
    first->~QObject();
    EXPECT_EQ(socketNotifyTestKeysOf(static_cast<QObject *>(static_cast<void *>(storage))), 0);

    // Same address, hence the same key: had the first one's key survived, this observer's add
    // would be dropped as a duplicate and secondCalls would stay 0.
    auto *second = new (storage) QObject;
    center->addObserver(
        second, [&secondCalls](const QZNotification &) { ++secondCalls; }, kSocketNotifyTestName66);
    center->postNotificationName(kSocketNotifyTestName66);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    second->~QObject();
    EXPECT_EQ(socketNotifyTestKeysOf(static_cast<QObject *>(static_cast<void *>(storage))), 0);
}

TEST(QZSocketNotifyCenter, ObserverRemovingItselfDuringDelivery)
{
    auto *center = QZSocketNotifyCenter::defaultCenter();
    QObject a;
    QObject b;
    int aCalls = 0;
    int bCalls = 0;
    center->addObserver(
        &a,
        [&](const QZNotification &) {
            // Counted before the removal, so nothing captured is used once the registration
            // holding this lambda is gone.
            ++aCalls;
            center->removeObserver(&a);
        },
        kSocketNotifyTestName66);
    center->addObserver(
        &b, [&bCalls](const QZNotification &) { ++bCalls; }, kSocketNotifyTestName66);
    center->postNotificationName(kSocketNotifyTestName66);
    // The first post must still reach b although a leaves during it; this second one reaches b
    // alone, giving 1 and 2.
    center->postNotificationName(kSocketNotifyTestName66);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 2);
    center->removeObserver(&b);
}
