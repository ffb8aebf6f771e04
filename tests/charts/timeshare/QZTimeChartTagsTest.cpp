#include "charts/timeshare/QZTimeChartTags.h"
#include "common/QZSkinThemeManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using qz::QZTimeChartTags;

namespace {

constexpr qint64 kBase = QZTimeChartTags::kSuperimposeKeyBase;

QZTimeChartTags::Colors colors()
{
    return {QColor("#888888"), QColor("#ff0000"), QColor("#00ff00"), QColor("#ffffff")};
}

// The Hong Kong example: previous close 10.000, a centred range of 0.420, a
// price area 120 high with rows of 30.
QZTimeChartTags::Input hongKong()
{
    QZTimeChartTags::Input in;
    in.viewWidth = 439;
    in.priceFrame = QRectF(54, 76, 331, 120);
    in.volumeFrame = QRectF(54, 16, 331, 60);
    in.maxValue = 10.21;
    in.minValue = 9.79;
    in.yCloseValue = 10.0;
    in.pricePad = 30;
    in.pricePadCount = 4;
    in.volPad = 20;
    in.maxVolume = 48000;
    in.marketType = 0;
    in.colors = colors();
    return in;
}

// The 439 x 300 view: price area 209 high with 8 rows of 26, volume 75 high
// with 3 rows of 25.
QZTimeChartTags::Input view300()
{
    QZTimeChartTags::Input in;
    in.viewWidth = 439;
    in.priceFrame = QRectF(54, 91, 331, 209);
    in.volumeFrame = QRectF(54, 16, 331, 75);
    in.maxValue = 10.30;
    in.minValue = 9.70;
    in.yCloseValue = 10.0;
    in.pricePad = 26;
    in.pricePadCount = 8;
    in.volPad = 25;
    in.maxVolume = 63000;
    in.marketType = 0;
    in.colors = colors();
    return in;
}

} // namespace

TEST(QZTimeChartTags, HongKongPriceAndPercentRows)
{
    QZTimeChartTags tags;
    tags.drawTag(hongKong());
    const auto &left = tags.leftTagsDict();
    const auto &right = tags.rightTagsDict();
    struct Row
    {
        qint64 key;
        QString price;
        QString percent;
        QColor color;
        double y;
    };
    const QList<Row> rows{
        {0, "10.000", "0.00%", colors().sameColor, 136 - 7.5},
        {1, "10.150", "+1.50%", colors().increaseColor, 166 - 7.5},
        {-1, "9.850", "-1.50%", colors().decreaseColor, 106 - 7.5},
    };
    for (const Row &row : rows) {
        ASSERT_TRUE(left.contains(row.key)) << row.key;
        EXPECT_EQ(left[row.key].text, row.price) << row.key;
        EXPECT_EQ(left[row.key].color, row.color) << row.key;
        EXPECT_EQ(right[row.key].text, row.percent) << row.key;
        EXPECT_EQ(right[row.key].color, row.color) << row.key;
        EXPECT_FALSE(left[row.key].hidden);
        EXPECT_EQ(left[row.key].frame, QRectF(0, row.y, 52, 15)) << row.key;
        EXPECT_EQ(left[row.key].alignment, Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_EQ(right[row.key].frame, QRectF(387, row.y, 52, 15)) << row.key;
        EXPECT_EQ(right[row.key].alignment, Qt::AlignLeft | Qt::AlignVCenter);
    }
    EXPECT_FALSE(left.contains(2));
    EXPECT_FALSE(tags.shouldResestPriceTags());
}

TEST(QZTimeChartTags, FullCoordinateMiddleRowIsTheRangeMiddle)
{
    auto in = hongKong();
    in.isFullCoordinate = true;
    in.maxValue = 10.30;
    in.minValue = 9.90;
    QZTimeChartTags tags;
    tags.drawTag(in);
    EXPECT_EQ(tags.leftTagsDict()[0].text, "10.100");
    EXPECT_EQ(tags.leftTagsDict()[0].color, colors().increaseColor);
    EXPECT_EQ(tags.rightTagsDict()[0].text, "+1.00%");
}

TEST(QZTimeChartTags, RowsOfATallerGridHiddenAfterFewerRows)
{
    QZTimeChartTags tags;
    tags.drawTag(view300());
    for (qint64 k : {0, 1, -1, 2, -2, 3, -3})
        EXPECT_FALSE(tags.leftTagsDict()[k].hidden) << k;
    EXPECT_FALSE(tags.leftTagsDict().contains(4));
    // The top row stays inside the area: never above its top edge less a tag.
    EXPECT_LE(tags.leftTagsDict()[3].frame.y(), 300 - 15);

    auto fewer = view300();
    fewer.pricePadCount = 4;
    fewer.pricePad = 52;
    tags.drawTag(fewer);
    for (qint64 k : {2, -2, 3, -3}) {
        EXPECT_TRUE(tags.leftTagsDict()[k].hidden) << k;
        EXPECT_TRUE(tags.rightTagsDict()[k].hidden) << k;
    }
    for (qint64 k : {0, 1, -1})
        EXPECT_FALSE(tags.leftTagsDict()[k].hidden) << k;
    // Back to eight rows: the same tags show again.
    tags.drawTag(view300());
    EXPECT_FALSE(tags.leftTagsDict()[3].hidden);
}

TEST(QZTimeChartTags, TagsReusedUntilAReset)
{
    QZTimeChartTags tags;
    tags.drawTag(view300());
    auto moved = view300();
    moved.colors.textColor = QColor("#123456");
    moved.maxValue = 10.60;
    tags.drawTag(moved);
    // Reused in place: texts change, the colour they were made with stays.
    EXPECT_EQ(tags.leftTagsDict()[118].color, QColor("#888888"));
    tags.setShouldResestPriceTags(true);
    tags.drawTag(moved);
    EXPECT_EQ(tags.leftTagsDict()[118].color, QColor("#123456"));
}

TEST(QZTimeChartTags, VolumeRowsAndUnit)
{
    // 300-pt view: lines at 41 and 66 are labelled, the top edge at 91 is not.
    QZTimeChartTags tags;
    tags.drawTag(view300());
    const auto &left = tags.leftTagsDict();
    const auto &right = tags.rightTagsDict();
    ASSERT_TRUE(left.contains(118));
    ASSERT_TRUE(left.contains(119));
    EXPECT_FALSE(left.contains(120));
    EXPECT_EQ(left[118].frame, QRectF(0, 41 - 7.5, 52, 15));
    EXPECT_EQ(left[119].frame, QRectF(0, 66 - 7.5, 52, 15));
    EXPECT_EQ(right[119].frame, QRectF(387, 66 - 7.5, 52, 15));
    // u = 63000 / 63 x 25 = 25000 shares; the largest label 87500 reads in 万.
    EXPECT_EQ(left[118].text, "2.500");
    EXPECT_EQ(left[119].text, "5.000");
    EXPECT_EQ(left[QZTimeChartTags::kUnitKey].text, "万股");
    EXPECT_EQ(left[QZTimeChartTags::kUnitKey].frame, QRectF(0, 12, 52, 15));
    EXPECT_EQ(right[QZTimeChartTags::kUnitKey].text, "万股");

    // A-shares with u of 7,667 lots.
    auto ashare = view300();
    ashare.marketType = 1;
    ashare.maxVolume = 19321;
    QZTimeChartTags a;
    a.drawTag(ashare);
    EXPECT_EQ(a.leftTagsDict()[118].text, "0.7667");
    EXPECT_EQ(a.leftTagsDict()[119].text, "1.533");
    EXPECT_EQ(a.leftTagsDict()[QZTimeChartTags::kUnitKey].text, "万手");

    // Small volumes have no unit prefix.
    auto small = view300();
    small.maxVolume = 630;
    QZTimeChartTags s;
    s.drawTag(small);
    EXPECT_EQ(s.leftTagsDict()[118].text, "250.0");
    EXPECT_EQ(s.leftTagsDict()[QZTimeChartTags::kUnitKey].text, "股");
}

TEST(QZTimeChartTags, UnitSuffixes)
{
    EXPECT_EQ(QZTimeChartTags::volumeUnitSuffix(0, true), "元");
    EXPECT_EQ(QZTimeChartTags::volumeUnitSuffix(0, false), "股");
    EXPECT_EQ(QZTimeChartTags::volumeUnitSuffix(1, false), "手");
    EXPECT_EQ(QZTimeChartTags::volumeUnitSuffix(1, true), "手");
    EXPECT_EQ(QZTimeChartTags::volumeUnitSuffix(2, false), "股");
    EXPECT_EQ(QZTimeChartTags::volumeUnitSuffix(3, false), "股");
}

TEST(QZTimeChartTags, NoVolumeNoVolumeTags)
{
    auto in = view300();
    in.needVol = false;
    QZTimeChartTags tags;
    tags.drawTag(in);
    EXPECT_FALSE(tags.leftTagsDict().contains(118));
    EXPECT_FALSE(tags.leftTagsDict().contains(QZTimeChartTags::kUnitKey));

    // Volume tags of an earlier pass do not stay over the grown price area.
    QZTimeChartTags earlier;
    earlier.drawTag(view300());
    earlier.drawTag(in);
    EXPECT_TRUE(earlier.leftTagsDict()[118].hidden);
    EXPECT_TRUE(earlier.rightTagsDict()[QZTimeChartTags::kUnitKey].hidden);
    EXPECT_FALSE(earlier.leftTagsDict()[0].hidden);
}

// A close of 0 (or a value or close that is not a number) gives no
// percentage at all: "--" in the unchanged colour.
TEST(QZTimeChartTags, ZeroPreviousCloseGivesNoPercentage)
{
    struct Case
    {
        double value;
        double close;
        QString text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {5, 0, "--"},        {0, 0, "--"},          {-0.01, 0, "--"},    {1, -0.0, "--"},
        {nan, 10, "--"},     {10, nan, "--"},       {10, inf, "--"},     {9.85, 10, "-1.50%"},
        {10.15, 10, "+1.50%"}, {10, 10, "0.00%"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QZTimeChartTags::percentText(QZTimeChartTags::percentAgainst(c.value, c.close)), c.text)
            << c.value << " against " << c.close;
    }

    // A chart with minutes but no previous close keeps its price column.
    auto in = hongKong();
    in.yCloseValue = 0;
    in.isFullCoordinate = true;
    in.maxValue = 1.0;
    in.minValue = 0.5;
    QZTimeChartTags tags;
    tags.drawTag(in);
    for (const qint64 key : {qint64(0), qint64(1), qint64(-1)}) {
        EXPECT_FALSE(tags.rightTagsDict()[key].hidden) << key;
        EXPECT_EQ(tags.rightTagsDict()[key].text, "--") << key;
        EXPECT_EQ(tags.rightTagsDict()[key].color, colors().sameColor) << key;
    }
    EXPECT_EQ(tags.leftTagsDict()[0].text, "0.750");
}

namespace {

// What the chart hands the tags before its first answer: no minutes, no
// previous close, no volume; the range an A-share's smallest step around 0.
QZTimeChartTags::Input emptyTimeChart(bool fullCoordinate)
{
    auto in = hongKong();
    in.marketType = 1;
    in.hasMinutes = false;
    in.yCloseValue = 0;
    in.isFullCoordinate = fullCoordinate;
    in.maxValue = fullCoordinate ? 0.03 : 0.02;
    in.minValue = fullCoordinate ? 0 : -0.02;
    in.maxVolume = 0;
    return in;
}

std::vector<QString> shownTimeChartTags(const QZTimeChartTags::Table &table)
{
    std::vector<QString> shown;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (!it.value().hidden)
            shown.push_back(it.value().text);
    }
    return shown;
}

} // namespace

// An empty chart draws its grid only: no price, no percentage, no volume
// and no unit figure, in either price mode.
TEST(QZTimeChartTags, EmptyChartShowsNoFigures)
{
    for (const bool full : {false, true}) {
        QZTimeChartTags tags;
        tags.drawTag(emptyTimeChart(full));
        EXPECT_TRUE(shownTimeChartTags(tags.leftTagsDict()).empty()) << full;
        EXPECT_TRUE(shownTimeChartTags(tags.rightTagsDict()).empty()) << full;
    }

    // Once minutes come, the same tags show again.
    QZTimeChartTags tags;
    tags.drawTag(emptyTimeChart(false));
    tags.drawTag(view300());
    EXPECT_FALSE(tags.leftTagsDict()[0].hidden);
    EXPECT_EQ(tags.leftTagsDict()[0].text, "10.000");
    EXPECT_EQ(tags.rightTagsDict()[0].text, "0.00%");
    EXPECT_FALSE(tags.leftTagsDict()[QZTimeChartTags::kUnitKey].hidden);
}

// Before the day's first minute the previous close alone gives the centred
// scale real prices; the full range would not.
TEST(QZTimeChartTags, NoMinutesYetKeepTheScaleAroundThePreviousClose)
{
    auto in = view300();
    in.hasMinutes = false;
    in.maxVolume = 0;
    QZTimeChartTags tags;
    tags.drawTag(in);
    EXPECT_FALSE(tags.leftTagsDict()[0].hidden);
    EXPECT_EQ(tags.leftTagsDict()[0].text, "10.000");
    EXPECT_EQ(tags.rightTagsDict()[0].text, "0.00%");
    EXPECT_FALSE(tags.rightTagsDict()[1].hidden);
    EXPECT_TRUE(tags.leftTagsDict()[QZTimeChartTags::kUnitKey].hidden);

    in.isFullCoordinate = true;
    in.maxValue = 0.03;
    in.minValue = 0;
    QZTimeChartTags full;
    full.drawTag(in);
    EXPECT_TRUE(shownTimeChartTags(full.leftTagsDict()).empty());
    EXPECT_TRUE(shownTimeChartTags(full.rightTagsDict()).empty());
}

// Rows below zero stay hidden on a chart with minutes, too.
TEST(QZTimeChartTags, NoRowsBelowZero)
{
    auto in = hongKong();
    in.marketType = 1;
    in.yCloseValue = 0.01;
    in.maxValue = 0.03;
    in.minValue = -0.01;
    QZTimeChartTags tags;
    tags.drawTag(in);
    ASSERT_TRUE(tags.leftTagsDict().contains(-1));
    EXPECT_TRUE(tags.leftTagsDict()[-1].hidden);
    EXPECT_TRUE(tags.rightTagsDict()[-1].hidden);
    EXPECT_FALSE(tags.leftTagsDict()[1].hidden);
}

TEST(QZTimeChartTags, SuperimposedSecurityTags)
{
    auto in = hongKong();
    in.drawSuperimposeTags = true;
    in.superimposed = {{22.0, 18.0, 20.0}};
    QZTimeChartTags tags;
    tags.drawTag(in);
    const auto &left = tags.leftTagsDict();
    ASSERT_TRUE(left.contains(kBase));
    ASSERT_TRUE(left.contains(kBase + 1));
    ASSERT_TRUE(left.contains(-(kBase + 1)));
    // Its own scale: range 4.0 over 84 pt, rows of 30 pt.
    const double step = 4.0 / 84 * 30;
    EXPECT_EQ(left[kBase + 1].text, QString::number(20 + step, 'f', 3));
    EXPECT_EQ(left[kBase + 1].frame, QRectF(60, 166 - 7.5, 52, 15));
    EXPECT_EQ(left[kBase + 1].alignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(tags.rightTagsDict()[kBase + 1].frame, QRectF(439 - 54 - 52 - 2, 166 - 7.5, 52, 15));
    EXPECT_EQ(tags.rightTagsDict()[kBase + 1].alignment, Qt::AlignRight | Qt::AlignVCenter);

    // Upside down: its highest value stands on the bottom row.
    auto reversed = in;
    reversed.timeReverse = true;
    QZTimeChartTags r;
    r.drawTag(reversed);
    EXPECT_EQ(r.leftTagsDict()[kBase + 1].frame.y(), 106 - 7.5);
    EXPECT_EQ(r.leftTagsDict()[-(kBase + 1)].frame.y(), 166 - 7.5);
    // The main columns stay upright.
    EXPECT_EQ(r.leftTagsDict()[1].frame.y(), 166 - 7.5);

    // Two superimposed securities, or tags switched off: none written.
    auto two = in;
    two.superimposed.append({5, 4, 4.5});
    QZTimeChartTags t;
    t.drawTag(two);
    EXPECT_FALSE(t.leftTagsDict().contains(kBase));
    auto off = in;
    off.drawSuperimposeTags = false;
    QZTimeChartTags o;
    o.drawTag(off);
    EXPECT_FALSE(o.leftTagsDict().contains(kBase));
}

TEST(QZTimeChartTags, ColoursFromTheSkin)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    for (qint64 skinID : {1, 0}) {
        skin->switchThemeStyleByID(skinID);
        const auto fromSkin = QZTimeChartTags::Colors::fromSkin();
        EXPECT_EQ(fromSkin.textColor, skin->colorForName("kTheme_t_ksidebar_value")) << skinID;
        EXPECT_EQ(fromSkin.increaseColor, skin->colorForName("kTheme_main_rise")) << skinID;
        EXPECT_EQ(fromSkin.decreaseColor, skin->colorForName("kTheme_main_fall")) << skinID;
        EXPECT_EQ(fromSkin.sameColor, skin->colorForName("kTheme_main_stop")) << skinID;
        EXPECT_NE(fromSkin.increaseColor, fromSkin.decreaseColor) << skinID;
    }
}
