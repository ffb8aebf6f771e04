/*
 * Holds one stock and one of its daily bars, and prepares that day's minute chart together with
 * the title and figures shown for it. A new bar first gets a flat line of placeholder minutes at
 * its previous close; applyAnswer then replaces this with the minutes received, or rebuilds the
 * flat line when the answer has none. Market and stock type are derived from the stock's data type
 * and steer the session hours, the time zone and the volume unit, so they are worked out again
 * whenever the security code changes.
 */
#include "charts/timeshare/QZHistoryMinutesModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "common/CommonTools.h"
#include "common/text/QZDateText.h"
#include "platform/QZMarketZone.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QStringList>
#include <QVariantMap>

namespace qz {

namespace {

// Pads with a zero, so 9 becomes "09" in the minute labels.
QString historyMinutesTwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QZHistoryMinutesModel::Tint historyMinutesTint(float value, float compare)
{
    // Exact equality works for unchanged prices because both sides were narrowed to float in the
    // same way.
    if (value == compare)
        return QZHistoryMinutesModel::Tint::Same;
    return value > compare ? QZHistoryMinutesModel::Tint::Ascend : QZHistoryMinutesModel::Tint::Descend;
}

} // namespace

QZHistoryMinutesModel::QZHistoryMinutesModel(const QZStockItem &stockItem, const KLineChartRecordEntity &record,
                                             Today today)
    : m_today(std::move(today)), m_stockItem(stockItem), m_record(record)
{
    // A caller may supply its own source for the current day; otherwise this one is installed. It
    // reads m_marketType when called, not when created, so it may be set before _setupBaseData and
    // follows a later change of stock. Without a clock it gives an invalid date, which
    // allowPushLogic treats as "not today".
    if (!m_today) {
        // The market's day, which for a US stock is not Beijing's.
        m_today = [this] {
            const QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
            return clock ? qz::QZDateText::dateFromTimestamp(clock->currentSysTimestamp(),
                                                             QZMarketZone::forMarket(m_marketType))
                               .date()
                         : QDate();
        };
    }
    _setupBaseData();
}

void QZHistoryMinutesModel::_setupBaseData()
{
    // Fills both members from the data type; the chart entity is then replaced as a whole, so
    // minutes held for an earlier stock are gone.
    CommonTools::judgeMarket(&m_marketType, &m_stockType, m_stockItem.dataType());
    m_chartEntity = KLineChartEntity::kEntityWithSotck(m_stockItem);
}

bool QZHistoryMinutesModel::isSameBar(const KLineChartRecordEntity &a, const KLineChartRecordEntity &b)
{
    // Bars are values here: the bar held is the one whose day and prices the
    // chart hands again.
    return a.date == b.date && a.timestamp == b.timestamp && a.price == b.price && a.yClose == b.yClose &&
           a.high == b.high && a.low == b.low && a.volume == b.volume;
}

// Answers whether a different bar was taken over. In that case the chart already holds placeholder
// minutes at the new previous close.
bool QZHistoryMinutesModel::refreshStock(const QZStockItem &stockItem, const KLineChartRecordEntity &record)
{
    if (stockItem.securityCode() != m_stockItem.securityCode()) {
        m_stockItem = QZStockItem::itemWithCode(stockItem.securityCode(), stockItem.name(), stockItem.dataType());
        _setupBaseData();
    }
    // Has to be compared before m_record is overwritten, or the two would always match.
    const bool sameBar = isSameBar(record, m_record);
    m_record = record;
    if (sameBar)
        return false;
    // Must come before the fill, which copies the entity's previous close into each minute.
    m_chartEntity.setYClose(record.yClose);
    _completeMinData(&m_chartEntity);
    return true;
}

void QZHistoryMinutesModel::applyAnswer(const HqMinuteLineDataResponse &answer)
{
    // Minutes in a full session: 240 for market 1, 330 for market 0 and 390 for the rest.
    m_chartEntity.count = m_marketType == 1 ? 240 : m_marketType == 0 ? 330 : 390;
    const QString yClose = QString::fromStdString(answer.precloseprice());
    // Set ahead of both branches, since the placeholder fill reads it back from the entity.
    m_chartEntity.setYClose(yClose);
    if (answer.data_size() > 0) {
        QVariantList scales;
        for (const HqScaleDataVo &mark : answer.scale())
            scales.push_back(QVariantMap{{QStringLiteral("date"), QString::fromStdString(mark.date())},
                                         {QStringLiteral("time"), QString::fromStdString(mark.time())},
                                         {QStringLiteral("coordinate"), QString::fromStdString(mark.coordinate())}});
        m_chartEntity.scales = scales;
        KLineCommon::_parseTimeChartTradeData(answer.data(), &m_chartEntity, isHKIndex(), yClose);
    } else {
        _completeMinData(&m_chartEntity);
    }
}

// True only when the bar's day is the current day in the market's own time zone. A timestamp that
// can't be split into fields, or an unknown current day, answers false.
bool QZHistoryMinutesModel::allowPushLogic() const
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minutes = 0;
    int seconds = 0;
    if (!qz::QZDateText::timestampFields(m_record.timestamp, QZMarketZone::forMarket(m_marketType), &year,
                                         &month, &day, &hour, &minutes, &seconds))
        return false;
    const QDate today = m_today();
    return today.isValid() && today == QDate(year, month, day);
}

// Expects year, month and day joined by dashes; fewer than three parts give an empty text.
QString QZHistoryMinutesModel::weekdayText(const QString &date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return QString();
    static const char *const kNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    const int week = KLineCommon::getWeekBy(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    // The table starts at Monday, so week 1 maps to index 0; the check keeps other results from
    // indexing outside it.
    if (week < 1 || week > 7)
        return QString();
    return QString::fromUtf8(kNames[week - 1]);
}

QString QZHistoryMinutesModel::title() const
{
    // A single arg call with all four texts substitutes them in one pass, so a "%1" inside a stock
    // name is not replaced again.
    return QStringLiteral("%1(%2) %3 %4")
        .arg(m_stockItem.name(), m_chartEntity.codeShowed(), m_record.date, weekdayText(m_record.date));
}

QZHistoryMinutesModel::Fields QZHistoryMinutesModel::fields() const
{
    const float p = float(KLineValueText::floatValue(m_record.price));
    const float y = float(KLineValueText::floatValue(m_record.yClose));
    const float h = float(KLineValueText::floatValue(m_record.high));
    const float l = float(KLineValueText::floatValue(m_record.low));
    Fields f;
    f.close = m_record.price;
    f.highest = m_record.high;
    f.lowest = m_record.low;
    // A previous close of zero gives 0% instead of a division by zero. A price of 10.5 against 10
    // gives 0.5 / 10 * 100, shown as "+5.00%".
    const double percent = y == 0 ? 0.0 : double((p - y) / y * 100);
    f.upPercent = QString::asprintf("%.2f%%", percent);
    // The format writes only a minus sign, so the plus is added here. The unrounded value decides:
    // a rise of 0.004% reads "+0.00%".
    if (percent > 0)
        f.upPercent.prepend(QLatin1Char('+'));
    const qint64 volume = KLineValueText::longLongValue(m_record.volume);
    f.volume = KLineCommon::changeValuePattern(double(volume), 2);
    if (m_marketType == 1)
        f.volume += QStringLiteral("手");
    // All three tints compare with the previous close, so even the day's high can be tinted as a
    // fall.
    f.upPercentTint = historyMinutesTint(p, y);
    f.highestTint = historyMinutesTint(h, y);
    f.lowestTint = historyMinutesTint(l, y);
    return f;
}

void QZHistoryMinutesModel::_completeMinData(KLineChartEntity *entity)
{
    if (!entity)
        return;
    // Appends one trading block and can remove the first minute it added. The records must already
    // hold a minute list, which is why each case assigns an empty one first.
    auto block = [entity](int begin, int end, bool isAm, bool dropFirst) {
        const qsizetype before = entity->recordsOf<TimeChartRecordEntity>()->size();
        _tmpAddMinutes(entity, begin, end, isAm);
        if (dropFirst)
            entity->recordsOf<TimeChartRecordEntity>()->remove(before);
    };
    switch (entity->marketType) {
    case 0:
        // The morning gives 09:30 to 12:00, 151 minutes; the afternoon gives 13:00 to 16:00
        // without its first, 180 more. That makes 331, one above the session count because both
        // the opening and the closing minute are included.
        entity->records = QList<TimeChartRecordEntity>();
        block(9, 12, true, false);
        block(13, 16, false, true);
        break;
    case 1:
        entity->records = QList<TimeChartRecordEntity>();
        block(9, 12, true, false);
        block(13, 15, false, true);
        break;
    case 2:
        entity->records = QList<TimeChartRecordEntity>();
        block(9, 16, true, false);
        break;
    // Other market types keep the records they have.
    default:
        break;
    }
}

void QZHistoryMinutesModel::_tmpAddMinutes(KLineChartEntity *entity, int beginHour, int endHour, bool isAm)
{
    QList<TimeChartRecordEntity> *minutes = entity ? entity->recordsOf<TimeChartRecordEntity>() : nullptr;
    if (!minutes)
        return;
    for (int h = beginHour; h <= endHour; ++h) {
        // Only a morning block starts at half past; later hours and afternoon blocks start at
        // minute 0.
        for (int m = (isAm && h == beginHour) ? 30 : 0; m < 60; ++m) {
            TimeChartRecordEntity minute;
            // Price at the previous close with zero volume and amount draws as a flat line.
            minute.price = entity->yClose();
            minute.amount = QStringLiteral("0");
            minute.volume = QStringLiteral("0");
            minute.averagePrice = QStringLiteral("0");
            minute.date = historyMinutesTwoDigits(h) + QLatin1Char(':') + historyMinutesTwoDigits(m);
            minutes->append(minute);
            // The end hour contributes just its minute 00, so an end of 16 closes the block at
            // 16:00. For market 1 hour 11 stops after 11:29.
            if (h == endHour || (entity->marketType == 1 && h == 11 && m == 29))
                break;
        }
    }
}

} // namespace qz
