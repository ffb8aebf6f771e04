/*
 * Stateless rules for the quote block: which field stands at which place, the frames of each
 * layout, and how raw quote texts become shown texts and a rise, fall or same tone. A caller walks
 * the list from fieldOrder and passes the same index i to both frame methods, while the text
 * helpers work on strings and need no order of calls.
 */
#include "quote/baseinfo/QZBaseInfoLogic.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/text/QZNumberText.h"

#include <cmath>
#include <cstdlib>

namespace qz {

const QList<QZBaseInfoLogic::Field> &QZBaseInfoLogic::fieldOrder(bool isVertical)
{
    static const QList<Field> vertical{Amount, Volume, PreClose, Low, High, Open};
    static const QList<Field> horizontal{PreClose, Volume, Amount, Open, High, Low};
    return isVertical ? vertical : horizontal;
}

QRectF QZBaseInfoLogic::captionFrame(bool isVertical, bool isShowPrice, int i)
{
    if (isVertical)
        return QRectF(0, 2 + 20 * i, kCaptionWidth, kCaptionHeight);
    // Two columns beside the price, so the six entries take three rows: i = 3 gives x = 123 + 114
    // = 237 and y = 8 + 26 = 34.
    if (isShowPrice)
        return QRectF(kPricedColumnsLeft + 114 * (i % 2), 8 + 26 * (i / 2), kCaptionWidth, kCaptionHeight);
    return QRectF(8 + 114 * (i % 3), 8 + 26 * (i / 3), kCaptionWidth, kCaptionHeight);
}

QRectF QZBaseInfoLogic::valueFrame(bool isVertical, bool isShowPrice, int i)
{
    const QRectF caption = captionFrame(isVertical, isShowPrice, i);
    if (isVertical)
        return QRectF(caption.right(), caption.y(), 174, kCaptionHeight);
    return QRectF(caption.right() - 3, caption.y(), 79, kCaptionHeight);
}

QString QZBaseInfoLogic::caption(Field field)
{
    switch (field) {
    case Open:
        return QStringLiteral("今开");
    case High:
        return QStringLiteral("最高");
    case Low:
        return QStringLiteral("最低");
    case PreClose:
        return QStringLiteral("昨收");
    case Volume:
        return QStringLiteral("成交量");
    case Amount:
        return QStringLiteral("成交额");
    }
    return QString();
}

bool QZBaseInfoLogic::shouldSubscribe(bool canReadLv2, bool isGreyMarket, qint64 marketType, qint64 stockType)
{
    return canReadLv2 || isGreyMarket || marketType == 2 || CommonTools::isIndexType(stockType);
}

QString QZBaseInfoLogic::valueText(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("--") : value;
}

QString QZBaseInfoLogic::amountText(const QString &value)
{
    // A "--" placeholder is no volume of 0.
    if (KLineCommon::isValueNull(value))
        return QStringLiteral("--");
    // Read in extended precision; the whole part without decimals below 万
    // (a session without trades reads "0", not "0.0000").
    long double number = std::strtold(value.toLatin1().constData(), nullptr);
    // strtold accepts "inf" and "nan" and returns an infinity on overflow; such results are turned
    // into 0 before formatting.
    if (!std::isfinite(double(number)))
        number = 0;
    return QZNumberText::wholeCountText(number);
}

QString QZBaseInfoLogic::zdText(const QString &zd, qint64 stockType)
{
    const double change = zd.toDouble();
    if (stockType == 8) {
        const QString whole = KLineCommon::fixedDecimalText(change, 0);
        return change > 0 ? QStringLiteral("+") + whole : whole;
    }
    return change > 0 ? QStringLiteral("+") + zd : zd;
}

QString QZBaseInfoLogic::zdfText(const QString &zdf, const QString &zd)
{
    // The sign comes from the change, not from the percentage: zdf "1.25" with zd "0.30" reads
    // "+1.25". A minus is passed through as it came.
    return zd.toDouble() > 0 ? QStringLiteral("+") + zdf : zdf;
}

QZBaseInfoLogic::Tone QZBaseInfoLogic::tone(const QString &shown, const QString &yClose)
{
    // Empty text and "--" fail to parse and give 0, so they end as Same before the close is read;
    // "10.5" against "10" is Rise.
    const float value = shown.toFloat();
    if (value == 0.0f)
        return Tone::Same;
    const float close = yClose.toFloat();
    if (value > close)
        return Tone::Rise;
    if (value < close)
        return Tone::Fall;
    return Tone::Same;
}

} // namespace qz
