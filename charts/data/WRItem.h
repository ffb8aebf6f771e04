#pragma once

#include "charts/data/KLineTechCarry.h"

#include <QString>

// WR values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct WRItem
{
    QString wr1;
    QString wr2;

    static WRItem wrItemWith(const QString &wr1, const QString &wr2)
    {
        WRItem item;
        item.wr1 = wr1;
        item.wr2 = wr2;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<0> carry;

    bool operator==(const WRItem &) const = default;
};
