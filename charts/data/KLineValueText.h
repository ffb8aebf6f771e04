#pragma once

#include "charts/data/KLineBarText.h"
#include "charts/data/KLineTechText.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cmath>
#include <limits>

// A text's numbers kept beside the text they were read from, so that a bar
// read again (every recompute and redraw) parses only the texts that
// changed; and, for an indicator result, the value it was written from, so
// that an unchanged result keeps its text instead of being printed again.
// It holds a share of the text it stands for and counts only while that
// text is still equal to it. Derived state: compares equal always.
struct KLineTextNumber
{
    QString text;
    double number = 0; // KLineValueText::doubleValue of the text
    qint64 integer = 0; // KLineValueText::longLongValue of the text
    double source = 0; // the result the text was printed from
    bool haveNumber = false;
    bool haveInteger = false;
    bool haveSource = false;

    // The memo stands for this text: it holds the same characters.
    bool standsFor(const QString &other) const
    {
        // A buffer the memo shares cannot change under it.
        const QString::DataPointer &mine = text.data_ptr();
        const QString::DataPointer &theirs = other.data_ptr();
        if (mine.isMutable() && mine.d == theirs.d && mine.data() == theirs.data() &&
            mine.size == theirs.size)
            return true;
        return text.isNull() == other.isNull() && text == other;
    }

    bool operator==(const KLineTextNumber &) const { return true; }
};

// How chart and indicator code reads the texts of its rows and writes the
// texts of its results. Texts that hold no number read as 0, and so do those
// read in single precision whose number a float cannot hold (nothing is drawn
// from an infinite value). Written in the C locale; "nan" never carries a
// sign.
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

    // The same readings through a text's memo.
    static double floatValue(const QString &text, KLineTextNumber &memo)
    {
        return single(doubleValue(text, memo));
    }
    static qint64 longLongValue(const QString &text, KLineTextNumber &memo)
    {
        return memo.haveInteger && memo.standsFor(text) ? memo.integer : readInteger(text, memo);
    }
    static double doubleValue(const QString &text, KLineTextNumber &memo)
    {
        return memo.haveNumber && memo.standsFor(text) ? memo.number : readNumber(text, memo);
    }

    // The same readings of a bar's text, without parsing.
    static double floatValue(const KLineBarText &text) { return text.toFloatNumber(); }
    static qint64 longLongValue(const KLineBarText &text) { return text.toInteger(); }
    static double doubleValue(const KLineBarText &text) { return text.toNumber(); }

    // The same readings of an indicator result's text, as exact as reading
    // the printed text.
    static double floatValue(const KLineTechText &text) { return single(doubleValue(text)); }
    static double doubleValue(const KLineTechText &text);
    static qint64 longLongValue(const KLineTechText &text);

    // A reading rounded to single precision; 0 past a float's range.
    static double single(double value)
    {
        return std::abs(value) <= double(std::numeric_limits<float>::max()) ? double(float(value))
                                                                            : 0.0;
    }

    // An indicator result: printf "%.16g", "nan", "inf" or "-inf".
    static QString techValue(double value);
    // Writes techValue(value) into a result's text, leaving the text as it
    // is when it was printed from the same value.
    static void setTechValue(QString &text, double value, KLineTextNumber &memo);
    // printf "%.*f" (decimals 0 to 30).
    static QString fixed(double value, int decimals);
    // printf "%lld".
    static QString integer(qint64 value);

private:
    static double readNumber(const QString &text, KLineTextNumber &memo);
    static qint64 readInteger(const QString &text, KLineTextNumber &memo);
};
