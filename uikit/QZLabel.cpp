#include "uikit/QZLabel.h"

#include "uikit/QZLabelDelegate.h"
#include "uikit/views/QZTextFieldCell.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>

QZLabel::QZLabel(QWidget *parent)
    : QZLabel(QString(), parent)
{
}

QZLabel::QZLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

QZLabel::~QZLabel() = default;

void QZLabel::setBackgroundColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_backgroundColor = color;
    update();
}

void QZLabel::setCell(std::unique_ptr<qz::QZTextFieldCell> cell)
{
    m_cell = std::move(cell);
    update();
}

bool QZLabel::becomeFirstResponder()
{
    if (m_qzDelegate)
        m_qzDelegate->qzLabelDidBecomeFirstResponder(this);
    return true;
}

void QZLabel::focusInEvent(QFocusEvent *event)
{
    // A window switch or a pop-up hands the focus back; the label had it all along.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        becomeFirstResponder();
}

QColor QZLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void QZLabel::setTextColor(const QColor &color)
{
    if (!color.isValid())
        return;
    // A refilled cell sets its colour on every refresh, and each palette
    // change walks the application's palettes: the same colour is left.
    if (color == m_textColor && palette().color(QPalette::WindowText) == color
        && palette().color(QPalette::Text) == color)
        return;
    m_textColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void QZLabel::clearTextColor()
{
    m_textColor = QColor();
    setPalette(QPalette());
}

void QZLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !m_textColor.isValid() ||
        !style()->inherits("QStyleSheetStyle"))
        return;
    if (palette().color(QPalette::WindowText) == m_textColor &&
        palette().color(QPalette::Text) == m_textColor)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, m_textColor);
    pal.setColor(QPalette::Text, m_textColor);
    setPalette(pal);
}

void QZLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

bool QZLabel::elides() const
{
    return m_elideMode != Qt::ElideNone && textFormat() != Qt::RichText && !wordWrap();
}

QRect QZLabel::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QString QZLabel::shownText() const
{
    if (!elides())
        return text();
    const QString &source = text();
    const int width = textArea().width();
    const QFont &labelFont = font();
    const int dpi = logicalDpiY();
    if (m_elided.width != width || m_elided.mode != m_elideMode || m_elided.dpi != dpi
        || m_elided.source != source || m_elided.font != labelFont) {
        m_elided.shown = fontMetrics().elidedText(source, m_elideMode, width);
        m_elided.source = source;
        m_elided.font = labelFont;
        m_elided.dpi = dpi;
        m_elided.width = width;
        m_elided.mode = m_elideMode;
    }
    return m_elided.shown;
}

void QZLabel::paintEvent(QPaintEvent *event)
{
    if (m_backgroundColor.alpha() > 0 || m_cell) {
        QPainter painter(this);
        if (m_backgroundColor.alpha() > 0)
            painter.fillRect(rect(), m_backgroundColor);
        if (m_cell) {
            m_cell->drawInteriorWithFrame(painter, textArea(), *this);
            return;
        }
    }
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, textArea(), int(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}
