/*
 * Loads a page from a local sandbox server into a web window and saves a picture of it. The end of
 * loading does not mean that the page is painted, so the window is grabbed repeatedly until the
 * picture shows more than one colour.
 */
#include "uikit/web/QZWebWindowCtr.h"

#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxWebRoutes.h"
#include "tests/support/QZEngineViewOf.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

class QZWebWindowCtrScreenshotTest : public qz::test::ScreenshotFixture<::testing::Test>
{
};

// True once the picture holds more than one colour: a grab taken right at
// the end of loading can still be blank.
bool webShotIsPainted(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    // Looks at every fourth pixel both ways, which for 520 by 260 is at most 130 * 65 = 8450
    // reads.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

TEST_F(QZWebWindowCtrScreenshotTest, ASandboxPage)
{
    // Declared before the window, so it is still there when the window is destroyed.
    SandboxHttpServer server;
    ASSERT_TRUE(server.listen());
    SandboxWebRoutes::attach(&server, nullptr);

    QZWebWindowCtr window;
    window.window()->setWindowTitle(QStringLiteral("公司资料"));
    window.window()->resize(520, 260);
    window.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    QSignalSpy finished(qz::test::engineViewOf(window.webView())->page(), &QWebEnginePage::loadFinished);
    ASSERT_TRUE(window.setConnectUrl(server.baseUrl() + QStringLiteral("/h5/companyProfile")));
    ASSERT_TRUE(finished.wait(20000));
    QImage shot;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each try replaces the last picture, so the one saved below is the one that passed
            // the check.
            shot = window.window()->grab().toImage();
            return webShotIsPainted(shot);
        },
        10000));
    EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("web-window.png"))));
}

} // namespace
