#include "session/QZMarketPushCommonTool.h"

#include "ConnectionAndPushMessages.pb.h"
#include "common/CommonTools.h"
#include "common/text/QZMarketText.h"
#include "common/text/QZNumberText.h"
#include "common/text/QZPriceText.h"
#include "session/QZKeyValueConversion.h"
#include "session/QZMraketSocketModel.h"

#include <algorithm>

namespace {

// Prices are read in single precision, as the servers' are.
double marketPushFloat(const QString &text)
{
    return float(QZKeyValueConversion::doubleFromText(text));
}

QString marketPushPercent(double value)
{
    return qz::QZNumberText::fixedDecimalText(value, 2) + QLatin1Char('%');
}

} // namespace

void QZMarketPushCommonTool::parsePushStockInfo(const StatisticsNotify *push,
                                                QZMraketSocketModel *toSocketModel)
{
    if (!push || !toSocketModel)
        return;
    QZMraketSocketModel &row = *toSocketModel;
    // A push without a code is nobody's.
    const QString code = QString::fromStdString(push->stockcode());
    if (code.isEmpty() || code != row.securityCode())
        return;

    qint64 market = 3;
    qint64 stockType = -1;
    qz::QZMarketText::judgeMarket(&market, &stockType, row.dataType);

    QString volume = QString::fromStdString(push->volume());
    if (market == 1) // shares to lots of 100
        volume = QString::number(QZKeyValueConversion::int64FromText(volume) / 100);

    row.lastPrice = _assignValue(QString::fromStdString(push->lastprice()), row.lastPrice);
    // A volume of 0 is a push that carries none.
    if (QZKeyValueConversion::doubleFromText(volume) != 0)
        row.volume = _assignValue(volume, row.volume);
    row.turnOver = _assignValue(QString::fromStdString(push->turnover()), row.turnOver);
    // A turnover already written with its unit word stays as it is.
    if (!includeChinese(row.turnOver))
        row.turnOver = qz::QZNumberText::fourSignificantFigures(
            (long double)QZKeyValueConversion::int64FromText(row.turnOver));
    row.relativeRatio =
        _assignValue(QString::fromStdString(push->quantityrelativeratio()), row.relativeRatio);
    row.highPrice = _assignValue(QString::fromStdString(push->high()), row.highPrice);
    row.lowPrice = _assignValue(QString::fromStdString(push->low()), row.lowPrice);
    row.openPrice = _assignValue(QString::fromStdString(push->open()), row.openPrice);
    marketPushAdjust(row, market, stockType);
}

QString QZMarketPushCommonTool::_assignValue(const QString &value, const QString &to)
{
    return qz::QZNumberText::assignValue(value, to);
}

bool QZMarketPushCommonTool::isValueNull(const QVariant &value)
{
    return qz::QZNumberText::isValueNull(value);
}

bool QZMarketPushCommonTool::includeChinese(const QString &text)
{
    return CommonTools::existChineseString(text);
}

void QZMarketPushCommonTool::adjustStockInfoEntity(QZMraketSocketModel *model)
{
    if (!model)
        return;
    qint64 market = 3;
    qint64 stockType = -1;
    qz::QZMarketText::judgeMarket(&market, &stockType, model->dataType);
    marketPushAdjust(*model, market, stockType);
}

void QZMarketPushCommonTool::marketPushAdjust(QZMraketSocketModel &row, qint64 market,
                                              qint64 stockType)
{
    const bool isIndex = qz::QZMarketText::isIndexType(stockType);

    const double preClose = marketPushFloat(row.preClosePrice);
    const double last = marketPushFloat(row.lastPrice);
    const double high = marketPushFloat(row.highPrice);
    const double low = marketPushFloat(row.lowPrice);
    const int decimals = qz::QZPriceText::priceDecimalCount(last, market, isIndex);

    if (!qz::QZNumberText::isValueNull(row.lastPrice)) {
        const bool highIsNull = qz::QZNumberText::isValueNull(row.highPrice);
        const bool lowIsNull = qz::QZNumberText::isValueNull(row.lowPrice);
        const bool preCloseIsNull = qz::QZNumberText::isValueNull(row.preClosePrice);
        // A high or low of 0 has not traded yet and is left alone.
        if (!highIsNull && high != 0 && last > high)
            row.highPrice = row.lastPrice;
        if (!lowIsNull && low != 0 && low > last)
            row.lowPrice = row.lastPrice;
        if (!preCloseIsNull) {
            const double change = last - preClose;
            row.highAndLowLimited = marketPushPercent(preClose == 0 ? 0 : change / preClose * 100);
            row.highAndLow = qz::QZNumberText::fixedDecimalText(change, decimals);
            // The bounds as they were before the widening above.
            if (!highIsNull && !lowIsNull)
                row.swing = marketPushPercent(
                    preClose == 0 ? 0
                                  : (std::max(high, last) - std::min(last, low)) / preClose * 100);
        }
    }

    // Without total shares the market value from the list answer stands.
    if (!isIndex && !qz::QZNumberText::isValueNull(row.totShr))
        row.totalMarketCap = qz::QZNumberText::fixedDecimalText(
            last * QZKeyValueConversion::doubleFromText(row.totShr), 2);
}
