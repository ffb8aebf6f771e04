#pragma once

#include "charts/drawing/QZDrawView.h"

// The ray (kind 2): from its first point through its second to the edge.
class QZKDrawRadialView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
