#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QZDragMaskView;

class QZDragMaskViewDelegate
{
public:
    virtual ~QZDragMaskViewDelegate() = default;
    // The button went up: the rubber band in the view's coordinates (zero
    // sized for a plain click).
    virtual void dragMaskViewDidDraggedFinish(QZDragMaskView *view, const QRectF &rect) = 0;
};

// The rubber band the chart panel lays over its K-line chart while an
// interval zoom or statistics is armed: press, drag with the mouse grab,
// release reports the rectangle. Crosshair cursor over the whole view.
class QZDragMaskView : public QWidget
{
    Q_OBJECT

public:
    explicit QZDragMaskView(QWidget *parent = nullptr);

    QZDragMaskViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDragMaskViewDelegate *delegate) { m_delegate = delegate; }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    QPointF beginPoint() const { return m_beginPoint; }
    QRectF dragRect() const { return m_dragRect; }
    // Forgets the rectangle and redraws.
    void clearn();

    // The band between the start and the pointer.
    static QRectF rectBetween(QPointF begin, QPointF at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QZDragMaskViewDelegate *m_delegate = nullptr; // not owned
    QColor m_lineColor;
    QPointF m_beginPoint;
    QRectF m_dragRect;
    bool m_pressed = false;
};
