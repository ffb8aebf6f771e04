#pragma once

namespace qz {

// The bar a push or the clock belongs to on the K-line's minute charts:
// each time maps to the end time of its bar (hour and minute change in
// place, seconds end at 0). Periods are the chart's entity types.
class LiveBarRules
{
public:
    enum Period { OneMinute = 5, FiveMinutes, FifteenMinutes, ThirtyMinutes, SixtyMinutes,
                  OneTwentyMinutes };

    static void updateNextRecordTime(int &hour, int &minute, int &seconds, int period, int market);
    // Hong Kong futures: the night session and the quarter-hour bar ends.
    static void updateHKFuturesNextRecordTime(int &hour, int &minute, int &seconds, int period);

    // The futures rule for Hong Kong stock type 8, the normal rule otherwise.
    static void updateForSecurity(int &hour, int &minute, int &seconds, int period, int market,
                                  int stockType);
};

} // namespace qz
