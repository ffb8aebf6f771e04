#pragma once

#include "charts/drawing/QZDrawView.h"

// The rise mark (kind 9): the skin's icon standing on its one anchor point,
// whatever the item's style. The fall mark shares all but the icon.
class QZKDrawUpView : public QZDrawView
{
public:
    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;

protected:
    virtual QString iconName() const { return QStringLiteral("QZStock_zhang"); }
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
    void _drawUpLine(QPainter &painter, const QZDrawPaintContext &context);
};
