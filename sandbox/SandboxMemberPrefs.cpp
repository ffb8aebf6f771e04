/*
 * Stores each member's preferences as strings in one hash and serves them over both the platform
 * channel and HTTP. install creates the single instance under the broker, hands its hash to the
 * store and registers the platform handlers, while the routes added by attach look that instance
 * up on every request. Both ways in resolve the session to a member first, check the preference
 * type next, and then go through pref and setPref. Platform requests write only the lock time, and
 * HTTP only the verification way. Defaults are worked out on reading and are not stored.
 */
#include "sandbox/SandboxMemberPrefs.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMemberService.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QJsonObject>

namespace {
// Used both to register the hash with the store and to report changes in setPref, so the two must
// name the same kind.
constexpr const char *kSandboxPrefsKind = "memberPrefs";
} // namespace

SandboxMemberPrefs::SandboxMemberPrefs(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_members(members)
{
}

SandboxMemberPrefs *SandboxMemberPrefs::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    // A repeated call returns the existing instance before any handler is registered again; the
    // members argument is then ignored.
    if (SandboxMemberPrefs *prefs = of(broker))
        return prefs;
    auto *prefs = new SandboxMemberPrefs(broker, members);
    // The store gets the address of m_values, so the hash has to stay a member of this object.
    // Without a store the values live in memory only.
    if (SandboxStore *store = SandboxStore::of(broker))
        store->keep(QLatin1String(kSandboxPrefsKind), prefs, &prefs->m_values);
    // The broker keeps the handlers, which may outlast this child object. Once it is gone the
    // pointer reads null and the response is left as it came.
    const QPointer<SandboxMemberPrefs> held(prefs);
    broker->setRequestHandler(SandboxChannel::Platform, kPrefGetRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerGet(r, a);
                              });
    broker->setRequestHandler(SandboxChannel::Platform, kPrefSetRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerSet(r, a);
                              });
    return prefs;
}

SandboxMemberPrefs *SandboxMemberPrefs::of(const SandboxBroker *broker)
{
    // The constructor passes the broker as QObject parent, so a search of direct children is
    // enough.
    return broker ? broker->findChild<SandboxMemberPrefs *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void SandboxMemberPrefs::attach(SandboxHttpServer *server, SandboxBroker *broker)
{
    if (!server)
        return;
    // The route captures the broker rather than the preferences, so attach may run before install;
    // until an instance exists, requests get the 503.
    const QPointer<SandboxBroker> heldBroker(broker);
    const QPointer<SandboxHttpServer> on(server);
    const auto route = [heldBroker, on](const SandboxHttpRequest &request) {
        SandboxMemberPrefs *prefs = of(heldBroker.data());
        if (!prefs)
            return SandboxHttpAnswer::plain(503, "text/plain", "no preferences");
        // The sign key is read at request time, so a key changed after attach is the one used.
        return prefs->answerHttp(request, on ? on->signKey() : QString());
    };
    using Method = SandboxHttpRequest::Method;
    using Signing = SandboxHttpServer::Signing;
    // Both paths share one handler, and answerHttp tells them apart by request.path.
    server->addRoute(QLatin1String(kQueryPath), Method::Post, Signing::Required, route);
    server->addRoute(QLatin1String(kSetPath), Method::Post, Signing::Required, route);
}

QString SandboxMemberPrefs::key(const QString &qzNo, int prefType)
{
    // For member QZ80000001 and type 3 the key is "QZ80000001/3".
    return qzNo + QLatin1Char('/') + QString::number(prefType);
}

QString SandboxMemberPrefs::pref(const QString &qzNo, int prefType) const
{
    // A stored value wins over the defaults below, even when it is empty.
    const auto found = m_values.constFind(key(qzNo, prefType));
    if (found != m_values.constEnd())
        return found.value();
    if (prefType == kLockTimePref)
        return QString::number(kDefaultLockMinutes);
    if (prefType == kVerifyWayPref) {
        // This default follows the member's current acceptsAnyDevice flag until a way is stored:
        // QZ80000001 starts with "0". An unknown member, or a members object that is gone, gives
        // "1".
        const std::optional<SandboxMember> member =
            m_members ? m_members->member(qzNo) : std::nullopt;
        return member && member->acceptsAnyDevice ? QStringLiteral("0") : QStringLiteral("1");
    }
    return QString();
}

void SandboxMemberPrefs::setPref(const QString &qzNo, int prefType, const QString &value)
{
    // The value is not checked here. answerSet and answerHttp validate before they call, and any
    // other caller has to do the same.
    m_values.insert(key(qzNo, prefType), value);
    SandboxStore::touchOf(this, QLatin1String(kSandboxPrefsKind));
}

int SandboxMemberPrefs::lockMinutes(const QString &qzNo) const
{
    const QString value = pref(qzNo, kLockTimePref);
    // Checked again on reading because setPref takes any string: a stored "120" gives 120, while a
    // stored "45" falls back to 30.
    return isLockTime(value) ? value.toInt() : kDefaultLockMinutes;
}

bool SandboxMemberPrefs::isLockTime(const QString &value)
{
    // The match is on exact text, so "015" or "15 " is not a lock time although it would convert
    // to a number.
    static const QStringList allowed{QStringLiteral("15"), QStringLiteral("30"),
                                     QStringLiteral("60"), QStringLiteral("120"),
                                     QStringLiteral("180")};
    return allowed.contains(value);
}

void SandboxMemberPrefs::answerGet(const PBRequest &request, PBResponse *response) const
{
    // On failure sessionMember has already filled in the error response, so the method just
    // returns.
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberPrefGetRequest asked;
    // UnpackTo fails when the payload holds another message type; it has to come first because
    // asked is only filled after it succeeds.
    if (!request.payload().UnpackTo(&asked) ||
        (asked.preftype() != kVerifyWayPref && asked.preftype() != kLockTimePref)) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("参数错误");
        return;
    }
    CommonStringResponse answer;
    answer.set_data(pref(member->qzNo, asked.preftype()).toStdString());
    SandboxBroker::answerOk(response, kStringResponse, answer);
}

void SandboxMemberPrefs::answerSet(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberPrefSetRequest asked;
    if (!request.payload().UnpackTo(&asked) || asked.preftype() != kLockTimePref) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("参数错误");
        return;
    }
    const QString value = QString::fromStdString(asked.prefvalue());
    CommonBoolResponse answer;
    // A value outside the list is no protocol error: "45" is answered with the ok code and success
    // false, and the stored value stays as it was.
    answer.set_success(!m_refuseLockTime && isLockTime(value));
    if (answer.success())
        setPref(member->qzNo, kLockTimePref, value);
    SandboxBroker::answerOk(response, kBoolResponse, answer);
}

SandboxHttpAnswer SandboxMemberPrefs::answerHttp(const SandboxHttpRequest &request,
                                                 const QString &signKey)
{
    const QString sid = SandboxMemberService::sessionId(request, signKey);
    const std::optional<SandboxMember> member =
        m_members ? m_members->memberForSession(sid) : std::nullopt;
    if (!member)
        return SandboxHttpAnswer::error(QLatin1String(SandboxMemberService::kSessionTimeOutCode),
                                        QStringLiteral("登录已失效，请重新登录"));
    const QJsonObject buzz = request.buzzObject();
    // The type must arrive as the JSON string "26". A JSON number reads as an empty string here
    // and is rejected.
    if (buzz.value(QStringLiteral("prefType")).toString() != QString::number(kVerifyWayPref))
        return SandboxHttpAnswer::error(QLatin1String(SandboxMemberService::kBadParametersCode),
                                        QStringLiteral("参数错误"));
    // The query path returns here, so everything below handles a set.
    if (request.path == QLatin1String(kQueryPath))
        return SandboxHttpAnswer::ok(
            QJsonObject{{QStringLiteral("data"), pref(member->qzNo, kVerifyWayPref)}});
    const QString value = buzz.value(QStringLiteral("prefValue")).toString();
    // A missing or non-string prefValue reads as empty and is turned away here too.
    if (value != QLatin1String("0") && value != QLatin1String("1"))
        return SandboxHttpAnswer::error(QLatin1String(SandboxMemberService::kBadParametersCode),
                                        QStringLiteral("参数错误"));
    // Tested after the value check, so a bad value still gets the parameter error while the switch
    // is on.
    if (m_refuseWaySet)
        return SandboxHttpAnswer::error(QLatin1String(kRefusedCode),
                                        QStringLiteral("验证方式设置失败，请稍后重试"));
    setPref(member->qzNo, kVerifyWayPref, value);
    qCInfo(lcSandbox).noquote() << "verification way of" << member->qzNo << "is now" << value;
    return SandboxHttpAnswer::ok();
}
