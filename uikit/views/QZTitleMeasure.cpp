#include "uikit/views/QZTitleMeasure.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>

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

QFont QZTitleMeasure::fittedFont(const QFont &font, const QString &text, double width, int minimumPixelSize)
{
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance <= width || advance <= 0)
        return font;
    const double size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    QFont fitted = font;
    fitted.setPixelSize(std::max(minimumPixelSize, int(size * width / advance)));
    return fitted;
}

} // namespace qz
