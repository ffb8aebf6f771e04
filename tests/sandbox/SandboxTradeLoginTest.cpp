// The sandbox's trade accounts (requests 13, 16, 18, 101, push 13) and member
// preferences (requests 84, 83 and the "/memberpref" routes), answered directly.

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMemberPrefs.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSmsCodes.h"
#include "sandbox/SandboxTradeLogin.h"
#include "tests/sandbox/SandboxTcpTestClient.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QFile>
#include <QJsonDocument>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the client sends: the text under the public half of the test key
// (PKCS#1 v1.5), Base64; done here so the sandbox is tested on its own.
std::string tradeLoginSeal(const QString &plain)
{
    // The key is read as a Qt resource. If it cannot be opened the result is an empty string, so
    // the trouble shows as a failed login expectation and not as an error raised here.
    QFile file(QStringLiteral(":/sandbox/sandbox-rsa-private.pem"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = file.readAll();
    // BIO_new_mem_buf reads the bytes in place without copying them, so pem has to outlive bio.
    // Declaring pem first ensures that, as locals are destroyed in reverse order.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                  &BIO_free);
    // A private key in PEM form also carries the public numbers, and encryption uses only those,
    // so one file is enough for sealing.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!key)
        return {};
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
    const QByteArray input = plain.toUtf8();
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    size_t length = 0;
    // The padding can only be set once the context is initialised for encryption. The first
    // encrypt call passes a null output, so it encrypts nothing and only stores in length the room
    // the result may need.
    if (EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &length, in, size_t(input.size())) != 1)
        return {};
    QByteArray output(qsizetype(length), Qt::Uninitialized);
    // Here length goes in as the size of the buffer and comes back as the number of bytes written.
    // PKCS#1 v1.5 padding is random, so sealing the same password twice gives different text, and
    // a test cannot compare sealed strings.
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(output.data()), &length, in,
                         size_t(input.size())) != 1)
        return {};
    output.resize(qsizetype(length));
    return output.toBase64().toStdString();
}

// Owns securities account SB80000001. This member trades from any device, so a password alone
// unlocks it, and its US trading is already open (status 2).
const QString kTradeFull = QStringLiteral("QZ80000001");
// Owns securities account SB80000002. Trading needs a bound device or a phone token, and US
// trading can still be applied for.
const QString kTradeHongKong = QStringLiteral("QZ80000002");

// Gives each test its own broker with two members signed in, the state that the trade login and
// preference services work on. The tests mostly build a request by hand, pass it to an answer
// method and read the response object, so no socket is involved; only the push 13 test connects a
// client. What one call changes, such as an unlock, a new password or a refusal switch, stays for
// later calls in the same test, so the order of statements within a test matters.
class SandboxTradeLoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        // The HTTP side is not needed: the HTTP routes are tested by calling answerHttp and
        // control as plain functions.
        ports.withHttp = false;
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // pointers checked here without testing them again.
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
        broker.setPushInterval(0);
        members = SandboxMembers::of(&broker);
        login = SandboxTradeLogin::of(&broker);
        prefs = SandboxMemberPrefs::of(&broker);
        ASSERT_NE(login, nullptr);
        ASSERT_NE(prefs, nullptr);
        // The tests call the answer methods directly and would pass even if no request led to
        // them. These checks show that requests 13 and 84 are registered on the platform channel;
        // requests 14 and 18 are checked in their own tests.
        ASSERT_NE(broker.requestHandler(SandboxChannel::Platform, 13), nullptr);
        ASSERT_NE(broker.requestHandler(SandboxChannel::Platform, 84), nullptr);
        // The session id is what ties a request to its member, so tests act as one member or the
        // other by choosing which of these two they send.
        fullSid = members->openSession(kTradeFull);
        hongKongSid = members->openSession(kTradeHongKong);
    }

    // PackFrom stores the message's type name beside its bytes, so UnpackTo succeeds only for that
    // same type. No request number is set, because the caller picks the answer method itself.
    static PBRequest envelope(const QString &sid, const google::protobuf::Message &payload)
    {
        PBRequest request;
        request.set_sid(sid.toStdString());
        request.mutable_payload()->PackFrom(payload);
        return request;
    }
    static std::string seal(const QString &plain)
    {
        return tradeLoginSeal(plain);
    }
    // Sends request 13 with the password sealed. The tests use authType "0" with a device id, "1"
    // with a phone token, and an empty authType and authParam for a login by password alone.
    PBResponse tradeLogin(const QString &sid, const QString &account, const QString &password,
                          const QString &authType, const QString &authParam)
    {
        StockLoginRequest message;
        message.set_account(account.toStdString());
        message.set_password(seal(password));
        message.set_exchangetype("K");
        message.set_authtype(authType.toStdString());
        message.set_authparam(authParam.toStdString());
        PBResponse response;
        login->answerLogin(envelope(sid, message), &response);
        return response;
    }
    // Request 16 on the session: its answer's code.
    qint32 changePassword(const QString &sid, const QString &oldPassword,
                          const QString &newPassword)
    {
        // The request names no account; the session decides whose password changes. Both passwords
        // are sealed, each on its own.
        StockChangeTradePwdRequest message;
        message.set_oldpwd(seal(oldPassword));
        message.set_newpwd(seal(newPassword));
        PBResponse response;
        login->answerChange(envelope(sid, message), &response);
        return response.responsecode();
    }
    // No test binds "any-device", and the login still succeeds, because this member needs no bound
    // device. The default is the password the account starts with, so after a change the new one
    // has to be passed in.
    PBResponse fullLogin(const QString &password = QStringLiteral("123456"))
    {
        return tradeLogin(fullSid, QStringLiteral("SB80000001"), password, QStringLiteral("0"),
                          QStringLiteral("any-device"));
    }
    // The "base" and "buzz" fields each hold a whole JSON object as text, not nested fields. The
    // signature flag is set by hand, so these tests cover what a route does after that check and
    // not the signing itself.
    SandboxHttpRequest httpRequest(const char *path, const QString &sid, const QJsonObject &buzz)
    {
        SandboxHttpRequest request;
        request.method = SandboxHttpRequest::Method::Post;
        request.path = QLatin1String(path);
        request.fields.insert(QStringLiteral("base"),
                              QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("sid"), sid}})
                                                    .toJson(QJsonDocument::Compact)));
        request.fields.insert(QStringLiteral("buzz"),
                              QString::fromUtf8(QJsonDocument(buzz).toJson(QJsonDocument::Compact)));
        request.signatureValid = true;
        return request;
    }
    // A body that is not a JSON object gives an empty object, so a bad answer fails the caller's
    // comparison instead of stopping the test run.
    static QJsonObject body(const SandboxHttpAnswer &answer)
    {
        return QJsonDocument::fromJson(answer.body).object();
    }
    // The code sits under "ro". If either level is missing the result is an empty string, which
    // matches none of the expected codes.
    static QString respCode(const SandboxHttpAnswer &answer)
    {
        return body(answer).value(QStringLiteral("ro")).toObject().value(QStringLiteral("respCode")).toString();
    }

    SandboxBroker broker;
    // These three pointers are obtained through the broker and are not deleted here.
    SandboxMembers *members = nullptr;
    SandboxTradeLogin *login = nullptr;
    SandboxMemberPrefs *prefs = nullptr;
    QString fullSid;
    QString hongKongSid;
};

// A wrong password or another member's account is not an error in this request: the response code
// stays 0 and the payload says false. Only the unknown session at the end gets an error code.
TEST_F(SandboxTradeLoginTest, PasswordCheckOpensTheSealedPasswordOfTheSessionsMember)
{
    struct Case
    {
        const char *account;
        const char *password;
        bool success;
    } cases[] = {
        {"SB80000001", "123456", true},
        {"SB80000001", "123457", false},
        {"SB80000002", "123456", false}, // another member's account
    };
    for (const Case &c : cases) {
        StockPwdCheckRequest message;
        message.set_account(c.account);
        message.set_password(seal(QLatin1String(c.password)));
        message.set_exchangetype("K");
        PBResponse response;
        login->answerCheck(envelope(fullSid, message), &response);
        // The code is asserted before unpacking, since the boolean means nothing if the request
        // itself was refused.
        ASSERT_EQ(response.responsecode(), 0) << c.password;
        CommonBoolResponse answer;
        ASSERT_TRUE(response.payload().UnpackTo(&answer));
        EXPECT_EQ(answer.success(), c.success) << c.account << " " << c.password;
    }
    // A password in the clear does not open.
    StockPwdCheckRequest clear;
    clear.set_account("SB80000001");
    clear.set_password("123456");
    PBResponse response;
    login->answerCheck(envelope(fullSid, clear), &response);
    CommonBoolResponse answer;
    ASSERT_TRUE(response.payload().UnpackTo(&answer));
    EXPECT_FALSE(answer.success());
    PBResponse unknown;
    // The same clear password was answered with false a moment ago. With an unknown session the
    // answer is the session code instead, so the session counts before the password.
    login->answerCheck(envelope(QStringLiteral("nobody"), clear), &unknown);
    EXPECT_EQ(unknown.responsecode(), SandboxBroker::kCodeSessionExpired);
}

// Takes one member through the device path with one thing wrong at a time: first the right
// password from an unbound device, then a bound device with a wrong password, then both right.
// Each refusal can therefore have only one cause.
TEST_F(SandboxTradeLoginTest, DevicePathUnlocksOnlyABoundDeviceAndTheAccountStaysLockedUntilThen)
{
    EXPECT_FALSE(login->isUnlocked(kTradeHongKong));
    const QString account = QStringLiteral("SB80000002");
    EXPECT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("123456"), QStringLiteral("0"),
                         QStringLiteral("pc-1"))
                  .responsecode(),
              SandboxTradeLogin::kDeviceUnboundCode);
    EXPECT_FALSE(login->isUnlocked(kTradeHongKong));

    // This is a copy of the member record, so appending the device changes nothing in the sandbox
    // until updateMember hands it back.
    SandboxMember bound = *members->member(kTradeHongKong);
    bound.devices.append(QStringLiteral("pc-1"));
    members->updateMember(bound);
    EXPECT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("654321"), QStringLiteral("0"),
                         QStringLiteral("pc-1"))
                  .responsecode(),
              SandboxTradeLogin::kWrongPasswordCode);
    const PBResponse unlocked = tradeLogin(hongKongSid, account, QStringLiteral("123456"),
                                           QStringLiteral("0"), QStringLiteral("pc-1"));
    ASSERT_EQ(unlocked.responsecode(), 0);
    StockLoginResponse answer;
    ASSERT_TRUE(unlocked.payload().UnpackTo(&answer));
    // The flag is text, "0" or "1"; the member with the aged password below gets "1".
    EXPECT_EQ(answer.isunchangedpwdforlongtime(), "0");
    EXPECT_TRUE(login->isUnlocked(kTradeHongKong));
    // An unlock belongs to one member. The other member also has an open session and must stay
    // locked.
    EXPECT_FALSE(login->isUnlocked(kTradeFull));
}

// Here authParam carries a token instead of a device id. The token must belong to the session's
// member and works once.
TEST_F(SandboxTradeLoginTest, PhonePathTakesOneLiveTokenOfTheMember)
{
    SandboxSmsCodes *codes = SandboxSmsCodes::of(members);
    const QString account = QStringLiteral("SB80000002");
    const QString token = codes->issueToken(kTradeHongKong);
    // This token is just as fresh as the other one, so its refusal below can only come from
    // belonging to another member.
    const QString foreign = codes->issueToken(kTradeFull);
    EXPECT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("123456"), QStringLiteral("1"), foreign)
                  .responsecode(),
              SandboxTradeLogin::kSecondFactorCode);
    // The login with the member's own token comes after the refused one, which shows that a failed
    // attempt does not use up a token that was not sent.
    EXPECT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("123456"), QStringLiteral("1"), token)
                  .responsecode(),
              0);
    // Used up.
    EXPECT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("123456"), QStringLiteral("1"), token)
                  .responsecode(),
              SandboxTradeLogin::kSecondFactorCode);
}

// Two further members have fixed roles. QZ80000004 is refused with the initial password code
// although the password is the right one, and QZ80000005 logs in but gets the long-unchanged flag.
TEST_F(SandboxTradeLoginTest, DemoAccountsAnswerTheInitialPasswordAndTheNinetyDayHint)
{
    const QString initialSid = members->openSession(QStringLiteral("QZ80000004"));
    const QString agedSid = members->openSession(QStringLiteral("QZ80000005"));
    // Without these checks a member missing from the sandbox would show up below as a puzzling
    // login code.
    ASSERT_FALSE(initialSid.isEmpty());
    ASSERT_FALSE(agedSid.isEmpty());
    EXPECT_EQ(tradeLogin(initialSid, QStringLiteral("SB80000004"), QStringLiteral("123456"),
                         QStringLiteral("0"), QStringLiteral("d"))
                  .responsecode(),
              SandboxTradeLogin::kInitialPasswordCode);
    // The initial password answer is a refusal, so it must not leave the account open for trading.
    EXPECT_FALSE(login->isUnlocked(QStringLiteral("QZ80000004")));
    const PBResponse aged = tradeLogin(agedSid, QStringLiteral("SB80000005"),
                                       QStringLiteral("123456"), QStringLiteral("0"),
                                       QStringLiteral("d"));
    ASSERT_EQ(aged.responsecode(), 0);
    StockLoginResponse answer;
    ASSERT_TRUE(aged.payload().UnpackTo(&answer));
    EXPECT_EQ(answer.isunchangedpwdforlongtime(), "1");
}

// A fault replaces the success of a right password, but it does not hide a wrong one: "000000"
// still gets the wrong password code. So the password is judged before the fault.
TEST_F(SandboxTradeLoginTest, LoginFaultAnswersEveryRightPasswordUntilCleared)
{
    for (const qint32 code : {SandboxTradeLogin::kSecondFactorCode, SandboxTradeLogin::kUpgradingCode}) {
        login->setLoginFault(code, QStringLiteral("稍后再试"));
        const PBResponse refused = fullLogin();
        EXPECT_EQ(refused.responsecode(), code);
        // The text given to setLoginFault comes back unchanged as UTF-8, so the client can be
        // tested with any message.
        EXPECT_EQ(refused.responsemsg(), "稍后再试");
        EXPECT_EQ(fullLogin(QStringLiteral("000000")).responsecode(),
                  SandboxTradeLogin::kWrongPasswordCode);
    }
    // Code 0 clears the fault, and the next login with the same password succeeds.
    login->setLoginFault(0);
    EXPECT_EQ(fullLogin().responsecode(), 0);
}

// The calls go through the conditions in turn. Before a login even the right old password is
// answered with the session ended code; after it, a wrong old password and a malformed new one
// each get their own code. Only the last call changes anything.
TEST_F(SandboxTradeLoginTest, PasswordChangeNeedsAnUnlockedAccountAndTheOldPassword)
{
    const auto change = [&](const QString &oldPassword, const QString &newPassword) {
        return changePassword(fullSid, oldPassword, newPassword);
    };
    EXPECT_EQ(change(QStringLiteral("123456"), QStringLiteral("222222")),
              SandboxTradeLogin::kSessionEndedCode);
    ASSERT_EQ(fullLogin().responsecode(), 0);
    EXPECT_EQ(change(QStringLiteral("111111"), QStringLiteral("222222")),
              SandboxTradeLogin::kWrongPasswordCode);
    // The old password is right here, so the refusal is about the new one, "22a".
    EXPECT_EQ(change(QStringLiteral("123456"), QStringLiteral("22a")),
              SandboxBroker::kCodeBadParameters);
    EXPECT_EQ(change(QStringLiteral("123456"), QStringLiteral("222222")), 0);
    // Reads the stored password directly. The two logins below then show the effect: the default
    // "123456" no longer works and "222222" does.
    EXPECT_EQ(login->account(kTradeFull).password, QStringLiteral("222222"));
    EXPECT_EQ(fullLogin().responsecode(), SandboxTradeLogin::kWrongPasswordCode);
    EXPECT_EQ(fullLogin(QStringLiteral("222222")).responsecode(), 0);
}

// The change window's prompt logs in with the password alone: for a member
// whose trading needs a second factor that opens the change, not trading.
TEST_F(SandboxTradeLoginTest, APlainLoginOpensThePasswordChangeAndTradesOnlyWithoutASecondFactor)
{
    const QString account = QStringLiteral("SB80000002");
    // Code 0 here means that the password was right, not that trading is open; the next check
    // shows the account is still locked.
    ASSERT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("123456"), QString(), QString())
                  .responsecode(),
              0);
    EXPECT_FALSE(login->isUnlocked(kTradeHongKong)) << "no second factor, no trading";
    EXPECT_EQ(changePassword(hongKongSid, QStringLiteral("123456"), QStringLiteral("222222")), 0);
    EXPECT_FALSE(login->isUnlocked(kTradeHongKong));
    // "222222" is by now the right old password, so this refusal can only mean that the permission
    // to change was spent by the first change.
    EXPECT_EQ(changePassword(hongKongSid, QStringLiteral("222222"), QStringLiteral("333333")),
              SandboxTradeLogin::kSessionEndedCode)
        << "the prompt opened one change";
    // A wrong password or a lock closes what the prompt opened.
    ASSERT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("222222"), QString(), QString())
                  .responsecode(),
              0);
    // Locking also withdraws a permission that has not been used yet, although the account was
    // never unlocked for trading.
    login->lock(kTradeHongKong);
    EXPECT_EQ(changePassword(hongKongSid, QStringLiteral("222222"), QStringLiteral("333333")),
              SandboxTradeLogin::kSessionEndedCode);
    ASSERT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("222222"), QString(), QString())
                  .responsecode(),
              0);
    // A failed login after a good one takes back what the good one opened. The change below sends
    // the right old password and is still refused.
    EXPECT_EQ(tradeLogin(hongKongSid, account, QStringLiteral("000000"), QString(), QString())
                  .responsecode(),
              SandboxTradeLogin::kWrongPasswordCode);
    EXPECT_EQ(changePassword(hongKongSid, QStringLiteral("222222"), QStringLiteral("333333")),
              SandboxTradeLogin::kSessionEndedCode);

    // A member who trades from any device needs no factor: the prompt unlocks.
    ASSERT_EQ(tradeLogin(fullSid, QStringLiteral("SB80000001"), QStringLiteral("123456"), QString(),
                         QString())
                  .responsecode(),
              0);
    // The same empty authType and authParam that left the other member locked unlock this one, so
    // the outcome depends on the member and not on the request.
    EXPECT_TRUE(login->isUnlocked(kTradeFull));
}

// Covers two preferences over the socket requests: 26, the verification way, which is only read
// here, and 3, the lock time, which is written and read back.
TEST_F(SandboxTradeLoginTest, PreferenceRequestsReadTheWayAndKeepOnlyAllowedLockTimes)
{
    // Returns the value on success and the response code as text on failure, so both outcomes can
    // be compared as strings.
    const auto get = [&](const QString &sid, int type) {
        MemberPrefGetRequest message;
        message.set_preftype(type);
        PBResponse response;
        prefs->answerGet(envelope(sid, message), &response);
        CommonStringResponse answer;
        // The payload is unpacked only when the code is 0, since the second half of the condition
        // is skipped for a refusal.
        EXPECT_TRUE(response.responsecode() != 0 || response.payload().UnpackTo(&answer));
        return response.responsecode() == 0 ? QString::fromStdString(answer.data())
                                            : QString::number(response.responsecode());
    };
    const auto set = [&](const QString &value) {
        MemberPrefSetRequest message;
        message.set_preftype(SandboxMemberPrefs::kLockTimePref);
        message.set_prefvalue(value.toStdString());
        PBResponse response;
        prefs->answerSet(envelope(fullSid, message), &response);
        CommonBoolResponse answer;
        EXPECT_TRUE(response.payload().UnpackTo(&answer));
        return answer.success();
    };
    EXPECT_EQ(get(fullSid, 26), QStringLiteral("0"));
    EXPECT_EQ(get(hongKongSid, 26), QStringLiteral("1"));
    EXPECT_EQ(get(fullSid, 3), QStringLiteral("30"));
    // 7 is not a preference these requests know, and it is answered with an error code instead of
    // an empty value.
    EXPECT_EQ(get(fullSid, 7), QString::number(SandboxBroker::kCodeBadParameters));
    // The order matters for the end of the test: 180 is written last, so it is the value that must
    // survive the refused writes below.
    for (const char *value : {"15", "30", "60", "120", "180"}) {
        EXPECT_TRUE(set(QLatin1String(value))) << value;
        EXPECT_EQ(get(fullSid, 3), QLatin1String(value));
    }
    // 45 lies between two allowed values and is refused, not rounded to one of them.
    EXPECT_FALSE(set(QStringLiteral("45")));
    EXPECT_FALSE(set(QString()));
    // With the switch on, even the allowed value 60 is refused. The read after it still gives 180,
    // so no refused write was stored.
    prefs->setRefusesLockTimeSet(true);
    EXPECT_FALSE(set(QStringLiteral("60")));
    EXPECT_EQ(get(fullSid, 3), QStringLiteral("180"));
}

// Follows preference 26 through the HTTP routes: it starts as "0", is set to "1", and stays "1"
// through an unknown value and a forced refusal. The type travels as the text "26" here, while the
// socket request carries a number.
TEST_F(SandboxTradeLoginTest, MemberPrefRoutesReadAndWriteTheWayOfTheSessionsMember)
{
    const auto query = [&](const QString &sid) {
        return prefs->answerHttp(httpRequest(SandboxMemberPrefs::kQueryPath, sid,
                                             {{QStringLiteral("prefType"), QStringLiteral("26")}}),
                                 QString());
    };
    const auto setWay = [&](const QString &value) {
        return prefs->answerHttp(httpRequest(SandboxMemberPrefs::kSetPath, fullSid,
                                             {{QStringLiteral("prefType"), QStringLiteral("26")},
                                              {QStringLiteral("prefValue"), value}}),
                                 QString());
    };
    EXPECT_EQ(body(query(fullSid)).value(QStringLiteral("data")).toString(), QStringLiteral("0"));
    EXPECT_EQ(respCode(query(QStringLiteral("nobody"))), QStringLiteral("10007"));
    EXPECT_EQ(respCode(setWay(QStringLiteral("1"))), QStringLiteral("0000"));
    EXPECT_EQ(body(query(fullSid)).value(QStringLiteral("data")).toString(), QStringLiteral("1"));
    // Only the value is wrong here; the same session and preference type were accepted two lines
    // earlier.
    EXPECT_EQ(respCode(setWay(QStringLiteral("2"))), QStringLiteral("10400"));
    prefs->setRefusesWaySet(true);
    EXPECT_EQ(respCode(setWay(QStringLiteral("0"))), QLatin1String(SandboxMemberPrefs::kRefusedCode));
    // Reads the stored preference without going through a route, so the check does not depend on
    // the query answer.
    EXPECT_EQ(prefs->pref(kTradeFull, 26), QStringLiteral("1"));
}

TEST_F(SandboxTradeLoginTest, Request18EndsOnlyTheSessionsMembersTradeSession)
{
    ASSERT_EQ(fullLogin().responsecode(), 0);
    ASSERT_TRUE(login->isUnlocked(kTradeFull));
    ASSERT_NE(broker.requestHandler(SandboxChannel::Platform, 18), nullptr);
    // The request carries no payload; the session id alone says whose trade session ends.
    PBRequest request;
    request.set_sid(fullSid.toStdString());
    PBResponse response;
    // A new response already reads as code 0, so without this value the check below would pass
    // even if the method wrote nothing.
    response.set_responsecode(-1);
    login->answerLogout(request, &response);
    EXPECT_EQ(response.responsecode(), 0);
    EXPECT_FALSE(login->isUnlocked(kTradeFull));
    // Trading opens again only with the password.
    EXPECT_EQ(fullLogin().responsecode(), 0);

    // An unknown session is refused and locks nobody.
    PBRequest stranger;
    stranger.set_sid("no-such-session");
    PBResponse refused;
    login->answerLogout(stranger, &refused);
    EXPECT_NE(refused.responsecode(), 0);
    // The login just before unlocked this member again, so the check would notice if the refused
    // request had locked it.
    EXPECT_TRUE(login->isUnlocked(kTradeFull));
}

// The only test in this file that uses a real connection: a push has to reach a client that did
// not ask for it, so calling an answer method would show nothing.
TEST_F(SandboxTradeLoginTest, Push13ReachesTheMembersOwnConnectionsNamingIt)
{
    // The test client's requests carry "sid-1".
    ASSERT_TRUE(members->openSession(kTradeFull, QStringLiteral("sid-1")));
    SandboxTcpTestClient client;
    ASSERT_TRUE(client.connectTo(broker.port(SandboxChannel::Platform)));
    // The client must have its init answered before a push is sent, so that the connection already
    // belongs to the member's session.
    ASSERT_NE(client.answer(client.init()), nullptr);

    // The return value is the number of connections reached. The other member has a session from
    // SetUp but no connection, so the count is 0, against 1 for the connected member.
    EXPECT_EQ(SandboxMemberNotices::sendAuthTypeChanged(broker, "0", kTradeHongKong), 0);
    EXPECT_EQ(SandboxMemberNotices::sendAuthTypeChanged(broker, "0", kTradeFull), 1);
    // The push arrives through the event loop, so the test keeps it running until the message is
    // there or the time is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.pushes(13).isEmpty(); }, kSandboxTcpWaitMs));
    TradeLoginAuthTypeChangedNotify push;
    ASSERT_TRUE(client.pushes(13).first()->payload().UnpackTo(&push));
    EXPECT_EQ(push.authtype(), "0");
    // The push names the member by its tid, not by the "QZ" id that the tests use.
    EXPECT_EQ(push.memberid(), members->member(kTradeFull)->tid);

    // The control route sends it as kind "authtype".
    SandboxHttpRequest control;
    control.method = SandboxHttpRequest::Method::Post;
    control.remoteAddress = QHostAddress::LocalHost;
    control.fields.insert("kind", "authtype");
    control.fields.insert("authType", "1");
    const SandboxHttpAnswer answer = SandboxMemberNotices::control(broker, control);
    // The request names no member, and the body still reports one connection reached.
    EXPECT_TRUE(answer.body.contains("\"sent\":1")) << answer.body.toStdString();
    // The client keeps the pushes it has received, so the second one brings the count to 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.pushes(13).size() == 2; }, kSandboxTcpWaitMs));
}

TEST_F(SandboxTradeLoginTest, Request14PutsAMemberWithAnAccountUnderReviewOnceItsPasswordIsRight)
{
    ASSERT_NE(broker.requestHandler(SandboxChannel::Platform, 14), nullptr);
    // Takes the password already sealed, so that one row of the table can send it in the clear.
    const auto apply = [this](const QString &sid, const char *exchange, const std::string &sealed) {
        StockApplyTradePermissionRequest message;
        message.set_exchangetype(exchange);
        message.set_password(sealed);
        PBResponse response;
        login->answerApplyUsTrading(envelope(sid, message), &response);
        return response;
    };
    const QString newcomerSid = members->openSession(QStringLiteral("QZ80000003"));
    // The rows share one broker and run in order. The refused ones come first and must leave the
    // state alone; "accepted" then moves the member to status 1, which is what makes the same
    // request fail in the last row.
    struct Case
    {
        const char *what;
        QString sid;
        const char *exchange;
        std::string sealed;
        qint32 code;
    } cases[] = {
        {"unknown session", QStringLiteral("nobody"), "P", seal(QStringLiteral("123456")),
         SandboxBroker::kCodeSessionExpired},
        {"not the US market", hongKongSid, "K", seal(QStringLiteral("123456")), SandboxBroker::kCodeBadParameters},
        {"wrong password", hongKongSid, "P", seal(QStringLiteral("654321")), SandboxTradeLogin::kWrongPasswordCode},
        {"password in the clear", hongKongSid, "P", "123456", SandboxTradeLogin::kWrongPasswordCode},
        {"empty password", hongKongSid, "P", seal(QString()), SandboxTradeLogin::kWrongPasswordCode},
        {"no securities account", newcomerSid, "P", seal(QStringLiteral("123456")),
         SandboxTradeLogin::kNoSecuritiesAccountCode},
        {"US trading open already", fullSid, "P", seal(QStringLiteral("123456")),
         SandboxTradeLogin::kUsAlreadyAppliedCode},
        {"accepted", hongKongSid, "P", seal(QStringLiteral("123456")), 0},
        {"under review already", hongKongSid, "P", seal(QStringLiteral("123456")),
         SandboxTradeLogin::kUsAlreadyAppliedCode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Read again before each request, so a refused row is compared with the state it found,
        // whether that is the state at the start or the 1 left by the accepted row.
        const int before = members->member(kTradeHongKong)->usStockStatus;
        const PBResponse response = apply(c.sid, c.exchange, c.sealed);
        EXPECT_EQ(response.responsecode(), c.code);
        // Refusals must carry a text to show to the user, except for an expired session, where the
        // code alone is required.
        if (c.code != 0 && c.code != SandboxBroker::kCodeSessionExpired) {
            EXPECT_FALSE(response.responsemsg().empty());
        }
        // Checked for each row, including those sent by other members, so a request that changed
        // the wrong member would be noticed.
        EXPECT_EQ(members->member(kTradeHongKong)->usStockStatus, c.code == 0 ? 1 : before);
    }
    EXPECT_EQ(members->member(kTradeFull)->usStockStatus, 2);
    EXPECT_EQ(members->member(QStringLiteral("QZ80000003"))->usStockStatus, 0);
}

} // namespace
