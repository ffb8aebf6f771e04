/*
 * Pins the built-in parameters of the seventeen indicators: names, numbers, periods, switches,
 * colours and description texts. The defaults are archived and read back as plain maps, so the
 * tests see the stored field names and values instead of going through the model classes. One
 * table of expected cases serves both the parameter test and the number test. Description texts
 * are checked in full for four indicators and by single lines for others. The last test goes
 * through the indicator codec instead and compares whole models.
 */
#include "common/QZPreferenceManager.h"
#include "charts/params/QZTechIndexArchive.h"

#include "charts/params/QZTechIndexRSIModel.h"

#include "platform/QZKeyedUnarchiver.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// The archived fields of each default model, colours as hex text.
QMap<QString, QVariantMap> archivedDefaultFields()
{
    // The general unarchiver is used on purpose here: it yields maps of fields, where the
    // indicator codec would yield model objects.
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithData(
        QZTechIndexArchive::archivedDataWithTechInfo(QZPreferenceManager::configDefaultTechInfo()));
    QMap<QString, QVariantMap> result;
    const QVariantMap models = root.toMap();
    for (auto it = models.cbegin(); it != models.cend(); ++it) {
        // A copy of the fields, changed below and then stored under the same name in the result.
        QVariantMap fields = it.value().toMap();
        for (auto f = fields.begin(); f != fields.end(); ++f) {
            // A list is taken to be a colour: four channel fractions in the order red, green,
            // blue, alpha.
            if (f.value().typeId() == QMetaType::QVariantList) {
                const QVariantList c = f.value().toList();
                // The name has the form #rrggbb, so alpha takes no part in the comparison.
                f.value() = QColor::fromRgbF(c[0].toFloat(), c[1].toFloat(), c[2].toFloat(), c[3].toFloat())
                                .name();
            }
        }
        result.insert(it.key(), fields);
    }
    return result;
}

const char *const kBlue = "#039be5";
const char *const kOrange = "#dd9537";
const char *const kCyan = "#19e7ff";
const char *const kPink = "#ff9c9c";
const char *const kPurple = "#9a83ff";
const char *const kPinkPurple = "#e070dc";
const char *const kYellow = "#fbef29";
const char *const kGeneralYellow = "#fcb934";
// The fixed colours of the VOL, VOLV and MACD models. They are built from halves, and a channel of
// 0.5 reads as hex 80.
const char *const kFixedPurpleHex = "#800080";
const char *const kFixedOrangeHex = "#ff8000";

struct QZTechDefaultCase
{
    // Serves as the key in the archived map and as the expected indexName.
    const char *name;
    // The number expected from the lookup by name. The table uses 0 to 17 without 7.
    qint64 number;
    // Only the first line of the info text, not the whole of it.
    const char *title;
    // The complete set of remaining fields. A field added to a model must be added here too, or
    // the key comparison fails.
    QVariantMap fields;
};

QVariantMap sevenLines(const char *on, const char *color)
{
    const qint64 periods[] = {5, 10, 20, 60, 120, 250, 500};
    const char *const colors[] = {kBlue, kOrange, kPinkPurple, kPink, kCyan, kPurple, kYellow};
    QVariantMap m;
    for (int i = 0; i < 7; ++i) {
        m.insert(QStringLiteral("movingAvgPeriod%1").arg(i + 1), periods[i]);
        m.insert(QString::fromLatin1(on) + QString::number(i + 1), i < 4 ? 1 : 0);
        m.insert(QString::fromLatin1(color).arg(i + 1), QString::fromLatin1(colors[i]));
    }
    return m;
}

const std::vector<QZTechDefaultCase> &techDefaultCases()
{
    // Built on the first call and shared from then on. Switches are written as 1 and 0 because
    // that is how the archive holds them.
    static const std::vector<QZTechDefaultCase> cases{
        {"ARBR", 4, "ARBR人气意愿指标",
         {{"countPeriod", 26}, {"haveAR", 1}, {"haveBR", 1}, {"arColor", kBlue}, {"brColor", kOrange}}},
        {"BOLL", 17, "BOLL布林轨道",
         {{"countPeriod", 20}, {"stdMultiple", 2}, {"haveMID", 1}, {"haveUPPER", 1}, {"haveLOWER", 1},
          {"midColor", kCyan}, {"upperColor", kPurple}, {"lowerColor", kGeneralYellow}}},
        {"CCI", 5, "CCI商品通道指标", {{"countPeriod", 14}, {"haveCCI", 1}, {"cciColor", kBlue}}},
        {"DMA", 6, "DMA平均差",
         {{"shortPeriod", 10}, {"longPeriod", 50}, {"movingAveragePeriod", 10}, {"haveDIF", 1},
          {"haveDIFMA", 1}, {"difColor", kBlue}, {"difmaColor", kOrange}}},
        {"KDJ", 2, "KDJ随机指标",
         {{"countPeriod", 9}, {"movingAvgPeriod1", 3}, {"movingAvgPeriod2", 3}, {"haveK", 1}, {"haveD", 1},
          {"haveJ", 1}, {"kColor", kBlue}, {"dColor", kOrange}, {"jColor", kPink}}},
        {"MA", 16, "MA移动平均线", sevenLines("haveMA", "ma%1Color")},
        {"MACD", 1, "MACD指数平滑移动平均线",
         {{"shortPeriod", 12}, {"longPeriod", 26}, {"movingAvgPeriod", 9}, {"haveDIF", 1}, {"haveDEA", 1},
          {"haveMACD", 1}, {"difColor", kBlue}, {"deaColor", kPinkPurple}, {"macdColor", kFixedOrangeHex}}},
        {"RSI", 3, "RSI相对强弱指标",
         {{"movingAvgPeriod1", 6}, {"movingAvgPeriod2", 12}, {"movingAvgPeriod3", 24}, {"upperValue", 80},
          {"lowerValue", 20}, {"haveRSI1", 1}, {"haveRSI2", 1}, {"haveRSI3", 1}, {"rsi1Color", kBlue},
          {"rsi2Color", kPinkPurple}, {"rsi3Color", kOrange}}},
        {"VOL", 0, "VOL成交量",
         {{"movingAvgPeriod1", 5}, {"movingAvgPeriod2", 10}, {"movingAvgPeriod3", 20}, {"haveMAVOL1", 1},
          {"haveMAVOL2", 1}, {"haveMAVOL3", 0}, {"haveVOL", 1}, {"mavol1Color", kBlue}, {"mavol2Color", kOrange},
          {"mavol3Color", kPinkPurple}, {"volColor", kFixedPurpleHex}}},
        {"VOLV", 8, "VOLV虚拟成交量",
         {{"movingAvgPeriod1", 5}, {"movingAvgPeriod2", 10}, {"movingAvgPeriod3", 20}, {"haveMAVOL1", 1},
          {"haveMAVOL2", 1}, {"haveMAVOL3", 0}, {"haveVOLTDX", 1}, {"mavol1Color", kBlue},
          {"mavol2Color", kOrange}, {"mavol3Color", kPinkPurple}, {"volTdxColor", kFixedPurpleHex}}},
        {"EMV", 9, "EMV简易波动指标",
         {{"movingAvgPeriod1", 14}, {"movingAvgPeriod2", 9}, {"haveEMV", 1}, {"haveEMVA", 1},
          {"emvColor", kBlue}, {"emvaColor", kOrange}}},
        {"EMA", 15, "EMA指数平均数指标", sevenLines("haveEMA", "ema%1Color")},
        {"WR", 10, "WR威廉指标",
         {{"countPeriod1", 10}, {"countPeriod2", 6}, {"upperValue", 80}, {"lowerValue", 20}, {"haveWR1", 1},
          {"haveWR2", 1}, {"wr1Color", kBlue}, {"wr2Color", kOrange}}},
        {"MTM", 11, "MTM动量指标",
         {{"countPeriod", 12}, {"movingAveragePeriod", 6}, {"haveMTM", 1}, {"haveMTMMA", 1},
          {"mtmColor", kBlue}, {"mtmmaColor", kOrange}}},
        {"OBV", 12, "OBV能量潮",
         {{"countPeriod", 30}, {"haveOBV", 1}, {"haveMAOBV", 1}, {"obvColor", kBlue}, {"maobvColor", kOrange}}},
        {"PSY", 13, "PSY心理线",
         {{"countPeriod", 12}, {"movingAveragePeriod", 6}, {"havePSY", 1}, {"havePSYMA", 1},
          {"psyColor", kBlue}, {"psymaColor", kOrange}}},
        {"VR", 14, "VR容量指标",
         {{"countPeriod", 26}, {"movingAveragePeriod", 6}, {"haveVR", 1}, {"haveVRMA", 1}, {"vrColor", kBlue},
          {"vrmaColor", kOrange}}},
    };
    return cases;
}

} // namespace

TEST(QZTechIndexDefaults, SeventeenModelsWithTheirParameters)
{
    const QMap<QString, QVariantMap> archived = archivedDefaultFields();
    // Together with the lookups by name below, the count rules out an extra model that the table
    // does not know.
    ASSERT_EQ(archived.size(), 17);
    for (const QZTechDefaultCase &c : techDefaultCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(archived.contains(c.name));
        // A copy, so that checked fields can be taken out until only those listed in the case
        // remain.
        QVariantMap fields = archived.value(c.name);
        EXPECT_EQ(fields.take("indexName").toString(), QString::fromLatin1(c.name));
        const QString info = fields.take("info").toString();
        EXPECT_EQ(info.section('\n', 0, 0), QString::fromUtf8(c.title));
        // Added by the archive format to name the class; it is no parameter.
        fields.remove("$classname");
        // Field by field, so a failure names the field.
        for (auto it = c.fields.cbegin(); it != c.fields.cend(); ++it)
            EXPECT_EQ(fields.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        // Catches fields the case does not list. Both maps keep their keys sorted, so the lists
        // can be compared directly.
        EXPECT_EQ(fields.keys(), c.fields.keys());
    }
}

TEST(QZTechIndexDefaults, IndicatorNumbers)
{
    for (const QZTechDefaultCase &c : techDefaultCases())
        EXPECT_EQ(QZPreferenceManager::getTechIndexEnumFromTechIndexName(c.name), c.number) << c.name;
    // The match is exact: lower case, a trailing space, an empty name and names without a default
    // model all give -1.
    for (const char *other : {"DMI", "", "ma", "MA ", "SAR"})
        EXPECT_EQ(QZPreferenceManager::getTechIndexEnumFromTechIndexName(other), -1) << other;
}

TEST(QZTechIndexDefaults, ShortUsageTextsReadInFull)
{
    struct Case
    {
        const char *name;
        const char *text;
    };
    // Adjacent literals join without a break, so a new line in the text exists only where \n is
    // written. In DMA the sentence after the second rule therefore continues on the same line.
    const Case cases[] = {
        {"VOL", "VOL成交量\n画法：若收盘价高过开盘价，成交量画红色空心实体；否则画绿色实心。\n"
                "MA1、MA2、MA3分别为成交量的M1日、M2日、M3日均线\n参数：M1、M2、M3一般取5日、10日、20日"},
        {"VOLV", "VOLV虚拟成交量\n画法：若收盘价（或最新价）高过开盘价，成交量画红色空心实体；否则画绿色实心。"
                 "虚线柱体是指对当前K线的预测值。\nMA1、MA2、MA3分别为实际成交量的M1日、M2日、M3日均线\n"
                 "参数：M1、M2、M3一般取5日、10日、20日"},
        {"EMA", "EMA指数平均数指标\n绘制收盘价的P1日、P2日、P3日、P4日、P5日、P6日指数平滑移动平均线。\n"
                "P1、P2、P3、P4、P5、P6一般取5日、10日、20日、60日、120日、250日"},
        {"DMA", "DMA平均差\n算法：\n1、DIF快线上穿DIFMA慢线，为买入信号提示，表示趋势将向上运行。\n"
                "2、DIF快线下穿DIFMA慢线，为卖出信号提示，表示趋势将向下运行。收盘价的短期平均与长期平均的差除以短期天数，"
                "得DMA；DMA的M日平均为DIFMA。\n计算公式：\nDIF:MA(CLOSE,N1)-MA(CLOSE,N2);\nDIFMA:MA(DIF,M);\n"
                "参数：N1 短期天数  N2 长期天数\u3000M 计算移动平均的天数一般为10、50、10."},
    };
    const QMap<QString, QVariantMap> archived = archivedDefaultFields();
    for (const Case &c : cases)
        EXPECT_EQ(archived.value(c.name).value("info").toString(), QString::fromUtf8(c.text)) << c.name;
}

// The long descriptions are sampled by characteristic lines, so other lines can change without
// touching this test.
TEST(QZTechIndexDefaults, FormulaLinesAreInTheLongTexts)
{
    struct Case
    {
        const char *name;
        const char *line;
    };
    // Leading spaces, full-width signs and letter case are part of the text and must match as they
    // stand.
    const Case cases[] = {
        {"ARBR", "    AR＝SUM(HIGH-OPEN,N)/SUM(OPEN-LOW,N)*100"},
        {"ARBR", "BR意愿指标:"},
        {"BOLL", "    UPPER=MID + TIMES*STD(CLOSE,PERIOD)"},
        {"CCI", "    CCI:(TYP-MA(TYP,N))/(0.015*AVEDEV(TYP,N));"},
        {"KDJ", "    RSV＝(CLOSE-LLV(lOW,N1))/(HHV(HIGH,N1)-LLV（LOW,N1))*100"},
        {"MACD", "    MACD＝（DIF－DEA）*2"},
        {"RSI", "    RSI3＝SMA(MAX(CLOSE-LC,0),N3,1)/SMA(ABS(CLOSE-LC),N3,1)*100"},
        {"WR", "    WR2:100*(HHV(HIGH,N1)-CLOSE)/(HHV(HIGH,N1)-LLV(LOW,N1));"},
        {"MTM", "    MTMMA:MA(MTM,M);"},
        {"OBV", "    OBV:SUM(IF(CLOSE=REF(CLOSE,1),0,VA),0);"},
        {"PSY", "    PSY:COUNT(CLOSE>REF(CLOSE,1),N)/N*100;"},
        {"VR", "    VR:100*(TH*2+TQ)/(TL*2+TQ);"},
        {"MA", "一般用法："},
    };
    const QMap<QString, QVariantMap> archived = archivedDefaultFields();
    for (const Case &c : cases) {
        // Splitting first makes the match cover a whole line; a fragment inside a longer line
        // would not count.
        const QStringList lines = archived.value(c.name).value("info").toString().split('\n');
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << c.name << ": " << c.line;
    }
}

TEST(QZTechIndexDefaults, ArchiveReadsBackEveryModel)
{
    const QVariantMap defaults = QZPreferenceManager::configDefaultTechInfo();
    QVariantMap back;
    ASSERT_TRUE(QZTechIndexArchive::unarchiveTechInfo(QZTechIndexArchive::archivedDataWithTechInfo(defaults), &back));
    // Stops here on a difference, so the loop compares models that exist on both sides.
    ASSERT_EQ(back.keys(), defaults.keys());
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        // Checked apart from the value, so a model that came back as another class is reported as
        // such.
        EXPECT_EQ(back.value(it.key()).metaType(), it.value().metaType()) << it.key().toStdString();
        EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString();
    }
    // The comparison sees every field: a changed switch shows.
    auto rsi = back.value("RSI").value<QZTechIndexRSIModel>();
    // RSI3 is on by default, so switching it off is a real change.
    rsi.setHaveRSI3(false);
    EXPECT_NE(QVariant::fromValue(rsi), defaults.value("RSI"));
}
