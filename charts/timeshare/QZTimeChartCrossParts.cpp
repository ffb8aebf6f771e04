/*
 * Makes, places and removes the cross-hair's label widgets, and paints its lines and dots straight
 * onto the chart. The widgets are children of the chart, made on first need and then reused while
 * the pointer moves. Frames and points arrive in the chart's upward measure and are flipped to
 * Qt's only where they are placed or drawn.
 */
#include "charts/timeshare/QZTimeChartCrossParts.h"

#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChartSkin.h"
#include "charts/timeshare/QZTimeChartTipsView.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZVerticalTxtCell.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <memory>

namespace qz::timechart {

QFont chartTextFont(const QWidget *widget)
{
    QFont font = widget->font();
    // Chart texts are measured in pixels.
    font.setPixelSize(10);
    return font;
}

QZKLineTimeTipsLabel *makeMarginLabel(QWidget *parent, bool left)
{
    auto *tag = new QZKLineTimeTipsLabel(parent);
    tag->setObjectName(left ? QStringLiteral("moveLineHorizonLLab") : QStringLiteral("moveLineHorizonRLab"));
    // The label can lie under the pointer. Without this attribute it would take the mouse events,
    // and the chart would see the pointer leave.
    tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (left)
        tag->setRightGap(2.0);
    else
        tag->setLeftGap(2.0);
    const QColor background = skinColor(qz::kTheme_kline_cross_bg);
    QZLabel *text = tag->lblText();
    text->setCell(std::make_unique<QZVerticalTxtCell>());
    text->setFont(chartTextFont(parent));
    tag->setBackgroundColor(background);
    text->setBackgroundColor(background);
    text->setTextColor(skinColor(qz::kTheme_t_kline_date));
    // Each text is aligned towards the price area, with the gap of 2 set above on that same side.
    text->setAlignment((left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    tag->hide();
    tag->raise();
    return tag;
}

// The label is neither hidden nor raised here; that is left to the caller, as makeDateLabel does.
QZLabel *makeCrossLabel(QWidget *parent, const QString &name)
{
    auto *label = new QZLabel(parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setCell(std::make_unique<QZVerticalTxtCell>());
    label->setBackgroundColor(skinColor(qz::kTheme_kline_cross_bg));
    label->setFont(chartTextFont(parent));
    label->setTextColor(skinColor(qz::kTheme_t_kline_date));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QZLabel *makeDateLabel(QWidget *parent)
{
    QZLabel *label = makeCrossLabel(parent, QStringLiteral("movelineDateLab"));
    label->hide();
    label->raise();
    return label;
}

// A null part is skipped, so placing may run before make or after the parts are gone.
void placePart(QWidget *part, const QRectF &frame)
{
    if (part)
        QZFlipGeometry::setFrame(part, frame, false);
}

// May be called repeatedly: parts that exist are kept, and only missing ones are made.
void CrossWidgets::make(QWidget *chart, qint64 marketType, qint64 stockType)
{
    if (!right)
        right = makeMarginLabel(chart, false);
    if (!left)
        left = makeMarginLabel(chart, true);
    if (!date)
        date = makeDateLabel(chart);
    // Its rows are titled for one kind of security: another kind (an arrow
    // key switched the chart under a resting pointer) gets a box of its own.
    if (tips && (tips->marketType() != marketType || tips->stockType() != stockType)) {
        // Deleting a child widget also takes it off its parent's list, so the chart will not
        // delete it again. Pointers to the old box fetched earlier are invalid from here on.
        delete tips;
        tips = nullptr;
    }
    if (!tips) {
        tips = new QZTimeChartTipsView(marketType, stockType, chart);
        tips->setObjectName(QStringLiteral("tipsView"));
        tips->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The box starts hidden, and showLabels leaves it so. It needs a record to show, which
        // placeVertical reports by returning true.
        tips->hide();
    }
}

// Needs a make call first, as the pointers are used unchecked.
void CrossWidgets::showLabels()
{
    right->show();
    left->show();
    date->show();
}

void CrossWidgets::placeHorizontal(const QZTimeChartCrossHair::Horizontal &h)
{
    placePart(left, h.leftFrame);
    placePart(right, h.rightFrame);
    if (left)
        left->lblText()->setText(h.leftText);
    if (right)
        right->lblText()->setText(h.rightText);
}

// Without a record the date label still moves with the line but keeps its last text, the box is
// hidden and the given text is ignored.
bool CrossWidgets::placeVertical(const QRectF &dateFrame, bool hasRecord, const QString &dateText)
{
    placePart(date, dateFrame);
    if (!hasRecord) {
        if (tips)
            tips->hide();
        return false;
    }
    if (date)
        date->setText(dateText);
    return true;
}

void CrossWidgets::remove()
{
    deleteParts(left, right, date, tips);
}

void paintCrossLines(QPainter &painter, const CrossLines &lines, double viewHeight,
                     double lineWidth)
{
    const double dash = QZTimeChartCrossHair::kDash;
    const double dotSize = QZTimeChartCrossHair::kDotSize;
    // A width of 0 would otherwise be a divisor in the dash pattern below.
    const double width = lineWidth > 0 ? lineWidth : 1.0;
    QPen pen(skinColor(qz::kTheme_l_cross), width);
    // Dashes are measured in pen widths.
    pen.setDashPattern({dash / width, dash / width});
    pen.setDashOffset(0);
    // Qt's default square cap would lengthen each dash by half the pen width at both ends: at
    // width 2, dashes of 8 and gaps of 4.
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    if (lines.horizontal)
        painter.drawLine(QZFlipGeometry::toQt(*lines.horizontal, viewHeight, false));
    if (lines.vertical) {
        painter.drawLine(QZFlipGeometry::toQt(*lines.vertical, viewHeight, false));
        // The straight lines are drawn without smoothing to stay sharp, while the round dots need
        // it. The pen is dropped as well, or the dots would get a dashed outline.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        const double r = dotSize / 2;
        painter.setBrush(lines.priceDotColor);
        painter.drawEllipse(QZFlipGeometry::toQt(lines.priceDot, viewHeight, false), r, r);
        // Drawn after the price dot, so the average dot lies on top where the two overlap.
        if (lines.averageDot) {
            painter.setBrush(skinColor(qz::kTheme_l_kline_average_price));
            painter.drawEllipse(QZFlipGeometry::toQt(*lines.averageDot, viewHeight, false), r, r);
        }
    }
    painter.restore();
}

} // namespace qz::timechart
