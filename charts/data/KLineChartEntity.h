#pragma once

#include "charts/data/FiveDayTimeChartRecordEntity.h"
#include "charts/data/KLineChartRecordEntity.h"
#include "charts/data/TimeChartRecordEntity.h"
#include "session/records/QZStockInfoEntity.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>
#include <variant>

class QZStockItem;

// The data set of one chart of one security: its quote snapshot, which the
// snapshot parser fills like any other, and the chart's rows. The rows are of
// one kind, by chart kind: minutes for the time-share chart (0), days for the
// five-day chart (1), bars for the K-line charts (2 to 10).
struct KLineChartEntity : public QZStockInfoEntity
{
    using Records = std::variant<QList<KLineChartRecordEntity>, QList<TimeChartRecordEntity>,
                                 QList<FiveDayTimeChartRecordEntity>>;

    // A new data set for a security: its name, code and data type, with the
    // market and stock type decoded from the data type; no rows.
    static KLineChartEntity kEntityWithSotck(const QZStockItem &stock);
    // A chart answer carries no trade status and no trading day: what the
    // live snapshot told of the same security in `before` stays until it
    // tells anew.
    void keepSnapshotDay(const KLineChartEntity &before);

    qint64 entityType = 0;      // chart kind: 0 time-share, 1 five-day, 2 day, 3 week, 4 month,
                                // 5 to 10 minute K-lines of 1, 5, 15, 30, 60 and 120 minutes
    qint64 mainTechIdxType = 0; // the indicator over the price pane
    std::optional<QList<qint64>> volCharts; // the sub-panes' indicators, in pane order
    Records records;
    // Rows the chart draws: the bars held, or the minutes a time-share view takes.
    qint64 count = 0;
    // Axis scale rows of the time-share answer ({date, time, coordinate} maps).
    std::optional<QVariantList> scales;

    // The rows when they are of that kind, else null.
    template <typename Row> QList<Row> *recordsOf() { return std::get_if<QList<Row>>(&records); }
    template <typename Row> const QList<Row> *recordsOf() const
    {
        return std::get_if<QList<Row>>(&records);
    }
    qsizetype recordCount() const
    {
        return std::visit([](const auto &rows) { return rows.size(); }, records);
    }
};
