/*
 * Draws the five-day bars from a layout that is computed ahead and kept in m_layout. The
 * constructor, reloadData() and resizeEvent() refresh that layout from the stored texts and the
 * current size, and paintEvent() only reads it. The setters store the texts without redrawing, so
 * a caller sets both lists and then calls reloadData(). Colours are looked up anew at each paint.
 */
#include "quote/detail/QZFiveDayInflowView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QColor fiveDayColour(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QFont fiveDayFont(int size)
{
    QFont font;
    // Pixels rather than points, so the text keeps its proportion to the layout's fixed distances.
    font.setPixelSize(size);
    return font;
}

} // namespace

QZFiveDayInflowView::QZFiveDayInflowView(const QRect &frame, const QStringList &refs, const QStringList &vals,
                                         QWidget *parent)
    : QWidget(parent), m_refs(refs), m_vals(vals)
{
    setObjectName(QStringLiteral("fivInflowView"));
    setGeometry(frame);
    // Qt puts off the resize event of a hidden widget until it is shown. Calculating here makes
    // barLayout() valid at once, as width() and height() already give the new frame.
    calculate();
}

void QZFiveDayInflowView::calculate()
{
    m_layout = qz::QZFiveDayInflowLayout::compute(m_refs, m_vals, width(), height());
}

void QZFiveDayInflowView::reloadData()
{
    // The layout has to be new before repaint(), which paints at once on a visible widget instead
    // of waiting for the event loop.
    calculate();
    ++m_reloads;
    repaint();
}

void QZFiveDayInflowView::resizeEvent(QResizeEvent *)
{
    // No repaint is requested, since Qt by default paints a widget again after a resize.
    calculate();
}

void QZFiveDayInflowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), fiveDayColour(qz::kTheme_FundFlow_Bg));
    // The separator on top, inset 20 points on both sides.
    painter.fillRect(QRectF(20, 0, width() - 40, 1), fiveDayColour(qz::kTheme_FundFlow_Line));

    painter.setFont(fiveDayFont(12));
    painter.setPen(fiveDayColour(qz::kTheme_FundFlow_txt));
    painter.drawText(QRectF(8, 6, 150, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("近5日资金净流入"));

    // Legend: the two swatches, each followed by its word.
    const QFont small = fiveDayFont(10);
    // Measured with the same font the words are drawn in, because the second swatch is placed
    // after the measured width of the first word.
    const QFontMetricsF metrics(small);
    painter.setFont(small);
    const QRectF inSwatch(11, 30, 10, 3);
    painter.fillRect(inSwatch, fiveDayColour(qz::kTheme_FivBarChart_ZBg));
    const QString inWord = QStringLiteral("流入");
    const QString outWord = QStringLiteral("流出");
    const double wordHeight = metrics.height();
    // QRectF::right() is x plus width, without the 1 less that QRect has: the swatch ends at 21
    // and its word starts at 23. Taking half the word height from the swatch's centre, 31.5, lines
    // the two up.
    const QRectF inLabel(inSwatch.right() + 2, inSwatch.center().y() - wordHeight / 2,
                         metrics.horizontalAdvance(inWord) + 2, wordHeight);
    const QRectF outSwatch(inLabel.right() + 4, inSwatch.top(), 10, 3);
    painter.fillRect(outSwatch, fiveDayColour(qz::kTheme_FivBarChart_DBg));
    const QRectF outLabel(outSwatch.right() + 2, inLabel.top(), metrics.horizontalAdvance(outWord) + 2, wordHeight);
    painter.setPen(fiveDayColour(qz::kTheme_t_explain));
    painter.drawText(inLabel, Qt::AlignLeft | Qt::AlignVCenter, inWord);
    painter.drawText(outLabel, Qt::AlignLeft | Qt::AlignVCenter, outWord);

    // Drawn before the bars, so that an outflow bar, which starts on the baseline, covers the
    // line.
    painter.fillRect(m_layout.baselineRect, fiveDayColour(qz::kTheme_FundFlow_Line));
    const QColor inColour = fiveDayColour(qz::kTheme_FivBarChart_ZBg);
    const QColor outColour = fiveDayColour(qz::kTheme_FivBarChart_DBg);
    const QColor dateColour = fiveDayColour(qz::kTheme_t_explain);
    for (const qz::QZFiveDayInflowLayout::Bar &bar : m_layout.bars) {
        const QColor colour = bar.inflow ? inColour : outColour;
        painter.fillRect(bar.bar, colour);
        painter.setPen(colour);
        painter.drawText(bar.amountFrame, Qt::AlignHCenter | Qt::AlignVCenter, bar.amount);
        painter.setPen(dateColour);
        painter.drawText(bar.dateFrame, Qt::AlignHCenter | Qt::AlignVCenter, bar.date);
    }
}
