#include "uikit/grid/QZTableGridTextPainter.h"

#include "uikit/views/QZTextAlignment.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <vector>

namespace qz {

namespace {

// The shaped line of a text at one width. A list repaints the same few
// hundred texts every 0.3 s during a push burst, so shaping and eliding each
// once keeps a repaint to what is on screen.
struct GridTextLine
{
    QStaticText text;
    double width = 0;
    double height = 0;
};

struct GridTextKey
{
    QString text;
    qint64 width; // hundredths of a point

    friend bool operator==(const GridTextKey &a, const GridTextKey &b)
    {
        return a.width == b.width && a.text == b.text;
    }
};

size_t qHash(const GridTextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.width);
}

class GridTextCache
{
public:
    // Beyond this many lines per font the cache starts again, so texts that
    // keep changing (prices) cannot grow it without bound.
    static constexpr qsizetype kMaxLines = 4096;

    const GridTextLine &line(const QString &text, const QFont &font, double width)
    {
        QHash<GridTextKey, GridTextLine> &lines = linesFor(font);
        const GridTextKey key{text, qRound64(width * 100.0)};
        auto found = lines.constFind(key);
        if (found != lines.constEnd())
            return found.value();
        if (lines.size() >= kMaxLines)
            lines.clear();
        QString single = text;
        single.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QFontMetricsF metrics(font);
        GridTextLine made;
        const QString shown = metrics.horizontalAdvance(single) <= width
            ? single
            : metrics.elidedText(single, Qt::ElideRight, width);
        made.text.setText(shown);
        made.text.setTextFormat(Qt::PlainText);
        made.text.setPerformanceHint(QStaticText::AggressiveCaching);
        made.text.prepare(QTransform(), font);
        made.width = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown);
        made.height = metrics.height();
        return lines.insert(key, made).value();
    }

private:
    QHash<GridTextKey, GridTextLine> &linesFor(const QFont &font)
    {
        for (auto &entry : m_fonts) {
            if (entry.first == font)
                return entry.second;
        }
        // A handful of fonts are in use; drop them all if screens keep adding.
        if (m_fonts.size() >= 16)
            m_fonts.clear();
        m_fonts.emplace_back(font, QHash<GridTextKey, GridTextLine>());
        return m_fonts.back().second;
    }

    std::vector<std::pair<QFont, QHash<GridTextKey, GridTextLine>>> m_fonts;
};

// The pen of the last colour, kept so that a run of cells in one colour hands
// the painter the same pen and the painter skips the change.
const QPen &textPen(const QColor &color)
{
    static QPen pen(QColor(Qt::black));
    const QColor wanted = color.isValid() ? color : QColor(Qt::black);
    if (pen.color() != wanted)
        pen = QPen(wanted);
    return pen;
}

GridTextCache &gridTextCache()
{
    // Painting runs on the main thread only.
    static GridTextCache cache;
    return cache;
}

} // namespace

void QZTableGridTextPainter::drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                                      const QColor &color, int alignment)
{
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const GridTextLine &line = gridTextCache().line(text, font, rect.width());
    if (line.width <= 0)
        return;
    const Qt::Alignment flags = alignmentFlags(static_cast<unsigned>(alignment));
    double x = rect.left();
    if (flags & Qt::AlignRight)
        x = rect.right() - line.width;
    else if (flags & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - line.width) / 2.0;
    const double y = rect.top() + (rect.height() - line.height) / 2.0;
    // The line fits its width; only a row lower than the font needs a clip.
    // Otherwise the painter's state is not saved: a grid paints thousands of
    // cells and saving, refonting and re-penning each one costs more than the
    // glyphs. The same pen object and font are not set again.
    const bool clip = line.height > rect.height() || line.width > rect.width();
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(textPen(color));
    painter.drawStaticText(QPointF(x, y), line.text);
    if (clip)
        painter.restore();
}

} // namespace qz
