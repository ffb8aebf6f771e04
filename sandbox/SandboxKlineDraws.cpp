/*
 * Serves three chart-drawing requests from one in-memory hash whose text key starts with the
 * member number. install binds the answers to the quote channel; each answer first turns the
 * session into a member, then unpacks its payload, and only then reads or changes the hash. New
 * ids come from a single counter shared by every member and chart, which is what lets a delete
 * name drawings by id without naming the chart.
 */
#include "sandbox/SandboxKlineDraws.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace {

constexpr const char *kSandboxDrawsKind = "klineDraws";

void sandboxDrawsBadRequest(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg(QStringLiteral("参数错误").toStdString());
}

QString sandboxDrawsText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

SandboxKlineDraws::SandboxKlineDraws(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_members(members)
{
}

// Calling this again for the same broker returns the first instance and ignores the new members
// argument. Handlers are therefore bound once per instance.
SandboxKlineDraws *SandboxKlineDraws::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    if (SandboxKlineDraws *draws = of(broker))
        return draws;
    auto *draws = new SandboxKlineDraws(broker, members);
    // The store is optional. The id counter is kept beside the drawings because a counter starting
    // again at 1 next to drawings from before would hand out ids already in use.
    if (SandboxStore *store = SandboxStore::of(broker)) {
        store->keep(QLatin1String(kSandboxDrawsKind), draws, &draws->m_draws);
        store->keepValue(QLatin1String(kSandboxDrawsKind), QStringLiteral("nextId"), draws,
                         &draws->m_nextId);
    }
    // The broker holds the handlers, so they may still exist when this object is gone. The guarded
    // pointer makes such a call return with the response untouched.
    const QPointer<SandboxKlineDraws> held(draws);
    const auto on = [held](auto answer) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (!held)
                return;
            (held.data()->*answer)(r, a);
            // Runs after every answer, queries and refused requests included, not just after a
            // change.
            SandboxStore::touchOf(held, QLatin1String(kSandboxDrawsKind));
        };
    };
    broker->setRequestHandler(SandboxChannel::Quote, kQueryRequest, on(&SandboxKlineDraws::answerQuery));
    broker->setRequestHandler(SandboxChannel::Quote, kSaveRequest, on(&SandboxKlineDraws::answerSave));
    broker->setRequestHandler(SandboxChannel::Quote, kDeleteRequest, on(&SandboxKlineDraws::answerDelete));
    return draws;
}

SandboxKlineDraws *SandboxKlineDraws::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxKlineDraws *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString SandboxKlineDraws::keyOf(const QString &qzNo, const QString &stockCode, const QString &dataType,
                                 qint32 klineType)
{
    // Member 7 with 00700.HK, data type 10000 and chart 1 gives "7|00700.HK|10000|1". The member
    // number must stay first, because answerDelete picks a member's charts by that prefix.
    return QStringLiteral("%1|%2|%3|%4").arg(qzNo, stockCode, dataType).arg(klineType);
}

QList<KlineDraw> SandboxKlineDraws::draws(const QString &qzNo, const QString &stockCode, const QString &dataType,
                                          qint32 klineType) const
{
    // A chart with nothing stored gives an empty list, and looking it up adds no entry to the
    // hash.
    return m_draws.value(keyOf(qzNo, stockCode, dataType, klineType));
}

void SandboxKlineDraws::answerQuery(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberQueryKlineDrawRequest asked;
    // The security is required because it is part of the key. An empty data type is accepted and
    // simply becomes an empty part of that key.
    if (!request.payload().UnpackTo(&asked) || asked.stockcode().empty()) {
        sandboxDrawsBadRequest(response);
        return;
    }
    MemberQueryKlineDrawResponse answer;
    for (const KlineDraw &draw : draws(member->qzNo, sandboxDrawsText(asked.stockcode()),
                                       sandboxDrawsText(asked.datatype()), asked.klinetype()))
        *answer.add_drawlist() = draw;
    SandboxBroker::answerOk(response, kQueryResponse, &answer);
}

void SandboxKlineDraws::answerSave(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberSaveKlineDrawRequest asked;
    if (!request.payload().UnpackTo(&asked) || asked.stockcode().empty()) {
        sandboxDrawsBadRequest(response);
        return;
    }
    CommonBoolResponse answer;
    answer.set_success(!m_refuse);
    if (!m_refuse) {
        QList<KlineDraw> kept;
        // Each drawing is copied because the request is const and an id may have to be written.
        // Ids other than 0 stay as sent, so an edited drawing keeps its identity: with the counter
        // at 5, ids 0, 3, 0 become 5, 3, 6.
        for (KlineDraw draw : asked.klinelist()) {
            if (draw.id() == 0)
                draw.set_id(m_nextId++);
            kept.append(draw);
        }
        const QString key = keyOf(member->qzNo, sandboxDrawsText(asked.stockcode()),
                                  sandboxDrawsText(asked.datatype()), asked.klinetype());
        // Replaces the whole list, so saving an empty one clears the chart.
        m_draws.insert(key, kept);
        qCInfo(lcSandbox).noquote() << kept.size() << "drawings saved for" << member->qzNo << key;
    }
    SandboxBroker::answerOk(response, kBoolResponse, &answer);
}

void SandboxKlineDraws::answerDelete(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberDeleteKlineDrawRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        sandboxDrawsBadRequest(response);
        return;
    }
    CommonBoolResponse answer;
    answer.set_success(!m_refuse);
    if (!m_refuse) {
        // The separator belongs to the prefix: without it member 12 would also match the keys of
        // member 123.
        const QString prefix = member->qzNo + QLatin1Char('|');
        for (auto it = m_draws.begin(); it != m_draws.end(); ++it) {
            if (!it.key().startsWith(prefix))
                continue;
            // Only the lists are edited, never the hash's entries, so the iterator stays valid and
            // an emptied chart keeps its key. Ids that match nothing are passed over and the
            // answer is still a success.
            it.value().removeIf([&](const KlineDraw &draw) {
                return std::find(asked.id().begin(), asked.id().end(), draw.id()) != asked.id().end();
            });
        }
    }
    SandboxBroker::answerOk(response, kBoolResponse, &answer);
}
