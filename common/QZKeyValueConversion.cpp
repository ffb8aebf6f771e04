#include "common/QZKeyValueConversion.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool qzKvcIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Index of the first character that is not a blank.
qsizetype qzKvcSkipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// The blanks of ASCII, as QChar::isSpace() has them.
qsizetype qzKvcSkipAsciiBlanks(std::string_view text)
{
    qsizetype i = 0;
    while (i < qsizetype(text.size()) &&
           (text[size_t(i)] == ' ' || (text[size_t(i)] >= '\t' && text[size_t(i)] <= '\r')))
        ++i;
    return i;
}

// One code unit; a UTF-8 byte above ASCII is neither a digit nor a sign, as
// the character it belongs to is not.
char16_t qzKvcUnit(QStringView text, qsizetype i)
{
    return text.at(i).unicode();
}

char16_t qzKvcUnit(std::string_view text, qsizetype i)
{
    return static_cast<unsigned char>(text[size_t(i)]);
}

// Leading integer from index i on (blanks already skipped).
template <typename Text> qint64 qzKvcLeadingInt64(Text text, qsizetype i)
{
    const qsizetype size = qsizetype(text.size());
    bool negative = false;
    if (i < size && (qzKvcUnit(text, i) == u'+' || qzKvcUnit(text, i) == u'-')) {
        negative = qzKvcUnit(text, i) == u'-';
        ++i;
    }
    // Accumulate as a negative number so that the minimum fits.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 accumulated = 0;
    bool overflow = false;
    for (; i < size && qzKvcIsDigit(qzKvcUnit(text, i)); ++i) {
        const int digit = qzKvcUnit(text, i) - u'0';
        if (accumulated < (lowest + digit) / 10) {
            overflow = true;
            continue;
        }
        accumulated = accumulated * 10 - digit;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<qint64>::max();
    if (negative)
        return accumulated;
    return accumulated == lowest ? std::numeric_limits<qint64>::max() : -accumulated;
}

// Leading number from index i on (blanks already skipped).
template <typename Text> double qzKvcLeadingDouble(Text text, qsizetype i)
{
    const qsizetype size = qsizetype(text.size());
    QVarLengthArray<char, 64> number;
    if (i < size && (qzKvcUnit(text, i) == u'+' || qzKvcUnit(text, i) == u'-')) {
        if (qzKvcUnit(text, i) == u'-')
            number.append('-');
        ++i;
    }
    // Only a digit or a point may start the number: no "inf", "nan" or hex.
    if (i >= size || !(qzKvcIsDigit(qzKvcUnit(text, i)) || qzKvcUnit(text, i) == u'.'))
        return 0.0;
    for (; i < size; ++i) {
        const char16_t c = qzKvcUnit(text, i);
        const bool numberChar =
            qzKvcIsDigit(c) || c == u'.' || c == u'e' || c == u'E' ||
            ((c == u'+' || c == u'-') && (number.back() == 'e' || number.back() == 'E'));
        if (!numberChar)
            break;
        number.append(char(c));
    }
    double result = 0.0;
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), result,
                                        std::chars_format::general);
    if (parsed.ec != std::errc() || !std::isfinite(result))
        return 0.0;
    return result;
}

// The text of a string or byte-array value; false for any other kind.
bool qzKvcTextOf(const QVariant &value, QString *text)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        *text = value.toString();
        return true;
    case QMetaType::QByteArray:
        *text = QString::fromUtf8(value.toByteArray());
        return true;
    default:
        return false;
    }
}

enum class QzKvcNumberKind { NotANumber, Signed, Unsigned, Floating };

QzKvcNumberKind qzKvcNumberKind(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QzKvcNumberKind::Floating;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        return QzKvcNumberKind::Signed;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QzKvcNumberKind::Unsigned;
    default:
        return QzKvcNumberKind::NotANumber;
    }
}

// Absent and null read as T{}, texts through fromText, anything else through
// fromOther.
template <typename T, typename FromText, typename FromOther>
T qzKvcRead(const QVariant &value, FromText fromText, FromOther fromOther)
{
    if (QZKeyValueConversion::isNullValue(value))
        return T{};
    QString text;
    if (qzKvcTextOf(value, &text))
        return fromText(text);
    return fromOther(value);
}

} // namespace

bool QZKeyValueConversion::isNullValue(const QVariant &value)
{
    return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}

QString QZKeyValueConversion::numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    if (std::isnan(value))
        return QStringLiteral("nan");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString QZKeyValueConversion::jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // The parser keeps integers exact; a double would round them past 2^53.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return QString::number(number.toLongLong());
        return numberText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

QString QZKeyValueConversion::toText(const QVariant &value)
{
    if (isNullValue(value))
        return QString();
    QString text;
    if (qzKvcTextOf(value, &text))
        return text;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    switch (qzKvcNumberKind(value)) {
    case QzKvcNumberKind::Floating:
        return numberText(value.toDouble());
    case QzKvcNumberKind::Signed:
        return QString::number(value.toLongLong());
    case QzKvcNumberKind::Unsigned:
        return QString::number(value.toULongLong());
    case QzKvcNumberKind::NotANumber:
        break;
    }
    return value.toString();
}

bool QZKeyValueConversion::boolFromText(QStringView text)
{
    qsizetype i = qzKvcSkipBlanks(text);
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const char16_t c = text.at(i).unicode();
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

bool QZKeyValueConversion::toBool(const QVariant &value)
{
    return qzKvcRead<bool>(value, &QZKeyValueConversion::boolFromText, [](const QVariant &v) {
        if (v.metaType().id() == QMetaType::Bool)
            return v.toBool();
        switch (qzKvcNumberKind(v)) {
        case QzKvcNumberKind::Floating:
            return v.toDouble() != 0.0;
        case QzKvcNumberKind::Signed:
        case QzKvcNumberKind::Unsigned:
            return v.toULongLong() != 0;
        case QzKvcNumberKind::NotANumber:
            break;
        }
        return false;
    });
}

qint64 QZKeyValueConversion::int64FromText(QStringView text)
{
    return qzKvcLeadingInt64(text, qzKvcSkipBlanks(text));
}

double QZKeyValueConversion::doubleFromText(QStringView text)
{
    return qzKvcLeadingDouble(text, qzKvcSkipBlanks(text));
}

qint64 QZKeyValueConversion::int64FromUtf8(std::string_view text)
{
    const qsizetype i = qzKvcSkipAsciiBlanks(text);
    // Blanks outside ASCII are rare: read those as the text they decode to.
    if (i < qsizetype(text.size()) && qzKvcUnit(text, i) >= 0x80)
        return int64FromText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    return qzKvcLeadingInt64(text, i);
}

double QZKeyValueConversion::doubleFromUtf8(std::string_view text)
{
    const qsizetype i = qzKvcSkipAsciiBlanks(text);
    if (i < qsizetype(text.size()) && qzKvcUnit(text, i) >= 0x80)
        return doubleFromText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    return qzKvcLeadingDouble(text, i);
}

qint64 QZKeyValueConversion::toInt64(const QVariant &value)
{
    return qzKvcRead<qint64>(value, &QZKeyValueConversion::int64FromText,
                             [](const QVariant &v) -> qint64 {
                                 switch (v.metaType().id()) {
                                 case QMetaType::Bool:
                                     return v.toBool() ? 1 : 0;
                                 case QMetaType::Double:
                                 case QMetaType::Float: {
                                     const double d = v.toDouble();
                                     if (std::isnan(d))
                                         return 0;
                                     if (d >= 9.2233720368547758e18)
                                         return std::numeric_limits<qint64>::max();
                                     if (d <= -9.2233720368547758e18)
                                         return std::numeric_limits<qint64>::min();
                                     return static_cast<qint64>(d);
                                 }
                                 default:
                                     return v.toLongLong();
                                 }
                             });
}

double QZKeyValueConversion::toDouble(const QVariant &value)
{
    return qzKvcRead<double>(value, &QZKeyValueConversion::doubleFromText,
                             [](const QVariant &v) { return v.toDouble(); });
}
