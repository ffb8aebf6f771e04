// Pictures of the US condition pane (基本面 with an exchange and an index
// chosen, the float-market-cap row disabled, and 全部) and of the one-page
// condition editor, in each skin.

#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerAllVC.h"
#include "screener/conditions/QZUSStockPickerFundamentalVC.h"
#include "screener/conditions/QZUSStockPickerVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/QZTabView.h"

#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Builds each widget in its own host window, drives it through its handlers and key events, and
// saves what host.grab() renders. The checks cover window exposure and the saving of each file; no
// picture is compared with a reference. The base class loads the shared client config with the
// industry and concept boards the widgets can name, and TearDown resets both config and skin,
// since these are shared instances that outlive a test. ScreenshotFixture wraps this base, so the
// board data belongs to the test while the wrapper is common support.
class QZUSStockPickerScreenshotBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto block = [](const char *name, const char *code) {
            return QVariantMap{{QStringLiteral("industryName"), QString::fromUtf8(name)},
                               {QStringLiteral("securityCode"), QString::fromUtf8(code)}};
        };
        // The names matter as well as the codes: the editor below is filled with 半导体,软件, which are
        // two entries of this list.
        QZClientConfig::shareClientConfig()->setMarketBoardDic(
            {{QStringLiteral("USIndustryBlockList"),
              QVariantList{block("软件", "US1001"), block("半导体", "US1002"), block("零售", "US1003")}},
             {QStringLiteral("USConceptBlockList"), QVariantList{block("云计算", "US2001")}}});
    }
    void TearDown() override
    {
        QZClientConfig::shareClientConfig()->setMarketBoardDic({});
        // The loop ends on the dark skin, so without this a later test in the same process would
        // start dark.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }
};

using QZUSStockPickerScreenshot = qz::test::ScreenshotFixture<QZUSStockPickerScreenshotBase>;

// Each pass makes three pictures, six in all. A failed save lets the run go on, but a window that
// is not exposed ends the test, including the skin still to come.
TEST_F(QZUSStockPickerScreenshot, PaneAndOnePageEditorInEachSkin)
{
    for (const QString &skin : {QStringLiteral("white"), QStringLiteral("dark")}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin == "dark" ? 1 : 0);
        // Declared ahead of both inner blocks so that it outlives the widgets made in them; each
        // skin gets a fresh one.
        QZVirtualTimeScope time;
        {
            // The host owns the pane as its Qt parent, so the closing brace destroys both before
            // the editor's window is built.
            QWidget host;
            host.resize(300, 800);
            auto *pane = new QZUSStockPickerVC(&host);
            pane->setGeometry(0, 0, 300, 800);
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            QZUSStockPickerFundamentalVC *fundamental = pane->usFundamentalVC();
            // The menu handlers are called directly, so no popup has to be opened and clicked.
            fundamental->exchangeMenuClick(2);
            fundamental->indexMenuClick(2);
            // Fields are found by object name. The same names serve as keys in setRangeText()
            // below, so renaming a field touches both uses.
            QTest::keyClicks(fundamental->findChild<QZConditionRangeField *>("totalMarketCapFromTF"),
                             QStringLiteral("10"));
            time.advance(200);
            // Another field takes the focus: the typed one shows it is set.
            fundamental->txtFieldDidBecomeFirstResponder(fundamental->findChild<QZConditionRangeField *>("roeFromTF"));
            QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 30));
            QTest::qWait(50);
            EXPECT_TRUE(host.grab().save(
                screenshotPath(QStringLiteral("screener-us-conditions-fundamental-%1.png").arg(skin))));

            // Tabs count from 0, so 2 is 全部. No layout ties the pane to the host, hence both are
            // resized; grab() covers just the host's rectangle, and the taller one shows more of
            // the page.
            pane->tabMenu()->selectTab(2);
            host.resize(300, 1300);
            pane->resize(300, 1300);
            QTest::qWait(50);
            EXPECT_TRUE(
                host.grab().save(screenshotPath(QStringLiteral("screener-us-conditions-all-%1.png").arg(skin))));
        }
        {
            QWidget host;
            host.resize(300, 1430);
            auto *editor = new QZStockPickerAllVC(&host);
            editor->setGeometry(0, 0, 300, 1430);
            auto fund = std::make_shared<QZStockPickerFundamentalModel>();
            fund->exchange = QStringLiteral("1");
            fund->industry = QStringLiteral("半导体,软件");
            fund->listingDate = QStringLiteral("6");
            fund->setRangeText(QStringLiteral("roeFromTF"), QStringLiteral("-5"));
            auto tech = std::make_shared<QZStockPickerFundamentalModel>();
            tech->setRangeText(QStringLiteral("lastPriceFromTF"), QStringLiteral("10"));
            tech->setRangeText(QStringLiteral("lastPriceToTF"), QStringLiteral("50"));
            // Both models have the same type, so swapping them would still compile: the
            // fundamental one goes first, the technical one second. The 2 is the market type that
            // the US pane's technical page also reports.
            editor->updateFilterConditionsByMarketType(2, fund, tech);
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            QTest::qWait(50);
            EXPECT_TRUE(
                host.grab().save(screenshotPath(QStringLiteral("screener-all-page-editor-%1.png").arg(skin))));
        }
    }
}

} // namespace
