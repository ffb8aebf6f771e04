/*
 * Keeps each member's stock-screening plans in memory, seeded with demo plans, and answers the
 * requests that save, delete, reorder and list them. install() creates one service per broker,
 * hands its data to the store if there is one, and routes four platform requests through a common
 * wrapper. Each handler first resolves the session to a member, then checks the payload, and only
 * then touches that member's list. The stored lists are not kept sorted: reordering changes the
 * orderNum values, and plans() sorts a copy when it is read.
 */
#include "sandbox/SandboxStockPickPlans.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <algorithm>

namespace {

constexpr const char *kSandboxPlansKind = "stockPickPlans";

void sandboxPlansRefuse(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg(QStringLiteral("参数错误").toStdString());
}

// A false result still goes out as a successful response; clients tell it from a refusal by the
// success field, not by the response code.
void sandboxPlansBool(PBResponse *response, bool success)
{
    CommonBoolResponse answer;
    answer.set_success(success);
    SandboxBroker::answerOk(response, SandboxStockPickPlans::kBoolResponse, answer);
}

SandboxStockPickPlans::Plan sandboxPlan(const QString &id, const char *name, const char *pickType,
                                        const char *pickIndexInfo, qint32 orderNum)
{
    // Fills Plan by position, so the order here must follow the struct's fields. Note that
    // pickType comes last there but before pickIndexInfo in this function's parameters.
    return {id, QString::fromUtf8(name), QString::fromUtf8(pickIndexInfo), QString(), orderNum,
            QString::fromLatin1(pickType)};
}

// What the demo members find in My screens: one of each kind for the first,
// more than one list answer holds for the second.
QHash<QString, QList<SandboxStockPickPlans::Plan>> sandboxDemoPlans()
{
    QList<SandboxStockPickPlans::Plan> first{
        sandboxPlan(QStringLiteral("P1001"), "百元高价股", "2",
                    R"({"lastPrice":["100",""],"highAndLowLimited":["0",""]})", 1),
        sandboxPlan(QStringLiteral("P1002"), "低估值高息", "2",
                    R"({"peTTM":["5","20"],"dividendRatio":["3",""],"listingDate":"7"})", 2),
        sandboxPlan(QStringLiteral("P1003"), "道指成分股", "3",
                    R"({"exchangeCode":"2","indexCode":"DJI","lastPrice":["50","500"]})", 3),
        sandboxPlan(
            QStringLiteral("P1004"), "腾讯认购证", "1",
            R"({"ZG":"00700.HK","ZGNAME":"腾讯控股","FXR":["ALL"],"DQR":5,"SSRQ":1,"GGBL":["5",""]})",
            4),
    };
    QList<SandboxStockPickPlans::Plan> many;
    for (qint32 n = 1; n <= 205; ++n) {
        // The kinds rotate with n: 1 gives "2", 2 gives "3" and 3 gives "1". Only kind "1" gets
        // the warrant conditions; the others ask for a minimum price of n.
        const char *kind = n % 3 == 0 ? "1" : (n % 3 == 1 ? "2" : "3");
        const QString info =
            n % 3 == 0 ? QStringLiteral(R"({"ZG":"00700.HK","ZGNAME":"腾讯控股","FXR":["ALL"]})")
                       : QStringLiteral(R"({"lastPrice":["%1",""]})").arg(n);
        // The number is padded to three digits, so the ids run from P2001 to P2205. Their "P"
        // keeps them apart from the plain numbers that answerSet() hands out.
        many.append({QStringLiteral("P2%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("方案%1").arg(n), info,
                     QString(), n, QString::fromLatin1(kind)});
    }
    return {{QStringLiteral("QZ80000001"), first}, {QStringLiteral("QZ80000002"), many}};
}

} // namespace

SandboxStockPickPlans::SandboxStockPickPlans(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_members(members), m_plans(sandboxDemoPlans())
{
}

// Pairs each field of a plan with its key for whatever Io is passed in. The fields go by
// reference, so an Io can read or write them. A field added to Plan has to be added here too, or
// Io is not given it.
template <class Io> void recordFields(Io &io, SandboxStockPickPlans::Plan &p)
{
    io("id", p.id);
    io("name", p.name);
    io("pickIndexInfo", p.pickIndexInfo);
    io("planDesc", p.planDesc);
    io("orderNum", p.orderNum);
    io("pickType", p.pickType);
}

SandboxStockPickPlans *SandboxStockPickPlans::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    // A second call returns the existing service and leaves its members pointer and handlers as
    // they are.
    if (SandboxStockPickPlans *plans = of(broker))
        return plans;
    auto *plans = new SandboxStockPickPlans(broker, members);
    if (SandboxStore *store = SandboxStore::of(broker)) {
        // The store receives the addresses of the members themselves, along with the service that
        // owns them. The id counter goes with the plans because a counter that started over could
        // hand out ids that kept plans already use.
        store->keep(QLatin1String(kSandboxPlansKind), plans, &plans->m_plans);
        store->keepValue(QLatin1String(kSandboxPlansKind), QStringLiteral("nextId"), plans,
                         &plans->m_nextId);
    }
    const QPointer<SandboxStockPickPlans> held(plans);
    // The handler is taken as auto because answerList is const and the others are not, which makes
    // their pointer types differ. The touch comes after the handler so that it follows any change;
    // it also runs for list requests and refused ones.
    const auto on = [held](auto answer) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (!held)
                return;
            (held.data()->*answer)(r, a);
            SandboxStore::touchOf(held, QLatin1String(kSandboxPlansKind));
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kSetRequest, on(&SandboxStockPickPlans::answerSet));
    broker->setRequestHandler(SandboxChannel::Platform, kDeleteRequest, on(&SandboxStockPickPlans::answerDelete));
    broker->setRequestHandler(SandboxChannel::Platform, kSortRequest, on(&SandboxStockPickPlans::answerSort));
    broker->setRequestHandler(SandboxChannel::Platform, kListRequest, on(&SandboxStockPickPlans::answerList));
    return plans;
}

SandboxStockPickPlans *SandboxStockPickPlans::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxStockPickPlans *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<SandboxStockPickPlans::Plan> SandboxStockPickPlans::plans(const QString &qzNo) const
{
    QList<Plan> out = m_plans.value(qzNo);
    // The sort works on a copy and is stable, so plans with equal orderNum stay in the order in
    // which they were added. A member without plans gets an empty list.
    std::stable_sort(out.begin(), out.end(), [](const Plan &a, const Plan &b) { return a.orderNum < b.orderNum; });
    return out;
}

void SandboxStockPickPlans::answerSet(const PBRequest &request, PBResponse *response)
{
    // sessionMember() is given the response as well, and when it finds no member the handler
    // returns without writing anything itself. The other three handlers start the same way.
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberStockPickPlanSetRequest asked;
    // All checks come before the list is touched, so a refused payload changes no plan. The
    // conditions text is required for all three pick types.
    if (!request.payload().UnpackTo(&asked) || asked.name().empty()
        || (asked.picktype() != "1" && asked.picktype() != "2" && asked.picktype() != "3")
        || asked.pickindexinfo().empty()) {
        sandboxPlansRefuse(response);
        return;
    }
    QList<Plan> &plans = m_plans[member->qzNo];
    const QString id = QString::fromStdString(asked.id());
    Plan *plan = nullptr;
    if (!id.isEmpty()) {
        const auto found = std::find_if(plans.begin(), plans.end(), [&id](const Plan &p) { return p.id == id; });
        // An id the member does not own is refused rather than created, and since the search
        // covers this member's list alone, another member's plan id counts as unknown.
        if (found == plans.end()) {
            sandboxPlansRefuse(response);
            return;
        }
        plan = &*found;
    } else {
        // A new plan goes to the end of the order: after plans numbered 1 to 4 it gets 5, and the
        // first plan of an empty list gets 1.
        qint32 last = 0;
        for (const Plan &p : std::as_const(plans))
            last = std::max(last, p.orderNum);
        plans.append(Plan{QString::number(m_nextId++), QString(), QString(), QString(), last + 1, QString()});
        // The pointer is taken after the append, because appending can move the list's elements.
        plan = &plans.last();
    }
    // Shared by adding and editing. An edit replaces all four texts, so a description left out of
    // the request becomes empty, while id and orderNum keep their values.
    plan->name = QString::fromStdString(asked.name());
    plan->pickIndexInfo = QString::fromStdString(asked.pickindexinfo());
    plan->planDesc = QString::fromStdString(asked.plandesc());
    plan->pickType = QString::fromStdString(asked.picktype());
    qCInfo(lcSandbox).noquote() << "stock plan" << plan->id << "saved for" << member->qzNo;
    CommonStringResponse answer;
    answer.set_data(plan->id.toStdString());
    SandboxBroker::answerOk(response, kStringResponse, answer);
}

void SandboxStockPickPlans::answerDelete(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberStockPickPlanDelRequest asked;
    if (!request.payload().UnpackTo(&asked) || asked.id().empty()) {
        sandboxPlansRefuse(response);
        return;
    }
    const QString id = QString::fromStdString(asked.id());
    // removeIf() returns how many plans went, so an unknown id answers false. The remaining plans
    // keep their orderNum, which may leave gaps that sorting does not mind.
    sandboxPlansBool(response, m_plans[member->qzNo].removeIf([&id](const Plan &p) { return p.id == id; }) > 0);
}

void SandboxStockPickPlans::answerSort(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberStockPickPlanSortRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        sandboxPlansRefuse(response);
        return;
    }
    QList<Plan> &plans = m_plans[member->qzNo];
    bool all = true;
    for (const OrderNumSort &sort : asked.plansort()) {
        const QString id = QString::fromStdString(sort.id());
        const auto found = std::find_if(plans.begin(), plans.end(), [&id](const Plan &p) { return p.id == id; });
        // An unknown id does not undo or stop the rest: with A set to 2 and an unknown X set to 1,
        // A is stored and the answer is false. An empty request answers true.
        if (found == plans.end())
            all = false;
        else
            found->orderNum = sort.ordernum();
    }
    sandboxPlansBool(response, all);
}

void SandboxStockPickPlans::answerList(const PBRequest &request, PBResponse *response) const
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberStockPickPlanBatchGetRequest asked;
    bool offsetOk = false;
    bool limitOk = false;
    qint64 offset = 0;
    qint64 limit = 0;
    if (request.payload().UnpackTo(&asked)) {
        offset = QString::fromStdString(asked.offset()).toLongLong(&offsetOk);
        limit = QString::fromStdString(asked.limit()).toLongLong(&limitOk);
    }
    // The flags start out false, so this one check also covers a payload that could not be
    // unpacked, besides missing, non-numeric and negative values.
    if (!offsetOk || !limitOk || offset < 0 || limit < 0) {
        sandboxPlansRefuse(response);
        return;
    }
    const QList<Plan> ordered = plans(member->qzNo);
    MemberStockPickPlanBatchGetResponse answer;
    // The offset counts positions in the sorted list. Of 205 plans, offset 200 with limit 50
    // returns the last five; an offset past the end or a limit of 0 returns none.
    for (qint64 i = offset; i < ordered.size() && i < offset + limit; ++i) {
        const Plan &p = ordered.at(i);
        MemberStockPickPlanVo *vo = answer.add_data();
        vo->set_id(p.id.toStdString());
        vo->set_name(p.name.toStdString());
        vo->set_pickindexinfo(p.pickIndexInfo.toStdString());
        vo->set_plandesc(p.planDesc.toStdString());
        vo->set_ordernum(std::to_string(p.orderNum));
        vo->set_picktype(p.pickType.toStdString());
    }
    SandboxBroker::answerOk(response, kListResponse, answer);
}
