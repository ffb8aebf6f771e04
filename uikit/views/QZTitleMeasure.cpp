/*
 * Measures titles in a fixed-width wrapped column and shrinks a font until a text fits a given
 * width. The fitting remembers its answers in a per-thread table that holds only a pixel size, so
 * the font handed back is a copy of the caller's own with at most its size changed.
 */
#include "uikit/views/QZTitleMeasure.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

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

namespace {

struct FittedFontKey
{
    QString font;
    QString text;
    double width;
    int minimumPixelSize;

    friend bool operator==(const FittedFontKey &a, const FittedFontKey &b)
    {
        return a.width == b.width && a.minimumPixelSize == b.minimumPixelSize && a.text == b.text
               && a.font == b.font;
    }
};

size_t qHash(const FittedFontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.width, key.minimumPixelSize);
}

} // namespace

QFont QZTitleMeasure::fittedFont(const QFont &font, const QString &text, double width, int minimumPixelSize)
{
    // A chart's tags are painted again on every push with the same few
    // texts: measuring one shapes it, which costs more than the lookup.
    // The pixel size to use, or 0 for the font as it is.
    thread_local QHash<FittedFontKey, int> fitted;
    FittedFontKey key{font.key(), text, width, minimumPixelSize};
    auto found = fitted.constFind(key);
    if (found == fitted.constEnd()) {
        // Emptying the whole table at 1024 entries bounds its memory without tracking which
        // entries are old.
        if (fitted.size() >= 1024)
            fitted.clear();
        int pixelSize = 0;
        const double advance = QFontMetricsF(font).horizontalAdvance(text);
        // The second test guards the division: with a negative width, an empty text's zero advance
        // would pass the first.
        if (advance > width && advance > 0) {
            // pixelSize() is -1 for a font set in points, so the resolved size is asked for
            // instead.
            const double size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
            // Width grows roughly in step with pixel size: a 20 px text 150 wide in a width of 100
            // gives int(13.3) = 13. At the minimum the text may still be too wide.
            pixelSize = std::max(minimumPixelSize, int(size * width / advance));
        }
        found = fitted.insert(std::move(key), pixelSize);
    }
    if (found.value() == 0)
        return font;
    QFont smaller = font;
    smaller.setPixelSize(found.value());
    return smaller;
}

} // namespace qz
