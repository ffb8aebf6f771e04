#pragma once

#include <QPointF>
#include <QtGlobal>

namespace qz {

// Counts presses as the platform's click count does: each press within the
// double-click interval and distance of the one before adds one, any other
// starts again at 1. Qt itself reports no count above a double click.
class QZClickCounter
{
public:
    // `platformDouble`: the platform delivered this press as a double click,
    // which counts at least 2 whatever the times say.
    int press(qint64 nowMs, const QPointF &position, bool platformDouble = false);
    int count() const { return m_count; }
    void reset() { m_count = 0; }

    void setInterval(qint64 ms) { m_intervalMs = ms; }
    void setDistance(double points) { m_distance = points; }

private:
    qint64 m_intervalMs = 400;
    double m_distance = 4;
    qint64 m_lastMs = 0;
    QPointF m_lastPosition;
    int m_count = 0;
};

} // namespace qz
