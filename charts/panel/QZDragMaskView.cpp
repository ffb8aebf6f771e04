#include "charts/panel/QZDragMaskView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

QZDragMaskView::QZDragMaskView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dragMaskView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::CrossCursor);
    m_lineColor = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_kinterval_item_dashline);
}

QRectF QZDragMaskView::rectBetween(QPointF begin, QPointF at)
{
    return QRectF(std::min(at.x(), begin.x()), std::min(at.y(), begin.y()), std::abs(begin.x() - at.x()),
                  std::abs(begin.y() - at.y()));
}

void QZDragMaskView::clearn()
{
    m_dragRect = QRectF();
    m_pressed = false;
    update();
}

void QZDragMaskView::paintEvent(QPaintEvent *event)
{
    (void)event;
    if (m_dragRect.isNull())
        return;
    QPainter p(this);
    QPen dash(m_lineColor.isValid() ? m_lineColor : QColor(Qt::yellow), 1.0);
    dash.setDashPattern({4.0, 4.0});
    dash.setDashOffset(1.0);
    p.setPen(dash);
    p.drawRect(m_dragRect);
}

void QZDragMaskView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_beginPoint = event->position();
    m_dragRect = QRectF(m_beginPoint, QSizeF(0, 0));
    event->accept();
}

void QZDragMaskView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_dragRect = rectBetween(m_beginPoint, event->position());
    update();
    event->accept();
}

void QZDragMaskView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    m_dragRect = rectBetween(m_beginPoint, event->position());
    event->accept();
    const QRectF finished = m_dragRect;
    if (m_delegate)
        m_delegate->dragMaskViewDidDraggedFinish(this, finished);
}
