#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class InternalMsg;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;

// The platform server's message pages (request 12) for the envelope's
// session, in the five categories: 1 notices, 2 personal messages, 6 trade
// reminders, 5 price alerts (more than one page, about a Hong Kong stock, a
// US stock, an A-share and an index in turn), 7 risk warnings; newest first.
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

    static SandboxMessageService *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxMessageService *of(const SandboxBroker *broker);

    // The request types in the order of the unread counts.
    static const QList<int> &categoryTypes();
    // How many messages a category holds; 0 for an unknown type.
    static int messageCount(int type);
    // Message i (0 newest) of the category.
    static InternalMsg message(int type, int index);

private:
    SandboxMessageService(SandboxBroker *broker, SandboxMembers *members);

    void answerPage(const PBRequest &request, PBResponse *response);

    QPointer<SandboxMembers> m_members;
    // Member qzNo and category -> messages read from the start.
    QHash<QString, int> m_readUpTo;
};
