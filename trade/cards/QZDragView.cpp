#include "trade/cards/QZDragView.h"

#include "trade/cards/QZDragViewDelegate.h"
#include "uikit/QZFlipGeometry.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// One band of a frame's resize edge, over the panel inside: it takes the
// pointer from the panel and leaves every mouse event to the frame (an
// ignored event goes to the parent), whose cursor it shows. The bottom band
// draws the corner's grip.
class QZDragViewBand : public QWidget
{
public:
    QZDragViewBand(QZDragView *frame, bool grip) : QWidget(frame), m_frame(frame), m_grip(grip)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_grip)
            return;
        // Three short diagonals in the frame's colour, in the last points.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QColor colour = m_frame->bgColor();
        if (!colour.isValid() || colour.alpha() == 0)
            return;
        painter.setPen(QPen(colour, 1));
        const double r = width() - 1, b = height() - 1;
        for (double k : {1.5, 3.0, 4.5})
            painter.drawLine(QPointF(r - k, b), QPointF(r, b - k));
    }
    void leaveEvent(QEvent *event) override
    {
        // Into the panel: the panel shows its own pointer again.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            m_frame->unsetCursor();
        QWidget::leaveEvent(event);
    }

private:
    QZDragView *m_frame;
    bool m_grip;
};

} // namespace

QZDragView::QZDragView(const QRectF &frame, QWidget *canvas) : QWidget(canvas)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    for (int i = 0; i < 4; ++i) {
        auto *band = new QZDragViewBand(this, i == 2);
        band->hide();
        m_bands.append(band);
    }
    setFrameRect(frame);
}

void QZDragView::setAllowZoom(bool allowZoom)
{
    m_logic.allowZoom = allowZoom;
    layoutBands();
}

void QZDragView::layoutBands()
{
    const int g = int(QZDragLogic::kGrip), w = width(), h = height();
    // Over the panel only where it resizes; the corner grip needs room.
    const bool shown = m_logic.allowZoom && w > 4 * g && h > 4 * g;
    const QRect rects[] = {QRect(0, 0, g, h), QRect(w - g, 0, g, h), QRect(g, h - g, w - 2 * g, g),
                           QRect(g, 0, w - 2 * g, g)};
    for (int i = 0; i < m_bands.size(); ++i) {
        m_bands.at(i)->setGeometry(rects[i]);
        m_bands.at(i)->setVisible(shown);
        m_bands.at(i)->raise();
    }
    if (shown) {
        // The grip spans the corner: the bottom band reaches the right edge.
        m_bands.at(2)->setGeometry(QRect(g, h - g, w - g, g));
        m_bands.at(2)->raise();
    }
}

void QZDragView::setFrameRect(const QRectF &frame)
{
    m_frame = frame;
    // The canvas is flipped: its frames pass unchanged.
    if (parentWidget())
        QZFlipGeometry::setFrame(this, frame, true);
    else
        setGeometry(frame.toRect());
    // At once, not at the next resize event: a hidden card gets none.
    if (m_panelView)
        m_panelView->setGeometry(2, 2, width() - 4, height() - 4);
    layoutBands();
}

void QZDragView::setPanelView(QWidget *view)
{
    m_panelView = view;
    if (!view)
        return;
    view->setParent(this);
    view->setGeometry(2, 2, width() - 4, height() - 4);
    view->show();
    layoutBands();
}

void QZDragView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_panelView)
        m_panelView->setGeometry(2, 2, width() - 4, height() - 4);
    layoutBands();
}

void QZDragView::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
    for (QWidget *band : std::as_const(m_bands))
        band->update();
}

QPointF QZDragView::ownPoint(const QPointF &qtPos) const
{
    // The same flip both ways: from the top left to the bottom left.
    return QZFlipGeometry::toQt(qtPos, height(), false);
}

QPointF QZDragView::canvasPoint(const QPointF &qtPos) const
{
    // From the frame's place on the canvas, as Qt measured the event.
    return QPointF(pos()) + qtPos;
}

QSizeF QZDragView::canvasSize() const
{
    return parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF();
}

void QZDragView::paintEvent(QPaintEvent *)
{
    // Transparent inside; the 2-pt border lies 1 to 3 pt in from each edge.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(m_bgColor.isValid() ? m_bgColor : QColor(Qt::transparent));
    pen.setWidthF(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(2, 2, width() - 4, height() - 4));
}

void QZDragView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointF pos = event->position();
    QPointer<QZDragView> self(this);
    m_press = m_logic.press(ownPoint(pos), canvasPoint(pos), m_frame, [this] {
        return m_neighbourSource ? m_neighbourSource(this) : QList<QRectF>();
    });
    // The card selects the panel: it may move this frame to the end of its
    // lists and renumber it.
    if (m_delegate)
        m_delegate->clickSelectDragView(this);
    if (!self || !m_press.pressLoop)
        return;
    m_pressed = true;
    if (m_press.resizing)
        resizeStep(pos);
}

void QZDragView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        reviseCursorStyle(pos);
        return;
    }
    event->accept();
    if (!m_press.resizing) {
        if (const auto origin = m_logic.moveStep(canvasPoint(pos), m_frame, canvasSize())) {
            setFrameRect(QRectF(*origin, m_frame.size()));
            update();
        }
    } else if (m_logic.allowZoom) {
        resizeStep(pos);
    }
}

void QZDragView::resizeStep(const QPointF &qtPos)
{
    QPointer<QZDragView> self(this);
    if (m_delegate)
        m_delegate->clickDragViewChangeSize(this);
    if (!self)
        return;
    if (m_press.code != QZDragLogic::kNone)
        setCursor(QZDragLogic::cursorShape(QZDragLogic::cursorForBorder(m_press.code)));
    if (const auto frame = m_logic.resizeStep(m_press.code, canvasPoint(qtPos), m_frame))
        setFrameRect(*frame);
    if (m_delegate)
        m_delegate->clickDragViewChangeSize(this);
}

void QZDragView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    m_pressed = false;
    if (const auto origin = m_logic.release()) {
        setFrameRect(QRectF(*origin, m_frame.size()));
        if (m_mouseUpBlock)
            m_mouseUpBlock(this);
    }
    unsetCursor();
}

void QZDragView::leaveEvent(QEvent *event)
{
    if (!m_pressed)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void QZDragView::reviseCursorStyle(const QPointF &qtPos)
{
    if (!m_logic.allowZoom)
        return;
    const QString name = QZDragLogic::cursorName(ownPoint(qtPos), size());
    if (name.isNull())
        return;
    if (name == QLatin1String("arrow"))
        unsetCursor();
    else
        setCursor(QZDragLogic::cursorShape(name));
}
