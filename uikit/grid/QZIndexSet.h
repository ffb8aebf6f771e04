#pragma once

#include <QtGlobal>

#include <limits>
#include <vector>

namespace qz {

// A sorted set of non-negative indexes kept as closed ranges, so a selection
// of every row of a long list stays small.
class QZIndexSet
{
public:
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

    QZIndexSet() = default;
    explicit QZIndexSet(qint64 index);
    // `count` indexes from `first`; none when count is 0 or less.
    static QZIndexSet range(qint64 first, qint64 count);

    bool isEmpty() const { return m_ranges.empty(); }
    qint64 count() const;
    bool contains(qint64 index) const;
    // NotFound when empty.
    qint64 firstIndex() const;
    qint64 lastIndex() const;

    void addIndex(qint64 index);
    void addIndexesInRange(qint64 first, qint64 count);
    void removeIndex(qint64 index);
    void removeAllIndexes() { m_ranges.clear(); }

    // Every index, in order.
    std::vector<qint64> indexes() const;

    friend bool operator==(const QZIndexSet &a, const QZIndexSet &b) { return a.m_ranges == b.m_ranges; }

private:
    struct Range
    {
        qint64 first;
        qint64 last;
        friend bool operator==(const Range &a, const Range &b) { return a.first == b.first && a.last == b.last; }
    };
    std::vector<Range> m_ranges;
};

} // namespace qz
