#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// ARBR values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct ArBrItem
{
    KLineTechText ar;
    KLineTechText br;

    static ArBrItem itemWithAr(const QString &ar, const QString &br)
    {
        ArBrItem item;
        item.ar = ar;
        item.br = br;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<4> carry; // the four running sums

    bool operator==(const ArBrItem &) const = default;
};
