#pragma once

#include "common/settings/QZColorSwatchCell.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QZColorWell;

// The grid of swatches inside the palette pop-up, row 0 at the top. A click on
// a swatch hands its colour, row and column to the well; a click between
// swatches does nothing. Nothing stays selected.
class QZColorSwatchMatrix : public QWidget
{
    Q_OBJECT

public:
    struct Position
    {
        qint32 row = 0;
        qint32 column = 0;
    };

    // Swatches of frame.size() split in rows and columns with 1 point between.
    QZColorSwatchMatrix(const QRectF &frame, qint32 numberOfRows, qint32 numberOfColumns,
                        const QList<QColor> &colors, QZColorWell *targetColorWell,
                        QWidget *parent = nullptr);

    QList<QColor> colors() const { return m_colors; }
    QZColorWell *targetColorWell() const;
    qint32 colCount() const { return m_colCount; }
    qint32 rowCount() const { return m_rowCount; }

    // The colour at row x column count + column, if the list is that long.
    QZColorSwatchCell makeCellAtRow(qint32 row, qint32 column) const;
    QZColorSwatchCell cellAtRow(qint32 row, qint32 column) const;

    static constexpr double kIntercellSpacing = 1.0;
    QSizeF cellSize() const { return m_cellSize; }
    QRectF cellFrameAtRow(qint32 row, qint32 column) const;
    // The swatch under a point of the matrix, if any.
    std::optional<Position> positionOfPoint(const QPointF &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<QColor> m_colors;
    QPointer<QZColorWell> m_targetColorWell;
    qint32 m_rowCount = 0;
    qint32 m_colCount = 0;
    QSizeF m_cellSize;
    QList<QZColorSwatchCell> m_cells;
};
