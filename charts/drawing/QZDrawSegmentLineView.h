#pragma once

#include "charts/drawing/QZDrawView.h"

// The segment (kind 1): two points, ending at them.
class QZDrawSegmentLineView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
