#pragma once

#include <QString>
#include <QtGlobal>

class QVariant;

namespace qz {

// Number texts of the quote and chart screens. Magnitudes above 100000000 are
// shown in 亿, from 10000 up to 100000000 inclusive in 万, smaller ones without
// unit. The magnitude is formatted and a negative value gets "-" in front, so a
// tiny negative one shows "-0.00". Written in the C locale; "nan" never gets a
// sign.
class QZNumberText
{
public:
    QZNumberText() = delete;

    // printf "%.*f" in the C locale, 0 to 30 decimals.
    static QString fixedDecimalText(double value, int decimals);
    // A change that rounds to nothing is no fall: "-0.00" and "-0.00%" lose
    // their sign; any other text stays as it is.
    static QString unsignedZero(const QString &change);
    // The same characters written to out, which holds kFixedDecimalCapacity;
    // their count.
    static constexpr int kFixedDecimalCapacity = 400; // the longest double (309 digits) with 30 decimals
    static int fixedDecimalChars(double value, int decimals, char *out);

    // floatDigitCount decimals (0 to 30) and the unit, printf rounding; one
    // decimal from 1000亿.
    static QString unitText(double value, int floatDigitCount);
    // Four significant figures (printf rounding) without the unit; the unit
    // text ("", 万 or 亿) and its divisor (1, 10000, 100000000) are handed back
    // when asked for.
    static QString unitTextWithoutUnit(double value, QString *unit, qint64 *divisor);
    // Four significant figures followed by the unit: 12.35万, 0.1235, 1234.
    // Computed in extended precision; a decimal tie rounds away from zero
    // (12345 gives 1.235万).
    static QString fourSignificantFigures(long double value);
    // A count of whole shares or lots: below 10000 the whole number without
    // decimals (0, 5, 9999), from there four significant figures and the
    // unit as above. A fraction is dropped.
    static QString wholeCountText(long double count);
    // Decimals for four significant figures of a scaled magnitude: 0 from
    // 1000, 1 from 100, 2 from 10, 3 from 1, else 4.
    static int significantFigureDecimals(long double scaledMagnitude);

    // A missing field: absent, not text, empty or "--" ("null" is a value).
    static bool isValueNull(const QVariant &value);
    static bool isValueNull(const QString &value);
    // The new text when it is non-empty and not "null", else the old one.
    static QString assignValue(const QString &value, const QString &to);
};

} // namespace qz
