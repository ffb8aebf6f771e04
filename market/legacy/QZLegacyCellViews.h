#pragma once

#include "market/legacy/QZLegacyListLogic.h"
#include "market/widgets/QZMarketPaintedRowView.h"

#include <QColor>

#include <functional>

class QWidget;
class QZBaseMarketTableVc;
class QZTableView;

// The cell views of the older tables, filled from the core's cells: shared
// by the boards and the section screens. Colours come from the skin at each
// fill, so a skin switch recolours at the next reload.
namespace QZLegacyCellViews {

QColor toneColor(QZLegacyListLogic::Tone tone);
// The row background of an unselected row.
QColor rowColor(int row);
// A reused view of the cell's kind, filled; null for an invalid cell.
// bellClick runs on a click on the name cell's bell.
QWidget *viewFor(QZTableView *table, const QZLegacyListLogic::Cell &cell, std::function<void()> bellClick);
// Refills a view the table shows; false when it is of another kind.
bool fill(QWidget *view, const QZLegacyListLogic::Cell &cell, std::function<void()> bellClick);
// The painted form of a cell: empty for an invalid one.
QZMarketPaintedRowView::Cell paintedCell(const QZLegacyListLogic::Cell &cell);
// A painted row view made for the table at the row height.
QWidget *makePaintedRowView(QZTableView *table, double rowHeight, const QString &identifier);
// The cells of one row in the table's column order, each made by cellFor
// from its column's identifier.
QList<QZLegacyListLogic::Cell> rowCells(const QZBaseMarketTableVc *table,
                                        const std::function<QZLegacyListLogic::Cell(const QString &)> &cellFor);
// Fills a painted row with its cells, repainting only those that changed;
// false when the view is not a painted row.
bool fillRow(QWidget *rowView, const QList<QZLegacyListLogic::Cell> &cells, std::function<void()> bellClick);
// The row view's colours, selected or not.
void paintRowView(QWidget *rowView, int row, bool chosen);

} // namespace QZLegacyCellViews
