#pragma once

#include "charts/data/KLineTechCarry.h"

#include <QString>

// Bollinger bands of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct BollItem
{
    QString mid;
    QString upper;
    QString lower;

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
