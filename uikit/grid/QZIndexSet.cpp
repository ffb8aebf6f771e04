/*
 * Stores indexes as closed ranges that stay sorted, disjoint and never adjacent. Adding merges
 * neighbours and removing cuts or splits, so equal sets have equal range lists and lookups can use
 * binary search.
 */
#include "uikit/grid/QZIndexSet.h"

#include <algorithm>

namespace qz {

QZIndexSet::QZIndexSet(qint64 index)
{
    addIndex(index);
}

QZIndexSet QZIndexSet::range(qint64 first, qint64 count)
{
    QZIndexSet set;
    set.addIndexesInRange(first, count);
    return set;
}

qint64 QZIndexSet::count() const
{
    qint64 n = 0;
    for (const Range &r : m_ranges)
        n += r.last - r.first + 1;
    return n;
}

bool QZIndexSet::contains(qint64 index) const
{
    // The first range ending at or after the index.
    auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), index,
                               [](const Range &r, qint64 i) { return r.last < i; });
    return it != m_ranges.end() && it->first <= index;
}

qint64 QZIndexSet::firstIndex() const
{
    return m_ranges.empty() ? NotFound : m_ranges.front().first;
}

qint64 QZIndexSet::lastIndex() const
{
    return m_ranges.empty() ? NotFound : m_ranges.back().last;
}

void QZIndexSet::addIndex(qint64 index)
{
    addIndexesInRange(index, 1);
}

void QZIndexSet::addIndexesInRange(qint64 first, qint64 count)
{
    // NotFound and negative indexes are no members.
    if (count <= 0 || first < 0 || first == NotFound)
        return;
    // Capped so that the sum cannot overflow: first 5 with count NotFound ends at NotFound - 1.
    qint64 last = count > NotFound - first ? NotFound - 1 : first + count - 1;
    // Merge every range that overlaps or touches [first, last].
    auto begin = std::lower_bound(m_ranges.begin(), m_ranges.end(), first,
                                  [](const Range &r, qint64 i) { return r.last < i - 1; });
    auto end = begin;
    // The bounds grow while ranges are absorbed: adding 3-4 to {0-2, 5-6} first takes in 0-2, then
    // 5-6 because 5 touches 4, and leaves 0-6.
    while (end != m_ranges.end() && end->first <= last + 1) {
        first = std::min(first, end->first);
        last = std::max(last, end->last);
        ++end;
    }
    // One merged range replaces the absorbed ones at their place, which keeps the order.
    begin = m_ranges.erase(begin, end);
    m_ranges.insert(begin, Range{first, last});
}

void QZIndexSet::removeIndex(qint64 index)
{
    auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), index,
                               [](const Range &r, qint64 i) { return r.last < i; });
    if (it == m_ranges.end() || it->first > index)
        return;
    if (it->first == index && it->last == index) {
        m_ranges.erase(it);
    } else if (it->first == index) {
        ++it->first;
    } else if (it->last == index) {
        --it->last;
    } else {
        // The tail is taken before the cut because it needs the old end: removing 4 from 0-9
        // leaves 0-3 and 5-9.
        const Range tail{index + 1, it->last};
        it->last = index - 1;
        m_ranges.insert(it + 1, tail);
    }
}

std::vector<qint64> QZIndexSet::indexes() const
{
    std::vector<qint64> out;
    for (const Range &r : m_ranges)
        for (qint64 i = r.first; i <= r.last; ++i)
            out.push_back(i);
    return out;
}

} // namespace qz
