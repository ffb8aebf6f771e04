/*
 * Sends synthetic mouse, key and focus events to windows and checks how a pop window answers:
 * which delegate callbacks run and in what order, when it closes, and that typing still lands in
 * the main window's field. The fixture activates the main window, then builds the pop window with
 * a recorder as its delegate; openPop() shows it and waits, and the test reads the recorder's
 * list. The monitor tests register handlers on the shared qz::QZEventMonitor and must take them
 * off by token, since the monitor is common to the tests.
 */
#include "uikit/QZEventMonitor.h"
#include "uikit/popups/QZPopSearchWindow.h"
#include "uikit/popups/QZPopSearchWindowDelegate.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/popups/QZPopWindowDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// What the pop window told, in order: "move", "key", "down", "closed".
struct QZPopWinRecorder : QZPopWindowDelegate
{
    QStringList calls;
    void qzPopWindowMouseMoved(QZPopWindow *, QInputEvent *event) override
    {
        // Key presses arrive through the same callback as pointer moves, so the event type tells
        // them apart. Whatever is not a KeyPress goes down as "move", a key release included.
        calls << (event->type() == QEvent::KeyPress ? QStringLiteral("key") : QStringLiteral("move"));
    }
    void qzPopWindowMouseDown(QZPopWindow *window, QInputEvent *) override
    {
        calls << QStringLiteral("down");
        // Read inside the callback, so a test can prove the order: true here and closed afterwards
        // means the press was reported first.
        openWhenDown = window->isOpen();
    }
    void qzPopWindowWillClosed(QZPopWindow *) override { calls << QStringLiteral("closed"); }
    bool openWhenDown = false;
};

// Counts presses that reach it.
class QZPopWinPressTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        // An accepted press does not travel on to the parent widget.
        event->accept();
    }
};

// A main window with a search-like field that has the keyboard, and a pop
// window under it holding a view that counts presses.
class QZPopWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.resize(300, 200);
        main.move(50, 50);
        field = new QLineEdit(&main);
        field->setObjectName(QStringLiteral("field"));
        field->setGeometry(10, 10, 200, 24);
        main.show();
        main.activateWindow();
        // If this fails, SetUp returns before the pop window is made and the test body is skipped.
        // TearDown still runs, and deleting the null pointer does nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        // Comes after the activation, because QApplication::focusWidget() names the field only
        // once its window is active.
        field->setFocus();

        pop = new QZPopWindow(QRectF(60, 90, 200, 100));
        content = new QZPopWinPressTarget;
        content->setObjectName(QStringLiteral("content"));
        pop->setPopDelegate(&recorder);
        pop->setContentView(content);
    }
    // Runs before the fixture's members are destroyed, so the recorder and the main window still
    // exist while the pop window goes away.
    void TearDown() override { delete pop; }

    // A failed ASSERT in here returns from this helper, not from the test that called it.
    void openPop()
    {
        pop->popUpWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pop));
        // Let any focus hand-over of the platform settle.
        QTest::qWait(20);
    }

    QWidget main;
    QLineEdit *field = nullptr;
    QZPopWindow *pop = nullptr;
    QZPopWinPressTarget *content = nullptr;
    QZPopWinRecorder recorder;
};

TEST_F(QZPopWindowTest, OpensWithoutTakingTheKeyboardOrDrawingInactive)
{
    EXPECT_TRUE(pop->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(pop->windowFlags().testFlag(Qt::Tool));
    // The window type is a value within a mask, not a single flag: Qt::Tool contains the bits of
    // Qt::Popup, so testFlag(Qt::Popup) would be true for a tool window. The type is masked out
    // and compared whole.
    EXPECT_FALSE((pop->windowFlags() & Qt::WindowType_Mask) == Qt::Popup);
    EXPECT_TRUE(pop->testAttribute(Qt::WA_ShowWithoutActivating));
    openPop();
    EXPECT_TRUE(pop->isOpen());
    EXPECT_TRUE(pop->isVisible());
    EXPECT_TRUE(pop->isMonitoring());
    // The window counts itself as key although the keyboard focus stays with the field, as the
    // next check shows.
    EXPECT_TRUE(pop->isKeyWindow());
    EXPECT_EQ(QApplication::focusWidget(), field);
    // A window that is not activated is painted with the inactive colour group. Equal colours in
    // both groups keep it from looking switched off.
    EXPECT_EQ(pop->palette().color(QPalette::Inactive, QPalette::Window),
              pop->palette().color(QPalette::Active, QPalette::Window));
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(QZPopWindowTest, APressInsideReachesTheDelegateAndTheViewAndLeavesItOpen)
{
    openPop();
    // Sent to the window handle, so it enters as platform input and Qt itself finds the widget
    // under the point.
    QTest::mouseClick(pop->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // The pointer moves there first.
    recorder.calls.removeAll(QStringLiteral("move"));
    // A press inside is reported as "down" but brings no "closed".
    EXPECT_EQ(recorder.calls, QStringList{"down"});
    EXPECT_TRUE(pop->isOpen());
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(content->presses, 1);
}

TEST_F(QZPopWindowTest, APressInAnotherWindowClosesItAndStillReachesThatWindow)
{
    auto *target = new QZPopWinPressTarget(&main);
    target->setObjectName(QStringLiteral("target"));
    target->setGeometry(10, 100, 100, 60);
    target->show();
    openPop();
    // The point (40, 120) lies in the target, which spans x 10 to 109 and y 100 to 159. The right
    // button shows that closing does not depend on the left one.
    QTest::mouseClick(main.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(40, 120));
    recorder.calls.removeAll(QStringLiteral("move"));
    EXPECT_EQ(recorder.calls, (QStringList{"down", "closed"}));
    EXPECT_TRUE(recorder.openWhenDown) << "the delegate hears of the press before the close";
    EXPECT_FALSE(pop->isOpen());
    EXPECT_FALSE(pop->isVisible());
    EXPECT_FALSE(pop->isMonitoring());
    // The press that closes the pop window is not swallowed: the widget under it receives it once.
    EXPECT_EQ(target->presses, 1);
}

TEST_F(QZPopWindowTest, ACloseFromOutsideClosesItAsItsOwnCloseDoes)
{
    openPop();
    // The Esc back stack closes the windows it holds.
    pop->close();
    // A plain QWidget::close() has to tell the delegate once and stop the monitoring, just as
    // popDownWindow() does.
    EXPECT_EQ(recorder.calls, QStringList{"closed"});
    EXPECT_FALSE(pop->isOpen());
    EXPECT_FALSE(pop->isVisible());
    EXPECT_FALSE(pop->isMonitoring());
    // It opens again as before.
    openPop();
    EXPECT_TRUE(pop->isOpen());
    EXPECT_TRUE(pop->isMonitoring());
}

TEST_F(QZPopWindowTest, KeysReachTheDelegateAndStillTypeIntoTheFocusedField)
{
    openPop();
    QTest::keyClick(main.windowHandle(), Qt::Key_7);
    QTest::keyClick(main.windowHandle(), Qt::Key_0);
    // Each keyClick sends a press and a release. A release would be recorded as "move", so exactly
    // two "key" entries show that releases are not reported.
    EXPECT_EQ(recorder.calls, (QStringList{"key", "key"}));
    EXPECT_EQ(field->text(), QStringLiteral("70"));
    EXPECT_TRUE(pop->isOpen());
}

TEST_F(QZPopWindowTest, MovesTellTheDelegateAndWhetherThePointerIsInside)
{
    openPop();
    QTest::mouseMove(pop->windowHandle(), QPoint(20, 20));
    EXPECT_TRUE(pop->mouseHoverIn());
    // A move over another window of the program is reported too, and it is what turns the hover
    // state off.
    QTest::mouseMove(main.windowHandle(), QPoint(20, 20));
    EXPECT_FALSE(pop->mouseHoverIn());
    EXPECT_EQ(recorder.calls, (QStringList{"move", "move"}));
    EXPECT_TRUE(pop->isOpen());
}

TEST_F(QZPopWindowTest, AFocusChangeToAnotherWindowOrAwayFromTheApplicationClosesIt)
{
    QWidget other;
    other.resize(100, 100);
    other.move(500, 50);
    // Shown before the pop window opens, since a new window may take the focus. The main window is
    // then activated again so that the pop window opens over it.
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    openPop();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(recorder.calls, QStringList{"closed"});

    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The "closed" of the first round is still in the list and would spoil the next comparison.
    recorder.calls.clear();
    openPop();
    // Qt emits this signal with null when no window of the program has the focus. Emitting it by
    // hand tests that path without a second program.
    Q_EMIT qGuiApp->focusWindowChanged(nullptr);
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(recorder.calls, QStringList{"closed"});

    recorder.calls.clear();
    openPop();
    // The second way of leaving: the application state changes while no focus signal is sent, and
    // this alone must close the window.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(recorder.calls, QStringList{"closed"});
}

// The platform may hand the focus to the pop-up whatever its flags say, also
// just as it closes: a hidden window must not keep it, or the field takes no
// keys until the program restarts.
TEST_F(QZPopWindowTest, AFocusHandedToTheClosingWindowGoesBackToTheField)
{
    openPop();
    // A platform that ignores the flag; its focus change arrives queued.
    QWindow *handle = pop->windowHandle();
    // Qt does not activate a window that carries this flag, so it has to go before the request
    // below can have an effect.
    handle->setFlags(handle->flags() & ~Qt::WindowDoesNotAcceptFocus);
    handle->requestActivate();
    // Follows the request without a return to the event loop, so the focus change can come in
    // while the window is already closing.
    pop->popDownWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pop->isVisible(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == main.windowHandle(); }, 20000))
        << "the focus stays on the closed pop-up: " << (QGuiApplication::focusWindow() == handle);
    // The keys the platform sends to the focus window type into the field.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_5);
    EXPECT_EQ(field->text(), QStringLiteral("5"));

    // Opened again while it still held the focus, it never takes itself for
    // the window that typed.
    openPop();
    handle->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == main.windowHandle(); }, 20000));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_6);
    // The "5" typed earlier is still in the field, so "56" shows that both keys arrived, in order.
    EXPECT_EQ(field->text(), QStringLiteral("56"));
    pop->popDownWindow();
}

TEST_F(QZPopWindowTest, PopDownOnAClosedWindowSendsTheWillCloseAgain)
{
    openPop();
    pop->popDownWindow();
    pop->popDownWindow();
    // Closing is not silent the second time: the delegate hears "closed" for each popDownWindow()
    // call, so a delegate must cope with it twice in a row.
    EXPECT_EQ(recorder.calls, (QStringList{"closed", "closed"}));
    EXPECT_FALSE(pop->isVisible());
    // Reopening keeps one monitor.
    const int before = qz::QZEventMonitor::shared()->monitorCount();
    openPop();
    pop->popUpWindow();
    // openPop() and the extra popUpWindow() ask twice, yet the count rises by one. A second
    // registration would be left over after the single close below, and the count would not return
    // to its start.
    EXPECT_EQ(qz::QZEventMonitor::shared()->monitorCount(), before + 1);
    pop->popDownWindow();
    EXPECT_EQ(qz::QZEventMonitor::shared()->monitorCount(), before);
}

TEST_F(QZPopWindowTest, ADelegateWithoutCallbacksChangesNothing)
{
    // The base type can be created as it is, so its callbacks have bodies and a delegate may
    // override just those it needs.
    QZPopWindowDelegate silent;
    pop->setPopDelegate(&silent);
    openPop();
    QTest::mouseClick(pop->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(pop->isOpen());
    EXPECT_EQ(content->presses, 1);
    // The point (250, 150) is in the main window, right of and below the field. The window closes
    // on its own, without help from the delegate.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
    EXPECT_FALSE(pop->isOpen());
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST(QZPopWindowContentTest, TheOptionsRoundAndBorderTheContentAndDropTheShadow)
{
    struct Case
    {
        bool round;
        bool border;
    };
    // The four combinations of the two options. A shadow remains in the first alone, where neither
    // is set.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        QZPopWindow window(QRectF(0, 0, 120, 80));
        // Both options are set before the content, because setContentView() is where they take
        // effect.
        window.setNeedCornerRadius(c.round);
        window.setNeedBorderLine(c.border);
        auto *view = new QWidget;
        window.setContentView(view);
        EXPECT_EQ(window.contentView(), view);
        EXPECT_EQ(view->geometry(), QRect(0, 0, 120, 80));
        EXPECT_EQ(window.isContentRounded(), c.round);
        EXPECT_EQ(window.isContentBordered(), c.border);
        EXPECT_EQ(window.hasShadow(), !c.round && !c.border);
        // The rounded shape cuts the corner pixel away.
        EXPECT_EQ(window.mask().isEmpty(), !c.round);
        // An empty mask in Qt means an unclipped window, so the points are tested only when
        // rounded: the corner (0, 0) is cut off and the middle (60, 40) of the 120 by 80 window is
        // kept.
        if (c.round) {
            EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
            EXPECT_TRUE(window.mask().contains(QPoint(60, 40)));
        }
    }
}

TEST(QZPopWindowContentTest, OptionsSetAfterTheContentDoNothing)
{
    QZPopWindow window(QRectF(0, 0, 120, 80));
    window.setContentView(new QWidget);
    // Comes too late: the content is already in place, so the window stays square and keeps its
    // shadow.
    window.setNeedCornerRadius(true);
    EXPECT_FALSE(window.isContentRounded());
    EXPECT_TRUE(window.hasShadow());
}

// ---- The rounded search variant ----------------------------------------------------

struct QZPopSearchWinRecorder : QZPopSearchWindowDelegate
{
    // Holds event types instead of names, since this delegate gets presses and keys through one
    // callback.
    QList<QEvent::Type> events;
    void qzPopSearchWindowMouseDown(QZPopSearchWindow *, QInputEvent *event) override
    {
        events << event->type();
    }
};

TEST_F(QZPopWindowTest, TheSearchVariantClosesOnAnyKeyOrPressOutsideAndTellsNoClose)
{
    QZPopSearchWindow search(QRectF(60, 90, 200, 100));
    QZPopSearchWinRecorder searchRecorder;
    search.setPopSearchDelegate(&searchRecorder);
    search.setContentView(new QWidget);
    EXPECT_FALSE(search.mask().contains(QPoint(0, 0)));
    // Unlike the plain pop window, this one is rounded and still has its shadow.
    EXPECT_TRUE(search.hasShadow());

    search.popUpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    QTest::qWait(20);
    QTest::mouseMove(main.windowHandle(), QPoint(20, 20));
    EXPECT_TRUE(searchRecorder.events.isEmpty()) << "moves are not watched";
    QTest::mouseClick(search.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_TRUE(search.isOpen());
    // The key goes to the main window, closes the search window and is still typed into the field
    // as "a".
    QTest::keyClick(main.windowHandle(), Qt::Key_A);
    EXPECT_FALSE(search.isOpen());
    // Two entries: the press inside, which left the window open, and the key that closed it.
    // Neither the close nor the releases are told.
    EXPECT_EQ(searchRecorder.events,
              (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::KeyPress}));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

// ---- The application's monitor -------------------------------------------------------

TEST_F(QZPopWindowTest, TheMonitorCallsOncePerKeyEvenWhenItPropagatesThroughWidgets)
{
    // A key the field ignores travels up through its parents.
    auto *outer = new QWidget(&main);
    // The inner widget ends up at x 10 to 59 and y 50 to 99 of the main window, so the clicks at
    // (30, 70) below hit it.
    outer->setGeometry(0, 40, 200, 100);
    auto *inner = new QWidget(outer);
    inner->setObjectName(QStringLiteral("inner"));
    inner->setFocusPolicy(Qt::StrongFocus);
    inner->setGeometry(10, 10, 50, 50);
    outer->show();
    inner->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inner);

    QList<QPair<QEvent::Type, QWindow *>> seen;
    qz::QZEventMonitor *monitor = qz::QZEventMonitor::shared();
    const auto token = monitor->addLocalMonitor(
        qz::QZEventMonitor::KeyDown | qz::QZEventMonitor::LeftMouseDown,
        [&seen](QInputEvent *event, QWindow *window) { seen.append({event->type(), window}); });
    // A plain widget ignores F5, so Qt offers it to inner, then outer, then the main window. These
    // three deliveries must make one call.
    QTest::keyClick(main.windowHandle(), Qt::Key_F5);
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 70));
    QTest::mouseClick(main.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(30, 70));
    QTest::mouseMove(main.windowHandle(), QPoint(31, 71));
    monitor->removeMonitor(token);
    QTest::keyClick(main.windowHandle(), Qt::Key_F6);
    // Five inputs were sent and two count: F5 and the left press. The right press and the move are
    // outside the mask, and F6 comes after the removal. The ASSERT also guards the at() calls
    // below.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0).first, QEvent::KeyPress);
    EXPECT_EQ(seen.at(0).second, main.windowHandle());
    EXPECT_EQ(seen.at(1).first, QEvent::MouseButtonPress);
}

// An open menu keeps what it is handed, as a platform menu tracking the
// pointer does: the Esc that closes it reaches no monitor.
TEST(QZEventMonitorTest, AnOpenMenusKeysAndClicksAreTheMenusOwn)
{
    QWidget window;
    window.resize(200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu menu(&window);
    menu.addAction(QStringLiteral("one"));
    menu.addAction(QStringLiteral("two"));
    QList<QPair<QEvent::Type, QWindow *>> seen;
    qz::QZEventMonitor *monitor = qz::QZEventMonitor::shared();
    // Registered before the menu opens, so the handler is in place for the whole life of the menu.
    const auto token =
        monitor->addLocalMonitor(qz::QZEventMonitor::KeyDown | qz::QZEventMonitor::AnyMouseDown,
                                 [&seen](QInputEvent *event, QWindow *at) {
                                     seen.append({event->type(), at});
                                 });
    menu.popup(window.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(menu.windowHandle(), Qt::Key_Down);
    QTest::mouseClick(menu.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // The click may already have closed the menu, so Esc is sent only while it is still up.
    if (menu.isVisible())
        QTest::keyClick(menu.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }));
    EXPECT_TRUE(seen.isEmpty());
    // Closed, the window's keys are seen again.
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    monitor->removeMonitor(token);
    // The single entry is the Esc sent to the window after the menu had closed. It proves that the
    // handler was working, so the empty list before it means something.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.at(0).first, QEvent::KeyPress);
    EXPECT_EQ(seen.at(0).second, window.windowHandle());
}

TEST(QZEventMonitorTest, AHandlerRemovedDuringAnEventIsNotCalledForIt)
{
    QWidget window;
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    qz::QZEventMonitor *monitor = qz::QZEventMonitor::shared();
    int secondCalls = 0;
    // Declared ahead of the first handler, which captures it by reference: the token is filled in
    // later and read only when the press comes.
    qz::QZEventMonitor::Token second = 0;
    const auto first = monitor->addLocalMonitor(
        qz::QZEventMonitor::AnyMouseDown,
        [&](QInputEvent *, QWindow *) { monitor->removeMonitor(second); });
    second = monitor->addLocalMonitor(qz::QZEventMonitor::AnyMouseDown,
                                      [&](QInputEvent *, QWindow *) { ++secondCalls; });
    // One press runs the first handler, which removes the second while the event is still being
    // handed out. The second must then be skipped for this same event.
    QTest::mouseClick(window.windowHandle(), Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    monitor->removeMonitor(first);
    EXPECT_EQ(secondCalls, 0);
    // Zero is what `second` held before it was registered; removing it has to pass quietly.
    monitor->removeMonitor(0);
}

} // namespace
