#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/data/TimeChartRecordEntity.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "charts/timeshare/QZTimeChartMinuteEntry.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace qz {

// The computations behind securities superimposed on the intraday chart:
// dropping objects the chart cannot or need not draw, their own ranges, the
// percentage scale shared by two or more, lining their minutes up with the
// chart's slots, and their line paths and colours.
class QZTimeChartSuperimpose
{
public:
    using Superimpose = QList<std::shared_ptr<QZKlineTimeDrawObj>>;

    // What of the chart the clean-up and ranges read.
    struct Chart
    {
        QString stockcode;
        qint64 marketType = 0;
        double priceFrameHeight = 0;
        bool isFullCoordinate = false;
    };

    // Drops the chart's own security, a US object on a chart of another
    // market or the reverse, and all but the last of equal objects (removed
    // from the array itself); every object with minutes gets its own range.
    // Five-day objects range over all their days, about the first day's close.
    static void reloadSuperimposeDataMaxMinValue(Superimpose &objects, const Chart &chart);

    // With two or more objects: one percentage scale over the main security
    // and every object mapped at the last reload (every object when not
    // onlyMapped), given to all of them. Answers whether it applied.
    static bool applyCommonScale(const Superimpose &objects, double yCloseValue, double *maxValue,
                                 double *minValue, bool onlyMapped = true);

    // What of the chart the minute alignment reads.
    struct Slots
    {
        qint64 marketType = 0;
        qint64 stockType = 0;
        qint64 recordCount = 0; // the chart's own minutes so far
        qint64 maxCount = 0;    // the slots of the chart's day
    };

    // The object's minutes lined up with the chart's slots (placeholders are
    // empty records); nullopt when they cannot be lined up.
    static std::optional<QList<TimeChartRecordEntity>> superImposeDatasCompleted(const KLineChartEntity &entity,
                                                                                 const Slots &chart);

    // Inserts the record at the index the given number of times; nothing
    // when the record is null, the count below 1 or the index past the end.
    static void insertPoint(const TimeChartRecordEntity *record, qsizetype index,
                            QList<TimeChartRecordEntity> &array, qint64 repeats);

    // 0 the main line's own colour, then one per object; the fourth and
    // later ones are orange.
    static QColor priceLineColorForIndex(qint64 index, const QColor &priceLineColor);

    // One object's line in the price area's measure: its non-empty minutes,
    // the day's last slot reaching the right edge. Reversed, the line is
    // mirrored about the area's middle line.
    static QList<QPointF> linePath(const QList<QZTimeChartMinuteEntry> &entries, qint64 maxCount,
                                   double volBarWidth, bool reversed = false, double priceFrameHeight = 0);
};

} // namespace qz
