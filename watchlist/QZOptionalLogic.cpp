/*
 * Turns a picked watchlist tab into a list type and a stock request, and keeps the strip of tabs
 * in step with the manager's groups. load() wires the strip's closures and the notifications; from
 * then on a tab press arrives at selectedOneItem(), which points the list at the group and
 * publishes the view state, while group changes arrive at reloadLocalStockList(). Titles flow the
 * other way, from the manager through groupTitles() into the strip. List types 0 to 3 are the
 * system groups and 4 stands for a user group, whose id then tells it apart.
 */
#include "watchlist/QZOptionalLogic.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"
#include "watchlist/QZOptionalTabViewVC.h"
#include "watchlist/QZSubOptionalStockLogic.h"

#include <algorithm>

namespace {

QZOptionalStocksManager *optionalPageManager()
{
    UserModel *user = UserModel::currentUser();
    return user ? user->optionalStocksManager() : nullptr;
}

} // namespace

QZOptionalLogic::QZOptionalLogic(QZOptionalTabViewVC *strip, QZSubOptionalStockLogic *list, QObject *parent)
    : QObject(parent), m_strip(strip), m_list(list)
{
    connect(m_list, &QZSubOptionalStockLogic::sendData, this, &QZOptionalLogic::sendData);
    connect(m_list, &QZSubOptionalStockLogic::threeSecondsRefresh, this, &QZOptionalLogic::threeSecondsRefresh);
    connect(m_list, &QZSubOptionalStockLogic::refreshLayoutRightView, this, &QZOptionalLogic::refreshLayoutRightView);
}

QZOptionalLogic::~QZOptionalLogic()
{
    // The observers added in load() capture a bare this, so they must be gone before the object
    // is.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

qsizetype QZOptionalLogic::shownCount(const qz::OptionalGroup &group, bool supportAStock)
{
    if (supportAStock)
        return group.stocks.size();
    // The list hides A-shares from a member without the right; so does the count.
    return std::count_if(group.stocks.cbegin(), group.stocks.cend(), [](const QZStockItem &stock) {
        qint64 market = 0;
        qint64 stockType = 0;
        CommonTools::judgeMarket(&market, &stockType, stock.dataType());
        return market != 1;
    });
}

QZOptionalLogic::Titles QZOptionalLogic::groupTitles(const qz::OptionalGroupDict &dict, bool supportAStock)
{
    QList<qz::OptionalGroup> groups = dict.system + dict.custom;
    // Order numbers are text but compared as numbers, so "2" comes before "10". The sort is
    // stable: on equal numbers a system group stays ahead of a user group.
    std::stable_sort(groups.begin(), groups.end(), [](const qz::OptionalGroup &a, const qz::OptionalGroup &b) {
        return a.groupOrderNum.toLongLong() < b.groupOrderNum.toLongLong();
    });
    Titles out;
    for (const qz::OptionalGroup &group : std::as_const(groups)) {
        if (group.groupName == QStringLiteral("沪深") && !supportAStock)
            continue;
        out.titles.append(
            QStringLiteral("%1(%2)").arg(group.groupName).arg(shownCount(group, supportAStock)));
        out.tags.append(group.groupId);
        out.orders.append(group.groupOrderNum);
    }
    return out;
}

qint64 QZOptionalLogic::listTypeOfGroup(const QString &groupId)
{
    const QZOptionalStocksManager *manager = optionalPageManager();
    const QString name = manager ? manager->getSystemGroupNameByGroupId(groupId) : QString();
    static const QStringList systemNames{QStringLiteral("全部"), QStringLiteral("港股"), QStringLiteral("美股"),
                                         QStringLiteral("沪深")};
    // The position in the list is the list type: 美股 gives 2. An unknown id, or no signed-in
    // manager, gives 4.
    const qsizetype index = name.isEmpty() ? -1 : systemNames.indexOf(name);
    return index >= 0 ? qint64(index) : qint64(4);
}

void QZOptionalLogic::load()
{
    m_curentIndex = 0;
    m_currentListType = 0;
    m_currentIdentifierTag.clear();
    if (const QZOptionalStocksManager *manager = optionalPageManager())
        m_lastSaveTabViewTag = manager->getSystemGroupDictFromUserPath().value(QStringLiteral("全部")).toString();
    // This makes the first optionalTabViewCount() that has a manager also select the saved tag in
    // the strip.
    m_needUpdateSelectItem = true;

    // The strip keeps these closures and may outlive this object, so they hold a guarded pointer.
    QPointer<QZOptionalLogic> weak(this);
    m_strip->clickItemBlock = [weak](const QString &tag) {
        if (weak)
            weak->selectedOneItem(tag);
    };
    m_strip->updateGroupCountBlock = [weak] {
        if (weak)
            weak->optionalTabViewCount();
    };
    m_strip->deleteGroupBlock = [weak](const QString &tag, const QString &index) {
        if (weak)
            weak->deleteGroup(tag, index);
    };

    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->addObserver(this, QStringLiteral("KQZNotificationHqInitSuccess"), QVariant(),
                        [this](const QZNotification &) { hqInitSuccess(); });
    for (const char *name : {QZOptionalStocksManager::kQueryOptionalGroupSuccess,
                             QZOptionalStocksManager::kUpdateGroupCountSuccess})
        center->addObserver(this, QLatin1String(name), QVariant(),
                            [this](const QZNotification &) { reloadLocalStockList(); });
}

void QZOptionalLogic::optionalTabViewCount()
{
    const QZOptionalStocksManager *manager = optionalPageManager();
    if (!manager)
        return;
    const Titles t = groupTitles(manager->queryGroupStocks(), UserModel::currentUser()->whiteList().supportAStock());
    m_strip->configData(t.titles, t.tags, t.orders);
    // The restore is done once: later refreshes keep the tab the member has picked since.
    if (m_needUpdateSelectItem) {
        m_strip->selectItemWithTag(m_lastSaveTabViewTag);
        m_needUpdateSelectItem = false;
    }
}

void QZOptionalLogic::selectedOneItem(const QString &tag)
{
    // No id names no group (a restore before the groups are known).
    if (tag.isEmpty())
        return;
    const qint64 listType = listTypeOfGroup(tag);
    // The same group: the same system group, or the same user group's id.
    if (listType == m_currentListType && (listType < 4 || tag == m_currentIdentifierTag))
        return;
    m_list->isFirstIn = true;
    m_list->setStockListType(listType);
    // The rows kept for this list type are dropped before the request; user groups share type 4,
    // so the last one's rows would otherwise show under the new id.
    m_list->groupArray(listType)->clear();
    m_list->optionalTag = tag;
    if (listType < 4)
        m_list->newRequestStockList();
    else
        m_list->newCustomRequestStockList(tag);
    Q_EMIT m_list->reloadData();
    const QVariantMap state{{"module", QStringLiteral("market")},
                            {"firstMenu", QStringLiteral("0")},
                            {"secondMenu", tag},
                            {"thirdMenuDic", QVariantMap()}};
    QZStackArea::shareStackManager()->pushPreView(state);
    Q_EMIT viewStatePushed(state);
    // A system group gives 0 to 3 and a user group its numeric id, so id "57" gives 57.
    m_curentIndex = listType < 4 ? listType : tag.toLongLong();
    m_currentListType = listType;
    m_currentIdentifierTag = tag;
    m_strip->setSaveSelectedTag(tag);
    m_list->updateBmpLv2View();
}

void QZOptionalLogic::jumpSecondMenu(const QString &tag)
{
    if (tag.isEmpty())
        return;
    // The flag stays set even if the group is already shown and selectedOneItem() returns early,
    // so the next title refresh highlights this tag.
    m_needUpdateSelectItem = true;
    m_lastSaveTabViewTag = tag;
    selectedOneItem(tag);
}

void QZOptionalLogic::deleteGroup(const QString &tag, const QString &indexText)
{
    // The refresh comes first, so the tags below no longer hold the deleted group and indexText is
    // its former position. With a, b, x, c and x at 2 deleted, the tags are a, b, c and the pick
    // is b at 1; deleting at 0 picks the tab that moved up to 0.
    optionalTabViewCount();
    if (tag != m_strip->saveSelectedTag())
        return;
    const qint64 i = indexText.toLongLong();
    const QStringList &tags = m_strip->tagsArrM();
    QString next;
    if (i >= 1 && i - 1 < tags.size())
        next = tags.at(i - 1);
    else if (i >= 0 && i < tags.size())
        next = tags.at(i);
    if (next.isEmpty())
        return;
    selectedOneItem(next);
    m_strip->selectItemWithTag(next);
}

void QZOptionalLogic::reloadLocalStockList()
{
    // Empty when load() ran before the system groups were known; the all group's id is then taken
    // from the store.
    if (m_lastSaveTabViewTag.isEmpty()) {
        if (const QZOptionalStocksManager *manager = optionalPageManager()) {
            for (const qz::OptionalGroup &group : manager->queryGroupStocks().system) {
                if (group.groupName == QStringLiteral("全部")) {
                    m_lastSaveTabViewTag = group.groupId;
                    m_needUpdateSelectItem = true;
                    break;
                }
            }
        }
    }
    // The groups stay in the store even when the all group shows nothing:
    // emptying them would drop the member's user groups and the securities
    // the filter hides.
    optionalTabViewCount();
    // A group picked before the system groups were known may turn out to be
    // one of them: show it as the system group it is.
    if (m_currentListType == 4 && listTypeOfGroup(m_currentIdentifierTag) != 4) {
        const QString tag = m_currentIdentifierTag;
        // -1 equals no list type, so selectedOneItem() can't take this for the group already
        // shown. It also sends the request, which is why updateOpitonalStockData() is skipped.
        m_currentListType = -1;
        selectedOneItem(tag);
        return;
    }
    updateOpitonalStockData();
}

void QZOptionalLogic::updateOpitonalStockData()
{
    if (m_currentListType < 4)
        m_list->newRequestStockList();
    else
        m_list->customRequestStockList(m_list->currentIdentifierTag);
}

// Unlike updateOpitonalStockData(), this marks the list as first-in again and uses the new-request
// form for a user group too.
void QZOptionalLogic::hqInitSuccess()
{
    m_list->isFirstIn = true;
    if (m_currentListType == 4)
        m_list->newCustomRequestStockList(m_list->currentIdentifierTag);
    else
        m_list->newRequestStockList();
}

void QZOptionalLogic::refreshAllStock()
{
    m_list->refreshStockWarningSign();
    m_list->reqRefshStockDetail();
    // The case numbers are the values listTypeOfGroup() returns; the default branch serves user
    // groups.
    switch (m_currentListType) {
    case 0:
        return m_list->refreshStockListDetail();
    case 1:
        return m_list->hkRefreshStockListDetail();
    case 2:
        return m_list->usRefreshCurrentScreenListDetail();
    case 3:
        return m_list->hsRefreshCurrentScreenListDetail();
    default:
        return m_list->customRefreshStockListDetail();
    }
}
