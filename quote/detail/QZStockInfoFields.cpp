/*
 * Builds the rows of a quote table from a fixed catalogue in which a field's id is its position. A
 * row takes the catalogue entry, reads the snapshot's text by key, shapes it by the entry's rule
 * and colours the finished text. The parsing helpers underneath accept loose text, so a dash or an
 * empty string counts as zero. Separately, the ids a data type shows come from a stored preference
 * map, and a missing list is filled from the defaults and written back.
 */
#include "quote/detail/QZStockInfoFields.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZStockBaseInfo.h"
#include "common/text/QZNumberText.h"
#include "session/records/QZStockInfoEntity.h"

#include <QVariantList>

#include <array>
#include <cstdlib>

namespace qz {

namespace {

enum class FieldRule {
    Text,       // as it stands
    Present,    // the text if present, else "--"
    Volume,     // 64-bit whole count: no decimals, four figures from 万, 手 for A-shares
    ZeroIndex,  // "--" for 0 on an index
    FloatFour,  // float in four figures
    FloatTwo,   // float, two decimals with unit
    BasicDash,  // "--" for a basic-quote Hong Kong security
    Lot,        // text and 股
    TotalValue, // "--" for 0, else four figures
    IntTwo,     // whole number, two decimals with unit
    Premium,    // 低水 / 高水
};

// One catalogue entry. Ids are stored in preferences and tested by number below (4 and 38), so
// entries must keep their positions.
struct InfoField
{
    const char *title;
    const char *listTitle; // null: as the title
    // The name handed to the snapshot's valueForKey, so it must match that lookup exactly.
    const char *key;
    FieldRule rule;
    // True for prices that are coloured by comparison with the previous close.
    bool byClose;
};

// Index is the field id.
const std::array<InfoField, QZStockInfoFields::kFieldCount> kInfoFields = {{
    {"今    开", nullptr, "open", FieldRule::Present, true},
    {"昨    收", nullptr, "yClose", FieldRule::Text, false},
    {"成交量", nullptr, "tradingCount", FieldRule::Volume, false},
    {"市盈率", nullptr, "syl", FieldRule::ZeroIndex, false},
    {"每股收益\u1D40\u1D40\u1D39", nullptr, "EPS", FieldRule::Text, false},
    {"流通值", nullptr, "ltsz", FieldRule::FloatFour, false},
    {"流通股", nullptr, "stockIssue", FieldRule::FloatTwo, false},
    {"换手率", nullptr, "hsl", FieldRule::ZeroIndex, false},
    {"量    比", nullptr, "relativeRatio", FieldRule::Text, false},
    {"外    盘", nullptr, "SellVol", FieldRule::BasicDash, false},
    {"52周最高", nullptr, "highest52", FieldRule::Present, true},
    {"每    手", nullptr, "perCount", FieldRule::Lot, false},
    {"最    高", nullptr, "high", FieldRule::Present, true},
    {"最    低", nullptr, "low", FieldRule::Present, true},
    {"成交额", nullptr, "tradingAmount", FieldRule::FloatFour, false},
    {"市净率", nullptr, "PB", FieldRule::Text, false},
    {"均    价", nullptr, "avgPrice", FieldRule::Present, true},
    {"总市值", nullptr, "totalValue", FieldRule::TotalValue, false},
    {"总股本", nullptr, "totalStockIssue", FieldRule::IntTwo, false},
    {"振    幅", nullptr, "zf", FieldRule::Text, false},
    {"委    比", nullptr, "entrustRatio", FieldRule::BasicDash, false},
    {"内    盘", nullptr, "BuyVol", FieldRule::BasicDash, false},
    {"52周最低", nullptr, "lowest52", FieldRule::Present, true},
    {"交易所", nullptr, "Exchange", FieldRule::Text, false},
    {"实际杠杆", nullptr, "leverage", FieldRule::Text, false},
    {"杠杆比率", nullptr, "leverageRatio", FieldRule::Text, false},
    {"行使价", nullptr, "strikePrice", FieldRule::Text, false},
    {"打和点", nullptr, "breakevenPoint", FieldRule::Text, false},
    {"到期日", nullptr, "dueDate", FieldRule::Text, false},
    {"街货占比", nullptr, "streetGoodRatio", FieldRule::Text, false},
    {"引申波幅", nullptr, "impliedVolatili", FieldRule::Text, false},
    {"回收价", nullptr, "recoveryPrice", FieldRule::Text, false},
    {"溢    价", nullptr, "premium", FieldRule::Text, false},
    {"换股比率", nullptr, "exchangeRate", FieldRule::Text, false},
    {"最后交易", nullptr, "lTradeDate", FieldRule::Text, false},
    {"剩余价值", nullptr, "residualValue", FieldRule::Text, false},
    {"涨停", "涨    停", "upStaying", FieldRule::Text, false},
    {"跌停", "跌    停", "fallStaying", FieldRule::Text, false},
    {"低    水", nullptr, "premiumOrDiscount", FieldRule::Premium, false},
}};

// The unsigned cast folds both bounds into one test: -1 becomes a huge number and fails just as 39
// does.
bool isFieldId(int fieldId)
{
    return unsigned(fieldId) < unsigned(QZStockInfoFields::kFieldCount);
}

} // namespace

// The parse stops at the first character that does not fit, so "12.5%" gives 12.5 and "--" gives
// 0. Characters outside Latin-1 become question marks and end the number too. The result has
// single precision, though it is returned as a double.
double QZStockInfoFields::floatValue(const QString &text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    return double(std::strtof(bytes.constData(), nullptr));
}

// "123.9" gives 123, a text without leading digits gives 0, and a number beyond 64 bits stops at
// the end of the range.
qint64 QZStockInfoFields::integerValue(const QString &text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    return qint64(std::strtoll(bytes.constData(), nullptr, 10));
}

// A zero price such as "0.00" counts as absent, as does a dash.
bool QZStockInfoFields::isPresent(const QString &text)
{
    return !text.isEmpty() && floatValue(text) != 0;
}

QString QZStockInfoFields::listTitle(int fieldId)
{
    if (!isFieldId(fieldId))
        return QString("");
    const InfoField &f = kInfoFields[size_t(fieldId)];
    return QString::fromUtf8(f.listTitle ? f.listTitle : f.title);
}

// The rule makes the text first, an empty result becomes a dash, and the colour is decided last
// because it depends on the final text. An id outside the catalogue gets an empty title, a dash
// and the neutral colour.
QZStockInfoRow QZStockInfoFields::row(const QZStockInfoEntity &entity, int fieldId, bool basicQuote)
{
    QZStockInfoRow out;
    out.fieldId = fieldId;
    if (!isFieldId(fieldId)) {
        out.title = QString("");
        out.value = QStringLiteral("--");
        return out;
    }
    const InfoField &f = kInfoFields[size_t(fieldId)];
    out.title = QString::fromUtf8(f.title);
    const QString text = entity.valueForKey(f.key).toString();
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    QString value;
    switch (f.rule) {
    case FieldRule::Text:
        value = text;
        break;
    case FieldRule::Present:
        value = isPresent(text) ? text : QStringLiteral("--");
        break;
    case FieldRule::Volume:
        // Parsed as a whole number because a float holds integers exactly only up to 16,777,216,
        // and larger volumes would be rounded.
        value = QZNumberText::wholeCountText((long double)integerValue(text));
        if (entity.marketType == 1)
            value += QStringLiteral("手");
        break;
    case FieldRule::ZeroIndex:
        // The dash is for stock type 1 only; on other securities a zero is shown as it came.
        value = floatValue(text) == 0 && stockType == 1 ? QStringLiteral("--") : text;
        break;
    case FieldRule::FloatFour:
        value = KLineCommon::fourSignificantFigures((long double)floatValue(text));
        break;
    case FieldRule::FloatTwo:
        value = KLineCommon::changeValuePattern(floatValue(text), 2);
        break;
    case FieldRule::BasicDash:
        value = basicQuote ? QStringLiteral("--") : text;
        break;
    case FieldRule::Lot:
        value = text + QStringLiteral("股");
        break;
    case FieldRule::TotalValue:
        value = floatValue(text) == 0 ? QStringLiteral("--")
                                      : KLineCommon::fourSignificantFigures((long double)floatValue(text));
        break;
    case FieldRule::IntTwo:
        value = KLineCommon::changeValuePattern(double(integerValue(text)), 2);
        break;
    case FieldRule::Premium:
        // "-1.25" becomes the title 高    水 with "1.25", since the title already tells the sign.
        // "1.25" keeps the catalogue title and its text.
        if (floatValue(text) >= 0) {
            value = text;
        } else {
            out.title = QStringLiteral("高    水");
            value = text.trimmed().startsWith(QLatin1Char('-')) ? text.trimmed().mid(1) : text;
        }
        break;
    }
    out.value = value.isEmpty() ? QStringLiteral("--") : value;
    out.colour = colourType(entity, fieldId, out.value);
    return out;
}

QString QZStockInfoFields::cellValue(const QZStockInfoRow &row)
{
    // Field 4 is the EPS entry. The rounding applies to the drawn text alone; the row keeps the
    // full value, and a dash is passed through unparsed.
    if (row.fieldId == 4 && row.value != QLatin1String("--"))
        return KLineCommon::fixedDecimalText(floatValue(row.value), 2);
    return row.value;
}

// With a close of "10.00", a by-close field reading "10.50" gives -1, "10.00" gives 0 and "9.80"
// gives 1. A dash or empty text is neutral, so an absent price is not taken for a fall to zero.
int QZStockInfoFields::colourType(const QZStockInfoEntity &entity, int fieldId, const QString &value)
{
    if (!isFieldId(fieldId))
        return 0;
    if (kInfoFields[size_t(fieldId)].byClose && !value.isEmpty() && value != QLatin1String("--")) {
        // Both sides go through the same parse, so "10.5" and "10.50" compare equal.
        const float v = float(floatValue(value));
        const float close = float(floatValue(entity.yClose()));
        if (v > close)
            return -1;
        if (v == close)
            return 0;
        return 1;
    }
    // The premium entry ignores the close: the sign of its whole part decides, so "-2.1" gives -1
    // and "2.1" gives 1.
    if (fieldId == 38)
        return integerValue(entity.premiumOrDiscount) < 0 ? -1 : 1;
    return 0;
}

QZStockInfoFields::Store QZStockInfoFields::preferenceStore()
{
    Store store;
    store.read = [] { return QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(kPreferenceKey)); };
    store.write = [](const QVariant &value) {
        QZPreferenceManager::setPreferenceValue(value, QString::fromLatin1(kPreferenceKey));
    };
    return store;
}

// Index types share the single list under "10001", so changing it affects all of them. A missing
// read function, a value that is not a map, or an empty map gives no ids; the defaults fill in
// only for a key of a map that has content.
QList<int> QZStockInfoFields::propertiesWithDataType(const QString &dataType, const Store &store)
{
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    const QString key = CommonTools::isIndexType(stockType) ? QStringLiteral("10001") : dataType;
    const QVariant stored = store.read ? store.read() : QVariant();
    if (stored.typeId() != QMetaType::QVariantMap || stored.toMap().isEmpty())
        return {};
    QVariantMap dictionary = stored.toMap();
    QVariantList ids = dictionary.value(key).toList();
    if (ids.isEmpty()) {
        ids = QZStockBaseInfo::defaultStockInfoDictionary().value(key).toList();
        // The complete map is written back with the new key added, which keeps the lists of the
        // other data types. Empty defaults are not stored.
        if (!ids.isEmpty() && store.write) {
            dictionary.insert(key, ids);
            store.write(dictionary);
        }
    }
    QList<int> out;
    out.reserve(ids.size());
    for (const QVariant &id : ids)
        out.append(id.toInt());
    return out;
}

} // namespace qz
