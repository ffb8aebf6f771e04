/*
 * Orders two quote rows by one column, turning their display texts back into numbers where the
 * column calls for it. sortKey looks the key up in a static table that gives a rule and a row
 * field, numberOf applies the rule, and compareNumbers settles the order. Keys outside that table
 * are compared as text through getPropertyValue, which has a table of its own. A missing value may
 * become an extreme number picked for the direction, so numberOf and compareNumbers must be given
 * the same direction.
 */
#include "session/records/QZSortMethod.h"

#include "common/CommonTools.h"
#include "common/QZKeyValueConversion.h"
#include "session/records/QZMraketSocketModel.h"

#include <QHash>
#include <QVariant>

#include <cfloat>

namespace {

// How a column's text becomes a comparable number. The rules differ in the unit characters they
// look for and in whether an empty text sorts last or counts as 0, so a new column needs a rule
// that fits on both points.
enum class Rule {
    SecurityCode,
    Plain,
    MissingLast,
    OrderBookVolume, // K / M / 万
    WanYi,           // 万 / 亿
    ListingDate,
    MarketCap,        // 万亿 / 亿, missing last
    MarketCapAsZero,  // 万亿 / 亿, missing as 0
    SharesAsZero,     // 万股 / 亿股, missing as 0
    Text,
};

using Field = QString QZMraketSocketModel::*;

// field is null for the SecurityCode rule, whose text comes from a getter. sortKey has to branch
// off for that rule before it dereferences field.
struct KeyRule
{
    Rule rule;
    Field field;
};

// Built on the first call, then only read. A key need not resemble its member: upnum reads
// upCompany and ssrq reads listingDate. Leaving a key out is no error, but sortKey then compares
// that column as text.
const QHash<QString, KeyRule> &keyRules()
{
    using M = QZMraketSocketModel;
    static const QHash<QString, KeyRule> rules{
        {QStringLiteral("securityCode"), {Rule::SecurityCode, nullptr}},
        {QStringLiteral("industrycode"), {Rule::Plain, &M::industryCode}},
        {QStringLiteral("avgPrice"), {Rule::Plain, &M::avgPrice}},
        {QStringLiteral("NumOfCompany"), {Rule::Plain, &M::totalCompany}},
        {QStringLiteral("upnum"), {Rule::Plain, &M::upCompany}},
        {QStringLiteral("downnum"), {Rule::Plain, &M::downCompany}},
        {QStringLiteral("lzgprentprice"), {Rule::Plain, &M::stockLastPrice}},
        {QStringLiteral("lzgzdf"), {Rule::Plain, &M::stockHighAndLowLimited}},
        {QStringLiteral("lzgzde"), {Rule::Plain, &M::stockHighAndLow}},
        {QStringLiteral("conceptHighAndLowLimited"), {Rule::Plain, &M::conceptHighAndLowLimited}},
        {QStringLiteral("status"), {Rule::Plain, &M::statusDescription}},
        {QStringLiteral("lastPrice"), {Rule::MissingLast, &M::lastPrice}},
        {QStringLiteral("highAndLow"), {Rule::MissingLast, &M::highAndLow}},
        {QStringLiteral("highAndLowLimited"), {Rule::MissingLast, &M::highAndLowLimited}},
        {QStringLiteral("bidPrice"), {Rule::MissingLast, &M::bidPrice}},
        {QStringLiteral("askPrice"), {Rule::MissingLast, &M::askPrice}},
        {QStringLiteral("openPrice"), {Rule::MissingLast, &M::openPrice}},
        {QStringLiteral("preClosePrice"), {Rule::MissingLast, &M::preClosePrice}},
        {QStringLiteral("highPrice"), {Rule::MissingLast, &M::highPrice}},
        {QStringLiteral("lowPrice"), {Rule::MissingLast, &M::lowPrice}},
        {QStringLiteral("turnOverRatio"), {Rule::MissingLast, &M::turnOverRatio}},
        {QStringLiteral("avgTurnoverRate"), {Rule::MissingLast, &M::avgTurnoverRate}},
        {QStringLiteral("speed"), {Rule::MissingLast, &M::speed}},
        {QStringLiteral("PE"), {Rule::MissingLast, &M::pe}},
        {QStringLiteral("PB"), {Rule::MissingLast, &M::pb}},
        {QStringLiteral("swing"), {Rule::MissingLast, &M::swing}},
        {QStringLiteral("entrustRatio"), {Rule::MissingLast, &M::entrustRatio}},
        {QStringLiteral("relativeRatio"), {Rule::MissingLast, &M::relativeRatio}},
        {QStringLiteral("bidVol"), {Rule::OrderBookVolume, &M::bidVol}},
        {QStringLiteral("askVol"), {Rule::OrderBookVolume, &M::askVol}},
        {QStringLiteral("volume"), {Rule::WanYi, &M::volume}},
        {QStringLiteral("turnOver"), {Rule::WanYi, &M::turnOver}},
        {QStringLiteral("totShr"), {Rule::WanYi, &M::totShr}},
        {QStringLiteral("ssrq"), {Rule::ListingDate, &M::listingDate}},
        {QStringLiteral("totalMarketCap"), {Rule::MarketCap, &M::totalMarketCap}},
        {QStringLiteral("totalzdAmount"), {Rule::MarketCapAsZero, &M::totalTurnover}},
        {QStringLiteral("totalVolume"), {Rule::SharesAsZero, &M::totalVolume}},
        {QStringLiteral("premium"), {Rule::Plain, &M::premium}},
        {QStringLiteral("leverage"), {Rule::Plain, &M::leverage}},
        {QStringLiteral("delta"), {Rule::Plain, &M::delta}},
        {QStringLiteral("impliedVolatili"), {Rule::Plain, &M::impliedVolatili}},
        {QStringLiteral("strikePrice"), {Rule::Plain, &M::strikePrice}},
        {QStringLiteral("breakevenPoint"), {Rule::Plain, &M::breakevenPoint}},
        {QStringLiteral("leverageRatio"), {Rule::Plain, &M::leverageRatio}},
        {QStringLiteral("priceInOut"), {Rule::Plain, &M::priceInOut}},
        {QStringLiteral("recoveryPrice"), {Rule::Plain, &M::recoveryPrice}},
        {QStringLiteral("recoveryPriceRate"), {Rule::Plain, &M::recoveryPriceRate}},
        {QStringLiteral("exchangePrice"), {Rule::Plain, &M::exchangePrice}},
        {QStringLiteral("exchangeRate"), {Rule::Plain, &M::exchangeRate}},
        {QStringLiteral("streetGoodRatio"), {Rule::Plain, &M::streetGoodRatio}},
    };
    return rules;
}

double sentinel(bool ascend) { return ascend ? double(FLT_MAX) : -double(FLT_MAX); }

const QString kWan = QStringLiteral("万");
const QString kYi = QStringLiteral("亿");
const QString kWanYi = QStringLiteral("万亿");

// An empty text ends as 0, since it has neither a number nor a unit. A rule that wants it last
// must test for it before calling.
float marketCap(const QString &text)
{
    const float n = QZSortMethod::plainNumber(text);
    // 万亿 has to be tested before 亿, which it contains: "1.5万亿" gives 1.5 million million, while
    // the 亿 test would take it for 150 million.
    if (text.contains(kWanYi))
        return n * 10000.0f * 100000000.0f;
    if (text.contains(kYi))
        return n * 100000000.0f;
    return n;
}

// ascend matters only to the rules that use sentinel. Scaled amounts are multiplied in float and
// widened on return, so they keep about seven significant digits.
double numberOf(Rule rule, const QString &text, bool ascend)
{
    // Every rule with a sentinel treats an empty text as missing.
    switch (rule) {
    case Rule::Plain:
        return QZSortMethod::plainNumber(text);
    case Rule::MissingLast:
        return text.isEmpty() ? sentinel(ascend) : double(QZSortMethod::plainNumber(text));
    // "1.5K" gives 1500, "2M" 2000000 and "3万" 30000. The letters are matched in upper case only,
    // and a text without a unit keeps its plain number.
    case Rule::OrderBookVolume: {
        if (text.isEmpty())
            return sentinel(ascend);
        const float n = QZSortMethod::plainNumber(text);
        if (text.contains(QLatin1Char('K')))
            return n * 1000.0f;
        if (text.contains(QLatin1Char('M')))
            return n * 1000000.0f;
        if (text.contains(kWan))
            return n * 10000.0f;
        return n;
    }
    // "2.5万" gives 25000 and "2.5亿" 250000000, so amounts in different units compare by their real
    // size.
    case Rule::WanYi: {
        if (text.isEmpty())
            return sentinel(ascend);
        const float n = QZSortMethod::plainNumber(text);
        if (text.contains(kWan))
            return n * 10000.0f;
        if (text.contains(kYi))
            return n * 100000000.0f;
        return n;
    }
    // "2021/03/05" becomes 20210305, so the number order is the date order as long as month and
    // day are zero-padded. A float is exact for every whole number only up to 16777216, which such
    // values exceed.
    case Rule::ListingDate: {
        if (text.isEmpty())
            return sentinel(ascend);
        // A text without a slash is not read as a date and gets 0. It sorts ahead of real dates
        // when ascending, unlike an empty text, which goes last.
        if (!text.contains(QLatin1Char('/')))
            return 0;
        // Whole digits: a float would make neighbouring days equal.
        QString digits = text;
        digits.remove(QLatin1Char('/'));
        return double(QZKeyValueConversion::int64FromText(digits));
    }
    case Rule::MarketCap:
        return text.isEmpty() ? sentinel(ascend) : double(marketCap(text));
    // An empty text counts as 0 here and sorts among the numbers: before positive amounts when
    // ascending, after them when descending.
    case Rule::MarketCapAsZero:
        return marketCap(text);
    // Only the unit character is looked for, so "3万股" gives 30000 and "3亿股" 300000000.
    case Rule::SharesAsZero: {
        const float n = QZSortMethod::plainNumber(text);
        if (text.contains(kWan))
            return n * 10000.0f;
        if (text.contains(kYi))
            return n * 100000000.0f;
        return n;
    }
    case Rule::SecurityCode:
    case Rule::Text:
        break;
    }
    return 0;
}

} // namespace

// Narrowing to float makes close large numbers equal: 16777217 is read as 16777216. A unit behind
// the number is not applied here, which is why numberOf searches the text for it.
float QZSortMethod::plainNumber(const QString &text)
{
    return float(QZKeyValueConversion::doubleFromText(text));
}

// Swapping the arguments reverses the order and leaves ties at 0. With 3, 5 and false it compares
// 5 with 3 and returns 1, so the row holding 5 comes first.
int QZSortMethod::compareNumbers(double first, double second, bool currentAscend)
{
    if (!currentAscend)
        std::swap(first, second);
    if (first < second)
        return -1;
    if (first > second)
        return 1;
    return 0;
}

int QZSortMethod::sortKey(const QString &key, bool currentAscend, const QZMraketSocketModel &obj1,
                          const QZMraketSocketModel &obj2)
{
    const auto found = keyRules().constFind(key);
    if (found == keyRules().constEnd()) {
        // Columns such as name, dueDate and issuer end here. A key that getPropertyValue does not
        // know either yields two null texts, so the rows tie.
        QString first = getPropertyValue(obj1, key);
        QString second = getPropertyValue(obj2, key);
        if (!currentAscend)
            std::swap(first, second);
        const int c = first.compare(second);
        // QString::compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const KeyRule &rule = *found;
    if (rule.rule == Rule::SecurityCode) {
        // The first two characters are dropped only when both rows are blocks. In a mixed pair
        // both codes are read whole, so the two numbers always come from the same kind of reading.
        const bool blocks = isIndustryOrConceptBlockDataType(obj1.dataType)
            && isIndustryOrConceptBlockDataType(obj2.dataType);
        // Leading zeros do not count: "00700" is read as 700 and comes before "09988", read as
        // 9988.
        const auto codeNumber = [blocks](const QZMraketSocketModel &row) {
            return double(plainNumber(blocks ? row.securityCode().mid(2) : row.securityCode()));
        };
        return compareNumbers(codeNumber(obj1), codeNumber(obj2), currentAscend);
    }
    return compareNumbers(numberOf(rule.rule, obj1.*rule.field, currentAscend),
                          numberOf(rule.rule, obj2.*rule.field, currentAscend), currentAscend);
}

QString QZSortMethod::getPropertyValue(const QZMraketSocketModel &row, const QString &id)
{
    using M = QZMraketSocketModel;
    // Separate from keyRules, and the same identifier can read another member: bidPrice reads
    // buyPrice here but bidPrice there. A change in one table does not carry over to the other.
    static const QHash<QString, Field> fields{
        {QStringLiteral("name"), &M::name},
        {QStringLiteral("lastPrice"), &M::lastPrice},
        {QStringLiteral("highAndLow"), &M::highAndLow},
        {QStringLiteral("highAndLowLimited"), &M::highAndLowLimited},
        {QStringLiteral("status"), &M::statusDescription},
        {QStringLiteral("bidPrice"), &M::buyPrice},
        {QStringLiteral("askPrice"), &M::sellPrice},
        {QStringLiteral("bidVol"), &M::buyVolume},
        {QStringLiteral("askVol"), &M::sellVolume},
        {QStringLiteral("volume"), &M::volume},
        {QStringLiteral("turnOver"), &M::turnOver},
        {QStringLiteral("swing"), &M::swing},
        {QStringLiteral("premium"), &M::premium},
        {QStringLiteral("leverage"), &M::leverage},
        {QStringLiteral("delta"), &M::delta},
        {QStringLiteral("impliedVolatili"), &M::impliedVolatili},
        {QStringLiteral("strikePrice"), &M::strikePrice},
        {QStringLiteral("breakevenPoint"), &M::breakevenPoint},
        {QStringLiteral("dueDate"), &M::dueDate},
        {QStringLiteral("leverageRatio"), &M::leverageRatio},
        {QStringLiteral("priceInOut"), &M::priceInOut},
        {QStringLiteral("recoveryPrice"), &M::recoveryPrice},
        {QStringLiteral("recoveryPriceRate"), &M::recoveryPriceRate},
        {QStringLiteral("exchangePrice"), &M::exchangePrice},
        {QStringLiteral("exchangeRate"), &M::exchangeRate},
        {QStringLiteral("streetGoodRatio"), &M::streetGoodRatio},
        {QStringLiteral("issuer"), &M::issuer},
    };
    // The code comes through a getter and the warrant type is translated by CommonTools, so
    // neither fits a table of member pointers.
    if (id == QLatin1String("securityCode"))
        return row.securityCode();
    if (id == QLatin1String("warrantType"))
        return CommonTools::jugeWarrantType(row.warrantType);
    const auto found = fields.constFind(id);
    return found == fields.constEnd() ? QString() : row.*(*found);
}

bool QZSortMethod::isIndustryOrConceptBlockDataType(const QString &dataType)
{
    qint64 market = 0;
    // Starts as neither 6 nor 7, so the answer is false unless judgeMarket writes one of them.
    // market only serves the call.
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    return stockType == 6 || stockType == 7;
}

// A sign, a decimal point, a space and full-width digits all fail the range test. An empty text
// never enters the loop and passes, so callers that need a digit must check for that themselves.
bool QZSortMethod::isAllNum(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
