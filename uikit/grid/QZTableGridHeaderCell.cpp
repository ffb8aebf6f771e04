/*
 * Stores the text, colours, alignment and sort state of a header title and paints them into the
 * frame the caller passes. The six-argument drawWithFrame stores the colours it is given and calls
 * the virtual three-argument one, which fills, draws the borders, has drawInteriorWithFrame paint
 * the title and ends with the sort triangle. The setters leave repainting to the caller, except
 * setSortAscending, which asks the control view for an update. The line height and the row title's
 * advance are kept between paints and dropped when the font changes.
 */
#include "uikit/grid/QZTableGridHeaderCell.h"

#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridTextPainter.h"
#include "uikit/views/QZHeaderCellGeometry.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

using qz::QZTableGridCellGeometry;

QZTableGridHeaderCell::QZTableGridHeaderCell()
    : m_font(qz::QZTitleMeasure::systemFont(12))
{
}

QZTableGridHeaderCell::~QZTableGridHeaderCell() = default;

void QZTableGridHeaderCell::setStringValue(const QString &value)
{
    m_stringValue = value;
}

QString QZTableGridHeaderCell::stringValue() const
{
    return m_stringValue;
}

void QZTableGridHeaderCell::setAlignment(int kitAlignment)
{
    m_alignment = kitAlignment;
}

int QZTableGridHeaderCell::alignment() const
{
    return m_alignment;
}

void QZTableGridHeaderCell::setFont(const QFont &font)
{
    m_font = font;
    // Both caches depend on the font. A null m_measuredTitle forces a new advance even when the
    // text stays the same.
    m_lineHeight.reset();
    m_measuredTitle = QString();
}

QFont QZTableGridHeaderCell::font() const
{
    return m_font;
}

void QZTableGridHeaderCell::setTextColor(const QColor &color)
{
    m_textColor = color.isValid() ? color : QColor(Qt::black);
}

QColor QZTableGridHeaderCell::textColor() const
{
    return m_textColor;
}

int QZTableGridHeaderCell::orientation() const
{
    return m_orientation;
}

void QZTableGridHeaderCell::setOrientation(int orientation)
{
    m_orientation = orientation;
}

void QZTableGridHeaderCell::setSortAscending(bool ascending, qint64 priority)
{
    m_ascending = ascending;
    m_priority = priority;
    // The QPointer reads as null once the view is destroyed, so a cell that outlives its view
    // skips the update.
    if (m_myControlView)
        m_myControlView->update();
}

bool QZTableGridHeaderCell::ascending() const
{
    return m_ascending;
}

qint64 QZTableGridHeaderCell::priority() const
{
    return m_priority;
}

QColor QZTableGridHeaderCell::arrowColor()
{
    // The default is stored on first read, which is why this getter is not const. A colour set
    // earlier wins over it.
    if (!m_arrowColor)
        m_arrowColor = QColor(85, 85, 85);
    return *m_arrowColor;
}

void QZTableGridHeaderCell::setArrowColor(const QColor &color)
{
    m_arrowColor = color;
}

QColor QZTableGridHeaderCell::borderColor()
{
    if (!m_borderColor)
        m_borderColor = QColor(Qt::green);
    return *m_borderColor;
}

void QZTableGridHeaderCell::setBorderColor(const QColor &color)
{
    m_borderColor = color;
}

QColor QZTableGridHeaderCell::bgColor() const
{
    return m_bgColor;
}

void QZTableGridHeaderCell::setBgColor(const QColor &color)
{
    m_bgColor = color;
}

QWidget *QZTableGridHeaderCell::myControlView() const
{
    return m_myControlView.data();
}

void QZTableGridHeaderCell::setMyControlView(QWidget *view)
{
    m_myControlView = view;
}

void QZTableGridHeaderCell::drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view, const QColor &bg,
                                          const QColor &border, const QColor &txtColor)
{
    // Colours given here outlive the call: a cell shared by several titles carries the last valid
    // background and border on to the next one.
    if (bg.isValid())
        setBgColor(bg);
    if (border.isValid())
        setBorderColor(border);
    setTextColor(txtColor);
    drawWithFrame(p, frame, view);
}

void QZTableGridHeaderCell::drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    p.fillRect(frame, m_bgColor);
    if (m_orientation == 0) {
        drawHeaderBorder(p, frame);
    } else if (m_orientation == 1) {
        // Row headers use fixed greys, so borderColor() has no effect on them.
        p.fillRect(QRectF(frame.x(), frame.y(), frame.width(), 1), QColor::fromRgbF(0.95f, 0.95f, 0.95f));
        const QColor edge = QColor::fromRgbF(0.65f, 0.65f, 0.65f);
        p.fillRect(QZTableGridCellGeometry::rightBorder(frame), edge);
        p.fillRect(QZTableGridCellGeometry::bottomBorder(frame), edge);
    }
    // True only for this call, while the frame is known to hold a fresh fill of m_bgColor. A
    // direct call to drawInteriorWithFrame finds it false and makes no claim about the pixels
    // beneath the title.
    m_interiorOnPlainBackground = true;
    drawInteriorWithFrame(p, frame, view);
    m_interiorOnPlainBackground = false;
    if (m_orientation == 0 && !m_stringValue.isEmpty())
        drawSortIndicatorWithFrame(p, frame, m_ascending, m_priority);
}

void QZTableGridHeaderCell::drawHeaderBorder(QPainter &p, const QRectF &frame)
{
    // Top, right and bottom edges as whole pixels inside the frame, so the
    // line under the header is not lost below the header's last row.
    const QColor border = borderColor();
    p.fillRect(QRectF(frame.x(), frame.y(), frame.width(), 1), border);
    p.fillRect(QZTableGridCellGeometry::rightBorder(frame), border);
    p.fillRect(QZTableGridCellGeometry::bottomBorder(frame), border);
}

void QZTableGridHeaderCell::drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    (void)view;
    if (m_stringValue.isEmpty())
        return;
    // A header repaints its same titles with every scroll and tick: the font
    // is measured once, not per title and paint.
    if (!m_lineHeight)
        m_lineHeight = QFontMetricsF(m_font).height();
    if (m_orientation == 1) {
        // Only the last title's advance is kept, so a cell that paints many rows in turn measures
        // again whenever the text changes.
        if (m_measuredTitle.isNull() || m_measuredTitle != m_stringValue) {
            m_measuredTitle = m_stringValue;
            m_titleAdvance = QFontMetricsF(m_font).horizontalAdvance(m_stringValue);
        }
        const QRectF rect = QZTableGridCellGeometry::rowHeaderTextRect(frame, m_titleAdvance, *m_lineHeight);
        // Row titles pass a fixed alignment of 2; the value from setAlignment applies to column
        // titles only.
        qz::QZTableGridTextPainter::drawText(p, rect, m_stringValue, m_font, m_textColor, 2);
        return;
    }
    const QRectF rect = QZTableGridCellGeometry::columnHeaderTextRect(frame, *m_lineHeight, m_priority);
    // Inside the three border lines the frame is plain background, so the
    // title may be copied from a kept image of it on that colour.
    const QRectF plain(frame.x(), frame.y() + 1, frame.width() - 1, frame.height() - 2);
    // For a frame of 100 by 20 at the origin, plain covers x 0 to 99 and y 1 to 19. It leaves out
    // the top, right and bottom lines but not the left side, which has none; a change to the lines
    // in drawHeaderBorder has to be matched here.
    if (m_interiorOnPlainBackground && m_bgColor.isValid())
        qz::QZTableGridTextPainter::drawText(p, rect, m_stringValue, m_font, m_textColor, m_alignment,
                                             {m_bgColor, plain});
    else
        qz::QZTableGridTextPainter::drawText(p, rect, m_stringValue, m_font, m_textColor, m_alignment);
}

void QZTableGridHeaderCell::drawSortIndicatorWithFrame(QPainter &p, const QRectF &frame, bool ascending,
                                                       qint64 priority)
{
    // Other columns get a clear triangle: nothing shows.
    if (priority != 0)
        return;
    // Saved and restored so that the antialiasing, pen and brush do not carry over to the cells
    // painted next with the same painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(arrowColor());
    p.drawPolygon(qz::QZHeaderCellGeometry::sortTriangle(frame, ascending));
    p.restore();
}
