#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxStore;
struct SandboxMember;

// The platform server's watchlist groups, one store per member (qzNo), kept
// while the sandbox runs, so a new sign-in sees the member's copy. Every
// member has the four system groups ("全部" index "0", "港股" "1", "美股"
// "2", "沪深" "3"; the market groups are the all group's securities of
// their market) and up to kUserGroupLimit groups of its own, ids above 3.
// Demo members start with a few groups of the universe's securities: Hong
// Kong, US and A-share stocks, the Hang Seng index and a US concept block.
//
// Requests: 138 (query), 139 to 142 (group add, delete, reorder, rename),
// 143, 144, 149, 152 (securities of groups), 150, 151 (one group's
// securities), and the single list's 1 (order), 2 (remove) and 3 (add),
// which act on the all group. A child of its broker; main thread only.
class SandboxWatchlist : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLimit = 200;
    static constexpr int kUserGroupLimit = 10;
    // A full watchlist, or a group too many.
    static constexpr qint32 kCodeWatchlistFull = 10000;
    static constexpr qint32 kCodeDuplicateName = 20031;
    static constexpr qint32 kSaveRequest = 1;
    static constexpr qint32 kDeleteRequest = 2;
    static constexpr qint32 kAddRequest = 3;
    static constexpr qint32 kGroupQueryRequest = 138;
    static constexpr qint32 kGroupAddRequest = 139;
    static constexpr qint32 kGroupDeleteRequest = 140;
    static constexpr qint32 kGroupSortRequest = 141;
    static constexpr qint32 kGroupRenameRequest = 142;
    static constexpr qint32 kStocksAddRequest = 143;
    static constexpr qint32 kStocksDeleteRequest = 144;
    static constexpr qint32 kStocksSortRequest = 149;
    static constexpr qint32 kGroupStocksRequest = 150;
    static constexpr qint32 kSystemGroupStocksRequest = 151;
    static constexpr qint32 kStocksMoveRequest = 152;
    static constexpr int kGroupQueryResponse = 118;
    static constexpr int kGroupAddResponse = 119;
    static constexpr int kGroupStocksResponse = 122;
    static constexpr int kBoolResponse = 56;
    static constexpr const char *kAllGroupId = "0";

    struct Entry
    {
        QString securityCode;
        QString name;
        QString dataType;
        bool operator==(const Entry &) const = default;
    };
    // A user group; the all group is one too, of id kAllGroupId.
    struct Group
    {
        QString id;
        QString name;
        int orderNum = 0;
        QList<Entry> stocks; // in list order; the order numbers count from 1
    };

    static SandboxWatchlist *install(SandboxBroker *broker);
    static SandboxWatchlist *of(const SandboxBroker *broker);

    ~SandboxWatchlist() override;

    // The member's all group, and its user groups (seeded on first use).
    QList<Entry> stocks(const QString &qzNo);
    void setStocks(const QString &qzNo, const QList<Entry> &entries);
    QList<Group> userGroups(const QString &qzNo);
    void setUserGroups(const QString &qzNo, const QList<Group> &groups);
    // Forgets every store; the next use seeds again.
    void clear()
    {
        m_members.clear();
        changed();
    }

    void answer(int requestMsgType, const PBRequest &request, PBResponse *response);

private:
    explicit SandboxWatchlist(SandboxBroker *broker);
    void installHandlers();
    // Starts from what the store kept and keeps every later change there.
    void keepIn(SandboxStore *store);
    void changed() const;

    struct Store
    {
        Group all;
        int allOrderNum = 1;
        // The Hong Kong, US and A-share groups' places among the tabs; 0
        // for one never moved, which stands after the all group.
        std::array<int, 3> marketOrderNums{};
        QList<Group> groups;
    };
    Store &store(const QString &qzNo);
    Store seeded() const;

    void answerQuery(Store &store, PBResponse *response) const;
    void answerGroupAdd(Store &store, const PBRequest &request, PBResponse *response);
    void answerGroupDelete(Store &store, const PBRequest &request, PBResponse *response);
    void answerGroupSort(Store &store, const PBRequest &request, PBResponse *response);
    void answerGroupRename(Store &store, const PBRequest &request, PBResponse *response);
    void answerStocksAdd(Store &store, const PBRequest &request, PBResponse *response);
    void answerStocksDelete(Store &store, const PBRequest &request, PBResponse *response);
    void answerStocksSort(Store &store, const PBRequest &request, PBResponse *response);
    void answerGroupStocks(Store &store, int requestMsgType, const PBRequest &request, PBResponse *response) const;
    void answerStocksMove(Store &store, const PBRequest &request, PBResponse *response);
    void answerSave(Store &store, const PBRequest &request, PBResponse *response);
    void answerAdd(Store &store, const PBRequest &request, PBResponse *response);
    void answerDelete(Store &store, const PBRequest &request, PBResponse *response);

    QPointer<SandboxBroker> m_broker;
    QHash<QString, Store> m_members;
};
