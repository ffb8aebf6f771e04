// The trader's walk through the drawing tools across a restart: a segment
// drawn by a drag of the pointer on 00700.HK's day K-line, the program quit
// with the broker still running and started again against it, and the
// segment is back on the same bars at the same prices.

#include "tests/shell/TraderWalkFixture.h"

#include "charts/drawing/QZKDrawItem.h"
#include "charts/drawing/QZKDrawTypesView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "quote/detail/QZStockDetailVC.h"
#include "sandbox/SandboxKlineDraws.h"
#include "session/member/QZOptionalStocksManager.h"
#include "shell/QZAppDelegate.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZSelTipsButton.h"
#include "uikit/views/QZTipsButton.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWindow>

namespace chart_drawing_walk {
namespace {

const QString kTencent = QStringLiteral("00700.HK");

class QZChartDrawingWalkTest : public qz::test::TraderWalkFixture
{
protected:
    void TearDown() override
    {
        TraderWalkFixture::TearDown();
        // What the quit kept for the next start is not the next test's.
        QZPreferenceManager::removePreferenceValueByKey(
            QLatin1String(QZAppDelegate::kCurrentViewKey));
        const QDir folder(CommonTools::userAppSupportPath());
        QFile::remove(
            folder.filePath(QLatin1String(QZOptionalStocksManager::kOptionalArchiveName)));
        QFile::remove(
            folder.filePath(QLatin1String(QZOptionalStocksManager::kSystemGroupArchiveName)));
    }

    // 00700.HK's detail page on its day K-line, the member's drawings of it
    // loaded; the chart panel.
    KlineTimeChartSwitchView *openTencentDayK()
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kStockModule,
                           QZStockItem::itemWithCode(kTencent, QStringLiteral("腾讯控股"),
                                                     QStringLiteral("10000")));
        const bool opened = QTest::qWaitFor(
            [&] {
                return ctr->stockDetailVc() &&
                       ctr->stockDetailVc()->stockItem().securityCode() == kTencent;
            },
            kWaitMs);
        EXPECT_TRUE(opened) << "00700.HK did not open";
        if (!opened)
            return nullptr;
        KlineTimeChartSwitchView *panel = ctr->stockDetailVc()->klineTimeChartView();
        // The page puts back its stored chart tab once built: the day tab is
        // picked until it stays, and its drawings are loaded.
        const bool ready = QTest::qWaitFor(
            [&] {
                if (panel->model().chartViewType() != 2)
                    panel->tabMenu()->selectSeg(2);
                QZKlineChart *chart = panel->currentKlineView();
                return chart && chart->model().kLineEntity().entityType == 2 &&
                       chart->model().kLineEntity().stockcode() == kTencent &&
                       chart->model().records().size() > 10 &&
                       panel->drawOwner().code == kTencent && panel->drawOwner().chartType == 2 &&
                       panel->drawOwner().loaded;
            },
            kWaitMs);
        EXPECT_TRUE(ready) << "no day K-line of 00700.HK with its drawings";
        return ready ? panel : nullptr;
    }

    // The program quit as the platform quits it, the broker left running;
    // then started again and signed in.
    void quitAndStartAgain()
    {
        quitAndStartProgram();
        signIn();
    }
};

TEST_F(QZChartDrawingWalkTest, ASegmentDrawnByDraggingIsThereAfterTheProgramIsStartedAgain)
{
    signIn();
    if (HasFatalFailure())
        return;
    KlineTimeChartSwitchView *panel = openTencentDayK();
    ASSERT_NE(panel, nullptr);
    QZKlineChart *chart = panel->currentKlineView();
    const qsizetype before = chart->drawItems().size();

    // The palette's segment tool, then one drag across the chart.
    QTest::mouseClick(panel->btnDrawView(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel->kDrawTypewWin() && panel->kDrawTypewWin()->isVisible(); }, kWaitMs));
    QTest::mouseClick(panel->kDrawTypesView()->_btnWithIndexPath({QZKDrawItem::Segment, 0}),
                      Qt::LeftButton);
    ASSERT_EQ(chart->drawItems().size(), before + 1) << "the tool made no drawing";
    const QZKDrawItemPtr segment = chart->drawItems().last();
    const qsizetype first = chart->model().visibleBarFramesRange().location;
    const qsizetype count = chart->model().visibleBarFramesRange().length;
    ASSERT_GT(count, 20);
    const QString fromDate = chart->model().records()[first + count / 5].date;
    const QString toDate = chart->model().records()[first + count / 2].date;
    const auto barOf = [&](const QString &date) {
        const QList<KLineChartRecordEntity> &records = chart->model().records();
        for (qsizetype i = 0; i < records.size(); ++i)
            if (records[i].date == date)
                return i;
        return qsizetype(-1);
    };
    QWidget *window = root->mainWindowCtr()->window();
    // Where a bar stands in the window at this moment, at a share of the
    // price pane's height. Read again before every step: each step runs the
    // event loop, where a redraw or a relayout may move the bars.
    const auto inWindow = [&](const QString &date, double share) {
        const qsizetype bar = barOf(date);
        EXPECT_GE(bar, 0) << date.toStdString() << " is no longer on the chart";
        const double H = chart->model().priceFrame().height();
        const QPointF document = chart->drawLayer().toDocument(
            QPointF(chart->drawLayer().offsetAtIndex(bar), 24 + (H - 52) * share));
        const QPoint viewport = QPointF(document.x() - chart->model().contentOffset().x(),
                                        chart->model().viewSize().height() - document.y())
                                    .toPoint();
        return chart->viewport()->mapTo(window, viewport);
    };
    const auto from = [&] { return inWindow(fromDate, 0.3); };
    const auto to = [&] { return inWindow(toDate, 0.6); };
    QWindow *handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    QTest::mouseMove(handle, from() - QPoint(20, 0));
    QTest::mouseMove(handle, from());
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from());
    for (int i = 1; i <= 16; ++i) {
        const QPoint start = from();
        QTest::mouseMove(handle, start + (to() - start) * i / 16);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to());
    ASSERT_EQ(segment->spotsArray().size(), 2) << "the drag did not draw the segment";
    EXPECT_EQ(segment->spotsArray()[0].x, fromDate);
    EXPECT_EQ(segment->spotsArray()[1].x, toDate);
    const QList<QZKDrawSpot> drawn = segment->spotsArray();
    picture(QStringLiteral("d01-segment-dragged"));
    // Kept by the broker as soon as it is drawn.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !sandbox.broker.requests(SandboxChannel::Quote, SandboxKlineDraws::kSaveRequest)
                        .isEmpty();
        },
        kWaitMs))
        << "the drawing was not saved";

    quitAndStartAgain();
    if (HasFatalFailure())
        return;
    panel = openTencentDayK();
    ASSERT_NE(panel, nullptr);
    chart = panel->currentKlineView();
    QZKDrawItemPtr back;
    for (const QZKDrawItemPtr &item : chart->drawItems())
        if (item->drawType() == QZKDrawItem::Segment && item->spotsArray() == drawn)
            back = item;
    ASSERT_TRUE(back) << "the segment is gone after the restart (" << chart->drawItems().size()
                      << " drawings)";
    EXPECT_EQ(chart->drawItems().size(), before + 1);
    ASSERT_EQ(back->spotsCoords().size(), 2u);
    EXPECT_EQ(back->spotsCoords()[0].index, barOf(fromDate));
    EXPECT_EQ(back->spotsCoords()[1].index, barOf(toDate));
    picture(QStringLiteral("d02-segment-after-restart"));
}

} // namespace
} // namespace chart_drawing_walk
