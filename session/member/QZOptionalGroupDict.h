#pragma once

#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QVariant>

class MemberOptStockGroup;

namespace qz {

// One watchlist group: its securities in the server's order and its entry
// keys ("OptionalStock_GroupId", "OptionalStock_GroupName",
// "OptionalStock_GroupOrderNum", all texts).
struct OptionalGroup
{
    QList<QZStockItem> stocks;
    QString groupId;
    QString groupName;
    QString groupOrderNum;

    // Same ids, names, numbers and securities (by their archived fields).
    bool operator==(const OptionalGroup &other) const;

    // The entry of a group record of the server.
    static OptionalGroup fromServerGroup(const MemberOptStockGroup &group);
    // The archived entry, and back; an entry that is no map, or whose list is
    // missing or no list, gives a group without securities.
    QVariantMap encode() const;
    static OptionalGroup decode(const QVariant &entry);
};

// The member's watchlist groups: the system groups ("全部", "港股", "美股",
// "沪深") and the member's own, each in the server's order. `present` tells
// a dictionary with its two keys from an empty one, which readers load from
// the file again.
struct OptionalGroupDict
{
    static constexpr const char *kSystemKey = "OptionalStock_System";
    static constexpr const char *kCustomKey = "OptionalStock_Custom";

    QList<OptionalGroup> system;
    QList<OptionalGroup> custom;
    bool present = false;

    bool operator==(const OptionalGroupDict &) const = default;

    // The system group named "全部"; null when there is none.
    const OptionalGroup *allGroup() const;
    OptionalGroup *allGroup();
    // The first user group of the id; null when there is none.
    const OptionalGroup *customGroup(const QString &groupId) const;
    OptionalGroup *customGroup(const QString &groupId);

    // The archive's root object: an empty map while not present.
    QVariantMap encode() const;
    // A root that is no map, or a map without keys, reads as not present.
    static OptionalGroupDict decode(const QVariant &root);
};

} // namespace qz
