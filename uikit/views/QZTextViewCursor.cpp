#include "uikit/views/QZTextViewCursor.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZEditingKeys.h"
#include "uikit/views/QZTextViewDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QZTextViewCursor::QZTextViewCursor(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_caret(viewport())
{
    setCursorWidth(0);
    m_caret.setRectOf([this] { return caretRect(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_caret.isRunning())
            m_caret.start();
        reportCaret();
    });
    connect(this, &QPlainTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

QZTextViewCursor::~QZTextViewCursor()
{
    // The base class may still signal while it is torn down; the caret is gone by then.
    disconnect(this, nullptr, this, nullptr);
}

void QZTextViewCursor::setCursorColor(const QColor &color)
{
    m_cursorColor = color;
    viewport()->update();
}

bool QZTextViewCursor::isBeingEdited() const
{
    return window()->focusWidget() == this;
}

bool QZTextViewCursor::performKeyEquivalent(QKeyEvent *event)
{
    return qz::QZEditingKeys::performOn(this, event, isBeingEdited());
}

bool QZTextViewCursor::event(QEvent *event)
{
    // The handled keys come back as key presses; the others go on to the
    // shortcuts.
    if (qz::QZEditingKeys::overrideShortcut(event, isBeingEdited()))
        return true;
    return QPlainTextEdit::event(event);
}

void QZTextViewCursor::keyPressEvent(QKeyEvent *event)
{
    if (!qz::QZEditingKeys::keyForEvent(event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->setAccepted(performKeyEquivalent(event));
}

void QZTextViewCursor::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    m_caret.start();
}

void QZTextViewCursor::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_caret.stop();
}

void QZTextViewCursor::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    if (m_textViewDelegate)
        m_textViewDelegate->mouseDownClick(this, event);
}

bool QZTextViewCursor::showsCaret() const
{
    return m_caret.isRunning() && (textInteractionFlags() & Qt::TextEditable)
           && !textCursor().hasSelection();
}

QRect QZTextViewCursor::caretRect() const
{
    return showsCaret() ? qz::QZEditorCaret::caretRect(cursorRect(), 0) : QRect();
}

bool QZTextViewCursor::isCaretOn() const
{
    return showsCaret() && m_caret.isOn();
}

void QZTextViewCursor::reportCaret()
{
    // Where the caret would stand, shown or not: a blink or a selection does
    // not move it.
    const QRect rect = qz::QZEditorCaret::caretRect(cursorRect(), 0);
    if (rect == m_lastCaretRect)
        return;
    m_lastCaretRect = rect;
    if (m_textViewDelegate)
        m_textViewDelegate->insertionPointInRect(rect);
}

void QZTextViewCursor::paintEvent(QPaintEvent *event)
{
    auto *skin = QZSkinThemeManager::shareSkinManager();
    qz::QZEditorCaret::applySelectionColors(this, skin->colorForName(qz::kTheme_t_main),
                                            skin->colorForName(qz::kTheme_TextView_BgColor));
    QPlainTextEdit::paintEvent(event);
    if (m_caret.isRunning())
        reportCaret();
    if (!isCaretOn())
        return;
    QPainter painter(viewport());
    m_caret.paint(painter, caretRect(), m_cursorColor);
}
