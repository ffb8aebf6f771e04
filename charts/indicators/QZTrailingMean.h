#pragma once

#include <QtGlobal>

#include <algorithm>

namespace qz {

// Running mean of the last `window` values of a series, fed in order from
// index 0; while the window fills it is the mean of what came so far. The
// value leaving the window is asked of `outgoing(index)`, so that a formula
// which keeps its values in single precision or as text takes out what it
// kept rather than what it put in.
class QZTrailingMean
{
public:
    // `sum`: what a run that stopped before this index held, to go on from there.
    explicit QZTrailingMean(qint64 window, double sum = 0) : m_window(window), m_sum(sum) {}

    // Adds the value at index i (i = 0, 1, 2 ...) and returns the mean.
    template <typename Outgoing> double add(qsizetype i, double value, Outgoing &&outgoing)
    {
        m_sum += value;
        if (i >= m_window)
            m_sum -= double(outgoing(i - m_window));
        return m_sum / double(std::min<qint64>(i + 1, m_window));
    }

    double sum() const { return m_sum; }

private:
    qint64 m_window;
    double m_sum = 0;
};

} // namespace qz
