// "/passport/login" of the sandbox's member service, called as the route
// table would call it: account forms, password, devices and the switches.

#include "sandbox/SandboxLoginRoute.h"

#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRsaKey.h"
#include "tests/support/SandboxProgramFixture.h"

#include <QFile>
#include <QJsonDocument>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The client's half of the pair, done here with the same key file so the
// sandbox is tested on its own: encrypt with the public key, and recover what
// the private key sealed.
QByteArray sandboxLoginRsa(bool encrypt, const QByteArray &input)
{
    // The private key file also holds the public half, so one file serves both directions. Each
    // failure on the way returns an empty array, which the callers pass on as an empty string.
    QFile file(QStringLiteral(":/sandbox/sandbox-rsa-private.pem"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = file.readAll();
    // The memory BIO reads pem in place without copying it, so pem has to outlive bio. Being
    // declared first, it is destroyed last.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                  &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!key)
        return {};
    // Declared after key, so the context is freed before the key it was made from.
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    size_t length = 0;
    // Both are public key operations: encrypting for the holder of the private key, and recovering
    // data from what the private key signed. The context has to be initialised for one of them
    // before its padding can be set.
    const bool ready = encrypt ? EVP_PKEY_encrypt_init(ctx.get()) == 1
                               : EVP_PKEY_verify_recover_init(ctx.get()) == 1;
    // The padding has to be the one the other side uses, or opening the sealed data fails.
    if (!ready || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return {};
    // OpenSSL's two-call pattern: with a null output the call only stores the needed size in
    // length, with a buffer it writes there and stores the size really written. length is captured
    // by reference so that both calls share it.
    const auto run = [&](unsigned char *out) {
        return encrypt ? EVP_PKEY_encrypt(ctx.get(), out, &length, in, size_t(input.size()))
                       : EVP_PKEY_verify_recover(ctx.get(), out, &length, in, size_t(input.size()));
    };
    if (run(nullptr) != 1)
        return {};
    // The size from the first call is an upper bound. A recovered text is shorter than the key's
    // full block, so the array is cut to the written length afterwards and no uninitialised byte
    // remains.
    QByteArray output(qsizetype(length), Qt::Uninitialized);
    if (run(reinterpret_cast<unsigned char *>(output.data())) != 1)
        return {};
    output.resize(qsizetype(length));
    return output;
}

// Base64 is plain ASCII, so the step through Latin-1 loses nothing. If the encryption fails the
// result is an empty string.
QString sandboxLoginSeal(const QString &password)
{
    return QString::fromLatin1(sandboxLoginRsa(true, password.toUtf8()).toBase64());
}

// The reverse path of a value the sandbox sealed: Base64 to bytes, then recovery with the public
// half. A value that cannot be opened gives an empty string, which matches no expected number.
QString sandboxLoginOpen(const QString &sealed)
{
    return QString::fromUtf8(sandboxLoginRsa(false, QByteArray::fromBase64(sealed.toLatin1())));
}

// Builds the request as the route receives it after the server has parsed it. The default device
// number is the one that a later test binds to a member, so the two texts have to stay equal.
SandboxHttpRequest sandboxLoginRequest(const QString &account, const QString &password,
                                       const QString &countryCode,
                                       const QString &deviceNo = QStringLiteral("device-under-test"))
{
    // The login data is not the body itself: it is a JSON object written as text into the single
    // form field "buzz".
    QJsonObject buzz{{QStringLiteral("account"), account},
                     {QStringLiteral("password"), sandboxLoginSeal(password)},
                     {QStringLiteral("autoLogin"), 0},
                     {QStringLiteral("deviceNo"), deviceNo}};
    // An empty code leaves the key out altogether instead of sending an empty value.
    if (!countryCode.isEmpty())
        buzz.insert(QStringLiteral("countryCode"), countryCode);
    SandboxHttpRequest request;
    request.method = SandboxHttpRequest::Method::Post;
    request.path = QLatin1String(SandboxLoginRoute::kLoginPath);
    request.fields.insert(QStringLiteral("buzz"),
                          QString::fromUtf8(QJsonDocument(buzz).toJson(QJsonDocument::Compact)));
    // Set by hand because most tests call the route's answer directly, without a server that
    // checks signatures.
    request.signatureValid = true;
    return request;
}

// A body that is not JSON gives an empty object, so later lookups return empty values and the
// expectations fail without a crash.
QJsonObject sandboxLoginBody(const SandboxHttpAnswer &answer)
{
    return QJsonDocument::fromJson(answer.body).object();
}

// An answer without "ro" or "respCode" gives an empty string, which differs from each code the
// tests expect.
QString sandboxLoginCode(const SandboxHttpAnswer &answer)
{
    return sandboxLoginBody(answer).value("ro").toObject().value("respCode").toString();
}

TEST(SandboxLoginRouteTest, TheKeyPairRoundTrips)
{
    const QString sealed = sandboxLoginSeal(QStringLiteral("demo1234"));
    EXPECT_EQ(SandboxRsaKey::decrypt(sealed), QByteArray("demo1234"));
    // Input that was never sealed with the key has to come back empty, not as garbage bytes.
    EXPECT_TRUE(SandboxRsaKey::decrypt(QStringLiteral("bm90IGEgY2lwaGVy")).isEmpty());
    // What the sandbox seals with its private key the client opens.
    EXPECT_EQ(sandboxLoginOpen(SandboxRsaKey::sealWithPrivateKey("91234567")),
              QStringLiteral("91234567"));
}

TEST(SandboxLoginRouteTest, DemoMembersHavePasswordsAndTheTwoDevicePolicies)
{
    const QList<SandboxMember> members = SandboxMembers::demoMembers();
    // The flags gather over the whole loop, so one member of each kind is enough and their order
    // does not matter.
    bool anyDevice = false;
    bool noneBound = false;
    for (const SandboxMember &member : members) {
        EXPECT_FALSE(member.password.isEmpty()) << member.qzNo.toStdString();
        anyDevice = anyDevice || member.acceptsAnyDevice;
        noneBound = noneBound || (!member.acceptsAnyDevice && member.devices.isEmpty());
    }
    EXPECT_TRUE(anyDevice);
    EXPECT_TRUE(noneBound);
}

TEST(SandboxLoginRouteTest, EachAccountFormFindsItsMember)
{
    const QList<SandboxMember> members = SandboxMembers::demoMembers();
    struct Case
    {
        const char *account;
        const char *countryCode;
        const char *qzNo; // nullptr: nobody
    } cases[] = {
        {"13800000001", "0086", "QZ80000001"},
        {"91234567", "0852", "QZ80000002"},
        {"QZ80000001", "", "QZ80000001"},
        {"DEMO2@lanzhou.test", "", "QZ80000002"},
        {"91234567", "0086", nullptr},    // a Hong Kong number is no mainland one
        {"13800000001", "0852", nullptr}, // nor the other way round
        {"13800000001", "", nullptr},     // a phone without its code
        {"", "", nullptr},
    };
    // A phone number is matched together with its country code, while the member number and the
    // mail address are found with an empty one. The same digits under another code find nobody.
    for (const Case &c : cases) {
        const auto found = SandboxLoginRoute::findMember(members, QLatin1String(c.account),
                                                         QLatin1String(c.countryCode));
        if (c.qzNo) {
            // Fatal, because found is dereferenced on the next line.
            ASSERT_TRUE(found.has_value()) << c.account;
            EXPECT_EQ(found->qzNo, QLatin1String(c.qzNo)) << c.account;
        } else {
            EXPECT_FALSE(found.has_value()) << c.account << " " << c.countryCode;
        }
    }
}

TEST(SandboxLoginRouteTest, AKnownDeviceGetsASessionTokenAndMember)
{
    SandboxMembers members;
    const SandboxHttpAnswer answer = SandboxLoginRoute::answer(
        &members, sandboxLoginRequest("13800000001", "demo1234", "0086"), false);
    ASSERT_EQ(sandboxLoginCode(answer), QStringLiteral("0000"));
    const QJsonObject body = sandboxLoginBody(answer);
    const QString sid = body.value("sid").toString();
    // The id is looked up in the member store, which proves that a session was opened there and
    // not just written into the answer.
    EXPECT_TRUE(members.isSessionOpen(sid));
    EXPECT_FALSE(body.value("token").toString().isEmpty());
    EXPECT_EQ(body.value("member").toObject().value("qzNo").toString(), QStringLiteral("QZ80000001"));

    // The switch keeps the session and drops the member.
    const QJsonObject bare = sandboxLoginBody(SandboxLoginRoute::answer(
        &members, sandboxLoginRequest("QZ80000001", "demo1234", QString()), true));
    EXPECT_FALSE(bare.contains("member"));
    EXPECT_FALSE(bare.value("sid").toString().isEmpty());
}

TEST(SandboxLoginRouteTest, RefusalsCarryAChineseMessage)
{
    SandboxMembers members;
    const SandboxHttpRequest cases[] = {
        sandboxLoginRequest("13800000001", "wrong", "0086"),
        sandboxLoginRequest("13899999999", "demo1234", "0086"),
        sandboxLoginRequest("QZ80000001", "demo5678", QString()), // another member's password
    };
    for (const SandboxHttpRequest &request : cases) {
        // A wrong password, an unknown phone and another member's password get the same code and
        // message, so the reply does not tell which part was wrong.
        const SandboxHttpAnswer answer = SandboxLoginRoute::answer(&members, request, false);
        EXPECT_EQ(sandboxLoginCode(answer), QLatin1String(SandboxLoginRoute::kBadAccountCode));
        EXPECT_EQ(sandboxLoginBody(answer).value("ro").toObject().value("respMsg").toString(),
                  QStringLiteral("账号或密码错误"));
    }
    // The three requests share one store, so a session left open by one of them shows in this
    // count.
    EXPECT_EQ(members.sessionCount(), 0);
}

TEST(SandboxLoginRouteTest, AnUnknownDeviceIsAskedToVerifyUntilBound)
{
    SandboxMembers members;
    const SandboxHttpRequest request = sandboxLoginRequest("91234567", "demo5678", "0852");
    const SandboxHttpAnswer asked = SandboxLoginRoute::answer(&members, request, false);
    ASSERT_EQ(sandboxLoginCode(asked), QLatin1String(SandboxLoginRoute::kNewDeviceCode));
    const QJsonObject body = sandboxLoginBody(asked);
    // The phone number travels sealed with the private key, and the client opens it with the
    // public half.
    EXPECT_EQ(sandboxLoginOpen(body.value("mobile").toString()),
              QStringLiteral("91234567"));
    EXPECT_EQ(body.value("countryCode").toString(), QStringLiteral("0852"));
    // Being asked to verify is not a login: the password was right, yet no session is open.
    EXPECT_EQ(members.sessionCount(), 0);

    // This is a copy of the stored member, so the new device counts only once updateMember has
    // written it back. The same request then passes without any other change.
    SandboxMember member = *members.member(QStringLiteral("QZ80000002"));
    member.devices.append(QStringLiteral("device-under-test"));
    ASSERT_TRUE(members.updateMember(member));
    EXPECT_EQ(sandboxLoginCode(SandboxLoginRoute::answer(&members, request, false)),
              QStringLiteral("0000"));
}

TEST(SandboxLoginRouteTest, TheRouteIsSignedAndItsSwitchesHold)
{
    SandboxHttpServer server;
    SandboxMembers members;
    SandboxLoginRoute::attach(&server, &members);
    EXPECT_TRUE(server.hasRoute(QLatin1String(SandboxLoginRoute::kLoginPath)));
    // Sent through the server's dispatch and not straight to the route, because the signature is
    // judged on that way. Account and password are good, so the refusal can only come from the
    // signature.
    SandboxHttpRequest unsigned_ = sandboxLoginRequest("13800000001", "demo1234", "0086");
    unsigned_.signatureValid = false;
    EXPECT_EQ(sandboxLoginCode(server.dispatch(unsigned_)), QStringLiteral("10001"));

    // The switch is set and read through the server object. It starts off, so logins carry the
    // member unless it is turned on.
    EXPECT_FALSE(SandboxLoginRoute::answersWithoutMember(&server));
    SandboxLoginRoute::setAnswerWithoutMember(&server, true);
    EXPECT_TRUE(SandboxLoginRoute::answersWithoutMember(&server));
}

} // namespace

namespace {

TEST(SandboxLoginRouteProgramTest, TheProgramPrintsItsDemoAccountsAndPasswords)
{
    qz::test::SandboxProgramFixture program;
    ASSERT_TRUE(program.start());
    for (const SandboxMember &member : SandboxMembers::demoMembers()) {
        // The values go into the pattern as they are, so a demo password with a character special
        // to regular expressions would have to be escaped here first.
        const QRegularExpressionMatch line = program.waitForOutput(QRegularExpression(
            QStringLiteral("demo account %1 phone .*%2.* password %3")
                .arg(member.qzNo, member.mobile, member.password)));
        EXPECT_TRUE(line.hasMatch()) << member.qzNo.toStdString();
    }
}

} // namespace
