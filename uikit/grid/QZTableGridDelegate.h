#pragma once

#include "uikit/grid/QZIndexSet.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <QObject>
#include <QtGlobal>

#include <optional>
#include <vector>

struct QZNotification;
class QMouseEvent;
class QZGridColumn;
class QZTableGrid;

// What a QZTableGrid reports. The three notification methods are called by
// the default notification centre; the grid registers the delegate only for
// those that implementedNotifications() names.
class QZTableGridDelegate
{
public:
    enum Notification : unsigned {
        DidChangeSelection = 1u << 0,
        DidMoveColumns = 1u << 1,
        DidMoveRows = 1u << 2,
    };

    virtual ~QZTableGridDelegate() = default;

    // Which of the three notification methods this delegate implements.
    virtual unsigned implementedNotifications() const { return 0; }
    virtual void tableGridDidChangeSelection(const QZNotification &notification) { (void)notification; }
    virtual void tableGridDidMoveColumns(const QZNotification &notification) { (void)notification; }
    virtual void tableGridDidMoveRows(const QZNotification &notification) { (void)notification; }

    // The selection about to be stored; the answer is stored instead. Empty
    // optional: not implemented; an empty set leaves no selection.
    virtual std::optional<qz::QZIndexSet> willSelectColumnsAtIndexPath(QZTableGrid *grid,
                                                                        const qz::QZIndexSet &proposed)
    {
        (void)grid;
        (void)proposed;
        return std::nullopt;
    }
    virtual std::optional<qz::QZIndexSet> willSelectRowsAtIndexPath(QZTableGrid *grid,
                                                                     const qz::QZIndexSet &proposed)
    {
        (void)grid;
        (void)proposed;
        return std::nullopt;
    }

    // Presses in the content area; the event's position is in the grid's
    // viewport (content view) coordinates.
    virtual void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event)
    {
        (void)grid;
        (void)event;
    }
    virtual void didMouseClick(QZTableGrid *grid, QMouseEvent *event)
    {
        (void)grid;
        (void)event;
    }
    virtual void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
    {
        (void)grid;
        (void)event;
    }

    // A header click: first the sort list as it was before it, then the column.
    virtual void sortDescriptorsDidChange(QZTableGrid *grid,
                                          const std::vector<qz::QZSortDescriptor> &oldDescriptors,
                                          qint64 column)
    {
        (void)grid;
        (void)oldDescriptors;
        (void)column;
    }
    virtual void didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
    {
        (void)grid;
        (void)column;
    }

    // After each step of an interactive column resize.
    virtual void resizeColumnWithIndex(QZTableGrid *grid, qint64 column)
    {
        (void)grid;
        (void)column;
    }

    // Whether a cell may be edited; empty: not implemented, which forbids it.
    virtual std::optional<bool> shouldEditColumn(QZTableGrid *grid, qint64 column, qint64 row)
    {
        (void)grid;
        (void)column;
        (void)row;
        return std::nullopt;
    }

    // The registrations are keyed by this object, so they end with the delegate.
    QObject *notificationObserver() { return &m_observer; }

private:
    QObject m_observer;
};
