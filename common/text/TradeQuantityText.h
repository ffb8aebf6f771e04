#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace qz {

// Helpers for share counts written with "," between thousands.
class TradeQuantityText
{
public:
    TradeQuantityText() = delete;

    // The characters 0 to 9 of the text, in order.
    static QString digitsOnly(QStringView text);
    // "1234567" -> "1,234,567"; negatives keep their "-".
    static QString grouped(qint64 value);
    // The digits of a text grouped as they stand, leading zeros dropped ("0"
    // for none), so a count of any length is written without reading it into
    // a number.
    static QString groupedDigits(QStringView digits);
    // The leading whole number of the text with every "," removed (spaces and
    // a sign allowed in front); 0 when there is none; nothing beyond 64 bits.
    static std::optional<qint64> leadingCount(QStringView text);
};

} // namespace qz
