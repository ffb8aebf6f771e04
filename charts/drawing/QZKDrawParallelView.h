#pragma once

#include "charts/drawing/QZDrawView.h"

// The parallel lines (kind 5): points 1 and 2 give the direction, point 3 the
// second line; both run across the chart.
class QZKDrawParallelView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
