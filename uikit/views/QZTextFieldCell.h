#pragma once

#include <QRectF>

class QPainter;
class QZLabel;

namespace qz {

// How a QZLabel paints its text, given to it with setCell(). The label has
// already filled its background; the cell draws the text in the frame (the
// label's text area) from the label's text, font, colour and alignment.
class QZTextFieldCell
{
public:
    virtual ~QZTextFieldCell() = default;

    virtual void drawInteriorWithFrame(QPainter &painter, const QRectF &cellFrame,
                                       const QZLabel &label) const = 0;
};

} // namespace qz
