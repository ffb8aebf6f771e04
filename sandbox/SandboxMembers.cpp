/*
 * Holds the demo members and their open sessions, and sets up the services that depend on them.
 * install creates one instance per broker, lays stored records over the demo members through
 * keepIn, starts the services and then attaches the HTTP routes. Sessions map a hash of the sid to
 * a qzNo, and each lookup goes on from that number to the current member record. Members are
 * handed out as copies, so changes come back through updateMember or addUnread, which mark the
 * store as changed. Platform handlers use sessionMember to get either a member or a finished error
 * response.
 */
#include "sandbox/SandboxMembers.h"

#include "sandbox/SandboxAvatarRoute.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDeviceBindRoute.h"
#include "sandbox/SandboxInvestNotes.h"
#include "sandbox/SandboxStockPickPlans.h"
#include "sandbox/SandboxKlineDraws.h"
#include "sandbox/SandboxLoginRoute.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMemberPrefs.h"
#include "sandbox/SandboxMemberService.h"
#include "sandbox/SandboxMessageService.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxPlatformService.h"
#include "sandbox/SandboxStockReminds.h"
#include "sandbox/SandboxRecordFields.h"
#include "sandbox/SandboxRiskDisclosure.h"
#include "sandbox/SandboxSmsSendRoute.h"
#include "sandbox/SandboxSmsUseRoute.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeHistory.h"
#include "sandbox/SandboxTradeLists.h"
#include "sandbox/SandboxTradeLogin.h"
#include "sandbox/SandboxWebRoutes.h"

#include "PBEnvelope.pb.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>

// What is kept of a member: all but its password, which stays the demo one.
template <class Io> void recordFields(Io &io, SandboxMember &m)
{
    // The strings are the keys of the stored record. A field missing from this list is not kept
    // and has its demo value again after a restart, so a new SandboxMember field that can change
    // needs a line here.
    io("tid", m.tid);
    io("qzNo", m.qzNo);
    io("name", m.name);
    io("nickName", m.nickName);
    io("mobile", m.mobile);
    io("countryCode", m.countryCode);
    io("email", m.email);
    io("certNo", m.certNo);
    io("stockAccount", m.stockAccount);
    io("avatar", m.avatar);
    io("status", m.status);
    io("usStockStatus", m.usStockStatus);
    io("hkMarginStatus", m.hkMarginStatus);
    io("usMarginStatus", m.usMarginStatus);
    io("canReadHq", m.canReadHq);
    io("canReadLv2", m.canReadLv2);
    io("pwdNotSet", m.pwdNotSet);
    io("unreadMsgCount", m.unreadMsgCount);
    io("unreadCounts", m.unreadCounts);
    io("remindTooltip", m.remindTooltip);
    io("remindSound", m.remindSound);
    io("remindAppRemind", m.remindAppRemind);
    io("hkPermission", m.hkPermission);
    io("aSharePermission", m.aSharePermission);
    io("whiteList", m.whiteList);
    io("wellKnownSid", m.wellKnownSid);
    io("devices", m.devices);
    io("acceptsAnyDevice", m.acceptsAnyDevice);
    io("signedCondOrderRisk", m.signedCondOrderRisk);
    io("signedGreyMarketRisk", m.signedGreyMarketRisk);
}

namespace {
// Each kind is registered in keepIn and later passed to changed; both uses must agree, or a change
// would be reported for the wrong records.
constexpr const char *kMembersKind = "members";
constexpr const char *kSessionsKind = "sessions";
} // namespace

QString SandboxMember::wireCountryCode(const QString &memberCountryCode)
{
    QString digits = memberCountryCode;
    // The plus sign goes first, then zeros fill up to four characters: "+86" becomes "0086" and
    // "+852" becomes "0852". A longer code is left at full length, and an empty one gives "0000".
    digits.remove(QLatin1Char('+'));
    return digits.rightJustified(4, QLatin1Char('0'));
}

QJsonObject SandboxMember::memberObject() const
{
    // This is the member as sent to clients. password, wellKnownSid, devices and whiteList are
    // left out, and countryCode is the only field converted on the way.
    return QJsonObject{
        {QStringLiteral("tid"), tid},
        {QStringLiteral("qzNo"), qzNo},
        {QStringLiteral("name"), name},
        {QStringLiteral("nickName"), nickName},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("countryCode"), wireCountryCode(countryCode)},
        {QStringLiteral("email"), email},
        {QStringLiteral("certNo"), certNo},
        {QStringLiteral("stockAccount"), stockAccount},
        {QStringLiteral("avatar"), avatar},
        {QStringLiteral("status"), status},
        {QStringLiteral("usStockStatus"), usStockStatus},
        {QStringLiteral("hkMarginStatus"), hkMarginStatus},
        {QStringLiteral("usMarginStatus"), usMarginStatus},
        {QStringLiteral("canReadHq"), canReadHq},
        {QStringLiteral("canReadLv2"), canReadLv2},
        {QStringLiteral("pwdNotSet"), pwdNotSet},
        {QStringLiteral("unreadMsgCount"), unreadMsgCount},
    };
}

SandboxMembers *SandboxMembers::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    // Creation happens once, but the routes further down are attached on every call, which covers
    // a broker that gets its HTTP server after the first install.
    SandboxMembers *members = of(broker);
    if (!members) {
        members = new SandboxMembers(broker);
        // Runs before the services are installed, so they start with the stored member data and
        // sessions instead of the plain demo values.
        members->keepIn(broker);
        SandboxMemberService::installRequests(broker, members);
        SandboxPlatformService::install(broker, members);
        SandboxStockReminds::install(broker, members);
        SandboxMessageService::install(broker, members);
        SandboxTradeLogin::install(broker, members);
        // The order matters from here: matching needs the accounts, and the trade lists and
        // condition orders need both.
        SandboxTradeAccounts *accounts = SandboxTradeAccounts::install(broker, members);
        SandboxOrderMatching *matching = SandboxOrderMatching::install(broker, accounts);
        SandboxTradeLists::install(broker, accounts, matching);
        SandboxCondOrders::install(broker, accounts, matching);
        SandboxTradeHistory::install(broker, accounts);
        SandboxMemberPrefs::install(broker, members);
        SandboxRiskDisclosure::install(broker, members);
        SandboxInvestNotes::install(broker, members);
        SandboxStockPickPlans::install(broker, members);
        SandboxKlineDraws::install(broker, members);
    }
    // A broker may have no HTTP server; the platform handlers above work without one.
    if (SandboxHttpServer *server = broker->httpServer())
    {
        SandboxMemberService::attach(server, members);
        SandboxWebRoutes::attach(server, members);
        SandboxLoginRoute::attach(server, members);
        SandboxSmsSendRoute::attach(server, members);
        SandboxSmsUseRoute::attach(server, members);
        SandboxDeviceBindRoute::attach(server, members);
        SandboxMemberNotices::attach(server, broker);
        SandboxAvatarRoute::attach(server, members);
        // Takes the broker because the preferences are a separate child, found through it on each
        // request.
        SandboxMemberPrefs::attach(server, broker);
    }
    return members;
}

SandboxMembers *SandboxMembers::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxMembers *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The demo list is in place from construction, which keepIn relies on when it matches stored
// records by qzNo.
SandboxMembers::SandboxMembers(QObject *parent) : QObject(parent), m_members(demoMembers())
{}

void SandboxMembers::keepIn(SandboxBroker *broker)
{
    SandboxStore *store = SandboxStore::of(broker);
    // Set even when null, since changed tests it before each report.
    m_store = store;
    if (!store)
        return;
    for (const auto &[qzNo, value] : store->records(QLatin1String(kMembersKind))) {
        // Stored records only update members of the demo list. A record whose qzNo is not in that
        // list is skipped, so loading never adds a member.
        const qsizetype index = indexOf(qzNo);
        // The demo member is passed as the base, which is how fields absent from the record, such
        // as the password, keep their values.
        if (index >= 0)
            m_members[index] = SandboxRecordFields::readAs(value.toObject(), m_members.at(index));
    }
    // The callback builds its records from m_members when it is called, so it sees the members as
    // they are at that moment.
    store->addKind(QLatin1String(kMembersKind), SandboxStore::Snapshot::Whole, this, [this] {
        SandboxStore::Records out;
        for (const SandboxMember &m : std::as_const(m_members))
            out.append({m.qzNo, SandboxRecordFields::write(m)});
        return out;
    });
    // The sessions are handed over as the hash itself, whose keys are digests and not the sids
    // clients send.
    store->keep(QLatin1String(kSessionsKind), this, &m_sessions);
}

QString SandboxMembers::sessionKey(const QString &sid)
{
    // Every access to m_sessions has to go through this function. The digest is 64 hex characters,
    // and an empty sid has one too, so callers must test for emptiness themselves.
    return QString::fromLatin1(
        QCryptographicHash::hash(sid.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void SandboxMembers::changed(const char *kind) const
{
    // Without a store the change stays in memory and nothing is reported.
    if (m_store)
        m_store->touch(QLatin1String(kind));
}

SandboxMembers::~SandboxMembers() = default;

QList<SandboxMember> SandboxMembers::demoMembers()
{
    // Everything open: Level 2, A-share quotes, every white list.
    SandboxMember full;
    // qzNo identifies a member throughout this class, so it must differ for each demo member.
    full.tid = 80000001;
    full.qzNo = QStringLiteral("QZ80000001");
    full.name = QStringLiteral("沙盒演示一");
    full.nickName = QStringLiteral("演示一");
    full.mobile = QStringLiteral("13800000001");
    full.countryCode = QStringLiteral("+86");
    full.email = QStringLiteral("demo1@lanzhou.test");
    full.certNo = QStringLiteral("D0000001");
    full.stockAccount = QStringLiteral("SB80000001");
    full.avatar = QStringLiteral("/avatar/QZ80000001.png");
    full.status = 6;
    full.usStockStatus = 2;
    full.hkMarginStatus = 1;
    full.canReadLv2 = true;
    full.unreadMsgCount = 3;
    // One count per category; the position in this array is the category that addUnread takes.
    full.unreadCounts = {2, 1, 3, 105, 1};
    full.hkPermission = true;
    full.aSharePermission = true;
    // The keys are business types in text form, matching the strings that the white-list request
    // sends.
    full.whiteList = {
        {QStringLiteral("5"), true}, {QStringLiteral("13"), true}, {QStringLiteral("17"), true}};
    // Must also be unique, because openSession refuses a sid already open for another member.
    full.wellKnownSid = QStringLiteral("sandbox-demo-session-1");
    // Signs in from any computer, so a first run needs no SMS code.
    full.password = QStringLiteral("demo1234");
    full.acceptsAnyDevice = true;
    // Has signed neither risk disclosure: the first condition or grey-market
    // order shows it.
    full.signedCondOrderRisk = false;
    full.signedGreyMarketRisk = false;

    // A Hong Kong account without A-share quotes; only the stock picker.
    SandboxMember hongKong;
    hongKong.tid = 80000002;
    hongKong.qzNo = QStringLiteral("QZ80000002");
    hongKong.name = QStringLiteral("沙盒演示二");
    hongKong.nickName = QStringLiteral("演示二");
    hongKong.mobile = QStringLiteral("91234567");
    hongKong.countryCode = QStringLiteral("+852");
    hongKong.email = QStringLiteral("demo2@lanzhou.test");
    hongKong.certNo = QStringLiteral("D0000002");
    hongKong.stockAccount = QStringLiteral("SB80000002");
    hongKong.avatar = QStringLiteral("/avatar/QZ80000002.png");
    hongKong.status = 6;
    hongKong.hkPermission = true;
    hongKong.unreadMsgCount = 2;
    hongKong.unreadCounts = {0, 2, 0, 0, 0};
    hongKong.whiteList = {
        {QStringLiteral("5"), false}, {QStringLiteral("13"), false}, {QStringLiteral("17"), true}};
    hongKong.wellKnownSid = QStringLiteral("sandbox-demo-session-2");
    // No computer bound yet: every first sign-in asks for the SMS code.
    hongKong.password = QStringLiteral("demo5678");
    hongKong.signedCondOrderRisk = true;
    hongKong.signedGreyMarketRisk = true;

    // Signed up, no securities account, no rights, on no white list.
    SandboxMember newcomer;
    newcomer.tid = 80000003;
    newcomer.qzNo = QStringLiteral("QZ80000003");
    // Fields not set here, such as the nickname, e-mail and stock account, stay at the defaults of
    // SandboxMember.
    newcomer.name = QStringLiteral("沙盒演示三");
    newcomer.mobile = QStringLiteral("13800000003");
    newcomer.countryCode = QStringLiteral("+86");
    newcomer.status = 1;
    newcomer.pwdNotSet = true;
    newcomer.wellKnownSid = QStringLiteral("sandbox-demo-session-3");
    newcomer.password = QStringLiteral("demo0000");

    // Trade accounts for the unlock pane: one still on its initial trade
    // password, one whose password is older than 90 days (SandboxTradeLogin).
    SandboxMember initial = full;
    // Starts as a copy of full, so anything not assigned below carries over, including the
    // permissions, unread counts and acceptsAnyDevice. The identifying fields must all be
    // replaced; with the old qzNo, indexOf would find full instead.
    initial.tid = 80000004;
    initial.qzNo = QStringLiteral("QZ80000004");
    initial.name = QStringLiteral("沙盒演示四");
    initial.nickName = QStringLiteral("演示四");
    initial.mobile = QStringLiteral("13800000004");
    initial.email = QStringLiteral("demo4@lanzhou.test");
    initial.certNo = QStringLiteral("D0000004");
    initial.stockAccount = QStringLiteral("SB80000004");
    initial.avatar = QStringLiteral("/avatar/QZ80000004.png");
    initial.wellKnownSid = QStringLiteral("sandbox-demo-session-4");
    initial.password = QStringLiteral("demo4444");
    // One disclosure signed, the other not.
    initial.signedCondOrderRisk = true;
    // Not on the stock picker's white list: the screener shows only warrants.
    initial.whiteList = {
        {QStringLiteral("5"), true}, {QStringLiteral("13"), true}, {QStringLiteral("17"), false}};

    SandboxMember aged = initial;
    // Needed because aged is copied from initial, which has type "17" switched off; this brings
    // back the full list.
    aged.whiteList = full.whiteList;
    aged.tid = 80000005;
    aged.qzNo = QStringLiteral("QZ80000005");
    aged.name = QStringLiteral("沙盒演示五");
    aged.nickName = QStringLiteral("演示五");
    aged.mobile = QStringLiteral("13800000005");
    aged.email = QStringLiteral("demo5@lanzhou.test");
    aged.certNo = QStringLiteral("D0000005");
    aged.stockAccount = QStringLiteral("SB80000005");
    aged.avatar = QStringLiteral("/avatar/QZ80000005.png");
    aged.wellKnownSid = QStringLiteral("sandbox-demo-session-5");
    aged.password = QStringLiteral("demo5555");
    // Reverses both flags inherited from initial, so the two members cover the opposite cases of
    // one disclosure signed and the other open.
    aged.signedCondOrderRisk = false;
    aged.signedGreyMarketRisk = true;
    // Margin in both markets.
    aged.usMarginStatus = 1;

    return {full, hongKong, newcomer, initial, aged};
}

qsizetype SandboxMembers::indexOf(const QString &qzNo) const
{
    // A linear search that returns the first match, or -1 for an unknown number. Callers must test
    // for that before indexing m_members.
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (m_members.at(i).qzNo == qzNo)
            return i;
    }
    return -1;
}

std::optional<SandboxMember> SandboxMembers::member(const QString &qzNo) const
{
    const qsizetype index = indexOf(qzNo);
    if (index < 0)
        return std::nullopt;
    // Returns a copy: editing it changes nothing until it is passed to updateMember.
    return m_members.at(index);
}

bool SandboxMembers::updateMember(const SandboxMember &member)
{
    const qsizetype index = indexOf(member.qzNo);
    if (index < 0)
        return false;
    // Replaces the whole record, so pass a freshly read copy; an older one would undo changes made
    // since, such as those by addUnread. The qzNo is the search key and can't be changed this way,
    // and an unknown one is refused rather than added.
    m_members[index] = member;
    changed(kMembersKind);
    return true;
}

bool SandboxMembers::addUnread(const QString &qzNo, int category, int count)
{
    const qsizetype index = indexOf(qzNo);
    // The order of the tests matters: the index is checked before it is used, and a negative
    // category is caught before the cast to size_t would turn it into a huge number.
    if (index < 0 || category < 0 || size_t(category) >= m_members.at(index).unreadCounts.size())
        return false;
    int &unread = m_members[index].unreadCounts[size_t(category)];
    // A negative count marks messages as read, and the result stops at zero: 2 unread with a count
    // of -5 gives 0. The separate unreadMsgCount is not touched.
    unread = std::max(0, unread + count);
    changed(kMembersKind);
    return true;
}

QString SandboxMembers::openSession(const QString &qzNo)
{
    // An unknown member gets a null string instead of a session.
    if (indexOf(qzNo) < 0)
        return QString();
    QString sid;
    do {
        // Four 32-bit words from the system generator are 16 bytes, written as 32 hex characters.
        // The loop draws again if that sid is already open.
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        sid = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
    } while (m_sessions.contains(sessionKey(sid)));
    // Only the digest is stored, so the returned sid is the caller's one chance to learn it.
    m_sessions.insert(sessionKey(sid), qzNo);
    changed(kSessionsKind);
    return sid;
}

bool SandboxMembers::openSession(const QString &qzNo, const QString &sid)
{
    // An empty sid is refused because its digest would otherwise become a valid key.
    if (sid.isEmpty() || indexOf(qzNo) < 0)
        return false;
    const QString key = sessionKey(sid);
    const auto open = m_sessions.constFind(key);
    // Opening the same sid again for the same member succeeds, but a sid held by another member is
    // not taken over; it has to be closed first.
    if (open != m_sessions.constEnd() && open.value() != qzNo)
        return false;
    m_sessions.insert(key, qzNo);
    changed(kSessionsKind);
    return true;
}

int SandboxMembers::openWellKnownSessions()
{
    int opened = 0;
    // A member whose sid is empty or open for someone else is not counted. With the five demo
    // members and no other sessions the result is 5, and a second call gives 5 again because
    // reopening succeeds.
    for (const SandboxMember &m : std::as_const(m_members))
        opened += openSession(m.qzNo, m.wellKnownSid) ? 1 : 0;
    return opened;
}

bool SandboxMembers::closeSession(const QString &sid)
{
    // remove returns how many entries went, so an unknown sid gives false and the store is not
    // told of a change.
    if (!m_sessions.remove(sessionKey(sid)))
        return false;
    changed(kSessionsKind);
    return true;
}

void SandboxMembers::closeAllSessions()
{
    // Members stay as they are; only sessions are dropped, and the store is told even if none were
    // open.
    m_sessions.clear();
    changed(kSessionsKind);
}

std::optional<SandboxMember> SandboxMembers::memberForSession(const QString &sid) const
{
    const auto open = m_sessions.constFind(sessionKey(sid));
    // An empty sid never names a session, whatever the hash holds.
    if (sid.isEmpty() || open == m_sessions.constEnd())
        return std::nullopt;
    // The member is looked up afresh, so the result includes updates made after sign-in. A stored
    // session whose qzNo is no longer in the list gives no member.
    return member(open.value());
}

std::optional<SandboxMember> SandboxMembers::sessionMember(const SandboxMembers *members, const PBRequest &request,
                                                           PBResponse *response)
{
    // A null members is treated like an unknown session, which lets handlers pass on a weak
    // pointer that may have been cleared.
    std::optional<SandboxMember> member =
        members ? members->memberForSession(QString::fromStdString(request.sid())) : std::nullopt;
    // The response is written only on failure. On success it is untouched and the caller must fill
    // it; on nullopt the caller should return and leave the error in place.
    if (!member) {
        response->set_responsecode(SandboxBroker::kCodeSessionExpired);
        response->set_responsemsg("会话已过期，请重新登录");
    }
    return member;
}
