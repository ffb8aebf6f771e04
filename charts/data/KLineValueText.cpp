#include "charts/data/KLineValueText.h"

#include "common/text/QZNumberText.h"
#include "common/QZKeyValueConversion.h"

#include <charconv>
#include <cmath>

namespace {

QString klineValueTextOf(const char *begin, std::to_chars_result written)
{
    if (written.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(begin, written.ptr - begin);
}

} // namespace

double KLineValueText::floatValue(QStringView text)
{
    return double(float(QZKeyValueConversion::doubleFromText(text)));
}

qint64 KLineValueText::longLongValue(QStringView text)
{
    return QZKeyValueConversion::int64FromText(text);
}

double KLineValueText::doubleValue(QStringView text)
{
    return QZKeyValueConversion::doubleFromText(text);
}

QString KLineValueText::techValue(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    char buffer[32]; // "-1.234567890123456e-308" is the longest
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
