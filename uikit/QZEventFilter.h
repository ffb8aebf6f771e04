#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

// Event filters test the event's type before anything else. A widget being torn
// down still sends events through the filters on it while it, and the widgets it
// belongs to, are half destroyed: reading a guarded pointer to it (a cast to its
// own class) or calling into its owner is then undefined. No event of the kinds
// the filters wait for (resize, paint, keys, the mouse, the wheel) comes during
// a teardown, so the type settles most events before the target is read.

namespace qz {

namespace detail {
template <class T>
const QObject *filterTarget(const QPointer<T> &target)
{
    return target.data();
}
inline const QObject *filterTarget(const QObject *target)
{
    return target;
}
} // namespace detail

// Whether `event`, seen by a filter on `watched`, is of `type` and meant for
// `target` (a plain or guarded pointer, read only once the type matches).
template <class Target>
bool isEventFor(const QObject *watched, const QEvent *event, QEvent::Type type, const Target &target)
{
    return event->type() == type && watched == detail::filterTarget(target);
}

// Deletes an object that `filter` watches, taking the filter off it first: its
// teardown's events would otherwise reach the filter while it is half destroyed.
inline void deleteWatched(QObject *watched, QObject *filter)
{
    if (!watched)
        return;
    watched->removeEventFilter(filter);
    delete watched;
}

} // namespace qz
