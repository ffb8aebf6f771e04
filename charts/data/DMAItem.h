#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// DMA values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct DMAItem
{
    KLineTechText dif;
    KLineTechText difMa;

    static DMAItem itemWithDif(const QString &dif, const QString &difMa)
    {
        DMAItem item;
        item.dif = dif;
        item.difMa = difMa;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<4> carry; // the three running sums, the bar's kept DIF

    bool operator==(const DMAItem &) const = default;
};
