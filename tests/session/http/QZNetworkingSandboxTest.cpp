#include "tests/session/http/QZNetworkingTestFixture.h"

#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotificationNames.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpSignature.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"
#include "tests/support/SandboxProgramFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <optional>
#include <vector>

namespace {

// One call's outcome.
struct QZNetworkingSandboxCall
{
    bool done = false;
    QVariant answer;
    std::optional<QZNetworkingError> error;

    QZNetworking::SuccessBlock success()
    {
        return [this](const QVariant &value) {
            answer = value;
            done = true;
        };
    }
    QZNetworking::FailBlock fail()
    {
        return [this](const QZNetworkingError &e) {
            error = e;
            done = true;
        };
    }
    QString respCode() const
    {
        return answer.toMap().value("ro").toMap().value("respCode").toString();
    }
};

// Accepts connections and never answers: a request to it stays running.
class QZNetworkingSilentServer
{
public:
    QZNetworkingSilentServer()
    {
        m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                m_sockets.emplace_back(socket);
        });
    }
    QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    int connections() const { return int(m_sockets.size()); }

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_sockets;
};

// Records the session notifications while alive.
class QZNetworkingSessionObserver : public QObject
{
public:
    QZNetworkingSessionObserver(QStringList *events)
    {
        for (const QString &name : {QZSocketNotificationNames::loginTimeOut(),
                                    QZSocketNotificationNames::loginKicked()}) {
            QZNotificationCenter::defaultCenter()->addObserver(
                this, name, QVariant(),
                [events](const QZNotification &n) { events->append(n.name); });
        }
    }
};

// A call the silent server never answers: "running cancelled" once cancelled.
void qzNetworkingAskSlow(QZNetworking &client, const QString &host, QStringList *events)
{
    client.getDataWithHost(
        host, QStringLiteral("/slow"), QStringLiteral(""),
        [events](const QVariant &) { events->append("running success"); },
        [events](const QZNetworkingError &e) {
            events->append(e.isCancelled() ? "running cancelled" : "running failed");
        });
}

// The configuration call: "success <respCode>" when answered.
void qzNetworkingAskConfig(QZNetworking &client, const QString &host, QStringList *events)
{
    client.getDataWithHost(
        host, QLatin1String(SandboxAppRoutes::kConfigPath), QStringLiteral("\"configType\":\"6\""),
        [events](const QVariant &answer) {
            events->append(QStringLiteral("success ") +
                           answer.toMap().value("ro").toMap().value("respCode").toString());
        },
        [events](const QZNetworkingError &) { events->append("failed"); });
}

constexpr const char *kQZNetworkingEchoPath = "/test/echo";

// An unsigned route that answers success; the server keeps what it got.
void qzNetworkingAddOkRoute(SandboxHttpServer &server, SandboxHttpRequest::Method method)
{
    server.addRoute(QLatin1String(kQZNetworkingEchoPath), method, SandboxHttpServer::Signing::None,
                    [](const SandboxHttpRequest &) { return SandboxHttpAnswer::ok(); });
}

TEST_F(QZNetworkingSandboxTest, SignedConfigurationPostIsAccepted)
{
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.getDataWithHost(QZRequestManager::memberAPIHost(),
                           QLatin1String(SandboxAppRoutes::kConfigPath),
                           QStringLiteral("\"configType\":\"6\""), call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    ASSERT_FALSE(call.error) << call.error->localizedDescription().toStdString();
    EXPECT_EQ(call.respCode(), QStringLiteral("0000"));
    EXPECT_TRUE(call.answer.toMap().value("config").toMap().contains("stockDefinitionNewUrl"));
    EXPECT_EQ(client.reqError().respCode(), QStringLiteral("0000"));
    EXPECT_TRUE(client.reqError().respOk());

    const SandboxHttpRequest seen =
        server.lastRequest(QLatin1String(SandboxAppRoutes::kConfigPath));
    EXPECT_TRUE(seen.signatureValid);
    EXPECT_EQ(seen.field("buzz"), QStringLiteral("{\"configType\":\"6\"}"));
    EXPECT_EQ(seen.buzzObject().value("configType").toString(), QStringLiteral("6"));
    EXPECT_EQ(seen.header("user-agent"), QByteArrayLiteral("[Mac][tkvm]"));
    EXPECT_TRUE(seen.header("version").startsWith("tkvm_"));
    EXPECT_EQ(seen.header("content-encoding"), QByteArrayLiteral("gzip"));
    EXPECT_TRUE(seen.header("content-type").startsWith("application/x-www-form-urlencoded"));
}

TEST_F(QZNetworkingSandboxTest, TamperedOrWronglyKeyedPostIsRefused)
{
    // A field changed after signing.
    QZNetworking client;
    SandboxHttpRequest forged;
    forged.method = SandboxHttpRequest::Method::Post;
    forged.path = QLatin1String(SandboxAppRoutes::kConfigPath);
    const QVariantMap fields =
        client._sortAndaddClientMustParamsEx(QStringLiteral("\"configType\":\"6\""));
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        forged.fields.insert(it.key(), it.value().toString());
    EXPECT_EQ(QJsonDocument::fromJson(server.dispatch(forged).body)["ro"]["respCode"].toString(),
              QStringLiteral("0000"));
    forged.fields.insert(QStringLiteral("buzz"), QStringLiteral("{\"configType\":\"7\"}"));
    EXPECT_EQ(QJsonDocument::fromJson(server.dispatch(forged).body)["ro"]["respCode"].toString(),
              QStringLiteral("10001"));
    forged.fields.remove(QStringLiteral("sign"));
    EXPECT_EQ(QJsonDocument::fromJson(server.dispatch(forged).body)["ro"]["respCode"].toString(),
              QStringLiteral("10001"));

    // A client whose key is not the sandbox's, over the wire.
    writeSettings(
        {QStringLiteral("[keys]"), QStringLiteral("httpSignKey=AAAAAAAAAAAAAAAAAAAAAAAA")});
    QZNetworkingSandboxCall call;
    client.getDataWithHost(QZRequestManager::memberAPIHost(),
                           QLatin1String(SandboxAppRoutes::kConfigPath),
                           QStringLiteral("\"configType\":\"6\""), call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    EXPECT_EQ(call.respCode(), QStringLiteral("10001"));
    EXPECT_FALSE(call.answer.toMap().contains("config"));
    EXPECT_EQ(client.reqError().respCode(), QStringLiteral("10001"));
}

TEST_F(QZNetworkingSandboxTest, SignatureCharactersSurviveTheFormBody)
{
    // Texts with every character the form encoding must protect; signed
    // requests only verify when each field arrives byte for byte.
    server.addRoute(QLatin1String(kQZNetworkingEchoPath), SandboxHttpRequest::Method::Post,
                    SandboxHttpServer::Signing::Required, [](const SandboxHttpRequest &request) {
                        return SandboxHttpAnswer::ok(
                            QJsonObject{{QStringLiteral("buzz"), request.field("buzz")}});
                    });
    QZNetworking client;
    const QVariantMap parameters{{QStringLiteral("text"), QStringLiteral("a+b/c=d&e%f 中文")}};
    int valid = 0;
    for (int i = 0; i < 6; ++i) {
        // Timestamps change the signature; several runs meet "+", "/" and "=".
        QZNetworkingSandboxCall call;
        client.getDataWithHost(server.baseUrl(), QLatin1String(kQZNetworkingEchoPath), parameters,
                               call.success(), call.fail());
        ASSERT_TRUE(waitFor([&] { return call.done; }));
        EXPECT_EQ(call.answer.toMap().value("buzz").toString(),
                  QStringLiteral("{\"text\":\"a+b/c=d&e%f 中文\"}"));
        valid += call.respCode() == QLatin1String("0000") ? 1 : 0;
        QTest::qWait(2);
    }
    EXPECT_EQ(valid, 6);
}

TEST_F(QZNetworkingSandboxTest, EmptyParametersSignWithEmptyBuzz)
{
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.getDataWithHost(server.baseUrl(), QLatin1String(SandboxAppRoutes::kConfigPath),
                           QStringLiteral(""), call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    EXPECT_EQ(call.respCode(), QStringLiteral("0000"));
    const SandboxHttpRequest seen =
        server.lastRequest(QLatin1String(SandboxAppRoutes::kConfigPath));
    EXPECT_EQ(seen.field("buzz"), QStringLiteral("{}"));
    EXPECT_TRUE(seen.signatureValid);
    EXPECT_TRUE(client.paramStr().contains(QStringLiteral("}&buzz={}&format=json&sign=")));
}

TEST_F(QZNetworkingSandboxTest, NoParametersGiveAnUnsignedPostWithAnEmptyBody)
{
    qzNetworkingAddOkRoute(server, SandboxHttpRequest::Method::Post);
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.getDataWithHost(server.baseUrl(), QLatin1String(kQZNetworkingEchoPath), QVariant(),
                           call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    EXPECT_EQ(call.respCode(), QStringLiteral("0000"));
    const SandboxHttpRequest seen = server.lastRequest(QLatin1String(kQZNetworkingEchoPath));
    EXPECT_EQ(seen.method, SandboxHttpRequest::Method::Post);
    EXPECT_TRUE(seen.body.isEmpty());
    EXPECT_TRUE(seen.fields.isEmpty());
    EXPECT_FALSE(SandboxHttpSignature::hasSignedFields(seen.fields));

    // The sandbox's signed routes refuse such a call.
    QZNetworkingSandboxCall refused;
    client.getDataWithHost(server.baseUrl(), QLatin1String(SandboxAppRoutes::kConfigPath),
                           QVariant(), refused.success(), refused.fail());
    ASSERT_TRUE(waitFor([&] { return refused.done; }));
    EXPECT_EQ(refused.respCode(), QStringLiteral("10001"));
}

TEST_F(QZNetworkingSandboxTest, SignedGetCarriesTheFieldsInItsQuery)
{
    server.appRoutes().setServerTimeOffset(5000);
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.reqDataInGet(QZRequestManager::memberAPIHost(),
                        QLatin1String(SandboxAppRoutes::kSystemTimePath), QVariantMap(), true,
                        call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    EXPECT_EQ(call.respCode(), QStringLiteral("0000"));
    EXPECT_TRUE(call.answer.toMap().contains("systemCurrentTime"));

    const SandboxHttpRequest seen =
        server.lastRequest(QLatin1String(SandboxAppRoutes::kSystemTimePath));
    EXPECT_EQ(seen.method, SandboxHttpRequest::Method::Get);
    EXPECT_TRUE(seen.body.isEmpty());
    EXPECT_EQ(seen.fields.keys(), (QStringList{"base", "buzz", "format", "sign"}));
    EXPECT_EQ(seen.field("buzz"), QStringLiteral("{}"));
    EXPECT_TRUE(seen.signatureValid);
}

TEST_F(QZNetworkingSandboxTest, UnsignedGetSendsTheDictionaryAsItIs)
{
    qzNetworkingAddOkRoute(server, SandboxHttpRequest::Method::Get);
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.reqDataInGet(server.baseUrl(), QLatin1String(kQZNetworkingEchoPath),
                        QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                    {QStringLiteral("q"), QStringLiteral("a+b")}},
                        false, call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    const SandboxHttpRequest seen = server.lastRequest(QLatin1String(kQZNetworkingEchoPath));
    EXPECT_EQ(seen.fields.value("securityCode"), QStringLiteral("00700.HK"));
    EXPECT_EQ(seen.fields.value("q"), QStringLiteral("a+b"));
    EXPECT_FALSE(SandboxHttpSignature::hasSignedFields(seen.fields));
}

TEST_F(QZNetworkingSandboxTest, ServerListDocumentNamesTheThreeServers)
{
    server.appRoutes().setServerListProvider([] {
        QJsonObject document;
        int port = 18081;
        for (const char *section : {"platform", "hq", "pcHqPush"}) {
            document.insert(QLatin1String(section),
                            QJsonObject{{"bgp", QJsonArray{QJsonObject{{"ip", "127.0.0.1"},
                                                                       {"port", port++},
                                                                       {"text", "t"},
                                                                       {"tc_text", "tc"}}}}});
        }
        return document;
    });
    QZNetworkingSandboxCall call;
    QZNetworking::sharedRequest()->reqDataInGet(QZRequestManager::updateHost(),
                                                QLatin1String(SandboxAppRoutes::kServerListPath),
                                                QVariant(), false, call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    ASSERT_FALSE(call.error);
    const QVariantMap document = call.answer.toMap();
    const std::pair<const char *, int> sections[] = {
        {"platform", 18081}, {"hq", 18082}, {"pcHqPush", 18083}};
    for (const auto &[section, port] : sections) {
        const QVariantMap first =
            document.value(QLatin1String(section)).toMap().value("bgp").toList().value(0).toMap();
        EXPECT_EQ(first.value("port").toInt(), port) << section;
        EXPECT_EQ(first.value("ip").toString(), QStringLiteral("127.0.0.1")) << section;
    }
}

TEST_F(QZNetworkingSandboxTest, SessionEndingCodeRunsSuccessThenCancelsThenPostsOnce)
{
    struct Case
    {
        const char *code;
        const char *notification;
    };
    const Case cases[] = {{"10007", "QZLoginTimeOutNotification"},
                          {"10016", "QZLoginKickedNotification"}};
    for (const Case &c : cases) {
        server.setFault(
            QLatin1String(SandboxAppRoutes::kConfigPath),
            SandboxHttpFault::answerCode(QLatin1String(c.code), QStringLiteral("会话结束")));
        QStringList events;
        QZNetworkingSessionObserver observer(&events);
        QZNetworkingSilentServer silent;
        QZNetworking client;

        qzNetworkingAskSlow(client, silent.baseUrl(), &events);
        ASSERT_TRUE(waitFor([&] { return silent.connections() == 1; })) << c.code;

        qzNetworkingAskConfig(client, server.baseUrl(), &events);
        ASSERT_TRUE(waitFor([&] { return events.size() >= 3; })) << c.code;
        QTest::qWait(50);
        EXPECT_EQ(events, (QStringList{QStringLiteral("success ") + QLatin1String(c.code),
                                       "running cancelled", QLatin1String(c.notification)}))
            << c.code;
        EXPECT_EQ(client.reqError().respCode(), QLatin1String(c.code));
        EXPECT_EQ(client.runningRequestCount(), 0);
    }
}

// A member signs out and another signs in while a call of the first is on
// its way: its late "session ended" answer must not end the new session.
TEST_F(QZNetworkingSandboxTest, SessionEndingAnswerForAnEarlierSessionLeavesTheCurrentOne)
{
    server.setFault(
        QLatin1String(SandboxAppRoutes::kConfigPath),
        SandboxHttpFault::answerCode(QStringLiteral("10007"), QStringLiteral("会话超时")));
    QStringList events;
    QZNetworkingSessionObserver observer(&events);
    QZNetworkingSilentServer silent;
    QZNetworking client;
    const auto restoreSid = qScopeGuard([] { UserModel::currentUser()->setSid(QString()); });

    UserModel::currentUser()->setSid(QStringLiteral("session-of-the-first-member"));
    qzNetworkingAskConfig(client, server.baseUrl(), &events);
    UserModel::currentUser()->setSid(QStringLiteral("session-of-the-next-member"));
    qzNetworkingAskSlow(client, silent.baseUrl(), &events);

    ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return silent.connections() == 1; }));
    EXPECT_EQ(events, QStringList{QStringLiteral("success 10007")});
    EXPECT_EQ(client.runningRequestCount(), 1) << "the next member's call was cancelled";
}

TEST_F(QZNetworkingSandboxTest, GetAnswerWithSessionEndingCodePostsNothing)
{
    server.setFault(QLatin1String(SandboxAppRoutes::kSystemTimePath),
                    SandboxHttpFault::answerCode(QStringLiteral("10007")));
    QStringList events;
    QZNetworkingSessionObserver observer(&events);
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.reqDataInGet(server.baseUrl(), QLatin1String(SandboxAppRoutes::kSystemTimePath),
                        QVariantMap(), true, call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    EXPECT_EQ(call.respCode(), QStringLiteral("10007"));
    QTest::qWait(20);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(client.reqError().respCode().isNull());
}

TEST_F(QZNetworkingSandboxTest, FailuresReachTheFailBlock)
{
    server.addRoute(QStringLiteral("/test/png"), SandboxHttpRequest::Method::Post,
                    SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &) {
                        return SandboxHttpAnswer::plain(200, "image/png", "\x89PNG");
                    });
    server.setFault(QStringLiteral("/test/500"), SandboxHttpFault::httpError(500));
    server.setFault(QStringLiteral("/test/garbled"), SandboxHttpFault::notJson());

    QTcpServer closed;
    closed.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const QString refusedHost = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();

    struct Case
    {
        const char *name;
        QString host;
        QString path;
        QZNetworkingError::Kind kind;
        int httpStatus;
    };
    const Case cases[] = {
        {"server error", server.baseUrl(), QStringLiteral("/test/500"),
         QZNetworkingError::HttpStatus, 500},
        {"unknown path", server.baseUrl(), QStringLiteral("/test/nothing"),
         QZNetworkingError::HttpStatus, 404},
        {"body not JSON", server.baseUrl(), QStringLiteral("/test/garbled"),
         QZNetworkingError::Decoding, 200},
        {"unread content type", server.baseUrl(), QStringLiteral("/test/png"),
         QZNetworkingError::UnacceptableContentType, 200},
        {"refused", refusedHost, QStringLiteral("/x"), QZNetworkingError::Transport, 0},
        {"no host", QString(), QStringLiteral("/x"), QZNetworkingError::InvalidRequest, 0},
        {"not http", QStringLiteral("ftp://127.0.0.1"), QStringLiteral("/x"),
         QZNetworkingError::InvalidRequest, 0},
    };
    for (const Case &c : cases) {
        QZNetworking client;
        QZNetworkingSandboxCall call;
        client.getDataWithHost(c.host, c.path, QVariant(), call.success(), call.fail());
        // Never inside the call, even when no request could be made.
        EXPECT_FALSE(call.done) << c.name;
        ASSERT_TRUE(waitFor([&] { return call.done; })) << c.name;
        ASSERT_TRUE(call.error) << c.name;
        EXPECT_EQ(call.error->kind(), c.kind) << c.name;
        EXPECT_EQ(call.error->httpStatusCode(), c.httpStatus) << c.name;
        EXPECT_FALSE(call.error->localizedDescription().isEmpty()) << c.name;
    }
}

TEST_F(QZNetworkingSandboxTest, FailureTextsLeaveTheSignedQueryOut)
{
    server.setFault(QLatin1String(SandboxAppRoutes::kSystemTimePath),
                    SandboxHttpFault::httpError(503));
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.reqDataInGet(server.baseUrl(), QLatin1String(SandboxAppRoutes::kSystemTimePath),
                        QVariantMap(), true, call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    ASSERT_TRUE(call.error);
    EXPECT_FALSE(call.error->localizedDescription().contains(QStringLiteral("sid")));
    EXPECT_FALSE(call.error->localizedDescription().contains(QStringLiteral("base=")));
}

TEST_F(QZNetworkingSandboxTest, AnswersLoseNullKeysAndAnswersWithoutRoKeepTheStatus)
{
    server.addRoute(QLatin1String(kQZNetworkingEchoPath), SandboxHttpRequest::Method::Post,
                    SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &) {
                        return SandboxHttpAnswer::plain(
                            200, "text/json",
                            R"({"a":null,"b":{"c":null,"d":[{"e":null,"f":1}]}})");
                    });
    QZNetworking client;
    RequestErrorDataModel previous;
    previous.setRespCode(QStringLiteral("0000"));
    client.setReqError(previous);
    QZNetworkingSandboxCall call;
    client.getDataWithHost(server.baseUrl(), QLatin1String(kQZNetworkingEchoPath), QVariant(),
                           call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    const QVariantMap answer = call.answer.toMap();
    EXPECT_EQ(answer.keys(), QStringList{"b"});
    EXPECT_EQ(answer.value("b").toMap().keys(), QStringList{"d"});
    EXPECT_EQ(answer.value("b").toMap().value("d").toList().value(0).toMap().keys(),
              QStringList{"f"});
    EXPECT_EQ(client.reqError().respCode(), QStringLiteral("0000"));
}

TEST_F(QZNetworkingSandboxTest, JudgedPostPassesOnlySuccessfulDictionaries)
{
    QZNetworking client;
    QStringList seen;
    const auto post = [&] {
        bool done = false;
        client.getDataWithHost(
            server.baseUrl(), QLatin1String(SandboxAppRoutes::kConfigPath),
            QStringLiteral("\"configType\":\"6\""), true,
            [&](const QVariant &answer) {
                seen.append(answer.toMap().value("ro").toMap().value("respCode").toString());
            },
            [&](const QZNetworkingError &) { seen.append("failed"); });
        // The judged wrapper may run no block at all: wait for the server.
        const int before = server.requestCount(QLatin1String(SandboxAppRoutes::kConfigPath));
        waitFor([&] {
            done = server.requestCount(QLatin1String(SandboxAppRoutes::kConfigPath)) > before &&
                   client.runningRequestCount() == 0;
            return done;
        });
        return done;
    };
    ASSERT_TRUE(post());
    server.setFault(QLatin1String(SandboxAppRoutes::kConfigPath),
                    SandboxHttpFault::answerCode(QStringLiteral("20222")));
    ASSERT_TRUE(post());
    EXPECT_EQ(seen, QStringList{"0000"});
}

TEST_F(QZNetworkingSandboxTest, CancelSuspendResumeAndStop)
{
    const QString configPath = QLatin1String(SandboxAppRoutes::kConfigPath);
    // A request the silent server keeps running.
    const auto startSilent = [&](QZNetworkingSilentServer &silent, QZNetworking &client,
                                 QZNetworkingSandboxCall &call) {
        client.getDataWithHost(silent.baseUrl(), QStringLiteral("/slow"), QVariant(),
                               call.success(), call.fail());
        return waitFor([&] { return silent.connections() == 1; });
    };
    // A suspended request whose answer has come and waits.
    const auto startSuspended = [&](QZNetworking &client, QZNetworkingSandboxCall &call) {
        const int before = server.requestCount(configPath);
        client.getDataWithHost(server.baseUrl(), configPath, QStringLiteral(""), call.success(),
                               call.fail());
        client.cancelAllRequestsWithType(1);
        return waitFor([&] { return server.requestCount(configPath) == before + 1; }) &&
               !waitFor([&] { return call.done; }, 300);
    };

    // Cancel: the fail block gets a cancellation.
    {
        QZNetworkingSilentServer silent;
        QZNetworking client;
        QZNetworkingSandboxCall call;
        ASSERT_TRUE(startSilent(silent, client, call));
        client.cancelAllRequestsWithType(0);
        ASSERT_TRUE(waitFor([&] { return call.done; }));
        ASSERT_TRUE(call.error);
        EXPECT_TRUE(call.error->isCancelled());
        EXPECT_EQ(client.runningRequestCount(), 0);
    }
    // Resume hands the held answer over.
    {
        QZNetworking client;
        QZNetworkingSandboxCall call;
        ASSERT_TRUE(startSuspended(client, call));
        EXPECT_EQ(client.runningRequestCount(), 1);
        client.cancelAllRequestsWithType(7); // no such action
        EXPECT_FALSE(call.done);
        client.cancelAllRequestsWithType(2);
        ASSERT_TRUE(waitFor([&] { return call.done; }));
        EXPECT_EQ(call.respCode(), QStringLiteral("0000"));
    }
    // Cancelling a suspended request whose answer already waits.
    {
        QZNetworking client;
        QZNetworkingSandboxCall call;
        ASSERT_TRUE(startSuspended(client, call));
        client.cancelAllRequestsWithType(0);
        ASSERT_TRUE(call.done);
        ASSERT_TRUE(call.error);
        EXPECT_TRUE(call.error->isCancelled());
    }
    // Stop: no block runs at all.
    {
        QZNetworkingSilentServer silent;
        QZNetworking client;
        QZNetworkingSandboxCall call;
        ASSERT_TRUE(startSilent(silent, client, call));
        client.stopRequest();
        EXPECT_EQ(client.runningRequestCount(), 0);
        EXPECT_FALSE(waitFor([&] { return call.done; }, 200));
    }
}

TEST_F(QZNetworkingSandboxTest, CancelByUrlTouchesOnlyThatRequest)
{
    QZNetworkingSilentServer silent;
    QZNetworking client;
    QZNetworkingSandboxCall first, second;
    const QString firstUrl = silent.baseUrl() + QStringLiteral("/one");
    client.getDataWithHost(silent.baseUrl(), QStringLiteral("/one"), QVariant(), first.success(),
                           first.fail());
    client.getDataWithHost(silent.baseUrl(), QStringLiteral("/two"), QVariant(), second.success(),
                           second.fail());
    ASSERT_TRUE(waitFor([&] { return silent.connections() == 2; }));
    client.cancelRequestWithType(0, firstUrl);
    ASSERT_TRUE(waitFor([&] { return first.done; }));
    EXPECT_TRUE(first.error && first.error->isCancelled());
    EXPECT_FALSE(second.done);
    EXPECT_EQ(client.runningRequestCount(), 1);
}

TEST_F(QZNetworkingSandboxTest, SandboxFaultsApplyToAnyPath)
{
    server.setFault(QStringLiteral("/any/where"),
                    SandboxHttpFault::answerCode(QStringLiteral("10016")));
    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.reqDataInGet(server.baseUrl(), QStringLiteral("/any/where"), QVariant(), false,
                        call.success(), call.fail());
    ASSERT_TRUE(waitFor([&] { return call.done; }));
    EXPECT_EQ(call.respCode(), QStringLiteral("10016"));

    server.clearFaults();
    QZNetworkingSandboxCall after;
    client.reqDataInGet(server.baseUrl(), QStringLiteral("/any/where"), QVariant(), false,
                        after.success(), after.fail());
    ASSERT_TRUE(waitFor([&] { return after.done; }));
    ASSERT_TRUE(after.error);
    EXPECT_EQ(after.error->httpStatusCode(), 404);
    EXPECT_EQ(server.requestCount(QStringLiteral("/any/where")), 2);
}

TEST(QZNetworkingSandboxBinaryTest, SandboxProgramAnswersASignedConfigurationRequest)
{
    qz::test::SandboxProgramFixture sandbox;
    ASSERT_TRUE(sandbox.start());
    const QRegularExpressionMatch match =
        sandbox.waitForOutput(QRegularExpression(QStringLiteral(" http (\\d+) ")));
    ASSERT_TRUE(match.hasMatch()) << sandbox.output().toStdString();
    const QString base = QStringLiteral("http://127.0.0.1:") + match.captured(1);

    QZNetworking client;
    QZNetworkingSandboxCall call;
    client.getDataWithHost(base, QLatin1String(SandboxAppRoutes::kConfigPath),
                           QStringLiteral("\"configType\":\"6\""), call.success(), call.fail());
    const bool answered = QTest::qWaitFor([&] { return call.done; }, 10000);
    sandbox.stop();
    ASSERT_TRUE(answered);
    ASSERT_FALSE(call.error) << call.error->localizedDescription().toStdString();
    EXPECT_EQ(call.respCode(), QStringLiteral("0000"));
    EXPECT_EQ(call.answer.toMap().value("config").toMap().value("stockDefinitionNewUrl").toString(),
              base + QLatin1String(SandboxAppRoutes::kCodeTablePath));
}

} // namespace
