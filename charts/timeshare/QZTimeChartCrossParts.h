#pragma once

#include "charts/timeshare/QZTimeChartCrossHair.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;
class QWidget;
class QZKLineTimeTipsLabel;
class QZLabel;
class QZTimeChartTipsView;

namespace qz::timechart {

// The child views and dashed lines the time-share charts' cross-hairs share.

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
    // follows the security's market and kind.
    void make(QWidget *chart, qint64 marketType, qint64 stockType);
    // The margin labels at the pointer's height, with their texts.
    void placeHorizontal(const QZTimeChartCrossHair::Horizontal &h);
    void remove();
};

// The dashed lines and the two dots, all in the chart's y-up measure.
struct CrossLines
{
    std::optional<QLineF> horizontal;
    std::optional<QLineF> vertical;
    QPointF priceDot;   // centre; with the vertical line only
    QPointF averageDot; // centre
    QColor priceDotColor;
};
void paintCrossLines(QPainter &painter, const CrossLines &lines, double viewHeight, double lineWidth, double dash,
                     double dotSize);

// The lines and dots of a cross-hair's placed parts.
template <class CrossHair>
CrossLines crossLinesOf(const CrossHair &crossHair, const QColor &priceDotColor)
{
    CrossLines lines;
    if (const auto &h = crossHair.horizontal())
        lines.horizontal = h->line;
    if (const auto &v = crossHair.vertical()) {
        lines.vertical = v->line;
        lines.priceDot = v->priceDot;
        lines.averageDot = v->averageDot;
        lines.priceDotColor = priceDotColor;
    }
    return lines;
}

} // namespace qz::timechart
