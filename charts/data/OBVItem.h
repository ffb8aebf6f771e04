#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// OBV values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct OBVItem
{
    KLineTechText obv;
    KLineTechText obvMa;

    static OBVItem obvItemWith(const QString &obv, const QString &obvMa)
    {
        OBVItem item;
        item.obv = obv;
        item.obvMa = obvMa;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<2> carry; // OBV and the running sum

    bool operator==(const OBVItem &) const = default;
};
