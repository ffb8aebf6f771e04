#pragma once

#include <QString>

// OBV values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct OBVItem
{
    QString obv;
    QString obvMa;

    static OBVItem obvItemWith(const QString &obv, const QString &obvMa)
    {
        OBVItem item;
        item.obv = obv;
        item.obvMa = obvMa;
        return item;
    }

    bool operator==(const OBVItem &) const = default;
};
