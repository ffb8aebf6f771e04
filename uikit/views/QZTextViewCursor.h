#pragma once

#include "uikit/views/QZEditorCaret.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QRect>

class QZTextViewDelegate;

// The kit's multi-line editor: caret and selection in the skin's colours, the
// editing keys of qz::QZEditingKeys acting on the text itself, and reports of
// caret moves and clicks to its delegate.
class QZTextViewCursor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit QZTextViewCursor(QWidget *parent = nullptr);
    ~QZTextViewCursor() override;

    // Invalid stands for the skin's edit-cursor colour.
    QColor cursorColor() const { return m_cursorColor; }
    void setCursorColor(const QColor &color);

    QZTextViewDelegate *textViewDelegate() const { return m_textViewDelegate; }
    void setTextViewDelegate(QZTextViewDelegate *delegate) { m_textViewDelegate = delegate; }

    // Whether the view is its window's focus widget.
    bool isBeingEdited() const;
    // The editing-key table for this view; true when the key was handled.
    bool performKeyEquivalent(QKeyEvent *event);

    // The caret as painted, in viewport coordinates; empty when it has none.
    QRect caretRect() const;
    bool isCaretOn() const;
    // The caret rectangle last reported; empty at first.
    QRect lastCaretRect() const { return m_lastCaretRect; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool showsCaret() const;
    void reportCaret();

    QColor m_cursorColor;
    QZTextViewDelegate *m_textViewDelegate = nullptr;
    QRect m_lastCaretRect;
    qz::QZEditorCaret m_caret;
};
