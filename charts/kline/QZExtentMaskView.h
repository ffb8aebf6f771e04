#pragma once

#include "charts/kline/QZExtentMaskModel.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <functional>

// The K-line chart's interval band: a translucent stripe with a dashed
// outline over the chosen bars, a handle on each edge, a close box, and the
// whole band draggable. The chart places it over its viewport; the band
// takes only presses on itself and passes the rest, and every move, on to
// the chart. Its geometry lives in qz::QZExtentMaskModel (y up); this view
// maps it once for painting and input.
class QZExtentMaskView : public QWidget
{
    Q_OBJECT

public:
    explicit QZExtentMaskView(QWidget *parent = nullptr);

    qz::QZExtentMaskModel &model() { return m_model; }
    const qz::QZExtentMaskModel &model() const { return m_model; }
    // The band in the view's own measure (y up).
    void setMarginFrame(const QRectF &frame);
    QRectF drawRect() const { return m_model.drawRect(); }

    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color) { m_bgColor = color; update(); }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; update(); }

    // An edit ended: the band's new rectangle (view measure, y up).
    std::function<void(const QRectF &rect)> dragBlock;
    std::function<void()> closeBlock;

    // The Qt cursor a model cursor stands for.
    static QCursor cursorFor(qz::QZExtentMaskModel::Cursor cursor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF toModel(const QPointF &qtPoint) const;
    QRectF toQt(const QRectF &modelRect) const;

    qz::QZExtentMaskModel m_model;
    QColor m_bgColor;
    QColor m_lineColor;
};
