/*
 * Builds the one-line text that describes a plan's conditions, plus the text and colour key of its
 * badge. summaryOfPlan parses the stored JSON, adds the board and issuer lists from the shared
 * configuration and calls summary, which chooses the warrant or the stock builder by plan kind.
 * The builders append pieces that each end in a comma, and summary removes the last one. A
 * condition whose value has an unexpected type or an unlisted code is mostly passed over in
 * silence, so the stored types matter as much as the keys.
 */
#include "screener/QZMyStrategySummary.h"

#include "common/CommonTools.h"
#include "session/config/QZClientConfig.h"

#include <QByteArray>
#include <QStringList>

#include <utility>

namespace qz {

namespace {

struct SummaryRangeLabel
{
    // The member name in the conditions object; it must match the stored key exactly, including
    // case.
    const char *key;
    // UTF-8 text, so it has to be decoded with fromUtf8 and not as Latin-1.
    const char *label;
};

// The stock plan's range keys in the order the plan table lists them.
constexpr SummaryRangeLabel kSummaryStockRanges[] = {
    {"comShsVal", "流通市值(亿):"},
    {"totalMarketCap", "总市值(亿):"},
    {"peTTM", "市盈率:"},
    {"peg", "peg:"},
    {"pbNew", "市净率:"},
    {"dividendRatio", "股息率%:"},
    {"currentRatio", "流动比率:"},
    {"quickRatio", "速动比率:"},
    {"assetsLiabilityRatio", "资产负债率%:"},
    {"mainGrossProfitRatio", "主营毛利率%:"},
    {"saleNetProfitRatio", "销售净利率%:"},
    {"revenueGrowthRatio", "营收增长率%:"},
    {"netProfitGrowthRatio", "净利润增长率%:"},
    {"roe", "净资产收益率%:"},
    {"roa", "总资产收益率%:"},
    {"lastPrice", "最新价:"},
    {"speed", "涨速:"},
    {"highAndLowLimited", "涨跌幅%:"},
    {"volume", "成交量(万):"},
    {"turnOver", "成交金额(万):"},
    {"swing", "振幅%:"},
    {"turnOverRatio", "换手率%:"},
    {"avgTurnoverRate", "3日平均换手%:"},
    {"highAndLowLimitedWeek", "1周涨幅%:"},
    {"highAndLowLimitedMonth", "1月涨幅%:"},
    {"highAndLowLimited3Month", "3月涨幅%:"},
    {"highAndLowLimited6Month", "6月涨幅%:"},
    {"highAndLowLimitedYear", "1年涨幅%:"},
    {"highAndLowLimitedThisYear", "今年涨幅%:"},
    {"beta", "beta:"},
    {"upnday", "连涨天数:"},
    {"downnday", "连跌天数:"},
};

// The order of the rows is the order of the pieces in the summary; the same holds for the stock
// table.
constexpr SummaryRangeLabel kSummaryWarrantRanges[] = {
    {"ZXJ", "最新价:"},        {"JHZB", "街货占比%:"},   {"CJL", "成交量(万):"},   {"CJE", "成交额(万):"},
    {"JWJN", "价外价内%:"},    {"GGBL", "杠杆比率:"},    {"YXGG", "有效杠杆:"},    {"XSJ", "行使价:"},
    {"SHJ", "收回价:"},        {"JSHJ", "距收回价%:"},   {"YSBF", "引伸波幅:"},    {"HGBL", "换股比率:"},
    {"YJ", "溢价%:"},
};

// Indexed by the stored period minus one: "3" reads entry 2, 过去一周. The loop in summaryOfStock runs
// to 10, the length of this table, and the two must change together.
constexpr const char *kSummaryListingPeriods[] = {
    "上市日期:今天",     "上市日期:昨天",    "上市日期:过去一周", "上市日期:过去一月", "上市日期:过去一季",
    "上市日期:过去一年", "上市日期:1年以前", "上市日期:5年以前",  "上市日期:10年以前", "上市日期:20年以前",
};

// Seven entries for periods 1 to 7; the range test in summaryOfWarrant must match this length.
constexpr const char *kSummaryExpiries[] = {
    "到期日:全部",    "到期日:近一周",   "到期日:1周-1个月",  "到期日:1-3个月",
    "到期日:3-6个月", "到期日:6-12个月", "到期日:12个月以上",
};

// Four entries for periods 1 to 4, tied in the same way to the range test on SSRQ.
constexpr const char *kSummaryWarrantListings[] = {
    "上市日:全部", "上市日:今天上市", "上市日:过去1周", "上市日:过去1月"};

bool summaryGivenBound(const QVariant &bound)
{
    // Only text counts as a bound. A JSON number in the array is treated as not given, as is empty
    // text.
    return bound.typeId() == QMetaType::QString && !bound.toString().isEmpty();
}

// A code set or range counts only as a non-empty array.
bool summaryNonEmptyArray(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList && !value.toList().isEmpty();
}

void summaryAddRange(QString &text, const QVariantMap &object, const char *key, const char *label)
{
    const QVariant value = object.value(QLatin1String(key));
    if (!summaryNonEmptyArray(value))
        return;
    const QVariantList bounds = value.toList();
    // value(0) and value(1) give an invalid QVariant when the array is too short, so a single
    // element acts as a lower bound alone. For peTTM with ["5","20"] the piece is
    // "市盈率:>=5.00、<=20.00,".
    const QString range = QZMyStrategySummary::formatStringWithMin(bounds.value(0), bounds.value(1));
    if (!range.isEmpty())
        text += QString::fromUtf8(label) + range + QLatin1Char(',');
}

// The names of the codes that have an entry, in the codes' order.
QString summaryNames(const QVariantList &codes, const QVariantList &entries, const QString &codeKey,
                     const QString &nameKey)
{
    QStringList names;
    for (const QVariant &code : codes) {
        const QString wanted = code.toString();
        for (const QVariant &entry : entries) {
            const QVariantMap map = entry.toMap();
            // The contains test keeps an entry without the code field from matching an empty code,
            // since a missing value also reads as empty text.
            if (map.contains(codeKey) && map.value(codeKey).toString() == wanted) {
                names.append(map.value(nameKey).toString());
                // The first entry with the code wins, so duplicates in the list do not repeat a
                // name. A code without an entry adds nothing.
                break;
            }
        }
    }
    return names.join(QStringLiteral("、"));
}

// A warrant period read as an integer, from a number or a numeric text.
qint64 summaryPeriod(const QVariant &value, bool *ok)
{
    *ok = false;
    // Text must be a whole number once trimmed: " 3 " gives 3, while "3.5" and empty text leave ok
    // false.
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toLongLong(ok);
    if (value.canConvert<double>() && value.typeId() != QMetaType::QVariantList
        && value.typeId() != QMetaType::QVariantMap && value.isValid() && !value.isNull()) {
        *ok = true;
        // The fraction is cut off, so 3.9 reads as period 3.
        return qint64(value.toDouble());
    }
    return 0;
}

QString summaryOfStock(const QString &pickType, const QVariantMap &object, const QVariantMap &boards)
{
    QString text;
    // Only the choice of board lists depends on the market; the remaining conditions are read
    // alike for both stock kinds.
    const bool us = pickType == QLatin1String("3");
    const auto blocks = [&](const char *key, const char *label, const char *hkList, const char *usList) {
        const QVariant value = object.value(QLatin1String(key));
        if (!summaryNonEmptyArray(value))
            return;
        const QVariantList list = boards.value(QLatin1String(us ? usList : hkList)).toList();
        text += QString::fromUtf8(label)
                + summaryNames(value.toList(), list, QStringLiteral("securityCode"), QStringLiteral("industryName"))
                + QLatin1Char(',');
    };
    blocks("industryCode", "行业:", "HKIndustryBlockList", "USIndustryBlockList");
    blocks("conceptCode", "概念:", "HKConceptBlockList", "USConceptBlockList");
    const QVariant listing = object.value(QStringLiteral("listingDate"));
    if (listing.typeId() == QMetaType::QString) {
        const QString period = listing.toString();
        for (int n = 1; n <= 10; ++n) {
            // The text is compared exactly, so "3" matches and "03" or " 3" adds nothing. A
            // listing date stored as a number is not considered at all, unlike the warrant
            // periods.
            if (period == QString::number(n)) {
                text += QString::fromUtf8(kSummaryListingPeriods[n - 1]) + QLatin1Char(',');
                break;
            }
        }
    }
    const QVariant exchange = object.value(QStringLiteral("exchangeCode"));
    if (exchange.typeId() == QMetaType::QString) {
        // Only these two codes have a name here; any other exchange leaves no piece in the
        // summary.
        if (exchange.toString() == QLatin1String("2"))
            text += QStringLiteral("交易所:纽交所,");
        else if (exchange.toString() == QLatin1String("3"))
            text += QStringLiteral("交易所:美交所,");
    }
    const QVariant index = object.value(QStringLiteral("indexCode"));
    if (index.typeId() == QMetaType::QString) {
        if (index.toString() == QLatin1String("GSPC"))
            text += QStringLiteral("指数:标普500,");
        else if (index.toString() == QLatin1String("DJI"))
            text += QStringLiteral("指数:道琼斯,");
    }
    for (const SummaryRangeLabel &range : kSummaryStockRanges)
        summaryAddRange(text, object, range.key, range.label);
    return text;
}

QString summaryOfWarrant(const QVariantMap &object, const QVariantList &issuers)
{
    QString text;
    const QVariant underlying = object.value(QStringLiteral("ZGNAME"));
    if (underlying.typeId() == QMetaType::QString && !underlying.toString().isEmpty())
        text += QStringLiteral("正股:") + underlying.toString() + QLatin1Char(',');
    const QVariant publishers = object.value(QStringLiteral("FXR"));
    if (summaryNonEmptyArray(publishers)) {
        const QVariantList codes = publishers.toList();
        // "ALL" is a marker and not an issuer code, so it is answered here without a lookup. It
        // counts only when it stands alone in the array.
        if (codes.size() == 1 && codes.first().toString() == QLatin1String("ALL"))
            text += QStringLiteral("发行人:全部,");
        else
            text += QStringLiteral("发行人:")
                    + summaryNames(codes, issuers, QStringLiteral("code"), QStringLiteral("shortName"))
                    + QLatin1Char(',');
    }
    bool ok = false;
    const qint64 expiry = summaryPeriod(object.value(QStringLiteral("DQR")), &ok);
    // The range test also guards the array access, since the period comes from stored data. Period
    // 2 reads entry 1, 近一周.
    if (ok && expiry >= 1 && expiry <= 7)
        text += QString::fromUtf8(kSummaryExpiries[expiry - 1]) + QLatin1Char(',');
    // summaryPeriod resets ok first, so the result of the expiry read cannot leak into this test.
    const qint64 listing = summaryPeriod(object.value(QStringLiteral("SSRQ")), &ok);
    if (ok && listing >= 1 && listing <= 4)
        text += QString::fromUtf8(kSummaryWarrantListings[listing - 1]) + QLatin1Char(',');
    for (const SummaryRangeLabel &range : kSummaryWarrantRanges)
        summaryAddRange(text, object, range.key, range.label);
    return text;
}

} // namespace

QString QZMyStrategySummary::summary(const QString &pickType, const QVariant &conditions,
                                     const QVariantMap &marketBoardDic, const QVariantList &warrantPublisherArr)
{
    // Conditions that did not parse to an object give an empty summary instead of a partial one.
    if (conditions.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap object = conditions.toMap();
    QString text;
    if (pickType == QLatin1String("1"))
        text = summaryOfWarrant(object, warrantPublisherArr);
    else if (pickType == QLatin1String("2") || pickType == QLatin1String("3"))
        text = summaryOfStock(pickType, object, marketBoardDic);
    // The last piece leaves its separator behind. With no pieces the text is empty and nothing is
    // cut.
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

QString QZMyStrategySummary::summaryOfPlan(const QString &pickType, const QString &pickIndexInfo)
{
    const QZClientConfig *config = QZClientConfig::shareClientConfig();
    return summary(pickType, CommonTools::dictionaryWithJsonString(pickIndexInfo), config->marketBoardDic(),
                   config->warrantPublisherArr());
}

QString QZMyStrategySummary::badgeText(const QString &pickType)
{
    if (pickType == QLatin1String("1"))
        return configVerticalString(QStringLiteral("窝轮"));
    if (pickType == QLatin1String("2"))
        return configVerticalString(QStringLiteral("港股"));
    if (pickType == QLatin1String("3"))
        return configVerticalString(QStringLiteral("美股"));
    return {};
}

QString QZMyStrategySummary::configVerticalString(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        // The break goes between characters only, so "港股" becomes two lines with no empty third.
        // The loop steps by UTF-16 unit, which is one whole character for each badge text used
        // here.
        if (i + 1 < text.size())
            out += QLatin1Char('\n');
    }
    return out;
}

const char *QZMyStrategySummary::badgeColorKey(const QString &pickType)
{
    if (pickType == QLatin1String("1"))
        return "kTheme_StrategyCellBg_Warrant";
    if (pickType == QLatin1String("2"))
        return "kTheme_StrategyCellBg_HK";
    if (pickType == QLatin1String("3"))
        return "kTheme_StrategyCellBg_US";
    // An unknown kind has no colour, so callers must test for null before using the key as a
    // string.
    return nullptr;
}

// Reads the number at the start of the text and ignores what follows: "12.5abc" gives 12.5 and
// "abc" gives 0. The scan works on UTF-8 bytes, where no part of a multi-byte character can be
// taken for a digit, sign or point.
float QZMyStrategySummary::leadingFloat(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype i = 0;
    while (i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\t' || bytes.at(i) == '\n'
                                || bytes.at(i) == '\r' || bytes.at(i) == '\f' || bytes.at(i) == '\v'))
        ++i;
    // Marks the start after the leading blanks but before the sign, so the sign is part of the
    // converted slice.
    const qsizetype start = i;
    if (i < bytes.size() && (bytes.at(i) == '+' || bytes.at(i) == '-'))
        ++i;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < bytes.size() && bytes.at(i) >= '0' && bytes.at(i) <= '9')
            ++i;
        return i - from;
    };
    // Digits on both sides of the point are added up, so ".5" is accepted while "." or "-" alone
    // has none and yields 0.
    qsizetype mantissa = digits();
    if (i < bytes.size() && bytes.at(i) == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0;
    // The end moves past the exponent only if a digit follows it: "3e2" gives 300, but "3e" and
    // "3e+" stop before the e and give 3.
    qsizetype end = i;
    if (i < bytes.size() && (bytes.at(i) == 'e' || bytes.at(i) == 'E')) {
        ++i;
        if (i < bytes.size() && (bytes.at(i) == '+' || bytes.at(i) == '-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    bool ok = false;
    const float value = bytes.mid(start, end - start).toFloat(&ok);
    // A value too large for a float, such as "1e60", fails the conversion and comes back as 0.
    return ok ? value : 0;
}

QString QZMyStrategySummary::formatStringWithMin(const QVariant &min, const QVariant &max)
{
    const auto written = [](const QVariant &bound) {
        // Bounds are always shown with two decimals, whatever was typed: "5" becomes 5.00 and
        // "3.456" becomes 3.46.
        return QString::asprintf("%.2f", double(leadingFloat(bound.toString())));
    };
    const bool hasMin = summaryGivenBound(min);
    const bool hasMax = summaryGivenBound(max);
    // The two-sided case must come first, or a full range would be shown by its lower bound only.
    // ["5",""] gives ">=5.00" and ["","20"] gives "<=20.00".
    if (hasMin && hasMax)
        return QStringLiteral(">=") + written(min) + QStringLiteral("、<=") + written(max);
    if (hasMin)
        return QStringLiteral(">=") + written(min);
    if (hasMax)
        return QStringLiteral("<=") + written(max);
    // With neither bound given the result is empty, which makes summaryAddRange drop the label as
    // well.
    return {};
}

} // namespace qz
