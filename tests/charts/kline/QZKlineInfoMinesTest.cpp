// Info-mine icons on the K-line chart: which icons a bar gets, their places
// and images, the hover reports (on every move over an icon, one hover-out on
// leaving it, also on leaving the chart) and which clicks they take.

#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineInfoMines.h"
#include "common/QZPreferenceManager.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "MessageNewsMessages.pb.h"

#include <QTest>

#include <cmath>

namespace {

// Drives the icon logic twice: directly through QZKlineInfoMines with hand-made bars, and through
// a shown chart that receives synthetic enter, move, press and leave events. The chart tests build
// a chart of sandbox bars, find a bar by its date, turn a place in the price pane into a viewport
// point and send the pointer there. The delegate below records what the chart reports, and the
// tests compare those records with the icon views the model holds. Icon places are measured y up
// from the pane's bottom, pointer positions y down, so atBar() must stand between the two.
class InfoMinesChartOwner : public QZKlineChartProtocol
{
public:
    struct Into
    {
        QString date;
        qint64 type;
        QPointF point;
    };
    // Reports add up over a whole test, even across two charts, so the expected sizes are running
    // totals: three moves over the top icon, then one over the bottom icon, make 4.
    QList<Into> into;
    int out = 0;
    QList<std::pair<QString, qint64>> clicks;
    void klineChartDidHoverIntoInfoMines(const KLineChartRecordEntity &record, qint64 type, QPointF point) override
    {
        into.append({record.date, type, point});
    }
    void klineChartDidHoverOutInfoMines() override { ++out; }
    void klineChartClickInfoMines(const KLineChartRecordEntity &record, qint64 type) override
    {
        clicks.append({record.date, type});
    }
};

// One bar's flags and the icon types they must give. Types add up as bits: 1 bulletin, 16 report,
// 256 dividend, so a report with a dividend is 16 + 256 = 272. The bulletin never joins that sum,
// as it has its own icon at the top.
struct InfoMinesBarCase
{
    const char *name;
    bool bulletins, reports, dividends;
    QList<qint64> kinds; // in build order
};

class QZKlineInfoMinesKinds : public ::testing::TestWithParam<InfoMinesBarCase>
{
};

TEST_P(QZKlineInfoMinesKinds, ABarGetsItsTopAndBottomIcons)
{
    const InfoMinesBarCase &c = GetParam();
    qz::QZKlineInfoMines mines;
    // One bar with index 4, centred at x 100, in a pane 300 high. Icons are 12 square and sit 2
    // from the edge: left is 100 - 6 = 94, the bottom icon starts at y 2 and the top one at 300 -
    // 2 - 12 = 286.
    mines.rebuild({{4, 100.0, c.bulletins, c.reports, c.dividends}}, 300);
    QList<qint64> kinds;
    for (const QZKInfoMinesImgView &view : mines.infoMineViews()) {
        kinds.append(view.infoMinesType());
        // The view carries the index given with its bar, not its position in the list of views;
        // the one bar here has index 4.
        EXPECT_EQ(view.index(), 4);
        const QRectF expected = view.infoMinesType() == 1 ? QRectF(94, 286, 12, 12) : QRectF(94, 2, 12, 12);
        EXPECT_EQ(view.frame(), expected) << c.name;
        EXPECT_FALSE(view.hoverIn());
    }
    EXPECT_EQ(kinds, c.kinds) << c.name;
}

// The last argument turns each row's name into the test's name. GoogleTest accepts only letters,
// digits and underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Bars, QZKlineInfoMinesKinds,
    ::testing::Values(InfoMinesBarCase{"All", true, true, true, {1, 272}},
                      InfoMinesBarCase{"DividendOnly", false, false, true, {256}},
                      InfoMinesBarCase{"ReportOnly", false, true, false, {16}},
                      InfoMinesBarCase{"BulletinOnly", true, false, false, {1}},
                      InfoMinesBarCase{"ReportAndDividend", false, true, true, {272}},
                      InfoMinesBarCase{"Nothing", false, false, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QZKlineInfoMinesImages, EachKindAndItsHoverForm)
{
    // 273 has the bulletin bit on top of 272 and still gives the combined image; 0, which has no
    // bit set, falls back to the bulletin image.
    const std::pair<qint64, const char *> table[] = {
        {1, "QZStock_K_Bulletin"}, {16, "QZStock_K_financial"}, {256, "QZStock_K_Dividend"}, {272, "QZStock_K_coincide"},
        {273, "QZStock_K_coincide"}, {0, "QZStock_K_Bulletin"}};
    for (const auto &[type, name] : table) {
        QZKInfoMinesImgView view;
        view.setInfoMinesType(type);
        EXPECT_EQ(view.imageName(), QLatin1String(name)) << type;
        view.setHoverIn(true);
        EXPECT_EQ(view.imageName(), QLatin1String(name) + QStringLiteral("_hover")) << type;
    }
}

TEST(QZKlineInfoMinesLogic, ARedrawUnderAStillPointerKeepsThePopUpAndOneAwayFromItClosesIt)
{
    // Each pass runs in the order rebuild, hoverTest, sweep. sweep() answers whether an open
    // pop-up must now close, so it has to come after the hover test that may take the icon up
    // again.
    qz::QZKlineInfoMines mines;
    const QList<qz::QZKlineInfoMines::Bar> bars{{0, 50.0, true, false, false}};
    mines.rebuild(bars, 200);
    // In a pane 200 high the top icon spans y 186 to 198, so 190 hits it and the 100 used further
    // down misses it.
    ASSERT_TRUE(mines.hoverTest(QPointF(50, 190), 0, 50, 200));
    EXPECT_FALSE(mines.sweep());
    // The redraw drops the highlight; the pointer still on the icon takes it up.
    mines.rebuild(bars, 200);
    ASSERT_TRUE(mines.hoverTest(QPointF(50, 190), 0, 50, 200));
    EXPECT_FALSE(mines.sweep());
    // A redraw after which the pointer is off every icon closes the pop-up once.
    mines.rebuild(bars, 200);
    EXPECT_FALSE(mines.hoverTest(QPointF(50, 100), 0, 50, 200));
    EXPECT_TRUE(mines.sweep());
    EXPECT_FALSE(mines.sweep());
}

class QZKlineInfoMinesChart : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
        QZPreferenceManager::setPreferenceValue(true, "QZShowCrossCurveLine");
    }
    void TearDown() override
    {
        // The delegate is detached while the chart still exists, so tearing down the widgets
        // cannot report into m_owner. The chart is a child of m_parent and is deleted with it,
        // hence the plain pointer is cleared first and never deleted here.
        if (m_chart)
            m_chart->setScrollViewDelegate(nullptr);
        m_chart = nullptr;
        m_parent.reset();
        m_models.reset();
        QZSetterFixture::TearDown();
    }

    // 120 day bars, the newest visible; the bars `ago` from the newest carry
    // what their case says: 3 all three kinds, 6 a dividend, 9 nothing.
    QZKlineChart &makeChart(bool infoMines)
    {
        // A second call replaces the parent and so destroys the earlier chart with it. m_owner is
        // kept, with what it has recorded so far.
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(800, 400);
        m_chart = new QZKlineChart(true, false, m_parent.get());
        m_chart->resize(800, 400);
        m_chart->setSupportInfoMines(infoMines);
        m_parent->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_parent.get()));
        KLineChartEntity entity = qz::test::sandboxDayChart(120, QStringLiteral("00700.HK"));
        auto &records = *entity.recordsOf<KLineChartRecordEntity>();
        // Of 120 records, 3 from the newest is index 116; the dividend bar is 113 and the plain
        // one 110.
        KLineChartRecordEntity &all = records[records.size() - 1 - 3];
        auto bulletin = std::make_shared<BulletinDataVo>();
        bulletin->set_headline("公告");
        all.bulletinArr.append(bulletin);
        all.finReportArr.append(std::make_shared<FinreportDataVo>());
        all.dividendtArr.append(std::make_shared<DividendDataVo>());
        records[records.size() - 1 - 6].dividendtArr.append(std::make_shared<DividendDataVo>());
        m_allDate = all.date;
        m_dividendDate = records[records.size() - 1 - 6].date;
        m_plainDate = records[records.size() - 1 - 9].date;
        m_chart->drawKLineChart(entity, false, true);
        // Set after the drawing, so the delegate hears only of what the pointer events cause from
        // here on.
        m_chart->setScrollViewDelegate(&m_owner);
        enter(QPointF(10, 10));
        return *m_chart;
    }

    // Gives the position in pointArray(), which is not the record's index: the entry's own index
    // field leads to the record. A date that is not on show gives -1, which must not be passed to
    // atBar().
    qsizetype entryOf(const QString &date) const
    {
        const auto &points = m_chart->model().pointArray();
        for (qsizetype i = 0; i < points.size(); ++i)
            if (m_chart->model().visibleRecord(points[i].index).date == date)
                return i;
        return -1;
    }
    // The viewport point (y down) of a main box point (y up) over a bar.
    QPointF atBar(qsizetype entry, double mainBoxY) const
    {
        const qz::QZKlineChartModel &model = m_chart->model();
        const QRectF pane = model.priceFrame();
        const double x = pane.x() + model.pointArray()[entry].close.x() - model.contentOffset().x();
        // The x is moved to the middle of its pixel, at most 0.5 from the bar's centre and well
        // inside an icon 12 wide. The y is turned over: with a view 400 high and a pane starting
        // at 100, a point 8 up in the pane lies at 400 - 108 = 292.
        return {std::trunc(x) + 0.5, model.viewSize().height() - (pane.y() + mainBoxY)};
    }
    double paneHeight() const { return m_chart->model().priceFrame().height(); }

    void move(QPointF point)
    {
        QMouseEvent event(QEvent::MouseMove, point, m_chart->viewport()->mapToGlobal(point), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the hover report has arrived when this returns and no
        // event loop has to run.
        QApplication::sendEvent(m_chart->viewport(), &event);
    }
    void enter(QPointF point)
    {
        QEnterEvent event(point, point, m_chart->mapToGlobal(point));
        QApplication::sendEvent(m_chart, &event);
    }
    void click(QPointF point)
    {
        // The pointer moves there first, as a real one would, so the icon is already hovered when
        // the button goes down.
        move(point);
        QTest::mousePress(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
        QTest::mouseRelease(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
    }

    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<QWidget> m_parent;
    QZKlineChart *m_chart = nullptr;
    InfoMinesChartOwner m_owner;
    QString m_allDate, m_dividendDate, m_plainDate;
};

TEST_F(QZKlineInfoMinesChart, AFullBarShowsTheBulletinOnTopAndTheCombinedIconBelow)
{
    QZKlineChart &chart = makeChart(true);
    const auto &views = chart.infoMines().infoMineViews();
    ASSERT_EQ(views.size(), 3u);
    const qsizetype all = entryOf(m_allDate);
    const qsizetype dividend = entryOf(m_dividendDate);
    ASSERT_GE(all, 0);
    ASSERT_GE(dividend, 0);
    // In bar order: the dividend bar is the older one.
    EXPECT_EQ(views[0].infoMinesType(), 256);
    EXPECT_EQ(views[0].index(), chart.model().pointArray()[dividend].index);
    EXPECT_EQ(views[1].infoMinesType(), 1);
    EXPECT_EQ(views[2].infoMinesType(), 272);
    const double cx = chart.model().pointArray()[all].high.x();
    EXPECT_EQ(views[1].frame(), QRectF(cx - 6, paneHeight() - 14, 12, 12));
    EXPECT_EQ(views[2].frame(), QRectF(cx - 6, 2, 12, 12));
}

TEST_F(QZKlineInfoMinesChart, EveryMoveOverAnIconReportsItAndLeavingItReportsOneHoverOut)
{
    QZKlineChart &chart = makeChart(true);
    const qsizetype all = entryOf(m_allDate);
    // The top icon covers 14 to 2 below the pane's top, so all three heights lie on it.
    for (double y : {paneHeight() - 12, paneHeight() - 8, paneHeight() - 4})
        move(atBar(all, y));
    ASSERT_EQ(m_owner.into.size(), 3);
    EXPECT_EQ(m_owner.out, 0);
    for (const auto &report : m_owner.into) {
        EXPECT_EQ(report.date, m_allDate);
        EXPECT_EQ(report.type, 1);
    }
    // Anchored at the lower edge of the top icon, on the screen.
    const QPointF anchor = chart.viewport()->mapToGlobal(atBar(all, paneHeight() - 14));
    // The wider tolerance across is for atBar(), which shifts x to a pixel's middle, while the
    // reported point need not be shifted.
    EXPECT_NEAR(m_owner.into.last().point.x(), anchor.x(), 1.0);
    EXPECT_NEAR(m_owner.into.last().point.y(), anchor.y(), 0.01);
    EXPECT_TRUE(chart.infoMines().infoMineViews()[1].hoverIn());
    // Off the icon, still on the bar: one hover-out, the icon plain again.
    move(atBar(all, paneHeight() / 2));
    // The second move off the icon must stay silent: the hover-out belongs to the change, not to
    // the state.
    move(atBar(all, paneHeight() / 2 + 5));
    EXPECT_EQ(m_owner.out, 1);
    EXPECT_FALSE(chart.infoMines().infoMineViews()[1].hoverIn());

    // The bottom icon reports the combined kind, anchored at its upper edge.
    move(atBar(all, 8));
    ASSERT_EQ(m_owner.into.size(), 4);
    EXPECT_EQ(m_owner.into.last().type, 272);
    EXPECT_NEAR(m_owner.into.last().point.y(), chart.viewport()->mapToGlobal(atBar(all, 14)).y(), 0.01);
    // Leaving the chart over the icon closes the pop-up too.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_chart, &leave);
    EXPECT_EQ(m_owner.out, 2);
}

TEST_F(QZKlineInfoMinesChart, OnlyTheBulletinIconTakesAClick)
{
    makeChart(true);
    // The dividend icon and the combined icon are both hit in their middle, 8 above the pane's
    // bottom, so a missing report means the click was not taken, not that it missed.
    click(atBar(entryOf(m_dividendDate), 8));
    EXPECT_TRUE(m_owner.clicks.isEmpty());
    click(atBar(entryOf(m_allDate), 8));
    EXPECT_TRUE(m_owner.clicks.isEmpty());
    click(atBar(entryOf(m_allDate), paneHeight() - 8));
    ASSERT_EQ(m_owner.clicks.size(), 1);
    EXPECT_EQ(m_owner.clicks.first(), std::make_pair(m_allDate, qint64(1)));
}

TEST_F(QZKlineInfoMinesChart, ABarWithoutIconsOrAChartWithoutTheFeatureReportsNothing)
{
    makeChart(true);
    move(atBar(entryOf(m_plainDate), paneHeight() - 8));
    move(atBar(entryOf(m_plainDate), 8));
    click(atBar(entryOf(m_plainDate), paneHeight() - 8));
    EXPECT_TRUE(m_owner.into.isEmpty());
    EXPECT_EQ(m_owner.out, 0);
    EXPECT_TRUE(m_owner.clicks.isEmpty());

    // The same gestures on a bar that has all three kinds of data, with the feature off: no views
    // are built, so there is nothing to hit.
    QZKlineChart &plain = makeChart(false);
    EXPECT_TRUE(plain.infoMines().infoMineViews().empty());
    move(atBar(entryOf(m_allDate), paneHeight() - 8));
    click(atBar(entryOf(m_allDate), paneHeight() - 8));
    EXPECT_TRUE(m_owner.into.isEmpty());
    EXPECT_EQ(m_owner.out, 0);
    EXPECT_TRUE(m_owner.clicks.isEmpty());
}

} // namespace
