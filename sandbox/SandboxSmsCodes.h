#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class SandboxMembers;
struct SandboxMember;

// The SMS codes the sandbox "sent" and the one-time tokens of accepted codes,
// for the routes "/passport/sms/auth-code/send", "/passport/sms/auth-code/use"
// and "/member/device/bind". There is no phone: each code is printed in the
// sandbox's log. One per member list, a child of it. Main thread only.
class SandboxSmsCodes : public QObject
{
    Q_OBJECT

public:
    // The codes of the members (made on first call).
    static SandboxSmsCodes *of(SandboxMembers *members);

    explicit SandboxSmsCodes(SandboxMembers *members);
    ~SandboxSmsCodes() override;

    // The member of the phone number; the country code is compared by its
    // digits ("0086", "+86" and "86" are one code) and must be given.
    std::optional<SandboxMember> memberForPhone(const QString &countryCode,
                                                const QString &mobile) const;

    // A fresh six-digit code for the member and type, replacing the earlier.
    QString issueCode(const QString &qzNo, const QString &type);
    // The code waiting for the member and type, or null.
    QString pendingCode(const QString &qzNo, const QString &type) const;
    // True, and the code used up, when it is the one waiting.
    bool takeCode(const QString &qzNo, const QString &type, const QString &code);

    // A fresh one-time token for the member.
    QString issueToken(const QString &qzNo);
    // The member's qzNo when the token is live; the token is used up.
    std::optional<QString> takeToken(const QString &token);

    // Test switch: "/member/device/bind" refuses every binding.
    bool refusesBinding() const { return m_refuseBinding; }
    void setRefusesBinding(bool refuse) { m_refuseBinding = refuse; }

    SandboxMembers *members() const { return m_members; }

    static QString countryDigits(const QString &countryCode);

private:
    SandboxMembers *m_members;
    // qzNo + "/" + type -> code.
    QHash<QString, QString> m_codes;
    // Token -> qzNo.
    QHash<QString, QString> m_tokens;
    bool m_refuseBinding = false;
};
