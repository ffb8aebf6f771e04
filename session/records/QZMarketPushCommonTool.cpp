#include "session/records/QZMarketPushCommonTool.h"

#include "ConnectionAndPushMessages.pb.h"
#include "common/CommonTools.h"
#include "common/text/QZMarketText.h"
#include "common/text/QZNumberText.h"
#include "common/text/QZPriceText.h"
#include "common/QZKeyValueConversion.h"
#include "session/records/QZMraketSocketModel.h"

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

bool marketPushIsAscii(const std::string &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The pushed text equals the held one; ASCII (codes, prices) without decoding.
bool marketPushSameText(const std::string &pushed, const QString &held)
{
    if (marketPushIsAscii(pushed))
        return held == QLatin1StringView(pushed.data(), qsizetype(pushed.size()));
    return held == QString::fromStdString(pushed);
}

// A pushed text replaces the held one unless it is empty or "null", as
// _assignValue has it; a text equal to the held one is not made again.
void marketPushAssign(const std::string &pushed, QString &held)
{
    if (pushed.empty() || pushed == "null" || marketPushSameText(pushed, held))
        return;
    held = QString::fromStdString(pushed);
}

} // namespace

void QZMarketPushCommonTool::parsePushStockInfo(const StatisticsNotify *push,
                                                QZMraketSocketModel *toSocketModel)
{
    if (!push || !toSocketModel)
        return;
    QZMraketSocketModel &row = *toSocketModel;
    // A push without a code is nobody's.
    const std::string &code = push->stockcode();
    if (code.empty() || !marketPushSameText(code, row.securityCode()))
        return;

    qint64 market = 3;
    qint64 stockType = -1;
    qz::QZMarketText::judgeMarket(&market, &stockType, row.dataType);

    marketPushAssign(push->lastprice(), row.lastPrice);
    // A volume of 0 is a push that carries none.
    const std::string &volume = push->volume();
    if (market == 1) { // shares to lots of 100
        const qint64 lots = QZKeyValueConversion::int64FromUtf8(volume) / 100;
        if (lots != 0)
            row.volume = QString::number(lots);
    } else if (QZKeyValueConversion::doubleFromUtf8(volume) != 0) {
        marketPushAssign(volume, row.volume);
    }
    // A turnover already written with its unit word stays as it is; an ASCII
    // one has none and is read straight from the push.
    const std::string &turnOver = push->turnover();
    if (!turnOver.empty() && turnOver != "null" && marketPushIsAscii(turnOver)) {
        row.turnOver = qz::QZNumberText::fourSignificantFigures(
            (long double)QZKeyValueConversion::int64FromUtf8(turnOver));
    } else {
        marketPushAssign(turnOver, row.turnOver);
        if (!includeChinese(row.turnOver))
            row.turnOver = qz::QZNumberText::fourSignificantFigures(
                (long double)QZKeyValueConversion::int64FromText(row.turnOver));
    }
    marketPushAssign(push->quantityrelativeratio(), row.relativeRatio);
    marketPushAssign(push->high(), row.highPrice);
    marketPushAssign(push->low(), row.lowPrice);
    marketPushAssign(push->open(), row.openPrice);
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
