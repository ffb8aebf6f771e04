#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// VOLV values of one bar; volume is never filled by the calculations.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct VOLVItem
{
    KLineTechText vvol;
    KLineTechText volume;
    KLineTechText volMa1;
    KLineTechText volMa2;
    KLineTechText volMa3;

    static VOLVItem volvItemWithMa1(const QString &volMa1, const QString &Ma2, const QString &Ma3)
    {
        VOLVItem item;
        item.volMa1 = volMa1;
        item.volMa2 = Ma2;
        item.volMa3 = Ma3;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<0> carry;

    bool operator==(const VOLVItem &) const = default;
};
