#pragma once

#include "session/member/QZOptionalGroupDict.h"
#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/QZStockItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <optional>

class QZSocketManager;
class MemberOptStockGroup;
class OptStockGroupSortRequest;
class OptStockGroupStocksAddRequest;
class OptStockGroupStocksBatchMoveRequest;
class OptStockGroupStocksDelRequest;
class OptStockGroupStocksSortRequest;
namespace google::protobuf {
class Message;
}
namespace qz {
struct RequestFailure;
}

// The signed-in member's watchlist: the server's last copy of the member's
// groups, kept in step with the server and in two archives of the member's
// folder. Every screen that shows or edits the watchlist asks it. UserModel
// makes one and keeps it for the whole run. Main thread only.
//
// The copy in memory belongs to the member it was read or answered for: a
// read for another member, and sign-out, start from nothing.
class QZOptionalStocksManager : public QObject
{
    Q_OBJECT

public:
    // Posted on the socket notification centre, no object.
    static constexpr const char *kQueryOptionalGroupSuccess = "KQZNotificationQueryOptionalGroupSuccess";
    static constexpr const char *kAddStockToGroupSuccess = "KQZNotificationAddStockToGroupSuccess";
    static constexpr const char *kDeleteStockFromGroupSuccess =
        "KQZNotificationDeleteStockFromGroupSuccess";
    static constexpr const char *kMoveStockToAnotherGroupSuccess =
        "KQZNotificationMoveStockToAnotherGroupSuccess";
    static constexpr const char *kSortGroupStocksSuccess = "KQZNotificationSortGroupStocksSuccess";
    // Posted by whoever adds, deletes or renames a group.
    static constexpr const char *kUpdateGroupCountSuccess = "KQZNotificationUpdateGroupCountSuccess";
    // Posted on the default notification centre, no object, once the server
    // took a single-list add or remove; userInfo holds the security.
    static constexpr const char *kAddZXStockSuccessNotification = "KQZNotificationAddZXStockSuccess";
    static constexpr const char *kAddZXStockModelKey = "addModel";
    static constexpr const char *kRemoveZXStockSuccessNotification = "KQZNotificationRemoveZXStockSuccess";
    static constexpr const char *kRemoveZXStockModelKey = "removeModel";

    static constexpr const char *kOptionalArchiveName = "QZOptionalStockStorage.archive";
    static constexpr const char *kSystemGroupArchiveName = "QZOptionalStockSystemGroupStorage.archive";
    // Most securities the all group takes.
    static constexpr int kOptionalLimit = 200;
    static constexpr qint32 kCodeWatchlistFull = 10000;
    static constexpr const char *kWatchlistFullText =
        "自选列表中的自选数量不能超过200只，请“瘦身”后再添加。";
    // The group id that stands for the whole watchlist in the dialogs.
    static constexpr const char *kWholeListGroupId = "-1";

    explicit QZOptionalStocksManager(QObject *parent = nullptr);
    ~QZOptionalStocksManager() override;

    // ---- Reading ------------------------------------------------------------------

    // The groups, loaded from the member's group archive while memory holds
    // none; empty when there are none. Valid until the next change.
    const qz::OptionalGroupDict &queryGroupStocks() const;
    // The all group's securities less those of no known market or kind and
    // the A-shares the member may not see; a copy, the held list keeps them.
    QList<QZStockItem> queryAllOptionalStocks() const;
    QList<QZStockItem> itemQueryOptional() const { return queryAllOptionalStocks(); }
    // Whether the all-group read holds the code; false for a null code
    // (isExist) or an empty one too (codeIsExist).
    bool isExist(const QString &securityCode) const;
    bool codeIsExist(const QString &securityCode) const;
    // Whether queryAllOptionalStocks holds the code. Asked for every drawn
    // cell, so it reads a set of the codes kept in memory and made again
    // only after the groups, the member or the A-share right changed.
    bool holdsCode(const QString &securityCode) const;
    // The securities of the first user group of the id; empty without one.
    QList<QZStockItem> queryCustomGroupStocksWithTag(const QString &groupId) const;
    static QList<QZStockItem> getCustomArr(const qz::OptionalGroupDict &dict, const QString &groupId);
    // "全部", "港股", "美股" or "沪深" for that system group's id, else null.
    QString getSystemGroupNameByGroupId(const QString &groupId) const;
    // The system groups archived in the member's folder, name to group id,
    // read anew on each call; empty when the file is missing, damaged or
    // holds no map.
    QVariantMap getSystemGroupDictFromUserPath() const;
    // The system groups the server has sent this member, name to id.
    const QVariantMap &systemDict() const;

    // ---- Local edits (memory only) ----------------------------------------------

    void saveOptionalStocks(const qz::OptionalGroupDict &dict);
    void addNewGroup(const MemberOptStockGroup &group);
    // User groups only; an unknown id changes nothing.
    void deleteGroupBy(const QString &groupId);
    void modifyGroupName(const QString &name, const QString &groupId);
    // Swaps the order numbers of the groups at the two places of the list of
    // every group sorted by order number; places past the end change nothing.
    void moveGroupArrMFromIndex(qsizetype fromIndex, qsizetype toIndex);
    // Takes the groups' order numbers from a group reorder request (141) as
    // the strip sends it, so the manager keeps the server's order after a
    // move over several places.
    void setGroupOrderFromSortRequest(const OptStockGroupSortRequest &request);

    // ---- Files ----------------------------------------------------------------------

    // Writes the groups (as loaded) and the system map to the member's
    // files. A failed write is logged and tried again on the next call.
    void archiveOptionalStocks();
    // Forgets every group and writes the now empty groups; the system map
    // stays.
    void clearOptionalStocks();
    // Sign-out: forgets the groups and the system map in memory, so the next
    // member sees none of them. The files stay.
    void clearOptional();
    static QString optionalArchivePath();
    static QString systemGroupArchivePath();

    // ---- Server requests ----------------------------------------------------------

    // The group query (138); only the latest one's answer is taken. A
    // caller that must go on without an answer (no connection, a refusal, a
    // time-out) names what to do then; the held groups stay as they are.
    void requestZXStockList(std::function<void()> onNoAnswer = nullptr);
    void newQueryOptStockGroups(std::function<void()> onNoAnswer = nullptr);
    // 143, 144, 149 and 152 as their callers filled them.
    void addStockToGroupRequest(const OptStockGroupStocksAddRequest &request);
    void deleteStockFromGroupRequest(const OptStockGroupStocksDelRequest &request);
    void groupStocksSortRequest(const OptStockGroupStocksSortRequest &request);
    // A stocks sort the server took, sent by a list of its own: the held
    // order becomes it (no query brings it back).
    void stocksSortTaken(const OptStockGroupStocksSortRequest &request);
    void moveStockToAnotherGroupRequest(const OptStockGroupStocksBatchMoveRequest &request);

    // ---- The single list (the all group) ---------------------------------------

    // Request 3 ("code|name|dataType") or 2 ("code|dataType"). Once the server
    // took it the notification goes and the groups are asked again; a full
    // watchlist shows the main window's alert.
    void addStcokRequest(const QZStockItem &item);
    void removeStcokRequest(const QZStockItem &item);
    // Request 1 with the text as the all group's new order.
    void updataScoktList(const QString &allStock);
    // Does nothing: the order goes to the server with updataScoktList.
    void saveDataArray(const QList<QZStockItem> &items) { (void)items; }
    // An invalid or present security does nothing; a full all group (200,
    // counted after the filter) shows the alert and sends nothing.
    void addStock(const QZStockItem &item);
    // A security the all group does not hold sends nothing.
    void removeStock(const QZStockItem &item);
    // The A-share filter runs on every read, so a right change needs nothing.
    void noticeHqPeremissionChanged() {}

    // ---- The group dialogs ----------------------------------------------------------

    // The rows of the add (0: "添加自选" ticked, then every user group) or
    // delete (1: "删除自选" ticked, then the user groups holding the code,
    // ticked) dialog; other types give none.
    QList<QZOptionalGroupOperateModel> configGroupData(qint64 type,
                                                       const std::optional<QZStockItem> &stock) const;
    // The group dialog for the security above the main window: type 0 adds
    // it to groups, 1 removes it from them.
    void popOptionalGroupWindowWithStock(const QZStockItem &item, qint64 type) const;

    // When the last add or remove was sent; the distant past once the server
    // took it, and at creation.
    QDateTime lastModifiedDate() const { return m_lastModifiedDate; }
    void setLastModifiedDate(const QDateTime &date) { m_lastModifiedDate = date; }
    // 0001-01-01 00:00 UTC.
    static QDateTime distantPast();

    // The connections the requests leave on; the program's when not set.
    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }

private:
    void bindToCurrentMember() const;
    // Every change of the held groups drops the code set.
    void groupsChanged() const { m_allCodes.reset(); }
    void groupOptionalListCallBack(const class OptStockGroupQueryResponse &answer);
    // taken runs once the server took the change, before its notice.
    void sendGroupChange(int requestMsgType, const google::protobuf::Message &message,
                         std::function<void()> taken = {});
    void pbGroupStocksUpdateCallback(int requestMsgType, bool success);
    void groupChangeFailed(int requestMsgType, const qz::RequestFailure &failure);
    void pbOptStockUpdateCallback(int requestMsgType, const QZStockItem &item);

    mutable qz::OptionalGroupDict m_listDictM;
    // The codes of queryAllOptionalStocks, with the A-share right they were
    // filtered by; none until asked after a change.
    mutable std::optional<QSet<QString>> m_allCodes;
    mutable bool m_allCodesSupportAStock = false;
    mutable QVariantMap m_systemDictM;
    // The member the memory belongs to; null before the first read.
    mutable QString m_folder;
    QDateTime m_lastModifiedDate;
    QZSocketManager *m_sockets = nullptr;
};
