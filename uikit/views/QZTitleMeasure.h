#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace qz {

// How the title-fitted tabs and the adaptive segments measure a title: its
// bounding box in a 200-pt-wide column with word wrap, unbounded in height.
class QZTitleMeasure
{
public:
    QZTitleMeasure() = delete;

    static constexpr double kBoxWidth = 200;

    static QSizeF titleSize(const QFont &font, const QString &title);
    // The application font at pixel size n: the kit's "system font of n pt".
    static QFont systemFont(int pixelSize);
    // The font made smaller, down to the minimum pixel size, until the text
    // fits the width: a chart's value tag keeps to its column rather than
    // spilling past the view's edge.
    static QFont fittedFont(const QFont &font, const QString &text, double width, int minimumPixelSize = 7);
};

} // namespace qz
