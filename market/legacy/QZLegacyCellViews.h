#pragma once

#include "market/legacy/QZLegacyListLogic.h"

#include <QColor>

#include <functional>

class QWidget;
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
// The row view's colours, selected or not.
void paintRowView(QWidget *rowView, int row, bool chosen);

} // namespace QZLegacyCellViews
