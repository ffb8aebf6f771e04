#pragma once

#include "sandbox/SandboxHttpAnswer.h"

#include <QSet>
#include <QString>

#include <optional>

class SandboxBroker;
class SandboxHttpServer;
struct SandboxHttpRequest;
class StockCondOrderNotify;
class StockDeliverNotify;
class StockRemindNotify;
class StockRiskRemindNotify;
namespace google::protobuf {
class Message;
}

// The member notices of the platform server: order status (push 12),
// triggered condition orders (23) and risk reminders (27) for the members
// subscribed to topic "21", fired price alerts (15) and the change of a
// member's trade-login verification way (13, to the member's own
// connections, whatever they subscribed). The order matching
// (SandboxOrderMatching) sends the order pushes of real orders; tests and the
// HTTP control route "/sandbox/notice" (loopback callers only, form field
// "kind" one of fill, condition, risk, alert, announcement, authtype;
// optional "member", a qzNo; for authtype optional "authType", "1" when
// absent) send the demo ones.
class SandboxMemberNotices
{
public:
    enum class Kind { Fill, Condition, Risk, Alert, Announcement, AuthType };

    static constexpr const char *kControlPath = "/sandbox/notice";
    static constexpr const char *kAnnouncementPath = "/sandbox/announcement";
    static constexpr qint32 kOrderPush = 12;
    static constexpr qint32 kAlertPush = 15;
    static constexpr qint32 kAuthTypePush = 13;
    static constexpr qint32 kConditionPush = 23;
    static constexpr qint32 kRiskPush = 27;

    SandboxMemberNotices() = delete;

    static std::optional<Kind> kindFromName(const QString &name);

    // The demo notices: a filled buy of 200 腾讯控股 at 350.2 and its
    // condition order and risk reminder; a price alert on it; an announcement
    // pointing at announcementUrl. Dated at the given moment (sendKind: the
    // market clock's now), else at the platform clock's.
    static StockDeliverNotify fill(std::optional<qint64> at = std::nullopt);
    static StockCondOrderNotify condition();
    static StockRiskRemindNotify risk(std::optional<qint64> at = std::nullopt);
    static StockRemindNotify alert(std::optional<qint64> at = std::nullopt);
    // Dates a notice as the server does: Beijing's "yyyyMMdd" and "HHmmss"
    // of the moment (the platform clock's without one).
    static void stamp(StockRemindNotify *notice, std::optional<qint64> at);
    static StockRemindNotify announcement(const QString &announcementUrl,
                                          std::optional<qint64> at = std::nullopt);

    // Sends the push to the initialised platform connections whose session
    // belongs to the member (every member when qzNo is empty); member-topic
    // pushes only to those subscribed to "21". Returns how many got it.
    // Condition, risk and alert pushes are also posted as the member's
    // messages (SandboxMessageService), whoever listens.
    static int send(SandboxBroker &broker, qint32 notifyMsgType,
                    const google::protobuf::Message &payload, const QString &qzNo = QString());
    static int sendKind(SandboxBroker &broker, Kind kind, const QString &qzNo = QString());
    // Push 13 to each initialised platform connection of a signed-in member
    // (of that member only when qzNo is given), naming its own member.
    static int sendAuthTypeChanged(SandboxBroker &broker, const QString &authType,
                                   const QString &qzNo = QString());
    // The members with an initialised platform connection on topic "21".
    static QSet<QString> listeningMembers(SandboxBroker &broker);

    // The control route and the announcement page; again after each start.
    static void attach(SandboxHttpServer *server, SandboxBroker *broker);
    static SandboxHttpAnswer control(SandboxBroker &broker, const SandboxHttpRequest &request);
};
