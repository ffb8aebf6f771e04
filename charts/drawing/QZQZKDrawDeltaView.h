/*
 * Declares a chart drawing that gives its own drawing state, hit test and two painting steps to
 * the base drawing view.
 */
#pragma once

#include "charts/drawing/QZDrawView.h"

// The triangle (kind 8): three corners; an outline.
class QZQZKDrawDeltaView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
};
