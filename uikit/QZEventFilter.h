#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <concepts>
#include <initializer_list>

// Event filters test the event's type before anything else. A widget being torn
// down still sends events through the filters on it while it, and the widgets it
// belongs to, are half destroyed: reading a guarded pointer to it (a cast to its
// own class) or calling into its owner is then undefined. No event of the kinds
// the filters wait for (resize, paint, keys, the mouse, the wheel) comes during
// a teardown, so the type settles most events before the target is read; for
// those that do (hide, leave, close) the guarded target is read only while the
// watched object still is of its class. Every filter above the kit compares
// what it watches through isEventFor.

namespace qz {

namespace detail {
// A guarded pointer is read only for a watched object that still is a T: an
// object half destroyed is of a base class by then, and the pointer's cast to
// T would be undefined (hide, leave and close come during a teardown).
template <class T> const QObject *filterTarget(const QObject *watched, const QPointer<T> &target)
{
    if (!dynamic_cast<const T *>(watched))
        return nullptr;
    return target.data();
}
template <class T> const QObject *filterTarget(const QObject *, T *target)
{
    return target;
}
// A target reached through its owner (`m_grid->contentView()`), found only
// once the type matches.
template <class Find>
requires std::invocable<const Find &>
const QObject *filterTarget(const QObject *watched, const Find &find)
{
    return filterTarget(watched, find());
}
} // namespace detail

// Whether `event`, seen by a filter on `watched`, is of `type` and meant for
// `target`: a plain or guarded pointer, or a function returning one, read
// only once the type matches.
template <class Target>
bool isEventFor(const QObject *watched, const QEvent *event, QEvent::Type type, const Target &target)
{
    return event->type() == type && watched && watched == detail::filterTarget(watched, target);
}

// The same for an event of any of `types`.
template <class Target>
bool isEventFor(const QObject *watched, const QEvent *event,
                std::initializer_list<QEvent::Type> types, const Target &target)
{
    for (const QEvent::Type type : types)
        if (event->type() == type)
            return watched && watched == detail::filterTarget(watched, target);
    return false;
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
