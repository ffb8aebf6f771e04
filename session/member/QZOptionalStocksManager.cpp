/*
 * Holds the signed-in member's watchlist groups in memory, filled from the member's archive file
 * on first need or by a server group answer, which replaces them whole. Reads first check that
 * memory still belongs to the current account and drop it when the account changed. Code that
 * alters the groups also drops the cached set of codes, so the next per-cell lookup builds it
 * anew. Changes meant for the server go out as requests; once an add, delete or move is taken, the
 * groups are asked again, while a taken stock sort is applied to the held copy instead. Notices
 * tell the screens when to read again.
 */
#include "session/member/QZOptionalStocksManager.h"

#include "common/CommonTools.h"
#include "common/QZAccountProvider.h"
#include "common/QZMainWindowHook.h"
#include "platform/QZClock.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "session/QZSessionLog.h"
#include "session/member/UserModel.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDir>
#include <QTimeZone>

#include <algorithm>

namespace {

using qz::OptionalGroup;
using qz::OptionalGroupDict;

// The place in this array is the server's system group index, so index 2 is "美股". The names are
// also the keys of the system map and of its archive, so changing one would orphan the ids already
// saved under it.
const char *const kManagerSystemNames[] = {"全部", "港股", "美股", "沪深"};

// Securities of an unknown market or kind never show; A-shares only with the
// member's A-share right.
bool managerKeeps(const QZStockItem &item, bool supportAStock)
{
    // The starting values 3 and -1 are the ones treated as unknown below, so an item whose data
    // type leaves either of them standing is dropped.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, item.dataType());
    if (market == 3 || stockType == -1)
        return false;
    // Only market 1 depends on the right: without it such an item is hidden, while an item of
    // market 0 or 2 passes either way.
    return market != 1 || supportAStock;
}

void managerPostSocket(const char *name)
{
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QLatin1String(name));
}

void managerPostDefault(const char *name, const char *key, const QZStockItem &item)
{
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(name), QVariant(), QVariantMap{{QLatin1String(key), QVariant::fromValue(item)}});
}

qint64 managerOrder(const OptionalGroup &group)
{
    // Order numbers are held as text and compared as numbers, so "10" comes after "9". Text that
    // is no number gives 0 and sorts ahead of positive numbers.
    return group.groupOrderNum.toLongLong();
}

} // namespace

QZOptionalStocksManager::QZOptionalStocksManager(QObject *parent)
    : QObject(parent), m_lastModifiedDate(distantPast())
{}

QZOptionalStocksManager::~QZOptionalStocksManager() = default;

QDateTime QZOptionalStocksManager::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

// ---- Reading ------------------------------------------------------------------------

// The member is told by its number, which names its folder; reads are
// many, so no folder is touched here.
static QString managerMemberKey()
{
    // The prefix keeps the key from being empty even when the account number is, so it differs
    // from a null or cleared m_folder and the first bind takes effect.
    return QStringLiteral("member:") + qz::AccountProvider::qzNo();
}

// Const because plain reads call it; what it resets is mutable. A change of account is noticed
// here, on the next call: going from "member:7" to "member:8" empties the groups, the system map
// and the code set, while an unchanged key costs one string comparison.
void QZOptionalStocksManager::bindToCurrentMember() const
{
    const QString member = managerMemberKey();
    if (member == m_folder)
        return;
    m_listDictM = OptionalGroupDict();
    m_systemDictM.clear();
    m_folder = member;
    groupsChanged();
}

const OptionalGroupDict &QZOptionalStocksManager::queryGroupStocks() const
{
    bindToCurrentMember();
    // While present is false each call goes back to the file. A decoded file, a server answer or a
    // newly added group sets it and ends that.
    if (!m_listDictM.present) {
        m_listDictM = OptionalGroupDict::decode(QZKeyedUnarchiver::unarchiveObjectWithFile(optionalArchivePath()));
        if (m_listDictM.present)
            groupsChanged();
    }
    return m_listDictM;
}

QList<QZStockItem> QZOptionalStocksManager::queryAllOptionalStocks() const
{
    const OptionalGroup *all = queryGroupStocks().allGroup();
    if (!all)
        return {};
    // Filtered on every read, in a copy: the held list keeps what the server
    // sent, so the archive and a whole-list save lose nothing.
    const bool supportAStock = UserModel::currentUser()->whiteList().supportAStock();
    // The order of the all group is kept; hidden items simply leave no gap.
    QList<QZStockItem> stocks;
    stocks.reserve(all->stocks.size());
    for (const QZStockItem &item : all->stocks) {
        if (managerKeeps(item, supportAStock))
            stocks.append(item);
    }
    return stocks;
}

// Asked per drawn row: the held list is scanned and only the match filtered.
bool QZOptionalStocksManager::isExist(const QString &securityCode) const
{
    if (securityCode.isNull())
        return false;
    const OptionalGroup *all = queryGroupStocks().allGroup();
    if (!all)
        return false;
    // The first entry with the code decides. An A-share the member may not see is found in the
    // held list and still answers false.
    const auto found = std::find_if(all->stocks.cbegin(), all->stocks.cend(),
                                    [&securityCode](const QZStockItem &item) { return item.securityCode() == securityCode; });
    return found != all->stocks.cend() && managerKeeps(*found, UserModel::currentUser()->whiteList().supportAStock());
}

bool QZOptionalStocksManager::codeIsExist(const QString &securityCode) const
{
    return !securityCode.isEmpty() && isExist(securityCode);
}

bool QZOptionalStocksManager::holdsCode(const QString &securityCode) const
{
    // Binding comes before the look at m_allCodes, since a change of member drops that set; the
    // other way round the previous member's codes would answer.
    bindToCurrentMember();
    const bool supportAStock = UserModel::currentUser()->whiteList().supportAStock();
    // The A-share right can change without any change to the groups, so groupsChanged does not
    // cover it and the right the set was built with is compared here.
    if (!m_allCodes || m_allCodesSupportAStock != supportAStock) {
        QSet<QString> codes;
        for (const QZStockItem &item : queryAllOptionalStocks())
            codes.insert(item.securityCode());
        // Stored only after the read above has finished: that read may load the file, and
        // groupsChanged would then throw away a set stored earlier.
        m_allCodes = std::move(codes);
        m_allCodesSupportAStock = supportAStock;
    }
    return m_allCodes->contains(securityCode);
}

QList<QZStockItem> QZOptionalStocksManager::queryCustomGroupStocksWithTag(const QString &groupId) const
{
    return getCustomArr(queryGroupStocks(), groupId);
}

QList<QZStockItem> QZOptionalStocksManager::getCustomArr(const OptionalGroupDict &dict, const QString &groupId)
{
    const OptionalGroup *group = dict.customGroup(groupId);
    // An unknown id and a group without stocks both give an empty list; a caller that must tell
    // them apart has to ask the dictionary itself.
    return group ? group->stocks : QList<QZStockItem>();
}

QString QZOptionalStocksManager::getSystemGroupNameByGroupId(const QString &groupId) const
{
    bindToCurrentMember();
    const auto match = [&groupId](const QVariantMap &map) {
        for (const char *name : kManagerSystemNames) {
            const QVariant id = map.value(QString::fromUtf8(name));
            // A name missing from the map gives an invalid variant whose text is empty. The type
            // test keeps an empty group id from matching it.
            if (id.typeId() == QMetaType::QString && id.toString() == groupId)
                return QString::fromUtf8(name);
        }
        return QString();
    };
    // Until a group answer has filled the map, the archived one stands in, and it is read from
    // disk again on every call made in that state.
    if (m_systemDictM.isEmpty())
        return match(getSystemGroupDictFromUserPath());
    return match(m_systemDictM);
}

QVariantMap QZOptionalStocksManager::getSystemGroupDictFromUserPath() const
{
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithFile(systemGroupArchivePath());
    if (root.typeId() != QMetaType::QVariantMap)
        return {};
    return root.toMap();
}

const QVariantMap &QZOptionalStocksManager::systemDict() const
{
    // Unlike the name lookup, this does not fall back on the file, so the map stays empty until a
    // group answer brings a system group.
    bindToCurrentMember();
    return m_systemDictM;
}

// ---- Local edits ----------------------------------------------------------------------

void QZOptionalStocksManager::saveOptionalStocks(const OptionalGroupDict &dict)
{
    // Bind first: if the account had changed since the last read, the next bind would otherwise
    // take the groups just stored for the old member's and drop them.
    bindToCurrentMember();
    m_listDictM = dict;
    groupsChanged();
}

void QZOptionalStocksManager::addNewGroup(const MemberOptStockGroup &group)
{
    // Called for its loading, not its result. Without it the new group would go into an empty
    // dictionary, and the next archive would write that group alone over the file's.
    queryGroupStocks();
    // Needed when there was nothing to load: with present still false, the next read would decode
    // the file again and overwrite the group added here.
    m_listDictM.present = true;
    m_listDictM.custom.append(OptionalGroup::fromServerGroup(group));
    groupsChanged();
}

void QZOptionalStocksManager::deleteGroupBy(const QString &groupId)
{
    queryGroupStocks();
    QList<OptionalGroup> &custom = m_listDictM.custom;
    // Only the first user group with the id is erased; system groups are not searched, so their
    // ids change nothing.
    const auto found = std::find_if(custom.begin(), custom.end(),
                                    [&groupId](const OptionalGroup &g) { return g.groupId == groupId; });
    if (found != custom.end())
        custom.erase(found);
    groupsChanged();
}

void QZOptionalStocksManager::modifyGroupName(const QString &name, const QString &groupId)
{
    queryGroupStocks();
    if (OptionalGroup *group = m_listDictM.customGroup(groupId))
        group->groupName = name;
    groupsChanged();
}

// Works on a merged view of both lists, as the two places count system and user groups together.
// With order numbers 1, 2, 3, a move from 0 to 2 leaves 3, 2, 1: the groups between the two places
// keep their numbers.
void QZOptionalStocksManager::moveGroupArrMFromIndex(qsizetype fromIndex, qsizetype toIndex)
{
    queryGroupStocks();
    // Places in the list of every group, sorted by order number; a system
    // group is told by where it came from, not by its name.
    struct Place
    {
        bool system;
        qsizetype index;
    };
    QList<Place> sorted;
    for (qsizetype i = 0; i < m_listDictM.system.size(); ++i)
        sorted.append({true, i});
    for (qsizetype i = 0; i < m_listDictM.custom.size(); ++i)
        sorted.append({false, i});
    const auto group = [this](const Place &p) -> OptionalGroup & {
        return p.system ? m_listDictM.system[p.index] : m_listDictM.custom[p.index];
    };
    // Stable, so on equal order numbers system groups stay ahead of user groups, having been
    // appended first.
    std::stable_sort(sorted.begin(), sorted.end(), [&group](const Place &a, const Place &b) {
        return managerOrder(group(a)) < managerOrder(group(b));
    });
    // Checked against the merged list, so the highest valid place is the number of system and user
    // groups together less one.
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= sorted.size() || toIndex >= sorted.size())
        return;
    std::swap(group(sorted[fromIndex]).groupOrderNum, group(sorted[toIndex]).groupOrderNum);
    QList<OptionalGroup> system;
    for (const Place &p : sorted) {
        if (p.system)
            system.append(group(p));
    }
    m_listDictM.system = system;
    groupsChanged();
}

void QZOptionalStocksManager::setGroupOrderFromSortRequest(const OptStockGroupSortRequest &request)
{
    queryGroupStocks();
    // Groups the request does not name keep their numbers. Should an id appear twice in the
    // request, the later number stands.
    for (const OrderNumSort &sort : request.groupsort()) {
        const QString id = QString::fromStdString(sort.id());
        for (QList<OptionalGroup> *groups : {&m_listDictM.system, &m_listDictM.custom}) {
            for (OptionalGroup &g : *groups) {
                if (g.groupId == id)
                    g.groupOrderNum = QString::number(sort.ordernum());
            }
        }
    }
    const auto byOrder = [](const OptionalGroup &a, const OptionalGroup &b) {
        return managerOrder(a) < managerOrder(b);
    };
    // Each list is sorted on its own, since they are stored apart. How system and user groups mix
    // is known only from the order numbers, which a reader has to merge by.
    std::stable_sort(m_listDictM.system.begin(), m_listDictM.system.end(), byOrder);
    std::stable_sort(m_listDictM.custom.begin(), m_listDictM.custom.end(), byOrder);
    groupsChanged();
}

// ---- Files ----------------------------------------------------------------------------

QString QZOptionalStocksManager::optionalArchivePath()
{
    // Built anew on each call rather than kept, so the path follows the folder in use at that
    // moment.
    return QDir(CommonTools::userAppSupportPath()).filePath(QLatin1String(kOptionalArchiveName));
}

QString QZOptionalStocksManager::systemGroupArchivePath()
{
    return QDir(CommonTools::userAppSupportPath()).filePath(QLatin1String(kSystemGroupArchiveName));
}

void QZOptionalStocksManager::archiveOptionalStocks()
{
    // What was never read this run is the file's own: read it first, so a
    // session without a group answer writes back what the file held.
    const OptionalGroupDict &dict = queryGroupStocks();
    if (!QZKeyedArchiver::archiveRootObject(dict.encode(), optionalArchivePath()))
        qCWarning(lcSession, "the watchlist file was not written; the next save tries again");
    // Before any group answer of this run the map is empty; the file's map
    // then stays, as its readers fall back on it.
    const QVariantMap groups = m_systemDictM.isEmpty() ? getSystemGroupDictFromUserPath() : m_systemDictM;
    // The two files are written independently: a failure of the first does not hold back the
    // second, and memory stays as it was in either case.
    if (!QZKeyedArchiver::archiveRootObject(groups, systemGroupArchivePath()))
        qCWarning(lcSession, "the watchlist groups file was not written; the next save tries again");
}

void QZOptionalStocksManager::clearOptionalStocks()
{
    bindToCurrentMember();
    m_listDictM = OptionalGroupDict();
    groupsChanged();
    // Clearing memory alone would not last: with present false the next read goes to the file, so
    // the file has to be emptied too.
    if (!QZKeyedArchiver::archiveRootObject(QVariantMap(), optionalArchivePath()))
        qCWarning(lcSession, "the watchlist file was not written; the next save tries again");
    const QVariantMap groups = m_systemDictM.isEmpty() ? getSystemGroupDictFromUserPath() : m_systemDictM;
    if (!QZKeyedArchiver::archiveRootObject(groups, systemGroupArchivePath()))
        qCWarning(lcSession, "the watchlist groups file was not written; the next save tries again");
}

void QZOptionalStocksManager::clearOptional()
{
    m_listDictM = OptionalGroupDict();
    m_systemDictM.clear();
    // No member key is empty, so the next read binds anew even when the same member signs in
    // again.
    m_folder.clear();
    groupsChanged();
}

// ---- Server requests ------------------------------------------------------------------

void QZOptionalStocksManager::requestZXStockList(std::function<void()> onNoAnswer)
{
    newQueryOptStockGroups(std::move(onNoAnswer));
}

void QZOptionalStocksManager::newQueryOptStockGroups(std::function<void()> onNoAnswer)
{
    // Makes m_folder the current member's key before it is sent along as the context of the
    // request.
    bindToCurrentMember();
    OptStockGroupQueryRequest request;
    request.set_needstocks("1");
    qz::Request::Options options;
    options.channel = QStringLiteral("groups");
    // The answer is for the member it was asked for.
    options.context = m_folder;
    options.sockets = m_sockets;
    // Set only for a real callback: calling an empty std::function throws, and both query methods
    // default to one.
    if (onNoAnswer)
        options.onFailure = [onNoAnswer = std::move(onNoAnswer)](const qz::RequestFailure &) { onNoAnswer(); };
    qz::Request::send<OptStockGroupQueryResponse>(
        this, qz::Request::Connection::Platform, OptStockGroupQueryRequestMsgType, &request,
        [this](const OptStockGroupQueryResponse &answer, const QVariant &member) {
            // Compared with the live account key rather than m_folder, which can still name the
            // old member until the next bind.
            if (member.toString() != managerMemberKey())
                return;
            groupOptionalListCallBack(answer);
        },
        options);
}

void QZOptionalStocksManager::groupOptionalListCallBack(const OptStockGroupQueryResponse &answer)
{
    // Must come before the loop. The bind inside saveOptionalStocks would otherwise clear the
    // system map that the loop has just filled, if the member had changed.
    bindToCurrentMember();
    // Built from nothing, so a group the answer leaves out disappears from memory when this
    // replaces the held dictionary.
    OptionalGroupDict dict;
    dict.present = true;
    for (const MemberOptStockGroup &group : answer.group()) {
        OptionalGroup entry = OptionalGroup::fromServerGroup(group);
        if (group.issystem() == "1") {
            bool known = false;
            const int index = QString::fromStdString(group.systemgroupindex()).toInt(&known);
            // Takes exactly the one-digit texts "0" to "3". "02" parses as 2 but fails the length
            // test, and "4" fails the range. A group refused here gets no name in the map but is
            // still kept among the system groups below.
            if (known && index >= 0 && index < 4 && group.systemgroupindex().size() == 1)
                m_systemDictM.insert(QString::fromUtf8(kManagerSystemNames[index]), entry.groupId);
            dict.system.append(std::move(entry));
        } else {
            dict.custom.append(std::move(entry));
        }
    }
    // Stored before the notice goes out, so a screen that reads the groups on hearing it gets the
    // new ones.
    saveOptionalStocks(dict);
    managerPostSocket(kQueryOptionalGroupSuccess);
}

void QZOptionalStocksManager::addStockToGroupRequest(const OptStockGroupStocksAddRequest &request)
{
    sendGroupChange(OptStockGroupStocksAddRequestMsgType, request);
}

void QZOptionalStocksManager::deleteStockFromGroupRequest(const OptStockGroupStocksDelRequest &request)
{
    sendGroupChange(OptStockGroupStocksDelRequestMsgType, request);
}

void QZOptionalStocksManager::groupStocksSortRequest(const OptStockGroupStocksSortRequest &request)
{
    // The only change that passes a taken step, because no group query follows a sort. The request
    // is captured by value, as the caller's object may be gone when the answer comes.
    sendGroupChange(OptStockGroupStocksSortRequestMsgType, request,
                    [this, request] { stocksSortTaken(request); });
}

namespace {

// The listed stocks first in the listed order, the others after them.
QList<QZStockItem> managerSorted(const QList<QZStockItem> &stocks, const QStringList &codes)
{
    // Stocks A, B, C with the codes C, X, A give C, A, B: X matches nothing and is passed over,
    // and B, not listed, follows at the end.
    QList<QZStockItem> out;
    QSet<QString> taken;
    for (const QString &code : codes) {
        for (const QZStockItem &item : stocks) {
            // The taken set keeps a code listed twice from placing its stock twice.
            if (item.securityCode() == code && !taken.contains(code)) {
                out.append(item);
                taken.insert(code);
            }
        }
    }
    for (const QZStockItem &item : stocks)
        if (!taken.contains(item.securityCode()))
            out.append(item);
    return out;
}

} // namespace

// The order the server took, in the held copy, which answers no query for
// it: a later save of the whole watchlist (a move to the top) starts from it.
// A market group's stocks take the places they hold among the all group's.
void QZOptionalStocksManager::stocksSortTaken(const OptStockGroupStocksSortRequest &request)
{
    QStringList codes;
    // Entries are parted by ";" and fields by "|", the code being the first field. "A|x;B|y;"
    // gives A and B, and the empty part after the last ";" is skipped.
    for (const QString &entry :
         QString::fromStdString(request.allstocks()).split(u';', Qt::SkipEmptyParts))
        codes.append(entry.section(u'|', 0, 0));
    const QString id = QString::fromStdString(request.groupid());
    const bool system = request.issystem() == "1";
    // The request says which kind of group it means, so an id is looked up in that kind only and a
    // user group cannot be taken for a system one.
    OptionalGroup *sorted = system ? nullptr : m_listDictM.customGroup(id);
    OptionalGroup *all = m_listDictM.allGroup();
    if (system)
        for (OptionalGroup &g : m_listDictM.system)
            if (g.groupId == id)
                sorted = &g;
    // The all list's sort names no group.
    if (system && id.isEmpty())
        sorted = all;
    if (!sorted)
        return;
    sorted->stocks = managerSorted(sorted->stocks, codes);
    // With A, B, C, D in the all group and a market group of B and D sorted to D, B, the places 1
    // and 3 are refilled in the new order, giving A, D, C, B. Stocks of other markets do not move.
    // A user group's sort leaves the all group alone.
    if (system && all && sorted != all) {
        QList<qsizetype> places;
        QList<QZStockItem> named;
        for (qsizetype i = 0; i < all->stocks.size(); ++i) {
            if (codes.contains(all->stocks.at(i).securityCode())) {
                places.append(i);
                named.append(all->stocks.at(i));
            }
        }
        named = managerSorted(named, codes);
        for (qsizetype k = 0; k < places.size(); ++k)
            all->stocks[places.at(k)] = named.at(k);
    }
    groupsChanged();
}

void QZOptionalStocksManager::moveStockToAnotherGroupRequest(const OptStockGroupStocksBatchMoveRequest &request)
{
    sendGroupChange(OptStockGroupStocksBatchMoveRequestMsgType, request);
}

void QZOptionalStocksManager::sendGroupChange(int requestMsgType,
                                              const google::protobuf::Message &message,
                                              std::function<void()> taken)
{
    qz::Request::Options options;
    options.sockets = m_sockets;
    // Covers requests that fail outright. An answer that arrives with success false goes to the
    // handler below instead.
    options.onFailure = [this, requestMsgType](const qz::RequestFailure &failure) {
        groupChangeFailed(requestMsgType, failure);
    };
    qz::Request::send<CommonBoolResponse>(
        this, qz::Request::Connection::Platform, RequestMsgType(requestMsgType), &message,
        [this, requestMsgType, taken = std::move(taken)](const CommonBoolResponse &answer) {
            // Run ahead of the callback that posts the notice, so listeners already find the
            // changed order in the held copy.
            if (answer.success() && taken)
                taken();
            pbGroupStocksUpdateCallback(requestMsgType, answer.success());
        },
        options);
}

void QZOptionalStocksManager::pbGroupStocksUpdateCallback(int requestMsgType, bool success)
{
    // An answer of false ends here quietly: no notice, no new query, and the held groups stay as
    // they are.
    if (!success)
        return;
    switch (requestMsgType) {
    case OptStockGroupStocksAddRequestMsgType:
        // The notice after it says only that the server took the change. The refreshed groups are
        // announced by kQueryOptionalGroupSuccess once this query is answered, so a screen showing
        // group contents should wait for that one.
        requestZXStockList();
        managerPostSocket(kAddStockToGroupSuccess);
        break;
    case OptStockGroupStocksDelRequestMsgType:
        requestZXStockList();
        managerPostSocket(kDeleteStockFromGroupSuccess);
        break;
    case OptStockGroupStocksBatchMoveRequestMsgType:
        requestZXStockList();
        managerPostSocket(kMoveStockToAnotherGroupSuccess);
        break;
    case OptStockGroupStocksSortRequestMsgType:
        // No query here: stocksSortTaken has already put the new order into the held copy.
        managerPostSocket(kSortGroupStocksSuccess);
        break;
    default:
        break;
    }
}

void QZOptionalStocksManager::groupChangeFailed(int requestMsgType, const qz::RequestFailure &failure)
{
    // Only the add into a full watchlist tells the member; the path logged
    // the rest.
    const bool full = failure.kind == qz::RequestFailure::Kind::Refused && failure.code == kCodeWatchlistFull;
    // Deletes, moves and sorts come through here as well; for them even the full-list code shows
    // nothing.
    if (full && (requestMsgType == OptStockGroupStocksAddRequestMsgType || requestMsgType == OptStockAddRequestMsgType))
        QZMainWindowHook::showBMPAlertWindow(QString::fromUtf8(kWatchlistFullText));
}

// ---- The single list --------------------------------------------------------------------

void QZOptionalStocksManager::addStcokRequest(const QZStockItem &item)
{
    // Marks a change as under way from the moment of sending; pbOptStockUpdateCallback puts the
    // distant past back once the server took it.
    m_lastModifiedDate = QZClock::shared()->now();
    OptStockAddRequest request;
    // All three values go into one arg call, which fills the places in a single pass. Chained
    // calls would substitute again inside a name that itself contains "%2".
    request.set_addstocks(
        QStringLiteral("%1|%2|%3").arg(item.securityCode(), item.name(), item.dataType()).toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.onFailure = [this](const qz::RequestFailure &failure) {
        groupChangeFailed(OptStockAddRequestMsgType, failure);
    };
    qz::Request::send<google::protobuf::Empty>(
        this, qz::Request::Connection::Platform, OptStockAddRequestMsgType, &request,
        [this, item](const google::protobuf::Empty &) { pbOptStockUpdateCallback(OptStockAddRequestMsgType, item); },
        options);
}

void QZOptionalStocksManager::removeStcokRequest(const QZStockItem &item)
{
    m_lastModifiedDate = QZClock::shared()->now();
    OptStockDelRequest request;
    request.set_deletecodes(QStringLiteral("%1|%2").arg(item.securityCode(), item.dataType()).toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    // No failure handler, unlike the add: the one failure the member is told of is a full list,
    // which a removal cannot meet.
    qz::Request::send<google::protobuf::Empty>(
        this, qz::Request::Connection::Platform, OptStockDelRequestMsgType, &request,
        [this, item](const google::protobuf::Empty &) { pbOptStockUpdateCallback(OptStockDelRequestMsgType, item); },
        options);
}

void QZOptionalStocksManager::pbOptStockUpdateCallback(int requestMsgType, const QZStockItem &item)
{
    m_lastModifiedDate = distantPast();
    // Told only once the server took the change, then the groups are asked
    // again so the lists show it. The held whole list takes the change
    // first, so that a screen reading the watchlist on the notice (the mini
    // window's ticker) reads it changed.
    queryGroupStocks();
    if (OptionalGroup *all = m_listDictM.allGroup()) {
        // The old entry goes first for both kinds of change. With A, B, C held, adding B gives B,
        // A, C without a duplicate, and removing B gives A, C.
        all->stocks.removeIf(
            [&item](const QZStockItem &s) { return s.securityCode() == item.securityCode(); });
        if (requestMsgType == OptStockAddRequestMsgType)
            all->stocks.prepend(item);
        groupsChanged();
    }
    if (requestMsgType == OptStockAddRequestMsgType)
        managerPostDefault(kAddZXStockSuccessNotification, kAddZXStockModelKey, item);
    else
        managerPostDefault(kRemoveZXStockSuccessNotification, kRemoveZXStockModelKey, item);
    // Last, after the notice: its answer replaces the entry placed by hand above with the server's
    // own list.
    requestZXStockList();
}

void QZOptionalStocksManager::updataScoktList(const QString &allStock)
{
    OptStockSaveRequest request;
    request.set_allstock(allStock.toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    // The held copy is not touched, and the empty handler means a taken save brings neither a
    // notice nor a new query.
    qz::Request::send<google::protobuf::Empty>(this, qz::Request::Connection::Platform,
                                               OptStockSaveRequestMsgType, &request,
                                               [](const google::protobuf::Empty &) {}, options);
}

void QZOptionalStocksManager::addStock(const QZStockItem &item)
{
    if (!QZStockItem::isValid(item))
        return;
    const QList<QZStockItem> stocks = queryAllOptionalStocks();
    // Counts only what the member can see: 205 held with 10 hidden counts as 195 and goes on to
    // the server, whose full-list refusal then shows the same alert through groupChangeFailed.
    if (stocks.size() >= kOptionalLimit) {
        QZMainWindowHook::showBMPAlertWindow(QString::fromUtf8(kWatchlistFullText));
        return;
    }
    if (std::any_of(stocks.cbegin(), stocks.cend(),
                    [&item](const QZStockItem &s) { return s.securityCode() == item.securityCode(); }))
        return;
    // Rebuilt from code, name and data type, so only these three travel on into the request, the
    // held list and the notice.
    addStcokRequest(QZStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType()));
}

void QZOptionalStocksManager::removeStock(const QZStockItem &item)
{
    if (item.securityCode().isNull())
        return;
    const QList<QZStockItem> stocks = queryAllOptionalStocks();
    const auto found = std::find_if(stocks.cbegin(), stocks.cend(),
                                    [&item](const QZStockItem &s) { return s.securityCode() == item.securityCode(); });
    // The held entry is sent, not the caller's, so the data type in the request is the one the
    // list has. A stock hidden by the filter is not found and sends nothing.
    if (found != stocks.cend())
        removeStcokRequest(*found);
}

// ---- The group dialogs ------------------------------------------------------------------

QList<QZOptionalGroupOperateModel> QZOptionalStocksManager::configGroupData(
    qint64 type, const std::optional<QZStockItem> &stock) const
{
    QList<QZOptionalGroupOperateModel> rows;
    if (type != 0 && type != 1)
        return rows;
    const QString wholeList = QString::fromLatin1(kWholeListGroupId);
    // The whole-list row comes first and ticked in both dialogs. Its id "-1" belongs to no real
    // group; it is how the request builder recognises the row.
    if (type == 0)
        rows.append({QStringLiteral("添加自选"), wholeList, QString(), true});
    else
        rows.append({QStringLiteral("删除自选"), wholeList, QString(), true});
    for (const OptionalGroup &group : queryGroupStocks().custom) {
        if (type == 0) {
            rows.append({group.groupName, group.groupId, group.groupOrderNum, false});
            continue;
        }
        // Without a stock this is false for every group, so the delete dialog then shows the
        // whole-list row alone. Groups are matched by code only; the data type plays no part.
        const bool holds = stock && std::any_of(group.stocks.cbegin(), group.stocks.cend(),
                                                [&stock](const QZStockItem &s) {
                                                    return s.securityCode() == stock->securityCode();
                                                });
        if (holds)
            rows.append({group.groupName, group.groupId, group.groupOrderNum, true});
    }
    return rows;
}

void QZOptionalStocksManager::popOptionalGroupWindowWithStock(const QZStockItem &item, qint64 type) const
{
    // The dialog is a screen above this layer: the main window hosts it.
    QZMainWindowHook::popOptionalGroupWindowWithStock(item, type);
}
