#include "common/text/QZTradeInputRules.h"

#include "common/text/TradeDecimal.h"
#include "common/text/TradeQuantityText.h"

namespace {

bool qzIsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads as a decimal number in the ticket's number style: optional sign,
// digits, optional "." and digits, spaces around allowed.
bool qzReadsAsNumber(QStringView text)
{
    return qz::TradeDecimal::parse(text.trimmed()).has_value();
}

} // namespace

namespace qz {

int QZTradeInputRules::decimalCount(QStringView text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : static_cast<int>(text.size() - dot - 1);
}

QZTradeInputRules::PriceEdit QZTradeInputRules::editedPrice(QStringView text, qint64 marketType,
                                                            int previousDecimals)
{
    // A second "." just typed at the end is taken back. Any other extra "."
    // stays, so a pasted "1.2.3" is refused by the order check rather than
    // silently read as another price.
    QStringView typed = text;
    if (typed.count(QLatin1Char('.')) >= 2 && typed.endsWith(QLatin1Char('.')))
        typed.chop(1);
    QString kept;
    for (QChar c : typed) {
        if (c == QLatin1Char('.') || qzIsDigit(c))
            kept += c;
    }
    const bool dotSeen = kept.contains(QLatin1Char('.'));
    int limit = 3;
    if (marketType != 0) {
        const bool belowOne =
            TradeDecimal::leadingValue(kept) < TradeDecimal::fromUnits(TradeDecimal::kScale);
        limit = belowOne || (decimalCount(kept) == 4 && previousDecimals == 4) ? 4 : 2;
    }
    if (dotSeen && decimalCount(kept) > limit)
        kept.truncate(kept.indexOf(QLatin1Char('.')) + 1 + limit);
    return {kept, decimalCount(kept)};
}

QString QZTradeInputRules::editedQuantity(QStringView text, TradeEntrySurface surface)
{
    QString plain = text.toString();
    plain.remove(QLatin1Char(','));
    if (surface == TradeEntrySurface::Pane)
        return TradeQuantityText::groupedDigits(TradeQuantityText::digitsOnly(plain));
    if (plain.size() > kTicketQuantityDigits)
        plain.truncate(kTicketQuantityDigits);
    if (!qzReadsAsNumber(plain))
        return QString();
    // The digits of the number's own text: "007" is 7, "1.50" is 1.5.
    const QString number = plain.trimmed();
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    QString fraction = dot < 0 ? QString() : number.mid(dot + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const QString digits =
        TradeQuantityText::digitsOnly(dot < 0 ? number : number.left(dot)) + fraction;
    const QString grouped = TradeQuantityText::groupedDigits(digits);
    return grouped == QLatin1String("0") ? QString() : grouped;
}

} // namespace qz
