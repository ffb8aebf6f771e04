#pragma once

#include "charts/drawing/QZDrawView.h"

// The rectangle (kind 6): two opposite corners; an outline.
class QZKDrawRectangleView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
