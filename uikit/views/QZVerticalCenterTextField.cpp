/*
 * Draws a label's text wrapped inside a title rectangle whose height depends on how tall the whole
 * text would be. The text is measured first, the rectangle is chosen from that height, and the
 * lines are then laid out by hand so that the last visible one can be elided. Only the text and
 * its clip are drawn here, no background.
 */
#include "uikit/views/QZVerticalCenterTextField.h"

#include "uikit/QZLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <limits>

QRectF QZVerticalCenterTextField::limitTitleRect(const QRectF &base, double textHeight)
{
    // Exactly 33 still keeps the base rectangle; 33.5 gets the 32 high one.
    if (textHeight <= kTallTextHeight)
        return base;
    // The label measures from the top, so the top edge stays.
    QRectF rect = base;
    rect.setHeight(kLimitedTitleHeight);
    return rect;
}

double QZVerticalCenterTextField::textHeight(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF metrics(font);
    // The huge height leaves the width as the only limit, so the full wrapped height comes back.
    return metrics.boundingRect(QRectF(0, 0, width, std::numeric_limits<int>::max()), Qt::TextWordWrap, text)
        .height();
}

QRectF QZVerticalCenterTextField::titleRectForBounds(const QRectF &bounds, const QZLabel &label) const
{
    return limitTitleRect(bounds, textHeight(label.text(), label.font(), bounds.width()));
}

void QZVerticalCenterTextField::drawInteriorWithFrame(QPainter &painter, const QRectF &cellFrame,
                                                      const QZLabel &label) const
{
    const QString text = label.text();
    if (text.isEmpty())
        return;
    const QRectF rect = titleRectForBounds(cellFrame, label);
    const QFontMetricsF metrics(label.font());
    const bool white = m_highlighted && m_backgroundStyle == BackgroundStyle::Dark;
    painter.save();
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(label.font());
    painter.setPen(white ? QColor(Qt::white) : label.textColor());
    const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;

    // Lines that fit wholly in the rectangle; the last of them ends in an
    // ellipsis when more text follows. At least one line is drawn.
    QString laidOut = text;
    // QTextLayout doesn't break at a newline character, only at a line separator.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, label.font());
    layout.setTextOption(QTextOption(horizontal ? horizontal : Qt::AlignLeft));
    layout.beginLayout();
    qreal y = 0;
    int shownLines = 0;
    // The loop runs on past the last line that fits, because the line count tells later whether
    // text was left over.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        if (shownLines == 0 || y + line.height() <= rect.height())
            ++shownLines;
        y += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < shownLines; ++i) {
        const QTextLine line = layout.lineAt(i);
        const bool cut = i == shownLines - 1 && shownLines < layout.lineCount();
        if (!cut) {
            line.draw(&painter, rect.topLeft());
            continue;
        }
        // Takes everything from this line's start to the end of the text, so the elision has an
        // overflow to cut. Separators become spaces because the result is one line.
        QString rest = laidOut.mid(line.textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QRectF lineRect(rect.left(), rect.top() + line.y(), rect.width(), line.height());
        painter.drawText(lineRect, int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop,
                         metrics.elidedText(rest, Qt::ElideRight, rect.width()));
    }
    painter.restore();
}
