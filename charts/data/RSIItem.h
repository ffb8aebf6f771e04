#pragma once

#include "charts/data/KLineBarText.h"
#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"
#include "charts/data/KLineValueText.h"

#include <QString>

// RSI values of one bar, with the bar's date.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct RSIItem
{
    KLineTechText rsi1;
    KLineTechText rsi2;
    KLineTechText rsi3;
    KLineBarText date;

    static RSIItem rsiWithRsi1(const QString &rsi1, const QString &rsi2, const QString &rsi3,
                               const QString &date)
    {
        RSIItem item;
        item.rsi1 = rsi1;
        item.rsi2 = rsi2;
        item.rsi3 = rsi3;
        item.date = date;
        return item;
    }


    // What the formula carries on to the next bar.
    KLineTechCarry<6, float> carry; // rise and size averages of the three periods

    bool operator==(const RSIItem &) const = default;
};
