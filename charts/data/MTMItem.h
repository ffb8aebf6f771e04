#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// MTM values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct MTMItem
{
    KLineTechText mtm;
    KLineTechText mtmMa;

    static MTMItem mtmWith(const QString &mtm, const QString &mtmMa)
    {
        MTMItem item;
        item.mtm = mtm;
        item.mtmMa = mtmMa;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<1> carry; // the running sum

    bool operator==(const MTMItem &) const = default;
};
