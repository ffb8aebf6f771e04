// The legend of an indicator sub-pane: texts per kind with the lines switched
// on and off, the disabled colour and the labels each kind shows.

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/kline/QZKlineTechIdxLegend.h"
#include "charts/params/QZTechIndexARBRModel.h"
#include "charts/params/QZTechIndexCCIModel.h"
#include "charts/params/QZTechIndexDMAModel.h"
#include "charts/params/QZTechIndexEMVModel.h"
#include "charts/params/QZTechIndexKDJModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMTMModel.h"
#include "charts/params/QZTechIndexOBVModel.h"
#include "charts/params/QZTechIndexPSYModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "charts/params/QZTechIndexVRModel.h"
#include "charts/params/QZTechIndexWRModel.h"
#include "tests/charts/ChartTechModelsScope.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using qz::QZKlineTechIdxLegend;

// Checks the four legend labels of an indicator pane by kind. One bar carries a value for each
// kind that has a legend; a settings model is stored with its lines switched on or off, and the
// legend is then asked for that kind and bar. The legend call gets no settings as an argument, so
// they must be stored in the ChartTechModelsScope before it. Further tests cover missing values
// and the colour of a switched-off line.
KLineChartRecordEntity fullBar()
{
    KLineChartRecordEntity bar;
    // Values are picked to show the unit pattern with three decimals: 123456 is 12.3456万 and reads
    // 12.346万, 789 stays 789.000 and 250000000 reads 2.500亿.
    bar.volume = QStringLiteral("123456");
    bar.volMaObj = VolMAItem::volItemWithMa1(QStringLiteral("23456"), QStringLiteral("789"),
                                             QStringLiteral("250000000"));
    // The empty third text is deliberate: the MACD label must then read 0.000, not stay blank.
    // RSI3 below is tested in the same way.
    bar.macdObj = MACDItem::macdWithDif(QStringLiteral("0.1234"), QStringLiteral("-0.5"), QString(), QString());
    bar.kdjObj = KDJItem::kdjWithK(QStringLiteral("81.2"), QStringLiteral("75.55"), QStringLiteral("92.5"), QString());
    bar.rsiObj = RSIItem::rsiWithRsi1(QStringLiteral("55.1"), QStringLiteral("48"), QString(), QString());
    bar.arbrObj = ArBrItem::itemWithAr(QStringLiteral("120.5"), QStringLiteral("98.25"));
    bar.CCI = QStringLiteral("-45.6789");
    bar.dmaObj = DMAItem::itemWithDif(QStringLiteral("1.5"), QStringLiteral("1.25"));
    bar.volvObj = VOLVItem::volvItemWithMa1(QStringLiteral("12346"), QStringLiteral("500"), QStringLiteral("0"));
    // The first VOLV label shows this text and not the bar's volume, which is 123456 here. As it
    // is no number it appears as it stands, after a space: "VOLV: --".
    bar.volvObj->vvol = QStringLiteral("--");
    bar.emvObj = EMVItem::emvWith(QStringLiteral("0.5"), QStringLiteral("-0.25"));
    bar.wrObj = WRItem::wrItemWith(QStringLiteral("20"), QStringLiteral("80"));
    bar.mtmObj = MTMItem::mtmWith(QStringLiteral("3.5"), QStringLiteral("2"));
    bar.obvObj = OBVItem::obvItemWith(QStringLiteral("1234567"), QStringLiteral("-20000"));
    bar.psyObj = PSYItem::psyItemWith(QStringLiteral("41.667"), QStringLiteral("50"));
    bar.vrObj = VRItem::vrItemWith(QStringLiteral("150"), QStringLiteral("120.5"));
    return bar;
}

// Sets every switch of a kind's settings model, through its stored form.
template <typename Model> void switchAll(ChartTechModelsScope &models, const QString &name, bool on)
{
    // Going through the encoded map spares a list of setters per model: a key that starts with
    // "have" is a line switch, and periods, colours and other entries pass through unchanged.
    QVariantMap coder;
    models.get<Model>(name).encodeWithCoder(coder);
    for (auto it = coder.begin(); it != coder.end(); ++it)
        if (it.key().startsWith(QLatin1String("have")))
            it.value() = on;
    models.set(name, Model::initWithCoder(coder));
}

void switchKind(ChartTechModelsScope &models, qint64 kind, bool on)
{
    // Kind 7 has no case and falls to the default, because its row in the table expects no texts
    // and so has nothing to switch.
    switch (kind) {
    case 0: return switchAll<QZTechIndexVOLModel>(models, QStringLiteral("VOL"), on);
    case 1: return switchAll<QZTechIndexMACDModel>(models, QStringLiteral("MACD"), on);
    case 2: return switchAll<QZTechIndexKDJModel>(models, QStringLiteral("KDJ"), on);
    case 3: return switchAll<QZTechIndexRSIModel>(models, QStringLiteral("RSI"), on);
    case 4: return switchAll<QZTechIndexARBRModel>(models, QStringLiteral("ARBR"), on);
    case 5: return switchAll<QZTechIndexCCIModel>(models, QStringLiteral("CCI"), on);
    case 6: return switchAll<QZTechIndexDMAModel>(models, QStringLiteral("DMA"), on);
    case 8: return switchAll<QZTechIndexVOLVModel>(models, QStringLiteral("VOLV"), on);
    case 9: return switchAll<QZTechIndexEMVModel>(models, QStringLiteral("EMV"), on);
    case 10: return switchAll<QZTechIndexWRModel>(models, QStringLiteral("WR"), on);
    case 11: return switchAll<QZTechIndexMTMModel>(models, QStringLiteral("MTM"), on);
    case 12: return switchAll<QZTechIndexOBVModel>(models, QStringLiteral("OBV"), on);
    case 13: return switchAll<QZTechIndexPSYModel>(models, QStringLiteral("PSY"), on);
    case 14: return switchAll<QZTechIndexVRModel>(models, QStringLiteral("VR"), on);
    default: return;
    }
}

// One row: a kind, the state of its switches, and the text and visibility of its four labels. Text
// and visibility are separate, since a label can be visible and empty.
struct LegendCase
{
    qint64 kind;
    bool on;
    const char *texts[4];
    bool visible[4];
};

// A switched-off line keeps its name and colon and loses its value, except CCI, which loses the
// colon too. Kinds 4 to 6 hide the labels they do not fill, while 7 and 9 to 14 leave the third
// one visible though empty.
const LegendCase kLegendCases[] = {
    {0, true, {"VOL:12.346万", "MA5:2.346万", "MA10:789.000", "MA20:2.500亿"}, {true, true, true, true}},
    {0, false, {"VOL:", "MA5:", "MA10:", "MA20:"}, {true, true, true, true}},
    {1, true, {"DIFF:0.123", "DEA:-0.500", "MACD:0.000", ""}, {true, true, true, false}},
    {1, false, {"DIFF:", "DEA:", "MACD:", ""}, {true, true, true, false}},
    {2, true, {"K:81.200", "D:75.550", "J:92.500", ""}, {true, true, true, false}},
    {2, false, {"K:", "D:", "J:", ""}, {true, true, true, false}},
    {3, true, {"RSI1:55.100", "RSI2:48.000", "RSI3:0.000", ""}, {true, true, true, false}},
    {3, false, {"RSI1:", "RSI2:", "RSI3:", ""}, {true, true, true, false}},
    {4, true, {"AR:120.500", "BR:98.250", "", ""}, {true, true, false, false}},
    {4, false, {"AR:", "BR:", "", ""}, {true, true, false, false}},
    {5, true, {"CCI:-45.679", "", "", ""}, {true, false, false, false}},
    {5, false, {"CCI", "", "", ""}, {true, false, false, false}},
    {6, true, {"DIF:1.500", "DIFMA:1.250", "", ""}, {true, true, false, false}},
    {6, false, {"DIF:", "DIFMA:", "", ""}, {true, true, false, false}},
    {7, true, {"", "", "", ""}, {true, true, true, false}},
    {8, true, {"VOLV: --", "MA5:1.235万", "MA10:500.000", "MA20:0.000"}, {true, true, true, true}},
    {8, false, {"VOLV:", "MA5:", "MA10:", "MA20:"}, {true, true, true, true}},
    {9, true, {"EMV:0.500", "EMVA:-0.250", "", ""}, {true, true, true, false}},
    {9, false, {"EMV:", "EMVA:", "", ""}, {true, true, true, false}},
    {10, true, {"WR1:20.000", "WR2:80.000", "", ""}, {true, true, true, false}},
    {10, false, {"WR1:", "WR2:", "", ""}, {true, true, true, false}},
    {11, true, {"MTM:3.500", "MTMMA:2.000", "", ""}, {true, true, true, false}},
    {11, false, {"MTM:", "MTMMA:", "", ""}, {true, true, true, false}},
    {12, true, {"OBV:123.457万", "OBVMA:-2.000万", "", ""}, {true, true, true, false}},
    {12, false, {"OBV:", "OBVMA:", "", ""}, {true, true, true, false}},
    {13, true, {"PSY:41.667", "PSYMA:50.000", "", ""}, {true, true, true, false}},
    {13, false, {"PSY:", "PSYMA:", "", ""}, {true, true, true, false}},
    {14, true, {"VR:150.000", "VRMA:120.500", "", ""}, {true, true, true, false}},
    {14, false, {"VR:", "VRMA:", "", ""}, {true, true, true, false}},
};

TEST(KlineTechIdxLegend, TextsAndVisibleLabelsPerKindWithTheLinesOnAndOff)
{
    const KLineChartRecordEntity bar = fullBar();
    for (const LegendCase &c : kLegendCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.on ? " on" : " off"));
        // Made anew for each row, so the switches are set within the scope of the row that needs
        // them.
        ChartTechModelsScope models;
        switchKind(models, c.kind, c.on);
        const QZKlineTechIdxLegend::Entries entries = QZKlineTechIdxLegend::legendFor(c.kind, &bar);
        for (int i = 0; i < 4; ++i) {
            // The expected texts hold 万 and 亿 as UTF-8 bytes, so they are decoded as such before
            // comparing.
            EXPECT_EQ(entries[size_t(i)].text, QString::fromUtf8(c.texts[i])) << "label " << i + 1;
            EXPECT_EQ(entries[size_t(i)].visible, c.visible[i]) << "label " << i + 1;
            // Listed labels follow their switch; the others stay enabled.
            if (entries[size_t(i)].color.isValid()) {
                EXPECT_EQ(entries[size_t(i)].enabled, c.on) << "label " << i + 1;
            }
        }
    }
}

TEST(KlineTechIdxLegend, ABarWithoutValuesReadsAsZero)
{
    // Three ways to have no value are tried: no bar at all (a null pointer), a bar without the
    // kind's item, and an item or field whose text is empty or not numeric.
    ChartTechModelsScope models;
    KLineChartRecordEntity bare;
    EXPECT_EQ(QZKlineTechIdxLegend::legendFor(0, nullptr)[0].text, QStringLiteral("VOL:0.000"));
    EXPECT_EQ(QZKlineTechIdxLegend::legendFor(0, nullptr)[1].text, QStringLiteral("MA5:0.000"));
    EXPECT_EQ(QZKlineTechIdxLegend::legendFor(1, &bare)[0].text, QStringLiteral("DIFF:0.000"));
    // Text that is not a number reads as 0 too.
    bare.CCI = QStringLiteral("abc");
    EXPECT_EQ(QZKlineTechIdxLegend::legendFor(5, &bare)[0].text, QStringLiteral("CCI:0.000"));
    // A VOLV forecast that is a number goes through the unit pattern.
    bare.volvObj = VOLVItem{};
    // 1234567 / 10000 = 123.4567, which rounds to 123.457万. A number follows the colon directly,
    // unlike the "--" text.
    bare.volvObj->vvol = QStringLiteral("1234567");
    EXPECT_EQ(QZKlineTechIdxLegend::legendFor(8, &bare)[0].text, QStringLiteral("VOLV:123.457万"));
}

TEST(KlineTechIdxLegend, SwitchedOffLineKeepsItsColourAtAlphaPointThree)
{
    ChartTechModelsScope models;
    // get() gives a copy, so the changes count only once set() has stored them.
    auto kdj = models.get<QZTechIndexKDJModel>(QStringLiteral("KDJ"));
    kdj.setKColor(QColor(200, 40, 10));
    kdj.setDColor(QColor(10, 120, 250));
    kdj.setHaveD(false);
    models.set(QStringLiteral("KDJ"), kdj);
    const KLineChartRecordEntity bar = fullBar();
    const QZKlineTechIdxLegend::Entries entries = QZKlineTechIdxLegend::legendFor(2, &bar);
    EXPECT_EQ(entries[0].color, QColor(200, 40, 10));
    EXPECT_TRUE(entries[0].enabled);
    // Switching off D touches its own label alone: K keeps its full colour and stays enabled.
    EXPECT_FALSE(entries[1].enabled);
    EXPECT_EQ(entries[1].text, QStringLiteral("D:"));
    EXPECT_EQ(entries[1].color.red(), 10);
    EXPECT_EQ(entries[1].color.green(), 120);
    EXPECT_EQ(entries[1].color.blue(), 250);
    // Red, green and blue are unchanged and only the alpha drops. The tolerance covers the
    // rounding of 0.3 to the integer steps in which QColor stores it.
    EXPECT_NEAR(entries[1].color.alphaF(), 0.3, 0.01);
    // A colour that was never set has nothing to fade, so it becomes a valid, fully transparent
    // one.
    EXPECT_EQ(QZKlineTechIdxLegend::unableColor(QColor()), QColor(Qt::transparent));
}

} // namespace
