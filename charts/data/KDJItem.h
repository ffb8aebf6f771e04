#pragma once

#include "charts/data/KLineBarText.h"
#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"
#include "charts/data/KLineValueText.h"

#include <QString>

// KDJ values of one bar, with the bar's date.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct KDJItem
{
    KLineTechText kValue;
    KLineTechText dValue;
    KLineTechText jValue;
    KLineBarText date;

    static KDJItem kdjWithK(const QString &kValue, const QString &D, const QString &J,
                            const QString &date)
    {
        KDJItem item;
        item.kValue = kValue;
        item.dValue = D;
        item.jValue = J;
        item.date = date;
        return item;
    }


    // What the formula carries on to the next bar.
    KLineTechCarry<2, float> carry; // K and D

    bool operator==(const KDJItem &) const = default;
};
