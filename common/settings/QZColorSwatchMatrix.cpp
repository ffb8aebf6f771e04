/*
 * Lays out colours as a grid of cells, paints them and turns a click into a call on the colour
 * well. The cells sit in one list, row after row, filled once in the constructor. Painting and hit
 * testing both take their rectangles from cellFrameAtRow, so a click matches the swatch that is
 * drawn there.
 */
#include "common/settings/QZColorSwatchMatrix.h"

#include "common/settings/QZColorWell.h"
#include "uikit/QZFlipGeometry.h"

#include <QMouseEvent>
#include <QPainter>

QZColorSwatchMatrix::QZColorSwatchMatrix(const QRectF &frame, qint32 numberOfRows,
                                         qint32 numberOfColumns, const QList<QColor> &colors,
                                         QZColorWell *targetColorWell, QWidget *parent)
    : QWidget(parent)
    , m_colors(colors)
    , m_targetColorWell(targetColorWell)
    , m_rowCount(qMax(0, numberOfRows))
    , m_colCount(qMax(0, numberOfColumns))
{
    setObjectName(QStringLiteral("matrix"));
    // Its parent measures from the bottom left.
    setFixedSize(frame.size().toSize());
    // Placing needs a parent to measure in; without one the matrix only gets its size.
    if (parent)
        QZFlipGeometry::setFrame(this, frame, false);
    // Guards the divisions below against zero counts. The gaps are taken off first: a width of 32
    // with three columns gives (32 - 2) / 3 = 10 for each swatch.
    if (m_rowCount > 0 && m_colCount > 0) {
        m_cellSize = QSizeF((frame.width() - (m_colCount - 1) * kIntercellSpacing) / m_colCount,
                            (frame.height() - (m_rowCount - 1) * kIntercellSpacing) / m_rowCount);
    }
    for (qint32 row = 0; row < m_rowCount; ++row) {
        for (qint32 column = 0; column < m_colCount; ++column)
            m_cells.append(makeCellAtRow(row, column));
    }
}

QZColorWell *QZColorSwatchMatrix::targetColorWell() const
{
    return m_targetColorWell;
}

QZColorSwatchCell QZColorSwatchMatrix::makeCellAtRow(qint32 row, qint32 column) const
{
    QZColorSwatchCell cell;
    // Widened before multiplying, so that large counts do not overflow 32 bits. In a grid of three
    // columns, row 1 and column 2 give index 5. A cell beyond the end of the list keeps its
    // default, invalid colour.
    const qsizetype index = qsizetype(row) * m_colCount + column;
    if (index >= 0 && index < m_colors.size())
        cell.setColor(m_colors.at(index));
    return cell;
}

QZColorSwatchCell QZColorSwatchMatrix::cellAtRow(qint32 row, qint32 column) const
{
    // The column needs its own check: in a grid of three, row 0 and column 3 would give index 3,
    // which is the first cell of row 1.
    if (row < 0 || column < 0 || row >= m_rowCount || column >= m_colCount)
        return {};
    return m_cells.at(qsizetype(row) * m_colCount + column);
}

QRectF QZColorSwatchMatrix::cellFrameAtRow(qint32 row, qint32 column) const
{
    // With swatches 10 wide, column 0 starts at 0, column 1 at 11 and column 2 at 22.
    return {column * (m_cellSize.width() + kIntercellSpacing),
            row * (m_cellSize.height() + kIntercellSpacing), m_cellSize.width(), m_cellSize.height()};
}

std::optional<QZColorSwatchMatrix::Position>
QZColorSwatchMatrix::positionOfPoint(const QPointF &point) const
{
    // Half-open, so the point on a swatch's right or bottom edge is the gap.
    for (qint32 row = 0; row < m_rowCount; ++row) {
        for (qint32 column = 0; column < m_colCount; ++column) {
            const QRectF frame = cellFrameAtRow(row, column);
            if (point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
                && point.y() < frame.bottom())
                return Position{row, column};
        }
    }
    return std::nullopt;
}

void QZColorSwatchMatrix::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(252, 252, 252));
    for (qint32 row = 0; row < m_rowCount; ++row) {
        for (qint32 column = 0; column < m_colCount; ++column)
            m_cells.at(qsizetype(row) * m_colCount + column)
                .drawWithFrame(&painter, cellFrameAtRow(row, column));
    }
}

void QZColorSwatchMatrix::mousePressEvent(QMouseEvent *event)
{
    // Accepted even for a click in a gap, so that the press does not travel on to the parent
    // widgets.
    event->accept();
    const auto position = positionOfPoint(event->position());
    if (!position || !m_targetColorWell)
        return;
    const QZColorSwatchCell cell = cellAtRow(position->row, position->column);
    // Nothing of the matrix is used after this call, so it does not matter here if the pop-up
    // around it goes away.
    m_targetColorWell->setColorAndClose(cell.color(), position->row, position->column);
}
