#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace qz {

// The compact base quote block without its widgets: which field stands where
// (in the block's own bottom-left measure), how each value reads and which
// colour it takes, and when the block follows its stock's pushes.
class QZBaseInfoLogic
{
public:
    QZBaseInfoLogic() = delete;

    enum Field { Open, High, Low, PreClose, Volume, Amount };
    enum class Tone { Rise, Fall, Same };

    static constexpr double kCaptionWidth = 44;
    static constexpr double kCaptionHeight = 18;
    // The price line's distance from the top in the horizontal block.
    static constexpr double kPriceTopMargin = 24;
    // Right of the price in the horizontal block with price.
    static constexpr double kPricedColumnsLeft = 123;

    // Entry i of the caption and value arrays: vertical from the bottom up
    // (turnover first), horizontal lower row first.
    static const QList<Field> &fieldOrder(bool isVertical);
    // The caption and value frames of entry i, y up from the block's bottom.
    static QRectF captionFrame(bool isVertical, bool isShowPrice, int i);
    static QRectF valueFrame(bool isVertical, bool isShowPrice, int i);
    // The caption of a field.
    static QString caption(Field field);

    // Whether the block subscribes its stock's quote pushes: with Level-2,
    // for a grey-market stock, a US stock (market 2) or an index.
    static bool shouldSubscribe(bool canReadLv2, bool isGreyMarket, qint64 marketType, qint64 stockType);
    // After the Level-2 right changed: whether a held subscription goes.
    static bool dropsOnLv2Change(bool canReadLv2, bool isGreyMarket) { return !canReadLv2 && !isGreyMarket; }

    // A price field's text: "--" when missing.
    static QString valueText(const QString &value);
    // Volume and turnover: the whole part, without decimals below 万 and in
    // four significant figures from there.
    static QString amountText(const QString &value);
    // The change: "+" above zero; index futures (stock type 8) without decimals.
    static QString zdText(const QString &zd, qint64 stockType);
    // The change in percent, signed by the change.
    static QString zdfText(const QString &zdf, const QString &zd);
    // A shown value against the previous close; a value reading 0 (also
    // "--") is unchanged.
    static Tone tone(const QString &shown, const QString &yClose);
};

} // namespace qz
