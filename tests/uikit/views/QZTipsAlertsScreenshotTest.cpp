/*
 * Saves pictures of a short and a long tip, of an alert and of a data timeout view, once per skin.
 * The tips are windows of their own, so each is grabbed alone and pasted through a label onto one
 * page. The timeout view starts hidden inside the alert and is later moved to a separate page for
 * its own picture. Windows go through settle() before they are grabbed.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZDataTimeOutView.h"
#include "uikit/views/TipsWindow.h"

#include <QTest>

// Pictures of a tip and of an alert in its window, one per skin.
class QZTipsAlertsScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    // The ASSERT_TRUE returns from this helper alone: a window that never shows fails the test,
    // but the caller still takes its picture.
    static void settle(QWidget *window)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50);
    }

    void shootTips(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        TipsWindow shortTip(QSizeF(20, 20), QString(), true);
        shortTip.setTipText(QStringLiteral("Level-2 深度行情"));
        TipsWindow longTip(QSizeF(20, 20), QString(), true);
        longTip.setTipText(QStringLiteral("换手率：某一段时间内成交的股数占流通股本的比例，"
                                          "反映股票流通性的强弱，数值越高交易越活跃。"));
        shortTip.move(40, 40);
        longTip.move(40, 80);
        settle(&shortTip);
        settle(&longTip);

        QZBaseView page;
        page.setBackgroundColor(skin()->colorForName(qz::kTheme_bgView));
        // The second tip starts at y 40, which leaves 30 below it whatever its height. The height
        // is read after setTipText(), once the tip has its final size.
        page.resize(280, 40 + longTip.height() + 30);
        auto *first = new QLabel(&page);
        // grab() hands over a finished pixmap, so the label keeps its picture whatever the tip
        // does next.
        first->setPixmap(shortTip.grab());
        first->setGeometry(15, 10, shortTip.width(), shortTip.height());
        auto *second = new QLabel(&page);
        second->setPixmap(longTip.grab());
        second->setGeometry(15, 40, longTip.width(), longTip.height());
        settle(&page);
        EXPECT_TRUE(page.grab().save(screenshotPath(fileName)));
    }

    void shootAlert(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        QZAlertWindow window;
        auto *view = new QZAlertView;
        view->setTips(QStringLiteral("开通Level-2行情后可查看十档买卖盘，是否前往开通？"));
        view->setBtnOKTitle(QStringLiteral("去开通"));
        window.setAlertContentView(view);
        auto *title = new QZLabel(QStringLiteral("温馨提示"));
        title->setTextColor(skin()->colorForName(qz::kTheme_t_main));
        window.setAlertLabel(title);
        window.setWindowFrame(QRect(100, 100, 300, 160 + 37));

        auto *timeout = QZDataTimeOutView::dataTimeOutView();
        timeout->setParent(view);
        // Hidden before the alert is grabbed, so it stays out of that picture.
        timeout->hide();
        settle(&window);
        EXPECT_TRUE(window.grab().save(screenshotPath(fileName)));

        QZBaseView list;
        list.setBackgroundColor(skin()->colorForName(qz::kTheme_kmain_bg));
        list.resize(240, 160);
        // Changing the parent hides a widget in Qt and hands over its ownership, so show() has to
        // follow and the list deletes the view from here on.
        timeout->setParent(&list);
        timeout->setGeometry(20, 20, 200, 120);
        timeout->show();
        settle(&list);
        // section() from field 1 drops the part before the first dash: "alert-white.png" gives
        // "white.png", and the file becomes "data-timeout-white.png".
        EXPECT_TRUE(list.grab().save(screenshotPath(QStringLiteral("data-timeout-") + fileName.section(QLatin1Char('-'), 1))));
    }
};

TEST_F(QZTipsAlertsScreenshot, TipWindowsInEachSkin)
{
    shootTips(0, QStringLiteral("tips-white.png"));
    shootTips(1, QStringLiteral("tips-dark.png"));
}

TEST_F(QZTipsAlertsScreenshot, AlertWindowInEachSkin)
{
    shootAlert(0, QStringLiteral("alert-white.png"));
    shootAlert(1, QStringLiteral("alert-dark.png"));
}
