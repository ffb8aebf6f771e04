#pragma once

#include "sandbox/SandboxHttpAnswer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxHttpServer;
class SandboxMembers;
struct SandboxHttpRequest;

// The members' preferences the trading screens read and write: the
// trade-login verification way (type 26: "0" bound device, "1" phone code)
// and the trade lock time in minutes (type 3: "15" to "180").
// - request 84 (prefType) answers the value as a CommonStringResponse;
// - request 83 (prefType 3, prefValue) keeps an allowed lock time and
//   answers success, anything else success NO;
// - "/memberpref/queryPref" and "/memberpref/setPref" (signed; prefType 26)
//   read and write the way for the session's member.
// Unknown sessions are answered 10006 (platform) or 10007 (HTTP). A child
// of its broker; main thread only.
class SandboxMemberPrefs : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kPrefGetRequest = 84;
    static constexpr qint32 kPrefSetRequest = 83;
    static constexpr int kStringResponse = 9;
    static constexpr int kBoolResponse = 56;
    static constexpr int kVerifyWayPref = 26;
    static constexpr int kLockTimePref = 3;
    static constexpr const char *kQueryPath = "/memberpref/queryPref";
    static constexpr const char *kSetPath = "/memberpref/setPref";
    static constexpr const char *kRefusedCode = "30101";

    static SandboxMemberPrefs *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxMemberPrefs *of(const SandboxBroker *broker);
    static void attach(SandboxHttpServer *server, SandboxBroker *broker);

    // The member's value of a preference: the way starts "0" for members
    // that sign in from any computer and "1" for the others; the lock time
    // starts at kDefaultLockMinutes.
    QString pref(const QString &qzNo, int prefType) const;
    static constexpr int kDefaultLockMinutes = 30;
    // The member's lock time in minutes, as the trade sessions count it.
    int lockMinutes(const QString &qzNo) const;
    void setPref(const QString &qzNo, int prefType, const QString &value);

    // Test switches: "/memberpref/setPref" answers a refusal; request 83
    // answers code 0 with success NO.
    void setRefusesWaySet(bool refuse) { m_refuseWaySet = refuse; }
    void setRefusesLockTimeSet(bool refuse) { m_refuseLockTime = refuse; }

    static bool isLockTime(const QString &value);

    void answerGet(const PBRequest &request, PBResponse *response) const;
    void answerSet(const PBRequest &request, PBResponse *response);
    SandboxHttpAnswer answerHttp(const SandboxHttpRequest &request, const QString &signKey);

private:
    SandboxMemberPrefs(SandboxBroker *broker, SandboxMembers *members);
    static QString key(const QString &qzNo, int prefType);

    QPointer<SandboxMembers> m_members;
    QHash<QString, QString> m_values; // qzNo + "/" + type -> value
    bool m_refuseWaySet = false;
    bool m_refuseLockTime = false;
};
