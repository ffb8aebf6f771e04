/*
 * Answers four platform requests about a member's state, registered on the broker by install() and
 * bound to one service object. Each answer first resolves the envelope's session to a member and
 * stops there when none is found. The Level-2 query and switch share the map of holders, which
 * says per member which connection has the right; level2Holder() reads it and treats a closed
 * connection as no holder. The unread counts and alert settings are plain copies of the member's
 * fields.
 */
#include "sandbox/SandboxPlatformService.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/empty.pb.h>

SandboxPlatformService::SandboxPlatformService(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_broker(broker), m_members(members)
{
}

// A repeated call returns the first service as it is: its `members` argument is ignored and no
// handler is registered again.
SandboxPlatformService *SandboxPlatformService::install(SandboxBroker *broker,
                                                        SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    SandboxPlatformService *service = of(broker);
    if (service)
        return service;
    service = new SandboxPlatformService(broker, members);
    // The handlers capture a guarded pointer, so once the service is destroyed they leave the
    // response untouched instead of calling into a dead object.
    const QPointer<SandboxPlatformService> held(service);
    // Adapts the two answers that need the connection; the unread counts and the remind setting
    // take none, so their lambdas drop it.
    const auto on = [held](void (SandboxPlatformService::*answer)(
                               SandboxConnection &, const PBRequest &, PBResponse *)) {
        return [held, answer](SandboxConnection &c, const PBRequest &r, PBResponse *a) {
            if (held)
                (held.data()->*answer)(c, r, a);
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kLevel2QueryRequest,
                              on(&SandboxPlatformService::answerQuery));
    broker->setRequestHandler(SandboxChannel::Platform, kLevel2SwitchRequest,
                              on(&SandboxPlatformService::answerSwitch));
    broker->setRequestHandler(SandboxChannel::Platform, kUnreadCountRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerUnreadCounts(r, a);
                              });
    broker->setRequestHandler(SandboxChannel::Platform, kRemindSettingRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerRemindSetting(r, a);
                              });
    return service;
}

SandboxPlatformService *SandboxPlatformService::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxPlatformService *>(QString(),
                                                                Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void SandboxPlatformService::setLevel2SwitchFault(qint32 code, const QString &message)
{
    // Only the switch looks at the fault. A query still answers "LV2" to the holder while the
    // fault is set.
    m_switchFaultCode = code;
    m_switchFaultMessage = message;
}

SandboxConnection *SandboxPlatformService::level2Holder(const QString &qzNo) const
{
    // An entry is not removed when its connection closes. A destroyed connection reads as null
    // through the QPointer, and one that is closed but still alive is caught by isOpen().
    SandboxConnection *holder = m_holders.value(qzNo);
    return holder && holder->isOpen() ? holder : nullptr;
}

void SandboxPlatformService::answerQuery(SandboxConnection &connection, const PBRequest &request,
                                         PBResponse *response)
{
    const std::optional<SandboxMember> member =
        SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    // A member granted Level 2 whose right no open connection holds gives it
    // to the first that asks.
    if (member->canReadLv2 && !level2Holder(member->qzNo))
        m_holders.insert(member->qzNo, &connection);
    Lv2QueryResponse answer;
    // Compared by connection, not by member: while connection A holds the right, a query from B in
    // the same member's name gets "".
    answer.set_permission(level2Holder(member->qzNo) == &connection ? "LV2" : "");
    SandboxBroker::answerOk(response, kLevel2QueryResponse, answer);
}

void SandboxPlatformService::answerSwitch(SandboxConnection &connection, const PBRequest &request,
                                          PBResponse *response)
{
    std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    // Tested before anything moves, so a refused switch leaves the holder and the member's grant
    // as they were.
    if (m_switchFaultCode != SandboxBroker::kCodeOk) {
        response->set_responsecode(m_switchFaultCode);
        response->set_responsemsg(m_switchFaultMessage.toStdString());
        return;
    }
    // Must be read before the insert overwrites the entry, or the old holder could not be told.
    SandboxConnection *previous = level2Holder(member->qzNo);
    m_holders.insert(member->qzNo, &connection);
    // A switch also grants Level 2 to a member that lacked it. `member` is a copy, so the grant
    // has to be written back; answerQuery() relies on it to hand the right to another connection
    // once the holder has closed.
    if (!member->canReadLv2 && m_members) {
        member->canReadLv2 = true;
        m_members->updateMember(*member);
    }
    // A switch from the connection that already holds the right pushes nothing but still succeeds.
    if (previous && previous != &connection) {
        const google::protobuf::Empty nothing;
        previous->sendPush(kLevel2ChangedPush, 0, nothing);
        qCInfo(lcSandbox, "Level-2 right moved away from connection %llu",
               static_cast<unsigned long long>(previous->id()));
    }
    Lv2SwitchResponse answer;
    answer.set_success("1");
    SandboxBroker::answerOk(response, kLevel2SwitchResponse, answer);
}

void SandboxPlatformService::answerUnreadCounts(const PBRequest &request,
                                                PBResponse *response) const
{
    const std::optional<SandboxMember> member =
        SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MsgRecordUnreadCountResponse answer;
    // The positions in unreadCounts are fixed: 0 system, 1 personal, 2 stock deliver, 3 stock, 4
    // risk. Whatever fills the array has to keep this order.
    answer.set_sys(member->unreadCounts[0]);
    answer.set_personal(member->unreadCounts[1]);
    answer.set_stockdeliverremind(member->unreadCounts[2]);
    answer.set_stockremind(member->unreadCounts[3]);
    answer.set_riskremind(member->unreadCounts[4]);
    SandboxBroker::answerOk(response, kUnreadCountResponse, answer);
}

void SandboxPlatformService::answerRemindSetting(const PBRequest &request,
                                                 PBResponse *response) const
{
    const std::optional<SandboxMember> member =
        SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    StockRemindSettingResponse answer;
    answer.set_istooltip(member->remindTooltip.toStdString());
    answer.set_issound(member->remindSound.toStdString());
    answer.set_isappremind(member->remindAppRemind.toStdString());
    SandboxBroker::answerOk(response, kRemindSettingResponse, answer);
}
