/*
 * Turns saved preferences, group records and panel sizes into plain values, keeping no state, so
 * each result depends on the arguments alone. A group id is the common currency: startGroupTag
 * picks one, stripData lists them in tab order, tagAfterDelete picks a neighbour from such a list,
 * and listIndexOfGroup maps one to a list number. System groups are recognised by their exact
 * Chinese names, so those literals must match the group data.
 */
#include "watchlist/compact/QZFasterOptionalLogic.h"

#include <QMetaType>

#include <algorithm>

QString QZFasterOptionalLogic::savedGroupText(const QVariant &value)
{
    // Text passes through unchanged, even when empty; only a value that was never set becomes
    // "-1". Other types go through toLongLong, so one that cannot convert yields "0".
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (!value.isValid())
        return QStringLiteral("-1");
    return QString::number(value.toLongLong());
}

QString QZFasterOptionalLogic::startGroupTag(const QVariant &saved, const qz::OptionalGroupDict &groups)
{
    QString tag = savedGroupText(saved);
    if (const qz::OptionalGroup *all = groups.allGroup())
        tag = all->groupId;
    return tag;
}

int QZFasterOptionalLogic::listIndexOfGroup(const QString &groupId, const QString &systemName,
                                            const QVariantMap &systemGroupFile)
{
    // The given name wins; the file, keyed by name with the id as value, is searched only when
    // that name is empty.
    QString name = systemName;
    if (name.isEmpty()) {
        for (const char *candidate : {"全部", "港股", "美股", "沪深"}) {
            const QString key = QString::fromUtf8(candidate);
            if (systemGroupFile.contains(key) && systemGroupFile.value(key).toString() == groupId) {
                name = key;
                break;
            }
        }
    }
    // These numbers match GroupType in QZFasterOptionalListLogic.
    if (name == QStringLiteral("全部"))
        return 0;
    if (name == QStringLiteral("港股"))
        return 1;
    if (name == QStringLiteral("美股"))
        return 2;
    if (name == QStringLiteral("沪深"))
        return 3;
    return 4;
}

QZFasterOptionalLogic::Strip QZFasterOptionalLogic::stripData(const qz::OptionalGroupDict &groups, bool supportAStock)
{
    QList<qz::OptionalGroup> all = groups.system + groups.custom;
    // Order numbers are text, so they are compared as integers: "9" sorts before "10". Equal
    // numbers keep system groups ahead of custom ones, and unparsable text counts as 0.
    std::stable_sort(all.begin(), all.end(), [](const qz::OptionalGroup &a, const qz::OptionalGroup &b) {
        return a.groupOrderNum.toLongLong() < b.groupOrderNum.toLongLong();
    });
    Strip strip;
    for (const qz::OptionalGroup &group : std::as_const(all)) {
        if (!supportAStock && group.groupName == QStringLiteral("沪深"))
            continue;
        strip.titles << group.groupName;
        strip.tags << group.groupId;
        strip.orders << group.groupOrderNum;
    }
    return strip;
}

std::optional<QString> QZFasterOptionalLogic::tagAfterDelete(const QString &deletedTag, const QString &selectedTag,
                                                             qsizetype index, const QStringList &tagsAfter)
{
    if (deletedTag != selectedTag)
        return std::nullopt;
    // The index predates the delete, while tagsAfter no longer holds the tag. Deleting B from A,
    // B, C passes 1 and selects A; deleting A passes 0 and falls through to B, now first.
    if (index >= 1 && index - 1 < tagsAfter.size())
        return tagsAfter.at(index - 1);
    if (index >= 0 && index < tagsAfter.size())
        return tagsAfter.at(index);
    return std::nullopt;
}

QStringList QZFasterOptionalLogic::marketTitles(quint64 type, bool supportAStock)
{
    switch (type) {
    case 0: {
        QStringList titles{QStringLiteral("全部"), QStringLiteral("港股"), QStringLiteral("美股")};
        if (supportAStock)
            titles << QStringLiteral("沪深");
        return titles;
    }
    case 1:
        return {QStringLiteral("港股")};
    case 2:
        return {QStringLiteral("美股")};
    case 3:
        return {QStringLiteral("沪深")};
    default:
        return {};
    }
}

QVariantList QZFasterOptionalLogic::clipboardControl(const QSize &panel, const QSize &grandParent,
                                                     const std::optional<QZStockItem> &stock, quint64 type)
{
    const int width = panel.width() + 4;
    const int height = panel.height() + 4;
    // Centres the enlarged frame: a 300-wide panel in a 1000-wide grandparent gives width 304 and
    // x = 500 - 152 = 348. A panel wider than the grandparent gives a negative x.
    const int x = grandParent.width() / 2 - width / 2;
    const int y = grandParent.height() / 2 - height / 2;
    QVariantMap current{{QStringLiteral("code"), stock ? stock->securityCode() : QString()},
                        {QStringLiteral("name"), stock ? stock->name() : QString()},
                        {QStringLiteral("dataType"), stock ? stock->dataType() : QString()}};
    return {QString::fromLatin1(kClassName), QVariantList{x, y, width, height}, current,
            QVariant::fromValue<qulonglong>(type), 0};
}
