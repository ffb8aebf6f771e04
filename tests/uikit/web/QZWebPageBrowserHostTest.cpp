// Links to the quote-report web host: only an https address whose host is
// the configured one exactly goes to the browser, and the page stays; the
// bulletin window shows a sandbox bulletin page and sends its report link
// out while its other links stay in the window or are refused.

#include "charts/panel/QZKInfoMinesDetailWC.h"
#include "sandbox/SandboxInfoMines.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "uikit/web/QZWebPage.h"

#include "MessageNewsMessages.pb.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

constexpr int kBrowserHostWaitMs = 20000;

TEST(QZWebPageBrowserHostTest, OnlyHttpsOnTheConfiguredHostExactlyGoesToTheBrowser)
{
    using Navigation = qz::QZWebPage::Navigation;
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
        EXPECT_EQ(qz::QZWebPage::navigationFor(QUrl(QString::fromUtf8(c.address)), c.mainFrame, host), c.expected)
            << c.address;
    // Without a host nothing goes out.
    EXPECT_EQ(qz::QZWebPage::navigationFor(QUrl(QStringLiteral("https://report.lanzhou.test/x")), true, QString()),
              Navigation::Load);
}

TEST(QZWebPageBrowserHostTest, TheBulletinWindowSendsTheReportLinkOutAndStaysOnItsPage)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
    sandbox.broker.setPushInterval(0);

    KLineChartRecordEntity bar;
    for (int id : {1, 2}) {
        auto bulletin = std::make_shared<BulletinDataVo>();
        bulletin->set_date("20240105");
        bulletin->set_headline("公告");
        bulletin->set_detailurl(
            QStringLiteral("%1/info/bulletin?code=00700.HK&id=%2").arg(sandbox.baseUrl()).arg(id).toStdString());
        bar.bulletinArr.append(bulletin);
    }
    auto local = std::make_shared<BulletinDataVo>();
    local->set_detailurl("file:///etc/hostname");
    bar.bulletinArr.append(local);

    QZKInfoMinesDetailWC window;
    window.setQuoteReportHost(QLatin1String(SandboxInfoMines::kQuoteReportHost));
    QList<QUrl> opened;
    window.setBrowserOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    window.showWindow();
    window.infoMinesDetai(bar, 1, 0);
    ASSERT_TRUE(window.webView());
    QWebEngineView *view = window.webView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title().contains(QStringLiteral("公告")); }, kBrowserHostWaitMs));
    const QUrl first = view->url();
    EXPECT_EQ(first.query(), QStringLiteral("code=00700.HK&id=1"));

    // The report link: out to the browser, the window stays on the bulletin.
    view->page()->runJavaScript(QStringLiteral("document.getElementById('report').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, kBrowserHostWaitMs));
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://127.0.0.1/quote-report/00700.HK")));
    QTest::qWait(300);
    EXPECT_EQ(view->url(), first);

    // The second bulletin's page holds a file link: refused, the page stays.
    window.tableViewSelectionDidChange(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->url().query().endsWith(QStringLiteral("id=2")); },
                                kBrowserHostWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title().contains(QStringLiteral("2")); }, kBrowserHostWaitMs));
    const QUrl second = view->url();
    view->page()->runJavaScript(QStringLiteral("document.getElementById('file').click();"));
    QTest::qWait(500);
    EXPECT_EQ(view->url(), second);
    EXPECT_EQ(opened.size(), 1);

    // A bulletin whose address is a local file is not loaded at all.
    window.tableViewSelectionDidChange(2);
    EXPECT_EQ(window.selectRow(), 2);
    QTest::qWait(300);
    EXPECT_EQ(view->url(), second);
}

} // namespace
