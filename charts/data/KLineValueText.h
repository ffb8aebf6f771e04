#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// How chart and indicator code reads the texts of its rows and writes the
// texts of its results. Texts that hold no number read as 0. Written in the C
// locale; "nan" never carries a sign.
class KLineValueText
{
public:
    KLineValueText() = delete;

    // A price (close, open, high, low, previous close) or a value carried from
    // one bar to the next: read in single precision, widened.
    static double floatValue(QStringView text);
    // A volume: the integer part of the text.
    static qint64 longLongValue(QStringView text);
    // A turnover or other amount in double precision.
    static double doubleValue(QStringView text);

    // An indicator result: printf "%.16g", "nan", "inf" or "-inf".
    static QString techValue(double value);
    // printf "%.*f" (decimals 0 to 30).
    static QString fixed(double value, int decimals);
    // printf "%lld".
    static QString integer(qint64 value);
};
