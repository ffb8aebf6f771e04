/*
 * Drives the three steps of binding a device: sending a code to a phone, trading that code for a
 * token, and spending the token on a binding. The fixture calls the route functions directly with
 * hand-built requests, and they share one code store tied to one set of members. Tests read the
 * pending code out of that store, where a user would read it off the phone, and judge an answer by
 * the respCode inside its "ro" object. A binding that succeeds needs the steps in that order. The
 * last test goes through a running broker over HTTP instead.
 */
#include "sandbox/SandboxDeviceBindRoute.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSmsCodes.h"
#include "sandbox/SandboxSmsSendRoute.h"
#include "sandbox/SandboxSmsUseRoute.h"
#include "tests/support/SandboxBrokerFixture.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Packs the JSON into the single form field "buzz" as compact text, already decoded, since no HTTP
// parsing takes place on this path.
SandboxHttpRequest smsRoutesRequest(const char *path, const QJsonObject &buzz)
{
    SandboxHttpRequest request;
    request.method = SandboxHttpRequest::Method::Post;
    request.path = QLatin1String(path);
    request.fields.insert(QStringLiteral("buzz"),
                          QString::fromUtf8(QJsonDocument(buzz).toJson(QJsonDocument::Compact)));
    // No signature is computed here, so the request is marked as verified by hand. The HTTP test
    // below covers a request without one.
    request.signatureValid = true;
    return request;
}

// A body that is not a JSON object gives an empty object, so the lookups built on this yield empty
// strings and the expectations fail without a crash.
QJsonObject smsRoutesBody(const SandboxHttpAnswer &answer)
{
    return QJsonDocument::fromJson(answer.body).object();
}

// If "ro" or "respCode" is missing the result is an empty string, which equals none of the codes
// the tests expect.
QString smsRoutesCode(const SandboxHttpAnswer &answer)
{
    return smsRoutesBody(answer).value(QStringLiteral("ro")).toObject().value(QStringLiteral("respCode")).toString();
}

QString smsRoutesMessage(const SandboxHttpAnswer &answer)
{
    return smsRoutesBody(answer).value(QStringLiteral("ro")).toObject().value(QStringLiteral("respMsg")).toString();
}

// The newcomer demo member, who has no device bound.
class SandboxSmsRoutesTest : public ::testing::Test
{
protected:
    // Only the type varies. The country code and number are those of member QZ80000003, whose
    // pending codes and devices the tests look up.
    QJsonObject phone(const QString &type) const
    {
        return {{QStringLiteral("type"), type},
                {QStringLiteral("countryCode"), QStringLiteral("0086")},
                {QStringLiteral("mobile"), QStringLiteral("13800000003")}};
    }
    SandboxHttpAnswer send(const QJsonObject &buzz)
    {
        return SandboxSmsSendRoute::answer(codes, smsRoutesRequest(SandboxSmsSendRoute::kPath, buzz));
    }
    // Takes the object by value, so adding the code leaves the caller's copy as it was.
    SandboxHttpAnswer use(QJsonObject buzz, const QString &code)
    {
        buzz.insert(QStringLiteral("code"), code);
        return SandboxSmsUseRoute::answer(codes, smsRoutesRequest(SandboxSmsUseRoute::kPath, buzz));
    }
    SandboxHttpAnswer bind(const QString &token, const QString &deviceNo,
                           const QString &mobile = QStringLiteral("13800000003"))
    {
        const QJsonObject buzz{{QStringLiteral("token"), token},
                               {QStringLiteral("countryCode"), QStringLiteral("0086")},
                               {QStringLiteral("mobile"), mobile},
                               {QStringLiteral("deviceNo"), deviceNo},
                               {QStringLiteral("deviceType"), QStringLiteral("12")},
                               {QStringLiteral("deviceName"), QStringLiteral("debian")}};
        return SandboxDeviceBindRoute::answer(codes,
                                              smsRoutesRequest(SandboxDeviceBindRoute::kPath, buzz));
    }
    // Runs send and use for the fixture's member and returns the token, which is empty if the code
    // was refused. It uses EXPECT because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    QString tokenFor(const QString &type)
    {
        EXPECT_EQ(smsRoutesCode(send(phone(type))), QStringLiteral("0000"));
        const SandboxHttpAnswer answer =
            use(phone(type), codes->pendingCode(QStringLiteral("QZ80000003"), type));
        EXPECT_EQ(smsRoutesCode(answer), QStringLiteral("0000"));
        return smsRoutesBody(answer).value(QStringLiteral("token")).toString();
    }

    // Has to stay above codes: members are initialised in the order of declaration, and codes is
    // obtained from this object.
    SandboxMembers members;
    SandboxSmsCodes *codes = SandboxSmsCodes::of(&members);
};

TEST_F(SandboxSmsRoutesTest, SendRecordsASixDigitCodePerMemberAndType)
{
    for (const char *type : {"16", "17", "20"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(smsRoutesCode(send(phone(QLatin1String(type)))), QStringLiteral("0000"));
        const QString code = codes->pendingCode(QStringLiteral("QZ80000003"), QLatin1String(type));
        EXPECT_EQ(code.size(), 6);
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](QChar ch) { return ch.isDigit(); }));
    }
    // Nothing was sent to this member, so the lookup gives a null string: the codes above were
    // filed under QZ80000003 alone.
    EXPECT_TRUE(codes->pendingCode(QStringLiteral("QZ80000001"), QStringLiteral("16")).isNull());
    // The Hong Kong member by its eight digits and "0852".
    EXPECT_EQ(smsRoutesCode(send({{QStringLiteral("type"), QStringLiteral("16")},
                                  {QStringLiteral("countryCode"), QStringLiteral("0852")},
                                  {QStringLiteral("mobile"), QStringLiteral("91234567")}})),
              QStringLiteral("0000"));
    // The code is filed under QZ80000002, so the country code and number together picked the
    // member.
    EXPECT_FALSE(codes->pendingCode(QStringLiteral("QZ80000002"), QStringLiteral("16")).isNull());
}

TEST_F(SandboxSmsRoutesTest, SendRefusesUnknownPhonesAndTypes)
{
    struct Case
    {
        const char *type;
        const char *country;
        const char *mobile;
        const char *code;
    };
    // The first two cases pair a known phone with a type that is not accepted and get 10400. The
    // others have a valid type and get 20201. 13800000003 is known under "0086" yet refused under
    // "0852" and under an empty country code, so the number alone does not identify a member.
    for (const Case &c : {Case{"18", "0086", "13800000003", "10400"},
                          Case{"", "0086", "13800000003", "10400"},
                          Case{"16", "0086", "13800009999", "20201"},
                          Case{"16", "0852", "13800000003", "20201"},
                          Case{"16", "", "13800000003", "20201"}}) {
        SCOPED_TRACE(c.type + std::string("/") + c.country + "/" + c.mobile);
        const SandboxHttpAnswer answer =
            send({{QStringLiteral("type"), QLatin1String(c.type)},
                  {QStringLiteral("countryCode"), QLatin1String(c.country)},
                  {QStringLiteral("mobile"), QLatin1String(c.mobile)}});
        EXPECT_EQ(smsRoutesCode(answer), QLatin1String(c.code));
        EXPECT_FALSE(smsRoutesMessage(answer).isEmpty());
    }
}

TEST_F(SandboxSmsRoutesTest, UseAcceptsOnlyTheCodeSentForThatTypeAndOnlyOnce)
{
    // No code has been sent yet, so even a well-formed one is refused.
    EXPECT_EQ(smsRoutesCode(use(phone(QStringLiteral("16")), QStringLiteral("123456"))),
              QStringLiteral("20202"));
    send(phone(QStringLiteral("16")));
    const QString code = codes->pendingCode(QStringLiteral("QZ80000003"), QStringLiteral("16"));
    // Makes sure the wrong code differs from the real one: if the code drawn is "000000" the test
    // tries "000001", otherwise "000000".
    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001")
                                                          : QStringLiteral("000000");
    EXPECT_EQ(smsRoutesCode(use(phone(QStringLiteral("16")), wrong)), QStringLiteral("20202"));
    // The right code under another type is refused as well. Neither failed try uses the code up,
    // since it is accepted just below.
    EXPECT_EQ(smsRoutesCode(use(phone(QStringLiteral("17")), code)), QStringLiteral("20202"));

    const SandboxHttpAnswer accepted = use(phone(QStringLiteral("16")), code);
    EXPECT_EQ(smsRoutesCode(accepted), QStringLiteral("0000"));
    EXPECT_EQ(smsRoutesBody(accepted).value(QStringLiteral("token")).toString().size(), 32);
    // The same code and type a second time: the accepted use has consumed it.
    EXPECT_EQ(smsRoutesCode(use(phone(QStringLiteral("16")), code)), QStringLiteral("20202"));
}

TEST_F(SandboxSmsRoutesTest, BindAddsTheDeviceOnceForALiveTokenOfThatMember)
{
    const QString token = tokenFor(QStringLiteral("16"));
    EXPECT_EQ(smsRoutesCode(bind(token, QStringLiteral("DEVICE-A"))), QStringLiteral("0000"));
    EXPECT_EQ(members.member(QStringLiteral("QZ80000003"))->devices,
              QStringList{QStringLiteral("DEVICE-A")});
    // The token is spent.
    EXPECT_EQ(smsRoutesCode(bind(token, QStringLiteral("DEVICE-B"))), QStringLiteral("20203"));

    // The first token is spent, so binding again takes a new round of send and use. Binding a
    // device that is already listed is answered with success, and the list stays at one entry.
    const QString again = tokenFor(QStringLiteral("16"));
    EXPECT_EQ(smsRoutesCode(bind(again, QStringLiteral("DEVICE-A"))), QStringLiteral("0000"));
    EXPECT_EQ(members.member(QStringLiteral("QZ80000003"))->devices.size(), 1);
}

TEST_F(SandboxSmsRoutesTest, BindRefusesForeignOrUnknownTokensAndMissingDevices)
{
    // A live token, so the refusal for the empty device number below comes from the device number
    // and not from the token.
    const QString token = tokenFor(QStringLiteral("16"));
    EXPECT_EQ(smsRoutesCode(bind(QStringLiteral("made-up"), QStringLiteral("D"))),
              QStringLiteral("20203"));
    EXPECT_EQ(smsRoutesCode(bind(QString(), QStringLiteral("D"))), QStringLiteral("20203"));
    EXPECT_EQ(smsRoutesCode(bind(token, QString())), QStringLiteral("10400"));
    // Another member's phone with this member's token.
    EXPECT_EQ(smsRoutesCode(bind(token, QStringLiteral("D"), QStringLiteral("13800000001"))),
              QStringLiteral("20203"));
    EXPECT_TRUE(members.member(QStringLiteral("QZ80000003"))->devices.isEmpty());
    // This member may hold devices of its own, so what counts is that "D" is not among them.
    EXPECT_TRUE(members.member(QStringLiteral("QZ80000001"))->devices.isEmpty() ||
                !members.member(QStringLiteral("QZ80000001"))->devices.contains(QStringLiteral("D")));
}

TEST_F(SandboxSmsRoutesTest, RefusalSwitchRefusesEveryBinding)
{
    const QString token = tokenFor(QStringLiteral("16"));
    // The switch is set on the shared code store, and the token is good at this point, so 20204
    // comes from the switch alone.
    codes->setRefusesBinding(true);
    const SandboxHttpAnswer refused = bind(token, QStringLiteral("DEVICE-A"));
    EXPECT_EQ(smsRoutesCode(refused), QStringLiteral("20204"));
    EXPECT_FALSE(smsRoutesMessage(refused).isEmpty());
    EXPECT_TRUE(members.member(QStringLiteral("QZ80000003"))->devices.isEmpty());
    codes->setRefusesBinding(false);
    // The same token binds once the switch is off, so the refusal did not spend it.
    EXPECT_EQ(smsRoutesCode(bind(token, QStringLiteral("DEVICE-A"))), QStringLiteral("0000"));
}

// The broker's HTTP API serves the three paths, signed only.
TEST(SandboxSmsRoutesHttpTest, RoutesAreServedAndAskForASignature)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
    QNetworkAccessManager manager;
    for (const char *path : {SandboxSmsSendRoute::kPath, SandboxSmsUseRoute::kPath,
                             SandboxDeviceBindRoute::kPath}) {
        SCOPED_TRACE(path);
        QNetworkRequest request(QUrl(sandbox.baseUrl() + QLatin1String(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
        // The body decodes to buzz={}, with no signature and none of the fields a route needs. The
        // answer expected is 10001 and not the 10400 of a bad field, so the signature is asked for
        // first.
        QNetworkReply *reply = manager.post(request, QByteArray("buzz=%7B%7D"));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the loop after five seconds if no reply comes, so the test cannot hang. With the
        // loop as context object, a timer still pending when the loop is destroyed does not fire.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        // The loop ends on either the reply or the timeout; this tells the two apart before the
        // body is read.
        ASSERT_TRUE(reply->isFinished());
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        EXPECT_EQ(body.value(QStringLiteral("ro")).toObject().value(QStringLiteral("respCode")).toString(),
                  QStringLiteral("10001"));
        reply->deleteLater();
    }
}

} // namespace
