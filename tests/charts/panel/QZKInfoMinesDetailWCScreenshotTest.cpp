// A picture of the bulletin window on the sandbox's seven bulletins of a day
// of 00700.HK, the sixth selected and its page shown. The window wears the
// fixed colours of its layout, the same in both skins. Only this picture
// starts the web engine in this folder's tests, and only when pictures are
// asked for.

#include "charts/panel/QZKInfoMinesDetailWC.h"
#include "sandbox/SandboxInfoMines.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxStockNews.h"
#include "tests/support/QZEngineViewOf.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "MessageNewsMessages.pb.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class QZKInfoMinesDetailWCScreenshotTest : public qz::test::ScreenshotFixture<::testing::Test>
{
};

TEST_F(QZKInfoMinesDetailWCScreenshotTest, TheSixthOfSevenSandboxBulletins)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
    sandbox.broker.setPushInterval(0);
    const SandboxSecurity *tencent = sandbox.broker.market().security(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    const auto all = SandboxInfoMines::all(
        *tencent, SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch(),
        sandbox.baseUrl());
    ASSERT_TRUE(all);
    auto answer = std::make_shared<InfoMineQueryListResponse>(*all);
    KLineChartRecordEntity bar;
    // The seven of the latest results day: the last of the bulletins with
    // the chart's bulletin pages.
    QList<int> seven;
    for (int i = answer->bulletinlist_size() - 1;
         i >= 0 && seven.size() < SandboxStockNews::kResultsNotices; --i)
        if (QString::fromStdString(answer->bulletinlist(i).detailurl())
                .contains(QLatin1String(SandboxInfoMines::kBulletinPath)))
            seven.prepend(i);
    for (int i : seven)
        bar.bulletinArr.append(std::shared_ptr<const BulletinDataVo>(answer, &answer->bulletinlist(i)));
    ASSERT_EQ(bar.bulletinArr.size(), SandboxStockNews::kResultsNotices);

    QZKInfoMinesDetailWC window;
    window.window()->move(40, 40);
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    window.infoMinesDetai(bar, 1, 5);
    ASSERT_TRUE(window.webView());
    QWebEngineView *view = qz::test::engineViewOf(window.webView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title().contains(QStringLiteral("公告 6")); }, 20000));
    QTest::qWait(500);
    EXPECT_TRUE(window.window()->grab().save(screenshotPath(QStringLiteral("info-mines-bulletin-window.png"))));
}

} // namespace
