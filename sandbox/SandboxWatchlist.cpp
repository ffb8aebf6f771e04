/*
 * Keeps each member's watchlist in memory, one all-list plus up to a limited number of user
 * groups, and answers the platform requests that read or edit it. A request passes from the
 * broker's handler to answer(), which finds the session's member, picks that member's store and
 * hands both to one answer method. Market groups are not stored: they are filtered from the
 * all-list on demand, so an edit to that list shows in them too. Stock texts are parsed in full
 * before anything is changed, so a malformed one leaves the store as it was. Kept records are
 * loaded before the handlers are installed, and the store is told of changes after each request.
 */
#include "sandbox/SandboxWatchlist.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRecordFields.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

using Entry = SandboxWatchlist::Entry;
using Group = SandboxWatchlist::Group;

// The position is the system group's id: 0 for the all group, 1 to 3 for the markets. For the
// markets it is also the first digit of their securities' data-type codes, so the order here must
// not change.
const char *const kSandboxSystemNames[] = {"全部", "港股", "美股", "沪深"};

// Five decimal digits, as every data-type code is written.
bool sandboxWatchlistIsDataType(const QString &text)
{
    // The plain range test takes ASCII digits only; QChar::isDigit would let digits of other
    // scripts through.
    return text.size() == 5 &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The entries of a ";"-joined text, each of at least `fields` "|"-joined
// parts, none empty, part `typeAt` a data-type code; nothing when any entry
// is malformed. A ";" after the last entry is allowed.
std::optional<QList<QStringList>> sandboxWatchlistParse(const std::string &text, int fields, int typeAt)
{
    QString all = QString::fromStdString(text);
    // Only one closing separator is dropped. A text ending in ";;" still yields an empty last
    // entry, which fails the count below.
    if (all.endsWith(QLatin1Char(';')))
        all.chop(1);
    // An empty text or a lone ";" counts as malformed, so a caller for whom the list is optional
    // has to test for empty first, as answerGroupAdd does.
    if (all.isEmpty())
        return std::nullopt;
    QList<QStringList> entries;
    for (const QString &entry : all.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        // The count must match exactly: with three fields, "A.HK|Foo|10003" passes and
        // "A.HK|Foo|10003|1" rejects the whole text. The size is tested first, so at(typeAt) stays
        // in range. A name containing "|" or ";" cannot be carried.
        if (parts.size() != fields ||
            std::any_of(parts.cbegin(), parts.cend(), [](const QString &p) { return p.isEmpty(); }) ||
            !sandboxWatchlistIsDataType(parts.at(typeAt)))
            return std::nullopt;
        entries.append(parts);
    }
    return entries;
}

// Sets code and text but no payload. It serves refusals, and also the successes of the save, add
// and delete requests on the whole watchlist.
void sandboxWatchlistAnswer(PBResponse *response, qint32 code, const QString &message)
{
    response->set_responsecode(code);
    response->set_responsemsg(message.toStdString());
    response->set_responsemsgtype(CommonResponseMsgType);
}

// The success answer of the group requests that return no data: unlike the plain answer it packs a
// boolean message, and the message type must name that payload.
void sandboxWatchlistOk(PBResponse *response)
{
    CommonBoolResponse answer;
    answer.set_success(true);
    response->set_responsecode(SandboxBroker::kCodeOk);
    response->set_responsemsg("成功");
    response->set_responsemsgtype(ResponseMsgType(SandboxWatchlist::kBoolResponse));
    response->mutable_payload()->PackFrom(answer);
}

// The field name goes into the text through QLatin1String, so it has to be plain ASCII.
void sandboxWatchlistBadParameters(PBResponse *response, const char *field)
{
    sandboxWatchlistAnswer(response, SandboxBroker::kCodeBadParameters,
                           QStringLiteral("参数错误：%1").arg(QLatin1String(field)));
}

// The security code alone identifies an entry; a different name or data type does not make it
// another one.
bool sandboxWatchlistHolds(const QList<Entry> &list, const QString &code)
{
    return std::any_of(list.cbegin(), list.cend(), [&code](const Entry &e) { return e.securityCode == code; });
}

// Adds at the head what the list lacks; true when something was added.
bool sandboxWatchlistPrepend(QList<Entry> &list, const QList<Entry> &entries)
{
    // New entries are gathered apart so that they keep the order given and repeats within the
    // request are dropped. A list [C] given [A, B, A, C] becomes [A, B, C]; C keeps its place
    // because it was already held.
    QList<Entry> fresh;
    for (const Entry &e : entries) {
        if (!sandboxWatchlistHolds(list, e.securityCode) && !sandboxWatchlistHolds(fresh, e.securityCode))
            fresh.append(e);
    }
    list = fresh + list;
    return !fresh.isEmpty();
}

// Adds the entries at the head of every group the request names.
template <typename Ids>
void sandboxWatchlistPrependToGroups(QList<Group> &groups, const Ids &ids, const QList<Entry> &entries)
{
    // An id that matches no group is passed over silently, and a group that already holds a
    // security keeps it where it stands.
    for (const std::string &raw : ids) {
        const QString id = QString::fromStdString(raw);
        for (Group &g : groups) {
            if (g.id == id)
                sandboxWatchlistPrepend(g.stocks, entries);
        }
    }
}

// Counts what sandboxWatchlistPrepend would add, without adding it, so a limit can be checked
// before any change. The set counts a repeated code once: a list [A] given [A, B, B] lacks one.
qsizetype sandboxWatchlistMissing(const QList<Entry> &list, const QList<Entry> &entries)
{
    QSet<QString> codes;
    for (const Entry &e : entries) {
        if (!sandboxWatchlistHolds(list, e.securityCode))
            codes.insert(e.securityCode);
    }
    return codes.size();
}

// Named entries first in the given order, the others after them in theirs.
QList<Entry> sandboxWatchlistReorder(const QList<Entry> &list, const QStringList &codes)
{
    // A list [A, B, C, D] with codes [C, X, A] becomes [C, A, B, D].
    QList<Entry> ordered;
    for (const QString &code : codes) {
        const auto found = std::find_if(list.cbegin(), list.cend(),
                                        [&code](const Entry &e) { return e.securityCode == code; });
        // Codes the list lacks are skipped, and a code named twice is taken at its first mention.
        if (found != list.cend() && !sandboxWatchlistHolds(ordered, code))
            ordered.append(*found);
    }
    // The unnamed entries follow, so a client that sends a partial or outdated list reorders but
    // does not lose securities.
    for (const Entry &e : list) {
        if (!sandboxWatchlistHolds(ordered, e.securityCode))
            ordered.append(e);
    }
    return ordered;
}

// The named entries in the given order in the places they held, the others
// in theirs: a market group's order is its stocks' among the all group's.
QList<Entry> sandboxWatchlistReorderInPlace(const QList<Entry> &list, const QStringList &codes)
{
    // Takes the named entries out with their positions, sorts them and puts them back into the
    // same positions. A list [H1, U1, H2, U2] with codes [U2, U1] gives places 1 and 3 and the
    // result [H1, U2, H2, U1].
    QList<Entry> named;
    QList<qsizetype> places;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (codes.contains(list.at(i).securityCode)) {
            named.append(list.at(i));
            places.append(i);
        }
    }
    // Each code must stand in the list only once: the reordering drops repeats, and named has to
    // stay as long as places for the loop below.
    named = sandboxWatchlistReorder(named, codes);
    QList<Entry> ordered = list;
    for (qsizetype k = 0; k < places.size(); ++k)
        ordered[places.at(k)] = named.at(k);
    return ordered;
}

// Reads code, name and data type by position, so the text must have been parsed with three fields
// and the type at index 2.
QList<Entry> sandboxWatchlistEntries(const QList<QStringList> &parsed)
{
    QList<Entry> entries;
    for (const QStringList &parts : parsed)
        entries.append({parts.at(0), parts.at(1), parts.at(2)});
    return entries;
}

// Writes a group into its message form. The systemIndex argument is used only when system is true;
// for a user group that field stays unset.
void sandboxWatchlistFill(MemberOptStockGroup *out, const Group &group, bool system, int systemIndex)
{
    out->set_id(group.id.toStdString());
    out->set_groupname(group.name.toStdString());
    out->set_issystem(system ? "1" : "0");
    out->set_ordernum(group.orderNum);
    if (system)
        out->set_systemgroupindex(std::to_string(systemIndex));
    out->set_stocknum(int(group.stocks.size()));
    // Positions sent to the client count from 1 and come from the list order; an entry stores no
    // position of its own.
    int position = 1;
    for (const Entry &e : group.stocks) {
        MemberOptionalStock *stock = out->add_optionstocks();
        stock->set_securitycode(e.securityCode.toStdString());
        stock->set_name(e.name.toStdString());
        stock->set_datatype(e.dataType.toStdString());
        stock->set_ordernum(position++);
    }
}

} // namespace

// Names the fields once for whichever io is passed in. The strings are the names the values are
// kept under, so changing one cuts the link to records already written.
template <class Io> void recordFields(Io &io, SandboxWatchlist::Entry &e)
{
    io("securityCode", e.securityCode);
    io("name", e.name);
    io("dataType", e.dataType);
}

// The stocks are entries themselves, so this relies on the Entry overload above.
template <class Io> void recordFields(Io &io, SandboxWatchlist::Group &g)
{
    io("id", g.id);
    io("name", g.name);
    io("orderNum", g.orderNum);
    io("stocks", g.stocks);
}

namespace {
// Loading, registering and touching must all use this same name, or changes would be reported for
// a kind nobody registered.
constexpr const char *kWatchlistKind = "watchlist";
} // namespace

void SandboxWatchlist::keepIn(SandboxStore *store)
{
    // Without a store the watchlists live in memory only.
    if (!store)
        return;
    // One record per member, keyed by the member's qzNo. Members loaded here are found by store()
    // later and so are not seeded again.
    for (const auto &[qzNo, value] : store->records(QLatin1String(kWatchlistKind))) {
        const QJsonObject kept = value.toObject();
        Store s;
        SandboxRecordFields::read(kept.value(QLatin1String("all")), &s.all);
        SandboxRecordFields::read(kept.value(QLatin1String("allOrderNum")), &s.allOrderNum);
        SandboxRecordFields::read(kept.value(QLatin1String("marketOrderNums")), &s.marketOrderNums);
        SandboxRecordFields::read(kept.value(QLatin1String("groups")), &s.groups);
        m_members.insert(qzNo, s);
    }
    // Registered after the loading loop. The callback builds the records of all members from
    // m_members each time it is called, so an edit needs no record of its own.
    store->addKind(QLatin1String(kWatchlistKind), SandboxStore::Snapshot::Whole, this, [this] {
        SandboxStore::Records out;
        for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
            out.append(
                {it.key(), QJsonObject{
                               {QLatin1String("all"), SandboxRecordFields::value(it->all)},
                               {QLatin1String("allOrderNum"), it->allOrderNum},
                               {QLatin1String("marketOrderNums"),
                                SandboxRecordFields::value(it->marketOrderNums)},
                               {QLatin1String("groups"), SandboxRecordFields::value(it->groups)},
                           }});
        }
        return out;
    });
}

// The setters and the request handler call this; the answer methods do not, so new code that edits
// a store by another path has to call it itself.
void SandboxWatchlist::changed() const
{
    SandboxStore::touch(m_broker, QLatin1String(kWatchlistKind));
}

SandboxWatchlist *SandboxWatchlist::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    // A second call returns the instance already there, so the handlers are not registered twice.
    SandboxWatchlist *watchlist = of(broker);
    if (!watchlist) {
        watchlist = new SandboxWatchlist(broker);
        // Kept records come in before requests can: a request served earlier would seed a new list
        // for a member who already has one.
        watchlist->keepIn(SandboxStore::of(broker));
        watchlist->installHandlers();
    }
    return watchlist;
}

// The instance is found as a direct child of the broker, so the constructor's parent argument is
// what makes it findable.
SandboxWatchlist *SandboxWatchlist::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxWatchlist *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The broker is the QObject parent and deletes this object with itself.
SandboxWatchlist::SandboxWatchlist(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

SandboxWatchlist::~SandboxWatchlist() = default;

SandboxWatchlist::Store SandboxWatchlist::seeded() const
{
    // The starting watchlist of a member seen for the first time. Without a broker it is just the
    // empty all group.
    Store seed;
    seed.all = {QString::fromLatin1(kAllGroupId), QString::fromUtf8(kSandboxSystemNames[0]), 1, {}};
    if (!m_broker)
        return seed;
    // A few of the hand-written securities of each market: two Hong Kong
    // stocks, two US ones and one A-share.
    const QList<SandboxSecurity> securities = m_broker->market().securities();
    // Indexed by market digit; slot 0 is unused. Each pick lowers its market's count, and a market
    // at 0 is skipped.
    int wanted[4] = {0, 2, 2, 1};
    QList<Entry> hk;
    QList<Entry> us;
    // From the end of the hand-written list, away from the best-known names.
    for (int i = std::min<int>(m_broker->market().builtInCount(), int(securities.size())) - 1; i >= 0; --i) {
        const SandboxSecurity &s = securities.at(i);
        const int market = s.marketDigit();
        if (market < 1 || market > 3 || s.isIndex() || wanted[market] == 0)
            continue;
        --wanted[market];
        const Entry e{s.securityCode, s.name, s.dataType};
        seed.all.stocks.append(e);
        (market == 1 ? hk : us).append(e);
    }
    // An index and a block after the stocks, so the lists that keep to one
    // market or to stocks show what they leave out.
    if (const SandboxSecurity *index = m_broker->market().security(QStringLiteral("HSI.HK")))
        seed.all.stocks.append({index->securityCode, index->name, index->dataType});
    for (const SandboxSecurity &s : securities) {
        if (s.dataType == QLatin1String("20007")) {
            seed.all.stocks.append({s.securityCode, s.name, s.dataType});
            break;
        }
    }
    // Ids 4 and 5 follow the system groups' 0 to 3. With the all group at order 1 the markets
    // default to 2, 3 and 4, so these take 5 and 6. mid() gives an empty list when too few stocks
    // were found.
    seed.groups.append({QStringLiteral("4"), QStringLiteral("科技"), 5, hk.mid(0, 1) + us.mid(0, 1)});
    seed.groups.append({QStringLiteral("5"), QStringLiteral("长线"), 6, hk.mid(1, 1)});
    return seed;
}

// Seeds on first use, so even a mere read can insert a member; that is why the getters below are
// not const. The reference points into m_members and is meant for use within one call.
SandboxWatchlist::Store &SandboxWatchlist::store(const QString &qzNo)
{
    auto found = m_members.find(qzNo);
    if (found == m_members.end())
        found = m_members.insert(qzNo, seeded());
    return *found;
}

QList<Entry> SandboxWatchlist::stocks(const QString &qzNo)
{
    return store(qzNo).all.stocks;
}

// Stores the list as given, without the limit, duplicate and data-type checks the add requests
// make. The caller must supply unique codes and non-empty data types, on which the market groups
// and the in-place reordering rely.
void SandboxWatchlist::setStocks(const QString &qzNo, const QList<Entry> &entries)
{
    store(qzNo).all.stocks = entries;
    changed();
}

QList<Group> SandboxWatchlist::userGroups(const QString &qzNo)
{
    return store(qzNo).groups;
}

// Replaces the groups without checking names, ids or their number, and leaves the all-list as it
// is.
void SandboxWatchlist::setUserGroups(const QString &qzNo, const QList<Group> &groups)
{
    store(qzNo).groups = groups;
    changed();
}

void SandboxWatchlist::installHandlers()
{
    // The handlers are held by the broker and could be called after this object is gone; the
    // QPointer is then null and they return.
    QPointer<SandboxWatchlist> self(this);
    for (int number : {kSaveRequest, kDeleteRequest, kAddRequest, kGroupQueryRequest, kGroupAddRequest,
                       kGroupDeleteRequest, kGroupSortRequest, kGroupRenameRequest, kStocksAddRequest,
                       kStocksDeleteRequest, kStocksSortRequest, kGroupStocksRequest,
                       kSystemGroupStocksRequest, kStocksMoveRequest}) {
        // The captured number tells the shared answer() which request came in. A new request needs
        // an entry in this list and a case in the switch there; with the list entry alone it is
        // answered as a bad parameter.
        m_broker->setRequestHandler(
            SandboxChannel::Platform, number,
            [self, number](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                if (!self)
                    return;
                self->answer(number, request, response);
                // Even a query seeds a first store, kept as it is seen.
                self->changed();
            });
    }
}

void SandboxWatchlist::answer(int requestMsgType, const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member =
        SandboxMembers::sessionMember(SandboxMembers::of(m_broker), request, response);
    // Without a member no store is touched or seeded; the response was already handed to
    // sessionMember above.
    if (!member)
        return;
    Store &s = store(member->qzNo);
    switch (requestMsgType) {
    case kSaveRequest: return answerSave(s, request, response);
    case kDeleteRequest: return answerDelete(s, request, response);
    case kAddRequest: return answerAdd(s, request, response);
    case kGroupQueryRequest: return answerQuery(s, response);
    case kGroupAddRequest: return answerGroupAdd(s, request, response);
    case kGroupDeleteRequest: return answerGroupDelete(s, request, response);
    case kGroupSortRequest: return answerGroupSort(s, request, response);
    case kGroupRenameRequest: return answerGroupRename(s, request, response);
    case kStocksAddRequest: return answerStocksAdd(s, request, response);
    case kStocksDeleteRequest: return answerStocksDelete(s, request, response);
    case kStocksSortRequest: return answerStocksSort(s, request, response);
    case kGroupStocksRequest:
    case kSystemGroupStocksRequest: return answerGroupStocks(s, requestMsgType, request, response);
    case kStocksMoveRequest: return answerStocksMove(s, request, response);
    default: return sandboxWatchlistBadParameters(response, "requestMsgType");
    }
}

namespace {

// The system group of an index: the all group, or its securities of one
// market under the market group's id and name.
Group sandboxWatchlistSystemGroup(const Group &all, int allOrderNum,
                                  const std::array<int, 3> &marketOrderNums, int index)
{
    // Works on a copy, so the filtering below does not touch the stored all-list.
    Group group = all;
    group.id = QString::number(index);
    group.name = QString::fromUtf8(kSandboxSystemNames[index]);
    // A market's number counts once it is above 0; otherwise the market follows the all group by
    // its index. With the all group at 1 and market numbers {0, 0, 7} the markets get 2, 3 and 7.
    group.orderNum = index == 0                               ? allOrderNum
                     : marketOrderNums[size_t(index - 1)] > 0 ? marketOrderNums[size_t(index - 1)]
                                                              : allOrderNum + index;
    // The first digit of the data type is the market: "20007" belongs to index 2. at(0) needs a
    // non-empty type, which parsing guarantees for entries from requests.
    if (index > 0)
        group.stocks.removeIf([index](const Entry &e) { return e.dataType.at(0).digitValue() != index; });
    return group;
}

} // namespace

void SandboxWatchlist::answerQuery(Store &s, PBResponse *response) const
{
    OptStockGroupQueryResponse answer;
    // The four system groups come first in index order, whatever their order numbers; a client
    // that wants them mixed with user groups goes by ordernum.
    for (int index = 0; index < 4; ++index)
        sandboxWatchlistFill(
            answer.add_group(),
            sandboxWatchlistSystemGroup(s.all, s.allOrderNum, s.marketOrderNums, index), true,
            index);
    // Sorted on a copy, so the stored order stays; groups with equal numbers keep the order they
    // were created in.
    QList<Group> groups = s.groups;
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.orderNum < b.orderNum; });
    for (const Group &g : groups)
        sandboxWatchlistFill(answer.add_group(), g, false, 0);
    response->set_responsecode(SandboxBroker::kCodeOk);
    response->set_responsemsg("成功");
    response->set_responsemsgtype(ResponseMsgType(kGroupQueryResponse));
    response->mutable_payload()->PackFrom(answer);
}

void SandboxWatchlist::answerGroupAdd(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupAddRequest add;
    if (!request.payload().UnpackTo(&add) || add.name().empty())
        return sandboxWatchlistBadParameters(response, "name");
    const QString name = QString::fromStdString(add.name());
    if (s.groups.size() >= kUserGroupLimit)
        return sandboxWatchlistAnswer(response, kCodeWatchlistFull, QStringLiteral("最多只能创建10个分组"));
    // A new name may match neither a user group nor a system group; the comparison is exact,
    // including case.
    const bool taken = std::any_of(s.groups.cbegin(), s.groups.cend(), [&name](const Group &g) { return g.name == name; }) ||
                       std::any_of(std::begin(kSandboxSystemNames), std::end(kSandboxSystemNames),
                                   [&name](const char *n) { return name == QString::fromUtf8(n); });
    if (taken)
        return sandboxWatchlistAnswer(response, kCodeDuplicateName, QStringLiteral("分组名称已存在"));
    // Starts at the last system id, so the first user group gets 4. The new id is the highest in
    // use plus one; ids 4 and 5 lead to 6, and deleting the highest group frees its id for reuse.
    int id = 3;
    // Starts at the last market's default place and rises to the highest number in use, so the new
    // group sorts last. With the all group at 1, markets {0, 0, 9} and groups at 5 and 6 it goes
    // from 4 to 9, and the group gets 10.
    int order = s.allOrderNum + 3;
    for (const int market : s.marketOrderNums)
        order = std::max(order, market);
    for (const Group &g : s.groups) {
        id = std::max(id, g.id.toInt());
        order = std::max(order, g.orderNum);
    }
    Group group{QString::number(id + 1), name, order + 1, {}};
    // The stocks are optional here, while the parser rejects an empty text, hence the test.
    if (!add.addstocks().empty()) {
        const auto parsed = sandboxWatchlistParse(add.addstocks(), 3, 2);
        if (!parsed)
            return sandboxWatchlistBadParameters(response, "addStocks");
        group.stocks = sandboxWatchlistEntries(*parsed);
        // Keeps the rule that a security in a group is also in the watchlist. The group itself is
        // appended after this, so malformed stocks create no group.
        sandboxWatchlistPrepend(s.all.stocks, group.stocks);
    }
    s.groups.append(group);
    OptStockGroupAddResponse answer;
    sandboxWatchlistFill(answer.mutable_group(), group, false, 0);
    response->set_responsecode(SandboxBroker::kCodeOk);
    response->set_responsemsg("成功");
    response->set_responsemsgtype(ResponseMsgType(kGroupAddResponse));
    response->mutable_payload()->PackFrom(answer);
}

void SandboxWatchlist::answerGroupDelete(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupDelRequest del;
    if (!request.payload().UnpackTo(&del) || del.id().empty())
        return sandboxWatchlistBadParameters(response, "id");
    const QString id = QString::fromStdString(del.id());
    // Only the group goes; its securities stay in the watchlist. System groups are not in
    // s.groups, so their ids match nothing here, and an unknown id still gets a success answer.
    s.groups.removeIf([&id](const Group &g) { return g.id == id; });
    sandboxWatchlistOk(response);
}

void SandboxWatchlist::answerGroupSort(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupSortRequest sort;
    if (!request.payload().UnpackTo(&sort))
        return sandboxWatchlistBadParameters(response, "groupSort");
    // Each pair is applied by itself, and unknown ids are ignored. Groups left out keep their old
    // numbers.
    for (const OrderNumSort &entry : sort.groupsort()) {
        const QString id = QString::fromStdString(entry.id());
        if (id == QLatin1String(kAllGroupId))
            s.allOrderNum = entry.ordernum();
        // Market groups have no stored Group, so their numbers go into an array where id 1 is slot
        // 0. A number of 0 or less brings back the default place.
        for (int index = 1; index <= 3; ++index)
            if (id == QString::number(index))
                s.marketOrderNums[size_t(index - 1)] = entry.ordernum();
        for (Group &g : s.groups) {
            if (g.id == id)
                g.orderNum = entry.ordernum();
        }
    }
    sandboxWatchlistOk(response);
}

void SandboxWatchlist::answerGroupRename(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupUpdateNameRequest rename;
    if (!request.payload().UnpackTo(&rename) || rename.name().empty())
        return sandboxWatchlistBadParameters(response, "name");
    const QString id = QString::fromStdString(rename.id());
    const QString name = QString::fromStdString(rename.name());
    // The group's own id is left out of the test, so renaming a group to its present name
    // succeeds.
    if (std::any_of(s.groups.cbegin(), s.groups.cend(), [&](const Group &g) { return g.name == name && g.id != id; }))
        return sandboxWatchlistAnswer(response, kCodeDuplicateName, QStringLiteral("分组名称已存在"));
    for (Group &g : s.groups) {
        if (g.id == id)
            g.name = name;
    }
    sandboxWatchlistOk(response);
}

void SandboxWatchlist::answerStocksAdd(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupStocksAddRequest add;
    if (!request.payload().UnpackTo(&add))
        return sandboxWatchlistBadParameters(response, "OptStockGroupStocksAddRequest");
    const auto parsed = sandboxWatchlistParse(add.addstocks(), 3, 2);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "addStocks");
    const QList<Entry> entries = sandboxWatchlistEntries(*parsed);
    // Checked before anything is added, so a request over the limit adds nothing. Securities
    // already held do not count, so a full watchlist can still put them into more groups.
    if (s.all.stocks.size() + sandboxWatchlistMissing(s.all.stocks, entries) > kLimit)
        return sandboxWatchlistAnswer(response, kCodeWatchlistFull, QStringLiteral("自选数量不能超过200只"));
    // Whatever the groups, the security is in the watchlist.
    sandboxWatchlistPrepend(s.all.stocks, entries);
    // For a system group the all-list is enough, since the market groups are drawn from it; only
    // user groups need their own copy.
    if (add.issystem() != "1") {
        sandboxWatchlistPrependToGroups(s.groups, add.groupid(), entries);
    }
    sandboxWatchlistOk(response);
}

void SandboxWatchlist::answerStocksDelete(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupStocksDelRequest del;
    if (!request.payload().UnpackTo(&del))
        return sandboxWatchlistBadParameters(response, "OptStockGroupStocksDelRequest");
    const auto parsed = sandboxWatchlistParse(del.deletestocks(), 3, 2);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "deleteStocks");
    QStringList codes;
    for (const QStringList &parts : *parsed)
        codes.append(parts.at(0));
    // Matches by code alone, though the request has to carry name and data type as well.
    const auto drop = [&codes](QList<Entry> &list) {
        list.removeIf([&codes](const Entry &e) { return codes.contains(e.securityCode); });
    };
    // Deleting from a system group takes the security out of the watchlist and so out of every
    // user group; deleting from user groups touches only those named.
    if (del.issystem() == "1") {
        drop(s.all.stocks);
        for (Group &g : s.groups)
            drop(g.stocks);
    } else {
        for (const std::string &raw : del.groupid()) {
            const QString id = QString::fromStdString(raw);
            for (Group &g : s.groups) {
                if (g.id == id)
                    drop(g.stocks);
            }
        }
    }
    sandboxWatchlistOk(response);
}

void SandboxWatchlist::answerStocksSort(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupStocksSortRequest sort;
    if (!request.payload().UnpackTo(&sort))
        return sandboxWatchlistBadParameters(response, "OptStockGroupStocksSortRequest");
    // Entries are "code|dataType|position", ";"-joined.
    const auto parsed = sandboxWatchlistParse(sort.allstocks(), 3, 1);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "allStocks");
    QStringList codes;
    for (const QStringList &parts : *parsed)
        codes.append(parts.at(0));
    const QString id = QString::fromStdString(sort.groupid());
    if (sort.issystem() == "1") {
        // The market groups are views of the all group: their order is its.
        s.all.stocks = id == QLatin1String(kAllGroupId)
                           ? sandboxWatchlistReorder(s.all.stocks, codes)
                           : sandboxWatchlistReorderInPlace(s.all.stocks, codes);
    } else {
        for (Group &g : s.groups) {
            if (g.id == id)
                g.stocks = sandboxWatchlistReorder(g.stocks, codes);
        }
    }
    sandboxWatchlistOk(response);
}

void SandboxWatchlist::answerGroupStocks(Store &s, int requestMsgType, const PBRequest &request,
                                         PBResponse *response) const
{
    // Stays empty when no group matches, which is answered below as a bad id.
    std::optional<Group> group;
    if (requestMsgType == kSystemGroupStocksRequest) {
        OptStockGroupStocksGetBySysGroupRequest get;
        if (!request.payload().UnpackTo(&get))
            return sandboxWatchlistBadParameters(response, "systemGroupIndex");
        // Compared as text, so "1" matches and "01" does not.
        const QString index = QString::fromStdString(get.systemgroupindex());
        for (int i = 0; i < 4; ++i) {
            if (index == QString::number(i))
                group = sandboxWatchlistSystemGroup(s.all, s.allOrderNum, s.marketOrderNums, i);
        }
    } else {
        OptStockGroupStocksGetRequest get;
        if (!request.payload().UnpackTo(&get))
            return sandboxWatchlistBadParameters(response, "id");
        const QString id = QString::fromStdString(get.id());
        // This request takes system ids as well as user ones.
        for (int i = 0; i < 4; ++i) {
            if (id == QString::number(i))
                group = sandboxWatchlistSystemGroup(s.all, s.allOrderNum, s.marketOrderNums, i);
        }
        for (const Group &g : s.groups) {
            if (g.id == id)
                group = g;
        }
    }
    if (!group)
        return sandboxWatchlistBadParameters(response, "id");
    // Filled only to reuse the numbering of positions; just the stock list is passed on, so the
    // system flag and index given here do not reach the client.
    MemberOptStockGroup filled;
    sandboxWatchlistFill(&filled, *group, false, 0);
    OptStockGroupStocksGetResponse answer;
    *answer.mutable_optionstocks() = filled.optionstocks();
    response->set_responsecode(SandboxBroker::kCodeOk);
    response->set_responsemsg("成功");
    response->set_responsemsgtype(ResponseMsgType(kGroupStocksResponse));
    response->mutable_payload()->PackFrom(answer);
}

void SandboxWatchlist::answerStocksMove(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockGroupStocksBatchMoveRequest move;
    if (!request.payload().UnpackTo(&move))
        return sandboxWatchlistBadParameters(response, "OptStockGroupStocksBatchMoveRequest");
    const auto parsed = sandboxWatchlistParse(move.movestocks(), 3, 2);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "moveStocks");
    const QList<Entry> entries = sandboxWatchlistEntries(*parsed);
    const QString source = QString::fromStdString(move.sourcegroupid());
    // Removal comes before adding: if the source is also among the targets, its securities return
    // at the head. The other way round they would be lost from it.
    for (Group &g : s.groups) {
        if (g.id == source)
            g.stocks.removeIf([&entries](const Entry &e) { return sandboxWatchlistHolds(entries, e.securityCode); });
    }
    sandboxWatchlistPrependToGroups(s.groups, move.targetgroupids(), entries);
    sandboxWatchlistOk(response);
}

void SandboxWatchlist::answerSave(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockSaveRequest save;
    if (!request.payload().UnpackTo(&save))
        return sandboxWatchlistBadParameters(response, "OptStockSaveRequest");
    const auto parsed = sandboxWatchlistParse(save.allstock(), 3, 2);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "allStock");
    QStringList codes;
    for (const QStringList &parts : *parsed)
        codes.append(parts.at(0));
    // Saving only reorders: codes not held are not added, and held ones the request leaves out
    // stay, after the named ones.
    s.all.stocks = sandboxWatchlistReorder(s.all.stocks, codes);
    sandboxWatchlistAnswer(response, SandboxBroker::kCodeOk, QStringLiteral("成功"));
}

void SandboxWatchlist::answerAdd(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockAddRequest add;
    if (!request.payload().UnpackTo(&add))
        return sandboxWatchlistBadParameters(response, "OptStockAddRequest");
    const auto parsed = sandboxWatchlistParse(add.addstocks(), 3, 2);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "addStocks");
    const QList<Entry> entries = sandboxWatchlistEntries(*parsed);
    // The same limit check as in answerStocksAdd, here for the all-list alone; the user groups are
    // not touched.
    if (s.all.stocks.size() + sandboxWatchlistMissing(s.all.stocks, entries) > kLimit)
        return sandboxWatchlistAnswer(response, kCodeWatchlistFull, QStringLiteral("自选数量不能超过200只"));
    sandboxWatchlistPrepend(s.all.stocks, entries);
    sandboxWatchlistAnswer(response, SandboxBroker::kCodeOk, QStringLiteral("成功"));
}

void SandboxWatchlist::answerDelete(Store &s, const PBRequest &request, PBResponse *response)
{
    OptStockDelRequest del;
    if (!request.payload().UnpackTo(&del))
        return sandboxWatchlistBadParameters(response, "OptStockDelRequest");
    // Entries have two parts here, code and data type, without a name.
    const auto parsed = sandboxWatchlistParse(del.deletecodes(), 2, 1);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "deleteCodes");
    QStringList codes;
    for (const QStringList &parts : *parsed)
        codes.append(parts.at(0));
    // Out of the watchlist is out of every group.
    const auto drop = [&codes](QList<Entry> &list) {
        list.removeIf([&codes](const Entry &e) { return codes.contains(e.securityCode); });
    };
    drop(s.all.stocks);
    for (Group &g : s.groups)
        drop(g.stocks);
    sandboxWatchlistAnswer(response, SandboxBroker::kCodeOk, QStringLiteral("成功"));
}
