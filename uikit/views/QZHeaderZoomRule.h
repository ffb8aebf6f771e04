#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace qz {

// What a double click in a window's painted header does: nothing, zoom the
// window to the target, or put back the frame it had before the last zoom.
// The click point is in the header's measure (y up).
class QZHeaderZoomRule
{
public:
    QZHeaderZoomRule() = delete;

    enum class Action { None, Zoom, Restore };

    struct Input
    {
        QPointF point;
        QSizeF headerSize;
        int clickCount = 0;
        bool fullScreen = false;
        QSizeF windowSize;
        QSizeF windowMaximumSize;
        QRectF target;      // where a zoom puts the window
        QRectF preWinFrame; // null before the first zoom
    };

    static constexpr double kEdgeMargin = 3;
    static constexpr qint64 kDelayMs = 120;

    static Action decide(const Input &input);

    // The usable part of a screen with a 1-pt margin all round.
    static QRectF zoomTarget(const QRectF &available);
};

} // namespace qz
