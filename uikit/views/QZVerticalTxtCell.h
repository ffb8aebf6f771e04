#pragma once

#include "uikit/views/QZTextFieldCell.h"

#include <QSizeF>
#include <Qt>

// Draws the label's text centred from top to bottom, 1 pt in from the left
// or right edge when so aligned, in the middle otherwise.
class QZVerticalTxtCell : public qz::QZTextFieldCell
{
public:
    // The text's rectangle in a cell of that size, from the cell's origin.
    static QRectF textRect(const QSizeF &cellSize, const QSizeF &textSize, Qt::Alignment alignment);

    void drawInteriorWithFrame(QPainter &painter, const QRectF &cellFrame,
                               const QZLabel &label) const override;
};
