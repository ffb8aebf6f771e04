/*
 * Answers the trade-login requests of the broker's platform channel: unlocking, password check,
 * password change, locking and the application for US trading. Every handler first resolves the
 * session's member and stops if there is none; refusals are a response code with a text. State is
 * held per member number: the password state in m_accounts, the last use of an unlocked session in
 * m_unlocked, and the leave to change a password without trading in m_mayChangePassword. No timer
 * ends a session; its age is judged whenever isUnlocked() is asked. install() loads the kept
 * records before it registers the handlers, and the wrapper around them tells the store of a
 * change after each request.
 */
#include "sandbox/SandboxTradeLogin.h"

#include "platform/QZClock.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMemberPrefs.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRsaKey.h"
#include "sandbox/SandboxSmsCodes.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// Password of every member without an account entry. It also marks an unchanged password in the
// snapshot: such an account is kept with an empty digest and gets this value back on loading, so a
// new value here changes those members' password too.
const QString kSandboxTradeDefaultPassword = QStringLiteral("123456");
// The key for reading the records, registering the snapshot and reporting changes; the three must
// agree, and records kept under another key would not be found.
constexpr const char *kSandboxTradeKind = "tradeLogin";

void sandboxTradeRefuse(PBResponse *response, qint32 code, const QString &message)
{
    response->set_responsecode(code);
    response->set_responsemsg(message.toStdString());
}

// The password as the client sealed it; null when it does not open.
QString sandboxTradeOpen(const std::string &sealed)
{
    const QByteArray plain = SandboxRsaKey::decrypt(QString::fromStdString(sealed));
    return plain.isNull() ? QString() : QString::fromUtf8(plain);
}

} // namespace

// Seeds two members for the special cases: the first is refused at login until the password is
// changed, the second logs in but is told the password is old. keepIn() runs later, so a kept
// record replaces a seed. The broker must be the parent, because of() searches its children and
// lockMs() casts parent().
SandboxTradeLogin::SandboxTradeLogin(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_members(members)
{
    Account initial;
    initial.password = kSandboxTradeDefaultPassword;
    initial.initialPassword = true;
    m_accounts.insert(QStringLiteral("QZ80000004"), initial);
    Account old;
    old.password = kSandboxTradeDefaultPassword;
    old.oldPassword = true;
    m_accounts.insert(QStringLiteral("QZ80000005"), old);
}

// A digest, once present, decides alone and the plain password is ignored; the plain comparison
// serves accounts that have no digest yet.
bool SandboxTradeLogin::Account::opens(const QString &given) const
{
    if (passwordDigest.isEmpty())
        return given == password;
    return digest(passwordSalt, given) == passwordDigest;
}

// SHA-256 over the UTF-8 bytes of salt followed by password, as 64 hex characters. Kept digests
// depend on this order and encoding, so changing either would lock out members whose password was
// kept.
QString SandboxTradeLogin::Account::digest(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Restores the kept accounts and sessions, then registers the function that produces the next
// snapshot. Without a store the state lives in memory only.
void SandboxTradeLogin::keepIn(SandboxStore *store)
{
    if (!store)
        return;
    for (const auto &[qzNo, value] : store->records(QLatin1String(kSandboxTradeKind))) {
        const QJsonObject kept = value.toObject();
        // Starts from account() rather than an empty Account, so a record without a digest still
        // has a password to compare with.
        Account held = account(qzNo);
        held.initialPassword = kept.value(QLatin1String("initialPassword")).toBool();
        held.oldPassword = kept.value(QLatin1String("oldPassword")).toBool();
        held.passwordSalt = kept.value(QLatin1String("passwordSalt")).toString();
        held.passwordDigest = kept.value(QLatin1String("passwordDigest")).toString();
        if (!held.passwordDigest.isEmpty())
            held.password.clear();
        m_accounts.insert(qzNo, held);
        // A session kept without its last use counts from the restart.
        if (kept.value(QLatin1String("unlocked")).toBool())
            m_unlocked.insert(qzNo,
                              qint64(kept.value(QLatin1String("usedAt")).toDouble(double(now()))));
    }
    store->addKind(QLatin1String(kSandboxTradeKind), SandboxStore::Snapshot::Whole, this, [this] {
        // Not a pure read: it adds missing accounts and fills in salts and digests while
        // collecting the records.
        SandboxStore::Records out;
        QSet<QString> qzNos;
        // A member on the default password can be unlocked without an entry in m_accounts; taking
        // the keys of both maps keeps that session as well.
        for (auto it = m_unlocked.cbegin(); it != m_unlocked.cend(); ++it)
            qzNos.insert(it.key());
        for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it)
            qzNos.insert(it.key());
        // Runs over the collected numbers, not over m_accounts, since the body inserts into
        // m_accounts.
        for (const QString &qzNo : std::as_const(qzNos)) {
            if (!m_accounts.contains(qzNo))
                m_accounts.insert(qzNo, account(qzNo));
            // A reference, so the new salt and digest stay in the account and later snapshots
            // reuse them instead of salting again.
            Account &held = m_accounts[qzNo];
            // The password itself is never kept: a changed one goes as a digest.
            if (held.passwordDigest.isEmpty() && held.password != kSandboxTradeDefaultPassword) {
                // Four 32-bit words give 16 random bytes, a salt of 32 hex characters.
                quint32 words[4];
                QRandomGenerator::system()->fillRange(words);
                held.passwordSalt = QString::fromLatin1(
                    QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
                held.passwordDigest = Account::digest(held.passwordSalt, held.password);
            }
            QJsonObject kept{
                {QLatin1String("initialPassword"), held.initialPassword},
                {QLatin1String("oldPassword"), held.oldPassword},
                {QLatin1String("passwordSalt"), held.passwordSalt},
                {QLatin1String("passwordDigest"), held.passwordDigest},
                {QLatin1String("unlocked"), isUnlocked(qzNo)},
            };
            // JSON numbers are doubles; milliseconds since the epoch are far below 2^53, so the
            // time survives the conversion exactly.
            if (isUnlocked(qzNo))
                kept.insert(QLatin1String("usedAt"), double(m_unlocked.value(qzNo)));
            out.append({qzNo, kept});
        }
        return out;
    });
}

// Safe to repeat: a second call returns the first instance and ignores the members passed with it.
// Returns null without a broker.
SandboxTradeLogin *SandboxTradeLogin::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    if (SandboxTradeLogin *login = of(broker))
        return login;
    auto *login = new SandboxTradeLogin(broker, members);
    login->keepIn(SandboxStore::of(broker));
    // The handlers stay with the broker, so they hold a guarded pointer; once this object is gone
    // they leave the response untouched.
    const QPointer<SandboxTradeLogin> held(login);
    const auto on = [held](auto answer) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (!held)
                return;
            (held.data()->*answer)(r, a);
            // Reported after refusals too, because a failed login can also change state by ending
            // a session.
            SandboxStore::touchOf(held, QLatin1String(kSandboxTradeKind));
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kLoginRequest,
                              on(&SandboxTradeLogin::answerLogin));
    broker->setRequestHandler(SandboxChannel::Platform, kPasswordCheckRequest,
                              on(&SandboxTradeLogin::answerCheck));
    broker->setRequestHandler(SandboxChannel::Platform, kChangePasswordRequest,
                              on(&SandboxTradeLogin::answerChange));
    broker->setRequestHandler(SandboxChannel::Platform, kLogoutRequest,
                              on(&SandboxTradeLogin::answerLogout));
    broker->setRequestHandler(SandboxChannel::Platform, kApplyUsTradingRequest,
                              on(&SandboxTradeLogin::answerApplyUsTrading));
    return login;
}

SandboxTradeLogin *SandboxTradeLogin::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxTradeLogin *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Returns a copy and does not add an entry for an unknown member; a caller that changes it must
// insert it back, as answerChange() does.
SandboxTradeLogin::Account SandboxTradeLogin::account(const QString &qzNo) const
{
    Account fresh;
    fresh.password = kSandboxTradeDefaultPassword;
    return m_accounts.value(qzNo, fresh);
}

// Replaces the password state only; a session already unlocked stays so.
void SandboxTradeLogin::setAccount(const QString &qzNo, const Account &account)
{
    m_accounts.insert(qzNo, account);
    SandboxStore::touchOf(this, QLatin1String(kSandboxTradeKind));
}

// The one source of time for sessions; an injected clock takes precedence over the shared one, and
// stored times compare only with times from the same clock.
qint64 SandboxTradeLogin::now() const
{
    return m_clock ? m_clock() : QZClock::shared()->currentMSecsSinceEpoch();
}

// Minutes to milliseconds, for example 30 * 60 * 1000 = 1800000, computed in 64 bits because the
// cast comes first. Read afresh on each call, so a changed preference applies to a running session
// at once.
qint64 SandboxTradeLogin::lockMs(const QString &qzNo) const
{
    const auto *broker = qobject_cast<const SandboxBroker *>(parent());
    const SandboxMemberPrefs *prefs = SandboxMemberPrefs::of(broker);
    return qint64(prefs ? prefs->lockMinutes(qzNo) : SandboxMemberPrefs::kDefaultLockMinutes) * 60 *
           1000;
}

// The limit itself is already locked: with a lock time of one minute and a last use at 1000000,
// the session holds through 1059999 and is over at 1060000.
bool SandboxTradeLogin::isUnlocked(const QString &qzNo) const
{
    const auto found = m_unlocked.constFind(qzNo);
    return found != m_unlocked.constEnd() && now() - found.value() < lockMs(qzNo);
}

// Restarts the idle time of a running session. The check comes first so that an expired session
// cannot be revived by mere use.
void SandboxTradeLogin::touch(const QString &qzNo)
{
    if (!isUnlocked(qzNo))
        return;
    m_unlocked.insert(qzNo, now());
    SandboxStore::touchOf(this, QLatin1String(kSandboxTradeKind));
}

// Takes effect in answerLogin() only after the password matched; code 0 switches it off, and an
// empty message gives a general text.
void SandboxTradeLogin::setLoginFault(qint32 code, const QString &message)
{
    m_faultCode = code;
    m_faultMessage = message;
}

// The checks run in a fixed order: password, set fault, initial password, second factor. Only a
// wrong account or password takes away an existing unlock; the later refusals leave it as it was.
void SandboxTradeLogin::answerLogin(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    StockLoginRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        sandboxTradeRefuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    const Account held = account(member->qzNo);
    if (QString::fromStdString(asked.account()) != member->stockAccount ||
        !held.opens(sandboxTradeOpen(asked.password()))) {
        // A wrong attempt ends both the running session and any leave to change the password.
        m_unlocked.remove(member->qzNo);
        m_mayChangePassword.remove(member->qzNo);
        sandboxTradeRefuse(response, kWrongPasswordCode, QStringLiteral("交易密码错误"));
        return;
    }
    if (m_faultCode != 0) {
        sandboxTradeRefuse(response, m_faultCode,
                           m_faultMessage.isEmpty() ? QStringLiteral("交易登录失败")
                                                    : m_faultMessage);
        return;
    }
    if (held.initialPassword) {
        sandboxTradeRefuse(response, kInitialPasswordCode,
                           QStringLiteral("您的交易密码为初始密码，请先修改"));
        return;
    }
    const QString authType = QString::fromStdString(asked.authtype());
    const QString authParam = QString::fromStdString(asked.authparam());
    // Way "0" is the device: authParam must be one of the member's devices, unless the member
    // accepts any.
    if (authType == QLatin1String("0")) {
        if (!member->acceptsAnyDevice && (authParam.isEmpty() || !member->devices.contains(authParam))) {
            sandboxTradeRefuse(response, kDeviceUnboundCode,
                               QStringLiteral("当前设备未绑定，请进行短信验证"));
            return;
        }
    } else if (authType == QLatin1String("1")) {
        // Way "1" is an SMS token. It must belong to this very member, or one member's token would
        // unlock another; a missing code service counts as an invalid token.
        SandboxSmsCodes *codes = SandboxSmsCodes::of(m_members.data());
        const std::optional<QString> owner = codes ? codes->takeToken(authParam) : std::nullopt;
        if (!owner || *owner != member->qzNo) {
            sandboxTradeRefuse(response, kSecondFactorCode,
                               QStringLiteral("验证已失效，请重新获取验证码"));
            return;
        }
    } else if (!authType.isEmpty()) {
        sandboxTradeRefuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    // A plain login (no way, no factor) is the change-password window's
    // prompt: it lets that change through, but trades only for a member
    // who needs no second factor.
    if (authType.isEmpty() && !member->acceptsAnyDevice) {
        // This leave is not part of the snapshot, so it does not outlast a restart.
        m_mayChangePassword.insert(member->qzNo);
        qCInfo(lcSandbox).noquote() << "password change opened for" << member->qzNo;
    } else {
        m_unlocked.insert(member->qzNo, now());
        qCInfo(lcSandbox).noquote() << "trading unlocked for" << member->qzNo;
    }
    StockLoginResponse answer;
    answer.set_isfirstlogin("0");
    answer.set_isunchangedpwdforlongtime(held.oldPassword ? "1" : "0");
    SandboxBroker::answerOk(response, kLoginResponse, &answer);
}

// A wrong password is a successful answer with success false, not a refusal, and it leaves the
// session alone, unlike in answerLogin().
void SandboxTradeLogin::answerCheck(const PBRequest &request, PBResponse *response) const
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    StockPwdCheckRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        sandboxTradeRefuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    CommonBoolResponse answer;
    answer.set_success(QString::fromStdString(asked.account()) == member->stockAccount &&
                       account(member->qzNo).opens(sandboxTradeOpen(asked.password())));
    SandboxBroker::answerOk(response, kBoolResponse, &answer);
}

void SandboxTradeLogin::answerChange(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    // Either an unlocked session or the leave from a plain login is enough; the leave is used up
    // only when the change succeeds.
    if (!isUnlocked(member->qzNo) && !m_mayChangePassword.contains(member->qzNo)) {
        sandboxTradeRefuse(response, kSessionEndedCode, QStringLiteral("交易登录已失效，请重新解锁"));
        return;
    }
    StockChangeTradePwdRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        sandboxTradeRefuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    Account held = account(member->qzNo);
    const QString oldPassword = sandboxTradeOpen(asked.oldpwd());
    const QString newPassword = sandboxTradeOpen(asked.newpwd());
    if (!held.opens(oldPassword)) {
        sandboxTradeRefuse(response, kWrongPasswordCode, QStringLiteral("原交易密码错误"));
        return;
    }
    // A new password that could not be opened is null, thus of size 0, and is refused here as
    // well.
    if (newPassword.size() != 6 || !std::all_of(newPassword.cbegin(), newPassword.cend(),
                                                [](QChar c) { return c.isDigit(); })) {
        sandboxTradeRefuse(response, SandboxBroker::kCodeBadParameters,
                           QStringLiteral("交易密码须为6位数字"));
        return;
    }
    held.password = newPassword;
    // The old digest must go, since opens() would otherwise go on accepting the old password. The
    // next snapshot makes a new salt and digest, unless the new password is the default one.
    held.passwordSalt.clear();
    held.passwordDigest.clear();
    held.initialPassword = false;
    held.oldPassword = false;
    m_accounts.insert(member->qzNo, held);
    m_mayChangePassword.remove(member->qzNo);
    qCInfo(lcSandbox).noquote() << "trade password changed for" << member->qzNo;
    SandboxBroker::answerOk(response, kBoolResponse, nullptr);
}

void SandboxTradeLogin::answerLogout(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    // Only the session's own member is locked; no payload is read.
    lock(member->qzNo);
    response->set_responsecode(0);
}

// Checks the securities account and the application's state before the password. A wrong password
// here does not end the trade session.
void SandboxTradeLogin::answerApplyUsTrading(const PBRequest &request, PBResponse *response)
{
    std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    StockApplyTradePermissionRequest asked;
    if (!request.payload().UnpackTo(&asked) || asked.exchangetype() != "P") {
        sandboxTradeRefuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    if (member->status != 6) {
        sandboxTradeRefuse(response, kNoSecuritiesAccountCode, QStringLiteral("您尚未开通证券账户"));
        return;
    }
    // 1 is an application under review and 2 an opened account; any other value may apply.
    if (member->usStockStatus == 1 || member->usStockStatus == 2) {
        sandboxTradeRefuse(response, kUsAlreadyAppliedCode,
                           member->usStockStatus == 1 ? QStringLiteral("美股账户开通申请正在审核中")
                                                      : QStringLiteral("美股交易权限已开通"));
        return;
    }
    if (!account(member->qzNo).opens(sandboxTradeOpen(asked.password()))) {
        sandboxTradeRefuse(response, kWrongPasswordCode, QStringLiteral("交易密码错误"));
        return;
    }
    // The member is a copy, so the new state counts only once updateMember() has it; a repeated
    // request is then refused as under review.
    member->usStockStatus = 1;
    m_members->updateMember(*member);
    qCInfo(lcSandbox).noquote() << "US trading applied for by" << member->qzNo;
    response->set_responsecode(0);
}
