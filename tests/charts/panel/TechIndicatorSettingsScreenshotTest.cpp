// Pictures of the indicator settings window over a chart panel on sandbox day
// bars, on MA, KDJ and BOLL and with the colour panel, in both skins.

#include "tests/charts/panel/PanelSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/settings/QZTechColorPanel.h"
#include "charts/settings/QZTechIndexEditorView.h"
#include "charts/settings/QZTechnicalIndexVC.h"
#include "charts/settings/QZTechnicalIndicatorWindow.h"
#include "charts/panel/KlineToolBarVC.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "uikit/views/HoverButton.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace panel_test {

namespace {

// Photographs the settings window over a live chart panel, once per skin. Each pass sets the skin
// and default preferences, builds a new panel, opens the window from the tool bar, and steps
// through MA, KDJ, BOLL and the colour dialog, saving a picture at each stop. The test checks that
// windows appear and files are saved; it does not judge what the pictures show. The skin and the
// colour panel are shared, so TearDown resets them.
class TechIndicatorSettingsScreenshot : public qz::test::ScreenshotFixture<PanelSandboxFixture>
{
protected:
    void TearDown() override
    {
        qz::TechColorPanel::shared()->hide();
        // TearDown also runs after a failed ASSERT in the dark pass, so the next test still starts
        // in skin 0.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        PanelSandboxFixture::TearDown();
    }

    bool grab(const QList<QWidget *> &windows, const QString &name)
    {
        // The wait keeps the event loop running, so pending layout and painting can reach the
        // screen before it is captured.
        QTest::qWait(150);
        // Starts as a null rectangle, which united() ignores, and grows to enclose each window
        // with its frame.
        QRect area;
        for (QWidget *w : windows)
            area = area.united(w->frameGeometry());
        const QImage screen = qz::test::screenArea(QGuiApplication::primaryScreen(), area);
        return screen.save(screenshotPath(name));
    }
};

TEST_F(TechIndicatorSettingsScreenshot, WindowOnMAKDJAndBOLLAndTheColourPanel)
{
    // The skin is switched before the panel is built, so the new panel is created under it.
    for (qint64 skinID : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        const QString skin = skinID ? QStringLiteral("dark") : QStringLiteral("white");
        // Each pass starts from the defaults, whatever the previous one left stored.
        QZPreferenceManager::sharePreferManager()->setDictTechInfo(QZPreferenceManager::configDefaultTechInfo());
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->resize(1000, 620);
        panel->move(20, 20);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        ASSERT_TRUE(openDayK());
        QTest::mouseClick(panel->klineToolBar()->btnConfig(), Qt::LeftButton);
        QZTechnicalIndicatorWindow *wc = panel->techIdxConfigWc();
        ASSERT_TRUE(wc && wc->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wc));
        EXPECT_TRUE(grab({panel.get(), wc}, QStringLiteral("indicator-settings-ma-%1.png").arg(skin)));
        // Pane number 2 leads to the KDJ editor in the window already open; BOLL is then reached
        // by name.
        panel->klineChartDidClickConfigVol(panel->currentKlineView(), 2);
        EXPECT_TRUE(grab({panel.get(), wc}, QStringLiteral("indicator-settings-kdj-%1.png").arg(skin)));
        wc->selectTechType(QStringLiteral("BOLL"));
        EXPECT_TRUE(grab({panel.get(), wc}, QStringLiteral("indicator-settings-boll-%1.png").arg(skin)));

        QZTechIndexEditorView *boll = wc->techVc()->editorForName(QStringLiteral("BOLL"));
        boll->colorButtonWithTitle(QStringLiteral("UPPER"))->click();
        QColorDialog *colors = qz::TechColorPanel::shared()->dialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(colors));
        // Puts the dialog 8 pixels to the right of the settings window, so that it does not cover
        // the editor in the picture.
        colors->move(wc->frameGeometry().topRight() + QPoint(8, 0));
        colors->setCurrentColor(QColor(QStringLiteral("#ff5a5a")));
        EXPECT_TRUE(grab({panel.get(), wc, colors}, QStringLiteral("indicator-settings-colour-%1.png").arg(skin)));
        wc->close();
        // The panel is told it is going away before it is destroyed. wc came from this panel and
        // is fetched again in the next pass.
        panel->kineTimechartViewWillDisappear();
        panel.reset();
    }
}

} // namespace

} // namespace panel_test
