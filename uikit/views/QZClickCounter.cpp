/*
 * Compares each press only with the one just before it, so a run may last longer in total than one
 * interval.
 */
#include "uikit/views/QZClickCounter.h"

#include <algorithm>
#include <cmath>

namespace qz {

int QZClickCounter::press(qint64 nowMs, const QPointF &position, bool platformDouble)
{
    const bool near = std::abs(position.x() - m_lastPosition.x()) <= m_distance
        && std::abs(position.y() - m_lastPosition.y()) <= m_distance;
    // A clock that went backwards ends the run.
    const bool inTime = nowMs >= m_lastMs && nowMs - m_lastMs <= m_intervalMs;
    m_count = (m_count > 0 && near && inTime) ? m_count + 1 : 1;
    if (platformDouble)
        m_count = std::max(m_count, 2);
    m_lastMs = nowMs;
    m_lastPosition = position;
    return m_count;
}

} // namespace qz
