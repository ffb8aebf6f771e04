/*
 * Turns the server's minute rows into the records of the one-day and five-day time charts. Each
 * row's volume is first put in the chart's unit, then added with its turnover and price to running
 * totals, from which the record takes its sums and average price. The totals span the whole answer
 * in the one-day parser and start again with each day in the five-day parser. Both build their
 * list aside and move it into the entity's records at the end, replacing what was there.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "common/CommonTools.h"
#include "common/text/QZDateText.h"
#include "platform/QZMarketZone.h"
#include "session/config/QZClientConfig.h"
#include "common/QZKeyValueConversion.h"
#include "session/config/QZTimestamper.h"

#include "ChartTickBrokerMessages.pb.h"

namespace {

QString klineMinuteText(const std::string &text)
{
    return QString::fromStdString(text);
}

// The weight of a minute as text: the turnover for a Hong Kong index, lots for
// an A-share, else the volume as sent.
QString klineMinuteVolumeText(const HqMinuteLineDataVO &row, const KLineChartEntity &entity,
                              bool isHKIndex)
{
    if (isHKIndex)
        return klineMinuteText(row.turnover());
    const QString volume = klineMinuteText(row.volume());
    // Whole lots only: 12345 becomes 123 and the remainder is dropped here, so the totals, which
    // are read from this text, add up lots too.
    if (entity.marketType == 1)
        return KLineValueText::integer(KLineValueText::longLongValue(volume) / 100);
    return volume;
}

QString klineMinuteTimestamp(const HqMinuteLineDataVO &row)
{
    if (!row.timestamp().empty())
        return klineMinuteText(row.timestamp());
    // The server clock's moment; the chart reads it in the market's zone.
    return QZClientConfig::shareClientConfig()->timestamper()->currentSysTimestamp();
}

// The running totals of one day: volume, turnover and price x volume.
struct KLineMinuteTotals
{
    qint64 volume = 0;
    double amount = 0;
    double priceVolume = 0;

    void add(qint64 v, double turnOver, double price)
    {
        volume += v;
        amount += turnOver;
        // The sum behind the average price: 100 at 10 and 300 at 12 give 4600, and 4600 / 400 is
        // 11.5.
        priceVolume += double(v) * price;
    }
    void writeTo(TimeChartRecordEntity &record) const
    {
        // sumAvg receives the price x volume sum, not the average; dividing it by sumVol gives the
        // average.
        record.sumVol = KLineValueText::integer(volume);
        record.sumAmount = QZKeyValueConversion::numberText(amount);
        record.sumAvg = QZKeyValueConversion::numberText(priceVolume);
    }
};

// "MM/dd HH:mm" of a day's date and a minute text, for a minute whose
// timestamp names no moment.
QString klineMinuteFiveDayLabelFromDay(const QString &dayDate, const QString &minute)
{
    // "20240315" with "0931" gives "03/15 09:31". A date of four characters or fewer leaves the
    // part before the space empty.
    QString monthDay = dayDate.size() > 4 ? dayDate.mid(4) : QString(QStringLiteral(""));
    if (monthDay.size() >= 2)
        monthDay.insert(2, u'/');
    return monthDay + u' ' + KLineCommon::minuteStringFromeStr(minute);
}

} // namespace

// Puts the colon after the second character, so the hour must have two digits: "0931" becomes
// "09:31". A text that already has a colon passes unchanged, and one of at most one character
// gives an empty text.
QString KLineCommon::minuteStringFromeStr(const QString &str)
{
    if (str.size() <= 1)
        return QStringLiteral("");
    if (!str.contains(u':'))
        return str.left(2) + u':' + str.mid(2);
    return str;
}

void KLineCommon::_parseTimeChartTradeData(
    const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> &tradeData,
    KLineChartEntity *toEntity, bool isHKIndex, const QString &yClose)
{
    // Only a null entity stops here; an empty answer goes on and leaves the entity with an empty
    // list.
    if (!toEntity)
        return;
    QList<TimeChartRecordEntity> records;
    records.reserve(tradeData.size());
    KLineMinuteTotals totals;
    // Minutes before the first volume show the previous close as their average, since nothing has
    // been traded to divide by.
    double average = KLineValueText::floatValue(yClose);
    for (const HqMinuteLineDataVO &row : tradeData) {
        QString volumeText = klineMinuteVolumeText(row, *toEntity, isHKIndex);
        QString timestamp = klineMinuteTimestamp(row);
        qint64 v = KLineValueText::longLongValue(volumeText);
        // Text and number are both set to zero, so the record agrees with the totals and the
        // summed volume never falls. The row's turnover is still added.
        if (v < 0) {
            v = 0;
            volumeText = QStringLiteral("0");
        }
        const QString price = klineMinuteText(row.price());
        const QString turnOver = klineMinuteText(row.turnover());
        totals.add(v, KLineValueText::doubleValue(turnOver), KLineValueText::floatValue(price));
        if (totals.volume != 0)
            average = totals.priceVolume / double(totals.volume);

        TimeChartRecordEntity record;
        record.date = minuteStringFromeStr(klineMinuteText(row.klinedatetime()));
        record.price = price;
        record.volume = volumeText;
        record.amount = turnOver;
        record.averagePrice = KLineValueText::fixed(average, 4);
        totals.writeTo(record);
        record.timestamp = timestamp;
        records.append(std::move(record));
    }
    toEntity->records = std::move(records);
}

void KLineCommon::_parseFiveDayTimeChartTradeData(
    const google::protobuf::RepeatedPtrField<HqFiveDayDataVO> &tradeData,
    KLineChartEntity *toEntity, bool isHKIndex)
{
    // An empty answer leaves the entity's present records as they are, unlike the one-day parser.
    if (tradeData.empty() || !toEntity)
        return;
    // The entity's price must be set before this call: it decides the decimals of the average
    // price for all the days.
    const double entityPrice = KLineValueText::floatValue(toEntity->price);
    const int decimals = priceDecimalCount(entityPrice, toEntity->marketType,
                                           CommonTools::isIndexType(toEntity->stockType));
    QList<FiveDayTimeChartRecordEntity> days;
    days.reserve(tradeData.size());
    // The market's own times, one zone for the whole answer.
    const QTimeZone &zone = QZMarketZone::forMarket(toEntity->marketType);
    for (const HqFiveDayDataVO &dayRow : tradeData) {
        FiveDayTimeChartRecordEntity day;
        day.yClose = klineMinuteText(dayRow.zsj());
        day.date = klineMinuteText(dayRow.date());
        day.records.reserve(dayRow.data_size());
        KLineMinuteTotals totals;
        for (const HqMinuteLineDataVO &row : dayRow.data()) {
            const QString volumeText = klineMinuteVolumeText(row, *toEntity, isHKIndex);
            const QString timestamp = klineMinuteTimestamp(row);
            // A negative volume is added as it comes, unlike the one-day chart.
            const qint64 v = KLineValueText::longLongValue(volumeText);
            const QString price = klineMinuteText(row.price());
            const QString turnOver = klineMinuteText(row.turnover());
            const double priceValue = KLineValueText::floatValue(price);
            totals.add(v, KLineValueText::doubleValue(turnOver), priceValue);
            // Without volume the average is the minute's own price, not the day's previous close.
            const double average =
                totals.volume != 0 ? totals.priceVolume / double(totals.volume) : priceValue;

            TimeChartRecordEntity record;
            record.price = price;
            record.volume = volumeText;
            // For a Hong Kong index the turnover already stands in the volume field, so the amount
            // shows "0"; sumAmount still counts the turnover.
            record.amount = isHKIndex ? QStringLiteral("0") : turnOver;
            record.averagePrice = KLineValueText::fixed(average, decimals);
            totals.writeTo(record);
            record.timestamp = timestamp;
            int month = 0, dayOfMonth = 0, hour = 0, minute = 0;
            if (qz::QZDateText::timestampFields(timestamp, zone, nullptr, &month, &dayOfMonth,
                                                &hour, &minute, nullptr))
                record.date = _twoBitNumString(month) + u'/' + _twoBitNumString(dayOfMonth) + u' ' +
                              _twoBitNumString(hour) + u':' + _twoBitNumString(minute);
            else
                record.date =
                    klineMinuteFiveDayLabelFromDay(day.date, klineMinuteText(row.klinedatetime()));
            day.records.append(std::move(record));
        }
        days.append(std::move(day));
    }
    // The same field now holds a list of days, each with its own minutes, where the one-day parser
    // stores the minutes directly; a reader must ask for the matching record type.
    toEntity->records = std::move(days);
}
