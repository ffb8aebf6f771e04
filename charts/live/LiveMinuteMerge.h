#pragma once

#include <QString>
#include <QtGlobal>

class HqTradeDataVO;
struct KLineChartEntity;
struct TimeChartRecordEntity;

namespace qz {

// Merges quotes and ticks into the minute points of the time-share charts.
// A quote is the data set itself after the snapshot or push was parsed into
// it; a tick is the tick model made from the push. Every operation answers
// whether the data changed, so the caller schedules a redraw.
class LiveMinuteMerge
{
public:
    struct Chart
    {
        qint64 marketType = 0; // the chart's own market
        bool isIndexPage = false;
        bool isPreIpo = false;
        QString tradeDateStatus;
        // The server clock's date, for the timestamps of new points.
        int year = 0;
        int month = 0;
        int day = 0;
    };

    // ---- Intraday chart ----

    // The data set's quote into its newest point.
    static bool adjustLastRecordData(KLineChartEntity &dataSet, const Chart &chart);
    // A tick of the data set's security, stamped with its time.
    static bool mergeTick(const HqTradeDataVO &tick, KLineChartEntity &dataSet, const Chart &chart);

    // A time-share point at hh:mm of the chart's date, a wall-clock minute of
    // `market` (the data set's), copying the running values of `from`.
    static TimeChartRecordEntity newRecord(const TimeChartRecordEntity &from, int hour, int minute,
                                           const Chart &chart, qint64 market);
    // The timer's point for the minute now (hour, minute, seconds of the
    // clock of the data set's market) when it is later than the newest.
    static bool localComplementPoints(KLineChartEntity &dataSet, int hour, int minute, int seconds,
                                      const Chart &chart);

    // ---- Five-day chart: the day at index 4 of a data set of five days ----

    static bool adjustFiveDayLastRecordData(KLineChartEntity &dataSet, const Chart &chart);
    static TimeChartRecordEntity newFiveDayRecord(const TimeChartRecordEntity &from, int month,
                                                  int day, int hour, int minute,
                                                  const Chart &chart);
    // The timer on 4-minute slots; `now` fields are the clock of the data
    // set's market.
    static bool localComplementFiveDayPoints(KLineChartEntity &dataSet, int month, int day,
                                             int hour, int minute, int seconds,
                                             const Chart &chart);
};

} // namespace qz
