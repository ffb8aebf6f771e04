/*
 * Hands out single-use codes and tokens and finds members by phone number. A code is filed under a
 * member's qzNo and a type, while a token is itself the key that leads back to a qzNo. Nothing
 * here links the two: the caller decides when a taken code earns a token. Both are held in memory.
 */
#include "sandbox/SandboxSmsCodes.h"

#include "sandbox/SandboxMembers.h"

#include <QRandomGenerator>

namespace {

QString sandboxSmsCodesKey(const QString &qzNo, const QString &type)
{
    return qzNo + QLatin1Char('/') + type;
}

} // namespace

// Made on first use as a child of the members object, which gives each of those a single instance
// and deletes it at the end.
SandboxSmsCodes *SandboxSmsCodes::of(SandboxMembers *members)
{
    if (!members)
        return nullptr;
    if (auto *codes = members->findChild<SandboxSmsCodes *>(QString(), Qt::FindDirectChildrenOnly))
        return codes;
    return new SandboxSmsCodes(members);
}

SandboxSmsCodes::SandboxSmsCodes(SandboxMembers *members) : QObject(members), m_members(members) {}

SandboxSmsCodes::~SandboxSmsCodes() = default;

QString SandboxSmsCodes::countryDigits(const QString &countryCode)
{
    QString digits;
    for (const QChar ch : countryCode) {
        if (ch.isDigit())
            digits += ch;
    }
    // Dropping leading zeros makes "+86", "86" and "0086" equal. A code of zeros alone becomes
    // empty.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

std::optional<SandboxMember> SandboxSmsCodes::memberForPhone(const QString &countryCode,
                                                              const QString &mobile) const
{
    const QString country = countryDigits(countryCode);
    // Without the empty test, a country code with no digits would match a member whose own has
    // none.
    if (!m_members || country.isEmpty() || mobile.isEmpty())
        return std::nullopt;
    for (const SandboxMember &member : m_members->members()) {
        if (member.mobile == mobile && countryDigits(member.countryCode) == country)
            return member;
    }
    return std::nullopt;
}

QString SandboxSmsCodes::issueCode(const QString &qzNo, const QString &type)
{
    // Draws 0 to 999999 and pads to six digits, so 42 becomes "000042".
    const QString code =
        QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    // Replaces a pending code for the same member and type, so only the newest one works.
    m_codes.insert(sandboxSmsCodesKey(qzNo, type), code);
    return code;
}

QString SandboxSmsCodes::pendingCode(const QString &qzNo, const QString &type) const
{
    return m_codes.value(sandboxSmsCodesKey(qzNo, type));
}

bool SandboxSmsCodes::takeCode(const QString &qzNo, const QString &type, const QString &code)
{
    const QString key = sandboxSmsCodesKey(qzNo, type);
    const auto found = m_codes.constFind(key);
    // A wrong code leaves the pending one in place; only a match uses it up.
    if (found == m_codes.constEnd() || code.isEmpty() || *found != code)
        return false;
    m_codes.remove(key);
    return true;
}

QString SandboxSmsCodes::issueToken(const QString &qzNo)
{
    QString token;
    // Four 32-bit values, each padded to eight hex digits, always give 32 characters.
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                          QLatin1Char('0'));
    m_tokens.insert(token, qzNo);
    return token;
}

std::optional<QString> SandboxSmsCodes::takeToken(const QString &token)
{
    const auto found = m_tokens.constFind(token);
    if (token.isEmpty() || found == m_tokens.constEnd())
        return std::nullopt;
    // Copied out first, because removing the entry invalidates the iterator.
    const QString qzNo = *found;
    m_tokens.remove(token);
    return qzNo;
}
