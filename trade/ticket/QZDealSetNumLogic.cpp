/*
 * Cleans the text of the preset form's fields, builds the previews and decides whether a preset
 * may be saved. The previews are made from filtered fields, and the checks judge the preview, for
 * a fraction together with its two fields. Nothing is stored here.
 */
#include "trade/ticket/QZDealSetNumLogic.h"

#include "common/text/TradeQuantityText.h"

#include <numeric>

int QZDealSetNumLogic::value(const QString &text)
{
    const qint64 count = qz::TradeQuantityText::leadingCount(text).value_or(0);
    // Caps before narrowing to int; text without a number counts as 0.
    return count > 1000000 ? 1000000 : static_cast<int>(count);
}

QString QZDealSetNumLogic::filteredText(const QString &text, Field field)
{
    QString digits = qz::TradeQuantityText::groupedDigits(qz::TradeQuantityText::digitsOnly(text));
    digits.remove(QLatin1Char(','));
    if (field == Field::Count) {
        if (digits.size() >= 6)
            digits.truncate(5);
    } else if (digits.size() >= 2 && value(digits) > 10) {
        // "12" becomes "1", "100" becomes "10", and "10" itself passes.
        digits.truncate(value(digits) == 100 ? 2 : 1);
    }
    return qz::TradeQuantityText::groupedDigits(digits);
}

QString QZDealSetNumLogic::fractionPreview(const QString &numerator, const QString &denominator)
{
    const int a = value(numerator);
    const int b = value(denominator);
    if (a == 0 || b == 0)
        return QString::fromUtf8(kEmptyFraction);
    // 2 and 4 have the divisor 2 and read "1/2仓位"; both are non-zero here, so the divisor is at
    // least 1.
    const int divisor = std::gcd(a, b);
    return QStringLiteral("%1/%2仓位").arg(a / divisor).arg(b / divisor);
}

QString QZDealSetNumLogic::countPreview(const QString &countText)
{
    return countText.isEmpty() ? QString::fromUtf8(kEmptyCount) : countText + QStringLiteral("股");
}

QZDealSetNumLogic::Check QZDealSetNumLogic::checkFraction(const QString &preview,
                                                          const QString &numerator,
                                                          const QString &denominator)
{
    const int a = value(numerator);
    const int b = value(denominator);
    if (preview != QString::fromUtf8(kEmptyFraction) && b > a)
        return {true, QString::fromUtf8(kAdded)};
    if (a == 0)
        return {false, QString::fromUtf8(kNumeratorEmpty)};
    if (b == 0)
        return {false, QString::fromUtf8(kDenominatorEmpty)};
    if (a > b)
        return {false, QString::fromUtf8(kNumeratorAbove)};
    // The preview comes from the same fields, so only equal non-zero values such as 3 and 3 get
    // here.
    return {false, QString::fromUtf8(kNumeratorEqual)};
}

QZDealSetNumLogic::Check QZDealSetNumLogic::checkCount(const QString &preview)
{
    // A typed 0 previews as "0股", not kEmptyCount, so the number is tested too.
    if (preview != QString::fromUtf8(kEmptyCount) &&
        qz::TradeQuantityText::leadingCount(preview).value_or(0) != 0)
        return {true, QString::fromUtf8(kAdded)};
    return {false, QString::fromUtf8(kCountEmpty)};
}
