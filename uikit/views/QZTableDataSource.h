#pragma once

class QWidget;
class QZTableView;

namespace qz {

// What a QZTableView shows: the rows, their height and the views of each row.
class QZTableDataSource
{
public:
    virtual ~QZTableDataSource() = default;

    virtual int numberOfRowsInTableView(QZTableView *tableView) = 0;
    // Zero or less keeps the table's own row height.
    virtual double rowHeightForTableView(QZTableView *tableView)
    {
        (void)tableView;
        return 0;
    }
    // One row's own height; zero or less takes the table's row height.
    virtual double heightOfRow(QZTableView *tableView, int row)
    {
        (void)tableView;
        (void)row;
        return 0;
    }
    // The cell of a column and row, usually from
    // tableView->makeViewWithIdentifier(...) so views are reused; nullptr
    // leaves the cell empty.
    virtual QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) = 0;
    // The row view holding the row's cells; nullptr gives a plain one.
    virtual QWidget *rowViewForRow(QZTableView *tableView, int row)
    {
        (void)tableView;
        (void)row;
        return nullptr;
    }
};

} // namespace qz
