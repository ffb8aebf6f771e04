#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "common/QZPreferenceManager.h"
#include "common/text/QZDateText.h"
#include "platform/QZMarketZone.h"
#include "platform/QZMemory.h"

#include "ChartTickBrokerMessages.pb.h"
#include "MessageNewsMessages.pb.h"

#include <algorithm>
#include <charconv>

namespace {

KLineBarText klineBarText(const std::string &text)
{
    KLineBarText barText;
    barText.setUtf8(text);
    return barText;
}

// A volume as the bar holds it: lots of 100 for A-shares, else as sent.
KLineBarText klineBarVolume(const KLineBarText &volume, const KLineChartEntity &entity)
{
    if (entity.marketType == 1)
        return KLineBarText::integer(volume.toInteger() / 100);
    return volume;
}

// The fields day and minute rows share: a new bar at the end of the list with
// its time, prices, turnover and volume (the turnover for a Hong Kong index).
// Bars are large; they are made in place. A text the row repeats from the
// row before (the previous close, the float shares) shares that bar's text
// instead of being read again.
template <typename Row>
KLineChartRecordEntity &klineBarFromRow(QList<KLineChartRecordEntity> &bars, const Row &row,
                                        const Row *previousRow, const KLineChartEntity &entity,
                                        bool isHKIndex)
{
    KLineChartRecordEntity &bar = bars.emplaceBack();
    const KLineChartRecordEntity *previous =
        previousRow ? &bars.at(bars.size() - 2) : nullptr;
    bar.timestamp = klineBarText(row.timestamp());
    bar.open = klineBarText(row.open());
    bar.price = klineBarText(row.close());
    bar.high = klineBarText(row.high());
    bar.low = klineBarText(row.low());
    bar.yClose = previous && row.preclose() == previousRow->close() ? previous->price
                                                                    : klineBarText(row.preclose());
    bar.amount = klineBarText(row.turnover());
    bar.volume = isHKIndex ? bar.amount : klineBarVolume(klineBarText(row.volume()), entity);
    bar.floatShare = previous && row.floatshare() == previousRow->floatshare()
                         ? previous->floatShare
                         : klineBarText(row.floatshare());
    return bar;
}

void klineBarVolumeAverages(QList<KLineChartRecordEntity> &bars,
                            const std::array<qint64, 3> &periods, qsizetype firstBar = 0,
                            bool windowOnly = false)
{
    KLineCommon::_calculateVolMaDatas(bars, periods[0], periods[1], periods[2], firstBar,
                                      windowOnly);
}

// Year kind of a new year: by divisibility by 20, 10, 5 and 3, else odd 8 and even 9.
qint64 klineBarYearKind(qint64 year)
{
    if (year % 20 == 0)
        return 13;
    if (year % 10 == 0)
        return 12;
    if (year % 5 == 0)
        return 11;
    if (year % 3 == 0)
        return 10;
    return year % 2 != 0 ? 8 : 9;
}

// "yyyyMMdd" as year, month and day numbers; false for a text of another length.
bool klineBarDateParts(const QString &date, int *year, int *month, int *day)
{
    if (date.size() != 8)
        return false;
    *year = QStringView(date).mid(0, 4).toInt();
    *month = QStringView(date).mid(4, 2).toInt();
    *day = QStringView(date).mid(6, 2).toInt();
    return true;
}

// Appends the decimal number; twoDigits puts "0" in front below 10, as
// numbString does.
void klineBarPutNumber(char *&out, int value, bool twoDigits)
{
    if (twoDigits && value < 10)
        *out++ = '0';
    out = std::to_chars(out, out + 12, value).ptr;
}

// A minute bar's day and time as the chart shows them ("yyyy-MM-dd HH:mm")
// and as the separator rule reads them ("MM-dd HH:mm yyyy"), from its
// timestamp; both the server's text when the timestamp does not read.
// Both texts of a minute from its wall-clock fields.
// numbString of each field, written straight into the text: "yyyy-MM-dd
// HH:mm"; the end of the text and where "MM" begins.
char *klineMinuteBarDateText(int year, int month, int day, int hour, int minute, char *dateText,
                             char **monthDayTime)
{
    char *out = dateText;
    klineBarPutNumber(out, year, false);
    *out++ = '-';
    *monthDayTime = out;
    klineBarPutNumber(out, month, true);
    *out++ = '-';
    klineBarPutNumber(out, day, true);
    *out++ = ' ';
    klineBarPutNumber(out, hour, true);
    *out++ = ':';
    klineBarPutNumber(out, minute, true);
    return out;
}

template <typename DateText>
void klineMinuteBarDatesOf(int year, int month, int day, int hour, int minute, DateText *date,
                           QString *separatorDate)
{
    char dateText[48];
    char *monthDayTime = nullptr;
    char *out = klineMinuteBarDateText(year, month, day, hour, minute, dateText, &monthDayTime);
    *date = QLatin1StringView(dateText, out - dateText);
    *out++ = ' ';
    klineBarPutNumber(out, year, false);
    *separatorDate = QString::fromLatin1(monthDayTime, out - monthDayTime);
}

void klineMinuteBarDateOf(int year, int month, int day, int hour, int minute, KLineBarText *date)
{
    char dateText[48];
    char *monthDayTime = nullptr;
    const char *end = klineMinuteBarDateText(year, month, day, hour, minute, dateText, &monthDayTime);
    *date = QLatin1StringView(dateText, end - dateText);
}

void klineMinuteBarDates(const KLineChartRecordEntity &bar, const QString &serverDate,
                         const QTimeZone &zone, QString *date, QString *separatorDate)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!KLineChartRecordEntity::timestampFields(bar.timestamp, zone, &year, &month, &day, &hour,
                                                 &minute, nullptr)) {
        *date = serverDate;
        *separatorDate = serverDate;
        return;
    }
    klineMinuteBarDatesOf(year, month, day, hour, minute, date, separatorDate);
}

// The calendar boundary a day, week or month bar opens, from its date text
// ("yyyy-MM-dd") and the year and month of the bar before.
template <typename View>
qint64 klineBarSepType(View text, QString *preMonth, QString *preYear, qint64 forView)
{
    if (forView < 2 || forView > 4)
        return 3;
    // Year, month and day between two '-'; no list made for them.
    const qsizetype firstDash = text.indexOf(u'-');
    const qsizetype secondDash = firstDash < 0 ? -1 : text.indexOf(u'-', firstDash + 1);
    if (secondDash < 0 || text.indexOf(u'-', secondDash + 1) >= 0)
        return 0;
    const View year = text.first(firstDash);
    const View month = text.sliced(firstDash + 1, secondDash - firstDash - 1);
    qint64 kind = 3;
    if (preYear->isNull() || year != *preYear) {
        // Read as the QString reads it; once a year of bars.
        kind = klineBarYearKind(year.toString().toLongLong());
    } else if (month != *preMonth) {
        if (*preMonth == u"03" || *preMonth == u"09")
            kind = 6;
        else if (*preMonth == u"06" || *preMonth == u"12")
            kind = 7;
        else
            kind = 5;
    }
    // Most bars repeat the remembered texts: keep those as they are.
    if (preYear->isNull() || *preYear != year)
        *preYear = year.toString();
    if (preMonth->isNull() || *preMonth != month)
        *preMonth = month.toString();
    return kind;
}

// The year and month of a date of exactly two '-', as the separator rule
// splits it; false for any other text.
bool klineBarDayDateParts(std::string_view date, std::string_view *year, std::string_view *month)
{
    const size_t firstDash = date.find('-');
    if (firstDash == std::string_view::npos)
        return false;
    const size_t secondDash = date.find('-', firstDash + 1);
    if (secondDash == std::string_view::npos || date.find('-', secondDash + 1) != std::string_view::npos)
        return false;
    *year = date.substr(0, firstDash);
    *month = date.substr(firstDash + 1, secondDash - firstDash - 1);
    return true;
}

bool klineBarIsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

// The minute separator rule on a bar's month, day, hour and minute texts.
template <typename View>
qint64 klineMinuteSepType(View month, View day, View hour, View minute, QString *preHour,
                          QString *preDay, QString *preMonth)
{
    qint64 kind = 0;
    if (preMonth->isNull() || month != *preMonth)
        kind = 5;
    else if (preDay->isNull() || day != *preDay)
        kind = 3;
    else if (minute == QLatin1StringView("01"))
        kind = 2;
    else if (minute == QLatin1StringView("31"))
        kind = 1;
    // Minute bars mostly repeat the remembered texts: keep those as they are.
    const auto remember = [](QString *kept, View text) {
        if (kept->isNull() || *kept != text)
            *kept = text.toString();
    };
    remember(preHour, hour);
    remember(preDay, day);
    remember(preMonth, month);
    return kind;
}

// Its fields as numbString writes them, two digits each.
qint64 klineMinuteSepTypeOfFields(int month, int day, int hour, int minute, QString *preHour,
                                  QString *preDay, QString *preMonth, qint64 forView)
{
    if (forView < 5 || forView > 10)
        return 0;
    char texts[4][16];
    int sizes[4];
    const int fields[4] = {month, day, hour, minute};
    for (int i = 0; i < 4; ++i) {
        char *out = texts[i];
        klineBarPutNumber(out, fields[i], true);
        sizes[i] = int(out - texts[i]);
    }
    const auto view = [&](int i) { return QLatin1StringView(texts[i], sizes[i]); };
    return klineMinuteSepType(view(0), view(1), view(2), view(3), preHour, preDay, preMonth);
}

qint64 klineBarCompare(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// ---- Bars ------------------------------------------------------------------------------

std::array<qint64, 3> KLineCommon::_memberVolumePeriods()
{
    const QZTechIndexVOLModel model = QZPreferenceManager::sharePreferManager()
                                          ->getTechPerferenceInfoByModelKey(QStringLiteral("VOL"))
                                          .value<QZTechIndexVOLModel>();
    return {model.movingAvgPeriod1(), model.movingAvgPeriod2(), model.movingAvgPeriod3()};
}

QList<KLineChartRecordEntity> KLineCommon::_parseKlineTradeData(
    const google::protobuf::RepeatedPtrField<HqKlineDataVo> &tradeData,
    const KLineChartEntity *toEntity, bool isHKIndex)
{
    return _parseKlineTradeData(tradeData, toEntity, isHKIndex, _memberVolumePeriods());
}

QList<KLineChartRecordEntity> KLineCommon::_parseKlineTradeData(
    const google::protobuf::RepeatedPtrField<HqKlineDataVo> &tradeData,
    const KLineChartEntity *toEntity, bool isHKIndex, const std::array<qint64, 3> &volumePeriods)
{
    QList<KLineChartRecordEntity> bars;
    if (tradeData.empty() || !toEntity)
        return bars;
    bars.reserve(tradeData.size());
    // A long answer's bars, about a kilobyte each, are written once from the
    // front: in large pages a new chart's memory costs a few faults, not
    // thousands.
    QZMemory::adviseLargePages(bars.data(),
                               std::size_t(bars.capacity()) * sizeof(KLineChartRecordEntity));
    QString preMonth;
    QString preYear;
    // The year and month texts preYear and preMonth hold, as the row that
    // gave them has them.
    struct
    {
        std::string_view year, month;
        bool valid = false;
    } remembered;
    const bool dayChart = toEntity->entityType >= 2 && toEntity->entityType <= 4;
    const HqKlineDataVo *previousRow = nullptr;
    for (const HqKlineDataVo &row : tradeData) {
        KLineChartRecordEntity &bar = klineBarFromRow(bars, row, previousRow, *toEntity, isHKIndex);
        previousRow = &row;
        bar.date = klineBarText(row.klinedate());
        // Past bars mostly repeat their volume and turnover here.
        bar.turnOverNotCurrent = row.turnovernotcurrent() == row.turnover()
                                     ? bar.amount
                                     : klineBarText(row.turnovernotcurrent());
        if (isHKIndex)
            bar.volumeNotCurrent = bar.turnOverNotCurrent;
        else if (row.volumenotcurrent() == row.volume())
            bar.volumeNotCurrent = bar.volume;
        else
            bar.volumeNotCurrent = klineBarVolume(klineBarText(row.volumenotcurrent()), *toEntity);
        // Read from the server's text itself: ASCII reads the same as its
        // QString, without making one per bar. A bar of the remembered year
        // and month (most of them) opens nothing and changes nothing.
        const std::string &date = row.klinedate();
        std::string_view year, month;
        const bool dated = klineBarDayDateParts(date, &year, &month);
        if (dayChart && dated && remembered.valid && year == remembered.year &&
            month == remembered.month) {
            bar.sepType = 3;
            continue;
        }
        const bool ascii = klineBarIsAscii(date);
        bar.sepType = ascii ? klineBarSepType(QLatin1StringView(date.data(), qsizetype(date.size())),
                                              &preMonth, &preYear, toEntity->entityType)
                            : _sepTypeWithData(bar.date, &preMonth, &preYear, toEntity->entityType);
        // The rule now remembers this bar's year and month.
        if (dayChart && dated)
            remembered = {year, month, ascii};
    }
    klineBarVolumeAverages(bars, volumePeriods);
    return bars;
}

void KLineCommon::_joinOlderBars(QList<KLineChartRecordEntity> &bars, qsizetype seam,
                                 const KLineChartEntity &entity)
{
    if (seam <= 0 || seam >= bars.size())
        return;
    const KLineChartRecordEntity &last = bars.at(seam - 1);
    KLineChartRecordEntity &first = bars[seam];
    const qint64 type = entity.entityType;
    if (type >= 5) {
        const QTimeZone &zone = QZMarketZone::forMarket(entity.marketType);
        QString date;
        QString lastSeparator;
        QString firstSeparator;
        klineMinuteBarDates(last, last.date, zone, &date, &lastSeparator);
        klineMinuteBarDates(first, first.date, zone, &date, &firstSeparator);
        QString preHour, preDay, preMonth;
        _sepTypeMinuteKlineWithData(lastSeparator, &preHour, &preDay, &preMonth, type,
                                    entity.marketType);
        first.sepType = _sepTypeMinuteKlineWithData(firstSeparator, &preHour, &preDay, &preMonth,
                                                    type, entity.marketType);
        // The day's running volume and turnover go on from the page's last
        // bar through the held bars of its day.
        int year = 0, month = 0, day = 0;
        if (KLineChartRecordEntity::timestampFields(last.timestamp, zone, &year, &month, &day,
                                                    nullptr, nullptr, nullptr)) {
            const qint64 volume = KLineValueText::longLongValue(last.volumeNotCurrent);
            const double amount = KLineValueText::doubleValue(last.turnOverNotCurrent);
            for (qsizetype i = seam; i < bars.size(); ++i) {
                KLineChartRecordEntity &bar = bars[i];
                int y = 0, m = 0, d = 0;
                if (!KLineChartRecordEntity::timestampFields(bar.timestamp, zone, &y, &m, &d,
                                                             nullptr, nullptr, nullptr) ||
                    y != year || m != month || d != day)
                    break;
                bar.volumeNotCurrent =
                    KLineBarText::integer(volume + KLineValueText::longLongValue(bar.volumeNotCurrent));
                bar.turnOverNotCurrent = KLineValueText::fixed(
                    amount + KLineValueText::doubleValue(bar.turnOverNotCurrent), 6);
            }
        }
    } else {
        QString preMonth, preYear;
        _sepTypeWithData(last.date, &preMonth, &preYear, type);
        first.sepType = _sepTypeWithData(first.date, &preMonth, &preYear, type);
    }
    // The volume averages after the seam take the page's volumes into their windows.
    klineBarVolumeAverages(bars, _memberVolumePeriods(), seam, true);
}

qint64 KLineCommon::_sepTypeWithData(const QString &data, QString *preMonth, QString *preYear,
                                     qint64 forView)
{
    return klineBarSepType(QStringView(data), preMonth, preYear, forView);
}

QList<KLineChartRecordEntity> KLineCommon::_parseMinuteKlineDatas(
    const google::protobuf::RepeatedPtrField<HqMinuteDataVo> &tradeData,
    const KLineChartEntity *toEntity, bool isHKIndex)
{
    return _parseMinuteKlineDatas(tradeData, toEntity, isHKIndex, _memberVolumePeriods());
}

QList<KLineChartRecordEntity> KLineCommon::_parseMinuteKlineDatas(
    const google::protobuf::RepeatedPtrField<HqMinuteDataVo> &tradeData,
    const KLineChartEntity *toEntity, bool isHKIndex, const std::array<qint64, 3> &volumePeriods)
{
    QList<KLineChartRecordEntity> bars;
    if (tradeData.empty() || !toEntity)
        return bars;
    bars.reserve(tradeData.size());
    qint64 dayVolume = 0;
    double dayAmount = 0;
    int dayYear = 0, dayMonth = 0, dayOfMonth = 0;
    bool haveDay = false;
    QString preHour;
    QString preDay;
    QString preMonth;
    // The market's own times, one zone for the whole answer.
    const QTimeZone &zone = QZMarketZone::forMarket(toEntity->marketType);
    const HqMinuteDataVo *previousRow = nullptr;
    for (const HqMinuteDataVo &row : tradeData) {
        KLineChartRecordEntity &bar = klineBarFromRow(bars, row, previousRow, *toEntity, isHKIndex);
        previousRow = &row;

        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        const bool splits = KLineChartRecordEntity::timestampFields(
            bar.timestamp, zone, &year, &month, &day, &hour, &minute, nullptr);
        if (splits && (!haveDay || year != dayYear || month != dayMonth || day != dayOfMonth)) {
            dayVolume = 0;
            dayAmount = 0;
            dayYear = year;
            dayMonth = month;
            dayOfMonth = day;
            haveDay = true;
        }
        dayVolume += KLineValueText::longLongValue(bar.volume);
        dayAmount += KLineValueText::doubleValue(bar.amount);
        bar.volumeNotCurrent = KLineBarText::integer(dayVolume);
        bar.turnOverNotCurrent = KLineBarText::fixed(dayAmount, 6);

        // The chart shows "yyyy-MM-dd HH:mm"; the separator rule reads the
        // bar's day and time as "MM-dd HH:mm yyyy", so that the first bar of a
        // day opens a day (or month) and whole and half hours are marked.
        if (splits) {
            klineMinuteBarDateOf(year, month, day, hour, minute, &bar.date);
            // The rule's texts straight from the fields.
            bar.sepType = klineMinuteSepTypeOfFields(month, day, hour, minute, &preHour, &preDay,
                                                     &preMonth, toEntity->entityType);
        } else {
            bar.date = klineBarText(row.minutedate());
            bar.sepType = _sepTypeMinuteKlineWithData(bar.date, &preHour, &preDay, &preMonth,
                                                      toEntity->entityType, toEntity->marketType);
        }
    }
    klineBarVolumeAverages(bars, volumePeriods);
    return bars;
}

qint64 KLineCommon::_sepTypeMinuteKlineWithData(const QString &data, QString *preHour,
                                                QString *preDay, QString *preMonth, qint64 forView,
                                                qint64 marketType)
{
    Q_UNUSED(marketType);
    if (forView < 5 || forView > 10)
        return 0;
    const QList<QStringView> parts = QStringView(data).split(u' ');
    if (parts.size() != 3)
        return 0;
    const QList<QStringView> monthDay = parts[0].split(u'-');
    const QList<QStringView> hourMinute = parts[1].split(u':');
    const bool oneOfTwo = monthDay.size() == 2 || hourMinute.size() == 2;
    if (!oneOfTwo || monthDay.size() < 2 || hourMinute.size() < 2)
        return 0;
    return klineMinuteSepType(monthDay[0], monthDay[1], hourMinute[0], hourMinute[1], preHour,
                              preDay, preMonth);
}

// ---- Info mines ------------------------------------------------------------------------

void KLineCommon::_parseInfoMines(const std::shared_ptr<const InfoMineQueryListResponse> &infoMines,
                                  KLineChartEntity *toEntity)
{
    if (!infoMines || !toEntity || toEntity->entityType < 2 || toEntity->entityType > 4)
        return;
    const QList<KLineChartRecordEntity> *bars = toEntity->recordsOf<KLineChartRecordEntity>();
    if (!bars || bars->isEmpty())
        return;
    const InfoMineQueryListResponse &answer = *infoMines;
    qint64 dividendCursor = 0;
    qint64 finReportCursor = 0;
    qint64 bulletinCursor = 0;
    const int longest = std::max(
        {answer.dividendlist_size(), answer.finreportlist_size(), answer.bulletinlist_size()});
    // Each row shares the answer's lifetime instead of being copied.
    const auto row = [&infoMines](const google::protobuf::Message &message) {
        return std::shared_ptr<const google::protobuf::Message>(infoMines, &message);
    };
    for (int i = 0; i < longest; ++i) {
        if (i < answer.dividendlist_size())
            _searchInfoMineObj(row(answer.dividendlist(i)), 256, toEntity, &dividendCursor);
        if (i < answer.finreportlist_size())
            _searchInfoMineObj(row(answer.finreportlist(i)), 16, toEntity, &finReportCursor);
        if (i < answer.bulletinlist_size())
            _searchInfoMineObj(row(answer.bulletinlist(i)), 1, toEntity, &bulletinCursor);
    }
}

void KLineCommon::_searchInfoMineObj(const std::shared_ptr<const google::protobuf::Message> &obj,
                                     qint64 type, KLineChartEntity *inEneity, qint64 *beginIndex)
{
    if (!obj || !inEneity || !beginIndex)
        return;
    QList<KLineChartRecordEntity> *bars = inEneity->recordsOf<KLineChartRecordEntity>();
    if (!bars)
        return;
    // The row must be of its kind's message; anything else attaches nothing.
    const auto *dividend = dynamic_cast<const DividendDataVo *>(obj.get());
    const auto *finReport = dynamic_cast<const FinreportDataVo *>(obj.get());
    const auto *bulletin = dynamic_cast<const BulletinDataVo *>(obj.get());
    QString date;
    if (type == 256 && dividend)
        date = QString::fromStdString(dividend->date());
    else if (type == 16 && finReport)
        date = QString::fromStdString(finReport->date());
    else if (type == 1 && bulletin)
        date = QString::fromStdString(bulletin->date());
    else
        return;
    if (date.size() != 8)
        return;
    for (qint64 i = qMax<qint64>(*beginIndex, 0); i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        QString barDate = bar.date;
        barDate.remove(u'-');
        if (barDate.size() != 8)
            continue;
        qint64 result = 1;
        if (inEneity->entityType == 3)
            result = _compareIsSameWeek(date, barDate);
        else if (inEneity->entityType == 2)
            result = _compareIsSameDay(date, barDate);
        else
            result = _compareIsSameMonth(date, barDate);
        if (result == 1)
            continue;
        if (type == 256)
            bar.dividendtArr.append(std::shared_ptr<const DividendDataVo>(obj, dividend));
        else if (type == 16)
            bar.finReportArr.append(std::shared_ptr<const FinreportDataVo>(obj, finReport));
        else
            bar.bulletinArr.append(std::shared_ptr<const BulletinDataVo>(obj, bulletin));
        *beginIndex = i;
        return;
    }
}

qint64 KLineCommon::_compareIsSameDay(const QString &date, const QString &withPeriod)
{
    int year = 0, month = 0, day = 0, barYear = 0, barMonth = 0, barDay = 0;
    if (!klineBarDateParts(date, &year, &month, &day) ||
        !klineBarDateParts(withPeriod, &barYear, &barMonth, &barDay))
        return 1;
    if (const qint64 c = klineBarCompare(year, barYear))
        return c;
    if (const qint64 c = klineBarCompare(month, barMonth))
        return c;
    return klineBarCompare(day, barDay);
}

qint64 KLineCommon::_compareIsSameMonth(const QString &date, const QString &withPeriod)
{
    int year = 0, month = 0, day = 0, barYear = 0, barMonth = 0, barDay = 0;
    if (!klineBarDateParts(date, &year, &month, &day) ||
        !klineBarDateParts(withPeriod, &barYear, &barMonth, &barDay))
        return 1;
    if (const qint64 c = klineBarCompare(year, barYear))
        return c;
    return klineBarCompare(month, barMonth);
}

qint64 KLineCommon::_compareIsSameWeek(const QString &date, const QString &withPeriod)
{
    const QDateTime notice = yyyyMMddInputFormatter().dateFromString(date);
    const QDateTime bar = yyyyMMddInputFormatter().dateFromString(withPeriod);
    if (!notice.isValid() || !bar.isValid())
        return 1;
    const qint64 noticeMSecs = _convertUTCTimeZone(notice).toMSecsSinceEpoch();
    const QDateTime barUTC = _convertUTCTimeZone(bar);
    const QDate barDay = bar.date();
    const int weekday = getWeekBy(barDay.year(), barDay.month(), barDay.day());
    constexpr qint64 msecsPerDay = 86400000;
    const qint64 monday = barUTC.toMSecsSinceEpoch() - (weekday - 1) * msecsPerDay;
    const qint64 sunday = barUTC.toMSecsSinceEpoch() + (7 - weekday) * msecsPerDay;
    if (noticeMSecs < monday)
        return -1;
    if (noticeMSecs > sunday)
        return 1;
    return 0;
}
