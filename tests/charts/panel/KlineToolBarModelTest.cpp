// The chart tool bar's rules without widgets: the adjustment title and its
// stored choice, the overlay button and the settings button's place, the
// legend texts, colours and visibility of MA, EMA and BOLL, the chips'
// frames and colours, and when the coordinates-reverse button shows.

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/panel/KlineToolBarModel.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexMAModel.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace {

using ToolBarModel = qz::KlineToolBarModel;

// Preferences and indicator settings in maps.
class ToolBarModelFixture : public ::testing::Test
{
protected:
    // Each model works on the fixture's two maps through callbacks that capture the fixture
    // itself, so a test has to fill the maps before the read it wants to influence, and the model
    // must not outlive the fixture.
    ToolBarModel make()
    {
        qz::KlineToolBarServices s;
        // QMap::value gives an invalid QVariant for an absent key, so an empty map stands for a
        // preference that was never stored.
        s.preference = [this](const QString &key) { return prefs.value(key); };
        s.setPreference = [this](const QVariant &value, const QString &key) {
            prefs.insert(key, value);
            // Counting the calls shows a repeated store of the same value, which the map's content
            // alone could not.
            ++writes;
        };
        s.techModel = [this](const QString &name) { return techModels.value(name); };
        return ToolBarModel(s);
    }

    // MA 5, 10, 20, 30, 60, 120, 250 with lines 1-3 on, coloured 1-5.
    void setMovingAverages()
    {
        QZTechIndexMAModel ma;
        const qint64 periods[7] = {5, 10, 20, 30, 60, 120, 250};
        ma.setMovingAvgPeriod1(periods[0]);
        ma.setMovingAvgPeriod2(periods[1]);
        ma.setMovingAvgPeriod3(periods[2]);
        ma.setMovingAvgPeriod4(periods[3]);
        ma.setMovingAvgPeriod5(periods[4]);
        ma.setMovingAvgPeriod6(periods[5]);
        ma.setMovingAvgPeriod7(periods[6]);
        ma.setHaveMA1(true);
        ma.setHaveMA2(true);
        ma.setHaveMA3(true);
        ma.setMa1Color(QColor(255, 0, 0));
        ma.setMa2Color(QColor(0, 255, 0));
        ma.setMa3Color(QColor(0, 0, 255));
        ma.setMa4Color(QColor(10, 20, 30));
        techModels.insert(QStringLiteral("MA"), QVariant::fromValue(ma));
    }

    static KLineChartRecordEntity bar()
    {
        // The values are strings, as the legend has to parse them. The third average is
        // deliberately not a number, and the fourth holds a number although its line is off in
        // setMovingAverages(), so an empty legend text there comes from the switch and not from
        // missing data.
        KLineChartRecordEntity record;
        MAItem ma;
        ma.ma1 = QStringLiteral("12.3456");
        ma.ma2 = QStringLiteral("7");
        ma.ma3 = QStringLiteral("abc");
        ma.ma4 = QStringLiteral("1.5");
        record.maObj = ma;
        EMAItem ema;
        ema.ema1 = QStringLiteral("3.14159");
        record.emaObj = ema;
        // The arguments run mid, upper, lower; the Bollinger test relies on 11.25 being the upper
        // and 9.125 the lower value.
        record.bollObj = BollItem::bollWithMid(QStringLiteral("10.5"), QStringLiteral("11.25"),
                                               QStringLiteral("9.125"));
        return record;
    }

    QVariantMap prefs;
    QVariantMap techModels;
    int writes = 0;
};

// ---- Price adjustment ----------------------------------------------------------------

TEST(KlineToolBarModelFqTitle, NamesTheThreeAdjustmentsAndBackwardForAnyOtherValue)
{
    // Only 0 and 1 have titles of their own beyond the fallback: 3, -1 and 99 read the same as 2.
    const std::pair<qint64, const char *> cases[] = {
        {0, "不复权"}, {1, "前复权"}, {2, "后复权"}, {3, "后复权"}, {-1, "后复权"}, {99, "后复权"}};
    for (const auto &[type, title] : cases)
        EXPECT_EQ(ToolBarModel::fqTitle(type), QString::fromUtf8(title)) << type;
    // The position of a title in the menu equals its type value, 0 to 2.
    EXPECT_EQ(ToolBarModel::fqMenuTitles(), (QStringList{"不复权", "前复权", "后复权"}));
}

TEST_F(ToolBarModelFixture, AdjustmentIsReadAtCreationForwardWhenMissingAndStoredOnEveryChoice)
{
    // With nothing stored the choice is 1, forward adjustment.
    EXPECT_EQ(make().revRightsType(), 1);
    // The value goes in before the next model is made, because the choice is read at creation.
    // This insert goes straight into the map and does not raise the write count.
    prefs.insert(QStringLiteral("SelectRevertRightsType"), 2);
    ToolBarModel model = make();
    EXPECT_EQ(model.revRightsType(), 2);
    EXPECT_EQ(model.fqTitle(), QStringLiteral("后复权"));

    model.selectRevertRightsType(0);
    EXPECT_EQ(prefs.value("SelectRevertRightsType").toLongLong(), 0);
    EXPECT_EQ(model.fqTitle(), QStringLiteral("不复权"));
    // The same choice again is stored again.
    model.selectRevertRightsType(0);
    // Exactly the two selectRevertRightsType() calls are counted; creating the two models stored
    // nothing.
    EXPECT_EQ(writes, 2);
}

// ---- Overlay and the settings button ---------------------------------------------------

TEST_F(ToolBarModelFixture, OverlayTitlesTheButtonAndNoneHidesSettingsMovingZoomOutTo12)
{
    ToolBarModel model = make();
    // -1 stands for no overlay and is the state before any choice.
    EXPECT_EQ(model.currentTechIdxType(), -1);
    const struct
    {
        qint64 type;
        const char *title;
        // With no overlay the settings button is hidden and the zoom-out button sits 12 from the
        // right; with one it stands at 38, leaving room for the settings button.
        bool config;
        double minusRight;
    } cases[] = {{-1, "指标", false, 12}, {16, "MA", true, 38}, {17, "BOLL", true, 38}, {15, "EMA", true, 38}};
    for (const auto &c : cases) {
        // One model goes through all rows, so each row also checks that nothing is left over from
        // the overlay before it.
        model.setCurrentTechIdxType(c.type);
        EXPECT_EQ(model.techButtonTitle(), QString::fromUtf8(c.title)) << c.type;
        EXPECT_EQ(model.configVisible(), c.config) << c.type;
        EXPECT_EQ(model.btnMinusRight(), c.minusRight) << c.type;
    }
    // The menu order is neither ascending nor the order of the rows above, and the entry for no
    // overlay comes last.
    EXPECT_EQ(ToolBarModel::techMenuTags(), (QList<qint64>{16, 17, 15, -1}));
}

// ---- Legend --------------------------------------------------------------------------------

TEST_F(ToolBarModelFixture, MovingAverageLegendHasThreeDecimalsForLinesOnAndThePrefixAloneForLinesOff)
{
    setMovingAverages();
    ToolBarModel model = make();
    model.setCurrentTechIdxType(16);
    // The legend takes a pointer to the bar, so the record is kept in a named variable.
    const KLineChartRecordEntity record = bar();
    const ToolBarModel::Legend legend = model.legend(&record);
    // Rounded, not cut: 12.3456 becomes 12.346. Whole numbers are padded, so "7" becomes 7.000.
    EXPECT_EQ(legend[0].text, QStringLiteral("MA5: 12.346"));
    EXPECT_EQ(legend[1].text, QStringLiteral("MA10: 7.000"));
    // What is not a number reads as zero.
    EXPECT_EQ(legend[2].text, QStringLiteral("MA20: 0.000"));
    // The bar does hold 1.5 for this line, but a line that is off shows only its prefix, with the
    // blank after the colon kept.
    EXPECT_EQ(legend[3].text, QStringLiteral("MA30: "));
    EXPECT_EQ(legend[6].text, QStringLiteral("MA250: "));
    EXPECT_TRUE(legend[0].enabled);
    EXPECT_FALSE(legend[3].enabled);
    EXPECT_EQ(legend[0].color, QColor(255, 0, 0));
    // A line switched off keeps its colour at alpha 0.3; one without a
    // colour turns clear.
    ASSERT_TRUE(legend[3].color);
    // QColor::rgb() ignores the alpha, so the hue is compared here and the fading on its own
    // below.
    EXPECT_EQ(legend[3].color->rgb(), QColor(10, 20, 30).rgb());
    // QColor stores alpha as an integer, so 0.3 comes back only approximately and needs the
    // tolerance.
    EXPECT_NEAR(legend[3].color->alphaF(), 0.3, 0.01);
    ASSERT_TRUE(legend[4].color);
    EXPECT_EQ(legend[4].color->alpha(), 0);
    for (const auto &label : legend)
        EXPECT_TRUE(label.visible);
}

TEST_F(ToolBarModelFixture, AnEnabledLineWithoutAColourKeepsTheLabelsColour)
{
    QZTechIndexEMAModel ema;
    // Only the first line gets a period and a switch, and no line gets a colour.
    ema.setMovingAvgPeriod1(12);
    ema.setHaveEMA1(true);
    techModels.insert(QStringLiteral("EMA"), QVariant::fromValue(ema));
    ToolBarModel model = make();
    model.setCurrentTechIdxType(15);
    const KLineChartRecordEntity record = bar();
    const ToolBarModel::Legend legend = model.legend(&record);
    EXPECT_EQ(legend[0].text, QStringLiteral("EMA12: 3.142"));
    EXPECT_TRUE(legend[0].enabled);
    // No colour means that the widget's own colour stays. This differs from a line that is off
    // without a colour, which gets an explicit clear one.
    EXPECT_FALSE(legend[0].color.has_value());
    // The second period was never set and reads as 0, which still goes into the prefix.
    EXPECT_EQ(legend[1].text, QStringLiteral("EMA0: "));
}

TEST_F(ToolBarModelFixture, BollingerLegendShowsThreeLabelsAndAnOffMidReadsMidColonInItsFadedColour)
{
    QZTechIndexBOLLModel boll;
    // The bar carries a mid value of 10.5, so the missing number below is due to this switch
    // alone.
    boll.setHaveMID(false);
    boll.setHaveUPPER(true);
    boll.setHaveLOWER(true);
    boll.setMidColor(QColor(200, 100, 50));
    boll.setUpperColor(QColor(1, 2, 3));
    boll.setLowerColor(QColor(4, 5, 6));
    techModels.insert(QStringLiteral("BOLL"), QVariant::fromValue(boll));
    ToolBarModel model = make();
    model.setCurrentTechIdxType(17);
    const KLineChartRecordEntity record = bar();
    const ToolBarModel::Legend legend = model.legend(&record);
    // Unlike the moving averages' "MA30: ", the switched-off mid label has no blank after its
    // colon.
    EXPECT_EQ(legend[0].text, QStringLiteral("MID:"));
    ASSERT_TRUE(legend[0].color);
    EXPECT_EQ(legend[0].color->rgb(), QColor(200, 100, 50).rgb());
    EXPECT_NEAR(legend[0].color->alphaF(), 0.3, 0.01);
    EXPECT_EQ(legend[1].text, QStringLiteral("UPPER: 11.250"));
    EXPECT_EQ(legend[2].text, QStringLiteral("LOWER: 9.125"));
    // The legend has seven slots for every overlay. Bollinger uses the first three and hides the
    // others, which also have to be disabled and empty so that no moving-average text stays
    // behind.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(legend[size_t(i)].visible, i < 3) << i;
    for (int i = 3; i < 7; ++i) {
        EXPECT_FALSE(legend[size_t(i)].enabled) << i;
        EXPECT_TRUE(legend[size_t(i)].text.isEmpty()) << i;
    }
}

TEST_F(ToolBarModelFixture, WithoutABarOrAnOverlayEveryTextIsEmpty)
{
    setMovingAverages();
    ToolBarModel model = make();
    model.setCurrentTechIdxType(16);
    for (const auto &label : model.legend(nullptr))
        EXPECT_TRUE(label.text.isEmpty());
    // The switches still follow the settings without a bar.
    EXPECT_TRUE(model.legend(nullptr)[0].enabled);

    model.setCurrentTechIdxType(-1);
    const KLineChartRecordEntity record = bar();
    // Without an overlay the labels are empty and disabled yet still count as visible; a caller
    // must not take visibility as a sign that there is text.
    for (const auto &label : model.legend(&record)) {
        EXPECT_TRUE(label.text.isEmpty());
        EXPECT_FALSE(label.enabled);
        EXPECT_FALSE(label.color.has_value());
        EXPECT_TRUE(label.visible);
    }
}

// ---- Time-share strip ----------------------------------------------------------------------

TEST(KlineToolBarModelChips, ChipsAreAtLeast41WideCentredAndTruncatedToWholePoints)
{
    // The arguments are the left edge, the strip's height and the text width of each chip. A chip
    // is its text plus 22, but at least 41: 5 + 22 = 27 is raised to 41.
    const QList<QRect> frames = ToolBarModel::superimposeLayout(50.7, 25, {5.0, 100.4, 19.0});
    ASSERT_EQ(frames.size(), 3);
    // y = (25 - 20) * 0.5 = 2.5, cut to 2.
    EXPECT_EQ(frames[0], QRect(50, 2, 41, 20));
    // Each chip starts 8 after the one before: 50 + 41 + 8 = 99, and 100.4 + 22 is cut to 122. The
    // third starts at 99 + 122 + 8 = 229. Carrying the fractions along would give 230.1, so the
    // cut frame is what the next one builds on.
    EXPECT_EQ(frames[1], QRect(99, 2, 122, 20));
    // 19 + 22 = 41 exactly.
    EXPECT_EQ(frames[2], QRect(229, 2, 41, 20));
    // No texts give no frames, whatever the start.
    EXPECT_TRUE(ToolBarModel::superimposeLayout(8, 20, {}).isEmpty());
}

TEST(KlineToolBarModelChips, ColoursGoByPositionThenOrange)
{
    EXPECT_EQ(ToolBarModel::superimposeColorWithIndex(0), QColor(0xF2, 0x4B, 0xEF));
    EXPECT_EQ(ToolBarModel::superimposeColorWithIndex(1), QColor(0xAD, 0xAD, 0xAD));
    EXPECT_EQ(ToolBarModel::superimposeColorWithIndex(2), QColor(0xFF, 0x54, 0x54));
    const QColor orange = ToolBarModel::superimposeColorWithIndex(3);
    // From the fourth position on the colour no longer changes, so 3 and 7 match.
    EXPECT_EQ(ToolBarModel::superimposeColorWithIndex(7), orange);
    EXPECT_NE(orange, QColor(0xFF, 0x54, 0x54));
}

TEST_F(ToolBarModelFixture, ReverseButtonShowsForExactlyOneStockUnlessTheTagsSwitchIsOff)
{
    const struct
    {
        // An invalid variant stands for a switch that was never stored, which counts as on.
        QVariant tags;
        qsizetype count;
        bool visible;
    } cases[] = {{QVariant(), 0, false}, {QVariant(), 1, true},   {QVariant(), 2, false}, {true, 1, true},
                 {false, 1, false},      {false, 0, false},       {true, 3, false}};
    for (const auto &c : cases) {
        // Clearing first keeps the switch of the previous row from deciding this one.
        prefs.clear();
        if (c.tags.isValid())
            prefs.insert(QStringLiteral("QZStockImposeTagsSwitch"), c.tags);
        EXPECT_EQ(make().reverseButtonVisible(c.count), c.visible) << c.count << " " << c.tags.toString().toStdString();
    }
    // The image names the present state while the tip names what a click will do, so the reversed
    // state pairs the "open" image with the text for switching it off.
    EXPECT_EQ(ToolBarModel::reverseButtonImage(true), QStringLiteral("QZStock_flipOpen"));
    EXPECT_EQ(ToolBarModel::reverseButtonTips(true), QStringLiteral("关闭坐标翻转"));
    EXPECT_EQ(ToolBarModel::reverseButtonImage(false), QStringLiteral("QZStock_flipClose"));
    EXPECT_EQ(ToolBarModel::reverseButtonTips(false), QStringLiteral("开启坐标翻转"));
}

TEST(KlineToolBarModelLabels, AxisLabelsAndTheCode)
{
    EXPECT_EQ(ToolBarModel::kCoordsTitle(0), QString(""));
    // 1 and 2 share the logarithmic title; 0 has none.
    EXPECT_EQ(ToolBarModel::kCoordsTitle(1), QStringLiteral("对数坐标"));
    EXPECT_EQ(ToolBarModel::kCoordsTitle(2), QStringLiteral("对数坐标"));
    EXPECT_EQ(ToolBarModel::fullCoordinateTitle(true), QStringLiteral("满占坐标"));
    EXPECT_EQ(ToolBarModel::fullCoordinateTitle(false), QString(""));
    EXPECT_EQ(ToolBarModel::stockCodeText(QStringLiteral("00700.HK")), QStringLiteral("00700.HK"));
    // A null string and an empty one both fall back to the two dashes.
    EXPECT_EQ(ToolBarModel::stockCodeText(QString()), QStringLiteral("--"));
    EXPECT_EQ(ToolBarModel::stockCodeText(QString("")), QStringLiteral("--"));
}

} // namespace
