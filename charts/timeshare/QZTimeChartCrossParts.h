#pragma once

#include "charts/timeshare/QZTimeChartCrossHair.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QFont;
class QPainter;
class QWidget;
class QZKLineTimeTipsLabel;
class QZLabel;
class QZTimeChartTipsView;

namespace qz::timechart {

// The child views and dashed lines the time-share charts' cross-hairs share.
// Every part lets the pointer through to its chart: the pointer keeps moving
// over the chart while it crosses one, and none stands under it when the
// chart drops its parts on leaving.

// The widget's font at the charts' 10 pixels.
QFont chartTextFont(const QWidget *widget);
// A cross-hair label: centred text on the cross-hair's colours, in the
// charts' pixel font.
QZLabel *makeCrossLabel(QWidget *parent, const QString &name);
// One of the two margin labels: the text clear of the chart side by 2 points.
QZKLineTimeTipsLabel *makeMarginLabel(QWidget *parent, bool left);
// The date label under the vertical line.
QZLabel *makeDateLabel(QWidget *parent);
// Places a part at a y-up frame of its chart.
void placePart(QWidget *part, const QRectF &frame);

// The widgets that follow the intraday and five-day cross-hairs: made on
// first need, deleted when the cross-hair ends.
struct CrossWidgets
{
    QZKLineTimeTipsLabel *left = nullptr;
    QZKLineTimeTipsLabel *right = nullptr;
    QZLabel *date = nullptr;
    QZTimeChartTipsView *tips = nullptr;

    // Makes the missing ones on `chart` (the tips box hidden); the tips box
    // is the one of the security's market and kind, made anew for another.
    void make(QWidget *chart, qint64 marketType, qint64 stockType);
    // The margin and date labels, made before.
    void showLabels();
    // The margin labels at the pointer's height, with their texts.
    void placeHorizontal(const QZTimeChartCrossHair::Horizontal &h);
    // The date label at the selected minute, with the minute's text where
    // the set holds a record; without one the tips box hides: false.
    bool placeVertical(const QRectF &dateFrame, bool hasRecord, const QString &dateText);
    void remove();
};

// The dashed lines and the two dots, all in the chart's y-up measure.
struct CrossLines
{
    std::optional<QLineF> horizontal;
    std::optional<QLineF> vertical;
    QPointF priceDot;                  // centre; with the vertical line only
    std::optional<QPointF> averageDot; // centre; a chart without an average line has none
    QColor priceDotColor;
};
// Dashed as QZTimeChartCrossHair::kDash, dots of QZTimeChartCrossHair::kDotSize.
void paintCrossLines(QPainter &painter, const CrossLines &lines, double viewHeight,
                     double lineWidth);

// The lines and dots of a cross-hair's placed parts.
template <class Horizontal, class Vertical>
CrossLines crossLinesOf(const std::optional<Horizontal> &h, const std::optional<Vertical> &v,
                        const QColor &priceDotColor)
{
    CrossLines lines;
    if (h)
        lines.horizontal = h->line;
    if (v) {
        lines.vertical = v->line;
        lines.priceDot = v->priceDot;
        lines.averageDot = v->averageDot;
        lines.priceDotColor = priceDotColor;
    }
    return lines;
}
template <class CrossHair>
CrossLines crossLinesOf(const CrossHair &crossHair, const QColor &priceDotColor)
{
    return crossLinesOf(crossHair.horizontal(), crossHair.vertical(), priceDotColor);
}

// Deletes the parts made on first need and forgets them.
template <class... Parts> void deleteParts(Parts *&...parts)
{
    ((delete parts, parts = nullptr), ...);
}

} // namespace qz::timechart
