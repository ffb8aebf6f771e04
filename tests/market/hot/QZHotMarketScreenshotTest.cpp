#include "market/hot/QZHKMarketHot.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "session/member/UserModel.h"

#include <QTest>

namespace {

using QZHotMarketScreenshotTest = qz::test::ScreenshotFixture<QZSetterFixture>;

TEST_F(QZHotMarketScreenshotTest, TheHongKongDashboardOfABasicQuoteMemberInEachSkin)
{
    UserModel::currentUser()->setCanReadLv2(false);
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        applySkin(skinId);
        QZHKMarketHot hot;
        hot.resize(1040, 700);
        hot.show();
        hot.viewDidAppear();
        QTest::qWait(80);
        EXPECT_TRUE(hot.grab().save(screenshotPath(QStringLiteral("market-hk-dashboard-bmp-%1.png").arg(skin))));
    }
    UserModel::currentUser()->setCanReadLv2(true);
}

} // namespace
