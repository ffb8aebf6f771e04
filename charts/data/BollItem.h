#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// Bollinger bands of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct BollItem
{
    KLineTechText mid;
    KLineTechText upper;
    KLineTechText lower;

    static BollItem bollWithMid(const QString &mid, const QString &upper, const QString &lower)
    {
        BollItem item;
        item.mid = mid;
        item.upper = upper;
        item.lower = lower;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<1> carry; // the running sum

    bool operator==(const BollItem &) const = default;
};
