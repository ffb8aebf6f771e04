#pragma once

#include "trade/cards/QZDragLogic.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>

class QZDragViewDelegate;

// The frame around one panel of a trade card: it draws the panel's border in
// the colour of its selection, moves the panel by its top strip, resizes it
// by its edges within the panel's limits, snaps it to its neighbours and
// shows the resize cursors. Its parent is the card's canvas, measured from
// the top left; its own hit zones are measured from its bottom left and
// mapped once here. The resize band lies over the panel's outer points too,
// so a pointer finds it, and a grip marks the bottom right corner. A press,
// its moves and its release come as Qt's mouse events while the button holds
// the mouse grabbed: no loop of its own.
class QZDragView : public QWidget
{
    Q_OBJECT

public:
    explicit QZDragView(const QRectF &frame, QWidget *canvas = nullptr);

    QZDragViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDragViewDelegate *delegate) { m_delegate = delegate; }

    // Run at the release of a press that moved or resized the frame (or
    // could have); the card saves the frame there.
    void setMouseUpBlock(std::function<void(QZDragView *)> block) { m_mouseUpBlock = std::move(block); }

    // The frame's position among its card's frames.
    QString identifier() const { return objectName(); }
    void setIdentifier(const QString &identifier) { setObjectName(identifier); }

    // The stored frames of the card's other panels, read at each press in
    // the top strip through the card's current position.
    void setNeighbourSource(std::function<QList<QRectF>(const QZDragView *)> source)
    {
        m_neighbourSource = std::move(source);
    }

    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);

    bool isCanDrag() const { return m_logic.isCanDrag; }
    void setIsCanDrag(bool canDrag) { m_logic.isCanDrag = canDrag; }
    bool allowZoom() const { return m_logic.allowZoom; }
    void setAllowZoom(bool allowZoom);
    bool isHasAdsorb() const { return m_logic.isHasAdsorb; }
    void setIsHasAdsorb(bool hasAdsorb) { m_logic.isHasAdsorb = hasAdsorb; }
    QSizeF minSize() const { return m_logic.minSize; }
    void setMinSize(const QSizeF &size) { m_logic.minSize = size; }
    QSizeF maxSize() const { return m_logic.maxSize; }
    void setMaxSize(const QSizeF &size) { m_logic.maxSize = size; }

    // The frame in canvas points, kept unrounded between steps.
    QRectF frameRect() const { return m_frame; }
    void setFrameRect(const QRectF &frame);

    const QZDragLogic &logic() const { return m_logic; }

    // The panel inside, kept 2 pt in from every edge as the frame changes.
    QWidget *panelView() const { return m_panelView; }
    void setPanelView(QWidget *view);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A point of the frame in its own bottom-left measure, and in the canvas.
    QPointF ownPoint(const QPointF &qtPos) const;
    QPointF canvasPoint(const QPointF &qtPos) const;
    QSizeF canvasSize() const;
    void reviseCursorStyle(const QPointF &qtPos);
    void resizeStep(const QPointF &qtPos);
    // The resize bands over the panel's outer points, while it resizes.
    void layoutBands();

    QZDragLogic m_logic;
    QZDragLogic::Press m_press;
    bool m_pressed = false;
    QRectF m_frame;
    QColor m_bgColor;
    QPointer<QWidget> m_panelView;
    QList<QWidget *> m_bands; // left, right, bottom, top (as drawn)
    QZDragViewDelegate *m_delegate = nullptr;
    std::function<void(QZDragView *)> m_mouseUpBlock;
    std::function<QList<QRectF>(const QZDragView *)> m_neighbourSource;
};
