// The intraday chart's cross-hair: the minute it lands on, the value at the
// pointer's height, where its labels and tips box go (headless), and the
// widget's enter, leave, switch and arrow-key behaviour under QTest input.

#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartCrossHair.h"
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "tests/charts/timeshare/TimeChartTestData.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/data/KLineCommon.h"
#include "common/QZPreferenceManager.h"
#include "uikit/QZLabel.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qz::QZTimeChartCrossHair;

namespace {

// 439 points wide: a 331-point price area, one point per Hong Kong slot.
constexpr int kWidth = 439;
constexpr int kHeight = 300;

KLineChartEntity hongKongDay(qint64 stockType = 0, const QString &yClose = QStringLiteral("10"), int minutes = 331)
{
    return qz::test::timeChartEntity(QStringLiteral("00700.HK"), 0, stockType, yClose,
                                     qz::test::swingingPrices(minutes, 10, 0.2), qz::test::swingingVolumes(minutes));
}

class CrossHairModel : public ::testing::Test
{
protected:
    void load(const KLineChartEntity &entity, bool fullCoordinate = false)
    {
        model.resize(QSizeF(kWidth, kHeight));
        model.setIsFullCoordinate(fullCoordinate);
        model.drawTimeChart(entity, true);
    }
    double left() const { return model.priceFrame().x(); }
    double right() const { return model.priceFrame().x() + model.priceFrame().width(); }
    double priceMiddle() const { return model.priceFrame().y() + model.priceFrame().height() / 2; }
    const QZTimeChartCrossHair::Horizontal &at(double x, double y)
    {
        cross.setPressPoint(QPointF(x, y));
        return cross.update(model);
    }

    qz::QZTimeChartModel model {[] { return QDate(2024, 1, 2); }};
    QZTimeChartCrossHair cross;
};

TEST_F(CrossHairModel, SelectsTheLastMinuteRightOfItsCentreAndClampsLeftOfTheArea)
{
    load(hongKongDay(0, QStringLiteral("10"), 200));
    const double lastCentre = left() + model.pointArray()->last().pricePoint.x() + 0.5 * model.volBarWidth();
    // Past the last minute, still inside the area, and beyond the area's right edge.
    for (double x : {lastCentre, lastCentre + 40, right() + 30}) {
        at(x, priceMiddle());
        ASSERT_TRUE(cross.selected()) << x;
        EXPECT_EQ(cross.vertical()->index, 199) << x;
        EXPECT_TRUE(cross.vertical()->hasRecord);
        EXPECT_EQ(cross.vertical()->dateText, QStringLiteral("12:19"));
    }
    EXPECT_DOUBLE_EQ(cross.pressPoint().x(), right());

    at(left() - 30, priceMiddle());
    EXPECT_DOUBLE_EQ(cross.pressPoint().x(), left());
    ASSERT_TRUE(cross.selected());
    EXPECT_EQ(cross.vertical()->index, 0);
    // The line stands on the slot's centre; the price dot half a line left of it.
    EXPECT_DOUBLE_EQ(cross.vertical()->line.x1(), left() + 0.5);
    EXPECT_DOUBLE_EQ(cross.vertical()->priceDot.x(), left() + 0.5 - 0.5 * model.lineWidth());
    EXPECT_DOUBLE_EQ(cross.vertical()->priceDot.y(),
                     model.priceFrame().y() + model.pointArray()->first().pricePoint.y());
    EXPECT_DOUBLE_EQ(cross.vertical()->line.y1(), model.volumeFrame().y());
    EXPECT_DOUBLE_EQ(cross.vertical()->line.y2(), model.priceFrame().y() + model.priceFrame().height());
}

TEST_F(CrossHairModel, EveryMinuteIsReachedByPointingAtItsSlot)
{
    load(hongKongDay());
    for (int i : {0, 1, 57, 150, 329, 330}) {
        at(left() + i + 0.5, priceMiddle());
        ASSERT_TRUE(cross.selected()) << i;
        EXPECT_EQ(cross.vertical()->index, i);
    }
}

TEST_F(CrossHairModel, TheVolumeAreaShowsTheVolumeAtThatHeightInBothLabels)
{
    load(hongKongDay());
    const QRectF vf = model.volumeFrame();
    const double y = vf.y() + (vf.height() - 12) * 0.75;
    const QZTimeChartCrossHair::Horizontal &h = at(left() + 20, y);
    const double expected =
        double(model.minVolume()) + double(model.maxVolume() - model.minVolume()) * 0.75;
    EXPECT_TRUE(h.inVolume);
    EXPECT_NEAR(h.value, expected, 1e-6);
    EXPECT_EQ(h.leftText, KLineCommon::changeValuePattern(expected, 3));
    EXPECT_EQ(h.rightText, h.leftText);

    // An index gives two decimals.
    model.setIsIndexPage(true);
    EXPECT_EQ(at(left() + 20, y).leftText, KLineCommon::changeValuePattern(expected, 2));
    // The bar tops map back to their volumes: the largest bar's top is the maximum.
    model.setIsIndexPage(false);
    EXPECT_NEAR(at(left() + 20, vf.y() + vf.height() - 12).value, double(model.maxVolume()), 1e-6);
}

TEST_F(CrossHairModel, ThePriceAreasMiddleReadsThePreviousCloseWhenCentred)
{
    load(hongKongDay(0, QStringLiteral("10.2")));
    const QZTimeChartCrossHair::Horizontal &h = at(left() + 100, priceMiddle());
    EXPECT_FALSE(h.inVolume);
    EXPECT_NEAR(h.value, 10.2, 1e-5);
    EXPECT_EQ(h.leftText, KLineCommon::floatPriceToString(h.value, 0, false));
    EXPECT_EQ(h.rightText, QStringLiteral("0.00%"));
    // A price point's height reads back its price.
    const auto &e = (*model.pointArray())[100];
    EXPECT_NEAR(at(left() + 100, model.priceFrame().y() + e.pricePoint.y()).value,
                model.timeChartEntity()->recordsOf<TimeChartRecordEntity>()->at(100).price.toDouble(), 1e-4);
    // The top of the mapped range is the maximum, and its change is signed.
    const QZTimeChartCrossHair::Horizontal &top =
        at(left() + 100, model.priceFrame().y() + model.priceFrame().height() - 18);
    EXPECT_NEAR(top.value, model.maxValue(), 1e-6);
    EXPECT_EQ(top.rightText, QString::asprintf("%.2f%%", (model.maxValue() - 10.2) / 10.2 * 100));
}

TEST_F(CrossHairModel, FullCoordinateMiddleIsTheRangesMiddleAndZeroCloseGivesNoChange)
{
    load(hongKongDay(), true);
    EXPECT_NEAR(at(left() + 10, priceMiddle()).value, (model.maxValue() + model.minValue()) / 2, 1e-9);

    load(hongKongDay(0, QStringLiteral("0")), true);
    const QZTimeChartCrossHair::Horizontal &h = at(left() + 10, priceMiddle() + 20);
    EXPECT_NE(h.value, 0);
    EXPECT_EQ(h.rightText, QStringLiteral("--"));
}

TEST_F(CrossHairModel, TheTipsBoxTakesTheCornerAwayFromThePointer)
{
    struct Case
    {
        qint64 stockType;
        double xFromLeft;
        bool boxLeft;
        double height;
    };
    const Case cases[] = {
        {0, 300, true, 146},  // right half: top left
        {0, 30, false, 146},  // left half: top right
        {1, 300, true, 126},  // an index is shorter
        {6, 30, false, 126},
    };
    for (const Case &c : cases) {
        load(hongKongDay(c.stockType));
        at(left() + c.xFromLeft, priceMiddle());
        const QRectF box = cross.vertical()->tipsFrame;
        EXPECT_DOUBLE_EQ(box.x(), c.boxLeft ? left() : right() - 120) << c.stockType << " " << c.xFromLeft;
        EXPECT_DOUBLE_EQ(box.width(), 120);
        EXPECT_DOUBLE_EQ(box.height(), c.height);
        // Its top is the price area's top.
        EXPECT_DOUBLE_EQ(box.y() + box.height(), model.priceFrame().y() + model.priceFrame().height());
    }
}

TEST_F(CrossHairModel, TheDateLabelStaysInsideThePriceAreasSpan)
{
    load(hongKongDay());
    for (double x : {left(), left() + 3, left() + 165, right() - 2, right()}) {
        at(x, priceMiddle());
        const QRectF date = cross.vertical()->dateFrame;
        EXPECT_GE(date.x(), left()) << x;
        EXPECT_LE(date.x() + date.width(), right()) << x;
        EXPECT_DOUBLE_EQ(date.y(), 0); // the 16-point time strip
        EXPECT_DOUBLE_EQ(date.height(), 16);
    }
    at(left() + 165, priceMiddle());
    EXPECT_DOUBLE_EQ(cross.vertical()->dateFrame.x(), left() + 165.5 - 25);
}

TEST_F(CrossHairModel, LabelsRideAtThePointersHeightInTheMargins)
{
    load(hongKongDay());
    const QZTimeChartCrossHair::Horizontal &h = at(left() + 10, 200);
    EXPECT_EQ(h.leftFrame, QRectF(0, 200 - 8.5, model.leftMargin(), 17));
    EXPECT_EQ(h.rightFrame, QRectF(right(), 200 - 8.5, model.rightMargin(), 17));
    EXPECT_EQ(h.line, QLineF(left(), 200, right(), 200));
}

TEST_F(CrossHairModel, WithoutMinutesOnlyTheHorizontalPartsFollow)
{
    KLineChartEntity empty = hongKongDay();
    empty.records = QList<TimeChartRecordEntity>();
    load(empty);
    const QZTimeChartCrossHair::Horizontal &h = at(left() + 40, priceMiddle() + 10);
    EXPECT_FALSE(cross.selected());
    EXPECT_FALSE(cross.vertical().has_value());
    EXPECT_EQ(h.line.y1(), priceMiddle() + 10);
    EXPECT_FALSE(h.leftText.isEmpty());
}

TEST_F(CrossHairModel, InsideCountsTheLowerAndLeftEdgesOnly)
{
    load(hongKongDay());
    const QRectF pf = model.priceFrame();
    const QRectF vf = model.volumeFrame();
    struct Case
    {
        QPointF point;
        bool inside;
    };
    const Case cases[] = {
        {{pf.x(), pf.y() + 5}, true},
        {{pf.x() - 0.01, pf.y() + 5}, false},
        {{pf.x() + pf.width(), pf.y() + 5}, false},
        {{pf.x() + 5, pf.y() + pf.height()}, false},
        {{pf.x() + 5, vf.y()}, true},
        {{pf.x() + 5, vf.y() - 0.01}, false}, // the time strip
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZTimeChartCrossHair::isInside(model, c.point), c.inside) << c.point.x() << "," << c.point.y();
}

TEST_F(CrossHairModel, HandlingEntersOnceUpdatesOnTheWayOutThenEnds)
{
    load(hongKongDay());
    // Idle: a move outside ends nothing.
    cross.setPressPoint(QPointF(5, 5));
    QZTimeChartCrossHair::Handling h = cross.handle(model);
    EXPECT_FALSE(h.begin || h.update || h.end);

    cross.setPressPoint(QPointF(left() + 5, priceMiddle()));
    h = cross.handle(model);
    EXPECT_TRUE(h.begin && h.update && !h.end);
    h = cross.handle(model);
    EXPECT_TRUE(!h.begin && h.update && !h.end);

    cross.setPressPoint(QPointF(5, priceMiddle()));
    h = cross.handle(model);
    EXPECT_TRUE(!h.begin && h.update && h.end);
    h = cross.handle(model);
    EXPECT_FALSE(h.begin || h.update || h.end);
}

// ---- The widget ------------------------------------------------------------------------

struct Recorder : QZTimeChartProtocol
{
    void timeChartBeginLongPressed(QZTimeChart *chart) override
    {
        calls.push_back("begin");
        (void)chart;
    }
    void timeChart(QZTimeChart *chart, const TimeChartRecordEntity &record, const QString &close) override
    {
        calls.push_back("change");
        last = record;
        yClose = close;
        xAtChange = chart->crossHair().pressPoint().x();
    }
    void timeChartEndLongPressed(QZTimeChart *chart) override
    {
        calls.push_back("end");
        partsAtEnd = chart->tipsView() != nullptr;
    }
    std::vector<std::string> calls;
    TimeChartRecordEntity last;
    QString yClose;
    double xAtChange = 0;
    bool partsAtEnd = true;
};

class CrossHairWidget : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        chart = std::make_unique<QZTimeChart>();
        chart->resize(kWidth, kHeight);
        chart->setDelegate(&recorder);
        chart->drawTimeChart(hongKongDay(), true, false);
        chart->move(40, 40);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        // Start in the corner, off the areas: a move to where the last test
        // left the pointer would not count as a move.
        move(QPoint(1, 1));
    }
    void TearDown() override
    {
        chart.reset();
        QZSetterFixture::TearDown();
    }
    const qz::QZTimeChartModel &model() const { return chart->model(); }
    // A point given in the chart's y-up measure, as Qt sees it.
    QPoint qt(double x, double y) const { return QPoint(qRound(x), qRound(kHeight - y)); }
    QPoint inPrice(double xFromLeft) const
    {
        const QRectF pf = model().priceFrame();
        return qt(pf.x() + xFromLeft, pf.y() + pf.height() / 2);
    }
    // Through the chart's window, as the platform delivers moves.
    void move(const QPoint &p) { QTest::mouseMove(chart->windowHandle(), p); }

    Recorder recorder;
    std::unique_ptr<QZTimeChart> chart;
};

TEST_F(CrossHairWidget, PointingPastTheLastMinuteSendsItsRecordToTheHostAndTheTipsBox)
{
    ASSERT_TRUE(chart->hasMouseTracking());
    ASSERT_TRUE(chart->showLines());
    // A morning of 200 minutes: the pointer well past its last one.
    chart->drawTimeChart(hongKongDay(0, QStringLiteral("10"), 200), true, false);
    move(inPrice(260));
    ASSERT_GE(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls.front(), "begin");
    EXPECT_EQ(recorder.calls.back(), "change");
    const TimeChartRecordEntity &last = model().timeChartEntity()->recordsOf<TimeChartRecordEntity>()->last();
    EXPECT_EQ(recorder.last.date, last.date);
    EXPECT_EQ(recorder.yClose, QStringLiteral("10"));
    ASSERT_NE(chart->tipsView(), nullptr);
    EXPECT_EQ(chart->tipsView()->lblTime()->text(), last.date);
    EXPECT_EQ(chart->movelineDateLab()->text(), last.date);
    // Right half: the box at the price area's top-left corner, 146 high.
    const QRectF pf = model().priceFrame();
    EXPECT_EQ(chart->tipsView()->geometry(), QRect(qRound(pf.x()), qRound(kHeight - pf.y() - pf.height()), 120, 146));
    // The labels sit in the margins at the pointer's height.
    EXPECT_EQ(chart->moveLineHorizonLLab()->geometry().left(), 0);
    EXPECT_EQ(chart->moveLineHorizonRLab()->geometry().left(), qRound(pf.x() + pf.width()));
    EXPECT_FALSE(chart->moveLineHorizonLLab()->lblText()->text().isEmpty());
    EXPECT_EQ(chart->moveLineHorizonRLab()->lblText()->text(), chart->crossHair().horizontal()->rightText);
    EXPECT_TRUE(chart->moveLineHorizonRLab()->lblText()->text().endsWith(QLatin1Char('%')));
}

TEST_F(CrossHairWidget, LeavingUpdatesOnceMoreThenRemovesThePartsAndEnds)
{
    move(inPrice(100));
    ASSERT_NE(chart->tipsView(), nullptr);
    recorder.calls.clear();
    // Into the left margin: the outside point is clamped and lands on the first minute.
    move(qt(10, model().priceFrame().y() + 40));
    ASSERT_EQ(recorder.calls, (std::vector<std::string> {"change", "end"}));
    EXPECT_EQ(recorder.last.date, QStringLiteral("09:00"));
    EXPECT_DOUBLE_EQ(recorder.xAtChange, model().priceFrame().x());
    EXPECT_FALSE(recorder.partsAtEnd);
    EXPECT_EQ(chart->tipsView(), nullptr);
    EXPECT_EQ(chart->moveLineHorizonLLab(), nullptr);
    EXPECT_EQ(chart->movelineDateLab(), nullptr);
    EXPECT_FALSE(chart->crossLinesShown());
    // Further moves outside send nothing; coming back begins again.
    recorder.calls.clear();
    move(qt(12, 100));
    EXPECT_TRUE(recorder.calls.empty());
    move(inPrice(50));
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.front(), "begin");
    EXPECT_NE(chart->tipsView(), nullptr);
}

TEST_F(CrossHairWidget, LeavingTheWidgetEndsTheCrossHair)
{
    move(inPrice(100));
    recorder.calls.clear();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(chart.get(), &leave);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.back(), "end");
    EXPECT_EQ(chart->tipsView(), nullptr);
}

// Past a morning's last minute the pointer stands over the tips box, which
// the line keeps in the other half: the chart still takes the pointer's
// moves there, and going from there onto a neighbour drops the parts (the
// chart dropping a part the pointer was over ended the program).
TEST_F(CrossHairWidget, OverThePartsThePointerStillMovesTheChartAndLeavesItForANeighbour)
{
    QWidget host;
    host.resize(kWidth + 100, kHeight);
    QZTimeChart *inHost = chart.release();
    inHost->setParent(&host);
    inHost->move(0, 0);
    QWidget neighbour(&host);
    neighbour.setGeometry(kWidth, 0, 100, kHeight);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    inHost->drawTimeChart(hongKongDay(0, QStringLiteral("10"), 100), true, false);
    auto moveTo = [&host](QPoint p) { QTest::mouseMove(host.windowHandle(), p); };
    moveTo(QPoint(kWidth + 50, 100));

    const QRectF pf = inHost->model().priceFrame();
    moveTo(QPoint(qRound(pf.x() + 50), qRound(kHeight - pf.y() - pf.height() / 2)));
    ASSERT_NE(inHost->tipsView(), nullptr);
    const QRect box = inHost->tipsView()->geometry();
    ASSERT_GT(box.left(), qRound(pf.x() + pf.width() / 2)) << "the box stands in the right half";
    for (const QPoint &p : {box.center(), box.center() + QPoint(0, 30)}) {
        moveTo(p);
        EXPECT_EQ(QApplication::widgetAt(host.mapToGlobal(p)), inHost);
        EXPECT_DOUBLE_EQ(inHost->crossHair().pressPoint().y(), kHeight - p.y());
        EXPECT_EQ(inHost->tipsView()->geometry(), box);
    }
    recorder.calls.clear();
    moveTo(QPoint(kWidth + 50, box.center().y()));
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.back(), "end");
    EXPECT_EQ(inHost->tipsView(), nullptr);
    EXPECT_EQ(inHost->moveLineHorizonRLab(), nullptr);
}

TEST_F(CrossHairWidget, SwitchingOffRemovesThePartsWithoutAnEndCall)
{
    move(inPrice(100));
    ASSERT_NE(chart->tipsView(), nullptr);
    recorder.calls.clear();
    chart->updateTipsLine(false);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(chart->tipsView(), nullptr);
    EXPECT_EQ(chart->moveLineHorizonRLab(), nullptr);
    EXPECT_FALSE(chart->crossLinesShown());
    // Off: moves and keys are ignored.
    move(inPrice(120));
    chart->rightKeyDown();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(chart->tipsView(), nullptr);
    // On again: the parts come back for the last pointer position.
    chart->updateTipsLine(true);
    ASSERT_NE(chart->tipsView(), nullptr);
    EXPECT_EQ(recorder.calls.back(), "change");
    EXPECT_EQ(recorder.last.date, model().timeChartEntity()->recordsOf<TimeChartRecordEntity>()->at(120).date);
}

TEST_F(CrossHairWidget, ThePreferenceDecidesWhetherANewChartFollowsThePointer)
{
    QZPreferenceManager::setPreferenceValue(false, "QZShowCrossCurveLine");
    QZTimeChart off;
    off.resize(kWidth, kHeight);
    off.drawTimeChart(hongKongDay(), true, false);
    off.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&off));
    EXPECT_FALSE(off.showLines());
    QTest::mouseMove(off.windowHandle(), inPrice(100));
    EXPECT_EQ(off.tipsView(), nullptr);
    QZPreferenceManager::removePreferenceValueByKey("QZShowCrossCurveLine");
}

TEST_F(CrossHairWidget, TheRightArrowStepsOneMinuteAndStopsAtTheLast)
{
    ASSERT_DOUBLE_EQ(model().volBarWidth(), 1.0);
    move(inPrice(100.2));
    ASSERT_EQ(chart->crossHair().vertical()->index, 100);
    chart->rightKeyDown();
    EXPECT_EQ(chart->crossHair().vertical()->index, 101);
    EXPECT_EQ(recorder.last.date, model().timeChartEntity()->recordsOf<TimeChartRecordEntity>()->at(101).date);
    chart->leftKeyDown();
    chart->leftKeyDown();
    EXPECT_EQ(chart->crossHair().vertical()->index, 99);

    move(inPrice(329.2));
    chart->rightKeyDown();
    EXPECT_EQ(chart->crossHair().vertical()->index, 330);
    chart->rightKeyDown();
    chart->rightKeyDown();
    EXPECT_EQ(chart->crossHair().vertical()->index, 330);
    EXPECT_DOUBLE_EQ(chart->crossHair().pressPoint().x(), model().priceFrame().x() + model().priceFrame().width());
}

TEST_F(CrossHairWidget, AReloadPlacesThePartsAgainForTheNewData)
{
    move(inPrice(330.2));
    ASSERT_NE(chart->tipsView(), nullptr);
    const QString before = chart->tipsView()->lblPrice()->text();
    auto *minutes = chart->mutableTimeChartEntity()->recordsOf<TimeChartRecordEntity>();
    minutes->last().price = QStringLiteral("10.150");
    chart->reloadData();
    QImage image(chart->size(), QImage::Format_ARGB32);
    chart->render(&image);
    EXPECT_NE(chart->tipsView()->lblPrice()->text(), before);
    EXPECT_EQ(recorder.last.price, QStringLiteral("10.150"));
}

// The pointer resting while the chart turns to another kind of security (an
// arrow key on the list): the tips box is that kind's, its rows titled and
// its prices written for it (an index kept a stock's 3 decimals and row of
// 成交量, a warrant then an index's 2 decimals).
TEST_F(CrossHairWidget, AChartTurnedToAnotherKindUnderTheRestingPointerGetsThatKindsTipsBox)
{
    move(inPrice(100));
    ASSERT_NE(chart->tipsView(), nullptr);
    const auto redraw = [this](const KLineChartEntity &entity) {
        chart->drawTimeChart(entity, true, false);
        QImage image(chart->size(), QImage::Format_ARGB32);
        chart->render(&image);
    };
    redraw(qz::test::timeChartEntity(QStringLiteral("HSI.HK"), 0, 6, QStringLiteral("17047.39"),
                                     qz::test::swingingPrices(331, 17047.39, 20),
                                     qz::test::swingingVolumes(331)));
    QZTimeChartTipsView *tips = chart->tipsView();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->stockType(), 6);
    EXPECT_EQ(tips->titleLabel(qz::QZTimeChartTipsModel::Volume)->text(), QStringLiteral("成交额"));
    EXPECT_TRUE(tips->valueLabel(qz::QZTimeChartTipsModel::TradeAmount)->isHidden());
    const QString indexPrice = tips->lblPrice()->text();
    EXPECT_EQ(indexPrice.size() - indexPrice.indexOf(QLatin1Char('.')) - 1, 2)
        << indexPrice.toStdString();

    redraw(qz::test::timeChartEntity(QStringLiteral("55555.HK"), 0, 3, QStringLiteral("0.085"),
                                     QList<double>(331, 0.081), qz::test::swingingVolumes(331)));
    tips = chart->tipsView();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->lblPrice()->text(), QStringLiteral("0.081"));
    EXPECT_EQ(tips->titleLabel(qz::QZTimeChartTipsModel::Volume)->text(), QStringLiteral("成交量"));
}

// While the cross-hair follows, a move repaints over a kept picture of the
// chart; new minutes and a skin switch must still reach the screen. The volume
// area (bars, grid and the vertical line only) is compared with a chart that
// had the new minutes from the start and the same pointer.
TEST_F(CrossHairWidget, WhileFollowingNewMinutesAndASkinSwitchStillShow)
{
    const QRectF vf = model().volumeFrame();
    const QRect volume(qRound(vf.x()), qRound(kHeight - vf.y() - vf.height()), qRound(vf.width()),
                       qRound(vf.height()));
    const QPoint p = inPrice(80);
    // The hover pass reads the cursor: over the chart being painted.
    auto volumeOf = [&](QZTimeChart &c) {
        QCursor::setPos(c.mapToGlobal(p));
        QImage image(c.size(), QImage::Format_ARGB32);
        c.render(&image);
        EXPECT_TRUE(c.crossLinesShown());
        return image.copy(volume);
    };
    auto freshChart = [&](const KLineChartEntity &day) {
        auto fresh = std::make_unique<QZTimeChart>();
        fresh->resize(kWidth, kHeight);
        fresh->drawTimeChart(day, true, false);
        fresh->move(60 + kWidth, 40);
        fresh->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fresh.get()));
        QTest::mouseMove(fresh->windowHandle(), QPoint(1, 1));
        QTest::mouseMove(fresh->windowHandle(), p);
        return fresh;
    };

    move(p);
    const QImage before = volumeOf(*chart);

    const KLineChartEntity morning = hongKongDay(0, QStringLiteral("10"), 120);
    chart->drawTimeChart(morning, true, false);
    move(p + QPoint(1, 0));
    move(p);
    const QImage afterData = volumeOf(*chart);
    EXPECT_NE(afterData, before);
    EXPECT_EQ(afterData, volumeOf(*freshChart(morning)));

    // The grid and bar colours are the skin's, read when painting.
    applySkin(1);
    move(p + QPoint(1, 0));
    move(p);
    EXPECT_NE(volumeOf(*chart), afterData);
}

TEST_F(CrossHairWidget, TheDashedLinesAndDotsArePaintedOnlyWhileFollowing)
{
    // Low in the price area, below the tips box.
    const QPoint p = qt(model().priceFrame().x() + 200.5, model().priceFrame().y() + 25);
    // The hover pass reads the cursor.
    QCursor::setPos(chart->mapToGlobal(p));
    QCoreApplication::processEvents();
    move(p);
    QImage image(chart->size(), QImage::Format_ARGB32);
    chart->render(&image);
    ASSERT_TRUE(chart->crossLinesShown());

    // The cursor off the view: the next pass hides every part.
    QCursor::setPos(chart->mapToGlobal(QPoint(-50, -50)));
    QImage without(chart->size(), QImage::Format_ARGB32);
    chart->render(&without);
    EXPECT_FALSE(chart->crossLinesShown());
    ASSERT_NE(chart->tipsView(), nullptr);
    EXPECT_TRUE(chart->tipsView()->isHidden());
    EXPECT_TRUE(chart->movelineDateLab()->isHidden());
    EXPECT_TRUE(chart->moveLineHorizonLLab()->isHidden());

    // The horizontal line is dashed, 6 on and 6 off, along the pointer's row.
    int inked = 0;
    int runs = 0;
    bool previous = false;
    const int x0 = int(model().priceFrame().x());
    for (int x = x0; x < x0 + 120; ++x) {
        const bool ink = image.pixel(x, p.y()) != without.pixel(x, p.y());
        inked += ink;
        runs += ink && !previous;
        previous = ink;
    }
    EXPECT_GE(inked, 50);
    EXPECT_LE(inked, 70);
    EXPECT_GE(runs, 9);
}

} // namespace
