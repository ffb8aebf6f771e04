#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

namespace qz {

class QZKlineChartModel;

// Where the K-line cross-hair goes and what it shows, read off the chart's
// model: the bar under a point, the area that shows the lines, the frames of
// the lines, labels and tips box, the value tag's text and the arrow-key
// steps. Everything is in document coordinates (y up); nothing here touches a
// widget.
class QZKlineCrossHair
{
public:
    static constexpr double kDateStripHeight = 20.0;
    static constexpr double kTipsWidth = 130.0;
    // The box keeps off the pane's edges, so its border shows whole.
    static constexpr double kTipsInset = 2.0;
    static constexpr double kDateLabelWidth = 90.0;
    static constexpr double kLabelHeight = 17.0;
    // A sub-pane's top bar, over which the cross-hair hides.
    static constexpr double kPaneTopBarHeight = 22.0;

    explicit QZKlineCrossHair(const QZKlineChartModel &model)
        : m_model(model)
    {
    }

    // The visible part without the date strip at its bottom.
    QRectF trackingRect() const;

    // The bar whose truncated centre is within kLineWidth of the point: the
    // first in reach when the chart shows info mines, else the last. Outside
    // every bar the last visible bar is shown without being selected.
    struct Hit
    {
        qsizetype entry = -1; // into pointArray, -1 without visible bars
        bool selected = false;
    };
    Hit barAtPoint(QPointF point) const;

    // The sub-panes' top bars as the model lays the panes out: pane i lies
    // from y 20 + i x volumeBoxHeight upwards, its top bar at its top.
    QList<QRectF> paneTopBars() const;
    // Pane index under a point of the sub-pane area, or -1.
    qsizetype paneIndexAt(QPointF point) const;
    // Whether the lines, labels and box hide for the point.
    bool hidesAt(QPointF point, const QList<QRectF> &topBars) const;

    // Both lines share a frame over the price pane and every sub-pane; the
    // points are in that frame.
    QRectF lineFrame() const;
    QVector<QPointF> verticalLinePoints(QPointF point) const;
    QVector<QPointF> horizontalLinePoints(QPointF point) const;
    // The box sits in the top corner away from the pointer.
    QRectF tipsFrame(double x) const;
    // Where the drawings' edit bar of a size goes: at the top of the price
    // pane, centred between the places of the tips box on either side, so the
    // box never covers it; a pane too narrow for that has it under the box.
    QRectF editBarFrame(QSizeF size) const;
    // width: the label's, at least kDateLabelWidth (a minute bar's date
    // and time need more).
    QRectF dateLabelFrame(double x, double width = kDateLabelWidth) const;
    QRectF valueTagFrame(double y) const;

    // The value tag's text for a point in the price pane; nothing above it
    // (the tag keeps its text) or below it (the sub-panes answer there).
    std::optional<QString> priceTagText(QPointF point) const;

    // One bar slot left or right. scrollTo is the new horizontal offset when
    // the step scrolls; moves whether the cross-hair takes the new x.
    struct KeyStep
    {
        std::optional<double> scrollTo;
        bool moves = false;
        double x = 0;
    };
    KeyStep leftKeyStep(double x) const;
    KeyStep rightKeyStep(double x) const;

private:
    const QZKlineChartModel &m_model;
};

} // namespace qz
