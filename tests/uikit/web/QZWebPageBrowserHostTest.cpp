// Links to the quote-report web host: only an https address whose host is
// the configured one exactly goes to the browser, and the page stays; the
// sandbox's bulletin page sends its report link out and refuses its file
// link, staying where it is.

#include "sandbox/SandboxInfoMines.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "uikit/web/QZWebEngineModule.h"
#include "uikit/web/QZWebEngineStart.h"
#include "uikit/web/QZWebEngineViews.h"
#include "uikit/web/QZWebNavigation.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

constexpr int kBrowserHostWaitMs = 20000;

TEST(QZWebPageBrowserHostTest, OnlyHttpsOnTheConfiguredHostExactlyGoesToTheBrowser)
{
    using Navigation = qz::QZWebNavigation::Navigation;
    const QString host = QStringLiteral("report.lanzhou.test");
    struct Case
    {
        const char *address;
        bool mainFrame;
        Navigation expected;
    };
    const Case cases[] = {
        {"https://report.lanzhou.test/x", true, Navigation::OpenInBrowser},
        {"HTTPS://Report.Lanzhou.Test/x?y=1", true, Navigation::OpenInBrowser},
        {"https://report.lanzhou.test:8443/x", true, Navigation::OpenInBrowser},
        {"https://other.example/?u=https://report.lanzhou.test", true, Navigation::Load},
        {"https://other.example/https://report.lanzhou.test/x", true, Navigation::Load},
        {"https://report.lanzhou.test.other.example/x", true, Navigation::Load},
        {"https://report.lanzhou.test@other.example/x", true, Navigation::Load},
        {"http://report.lanzhou.test/x", true, Navigation::Load},
        // A frame inside a page loads like any sub-resource.
        {"https://report.lanzhou.test/frame", false, Navigation::Load},
        {"file:///etc/hostname", true, Navigation::Refuse},
        {"ftp://report.lanzhou.test/x", true, Navigation::Refuse},
        {"javascript:location='https://report.lanzhou.test/'", true, Navigation::Refuse},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qz::QZWebNavigation::navigationFor(QUrl(QString::fromUtf8(c.address)), c.mainFrame, host), c.expected)
            << c.address;
    // Without a host nothing goes out.
    EXPECT_EQ(qz::QZWebNavigation::navigationFor(QUrl(QStringLiteral("https://report.lanzhou.test/x")), true, QString()),
              Navigation::Load);
}

TEST(QZWebPageBrowserHostTest, ASandboxBulletinPageSendsTheReportLinkOutAndStaysPut)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
    sandbox.broker.setPushInterval(0);
    const auto page = [&](int id) {
        return QUrl(QStringLiteral("%1%2?code=00700.HK&id=%3")
                        .arg(sandbox.baseUrl(), QLatin1String(SandboxInfoMines::kBulletinPath))
                        .arg(id));
    };

    // A view of the engine's views with the policy the bulletin window gives.
    QList<QUrl> opened;
    const qz::QZWebNavigation::BrowserOpener opener = [&](const QUrl &url) {
        opened.append(url);
        return true;
    };
    ASSERT_TRUE(qz::QZWebEngineStart::prepare().isEmpty());
    QWidget holder;
    qz::QZWebContent *content = qz::QZWebEngineModule::loaded()->makeView(&holder, [&](const QUrl &url, bool isMainFrame) {
        return qz::QZWebNavigation::allow(url, isMainFrame, QLatin1String(SandboxInfoMines::kQuoteReportHost), opener);
    });
    auto *viewPointer = qobject_cast<QWebEngineView *>(content->widget());
    ASSERT_TRUE(viewPointer);
    QWebEngineView &view = *viewPointer;
    QWebEnginePage *web = view.page();
    view.resize(600, 400);
    view.show();
    view.load(page(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.title().contains(QStringLiteral("公告 1")); }, kBrowserHostWaitMs));
    const QUrl first = view.url();

    // The report link: out to the browser, the view stays on the bulletin.
    web->runJavaScript(QStringLiteral("document.getElementById('report').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, kBrowserHostWaitMs));
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://127.0.0.1/quote-report/00700.HK")));
    QTest::qWait(300);
    EXPECT_EQ(view.url(), first);
    EXPECT_TRUE(view.title().contains(QStringLiteral("公告 1")));

    // The second bulletin's page holds a file link: refused, the page stays.
    view.load(page(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.title().contains(QStringLiteral("公告 2")); }, kBrowserHostWaitMs));
    const QUrl second = view.url();
    web->runJavaScript(QStringLiteral("document.getElementById('file').click();"));
    QTest::qWait(500);
    EXPECT_EQ(view.url(), second);
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
