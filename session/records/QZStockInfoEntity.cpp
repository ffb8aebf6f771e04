/*
 * Holds one security's quote snapshot and keeps derived values in step with their sources. The
 * setters for code, data type, status and trade status also refresh what follows from them, and
 * setting by name reaches the same setters through keyValueTable. setValuesForKeysWithDictionary
 * translates a quote row's keys to field names and then sets each by name. The code and data type
 * setters compare with the stored value before replacing it, which decides whether the grey-market
 * list is asked again and whether the cached index item is dropped. marketIndexItem builds that
 * item on demand.
 */
#include "session/records/QZStockInfoEntity.h"

#include "common/CommonTools.h"
#include "session/config/QZGreyMarketCodes.h"
#include "session/records/QZStockItem.h"

#include <QHash>
#include <QSet>

namespace {

// Text comparison in which an unset text equals nothing, not even another
// unset one.
bool qzStockInfoDiffers(const QString &stored, const QString &incoming)
{
    // The null tests are needed because QString's != treats a null and an empty text as equal. A
    // new entity's data type is null, so its first setDataType counts as a change whatever comes
    // in.
    return incoming.isNull() || stored.isNull() || incoming != stored;
}

// Dictionary key -> field, for the fields whose dictionary key is not their
// own name.
const QHash<QString, QString> &qzStockInfoRenamedKeys()
{
    // Each value must be a name listed in keyValueTable, since setValue is called with it. No
    // field appears twice, so two dictionary keys do not compete for one field.
    static const QHash<QString, QString> keys = {
        {QStringLiteral("openPrice"), QStringLiteral("open")},
        {QStringLiteral("turnOver"), QStringLiteral("tradingAmount")},
        {QStringLiteral("high52"), QStringLiteral("highest52")},
        {QStringLiteral("highAndLow"), QStringLiteral("zd")},
        {QStringLiteral("lowPrice"), QStringLiteral("low")},
        {QStringLiteral("low52"), QStringLiteral("lowest52")},
        {QStringLiteral("tradingDay"), QStringLiteral("time")},
        {QStringLiteral("highPrice"), QStringLiteral("high")},
        {QStringLiteral("highAndLowLimited"), QStringLiteral("zdf")},
        {QStringLiteral("lotSize"), QStringLiteral("perCount")},
        {QStringLiteral("totalMarketCap"), QStringLiteral("totalValue")},
        {QStringLiteral("securityCode"), QStringLiteral("stockcode")},
        {QStringLiteral("volume"), QStringLiteral("tradingCount")},
        {QStringLiteral("preClosePrice"), QStringLiteral("yClose")},
        {QStringLiteral("swing"), QStringLiteral("zf")},
        {QStringLiteral("PE"), QStringLiteral("syl")},
        {QStringLiteral("turnOverRatio"), QStringLiteral("hsl")},
        {QStringLiteral("name"), QStringLiteral("stockname")},
        {QStringLiteral("lastPrice"), QStringLiteral("price")},
    };
    return keys;
}

// Fields that a dictionary fills only through their renamed key.
const QSet<QString> &qzStockInfoRenamedFields()
{
    // Iterating a QHash yields its values, so the set holds field names such as price and zdf, not
    // the dictionary keys. Being derived from the map, it picks up a new renaming without an edit
    // here.
    static const QSet<QString> fields = [] {
        QSet<QString> names;
        for (const QString &field : qzStockInfoRenamedKeys())
            names.insert(field);
        return names;
    }();
    return fields;
}

} // namespace

QZStockInfoEntity::QZStockInfoEntity()
{
    // QString shares its data implicitly, so the assignments below copy no characters. A field
    // gets data of its own once it is changed.
    const QString empty = QStringLiteral("");
    const QString zero = QStringLiteral("0");
    avgCount = upCount = downCount = zdf5 = zdf20 = empty;
    // An empty code is on no grey-market list, and isPreIpo ends NO anyway.
    m_stockcode = m_codeShowed = empty;
    stockname = price = open = empty;
    // Until setYClose stores a text that is not empty, yClose() answers preClosingPrice.
    m_yClose = empty;
    high = low = zd = zdf = zf = tradingAmount = tradingCount = hsl = syl = totalValue = time =
        relativeRatio = empty;
    perCount = zero;
    entrustRatio = highest52 = lowest52 = highest = lowest = ltsz = statusDescription =
        preClosingPrice = empty;
    upStaying = fallStaying = zero;
    currentVolume = currentTurnOver = empty;
    m_isPreIpo = false;
}

// Code and data type go through their setters, so codeShowed, isPreIpo, marketType and stockType
// are filled too. Prices and the other fields keep the constructor's values until a later fill.
QZStockInfoEntity QZStockInfoEntity::entityWithSotck(const QZStockItem &stock)
{
    QZStockInfoEntity entity;
    entity.stockname = stock.name();
    entity.setStockcode(stock.securityCode());
    entity.setDataType(stock.dataType());
    return entity;
}

// Returns a reference to a member, so it must not outlive the entity, and it shows later changes.
// The fallback does not extend to codeShowed, which follows the stored code even while this method
// answers indexCode.
const QString &QZStockInfoEntity::stockcode() const
{
    return m_stockcode.isEmpty() ? indexCode : m_stockcode;
}

void QZStockInfoEntity::setStockcode(const QString &stockcode)
{
    // The grey-market list is asked only when the code changes.
    if (qzStockInfoDiffers(m_stockcode, stockcode))
        m_isPreIpo = qz::QZGreyMarketCodes::contains(stockcode);
    // Has to follow the comparison, which needs the old code. Stored earlier, a non-null code
    // would be compared with itself and isPreIpo would not be refreshed.
    m_stockcode = stockcode;
    // For "00700.HK" dot is 5 and the first five characters are kept; with no dot it is -1 and the
    // code stays whole. This runs on each call, not just for a new code.
    const qsizetype dot = stockcode.indexOf(QLatin1Char('.'));
    m_codeShowed = dot < 0 ? stockcode : stockcode.left(dot);
}

void QZStockInfoEntity::setDataType(const QString &dataType)
{
    // The cached index was chosen under the old data type, so a new type drops it and the next
    // read chooses again. Callers that already hold the shared pointer keep their item.
    if (qzStockInfoDiffers(m_dataType, dataType))
        m_marketIndexItem.reset();
    // Runs for an unchanged data type as well, so values written straight to marketType or
    // stockType last only until the next call.
    CommonTools::judgeMarket(&marketType, &stockType, dataType);
    m_dataType = dataType;
}

// keyValueTable reads yClose through this getter, so a read by name gets the same fallback.
const QString &QZStockInfoEntity::yClose() const
{
    return m_yClose.isEmpty() ? preClosingPrice : m_yClose;
}

// statusDescription is a public field: a text written to it directly is replaced by the next call
// here.
void QZStockInfoEntity::setStatus(qint64 status)
{
    m_status = status;
    statusDescription = statusDescriptionForStatus(status);
}

// The code is kept as the text received and is read as a number only to look up its description.
void QZStockInfoEntity::setTradeStatusCode(const QString &tradeStatusCode)
{
    m_tradeStatusCode = tradeStatusCode;
    tradeStatusDescr = tradeStatusDescrForCode(tradeStatusCode);
}

// A status outside 1 to 5, the initial 0 among them, takes the default text, so setStatus then
// replaces an earlier description too.
QString QZStockInfoEntity::statusDescriptionForStatus(qint64 status)
{
    switch (status) {
    case 1:
        return QStringLiteral("停牌");
    case 2:
        return QStringLiteral("暂停交易");
    case 3:
        return QStringLiteral("恢复交易");
    case 4:
        return QStringLiteral("退市");
    case 5:
        return QStringLiteral("已回收");
    default:
        return QStringLiteral("");
    }
}

QString QZStockInfoEntity::tradeStatusDescrForCode(const QString &tradeStatusCode)
{
    // Codes 2 and 6 share one text. 10 has no case of its own and takes the default, like any
    // number outside 1 to 13.
    switch (QZKeyValueConversion::int64FromText(tradeStatusCode)) {
    case 1:
        return QStringLiteral("未开盘");
    case 2:
    case 6:
        return QStringLiteral("竞价中");
    case 3:
        return QStringLiteral("交易中");
    case 4:
        return QStringLiteral("午间休市");
    case 5:
        return QStringLiteral("已收盘");
    case 7:
        return QStringLiteral("暗盘交易中");
    case 8:
        return QStringLiteral("等待暗盘开盘");
    case 9:
        return QStringLiteral("暗盘已收盘");
    case 11:
        return QStringLiteral("白市交易中");
    case 12:
        return QStringLiteral("夜市交易中");
    case 13:
        return QStringLiteral("开市前议价");
    default:
        return QStringLiteral("");
    }
}

// Code and data type both feed the choice, so set them before the first read, whose result is
// kept. An entity copied after that read shares the same item with the original.
std::shared_ptr<QZStockItem> QZStockInfoEntity::marketIndexItem() const
{
    if (m_marketIndexItem)
        return m_marketIndexItem;
    // A local copy, so judgeMarket writes there and the entity's marketType stays as it is.
    qint64 market = marketType;
    CommonTools::judgeMarket(&market, nullptr, m_dataType);
    QZStockItem item;
    switch (market) {
    case 0:
        item = QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"),
                                         QStringLiteral("10001"));
        break;
    case 2:
        item = QZStockItem::itemWithCode(QStringLiteral("GSPC"), QStringLiteral("标普500"),
                                         QStringLiteral("20001"));
        break;
    // Any market other than 0 and 2 lands here, and the code's suffix decides. Upper-casing lets
    // "600000.sh" match and get 000001.SH; a code without .SH, such as "300750.SZ", gets
    // 399001.SZ.
    default:
        if (stockcode().toUpper().contains(QLatin1String(".SH")))
            item = QZStockItem::itemWithCode(QStringLiteral("000001.SH"),
                                             QStringLiteral("上证指数"), QStringLiteral("30001"));
        else
            item = QZStockItem::itemWithCode(QStringLiteral("399001.SZ"),
                                             QStringLiteral("深证成指"), QStringLiteral("30001"));
        break;
    }
    // The member is mutable so that a const getter can fill it. There is no lock, which relies on
    // the entity staying on one thread.
    m_marketIndexItem = std::make_shared<QZStockItem>(item);
    return m_marketIndexItem;
}

void QZStockInfoEntity::setValuesForKeysWithDictionary(const QVariantMap &dictionary)
{
    const QHash<QString, QString> &renamed = qzStockInfoRenamedKeys();
    const QSet<QString> &renamedFields = qzStockInfoRenamedFields();
    // QVariantMap iterates in key order, so dataType is set before marketType and stockType, and
    // status before statusDescription. When a dictionary carries both, the explicit value
    // therefore replaces the derived one. Fields the dictionary does not mention keep their
    // values.
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
        // lastPrice is sent on to price, while a key spelled price is skipped, because renamed
        // fields are filled only by the row's own name for them. Other keys, such as marketType,
        // pass through unchanged.
        const auto field = renamed.constFind(it.key());
        if (field != renamed.constEnd())
            setValue(it.value(), *field);
        else if (!renamedFields.contains(it.key()))
            setValue(it.value(), it.key());
    }
}

const QZKeyValueTable<QZStockInfoEntity> &QZStockInfoEntity::keyValueTable()
{
    using R = QZStockInfoEntity;
    // Entries with a setter keep the derived fields right when set by name: stockcode also updates
    // codeShowed, and status also updates statusDescription. codeShowed and isPreIpo are read-only
    // because setStockcode owns them. The three related-security pointers are not listed, so they
    // cannot be reached by name.
    static const QZKeyValueTable<R> table({
        qzKeyProperty<&R::stockcode, &R::setStockcode>("stockcode"),
        qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
        qzKeyField<&R::stockname>("stockname"),
        qzKeyProperty<&R::dataType, &R::setDataType>("dataType"),
        qzKeyField<&R::marketType>("marketType"),
        qzKeyField<&R::stockType>("stockType"),
        qzKeyField<&R::indexCode>("indexCode"),
        qzKeyField<&R::code>("code"),
        qzKeyField<&R::Exchange>("Exchange"),
        qzKeyReadOnly<&R::m_isPreIpo>("isPreIpo"),
        qzKeyField<&R::isSTStock>("isSTStock"),
        qzKeyField<&R::klineFqType>("klineFqType"),
        qzKeyField<&R::timestamp>("timestamp"),
        qzKeyField<&R::time>("time"),
        qzKeyField<&R::isRealTime>("isRealTime"),

        qzKeyField<&R::price>("price"),
        qzKeyField<&R::open>("open"),
        qzKeyProperty<&R::yClose, &R::setYClose>("yClose"),
        qzKeyField<&R::preClosingPrice>("preClosingPrice"),
        qzKeyField<&R::high>("high"),
        qzKeyField<&R::low>("low"),
        qzKeyField<&R::avgPrice>("avgPrice"),
        qzKeyField<&R::askPrice>("askPrice"),
        qzKeyField<&R::bidPrice>("bidPrice"),
        qzKeyField<&R::highest52>("highest52"),
        qzKeyField<&R::lowest52>("lowest52"),
        qzKeyField<&R::high20>("high20"),
        qzKeyField<&R::low20>("low20"),
        qzKeyField<&R::highest>("highest"),
        qzKeyField<&R::lowest>("lowest"),
        qzKeyField<&R::upStaying>("upStaying"),
        qzKeyField<&R::fallStaying>("fallStaying"),
        qzKeyField<&R::spreadLevel>("spreadLevel"),

        qzKeyField<&R::zd>("zd"),
        qzKeyField<&R::zdf>("zdf"),
        qzKeyField<&R::zf>("zf"),
        qzKeyField<&R::zdf5>("zdf5"),
        qzKeyField<&R::zdf20>("zdf20"),
        qzKeyField<&R::premiumOrDiscount>("premiumOrDiscount"),

        qzKeyField<&R::tradingCount>("tradingCount"),
        qzKeyField<&R::tradingAmount>("tradingAmount"),
        qzKeyField<&R::currentVolume>("currentVolume"),
        qzKeyField<&R::currentTurnOver>("currentTurnOver"),
        qzKeyField<&R::hsl>("hsl"),
        qzKeyField<&R::relativeRatio>("relativeRatio"),
        qzKeyField<&R::entrustRatio>("entrustRatio"),
        qzKeyField<&R::BuyVol>("BuyVol"),
        qzKeyField<&R::SellVol>("SellVol"),
        qzKeyField<&R::perCount>("perCount"),

        qzKeyField<&R::totalValue>("totalValue"),
        qzKeyField<&R::ltsz>("ltsz"),
        qzKeyField<&R::totalStockIssue>("totalStockIssue"),
        qzKeyField<&R::stockIssue>("stockIssue"),
        qzKeyField<&R::EPS>("EPS"),
        qzKeyField<&R::NAVPS>("NAVPS"),
        qzKeyField<&R::PB>("PB"),
        qzKeyField<&R::syl>("syl"),
        qzKeyField<&R::peTTM>("peTTM"),
        qzKeyField<&R::epsTTM>("epsTTM"),

        qzKeyField<&R::avgCount>("avgCount"),
        qzKeyField<&R::upCount>("upCount"),
        qzKeyField<&R::downCount>("downCount"),

        qzKeyProperty<&R::status, &R::setStatus>("status"),
        qzKeyField<&R::statusDescription>("statusDescription"),
        qzKeyProperty<&R::tradeStatusCode, &R::setTradeStatusCode>("tradeStatusCode"),
        qzKeyField<&R::tradeStatusDescr>("tradeStatusDescr"),

        qzKeyField<&R::casFlag>("casFlag"),
        qzKeyField<&R::huFlag>("huFlag"),
        qzKeyField<&R::emptyFlag>("emptyFlag"),
        qzKeyField<&R::shenFlag>("shenFlag"),
        qzKeyField<&R::hsgtFlag>("hsgtFlag"),

        qzKeyField<&R::underStckPrice>("underStckPrice"),
        qzKeyField<&R::strikePrice>("strikePrice"),
        qzKeyField<&R::premium>("premium"),
        qzKeyField<&R::dueDate>("dueDate"),
        qzKeyField<&R::leverage>("leverage"),
        qzKeyField<&R::streetGoodRatio>("streetGoodRatio"),
        qzKeyField<&R::impliedVolatili>("impliedVolatili"),
        qzKeyField<&R::exchangeRate>("exchangeRate"),
        qzKeyField<&R::recoveryPrice>("recoveryPrice"),
        qzKeyField<&R::Delta>("Delta"),
        qzKeyField<&R::breakevenPoint>("breakevenPoint"),
        qzKeyField<&R::leverageRatio>("leverageRatio"),
        qzKeyField<&R::lTradeDate>("lTradeDate"),
        qzKeyField<&R::warrantIdentify>("warrantIdentify"),
        qzKeyField<&R::residualValue>("residualValue"),
    });
    return table;
}
