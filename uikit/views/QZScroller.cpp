/*
 * Paints a knob whose opacity, m_alpha, carries the show-and-fade behaviour. A value change sets
 * it to 1 and starts the 1.5 s timer, whose end calls fadeOut for a 300 ms animation to 0. In the
 * overlay style, entering the bar cancels that timer and leaving it fades at once. In the legacy
 * style fadeOut does nothing and the knob is painted at full opacity. Alpha changes go through
 * setAlphaNow or animateAlpha, which also record the target and the duration.
 */
#include "uikit/views/QZScroller.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZScheduler.h"
#include "uikit/views/QZScrollerKnob.h"
#include "uikit/views/QZScrollerProxyStyle.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <QVariantAnimation>

QZScroller::QZScroller(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("horizontalScroller")
                                                : QStringLiteral("verticalScroller"));
    // Moves without a button keep an overlay knob shown.
    setMouseTracking(true);
    setStyle(qz::QZScrollerProxyStyle::shared());
}

QZScroller::~QZScroller()
{
    cancelFadeOut();
}

// The area owns each new bar and deletes the one it replaces.
void QZScroller::install(QAbstractScrollArea *area)
{
    area->setHorizontalScrollBar(new QZScroller(Qt::Horizontal));
    area->setVerticalScrollBar(new QZScroller(Qt::Vertical));
}

void QZScroller::setBarColor(const QColor &color)
{
    m_barColor = color;
    update();
}

void QZScroller::setSlotColor(const QColor &color)
{
    m_slotColor = color;
    update();
}

void QZScroller::setScrollerWidthInVertical(double width)
{
    m_scrollerWidthInVertical = width;
    update();
}

QColor QZScroller::effectiveBarColor() const
{
    if (m_barColor.isValid())
        return m_barColor;
    return QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_src_nor);
}

QColor QZScroller::effectiveSlotColor() const
{
    if (m_slotColor.isValid())
        return m_slotColor;
    return QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_src_over);
}

bool QZScroller::shouldShowSlop() const
{
    return !qz::QZScrollerProxyStyle::isInOverlayScrollView(this);
}

bool QZScroller::isFadeOutPending() const
{
    return m_fadeOutTimer && m_fadeOutTimer->isValid();
}

QRectF QZScroller::knobRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect part = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    return qz::QZScrollerKnob::knobRect(QRectF(part), m_scrollerWidthInVertical);
}

void QZScroller::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The slot covers every part of the bar: arrows, pages and the knob's track.
    if (shouldShowSlop())
        painter.fillRect(rect(), effectiveSlotColor());
    // Nothing to scroll: a legacy bar keeps its slot but shows no knob.
    if (maximum() <= minimum())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(shouldShowSlop() ? 1.0 : m_alpha);
    const double radius = qz::QZScrollerKnob::cornerRadius(m_scrollerWidthInVertical);
    QPainterPath knob;
    knob.addRoundedRect(knobRect(), radius, radius);
    painter.fillPath(knob, effectiveBarColor());
}

void QZScroller::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);
    // Range and step changes do not wake a faded knob.
    if (change != SliderValueChange)
        return;
    setAlphaNow(1);
    cancelFadeOut();
    scheduleFadeOut();
}

void QZScroller::enterEvent(QEnterEvent *event)
{
    QScrollBar::enterEvent(event);
    if (!isOverlay())
        return;
    animateAlpha(1, kFadeInMs);
    cancelFadeOut();
}

void QZScroller::leaveEvent(QEvent *event)
{
    QScrollBar::leaveEvent(event);
    fadeOut();
}

void QZScroller::mouseMoveEvent(QMouseEvent *event)
{
    QScrollBar::mouseMoveEvent(event);
    // Stops a running fade too, so a knob fading under the pointer is back at full opacity on the
    // next move.
    setAlphaNow(1);
}

void QZScroller::fadeOut()
{
    if (!isOverlay())
        return;
    animateAlpha(0, kFadeOutMs);
}

void QZScroller::scrollerStyleDidChange()
{
    // A timer left from before the change would cut the new showing short.
    cancelFadeOut();
    setAlphaNow(1);
    // Overlay scrollers show when they appear, then fade like after a move.
    if (isOverlay())
        scheduleFadeOut();
}

void QZScroller::setAlphaNow(double alpha)
{
    // A running fade would overwrite the alpha at its next step.
    if (m_fade)
        m_fade->stop();
    m_fadeDuration = 0;
    m_targetAlpha = alpha;
    if (m_alpha != alpha) {
        m_alpha = alpha;
        update();
    }
}

void QZScroller::animateAlpha(double alpha, int durationMs)
{
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_alpha = value.toDouble();
            update();
        });
    }
    m_fade->stop();
    m_targetAlpha = alpha;
    m_fadeDuration = durationMs;
    // Already there, so no animation runs, though the target and duration above are still
    // recorded.
    if (m_alpha == alpha)
        return;
    m_fade->setDuration(durationMs);
    // Starting from the present alpha keeps a reversal smooth: a fade-out caught at 0.4 goes from
    // 0.4 to 1 in the 100 ms of a fade-in.
    m_fade->setStartValue(m_alpha);
    m_fade->setEndValue(alpha);
    m_fade->start();
}

void QZScroller::cancelFadeOut()
{
    if (m_fadeOutTimer)
        m_fadeOutTimer->invalidate();
    m_fadeOutTimer.reset();
}

// Call cancelFadeOut first, as both callers do: the assignment replaces the pointer without
// invalidating the earlier timer, which could then still fire too early.
void QZScroller::scheduleFadeOut()
{
    QPointer<QZScroller> guard(this);
    m_fadeOutTimer = QZScheduler::shared()->scheduleTimer(kFadeOutDelayMs, false, [guard] {
        if (guard)
            guard->fadeOut();
    });
}
