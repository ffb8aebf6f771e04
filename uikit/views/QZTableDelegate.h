#pragma once

class QWidget;
class QZTableView;

namespace qz {

// Selection and row reports of a QZTableView. All optional.
class QZTableDelegate
{
public:
    virtual ~QZTableDelegate() = default;

    virtual bool tableViewShouldSelectRow(QZTableView *tableView, int row)
    {
        (void)tableView;
        (void)row;
        return true;
    }
    // After every change of the selected rows, by the mouse or by code.
    virtual void tableViewSelectionDidChange(QZTableView *tableView) { (void)tableView; }
    // A row view was filled with its cells and placed in the table.
    virtual void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
    {
        (void)tableView;
        (void)rowView;
        (void)row;
    }
};

} // namespace qz
