/*
 * Holds the fixed order-type menus of the two markets and turns tags, wire codes and stored
 * preferences into entries, titles and keys. Each market's menu is built once, and the lookups by
 * tag, by wire code and for the default all read that same list, so a change to an entry shows up
 * in all of them. Apart from the two lists nothing is kept between calls.
 */
#include "trade/ticket/QZTradeOrderTypes.h"

#include "session/records/QZMraketSocketModel.h"

#include <QVariant>

namespace {

using Price = qz::TradeOrderType::Price;

qz::TradeOrderType qzType(int tag, const char *menuTitle, const char *typeText, const char *code,
                          Price price, bool disclosure = false, const char *hint = "",
                          bool greyMarketOnly = false)
{
    return {tag,
            QString::fromUtf8(menuTitle),
            QString::fromUtf8(typeText),
            QString::fromLatin1(code),
            price,
            QString::fromUtf8(hint),
            disclosure,
            greyMarketOnly};
}

QList<qz::TradeOrderType> qzHongKongOrderTypes()
{
    // An entry's position must equal its tag, because orderTypeForTag indexes by tag instead of
    // searching. The first entry is also the one defaultOrderType returns, so reordering the list
    // changes the default.
    return {
        qzType(0, "增强限价单    ", "增强限价单", "2", Price::InUse),
        qzType(1, "竞价单", "竞价单", "1", Price::HiddenEmptied, false,
               "竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单"),
        qzType(2, "竞价限价单", "竞价限价单", "0", Price::InUse),
        qzType(3, "条件单", "条件单", "-1", Price::ConditionForm, true),
        qzType(4, "暗盘交易", "暗盘交易", "6", Price::InUse, true,
               "暗盘交易需在新股上市前一交易日的16:15-18:30下单，需指定价格。", true),
    };
}

QList<qz::TradeOrderType> qzUsOrderTypes()
{
    return {
        qzType(0, "限价单            ", "限价单", "3", Price::InUse),
        qzType(1, "市价单", "市价单", "5", Price::HiddenKept),
        qzType(2, "条件单", "条件单", "-1", Price::ConditionForm, true),
    };
}

// "deal" + HK or US + Buy or Sell + the kind of the key.
QString qzDealKey(qint64 marketType, bool isBuy, const char *kind)
{
    // The multi-argument arg fills the three places in one pass: market 2, a sell and "SelectNum"
    // give "dealUSSellSelectNum".
    return QStringLiteral("deal%1%2%3")
        .arg(marketType == 0 ? QStringLiteral("HK") : QStringLiteral("US"),
             isBuy ? QStringLiteral("Buy") : QStringLiteral("Sell"), QString::fromLatin1(kind));
}

} // namespace

namespace qz {

QString QZTradeOrderTypes::exchangeType(qint64 marketType)
{
    return marketType == 0 ? QStringLiteral("K") : QStringLiteral("P");
}

QString QZTradeOrderTypes::entrustBs(bool isBuy)
{
    return isBuy ? QStringLiteral("1") : QStringLiteral("2");
}

const QList<TradeOrderType> &QZTradeOrderTypes::orderTypes(qint64 marketType)
{
    // Function-local statics are built on the first call and then stay, so the references and
    // pointers the lookups hand out remain valid after the call.
    static const QList<TradeOrderType> hongKong = qzHongKongOrderTypes();
    static const QList<TradeOrderType> us = qzUsOrderTypes();
    return marketType == 0 ? hongKong : us;
}

const TradeOrderType *QZTradeOrderTypes::orderTypeForTag(qint64 marketType, int tag)
{
    const QList<TradeOrderType> &types = orderTypes(marketType);
    // The range is checked before indexing, as QList must not be read outside it. Tag 3 is the
    // condition order in Hong Kong, but gives nullptr for the US, whose list ends at tag 2.
    return tag >= 0 && tag < types.size() ? &types[tag] : nullptr;
}

const TradeOrderType *QZTradeOrderTypes::orderTypeForEntrustType(qint64 marketType,
                                                                 const QString &entrustType)
{
    for (const TradeOrderType &type : orderTypes(marketType))
        if (type.entrustType == entrustType)
            return &type;
    return nullptr;
}

const TradeOrderType &QZTradeOrderTypes::defaultOrderType(qint64 marketType)
{
    return orderTypes(marketType).front();
}

bool QZTradeOrderTypes::greyMarketTypeEnabled(const QString &codeText,
                                              const QStringList &greyMarketCodes)
{
    if (codeText.isEmpty())
        return true;
    // Each listed code is brought to its displayed form before the comparison, so codeText has to
    // be in that form to match.
    for (const QString &code : greyMarketCodes)
        if (QZMraketSocketModel::codeShowedForCode(code) == codeText)
            return true;
    return false;
}

QStringList QZTradeOrderTypes::priceSourceTitles()
{
    return {QStringLiteral("指定价"), QStringLiteral("最新价"), QStringLiteral("卖一价"),
            QStringLiteral("买一价")};
}

QString QZTradeOrderTypes::priceSourceTitle(int tag)
{
    // Buy and sell tags share four titles, so the remainder picks one: tag 6 gives 6 % 4 = 2,
    // "卖一价".
    return tag >= 0 && tag < 8 ? priceSourceTitles().at(tag % 4) : QString();
}

QString QZTradeOrderTypes::priceSourceKey(qint64 marketType, bool isBuy)
{
    return qzDealKey(marketType, isBuy, "SelectPrice");
}

int QZTradeOrderTypes::sidePriceSource(const QVariant &stored, bool isBuy)
{
    bool ok = false;
    const int tag = stored.toInt(&ok);
    const int first = firstPriceSourceTag(isBuy);
    // A stored 5 is accepted for a sell (4 to 7) but gives -1 for a buy (0 to 3). An unset or
    // non-numeric value fails toInt and gives -1 too.
    return ok && tag >= first && tag < first + 4 ? tag : -1;
}

QString QZTradeOrderTypes::quantityPresetKey(qint64 marketType, bool isBuy)
{
    return qzDealKey(marketType, isBuy, "SelectNum");
}

} // namespace qz
