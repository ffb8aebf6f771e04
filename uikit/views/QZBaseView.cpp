#include "uikit/views/QZBaseView.h"

#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZViewTag.h"

#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

QZBaseView::QZBaseView(QWidget *parent)
    : QWidget(parent)
{
    qz::setViewTag(this, 0);
}

void QZBaseView::setBackgroundColor(const QColor &color)
{
    // Refilled rows set their colours on every refresh: only a change repaints.
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    update();
}

void QZBaseView::setDrawBlock(DrawBlock block)
{
    m_drawBlock = std::move(block);
    update();
}

qint64 QZBaseView::tag() const
{
    return qz::viewTag(this);
}

void QZBaseView::setTag(qint64 tag)
{
    qz::setViewTag(this, tag);
}

double QZBaseView::alphaValue() const
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

void QZBaseView::setAlpha(double alpha)
{
    // Single precision, as the fade is stored.
    const double clamped = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(clamped);
}

void QZBaseView::setSubviewFrame(QWidget *child, const QRectF &frame) const
{
    if (!child || child->parentWidget() != this)
        return;
    // Edges rounded to whole pixels; an empty frame stays empty.
    const QRectF mapped = QZFlipGeometry::toQt(frame, height(), isFlipped());
    const int left = qRound(mapped.left());
    const int top = qRound(mapped.top());
    child->setGeometry(left, top, std::max(0, qRound(mapped.right()) - left),
                       std::max(0, qRound(mapped.bottom()) - top));
}

QRectF QZBaseView::subviewFrame(const QWidget *child) const
{
    if (!child)
        return {};
    // Flipping is its own inverse.
    return QZFlipGeometry::toQt(QRectF(child->geometry()), height(), isFlipped());
}

void QZBaseView::paintEvent(QPaintEvent *event)
{
    if (!m_backgroundColor.isValid() && !m_drawBlock)
        return;
    QPainter painter(this);
    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0)
        painter.fillRect(rect(), m_backgroundColor);
    if (m_drawBlock) {
        m_paintingRegion = event->region();
        m_drawBlock(painter);
        m_paintingRegion = QRegion();
    }
}
