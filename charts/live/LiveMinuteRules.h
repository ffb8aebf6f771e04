#pragma once

#include <QString>

namespace qz {

// The minute a push or the clock belongs to on the time-share charts: a time
// is labelled with the minute that ends it, kept inside the sessions. Hour,
// minute and seconds change in place; seconds always end at 0.
class LiveMinuteRules
{
public:
    // Markets as the charts carry them.
    enum Market { HongKong = 0, AShare = 1, US = 2 };

    static void updateNextRecordTime(int &hour, int &minute, int &seconds, int market);
    static void updateHKFuturesNextRecordTime(int &hour, int &minute, int &seconds);
    // Grey-market session: "2" is 14:15-16:30, any other status 16:15-18:30.
    static void updatePreIpoNextRecordTime(int &hour, int &minute, int &seconds,
                                           const QString &tradeDateStatus);

    // Which of the three rules a data set takes.
    static void updateForDataSet(int &hour, int &minute, int &seconds, bool isPreIpo,
                                 const QString &tradeDateStatus, int stockType, int market);

    // A superimposed security of another market gets no point at a time
    // the chart's own market does not trade.
    static bool crossMarketHidden(int chartMarket, int dataMarket, int hour, int minute);

    // Five-day chart: minutes since the open (-1 before it or on other
    // markets) and the 4-minute key points.
    static int sumMinutes(int hour, int minute, int market);
    static bool isKeyPoint(int hour, int minute, int market);

    // "9" -> "09"; longer texts stay as they are.
    static QString strByAddZero(qint64 value);
};

} // namespace qz
