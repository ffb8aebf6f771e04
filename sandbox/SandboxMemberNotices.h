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
// subscribed to topic "21", and fired price alerts (15). The order matching
// (SandboxOrderMatching) sends the order pushes of real orders; tests and the
// HTTP control route "/sandbox/notice" (loopback callers only, form field
// "kind" one of fill, condition, risk, alert, announcement; optional
// "member", a qzNo) send the demo ones.
class SandboxMemberNotices
{
public:
    enum class Kind { Fill, Condition, Risk, Alert, Announcement };

    static constexpr const char *kControlPath = "/sandbox/notice";
    static constexpr const char *kAnnouncementPath = "/sandbox/announcement";
    static constexpr qint32 kOrderPush = 12;
    static constexpr qint32 kAlertPush = 15;
    static constexpr qint32 kConditionPush = 23;
    static constexpr qint32 kRiskPush = 27;

    SandboxMemberNotices() = delete;

    static std::optional<Kind> kindFromName(const QString &name);

    // The demo notices: a filled buy of 200 腾讯控股 at 350.2 and its
    // condition order and risk reminder; a price alert on it; an announcement
    // pointing at announcementUrl.
    static StockDeliverNotify fill();
    static StockCondOrderNotify condition();
    static StockRiskRemindNotify risk();
    static StockRemindNotify alert();
    static StockRemindNotify announcement(const QString &announcementUrl);

    // Sends the push to the initialised platform connections whose session
    // belongs to the member (every member when qzNo is empty); member-topic
    // pushes only to those subscribed to "21". Returns how many got it.
    static int send(SandboxBroker &broker, qint32 notifyMsgType,
                    const google::protobuf::Message &payload, const QString &qzNo = QString());
    static int sendKind(SandboxBroker &broker, Kind kind, const QString &qzNo = QString());
    // The members with an initialised platform connection on topic "21".
    static QSet<QString> listeningMembers(SandboxBroker &broker);

    // The control route and the announcement page; again after each start.
    static void attach(SandboxHttpServer *server, SandboxBroker *broker);
    static SandboxHttpAnswer control(SandboxBroker &broker, const SandboxHttpRequest &request);
};
