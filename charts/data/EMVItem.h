#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// EMV values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct EMVItem
{
    KLineTechText emv;
    KLineTechText emva;

    static EMVItem emvWith(const QString &emv, const QString &emva)
    {
        EMVItem item;
        item.emv = emv;
        item.emva = emva;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<5> carry; // the three running sums, the bar's kept raw EMV and EMV

    bool operator==(const EMVItem &) const = default;
};
