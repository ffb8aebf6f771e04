#pragma once

#include "session/member/QZOptionalGroupDict.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The compact watchlist panel's decisions without its widgets: which list a
// group opens, the start group, the strip's tabs, the selection after a
// delete and the clipboard payload.
class QZFasterOptionalLogic
{
public:
    static constexpr const char *kGroupTypeKey = "QZStockFastOptionalGroupType";
    static constexpr const char *kListTypeKey = "QZStockFastOptionListType";
    static constexpr const char *kClassName = "QZFasterOptionalVC";
    static constexpr int kListCount = 5;

    // The saved group preference as text ("-1" by default).
    static QString savedGroupText(const QVariant &value);
    // The group the panel starts on: the all group when the member has one,
    // else the saved one; "-1" for none.
    static QString startGroupTag(const QVariant &saved, const qz::OptionalGroupDict &groups);
    // The list a group opens: 0-3 for the system groups, 4 for a user group
    // or an unknown id.
    static int listIndexOfGroup(const QString &groupId, const QString &systemName,
                                const QVariantMap &systemGroupFile);

    struct Strip
    {
        QStringList titles, tags, orders;
    };
    // Every group by order number, 沪深 left out without the A-share right.
    static Strip stripData(const qz::OptionalGroupDict &groups, bool supportAStock);
    // The group to select after a delete of deletedTag from its former index.
    static std::optional<QString> tagAfterDelete(const QString &deletedTag, const QString &selectedTag,
                                                 qsizetype index, const QStringList &tagsAfter);
    // The market strip's titles for the panel type.
    static QStringList marketTitles(quint64 type, bool supportAStock);

    // The "control" array of "DealClipboardName".
    static QVariantList clipboardControl(const QSize &panel, const QSize &grandParent,
                                         const std::optional<QZStockItem> &stock, quint64 type);
};
