// The K-line chart's indicator sub-panes: one per kind of volCharts, placed
// above the date strip, reused across redraws, and the panes' choices kept in
// volCharts and handed to the owner.

#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineTechIdxNameButton.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "uikit/QZLabel.h"
#include "uikit/views/HoverButton.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

class PaneOwner : public QZKlineChartProtocol
{
public:
    QList<std::pair<qint64, qint64>> selections;
    QList<qint64> closed;
    QList<qint64> configs;
    void klineChartSelectPreVolType(QZKlineChart *, qint64 preType, qint64 newType) override
    {
        selections.append({preType, newType});
    }
    void klineChartWillCloseVol(QZKlineChart *, qint64 type) override { closed.append(type); }
    void klineChartDidClickConfigVol(QZKlineChart *, qint64 type) override { configs.append(type); }
};

class KlineChartPanes : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
        m_chart = std::make_unique<QZKlineChart>(true, true);
        m_chart->setScrollViewDelegate(&m_owner);
        m_chart->resize(800, 600);
        m_chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_chart.get()));
    }
    void TearDown() override
    {
        m_chart.reset();
        m_models.reset();
        QZSetterFixture::TearDown();
    }

    void draw(const QList<qint64> &kinds)
    {
        KLineChartEntity entity = qz::test::sandboxDayChart(200);
        entity.volCharts = kinds;
        for (qint64 kind : kinds)
            KLineCommon::_calculateTechIndex(kind, &entity, true);
        m_chart->drawKLineChart(entity, true, true);
    }

    QList<qint64> volCharts() const { return m_chart->model().kLineEntity().volCharts.value_or(QList<qint64>{}); }
    QList<qint64> paneKinds() const
    {
        QList<qint64> kinds;
        for (QZKlineTechIdxView *view : m_chart->volChartViews())
            kinds.append(view->volChartType());
        return kinds;
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    PaneOwner m_owner;
    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<QZKlineChart> m_chart;
};

TEST_F(KlineChartPanes, KindsStackDownFromThePricePaneAsWideAsTheChart)
{
    draw({0, 1});
    ASSERT_EQ(paneKinds(), (QList<qint64>{0, 1}));
    const QWidget *viewport = m_chart->viewport();
    const int H = viewport->height();
    const double box = m_chart->model().volumeBoxHeight();
    EXPECT_NEAR(box, 0.25 * H, 0.01);
    const QZKlineTechIdxView *vol = m_chart->volChartViews().at(0);
    const QZKlineTechIdxView *macd = m_chart->volChartViews().at(1);
    EXPECT_EQ(vol->parentWidget(), viewport);
    // The last kind of the list sits on the date strip, the first above it.
    EXPECT_EQ(macd->geometry(), QRect(0, H - 20 - int(box), viewport->width(), int(box)));
    EXPECT_EQ(vol->geometry().bottom() + 1, H - int(std::trunc(box + 20)));
    EXPECT_EQ(vol->height(), int(box));
    EXPECT_EQ(vol->width(), viewport->width());
    EXPECT_TRUE(vol->isVisible());
    EXPECT_EQ(vol->delegate(), m_chart.get());
    // Each pane gets the chart's geometry and its visible bars.
    EXPECT_EQ(macd->model().visibleKDatas().size(), m_chart->model().visibleCount());
    EXPECT_DOUBLE_EQ(macd->kLineWidth(), m_chart->model().kLineWidth());
    EXPECT_DOUBLE_EQ(macd->rightMargin(), m_chart->model().rightMargin());
    EXPECT_EQ(macd->kLineLvl(), m_chart->model().kLineLvl());
    EXPECT_EQ(macd->chartType(), 2);
    EXPECT_EQ(vol->marketType(), m_chart->model().kLineEntity().marketType);

    // Scrolling keeps the panes in place and hands them the bars now shown.
    m_chart->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(m_chart->volChartViews().at(0)->geometry().x(), 0);
    EXPECT_EQ(m_chart->volChartViews().at(0)->model().visibleKDatas().first(),
              m_chart->model().visibleRecord(0));
}

// A stored pane list reads from the top down: [MACD, KDJ, RSI] puts MACD
// right under the price pane and RSI on the date strip, and the cross-hair
// finds each pane where it is drawn.
TEST_F(KlineChartPanes, StoredPaneListShowsInItsOrderFromTheTop)
{
    draw({1, 2, 3});
    const QList<QZKlineTechIdxView *> &views = m_chart->volChartViews();
    ASSERT_EQ(views.size(), 3);
    QList<QString> topDown;
    QList<QZKlineTechIdxView *> sorted = views;
    std::sort(sorted.begin(), sorted.end(),
              [](const QZKlineTechIdxView *a, const QZKlineTechIdxView *b) { return a->y() < b->y(); });
    for (const QZKlineTechIdxView *view : sorted)
        topDown.append(view->btnChartName()->text());
    EXPECT_EQ(topDown, (QList<QString>{QStringLiteral("MACD"), QStringLiteral("KDJ"), QStringLiteral("RSI")}));
    EXPECT_LT(m_chart->volChartViews().at(0)->y(), m_chart->volChartViews().at(2)->y());
}

// The panes read the bars' numbers once per change of the bars: new bars of
// the same count, bars changed in place, a scroll and a change of kind must
// each show the values of the bars now in view.
TEST_F(KlineChartPanes, PanesFollowNewChangedAndScrolledBarsAndAChangeOfKind)
{
    draw({0});
    QZKlineTechIdxView *vol = m_chart->volChartViews().at(0);
    const double before = vol->model().maxValue();

    // Same count, every volume doubled.
    KLineChartEntity entity = qz::test::sandboxDayChart(200);
    entity.volCharts = QList<qint64>{0};
    auto *bars = entity.recordsOf<KLineChartRecordEntity>();
    ASSERT_NE(bars, nullptr);
    for (KLineChartRecordEntity &bar : *bars)
        bar.volume = QString::number(2 * bar.volume.toLongLong());
    KLineCommon::_calculateTechIndex(0, &entity, true);
    m_chart->drawKLineChart(entity, true, true);
    EXPECT_NEAR(vol->model().maxValue() - 1, 2 * (before - 1), 2.0);

    // Changed in place and announced: the newest bar's volume tops the range.
    auto *shown = m_chart->model().kLineEntity().recordsOf<KLineChartRecordEntity>();
    shown->last().volume = QStringLiteral("900000000000");
    m_chart->model().recordsChanged();
    m_chart->drawKLineAtVisibleRect();
    EXPECT_DOUBLE_EQ(vol->model().maxValue(), double(float(900000000000.0)) + 1);

    // Scrolled to the oldest bars: the newest is out of view and the range
    // comes from the bars shown.
    m_chart->setContentOffset(QPointF(0, 0));
    ASSERT_GT(m_chart->model().visibleCount(), 0);
    double top = 0;
    for (qsizetype i = 0; i < m_chart->model().visibleCount(); ++i) {
        const KLineChartRecordEntity &bar = m_chart->model().visibleRecord(i);
        top = std::max({top, double(float(bar.volume.toDouble())), double(float(bar.volMaObj->ma1.toDouble())),
                        double(float(bar.volMaObj->ma2.toDouble())), double(float(bar.volMaObj->ma3.toDouble()))});
    }
    EXPECT_LT(vol->model().maxValue(), 900000000000.0);
    EXPECT_NEAR(vol->model().maxValue(), top + 1, 1e-6 * top);

    // Another kind on the same bars reads that kind's values: RSI is fixed,
    // MACD symmetric about 0.
    KLineCommon::_calculateTechIndex(1, &m_chart->model().kLineEntity(), true);
    m_chart->model().recordsChanged();
    vol->setVolChartType(1);
    m_chart->model().kLineEntity().volCharts = QList<qint64>{1};
    m_chart->drawKLineAtVisibleRect();
    EXPECT_GT(vol->model().maxValue(), 0.0);
    EXPECT_DOUBLE_EQ(vol->model().minValue(), -vol->model().maxValue());
}

TEST_F(KlineChartPanes, PanesReadOnlyTheChangedBarsAgainAndHoldNoCopyOfThem)
{
    draw({0});
    QZKlineTechIdxView *vol = m_chart->volChartViews().at(0);
    auto *shown = m_chart->model().kLineEntity().recordsOf<KLineChartRecordEntity>();
    ASSERT_NE(shown, nullptr);
    // The panes read the chart's bars in place: a change of a bar copies
    // none of them.
    EXPECT_TRUE(shown->isDetached());

    // An earlier visible bar changed unannounced, the newest announced.
    const qsizetype earlier = m_chart->model().visibleBarFramesRange().location + 1;
    (*shown)[earlier].volume = QStringLiteral("990000000000");
    shown->last().volume = QStringLiteral("900000000000");
    m_chart->model().recordsChanged(shown->size() - 1);
    m_chart->drawKLineAtVisibleRect();
    EXPECT_TRUE(shown->isDetached());
    EXPECT_DOUBLE_EQ(vol->model().maxValue(), double(float(900000000000.0)) + 1);

    m_chart->model().recordsChanged(earlier);
    m_chart->drawKLineAtVisibleRect();
    EXPECT_DOUBLE_EQ(vol->model().maxValue(), double(float(990000000000.0)) + 1);
}

TEST_F(KlineChartPanes, FewerKindsKeepTheFirstPanesAndAnEmptyListRemovesAll)
{
    draw({0, 1, 2});
    ASSERT_EQ(m_chart->volChartViews().size(), 3);
    QPointer<QZKlineTechIdxView> first = m_chart->volChartViews().at(0);
    QPointer<QZKlineTechIdxView> last = m_chart->volChartViews().at(2);
    draw({3});
    flushDeletes();
    ASSERT_EQ(m_chart->volChartViews().size(), 1);
    EXPECT_EQ(m_chart->volChartViews().at(0), first.data());
    EXPECT_EQ(first->volChartType(), 3);
    EXPECT_EQ(first->btnChartName()->text(), QStringLiteral("RSI"));
    EXPECT_TRUE(last.isNull());

    draw({});
    flushDeletes();
    EXPECT_TRUE(m_chart->volChartViews().isEmpty());
    EXPECT_TRUE(first.isNull());
    EXPECT_DOUBLE_EQ(m_chart->model().yHeight(), m_chart->viewport()->height() - 20);
}

TEST_F(KlineChartPanes, PanesChoicesUpdateVolChartsAndTellTheOwner)
{
    struct Step {
        const char *what;
        QList<qint64> start;
        int pane;
        enum { Select, Close, Config } action;
        qint64 newKind;
        QList<qint64> after;
    };
    const Step steps[] = {
        {"KDJ in the MACD pane", {0, 1}, 1, Step::Select, 2, {0, 2}},
        {"closing VOL", {0, 2}, 0, Step::Close, 0, {2}},
        {"a repeated kind changes its first entry", {1, 1}, 1, Step::Select, 3, {3, 1}},
        {"a repeated kind closes its first entry", {4, 4}, 1, Step::Close, 0, {4}},
        {"settings only reported", {0, 1}, 1, Step::Config, 0, {0, 1}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        m_owner = PaneOwner();
        draw(step.start);
        QZKlineTechIdxView *view = m_chart->volChartViews().at(step.pane);
        const qint64 kind = view->volChartType();
        switch (step.action) {
        case Step::Select:
            m_chart->klineTechIdxViewDidSelectVolType(view, step.newKind);
            EXPECT_EQ(m_owner.selections, (QList<std::pair<qint64, qint64>>{{kind, step.newKind}}));
            break;
        case Step::Close:
            m_chart->klineTechIdxViewWillClose(view);
            EXPECT_EQ(m_owner.closed, QList<qint64>{kind});
            break;
        case Step::Config:
            m_chart->klineTechIdxViewDidClickConfig(view);
            EXPECT_EQ(m_owner.configs, QList<qint64>{kind});
            break;
        }
        EXPECT_EQ(volCharts(), step.after);
        // The chart waits for the owner's new data before redrawing.
        EXPECT_EQ(m_chart->volChartViews().size(), step.start.size());
    }
}

TEST_F(KlineChartPanes, MenuOfAPaneOffersEveryKindTheOtherPanesDoNotShow)
{
    draw({0, 1});
    const QList<qint64> all = QZKlineTechIdxView::allVolIndexTypes();
    QList<qint64> withoutVol = all;
    withoutVol.removeAll(0);
    EXPECT_EQ(m_chart->volChartTypesForSelected(m_chart->volChartViews().at(1)), withoutVol);
    QList<qint64> withoutMacd = all;
    withoutMacd.removeAll(1);
    EXPECT_EQ(m_chart->volChartTypesForSelected(m_chart->volChartViews().at(0)), withoutMacd);
}

TEST_F(KlineChartPanes, ClicksInAPaneReachTheOwnerThroughTheChart)
{
    draw({0, 1});
    QZKlineTechIdxView *macd = m_chart->volChartViews().at(1);
    QTest::mouseClick(macd->btnChartName(), Qt::LeftButton);
    QMenu *menu = macd->menuTechIdx();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction *kdj = nullptr;
    for (QAction *action : menu->actions()) {
        EXPECT_NE(action->data().toLongLong(), 0) << "VOL is shown by the other pane";
        if (action->data().toLongLong() == 2)
            kdj = action;
    }
    ASSERT_NE(kdj, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(kdj).center());
    EXPECT_EQ(m_owner.selections, (QList<std::pair<qint64, qint64>>{{1, 2}}));
    EXPECT_EQ(volCharts(), (QList<qint64>{0, 2}));

    QTest::mouseClick(m_chart->volChartViews().at(0)->btnConfig(), Qt::LeftButton);
    EXPECT_EQ(m_owner.configs, QList<qint64>{0});
    QTest::mouseClick(m_chart->volChartViews().at(0)->btnClose(), Qt::LeftButton);
    EXPECT_EQ(m_owner.closed, QList<qint64>{0});
    EXPECT_EQ(volCharts(), QList<qint64>{2});
}

TEST_F(KlineChartPanes, OwnerRedrawingInsideACloseLeavesNoDanglingPane)
{
    // The owner redraws at once from within the close button's click.
    class RedrawingOwner : public QZKlineChartProtocol
    {
    public:
        std::function<void()> redraw;
        void klineChartWillCloseVol(QZKlineChart *, qint64) override { redraw(); }
    } owner;
    owner.redraw = [this] { draw(volCharts()); };
    m_chart->setScrollViewDelegate(&owner);
    draw({0, 1});
    QPointer<QZKlineTechIdxView> upper = m_chart->volChartViews().at(1);
    QTest::mouseClick(upper->btnClose(), Qt::LeftButton);
    flushDeletes();
    ASSERT_EQ(m_chart->volChartViews().size(), 1);
    EXPECT_TRUE(upper.isNull());
    EXPECT_EQ(m_chart->volChartViews().at(0)->volChartType(), 0);
    m_chart->setScrollViewDelegate(nullptr);
}

TEST_F(KlineChartPanes, HiddenSettingsButtonsAndTheMarketScreenFlagReachEveryPane)
{
    m_chart->hideTechIdxConfigButton();
    draw({0, 1});
    for (QZKlineTechIdxView *view : m_chart->volChartViews()) {
        EXPECT_FALSE(view->btnConfig()->isVisible());
        EXPECT_FALSE(view->btnClose()->isVisible());
        EXPECT_FALSE(view->isMarketKline());
    }
    m_chart->setIsMarketKline(true);
    for (QZKlineTechIdxView *view : m_chart->volChartViews()) {
        EXPECT_TRUE(view->isMarketKline());
        // The kept panes change at their next size change (which the
        // market screen's new pane height brings here).
        EXPECT_EQ(view->topBar()->height(), 0);
    }
}

TEST_F(KlineChartPanes, NewPanesOfAMarketScreenChartHaveNoTopBar)
{
    m_chart->setIsMarketKline(true);
    draw({0});
    ASSERT_EQ(m_chart->volChartViews().size(), 1);
    const QZKlineTechIdxView *view = m_chart->volChartViews().at(0);
    EXPECT_EQ(view->topBar()->height(), 0);
    EXPECT_EQ(view->contentBgView()->height(), view->height());
    EXPECT_NEAR(view->height(), 0.35 * m_chart->viewport()->height(), 1.0);
}

} // namespace

namespace {

TEST_F(KlineChartPanes, DraggingOverAPaneScrollsTheChart)
{
    draw({0, 1});
    m_chart->setContentOffset(QPointF(0, 0));
    QWidget *content = m_chart->volChartViews().at(0)->contentBgView();
    const QPoint start = content->rect().center();
    QTest::mousePress(content, Qt::LeftButton, {}, start);
    EXPECT_TRUE(m_chart->isDragging());
    QTest::mouseMove(content, start - QPoint(120, 0));
    EXPECT_DOUBLE_EQ(m_chart->contentOffset().x(), 120);
    QTest::mouseRelease(content, Qt::LeftButton, {}, start - QPoint(120, 0));
    EXPECT_FALSE(m_chart->isDragging());
    // The panes stay put and show the bars scrolled to.
    EXPECT_EQ(m_chart->volChartViews().at(0)->geometry().x(), 0);
    EXPECT_EQ(m_chart->volChartViews().at(0)->model().visibleKDatas().first(),
              m_chart->model().visibleRecord(0));
}

} // namespace

namespace {

// The pointer over a viewport point, y down, as the window gives it.
void hoverViewport(QZKlineChart &chart, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, point, chart.viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart.viewport(), &move);
}

TEST_F(KlineChartPanes, CrossHairOverThePanesDrivesTheirLegendsAndTheValueTag)
{
    draw({0, 1});
    QZKlineTechIdxView *vol = m_chart->volChartViews().at(0);
    QZKlineTechIdxView *macd = m_chart->volChartViews().at(1);
    const KLineChartRecordEntity last = m_chart->model().visibleRecord(m_chart->model().visibleCount() - 1);
    // Wherever the pointer was, it leaves first: the panes show the newest bar.
    QEvent leaveFirst(QEvent::Leave);
    QApplication::sendEvent(m_chart.get(), &leaveFirst);
    m_chart->drawKLineAtVisibleRect();
    ASSERT_TRUE(vol->currentRecord().has_value());
    EXPECT_EQ(*vol->currentRecord(), last);
    EXPECT_FALSE(vol->isMouseEnter());

    const QRect pane = vol->geometry();
    const QPoint inside(pane.x() + 200, pane.y() + 60);
    const QPointF at(inside);
    QEnterEvent enter(at, at, m_chart->mapToGlobal(at));
    QApplication::sendEvent(m_chart.get(), &enter);
    hoverViewport(*m_chart, inside);
    EXPECT_TRUE(vol->isMouseEnter());
    EXPECT_TRUE(macd->isMouseEnter());
    const qsizetype hovered = m_chart->visibleTipsIdx();
    ASSERT_LT(hovered, m_chart->model().visibleCount());
    const KLineChartRecordEntity bar = m_chart->model().visibleRecord(hovered);
    ASSERT_NE(bar, last);
    // Every pane follows the bar under the pointer, and a redraw keeps it.
    EXPECT_EQ(*vol->currentRecord(), bar);
    EXPECT_EQ(*macd->currentRecord(), bar);
    m_chart->drawKLineAtVisibleRect();
    EXPECT_EQ(*m_chart->volChartViews().at(0)->currentRecord(), bar);

    // The value tag reads the pane's value at the pointer's height.
    ASSERT_NE(m_chart->valueTag(), nullptr);
    EXPECT_FALSE(m_chart->crossHairHidden());
    EXPECT_EQ(m_chart->valueTag()->lblText()->text(), vol->priceTipsWithPoint(QPointF(200, pane.height() - 60)));

    // Over a pane's top bar the lines hide.
    const QList<QRectF> bars = m_chart->topBars();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_DOUBLE_EQ(bars.at(1).height(), 22);
    EXPECT_DOUBLE_EQ(bars.at(1).y() + 22, std::trunc(m_chart->model().volumeBoxHeight()) + 20);
    hoverViewport(*m_chart, QPoint(pane.x() + 200, macd->geometry().y() + 10));
    EXPECT_TRUE(m_chart->crossHairHidden());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_chart.get(), &leave);
    EXPECT_FALSE(vol->isMouseEnter());
    EXPECT_FALSE(macd->isMouseEnter());
    EXPECT_EQ(m_chart->priceTipsWithPoint(5, QPointF(0, 0)), std::nullopt);
}

// The lines cross the panes on every move: after the repaint each move asked
// for, the window shows what a whole fresh paint of the chart shows, panes
// and their series included.
TEST_F(KlineChartPanes, RepaintAfterAMoveOverThePanesShowsWhatAFreshPaintShows)
{
    draw({0, 1, 2});
    QWidget *viewport = m_chart->viewport();
    QWindow *window = m_chart->windowHandle();
    ASSERT_NE(window, nullptr);
    // The window also shows the overlay scroller over the bottom edge.
    constexpr int kScroller = 14;
    const auto flush = [&] {
        QCoreApplication::sendPostedEvents();
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &frame);
    };
    const QRect inWindow(viewport->mapTo(m_chart.get(), QPoint(0, 0)), viewport->size());
    const auto crop = [&](const QImage &image) {
        return image.copy(QRect(QPoint(0, 0), inWindow.size()).adjusted(0, 0, 0, -kScroller))
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto shown = [&] {
        return crop(m_chart->screen()->grabWindow(m_chart->winId()).toImage().copy(inWindow));
    };
    const QRect vol = m_chart->volChartViews().at(0)->geometry();
    const QRect kdj = m_chart->volChartViews().at(2)->geometry();
    const QPointF start(vol.x() + 150, vol.y() + 30);
    QEnterEvent enter(start, start, m_chart->mapToGlobal(start));
    QApplication::sendEvent(m_chart.get(), &enter);
    flush();
    const QPoint points[] = {QPoint(vol.x() + 150, vol.y() + 30), QPoint(vol.x() + 400, 120),
                             QPoint(kdj.x() + 260, kdj.y() + 40), QPoint(kdj.x() + 90, vol.y() + 50)};
    for (const QPoint &point : points) {
        hoverViewport(*m_chart, point);
        flush();
        ASSERT_EQ(shown(), crop(viewport->grab().toImage())) << point.x() << "," << point.y();
    }
}

} // namespace
