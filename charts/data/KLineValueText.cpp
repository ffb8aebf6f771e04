#include "charts/data/KLineValueText.h"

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
    if (std::isnan(value))
        return QStringLiteral("nan");
    char buffer[400]; // the longest double (309 digits) with 30 decimals fits
    return klineValueTextOf(buffer,
                            std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::fixed, qBound(0, decimals, 30)));
}

QString KLineValueText::integer(qint64 value)
{
    return QString::number(value);
}
