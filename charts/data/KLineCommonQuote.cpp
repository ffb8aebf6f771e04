/*
 * Turns quote data into the texts of a QZStockInfoEntity. parseStockInfo fills the entity from a
 * whole basic-data answer, while parsePushStockInfo lays one push over an entity whose code it
 * matches and then calls adjustStockInfoEntity, which recomputes the figures that follow from
 * price, volume and share counts. Values stay as texts between the steps, so each step reads them
 * back into numbers and prints the results again. The push and adjust steps rely on marketType,
 * stockType and the data type already held by the entity. With market 1, tradingCount is held in
 * lots, and code that needs shares multiplies it by 100.
 */
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"

#include "ConnectionAndPushMessages.pb.h"
#include "common/CommonTools.h"
#include "common/text/QZNumberText.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZGreyMarketCodes.h"
#include "common/QZKeyValueConversion.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/config/QZTimestamper.h"

#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// Quote texts are read in single precision, as the servers' prices are.
float klineQuoteFloat(const QString &text)
{
    return float(KLineValueText::floatValue(text));
}

// Takes a value already multiplied by 100: a ratio of 0.015 must come in as 1.5, which prints with
// two decimals and a percent sign.
QString klineQuotePercent(double value)
{
    return KLineCommon::fixedDecimalText(value, 2) + QLatin1Char('%');
}

QString klineQuoteText(const std::string &text)
{
    return QString::fromStdString(text);
}

// "Copied unchanged": the value's text, unset when the key is absent.
QString klineQuoteCopied(const QVariantMap &dictionary, const QString &key)
{
    return QZKeyValueConversion::toText(dictionary.value(key));
}

// A non-empty text under the key, else unset.
QString klineQuotePresentText(const QVariantMap &dictionary, const QString &key)
{
    // The fallback has to be an empty, non-null text: _getValueFrom would turn a null one into
    // "--", and a missing key would then look like a present text.
    const QString text = KLineCommon::_getValueFrom(dictionary, key, QStringLiteral(""));
    return text.isEmpty() ? QString() : text;
}

// The server clock, a moment that each market reads in its own zone.
QString klineQuoteServerTimestamp()
{
    const QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
    // Without a clock the timestamp is a null text, not an error.
    return clock ? clock->currentSysTimestamp() : QString();
}

// One row maps an answer key to the entity member that receives it, so a plain field needs only a
// new row and no code.
struct KLineQuoteAnswerKey
{
    const char *key;
    // A pointer to a data member, so only QString fields that can be reached directly fit in a
    // row; values stored through setters, such as the previous close or the stock code, are
    // handled one by one in parseStockInfo.
    QString QZStockInfoEntity::*field;
    const char *fallback; // for a missing, empty or non-text value; null: copied as it is
};

// The basic-data answer's keys in the order they are read: a later key wins
// where two fill one field.
const KLineQuoteAnswerKey kKLineQuoteAnswerKeys[] = {
    {"spreadLevel", &QZStockInfoEntity::spreadLevel, nullptr},
    {"name", &QZStockInfoEntity::stockname, nullptr},
    {"lastPrice", &QZStockInfoEntity::price, "0"},
    {"highAndLow", &QZStockInfoEntity::zd, "0"},
    {"openPrice", &QZStockInfoEntity::open, "0"},
    {"highPrice", &QZStockInfoEntity::high, "0"},
    {"lowPrice", &QZStockInfoEntity::low, "0"},
    {"turnOver", &QZStockInfoEntity::tradingAmount, "0"},
    {"volume", &QZStockInfoEntity::tradingCount, "0"},
    {"turnOverRatio", &QZStockInfoEntity::hsl, "0"},
    {"swing", &QZStockInfoEntity::zf, "0"},
    {"pe", &QZStockInfoEntity::syl, "0"},
    {"totalMarketCap", &QZStockInfoEntity::totalValue, "0"},
    {"tradingDay", &QZStockInfoEntity::time, "0"},
    {"relativeRatio", &QZStockInfoEntity::relativeRatio, ""},
    {"premiumOrDiscount", &QZStockInfoEntity::premiumOrDiscount, ""},
    {"entrustRatio", &QZStockInfoEntity::entrustRatio, "0"},
    {"high52", &QZStockInfoEntity::highest52, "0"},
    {"low52", &QZStockInfoEntity::lowest52, "0"},
    {"high20", &QZStockInfoEntity::high20, nullptr},
    {"low20", &QZStockInfoEntity::low20, nullptr},
    {"highest", &QZStockInfoEntity::highest, "0"},
    {"lowest", &QZStockInfoEntity::lowest, "0"},
    {"avgCount", &QZStockInfoEntity::avgCount, nullptr},
    {"upCount", &QZStockInfoEntity::upCount, nullptr},
    {"downCount", &QZStockInfoEntity::downCount, nullptr},
    {"zdf5", &QZStockInfoEntity::zdf5, nullptr},
    {"zdf20", &QZStockInfoEntity::zdf20, nullptr},
    {"strikePrice", &QZStockInfoEntity::strikePrice, nullptr},
    {"premium", &QZStockInfoEntity::premium, nullptr},
    {"casFlag", &QZStockInfoEntity::casFlag, ""},
    {"huFlag", &QZStockInfoEntity::huFlag, ""},
    {"emptyFlag", &QZStockInfoEntity::emptyFlag, ""},
    {"shenFlag", &QZStockInfoEntity::shenFlag, ""},
    {"hsgtFlag", &QZStockInfoEntity::hsgtFlag, ""},
    {"residualValue", &QZStockInfoEntity::residualValue, ""},
    {"code", &QZStockInfoEntity::code, ""},
    {"dueDate", &QZStockInfoEntity::dueDate, nullptr},
    {"leverage", &QZStockInfoEntity::leverage, nullptr},
    {"streetGoodRatio", &QZStockInfoEntity::streetGoodRatio, "--"},
    {"impliedVolatili", &QZStockInfoEntity::impliedVolatili, "--"},
    {"exchangeRate", &QZStockInfoEntity::exchangeRate, "--"},
    {"recoveryPrice", &QZStockInfoEntity::recoveryPrice, "--"},
    {"breakevenPoint", &QZStockInfoEntity::breakevenPoint, "--"},
    {"leverageRatio", &QZStockInfoEntity::leverageRatio, "--"},
    {"lTradeDate", &QZStockInfoEntity::lTradeDate, "--"},
    {"pb", &QZStockInfoEntity::PB, "--"},
    {"hkMarketCap", &QZStockInfoEntity::ltsz, "--"},
    {"perProfit", &QZStockInfoEntity::EPS, "--"},
    {"pernetAssets", &QZStockInfoEntity::NAVPS, "--"},
    {"inCount", &QZStockInfoEntity::BuyVol, "--"},
    {"outCount", &QZStockInfoEntity::SellVol, "--"},
    {"totShr", &QZStockInfoEntity::totalStockIssue, "--"},
    {"issueShr", &QZStockInfoEntity::stockIssue, "--"},
    {"avePrice", &QZStockInfoEntity::avgPrice, "--"},
    // The sell and buy counts win over the in and out counts.
    {"sellCount", &QZStockInfoEntity::BuyVol, "--"},
    {"buyCount", &QZStockInfoEntity::SellVol, "--"},
    {"delta", &QZStockInfoEntity::Delta, "--"},
    {"warrantType", &QZStockInfoEntity::warrantIdentify, "--"},
    {"stockPrice", &QZStockInfoEntity::underStckPrice, "--"},
};

// Read for A-shares only, after the keys above.
const KLineQuoteAnswerKey kKLineQuoteAShareKeys[] = {
    {"peTTM", &QZStockInfoEntity::peTTM, "--"},
    {"epsTTM", &QZStockInfoEntity::epsTTM, "--"},
    {"upPrice", &QZStockInfoEntity::upStaying, "--"},
    {"downPrice", &QZStockInfoEntity::fallStaying, "--"},
    {"floatMarketCap", &QZStockInfoEntity::ltsz, "--"},
};

} // namespace

QString KLineCommon::fixedDecimalText(double value, int decimals)
{
    return qz::QZNumberText::fixedDecimalText(value, decimals);
}

bool KLineCommon::isValueNull(const QVariant &value)
{
    return qz::QZNumberText::isValueNull(value);
}

bool KLineCommon::isValueNull(const QString &value)
{
    return qz::QZNumberText::isValueNull(value);
}

QString KLineCommon::_assignValue(const QString &value, const QString &to)
{
    return qz::QZNumberText::assignValue(value, to);
}

// Returns the text under the key, or the fallback when there is no usable text. Null and empty
// fallbacks mean different things: a null emptyStr asks for "--", while an empty one is returned
// as it is.
QString KLineCommon::_getValueFrom(const QVariantMap &dictionary, const QString &key,
                                   const QString &emptyStr)
{
    const QString fallback = emptyStr.isNull() ? QStringLiteral("--") : emptyStr;
    const auto it = dictionary.constFind(key);
    // The type must be exactly QString. A number under the key is not converted but gives the
    // fallback, which is why parseStockInfo reads the lot size and the figures it calculates with
    // straight from the QVariant.
    if (it == dictionary.constEnd() || it->metaType().id() != QMetaType::QString)
        return fallback;
    const QString text = it->toString();
    return text.isEmpty() ? fallback : text;
}

bool KLineCommon::isGreyMarketStock(const QString &code)
{
    return qz::QZGreyMarketCodes::contains(code);
}

// Fills the entity from a complete answer. A key that the answer lacks resets a table field to its
// fallback, or to the conversion of an absent value, rather than keeping the old text, so a
// partial answer would wipe fields. The order matters: market and type are settled first, then the
// tables are read, and last come the rules that overwrite some of the table's results.
void KLineCommon::parseStockInfo(const QVariant &answer, QZStockInfoEntity *toEntity)
{
    if (!toEntity || answer.metaType().id() != QMetaType::QVariantMap)
        return;
    const QVariantMap d = answer.toMap();
    // An empty answer leaves the entity as it was instead of resetting its fields to their
    // fallbacks.
    if (d.isEmpty())
        return;
    QZStockInfoEntity &e = *toEntity;

    // The snapshot's own data type steers the market rules; one that has none
    // yet goes by the data type the answer names.
    QString steeringType = e.dataType();
    if (steeringType.isEmpty())
        steeringType = klineQuotePresentText(d, QStringLiteral("dataType"));
    if (steeringType.isEmpty())
        steeringType = klineQuotePresentText(d, QStringLiteral("type"));
    // Work goes on in local copies that judgeMarket may change through the pointers. The entity
    // keeps its former marketType and stockType until the end of the method, so the rules below
    // must test the locals.
    qint64 market = e.marketType;
    qint64 stockType = e.stockType;
    CommonTools::judgeMarket(&market, &stockType, steeringType);

    // Called without a fallback, this passes a null text on and so yields "--".
    const auto get = [&d](const char *key, const QString &fallback = QString()) {
        return _getValueFrom(d, QString::fromLatin1(key), fallback);
    };
    const QString zero = QStringLiteral("0");
    const QString empty = QStringLiteral("");

    // The fields that take their key's text as it stands.
    for (const KLineQuoteAnswerKey &row : kKLineQuoteAnswerKeys) {
        // A null fallback pointer selects the plain copy. An empty string is a real fallback and
        // leaves the field empty.
        e.*row.field = row.fallback ? get(row.key, QString::fromLatin1(row.fallback))
                                    : klineQuoteCopied(d, QString::fromLatin1(row.key));
    }
    // These rows must run after the general table: floatMarketCap and hkMarketCap both fill ltsz,
    // and for market 1 the former has to win, even when it is missing and gives "--".
    if (market == 1) {
        for (const KLineQuoteAnswerKey &row : kKLineQuoteAShareKeys)
            e.*row.field = get(row.key, QString::fromLatin1(row.fallback));
        e.isSTStock = QZKeyValueConversion::boolFromText(get("stFlag", empty));
    }

    // The fields with a rule of their own.
    e.setStatus(QZKeyValueConversion::int64FromText(get("securityStatus", zero)));
    e.setTradeStatusCode(klineQuoteCopied(d, QStringLiteral("tradeStatus")));
    e.setStockcode(klineQuoteCopied(d, QStringLiteral("securityCode")));
    const QString limited = get("highAndLowLimited", empty);
    // The percent sign is added only to a text that is there: "1.25" becomes "1.25%", while a
    // missing value becomes a bare "0".
    e.zdf = limited.isEmpty() ? zero : limited + QLatin1Char('%');
    e.setYClose(get("preClosePrice", zero));
    // The lot size arrives as a number.
    const QString lotSize = QZKeyValueConversion::toText(d.value(QStringLiteral("lotSize")));
    e.perCount = lotSize.isEmpty() ? zero : lotSize;
    // Both keys write the same property, so "type" wins when both hold text. When neither does,
    // the entity keeps the data type it had.
    for (const char *key : {"dataType", "type"}) {
        const QString dataType = klineQuotePresentText(d, QString::fromLatin1(key));
        if (!dataType.isNull())
            e.setDataType(dataType);
    }
    if (!e.dueDate.isNull())
        e.dueDate.replace(QLatin1Char('-'), QLatin1Char('.'));
    // The presence of the key decides, not its content: an "exchange" that is empty or not a text
    // gives "--" and does not fall through to "marketType".
    e.Exchange = d.contains(QStringLiteral("exchange")) ? get("exchange") : get("marketType");

    const float lastPrice = float(KLineValueText::single(
        QZKeyValueConversion::toDouble(d.value(QStringLiteral("lastPrice")))));
    // The number of decimals depends on the price as well as the market and type; it is used below
    // for the price limits.
    const int decimals = priceDecimalCount(lastPrice, market, CommonTools::isIndexType(stockType));

    // Both branches replace the tradingCount that the table loop stored. The A-share division is
    // between integers and drops the odd shares: a volume of 123456 is kept as 1234 lots.
    if (market == 0 && stockType == 1) {
        // A Hong Kong index shows its turnover as its volume.
        e.tradingCount = e.tradingAmount;
    } else if (market == 1) {
        // A-share volumes are kept in lots of 100 shares.
        e.tradingCount =
            QString::number(QZKeyValueConversion::int64FromText(get("volume", zero)) / 100);
    }

    // Outside market 1, an index has its market value divided by 1000 and shown with one decimal,
    // so 12345 becomes 12.3.
    if (market != 1 && stockType == 1) {
        const float cap = float(KLineValueText::single(
            QZKeyValueConversion::toDouble(d.value(QStringLiteral("totalMarketCap")))));
        e.totalValue = fixedDecimalText(double(cap) / 1000.0, 1);
    }

    // The limits are worked out from the previous close and replace the upPrice and downPrice
    // texts read above. A close of 10 gives 11 and 9, or 10.5 and 9.5 when isSTStock is set; that
    // flag has to be read before this point.
    if (market == 1 && stockType == 0) {
        const double preClose = KLineValueText::single(
            QZKeyValueConversion::toDouble(d.value(QStringLiteral("preClosePrice"))));
        const double limit = e.isSTStock ? 0.05 : 0.10;
        e.upStaying = fixedDecimalText(preClose * (1 + limit), decimals);
        e.fallStaying = fixedDecimalText(preClose * (1 - limit), decimals);
    }

    e.marketType = market;
    e.stockType = stockType;
    e.timestamp = klineQuoteServerTimestamp();
}

// Brings the derived figures into line with the entity's current texts. Each block runs only if
// its inputs are present and otherwise leaves the former text, so server values survive where
// nothing can be computed. Divisors of 0 are caught before each division and give 0 instead of an
// infinity.
void KLineCommon::adjustStockInfoEntity(QZStockInfoEntity *entity)
{
    if (!entity)
        return;
    QZStockInfoEntity &e = *entity;
    // The four numbers are taken before any field is corrected, so H and L still hold the old
    // extremes after e.high or e.low has been replaced by the price.
    const double P = klineQuoteFloat(e.price);
    const double Y = klineQuoteFloat(e.yClose());
    const double H = klineQuoteFloat(e.high);
    const double L = klineQuoteFloat(e.low);
    const bool isIndex = CommonTools::isIndexType(e.stockType);
    const int decimals = priceDecimalCount(P, e.marketType, isIndex);
    const bool priceIsNull = isValueNull(e.price);

    if (!priceIsNull) {
        // A high or low of 0 counts as not yet known, so it is neither widened here nor used for
        // the swing below.
        if (!isValueNull(e.high) && H != 0 && P > H)
            e.high = e.price;
        if (!isValueNull(e.low) && L != 0 && L > P)
            e.low = e.price;
        if (!isValueNull(e.yClose())) {
            // With a price of 110, a previous close of 100, a high of 108 and a low of 99, the
            // high becomes 110, the change is 10 or 10%, and the swing is (110 - 99) / 100 = 11%.
            // The max and min are needed because H is still 108 here.
            e.zdf = klineQuotePercent(Y == 0 ? 0 : (P - Y) / Y * 100);
            e.zd = fixedDecimalText(P - Y, decimals);
            if (!isValueNull(e.high) && !isValueNull(e.low) && H != 0 && L != 0)
                e.zf = klineQuotePercent(Y == 0 ? 0 : (std::max(H, P) - std::min(L, P)) / Y * 100);
            else
                e.zf = QStringLiteral("0");
        } else {
            e.zf = QStringLiteral("0");
        }
        if (!isValueNull(e.highest52) && P > klineQuoteFloat(e.highest52))
            e.highest52 = e.price;
        if (!isValueNull(e.lowest52) && klineQuoteFloat(e.lowest52) > P)
            e.lowest52 = e.price;
    }

    if (!isValueNull(e.stockIssue)) {
        const double shares = QZKeyValueConversion::doubleFromText(e.stockIssue);
        qint64 volume = QZKeyValueConversion::int64FromText(e.tradingCount);
        if (e.marketType == 1)
            volume *= 100; // lots to shares
        // Turnover rate in shares over shares: 500 lots are 50000 shares, which against 1000000
        // issued shares is 5%. Leaving out the lot conversion would make A-share rates a hundred
        // times too small.
        e.hsl = klineQuotePercent(shares == 0 ? 0 : double(volume) / shares * 100);
        e.ltsz = fixedDecimalText(shares * P, 2);
    }

    // Without total shares the server's market value stands.
    if (!isIndex && !isValueNull(e.totalStockIssue))
        e.totalValue = fixedDecimalText(klineQuoteFloat(e.totalStockIssue) * P, 2);

    // A price of 10 with earnings of 0.5 gives a ratio of 20. Zero or negative earnings yield no
    // positive ratio and show as "--". Indexes are left out and keep what they had.
    if (e.stockType != 1 && !isValueNull(e.EPS) && !priceIsNull) {
        const double eps = klineQuoteFloat(e.EPS);
        const double pe = eps == 0 ? 0 : P / eps;
        e.syl = pe > 0 ? fixedDecimalText(pe, 2) : QStringLiteral("--");
    }

    if (!isValueNull(e.NAVPS) && !priceIsNull) {
        const double navps = klineQuoteFloat(e.NAVPS);
        // Unlike the earnings ratio, a book value of 0 prints as a zero and a negative ratio is
        // shown as it is.
        e.PB = fixedDecimalText(navps == 0 ? 0 : P / navps, 2);
    }

    // Average price is turnover per share, so A-share lots are turned back into shares first: an
    // amount of 1000000 over 100 lots is 1000000 / 10000 = 100.
    if (!isValueNull(e.tradingCount) && !isValueNull(e.tradingAmount)) {
        double volume = klineQuoteFloat(e.tradingCount);
        if (e.marketType == 1)
            volume *= 100;
        const double amount = klineQuoteFloat(e.tradingAmount);
        e.avgPrice = fixedDecimalText(volume == 0 ? 0 : amount / volume, decimals);
    }

    // Only these two data types get the figures below. Take a price of 0.2, a ratio of 10, an
    // underlying of 50, a strike of 49 and type "DC": warrantValue is 2, gearing 50 / 2 = 25,
    // break-even 49 + 2 = 51 and premium (51 - 50) / 50 = 2%.
    if (e.dataType() == QLatin1String("10003") || e.dataType() == QLatin1String("10004")) {
        const double ratio = klineQuoteFloat(e.exchangeRate);
        const double underlying = klineQuoteFloat(e.underStckPrice);
        const double strike = klineQuoteFloat(e.strikePrice);
        const double warrantValue = P * ratio;
        const double gearing = warrantValue == 0 ? 0 : underlying / warrantValue;
        e.leverageRatio = fixedDecimalText(gearing, 2);
        // Delta is taken as a percentage, hence the division by 100: a delta of 50 with a gearing
        // of 25 gives 12.5.
        e.leverage = fixedDecimalText(klineQuoteFloat(e.Delta) * gearing / 100, 2);
        // Calls and bulls break even above the strike, puts and bears below.
        const bool upward =
            e.warrantIdentify == QLatin1String("DC") || e.warrantIdentify == QLatin1String("BU");
        // Any warrantIdentify other than the two upward ones, "--" included, takes the downward
        // formula. With the numbers above that gives 49 - 2 = 47 and a premium of (50 - 47) / 50 =
        // 6%.
        const double breakEven = upward ? strike + warrantValue : strike - warrantValue;
        double premium = 0;
        if (underlying != 0)
            premium = (upward ? breakEven - underlying : underlying - breakEven) / underlying * 100;
        e.breakevenPoint = fixedDecimalText(breakEven, 2);
        // The premium is rounded up to two decimals, not to the nearest: 2.341 becomes 2.35. For a
        // negative premium, up means towards zero.
        e.premium = klineQuotePercent(std::ceil(premium * 100) / 100);
    }
}

// Merges one push into an entity that already has its stock code and marketType, since the code
// decides whether the push applies and the market decides the volume's unit. A push for another
// stock changes nothing, not even the timestamp.
void KLineCommon::parsePushStockInfo(const StatisticsNotify *push, QZStockInfoEntity *toStockEntity)
{
    if (!push || !toStockEntity)
        return;
    QZStockInfoEntity &e = *toStockEntity;
    // A push without a code is nobody's.
    const QString code = klineQuoteText(push->stockcode());
    if (code.isEmpty() || code != e.stockcode())
        return;

    e.price = _assignValue(klineQuoteText(push->lastprice()), e.price);
    e.time = _assignValue(klineQuoteText(push->tradingday()), e.time);
    // The push counts shares, so for market 1 the volume is brought to lots, the unit
    // parseStockInfo stores. The test for 0 comes after that conversion, so an A-share volume
    // below 100 shares also leaves tradingCount alone.
    QString volume = klineQuoteText(push->volume());
    if (e.marketType == 1)
        volume = QString::number(QZKeyValueConversion::int64FromText(volume) / 100);
    // A volume of 0 is a push that carries none.
    if (QZKeyValueConversion::doubleFromText(volume) != 0)
        e.tradingCount = _assignValue(volume, e.tradingCount);
    e.tradingAmount = _assignValue(klineQuoteText(push->turnover()), e.tradingAmount);
    e.relativeRatio = _assignValue(klineQuoteText(push->quantityrelativeratio()), e.relativeRatio);
    e.currentVolume = _assignValue(klineQuoteText(push->currentvolume()), e.currentVolume);
    e.currentTurnOver = _assignValue(klineQuoteText(push->currentturnover()), e.currentTurnOver);
    e.premiumOrDiscount =
        _assignValue(klineQuoteText(push->premiumordiscount()), e.premiumOrDiscount);
    e.high = _assignValue(klineQuoteText(push->high()), e.high);
    e.low = _assignValue(klineQuoteText(push->low()), e.low);
    e.open = _assignValue(klineQuoteText(push->open()), e.open);
    e.underStckPrice = _assignValue(klineQuoteText(push->stocklastprice()), e.underStckPrice);

    const QString timestamp = klineQuoteText(push->timestamp());
    // The push's own time is preferred, with the server clock standing in when it has none.
    e.timestamp = timestamp.isEmpty() ? klineQuoteServerTimestamp() : timestamp;
    // Has to come last: it derives the change, swing, ratios and averages from the texts just
    // merged, and may widen the high and low with the new price.
    adjustStockInfoEntity(&e);
}
