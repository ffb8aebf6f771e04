#pragma once

#include <QString>

// One row of a broker queue table. item is a seat number, a level
// separator ("+n" on the ask side, "-n" on the bid side, dropped when a side
// is loaded) or "" for an empty place. In the grid a row carries up to three
// places.
struct TradingBroker
{
    QString item;
    QString name; // null when no name is known
    QString type;
    QString level;
    bool isHiddenLevel = false;
    QString firstCode;
    QString firstName;
    QString secondCode;
    QString secondName;
    QString threeCode;
    QString threeName;

    static TradingBroker itemWithitem(const QString &item, const QString &name, const QString &type,
                                      const QString &level)
    {
        TradingBroker row;
        row.item = item;
        row.name = name;
        row.type = type;
        row.level = level;
        return row;
    }

    bool operator==(const TradingBroker &) const = default;
};
