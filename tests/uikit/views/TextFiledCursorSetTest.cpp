/*
 * Drives a single-line field through focus changes, editing keys and caret blinking, and checks
 * what it reports, changes and paints. Each test starts with the focus on a second field, so that
 * the first begins unedited and its delegate's log is empty. Keys are tried in two ways: as clicks
 * sent through Qt's delivery, which show where a key ends up, and as direct calls to
 * performKeyEquivalent(), which show whether the field claims it. Blinking runs on the fixture's
 * scheduler, so time moves only when a test advances it. Colours are checked by counting pixels in
 * a grabbed picture.
 */
#include "tests/uikit/views/QZEditorTestFixture.h"

#include "common/QZThemeKeys.h"
#include "uikit/views/TextFiledCursorSet.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QShortcut>
#include <QSignalSpy>

namespace {

// Logs focus reports in order and reads the caret and selection from inside the "become" report,
// so a test sees the state the delegate is given and not one settled later. The starting values -1
// and true are ones a correct report has to overwrite.
class FieldFocusRecorder : public TextFiledCursorSetResponderDelegate
{
public:
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override
    {
        events.append(QStringLiteral("become"));
        cursorAtReport = field->cursorPosition();
        selectedAtReport = field->hasSelectedText();
    }
    void txtFieldDidResignFirstResponder(TextFiledCursorSet *) override
    {
        events.append(QStringLiteral("resign"));
    }

    QStringList events;
    int cursorAtReport = -1;
    bool selectedAtReport = true;
};

class TextFiledCursorSetTest : public QZEditorFixture
{
protected:
    void SetUp() override
    {
        QZEditorFixture::SetUp();
        m_field.setObjectName(QStringLiteral("field"));
        m_other.setObjectName(QStringLiteral("other"));
        m_field.setGeometry(10, 10, 200, 26);
        m_other.setGeometry(10, 50, 200, 26);
        m_field.setText(QStringLiteral("12345"));
        m_field.setResponDelegate(&m_recorder);
        showHost();
        m_other.setFocus();
        // Showing the host and moving the focus may already have logged something, so the log is
        // cleared last.
        m_recorder.events.clear();
    }

    // Gives the field the focus and drops the report this causes, so the log holds only what the
    // test does next. A failed assertion here leaves this helper but not the calling test.
    void editField()
    {
        m_field.setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(m_field.isBeingEdited());
        m_recorder.events.clear();
    }

    QImage picture() { return m_field.grab().toImage(); }

    // Declared ahead of the fields and so destroyed after them, which keeps the delegate pointer
    // valid as long as they live. The fields in turn go before m_host, which belongs to a base
    // class, so their parent never deletes them.
    FieldFocusRecorder m_recorder;
    TextFiledCursorSet m_field{&m_host};
    TextFiledCursorSet m_other{&m_host};
};

TEST_F(TextFiledCursorSetTest, FocusLeavesTheCaretAfterTheLastCharacterWithNothingSelected)
{
    // Tab would select the whole text in a plain line edit; setFocus() would
    // leave the caret where it was.
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::ShortcutFocusReason}) {
        SCOPED_TRACE(int(reason));
        m_other.setFocus();
        m_field.setCursorPosition(1);
        // From the second round on, moving the focus away has just logged a "resign".
        m_recorder.events.clear();
        m_field.setFocus(reason);
        EXPECT_EQ(m_field.cursorPosition(), 5);
        EXPECT_FALSE(m_field.hasSelectedText());
        EXPECT_EQ(m_recorder.events, QStringList{QStringLiteral("become")});
        EXPECT_EQ(m_recorder.cursorAtReport, 5);
        EXPECT_FALSE(m_recorder.selectedAtReport);
    }
    m_other.setFocus();
    EXPECT_EQ(m_recorder.events, (QStringList{QStringLiteral("become"), QStringLiteral("resign")}));
}

TEST_F(TextFiledCursorSetTest, AClickStillPlacesTheCaretWhereItLands)
{
    // The point is near the left edge at half the height of 26. Position 0 tells the click apart
    // from a plain focus change, which would leave the caret at 5.
    QTest::mouseClick(&m_field, Qt::LeftButton, {}, QPoint(6, 13));
    EXPECT_TRUE(m_field.hasFocus());
    EXPECT_EQ(m_field.cursorPosition(), 0);
    EXPECT_EQ(m_recorder.events, QStringList{QStringLiteral("become")});
}

TEST_F(TextFiledCursorSetTest, AWindowSwitchKeepsTheCaretAndTellsNoOne)
{
    editField();
    m_field.setCursorPosition(2);
    // Sent by hand, so the application's focus widget stays the same and only the field's handlers
    // see the window reason. Position 2 would turn into 5 if this were taken for an ordinary focus
    // change.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&m_field, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&m_field, &in);
    EXPECT_EQ(m_field.cursorPosition(), 2);
    EXPECT_TRUE(m_recorder.events.isEmpty());
}

// One key pressed with Ctrl on "12345" while "234" is selected and "ab" is on the clipboard, with
// the state it must leave behind.
struct FieldKeyCase
{
    const char *name;
    Qt::Key key;
    QString expectedText;
    QString expectedSelection;
    QString expectedClipboard;
};

TEST_F(TextFiledCursorSetTest, EditingKeysActOnTheFieldAndAreHandled)
{
    // The selection covers three characters from position 1. Cutting it leaves "1" and "5", and
    // pasting over it puts "ab" between them.
    const std::vector<FieldKeyCase> cases = {
        {"copy", Qt::Key_C, QStringLiteral("12345"), QStringLiteral("234"), QStringLiteral("234")},
        {"cut", Qt::Key_X, QStringLiteral("15"), QString(), QStringLiteral("234")},
        {"paste", Qt::Key_V, QStringLiteral("1ab5"), QString(), QStringLiteral("ab")},
        {"select all", Qt::Key_A, QStringLiteral("12345"), QStringLiteral("12345"), QStringLiteral("ab")},
    };
    // Competes for the same keys as copy. Qt offers a key to the focused widget before it fires a
    // shortcut, so a count of 0 shows that the field claimed it.
    QShortcut spy(QKeySequence(Qt::CTRL | Qt::Key_C), &m_host);
    QSignalSpy shortcutFired(&spy, &QShortcut::activated);
    for (const FieldKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Copy and cut leave "234" on the clipboard and cut and paste change the text, so each
        // round sets up both again.
        clipboard()->setText(QStringLiteral("ab"));
        m_field.setText(QStringLiteral("12345"));
        editField();
        m_field.setSelection(1, 3);
        m_host.keysReached.clear();
        QTest::keyClick(&m_field, c.key, Qt::ControlModifier);
        EXPECT_EQ(m_field.text(), c.expectedText);
        EXPECT_EQ(m_field.selectedText(), c.expectedSelection);
        EXPECT_EQ(clipboard()->text(), c.expectedClipboard);
        // The key went no further.
        EXPECT_TRUE(m_host.keysReached.isEmpty());
    }
    EXPECT_EQ(shortcutFired.count(), 0);

    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(m_field.performKeyEquivalent(&copy));
}

TEST_F(TextFiledCursorSetTest, UndoTakesBackTheLastEdit)
{
    editField();
    // A single typed character, so one undo must give back exactly the text from SetUp().
    QTest::keyClicks(&m_field, QStringLiteral("6"));
    ASSERT_EQ(m_field.text(), QStringLiteral("123456"));
    QTest::keyClick(&m_field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_field.text(), QStringLiteral("12345"));
}

TEST_F(TextFiledCursorSetTest, AReadOnlyFieldCopiesButKeepsItsText)
{
    m_field.setReadOnly(true);
    editField();
    clipboard()->setText(QStringLiteral("ab"));
    m_field.setSelection(1, 3);
    for (Qt::Key key : {Qt::Key_X, Qt::Key_V, Qt::Key_Z}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        // Cut, paste and undo change nothing here but still count as handled, so a refused key is
        // not offered to anyone else.
        EXPECT_TRUE(m_field.performKeyEquivalent(&press));
        EXPECT_EQ(m_field.text(), QStringLiteral("12345"));
    }
    // Copies the selection made before the loop, which must therefore have survived the three
    // refused keys.
    QTest::keyClick(&m_field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard()->text(), QStringLiteral("234"));
}

TEST_F(TextFiledCursorSetTest, CtrlQPassesOnToTheApplication)
{
    editField();
    QShortcut quit(QKeySequence(Qt::CTRL | Qt::Key_Q), &m_host);
    quit.setContext(Qt::ApplicationShortcut);
    QSignalSpy fired(&quit, &QShortcut::activated);
    QTest::keyClick(&m_field, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(m_field.text(), QStringLiteral("12345"));

    // Asked directly, the field answers false, which is the answer that leaves the key to others.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(m_field.performKeyEquivalent(&press));
}

TEST_F(TextFiledCursorSetTest, CtrlShiftWClosesTheWindowAndIsNotHandled)
{
    editField();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    // The key acts and still counts as not handled: the window is closed although the answer is
    // false.
    EXPECT_FALSE(m_field.performKeyEquivalent(&press));
    EXPECT_FALSE(m_host.isVisible());

    // The first close hid the host, so it has to be shown again before the field can take the
    // focus.
    showHost();
    editField();
    m_host.keysReached.clear();
    QTest::keyClick(&m_field, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(m_host.isVisible());
    // A key press that a widget ignores goes on to its parent, so the host sees it once even
    // though the field acted on it.
    EXPECT_EQ(m_host.keysReached.size(), 1);
}

// Being edited depends on the focus, which SetUp() left on the other field; a selection set from
// code does not change that. Each key is then answered with false, and text, selection, clipboard
// and window stay as they were.
TEST_F(TextFiledCursorSetTest, AFieldNotBeingEditedHandlesNoKey)
{
    ASSERT_FALSE(m_field.isBeingEdited());
    clipboard()->setText(QStringLiteral("ab"));
    m_field.setSelection(1, 3);
    for (Qt::Key key : {Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_A, Qt::Key_Q, Qt::Key_B}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        EXPECT_FALSE(m_field.performKeyEquivalent(&press)) << key;
    }
    QKeyEvent close(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(m_field.performKeyEquivalent(&close));
    EXPECT_TRUE(m_host.isVisible());
    EXPECT_EQ(m_field.text(), QStringLiteral("12345"));
    EXPECT_EQ(m_field.selectedText(), QStringLiteral("234"));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("ab"));
}

TEST_F(TextFiledCursorSetTest, CaretIsPaintedInItsColourAndBlinksInVirtualTime)
{
    m_field.setCursorColor(QColor(255, 0, 0));
    editField();
    const QRect caret = m_field.caretRect();
    ASSERT_FALSE(caret.isEmpty());
    ASSERT_TRUE(m_field.isCaretOn());
    EXPECT_GT(countColor(picture(), caret, Qt::red), caret.height() / 2);

    // The flash time covers a whole on and off cycle, so half of it is one phase: 1000 ms would
    // give 500. Zero means that blinking is turned off, and the steps below would then not move
    // the time at all.
    const int half = QApplication::cursorFlashTime() / 2;
    ASSERT_GT(half, 0);
    m_scheduler.advance(half);
    EXPECT_FALSE(m_field.isCaretOn());
    EXPECT_EQ(countColor(picture(), m_field.rect(), Qt::red), 0);
    m_scheduler.advance(half);
    EXPECT_TRUE(m_field.isCaretOn());

    // Typing shows the caret at once, after the new character.
    m_scheduler.advance(half);
    // The advance has just put the caret in its off phase, so only the typing can turn it on
    // again.
    QTest::keyClicks(&m_field, QStringLiteral("6"));
    EXPECT_TRUE(m_field.isCaretOn());
    EXPECT_GT(m_field.caretRect().x(), caret.x());

    // Losing the focus must also end this field's blink timer, or two timers would be pending
    // below.
    m_other.setFocus();
    EXPECT_TRUE(m_field.caretRect().isEmpty());
    EXPECT_EQ(countColor(picture(), m_field.rect(), Qt::red), 0);
    EXPECT_EQ(m_scheduler.pendingTimerCount(), 1); // the other field's blink
}

// What the field is asked to repaint.
class FieldPaintRegions : public QObject
{
public:
    explicit FieldPaintRegions(QWidget *field) { field->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        // The event is only observed; returning true would keep the field from painting.
        return false;
    }
    QList<QRegion> regions;
};

// An idle field being edited repaints the caret's pixels as it blinks, not
// the whole field.
TEST_F(TextFiledCursorSetTest, ABlinkRepaintsOnlyTheCaret)
{
    editField();
    // Delivers the paints still pending from showing and focusing the field before the recorder is
    // installed, as they may cover all of it.
    QCoreApplication::processEvents();
    const QRect caret = m_field.caretRect();
    ASSERT_FALSE(caret.isEmpty());
    const FieldPaintRegions painted(&m_field);
    const int half = QApplication::cursorFlashTime() / 2;
    // Two half periods turn the caret off and on again, so both kinds of repaint are recorded.
    for (int blink = 0; blink < 2; ++blink) {
        m_scheduler.advance(half);
        QCoreApplication::processEvents();
    }
    // Without a recorded paint the loop below would pass without checking anything.
    ASSERT_FALSE(painted.regions.isEmpty());
    for (const QRegion &region : painted.regions)
        EXPECT_TRUE(caret.adjusted(-1, 0, 1, 0).contains(region.boundingRect())) << region.boundingRect().width();
    EXPECT_TRUE(m_field.isCaretOn());
}

TEST_F(TextFiledCursorSetTest, CaretWithoutColourIsTheSkinsEditCursor)
{
    for (qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        applySkin(skinID);
        editField();
        const QColor expected = skin()->colorForName(qz::kTheme_edit_cursor);
        EXPECT_GT(countColor(picture(), m_field.caretRect(), expected), m_field.caretRect().height() / 2);
        // Ends the editing, so that the next skin is tried on a field that takes the focus anew.
        m_other.setFocus();
    }
}

// The painted caret stands where a plain line edit draws its own.
TEST_F(TextFiledCursorSetTest, CaretStandsWhereQtsOwnWould)
{
    // Makes the protected cursorRect() callable from the test.
    struct PlainEdit : QLineEdit
    {
        using QLineEdit::QLineEdit;
        using QLineEdit::cursorRect;
    } plain(&m_host);
    // The same size and text, only 100 pixels lower. Columns are counted within each widget, so
    // the two can be compared directly.
    plain.setGeometry(m_field.geometry().translated(0, 100));
    plain.setText(m_field.text());
    plain.show();
    plain.setFocus();
    plain.setCursorPosition(3);
    ASSERT_TRUE(plain.hasFocus());

    // Qt's own caret blinks on a real timer: wait for its shown phase.
    int qtX = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        qtX = inkedCaretColumn(plain.grab().toImage(), plain.cursorRect());
        return qtX >= 0;
    }, 3000));

    m_field.setCursorColor(Qt::black);
    editField();
    m_field.setCursorPosition(3);
    EXPECT_EQ(m_field.caretRect().x(), qtX);
    // Searches six pixels beyond the caret on either side, so a caret painted slightly off its
    // place is found and gives a different column.
    EXPECT_EQ(inkedCaretColumn(picture(), m_field.caretRect().adjusted(-6, 0, 6, 0)), qtX);
}

TEST_F(TextFiledCursorSetTest, SelectionTakesTheSkinsColoursAtEachPaint)
{
    editField();
    m_field.setSelection(0, 5);
    EXPECT_TRUE(m_field.caretRect().isEmpty()); // no caret beside a selection
    for (qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        applySkin(skinID);
        // The grab makes the field paint, and the palette is read only afterwards because painting
        // is what brings in the skin's colours.
        const QImage image = picture();
        const QColor bg = skin()->colorForName(qz::kTheme_TextView_BgColor);
        EXPECT_EQ(m_field.palette().color(QPalette::Highlight), bg);
        EXPECT_EQ(m_field.palette().color(QPalette::HighlightedText),
                  skin()->colorForName(qz::kTheme_t_main));
        EXPECT_GT(countColor(image, m_field.rect(), bg), 20);
    }
    // Colours set on the field take precedence over the skin's. Here too the picture comes before
    // the palette is read.
    m_field.setSelBgColor(QColor(0, 200, 0));
    m_field.setSelTxtColor(QColor(0, 0, 200));
    EXPECT_GT(countColor(picture(), m_field.rect(), QColor(0, 200, 0)), 20);
    EXPECT_EQ(m_field.palette().color(QPalette::HighlightedText), QColor(0, 0, 200));
}

} // namespace
