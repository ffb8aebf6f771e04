#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxStore;

// One demo member of the sandbox: the member data as "/member/fullInfo" and
// the sign-in answer carry it, its market rights and its white lists.
struct SandboxMember
{
    qint64 tid = 0;
    QString qzNo;
    QString name;
    QString nickName;
    QString mobile;
    QString countryCode;
    QString email;
    QString certNo;
    QString stockAccount;
    QString avatar; // a path of the HTTP API, the full address once it serves it
    int status = 0;        // 6: a securities account is open
    int usStockStatus = 0; // 2: US trading is open
    int hkMarginStatus = 0;
    int usMarginStatus = 0;
    bool canReadHq = true;
    bool canReadLv2 = false;
    bool pwdNotSet = false;
    int unreadMsgCount = 0;
    // Request 11: system notices, personal messages, trade reminders, price
    // alerts, risk warnings.
    std::array<int, 5> unreadCounts{};
    // Request 110: isTooltip, isSound, isAppRemind.
    QString remindTooltip = QStringLiteral("1");
    QString remindSound = QStringLiteral("0");
    QString remindAppRemind = QStringLiteral("1");
    // "HKPermission" and "ASharePermission" of "/hqPermission/query".
    bool hkPermission = false;
    bool aSharePermission = false;
    // Business type ("5" community, "13" A-share quotes, "17" stock picker)
    // -> in the white list. A type not listed is not.
    QHash<QString, bool> whiteList;
    // The session lanzhou-sandbox opens for the member at start.
    QString wellKnownSid;
    // Sign-in: the password, and the device numbers bound to the member; a
    // member that accepts any device never asks for SMS verification.
    QString password;
    QStringList devices;
    bool acceptsAnyDevice = false;
    // The risk disclosures signed before the sandbox starts
    // (SandboxRiskDisclosure): condition orders, grey-market trading.
    bool signedCondOrderRisk = false;
    bool signedGreyMarketRisk = false;

    bool inWhiteList(const QString &bizType) const { return whiteList.value(bizType, false); }
    // The "member" object, its country code as the wire writes one.
    QJsonObject memberObject() const;
    // "0086" for "+86", "0852" for "+852".
    static QString wireCountryCode(const QString &memberCountryCode);
};

// The sandbox's demo members and their sessions: a session id names one
// member until the session ends. Sign-in opens sessions through
// openSession; tests may too. Main thread only.
class SandboxMembers : public QObject
{
    Q_OBJECT

public:
    // The broker's members (made on first call), answering request 131 on the
    // platform server and the member routes on the current HTTP server.
    // Called again after each start.
    static SandboxMembers *install(SandboxBroker *broker);
    static SandboxMembers *of(const SandboxBroker *broker);

    // The demo members, without sessions.
    explicit SandboxMembers(QObject *parent = nullptr);
    ~SandboxMembers() override;

    static QList<SandboxMember> demoMembers();

    QList<SandboxMember> members() const { return m_members; }
    std::optional<SandboxMember> member(const QString &qzNo) const;
    // Replaces the member of the same qzNo; false when there is none.
    bool updateMember(const SandboxMember &member);
    // Adds to one of the member's unreadCounts (not below 0); false when
    // there is no such member or category.
    bool addUnread(const QString &qzNo, int category, int count);

    // A fresh, unguessable session id for the member; null when there is no
    // such member.
    QString openSession(const QString &qzNo);
    // The given session id for the member; false when there is no such
    // member or the id is empty or taken by another member.
    bool openSession(const QString &qzNo, const QString &sid);
    // Opens each member's well-known session; returns how many are open.
    int openWellKnownSessions();
    // False when the session was not open.
    bool closeSession(const QString &sid);
    void closeAllSessions();
    bool isSessionOpen(const QString &sid) const { return m_sessions.contains(sessionKey(sid)); }
    int sessionCount() const { return int(m_sessions.size()); }
    // The member of an open session.
    std::optional<SandboxMember> memberForSession(const QString &sid) const;
    // The member of the request's session; without one (or without members)
    // the session-expired refusal is written into the response.
    static std::optional<SandboxMember> sessionMember(const SandboxMembers *members, const PBRequest &request,
                                                      PBResponse *response);

    // Keeps the members and their sessions in the broker's store, if it has
    // one, starting from what it kept.
    void keepIn(SandboxBroker *broker);

    // Level-2 entries reported per member qzNo.
    int level2InCount(const QString &qzNo) const { return m_level2In.value(qzNo); }
    int recordLevel2In(const QString &qzNo) { return ++m_level2In[qzNo]; }

private:
    qsizetype indexOf(const QString &qzNo) const;
    // The key a session is held and kept under: a digest of its id, so the
    // id itself is never stored.
    static QString sessionKey(const QString &sid);
    void changed(const char *kind) const;

    QList<SandboxMember> m_members;
    // sessionKey(id) -> member qzNo.
    QHash<QString, QString> m_sessions;
    QHash<QString, int> m_level2In;
    // Held once: a fill's message changes the unread counts.
    QPointer<SandboxStore> m_store;
};
