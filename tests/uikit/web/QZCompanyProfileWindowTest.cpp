/*
 * Follows one window through three calls: the first, without an address, creates it, and the next
 * two each load an address into the same widget. The pages come from a server run by the test, so
 * its request count shows that both addresses were really fetched.
 */
#include "uikit/web/QZCompanyProfileWindow.h"

#include "sandbox/SandboxHttpServer.h"
#include "uikit/QZStackArea.h"
#include "tests/support/QZEngineViewOf.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The F10 window against the sandbox's profile page; the stack is
// process-wide, so each test starts and ends with an empty one.
class QZCompanyProfileWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZStackArea::shareStackManager()->setStackArray({});
        QString error;
        // Port 0 lets the system pick a free port, so addresses have to be built from baseUrl()
        // after this call.
        ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0, &error)) << error.toStdString();
        server.addRoute(QStringLiteral("/h5/companyProfile"), SandboxHttpRequest::Method::Get,
                        SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &) {
                            return SandboxHttpAnswer::plain(200, "text/html; charset=utf-8",
                                                            QByteArrayLiteral("<html><body>profile</body></html>"));
                        });
    }
    void TearDown() override { QZStackArea::shareStackManager()->setStackArray({}); }

    QUrl profile(const QString &code) const
    {
        return QUrl(server.baseUrl() + QStringLiteral("/h5/companyProfile?securityCode=") + code);
    }

    SandboxHttpServer server;
};

TEST_F(QZCompanyProfileWindowTest, MadeOnceTitledPushedOnceAndLoadsEachAddress)
{
    // The test owns the window: the first call fills the empty pointer, and later calls find it
    // filled and reuse what it holds.
    std::unique_ptr<QZWebWindowCtr> window;
    qz::showCompanyProfileWindow(window, std::nullopt);
    ASSERT_TRUE(window);
    QWidget *widget = window->window();
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("F10"));
    EXPECT_EQ(widget->minimumSize(), QSize(880, 620));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(qz::test::engineViewOf(window->webView())->url().isEmpty()); // no address: opens empty
    ASSERT_EQ(QZStackArea::shareStackManager()->stackArray().size(), 1);
    EXPECT_EQ(QZStackArea::shareStackManager()->getTop()->object, widget);

    for (const QString &code : {QStringLiteral("00700.HK"), QStringLiteral("AAPL")}) {
        // Made before the load starts so that the signal cannot be missed, and made anew for each
        // code so that an earlier load does not count.
        QSignalSpy finished(qz::test::engineViewOf(window->webView())->page(), &QWebEnginePage::loadFinished);
        qz::showCompanyProfileWindow(window, profile(code));
        EXPECT_EQ(window->window(), widget) << "reused";
        ASSERT_TRUE(finished.wait(20000)) << code.toStdString();
        // loadFinished is also sent for a load that failed, so the signal alone is not enough; the
        // address is checked here and the requests are counted at the end.
        EXPECT_EQ(qz::test::engineViewOf(window->webView())->url().query(), QStringLiteral("securityCode=") + code);
    }
    // On top already: not pushed again.
    EXPECT_EQ(QZStackArea::shareStackManager()->stackArray().size(), 1);
    EXPECT_EQ(server.requestCount(QStringLiteral("/h5/companyProfile")), 2);
}

} // namespace
