#pragma once

#include "charts/data/KLineTechCarry.h"

#include <QString>

// ARBR values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct ArBrItem
{
    QString ar;
    QString br;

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
