#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <Qt>

#include <functional>
#include <limits>
#include <optional>

// A panel frame's press, move, resize and snapping, apart from its widget.
// Two measures meet here: a frame's own points are measured from its bottom
// left with y growing upwards (hit zones and cursors); the card's canvas is
// flipped, measured from its top left with y growing downwards (frames,
// mouse positions while moving or resizing, the stored layout). The widget
// maps its events into both once. Main thread only.
class QZDragLogic
{
public:
    static constexpr double kUnbounded = std::numeric_limits<float>::max();
    static constexpr double kTopStrip = 30;   // the strip that moves a frame
    static constexpr double kGrip = 5;        // the edge band that resizes it
    static constexpr double kSnap = 15;       // snapping and margin distance
    static constexpr double kMargin = 5;      // where a frame near the edge lands
    static constexpr double kBreakAway = 16;  // leaving a snapped edge
    static constexpr double kStayStep = 2;    // a step this small keeps it snapped

    // Border codes of a press (judgmentClickOnTheBorder).
    enum Border : int {
        kNone = -1, kRight = 0, kLeft = 1, kBottom = 2, kTop = 3,
        kTopLeft = 4, kBottomRight = 5, kTopRight = 6, kBottomLeft = 7,
    };

    // The top 30 pt of the frame.
    static bool isConstraintsPoint(const QPointF &p, const QSizeF &size);
    // Within the bounds but not within them inset by the grip.
    static bool setDragChangeSize(const QPointF &p, const QSizeF &size);
    static int judgmentClickOnTheBorder(const QPointF &p, const QSizeF &size);
    // The resize cursor's name over an edge ("resizeeastwest" ...); a null
    // string outside every zone; "arrow" outside the grip.
    static QString cursorName(const QPointF &p, const QSizeF &size);
    static Qt::CursorShape cursorShape(const QString &name);
    static QString cursorForBorder(int code);

    // ---- State of one frame -------------------------------------------------

    bool isCanDrag = false;
    bool allowZoom = false;
    bool isHasAdsorb = false;
    QSizeF minSize;
    QSizeF maxSize;

    // What a press does.
    struct Press
    {
        bool select = true;   // always reported
        bool pressLoop = false; // the press moves or resizes until release
        bool resizing = false;
        int code = kNone;
    };
    // local: the press in the frame's own measure; canvas: in the canvas;
    // frame: the frame's canvas rectangle. loadNeighbours reads the stored
    // frames of the other panels; called only for a press in the top strip.
    Press press(const QPointF &local, const QPointF &canvas, const QRectF &frame,
                const std::function<QList<QRectF>()> &loadNeighbours);
    // One move step: the frame's new origin, or none when it does not move.
    std::optional<QPointF> moveStep(const QPointF &canvas, const QRectF &frame,
                                    const QSizeF &canvasSize);
    // One resize step with the border code of the press: the new frame, or
    // none when the step leaves it unchanged.
    std::optional<QRectF> resizeStep(int code, const QPointF &canvas, const QRectF &frame);
    // The release: the origin to set (truncated) when the frame is movable,
    // after which the card saves it.
    std::optional<QPointF> release();

    // Snapping of a proposed origin against the loaded neighbours.
    QPointF setSubViewAdsorb(const QPointF &proposed, const QRectF &frame) const;
    void setNeighbours(const QList<QRectF> &frames);
    const QList<QRectF> &neighbours() const { return m_frames; }

    bool canDrag() const { return m_canDrag; }
    QPointF tempOrigin() const { return m_tempOrigin; }
    QPointF lastDragLocation() const { return m_lastDragLocation; }

private:
    QList<QRectF> m_frames;
    QList<double> m_maxX;
    QList<double> m_maxY;
    QPointF m_lastDragLocation;
    QPointF m_tempOrigin;
    bool m_canDrag = false;
};
