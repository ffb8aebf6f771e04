#include "charts/timeshare/QZChartTagText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace qz {

namespace {

// What drawText() lays out as it stands: no line breaks, tabs or other
// control characters it would replace, no length variants, no spaces at
// either end (whose width it counts by its own rules).
bool plainOneLine(const QString &text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x9c || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

constexpr int kPlainFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop
    | Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignBaseline | Qt::TextDontClip | Qt::TextSingleLine;

// A font drawText() decorates by lines of its own.
bool decorated(const QFont &font) { return font.underline() || font.overline() || font.strikeOut(); }

} // namespace

QZChartTagText::QZChartTagText() = default;
QZChartTagText::~QZChartTagText() = default;

const QZChartTagText::Laid *QZChartTagText::layOut(const QPainter &painter, const QString &text)
{
    const QPaintDevice *device = painter.device();
    Key key{text, painter.font(), device ? device->logicalDpiY() : 0, painter.layoutDirection()};
    auto found = m_laid.constFind(key);
    if (found != m_laid.constEnd())
        return &found.value();
    if (m_laid.size() >= kMaxLayouts)
        m_laid.clear();

    // The steps of drawText() for one line: the engine in the painter's
    // direction and left aligned (the alignment is applied when drawing),
    // lines stacked from whole pixels with the font's leading between them.
    Laid laid;
    laid.layout = std::make_shared<QTextLayout>(text, key.font);
    QTextOption option;
    option.setTextDirection(key.direction);
    option.setAlignment(Qt::AlignLeft);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    const QFontMetricsF metrics(key.font);
    const double leading = metrics.leading();
    double height = -leading;
    double width = 0;
    laid.layout->beginLayout();
    for (;;) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(0x01000000);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
    }
    laid.layout->endLayout();
    if (laid.layout->lineCount() != 1)
        return nullptr;
    laid.width = width;
    laid.height = height;
    laid.advance = laid.layout->lineAt(0).horizontalAdvance();
    laid.metricsAdvance = painter.fontMetrics().horizontalAdvance(text);
    return &m_laid.insert(std::move(key), std::move(laid)).value();
}

int QZChartTagText::advance(const QPainter &painter, const QString &text)
{
    const Laid *laid = plainOneLine(text) && !decorated(painter.font()) ? layOut(painter, text) : nullptr;
    return laid ? laid->metricsAdvance : painter.fontMetrics().horizontalAdvance(text);
}

void QZChartTagText::draw(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    const Laid *laid = nullptr;
    // A right-to-left painter mirrors the alignment first; images and
    // pixmaps paint in the text's own direction.
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (!(flags & ~kPlainFlags) && direction != Qt::RightToLeft && plainOneLine(text) && !decorated(painter.font()))
        laid = layOut(painter, text);
    if (!laid) {
        painter.drawText(rect, flags, text);
        return;
    }
    double yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = rect.height() - laid->height;
    else if (flags & Qt::AlignVCenter)
        yoff = (rect.height() - laid->height) / 2;
    double xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = rect.width() - laid->width;
    else if (flags & Qt::AlignHCenter)
        xoff = (rect.width() - laid->width) / 2;
    // Cut to the rectangle where the text is larger than it, as drawText() does.
    const bool clip = !(flags & Qt::TextDontClip)
        && !rect.contains(QRectF(rect.x() + xoff, rect.y() + yoff, laid->width, laid->height));
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    double lineX = 0;
    if (flags & Qt::AlignRight)
        lineX = rect.width() - laid->advance;
    else if (flags & Qt::AlignHCenter)
        lineX = (rect.width() - laid->advance) / 2;
    laid->layout->lineAt(0).draw(&painter, QPointF(rect.x() + lineX, rect.y() + yoff));
    if (clip)
        painter.restore();
}

} // namespace qz
