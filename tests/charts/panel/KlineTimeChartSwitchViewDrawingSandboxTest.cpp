// The chart panel's drawing tools against the sandbox broker: the palette
// window and its tools, drawings saved with request 90 as they change and
// when the chart is left, loaded with 87 for their own security and chart
// only, deleted with 89 by server id, and a refused save kept on the chart
// with a tip.

#include "tests/charts/panel/PanelSandboxFixture.h"
#include "tests/support/QZTestMember.h"

#include "charts/drawing/QZKDrawItem.h"
#include "charts/drawing/QZKDrawTypesView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "sandbox/SandboxKlineDraws.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRequestRecord.h"
#include "uikit/QZLabel.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

namespace panel_test {
namespace {

const QString kDrawingMember = QStringLiteral("QZ80000001");
const QString kDrawingSid = QStringLiteral("sid-drawings");

// What the sandbox holds for 00700.HK's day K-line, without the server ids.
std::vector<std::string> storedDayDrawings(SandboxBroker &broker)
{
    std::vector<std::string> forms;
    for (KlineDraw draw : SandboxKlineDraws::of(&broker)->draws(
             kDrawingMember, QStringLiteral("00700.HK"), QStringLiteral("10000"), 3)) {
        draw.set_id(0);
        forms.push_back(draw.SerializeAsString());
    }
    return forms;
}

std::string withoutId(const QZKDrawItemPtr &item)
{
    KlineDraw draw = item->kLineDrawObj();
    draw.set_id(0);
    return draw.SerializeAsString();
}

class PanelDrawingsFixture : public PanelSandboxFixture
{
protected:
    void SetUp() override
    {
        PanelSandboxFixture::SetUp();
        if (HasFatalFailure())
            return;
        qz::test::TestMember::installed().sid = kDrawingSid;
        ASSERT_TRUE(SandboxMembers::of(&sandbox.broker)->openSession(kDrawingMember, kDrawingSid));
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->setSupportKDraw(true);
        panel->resize(1000, 600);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    QZKlineChart *chart() const { return panel->currentKlineView(); }

    bool dayKWithDrawingsLoaded(const QString &code = QStringLiteral("00700.HK"))
    {
        return openDayK(code) && waitFor([&] { return panel->drawOwner().loaded; });
    }
    bool tabWithDrawingsLoaded(int tab, qsizetype bars)
    {
        QTest::mouseClick(panel->tabMenu()->buttonWithIndex(tab), Qt::LeftButton);
        return waitFor([&] { return chartBars() == bars && panel->drawOwner().loaded; });
    }

    // The viewport point of bar i at the height y of the drawings' measure.
    QPoint atBar(qsizetype i, double y) const
    {
        const qz::QZKlineDrawLayer &layer = chart()->drawLayer();
        const QPointF document = layer.toDocument(QPointF(layer.offsetAtIndex(i), y));
        return QPointF(document.x() - chart()->model().contentOffset().x(),
                       chart()->model().viewSize().height() - document.y())
            .toPoint();
    }
    void clickChart(QPoint at)
    {
        QTest::mousePress(chart()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(chart()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // A segment drawn from the palette over two bars of the chart shown.
    QZKDrawItemPtr drawSegment(qsizetype from, qsizetype to)
    {
        panel->btnDrawingAction();
        panel->kDrawTypesView()->selectType({1, 0}, false);
        panel->kDrawTypesDidClick(panel->kDrawTypesView(), 1, 0);
        clickChart(atBar(from, 120));
        clickChart(atBar(to, 180));
        return chart()->drawItems().isEmpty() ? nullptr : chart()->drawItems().last();
    }

    QList<KlineDraw> savedLists(qsizetype *count = nullptr)
    {
        QList<KlineDraw> last;
        const auto saves = sandbox.broker.requests(SandboxChannel::Quote, SandboxKlineDraws::kSaveRequest);
        if (count)
            *count = saves.size();
        if (saves.isEmpty())
            return last;
        MemberSaveKlineDrawRequest save;
        EXPECT_TRUE(saves.last().envelope->payload().UnpackTo(&save));
        for (const KlineDraw &draw : save.klinelist())
            last.append(draw);
        return last;
    }
};

TEST_F(PanelDrawingsFixture, ThePaletteWindowTogglesInPlaceAndItsToolsMakeDrawings)
{
    ASSERT_TRUE(dayKWithDrawingsLoaded());
    panel->btnDrawingAction();
    QWidget *win = panel->kDrawTypewWin();
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("画线工具"));
    EXPECT_EQ(win->size(), QSize(230, 95));
    // Inside the chart, under the tool bar and left of the price axis: not
    // beside the panel, where the page shows its quote header.
    const QWidget *view = chart()->viewport();
    const QRect chartArea(
        view->mapToGlobal(QPoint()),
        QSize(view->width() - int(chart()->model().rightMargin()), view->height()));
    EXPECT_TRUE(chartArea.contains(win->geometry()))
        << win->geometry().x() << "," << win->geometry().y() << " in " << chartArea.x() << ","
        << chartArea.y() << " " << chartArea.width() << "x" << chartArea.height();
    const QPoint place = win->pos();
    panel->btnDrawingAction();
    EXPECT_FALSE(win->isVisible());
    panel->btnDrawingAction();
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->pos(), place);

    // The select tool makes nothing and clears the palette.
    panel->kDrawTypesDidClick(panel->kDrawTypesView(), 0, 0);
    EXPECT_TRUE(chart()->drawItems().isEmpty());
    EXPECT_FALSE(panel->kDrawTypesView()->indexPath());

    const QZKDrawItemPtr segment = drawSegment(380, 395);
    ASSERT_TRUE(segment);
    EXPECT_EQ(chart()->drawItems().size(), 1);
    EXPECT_EQ(segment->drawType(), 1);
    EXPECT_EQ(segment->techIdxType(), 16);
    EXPECT_EQ(segment->chartType(), 2);
    EXPECT_EQ(segment->stockCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(segment->spotsArray().size(), 2);
    // Its end cleared the palette's selection.
    EXPECT_FALSE(panel->kDrawTypesView()->indexPath());
}

TEST_F(PanelDrawingsFixture, ASegmentComesBackOnItsOwnChartAfterASwitchOfSecurityAndNotOnTheWeekChart)
{
    ASSERT_TRUE(dayKWithDrawingsLoaded());
    const QZKDrawItemPtr segment = drawSegment(380, 395);
    ASSERT_TRUE(segment);
    const QList<QZKDrawSpot> spots = segment->spotsArray();

    // Another security: the day drawings are saved under 00700.HK.
    ASSERT_TRUE(dayKWithDrawingsLoaded(QStringLiteral("00005.HK")));
    ASSERT_TRUE(waitFor([&] {
        return SandboxKlineDraws::of(&sandbox.broker)
                   ->draws(kDrawingMember, QStringLiteral("00700.HK"), QStringLiteral("10000"), 3)
                   .size() == 1;
    }));
    EXPECT_TRUE(chart()->drawItems().isEmpty());
    const QList<KlineDraw> saved = savedLists();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].klinetype(), 3);
    EXPECT_EQ(saved[0].indextype(), 1);

    ASSERT_TRUE(dayKWithDrawingsLoaded(QStringLiteral("00700.HK")));
    ASSERT_EQ(chart()->drawItems().size(), 1);
    const QZKDrawItemPtr back = chart()->drawItems().first();
    EXPECT_EQ(back->drawType(), 1);
    EXPECT_EQ(back->spotsArray(), spots);
    EXPECT_NE(back->pId(), 0);
    // The same bar and price, so the same place.
    ASSERT_EQ(back->spotsCoords().size(), 2u);
    EXPECT_EQ(back->spotsCoords()[0].index, 380);
    EXPECT_EQ(back->spotsCoords()[1].index, 395);

    ASSERT_TRUE(tabWithDrawingsLoaded(3, chartBars()) || waitFor([&] { return panel->drawOwner().loaded; }));
    EXPECT_EQ(panel->model().chartViewType(), 3);
    EXPECT_TRUE(chart()->drawItems().isEmpty());
}

TEST_F(PanelDrawingsFixture, LeavingTheDayTabSavesEveryDayDrawingAndDeleteSendsOnlyStoredIds)
{
    ASSERT_TRUE(dayKWithDrawingsLoaded());
    ASSERT_TRUE(drawSegment(380, 390));
    ASSERT_TRUE(drawSegment(385, 395));
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(3), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return SandboxKlineDraws::of(&sandbox.broker)
                   ->draws(kDrawingMember, QStringLiteral("00700.HK"), QStringLiteral("10000"), 3)
                   .size() == 2;
    }));
    EXPECT_EQ(savedLists().size(), 2);

    // Back on the day tab: two stored drawings, one new one.
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return panel->drawOwner().loaded && chart()->drawItems().size() == 2; }));
    const QZKDrawItemPtr stored = chart()->drawItems().first();
    const QZKDrawItemPtr fresh = drawSegment(370, 375);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->pId(), 0);
    for (const QZKDrawItemPtr &item : {stored, fresh}) {
        item->setSelected(true);
        chart()->drawLayer()._drawDrawView();
        chart()->deleteDrawView();
    }
    ASSERT_EQ(chart()->drawItems().size(), 1);
    // The new one was stored as it was drawn: it goes from the server too,
    // by its id once that is known.
    const std::vector<std::string> left{withoutId(chart()->drawItems().first())};
    ASSERT_TRUE(waitFor([&] { return storedDayDrawings(sandbox.broker) == left; }));
    const auto deletes = sandbox.broker.requests(SandboxChannel::Quote, SandboxKlineDraws::kDeleteRequest);
    ASSERT_EQ(deletes.size(), 2);
    MemberDeleteKlineDrawRequest asked;
    ASSERT_TRUE(deletes[0].envelope->payload().UnpackTo(&asked));
    ASSERT_EQ(asked.id_size(), 1);
    EXPECT_EQ(asked.id(0), stored->pId());
}

TEST_F(PanelDrawingsFixture, AnAnswerForTheDayChartArrivingAfterASwitchToWeekIsDropped)
{
    ASSERT_TRUE(dayKWithDrawingsLoaded());
    ASSERT_TRUE(drawSegment(380, 395));
    panel->saveData();
    ASSERT_TRUE(waitFor([&] {
        return SandboxKlineDraws::of(&sandbox.broker)
                   ->draws(kDrawingMember, QStringLiteral("00700.HK"), QStringLiteral("10000"), 3)
                   .size() == 1;
    }));
    // The day chart's query answers late; the week chart's comes at once.
    SandboxFaults held = sandbox.broker.faults(SandboxChannel::Quote);
    held.heldRequest = SandboxKlineDraws::kQueryRequest;
    held.holdMs = 5000;
    sandbox.broker.setFaults(SandboxChannel::Quote, held);
    const qsizetype queriesBefore =
        sandbox.broker.requests(SandboxChannel::Quote, SandboxKlineDraws::kQueryRequest).size();
    open(QStringLiteral("00005.HK"));
    open(QStringLiteral("00700.HK"));
    ASSERT_TRUE(waitFor([&] {
        return sandbox.broker.requests(SandboxChannel::Quote, SandboxKlineDraws::kQueryRequest).size() >
                   queriesBefore &&
               panel->drawOwner().code == QStringLiteral("00700.HK");
    }));
    EXPECT_FALSE(panel->drawOwner().loaded);
    held.heldRequest.reset();
    sandbox.broker.setFaults(SandboxChannel::Quote, held);
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(3), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return panel->model().chartViewType() == 3 && panel->drawOwner().loaded; }));
    m_scheduler.advance(6000);
    // The held answer went out.
    ASSERT_TRUE(waitFor([&] {
        return sandbox.broker.requests(SandboxChannel::Quote, SandboxKlineDraws::kQueryRequest)
                   .at(queriesBefore)
                   .responseCode != -1;
    }));
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    // The day chart's answer came and went: the week chart shows none of it.
    EXPECT_TRUE(chart()->drawItems().isEmpty());
    EXPECT_EQ(panel->drawOwner().chartType, 3);
}

// Nothing waits for a switch of security or chart: a drawing is stored when
// it is made, moved, restyled or deleted, so a quit (the panel destroyed
// with the broker still running) loses none of it.
TEST_F(PanelDrawingsFixture, EveryChangeOfADrawingIsStoredAtOnce)
{
    ASSERT_TRUE(dayKWithDrawingsLoaded());
    const QZKDrawItemPtr segment = drawSegment(380, 395);
    ASSERT_TRUE(segment);
    ASSERT_TRUE(waitFor(
        [&] { return storedDayDrawings(sandbox.broker) == std::vector{withoutId(segment)}; }));
    ASSERT_TRUE(waitFor([&] { return segment->pId() != 0; }));

    // Its first end dragged to another bar and price.
    const std::string before = withoutId(segment);
    const QPoint from = atBar(380, 120);
    const QPoint to = atBar(372, 150);
    QTest::mousePress(chart()->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), chart()->viewport()->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart()->viewport(), &move);
    QTest::mouseRelease(chart()->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_NE(withoutId(segment), before);
    ASSERT_TRUE(waitFor(
        [&] { return storedDayDrawings(sandbox.broker) == std::vector{withoutId(segment)}; }));

    // A new colour from the edit window.
    segment->setSelected(true);
    segment->setColor(QStringLiteral("00FF00"));
    chart()->kDrawEditWcClickColor(nullptr, QColor(Qt::green));
    ASSERT_TRUE(waitFor(
        [&] { return storedDayDrawings(sandbox.broker) == std::vector{withoutId(segment)}; }));

    // Deleted: gone from the server as well.
    chart()->drawLayer()._drawDrawView();
    chart()->deleteDrawView();
    ASSERT_TRUE(chart()->drawItems().isEmpty());
    ASSERT_TRUE(waitFor([&] { return storedDayDrawings(sandbox.broker).empty(); }));

    // Drawn and deleted at once, before the server's id of it came back.
    const auto deletes = [&] {
        return sandbox.broker.requests(SandboxChannel::Quote, SandboxKlineDraws::kDeleteRequest)
            .size();
    };
    const qsizetype deletesBefore = deletes();
    ASSERT_TRUE(drawSegment(385, 390));
    chart()->drawItems().last()->setSelected(true);
    chart()->drawLayer()._drawDrawView();
    chart()->deleteDrawView();
    ASSERT_TRUE(waitFor([&] {
        return deletes() == deletesBefore + 1 && storedDayDrawings(sandbox.broker).empty();
    }));

    // Drawn, then the program quits: the panel goes without saving its state.
    const QZKDrawItemPtr last = drawSegment(360, 370);
    ASSERT_TRUE(last);
    const std::string kept = withoutId(last);
    panel.reset();
    EXPECT_TRUE(waitFor([&] { return storedDayDrawings(sandbox.broker) == std::vector{kept}; }));
}

TEST_F(PanelDrawingsFixture, ARefusedSaveShowsTheTipAndKeepsTheDrawings)
{
    ASSERT_TRUE(dayKWithDrawingsLoaded());
    ASSERT_TRUE(drawSegment(380, 395));
    SandboxKlineDraws::of(&sandbox.broker)->setRefusesChanges(true);
    panel->saveData();
    ASSERT_TRUE(waitFor([&] { return panel->drawTipLabel() && panel->drawTipLabel()->isVisible(); }));
    EXPECT_EQ(panel->drawTipLabel()->text(), QStringLiteral("画线保存失败"));
    EXPECT_EQ(chart()->drawItems().size(), 1);
    // A refusal by code is told the same way.
    SandboxKlineDraws::of(&sandbox.broker)->setRefusesChanges(false);
    panel->drawTipLabel()->hide();
    SandboxFaults refused = sandbox.broker.faults(SandboxChannel::Quote);
    refused.nextRequestCode = 10400;
    sandbox.broker.setFaults(SandboxChannel::Quote, refused);
    panel->saveData();
    ASSERT_TRUE(waitFor([&] { return panel->drawTipLabel()->isVisible(); }));
    EXPECT_EQ(chart()->drawItems().size(), 1);
}

} // namespace
} // namespace panel_test
