#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// One swatch of the colour palette: its colour with a thin grey edge, and a
// red diagonal for the clear colour, which stands for no colour. Drawn by the
// matrix that holds it, which measures from the top left.
class QZColorSwatchCell
{
public:
    QZColorSwatchCell() = default;
    explicit QZColorSwatchCell(const QColor &color)
        : m_color(color)
    {
    }

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    void drawWithFrame(QPainter *painter, const QRectF &frame) const;

private:
    QColor m_color;
};
