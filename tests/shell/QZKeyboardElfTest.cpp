/*
 * Clicks keys into two shown windows and checks what a QZKeyboardElf passes to its delegate, as an
 * event and as an input. The fixture gives the elf the first window as its main window, and the
 * second shows what happens elsewhere. A recorder keeps the delegate's calls while each widget
 * keeps the presses that reach it, so a test can compare the two sides after a click.
 */
#include "shell/QZKeyboardElf.h"

#include "shell/KeyboardElfDelegate.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ElfKey
{
    int key;
    Qt::KeyboardModifiers modifiers;
    // Lets whole lists be compared below; a right key with wrong modifiers counts as a mismatch.
    bool operator==(const ElfKey &other) const = default;
};

class ElfRecorder : public QObject, public KeyboardElfDelegate
{
public:
    QList<ElfKey> events;
    QList<ElfKey> inputs;
    void keyboardElfDidEvent(QZKeyboardElf *, QKeyEvent *event) override
    {
        // Key and modifiers are copied out because the event need not outlive its delivery.
        events.append({event->key(), event->modifiers()});
    }
    void keyboardElfDidInput(QZKeyboardElf *, QKeyEvent *event) override
    {
        inputs.append({event->key(), event->modifiers()});
    }
};

// A focused widget that records what reaches it.
class ElfFocusedWidget : public QWidget
{
public:
    QList<int> keys;
    ElfFocusedWidget()
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(200, 120);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

class QZKeyboardElfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        elf.setDelegate(&recorder);
        elf.setMainWindow(&mainWindow);
        mainWindow.setObjectName(QStringLiteral("mainWindow"));
        otherWindow.setObjectName(QStringLiteral("miniWindow"));
        otherWindow.move(300, 0);
        for (ElfFocusedWidget *w : {&mainWindow, &otherWindow}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
    }

    // The click goes to the window handle and Qt hands it to the focus widget, so activation and
    // focus come first. A failed wait returns from this helper alone: the caller runs on with no
    // key sent.
    void type(QWidget &window, int key, Qt::KeyboardModifiers modifiers)
    {
        window.activateWindow();
        window.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
    }

    // Declared before the elf, so it is destroyed after the elf that calls it.
    ElfRecorder recorder;
    QZKeyboardElf elf;
    ElfFocusedWidget mainWindow;
    ElfFocusedWidget otherWindow;
};

TEST_F(QZKeyboardElfTest, WhatReachesEachDelegateCall)
{
    struct Case
    {
        const char *name;
        bool inMain;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool input;
    };
    // Every row expects one event; the last column says whether an input comes too. Shift+A gives
    // both in the main window but the event alone in the other, and keypad 1 is told from a typed
    // digit by its modifier.
    const Case cases[] = {
        {"Shift+A in the main window", true, Qt::Key_A, Qt::ShiftModifier, true},
        {"6 in the main window", true, Qt::Key_6, Qt::NoModifier, true},
        {"Ctrl+A", true, Qt::Key_A, Qt::ControlModifier, false},
        {"Alt+A", true, Qt::Key_A, Qt::AltModifier, false},
        {"keypad 1", true, Qt::Key_1, Qt::KeypadModifier, false},
        {"Up", true, Qt::Key_Up, Qt::NoModifier, false},
        {"Left", true, Qt::Key_Left, Qt::NoModifier, false},
        {"F5", true, Qt::Key_F5, Qt::NoModifier, false},
        {"Page Down", true, Qt::Key_PageDown, Qt::NoModifier, false},
        {"Home", true, Qt::Key_Home, Qt::NoModifier, false},
        {"A in another window", false, Qt::Key_A, Qt::NoModifier, false},
        {"Shift+A in another window", false, Qt::Key_A, Qt::ShiftModifier, false},
    };
    for (const Case &c : cases) {
        recorder.events.clear();
        recorder.inputs.clear();
        ElfFocusedWidget &window = c.inMain ? mainWindow : otherWindow;
        window.keys.clear();
        type(window, c.key, c.modifiers);
        const ElfKey pressed{c.key, c.modifiers};
        EXPECT_EQ(recorder.events, QList<ElfKey>{pressed}) << c.name;
        EXPECT_EQ(recorder.inputs, c.input ? QList<ElfKey>{pressed} : QList<ElfKey>{}) << c.name;
        // Stops here if no key arrived, since last() needs a non-empty list.
        ASSERT_FALSE(window.keys.isEmpty()) << c.name;
        EXPECT_EQ(window.keys.last(), c.key) << c.name << ": the key still reaches the widget";
    }
}

TEST_F(QZKeyboardElfTest, EndedOrGoneMonitorsReportNothing)
{
    elf.endMonitor();
    EXPECT_FALSE(elf.isMonitoring());
    type(mainWindow, Qt::Key_B, Qt::NoModifier);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(mainWindow.keys, QList<int>{Qt::Key_B});

    elf.beginMonitor();
    // Begun twice with no end between: C must count once, where a doubled monitor would make the
    // size 2.
    elf.beginMonitor();
    type(mainWindow, Qt::Key_C, Qt::NoModifier);
    EXPECT_EQ(recorder.events.size(), 1) << "one monitor however often it begins";

    auto gone = std::make_unique<ElfRecorder>();
    elf.setDelegate(gone.get());
    // The delegate is destroyed while still set, and D must then be typed without a call to it.
    gone.reset();
    type(mainWindow, Qt::Key_D, Qt::NoModifier);
    EXPECT_EQ(recorder.events.size(), 1);
    // B, C and D all reached the widget, whatever the monitor's state.
    EXPECT_EQ(mainWindow.keys.size(), 3);
}

TEST_F(QZKeyboardElfTest, AModifierPressedAloneIsNoKeyPress)
{
    for (const int key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_CapsLock}) {
        type(mainWindow, key, Qt::NoModifier);
        EXPECT_EQ(mainWindow.keys.last(), key);
    }
    // Nothing is cleared in the loop, so these two checks cover all three keys.
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_TRUE(recorder.inputs.isEmpty());
}

} // namespace
