#pragma once

class QPainter;
class QRectF;
class QWidget;

// The frame drawn around a row while its context menu is open. Each table
// keeps a switch, off by default; the kit's own tables turn it on, so their
// right-clicked rows show the menu without the frame.
class QZTableContextMenuHighlight
{
public:
    QZTableContextMenuHighlight() = delete;

    static bool disableGlobalSelectionEffect(const QWidget *table);
    static void setDisableGlobalSelectionEffect(QWidget *table, bool disable);

    // Tables call this when they paint the row under an open context menu:
    // draws the frame in the table's highlight colour unless switched off.
    static void drawContextMenuHighlightForRow(const QWidget *table, QPainter *painter,
                                               const QRectF &rowRect);
};
