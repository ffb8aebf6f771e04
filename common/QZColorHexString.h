#pragma once

#include <QColor>
#include <QString>

// Colours kept as hexadecimal text and back. Accepted forms, with any number
// of "#" anywhere and letters in either case: RGB, ARGB, RRGGBB, AARRGGBB (a
// single digit stands for two equal ones; alpha comes first).
class QZColorHexString
{
public:
    QZColorHexString() = delete;

    // Why a text was refused as a colour.
    struct Error
    {
        QString name;   // "Invalid color value"
        QString reason; // names the text as given
    };

    // With alpha 1.0. An invalid QColor for text that is not a colour.
    static QColor colorWithHexString(const QString &hexString);
    // The alpha applies to the RGB and RRGGBB forms; the other two carry their
    // own. Text that is not a colour gives an invalid QColor and, when asked,
    // the error.
    static QColor colorWithHexString(const QString &hexString, double alpha,
                                     Error *error = nullptr);

    // One component from 0.0 to 1.0: the text's characters from start for
    // length (a single digit is doubled), read as hexadecimal up to the first
    // character that is not a hex digit. No leading hex digit reads as 0.
    static double colorComponentFrom(const QString &string, qsizetype start, qsizetype length);

    // "RRGGBB", upper case, no "#"; alpha is dropped and components are
    // truncated (0.9 gives E5).
    static QString colorToHexString(const QColor &color);
    // Hexadecimal digits of n without leading zeros.
    static QString ToHex(qint64 n);
    // A one-character text gets a "0" in front; any other is returned as is.
    static QString fixStrLength(const QString &string);
};
