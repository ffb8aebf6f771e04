/*
 * Draws one day of the grid and keeps its date, title and selected flag. An empty title is the
 * blank test, both when painting and in the view's click handler, so date and title must change
 * together. Colours are read from the owner at each paint, and keeping a single cell selected is
 * left to the view.
 */
#include "uikit/calendar/QZCalenderCell.h"

#include "platform/QZClock.h"
#include "uikit/calendar/QZCalenderView.h"

#include <QPainter>
#include <QPainterPath>

QZCalenderCell::QZCalenderCell(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

QZCalenderView *QZCalenderCell::owner() const
{
    return m_owner;
}

void QZCalenderCell::setOwner(QZCalenderView *owner)
{
    m_owner = owner;
}

void QZCalenderCell::setRepresentedDate(const QDateTime &date)
{
    m_representedDate = date.isValid() ? date : QDateTime();
    // Read in UTC because the stored instant is a UTC midnight; in a zone behind UTC it would fall
    // on the day before.
    setText(m_representedDate.isValid()
                ? QString::number(m_representedDate.toUTC().date().day())
                : QString(""));
    update();
}

void QZCalenderCell::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

bool QZCalenderCell::isToday() const
{
    if (!m_representedDate.isValid())
        return false;
    const QZClock *clock = QZClock::shared();
    // The cell's UTC date stands for a calendar day, so it is compared with the clock's own date,
    // not as an instant.
    return m_representedDate.toUTC().date() == clock->now().date();
}

void QZCalenderCell::paintEvent(QPaintEvent *)
{
    if (!m_owner)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillRect(bounds, m_owner->backgroundColor());
    if (text().isEmpty())
        return;
    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(bounds, 5.0, 5.0);
        painter.fillPath(path, m_owner->selectionColor());
    }
    painter.setPen(m_owner->textColor());
    painter.setFont(font());
    const double textHeight = painter.fontMetrics().height();
    // The title sits 1 point below the middle.
    const QRectF textRect(bounds.x(), bounds.y() + (bounds.height() - textHeight) / 2.0 + 1.0,
                          bounds.width(), textHeight);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::TextWordWrap, text());
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The day line runs under every day; today's bar sits on it, under the
    // number, so it reads as belonging to that day.
    painter.setPen(QPen(m_owner->dayMarkerColor(), 1.0));
    painter.drawLine(QPointF(bounds.left(), bounds.bottom() - 0.5),
                     QPointF(bounds.right(), bounds.bottom() - 0.5));
    if (isToday()) {
        // Centred 2 above the bottom, the 4-wide pen spans 26 to 30 in a cell 30 high and so
        // covers the day line; the flat cap keeps it within the cell's width.
        painter.setPen(QPen(m_owner->todayMarkerColor(), 4.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(bounds.left(), bounds.bottom() - 2.0),
                         QPointF(bounds.right(), bounds.bottom() - 2.0));
    }
}
