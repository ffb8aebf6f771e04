#pragma once

#include <QString>
#include <QtGlobal>

class QColor;
class QWidget;
class QZLabel;

namespace qz {

// The label maker of the chart and quote screens. It builds widgets, so it
// lives with the kit rather than with the chart data.
class QZChartLabelFactory
{
public:
    QZChartLabelFactory() = delete;

    // A QZLabel child of the view: the title, the colour (white when invalid),
    // tail truncation (elided as it is laid out), the alignment and the
    // system font of that size.
    static QZLabel *addLabelWithTitle(const QString &title, QWidget *toView, const QColor &color,
                                      double fontSize, Qt::Alignment alignmet);
    // The same with the font's size in pixels, for a label whose frame is
    // given in pixels and must hold its text whole.
    static QZLabel *addPixelLabelWithTitle(const QString &title, QWidget *toView,
                                           const QColor &color, int pixelSize,
                                           Qt::Alignment alignmet);
};

} // namespace qz
