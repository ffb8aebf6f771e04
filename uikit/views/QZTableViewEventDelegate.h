#pragma once

class QMouseEvent;
class QZTableView;

// The mouse reports of a QZTableView. All optional.
class QZTableViewEventDelegate
{
public:
    virtual ~QZTableViewEventDelegate() = default;

    // After the release of a single press; the row is already selected.
    virtual void tableViewDidMouseClick(QZTableView *tableView, QMouseEvent *event)
    {
        (void)tableView;
        (void)event;
    }
    // After the release of the second press of a double click.
    virtual void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event)
    {
        (void)tableView;
        (void)event;
    }
    // On the right press, before the context menu opens.
    virtual void tableViewDidRightMouseDown(QZTableView *tableView, QMouseEvent *event)
    {
        (void)tableView;
        (void)event;
    }
};
