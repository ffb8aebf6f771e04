#pragma once

#include <QString>

// VR values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct VRItem
{
    QString vr;
    QString vrMa;

    static VRItem vrItemWith(const QString &vr, const QString &vrMa)
    {
        VRItem item;
        item.vr = vr;
        item.vrMa = vrMa;
        return item;
    }

    bool operator==(const VRItem &) const = default;
};
