// The pre-market / after-hours chart's model, headless: slots, ranges and
// points, the dot, the price and time tags and the cross-hair's values.

#include "charts/timeshare/QZBeforeAfterTimeChartModel.h"

#include "tests/charts/timeshare/TimeChartTestData.h"

#include "charts/data/KLineCommon.h"

#include <gtest/gtest.h>

using qz::QZBeforeAfterTimeChartModel;

namespace ba_model {

// 330 points of chart between the two 10-point margins: one point per
// pre-market slot.
constexpr double kWidth = 350;
// Splits into a 16-point time strip, a volume area of 0.2 * 200 = 40 and the remaining 144 points
// for prices.
constexpr double kHeight = 200;

// The defaults give a previous close of 10 and stock type 0, which shows prices with three
// decimals; type 1 is the index case with two.
KLineChartEntity usMinutes(const QList<double> &prices, const QString &yClose = QStringLiteral("10"),
                           qint64 stockType = 0, const QList<qint64> &volumes = {})
{
    return qz::test::timeChartEntity(QStringLiteral("AAPL"), 2, stockType, yClose, prices, volumes);
}

qz::QZTimeChartTags::Colors colors()
{
    qz::QZTimeChartTags::Colors c;
    c.textColor = Qt::gray;
    c.increaseColor = Qt::red;
    c.decreaseColor = Qt::green;
    return c;
}

// One model serves a whole test, so a second draw starts from the state the first one left, and
// several tests depend on that.
class BeforeAfterModel : public ::testing::Test
{
protected:
    // The size, period type and volume height are set before setUp and the draw, which lay out
    // from them. The tags come last because their texts come from the range that the draw has
    // worked out.
    void draw(const KLineChartEntity &entity, const QString &pType = QStringLiteral("-1"))
    {
        model.resize(QSizeF(kWidth, kHeight));
        model.setPType(pType);
        model.setVolumeHeight(76);
        model.setUp();
        model.drawTimeChart(entity, true);
        model.drawTag(colors());
    }
    // Key 0 is the top of the scale and key 1 the bottom; left tags hold prices, right tags the
    // change in percent. A missing key gives an empty text and no failure.
    QString tag(bool left, qint64 key) const
    {
        return (left ? model.leftTagsDict() : model.rightTagsDict()).value(key).text;
    }
    QStringList timeTexts() const
    {
        QStringList texts;
        for (const qz::QZPaintedText &label : model.timeTipsLbl())
            texts << label.text;
        return texts;
    }

    QZBeforeAfterTimeChartModel model;
};

// Type -1 covers 04:00 to 09:30, 5.5 hours or 330 minutes. Type -2 covers 16:00 to 20:00, 240
// minutes, and other values, the empty one included, get 240 too.
TEST_F(BeforeAfterModel, PeriodTypeSetsTheSlotsAndMinutesSitMidSlot)
{
    struct Case
    {
        QString pType;
        int slots;
    };
    for (const Case &c : {Case{"-1", 330}, Case{"-2", 240}, Case{"", 240}, Case{"0", 240}}) {
        SCOPED_TRACE(c.pType.toStdString());
        draw(usMinutes(qz::test::swingingPrices(50, 10, 0.2)), c.pType);
        EXPECT_EQ(model.slotCount(), c.slots);
        // The 330 here is the drawing width, 350 less two margins of 10, and not the slot count:
        // 240 slots give bars of 1.375.
        EXPECT_DOUBLE_EQ(model.volBarWidth(), 330.0 / c.slots);
        ASSERT_TRUE(model.hasPoints());
        // Positions are relative to the price frame, so minute 0 of the pre-market sits at 0.5 and
        // minute 49 at 49.5.
        for (int i : {0, 1, 49})
            EXPECT_DOUBLE_EQ((*model.pointArray())[i].pricePoint.x(), (i + 0.5) * model.volBarWidth());
    }
}

TEST_F(BeforeAfterModel, FramesStackTimeStripVolumeAndPrice)
{
    draw(usMinutes({10.1, 10.2}));
    // The reload measures the volume area from the view again: 76 does not last.
    EXPECT_DOUBLE_EQ(model.volumeHeight(), 0.2 * kHeight);
    // The y axis points up: the time strip starts at 0, the volume area at 16 and the price area
    // at 16 + 40 = 56.
    EXPECT_EQ(model.bottomFrame(), QRectF(10, 0, 330, 16));
    EXPECT_EQ(model.volumeFrame(), QRectF(10, 16, 330, 40));
    EXPECT_EQ(model.priceFrame(), QRectF(10, 56, 330, kHeight - 56));
    EXPECT_EQ(model.separatorFrame(), QRectF(0, 56, 490, 1));
}

TEST_F(BeforeAfterModel, NoRecordsLeaveOnlyThePreviousClose)
{
    // Without prices the scale runs from 0 to the close of 12.5, which is why the bottom tag reads
    // (0 - 12.5) / 12.5 = -100%. The top tag carries its plus sign even at zero.
    KLineChartEntity empty = usMinutes({}, QStringLiteral("12.5"));
    draw(empty);
    EXPECT_DOUBLE_EQ(model.maxValue(), 12.5);
    EXPECT_DOUBLE_EQ(model.minValue(), 0.0);
    EXPECT_FALSE(model.hasPoints());
    EXPECT_TRUE(model.dotHidden());
    EXPECT_EQ(tag(true, 0), QStringLiteral("12.500"));
    EXPECT_EQ(tag(false, 0), QStringLiteral("+0.00%"));
    EXPECT_EQ(tag(true, 1), QStringLiteral("0.000"));
    EXPECT_EQ(tag(false, 1), QStringLiteral("-100.00%"));
}

TEST_F(BeforeAfterModel, PricesEqualToTheCloseSitAtMidHeightWithoutCloseLine)
{
    // The highest and lowest price are both 10, so there is no range to scale by, and the points
    // go to half of the 144, at 72.
    draw(usMinutes({10, 10, 10}));
    for (const qz::QZTimeChartMinuteEntry &entry : *model.pointArray())
        EXPECT_DOUBLE_EQ(entry.pricePoint.y(), model.priceFrame().height() / 2);
    EXPECT_FALSE(model.closeLineY().has_value());
}

TEST_F(BeforeAfterModel, ThePreviousCloseBoundsTheScaleButNeverBelowZero)
{
    // The close stretches the scale when it lies outside the prices and changes nothing when
    // between them. A close of -3 stops at 0, so the scale is 0 to 11 and not -3 to 11.
    struct Case
    {
        const char *name;
        QString yClose;
        QList<double> prices;
        double max;
        double min;
    };
    const QList<Case> cases{
        {"close above", "12", {10, 11}, 12, 10},
        {"close below", "9", {10, 11}, 11, 9},
        {"close between", "10.5", {10, 11}, 11, 10},
        {"negative close", "-3", {10, 11}, 11, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        draw(usMinutes(c.prices, c.yClose));
        EXPECT_NEAR(model.maxValue(), c.max, 1e-6);
        EXPECT_NEAR(model.minValue(), c.min, 1e-6);
    }
    draw(usMinutes({10, 11}, QStringLiteral("12")));
    ASSERT_TRUE(model.closeLineY().has_value());
    // A close of 12 is the maximum here, and since y grows upwards the line lies at the full
    // height of the price area.
    EXPECT_DOUBLE_EQ(*model.closeLineY(), model.priceFrame().height());
}

TEST_F(BeforeAfterModel, TheDotStandsOnTheLastMinuteUntilTheFinalSlot)
{
    draw(usMinutes(qz::test::swingingPrices(100, 10, 0.2)));
    ASSERT_FALSE(model.dotHidden());
    // Points are relative to the price frame and the dot to the whole view, so the frame's origin
    // (10, 56) is added.
    const QPointF last = model.pointArray()->last().pricePoint + model.priceFrame().topLeft();
    EXPECT_EQ(model.dotFrame().center(), last);
    EXPECT_EQ(model.dotFrame().size(), QSizeF(6, 6));

    // 330 minutes fill the last pre-market slot: the session is complete, so the dot is hidden and
    // stops pulsing.
    draw(usMinutes(qz::test::swingingPrices(330, 10, 0.2)));
    EXPECT_TRUE(model.dotHidden());
    EXPECT_FALSE(model.isPulsing());
}

TEST_F(BeforeAfterModel, DotColourFollowsTheLastPriceBetweenDraws)
{
    // The first draw has no earlier price to compare with, hence blue. After that the last price
    // is compared with that of the previous draw: 10.5 to 10.6 is red, 10.6 to 10.4 green, 10.4 to
    // 10.4 blue again.
    draw(usMinutes({10, 10.5}));
    EXPECT_EQ(model.dotImageName(), QStringLiteral("QZStock_dotCycle_blue"));
    model.drawTimeChart(usMinutes({10, 10.6}), true);
    EXPECT_EQ(model.dotImageName(), QStringLiteral("QZStock_dotCycle_red"));
    model.drawTimeChart(usMinutes({10, 10.4}), true);
    EXPECT_EQ(model.dotImageName(), QStringLiteral("QZStock_dotCycle_green"));
    model.drawTimeChart(usMinutes({10, 10.4}), true);
    EXPECT_EQ(model.dotImageName(), QStringLiteral("QZStock_dotCycle_blue"));
    // Another security starts over.
    KLineChartEntity other = usMinutes({10, 20});
    // Compared with the 10.4 of the earlier security, 20 would give red; blue shows that a new
    // code drops the remembered price.
    other.setStockcode(QStringLiteral("TSLA"));
    model.drawTimeChart(other, true);
    EXPECT_EQ(model.dotImageName(), QStringLiteral("QZStock_dotCycle_blue"));
}

TEST_F(BeforeAfterModel, TheFirstBarRisesOnlyAboveTheCloseLaterOnesAtOrAboveTheMinuteBefore)
{
    // The first minute is measured against the close of 10 and must exceed it, while later ones
    // also rise when equal. So 10 does not rise at first but does right after, 9.5 falls, and 9.8
    // rises though it is below the close.
    draw(usMinutes({10, 10, 9.5, 9.8}));
    const QList<qz::QZTimeChartMinuteEntry> &points = *model.pointArray();
    EXPECT_FALSE(points[0].rise); // equal to the close
    EXPECT_TRUE(points[1].rise);  // equal to the minute before
    EXPECT_FALSE(points[2].rise);
    EXPECT_TRUE(points[3].rise);
    draw(usMinutes({10.01, 10}));
    EXPECT_TRUE(model.pointArray()->first().rise);
}

TEST_F(BeforeAfterModel, VolumesScaleToTheVolumeAreaLessItsGap)
{
    draw(usMinutes({10, 10, 10}, QStringLiteral("10"), 0, {100, 50, 0}));
    const QList<qz::QZTimeChartMinuteEntry> &points = *model.pointArray();
    // The volume area is 40 high with a gap of 5, so the largest volume, 100, reaches 35, 50
    // reaches 17.5 and 0 stays on the base.
    const double top = model.volumeFrame().height() - 5;
    EXPECT_DOUBLE_EQ(points[0].volumePoint.y(), top);
    EXPECT_DOUBLE_EQ(points[1].volumePoint.y(), top / 2);
    EXPECT_DOUBLE_EQ(points[2].volumePoint.y(), 0);
}

TEST_F(BeforeAfterModel, ANewPeriodTypeRenewsTheTimeTags)
{
    draw(usMinutes({10, 10.2}), QStringLiteral("-1"));
    EXPECT_EQ(timeTexts(), (QStringList{"04:00", "07:00", "09:30"}));
    const double w = model.bottomFrame().width();
    // 07:00 is 3 of the 5.5 hours in, so the tag is placed from 3/5.5 of the width: 10 + 180 - 40
    // = 150.
    EXPECT_DOUBLE_EQ(model.timeTipsLbl()[1].frame.x(), 10 + 3 * w / 5.5 - 40);

    // An after-hours answer after a pre-market one, same size and market.
    draw(usMinutes({10, 10.2}), QStringLiteral("-2"));
    EXPECT_EQ(timeTexts(), (QStringList{"16:00", "18:00", "20:00"}));
    // 18:00 is halfway through the four hours, so the middle tag moves to 10 + 165 - 40 = 135.
    // Size and market are unchanged, so the period type alone must bring on the new tags.
    EXPECT_DOUBLE_EQ(model.timeTipsLbl()[1].frame.x(), 10 + w / 2 - 40);
    EXPECT_EQ(model.timeTipsLbl()[0].frame, QRectF(6, 2, 38, 12));
    EXPECT_EQ(model.timeTipsLbl()[0].alignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(model.timeTipsLbl()[2].frame, QRectF(10 + w - 50, 2, 76, 12));
    // Drawing the tags has to clear the request for new ones, or they would be rebuilt at the next
    // draw.
    EXPECT_FALSE(model.shouldResetTimeTags());
}

TEST_F(BeforeAfterModel, AnotherPeriodTypeShowsNoTimeTags)
{
    draw(usMinutes({10, 10.2}), QStringLiteral("0"));
    // The three labels are still made, just not visible. Without this check the loop below would
    // pass on an empty list.
    ASSERT_EQ(model.timeTipsLbl().size(), 3);
    for (const qz::QZPaintedText &label : model.timeTipsLbl())
        EXPECT_FALSE(label.isVisible());
}

TEST_F(BeforeAfterModel, PriceTagsShowTwoDecimalsForAnIndexAndThreeOtherwise)
{
    draw(usMinutes({10, 10.25}, QStringLiteral("10"), 0));
    EXPECT_EQ(tag(true, 0), QStringLiteral("10.250"));
    EXPECT_EQ(tag(false, 0), QStringLiteral("+2.50%"));
    EXPECT_EQ(tag(true, 1), QStringLiteral("10.000"));
    // The lowest price equals the close, and the bottom tag shows that without a sign, unlike the
    // top tag at zero.
    EXPECT_EQ(tag(false, 1), QStringLiteral("0.00%"));
    draw(usMinutes({10, 10.25}, QStringLiteral("10"), 1));
    EXPECT_EQ(tag(true, 0), QStringLiteral("10.25"));
    EXPECT_EQ(tag(true, 1), QStringLiteral("10.00"));
    // Top tags rise, bottom ones fall; frames as laid out.
    EXPECT_EQ(model.leftTagsDict().value(0).color, QColor(Qt::red));
    EXPECT_EQ(model.rightTagsDict().value(1).color, QColor(Qt::green));
    const QRectF pf = model.priceFrame();
    // With y pointing up, the top tag hangs just under the upper edge, at 56 + 144 - 17.5 = 182.5,
    // and the bottom tag stands at 58.5.
    EXPECT_EQ(model.leftTagsDict().value(0).frame, QRectF(6, pf.y() + pf.height() - 17.5, 46, 15));
    EXPECT_EQ(model.rightTagsDict().value(1).frame, QRectF(kWidth - 50, pf.y() + 2.5, 44, 15));
}

TEST_F(BeforeAfterModel, APreviousCloseOfZeroShowsNoChange)
{
    // A percentage needs a close to divide by, so with 0 the change is shown as dashes on both
    // tags and on the cross-hair, while the prices stay readable.
    draw(usMinutes({1, 2}, QStringLiteral("0")));
    EXPECT_EQ(tag(false, 0), QStringLiteral("--"));
    EXPECT_EQ(tag(false, 1), QStringLiteral("--"));
    EXPECT_EQ(tag(true, 0), QStringLiteral("2.000"));
    const auto h = model.horizontalAt(QPointF(100, model.priceFrame().y() + model.priceFrame().height() / 2));
    EXPECT_EQ(h.rightText, QStringLiteral("--"));
}

TEST_F(BeforeAfterModel, ASizeChangeRebuildsTheTagsADataUpdateRenewsTheirTexts)
{
    draw(usMinutes({10, 10.2}));
    const quint64 made = model.tagsMade();
    // New data of the same size must reuse the tag objects and change their texts, so the count of
    // tags made stays put.
    model.drawTimeChart(usMinutes({10, 10.4}), true);
    model.drawTag(colors());
    EXPECT_EQ(model.tagsMade(), made);
    EXPECT_EQ(tag(true, 0), QStringLiteral("10.400"));

    const QRectF before = model.rightTagsDict().value(0).frame;
    // Only the size changes and drawTag alone follows, so the tags have to notice it themselves.
    // Right tags are placed from the right edge and move by the full 100.
    model.resize(QSizeF(kWidth + 100, kHeight));
    model.drawTag(colors());
    EXPECT_EQ(model.tagsMade(), made + 7); // four price tags, three time tags
    EXPECT_EQ(model.rightTagsDict().value(0).frame.x(), before.x() + 100);
}

// ---- Cross-hair values ----------------------------------------------------------

TEST_F(BeforeAfterModel, RightOfTheLastMinuteSelectsItLeftOfTheAreaClamps)
{
    draw(usMinutes(qz::test::swingingPrices(100, 10, 0.2)));
    const QRectF pf = model.priceFrame();
    // With bars one point wide, 250 lies far beyond the 100 minutes that have data, so the last
    // one, index 99, is selected.
    QPointF press(pf.x() + 250, pf.y() + 20);
    model.updateCrossHair(&press);
    ASSERT_TRUE(model.crossSelected());
    EXPECT_EQ(model.crossVertical()->index, 99);
    EXPECT_EQ(model.crossVertical()->dateText,
              model.timeChartEntity()->recordsOf<TimeChartRecordEntity>()->at(99).date);
    // The vertical line stands on the right edge of the selected slot, 10 + 100 = 110, and not at
    // its middle where the price point is.
    const double cx = pf.x() + 100 * model.volBarWidth();
    EXPECT_EQ(model.crossVertical()->line, QLineF(cx, model.volumeFrame().y(), cx, pf.y() + pf.height()));

    press = QPointF(-30, pf.y() + 20);
    const auto &h = model.updateCrossHair(&press);
    // The press is passed by address and corrected in place, so the caller gets -30 back as the
    // left edge, 10.
    EXPECT_DOUBLE_EQ(press.x(), pf.x());
    EXPECT_EQ(h.line, QLineF(pf.x(), pf.y() + 20, pf.x() + pf.width(), pf.y() + 20));
    // Both labels are 17 high and centred on the line, hence the 8.5 below the pointer's height.
    EXPECT_EQ(h.leftFrame, QRectF(pf.x(), pf.y() + 20 - 8.5, 50, 17));
    EXPECT_EQ(h.rightFrame, QRectF(pf.x() + pf.width() - 48, pf.y() + 20 - 8.5, 50, 17));

    // A slot's right edge selects its minute.
    press = QPointF(pf.x() + 10 * model.volBarWidth(), pf.y() + 20);
    model.updateCrossHair(&press);
    EXPECT_EQ(model.crossVertical()->index, 9);
}

TEST_F(BeforeAfterModel, TheValueAtThePointersHeight)
{
    draw(usMinutes({10, 11}, QStringLiteral("10"), 0, {2000000, 1000}));
    const QRectF pf = model.priceFrame();
    // Halfway up a scale from 10 to 11 is 10.5, which is 5% above the close of 10.
    const auto price = model.horizontalAt(QPointF(100, pf.y() + pf.height() / 2));
    EXPECT_FALSE(price.inVolume);
    EXPECT_NEAR(price.value, 10.5, 1e-6);
    EXPECT_EQ(price.leftText, QStringLiteral("10.500"));
    EXPECT_EQ(price.rightText, QStringLiteral("+5.00%"));

    const QRectF vf = model.volumeFrame();
    // The pointer's height is measured within the 35 points that the volumes use, not the full 40:
    // 17.5 is half of the largest volume, 2000000. The text then gives 1000000 in units of ten
    // thousand.
    const auto volume = model.horizontalAt(QPointF(100, vf.y() + (vf.height() - 5) / 2));
    EXPECT_TRUE(volume.inVolume);
    EXPECT_NEAR(volume.value, 1000000, 1e-3);
    EXPECT_EQ(volume.leftText, KLineCommon::changeValuePattern(1000000.0, 3));
    EXPECT_TRUE(volume.leftText.contains(QStringLiteral("万")));
}

} // namespace ba_model
