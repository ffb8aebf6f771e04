#pragma once

#include "charts/timeshare/QZTimeChartMinuteEntry.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace qz {

class QZTimeChartModel;
class QZTimeShareOverlayModel;

// The intraday chart's cross-hair without its widgets: whether it follows the
// pointer, the enter and leave bookkeeping, and for a pointer position the
// minute it lands on, the value at its height, the label texts and every
// part's place. All in the chart's own measure (y up from the bottom left);
// the view maps the results once when it places and paints them.
class QZTimeChartCrossHair
{
public:
    static constexpr double kLabelHeight = 17.0;
    static constexpr double kDateWidth = 50.0;
    static constexpr double kDateHeight = 16.0;
    static constexpr double kTipsWidth = 120.0;
    static constexpr double kIndexTipsHeight = 126.0;
    static constexpr double kTipsHeight = 146.0;
    static constexpr double kDotSize = 10.0;
    static constexpr double kDash = 6.0;

    // The parts that follow the pointer's height.
    struct Horizontal
    {
        QLineF line;
        QRectF leftFrame;
        QRectF rightFrame;
        QString leftText;
        QString rightText;
        double value = 0;  // price, or volume in the volume area
        double change = 0; // percent against the previous close; price area only
        bool inVolume = false;
    };

    // The parts that follow the selected minute.
    struct Vertical
    {
        qsizetype index = -1;
        QLineF line;
        QPointF priceDot;   // centre
        QPointF averageDot; // centre
        QRectF dateFrame;
        // Set only when the entity holds a record for the minute; the date
        // label, the tips box and the host keep their last one otherwise.
        bool hasRecord = false;
        QString dateText;
        QRectF tipsFrame;
    };

    // What one pointer handling asks of the view, in this order.
    struct Handling
    {
        bool begin = false;  // host's start call, then make and show the parts
        bool update = false; // place the parts for the pointer
        bool end = false;    // remove the parts, then the host's end call
    };

    bool showLines() const { return m_showLines; }
    void setShowLines(bool show) { m_showLines = show; }
    bool isMouseEnter() const { return m_isMouseEnter; }
    bool isMouseExit() const { return m_isMouseExit; }
    QPointF pressPoint() const { return m_pressPoint; }
    void setPressPoint(const QPointF &point) { m_pressPoint = point; }

    // A new hit area: the flags start over, the parts stay.
    void resetTracking();
    // The pointer in Qt's measure of a view of that size, recorded in the
    // chart's. A move outside the hit area (the bounds grown by 4 points,
    // where a held button keeps moves coming from) is not recorded: false.
    bool takeMove(const QPointF &qtPoint, const QSizeF &viewSize);
    void takeEnter(const QPointF &qtPoint, double viewHeight);
    // The pointer left the view for the cursor's place; when that still
    // reads as inside the chart areas, a place below the view.
    void takeLeave(const QPointF &qtCursor, double viewHeight, const QRectF &priceFrame,
                   const QRectF &volumeFrame);
    // The arrow keys: one slot to either side.
    void moveBy(double dx) { m_pressPoint.rx() += dx; }

    // In the price or volume area; lower and left edges count, upper and
    // right ones do not.
    static bool isInside(const QZTimeChartModel &model, const QPointF &point);
    static bool isInside(const QRectF &priceFrame, const QRectF &volumeFrame, const QPointF &point);

    // Enter, stay or leave, for the recorded pointer; flips the flags.
    Handling handle(const QZTimeChartModel &model);
    // The same for a pointer the caller found inside or outside its areas.
    Handling handle(bool inside);

    // The price (and percent against the close) or the volume at a height
    // of the price or volume area; 0 where the range is flat or the result
    // is not finite.
    struct ValueAt
    {
        double value = 0;
        double change = 0;
        bool inVolume = false;
    };
    struct Scale
    {
        QRectF priceFrame;
        QRectF volumeFrame;
        double maxValue = 0;
        double minValue = 0;
        double yClose = 0;
        bool isFullCoordinate = false;
        qint64 maxVolume = 0;
        qint64 minVolume = 0;
    };
    // The scale of an intraday or five-day model, against that previous close.
    static Scale scaleOf(const QZTimeShareOverlayModel &model, double yClose);
    static ValueAt valueAtHeight(const Scale &scale, double py);

    // Places the parts for the recorded pointer, whose x is first clamped
    // into the price area. The vertical parts change only when a minute is
    // selected; the last ones are kept.
    const Horizontal &update(const QZTimeChartModel &model);

    // The minute a pointer x selects (in view measure), or none.
    static std::optional<qsizetype> selectMinute(const QZTimeChartModel &model, double px);
    // The same over any chart's minutes: those of a price area starting at
    // left, one slot of barWidth each.
    static std::optional<qsizetype> selectMinute(const std::optional<QList<QZTimeChartMinuteEntry>> &points,
                                                 double left, double barWidth, double px);
    // The line, the price dot and the date label for a minute whose slot's
    // right edge is cx and whose price stands at cy (view measure).
    static Vertical verticalParts(double cx, double cy, const QRectF &priceFrame, const QRectF &volumeFrame,
                                  const QRectF &bottomFrame, double lineWidth);
    static Horizontal horizontalAt(const QZTimeChartModel &model, const QPointF &point);
    static Vertical verticalAt(const QZTimeChartModel &model, qsizetype index);

    // The last update landed on a minute.
    bool selected() const { return m_selected; }
    const std::optional<Horizontal> &horizontal() const { return m_horizontal; }
    const std::optional<Vertical> &vertical() const { return m_vertical; }
    // The cross-hair ended or was switched off.
    void forgetParts();

private:
    bool m_showLines = true;
    bool m_isMouseEnter = false;
    bool m_isMouseExit = true; // idle until the pointer first enters
    QPointF m_pressPoint;
    bool m_selected = false;
    std::optional<Horizontal> m_horizontal;
    std::optional<Vertical> m_vertical;
};

} // namespace qz
