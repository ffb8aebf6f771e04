/*
 * Paints a table row's hover and chosen states, either as a background fill or as the colour of a
 * thin line at its foot. Enter and leave events run setUpMouseInState() and cleanMousedInState(),
 * then call the owner's block and the move delegate. Both state methods ask showChosen() first, so
 * a chosen row with a valid selection colour wins over hover. Moving or resizing the row ends its
 * hover.
 */
#include "uikit/views/QZTableRowView.h"

#include "uikit/views/QZScrollView.h"
#include "uikit/views/TableMoveInOutDelegate.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QEnterEvent>

QZTableRowView::QZTableRowView(const QRectF &frame, QWidget *parent)
    : QZBaseView(parent)
{
    if (!frame.isEmpty())
        setGeometry(frame.toAlignedRect());
}

QZTableRowView::QZTableRowView(const QRectF &frame, double rowHeight, QWidget *parent)
    : QZTableRowView(frame, parent)
{
    // The height must be set before makeLineView(), which reads it. m_needLine stays false here,
    // so hovering fills the row and leaves the line's colour to the owner.
    m_rowHeight = rowHeight;
    makeLineView(frame.width());
}

QZTableRowView::QZTableRowView(const QRectF &frame, double rowHeight, bool isCellNoneSpace, QWidget *parent)
    : QZTableRowView(frame, parent)
{
    m_rowHeight = rowHeight;
    m_needLine = true;
    m_isCellNoneSpace = isCellNoneSpace;
    makeLineView(frame.width());
}

void QZTableRowView::makeLineView(double width)
{
    m_lineView = new QZBaseView(this);
    m_lineView->setObjectName(QStringLiteral("rowLine"));
    // With a row height of 40 the line lies at y 39 when isCellNoneSpace, and at y 40, just below
    // the row height, otherwise.
    const double y = m_isCellNoneSpace ? m_rowHeight - 1 : m_rowHeight;
    m_lineView->setGeometry(QRectF(0, y, width, 1).toAlignedRect());
    m_lineView->setBackgroundColor(QColor(Qt::transparent));
    // Presses and moves go through it to the row and the table.
    m_lineView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QZTableRowView::setLineColor(const QColor &color)
{
    if (m_lineView)
        m_lineView->setBackgroundColor(color.isValid() ? color : QColor(Qt::transparent));
}

void QZTableRowView::setDefBgColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_defBgColor = color;
    setBackgroundColor(color);
}

void QZTableRowView::setIsChoosed(bool chosen)
{
    // Only the line is recoloured here; the fill of a chosen row is painted by showChosen() the
    // next time the hover state is set or cleared.
    m_isChoosed = chosen;
    if (m_needLine)
        setLineColor(chosen ? QColor(Qt::transparent) : m_defBgColor);
}

bool QZTableRowView::showChosen()
{
    // A chosen row stays filled, hovered or not.
    if (!m_isChoosed || !m_selColor.isValid())
        return false;
    setBackgroundColor(m_selColor);
    if (m_needLine)
        setLineColor(QColor(Qt::transparent));
    return true;
}

void QZTableRowView::setUpMouseInState()
{
    // Rows passing under the pointer during a scroll do not light up.
    if (isScrolling()) {
        cleanMousedInState();
        return;
    }
    if (showChosen())
        return;
    if (m_needLine)
        setLineColor(m_hoverColor);
    else
        setBackgroundColor(m_hoverColor.isValid() ? m_hoverColor : QColor(Qt::transparent));
}

void QZTableRowView::cleanMousedInState()
{
    if (showChosen())
        return;
    if (m_needLine && m_defBgColor.isValid()) {
        setLineColor(m_defBgColor);
        return;
    }
    setBackgroundColor(m_defBgColor.isValid() ? m_defBgColor : QColor(Qt::transparent));
    if (m_needLine)
        setLineColor(QColor(Qt::transparent));
}

bool QZTableRowView::isScrolling() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest scroll area decides: if it is not a QZScrollView the answer is false, even
        // when one lies further out.
        if (qobject_cast<QAbstractScrollArea *>(w)) {
            auto *scrollView = qobject_cast<QZScrollView *>(w);
            return scrollView && scrollView->isScrolling();
        }
    }
    return false;
}

bool QZTableRowView::isPointInScrollRect(const QPointF &windowPoint) const
{
    QRectF shown = rect();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            const QWidget *viewport = area->viewport();
            // The viewport's rectangle in row coordinates: a 40-point row at y 100 of a 120-point
            // viewport gets a range of -100 to 20, so only its upper 20 points count.
            shown = QRectF(mapFrom(viewport, QPointF(0, 0)), QSizeF(viewport->size())).intersected(rect());
            break;
        }
    }
    return shown.contains(mapFrom(window(), windowPoint));
}

void QZTableRowView::updateTrackingAreas()
{
    cleanMousedInState();
}

void QZTableRowView::enterEvent(QEnterEvent *event)
{
    QZBaseView::enterEvent(event);
    setUpMouseInState();
    if (m_mouseInBlock)
        m_mouseInBlock(event, this);
    if (m_moveInOutDelegate)
        m_moveInOutDelegate->mouseMovedIntoLocation(mapTo(window(), event->position()));
}

void QZTableRowView::leaveEvent(QEvent *event)
{
    QZBaseView::leaveEvent(event);
    cleanMousedInState();
    if (m_mouseOutBlock)
        m_mouseOutBlock(event, this);
    // A leave event carries no position, so the cursor is asked.
    if (m_moveInOutDelegate)
        m_moveInOutDelegate->mouseMovedOutOfViewToLoc(QPointF(window()->mapFromGlobal(QCursor::pos())));
}

void QZTableRowView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    // The foot line spans the row, also once a reused row is widened.
    if (m_lineView && m_lineView->width() != width())
        m_lineView->resize(width(), m_lineView->height());
    updateTrackingAreas();
}
