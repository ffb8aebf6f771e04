#pragma once

#include "charts/timeshare/QZTimeChartCrossHair.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace qz {

class QZFiveDayTimeChartModel;

// The five-day chart's cross-hair without its widgets: the hover flags, the
// minute a pointer lands on across the days, the value at its height and
// every part's place, in the chart's own measure (y up).
class QZFiveDayTimeChartCrossHair : private QZTimeChartCrossHair
{
public:
    // The date label's height, the dots and dashes are the intraday ones.
    static constexpr double kLabelHeight = 15.0;
    static constexpr double kDateWidth = 65.0;
    static constexpr double kDateClamp = 50.0;

    using QZTimeChartCrossHair::Handling;
    using QZTimeChartCrossHair::Horizontal;

    struct Vertical
    {
        qsizetype day = -1;   // of the point list
        qsizetype entry = -1; // in that day
        QLineF line;
        QPointF priceDot;   // centre
        QPointF averageDot; // centre
        QRectF dateFrame;
        // The minute record under the line, when the set holds one; the date
        // label, the tips box and the host keep their last one otherwise.
        bool hasRecord = false;
        qsizetype recordDay = -1;
        qsizetype recordMinute = -1;
        QString dateText;
        QRectF tipsFrame;
    };

    // The hover flags and the pointer, taken as the intraday cross-hair takes
    // them (the hover area is the bounds grown by 4 points; off the view,
    // below it when the cursor cannot tell).
    using QZTimeChartCrossHair::isMouseEnter;
    using QZTimeChartCrossHair::isMouseExit;
    using QZTimeChartCrossHair::moveBy;
    using QZTimeChartCrossHair::pressPoint;
    using QZTimeChartCrossHair::resetTracking;
    using QZTimeChartCrossHair::setPressPoint;
    using QZTimeChartCrossHair::setShowLines;
    using QZTimeChartCrossHair::showLines;
    using QZTimeChartCrossHair::takeEnter;
    using QZTimeChartCrossHair::takeLeave;
    using QZTimeChartCrossHair::takeMove;

    // In the price or volume box (the date strip and margins are outside).
    static bool isInside(const QZFiveDayTimeChartModel &model, const QPointF &point);
    Handling handle(const QZFiveDayTimeChartModel &model);

    // Clamps the pointer's x into the price box, then places the parts.
    // Vertical parts change only when a minute is matched.
    void update(const QZFiveDayTimeChartModel &model, bool isFullScreen);

    // The point-list entry the pointer x (view measure) lands on: the last
    // match wins, the last minute right of it.
    static std::optional<std::pair<qsizetype, qsizetype>> selectEntry(const QZFiveDayTimeChartModel &model,
                                                                       double px);
    static Horizontal horizontalAt(const QZFiveDayTimeChartModel &model, const QPointF &point, bool isFullScreen);
    static Vertical verticalAt(const QZFiveDayTimeChartModel &model, qsizetype day, qsizetype entry);

    bool selected() const { return m_selected; }
    const std::optional<Horizontal> &horizontal() const { return m_horizontal; }
    const std::optional<Vertical> &vertical() const { return m_vertical; }
    void forgetParts();

private:
    bool m_selected = false;
    std::optional<Horizontal> m_horizontal;
    std::optional<Vertical> m_vertical;
};

} // namespace qz
