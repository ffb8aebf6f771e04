#pragma once

#include <QString>

namespace qz {

// A column's sort key and direction, with the name of the comparison the
// screens sort with ("compare:"). Two descriptors are equal when all three are.
struct QZSortDescriptor
{
    QString key;
    bool ascending = true;
    QString selector = QStringLiteral("compare:");

    // The same key and comparison, the other way round.
    QZSortDescriptor reversed() const { return QZSortDescriptor{key, !ascending, selector}; }

    friend bool operator==(const QZSortDescriptor &a, const QZSortDescriptor &b)
    {
        return a.key == b.key && a.ascending == b.ascending && a.selector == b.selector;
    }
};

} // namespace qz
