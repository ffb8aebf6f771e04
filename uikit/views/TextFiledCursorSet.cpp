#include "uikit/views/TextFiledCursorSet.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZEditingKeys.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Window switches and pop-ups take Qt's focus for a moment; the field stays
// the one being edited, so its caret and its delegate are left alone.
bool fieldFocusMoves(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

TextFiledCursorSet::TextFiledCursorSet(QWidget *parent)
    : QLineEdit(parent)
    , m_caret(this)
{
    setStyle(qz::QZEditorCaret::noCaretStyle());
    m_caret.setRectOf([this] { return caretRect(); });
    // Typing and moving show the caret at once, as a blinking caret does.
    auto restart = [this] {
        if (m_caret.isRunning())
            m_caret.start();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, restart);
    connect(this, &QLineEdit::textChanged, this, restart);
    connect(this, &QLineEdit::selectionChanged, this, qOverload<>(&QWidget::update));
}

TextFiledCursorSet::~TextFiledCursorSet()
{
    // The base class may still signal while it is torn down; the caret is gone by then.
    disconnect(this, nullptr, this, nullptr);
}

void TextFiledCursorSet::setCursorColor(const QColor &color)
{
    m_cursorColor = color;
    update();
}

void TextFiledCursorSet::setSelTxtColor(const QColor &color)
{
    m_selTxtColor = color;
    update();
}

void TextFiledCursorSet::setSelBgColor(const QColor &color)
{
    m_selBgColor = color;
    update();
}

bool TextFiledCursorSet::isBeingEdited() const
{
    return window()->focusWidget() == this;
}

bool TextFiledCursorSet::performKeyEquivalent(QKeyEvent *event)
{
    return qz::QZEditingKeys::performOn(this, event, isBeingEdited());
}

bool TextFiledCursorSet::event(QEvent *event)
{
    // The handled keys come back as key presses; the others go on to the
    // shortcuts.
    if (qz::QZEditingKeys::overrideShortcut(event, isBeingEdited()))
        return true;
    return QLineEdit::event(event);
}

void TextFiledCursorSet::keyPressEvent(QKeyEvent *event)
{
    if (!qz::QZEditingKeys::keyForEvent(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->setAccepted(performKeyEquivalent(event));
}

void TextFiledCursorSet::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    m_caret.start();
    if (!fieldFocusMoves(event))
        return;
    setCursorPosition(int(text().size()));
    deselect();
    if (m_responDelegate)
        m_responDelegate->txtFieldDidBecomeFirstResponder(this);
}

void TextFiledCursorSet::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_caret.stop();
    if (fieldFocusMoves(event) && m_responDelegate)
        m_responDelegate->txtFieldDidResignFirstResponder(this);
}

bool TextFiledCursorSet::showsCaret() const
{
    return m_caret.isRunning() && !isReadOnly() && !hasSelectedText();
}

QRect TextFiledCursorSet::caretRect() const
{
    // QLineEdit's cursor rectangle starts 5 px left of the caret.
    return showsCaret() ? qz::QZEditorCaret::caretRect(cursorRect(), 5) : QRect();
}

bool TextFiledCursorSet::isCaretOn() const
{
    return showsCaret() && m_caret.isOn();
}

void TextFiledCursorSet::paintEvent(QPaintEvent *event)
{
    auto *skin = QZSkinThemeManager::shareSkinManager();
    qz::QZEditorCaret::applySelectionColors(
        this, m_selTxtColor.isValid() ? m_selTxtColor : skin->colorForName(qz::kTheme_t_main),
        m_selBgColor.isValid() ? m_selBgColor : skin->colorForName(qz::kTheme_TextView_BgColor));
    QLineEdit::paintEvent(event);
    if (!isCaretOn())
        return;
    QPainter painter(this);
    m_caret.paint(painter, caretRect(), m_cursorColor);
}
