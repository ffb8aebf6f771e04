#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxConnection;
class SandboxMembers;

// The platform server's member-state answers for the envelope's session:
// - request 8, "LV2" while the session's connection holds the member's
//   Level-2 right, else "" (a member granted Level 2 hands the right to the
//   first connection that asks);
// - request 7, moves the right to the asking connection (the one that held
//   it gets push 5) and answers success "1", or answers the switch fault;
// - request 11, the member's five unread counts;
// - request 110, the member's alert delivery settings.
// Unknown sessions are answered 10006. Lives as a child of its broker.
class SandboxPlatformService : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLevel2SwitchRequest = 7;
    static constexpr int kLevel2QueryRequest = 8;
    static constexpr int kUnreadCountRequest = 11;
    static constexpr int kRemindSettingRequest = 110;
    static constexpr int kLevel2SwitchResponse = 3;
    static constexpr int kLevel2QueryResponse = 4;
    static constexpr int kUnreadCountResponse = 5;
    static constexpr int kRemindSettingResponse = 99;
    static constexpr int kLevel2ChangedPush = 5;

    // The broker's service (made on first call), answering on its platform
    // server from members.
    static SandboxPlatformService *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxPlatformService *of(const SandboxBroker *broker);

    // Every switch request is answered with code and message until cleared
    // with code 0 (30013, 30014, 30015, or any other).
    void setLevel2SwitchFault(qint32 code, const QString &message = QString());
    qint32 level2SwitchFault() const { return m_switchFaultCode; }
    // The connection holding the member's right, null when none does.
    SandboxConnection *level2Holder(const QString &qzNo) const;

private:
    SandboxPlatformService(SandboxBroker *broker, SandboxMembers *members);

    void answerQuery(SandboxConnection &connection, const PBRequest &request,
                     PBResponse *response);
    void answerSwitch(SandboxConnection &connection, const PBRequest &request,
                      PBResponse *response);
    void answerUnreadCounts(const PBRequest &request, PBResponse *response) const;
    void answerRemindSetting(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxMembers> m_members;
    QHash<QString, QPointer<SandboxConnection>> m_holders; // by qzNo
    qint32 m_switchFaultCode = 0;
    QString m_switchFaultMessage;
};
