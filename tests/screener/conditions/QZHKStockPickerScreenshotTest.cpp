// Pictures of the Hong Kong condition pane: 基本面 with an industry chosen and
// its drop-down open, 技术面 with two ranges set, and 全部, in each skin.

#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZHKStockPickerVC.h"
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"
#include "screener/conditions/QZStockPickerFundamentalVC.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TipsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Renders the condition pane into PNG files, one set per skin, and fails when the window never
// shows or a picture can't be written; no pixels are compared. The fixture first fills the shared
// client config with industry and concept lists, which the drop-down needs for its entries, and
// afterwards undoes that and the skin. Within a pass, one pane is taken through its three tabs in
// order, so what is typed on an early tab is still set in later pictures.
class QZHKStockPickerScreenshotBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto block = [](const char *name, const char *code) {
            return QVariantMap{{QStringLiteral("industryName"), QString::fromUtf8(name)},
                               {QStringLiteral("securityCode"), QString::fromUtf8(code)}};
        };
        QZClientConfig::shareClientConfig()->setMarketBoardDic(
            {{QStringLiteral("HKIndustryBlockList"),
              QVariantList{block("银行", "BK1001"), block("地产", "BK1002"), block("科技", "BK1003"),
                           block("公用事业", "BK1004")}},
             {QStringLiteral("HKConceptBlockList"), QVariantList{block("5G", "BK2001"), block("新能源", "BK2002")}}});
    }
    void TearDown() override
    {
        // The config and the skin manager are shared objects that outlive the test, so both are
        // put back here; otherwise the next test would start with these boards and the dark skin.
        QZClientConfig::shareClientConfig()->setMarketBoardDic({});
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }
};

using QZHKStockPickerScreenshot = qz::test::ScreenshotFixture<QZHKStockPickerScreenshotBase>;

TEST_F(QZHKStockPickerScreenshot, PaneTabsInEachSkin)
{
    for (const QString &skin : {QStringLiteral("white"), QStringLiteral("dark")}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin == "dark" ? 1 : 0);
        // Declared before the host so that it is destroyed after it: the pane and its timers live
        // wholly inside the virtual clock.
        QZVirtualTimeScope time;
        QWidget host;
        host.resize(300, 760);
        auto *pane = new QZHKStockPickerVC(&host);
        pane->setGeometry(0, 0, 300, 760);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

        QZStockPickerFundamentalVC *fundamental = pane->fundamentalVC();
        fundamental->menuButtonAction(QZStockPickerFundamentalVC::kIndustryTag);
        QZStockPickerDropDownMenuVC *menu = fundamental->industryMenuVC();
        // The check box is looked up by its object name, which is the entry's title, so 地产 must
        // stay in the list given in SetUp. The point aims near the left edge, as a click without
        // one lands in the middle of the widget.
        QTest::mouseClick(menu->documentView()->findChild<QCheckBox *>(QStringLiteral("地产")), Qt::LeftButton, {},
                          QPoint(6, 9));
        QTest::keyClicks(fundamental->findChild<QZConditionRangeField *>("peTtmFromTF"), QStringLiteral("5"));
        QTest::keyClicks(fundamental->findChild<QZConditionRangeField *>("peTtmToTF"), QStringLiteral("20.5"));
        // Typed text is taken over only after a 200 ms pause, so the clock is moved on by hand
        // before anything is pictured.
        time.advance(200);
        auto *peTTMTo = fundamental->findChild<QZConditionRangeField *>("peTtmToTF");
        // Called directly, so the highlight doesn't depend on the window system granting focus.
        // The click on the pane that follows repaints this field by its content.
        fundamental->txtFieldDidBecomeFirstResponder(peTTMTo);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 30));
        QTest::qWait(50);
        EXPECT_TRUE(host.grab().save(screenshotPath(QStringLiteral("screener-hk-conditions-fundamental-%1.png").arg(skin))));
        // The tip of a title, as the pointer rests on it.
        auto *peTtmTitle = fundamental->findChild<QZTipsButton *>(QStringLiteral("peTtmBtn"));
        // A made-up enter event stands for the pointer, so the real cursor needn't move; sendEvent
        // returns once it is handled.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(peTtmTitle, &enter);
        QTest::qWait(50);
        // The tip is a window of its own and wouldn't appear in a grab of the host. Without one,
        // this picture is skipped.
        if (peTtmTitle->hasTipWindow()) {
            EXPECT_TRUE(peTtmTitle->tipWindow()->grab().save(
                screenshotPath(QStringLiteral("screener-hk-conditions-tip-%1.png").arg(skin))));
            peTtmTitle->closeWindow();
        }
        if (fundamental->industryWindow()) {
            fundamental->industryWindow()->show();
            QTest::qWait(50);
            EXPECT_TRUE(fundamental->industryWindow()->grab().save(
                screenshotPath(QStringLiteral("screener-hk-conditions-dropdown-%1.png").arg(skin))));
            fundamental->industryWindow()->popDownWindow();
        }

        pane->tabMenu()->selectTab(1);
        QZStockPickerTechnicalVC *technical = pane->technicalVC();
        QTest::keyClicks(technical->findChild<QZConditionRangeField *>("lastPriceFromTF"), QStringLiteral("10"));
        QTest::keyClicks(technical->findChild<QZConditionRangeField *>("zhangsuToTF"), QStringLiteral("-1.5"));
        time.advance(200);
        technical->txtFieldDidBecomeFirstResponder(technical->findChild<QZConditionRangeField *>("lastPriceFromTF"));
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 30));
        QTest::qWait(50);
        EXPECT_TRUE(host.grab().save(screenshotPath(QStringLiteral("screener-hk-conditions-technical-%1.png").arg(skin))));

        pane->tabMenu()->selectTab(2);
        // 全部 stacks both pages and needs more height. The host has no layout, so the pane doesn't
        // follow it and is resized separately.
        host.resize(300, 1200);
        pane->resize(300, 1200);
        QTest::qWait(50);
        EXPECT_TRUE(host.grab().save(screenshotPath(QStringLiteral("screener-hk-conditions-all-%1.png").arg(skin))));
    }
}

} // namespace
