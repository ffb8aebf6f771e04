/*
 * Reads the texts of chart rows as numbers and writes indicator results as texts. Parsing goes
 * through QZKeyValueConversion. The memo overloads in the header come here only on a miss, and
 * readNumber and readInteger then store one reading each, so a text is parsed for its double and
 * its integer separately. setTechValue goes the other way and skips the printing when the memo
 * shows that the text came from the same value.
 */
#include "charts/data/KLineValueText.h"

#include "common/text/QZNumberText.h"
#include "common/QZKeyValueConversion.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace {

// The printed characters carry no terminator, so the length is taken from the end pointer in the
// result.
QString klineValueTextOf(const char *begin, std::to_chars_result written)
{
    if (written.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(begin, written.ptr - begin);
}

} // namespace

double KLineValueText::floatValue(QStringView text)
{
    return single(QZKeyValueConversion::doubleFromText(text));
}

qint64 KLineValueText::longLongValue(QStringView text)
{
    return QZKeyValueConversion::int64FromText(text);
}

double KLineValueText::doubleValue(QStringView text)
{
    return QZKeyValueConversion::doubleFromText(text);
}

namespace {

// The memo stands for this text; else it is made to, its readings dropped.
KLineTextNumber &klineValueTextMemoOf(const QString &text, KLineTextNumber &memo)
{
    // A fresh memo has all three have flags false; otherwise the old text's numbers would be
    // served for the new one.
    if (!memo.standsFor(text))
        memo = KLineTextNumber{text};
    return memo;
}

} // namespace

double KLineValueText::readNumber(const QString &text, KLineTextNumber &memo)
{
    KLineTextNumber &m = klineValueTextMemoOf(text, memo);
    m.number = QZKeyValueConversion::doubleFromText(text);
    m.haveNumber = true;
    return m.number;
}

qint64 KLineValueText::readInteger(const QString &text, KLineTextNumber &memo)
{
    KLineTextNumber &m = klineValueTextMemoOf(text, memo);
    m.integer = QZKeyValueConversion::int64FromText(text);
    m.haveInteger = true;
    return m.integer;
}

double KLineValueText::doubleValue(const KLineTechText &text)
{
    if (text.isEmpty())
        return 0;
    // The printed text is parsed, not the held double: 0.1 + 0.2 prints as "0.3" and so reads as
    // exactly 0.3.
    return QZKeyValueConversion::doubleFromText(text.text());
}

qint64 KLineValueText::longLongValue(const KLineTechText &text)
{
    if (text.isEmpty())
        return 0;
    return QZKeyValueConversion::int64FromText(text.text());
}

void KLineValueText::setTechValue(QString &text, double value, KLineTextNumber &memo)
{
    // Bit for bit: a result of -0 or another nan prints apart.
    if (memo.haveSource && std::bit_cast<quint64>(memo.source) == std::bit_cast<quint64>(value) &&
        !text.isNull() && memo.standsFor(text))
        return;
    text = techValue(value);
    // Set after the text, so the memo shares its buffer and the next standsFor can match without
    // comparing characters.
    memo = KLineTextNumber{text};
    memo.source = value;
    memo.haveSource = true;
}

QString KLineValueText::techValue(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    char buffer[32]; // "-1.234567890123456e-308" is the longest
    // to_chars ignores the locale, so the decimal point stays a dot. Trailing zeros are dropped
    // and large values take an exponent: 1e20 gives "1e+20".
    return klineValueTextOf(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                                  std::chars_format::general, 16));
}

QString KLineValueText::fixed(double value, int decimals)
{
    // No sign on a "nan", whichever its bit says.
    if (std::isnan(value))
        return QStringLiteral("nan");
    return qz::QZNumberText::fixedDecimalText(value, decimals);
}

QString KLineValueText::integer(qint64 value)
{
    return QString::number(value);
}
