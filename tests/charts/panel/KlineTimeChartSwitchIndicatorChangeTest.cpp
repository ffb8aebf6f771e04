// An indicator's settings changing under a day chart: a colour only draws the
// lines again, a period works the values out again and redraws.

#include "tests/charts/panel/PanelTestSupport.h"
#include "tests/charts/panel/PanelViewFixture.h"

#include "charts/data/KLineCommon.h"
#include "charts/settings/QZTechEditorTables.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"

#include <QEvent>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace panel_test {

namespace {

// Stores MA with one key of its coder changed, as the settings window does.
void storeIndicatorChangeMA(const QString &key, const QVariant &value)
{
    QZPreferenceManager *store = QZPreferenceManager::sharePreferManager();
    QVariantMap coder = qz::TechEditorTables::coderFromModel(
        QStringLiteral("MA"), store->getTechPerferenceInfoByModelKey(QStringLiteral("MA")));
    if (coder.isEmpty()) {
        coder = qz::TechEditorTables::coderFromModel(
            QStringLiteral("MA"), QZPreferenceManager::configDefaultTechInfo().value(QStringLiteral("MA")));
    }
    coder.insert(key, value);
    store->setTechInfoDictObject(qz::TechEditorTables::modelFromCoder(QStringLiteral("MA"), coder),
                                 QStringLiteral("MA"));
}

class PanelIndicatorChange : public PanelModelFixture
{
protected:
    void SetUp() override
    {
        m_heldMA = prefsStore()->getTechPerferenceInfoByModelKey(QStringLiteral("MA"));
        model = dayK();
        model->onRepaintIndicators = [this](qint64) { ++repaints; };
        model->didReceiveKLineData(keep(dayBars(120, QDate(2020, 1, 1))), requests.lastChartContext());
        flush();
        ASSERT_EQ(model->entity()->recordCount(), 120);
    }

    void TearDown() override { prefsStore()->setTechInfoDictObject(m_heldMA, QStringLiteral("MA")); }

    static QZPreferenceManager *prefsStore() { return QZPreferenceManager::sharePreferManager(); }

    void storeMA(const QString &key, const QVariant &value) { storeIndicatorChangeMA(key, value); }

    double lastMA2() const
    {
        const auto &bars = *model->entity()->recordsOf<KLineChartRecordEntity>();
        return bars.last().maObj ? bars.last().maObj->ma2.toNumber() : -1;
    }

    const qz::TechEditorSpec &maSpec() const { return *qz::TechEditorTables::specForName(QStringLiteral("MA")); }

    std::unique_ptr<qz::KlineTimeChartSwitchModel> model;
    int repaints = 0;

private:
    QVariant m_heldMA;
};

// A day chart on MA; the MA settings are put back after the test.
class PanelIndicatorOnDayChart : public PanelViewFixture
{
protected:
    void SetUp() override
    {
        PanelViewFixture::SetUp();
        m_heldMA = QZPreferenceManager::sharePreferManager()->getTechPerferenceInfoByModelKey(QStringLiteral("MA"));
        panel = make();
        clickTab(*panel, 2);
        answerDayK(*panel, 300);
        chart = panel->currentKlineView();
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->model().kLineEntity().mainTechIdxType, 16);
    }

    void TearDown() override
    {
        QZPreferenceManager::sharePreferManager()->setTechInfoDictObject(m_heldMA, QStringLiteral("MA"));
        PanelViewFixture::TearDown();
    }

    // One MA setting changed and announced, as the settings window does.
    static void changeMA(const QString &key, const QVariant &value)
    {
        storeIndicatorChangeMA(key, value);
        QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationChangeTechPerfer"), qint64(16));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<KlineTimeChartSwitchView> panel;
    QZKlineChart *chart = nullptr;

private:
    QVariant m_heldMA;
};

// Counts the paint events a widget receives.
class IndicatorChangePaintCounter : public QObject
{
public:
    explicit IndicatorChangePaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(PanelIndicatorChange, AColourOnlyRedrawsTheLinesAndAPeriodWorksTheValuesOutAgain)
{
    const QString periodKey = maSpec().fields.at(1).key;
    const QString colourKey = maSpec().lines.at(1).colorKey;
    storeMA(periodKey, qlonglong(10));
    model->techIdxPreferencesChange(16);
    const double ma10 = lastMA2();
    ASSERT_GT(ma10, 0);

    redraws = 0;
    storeMA(colourKey, qz::TechEditorTables::colorToCoder(QColor(0x12, 0x34, 0x56)));
    model->techIdxPreferencesChange(16);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(lastMA2(), ma10);

    storeMA(periodKey, qlonglong(30));
    model->techIdxPreferencesChange(16);
    EXPECT_EQ(repaints, 1);
    EXPECT_GE(redraws, 1);
    EXPECT_NE(lastMA2(), ma10);

    // Back to the first period: worked out again, not taken as unchanged.
    storeMA(periodKey, qlonglong(10));
    model->techIdxPreferencesChange(16);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(lastMA2(), ma10);
}

TEST_F(PanelIndicatorChange, TheFirstChangeAndATimeShareChartAlwaysRedraw)
{
    // Nothing known of how the values were worked out: a colour redraws all.
    storeMA(maSpec().lines.at(0).colorKey, qz::TechEditorTables::colorToCoder(QColor(Qt::red)));
    model->techIdxPreferencesChange(16);
    EXPECT_EQ(repaints, 0);
    EXPECT_GE(redraws, 1);

    model->setChartViewType(0);
    redraws = 0;
    model->techIdxPreferencesChange(16);
    EXPECT_EQ(repaints, 0);
    EXPECT_GE(redraws, 1);
}

TEST_F(PanelIndicatorOnDayChart, AColourChangeShowsOnTheDayChartsOverlayAtOnce)
{
    const qz::TechEditorSpec &spec = *qz::TechEditorTables::specForName(QStringLiteral("MA"));
    const auto recolour = [&](const QColor &colour) {
        changeMA(spec.lines.at(0).colorKey, qz::TechEditorTables::colorToCoder(colour));
    };
    const auto hasLineOf = [&](const QColor &colour) {
        for (const auto &line : chart->model().overlayLines()) {
            if (line.color == colour && !line.points.isEmpty())
                return true;
        }
        return false;
    };
    recolour(QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(hasLineOf(QColor(0x10, 0x20, 0x30)));
    // The second colour takes the short way: values kept, lines drawn again.
    recolour(QColor(0x40, 0x50, 0x60));
    EXPECT_TRUE(hasLineOf(QColor(0x40, 0x50, 0x60)));
    EXPECT_FALSE(hasLineOf(QColor(0x10, 0x20, 0x30)));
}

TEST_F(PanelIndicatorOnDayChart, APeriodChangeShowsOnTheDayChartAtOnceAndLeavesTheSubPanesBars)
{
    const QString periodKey = qz::TechEditorTables::specForName(QStringLiteral("MA"))->fields.at(1).key;
    const auto setPeriod = [&](qlonglong period) {
        changeMA(periodKey, period);
    };
    // The newest bar's second MA as the chart reads it (a float) and as its bar holds it.
    const auto chartMA2 = [&] { return chart->model().barNumbers().back().ma[1]; };
    const auto barMA2 = [&] {
        const auto &bars = chart->model().records();
        return bars.last().maObj ? bars.last().maObj->ma2.toNumber() : -1.0;
    };
    setPeriod(10);
    const double ma10 = chartMA2();
    ASSERT_GT(ma10, 0);
    EXPECT_NEAR(barMA2(), ma10, 1e-3);

    const quint64 version = chart->model().recordsVersion();
    setPeriod(30);
    EXPECT_NE(chartMA2(), ma10);
    EXPECT_NEAR(barMA2(), chartMA2(), 1e-3);
    EXPECT_EQ(chart->model().recordsVersion(), version);
    setPeriod(10);
    EXPECT_DOUBLE_EQ(chartMA2(), ma10);
    EXPECT_EQ(chart->model().recordsVersion(), version);
}

TEST_F(PanelIndicatorOnDayChart, AMainLineChangeRepaintsThePricePaneAndLeavesTheSubPanes)
{
    const qz::TechEditorSpec &spec = *qz::TechEditorTables::specForName(QStringLiteral("MA"));
    const QString colourKey = spec.lines.at(0).colorKey;
    const QString periodKey = spec.fields.at(1).key;
    changeMA(colourKey, qz::TechEditorTables::colorToCoder(QColor(0x10, 0x20, 0x30)));
    changeMA(periodKey, qlonglong(10));
    ASSERT_FALSE(chart->volChartViews().isEmpty());
    IndicatorChangePaintCounter pricePane(chart->viewport());
    std::vector<std::unique_ptr<IndicatorChangePaintCounter>> subPanes;
    for (QZKlineTechIdxView *view : chart->volChartViews())
        subPanes.push_back(std::make_unique<IndicatorChangePaintCounter>(view));
    const auto subPanePaints = [&] {
        int paints = 0;
        for (const auto &counter : subPanes)
            paints += std::exchange(counter->paints, 0);
        return paints;
    };

    // A sub-pane indicator's change paints the sub-panes: the counting sees paints.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationChangeTechPerfer"), qint64(0));
    QCoreApplication::processEvents();
    ASSERT_GT(subPanePaints(), 0);

    const struct
    {
        const char *change;
        QString key;
        QVariant value;
    } changes[] = {
        {"colour", colourKey, qz::TechEditorTables::colorToCoder(QColor(0x40, 0x50, 0x60))},
        {"period", periodKey, qlonglong(30)},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        pricePane.paints = 0;
        changeMA(c.key, c.value);
        EXPECT_GT(pricePane.paints, 0);
        EXPECT_EQ(subPanePaints(), 0);
    }
}

// Periods changed one after another go the short way (only the changed line
// worked out and taken in); what the chart holds and reads must be what a
// full run and a full read give, every line, every bar.
TEST_F(PanelIndicatorOnDayChart, PeriodsChangedOneByOneLeaveWhatAFullRunGives)
{
    const qz::TechEditorSpec &spec = *qz::TechEditorTables::specForName(QStringLiteral("MA"));
    changeMA(spec.fields.at(1).key, qlonglong(12));
    changeMA(spec.fields.at(0).key, qlonglong(7));
    changeMA(spec.fields.at(1).key, qlonglong(40));
    changeMA(spec.fields.at(2).key, qlonglong(400)); // longer than the bars

    KLineChartEntity full = chart->model().kLineEntity();
    KLineCommon::_calculateTechIndex(16, &full, true);
    const auto &held = chart->model().records();
    const auto &expected = *full.recordsOf<KLineChartRecordEntity>();
    ASSERT_EQ(held.size(), expected.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        ASSERT_TRUE(held[i].maObj && expected[i].maObj) << i;
        for (qint64 line = 1; line <= 7; ++line)
            ASSERT_EQ(held[i].maObj->line(line)->text(), expected[i].maObj->line(line)->text())
                << "bar " << i << " line " << line;
    }

    std::vector<qz::QZKlineBarNumbers> taken = chart->model().barNumbers();
    chart->model().recordsChanged(0);
    chart->model().reDrawNoCalculate();
    const std::vector<qz::QZKlineBarNumbers> &read = chart->model().barNumbers();
    ASSERT_EQ(taken.size(), read.size());
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (size_t i = 0; i < read.size(); ++i)
        for (int k = 0; k < 7; ++k)
            ASSERT_TRUE(same(taken[i].ma[k], read[i].ma[k])) << "bar " << i << " line " << k + 1;
}

} // namespace

} // namespace panel_test
