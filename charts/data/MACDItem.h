#pragma once

#include "charts/data/KLineBarText.h"
#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"
#include "charts/data/KLineValueText.h"

#include <QString>

// MACD values of one bar, with the bar's date.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct MACDItem
{
    KLineTechText dif;
    KLineTechText dea;
    KLineTechText macd;
    KLineBarText date;

    static MACDItem macdWithDif(const QString &dif, const QString &dea, const QString &macd,
                                const QString &date)
    {
        MACDItem item;
        item.dif = dif;
        item.dea = dea;
        item.macd = macd;
        item.date = date;
        return item;
    }


    // What the formula carries on to the next bar.
    KLineTechCarry<3, float> carry; // fast and slow average, DEA

    bool operator==(const MACDItem &) const = default;
};
