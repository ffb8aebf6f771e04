#pragma once

#include "uikit/views/QZEditorCaret.h"

#include <QColor>
#include <QLineEdit>

class TextFiledCursorSetResponderDelegate;

// The kit's one-line edit field: caret and selection in the skin's colours
// (or the ones set here), the caret after the last character when it takes
// the focus, focus reports to its delegate, and the editing keys of
// qz::QZEditingKeys.
class TextFiledCursorSet : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextFiledCursorSet(QWidget *parent = nullptr);
    ~TextFiledCursorSet() override;

    // Invalid colours stand for the skin's: the edit cursor, the main text
    // and the text view background.
    QColor cursorColor() const { return m_cursorColor; }
    void setCursorColor(const QColor &color);
    QColor selTxtColor() const { return m_selTxtColor; }
    void setSelTxtColor(const QColor &color);
    QColor selBgColor() const { return m_selBgColor; }
    void setSelBgColor(const QColor &color);

    TextFiledCursorSetResponderDelegate *responDelegate() const { return m_responDelegate; }
    void setResponDelegate(TextFiledCursorSetResponderDelegate *delegate) { m_responDelegate = delegate; }

    // Whether the field is its window's focus widget.
    bool isBeingEdited() const;
    // The editing-key table for this field; true when the key was handled.
    bool performKeyEquivalent(QKeyEvent *event);

    // The caret as painted, in the field's coordinates; empty when it has none.
    QRect caretRect() const;
    bool isCaretOn() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool showsCaret() const;

    QColor m_cursorColor;
    QColor m_selTxtColor;
    QColor m_selBgColor;
    TextFiledCursorSetResponderDelegate *m_responDelegate = nullptr;
    qz::QZEditorCaret m_caret;
};
