/*
 * Holds the deal statistics of one security as rows of price, volume and rate, and works out their
 * order, bar widths, colours and texts. An answer replaces the rows, sorts them and sets the
 * largest rate, against which the bars are then measured. The full answer adds an average row that
 * is marked only by its volume text, so sorting, scaling and formatting each treat it apart.
 * Sorting moves rows, so column clicks drop the selected index.
 */
#include "quote/ticks/QZDealsStatisticsModel.h"

#include "common/QZThemeKeys.h"
#include "session/records/QZSortMethod.h"

#include "ChartTickBrokerMessages.pb.h"

#include <algorithm>
#include <cmath>

namespace qz {

const QString QZDealsStatisticsModel::kAverageVolume = QStringLiteral("均价");

bool TradeStaticsRow::isAverage() const
{
    return volume == QZDealsStatisticsModel::kAverageVolume;
}

// The dashes stand where a rate would be and are no number, which is why rateOf answers 0 for this
// row without parsing them.
TradeStaticsRow TradeStaticsRow::average(const QString &avgPrice)
{
    return {avgPrice, QZDealsStatisticsModel::kAverageVolume, QStringLiteral("--")};
}

namespace {

QList<TradeStaticsRow> statisticsRows(const HqTradeStaticsResponse &answer)
{
    QList<TradeStaticsRow> rows;
    rows.reserve(answer.data_size());
    for (const HqTradeStaticsVO &vo : answer.data())
        rows.append({QString::fromStdString(vo.price()), QString::fromStdString(vo.volume()),
                     QString::fromStdString(vo.rate())});
    return rows;
}

} // namespace

float QZDealsStatisticsModel::rateOf(const TradeStaticsRow &row)
{
    return row.isAverage() ? 0.0f : QZSortMethod::plainNumber(row.rate);
}

void QZDealsStatisticsModel::clear()
{
    m_rows.clear();
    m_selectedRow = -1;
}

// A negative result puts a before b. The stable sort leaves rows that compare equal in the order
// they had.
void QZDealsStatisticsModel::sortRows(const QString &key, bool currentAscend)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const TradeStaticsRow &a, const TradeStaticsRow &b) {
        return QZSortMethod::dealsStaticsSortKey(key, currentAscend, a, b) < 0;
    });
}

void QZDealsStatisticsModel::setAnswer(const HqTradeStaticsResponse &answer)
{
    m_rows = statisticsRows(answer);
    m_selectedRow = -1;
    // An empty answer clears the rows and the selection but leaves the sort state, previous close
    // and largest rate as they were.
    if (m_rows.isEmpty())
        return;
    const QString avgPrice = QString::fromStdString(answer.avgprice());
    // Added before the sort, so the average lands at its place among the prices.
    if (!avgPrice.isEmpty())
        m_rows.append(TradeStaticsRow::average(avgPrice));
    sortRows(QStringLiteral("price"), false);
    m_sortByPrice = true;
    m_sortKey = QStringLiteral("price");
    m_currentAscend = false;
    m_lastClicked.clear();
    m_prePrice = QString::fromStdString(answer.precloseprice());
    m_maxRate = 0;
    for (const TradeStaticsRow &row : std::as_const(m_rows))
        m_maxRate = std::max(m_maxRate, double(rateOf(row)));
}

// The compact variant has no average row. Sorting by rate from large to small puts the largest
// first, so the first row gives the scale.
void QZDealsStatisticsModel::setSimpleAnswer(const HqTradeStaticsResponse &answer)
{
    m_rows = statisticsRows(answer);
    if (m_rows.isEmpty())
        return;
    m_prePrice = QString::fromStdString(answer.precloseprice());
    sortRows(QStringLiteral("rate"), false);
    m_sortByPrice = false;
    m_maxRate = QZSortMethod::plainNumber(m_rows.constFirst().rate);
}

void QZDealsStatisticsModel::clickColumn(const QString &key)
{
    // The column's first click takes its ascending prototype, which orders
    // from large to small; each further click turns the direction.
    m_currentAscend = key == m_lastClicked ? !m_currentAscend : false;
    m_lastClicked = key;
    m_sortKey = key;
    m_selectedRow = -1;
    if (key == QLatin1String("price")) {
        m_sortByPrice = true;
        sortRows(key, m_currentAscend);
        return;
    }
    m_sortByPrice = false;
    // For columns other than price the average row is lifted out before the sort and put back on
    // top, so it stays first in both directions.
    std::optional<TradeStaticsRow> average;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).isAverage()) {
            average = m_rows.takeAt(i);
            break;
        }
    }
    sortRows(key, m_currentAscend);
    if (average)
        m_rows.prepend(*average);
}

QZDealsStatisticsModel::ScaleCell QZDealsStatisticsModel::scaleCell(int row) const
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).isAverage())
        return ScaleCell::Bar;
    return m_sortByPrice ? ScaleCell::AverageByPrice : ScaleCell::AverageOnTop;
}

double QZDealsStatisticsModel::scaleBarWidth(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    const float rate = rateOf(m_rows.at(row));
    // Tested before dividing: if the largest rate is 0, rows with rate 0 fill the track, where 0 /
    // 0 would give no width. Otherwise a rate of 5 against 20 gives a quarter of it.
    if (double(rate) == m_maxRate)
        return kScaleTrack;
    return std::min(1.0, shareRatio(rate, m_maxRate)) * kScaleTrack;
}

const char *QZDealsStatisticsModel::priceColorKey(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_prePrice.isEmpty())
        return kTheme_t_main;
    const float price = QZSortMethod::plainNumber(m_rows.at(row).price);
    const float pre = QZSortMethod::plainNumber(m_prePrice);
    return price > pre ? kTheme_main_rise : price < pre ? kTheme_main_fall : kTheme_t_main;
}

// Turns 0 / 0 and negative ratios into 0. A positive rate over 0 stays infinite, and scaleBarWidth
// caps it at 1.
double QZDealsStatisticsModel::shareRatio(double rate, double maxRate)
{
    const double ratio = rate / maxRate;
    return std::isnan(ratio) ? 0.0 : std::max(0.0, ratio);
}

QString QZDealsStatisticsModel::rateText(const QString &rate)
{
    if (rate.isEmpty())
        return QString();
    return QString::asprintf("%.2f%%", double(QZSortMethod::plainNumber(rate)));
}

// Both limits are exclusive: "1000" stays as it is, 1500 becomes "1.5K" and 2500000 becomes
// "2.5M".
QString QZDealsStatisticsModel::changeFormatWithString(const QString &volume)
{
    if (volume == kAverageVolume)
        return volume;
    const float v = QZSortMethod::plainNumber(volume);
    if (v > 1000000.0f)
        return QString::asprintf("%.1fM", double(v) / 1000000.0);
    if (v > 1000.0f)
        return QString::asprintf("%.1fK", double(v) / 1000.0);
    return volume;
}

// Returns the price only when the selection moves to another valid row; a repeated click on the
// same row gives nothing.
std::optional<QString> QZDealsStatisticsModel::select(int row)
{
    if (row < 0 || row >= m_rows.size() || row == m_selectedRow)
        return std::nullopt;
    m_selectedRow = row;
    return m_rows.at(row).price;
}

} // namespace qz
