#pragma once

#include <QtGlobal>

class QWidget;
class QZTableView;

// The row views of the older hot page's tables and cards: the selected and
// hover colours, and the chosen row painted by the table's owner (the table
// draws no selection of its own).
namespace qz::hotrowviews {

// A new row view: its colours, and the chosen look when it is the row kept.
void dress(QWidget *rowView, int row, qint64 selectRow);
// The chosen look moves from one row to another, on the row views that
// exist (none is made for it).
void moveChoice(QZTableView *tableView, qint64 from, qint64 to);

} // namespace qz::hotrowviews
