/*
 * Builds demo notices about one stock and pushes notices to the platform connections they concern.
 * send() first posts a notice as a member message, except for order pushes, then walks the
 * connections and filters them by readiness, topic and member. The change of verification way has
 * its own walk, because its payload names the member behind each connection. control() turns an
 * HTTP form into one of these sends, and attach() registers it together with the page an
 * announcement links to. The only state kept here is a serial that numbers the sends.
 */
#include "sandbox/SandboxMemberNotices.h"

#include "platform/QZClock.h"
#include "platform/QZMarketZone.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxMessageService.h"

#include "ConnectionAndPushMessages.pb.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>

namespace {

constexpr const char *kNoticeCode = "00700.HK";
constexpr const char *kNoticeName = "腾讯控股";

// One serial for the whole process, shared by both senders, so two sends never carry the same id
// short of overflow. It is a plain integer without a lock, so the senders must run on one thread.
qint32 &sandboxNoticeSerial()
{
    static qint32 serial = 1;
    return serial;
}

// The notice's moment as the server writes it: Beijing time, whatever the
// machine's zone.
QDateTime sandboxNoticeMoment(std::optional<qint64> at)
{
    // The zone decides the date as well as the hour: a moment at 16:30 UTC is written as 00:30 of
    // the next day.
    return QDateTime::fromMSecsSinceEpoch(at.value_or(QZClock::shared()->currentMSecsSinceEpoch()),
                                          QZMarketZone::exchange());
}

std::string sandboxNoticeText(const QDateTime &moment, const char *format)
{
    return moment.toString(QLatin1String(format)).toStdString();
}

} // namespace

// Names match exactly, in lower case; anything else, an empty name included, gives nullopt, which
// control() answers with an error. A new kind needs its name here and a case in sendKind().
std::optional<SandboxMemberNotices::Kind> SandboxMemberNotices::kindFromName(const QString &name)
{
    if (name == QLatin1String("fill"))
        return Kind::Fill;
    if (name == QLatin1String("condition"))
        return Kind::Condition;
    if (name == QLatin1String("risk"))
        return Kind::Risk;
    if (name == QLatin1String("alert"))
        return Kind::Alert;
    if (name == QLatin1String("authtype"))
        return Kind::AuthType;
    if (name == QLatin1String("announcement"))
        return Kind::Announcement;
    return std::nullopt;
}

StockDeliverNotify SandboxMemberNotices::fill(std::optional<qint64> at)
{
    // Date and time are both cut from this one moment, so they cannot fall on different sides of
    // midnight.
    const QDateTime moment = sandboxNoticeMoment(at);
    StockDeliverNotify push;
    push.set_fundaccount("80000001");
    push.set_stockcode(kNoticeCode);
    push.set_stockname(kNoticeName);
    push.set_entrustbs("1");
    push.set_businessprice("350.2");
    push.set_businessamount("200");
    push.set_businessdate(sandboxNoticeText(moment, "yyyyMMdd"));
    push.set_businesstime(sandboxNoticeText(moment, "HHmmss"));
    push.set_exchangetype("K");
    push.set_entruststatus("8");
    return push;
}

// Takes no moment, unlike the other demo notices, because it sets no date or time field.
StockCondOrderNotify SandboxMemberNotices::condition()
{
    StockCondOrderNotify push;
    push.set_stockcode(kNoticeCode);
    push.set_stockname(kNoticeName);
    push.set_exchangetype("K");
    push.set_triggertype("1");
    push.set_condid("1");
    push.set_title("条件单已触发");
    push.set_content("腾讯控股(00700)已达到触发价350.00,条件单已提交委托.");
    return push;
}

StockRiskRemindNotify SandboxMemberNotices::risk(std::optional<qint64> at)
{
    const QDateTime moment = sandboxNoticeMoment(at);
    StockRiskRemindNotify push;
    push.set_stockcode(kNoticeCode);
    push.set_stockname(kNoticeName);
    push.set_exchangetype("K");
    push.set_senddate(sandboxNoticeText(moment, "yyyyMMdd"));
    push.set_sendtime(sandboxNoticeText(moment, "HHmmss"));
    push.set_title("风险提示");
    push.set_content("您的账户持仓集中度较高,请留意市场波动风险.");
    push.set_datatype("10000");
    return push;
}

void SandboxMemberNotices::stamp(StockRemindNotify *notice, std::optional<qint64> at)
{
    // Only the date and time are written; whatever else the caller has set on the notice stays.
    const QDateTime moment = sandboxNoticeMoment(at);
    notice->set_senddate(sandboxNoticeText(moment, "yyyyMMdd"));
    notice->set_sendtime(sandboxNoticeText(moment, "HHmmss"));
}

StockRemindNotify SandboxMemberNotices::alert(std::optional<qint64> at)
{
    StockRemindNotify push;
    push.set_stockcode(kNoticeCode);
    push.set_stockname(kNoticeName);
    push.set_exchangetype("K");
    stamp(&push, at);
    push.set_content("腾讯控股(00700.HK)最新价350.20,已涨到您设置的预警价350.00.");
    push.set_remindtype(1);
    push.set_datatype("10000");
    return push;
}

StockRemindNotify SandboxMemberNotices::announcement(const QString &announcementUrl,
                                                     std::optional<qint64> at)
{
    // An announcement is an alert with its text and remind type replaced (1 becomes 5) and a page
    // address added. Stock, date and data type come from alert(), so a field added there appears
    // here too.
    StockRemindNotify push = alert(at);
    push.set_content("腾讯控股发布公告:董事会会议召开日期.");
    push.set_remindtype(5);
    push.set_url(announcementUrl.toStdString());
    return push;
}

int SandboxMemberNotices::send(SandboxBroker &broker, qint32 notifyMsgType,
                               const google::protobuf::Message &payload, const QString &qzNo)
{
    // What a notice tells is also a message of the member's day. The
    // matching posts the fills of real orders itself, listened to or not.
    if (notifyMsgType != kOrderPush) {
        if (SandboxMessageService *messages = SandboxMessageService::of(&broker))
            messages->postPush(payload, qzNo);
    }
    // Price alerts go out whatever the connection subscribed to; every other type sent through
    // here needs topic "21".
    const bool memberTopic = notifyMsgType != kAlertPush;
    SandboxMembers *members = SandboxMembers::of(&broker);
    // Taken once before the loop, so all connections receive the same id, and a send that reaches
    // nobody still uses one up.
    const qint32 notifyId = sandboxNoticeSerial()++;
    int sent = 0;
    for (SandboxConnection *connection : broker.connections(SandboxChannel::Platform)) {
        if (!connection->isInitialised())
            continue;
        if (memberTopic && !connection->isSubscribed(QStringLiteral("21"), QString()))
            continue;
        // Without a qzNo the session is not looked up, so a connection need not be signed in to
        // get the push. With one, a connection whose member is unknown is skipped, and if the
        // broker has no members object nobody matches.
        if (!qzNo.isEmpty()) {
            const auto member = members ? members->memberForSession(connection->sid()) : std::nullopt;
            if (!member || member->qzNo != qzNo)
                continue;
        }
        // Counts connections, not members: a member with two open connections that both take the
        // push adds 2.
        if (connection->sendPush(notifyMsgType, notifyId, payload))
            ++sent;
    }
    return sent;
}

int SandboxMemberNotices::sendAuthTypeChanged(SandboxBroker &broker, const QString &authType,
                                              const QString &qzNo)
{
    SandboxMembers *members = SandboxMembers::of(&broker);
    // Without a members object no connection can be tied to a member, so nothing is sent and no
    // serial is used.
    if (!members)
        return 0;
    const qint32 notifyId = sandboxNoticeSerial()++;
    int sent = 0;
    for (SandboxConnection *connection : broker.connections(SandboxChannel::Platform)) {
        if (!connection->isInitialised())
            continue;
        const auto member = members->memberForSession(connection->sid());
        // The payload must name a member, so a connection that is not signed in is skipped even
        // when qzNo is empty, unlike in send().
        if (!member || (!qzNo.isEmpty() && member->qzNo != qzNo))
            continue;
        // Built anew for each connection: the filter compares qzNo, but the push carries the tid
        // of that connection's own member.
        TradeLoginAuthTypeChangedNotify push;
        push.set_memberid(member->tid);
        push.set_authtype(authType.toStdString());
        if (connection->sendPush(kAuthTypePush, notifyId, push))
            ++sent;
    }
    return sent;
}

QSet<QString> SandboxMemberNotices::listeningMembers(SandboxBroker &broker)
{
    // A set, so a member with several listening connections appears once.
    QSet<QString> listening;
    const SandboxMembers *members = SandboxMembers::of(&broker);
    if (!members)
        return listening;
    for (SandboxConnection *connection : broker.connections(SandboxChannel::Platform)) {
        // The same readiness and topic test that send() applies to member-topic pushes, so the two
        // should change together.
        if (!connection->isInitialised() || !connection->isSubscribed(QStringLiteral("21"), QString()))
            continue;
        if (const auto member = members->memberForSession(connection->sid()))
            listening.insert(member->qzNo);
    }
    return listening;
}

int SandboxMemberNotices::sendKind(SandboxBroker &broker, Kind kind, const QString &qzNo)
{
    // Notices are dated by the market clock, not the builders' platform default, so they agree
    // with the sandbox's other market times.
    const qint64 now = SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch();
    switch (kind) {
    case Kind::Fill: {
        const StockDeliverNotify push = fill(now);
        // send() leaves order pushes out of the messages because real fills are posted by the
        // matching; a demo fill has no matching behind it and is posted here.
        if (SandboxMessageService *messages = SandboxMessageService::of(&broker))
            messages->postPush(push, qzNo);
        return send(broker, kOrderPush, push, qzNo);
    }
    case Kind::Condition:
        return send(broker, kConditionPush, condition(), qzNo);
    case Kind::Risk:
        return send(broker, kRiskPush, risk(now), qzNo);
    case Kind::Alert:
        return send(broker, kAlertPush, alert(now), qzNo);
    case Kind::Announcement: {
        const SandboxHttpServer *http = broker.httpServer();
        // Without an HTTP server the announcement still goes out, with an empty address.
        const QString page = http ? http->baseUrl() + QLatin1String(kAnnouncementPath) : QString();
        // Announcements travel as alert pushes, so they too reach connections that are not on
        // topic "21".
        return send(broker, kAlertPush, announcement(page, now), qzNo);
    }
    case Kind::AuthType:
        return sendAuthTypeChanged(broker, QStringLiteral("1"), qzNo);
    }
    // Each case above returns, so only a value outside the enum gets here.
    return 0;
}

SandboxHttpAnswer SandboxMemberNotices::control(SandboxBroker &broker,
                                                const SandboxHttpRequest &request)
{
    // A control switch for the person at this machine only.
    if (!request.remoteAddress.isLoopback())
        return SandboxHttpAnswer::plain(403, "text/plain", "loopback only");
    const auto kind = kindFromName(request.field(QStringLiteral("kind")));
    if (!kind)
        return SandboxHttpAnswer::error(QStringLiteral("10400"),
                                        QStringLiteral("kind: fill, condition, risk, alert, announcement or authtype"));
    const QString member = request.field(QStringLiteral("member"));
    QString authType = request.field(QStringLiteral("authType"));
    if (authType.isEmpty())
        authType = QStringLiteral("1");
    // The change of verification way is sent directly because sendKind() takes no authType and
    // would use "1". An empty member addresses everyone the chosen kind can reach.
    const int sent = *kind == Kind::AuthType ? sendAuthTypeChanged(broker, authType, member)
                                             : sendKind(broker, *kind, member);
    qCInfo(lcSandbox, "member notice %s sent to %d connections",
           qPrintable(request.field(QStringLiteral("kind"))), sent);
    // Reaching no connection is still a success, answered with "sent" as 0.
    return SandboxHttpAnswer::ok(QJsonObject{{QStringLiteral("sent"), sent}});
}

void SandboxMemberNotices::attach(SandboxHttpServer *server, SandboxBroker *broker)
{
    if (!server || !broker)
        return;
    // The route can outlive the broker, so it holds a guarded pointer and answers 503 once the
    // broker is gone.
    QPointer<SandboxBroker> guard(broker);
    server->addRoute(QLatin1String(kControlPath), SandboxHttpRequest::Method::Post,
                     SandboxHttpServer::Signing::None, [guard](const SandboxHttpRequest &request) {
                         if (!guard)
                             return SandboxHttpAnswer::plain(503, "text/plain", "stopped");
                         return control(*guard, request);
                     });
    // The page is fixed and captures nothing, so it is served whether or not the broker still
    // exists. Its path is the one sendKind() puts into the announcement's address.
    server->addRoute(QLatin1String(kAnnouncementPath), SandboxHttpRequest::Method::Get,
                     SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &) {
                         return SandboxHttpAnswer::plain(
                             200, "text/html; charset=utf-8",
                             QStringLiteral("<html><body><h1>公告</h1><p>腾讯控股:董事会会议召开日期."
                                            "</p></body></html>")
                                 .toUtf8());
                     });
}
