/*
 * Runs web hand-offs against the sandbox broker and watches both ends: the delegate's callbacks
 * and the addresses handed to the default browser. SetUp points the settings at the broker through
 * a temporary ini file and routes four URL schemes into WebJumpBrowser. A test then signs in or
 * stays signed out, may set a fault, and calls webJumpAction. The result comes back through
 * webJumpSucess or webJumpFailureURL, which open the address with openJumpAnswer or
 * openUrlOnSafari. TearDown undoes the process-wide state, so a test starts signed out.
 */
#include "uikit/web/WebJumpTools.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxWebRoutes.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "uikit/web/WebJumpVCDelegate.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWebJumpWaitMs = 20000;

// Records what the default browser was asked to open.
class WebJumpBrowser : public QObject
{
    Q_OBJECT

public:
    // Keeps duplicates and order, so a page opened twice fails the size checks.
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls its handler by name through the meta-object, so this must stay a slot
    // called "open", matching the name given in SetUp.
    void open(const QUrl &url) { opened.append(url); }
};

// A caller that opens what the hand-off says, as the screens do.
class WebJumpCaller : public QObject, public WebJumpVCDelegate
{
public:
    // Nothing resets the counters. Since jump() waits for their sum to leave zero, it waits
    // properly for just the first hand-off of a caller.
    int successes = 0;
    int failures = 0;
    QVariantMap lastAnswer;

    // Success means that the server answered, not that there is a page: the signed-out answer
    // lands here too, and openJumpAnswer decides whether anything opens.
    void webJumpSucess(const QVariantMap &answer) override
    {
        ++successes;
        lastAnswer = answer;
        WebJumpTools::openJumpAnswer(answer);
    }
    // Passes the address on unchecked, even when it is empty, so the tests see what the tools
    // themselves let through.
    void webJumpFailureURL(const QString &fallbackAddress) override
    {
        ++failures;
        CommonTools::openUrlOnSafari(fallbackAddress);
    }
};

class WebJumpToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // The broker comes first because its address is written into the settings file below.
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both placeholders are %1, so the one arg() call points both hosts at the same broker.
        file.write(QStringLiteral("[http]\nserviceHost=%1\nquoteHost=%1\n").arg(sandbox.baseUrl()).toUtf8());
        // Closing flushes the text to disk before the settings are told to read the file.
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
        members = SandboxMembers::of(&sandbox.broker);
        ASSERT_NE(members, nullptr);
        // The file and javascript schemes are caught as well, so an address that must not open
        // would appear in the recorder instead of reaching the desktop.
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &browser, "open");
    }

    void TearDown() override
    {
        // The handlers go before the fixture's members are destroyed, or Qt would be left with a
        // handler object that no longer exists.
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        // The user model is shared by the whole process; a session id left here would sign in the
        // test that relies on being signed out.
        UserModel::currentUser()->setSid(QString());
        QZRequestManager::clearHTTPCookie();
        QZAppSettings::setUserFilePathForTesting(QString());
    }

    void signIn()
    {
        const QString qzNo = members->members().first().qzNo;
        // The id comes from the sandbox's own session store, so the broker recognises it in the
        // request.
        UserModel::currentUser()->setSid(members->openSession(qzNo));
    }

    // Starts a hand-off that nobody keeps; true once the caller heard back.
    bool jump(const QString &target)
    {
        // No delete follows, because the tools remove themselves after the answer.
        auto *tools = new WebJumpTools;
        tools->setWebDelegate(&caller);
        tools->webJumpAction(target, fallback);
        // Either callback ends the wait, so the caller must still check which one it was.
        return QTest::qWaitFor([&] { return caller.successes + caller.failures > 0; }, kWebJumpWaitMs);
    }

    qz::test::SandboxBrokerFixture sandbox;
    QTemporaryDir dir;
    SandboxMembers *members = nullptr;
    WebJumpBrowser browser;
    WebJumpCaller caller;
    // The .invalid domain is reserved and never resolves.
    const QString fallback = QStringLiteral("https://www.example.invalid/getMoney/index");
};

TEST_F(WebJumpToolsTest, ASignedInMemberGetsTheSandboxPageWithATicket)
{
    signIn();
    ASSERT_TRUE(jump(QStringLiteral("12002")));
    EXPECT_EQ(caller.successes, 1);
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl url = browser.opened.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("http"));
    EXPECT_EQ(url.path(), QStringLiteral("/h5/getMoney"));
    // Just the presence of a ticket is checked, not its value.
    EXPECT_FALSE(QUrlQuery(url).queryItemValue(QStringLiteral("ticket")).isEmpty());

    const SandboxHttpRequest sent = sandbox.broker.httpServer()->lastRequest(QLatin1String(WebJumpTools::kPath));
    EXPECT_EQ(sent.buzzObject().value(QStringLiteral("target")).toString(), QStringLiteral("12002"));
    // An absent agentId reads as an empty string too, so this accepts both forms.
    EXPECT_EQ(sent.buzzObject().value(QStringLiteral("agentId")).toString(), QString());
}

TEST_F(WebJumpToolsTest, ATransportFailureOpensTheFallback)
{
    signIn();
    SandboxWebRoutes::setHandOffFault(sandbox.broker.httpServer(), true);
    ASSERT_TRUE(jump(QStringLiteral("12002")));
    EXPECT_EQ(caller.failures, 1);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first(), QUrl(fallback));
}

TEST_F(WebJumpToolsTest, AFallbackThatIsNoWebPageReachesTheCallerAsNothing)
{
    signIn();
    SandboxWebRoutes::setHandOffFault(sandbox.broker.httpServer(), true);
    // Notes the raw text before the base class tries to open it, which separates what the tools
    // passed on from what the browser got.
    struct Recorder : WebJumpCaller
    {
        QStringList fallbacks;
        void webJumpFailureURL(const QString &fallbackAddress) override
        {
            fallbacks.append(fallbackAddress);
            WebJumpCaller::webJumpFailureURL(fallbackAddress);
        }
    } recorder;
    // The first two have a scheme that is no web page, the third has https but no host, and the
    // last has no scheme.
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "https:///no-host", "relative/page"}) {
        SCOPED_TRACE(address);
        // Emptied in each round, otherwise the wait below would be met by the previous answer.
        recorder.fallbacks.clear();
        auto *tools = new WebJumpTools;
        tools->setWebDelegate(&recorder);
        tools->webJumpAction(QStringLiteral("11001"), QLatin1String(address));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.fallbacks.isEmpty(); }, kWebJumpWaitMs));
        // One entry, and that entry empty: the caller is told once, without the refused address.
        EXPECT_EQ(recorder.fallbacks, QStringList{QString()});
    }
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(WebJumpToolsTest, AServerThatCannotBeReachedOpensTheFallback)
{
    signIn();
    // The session is opened while the broker still runs. The settings keep its old address, so the
    // request goes to a port where nobody listens.
    sandbox.stop();
    ASSERT_TRUE(jump(QStringLiteral("11001")));
    EXPECT_EQ(caller.failures, 1);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first(), QUrl(fallback));
}

TEST_F(WebJumpToolsTest, AnAnswerWithoutAnAddressOpensNothing)
{
    // Signed out: the sandbox answers "10007" without "url".
    ASSERT_TRUE(jump(QStringLiteral("12002")));
    EXPECT_EQ(caller.successes, 1);
    EXPECT_FALSE(caller.lastAnswer.contains(QStringLiteral("url")));
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(WebJumpToolsTest, OnlyWebAddressesOfAnAnswerOpen)
{
    struct Case
    {
        const char *url;
        bool opens;
    };
    const Case cases[] = {
        {"http://127.0.0.1/h5/feedback", true},
        {"https://127.0.0.1/h5/feedback", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    // openJumpAnswer is static and needs no request. Its return value and the recorder must agree
    // in each case.
    for (const Case &c : cases) {
        browser.opened.clear();
        const QVariantMap answer{{QStringLiteral("url"), QString::fromUtf8(c.url)}};
        EXPECT_EQ(WebJumpTools::openJumpAnswer(answer), c.opens) << c.url;
        EXPECT_EQ(browser.opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

TEST_F(WebJumpToolsTest, ADelegateGoneBeforeTheAnswerHearsNothing)
{
    signIn();
    // Held on the heap so that it can be destroyed while the request is under way.
    auto gone = std::make_unique<WebJumpCaller>();
    // A QPointer turns null when its object is deleted, which lets the test see the tools end
    // without owning them.
    QPointer<WebJumpTools> tools = new WebJumpTools;
    tools->setWebDelegate(gone.get());
    tools->webJumpAction(QStringLiteral("21001"), fallback);
    gone.reset();
    // The tools end themselves once the answer is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.isNull(); }, kWebJumpWaitMs));
    EXPECT_TRUE(browser.opened.isEmpty());
    // The request did go out, so the empty browser list is not the result of a hand-off that never
    // started.
    EXPECT_EQ(sandbox.broker.httpServer()->requestCount(QLatin1String(WebJumpTools::kPath)), 1);
}

} // namespace

#include "WebJumpToolsTest.moc"
