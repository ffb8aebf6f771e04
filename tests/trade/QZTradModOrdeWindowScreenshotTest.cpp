// Pictures of the modify-order window in each skin, with a stand-in pane
// where the modify pane will go: the order list's and the condition-order
// list's (pane and condition form side by side).

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/ModulePlaceholderPanel.h"

#include <QHBoxLayout>
#include <QTest>

namespace {

class QZTradModOrdeWindowScreenshot : public qz::test::ScreenshotFixture<::testing::Test>
{
protected:
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }

    void shoot(QZTradModOrdeWindow::Caller caller, qint64 skinID, const QString &fileName)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        std::unique_ptr<QZTradModOrdeWindow> controller = QZTradModOrdeWindow::forCaller(caller, 0);
        QWidget content;
        auto *layout = new QHBoxLayout(&content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *pane = new qz::ModulePlaceholderPanel(QStringLiteral("改单"), &content);
        pane->setCompact();
        pane->setFixedWidth(180);
        layout->addWidget(pane);
        QZConditionOrderVC form;
        if (caller == QZTradModOrdeWindow::Caller::CondOrderListModify)
            layout->addWidget(form.view());
        controller->setContentView(&content);
        QWidget *window = controller->window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100);
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName)));
        controller.reset();
    }
};

TEST_F(QZTradModOrdeWindowScreenshot, ModifyWindowsInEachSkin)
{
    using Caller = QZTradModOrdeWindow::Caller;
    shoot(Caller::OrderListModify, 0, QStringLiteral("modify-order-window-white.png"));
    shoot(Caller::OrderListModify, 1, QStringLiteral("modify-order-window-dark.png"));
    shoot(Caller::CondOrderListModify, 0, QStringLiteral("modify-cond-order-window-white.png"));
    shoot(Caller::CondOrderListModify, 1, QStringLiteral("modify-cond-order-window-dark.png"));
}

} // namespace
