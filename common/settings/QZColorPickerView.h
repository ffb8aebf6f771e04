#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class QZColorSwatchMatrix;
class QZColorWell;

// The content of a colour well's pop-up: the swatch matrix with a 5 point
// margin on a light grey ground.
class QZColorPickerView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMargin = 5.0;

    QZColorPickerView(const QList<QColor> &colors, qint32 numberOfRows, qint32 numberOfColumns,
                      const QSizeF &swatchSize, QZColorWell *targetColorWell,
                      QWidget *parent = nullptr);

    QZColorSwatchMatrix *matrix() const;

    // The matrix's frame: from (5, 5), the swatches with 1 point between.
    static QRectF matrixFrame(qint32 numberOfRows, qint32 numberOfColumns, const QSizeF &swatchSize);
    // The matrix frame grown by the margin on every side.
    static QRectF viewFrame(qint32 numberOfRows, qint32 numberOfColumns, const QSizeF &swatchSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QZColorSwatchMatrix> m_matrix;
};
