#pragma once

#include "charts/drawing/QZDrawView.h"

// The horizontal line (kind 4): one point, across the chart at its height.
class QZKDrawHorzLineView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
