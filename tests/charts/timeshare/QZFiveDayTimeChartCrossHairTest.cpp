// The five-day chart's cross-hair: the minute a pointer lands on across the
// days, the value at its height and where its parts go (headless), and the
// widget's begin, change and end calls, arrow keys and switch under QTest.

#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZFiveDayTimeChartCrossHair.h"
#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "tests/charts/timeshare/FiveDayTestData.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/data/KLineCommon.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qz::QZFiveDayTimeChartCrossHair;
using qz::QZFiveDayTimeChartModel;
using qz::test::fiveDayDay;
using qz::test::fiveDayEntity;

namespace fiveday_crosshair {

// Checks the cross-hair at two levels with the same synthetic five days. The headless tests load a
// model, place a pointer and read the vertical and horizontal parts that the cross-hair computes
// from them. The widget tests send real mouse moves to a shown chart and follow the calls its
// delegate gets, along with the labels and tips box it puts up. The size is chosen so that offsets
// in the price box can be read as slots: with 83 slots a day, offset 300 is day 3, minute 51,
// since 300 - 3 * 83 = 51.
constexpr int kWidth = 523; // one point per Hong Kong slot
// Also the base for turning coordinates over: the model's y grows upwards from the bottom, the
// widget's downwards from the top.
constexpr int kHeight = 300;

// Five Hong Kong days, the last one n minutes long.
KLineChartEntity hongKongDays(qint64 stockType = 0, int lastDay = 83, const QString &yClose = "10")
{
    // Prices run from 10.00 to 10.19 in a pattern that starts 7 steps later each day: day 0 opens
    // at 10.00, day 1 at 10.07 and day 4 at 10.08, as 28 % 20 is 8. The default close of 10 keeps
    // them at or above the previous close.
    QList<FiveDayTimeChartRecordEntity> days;
    const char *dates[] = {"20240102", "20240103", "20240104", "20240105", "20240108"};
    for (int d = 0; d < 5; ++d) {
        QList<double> prices;
        // The first four days are full at 83 minutes; the last one can be shorter, to leave empty
        // slots at the right.
        const int n = d == 4 ? lastDay : 83;
        for (int i = 0; i < n; ++i)
            prices.push_back(10 + 0.01 * ((i + d * 7) % 20));
        days.push_back(fiveDayDay(QString::fromLatin1(dates[d]), yClose, prices, {100, 300, 200}));
    }
    return fiveDayEntity("00700.HK", 0, stockType, days);
}

class FiveDayCrossHairModel : public ::testing::Test
{
protected:
    void load(const KLineChartEntity &entity)
    {
        // The size is set before the data, since the points read later are laid out within the
        // frames.
        model.resize(QSizeF(kWidth, kHeight));
        model.drawFiveDayTimeChart(entity, true);
    }
    QRectF pf() const { return model.priceFrame(); }
    // Points are stored relative to the price box, while the pointer is in chart coordinates, so
    // the box's left edge is added.
    double entryX(int day, int i) const { return pf().x() + (*model.pointArray())[day][i].pricePoint.x(); }
    // Sets the pointer and recomputes the parts. Afterwards pressPoint() gives the position as
    // clamped into the box, not the one passed in.
    void at(double x, double y, bool fullScreen = false)
    {
        cross.setPressPoint(QPointF(x, y));
        cross.update(model, fullScreen);
    }
    double middle() const { return pf().y() + pf().height() / 2; }

    QZFiveDayTimeChartModel model;
    QZFiveDayTimeChartCrossHair cross;
};

TEST_F(FiveDayCrossHairModel, APointerMatchesItsWholePointOrWithinHalfASlot)
{
    load(hongKongDays());
    const double bar = model.volBarWidth();
    struct Case
    {
        double x;
        int day;
        int entry;
    };
    // With slots one point wide and entry 10 at x 64, a pointer at 64.7 is nearer to entry 11 at
    // 65 but still gives entry 10, because its whole point is 64.
    const Case cases[] = {
        {entryX(0, 10), 0, 10},
        {entryX(0, 10) + 0.3 * bar, 0, 10},
        {entryX(0, 10) + 0.5 * bar, 0, 10}, // exactly half a slot right: still that one
        {entryX(0, 10) + 0.7 * bar, 0, 10}, // its whole point is the entry's
        {entryX(0, 11) + 0.2 * bar, 0, 11},
        {entryX(2, 0), 2, 0}, // a boundary: the next day's first minute wins
        {entryX(3, 5) + 0.2 * bar, 3, 5},
    };
    for (const Case &c : cases) {
        // The height stays fixed, so that the horizontal position alone decides the result.
        at(c.x, middle());
        ASSERT_TRUE(cross.selected()) << c.x;
        EXPECT_EQ(cross.vertical()->day, c.day) << c.x;
        EXPECT_EQ(cross.vertical()->entry, c.entry) << c.x;
    }
}

TEST_F(FiveDayCrossHairModel, AtABoundaryTheLineShowsTheNextDaysFirstMinute)
{
    load(hongKongDays());
    at(entryX(1, 0), middle());
    const auto &v = *cross.vertical();
    // The record's day and minute are set when there is a minute to show; the date text is that
    // record's own.
    ASSERT_TRUE(v.hasRecord);
    EXPECT_EQ(v.recordDay, 1);
    EXPECT_EQ(v.recordMinute, 0);
    EXPECT_EQ(v.dateText, model.timeChartEntity()->recordsOf<FiveDayTimeChartRecordEntity>()->at(1).records[0].date);
    // Half a slot right of the entry, from the bottom of the volume box to
    // the top of the price box.
    const double x = entryX(1, 0) + model.volBarWidth() / 2;
    EXPECT_EQ(v.line, QLineF(x, model.volumeFrame().y(), x, pf().y() + pf().height()));
}

TEST_F(FiveDayCrossHairModel, PastTheLastMinuteTheLineStaysOnIt)
{
    load(hongKongDays(0, 30));
    // On the last minute, in the empty slots after it, and beyond the box. Minute 29 of day 4 is
    // at offset 332 + 29 = 361, so 40 further is 401, still inside the 415 points but with no data
    // there.
    for (double x : {entryX(4, 29), entryX(4, 29) + 40, pf().x() + pf().width() + 30}) {
        at(x, middle());
        ASSERT_TRUE(cross.selected()) << x;
        EXPECT_EQ(cross.vertical()->day, 4);
        EXPECT_EQ(cross.vertical()->entry, 29);
        EXPECT_EQ(cross.vertical()->recordMinute, 29);
    }
    // The pointer is clamped into the price box.
    EXPECT_DOUBLE_EQ(cross.pressPoint().x(), pf().x() + pf().width());
    // The left side mirrors this: a pointer outside the box selects the very first minute.
    at(pf().x() - 20, middle());
    EXPECT_DOUBLE_EQ(cross.pressPoint().x(), pf().x());
    EXPECT_EQ(cross.vertical()->day, 0);
    EXPECT_EQ(cross.vertical()->entry, 0);
}

TEST_F(FiveDayCrossHairModel, TheTipsBoxTakesTheOtherHalfAndItsHeightFromTheStockType)
{
    struct Case
    {
        qint64 stockType;
        double height;
    };
    // The box is 146 high for stock type 0 and 126 for type 1, 120 wide in both cases.
    for (const Case &c : {Case{0, 146}, Case{1, 126}}) {
        load(hongKongDays(c.stockType));
        const double top = pf().y() + pf().height();
        // Offset 372 of 415 is in the right half, so the box goes to the left edge; offset 40
        // below sends it to the right edge. As y grows upwards, the frame starts at the top less
        // its height.
        at(entryX(4, 40), middle());
        EXPECT_EQ(cross.vertical()->tipsFrame, QRectF(pf().x(), top - c.height, 120, c.height)) << c.stockType;
        at(entryX(0, 40), middle());
        EXPECT_EQ(cross.vertical()->tipsFrame, QRectF(pf().x() + pf().width() - 120, top - c.height, 120, c.height))
            << c.stockType;
    }
}

TEST_F(FiveDayCrossHairModel, TheDateLabelStaysBetweenTheBoxesEdges)
{
    load(hongKongDays());
    const double right = pf().x() + pf().width();
    // The label is 16 high and lies against the upper edge of the bottom strip.
    const double y = model.bottomFrame().y() + model.bottomFrame().height() - 16;
    // The label starts 25 left of the line unless a limit holds it. Here the line is at 54.5,
    // which would give 29.5, so it is held at the box's left edge, 54.
    at(entryX(0, 0), middle());
    EXPECT_EQ(cross.vertical()->dateFrame, QRectF(pf().x(), y, 65, 16));
    at(right, middle());
    EXPECT_EQ(cross.vertical()->dateFrame, QRectF(right - 50, y, 65, 16));
    // Away from both limits the offset applies unchanged: the line at 260.5 gives 235.5.
    at(entryX(2, 40), middle());
    EXPECT_DOUBLE_EQ(cross.vertical()->dateFrame.x(), entryX(2, 40) + model.volBarWidth() / 2 - 25);
}

TEST_F(FiveDayCrossHairModel, TheTagsReadThePriceOrTheVolumeAtThePointersHeight)
{
    load(hongKongDays());
    const QRectF vf = model.volumeFrame();
    // The middle of the price box is the previous close.
    at(entryX(1, 3), middle());
    const auto &h = *cross.horizontal();
    EXPECT_FALSE(h.inVolume);
    EXPECT_EQ(h.leftText, KLineCommon::floatPriceToString(10, 0, false));
    EXPECT_EQ(h.rightText, "0.00%");
    // Both tags are 15 high and centred on the pointer, hence the 7.5, and they fill the 54 point
    // margins beside the box.
    EXPECT_EQ(h.leftFrame, QRectF(pf().x() - 54, middle() - 7.5, 54, 15));
    EXPECT_EQ(h.rightFrame, QRectF(pf().x() + pf().width(), middle() - 7.5, 54, 15));
    // Higher: a rise with its sign.
    at(entryX(1, 3), middle() + 40);
    // The price range is spread over the box height less 36 points, so 40 points above the middle
    // adds 40 / (height - 36) of the range to the previous close.
    const double v = 10 + (model.maxValue() - model.minValue()) * 40 / (pf().height() - 36);
    EXPECT_EQ(cross.horizontal()->leftText, KLineCommon::floatPriceToString(v, 0, false));
    EXPECT_TRUE(cross.horizontal()->rightText.startsWith('+'));
    // In the volume box both tags show the volume by the price rule.
    const double vy = vf.y() + (vf.height() - 12) / 2;
    at(entryX(1, 3), vy);
    EXPECT_TRUE(cross.horizontal()->inVolume);
    // The largest volume in the data is 300 and the pointer is halfway up the scale, which is the
    // box height less 12 points, so the tag reads 150.
    EXPECT_EQ(cross.horizontal()->leftText, KLineCommon::floatPriceToString(150, 0, false));
    EXPECT_EQ(cross.horizontal()->rightText, cross.horizontal()->leftText);
    // The horizontal line stops a margin short of each side unless full screen.
    EXPECT_EQ(cross.horizontal()->line, QLineF(pf().x() + 54, vy, pf().x() + pf().width() - 54, vy));
    // Full screen changes the line's ends and nothing else here; the height is the same as before.
    at(entryX(1, 3), vy, true);
    EXPECT_EQ(cross.horizontal()->line, QLineF(pf().x(), vy, pf().x() + pf().width(), vy));
}

TEST_F(FiveDayCrossHairModel, AZeroCloseGivesNoChange)
{
    // A change in percent needs the previous close as its divisor, so with a close of zero the tag
    // shows a placeholder text.
    load(hongKongDays(0, 83, "0"));
    at(entryX(1, 3), middle() + 30);
    EXPECT_EQ(cross.horizontal()->rightText, "--");
}

// ---- The widget under QTest --------------------------------------------------------

class Recorder : public QZFiveDayTimeChartProtocol
{
public:
    void fiveDayTimeChartBeginLongPressed(QZFiveDayTimeChart *) override { calls.push_back("begin"); }
    void fiveDayTimeChart(QZFiveDayTimeChart *, const TimeChartRecordEntity &record, const QString &close) override
    {
        calls.push_back("change");
        // Copied, because the reference belongs to the caller and the tests read the record long
        // after the call.
        last = record;
        yClose = close;
    }
    void fiveDayTimeChartEndLongPressed(QZFiveDayTimeChart *) override { calls.push_back("end"); }

    // Kept in the order the calls came, so that a test can check what came first and what came
    // last.
    std::vector<std::string> calls;
    TimeChartRecordEntity last;
    QString yClose;
};

class FiveDayCrossHairWidget : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        chart = std::make_unique<QZFiveDayTimeChart>();
        chart->resize(kWidth, kHeight);
        // Set before the data and the first move, so that no call of the chart goes unrecorded.
        chart->setDelegate(&recorder);
        chart->drawFiveDayTimeChart(hongKongDays(), true, false);
        chart->move(40, 40);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        // Parks the pointer in the left margin, outside both boxes, so that each test starts
        // without a cross-hair and its first move is a real entry.
        move(QPoint(1, 1));
    }
    void TearDown() override
    {
        // The chart goes before the base fixture takes down its settings.
        chart.reset();
        QZSetterFixture::TearDown();
    }
    const QZFiveDayTimeChartModel &model() const { return chart->model(); }
    // Turns a model point into a widget pixel: y 8 in the model becomes 292 from the top.
    QPoint qt(double x, double y) const { return QPoint(qRound(x), qRound(kHeight - y)); }
    QPoint inPrice(double x) const
    {
        const QRectF pf = model().priceFrame();
        return qt(pf.x() + x, pf.y() + pf.height() / 2);
    }
    // Sent to the window rather than to the widget, so that Qt itself works out the enter and move
    // events.
    void move(const QPoint &p) { QTest::mouseMove(chart->windowHandle(), p); }
    const TimeChartRecordEntity &record(int day, int minute) const
    {
        return model().timeChartEntity()->recordsOf<FiveDayTimeChartRecordEntity>()->at(day).records.at(minute);
    }

    // Declared before the chart and so destroyed after it, since the chart holds a pointer to it.
    Recorder recorder;
    std::unique_ptr<QZFiveDayTimeChart> chart;
};

TEST_F(FiveDayCrossHairWidget, EnteringMovingAndLeavingTellTheHost)
{
    ASSERT_TRUE(chart->hasMouseTracking());
    ASSERT_TRUE(chart->showLines());
    // Offset 10.2 becomes 64.2 in the chart and is rounded to pixel 64, which is day 0, minute 10.
    move(inPrice(10.2));
    // At least two and not exactly two: an entry can reach the chart as more than one event, each
    // with its own change call.
    ASSERT_GE(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls.front(), "begin");
    EXPECT_EQ(recorder.calls.back(), "change");
    EXPECT_EQ(recorder.last.date, record(0, 10).date);
    EXPECT_EQ(recorder.yClose, KLineCommon::floatPriceToString(10, 0, false));
    ASSERT_NE(chart->tipsView(), nullptr);
    EXPECT_EQ(chart->movelineDateLab()->text(), record(0, 10).date);
    // Left half: the box at the price box's top right.
    const QRectF pf = model().priceFrame();
    // The model's top edge is y plus height, so turned over it becomes the height of the chart
    // less both.
    EXPECT_EQ(chart->tipsView()->geometry(),
              QRect(qRound(pf.x() + pf.width() - 120), qRound(kHeight - pf.y() - pf.height()), 120, 146));
    EXPECT_EQ(chart->moveLineHorizonLLab()->geometry().left(), 0);
    EXPECT_EQ(chart->moveLineHorizonRLab()->lblText()->text(), chart->crossHair().horizontal()->rightText);

    move(inPrice(300.2));
    EXPECT_EQ(recorder.last.date, record(3, 51).date);
    // The date strip is outside both boxes.
    move(qt(pf.x() + 100, 8));
    // Leaving the boxes ends the hover although the pointer is still inside the widget, and the
    // parts are taken away with it.
    EXPECT_EQ(recorder.calls.back(), "end");
    EXPECT_EQ(chart->tipsView(), nullptr);
    EXPECT_FALSE(chart->crossLinesShown());
}

TEST_F(FiveDayCrossHairWidget, TheArrowKeysStepOneSlotAndStopAtTheLast)
{
    // Offset 413 is 4 * 83 + 81, one slot before the last minute of the last day.
    move(inPrice(413.2));
    EXPECT_EQ(recorder.last.date, record(4, 81).date);
    chart->rightKeyDown();
    EXPECT_EQ(recorder.last.date, record(4, 82).date);
    // The first of these goes from 414 to the box's right edge at 415; the rest are held there,
    // and the record stays at minute 82.
    for (int i = 0; i < 5; ++i)
        chart->rightKeyDown();
    EXPECT_EQ(recorder.last.date, record(4, 82).date);
    const QRectF pf = model().priceFrame();
    EXPECT_DOUBLE_EQ(chart->crossHair().pressPoint().x(), pf.x() + pf.width());
    // Two steps are needed to change the minute: from the edge at 415 to 414, which is still
    // minute 82, and then to 413, minute 81.
    chart->leftKeyDown();
    chart->leftKeyDown();
    EXPECT_EQ(recorder.last.date, record(4, 81).date);
}

TEST_F(FiveDayCrossHairWidget, SwitchingTheCrossHairOffAndOnKeepsTheHoverState)
{
    move(inPrice(120.2));
    ASSERT_NE(chart->tipsView(), nullptr);
    // The count is compared after switching off, to show that hiding the parts is not reported as
    // the end of a hover.
    const size_t before = recorder.calls.size();
    chart->updateTipsLine(false);
    EXPECT_EQ(chart->tipsView(), nullptr);
    EXPECT_EQ(chart->moveLineHorizonLLab(), nullptr);
    EXPECT_EQ(chart->movelineDateLab(), nullptr);
    // The hover state outlives the parts, which is what lets them come back without a new entry.
    EXPECT_TRUE(chart->crossHair().isMouseEnter());
    EXPECT_EQ(recorder.calls.size(), before); // no end call
    // Off: moves are not followed.
    move(inPrice(200.2));
    EXPECT_EQ(chart->tipsView(), nullptr);
    // On again: the parts come back at the last point the chart saw.
    chart->updateTipsLine(true);
    ASSERT_NE(chart->tipsView(), nullptr);
    EXPECT_EQ(recorder.calls.back(), "change");
    // Offset 200 is 2 * 83 + 34. That point was passed to the chart while the cross-hair was off,
    // so the position is still noted even though nothing is drawn for it.
    EXPECT_EQ(recorder.last.date, record(2, 34).date);
}

TEST_F(FiveDayCrossHairWidget, SwitchedOnWithThePointerElsewhereNoPartWaitsInTheCorner)
{
    // A restored page switches the cross-hair on before the pointer was
    // ever over the chart: no tag or tips box shows until it comes.
    auto fresh = std::make_unique<QZFiveDayTimeChart>();
    fresh->resize(kWidth, kHeight);
    fresh->drawFiveDayTimeChart(hongKongDays(), true, false);
    // Called before the chart is shown and before any move, when there is no pointer position to
    // place the parts at.
    fresh->updateTipsLine(true);
    fresh->move(40, 40);
    fresh->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh.get()));
    // Counts the parts on screen; one that has not been created counts the same as a hidden one.
    const auto visibleParts = [&fresh] {
        int shown = 0;
        for (QWidget *part : {static_cast<QWidget *>(fresh->moveLineHorizonLLab()),
                              static_cast<QWidget *>(fresh->movelineDateLab()),
                              static_cast<QWidget *>(fresh->tipsView())})
            shown += part && part->isVisible() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(visibleParts(), 0);
    const QRectF pf = fresh->model().priceFrame();
    // Shows that the parts were held back and not lost: the first move into the price box brings
    // them up.
    QTest::mouseMove(fresh->windowHandle(), QPoint(qRound(pf.x() + 120.2), qRound(kHeight - pf.y() - pf.height() / 2)));
    EXPECT_GE(visibleParts(), 2);
}

TEST_F(FiveDayCrossHairWidget, AnotherDataSetMovesTheTipsWithIt)
{
    // Minute 10 of day 0 lies under the pointer, and it is the record changed below.
    move(inPrice(10.2));
    KLineChartEntity other = hongKongDays();
    (*other.recordsOf<FiveDayTimeChartRecordEntity>())[0].records[10].date = "01/02 moved";
    chart->drawFiveDayTimeChart(other, true, false);
    // The pointer does not move after the new data, so the new text can come only from the chart
    // refreshing its cross-hair itself.
    chart->repaint();
    EXPECT_EQ(recorder.last.date, "01/02 moved");
    EXPECT_EQ(chart->movelineDateLab()->text(), "01/02 moved");
}

TEST_F(FiveDayCrossHairWidget, APaintPassPutsUpTheTagsAndLeavesTheCrossHairOnTop)
{
    chart->repaint();
    // One date for each day, shortened to month and day: "20240102" becomes "01-02".
    const QList<qz::QZPaintedText> &dates = model().timeTipsLbl();
    ASSERT_EQ(dates.size(), 5);
    EXPECT_EQ(dates.first().text, "01-02");
    EXPECT_EQ(dates.last().text, "01-08");
    EXPECT_TRUE(model().tags().leftTagsDict().contains(0));
    EXPECT_TRUE(model().tags().leftTagsDict().contains(qz::QZTimeChartTags::kUnitKey));
    move(inPrice(200.2));
    // The grab includes the child widgets, so the cross-hair is looked for in the complete
    // picture, over the curves and tags.
    const QImage picture = chart->grab().toImage();
    // The dashed vertical line through the minute's slot, in the cross colour.
    const QRectF pf = model().priceFrame();
    // Half a slot right of offset 200, where the line is drawn: 54 + 200 + 0.5 is cut to column
    // 254.
    const int x = int(pf.x() + 200 + model().volBarWidth() / 2);
    const QColor cross = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_l_cross);
    int hits = 0;
    // Runs down the price box in picture rows. The line is dashed, so a part of the rows has its
    // exact colour and the check asks for more than 20 rather than for the full height.
    for (int y = int(kHeight - pf.y() - pf.height()) + 1; y < int(kHeight - pf.y()); ++y)
        hits += picture.pixelColor(x, y) == cross ? 1 : 0;
    EXPECT_GT(hits, 20);
}

} // namespace fiveday_crosshair
