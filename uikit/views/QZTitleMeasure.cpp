#include "uikit/views/QZTitleMeasure.h"

#include <QFontMetricsF>
#include <QGuiApplication>

namespace qz {

QSizeF QZTitleMeasure::titleSize(const QFont &font, const QString &title)
{
    if (title.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(font);
    const QRectF box(0, 0, kBoxWidth, 1e6);
    return metrics.boundingRect(box, Qt::TextWordWrap, title).size();
}

QFont QZTitleMeasure::systemFont(int pixelSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace qz
