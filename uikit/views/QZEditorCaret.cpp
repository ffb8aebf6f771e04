#include "uikit/views/QZEditorCaret.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZScheduler.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QRegion>
#include <QWidget>

namespace qz {

namespace {

class QZNoCaretProxyStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QZEditorCaret::QZEditorCaret(QWidget *surface)
    : m_surface(surface)
{
}

QZEditorCaret::~QZEditorCaret()
{
    if (m_timer)
        m_timer->invalidate();
}

void QZEditorCaret::start()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    m_running = true;
    m_on = true;
    // The flash time is a whole on-off cycle; 0 or less means no blinking.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        QPointer<QWidget> surface = m_surface;
        m_timer = QZScheduler::shared()->scheduleTimer(flash / 2, true, [this, surface] {
            if (surface)
                blink();
        });
    }
    if (m_surface)
        m_surface->update();
}

void QZEditorCaret::stop()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    m_running = false;
    m_on = false;
    if (m_surface)
        m_surface->update();
}

void QZEditorCaret::blink()
{
    m_on = !m_on;
    if (!m_surface)
        return;
    const QRect caret = m_rectOf ? m_rectOf() : QRect();
    if (caret.isEmpty()) {
        m_surface->update();
        return;
    }
    QRegion dirty(caret.adjusted(-1, 0, 1, 0));
    if (!m_painted.isEmpty() && m_painted != caret)
        dirty += m_painted.adjusted(-1, 0, 1, 0);
    m_surface->update(dirty);
}

QRect QZEditorCaret::caretRect(const QRect &cursorRect, int leftPadding)
{
    if (cursorRect.height() <= 0)
        return {};
    return QRect(cursorRect.x() + leftPadding, cursorRect.y(), 1, cursorRect.height());
}

QColor QZEditorCaret::caretColor(const QColor &color)
{
    if (color.isValid())
        return color;
    return QZSkinThemeManager::shareSkinManager()->colorForName(kTheme_edit_cursor);
}

void QZEditorCaret::paint(QPainter &painter, const QRect &caret, const QColor &color) const
{
    if (isOn() && !caret.isEmpty()) {
        painter.fillRect(caret, caretColor(color));
        m_painted = caret;
    }
}

void QZEditorCaret::applySelectionColors(QWidget *widget, const QColor &text,
                                         const QColor &background)
{
    QPalette pal = widget->palette();
    if (pal.color(QPalette::Active, QPalette::Highlight) == background
        && pal.color(QPalette::Inactive, QPalette::Highlight) == background
        && pal.color(QPalette::Active, QPalette::HighlightedText) == text
        && pal.color(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    pal.setColor(QPalette::Highlight, background);
    pal.setColor(QPalette::HighlightedText, text);
    widget->setPalette(pal);
}

QStyle *QZEditorCaret::noCaretStyle()
{
    static QPointer<QProxyStyle> style;
    if (!style) {
        style = new QZNoCaretProxyStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace qz
