/*
 * Lays out and paints a bar chart with a scale, titles and a value above each bar. Values pass
 * through stages: setValueArray stores them and sets the scale's top, reloadData copies them to
 * the drawn set, and paintChart computes the layout afresh on each pass. Without reloadData the
 * painted numbers stay as they were, though a new top already counts at the next paint. The
 * placing is done in compute, which needs no painter, so the drawing loops walk its lists.
 */
#include "market/hot/QZHotMarketBarChart.h"

#include "common/QZSkinThemeManager.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

QRectF barChartRounded(double x, double y, double w, double h)
{
    return QRectF(std::round(x), std::round(y), std::round(w), std::round(h));
}

} // namespace

qint64 QZHotMarketBarChartGeometry::integerValue(const QString &text)
{
    bool ok = false;
    // Reading a double first lets "12.9" count as 12. The bound lies under the largest qint64,
    // about 9.22e18, because casting a double beyond that range is undefined.
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && std::fabs(v) < 9e18 ? qint64(v) : 0;
}

QZHotMarketBarChartGeometry QZHotMarketBarChartGeometry::compute(const QSizeF &size, qsizetype titleCount,
                                                                 const QStringList &values, int markLabelCount,
                                                                 qint64 realMaxValue)
{
    QZHotMarketBarChartGeometry g;
    const int marks = std::max(1, markLabelCount);
    const double height = size.height();
    const double lineHeight = height - kTitleStrip;
    const double lineWidth = size.width() - kPlotX;
    g.plot = QRectF(kPlotX, 0, lineWidth, lineHeight);
    for (int i = 1; i < marks; ++i)
        g.markLines.append(lineHeight * i / marks);

    const double slot = titleCount > 0 ? lineWidth / double(titleCount) : 0;
    for (qsizetype i = 0; i < titleCount; ++i)
        g.titleFrames.append(barChartRounded(kPlotX + double(i) * slot, lineHeight + 5, slot, 14));

    // The tallest bar stays below the plot's top.
    const double top = height > kTitleStrip ? std::ceil(double(realMaxValue) * height / (height - kTitleStrip)) : 1;
    // At height 140 the plot is 120 high, and a largest value of 600 gives 600 * 140 / 120 = 700
    // as the top. That bar ends about 17 below the plot's top, which leaves room for its value
    // text. The floor of 1 keeps the later division by maxValue defined when the largest value is
    // 0.
    g.maxValue = std::max<qint64>(qint64(top), 1);

    const double step = lineHeight / marks;
    for (int i = 0; i <= marks; ++i) {
        // An offset of 7 centres the 14 high text on its line; the top label takes 2, so it rises
        // only 2 above the plot.
        const double offset = i == marks ? 2 : 7;
        g.markFrames.append(QRectF(std::round(-2.0), std::round(lineHeight - (i * step + offset)), 31, 14));
        // A top of 2 over 4 bands needs decimals: 0.5, 1.0, 1.5, 2.0. Otherwise the band is
        // divided first in whole numbers, so 700 gives 175, 350, 525, 700.
        if (i == 0)
            g.markTexts.append(QStringLiteral("0"));
        else if (g.maxValue < marks)
            g.markTexts.append(QString::asprintf("%.1f", double(float(i) * (float(g.maxValue) / float(marks)))));
        else
            g.markTexts.append(QString::number((g.maxValue / marks) * i));
    }

    const qsizetype c = titleCount;
    g.barWidth = c > 0 ? (lineWidth - kBarMargin * double(c)) / double(c) : 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A bar plus its margin is as wide as a title slot, so bars stand centred over their
        // titles: at width 301 with nine titles the slot is 30, the bar 10 and the first centre 31
        // + 10 + 5 = 46.
        const double cx = kPlotX + kBarMargin / 2 + g.barWidth / 2 + double(i) * (g.barWidth + kBarMargin);
        const float r = values.at(i).toFloat() / float(g.maxValue);
        const double barTop = lineHeight - double(r) * lineHeight;
        g.bars.append({cx, barTop, barChartRounded(cx - 25, barTop - 17, 50, 14)});
    }
    return g;
}

QZHotMarketBarChart::QZHotMarketBarChart(const QRectF &frame, qint64, int markLabelCount, QWidget *parent)
    : QWidget(parent), m_markLabelCount(std::max(1, markLabelCount))
{
    setGeometry(frame.toRect());
}

void QZHotMarketBarChart::setValueArray(const QStringList &values)
{
    m_values = values;
    if (values.isEmpty())
        return;
    qint64 largest = QZHotMarketBarChartGeometry::integerValue(values.first());
    for (const QString &v : values)
        largest = std::max(largest, QZHotMarketBarChartGeometry::integerValue(v));
    // An all-zero array keeps the earlier top, so its bars simply have no height.
    if (largest != 0)
        m_realMaxValue = largest;
}

void QZHotMarketBarChart::reloadData()
{
    if (m_values.isEmpty())
        return;
    m_drawnValues = m_values;
    update();
}

void QZHotMarketBarChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentViewSize)
        return;
    m_currentViewSize = size();
    m_shouldResetLabels = true;
    update();
}

void QZHotMarketBarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintChart(painter);
}

void QZHotMarketBarChart::paintChart(QPainter &p)
{
    // Nothing before the first values; an empty array later keeps the last.
    if (m_drawnValues.isEmpty())
        return;
    // Titles are taken anew only when the labels are reset.
    if (m_shouldResetLabels || m_shownTitles.size() != m_titles.size())
        m_shownTitles = m_titles;
    m_shouldResetLabels = false;
    // Gives one title frame per shown title and one bar per drawn value, which keeps the at(i)
    // calls below in range.
    m_drawn = QZHotMarketBarChartGeometry::compute(size(), m_shownTitles.size(), m_drawnValues, m_markLabelCount,
                                                   m_realMaxValue);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor lineColor = skin->colorForName("kTheme_l_kgrid_split");
    const QColor labelColor = skin->colorForName("kTheme_t_ksidebar_value");

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(lineColor, 1));
    p.setBrush(Qt::NoBrush);
    // Strokes centred on the half pixel, as the frame's own edges are.
    const QRectF plot = m_drawn.plot;
    p.drawRect(plot.adjusted(0.5, 0.5, -0.5, -0.5));
    for (double y : std::as_const(m_drawn.markLines))
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));

    for (qsizetype i = 0; i < m_drawn.bars.size(); ++i) {
        // Colours match bars by position; a bar without a key is not filled, but its value is
        // still written.
        const char *key = m_colorKeys.value(i, nullptr);
        if (!key)
            continue;
        const QZHotMarketBarChartGeometry::Bar &bar = m_drawn.bars.at(i);
        const double height = plot.bottom() - bar.top;
        if (height <= 0)
            continue;
        p.fillRect(QRectF(bar.centerX - m_drawn.barWidth / 2, bar.top, m_drawn.barWidth, height), skin->colorForName(key));
    }

    QFont font;
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(labelColor);
    // A title wider than its slot would run into the next one: it shrinks.
    QFont small = font;
    small.setPixelSize(8);
    const QFontMetrics metrics(font);
    for (qsizetype i = 0; i < m_drawn.titleFrames.size(); ++i) {
        const QRectF &frame = m_drawn.titleFrames.at(i);
        const bool fits = metrics.horizontalAdvance(m_shownTitles.at(i)) <= frame.width() - 2;
        p.setFont(fits ? font : small);
        p.drawText(frame, Qt::AlignCenter, m_shownTitles.at(i));
    }
    p.setFont(font);
    for (qsizetype i = 0; i < m_drawn.markFrames.size(); ++i)
        p.drawText(m_drawn.markFrames.at(i), Qt::AlignRight | Qt::AlignVCenter, m_drawn.markTexts.at(i));
    for (qsizetype i = 0; i < m_drawn.bars.size(); ++i)
        p.drawText(m_drawn.bars.at(i).valueFrame, Qt::AlignCenter, m_drawnValues.at(i));
}
