#pragma once

#include "common/text/QZDateFormatter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// ---- Quote snapshots: what their operations take -------------------------------------
#include <QtCore/qcontainerfwd.h>

class QColor;
class QZStockInfoEntity;
class StatisticsNotify;
// ---- End of what the quote snapshots take --------------------------------------------

// ---- Chart data and indicators: what their operations take -------------------------
#include <QtCore/qcontainerfwd.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class HqFiveDayDataVO;
class HqKlineDataVo;
class HqMinuteDataVo;
class HqMinuteLineDataVO;
class InfoMineQueryListResponse;
struct KLineChartEntity;
struct KLineChartRecordEntity;
class KLineBarText;
namespace google::protobuf {
class Message;
template <typename Element> class RepeatedPtrField;
} // namespace google::protobuf
// ---- End of what the chart data and indicators take ---------------------------------

// Shared operations of the chart and quote screens, without instances.
// Timestamps are texts of milliseconds since 1970. "The system time zone" is
// the zone of the shared clock (QZClock); market clocks use the exchange's
// own zone. Every operation may run on any thread.
class KLineCommon
{
public:
    KLineCommon() = delete;

    // ---- Number text (KLineCommon.cpp) ----------------------------------------------
    //
    // Magnitudes above 100000000 are shown in 亿, from 10000 up to 100000000
    // inclusive in 万, smaller ones without unit. The magnitude is formatted
    // and a negative value gets "-" in front, so a tiny negative one shows
    // "-0.00". Written in the C locale with printf rounding; "nan" never gets
    // a sign.

    // Two decimals and the unit; one decimal from 1000亿.
    static QString changeValuePattern(double value);
    // floatDigitCount decimals (0 to 30) and the unit; one decimal from 1000亿.
    static QString changeValuePattern(double value, int floatDigitCount);
    // Four significant figures without the unit; the unit text ("", 万 or 亿)
    // and its divisor (1, 10000, 100000000) are handed back when asked for.
    static QString changeValuePattern(double value, QString *andGetUnits, qint64 *unitDistance);
    // Four significant figures followed by the unit: 12.35万, 0.1235, 1234.
    // Computed in extended precision; a decimal tie rounds away from zero
    // (12345 gives 1.235万).
    static QString fourSignificantFigures(long double value);

    // Decimals for four significant figures of a scaled magnitude: 0 from
    // 1000, 1 from 100, 2 from 10, 3 from 1, else 4.
    static int significantFigureDecimals(double scaledMagnitude);

    // ---- Prices (KLineCommon.cpp) -----------------------------------------------------
    //
    // Market types: 0 Hong Kong, 1 A-shares, 2 US, 3 other.

    // 1 decimal from 100000; else 2 for an index or an A-share; else for US 4
    // below 1.0 and 2 otherwise; else 3. The value itself is tested, not its
    // magnitude. Quote parsers use the same rule.
    static int priceDecimalCount(double value, qint64 marketType, bool isIndex);
    // A value that is not a finite number is shown as 0.
    static QString floatPriceToString(double value, qint64 marketType, bool isIndex);
    // The skin's rise colour above the reference, fall below, unchanged when
    // equal. (The label maker is qz::QZChartLabelFactory of uikit/.)
    static QColor colorWithPrice(double value, double compare);

    // ---- Dates and timestamps (KLineCommon.cpp) ---------------------------------------

    // Reads and writes one fixed date pattern in the clock's zone; one
    // instance serves every thread.
    using DateFormatter = qz::QZDateFormatter;
    static const DateFormatter &yyyyMMddInputFormatter();
    static const DateFormatter &yyyyMMddHHmmSSFormatter1();

    // "yyyyMMdd" to "yyyy-MM-dd"; null when the text does not parse.
    static QString convertDateString(const QString &dateString);
    // "yyyyMMdd" to "MM-dd"; "" when the text does not parse.
    static QString convertDatestringMonthDay(const QString &dateString);
    // "yyyy-MM-dd HH:mm:ss" in the clock's zone; null for an invalid date.
    static QString convertDateToYYYYMMddHHmmss(const QDateTime &date);
    // Milliseconds since 1970 as text; "0" for an invalid date.
    static QString dateToTimestamp(const QDateTime &date);
    // The moment of a timestamp text; a text that is not a number reads as 0.
    // Invalid beyond the representable range.
    static QDateTime timestampToDate(const QString &timestamp);
    // "yyyy-MM-dd HH:mm:ss" of the timestamp in the clock's zone.
    static QString timestampSwitchTime(const QString &timestamp);
    // The moment's fields in the clock's zone. False, writing nothing, for a
    // null timestamp or one beyond the representable range. Any out-pointer may
    // be null.
    static bool getDateFromeTimeStamp(const QString &timestamp, int *year, int *month, int *day,
                                      int *hour, int *minutes, int *seconds);
    // Milliseconds of that local wall-clock time in the clock's zone (whole
    // seconds). Null for a year outside 1000 to 9999; "0" when the fields name
    // no real date or time (a month of 13).
    static QString timeStampFrome(qint64 year, qint64 month, qint64 day, qint64 hour,
                                  qint64 minutes, qint64 seconds);
    // Moves the date by the US Eastern offset minus the clock zone's offset,
    // both as they are now, so that its wall-clock reading in the clock's zone
    // is the US Eastern wall clock.
    static QDateTime convertDateToUS(const QDateTime &date);
    // Moves the date forward by the clock zone's offset at that date: local
    // midnight becomes midnight UTC of the same calendar day.
    static QDateTime _convertUTCTimeZone(const QDateTime &date);
    // 1 Monday ... 7 Sunday.
    static int getWeekBy(int year, int month, int day);
    // Decimal text with "0" in front below 10: "07", "12".
    static QString _twoBitNumString(qint64 number);
    static QString numbString(qint64 number);

    // ---- Market clock (KLineCommon.cpp) ----------------------------------------------

    // Elapsed Hong Kong trading minutes today on the Hong Kong clock: t, the
    // minutes since 09:30 rounded up, gives 1 at 0, t up to 150, 150 over
    // lunch, t - 60 in the afternoon and 330 after 16:00; before 09:30 t itself
    // (negative).
    static int getMinutesCountFromHKOpen();
    // Minutes since 09:30 of the current US Eastern date, rounded up, on the
    // US Eastern clock (daylight saving included). Not clamped.
    static int getMinutesCountFromUSOpen();

    // ==== Quote snapshots (KLineCommonQuote.cpp) ========================================
    //
    // A snapshot is filled from the basic-data answer, derived, and kept current
    // by statistics pushes. Prices, highs, lows and most inputs are read in
    // single precision and computed in double; a text that is no number reads 0.
    // The parsers and isGreyMarketStock read the remote configuration and its
    // server clock, so they run on the main thread.

    // Missing: absent, not text, empty or "--" ("null" is a value).
    static bool isValueNull(const QVariant &value);
    static bool isValueNull(const QString &value);
    // The new value when it is a non-empty text other than "null", else the old.
    static QString _assignValue(const QString &value, const QString &to);
    // The text under the key when it is a non-empty text, else the fallback
    // ("--" when the fallback is null).
    static QString _getValueFrom(const QVariantMap &dictionary, const QString &key,
                                 const QString &emptyStr = QString());

    // Fills the snapshot from the basic-data answer, a dictionary keyed by the
    // record's field names, with each field's fallback for a missing value.
    // The snapshot's data type as it was before steers the market rules.
    // Anything but a non-empty dictionary changes nothing.
    static void parseStockInfo(const QVariant &answer, QZStockInfoEntity *toEntity);
    // Derives change, amplitude, turnover rate, market values, P/E, P/B,
    // average price and the warrant figures from the held texts. Callers run
    // it after parseStockInfo. No divisor of 0 ever gives an infinite text.
    static void adjustStockInfoEntity(QZStockInfoEntity *entity);
    // Merges a statistics push of the snapshot's own security (a field keeps
    // its text when the pushed one is empty or "null"), then derives.
    static void parsePushStockInfo(const StatisticsNotify *push, QZStockInfoEntity *toStockEntity);
    // The code is on the remote configuration's grey-market list.
    static bool isGreyMarketStock(const QString &code);
    // printf "%.*f" in the C locale, 0 to 30 decimals.
    static QString fixedDecimalText(double value, int decimals);

    // ==== Chart data: minutes, K-lines, info mines and axis scales ======================
    //
    // Rows come as the decoded answer's repeated field. Prices are read in
    // single precision, volumes as 64-bit integers; A-share volumes become lots
    // of 100 (truncated); for a Hong Kong index (the caller's flag) the turnover
    // stands in for the volume.

    // ---- Minutes (KLineCommonMinute.cpp) ------------------------------------------------

    // "0930" gives "09:30"; a text holding ":" stays; one character or none gives "".
    static QString minuteStringFromeStr(const QString &str);
    // Replaces the entity's rows with one minute per answer row, carrying the
    // day's running average price (4 decimals; the previous close until some
    // volume trades) and running totals. A negative volume counts as 0. A row
    // without timestamp takes the server clock. Nothing happens without an entity.
    static void _parseTimeChartTradeData(
        const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> &tradeData,
        KLineChartEntity *toEntity, bool isHKIndex, const QString &yClose);
    // Replaces the entity's rows with one day per answer day, each with its
    // minutes; the totals restart every day and a minute without volume so far
    // averages at its own price. Nothing happens for no days or no entity.
    static void _parseFiveDayTimeChartTradeData(
        const google::protobuf::RepeatedPtrField<HqFiveDayDataVO> &tradeData,
        KLineChartEntity *toEntity, bool isHKIndex);

    // ---- K-lines (KLineCommonKLine.cpp) -------------------------------------------------

    // Day, week or month bars, oldest first, with their separators and volume
    // averages (the member's VOL periods); empty for no rows or no entity. The
    // entity lends its market type and chart kind; its rows are not touched.
    static QList<KLineChartRecordEntity> _parseKlineTradeData(
        const google::protobuf::RepeatedPtrField<HqKlineDataVo> &tradeData,
        const KLineChartEntity *toEntity, bool isHKIndex);
    // The same with the VOL periods given (read on the main thread by
    // _memberVolumePeriods), so that it may run on any thread.
    static QList<KLineChartRecordEntity> _parseKlineTradeData(
        const google::protobuf::RepeatedPtrField<HqKlineDataVo> &tradeData,
        const KLineChartEntity *toEntity, bool isHKIndex, const std::array<qint64, 3> &volumePeriods);
    // The member's VOL periods (preferences: main thread only).
    static std::array<qint64, 3> _memberVolumePeriods();
    // Minute bars, likewise, with the running volume and turnover of each bar's
    // day; the first bar of a day gets the day separator (a month's first the
    // month separator).
    static QList<KLineChartRecordEntity> _parseMinuteKlineDatas(
        const google::protobuf::RepeatedPtrField<HqMinuteDataVo> &tradeData,
        const KLineChartEntity *toEntity, bool isHKIndex);
    // The same with the VOL periods given, so that it may run on any thread.
    static QList<KLineChartRecordEntity> _parseMinuteKlineDatas(
        const google::protobuf::RepeatedPtrField<HqMinuteDataVo> &tradeData,
        const KLineChartEntity *toEntity, bool isHKIndex, const std::array<qint64, 3> &volumePeriods);
    // Separator of a "yyyy-MM-dd" bar against the year and month remembered from
    // the previous bar (both updated): 3 inside a month or off the day, week and
    // month charts, 5 to 7 a new month (quarters and halves), 8 to 13 a new
    // year (by divisibility), 0 for a date of another form.
    // Bars of an older answer put in front of the held ones, from `seam` on
    // the held ones: made what one answer of all the bars gives, the first
    // held bar's separator, minute bars' running day totals and the volume
    // averages read across the seam.
    static void _joinOlderBars(QList<KLineChartRecordEntity> &bars, qsizetype seam,
                               const KLineChartEntity &entity);
    static qint64 _sepTypeWithData(const QString &data, QString *preMonth, QString *preYear,
                                   qint64 forView);
    // Separator of a "MM-dd HH:mm x" minute bar against the remembered month,
    // day and hour (updated): 5 a new month, 3 a new day, 2 minute "01", 1
    // minute "31", else 0; 0 off the minute charts or for a date of another form.
    static qint64 _sepTypeMinuteKlineWithData(const QString &data, QString *preHour,
                                              QString *preDay, QString *preMonth, qint64 forView,
                                              qint64 marketType);
    // Hangs dividends, financial reports and bulletins on the day, week or
    // month bar they fall in (a notice on a day without a bar lands on the next
    // bar). Other charts, no answer or no bars: nothing.
    static void _parseInfoMines(const std::shared_ptr<const InfoMineQueryListResponse> &infoMines,
                                KLineChartEntity *toEntity);
    // Attaches one notice of kind 256 (dividend), 16 (financial report) or 1
    // (bulletin) at or after the cursor, moving the cursor to its bar.
    static void _searchInfoMineObj(const std::shared_ptr<const google::protobuf::Message> &obj,
                                   qint64 type, KLineChartEntity *inEneity, qint64 *beginIndex);
    // Both dates "yyyyMMdd": -1 when the notice lies before the bar's day, week
    // or month, 0 inside it, 1 after it (a week date that does not read: 1).
    static qint64 _compareIsSameDay(const QString &date, const QString &withPeriod);
    static qint64 _compareIsSameWeek(const QString &date, const QString &withPeriod);
    static qint64 _compareIsSameMonth(const QString &date, const QString &withPeriod);

    // ---- Axis scales (KLineCommonScale.cpp) ---------------------------------------------

    // Value step of a price pane's grid: the smallest 1-2-5 step whose row is
    // 30 to 75 points high, else the market's minimum price step on rows of 30
    // points. Market 1 and the percentage scale (2) start at 0.01, Hong Kong at
    // 0.001, the others at 0.0001; steps are single-precision values. A height
    // of 0 or less writes nothing.
    static void klineDrawForMarket(qint64 market, qint64 scaleType, double height, double high,
                                   double low, double *padHeight, double *padPrice,
                                   qint64 *pricePadCount);
    // Rows of whole points for a time-share chart of that drawing height: the
    // height band sets the price and volume row counts; price rows take the
    // spare points first, else volume rows up to two each; 0 to 5 are left over.
    static void timeDrawHeight(qint64 height, double *pricePad, qint64 *pricePadCount,
                               double *volumePad, qint64 *volumePadCount, double *residual);

    // ==== Indicators (charts/indicators/KLineCommon*.cpp) ===============================
    //
    // Kinds (techIdxType): -1 none, 0 VOL, 1 MACD, 2 KDJ, 3 RSI, 4 ARBR, 5 CCI,
    // 6 DMA, 7 DMI (no formula), 8 VOLV, 9 EMV, 10 WR, 11 MTM, 12 OBV, 13 PSY,
    // 14 VR, 15 EMA, 16 MA, 17 BOLL. Results are value texts (KLineValueText).

    // ---- Dispatcher (KLineCommonTechIndex.cpp) ------------------------------------------

    // Computes one indicator over the entity's bars with the member's
    // parameters. Skipped, unless forced, when the first bar already holds the
    // kind's values; VOL is always computed. Nothing for other kinds, no bars
    // or rows that are not bars. Only VOLV keeps and calls the refresh block.
    //
    // firstBar: the bars from it on are all that changed since the kind's last
    // run (0: anything may have). A formula goes on from there when the bar
    // before it carries the values of a run with the same parameters at its
    // place (KLineTechCarry); otherwise, and always for a first bar of 0, it
    // recomputes every bar. Either way the bars end with the same texts.
    // Answers the first bar whose values were written (the bar count when
    // none were), so that caches of the values read again from there.
    static qsizetype _calculateTechIndex(qint64 techIdxType, KLineChartEntity *forEntity,
                                         bool forced,
                                         const std::function<void()> &refreshBlock = {},
                                         qsizetype firstBar = 0);
    // Server-fed MACD (1), KDJ (2) or RSI (3) values, as mapped messages: record
    // i goes to bar i, when there are records and no more than bars. Not on the
    // time-share and five-day charts.
    static void _refreshKlineVolChartData(const QVariantList &data, KLineChartEntity *toEntity,
                                          qint64 withChartType, qint64 VolType);
    static void _parseMACDAData(const QVariantList &data, KLineChartEntity *toEntity);
    static void _parseKDJData(const QVariantList &data, KLineChartEntity *toEntity);
    static void _parseRSIData(const QVariantList &data, KLineChartEntity *toEntity);

    // A dispatcher step: reads the indicator's parameter model (a default one
    // when the store has none) and runs its formula over the entity's bars
    // from firstBar on, as the dispatcher says; each formula answers the
    // first bar it wrote.
    // Each formula file defines its step; KLineCommonTechIndex.cpp registers it.
    using TechIndexStep = qsizetype (*)(KLineChartEntity &entity, const QVariant &model,
                                        const std::function<void()> &refreshBlock,
                                        qsizetype firstBar);

    // ---- Moving averages, bands and volume averages -------------------------------------

    // Line 1 to 7 of MA (KLineCommonMA.cpp): trailing mean of the closes, period
    // 0 to 1000; the first period - 1 bars blank.
    static qsizetype _calculaMAData(KLineChartEntity *entity, qint64 withPeriod, qint64 type,
                                    qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexMA(KLineChartEntity &entity, const QVariant &model,
                                           const std::function<void()> &refreshBlock,
                                           qsizetype firstBar = 0);
    // Line 1 to 7 of EMA (KLineCommonEMA.cpp), period 0 to 1000, seeded with the
    // first bar's previous close (its close when that is 0); no blanks.
    static qsizetype _calculateEMAData(KLineChartEntity *entity, qint64 withMovingPeriod,
                                       qint64 type, qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexEMA(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // BOLL (KLineCommonBoll.cpp): mean and population deviation, period 2 to
    // 999, times a whole multiple; the first period - 1 bars blank.
    static qsizetype _calculateBollData(KLineChartEntity *entity, qint64 period, qint64 times,
                                        qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexBOLL(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar = 0);
    // The three volume averages (KLineCommonVolMa.cpp), integer means, periods
    // 2 to 500; each blank over its first period - 1 bars.
    // With windowOnly, only the bars whose windows reach back before
    // firstBar are written again, when the run goes on from there.
    static qsizetype _calculateVolMaDatas(QList<KLineChartRecordEntity> &datas, qint64 period1,
                                          qint64 period2, qint64 period3, qsizetype firstBar = 0,
                                          bool windowOnly = false);
    static qsizetype _calculateTechIndexVOL(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);

    // ---- Oscillators, momentum and volume indicators ------------------------------------
    //
    // One file each (charts/indicators/KLineCommon<name>.cpp). The previous
    // close is the bar's own yClose. Values carried from bar to bar pass
    // through single precision where the formula keeps them in a list or text.

    // One price field of the bars, read in single precision by bar index.
    // Only the bars from `from` on are read and held: a push recomputes the
    // newest bars of ten thousand.
    class BarFloats
    {
    public:
        BarFloats() = default;
        BarFloats(qsizetype from, QList<float> values) : m_from(from), m_values(std::move(values))
        {}
        // Bars before `from` hold 0.
        float at(qsizetype i) const { return i < m_from ? 0.0f : m_values.at(i - m_from); }

    private:
        qsizetype m_from = 0;
        QList<float> m_values;
    };
    // (KLineCommonWindow.cpp)
    static BarFloats _barFloats(const QList<KLineChartRecordEntity> &bars,
                                KLineBarText KLineChartRecordEntity::*field, qsizetype from = 0);
    // Highest high and lowest low of the window of n bars ending at bar i
    // (bars 0 to i while i < n), in single precision from 0 and +infinity.
    static void _windowHighLow(const BarFloats &highs, const BarFloats &lows, qsizetype i, qint64 n,
                               float *highest, float *lowest);

    // MACD, periods 2 to 200 each; no blanks, bar 0 all 0.
    static qsizetype _calculateMACDData(KLineChartEntity *entity, qint64 shortPeriod,
                                        qint64 longPeriod, qint64 mobileMidPeriod,
                                        qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexMACD(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar = 0);
    // KDJ: window 2 to 90, K and D smoothing 2 to 30; no blanks.
    static qsizetype _calculateKDJData(KLineChartEntity *entity, qint64 period1, qint64 period2,
                                       qint64 period3, qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexKDJ(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // RSI of three periods (2 to 120, 250, 500); the limits are the chart's only.
    static qsizetype _calculateRSIData(KLineChartEntity *entity, qint64 period1, qint64 period2,
                                       qint64 period3, double limitUp, double limitDown,
                                       qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexRSI(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // WR of two periods, unclamped: nothing unless both are at least 1.
    static qsizetype _calculateWRData(KLineChartEntity *entity, qint64 period1, qint64 period2,
                                      double limitUp, double limitDown, qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexWR(KLineChartEntity &entity, const QVariant &model,
                                           const std::function<void()> &refreshBlock,
                                           qsizetype firstBar = 0);
    // CCI into the bars' CCI text, period 2 to 100; the first period - 1 blank.
    static qsizetype _calculateCCIData(KLineChartEntity *entity, qint64 period,
                                       qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexCCI(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // ARBR, period 2 to 120; no blanks.
    static qsizetype _calculateARBRData(KLineChartEntity *entity, qint64 period,
                                        qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexARBR(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar = 0);
    // DMA: short 2 to 60, long 2 to 100, average 2 to 100.
    static qsizetype _calculateDMAData(KLineChartEntity *entity, qint64 shortPeriod,
                                       qint64 longPeriod, qint64 mobilePeriod,
                                       qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexDMA(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // MTM: N 2 to 120, M 2 to 60.
    static qsizetype _calculateMTMData(KLineChartEntity *entity, qint64 countPeriod,
                                       qint64 movingAveragePeriod, qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexMTM(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // PSY, unclamped: nothing unless both periods are at least 1.
    static qsizetype _calculatePSYData(KLineChartEntity *entity, qint64 period, qint64 peroidMa,
                                       qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexPSY(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // EMV: N 2 to 90, M 2 to 60; an index weighs by its turnover.
    static qsizetype _calculateEMVData(KLineChartEntity *entity, qint64 movingPeriod1,
                                       qint64 movingPeriod2, qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexEMV(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // OBV, period 2 to 100.
    static qsizetype _calculateOBVData(KLineChartEntity *entity, qint64 countPeriod,
                                       qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexOBV(KLineChartEntity &entity, const QVariant &model,
                                            const std::function<void()> &refreshBlock,
                                            qsizetype firstBar = 0);
    // VR, unclamped: nothing unless both periods are at least 1.
    static qsizetype _calculateVRData(KLineChartEntity *entity, qint64 period, qint64 peroidMa,
                                      qsizetype firstBar = 0);
    static qsizetype _calculateTechIndexVR(KLineChartEntity &entity, const QVariant &model,
                                           const std::function<void()> &refreshBlock,
                                           qsizetype firstBar = 0);

    // ---- VOLV and the volume forecast (KLineCommonVOLV.cpp, KLineVolumeForecast) --------

    // The forecast query for the entity's last bar: "securityCode" and
    // "minutes" ("start,elapsed,end" from the market's open); empty when no
    // forecast is wanted (other markets, chart kinds, or outside the session).
    static QVariantMap calculateVolumeForecastWithEntity(const KLineChartEntity &entity);
    // The shared request gate: true at most once per three seconds; the first
    // call only sets its stamp.
    static bool isLeaveMoreThanThreeSeconds();
    // Volume averages (periods 2 to 500) and, on the last bar (index count -
    // 1), the forecast: volume / ratio, or the volume itself when the ratio is 0.
    static qsizetype _calculateVOLVMAData(KLineChartEntity *entity, double volRatio,
                                          qint64 movingPeriod1, qint64 movingPeriod2,
                                          qint64 movingPeriod3, qsizetype firstBar = 0);
    // The ratio of a forecast answer: 0 for anything unusable.
    static double _volumeRatioFromForecastAnswer(const QVariant &answer);
    static qsizetype _calculateTechIndexVOLV(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar = 0);
};
