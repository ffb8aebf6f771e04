#pragma once

#include "charts/drawing/QZDrawView.h"

// The ellipse (kind 7): the ends of its horizontal axis, then a point whose
// height gives the vertical half-axis; dashed in units of the bar width.
class QZKDrawCycleView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
