/*
 * Turns one day's minute records and a view size into ranges, points, line paths, tags and label
 * frames. drawTimeChart and setViewSize store their input and then call reloadData, which rebuilds
 * the derived fields, so the two may come in either order. Points are kept relative to the plot's
 * lower left corner, and the path methods add the plot's offset. Both ranges are symmetric, price
 * around the previous close and capital around zero, so these two values share the middle line.
 */
#include "charts/timeshare/QZTodayCapitalChartModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"

#include <algorithm>
#include <cmath>

namespace qz {

namespace {

float capitalChartNumber(const QString &text)
{
    return float(KLineValueText::floatValue(text));
}

// Where a value falls between the band above and below the data.
double capitalChartY(double value, double low, double high, double h)
{
    // With h = 236 the data gets 200: in a range of 9 to 11 the value 10.5 lands at 18 + 1.5 / 2 *
    // 200 = 168.
    const double usable = h - 2 * QZTodayCapitalChartModel::kBand;
    // A range of zero width, such as a day whose capital is all 0, would divide by zero; its
    // points go on the middle line instead.
    if (high - low == 0)
        return QZTodayCapitalChartModel::kBand + usable / 2;
    return QZTodayCapitalChartModel::kBand + (value - low) / (high - low) * usable;
}

} // namespace

void QZTodayCapitalChartModel::drawTimeChart(const KLineChartEntity &entity)
{
    m_marketType = entity.marketType;
    m_stockType = entity.stockType;
    m_chartEntity = entity;
    m_chartEntity->count = m_chartEntity->recordCount();
    reloadData();
}

void QZTodayCapitalChartModel::setViewSize(const QSizeF &size)
{
    m_viewSize = size;
    reloadData();
}

void QZTodayCapitalChartModel::reloadData()
{
    const double w = m_viewSize.width();
    const double hv = m_viewSize.height();
    m_xWidth = w - 2 * kMargin;
    m_priceFrame = QRectF(kMargin, kBottom, m_xWidth, hv - kBottom);
    const double h = m_priceFrame.height();
    // One slot per trading minute plus one: 4 hours give 240 + 1, 5.5 hours 330 + 1 and 6.5 hours
    // 390 + 1.
    m_maxCount = m_marketType == 1 ? 241 : m_marketType == 0 ? 331 : 391;
    m_volBarWidth = m_xWidth / double(m_maxCount);

    const QList<TimeChartRecordEntity> *minutes =
        m_chartEntity ? m_chartEntity->recordsOf<TimeChartRecordEntity>() : nullptr;
    const bool any = minutes && !minutes->isEmpty();
    float priceHigh = 0;
    float priceLow = 0;
    float capitalHigh = 0;
    float capitalLow = 0;
    if (any) {
        // The lows start from the first minute, because a start at 0 would stay below every
        // positive price and stretch the range.
        priceLow = capitalChartNumber(minutes->first().price);
        capitalLow = capitalChartNumber(minutes->first().capital);
        for (const TimeChartRecordEntity &minute : *minutes) {
            const float price = capitalChartNumber(minute.price);
            const float capital = capitalChartNumber(minute.capital);
            priceHigh = std::max(priceHigh, price);
            priceLow = std::min(priceLow, price);
            capitalHigh = std::max(capitalHigh, capital);
            capitalLow = std::min(capitalLow, capital);
        }
    }
    m_yPrice = m_chartEntity ? capitalChartNumber(m_chartEntity->yClose()) : 0;
    // The larger distance from the previous close counts both ways: close 10, high 10.5 and low
    // 9.8 give a span of 0.5 and a range of 9.5 to 10.5.
    double span = std::max(std::abs(priceHigh - m_yPrice), std::abs(priceLow - m_yPrice));
    // Every 40 points of height cover at least 0.001 of price.
    if (2 * span / (h - 2 * kBand) * 40 < 0.001)
        span = (h - 2 * kBand) * 0.001 / 80;
    m_maxPrice = m_yPrice + span;
    m_minPrice = m_yPrice - span;
    const double capital = std::max(std::abs(capitalLow), std::abs(capitalHigh));
    m_maxCapital = capital;
    m_minCapital = -capital;

    // Clearing before the early return keeps an earlier entity's points from staying on when the
    // new one has no minutes.
    m_pointArray.clear();
    if (!any)
        return;
    m_pointArray.reserve(minutes->size());
    for (qsizetype i = 0; i < minutes->size(); ++i) {
        const TimeChartRecordEntity &minute = (*minutes)[i];
        Point point;
        // x comes from the position in the list, not from the date, so the minutes have to be in
        // order with none left out.
        const double x = double(i) * m_volBarWidth;
        point.price = QPointF(x, capitalChartY(capitalChartNumber(minute.price), m_minPrice, m_maxPrice, h));
        // An empty text means no figure, which differs from 0: the point stays unset and
        // capitalPath leaves it out, joining its neighbours directly.
        if (!minute.capital.isEmpty())
            point.capital =
                QPointF(x, capitalChartY(capitalChartNumber(minute.capital), m_minCapital, m_maxCapital, h));
        point.date = minute.date;
        m_pointArray.append(point);
    }
}

QPointF QZTodayCapitalChartModel::viewPoint(QPointF plotPoint, qsizetype index) const
{
    // Points sit at the left of their slot, so index 240 of 241 slots would stop one width short
    // of the right edge; the extra step closes that gap.
    if (index == m_maxCount - 1)
        plotPoint.rx() += m_volBarWidth;
    return plotPoint + m_priceFrame.topLeft();
}

QList<QPointF> QZTodayCapitalChartModel::pricePath() const
{
    QList<QPointF> path;
    path.reserve(m_pointArray.size());
    for (qsizetype i = 0; i < m_pointArray.size(); ++i)
        path.append(viewPoint(m_pointArray[i].price, i));
    return path;
}

QList<QPointF> QZTodayCapitalChartModel::capitalPath() const
{
    QList<QPointF> path;
    for (qsizetype i = 0; i < m_pointArray.size(); ++i) {
        if (m_pointArray[i].capital)
            path.append(viewPoint(*m_pointArray[i].capital, i));
    }
    return path;
}

std::optional<double> QZTodayCapitalChartModel::middayX() const
{
    double share = 0;
    switch (m_marketType) {
    case 0:
        // 2.5 of the 5.5 trading hours lie before the break: a plot 330 wide starting at 10 gets
        // its line at 160.
        share = 2.5 / 5.5;
        break;
    case 1:
        share = 2.0 / 4.0;
        break;
    case 2:
        return std::nullopt;
    default:
        share = 0.5;
        break;
    }
    return m_priceFrame.x() + m_priceFrame.width() * share;
}

QList<QZTodayCapitalChartModel::Tag> QZTodayCapitalChartModel::tags() const
{
    QList<Tag> out;
    const double w = m_viewSize.width();
    const double h = m_priceFrame.height();
    const double midY = middleY();
    const double top = m_priceFrame.y() + h;
    const double step = (h - 2 * kBand) / 2;
    const double priceStep = std::max(std::abs(m_maxPrice - m_yPrice), std::abs(m_minPrice - m_yPrice));
    const double capStep = std::max(std::abs(m_minCapital), std::abs(m_maxCapital));
    const double leftX = std::trunc(kMargin);
    const double rightX = std::trunc(w - kMargin - kTagWidth);
    auto pair = [&](qint64 row, double y, const QString &capital, const QString &price, TagColor color) {
        out.append(Tag{row, QRectF(leftX, y, kTagWidth, kTagHeight), capital, color});
        out.append(Tag{row, QRectF(rightX, y, kTagWidth, kTagHeight), price, color});
    };
    // At h = 236 the step is 100 and the limit 118, which gives the middle row and one row on
    // either side.
    for (qint64 k = 0; double(k) * step <= h / 2; ++k) {
        if (k == 0) {
            pair(0, std::trunc(midY), QStringLiteral("0"), QString::asprintf("%.2f", m_yPrice), TagColor::Stop);
            // With a step of 0, k * step would never pass the limit and the loop would not end.
            if (step <= 0)
                break;
            continue;
        }
        const double upper = std::min(std::trunc(midY + double(k) * step), top - kTagHeight);
        pair(k, upper, KLineCommon::changeValuePattern(double(k) * capStep, 2),
             QString::asprintf("%.2f", m_yPrice + double(k) * priceStep), TagColor::Increase);
        // Taking off the tag's height makes the tag hang below its row instead of covering the
        // data above it.
        const double lower = std::min(std::trunc(midY - double(k) * step - kTagHeight), top - kTagHeight);
        pair(-k, lower, KLineCommon::changeValuePattern(-double(k) * capStep, 2),
             QString::asprintf("%.2f", m_yPrice - double(k) * priceStep), TagColor::Decrease);
    }
    return out;
}

QList<QZTodayCapitalChartModel::TimeLabel> QZTodayCapitalChartModel::timeLabels() const
{
    QString middle = QStringLiteral("13:00");
    QString right = QStringLiteral("15:00");
    double share = 3.5 / 6.5;
    // The shares for markets 0 and 1 match those in middayX; changing just one place would move
    // the label off its line.
    if (m_marketType == 0) {
        middle = QStringLiteral("12:00/13:00");
        right = QStringLiteral("16:00");
        share = 2.5 / 5.5;
    } else if (m_marketType == 2) {
        right = QStringLiteral("16:00");
    } else if (m_marketType == 1) {
        share = 2.0 / 4.0;
    }
    const QRectF plot = m_priceFrame;
    // The frames run from y 6 to 18, inside the 24 kept free under the plot. The middle one is 92
    // wide, so taking off 46 centres it.
    return {
        TimeLabel{QRectF(plot.x(), 6, 46, 12), QStringLiteral("09:30"), Qt::AlignLeft | Qt::AlignVCenter},
        TimeLabel{QRectF(std::trunc(plot.x() + plot.width() * share - 46), 6, 92, 12), middle, Qt::AlignCenter},
        TimeLabel{QRectF(plot.x() + plot.width() - 46, 6, 46, 12), right, Qt::AlignRight | Qt::AlignVCenter},
    };
}

} // namespace qz
