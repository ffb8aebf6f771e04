#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class InternalMsg;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;
class SandboxStore;
namespace google::protobuf {
class Message;
}

// The platform server's message pages (request 12) for the envelope's
// session, in the five categories: 1 notices, 2 personal messages, 6 trade
// reminders, 5 price alerts (more than one page, about a Hong Kong stock, a
// US stock, an A-share and an index in turn), 7 risk warnings; newest first.
// Ahead of these seeded messages come the member's messages of the day,
// newest first: fills and triggered condition orders (6), fired price alerts
// (5), stock announcements (1) and risk notices (7), each stamped by the
// market clock and unread until a page serves it.
// Serving a page reads the unread messages in it, so the member's unread
// counts (request 11) fall. Unknown sessions are answered 10006. Lives as a
// child of its broker.
class SandboxMessageService : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMessageListRequest = 12;
    static constexpr int kMessageListResponse = 6;
    static constexpr int kMaxLimit = 100;
    // The day's messages a member's category keeps, newest; an older one
    // goes, and with it its unread mark. A busy day of fills stays bounded.
    static constexpr int kKeptDayMessages = 1000;

    static SandboxMessageService *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxMessageService *of(const SandboxBroker *broker);

    // The request types in the order of the unread counts.
    static const QList<int> &categoryTypes();
    // How many messages a category holds; 0 for an unknown type.
    static int messageCount(int type);
    // Seeded message i (0 newest) of the category.
    static InternalMsg message(int type, int index);

    // A message of the day. A fill's text is written when a page serves it:
    // a busy step may fill thousands of orders.
    struct Fill
    {
        bool buy = true;
        qint64 price = 0; // thousandths
        int decimals = 3;
        qint64 quantity = 0;
        bool whole = false; // the order is now filled
    };
    struct DayMessage
    {
        int type = 0;
        qint64 time = 0; // ms since 1970, by the market clock
        QString title;
        QString content;
        std::optional<Fill> fill; // the content, when set
        QString stockCode;        // the security it is about
        QString stockName;
        QString dataType;
        bool read = false;
    };
    // Posts a message to a member, every member when qzNo is empty; a time
    // of 0 is now by the market clock. Raises the unread count.
    void post(const QString &qzNo, DayMessage message);
    // The message a member-notice push tells (a fill, a triggered condition
    // order, a risk notice, an alert or announcement), posted; other pushes
    // post nothing.
    void postPush(const google::protobuf::Message &payload, const QString &qzNo);
    // Message i (0 newest) of a member's category, the day's before the
    // seeded.
    InternalMsg memberMessage(const QString &qzNo, int type, int index) const;
    // The trade reminder of a fill of a security.
    static DayMessage fillMessage(const QString &stockCode, const QString &stockName,
                                  const Fill &fill);

private:
    SandboxMessageService(SandboxBroker *broker, SandboxMembers *members);

    void answerPage(const PBRequest &request, PBResponse *response);
    void postOne(const QString &qzNo, DayMessage message);

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxMembers> m_members;
    QPointer<SandboxStore> m_store; // held once: every fill posts a message
    // Member qzNo and category -> seeded messages read from the start.
    QHash<QString, int> m_readUpTo;
    // Member qzNo -> per category (categoryTypes() order) the day's
    // messages, oldest first, and how many of them are unread.
    struct Day
    {
        QList<DayMessage> messages;
        int unread = 0;
    };
    template <class Io> friend void recordFields(Io &io, Day &d)
    {
        io("messages", d.messages);
        io("unread", d.unread);
    }
    QHash<QString, std::array<Day, 5>> m_day;
    // The member's day of a category; null when it has none.
    const Day *day(const QString &qzNo, int type) const;
};

// Moved as bytes when a day's messages grow or its oldest go.
Q_DECLARE_TYPEINFO(SandboxMessageService::DayMessage, Q_RELOCATABLE_TYPE);
