/*
 * Reads and changes a widget's edges, centre and size as doubles, and centres a window on its
 * screen. The frame setters turn the wanted value into a new top-left corner or size, round it
 * once and hand it to move() or resize(). The bounds functions do the same with the scroll
 * position. Apart from centerOnScreen(), the setters need a view that is not null.
 */
#include "uikit/QZViewGeometry.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

namespace {

int qzViewGeometryPixels(double points)
{
    // Halves go away from zero: 10.5 becomes 11 and -10.5 becomes -11.
    return int(std::lround(points));
}

} // namespace

double QZViewGeometry::MinX(const QWidget *view) { return view->x(); }
// One past the last pixel, unlike QRect::right(): x 10 and width 100 give 110, not 109.
double QZViewGeometry::MaxX(const QWidget *view) { return view->x() + view->width(); }
double QZViewGeometry::MinY(const QWidget *view) { return view->y(); }
double QZViewGeometry::MaxY(const QWidget *view) { return view->y() + view->height(); }
double QZViewGeometry::CenterFrameX(const QWidget *view) { return view->x() + view->width() * 0.5; }
double QZViewGeometry::CenterFrameY(const QWidget *view) { return view->y() + view->height() * 0.5; }
double QZViewGeometry::Width(const QWidget *view) { return view->width(); }
double QZViewGeometry::Height(const QWidget *view) { return view->height(); }
QSizeF QZViewGeometry::Size(const QWidget *view) { return QSizeF(view->size()); }
QPointF QZViewGeometry::Origin(const QWidget *view) { return QPointF(view->pos()); }

void QZViewGeometry::setMinX(QWidget *view, double x)
{
    view->move(qzViewGeometryPixels(x), view->y());
}

void QZViewGeometry::setMaxX(QWidget *view, double x)
{
    view->move(qzViewGeometryPixels(x - view->width()), view->y());
}

void QZViewGeometry::setMinY(QWidget *view, double y)
{
    view->move(view->x(), qzViewGeometryPixels(y));
}

void QZViewGeometry::setMaxY(QWidget *view, double y)
{
    view->move(view->x(), qzViewGeometryPixels(y - view->height()));
}

void QZViewGeometry::setCenterFrameX(QWidget *view, double x)
{
    // With an odd width the centre can end half a pixel off: width 101 centred on 100 gives 49.5,
    // moved to 50, and CenterFrameX() then reads 100.5.
    view->move(qzViewGeometryPixels(x - view->width() * 0.5), view->y());
}

void QZViewGeometry::setCenterFrameY(QWidget *view, double y)
{
    view->move(view->x(), qzViewGeometryPixels(y - view->height() * 0.5));
}

void QZViewGeometry::setWidth(QWidget *view, double width)
{
    // Qt holds the result within the widget's minimum and maximum size.
    view->resize(qzViewGeometryPixels(width), view->height());
}

void QZViewGeometry::setHeight(QWidget *view, double height)
{
    view->resize(view->width(), qzViewGeometryPixels(height));
}

void QZViewGeometry::setSize(QWidget *view, const QSizeF &size)
{
    view->resize(qzViewGeometryPixels(size.width()), qzViewGeometryPixels(size.height()));
}

void QZViewGeometry::setOrigin(QWidget *view, const QPointF &origin)
{
    view->move(qzViewGeometryPixels(origin.x()), qzViewGeometryPixels(origin.y()));
}

QPointF QZViewGeometry::boundsOrigin(const QWidget *view)
{
    // The values are in the scroll bars' own units, which are pixels only if the area scrolls by
    // pixel.
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(view))
        return QPointF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    return QPointF(0, 0);
}

double QZViewGeometry::CenterBoundsX(const QWidget *view)
{
    return boundsOrigin(view).x() + view->width() * 0.5;
}

double QZViewGeometry::CenterBoundsY(const QWidget *view)
{
    return boundsOrigin(view).y() + view->height() * 0.5;
}

void QZViewGeometry::setCenterBoundsX(QAbstractScrollArea *view, double x)
{
    // The scroll bar clamps to its range, so a centre near either end may not be reached: width
    // 400 and x 100 ask for -100, and a bar starting at 0 stays at 0.
    view->horizontalScrollBar()->setValue(qzViewGeometryPixels(x - view->width() * 0.5));
}

void QZViewGeometry::setCenterBoundsY(QAbstractScrollArea *view, double y)
{
    view->verticalScrollBar()->setValue(qzViewGeometryPixels(y - view->height() * 0.5));
}

void QZViewGeometry::centerOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // For a window, move() places the frame's corner, title bar included, so the frame is what
    // must be centred.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
