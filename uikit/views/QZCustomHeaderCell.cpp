/*
 * Paints a column title in layers: fill and border lines, then the text, then the sort triangle.
 * paint() runs the sequence, while QZHeaderCellGeometry supplies the rectangles, lines and
 * triangle from this cell's flags. Painting changes no member, and each step that alters the
 * painter saves and restores it.
 */
#include "uikit/views/QZCustomHeaderCell.h"

#include "uikit/views/QZHeaderCellGeometry.h"
#include "uikit/views/QZTextAlignment.h"

#include <QFontMetricsF>
#include <QPainter>

using qz::QZHeaderCellGeometry;

namespace {

QFont headerCellDefaultFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

} // namespace

// An invalid text colour is replaced by black, so the text pen starts out usable.
QZCustomHeaderCell::QZCustomHeaderCell(const QString &stringValue, unsigned alignment, const QColor &textColor,
                                       bool drawBorder)
    : m_stringValue(stringValue)
    , m_alignment(alignment)
    , m_textColor(textColor.isValid() ? textColor : QColor(Qt::black))
    , m_font(headerCellDefaultFont())
    , m_drawBorder(drawBorder)
{
}

QZCustomHeaderCell::QZCustomHeaderCell(const QZCustomHeaderCell &cell, bool drawBorder)
    : QZCustomHeaderCell(cell.m_stringValue, cell.m_alignment, cell.m_textColor, drawBorder)
{
    // The delegated constructor has just set the default 11-pixel font, so the other cell's font
    // has to be assigned after it.
    m_font = cell.m_font;
}

void QZCustomHeaderCell::setSortAscending(bool ascending, qint64 priority)
{
    m_ascending = ascending;
    m_priority = priority;
}

void QZCustomHeaderCell::paint(QPainter &painter, const QRectF &rect) const
{
    drawInRect(painter, rect, false);
    if (!m_stringValue.isEmpty())
        drawSortIndicator(painter, rect, m_ascending, m_priority);
}

void QZCustomHeaderCell::highlight(bool flag, QPainter &painter, const QRectF &rect) const
{
    (void)flag;
    paint(painter, rect);
}

void QZCustomHeaderCell::drawBackgroundInRect(QPainter &painter, const QRectF &rect, bool hilighted) const
{
    (void)hilighted;
    painter.save();
    // A one-colour gradient is a plain fill.
    painter.fillRect(rect, m_backgroundColor);
    // Without antialiasing the 1-wide lines stay sharp instead of being blended over neighbouring
    // pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_borderColor, 1));
    painter.drawLines(QZHeaderCellGeometry::borderLines(rect, m_drawBorder, m_lastCell));
    painter.restore();
}

QRectF QZCustomHeaderCell::titleRectForBounds(const QRectF &rect) const
{
    // The height comes from the font alone, so titles of different text in one font are measured
    // alike.
    const double titleHeight = QFontMetricsF(m_font).height();
    return QZHeaderCellGeometry::titleRect(rect, titleHeight, m_priority, m_alignment);
}

void QZCustomHeaderCell::drawInRect(QPainter &painter, const QRectF &rect, bool hilighted) const
{
    drawBackgroundInRect(painter, rect, hilighted);
    if (m_stringValue.isEmpty())
        return;
    painter.save();
    painter.setFont(m_font);
    painter.setPen(m_textColor);
    painter.drawText(titleRectForBounds(rect), qz::alignmentFlags(m_alignment) | Qt::AlignVCenter, m_stringValue);
    painter.restore();
}

void QZCustomHeaderCell::drawSortIndicator(QPainter &painter, const QRectF &rect, bool ascending,
                                           qint64 priority) const
{
    // Other columns keep a clear triangle: nothing shows.
    if (priority != 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // With no pen the triangle is just its fill; an outline would make it larger.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_arrowColor);
    painter.drawPolygon(QZHeaderCellGeometry::sortTriangle(rect, ascending));
    painter.restore();
}
