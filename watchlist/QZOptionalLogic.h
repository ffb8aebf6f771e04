#pragma once

#include "session/member/QZOptionalGroupDict.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QZOptionalTabViewVC;
class QZSubOptionalStockLogic;

// The state of the watchlist page: which group is shown, the strip's titles
// from the watchlist manager, the pick of a tab turned into the list's group
// and first request, the group restored after a rebuild, and the tick.
//
// A pick is keyed on the group's kind (a system group by the manager's name
// for the id, else a user group) and, for a user group, its id; curentIndex
// keeps the value the market module reads (0 to 3, or the user group's id as
// a number). Main thread only.
class QZOptionalLogic : public QObject
{
    Q_OBJECT

public:
    struct Titles
    {
        QStringList titles, tags, orders;
    };

    QZOptionalLogic(QZOptionalTabViewVC *strip, QZSubOptionalStockLogic *list, QObject *parent = nullptr);
    ~QZOptionalLogic() override;

    // The groups in order-number order, 沪深 left out without the A-share
    // right: "name(count)", id and order number of each.
    static Titles groupTitles(const qz::OptionalGroupDict &dict, bool supportAStock);
    // The securities of the group the list shows: without the A-share right
    // its A-shares are not among them.
    static qsizetype shownCount(const qz::OptionalGroup &group, bool supportAStock);
    // 0 to 3 for the four system groups, 4 for a user group.
    static qint64 listTypeOfGroup(const QString &groupId);

    // What loading the page does: the state, the strip's closures, the
    // observers.
    void load();

    qint64 curentIndex() const { return m_curentIndex; }
    qint64 currentListType() const { return m_currentListType; }
    QString currentIdentifierTag() const { return m_currentIdentifierTag; }
    QString lastSaveTabViewTag() const { return m_lastSaveTabViewTag; }
    bool needUpdateSelectItem() const { return m_needUpdateSelectItem; }

    void optionalTabViewCount();
    void selectedOneItem(const QString &tag);
    // The market module restores a group.
    void jumpSecondMenu(const QString &tag);
    void deleteGroup(const QString &tag, const QString &indexText);
    void reloadLocalStockList();
    void hqInitSuccess();
    void refreshAllStock();
    // Nothing: the list loads itself.
    void zxReqStockList() {}

Q_SIGNALS:
    // Relayed to the market module.
    void sendData(const QVariantMap &selection);
    void threeSecondsRefresh();
    void refreshLayoutRightView(bool wanted);
    // The view state of a pick, for the navigation stack.
    void viewStatePushed(const QVariantMap &state);

private:
    void updateOpitonalStockData();

    QZOptionalTabViewVC *m_strip;
    QZSubOptionalStockLogic *m_list;
    qint64 m_curentIndex = 0;
    qint64 m_currentListType = 0;
    QString m_currentIdentifierTag;
    QString m_lastSaveTabViewTag;
    bool m_needUpdateSelectItem = false;
};
