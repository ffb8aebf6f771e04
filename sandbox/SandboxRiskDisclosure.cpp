/*
 * Answers four requests about two yes/no flags per member. install registers one handler per
 * request; each handler resolves the session's member first, checks the type for the grey-market
 * pair, and then reads or sets a flag. Flags changed here are held in one map that takes
 * precedence over the member's own record, which is never written. Both signing requests share one
 * path and differ only in their kind.
 */
#include "sandbox/SandboxRiskDisclosure.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

namespace {
constexpr const char *kSandboxDisclosureKind = "riskDisclosures";
} // namespace

// The broker becomes the QObject parent, so it deletes this object, and of() can find it among the
// broker's direct children.
SandboxRiskDisclosure::SandboxRiskDisclosure(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_members(members)
{
}

SandboxRiskDisclosure *SandboxRiskDisclosure::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    // A repeated call returns the existing object without registering handlers again; the members
    // passed that time are ignored.
    if (SandboxRiskDisclosure *disclosure = of(broker))
        return disclosure;
    auto *disclosure = new SandboxRiskDisclosure(broker, members);
    // Hands the store a pointer to the map itself. The store is looked up only now, so it has to
    // be in place before the first install.
    if (SandboxStore *store = SandboxStore::of(broker)) {
        store->keep(QLatin1String(kSandboxDisclosureKind), disclosure, &disclosure->m_signed);
    }
    // The handlers belong to the broker and may be called after this object is gone. They then
    // return without writing to the response.
    const QPointer<SandboxRiskDisclosure> held(disclosure);
    // Builds a handler from a member function pointer. The auto parameter lets it take both the
    // const state answers and the non-const signing ones.
    const auto on = [held](auto answer) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (!held)
                return;
            (held.data()->*answer)(r, a);
            // Runs after every call to an answer method, including state reads and refused
            // requests.
            SandboxStore::touchOf(held, QLatin1String(kSandboxDisclosureKind));
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kCondOrderStateRequest,
                              on(&SandboxRiskDisclosure::answerCondOrderState));
    broker->setRequestHandler(SandboxChannel::Platform, kCondOrderSignRequest,
                              on(&SandboxRiskDisclosure::answerCondOrderSign));
    broker->setRequestHandler(SandboxChannel::Platform, kGreyMarketStateRequest,
                              on(&SandboxRiskDisclosure::answerGreyMarketState));
    broker->setRequestHandler(SandboxChannel::Platform, kGreyMarketSignRequest,
                              on(&SandboxRiskDisclosure::answerGreyMarketSign));
    return disclosure;
}

SandboxRiskDisclosure *SandboxRiskDisclosure::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxRiskDisclosure *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString SandboxRiskDisclosure::key(const QString &qzNo, Kind kind)
{
    // The suffix lets one map hold both flags of a member: "1001" gives "1001/cond" and
    // "1001/grey".
    return qzNo + (kind == Kind::CondOrder ? QStringLiteral("/cond") : QStringLiteral("/grey"));
}

bool SandboxRiskDisclosure::isSigned(const QString &qzNo, Kind kind) const
{
    const auto found = m_signed.constFind(key(qzNo, kind));
    // An entry decides even when it is false, so setSigned(..., false) hides a true in the
    // member's record. Without an entry the record counts, and an unknown member reads as not
    // signed.
    if (found != m_signed.constEnd())
        return found.value();
    const std::optional<SandboxMember> member = m_members ? m_members->member(qzNo) : std::nullopt;
    if (!member)
        return false;
    return kind == Kind::CondOrder ? member->signedCondOrderRisk : member->signedGreyMarketRisk;
}

// Changes the map only. The store is notified by the request handler, not here, so a direct caller
// does not trigger that.
void SandboxRiskDisclosure::setSigned(const QString &qzNo, Kind kind, bool isSigned)
{
    m_signed.insert(key(qzNo, kind), isSigned);
}

void SandboxRiskDisclosure::answerCondOrderState(const PBRequest &request, PBResponse *response) const
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    // sessionMember was given the response, so nothing more is written when it finds no member.
    if (!member)
        return;
    CommonStringResponse answer;
    answer.set_data(isSigned(member->qzNo, Kind::CondOrder) ? "1" : "0");
    SandboxBroker::answerOk(response, kStringResponse, &answer);
}

void SandboxRiskDisclosure::answerCondOrderSign(const PBRequest &request, PBResponse *response)
{
    sign(request, response, Kind::CondOrder);
}

bool SandboxRiskDisclosure::greyMarketTypeOk(const PBRequest &request, PBResponse *response)
{
    // The state and the signing carry the type in messages of their own.
    std::string type;
    bool unpacked = false;
    // Any payload that is not the Set message is tried as the Get message. UnpackTo fails on a
    // different type or on bytes that do not parse, and that is refused in the same way as a wrong
    // type.
    if (request.payload().Is<MemberRiskDisclosureStatusSetRequest>()) {
        MemberRiskDisclosureStatusSetRequest asked;
        unpacked = request.payload().UnpackTo(&asked);
        type = asked.type();
    } else {
        MemberRiskDisclosureStatusGetRequest asked;
        unpacked = request.payload().UnpackTo(&asked);
        type = asked.type();
    }
    if (!unpacked || type != kGreyMarketType) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg(QStringLiteral("参数错误").toStdString());
        return false;
    }
    return true;
}

void SandboxRiskDisclosure::answerGreyMarketState(const PBRequest &request, PBResponse *response) const
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    // The session is checked first, so a request with an unknown session and a wrong type gets the
    // session's refusal, not the parameter one.
    if (!member || !greyMarketTypeOk(request, response))
        return;
    CommonBoolResponse answer;
    answer.set_success(isSigned(member->qzNo, Kind::GreyMarket));
    SandboxBroker::answerOk(response, kBoolResponse, &answer);
}

void SandboxRiskDisclosure::answerGreyMarketSign(const PBRequest &request, PBResponse *response)
{
    sign(request, response, Kind::GreyMarket);
}

void SandboxRiskDisclosure::sign(const PBRequest &request, PBResponse *response, Kind kind)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    // Only the grey-market kind carries a type to check; for condition orders the payload is not
    // looked at.
    if (!member || (kind == Kind::GreyMarket && !greyMarketTypeOk(request, response)))
        return;
    CommonBoolResponse answer;
    answer.set_success(!m_refuseSigning);
    // Signing again stores the same true, so a repeated request succeeds too.
    if (!m_refuseSigning) {
        setSigned(member->qzNo, kind, true);
        qCInfo(lcSandbox).noquote() << "risk disclosure signed by" << member->qzNo
                                    << (kind == Kind::CondOrder ? "(condition orders)" : "(grey market)");
    }
    SandboxBroker::answerOk(response, kBoolResponse, &answer);
}
