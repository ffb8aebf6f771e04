#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineChartRecordEntity.h"
#include "session/records/QZStockItem.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class HqMinuteLineDataResponse;

namespace qz {

// The past-day window without its widgets: the security and the day bar it
// shows, that day's minutes, the title and the value fields, the flat day at
// the previous close that stands until the server's minutes come (or for
// good, when it has none), and whether the chart follows pushes (today's bar
// only). The window sends the request and draws; this decides.
class QZHistoryMinutesModel
{
public:
    // The server clock's date; the shared time-stamper's when empty.
    using Today = std::function<QDate()>;

    enum class Tint { Same, Ascend, Descend };

    struct Fields
    {
        QString close;
        QString upPercent;
        QString highest;
        QString lowest;
        QString volume;
        Tint upPercentTint = Tint::Same;
        Tint highestTint = Tint::Same;
        Tint lowestTint = Tint::Same;
    };

    QZHistoryMinutesModel(const QZStockItem &stockItem, const KLineChartRecordEntity &record, Today today = {});

    // Another security or bar; answers whether the flat day was laid anew
    // (a bar that is not the one held).
    bool refreshStock(const QZStockItem &stockItem, const KLineChartRecordEntity &record);
    // The answer for the day asked: the minutes, or the flat day without any.
    void applyAnswer(const HqMinuteLineDataResponse &answer);

    const QZStockItem &stockItem() const { return m_stockItem; }
    const KLineChartRecordEntity &record() const { return m_record; }
    const KLineChartEntity &chartEntity() const { return m_chartEntity; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    bool isHKIndex() const { return m_marketType == 0 && m_stockType == 1; }
    // Today's bar: the chart follows the live pushes.
    bool allowPushLogic() const;

    QString title() const;
    Fields fields() const;
    // "星期一" ... "星期日" for a "yyyy-MM-dd" date, empty for another form.
    static QString weekdayText(const QString &date);
    // The day's flat minutes at the entity's previous close, by market; any
    // other market keeps its minutes.
    static void _completeMinData(KLineChartEntity *entity);
    // One block of minutes from the first to the last hour (the last holds
    // only its minute 0); the A-share morning stops at 11:29.
    static void _tmpAddMinutes(KLineChartEntity *entity, int beginHour, int endHour, bool isAm);

private:
    void _setupBaseData();
    static bool isSameBar(const KLineChartRecordEntity &a, const KLineChartRecordEntity &b);

    Today m_today;
    QZStockItem m_stockItem;
    KLineChartRecordEntity m_record;
    KLineChartEntity m_chartEntity;
    qint64 m_marketType = 3;
    qint64 m_stockType = -1;
};

} // namespace qz
