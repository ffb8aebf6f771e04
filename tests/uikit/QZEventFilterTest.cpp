#include "uikit/QZEventFilter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class Pane : public QWidget
{
public:
    using QWidget::QWidget;
};

// Records what reaches it, and asks `test` about each event.
class Filter : public QObject
{
public:
    std::function<bool(QObject *, QEvent *)> test = [](QObject *, QEvent *) { return false; };
    std::vector<QEvent::Type> seen;
    int matches = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        seen.push_back(event->type());
        if (test(watched, event))
            ++matches;
        return false;
    }
};

} // namespace

TEST(QZEventFilterTest, MatchesTheTypeAndTheTargetTogether)
{
    QWidget owner;
    auto *pane = new Pane(&owner);
    auto *other = new Pane(&owner);
    const QPointer<Pane> guarded(pane);
    Pane *raw = pane;
    QResizeEvent resize(QSize(10, 10), QSize(5, 5));
    QEvent show(QEvent::Show);

    EXPECT_TRUE(qz::isEventFor(pane, &resize, QEvent::Resize, guarded));
    EXPECT_TRUE(qz::isEventFor(pane, &resize, QEvent::Resize, raw));
    EXPECT_FALSE(qz::isEventFor(pane, &show, QEvent::Resize, guarded)) << "another type";
    EXPECT_FALSE(qz::isEventFor(other, &resize, QEvent::Resize, guarded)) << "another widget";
    EXPECT_FALSE(qz::isEventFor(pane, &resize, QEvent::Resize, QPointer<Pane>())) << "no target";

    delete pane;
    EXPECT_FALSE(qz::isEventFor(other, &resize, QEvent::Resize, guarded)) << "the target is gone";
}

TEST(QZEventFilterTest, TeardownEventsLeaveTheGuardedTargetUnread)
{
    // A shown pane sends hide, leave and destroy events through its filters
    // while it is half destroyed: the guarded pointer to it must not be read
    // then (the sanitizer build reports the cast to a class it no longer is).
    Filter filter;
    QWidget owner;
    auto *pane = new Pane(&owner);
    const QPointer<Pane> target(pane);
    filter.test = [&target](QObject *watched, QEvent *event) {
        return qz::isEventFor(watched, event, QEvent::Resize, target);
    };
    owner.resize(100, 100);
    owner.show();
    pane->installEventFilter(&filter);
    pane->resize(40, 40);
    EXPECT_EQ(filter.matches, 1);

    filter.seen.clear();
    delete pane;
    EXPECT_FALSE(filter.seen.empty()) << "the teardown goes through the filter";
    EXPECT_EQ(filter.matches, 1);
}

TEST(QZEventFilterTest, DeleteWatchedTakesTheFilterOffFirst)
{
    Filter filter;
    QWidget owner;
    owner.show();
    auto *pane = new Pane(&owner);
    pane->show();
    pane->installEventFilter(&filter);
    pane->resize(30, 30);
    ASSERT_FALSE(filter.seen.empty());

    filter.seen.clear();
    qz::deleteWatched(pane, &filter);
    EXPECT_TRUE(filter.seen.empty()) << "the filter saw " << filter.seen.size() << " teardown events";

    qz::deleteWatched(nullptr, &filter); // nothing to delete
}

TEST(QZEventFilterTest, TargetsFoundThroughTheirOwnerOrForAnyOfSeveralTypes)
{
    QWidget owner;
    auto *pane = new Pane(&owner);
    const QPointer<Pane> guarded(pane);
    QResizeEvent resize(QSize(10, 10), QSize(5, 5));
    QEvent show(QEvent::Show);
    QEvent hide(QEvent::Hide);

    // The owner is asked only for an event of the type: it may be half
    // destroyed when another comes.
    int asked = 0;
    const auto find = [&asked, pane] {
        ++asked;
        return pane;
    };
    EXPECT_FALSE(qz::isEventFor(pane, &show, QEvent::Resize, find));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(qz::isEventFor(pane, &resize, QEvent::Resize, find));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(qz::isEventFor(pane, &resize, QEvent::Resize, [&guarded] { return guarded; }));

    EXPECT_TRUE(qz::isEventFor(pane, &show, {QEvent::Show, QEvent::Hide}, guarded));
    EXPECT_TRUE(qz::isEventFor(pane, &hide, {QEvent::Show, QEvent::Hide}, guarded));
    EXPECT_FALSE(qz::isEventFor(pane, &resize, {QEvent::Show, QEvent::Hide}, guarded));
    EXPECT_FALSE(qz::isEventFor(&owner, &show, {QEvent::Show, QEvent::Hide}, guarded));
}

TEST(QZEventFilterTest, AWindowsTeardownHideIsNotForItsGuardedPointer)
{
    // A shown window hides while it is half destroyed, when it is no longer
    // of its own class: the guarded pointer to it is not read for it.
    Filter filter;
    auto *pane = new Pane;
    const QPointer<Pane> target(pane);
    filter.test = [&target](QObject *watched, QEvent *event) {
        return qz::isEventFor(watched, event, {QEvent::Show, QEvent::Hide}, target);
    };
    pane->installEventFilter(&filter);
    pane->show();
    pane->hide();
    pane->show();
    EXPECT_EQ(filter.matches, 3);

    filter.seen.clear();
    delete pane;
    EXPECT_NE(std::find(filter.seen.begin(), filter.seen.end(), QEvent::Hide), filter.seen.end())
        << "the teardown hides the window through the filter";
    EXPECT_EQ(filter.matches, 3);
}
