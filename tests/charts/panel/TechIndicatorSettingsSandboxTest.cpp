// The indicator settings window opened from the chart panel on sandbox day
// bars: a changed period redraws every panel showing the indicator at once.

#include "tests/charts/panel/PanelSandboxFixture.h"

#include "charts/params/QZTechIndexMAModel.h"
#include "charts/settings/QZTechColorPanel.h"
#include "charts/settings/QZTechIndexEditorView.h"
#include "charts/settings/QZTechnicalIndexVC.h"
#include "charts/settings/QZTechnicalIndicatorWindow.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineToolBarVC.h"
#include "common/QZPreferenceManager.h"
#include "uikit/views/HoverButton.h"

#include <QLineEdit>
#include <QTest>

namespace panel_test {

namespace {

// Opens the indicator settings from a chart panel's tool bar and checks that a period typed there
// reaches two open panels and the stored preferences. The text of the first MA line at a chosen
// bar is the probe, because it stays empty until enough bars exist for the period. The fixture's
// own panel and second are both alive during the edit. The indicator preferences are shared by the
// whole process, so they are saved and set to defaults before the test and put back afterwards.
class TechIndicatorSettingsSandbox : public PanelSandboxFixture
{
protected:
    void SetUp() override
    {
        PanelSandboxFixture::SetUp();
        // The save must come before the defaults are written, or TearDown would restore the
        // defaults. The test relies on them for an MA1 period of 5.
        m_savedTech = QZPreferenceManager::sharePreferManager()->dictTechInfo();
        QZPreferenceManager::sharePreferManager()->setDictTechInfo(QZPreferenceManager::configDefaultTechInfo());
    }
    void TearDown() override
    {
        // The colour panel is a shared object that outlives the test, so it is hidden here. The
        // base fixture knows nothing of second, which is therefore freed here.
        qz::TechColorPanel::shared()->hide();
        second.reset();
        PanelSandboxFixture::TearDown();
        QZPreferenceManager::sharePreferManager()->setDictTechInfo(m_savedTech);
    }

    // MA line 1 of bar 4 is there with a 5-bar period and still warming up with 7.
    static QString firstMAAtBar(const KlineTimeChartSwitchView &view, int bar)
    {
        // Gives "?" without a chart or with too few bars, and "-" when the record has no MA
        // object. Otherwise it gives the line's own text, so an empty string means the average is
        // still warming up. Bars count from zero.
        const QZKlineChart *chart = view.currentKlineView();
        if (!chart || chart->model().records().size() <= bar)
            return QStringLiteral("?");
        const KLineChartRecordEntity &record = chart->model().records().at(bar);
        return record.maObj ? (*record.maObj).ma1.text() : QStringLiteral("-");
    }

    std::unique_ptr<KlineTimeChartSwitchView> second;
    QVariantMap m_savedTech;
};

TEST_F(TechIndicatorSettingsSandbox, ToolBarSettingsOpenOnMAAndAChangedPeriodRedrawsBothPanels)
{
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->resize(1000, 600);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    ASSERT_TRUE(openDayK());
    // openDayK takes no argument and works on the fixture's panel, so the first panel is parked
    // here while the second is built and loaded. The two are then swapped back.
    std::unique_ptr<KlineTimeChartSwitchView> first = std::move(panel);
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->resize(1000, 600);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    ASSERT_TRUE(openDayK());
    second = std::move(panel);
    panel = std::move(first);

    // Bar 4 is the fifth bar, the earliest with a full 5-bar average over bars 0 to 4.
    ASSERT_FALSE(firstMAAtBar(*panel, 4).isEmpty());
    ASSERT_FALSE(firstMAAtBar(*second, 4).isEmpty());

    QTest::mouseClick(panel->klineToolBar()->btnConfig(), Qt::LeftButton);
    QZTechnicalIndicatorWindow *wc = panel->techIdxConfigWc();
    ASSERT_NE(wc, nullptr);
    EXPECT_TRUE(wc->isVisible());
    EXPECT_EQ(wc->techVc()->selectedRow(), 0);
    QLineEdit *ma1 = wc->techVc()->editorForName(QStringLiteral("MA"))->fieldWithTag(0);
    // The old text is removed first, otherwise the typed 7 would join the 5 already there.
    ma1->selectAll();
    QTest::keyClick(ma1, Qt::Key_Backspace);
    QTest::keyClicks(ma1, QStringLiteral("7"));
    QTest::keyClick(ma1, Qt::Key_Return);

    // At once, in both panels: MA1 now needs 7 bars.
    EXPECT_EQ(firstMAAtBar(*panel, 4), QString());
    EXPECT_EQ(firstMAAtBar(*second, 4), QString());
    // Bar 6 is the seventh bar, so bars 0 to 6 are just enough for the new period.
    EXPECT_FALSE(firstMAAtBar(*panel, 6).isEmpty());
    EXPECT_EQ(QZPreferenceManager::sharePreferManager()
                  ->getTechPerferenceInfoByModelKey(QStringLiteral("MA"))
                  .value<QZTechIndexMAModel>()
                  .movingAvgPeriod1(),
              7);

    // A sub-pane's button opens the same window on its indicator.
    panel->klineChartDidClickConfigVol(panel->currentKlineView(), 2);
    EXPECT_EQ(panel->techIdxConfigWc(), wc);
    // The pane's number is not the row: 2 selects row 4, KDJ, while 7 happens to select row 7.
    EXPECT_EQ(wc->techVc()->selectedRow(), 4);
    panel->klineChartDidClickConfigVol(panel->currentKlineView(), 7);
    EXPECT_EQ(wc->techVc()->selectedRow(), 7); // ARBR
    wc->close();
    EXPECT_FALSE(wc->isVisible());
}

} // namespace

} // namespace panel_test
