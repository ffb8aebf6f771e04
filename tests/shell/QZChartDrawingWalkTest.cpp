// The trader's walk through the drawing tools across a restart: a segment
// drawn by a drag of the pointer on 00700.HK's day K-line, the program quit
// with the broker still running and started again against it, and the
// segment is back on the same bars at the same prices.

#include "tests/shell/TraderWalkFixture.h"

#include "charts/drawing/QZKDrawItem.h"
#include "charts/drawing/QZKDrawTextView.h"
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
#include <QGuiApplication>
#include <QStyleHints>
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

    KlineTimeChartSwitchView *signedInOnTencentDayK()
    {
        signIn();
        return HasFatalFailure() ? nullptr : openTencentDayK();
    }

    // The palette's tool of a kind, picked: the drawing it starts, or null.
    QZKDrawItemPtr pickTool(KlineTimeChartSwitchView *panel, qint64 kind)
    {
        QZKlineChart *chart = panel->currentKlineView();
        const qsizetype before = chart->drawItems().size();
        QTest::mouseClick(panel->btnDrawView(), Qt::LeftButton);
        const bool shown = QTest::qWaitFor(
            [&] { return panel->kDrawTypewWin() && panel->kDrawTypewWin()->isVisible(); }, kWaitMs);
        EXPECT_TRUE(shown) << "no palette";
        if (!shown)
            return nullptr;
        QTest::mouseClick(panel->kDrawTypesView()->_btnWithIndexPath({kind, 0}), Qt::LeftButton);
        EXPECT_EQ(chart->drawItems().size(), before + 1) << "the tool made no drawing";
        return chart->drawItems().size() == before + 1 ? chart->drawItems().last() : nullptr;
    }

    // Where a point of the drawings' measure stands in the window at this
    // moment: read again before every step, as a redraw may move the bars.
    static QPoint inWindow(QZKlineChart *chart, QWidget *window, QPointF drawPoint)
    {
        const QPointF document = chart->drawLayer().toDocument(drawPoint);
        const QPoint viewport = QPointF(document.x() - chart->model().contentOffset().x(),
                                        chart->model().viewSize().height() - document.y())
                                    .toPoint();
        return chart->viewport()->mapTo(window, viewport);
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
    KlineTimeChartSwitchView *panel = signedInOnTencentDayK();
    ASSERT_NE(panel, nullptr);
    QZKlineChart *chart = panel->currentKlineView();
    const qsizetype before = chart->drawItems().size();

    // The palette's segment tool, then one drag across the chart.
    const QZKDrawItemPtr segment = pickTool(panel, QZKDrawItem::Segment);
    ASSERT_TRUE(segment);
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
    // Where a bar stands in the window, at a share of the price pane's height.
    const auto barInWindow = [&](const QString &date, double share) {
        const qsizetype bar = barOf(date);
        EXPECT_GE(bar, 0) << date.toStdString() << " is no longer on the chart";
        const double H = chart->model().priceFrame().height();
        return inWindow(chart, window,
                        QPointF(chart->drawLayer().offsetAtIndex(bar), 24 + (H - 52) * share));
    };
    const auto from = [&] { return barInWindow(fromDate, 0.3); };
    const auto to = [&] { return barInWindow(toDate, 0.6); };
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

// A double click is the note's or the chart's, never both: on the note it
// opens the note's field and leaves the cross-hair as it was; beside the
// bars, where nothing takes it, it toggles the cross-hair.
TEST_F(QZChartDrawingWalkTest, ADoubleClickOnANoteEditsItAndLeavesTheCrossHairAsItWas)
{
    KlineTimeChartSwitchView *panel = signedInOnTencentDayK();
    ASSERT_NE(panel, nullptr);
    QZKlineChart *chart = panel->currentKlineView();
    const QZKDrawItemPtr note = pickTool(panel, QZKDrawItem::Text);
    ASSERT_TRUE(note);

    QWidget *window = root->mainWindowCtr()->window();
    QWindow *handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    const qsizetype first = chart->model().visibleBarFramesRange().location;
    const qsizetype count = chart->model().visibleBarFramesRange().length;
    ASSERT_GT(count, 20);
    const double H = chart->model().priceFrame().height();
    const QPoint place =
        inWindow(chart, window,
                 QPointF(chart->drawLayer().offsetAtIndex(first + count / 3), 24 + (H - 52) * 0.5));
    QTest::mouseMove(handle, place);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, place);
    // The chart makes its drawings' views again as it likes: asked each time.
    const auto noteView = [&] {
        return dynamic_cast<QZKDrawTextView *>(chart->drawLayer().viewOf(note));
    };
    ASSERT_TRUE(noteView() && !noteView()->isDrawing()) << "the click did not place the note";
    // Away from the press, so the next click is a double click of its own.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);

    const auto crossHair = [] {
        return QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZShowCrossCurveLine"))
            .toBool();
    };
    const bool shown = crossHair();
    ASSERT_EQ(note->spotsCoords().size(), 1u);
    const QPointF anchor(note->spotsCoords()[0].x, note->spotsCoords()[0].y);
    ASSERT_TRUE(noteView());
    const QPoint inBox = inWindow(chart, window, noteView()->tipsFrameWithPoint(anchor).center());
    QTest::mouseMove(handle, inBox);
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inBox);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return noteView() && noteView()->txtTips() && noteView()->txtTips()->isVisible(); },
        kWaitMs))
        << "the double click did not open the note's field";
    EXPECT_EQ(crossHair(), shown) << "the note's double click toggled the cross-hair";
    picture(QStringLiteral("d03-note-double-clicked"));

    // Beside the bars: high above the highest one, where no drawing is.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    const QPoint beside = inWindow(
        chart, window, QPointF(chart->drawLayer().offsetAtIndex(first + count * 3 / 4), H - 6));
    QTest::mouseMove(handle, beside);
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return crossHair() != shown; }, kWaitMs))
        << "a double click beside the bars left the cross-hair";
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return crossHair() == shown; }, kWaitMs))
        << "a second double click beside the bars did not toggle it back";
}

} // namespace
} // namespace chart_drawing_walk
