/*
 * Shows a caller's view in a drop-down, with optional rounding and border fixed at the moment the
 * content is installed. The two flags set there steer the later work: the border's paint block
 * reads the rounded one at each repaint, and updateShape turns it into a window mask, again after
 * each resize. While the window is open, the delegate hears of moves, keys and presses, and a
 * press in another window then closes this one.
 */
#include "uikit/popups/QZPopWindow.h"

#include "common/QZColorHexString.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/views/QZBaseView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

QZPopWindow::QZPopWindow(const QRectF &contentRect, QWidget *parent)
    : qz::QZDropDownWindow(contentRect, parent)
{}

QZPopWindow::~QZPopWindow() = default;

void QZPopWindow::setContentView(QWidget *view)
{
    // Both start from plain, so a later call with a null view or with the options turned off drops
    // the earlier look.
    m_rounded = false;
    m_bordered = false;
    if (view && m_needCornerRadius) {
        m_rounded = true;
        setHasShadow(false);
    }
    if (view && m_needBorderLine) {
        m_bordered = true;
        setHasShadow(false);
    }
    installContentView(view);
    if (m_bordered && !m_borderView) {
        // Drawn over the content, as a border on the content's own edge is.
        m_borderView = new QZBaseView(this);
        m_borderView->setObjectName(QStringLiteral("popWindowBorder"));
        // The border view covers the whole content and would otherwise take the clicks meant for
        // it.
        m_borderView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_borderView->setDrawBlock([this](QPainter &painter) {
            painter.setRenderHint(QPainter::Antialiasing, m_rounded);
            QPen pen(QZColorHexString::colorWithHexString(QLatin1String(kBorderColor)));
            pen.setWidthF(kBorderWidth);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // The pen is centred on its path, so half a pixel of inset keeps the stroke inside the
            // view: at 100 by 50 the path runs from (0.5, 0.5) to (99.5, 49.5).
            const QRectF r = QRectF(m_borderView->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            if (m_rounded)
                painter.drawRoundedRect(r, kCornerRadius, kCornerRadius);
            else
                painter.drawRect(r);
        });
    }
    if (m_borderView) {
        m_borderView->setVisible(m_bordered);
        m_borderView->setGeometry(rect());
        // Content installed by a later call could otherwise lie above a border view made by an
        // earlier one.
        m_borderView->raise();
    }
    updateShape();
}

void QZPopWindow::updateShape()
{
    if (!m_rounded) {
        // A mask left from rounded content would go on clipping the corners.
        clearMask();
        return;
    }
    // No compositor is assumed: the rounded shape is the window's own.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void QZPopWindow::resizeEvent(QResizeEvent *event)
{
    qz::QZDropDownWindow::resizeEvent(event);
    if (m_borderView)
        m_borderView->setGeometry(rect());
    updateShape();
}

qz::QZEventMonitor::EventMask QZPopWindow::monitoredEvents() const
{
    return qz::QZEventMonitor::AnyMouseDown | qz::QZEventMonitor::MouseMoved |
           qz::QZEventMonitor::KeyDown;
}

void QZPopWindow::monitoredEvent(QInputEvent *event, QWindow *window)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        setMouseHoverIn(isThisWindow(window));
        if (m_popDelegate)
            m_popDelegate->qzPopWindowMouseMoved(this, event);
        break;
    case QEvent::KeyPress:
        if (m_popDelegate)
            m_popDelegate->qzPopWindowMouseMoved(this, event);
        break;
    case QEvent::MouseButtonPress: {
        // The delegate may delete the window in its call; the guard then stops the close.
        const QPointer<QZPopWindow> self(this);
        if (m_popDelegate)
            m_popDelegate->qzPopWindowMouseDown(this, event);
        if (self && !isThisWindow(window))
            popDownWindow();
        break;
    }
    default:
        break;
    }
}

void QZPopWindow::windowWillClose()
{
    if (m_popDelegate)
        m_popDelegate->qzPopWindowWillClosed(this);
}

void QZPopWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void QZPopWindow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void QZPopWindow::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
