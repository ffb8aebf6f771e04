#pragma once

#include <QObject>
#include <QtGlobal>

#include <optional>

struct QZNotification;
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
