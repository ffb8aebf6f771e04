#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// VR values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct VRItem
{
    KLineTechText vr;
    KLineTechText vrMa;

    static VRItem vrItemWith(const QString &vr, const QString &vrMa)
    {
        VRItem item;
        item.vr = vr;
        item.vrMa = vrMa;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<2> carry; // the running sum, the bar's kept VR

    bool operator==(const VRItem &) const = default;
};
