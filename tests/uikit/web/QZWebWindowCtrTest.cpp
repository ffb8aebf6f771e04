/*
 * Loads pages from a loopback sandbox server into the web window and checks what arrives, how the
 * view is sized and which addresses are refused. SetUp registers one route with a titled page, so
 * the path and the title together show that this page was rendered. loadAndWait couples the
 * window's setConnectUrl with the engine page's loadFinished signal, and the tests that need a
 * rendered page go through it first. The engine's own view, with its URL, title and size, is
 * reached through engineViewOf.
 */
#include "uikit/web/QZWebWindowCtr.h"

#include "sandbox/SandboxHttpServer.h"
#include "tests/support/QZEngineViewOf.h"
#include "uikit/web/QZWebNavigation.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// An upper bound, not a delay: the waits that use it return as soon as their signal or condition
// arrives.
constexpr int kWebWindowWaitMs = 20000;

// A web window and the sandbox's pages on a free loopback port.
class QZWebWindowCtrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // A fatal failure here makes gtest skip the test body, so no test runs without a server.
        // Port 0 lets the system choose, which is why the address is later read from baseUrl().
        ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0, &error))
            << error.toStdString();
        server.addRoute(QStringLiteral("/h5/about"), SandboxHttpRequest::Method::Get,
                        SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &) {
                            return SandboxHttpAnswer::plain(
                                200, "text/html; charset=utf-8",
                                QByteArrayLiteral("<html><head><title>sandbox about</title></head>"
                                                  "<body>about</body></html>"));
                        });
    }

    QString pageAddress() const { return server.baseUrl() + QStringLiteral("/h5/about"); }

    // Loads the address and waits for the page to finish.
    static bool loadAndWait(QZWebWindowCtr &window, const QString &address)
    {
        // The spy is connected before the load starts, so a quick loadFinished cannot slip past
        // it.
        QSignalSpy finished(qz::test::engineViewOf(window.webView())->page(), &QWebEnginePage::loadFinished);
        // A refused address ends here at once, without using up the wait.
        if (!window.setConnectUrl(address))
            return false;
        if (!finished.wait(kWebWindowWaitMs))
            return false;
        // loadFinished carries a success flag, so a load that ended in an error also gives false.
        return finished.first().first().toBool();
    }

    SandboxHttpServer server;
};

TEST_F(QZWebWindowCtrTest, BothKindsLoadTheSandboxPage)
{
    for (const bool wk : {true, false}) {
        QZWebWindowCtr window(wk);
        EXPECT_EQ(window.isWK(), wk);
        window.window()->show();
        ASSERT_TRUE(loadAndWait(window, pageAddress())) << "kind " << wk;
        EXPECT_EQ(qz::test::engineViewOf(window.webView())->url().path(), QStringLiteral("/h5/about"));
        EXPECT_EQ(qz::test::engineViewOf(window.webView())->title(), QStringLiteral("sandbox about"));
        // A lower bound, because both rounds share one server: in the second round the count
        // already holds the first round's request.
        EXPECT_GE(server.requestCount(QStringLiteral("/h5/about")), 1);
    }
}

TEST_F(QZWebWindowCtrTest, TheViewFollowsResizes)
{
    QZWebWindowCtr window;
    window.window()->show();
    for (const QSize size : {QSize(700, 500), QSize(1100, 820)}) {
        window.window()->resize(size);
        // The size is polled while events run, since a layout may be applied only after the resize
        // event is delivered. The second size shows that the view goes on following.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return qz::test::engineViewOf(window.webView())->size() == size; }, 20000))
            << size.width() << "x" << size.height();
    }
}

TEST_F(QZWebWindowCtrTest, OnlyWebAddressesAreLoaded)
{
    struct Case
    {
        const char *address;
        bool allowed;
    };
    // The rule is a static check on the URL alone, so these cases start no load. The empty address
    // stands for the case with no scheme at all.
    const Case cases[] = {
        {"file:///etc/hostname", false},
        {"javascript:alert(1)", false},
        {"ftp://127.0.0.1/x", false},
        {"", false},
        {"http://127.0.0.1/a", true},
        {"https://127.0.0.1/", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(qz::QZWebNavigation::isAllowedAddress(QUrl(QString::fromUtf8(c.address))), c.allowed)
            << c.address;
    }
    QZWebWindowCtr window;
    EXPECT_FALSE(window.setConnectUrl(QStringLiteral("file:///etc/hostname")));
    EXPECT_FALSE(window.setConnectUrl(QStringLiteral("javascript:alert(1)")));
    // Still empty after two refusals: setConnectUrl returned false before the view took over
    // either address.
    EXPECT_TRUE(qz::test::engineViewOf(window.webView())->url().isEmpty());
    // Blanks and non-ASCII are escaped, not refused.
    EXPECT_TRUE(window.setConnectUrl(server.baseUrl() + QStringLiteral("/h5/about?q=a b")));
}

TEST_F(QZWebWindowCtrTest, APageCannotNavigateToALocalFile)
{
    QZWebWindowCtr window;
    window.window()->show();
    ASSERT_TRUE(loadAndWait(window, pageAddress()));
    QWebEnginePage *page = qz::test::engineViewOf(window.webView())->page();
    QSignalSpy finished(page, &QWebEnginePage::loadFinished);
    page->runJavaScript(QStringLiteral("window.location.href = 'file:///etc/hostname';"));
    // A navigation that does not happen gives nothing to wait for, so the script gets a fixed time
    // to act before the view is checked.
    QTest::qWait(800);
    EXPECT_EQ(qz::test::engineViewOf(window.webView())->url().scheme(), QStringLiteral("http"));
    EXPECT_EQ(qz::test::engineViewOf(window.webView())->title(), QStringLiteral("sandbox about"));
    // The page still navigates to web addresses.
    page->runJavaScript(QStringLiteral("window.location.href = '%1?again=1';").arg(pageAddress()));
    // The query is what tells this load from the first one, as both share the same path.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qz::test::engineViewOf(window.webView())->url().query() == QStringLiteral("again=1"); }, kWebWindowWaitMs));
}

} // namespace
