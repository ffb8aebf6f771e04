#pragma once

#include <QPointF>
#include <QSizeF>

class QAbstractScrollArea;
class QWidget;

// Frame shortcuts for any widget: the frame is its geometry in its parent's
// coordinates (top-left origin, y down). Values are in points; Qt keeps whole
// pixels, so setters round.
class QZViewGeometry
{
public:
    QZViewGeometry() = delete;

    static double MinX(const QWidget *view);
    static double MaxX(const QWidget *view);
    static double MinY(const QWidget *view);
    static double MaxY(const QWidget *view);
    static double CenterFrameX(const QWidget *view);
    static double CenterFrameY(const QWidget *view);
    static double Width(const QWidget *view);
    static double Height(const QWidget *view);
    static QSizeF Size(const QWidget *view);
    static QPointF Origin(const QWidget *view);

    // Each keeps the size (or the origin) and moves only what it names.
    static void setMinX(QWidget *view, double x);
    static void setMaxX(QWidget *view, double x);
    static void setMinY(QWidget *view, double y);
    static void setMaxY(QWidget *view, double y);
    static void setCenterFrameX(QWidget *view, double x);
    static void setCenterFrameY(QWidget *view, double y);
    static void setWidth(QWidget *view, double width);
    static void setHeight(QWidget *view, double height);
    static void setSize(QWidget *view, const QSizeF &size);
    static void setOrigin(QWidget *view, const QPointF &origin);
    // Moves a window so its frame stands in the middle of its screen's
    // usable area (the primary screen's when it has none yet).
    static void centerOnScreen(QWidget *window);

    // The bounds origin is the scroll position for a scroll area and (0, 0)
    // for any other widget; the centre adds half the frame's width or height.
    static QPointF boundsOrigin(const QWidget *view);
    static double CenterBoundsX(const QWidget *view);
    static double CenterBoundsY(const QWidget *view);
    // Only a scroll area has a bounds origin that moves: these scroll it.
    static void setCenterBoundsX(QAbstractScrollArea *view, double x);
    static void setCenterBoundsY(QAbstractScrollArea *view, double y);
};
