#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// PSY values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct PSYItem
{
    KLineTechText psy;
    KLineTechText psyMa;

    static PSYItem psyItemWith(const QString &psy, const QString &psyMa)
    {
        PSYItem item;
        item.psy = psy;
        item.psyMa = psyMa;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<1> carry; // the running sum

    bool operator==(const PSYItem &) const = default;
};
