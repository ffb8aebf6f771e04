/*
 * Sizes a fixed view around a swatch matrix and paints the ground in its margin. The static frame
 * functions do all the arithmetic: the constructor takes its own size from viewFrame and gives the
 * matrix matrixFrame together with the well, which the matrix then calls directly on a click.
 */
#include "common/settings/QZColorPickerView.h"

#include "common/settings/QZColorSwatchMatrix.h"

#include <QPainter>
#include <QPaintEvent>

QZColorPickerView::QZColorPickerView(const QList<QColor> &colors, qint32 numberOfRows,
                                     qint32 numberOfColumns, const QSizeF &swatchSize,
                                     QZColorWell *targetColorWell, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("popoverView"));
    const QRectF frame = viewFrame(numberOfRows, numberOfColumns, swatchSize);
    setFixedSize(frame.size().toSize());
    m_matrix = new QZColorSwatchMatrix(matrixFrame(numberOfRows, numberOfColumns, swatchSize),
                                       numberOfRows, numberOfColumns, colors, targetColorWell, this);
}

QZColorSwatchMatrix *QZColorPickerView::matrix() const
{
    return m_matrix;
}

QRectF QZColorPickerView::matrixFrame(qint32 numberOfRows, qint32 numberOfColumns,
                                      const QSizeF &swatchSize)
{
    const qint32 rows = qMax(0, numberOfRows);
    const qint32 columns = qMax(0, numberOfColumns);
    // Three columns and two rows of 10 x 10 swatches give 3 * 10 + 2 = 32 by 2 * 10 + 1 = 21, and
    // viewFrame makes that 42 by 31. The inner qMax keeps zero columns from giving a width of -1.
    return {kMargin, kMargin, columns * swatchSize.width() + qMax(0, columns - 1),
            rows * swatchSize.height() + qMax(0, rows - 1)};
}

QRectF QZColorPickerView::viewFrame(qint32 numberOfRows, qint32 numberOfColumns,
                                    const QSizeF &swatchSize)
{
    return matrixFrame(numberOfRows, numberOfColumns, swatchSize)
        .adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

void QZColorPickerView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(252, 252, 252));
    // A pop-up window has no frame of its own here; a hairline in the margin
    // keeps it apart from a light window behind it.
    painter.setPen(QColor(200, 200, 200));
    // One less in width and height, since the outline would otherwise fall just outside the right
    // and bottom edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
