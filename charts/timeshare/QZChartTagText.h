#pragma once

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace qz {

// Short one-line texts of a chart (value tags, time labels) painted with the
// very pixels of QPainter::drawText(rect, alignment, text), their layout
// kept: a chart repaints the same few dozen texts on every push, and laying
// each out again costs more than drawing its glyphs. Anything drawText()
// would treat specially (line breaks, tabs, spaces at an end, other flags,
// a right-to-left painter, a decorated font) is handed to drawText() itself.
class QZChartTagText
{
public:
    QZChartTagText();
    ~QZChartTagText();
    QZChartTagText(const QZChartTagText &) = delete;
    QZChartTagText &operator=(const QZChartTagText &) = delete;

    // In the painter's font and pen, as drawText(rect, flags, text) does;
    // besides the alignment only Qt::TextDontClip and Qt::TextSingleLine are
    // laid out here.
    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);
    void draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text)
    {
        draw(painter, rect, int(alignment), text);
    }
    // painter.fontMetrics().horizontalAdvance(text), kept with the layout.
    int advance(const QPainter &painter, const QString &text);

    // The layouts kept (tests).
    qsizetype keptLayouts() const { return m_laid.size(); }

    // Beyond this many texts the kept layouts start again, so texts that
    // keep changing cannot grow them without bound.
    static constexpr qsizetype kMaxLayouts = 512;

private:
    struct Key
    {
        QString text;
        QFont font;
        int dpi = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        friend bool operator==(const Key &a, const Key &b)
        {
            return a.dpi == b.dpi && a.direction == b.direction && a.text == b.text && a.font == b.font;
        }
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.text, key.font, key.dpi, int(key.direction));
    }

    struct Laid
    {
        std::shared_ptr<QTextLayout> layout;
        double width = 0;   // the widest line's natural width
        double height = 0;  // the lines' height as drawText() stacks them
        double advance = 0; // the line's advance
        int metricsAdvance = 0; // the font metrics' advance, in whole points
    };

    const Laid *layOut(const QPainter &painter, const QString &text);

    QHash<Key, Laid> m_laid;
};

} // namespace qz
