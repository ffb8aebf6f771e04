#include "charts/settings/QZTechEditorTables.h"

#include "charts/params/QZTechIndexARBRModel.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexCCIModel.h"
#include "charts/params/QZTechIndexDMAModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexEMVModel.h"
#include "charts/params/QZTechIndexKDJModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/params/QZTechIndexMTMModel.h"
#include "charts/params/QZTechIndexOBVModel.h"
#include "charts/params/QZTechIndexPSYModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "charts/params/QZTechIndexVRModel.h"
#include "charts/params/QZTechIndexWRModel.h"

#include <QColor>
#include <QHash>

namespace qz {

namespace {

// The editors in the window's row order.
QList<TechEditorSpec> buildTechEditorSpecs()
{
    QList<TechEditorSpec> specs;
    {
        TechEditorSpec e;
        e.name = QStringLiteral("MA");
        e.techEnum = 16;
        e.className = QStringLiteral("QZTechMAView");
        e.layout = TechEditorSpec::Scrolling;
        e.contentSize = QSize(462, 250);
        e.fields = {
            {0, QStringLiteral("movingAvgPeriod1TF"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("MA1"), {0, 1000, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgPeriod2TF"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("MA2"), {0, 1000, TechFieldRule::None}},
            {2, QStringLiteral("movingAvgPeriod3TF"), QStringLiteral("movingAvgPeriod3"), QStringLiteral("MA3"), {0, 1000, TechFieldRule::None}},
            {3, QStringLiteral("movingAvgPeriod4TF"), QStringLiteral("movingAvgPeriod4"), QStringLiteral("MA4"), {0, 1000, TechFieldRule::None}},
            {4, QStringLiteral("movingAvgPeriod5TF"), QStringLiteral("movingAvgPeriod5"), QStringLiteral("MA5"), {0, 1000, TechFieldRule::None}},
            {5, QStringLiteral("movingAvgPeriod6TF"), QStringLiteral("movingAvgPeriod6"), QStringLiteral("MA6"), {0, 1000, TechFieldRule::None}},
            {6, QStringLiteral("movingAvgPeriod7TF"), QStringLiteral("movingAvgPeriod7"), QStringLiteral("MA7"), {0, 1000, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("ma1Btn"), QStringLiteral("haveMA1"), QStringLiteral("MA1"), QStringLiteral("MA1"), QStringLiteral("ma1Color")},
            {QStringLiteral("ma2Btn"), QStringLiteral("haveMA2"), QStringLiteral("MA2"), QStringLiteral("MA2"), QStringLiteral("ma2Color")},
            {QStringLiteral("ma3Btn"), QStringLiteral("haveMA3"), QStringLiteral("MA3"), QStringLiteral("MA3"), QStringLiteral("ma3Color")},
            {QStringLiteral("ma4Btn"), QStringLiteral("haveMA4"), QStringLiteral("MA4"), QStringLiteral("MA4"), QStringLiteral("ma4Color")},
            {QStringLiteral("ma5Btn"), QStringLiteral("haveMA5"), QStringLiteral("MA5"), QStringLiteral("MA5"), QStringLiteral("ma5Color")},
            {QStringLiteral("ma6Btn"), QStringLiteral("haveMA6"), QStringLiteral("MA6"), QStringLiteral("MA6"), QStringLiteral("ma6Color")},
            {QStringLiteral("ma7Btn"), QStringLiteral("haveMA7"), QStringLiteral("MA7"), QStringLiteral("MA7"), QStringLiteral("ma7Color")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("VOL");
        e.techEnum = 0;
        e.className = QStringLiteral("QZTechVOLView");
        e.layout = TechEditorSpec::Scrolling;
        e.contentSize = QSize(470, 290);
        e.fields = {
            {0, QStringLiteral("movingAvgPeriod1TF"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("MAVOL1"), {2, 500, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgPeriod2TF"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("MAVOL2"), {2, 500, TechFieldRule::None}},
            {2, QStringLiteral("movingAvgPeriod3TF"), QStringLiteral("movingAvgPeriod3"), QStringLiteral("MAVOL3"), {2, 500, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("volBtn"), QStringLiteral("haveVOL"), QStringLiteral("VOL"), QString(), QString()},
            {QStringLiteral("mavol1Btn"), QStringLiteral("haveMAVOL1"), QStringLiteral("MAVOL1"), QStringLiteral("MAVOL1"), QStringLiteral("mavol1Color")},
            {QStringLiteral("mavol2Btn"), QStringLiteral("haveMAVOL2"), QStringLiteral("MAVOL2"), QStringLiteral("MAVOL2"), QStringLiteral("mavol2Color")},
            {QStringLiteral("mavol3Btn"), QStringLiteral("haveMAVOL3"), QStringLiteral("MAVOL3"), QStringLiteral("MAVOL3"), QStringLiteral("mavol3Color")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("VOLV");
        e.techEnum = 8;
        e.className = QStringLiteral("QZTechVOLVView");
        e.layout = TechEditorSpec::Scrolling;
        e.contentSize = QSize(470, 290);
        e.fields = {
            {0, QStringLiteral("movingAvgPeriod1TF"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("MAVOL1"), {2, 500, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgPeriod2TF"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("MAVOL2"), {2, 500, TechFieldRule::None}},
            {2, QStringLiteral("movingAvgPeriod3TF"), QStringLiteral("movingAvgPeriod3"), QStringLiteral("MAVOL3"), {2, 500, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("volTdxBtn"), QStringLiteral("haveVOLTDX"), QStringLiteral("VOLV"), QString(), QString()},
            {QStringLiteral("mavol1Btn"), QStringLiteral("haveMAVOL1"), QStringLiteral("MAVOL1"), QStringLiteral("MAVOL1"), QStringLiteral("mavol1Color")},
            {QStringLiteral("mavol2Btn"), QStringLiteral("haveMAVOL2"), QStringLiteral("MAVOL2"), QStringLiteral("MAVOL2"), QStringLiteral("mavol2Color")},
            {QStringLiteral("mavol3Btn"), QStringLiteral("haveMAVOL3"), QStringLiteral("MAVOL3"), QStringLiteral("MAVOL3"), QStringLiteral("mavol3Color")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("MACD");
        e.techEnum = 1;
        e.className = QStringLiteral("QZTechMACDView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("shortPeriodTF"), QStringLiteral("shortPeriod"), QStringLiteral("短周期"), {2, 200, TechFieldRule::None}},
            {1, QStringLiteral("longPeriodTF"), QStringLiteral("longPeriod"), QStringLiteral("长周期"), {2, 200, TechFieldRule::None}},
            {2, QStringLiteral("movingAvgPeriodTF"), QStringLiteral("movingAvgPeriod"), QStringLiteral("DEA周期"), {2, 200, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("difBtn"), QStringLiteral("haveDIF"), QStringLiteral("DIF"), QStringLiteral("DIF"), QStringLiteral("difColor")},
            {QStringLiteral("deaBtn"), QStringLiteral("haveDEA"), QStringLiteral("DEA"), QStringLiteral("DEA"), QStringLiteral("deaColor")},
            {QStringLiteral("macdBtn"), QStringLiteral("haveMACD"), QStringLiteral("MACD"), QString(), QString()},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("KDJ");
        e.techEnum = 2;
        e.className = QStringLiteral("QZTechKDJView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("计算周期"), {2, 90, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgPeriod1"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("K平滑周期"), {2, 30, TechFieldRule::None}},
            {2, QStringLiteral("movingAvgPeriod2"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("D平滑周期"), {2, 30, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("kBtn"), QStringLiteral("haveK"), QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("kColor")},
            {QStringLiteral("dBtn"), QStringLiteral("haveD"), QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("dColor")},
            {QStringLiteral("jBtn"), QStringLiteral("haveJ"), QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("jColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("RSI");
        e.techEnum = 3;
        e.className = QStringLiteral("QZTechRSIView");
        e.layout = TechEditorSpec::Scrolling;
        e.contentSize = QSize(462, 190);
        e.fields = {
            {0, QStringLiteral("movingAvgPeriod1TF"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("RSI1"), {2, 120, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgPeriod2TF"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("RSI2"), {2, 250, TechFieldRule::None}},
            {2, QStringLiteral("movingAvgPeriod3TF"), QStringLiteral("movingAvgPeriod3"), QStringLiteral("RSI3"), {2, 500, TechFieldRule::None}},
            {3, QStringLiteral("upperValueTF"), QStringLiteral("upperValue"), QStringLiteral("超买线"), {51, 100, TechFieldRule::None}},
            {4, QStringLiteral("lowerValueTF"), QStringLiteral("lowerValue"), QStringLiteral("超卖线"), {1, 49, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("rsi1Btn"), QStringLiteral("haveRSI1"), QStringLiteral("RSI1"), QStringLiteral("RSI1"), QStringLiteral("rsi1Color")},
            {QStringLiteral("rsi2Btn"), QStringLiteral("haveRSI2"), QStringLiteral("RSI2"), QStringLiteral("RSI2"), QStringLiteral("rsi2Color")},
            {QStringLiteral("rsi3Btn"), QStringLiteral("haveRSI3"), QStringLiteral("RSI3"), QStringLiteral("RSI3"), QStringLiteral("rsi3Color")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("BOLL");
        e.techEnum = 17;
        e.className = QStringLiteral("QZTechBOLLView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("计算周期"), {2, 999, TechFieldRule::None}},
            {1, QStringLiteral("stdTF"), QStringLiteral("stdMultiple"), QStringLiteral("标准差倍数"), {0, 100, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("midBtn"), QStringLiteral("haveMID"), QStringLiteral("MID"), QStringLiteral("MID"), QStringLiteral("midColor")},
            {QStringLiteral("upperBtn"), QStringLiteral("haveUPPER"), QStringLiteral("UPPER"), QStringLiteral("UPPER"), QStringLiteral("upperColor")},
            {QStringLiteral("lowerBtn"), QStringLiteral("haveLOWER"), QStringLiteral("LOWER"), QStringLiteral("LOWER"), QStringLiteral("lowerColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("ARBR");
        e.techEnum = 4;
        e.className = QStringLiteral("QZTechARBRView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("计算周期"), {2, 120, TechFieldRule::Immediate}},
        };
        e.lines = {
            {QStringLiteral("arBtn"), QStringLiteral("haveAR"), QStringLiteral("AR"), QStringLiteral("AR"), QStringLiteral("arColor")},
            {QStringLiteral("brBtn"), QStringLiteral("haveBR"), QStringLiteral("BR"), QStringLiteral("BR"), QStringLiteral("brColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("CCI");
        e.techEnum = 5;
        e.className = QStringLiteral("QZTechCCIView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("计算周期"), {2, 100, TechFieldRule::Immediate}},
        };
        e.lines = {
            {QStringLiteral("cciBtn"), QStringLiteral("haveCCI"), QStringLiteral("CCI"), QStringLiteral("CCI"), QStringLiteral("cciColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("DMA");
        e.techEnum = 6;
        e.className = QStringLiteral("QZTechDMAView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("shortPeriodTF"), QStringLiteral("shortPeriod"), QStringLiteral("短周期"), {2, 60, TechFieldRule::None}},
            {1, QStringLiteral("longPeriodTF"), QStringLiteral("longPeriod"), QStringLiteral("长周期"), {2, 250, TechFieldRule::None}},
            {2, QStringLiteral("movingAvgTF"), QStringLiteral("movingAveragePeriod"), QStringLiteral("DIFMA周期"), {2, 100, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("difBtn"), QStringLiteral("haveDIF"), QStringLiteral("DIF"), QStringLiteral("DIF"), QStringLiteral("difColor")},
            {QStringLiteral("difmaBtn"), QStringLiteral("haveDIFMA"), QStringLiteral("DIFMA"), QStringLiteral("DIFMA"), QStringLiteral("difmaColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("EMV");
        e.techEnum = 9;
        e.className = QStringLiteral("QZTechEMVView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("movingAvgPeriod1TF"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("EMV周期"), {2, 90, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgPeriod2TF"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("EMVA周期"), {2, 60, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("emvBtn"), QStringLiteral("haveEMV"), QStringLiteral("EMV"), QStringLiteral("EMV"), QStringLiteral("emvColor")},
            {QStringLiteral("emvaBtn"), QStringLiteral("haveEMVA"), QStringLiteral("EMVA"), QStringLiteral("EMVA"), QStringLiteral("emvaColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("EMA");
        e.techEnum = 15;
        e.className = QStringLiteral("QZTechEMAView");
        e.layout = TechEditorSpec::Scrolling;
        e.contentSize = QSize(462, 250);
        e.fields = {
            {0, QStringLiteral("movingAvgPeriod1TF"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("EMA1"), {0, 1000, TechFieldRule::ZeroRewrite}},
            {1, QStringLiteral("movingAvgPeriod2TF"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("EMA2"), {0, 1000, TechFieldRule::ZeroRewrite}},
            {2, QStringLiteral("movingAvgPeriod3TF"), QStringLiteral("movingAvgPeriod3"), QStringLiteral("EMA3"), {0, 1000, TechFieldRule::ZeroRewrite}},
            {3, QStringLiteral("movingAvgPeriod4TF"), QStringLiteral("movingAvgPeriod4"), QStringLiteral("EMA4"), {0, 1000, TechFieldRule::ZeroRewrite}},
            {4, QStringLiteral("movingAvgPeriod5TF"), QStringLiteral("movingAvgPeriod5"), QStringLiteral("EMA5"), {0, 1000, TechFieldRule::ZeroRewrite}},
            {5, QStringLiteral("movingAvgPeriod6TF"), QStringLiteral("movingAvgPeriod6"), QStringLiteral("EMA6"), {0, 1000, TechFieldRule::ZeroRewrite}},
            {6, QStringLiteral("movingAvgPeriod7TF"), QStringLiteral("movingAvgPeriod7"), QStringLiteral("EMA7"), {0, 1000, TechFieldRule::ZeroRewrite}},
        };
        e.lines = {
            {QStringLiteral("ema1Btn"), QStringLiteral("haveEMA1"), QStringLiteral("EMA1"), QStringLiteral("EMA1"), QStringLiteral("ema1Color")},
            {QStringLiteral("ema2Btn"), QStringLiteral("haveEMA2"), QStringLiteral("EMA2"), QStringLiteral("EMA2"), QStringLiteral("ema2Color")},
            {QStringLiteral("ema3Btn"), QStringLiteral("haveEMA3"), QStringLiteral("EMA3"), QStringLiteral("EMA3"), QStringLiteral("ema3Color")},
            {QStringLiteral("ema4Btn"), QStringLiteral("haveEMA4"), QStringLiteral("EMA4"), QStringLiteral("EMA4"), QStringLiteral("ema4Color")},
            {QStringLiteral("ema5Btn"), QStringLiteral("haveEMA5"), QStringLiteral("EMA5"), QStringLiteral("EMA5"), QStringLiteral("ema5Color")},
            {QStringLiteral("ema6Btn"), QStringLiteral("haveEMA6"), QStringLiteral("EMA6"), QStringLiteral("EMA6"), QStringLiteral("ema6Color")},
            {QStringLiteral("ema7Btn"), QStringLiteral("haveEMA7"), QStringLiteral("EMA7"), QStringLiteral("EMA7"), QStringLiteral("ema7Color")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("WR");
        e.techEnum = 10;
        e.className = QStringLiteral("QZTechWRView");
        e.layout = TechEditorSpec::Scrolling;
        e.contentSize = QSize(462, 160);
        e.fields = {
            {0, QStringLiteral("countPeriod1TF"), QStringLiteral("countPeriod1"), QStringLiteral("WR1"), {2, 90, TechFieldRule::None}},
            {1, QStringLiteral("countPeriod2TF"), QStringLiteral("countPeriod2"), QStringLiteral("WR2"), {2, 60, TechFieldRule::None}},
            {2, QStringLiteral("upperValueTF"), QStringLiteral("upperValue"), QStringLiteral("超买线"), {51, 100, TechFieldRule::None}},
            {3, QStringLiteral("lowerValueTF"), QStringLiteral("lowerValue"), QStringLiteral("超卖线"), {1, 49, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("wr1Btn"), QStringLiteral("haveWR1"), QStringLiteral("WR1"), QStringLiteral("WR1"), QStringLiteral("wr1Color")},
            {QStringLiteral("wr2Btn"), QStringLiteral("haveWR2"), QStringLiteral("WR2"), QStringLiteral("WR2"), QStringLiteral("wr2Color")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("MTM");
        e.techEnum = 11;
        e.className = QStringLiteral("QZTechMTMView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("计算周期"), {2, 120, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgTF"), QStringLiteral("movingAveragePeriod"), QStringLiteral("MTMMA周期"), {2, 60, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("mtmBtn"), QStringLiteral("haveMTM"), QStringLiteral("MTM"), QStringLiteral("MTM"), QStringLiteral("mtmColor")},
            {QStringLiteral("mtmmaBtn"), QStringLiteral("haveMTMMA"), QStringLiteral("MTMMA"), QStringLiteral("MTMMA"), QStringLiteral("mtmmaColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("OBV");
        e.techEnum = 12;
        e.className = QStringLiteral("QZTechOBVView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("MAOBV周期"), {2, 100, TechFieldRule::Immediate}},
        };
        e.lines = {
            {QStringLiteral("obvBtn"), QStringLiteral("haveOBV"), QStringLiteral("OBV"), QStringLiteral("OBV"), QStringLiteral("obvColor")},
            {QStringLiteral("maobvBtn"), QStringLiteral("haveMAOBV"), QStringLiteral("MAOBV"), QStringLiteral("MAOBV"), QStringLiteral("maobvColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("PSY");
        e.techEnum = 13;
        e.className = QStringLiteral("QZTechPSYView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("计算周期"), {2, 100, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgTF"), QStringLiteral("movingAveragePeriod"), QStringLiteral("PSYMA周期"), {2, 100, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("psyBtn"), QStringLiteral("havePSY"), QStringLiteral("PSY"), QStringLiteral("PSY"), QStringLiteral("psyColor")},
            {QStringLiteral("psymaBtn"), QStringLiteral("havePSYMA"), QStringLiteral("PSYMA"), QStringLiteral("PSYMA"), QStringLiteral("psymaColor")},
        };
        specs.append(e);
    }
    {
        TechEditorSpec e;
        e.name = QStringLiteral("VR");
        e.techEnum = 14;
        e.className = QStringLiteral("QZTechVRView");
        e.layout = TechEditorSpec::Rule;
        e.fields = {
            {0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), QStringLiteral("计算周期"), {2, 100, TechFieldRule::None}},
            {1, QStringLiteral("movingAvgTF"), QStringLiteral("movingAveragePeriod"), QStringLiteral("VRMA周期"), {2, 100, TechFieldRule::None}},
        };
        e.lines = {
            {QStringLiteral("vrBtn"), QStringLiteral("haveVR"), QStringLiteral("VR"), QStringLiteral("VR"), QStringLiteral("vrColor")},
            {QStringLiteral("vrmaBtn"), QStringLiteral("haveVRMA"), QStringLiteral("VRMA"), QStringLiteral("VRMA"), QStringLiteral("vrmaColor")},
        };
        specs.append(e);
    }
    return specs;
}

const QList<TechEditorSpec> &techEditorSpecs()
{
    static const QList<TechEditorSpec> specs = buildTechEditorSpecs();
    return specs;
}

struct TechModelCodec
{
    QVariantMap (*encode)(const QVariant &model);
    QVariant (*decode)(const QVariantMap &coder);
};

template <typename Model>
TechModelCodec techCodecOf()
{
    return {[](const QVariant &model) {
                QVariantMap coder;
                if (model.typeId() == qMetaTypeId<Model>())
                    model.value<Model>().encodeWithCoder(coder);
                return coder;
            },
            [](const QVariantMap &coder) { return QVariant::fromValue(Model::initWithCoder(coder)); }};
}

const QHash<QString, TechModelCodec> &techModelCodecs()
{
    static const QHash<QString, TechModelCodec> codecs = {
        {QStringLiteral("MA"), techCodecOf<QZTechIndexMAModel>()},
        {QStringLiteral("EMA"), techCodecOf<QZTechIndexEMAModel>()},
        {QStringLiteral("VOL"), techCodecOf<QZTechIndexVOLModel>()},
        {QStringLiteral("VOLV"), techCodecOf<QZTechIndexVOLVModel>()},
        {QStringLiteral("MACD"), techCodecOf<QZTechIndexMACDModel>()},
        {QStringLiteral("KDJ"), techCodecOf<QZTechIndexKDJModel>()},
        {QStringLiteral("RSI"), techCodecOf<QZTechIndexRSIModel>()},
        {QStringLiteral("BOLL"), techCodecOf<QZTechIndexBOLLModel>()},
        {QStringLiteral("ARBR"), techCodecOf<QZTechIndexARBRModel>()},
        {QStringLiteral("CCI"), techCodecOf<QZTechIndexCCIModel>()},
        {QStringLiteral("DMA"), techCodecOf<QZTechIndexDMAModel>()},
        {QStringLiteral("EMV"), techCodecOf<QZTechIndexEMVModel>()},
        {QStringLiteral("WR"), techCodecOf<QZTechIndexWRModel>()},
        {QStringLiteral("MTM"), techCodecOf<QZTechIndexMTMModel>()},
        {QStringLiteral("OBV"), techCodecOf<QZTechIndexOBVModel>()},
        {QStringLiteral("PSY"), techCodecOf<QZTechIndexPSYModel>()},
        {QStringLiteral("VR"), techCodecOf<QZTechIndexVRModel>()},
    };
    return codecs;
}

} // namespace

const TechFieldSpec *TechEditorSpec::fieldWithTag(int tag) const
{
    for (const TechFieldSpec &field : fields) {
        if (field.tag == tag)
            return &field;
    }
    return nullptr;
}

const TechLineSpec *TechEditorSpec::lineWithColorTitle(const QString &title) const
{
    for (const TechLineSpec &line : lines) {
        if (!line.colorTitle.isEmpty() && line.colorTitle == title)
            return &line;
    }
    return nullptr;
}

const QStringList &TechEditorTables::techNameArr()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TechEditorSpec &spec : techEditorSpecs())
            list.append(spec.name);
        return list;
    }();
    return names;
}

const TechEditorSpec *TechEditorTables::specForName(const QString &name)
{
    for (const TechEditorSpec &spec : techEditorSpecs()) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

int TechEditorTables::rowForName(const QString &name)
{
    return int(techNameArr().indexOf(name));
}

QVariantMap TechEditorTables::coderFromModel(const QString &name, const QVariant &model)
{
    const auto it = techModelCodecs().constFind(name);
    return it == techModelCodecs().constEnd() ? QVariantMap() : it->encode(model);
}

QVariant TechEditorTables::modelFromCoder(const QString &name, const QVariantMap &coder)
{
    const auto it = techModelCodecs().constFind(name);
    return it == techModelCodecs().constEnd() ? QVariant() : it->decode(coder);
}

QVariant TechEditorTables::colorToCoder(const QColor &color)
{
    if (!color.isValid())
        return QVariant();
    return QVariantList{color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

QColor TechEditorTables::colorFromCoder(const QVariant &value)
{
    const QVariantList c = value.toList();
    if (c.size() != 4)
        return QColor();
    return QColor::fromRgbF(c.at(0).toFloat(), c.at(1).toFloat(), c.at(2).toFloat(), c.at(3).toFloat());
}

} // namespace qz
