/*
 * Paints a rounded frame, cuts the window to the same shape and reports pointer and key events to
 * a delegate. One path serves both the fill and the mask, so a change to the corners or the size
 * must go through shapeChanged to keep them alike. Shapes and reported points are y up, while Qt's
 * events and masks are y down, so each crossing between the two needs a flip.
 */
#include "uikit/views/RoundWindowFrameView.h"

#include "common/QZRoundedRectangle.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/TableDetectionDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

RoundWindowFrameView::RoundWindowFrameView(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("roundWindowFrameView"));
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    // Key releases reach the view only while it has the focus.
    setFocusPolicy(Qt::StrongFocus);
}

void RoundWindowFrameView::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void RoundWindowFrameView::setAllCornersRounded(bool rounded)
{
    m_allCornersRounded = rounded;
    shapeChanged();
}

void RoundWindowFrameView::setIsSubmenuOnSide(qint32 side)
{
    m_isSubmenu = true;
    m_submenuSide = side;
    shapeChanged();
}

// All corners wins over the submenu setting. Side 1 leaves the top left corner square and side 0
// the top right; another side value rounds just the lower two, as for a plain menu.
int RoundWindowFrameView::cornerMask() const
{
    using R = QZRoundedRectangle;
    if (m_allCornersRounded)
        return R::AllCorners;
    if (m_isSubmenu && m_submenuSide == 1)
        return R::BottomLeft | R::TopRight | R::BottomRight;
    if (m_isSubmenu && m_submenuSide == 0)
        return R::TopLeft | R::BottomLeft | R::BottomRight;
    return R::BottomLeft | R::BottomRight;
}

QPainterPath RoundWindowFrameView::shapePath() const
{
    return QZRoundedRectangle::bezierPathWithRoundedRect(QRectF(0, 0, width(), height()), kCornerRadius,
                                                         cornerMask());
}

// Repaints and renews the window's mask. An empty view leaves the mask alone; the resize event
// calls this again once there is a size.
void RoundWindowFrameView::shapeChanged()
{
    update();
    QWidget *win = window();
    if (!win || width() <= 0 || height() <= 0)
        return;
    // The path is y up; the mask is in Qt's measure of the window.
    QTransform toQt;
    // The scale acts on a point first and the translation second, so y becomes height - y: at a
    // height of 100, 10 maps to 90.
    toQt.translate(0, height());
    toQt.scale(1, -1);
    const QPolygon outline = toQt.map(shapePath()).toFillPolygon().toPolygon();
    QRegion region(outline);
    // The mask belongs to the window, so the view's offset within it has to be added.
    if (win != this)
        region.translate(mapTo(win, QPoint(0, 0)));
    win->setMask(region);
}

void RoundWindowFrameView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same flip as for the mask; without it the rounded lower corners would be painted at the
    // top.
    painter.translate(0, height());
    painter.scale(1, -1);
    painter.fillPath(shapePath(), m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
}

void RoundWindowFrameView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    shapeChanged();
}

QPointF RoundWindowFrameView::windowPoint(const QPointF &windowQtPoint) const
{
    const QWidget *win = window();
    // The flip uses the window's height, not the view's, because the points are measured from the
    // window's bottom.
    return QZFlipGeometry::toQt(windowQtPoint, win ? win->height() : height(), false);
}

void RoundWindowFrameView::pointerMovedInWindow(const QPointF &windowQtPoint)
{
    if (!m_tableDelegate)
        return;
    const QWidget *win = window();
    const QPointF p = windowPoint(windowQtPoint);
    const QPointF origin = win && win != this ? QPointF(mapTo(win, QPoint(0, 0))) : QPointF(0, 0);
    // The view's rectangle goes through the same conversion as the point, so the two can be
    // compared.
    const QRectF frame = QZFlipGeometry::toQt(QRectF(origin, QSizeF(size())), win ? win->height() : height(),
                                              false);
    // The right and bottom edges are exclusive here, and the test below is strict, so a point
    // exactly on the right edge reports nothing.
    if (p.x() >= frame.left() && p.x() < frame.right() && p.y() >= frame.top() && p.y() < frame.bottom())
        m_tableDelegate->mouseMovedIntoLocation(p);
    else if (p.x() < frame.left() || p.x() > frame.right())
        m_tableDelegate->mouseMovedOutOfViewToLoc(p);
    // Outside only above or below: nothing, so the menu keeps its row.
}

void RoundWindowFrameView::mouseDownInTableViewWithEvent(QMouseEvent *event)
{
    if (!m_tableDelegate || !event)
        return;
    // From the screen point: a press on a submenu that reaches it through the
    // pop-up holding the pointer carries that pop-up's window position.
    const QWidget *win = window();
    const QPointF p =
        windowPoint(win ? win->mapFromGlobal(event->globalPosition()) : event->scenePosition());
    // Points on or beyond the window's left or bottom edge are dropped; there is no upper limit
    // here.
    if (p.x() > 0 && p.y() > 0)
        m_tableDelegate->mouseDownAtLocation(p);
}

void RoundWindowFrameView::mouseMoveEvent(QMouseEvent *event)
{
    // For a widget the scene position is the position in its window, which is what the call
    // expects.
    pointerMovedInWindow(event->scenePosition());
    QZBaseView::mouseMoveEvent(event);
}

void RoundWindowFrameView::enterEvent(QEnterEvent *event)
{
    QZBaseView::enterEvent(event);
    if (m_tableDelegate)
        m_tableDelegate->roundWindowViewMouseEntered(this, event);
}

void RoundWindowFrameView::leaveEvent(QEvent *event)
{
    QZBaseView::leaveEvent(event);
    if (m_tableDelegate)
        m_tableDelegate->roundWindowViewMouseExited(this, event);
}

void RoundWindowFrameView::keyReleaseEvent(QKeyEvent *event)
{
    // Escape is also recognised by its character, code 27, when the key code differs.
    if (m_tableDelegate && (event->key() == Qt::Key_Escape || event->text().startsWith(QChar(27))))
        m_tableDelegate->escapeKeyPressed();
    else if (m_tableDelegate && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        m_tableDelegate->returnKeyPressed();
    QZBaseView::keyReleaseEvent(event);
}
