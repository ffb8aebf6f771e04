#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"
#include "charts/data/KLineValueText.h"

#include <QString>
#include <QtGlobal>

// The seven price moving-average lines of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct MAItem
{
    KLineTechText ma1;
    KLineTechText ma2;
    KLineTechText ma3;
    KLineTechText ma4;
    KLineTechText ma5;
    KLineTechText ma6;
    KLineTechText ma7;

    // The field of line 1 to 7; null for any other line number.
    KLineTechText *line(qint64 number)
    {
        switch (number) {
        case 1:
            return &ma1;
        case 2:
            return &ma2;
        case 3:
            return &ma3;
        case 4:
            return &ma4;
        case 5:
            return &ma5;
        case 6:
            return &ma6;
        case 7:
            return &ma7;
        default:
            return nullptr;
        }
    }
    const KLineTechText *line(qint64 number) const { return const_cast<MAItem *>(this)->line(number); }


    // What the formula carries on to the next bar.
    // The seven lines run together: one place and parameters for them all,
    // and by line the running sum.
    KLineTechCarry<7> carry;

    bool operator==(const MAItem &) const = default;
};
