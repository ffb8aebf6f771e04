#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>
#include <QtGlobal>

// The seven exponential-average lines of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct EMAItem
{
    KLineTechText ema1;
    KLineTechText ema2;
    KLineTechText ema3;
    KLineTechText ema4;
    KLineTechText ema5;
    KLineTechText ema6;
    KLineTechText ema7;

    // The field of line 1 to 7; null for any other line number.
    KLineTechText *line(qint64 number)
    {
        switch (number) {
        case 1:
            return &ema1;
        case 2:
            return &ema2;
        case 3:
            return &ema3;
        case 4:
            return &ema4;
        case 5:
            return &ema5;
        case 6:
            return &ema6;
        case 7:
            return &ema7;
        default:
            return nullptr;
        }
    }
    const KLineTechText *line(qint64 number) const { return const_cast<EMAItem *>(this)->line(number); }

    // What the formula carries on to the next bar.
    // The seven lines run together, each going on from its previous text.
    KLineTechCarry<0> carry;

    bool operator==(const EMAItem &) const = default;
};
