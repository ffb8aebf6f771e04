#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <string_view>
#include <type_traits>

// How a key-value record reads a loosely typed value (a server dictionary, a
// JSON answer, another record's field) into a typed member, and back.
//
// The readings follow what the broker's answers rely on:
// - text: a string as it stands, a number in decimal ("12.5", "700"), a bool
//   as "1"/"0"; absent or JSON null is a null QString;
// - bool: a number is true when non-zero; a text is true when its first
//   character after blanks, one sign and zeros is Y, y, T, t or 1-9;
// - integer and floating members: numbers as they are, texts by their leading
//   number ("12.7kg" is 12.7, "abc" is 0), absent or null as 0.
class QZKeyValueConversion
{
public:
    QZKeyValueConversion() = delete;

    // Absent (invalid QVariant) or JSON null (QVariant holding nullptr).
    static bool isNullValue(const QVariant &value);

    static QString toText(const QVariant &value);
    static bool toBool(const QVariant &value);
    static qint64 toInt64(const QVariant &value);
    static double toDouble(const QVariant &value);

    // Leading number of a text: blanks, one sign, digits, point, exponent.
    // 0 when there is none or it does not fit a finite double.
    static double doubleFromText(QStringView text);
    // Leading integer of a text (blanks, one sign, digits); clamped to the
    // qint64 range.
    static qint64 int64FromText(QStringView text);
    // The same readings of UTF-8 text (a message's own string), without
    // making a QString of it.
    static double doubleFromUtf8(std::string_view text);
    static qint64 int64FromUtf8(std::string_view text);
    static bool boolFromText(QStringView text);
    // Decimal text of a number: integral values without a point, others in
    // the shortest form that reads back the same.
    static QString numberText(double value);
    // Text of one cell of a JSON answer: a string as it stands; an integer
    // with every digit (beyond 2^53 too, as long as it fits 64 bits); other
    // numbers as numberText(); true/false as "1"/"0"; null or absent as a
    // null QString; an array or object as its compact JSON.
    static QString jsonText(const QJsonValue &value);

    template <typename V> static V fromVariant(const QVariant &value)
    {
        if constexpr (std::is_same_v<V, QString>)
            return toText(value);
        else if constexpr (std::is_same_v<V, bool>)
            return toBool(value);
        else if constexpr (std::is_enum_v<V>)
            return static_cast<V>(toInt64(value));
        else if constexpr (std::is_integral_v<V>)
            return static_cast<V>(toInt64(value));
        else if constexpr (std::is_floating_point_v<V>)
            return static_cast<V>(toDouble(value));
        else
            return value.value<V>();
    }

    template <typename V> static QVariant toVariant(const V &member)
    {
        if constexpr (std::is_enum_v<V>)
            return QVariant::fromValue(static_cast<qint64>(member));
        else
            return QVariant::fromValue(member);
    }
};
