/*
 * Copies a security's days, then edits the copies so that their slots line up with the chart's:
 * records are repeated where only the chart trades and dropped where only the security does. An
 * index future against anything else is settled first, then an A-share or Hong Kong chart against
 * another market. The choices rest on M, the chart's minutes for that day, and N, the security's
 * minutes before any edit.
 */
#include "charts/timeshare/QZFiveDayTimeChartSuperimpose.h"

#include "charts/timeshare/QZTimeChartSuperimpose.h"

#include <algorithm>
#include <vector>

namespace qz {

namespace {

constexpr qint64 kFuturesType = 8;
constexpr qint64 kASharesMarket = 1;
constexpr qint64 kHongKongMarket = 0;
// The slots an index future trades before the stock markets open.
constexpr qsizetype kFutureEarlySlots = 120;

// Drops the slots [from, to) counted on the day as it was before any removal.
class SlotDropper
{
public:
    explicit SlotDropper(qsizetype size) : m_drop(size_t(size), false) {}
    void drop(qsizetype from, qsizetype to)
    {
        // Clamping both ends lets a range run past a short day: [31, 38) on a day of 33 slots
        // marks just 31 and 32.
        for (qsizetype i = std::max<qsizetype>(0, from); i < to && i < qsizetype(m_drop.size()); ++i)
            m_drop[size_t(i)] = true;
    }
    void applyTo(QList<TimeChartRecordEntity> &day) const
    {
        QList<TimeChartRecordEntity> kept;
        kept.reserve(day.size());
        for (qsizetype i = 0; i < day.size(); ++i)
            if (i >= qsizetype(m_drop.size()) || !m_drop[size_t(i)])
                kept.push_back(day[i]);
        day = std::move(kept);
    }

private:
    std::vector<bool> m_drop;
};

void insert(QList<TimeChartRecordEntity> &day, qsizetype from, qsizetype at, qint64 repeats)
{
    // An index outside the day makes this a no-op, so the element addressed below exists.
    if (from < 0 || from >= day.size())
        return;
    QZTimeChartSuperimpose::insertPoint(&day[from], at, day, repeats);
}

} // namespace

QZFiveDayTimeChartSuperimpose::Days QZFiveDayTimeChartSuperimpose::superImposeDatasCompleted(
    const KLineChartEntity &entity, const Chart &chart)
{
    Days days;
    if (const auto *own = entity.recordsOf<FiveDayTimeChartRecordEntity>()) {
        days.reserve(own->size());
        for (const FiveDayTimeChartRecordEntity &day : *own)
            days.push_back(day.records);
    }
    const bool futuresAgainstOther = entity.stockType != chart.stockType &&
                                     (entity.stockType == kFuturesType || chart.stockType == kFuturesType);
    // With the same market and no futures mismatch the plain copy is returned unedited.
    if (!futuresAgainstOther && entity.marketType == chart.marketType)
        return days;

    const qsizetype walk = std::min<qsizetype>(chart.dayMinutes.size(), days.size());
    for (qsizetype d = 0; d < walk; ++d) {
        QList<TimeChartRecordEntity> &S = days[d];
        const qsizetype M = chart.dayMinutes[d];
        const qsizetype N = S.size();
        if (futuresAgainstOther && chart.stockType == kFuturesType) {
            // The stock has no line while only the future trades.
            if (M < kFutureEarlySlots + 1) {
                S.clear();
                break;
            }
            // These empty records push the stock's own minutes back by 120, so its slot 30 sits at
            // 150 and the indexes below count on the future's day.
            TimeChartRecordEntity placeholder;
            placeholder.emptyRecord = true;
            QZTimeChartSuperimpose::insertPoint(&placeholder, 0, S, kFutureEarlySlots);
            // The repeats grow with the chart's day: M = 170 gives 20 / 4 = 5, and from M = 180 on
            // the cap gives 30 / 4 = 7.
            if (entity.marketType == kASharesMarket && M >= 151 && S.size() > 150)
                insert(S, 150, 150, std::min<qsizetype>(M - 150, 30) / 4);
            const qsizetype e = entity.marketType == kASharesMarket ? 188 : 203;
            if (M > e && S.size() >= e)
                insert(S, e - 1, e, M - e);
        } else if (futuresAgainstOther) {
            if (N < kFutureEarlySlots + 1) {
                S.clear();
                break;
            }
            SlotDropper dropper(N);
            dropper.drop(0, kFutureEarlySlots);
            if (chart.marketType == kASharesMarket && M >= 30 && N >= 151)
                dropper.drop(150, 150 + std::min<qsizetype>(N - 150, 30) / 4);
            // A future of N = 240 on a full A-share chart loses 0 to 119, 150 to 156 and 188
            // onwards, which leaves 30 + 31 = 61 slots. The tail goes only once the chart's day
            // has reached pointCount.
            const qsizetype e = chart.marketType == kASharesMarket ? 188 : 203;
            if (N > e && M >= chart.pointCount)
                dropper.drop(e, N);
            dropper.applyTo(S);
        } else if (chart.marketType == kASharesMarket) {
            // The other market's trading while the A-share market is at lunch or closed.
            if (N >= 32 && M <= N) {
                // Both ranges count on the unedited day: N = 83 keeps 0 to 30 and 38 to 67, 61
                // slots in all.
                SlotDropper dropper(N);
                dropper.drop(31, 38);
                if (N >= 69)
                    dropper.drop(68, N);
                dropper.applyTo(S);
            }
        } else if (chart.marketType == kHongKongMarket) {
            // Slot 30 is the one repeated, hence at least 31 slots. With N = 61 and M = 83, seven
            // repeats make 68 and the loop adds 15 copies of the last record.
            if ((M >= 32 && N == 31) || (M >= 38 && N >= 31)) {
                // Flat through the Hong Kong minutes the A-share market is at lunch.
                insert(S, 30, 31, 7);
                while (M > S.size())
                    S.push_back(S.last());
            }
        }
    }
    return days;
}

} // namespace qz
