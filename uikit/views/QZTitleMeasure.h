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
};

} // namespace qz
