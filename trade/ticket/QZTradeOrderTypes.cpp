#include "trade/ticket/QZTradeOrderTypes.h"

#include "session/records/QZMraketSocketModel.h"

#include <QVariant>

namespace {

using Price = qz::TradeOrderType::Price;

QList<qz::TradeOrderType> qzHongKongOrderTypes()
{
    return {
        {0, QStringLiteral("增强限价单    "), QStringLiteral("增强限价单"), QStringLiteral("2"), Price::InUse, {}, false,
         false},
        {1, QStringLiteral("竞价单"), QStringLiteral("竞价单"), QStringLiteral("1"), Price::HiddenEmptied,
         QStringLiteral("竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单"), false, false},
        {2, QStringLiteral("竞价限价单"), QStringLiteral("竞价限价单"), QStringLiteral("0"), Price::InUse, {}, false,
         false},
        {3, QStringLiteral("条件单"), QStringLiteral("条件单"), QStringLiteral("-1"), Price::ConditionForm, {}, true,
         false},
        {4, QStringLiteral("暗盘交易"), QStringLiteral("暗盘交易"), QStringLiteral("6"), Price::InUse,
         QStringLiteral("暗盘交易需在新股上市前一交易日的16:15-18:30下单，需指定价格。"), true, true},
    };
}

QList<qz::TradeOrderType> qzUsOrderTypes()
{
    return {
        {0, QStringLiteral("限价单            "), QStringLiteral("限价单"), QStringLiteral("3"), Price::InUse, {}, false,
         false},
        {1, QStringLiteral("市价单"), QStringLiteral("市价单"), QStringLiteral("5"), Price::HiddenKept, {}, false, false},
        {2, QStringLiteral("条件单"), QStringLiteral("条件单"), QStringLiteral("-1"), Price::ConditionForm, {}, true,
         false},
    };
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
    static const QList<TradeOrderType> hongKong = qzHongKongOrderTypes();
    static const QList<TradeOrderType> us = qzUsOrderTypes();
    return marketType == 0 ? hongKong : us;
}

const TradeOrderType *QZTradeOrderTypes::orderTypeForTag(qint64 marketType, int tag)
{
    const QList<TradeOrderType> &types = orderTypes(marketType);
    return tag >= 0 && tag < types.size() ? &types[tag] : nullptr;
}

const TradeOrderType *QZTradeOrderTypes::orderTypeForEntrustType(qint64 marketType, const QString &entrustType)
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

bool QZTradeOrderTypes::greyMarketTypeEnabled(const QString &codeText, const QStringList &greyMarketCodes)
{
    if (codeText.isEmpty())
        return true;
    for (const QString &code : greyMarketCodes)
        if (QZMraketSocketModel::codeShowedForCode(code) == codeText)
            return true;
    return false;
}

QStringList QZTradeOrderTypes::priceSourceTitles()
{
    return {QStringLiteral("指定价"), QStringLiteral("最新价"), QStringLiteral("卖一价"), QStringLiteral("买一价")};
}

QString QZTradeOrderTypes::priceSourceTitle(int tag)
{
    return tag >= 0 && tag < 8 ? priceSourceTitles().at(tag % 4) : QString();
}

QString QZTradeOrderTypes::priceSourceKey(qint64 marketType, bool isBuy)
{
    return QStringLiteral("deal%1%2SelectPrice")
        .arg(marketType == 0 ? QStringLiteral("HK") : QStringLiteral("US"),
             isBuy ? QStringLiteral("Buy") : QStringLiteral("Sell"));
}

int QZTradeOrderTypes::sidePriceSource(const QVariant &stored, bool isBuy)
{
    bool ok = false;
    const int tag = stored.toInt(&ok);
    const int first = firstPriceSourceTag(isBuy);
    return ok && tag >= first && tag < first + 4 ? tag : -1;
}

QString QZTradeOrderTypes::quantityPresetKey(qint64 marketType, bool isBuy)
{
    return QStringLiteral("deal%1%2SelectNum")
        .arg(marketType == 0 ? QStringLiteral("HK") : QStringLiteral("US"),
             isBuy ? QStringLiteral("Buy") : QStringLiteral("Sell"));
}

} // namespace qz
