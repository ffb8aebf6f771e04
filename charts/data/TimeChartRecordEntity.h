#pragma once

#include <QString>

// One minute of a time-share or five-day chart. Values are texts as the
// server sent them or as the minute parser wrote them.
struct TimeChartRecordEntity
{
    // A placeholder minute a view inserts to line a superimposed security's
    // minutes up with the chart's time slots.
    bool emptyRecord = false;
    QString date; // "HH:mm" on the time-share chart, "MM/dd HH:mm" on the five-day chart
    QString price;
    QString volume; // A-shares in lots of 100; Hong Kong indexes carry the turnover
    QString averagePrice;
    QString amount;
    QString timestamp; // milliseconds since 1970
    // The day's running totals up to this minute, which live updates extend.
    QString sumVol;
    QString sumAmount;
    QString sumAvg;  // sum of price x volume: the numerator of the average price
    QString capital; // net capital flow; only the capital-flow chart fills it

    bool operator==(const TimeChartRecordEntity &) const = default;
};
