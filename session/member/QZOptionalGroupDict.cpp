/*
 * Converts watchlist groups between three forms: the server's protobuf records, the structs used
 * in memory, and the QVariant maps of the archive. OptionalGroupDict encodes and decodes its two
 * lists through OptionalGroup, which in turn leaves each security to QZStockItem. Decoding is
 * tolerant: a part of the wrong type becomes empty or is dropped, and the rest is still read. The
 * lookups return pointers into the lists themselves, so a caller must not keep one across a change
 * to the list.
 */
#include "session/member/QZOptionalGroupDict.h"

#include "MemberDataMessages.pb.h"

#include <QVariantList>

#include <algorithm>

namespace qz {

namespace {

// These keys are part of the archive format. After renaming one, existing archives would read as
// if that field were missing.
constexpr const char *kGroupArrKey = "OptionalStock_GroupArr";
constexpr const char *kGroupIdKey = "OptionalStock_GroupId";
constexpr const char *kGroupNameKey = "OptionalStock_GroupName";
constexpr const char *kGroupOrderNumKey = "OptionalStock_GroupOrderNum";

QString groupDictText(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    // Only a real string counts; a number stored under a text key is not converted and reads as an
    // empty text.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QList<OptionalGroup> groupDictDecodeList(const QVariant &value)
{
    QList<OptionalGroup> groups;
    if (value.typeId() != QMetaType::QVariantList)
        return groups;
    const QVariantList entries = value.toList();
    for (const QVariant &entry : entries) {
        // Skipped here because OptionalGroup::decode would turn a stray entry into an empty group
        // instead of rejecting it.
        if (entry.typeId() == QMetaType::QVariantMap)
            groups.append(OptionalGroup::decode(entry));
    }
    return groups;
}

QVariantList groupDictEncodeList(const QList<OptionalGroup> &groups)
{
    QVariantList list;
    list.reserve(groups.size());
    for (const OptionalGroup &group : groups)
        list.append(group.encode());
    return list;
}

// The list type is a template parameter so that one body serves const and non-const lists, and the
// pointer returned is const to match. With duplicate ids the first group wins.
template <class Groups>
auto *groupDictFind(Groups &groups, const QString &groupId)
{
    const auto found = std::find_if(groups.begin(), groups.end(),
                                    [&groupId](const OptionalGroup &g) { return g.groupId == groupId; });
    return found == groups.end() ? nullptr : &*found;
}

// The all group is recognised by its name, not by an id, so this text must equal the name held in
// the system list.
template <class Groups>
auto *groupDictFindAll(Groups &groups)
{
    const auto found = std::find_if(groups.begin(), groups.end(), [](const OptionalGroup &g) {
        return g.groupName == QStringLiteral("全部");
    });
    return found == groups.end() ? nullptr : &*found;
}

} // namespace

// Securities keep the order of the record; nothing is sorted by number. Order numbers are turned
// into texts here because the archive reader accepts nothing but strings for the group's number.
OptionalGroup OptionalGroup::fromServerGroup(const MemberOptStockGroup &group)
{
    OptionalGroup entry;
    entry.stocks.reserve(group.optionstocks_size());
    for (const MemberOptionalStock &stock : group.optionstocks())
        entry.stocks.append(QZStockItem::itemWithCodeOrderNum(
            QString::fromStdString(stock.securitycode()), QString::fromStdString(stock.name()),
            QString::fromStdString(stock.datatype()), QString::number(stock.ordernum())));
    entry.groupId = QString::fromStdString(group.id());
    entry.groupName = QString::fromStdString(group.groupname());
    entry.groupOrderNum = QString::number(group.ordernum());
    return entry;
}

bool OptionalGroup::operator==(const OptionalGroup &other) const
{
    // The sizes are compared first because the loop below indexes both lists with one counter.
    if (groupId != other.groupId || groupName != other.groupName || groupOrderNum != other.groupOrderNum ||
        stocks.size() != other.stocks.size())
        return false;
    for (qsizetype i = 0; i < stocks.size(); ++i) {
        // Comparing the encoded maps means a field that encodeWithCoder leaves out cannot make two
        // groups differ. The order of the securities does matter.
        if (stocks.at(i).encodeWithCoder() != other.stocks.at(i).encodeWithCoder())
            return false;
    }
    return true;
}

QVariantMap OptionalGroup::encode() const
{
    QVariantList list;
    list.reserve(stocks.size());
    for (const QZStockItem &stock : stocks)
        list.append(stock.encodeWithCoder());
    return {{QLatin1String(kGroupArrKey), list},
            {QLatin1String(kGroupIdKey), groupId},
            {QLatin1String(kGroupNameKey), groupName},
            {QLatin1String(kGroupOrderNumKey), groupOrderNum}};
}

OptionalGroup OptionalGroup::decode(const QVariant &value)
{
    OptionalGroup group;
    if (value.typeId() != QMetaType::QVariantMap)
        return group;
    const QVariantMap map = value.toMap();
    const QVariant list = map.value(QLatin1String(kGroupArrKey));
    // Each field is checked separately, so a damaged security list still leaves the group its id,
    // name and number.
    if (list.typeId() == QMetaType::QVariantList) {
        const QVariantList entries = list.toList();
        for (const QVariant &entry : entries) {
            if (entry.typeId() == QMetaType::QVariantMap)
                group.stocks.append(QZStockItem::initWithCoder(entry.toMap()));
        }
    }
    group.groupId = groupDictText(map, kGroupIdKey);
    group.groupName = groupDictText(map, kGroupNameKey);
    group.groupOrderNum = groupDictText(map, kGroupOrderNumKey);
    return group;
}

const OptionalGroup *OptionalGroupDict::allGroup() const
{
    return groupDictFindAll(system);
}

OptionalGroup *OptionalGroupDict::allGroup()
{
    return groupDictFindAll(system);
}

const OptionalGroup *OptionalGroupDict::customGroup(const QString &groupId) const
{
    return groupDictFind(custom, groupId);
}

OptionalGroup *OptionalGroupDict::customGroup(const QString &groupId)
{
    return groupDictFind(custom, groupId);
}

QVariantMap OptionalGroupDict::encode() const
{
    // The flag decides, not the lists: groups filled in while present is false are not written.
    if (!present)
        return {};
    // Both keys are written even for empty lists, so a present dictionary without groups decodes
    // as present again.
    return {{QLatin1String(kSystemKey), groupDictEncodeList(system)},
            {QLatin1String(kCustomKey), groupDictEncodeList(custom)}};
}

OptionalGroupDict OptionalGroupDict::decode(const QVariant &root)
{
    OptionalGroupDict dict;
    if (root.typeId() != QMetaType::QVariantMap)
        return dict;
    const QVariantMap map = root.toMap();
    if (map.isEmpty())
        return dict;
    // One key of whatever name is enough. A map holding just the system key gives a present
    // dictionary with an empty custom list.
    dict.present = true;
    dict.system = groupDictDecodeList(map.value(QLatin1String(kSystemKey)));
    dict.custom = groupDictDecodeList(map.value(QLatin1String(kCustomKey)));
    return dict;
}

} // namespace qz
