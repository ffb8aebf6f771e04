/*
 * Draws a rounded outline around a table row unless a dynamic property on that table switches it
 * off.
 */
#include "uikit/QZTableContextMenuHighlight.h"

#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QWidget>

namespace {

const char *const kQzContextHighlightProperty = "qzDisableGlobalSelectionEffect";

} // namespace

// A property that was never set reads as false, so the frame is on by default.
bool QZTableContextMenuHighlight::disableGlobalSelectionEffect(const QWidget *table)
{
    return table && table->property(kQzContextHighlightProperty).toBool();
}

void QZTableContextMenuHighlight::setDisableGlobalSelectionEffect(QWidget *table, bool disable)
{
    if (table)
        table->setProperty(kQzContextHighlightProperty, disable);
}

void QZTableContextMenuHighlight::drawContextMenuHighlightForRow(const QWidget *table, QPainter *painter,
                                                                 const QRectF &rowRect)
{
    if (!table || !painter || disableGlobalSelectionEffect(table))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(table->palette().color(QPalette::Highlight), 2);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The 2 wide pen reaches 1 to each side of its path; in a row from 0 to 30 the path runs from
    // 1 to 29.
    painter->drawRoundedRect(rowRect.adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}
