/*
 * Draws a single line of text through a QTextLayout that is kept between calls, and measures text
 * through a kept advance. Each of the two has its own key of text, font, device resolution and
 * direction, so measuring one text does not throw away the layout of another. When
 * kLine::drawsBarsTogether() is off, both go straight to Qt and nothing is kept. Rectangle, flags
 * and pen are not part of a key, because they are applied anew at each draw.
 */
#include "charts/kline/QZKlineKeptText.h"

#include "charts/kline/kLine.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

namespace qz {

QZKlineKeptText::QZKlineKeptText() = default;
QZKlineKeptText::~QZKlineKeptText() = default;
QZKlineKeptText::QZKlineKeptText(QZKlineKeptText &&) noexcept = default;
QZKlineKeptText &QZKlineKeptText::operator=(QZKlineKeptText &&) noexcept = default;

bool QZKlineKeptText::Key::matches(const QPainter &painter, const QString &other) const
{
    const QPaintDevice *device = painter.device();
    // Without a device there is no resolution to compare, so nothing matches and the caller works
    // the result out again.
    return device && text == other && font == painter.font() && dpiX == device->logicalDpiX() &&
           dpiY == device->logicalDpiY() && ratio == device->devicePixelRatioF() &&
           direction == painter.layoutDirection();
}

void QZKlineKeptText::Key::take(const QPainter &painter, const QString &other)
{
    const QPaintDevice *device = painter.device();
    text = other;
    font = painter.font();
    dpiX = device ? device->logicalDpiX() : 0;
    dpiY = device ? device->logicalDpiY() : 0;
    ratio = device ? device->devicePixelRatioF() : 0;
    direction = painter.layoutDirection();
}

bool QZKlineKeptText::laysOutAsDrawText(const QPainter &painter, int flags, const QString &text)
{
    constexpr int kAlignments = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop |
                                Qt::AlignBottom | Qt::AlignVCenter;
    // Any flag outside these sets, such as Qt::TextWordWrap or Qt::TextShowMnemonic, sends the
    // text to drawText.
    if (flags & ~(kAlignments | Qt::TextDontClip | Qt::TextSingleLine))
        return false;
    // Right to left swaps the alignments drawText reads.
    if (painter.layoutDirection() == Qt::RightToLeft || !painter.device())
        return false;
    const QFont font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    // Needs a text that is not empty, as front() and back() have no character to give otherwise;
    // draw returns early on an empty one.
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Characters drawText replaces or breaks lines at; and the mark of
        // a text with several lengths.
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

int QZKlineKeptText::advance(const QPainter &painter, const QString &text)
{
    if (!kLine::drawsBarsTogether())
        return painter.fontMetrics().horizontalAdvance(text);
    if (!m_haveAdvance || !m_advanceKey.matches(painter, text)) {
        m_advanceKey.take(painter, text);
        m_advance = painter.fontMetrics().horizontalAdvance(text);
        // An advance measured without a device is returned but not kept.
        m_haveAdvance = painter.device() != nullptr;
    }
    return m_advance;
}

void QZKlineKeptText::draw(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    // drawText paints nothing with Qt::NoPen either, so layout work is spared.
    if (text.isEmpty() || !painter.isActive() || painter.pen().style() == Qt::NoPen)
        return;
    if (!kLine::drawsBarsTogether() || !laysOutAsDrawText(painter, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    // A moved rectangle or another alignment reuses the layout; only a change in the key builds a
    // new one.
    if (!m_layout || !m_layoutKey.matches(painter, text)) {
        // As drawText lays out one line: the painter's direction, no wrapping
        // width, left aligned, the line at the top.
        m_layoutKey.take(painter, text);
        m_layout = std::make_unique<QTextLayout>(text, painter.font());
        QTextOption option;
        option.setTextDirection(painter.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        m_layout->setTextOption(option);
        // Without the cache, endLayout frees the shaped glyphs and each later draw would have to
        // shape the text again.
        m_layout->setCacheEnabled(true);
        m_layout->beginLayout();
        QTextLine line = m_layout->createLine();
        if (line.isValid()) {
            // So wide that an ordinary text never wraps; the real extent is taken from the line
            // afterwards.
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            m_height = line.ascent() + line.descent();
            m_width = line.naturalTextWidth();
        }
        // A second valid line means that the text did not fit on one. This has to be asked before
        // endLayout, as lines can only be created while the layout is open.
        const bool oneLine = line.isValid() && !m_layout->createLine().isValid();
        m_layout->endLayout();
        if (!oneLine) {
            // Dropping the layout keeps a later call with the same key from drawing only the first
            // line.
            m_layout.reset();
            painter.drawText(rect, flags, text);
            return;
        }
    }
    const QTextLine line = m_layout->lineAt(0);
    double yOffset = 0;
    if (flags & Qt::AlignBottom)
        yOffset = rect.height() - m_height;
    else if (flags & Qt::AlignVCenter)
        yOffset = (rect.height() - m_height) / 2;
    double xOffset = 0;
    if (flags & Qt::AlignRight)
        xOffset = rect.width() - m_width;
    else if (flags & Qt::AlignHCenter)
        xOffset = (rect.width() - m_width) / 2;
    const QRectF bounds(rect.x() + xOffset, rect.y() + yOffset, m_width, m_height);
    // Clipping is set up only when the text really leaves the rectangle, which spares the save and
    // restore in the usual case.
    const bool clips = !(flags & Qt::TextDontClip) && !rect.contains(bounds);
    if (clips) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    const qreal advance = line.horizontalAdvance();
    // The offset is worked out a second time from the line's advance: the natural text width
    // served the clip test, while the advance places the glyphs.
    xOffset = 0;
    if (flags & Qt::AlignRight)
        xOffset = rect.width() - advance;
    else if (flags & Qt::AlignHCenter)
        xOffset = (rect.width() - advance) / 2;
    line.draw(&painter, QPointF(rect.x() + xOffset, rect.y() + yOffset));
    if (clips)
        painter.restore();
}

} // namespace qz
