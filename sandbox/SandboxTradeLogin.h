#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;
class SandboxStore;

// The members' trade accounts on the platform server:
// - request 101 checks the RSA-encrypted trade password (CommonBoolResponse);
// - request 13 unlocks trading: the password must be right, then authType
//   "0" needs a bound device in authParam (else 30017) and authType "1" a
//   live token of "/passport/sms/auth-code/use" (else 30018); an account
//   still on its first password answers 20026 and stays locked; success
//   carries isUnchangedPwdForLongTime "1" for a password older than 90 days;
// - request 16 changes the password of an unlocked account after checking
//   the old one, or of one whose plain login (no auth type: the change
//   window's prompt) opened that change alone; a plain login unlocks
//   trading only for a member that needs no second factor;
// - request 18 ends the member's trade session (locks it again), code 0;
// - request 14 applies for US trading (exchangeType "P") with the sealed
//   trade password: a member with a securities account and no US right
//   ("0") is put under review ("1"), code 0; a wrong password, a member
//   without an account or one already applied or open are refused.
// An account stays locked until request 13 succeeds for its member, and
// locks again once the member's lock time (preference 3) has passed since
// that unlock or the member's last order request (touch()). Reads (funds,
// lists, quantities) keep no session open: the screens send them on their
// own ticks. Unknown sessions are answered 10006. A child of its broker;
// main thread only.
class SandboxTradeLogin : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kLoginRequest = 13;
    static constexpr qint32 kChangePasswordRequest = 16;
    static constexpr qint32 kPasswordCheckRequest = 101;
    static constexpr qint32 kLogoutRequest = 18;
    static constexpr qint32 kApplyUsTradingRequest = 14;
    static constexpr int kLoginResponse = 7;
    static constexpr int kBoolResponse = 56;

    static constexpr qint32 kWrongPasswordCode = 20025;
    static constexpr qint32 kInitialPasswordCode = 20026;
    static constexpr qint32 kSessionEndedCode = 20027;
    static constexpr qint32 kUpgradingCode = 20029;
    static constexpr qint32 kDeviceUnboundCode = 30017;
    static constexpr qint32 kSecondFactorCode = 30018;
    static constexpr qint32 kNoSecuritiesAccountCode = 20040;
    static constexpr qint32 kUsAlreadyAppliedCode = 20041;

    struct Account
    {
        QString password;             // empty once read back from the store
        bool initialPassword = false; // never changed since it was issued
        bool oldPassword = false;     // unchanged for more than 90 days
        // What the store keeps instead of the password: a salted SHA-256.
        QString passwordSalt;
        QString passwordDigest;

        // Whether given is the account's password.
        bool opens(const QString &given) const;
        static QString digest(const QString &salt, const QString &password);
    };

    static SandboxTradeLogin *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxTradeLogin *of(const SandboxBroker *broker);

    // Every member's account starts with "123456"; QZ80000004 is on its
    // initial password and QZ80000005's is older than 90 days.
    Account account(const QString &qzNo) const;
    void setAccount(const QString &qzNo, const Account &account);

    bool isUnlocked(const QString &qzNo) const;
    void lock(const QString &qzNo)
    {
        m_unlocked.remove(qzNo);
        m_mayChangePassword.remove(qzNo);
    }
    // For tests that trade without going through request 13.
    void unlock(const QString &qzNo) { m_unlocked.insert(qzNo, now()); }
    // An order request of an unlocked member: its lock time counts again.
    void touch(const QString &qzNo);
    // The clock the lock time is counted on, the platform clock (QZClock) unless a
    // test gives another (milliseconds since the epoch).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // Test switch: every request 13 whose password is right is answered
    // with code (30018, 20029 ...) and message until cleared with 0.
    void setLoginFault(qint32 code, const QString &message = QString());

    void answerLogin(const PBRequest &request, PBResponse *response);
    void answerCheck(const PBRequest &request, PBResponse *response) const;
    void answerChange(const PBRequest &request, PBResponse *response);
    void answerLogout(const PBRequest &request, PBResponse *response);
    void answerApplyUsTrading(const PBRequest &request, PBResponse *response);

private:
    SandboxTradeLogin(SandboxBroker *broker, SandboxMembers *members);
    // Starts from what the store kept and keeps every later change there.
    void keepIn(SandboxStore *store);

    QPointer<SandboxMembers> m_members;
    QHash<QString, Account> m_accounts;
    qint64 now() const;
    // The member's lock time in milliseconds.
    qint64 lockMs(const QString &qzNo) const;

    // Unlocked members and when their session was last used.
    QHash<QString, qint64> m_unlocked;
    std::function<qint64()> m_clock;
    // Members whose plain login opened one change of password, not trading.
    QSet<QString> m_mayChangePassword;
    qint32 m_faultCode = 0;
    QString m_faultMessage;
};
