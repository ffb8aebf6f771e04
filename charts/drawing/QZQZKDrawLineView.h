#pragma once

#include "charts/drawing/QZDrawView.h"

// The straight line (kind 3): through its two points across the chart.
class QZQZKDrawLineView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
