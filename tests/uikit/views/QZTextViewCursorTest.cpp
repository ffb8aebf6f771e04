/*
 * Drives a text view through focus, caret moves, key presses and clicks, and checks what it
 * reports, edits and paints. The fixture puts two views in one host window and gives the focus to
 * the second, so a test must call editView() before the first one takes keys. A recorder installed
 * as the delegate collects caret rectangles and the last click. Caret blinking is stepped by
 * advancing m_scheduler, while the plain Qt edit used for comparison blinks in real time.
 */
#include "tests/uikit/views/QZEditorTestFixture.h"

#include "common/QZThemeKeys.h"
#include "uikit/views/QZTextViewCursor.h"
#include "uikit/views/QZTextViewDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextBlock>

namespace {

// Notes what the view tells its delegate. Caret rectangles pile up until editView() clears them,
// while a click overwrites the one before.
class TextViewRecorder : public QZTextViewDelegate
{
public:
    void insertionPointInRect(const QRect &rect) override { caretRects.append(rect); }
    void mouseDownClick(QZTextViewCursor *view, QMouseEvent *event) override
    {
        clickedView = view;
        clickButton = event->button();
        // Read during the callback, so it shows whether the view had already moved its caret by
        // then.
        cursorAtClick = view->textCursor().position();
    }

    QList<QRect> caretRects;
    QZTextViewCursor *clickedView = nullptr;
    Qt::MouseButton clickButton = Qt::NoButton;
    // No text position is negative, so -1 means that no click has arrived.
    int cursorAtClick = -1;
};

class QZTextViewCursorTest : public QZEditorFixture
{
protected:
    void SetUp() override
    {
        QZEditorFixture::SetUp();
        m_view.setObjectName(QStringLiteral("notes"));
        m_other.setObjectName(QStringLiteral("other"));
        m_view.setGeometry(10, 10, 240, 120);
        m_other.setGeometry(10, 140, 240, 40);
        m_view.setPlainText(QStringLiteral("first line\nsecond line"));
        m_view.setTextViewDelegate(&m_recorder);
        showHost();
        // Focus starts in the other view, which leaves m_view not being edited at the start of a
        // test.
        m_other.setFocus();
    }

    // Clearing comes after the focus change, so a caret report caused by gaining focus is not
    // counted by the test.
    void editView()
    {
        m_view.setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(m_view.isBeingEdited());
        m_recorder.caretRects.clear();
    }

    // textCursor() returns a copy, so the move has no effect on the view until setTextCursor()
    // puts it back.
    void moveCursor(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor)
    {
        QTextCursor cursor = m_view.textCursor();
        cursor.movePosition(op, mode);
        m_view.setTextCursor(cursor);
    }

    QImage picture() { return m_view.viewport()->grab().toImage(); }

    // Declared before the views and so destroyed after them, because m_view is given a pointer to
    // it. The views in turn go before the inherited m_host, their parent, and so drop out of its
    // child list before it could delete them.
    TextViewRecorder m_recorder;
    QZTextViewCursor m_view{&m_host};
    QZTextViewCursor m_other{&m_host};
};

TEST_F(QZTextViewCursorTest, ReportsTheCaretOncePerMoveNotPerBlink)
{
    editView();
    moveCursor(QTextCursor::End);
    ASSERT_EQ(m_recorder.caretRects.size(), 1);
    const QRect atEnd = m_recorder.caretRects.last();
    EXPECT_EQ(atEnd, m_view.caretRect());
    EXPECT_EQ(m_view.lastCaretRect(), atEnd);

    // cursorFlashTime() covers one shown and one hidden phase, so half of it is a single phase.
    // Five steps with a repaint after each cross both phases several times.
    const int half = QApplication::cursorFlashTime() / 2;
    for (int i = 0; i < 5; ++i) {
        m_scheduler.advance(half);
        picture();
    }
    EXPECT_EQ(m_recorder.caretRects.size(), 1);

    // A move that lands where the caret is reports nothing.
    moveCursor(QTextCursor::End);
    EXPECT_EQ(m_recorder.caretRects.size(), 1);

    // Going up from the second line must lower y, and the step left after it must lower x compared
    // with the second report, the one at index 1.
    QTest::keyClick(&m_view, Qt::Key_Up);
    ASSERT_EQ(m_recorder.caretRects.size(), 2);
    EXPECT_LT(m_recorder.caretRects.last().y(), atEnd.y());
    QTest::keyClick(&m_view, Qt::Key_Left);
    ASSERT_EQ(m_recorder.caretRects.size(), 3);
    EXPECT_LT(m_recorder.caretRects.last().x(), m_recorder.caretRects.at(1).x());
}

struct ViewKeyCase
{
    const char *name;
    Qt::Key key;
    QString expectedText;
    QString expectedSelection;
    QString expectedClipboard;
};

// The keys act on the view's own text, not on a stand-in that holds none.
TEST_F(QZTextViewCursorTest, EditingKeysActOnTheTextViewItself)
{
    // Each case starts with "first" selected. Cutting it leaves " line" on the first line, and
    // pasting "ab" over it gives "ab line". Qt's selectedText() marks a line break with a
    // paragraph separator instead of a newline, hence the odd expected text for select all.
    const QString all = QStringLiteral("first line\nsecond line");
    const std::vector<ViewKeyCase> cases = {
        {"copy", Qt::Key_C, all, QStringLiteral("first"), QStringLiteral("first")},
        {"cut", Qt::Key_X, QStringLiteral(" line\nsecond line"), QString(), QStringLiteral("first")},
        {"paste", Qt::Key_V, QStringLiteral("ab line\nsecond line"), QString(), QStringLiteral("ab")},
        {"select all", Qt::Key_A, all, QStringLiteral("first line") + QChar::ParagraphSeparator
                                           + QStringLiteral("second line"),
         QStringLiteral("ab")},
    };
    // A rival for the same keys on the host window. It would fire if the view let Ctrl+A through
    // to the shortcut system.
    QShortcut spy(QKeySequence(Qt::CTRL | Qt::Key_A), &m_host);
    QSignalSpy shortcutFired(&spy, &QShortcut::activated);
    for (const ViewKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so the "ab" expected after select all proves that the clipboard was
        // left alone.
        clipboard()->setText(QStringLiteral("ab"));
        m_view.setPlainText(all);
        editView();
        moveCursor(QTextCursor::Start);
        moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        // Emptied just before the key is sent, so anything found afterwards is this key passing
        // through to the host.
        m_host.keysReached.clear();
        QTest::keyClick(&m_view, c.key, Qt::ControlModifier);
        EXPECT_EQ(m_view.toPlainText(), c.expectedText);
        EXPECT_EQ(m_view.textCursor().selectedText(), c.expectedSelection);
        EXPECT_EQ(clipboard()->text(), c.expectedClipboard);
        EXPECT_TRUE(m_host.keysReached.isEmpty());
    }
    EXPECT_EQ(shortcutFired.count(), 0);

    // Relies on the last case having left the whole text selected: typing replaces it all, and a
    // single undo must bring both lines back.
    QTest::keyClicks(&m_view, QStringLiteral("x"));
    ASSERT_EQ(m_view.toPlainText(), QStringLiteral("x"));
    QTest::keyClick(&m_view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_view.toPlainText(), all);

    // Called directly, the method answers true for a key it handled. The close key in the next
    // test answers false even though it acts.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(m_view.performKeyEquivalent(&selectAll));
}

TEST_F(QZTextViewCursorTest, QuitPassesOnAndCloseShutsTheWindowUnhandled)
{
    editView();
    QShortcut quit(QKeySequence(Qt::CTRL | Qt::Key_Q), &m_host);
    quit.setContext(Qt::ApplicationShortcut);
    QSignalSpy fired(&quit, &QShortcut::activated);
    QTest::keyClick(&m_view, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fired.count(), 1);

    // The event goes straight to the method, so the host can only have been closed by the view
    // itself.
    QKeyEvent close(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(m_view.performKeyEquivalent(&close));
    EXPECT_FALSE(m_host.isVisible());
}

TEST_F(QZTextViewCursorTest, AViewNotBeingEditedHandlesNoKey)
{
    ASSERT_FALSE(m_view.isBeingEdited());
    // The same kinds of key as above, sent while m_other holds the focus. Even the close key must
    // then leave the window open and the text untouched.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_A, Qt::Key_Q}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        EXPECT_FALSE(m_view.performKeyEquivalent(&press)) << key;
    }
    QKeyEvent close(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(m_view.performKeyEquivalent(&close));
    EXPECT_TRUE(m_host.isVisible());
    EXPECT_EQ(m_view.toPlainText(), QStringLiteral("first line\nsecond line"));
}

TEST_F(QZTextViewCursorTest, AClickIsReportedAfterTheViewHandledIt)
{
    // Block 1 is the second line, and its start is position 11: ten characters and the line break.
    // The caret was at 0 before, so reading 11 in the callback shows that the click had already
    // been handled.
    const QRect secondLine = m_view.cursorRect(QTextCursor(m_view.document()->findBlockByNumber(1)));
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, secondLine.center() + QPoint(1, 0));
    EXPECT_EQ(m_recorder.clickedView, &m_view);
    EXPECT_EQ(m_recorder.clickButton, Qt::LeftButton);
    EXPECT_EQ(m_recorder.cursorAtClick, m_view.document()->findBlockByNumber(1).position());
}

// The painted caret stands where a plain text edit draws its own.
TEST_F(QZTextViewCursorTest, CaretStandsWhereQtsOwnWould)
{
    QPlainTextEdit plain(&m_host);
    // The same place and the same text make the x values of the two widgets comparable.
    plain.setGeometry(m_view.geometry());
    plain.setPlainText(m_view.toPlainText());
    m_view.hide();
    plain.show();
    plain.setFocus();
    QTextCursor at(plain.document());
    // Position 14 is three characters into the second line, which starts at 11.
    at.setPosition(14);
    plain.setTextCursor(at);
    // Qt's own caret blinks on a real timer: wait for its shown phase.
    int qtX = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Searching 6 pixels to each side finds a caret that is slightly off, so a wrong column
        // shows up as a number and not just as a miss.
        const QRect area = plain.cursorRect().adjusted(-6, 0, 6, 0);
        qtX = inkedCaretColumn(plain.viewport()->grab().toImage(), area);
        return qtX >= 0;
    }, 3000));

    plain.hide();
    m_view.show();
    m_view.setCursorColor(Qt::black);
    editView();
    at = QTextCursor(m_view.document());
    at.setPosition(14);
    m_view.setTextCursor(at);
    EXPECT_EQ(m_view.caretRect().x(), qtX);
    EXPECT_EQ(inkedCaretColumn(picture(), m_view.caretRect().adjusted(-6, 0, 6, 0)), qtX);
}

TEST_F(QZTextViewCursorTest, CaretAndSelectionInTheSkinsColours)
{
    for (qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        applySkin(skinID);
        editView();
        moveCursor(QTextCursor::End);
        ASSERT_TRUE(m_view.isCaretOn());
        const QRect caret = m_view.caretRect();
        // Asking for more than half the height leaves room for a few pixels in other shades. A
        // caret 16 high needs at least 9 matching ones.
        EXPECT_GT(countColor(picture(), caret, skin()->colorForName(qz::kTheme_edit_cursor)),
                  caret.height() / 2);

        moveCursor(QTextCursor::StartOfLine, QTextCursor::KeepAnchor);
        // While text is selected there is no caret, and its rectangle is empty.
        EXPECT_TRUE(m_view.caretRect().isEmpty());
        const QColor bg = skin()->colorForName(qz::kTheme_TextView_BgColor);
        EXPECT_GT(countColor(picture(), m_view.viewport()->rect(), bg), 20);
        EXPECT_EQ(m_view.palette().color(QPalette::HighlightedText), skin()->colorForName(qz::kTheme_t_main));
        // Taking the focus away makes editView() start a new edit under the next skin.
        m_other.setFocus();
    }

    m_view.setCursorColor(QColor(255, 0, 0));
    editView();
    moveCursor(QTextCursor::End);
    EXPECT_GT(countColor(picture(), m_view.caretRect(), Qt::red), m_view.caretRect().height() / 2);
    // One phase later the caret is hidden, so none of its red may be left in the viewport.
    m_scheduler.advance(QApplication::cursorFlashTime() / 2);
    EXPECT_EQ(countColor(picture(), m_view.viewport()->rect(), Qt::red), 0);
}

} // namespace
