// The sandbox's demo members and their sessions, request 131 on the platform
// server and the member routes of the HTTP API, on the sandbox side alone.

#include "sandbox/SandboxMembers.h"
#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxHttpSignature.h"
#include "sandbox/SandboxMemberService.h"
#include "tests/support/SandboxProgramFixture.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Upper bound for connecting and for one answer; both waits end as soon as they succeed, so the
// full time passes only on failure.
constexpr int kSandboxMembersWaitMs = 20000;
// The tests count on this member having the A share permission and white list type 13.
const QString kSandboxMembersFull = QStringLiteral("QZ80000001");
// This one has the Hong Kong permission and type 17, but neither the A share permission nor type
// 13, so tests can tell the two members apart.
const QString kSandboxMembersHongKong = QStringLiteral("QZ80000002");

// ---- Members and sessions -------------------------------------------------------------

TEST(SandboxMembersTest, DemoMembersAreDistinctAndCarryTheMemberObject)
{
    const QList<SandboxMember> members = SandboxMembers::demoMembers();
    // Stops the test here if there are fewer than two, as at(0) and at(1) are read further down.
    ASSERT_GE(members.size(), 2);
    // A duplicate collapses in a set, so each set must end up as large as the list.
    QSet<QString> qzNos, sids;
    QSet<qint64> tids;
    for (const SandboxMember &m : members) {
        qzNos.insert(m.qzNo);
        sids.insert(m.wellKnownSid);
        tids.insert(m.tid);
        const QJsonObject object = m.memberObject();
        // Presence is what counts for these keys; the tid alone is also compared by value.
        for (const char *key :
             {"tid", "qzNo", "name", "nickName", "mobile", "countryCode", "email", "certNo",
              "stockAccount", "avatar", "status", "usStockStatus", "hkMarginStatus",
              "usMarginStatus", "canReadHq", "canReadLv2", "pwdNotSet", "unreadMsgCount"})
            EXPECT_TRUE(object.contains(QLatin1String(key))) << key;
        EXPECT_EQ(object.value("tid").toInteger(), m.tid);
        // The well-known id serves as a session id, and an empty one could not open a session.
        EXPECT_FALSE(m.wellKnownSid.isEmpty());
    }
    EXPECT_EQ(qzNos.size(), members.size());
    EXPECT_EQ(sids.size(), members.size());
    EXPECT_EQ(tids.size(), members.size());
    // One member of each kind the client tells apart.
    EXPECT_TRUE(members.at(0).aSharePermission && members.at(0).inWhiteList("13"));
    // Both halves must be false, so either permission alone would fail this. The order of the demo
    // members matters here.
    EXPECT_FALSE(members.at(1).aSharePermission || members.at(1).inWhiteList("13"));
    EXPECT_TRUE(members.at(1).inWhiteList("17"));
}

TEST(SandboxMembersTest, SessionsNameOneMemberUntilClosed)
{
    SandboxMembers members;
    // One member may hold several sessions at once, each under its own id.
    const QString first = members.openSession(kSandboxMembersFull);
    const QString second = members.openSession(kSandboxMembersFull);
    // A generated id is 32 lowercase hexadecimal digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch())
        << first.toStdString();
    EXPECT_NE(first, second);
    EXPECT_EQ(members.memberForSession(first)->qzNo, kSandboxMembersFull);
    EXPECT_EQ(members.sessionCount(), 2);

    // An unknown member number gives a null id and opens nothing.
    EXPECT_TRUE(members.openSession(QStringLiteral("nobody")).isNull());
    // A null, an empty and a never opened id all name nobody. Requests without a session end up
    // here, so none of them may match a member.
    EXPECT_FALSE(members.memberForSession(QString()));
    EXPECT_FALSE(members.memberForSession(QStringLiteral("")));
    EXPECT_FALSE(members.memberForSession(QStringLiteral("guess")));

    // A chosen id: not empty, not another member's.
    EXPECT_FALSE(members.openSession(kSandboxMembersFull, QString()));
    // The id belongs to the other member's open session; the line after checks that the refused
    // attempt did not hand it over.
    EXPECT_FALSE(members.openSession(kSandboxMembersHongKong, first));
    EXPECT_EQ(members.memberForSession(first)->qzNo, kSandboxMembersFull);
    EXPECT_TRUE(members.openSession(kSandboxMembersHongKong, QStringLiteral("chosen")));

    EXPECT_TRUE(members.closeSession(first));
    // Closing a session that is already over reports false and does nothing else.
    EXPECT_FALSE(members.closeSession(first));
    EXPECT_FALSE(members.memberForSession(first));
    // Closing one session leaves the same member's other one open.
    EXPECT_EQ(members.memberForSession(second)->qzNo, kSandboxMembersFull);

    // Also ends the session opened under the chosen id, so the lookups below rest on the
    // well-known ids alone.
    members.closeAllSessions();
    EXPECT_EQ(members.openWellKnownSessions(), int(SandboxMembers::demoMembers().size()));
    // Repeating the call is harmless and gives the same count, so the result covers sessions that
    // were already open.
    EXPECT_EQ(members.openWellKnownSessions(), int(SandboxMembers::demoMembers().size()));
    for (const SandboxMember &m : SandboxMembers::demoMembers())
        EXPECT_EQ(members.memberForSession(m.wellKnownSid)->qzNo, m.qzNo);
}

TEST(SandboxMembersTest, UpdatedMemberIsWhatSessionsSee)
{
    SandboxMembers members;
    const QString sid = members.openSession(kSandboxMembersHongKong);
    // A copy: the changes below reach the sessions only through updateMember().
    SandboxMember changed = *members.member(kSandboxMembersHongKong);
    changed.aSharePermission = true;
    changed.whiteList.insert(QStringLiteral("13"), true);
    ASSERT_TRUE(members.updateMember(changed));
    // The session was opened before the update and still shows the new values, so a session must
    // look its member up and not keep a copy from when it was opened.
    EXPECT_TRUE(members.memberForSession(sid)->aSharePermission);
    EXPECT_TRUE(members.memberForSession(sid)->inWhiteList("13"));
    // Members are matched by qzNo, and one that is not known is refused instead of added.
    SandboxMember stranger;
    stranger.qzNo = QStringLiteral("QZ-none");
    EXPECT_FALSE(members.updateMember(stranger));
}

// ---- Request 131 ---------------------------------------------------------------------

PBRequest sandboxMembersWhiteListRequest(const QString &sid, const QStringList &types)
{
    // Builds the request envelope as a client would: the session id sits in the envelope itself
    // and the types in the packed payload. An empty sid stands for a client that is not logged in.
    MemberIsInWhiteListBatchRequest query;
    for (const QString &type : types)
        query.add_biztypes(type.toStdString());
    PBRequest request;
    request.set_requestmsgtype(static_cast<RequestMsgType>(131));
    request.set_requestid("0x1_1");
    request.set_sid(sid.toStdString());
    request.mutable_payload()->PackFrom(query);
    return request;
}

TEST(SandboxMembersTest, WhiteListAnswerListsTheRequestedTypesOfTheSessionsMember)
{
    SandboxMembers members;
    const QString sid = members.openSession(kSandboxMembersHongKong);
    PBResponse response;
    // Calls the service directly, without a broker or a socket, so a failure here lies in the
    // answer itself.
    SandboxMemberService::answerWhiteList(
        &members, sandboxMembersWhiteListRequest(sid, {"13", "17", "5", "99"}), &response);
    ASSERT_EQ(response.responsecode(), SandboxBroker::kCodeOk);
    EXPECT_EQ(int(response.responsemsgtype()), SandboxMemberService::kWhiteListResponse);
    MemberIsInWhiteListBatchResponse answer;
    ASSERT_TRUE(response.payload().UnpackTo(&answer));
    QStringList got;
    for (const BizAccessVo &access : answer.result())
        got << QStringLiteral("%1=%2")
                   .arg(QString::fromStdString(access.biztype()))
                   .arg(access.inwhitelist());
    // Answers come in the order asked, and an unknown type such as 99 is listed as 0 instead of
    // being left out, so the client gets one entry for each type it sent.
    EXPECT_EQ(got, (QStringList{"13=0", "17=1", "5=0", "99=0"}));
}

TEST(SandboxMembersTest, WhiteListRefusesUnknownSessionsAndBadPayloads)
{
    SandboxMembers members;
    const QString sid = members.openSession(kSandboxMembersFull);
    struct Case
    {
        const char *what;
        PBRequest request;
        const SandboxMembers *members;
        qint32 code;
    };
    PBRequest noPayload = sandboxMembersWhiteListRequest(sid, {"13"});
    // Replaces the packed query with a message of another type. The session stays valid, so the
    // payload is the one thing wrong with this request.
    noPayload.mutable_payload()->PackFrom(SocketInitRequest());
    // A null member store is a legal argument and is answered like an expired session.
    const Case cases[] = {
        {"unknown session", sandboxMembersWhiteListRequest("guess", {"13"}), &members,
         SandboxBroker::kCodeSessionExpired},
        {"no session", sandboxMembersWhiteListRequest("", {"13"}), &members,
         SandboxBroker::kCodeSessionExpired},
        {"no members", sandboxMembersWhiteListRequest(sid, {"13"}), nullptr,
         SandboxBroker::kCodeSessionExpired},
        {"another message", noPayload, &members, SandboxBroker::kCodeBadParameters},
    };
    for (const Case &c : cases) {
        PBResponse response;
        SandboxMemberService::answerWhiteList(c.members, c.request, &response);
        EXPECT_EQ(response.responsecode(), c.code) << c.what;
        // A refusal carries its code alone, without even an empty result list.
        EXPECT_FALSE(response.has_payload()) << c.what;
    }
}

// A bare platform client of the broker.
class SandboxMembersTcpClient
{
public:
    // Returns false if the connection is not up in time. The socket's handler captures this
    // object, so the client has to stay where it is while connected.
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!m_socket.waitForConnected(kSandboxMembersWaitMs))
            return false;
        // A read may end in the middle of a frame or hold several, so the bytes go through one
        // assembler that lives as long as the connection.
        QObject::connect(&m_socket, &QTcpSocket::readyRead,
                         [this] { frames.append(m_assembler.feed(m_socket.readAll())); });
        return true;
    }
    // Sends without waiting and returns the id under which answer() finds the reply: 0x5a_1 for
    // the first request, 0x5a_2 for the next.
    QString request(qint32 number, const google::protobuf::Message *payload, const QString &sid)
    {
        const QString id = QStringLiteral("0x5a_%1").arg(++m_serial);
        m_socket.write(QZFrameCodec::encodeRequestFrame(number, payload, id, sid).value());
        // Pushes the frame towards the network at once instead of leaving it to the event loop.
        m_socket.flush();
        return id;
    }
    // Waits for the response with the given request id, or returns null when the time is up. The
    // wait runs the event loop, without which readyRead would not fire and no frame would arrive.
    // The pointer comes from an entry of the frames list, so read it before waiting again, when
    // the list may grow.
    const PBResponse *answer(const QString &requestId)
    {
        const PBResponse *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // The list is searched from the start on each pass, since the reply may already
                // have arrived among other frames; those that hold no response are skipped.
                for (const QZDecodedFrame &f : frames)
                    if (f.response() &&
                        QString::fromStdString(f.response()->requestid()) == requestId)
                        found = f.response();
                return found != nullptr;
            },
            kSandboxMembersWaitMs);
        return found;
    }
    // Keeps what has been received so far, in order of arrival and including frames nobody asked
    // for.
    QList<QZDecodedFrame> frames;

private:
    QTcpSocket m_socket;
    QZFrameAssembler m_assembler;
    int m_serial = 0;
};

TEST(SandboxMembersTest, PlatformServerAnswersRequest131ForTheEnvelopesSession)
{
    SandboxBroker broker;
    SandboxBroker::Ports ports;
    // Leaves the HTTP server out, as this test talks to the platform port alone.
    ports.withHttp = false;
    ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
    broker.setPushInterval(0);
    // The store belongs to the running broker, so a session opened here is one its server knows.
    SandboxMembers *members = SandboxMembers::of(&broker);
    ASSERT_NE(members, nullptr);
    const QString sid = members->openSession(kSandboxMembersFull);

    SandboxMembersTcpClient client;
    ASSERT_TRUE(client.connectTo(broker.platformPort()));
    // The connection is initialised with request 5 before anything else is asked of it.
    SocketInitRequest init;
    init.set_sellclient("8");
    // The inner call sends and yields the id, the outer one waits for the reply to it.
    const PBResponse *inited = client.answer(client.request(5, &init, sid));
    ASSERT_NE(inited, nullptr);
    ASSERT_EQ(inited->responsecode(), 0);

    MemberIsInWhiteListBatchRequest query;
    query.add_biztypes("13");
    const PBResponse *answer = client.answer(client.request(131, &query, sid));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->responsecode(), SandboxBroker::kCodeOk);
    // The reply names the number of the request it belongs to, next to the id that matched it.
    EXPECT_EQ(int(answer->requestmsgtype()), 131);
    MemberIsInWhiteListBatchResponse result;
    ASSERT_TRUE(answer->payload().UnpackTo(&result));
    ASSERT_EQ(result.result_size(), 1);
    EXPECT_EQ(result.result(0).inwhitelist(), 1);

    // The connection was initialised with a valid session, yet this request is refused: the sid in
    // each envelope decides, not the one given at the start.
    const PBResponse *refused = client.answer(client.request(131, &query, "guess"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->responsecode(), SandboxBroker::kCodeSessionExpired);

    // Installing again after a restart keeps the members and their sessions.
    ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
    broker.setPushInterval(0);
    // The same object is found after the restart, so pointers to it and the sid opened before stay
    // good.
    EXPECT_EQ(SandboxMembers::of(&broker), members);
    EXPECT_TRUE(members->isSessionOpen(sid));
}

// ---- HTTP routes -----------------------------------------------------------------------

// The HTTP API alone, answering through dispatch as it does on the wire.
class SandboxMemberRoutesTest : public ::testing::Test
{
protected:
    // Runs before each test on a new fixture, so sessions and counts from one test cannot reach
    // another. The routes must be attached before the first dispatch.
    void SetUp() override
    {
        SandboxMemberService::attach(&server, &members);
        sid = members.openSession(kSandboxMembersFull);
    }

    // A POST whose base fields carry sidInBase and are signed with key.
    SandboxHttpRequest signedPost(const char *path, const QString &sidInBase,
                                  const QString &buzz = QStringLiteral("{}"),
                                  const QString &key = QString()) const
    {
        // With the sid "guess" the base field reads {"sid":"guess","clientType":"8"}. The
        // signature covers base, buzz and format exactly as sent, so a test that changes one of
        // them afterwards gets a request with a bad signature.
        SandboxHttpRequest request;
        request.method = SandboxHttpRequest::Method::Post;
        request.path = QLatin1String(path);
        const QString base = QStringLiteral("{\"sid\":\"%1\",\"clientType\":\"8\"}").arg(sidInBase);
        request.fields = {{"base", base}, {"buzz", buzz}, {"format", "json"}};
        // A null key stands for the server's own; any other, even an empty one, is used as given.
        request.fields.insert("sign",
                              SandboxHttpSignature::hmacSha1Base64(
                                  SandboxHttpSignature::signingText(base, buzz, "json").toUtf8(),
                                  (key.isNull() ? server.signKey() : key).toUtf8()));
        return request;
    }
    static SandboxHttpRequest cookiePost(const char *path, const QByteArray &cookie)
    {
        SandboxHttpRequest request;
        request.method = SandboxHttpRequest::Method::Post;
        request.path = QLatin1String(path);
        // A null cookie means no header at all, which is not the same as an empty header.
        if (!cookie.isNull())
            request.headers.insert("cookie", cookie);
        return request;
    }
    QJsonObject answer(const SandboxHttpRequest &request)
    {
        // A body that is not a JSON object parses to an empty one, so code() then gives an empty
        // string and the comparison fails without a crash.
        return QJsonDocument::fromJson(server.dispatch(request).body).object();
    }
    static QString code(const QJsonObject &answer)
    {
        return answer.value("ro").toObject().value("respCode").toString();
    }
    QByteArray sidCookie(const QString &value) const
    {
        // Puts another cookie in front, so the service has to pick the session out by name and not
        // by position.
        return QByteArrayLiteral("qz_h5_colorType=1; QZWEB_SID=") + value.toUtf8();
    }

    SandboxHttpServer server;
    SandboxMembers members;
    QString sid;
};

TEST_F(SandboxMemberRoutesTest, PermissionQueryFindsTheMemberBySignedSidOrCookie)
{
    const SandboxHttpRequest bySid = signedPost(SandboxMemberService::kHqPermissionPath, sid);
    // Signed with an empty sid in the base, so the cookie added next is the one thing that names
    // the member.
    SandboxHttpRequest byCookie = signedPost(SandboxMemberService::kHqPermissionPath, "");
    byCookie.headers.insert("cookie", sidCookie(sid));
    for (const SandboxHttpRequest &request : {bySid, byCookie}) {
        const QJsonObject got = answer(request);
        EXPECT_EQ(code(got), QStringLiteral("0000"));
        EXPECT_EQ(got.value("HKPermission").toString(), QStringLiteral("YES"));
        EXPECT_EQ(got.value("ASharePermission").toString(), QStringLiteral("YES"));
    }
    const QString other = members.openSession(kSandboxMembersHongKong);
    const QJsonObject hongKong = answer(signedPost(SandboxMemberService::kHqPermissionPath, other));
    EXPECT_EQ(hongKong.value("HKPermission").toString(), QStringLiteral("YES"));
    // Both members may see Hong Kong quotes, so this field is the one that shows the answer
    // belongs to the right session.
    EXPECT_EQ(hongKong.value("ASharePermission").toString(), QStringLiteral("NO"));
}

TEST_F(SandboxMemberRoutesTest, UnknownSessionsAndBadSignaturesAreRefused)
{
    struct Case
    {
        const char *what;
        SandboxHttpRequest request;
        const char *code;
    };
    // These two name an open session, so the signature is the only reason to refuse them.
    SandboxHttpRequest forged = signedPost(SandboxMemberService::kHqPermissionPath, sid);
    forged.fields.insert("sign", "AAAA");
    SandboxHttpRequest wrongKey = signedPost(SandboxMemberService::kHqPermissionPath, sid, "{}",
                                             QStringLiteral("BBBBBBBBBBBBBBBBBBBBBBBB"));
    // An unsigned route does not take a sid from base fields it cannot trust.
    SandboxHttpRequest unsignedBase = cookiePost(SandboxMemberService::kFullInfoPath, QByteArray());
    unsignedBase.fields = {{"base", QStringLiteral("{\"sid\":\"%1\"}").arg(sid)}};
    const Case cases[] = {
        {"unknown sid", signedPost(SandboxMemberService::kHqPermissionPath, "guess"), "10007"},
        {"no sid", signedPost(SandboxMemberService::kHqPermissionPath, ""), "10007"},
        {"forged sign", forged, "10001"},
        {"wrong key", wrongKey, "10001"},
        {"no cookie", cookiePost(SandboxMemberService::kFullInfoPath, QByteArray()), "10007"},
        {"unknown cookie", cookiePost(SandboxMemberService::kFullInfoPath, sidCookie("guess")),
         "10007"},
        {"unsigned base", unsignedBase, "10007"},
        {"level 2, unknown",
         signedPost(SandboxMemberService::kLevel2InPath, "guess", "{\"m_id\":\"80000001\"}"),
         "10007"},
    };
    for (const Case &c : cases) {
        // Sessions that name nobody give 10007 and bad signatures 10001. The level 2 case asks for
        // an existing member number, so its 10007 shows that the session is judged, not the
        // number.
        const QJsonObject got = answer(c.request);
        EXPECT_EQ(code(got), QLatin1String(c.code)) << c.what;
        // A refusal must not carry member data along with its code.
        EXPECT_FALSE(got.contains("member") || got.contains("HKPermission")) << c.what;
    }
}

TEST_F(SandboxMemberRoutesTest, FullInfoAnswersTheCookiesMember)
{
    // This route needs no signature; the cookie alone identifies the member.
    const QJsonObject got = answer(cookiePost(SandboxMemberService::kFullInfoPath, sidCookie(sid)));
    EXPECT_EQ(code(got), QStringLiteral("0000"));
    // The whole object is compared, so a field added, dropped or changed on the way would show.
    EXPECT_EQ(got.value("member").toObject(), members.member(kSandboxMembersFull)->memberObject());
}

TEST_F(SandboxMemberRoutesTest, LogoutEndsTheSessionAndAlwaysSucceeds)
{
    // A second session, there to show that logging out ends the one named by the cookie and no
    // other.
    const QString other = members.openSession(kSandboxMembersHongKong);
    EXPECT_EQ(code(answer(cookiePost(SandboxMemberService::kLogoutPath, sidCookie(sid)))),
              QStringLiteral("0000"));
    EXPECT_FALSE(members.isSessionOpen(sid));
    EXPECT_TRUE(members.isSessionOpen(other));
    // Already over, or never named: nothing left to end.
    EXPECT_EQ(code(answer(cookiePost(SandboxMemberService::kLogoutPath, sidCookie(sid)))),
              QStringLiteral("0000"));
    // Without a cookie the call still succeeds, and it must not fall back on ending somebody
    // else's session.
    EXPECT_EQ(code(answer(cookiePost(SandboxMemberService::kLogoutPath, QByteArray()))),
              QStringLiteral("0000"));
    EXPECT_TRUE(members.isSessionOpen(other));
    // The ended sid is now as unknown as one never opened.
    EXPECT_EQ(code(answer(cookiePost(SandboxMemberService::kFullInfoPath, sidCookie(sid)))),
              QStringLiteral("10007"));
}

TEST_F(SandboxMemberRoutesTest, LevelTwoEntryCountsOnlyTheSessionsOwnMember)
{
    // The m_id is the member number without its letters: 80000001 for QZ80000001.
    const QJsonObject own =
        answer(signedPost(SandboxMemberService::kLevel2InPath, sid, "{\"m_id\":\"80000001\"}"));
    EXPECT_EQ(code(own), QStringLiteral("0000"));
    EXPECT_TRUE(own.value("data").isObject());
    EXPECT_EQ(members.level2InCount(kSandboxMembersFull), 1);

    // Another member's number and a missing one are both refused with 10400, although the session
    // and the signature are good.
    for (const char *buzz : {"{\"m_id\":\"80000002\"}", "{}"}) {
        const QJsonObject other =
            answer(signedPost(SandboxMemberService::kLevel2InPath, sid, QLatin1String(buzz)));
        EXPECT_EQ(code(other), QStringLiteral("10400")) << buzz;
    }
    // The refused entries were counted neither for the session's member nor, as the next line
    // checks, for the member they named.
    EXPECT_EQ(members.level2InCount(kSandboxMembersFull), 1);
    EXPECT_EQ(members.level2InCount(kSandboxMembersHongKong), 0);
}

TEST(SandboxMemberServiceTest, CookieValueReadsOneCookieOfTheHeader)
{
    struct Case
    {
        QByteArray header;
        // Null means the cookie is not in the header.
        const char *expected;
    };
    // The name has to match as a whole, so one letter more in front or behind is another cookie.
    // Spaces around name and value are dropped: "  QZWEB_SID = abc ;x=1" gives "abc".
    const Case cases[] = {
        {"QZWEB_SID=abc", "abc"},          {"qz_h5_colorType=0; QZWEB_SID=abc", "abc"},
        {"  QZWEB_SID = abc ;x=1", "abc"}, {"XQZWEB_SID=no; QZWEB_SID=yes", "yes"},
        {"QZWEB_SIDX=no", nullptr},        {"", nullptr},
    };
    for (const Case &c : cases) {
        // An absent cookie gives a null string, which the last branch tells apart from an empty
        // one.
        const QString got = SandboxMemberService::cookieValue(c.header, "QZWEB_SID");
        if (c.expected)
            EXPECT_EQ(got, QLatin1String(c.expected)) << c.header.toStdString();
        else
            EXPECT_TRUE(got.isNull()) << c.header.toStdString();
    }
}

TEST(SandboxMembersBinaryTest, SandboxProgramOpensTheWellKnownSessionsWithoutPrintingThem)
{
    qz::test::SandboxProgramFixture sandbox;
    ASSERT_TRUE(sandbox.start());
    // Waits for the line that gives the number of sessions; without it there is no match, and the
    // assertion below shows what was printed instead.
    const QRegularExpressionMatch match =
        sandbox.waitForOutput(QRegularExpression(QStringLiteral("demo member sessions: (\\d+)")));
    sandbox.stop();
    // Read after stop(), so the search below also covers what was printed after the awaited line.
    const QString &output = sandbox.output();
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();
    // The program reports how many sessions it opened, which must be one for each demo member.
    EXPECT_EQ(match.captured(1).toInt(), int(SandboxMembers::demoMembers().size()));
    // A well-known id opens a member's session to whoever holds it, so the program may print the
    // count but none of the ids.
    for (const SandboxMember &m : SandboxMembers::demoMembers())
        EXPECT_FALSE(output.contains(m.wellKnownSid)) << output.toStdString();
}

} // namespace
