/*
 * Produces the four legend labels of an indicator pane for one bar: text, colour, on/off state and
 * visibility. The kind picks the settings model and the item of the record; the value strings are
 * parsed, formatted again and joined to their prefixes by setLine. The settings are fetched on
 * every call, so a changed switch or colour shows with the next legend. Nothing is kept between
 * calls.
 */
#include "charts/kline/QZKlineTechIdxLegend.h"

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/data/KLineCommon.h"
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
#include "common/QZPreferenceManager.h"

namespace qz {

namespace {

// Values are read at single precision; what is not a number reads as 0.
float number(const QString &text)
{
    // An empty text or "--" fails to parse and gives 0. Single precision also rounds large values:
    // "16777217" reads as 16777216.
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

QString fixed3(const QString &text)
{
    // Pads as well as rounds: "12.5" becomes "12.500" and an empty text "0.000". A tiny negative
    // value keeps its sign, so "-0.0004" becomes "-0.000".
    return QString::asprintf("%.3f", double(number(text)));
}

QString pattern3(const QString &text)
{
    // Takes the same parsed number as fixed3, but leaves the layout of the digits to KLineCommon;
    // used for volumes, their averages and OBV.
    return KLineCommon::changeValuePattern(double(number(text)), 3);
}

// One listed label: its prefix, the text of its value when switched on, the
// switch and the colour.
void setLine(QZKlineTechIdxLegendEntry &entry, const QString &prefix, const QString &value, bool on,
             const QColor &color)
{
    // A label that is switched off keeps its prefix and loses its value: "DEA:0.125" turns into
    // "DEA:", in the faded colour. The visible flag is not touched here.
    entry.text = on ? prefix + value : prefix;
    entry.enabled = on;
    entry.color = on ? color : QZKlineTechIdxLegend::unableColor(color);
}

// The name is the key of the stored settings and must belong to Model: QVariant::value gives a
// default-constructed Model when the variant holds a type it cannot convert.
template <typename Model> Model settings(const char *name)
{
    return QZPreferenceManager::sharePreferManager()
        ->getTechPerferenceInfoByModelKey(QString::fromLatin1(name))
        .value<Model>();
}

template <typename Item> const Item *item(const KLineTechSlot<Item> &value)
{
    // The pointer is borrowed from the slot, so it may be used only while the record lives; an
    // empty slot gives null.
    return value ? &*value : nullptr;
}

// The three moving averages of VOL and VOLV.
template <typename Model>
void setVolumeAverages(QZKlineTechIdxLegend::Entries &entries, const Model &model, const QString &ma1,
                       const QString &ma2, const QString &ma3)
{
    // The arrays run in step: position i holds the period, switch, colour and value of one
    // average.
    const qint64 periods[3] = {model.movingAvgPeriod1(), model.movingAvgPeriod2(), model.movingAvgPeriod3()};
    const bool on[3] = {model.haveMAVOL1(), model.haveMAVOL2(), model.haveMAVOL3()};
    const QColor colors[3] = {model.mavol1Color(), model.mavol2Color(), model.mavol3Color()};
    const QString *values[3] = {&ma1, &ma2, &ma3};
    // Entry 0 belongs to the volume itself, so the averages fill entries 1 to 3. A period of 5
    // gives the prefix "MA5:", followed by the value when its switch is on.
    for (int i = 0; i < 3; ++i)
        setLine(entries[size_t(i + 1)], QStringLiteral("MA%1:").arg(periods[i]), pattern3(*values[i]), on[i],
                colors[i]);
}

} // namespace

QColor QZKlineTechIdxLegend::unableColor(const QColor &color)
{
    // An invalid colour would turn into opaque black with a new alpha, so it becomes fully
    // transparent instead.
    if (!color.isValid())
        return QColor(Qt::transparent);
    QColor faded = color.toRgb();
    // Replaces the colour's own alpha rather than scaling it, so a half-transparent colour also
    // ends at 0.3.
    faded.setAlphaF(0.3f);
    return faded;
}

bool QZKlineTechIdxLegend::isLabelVisible(qint64 kind, int label)
{
    // Works by exclusion: kind 5 shows label 0 alone, kinds 4 and 6 show two labels, kinds 0 and 8
    // all four, and any other kind three. A label outside 0 to 3 is never visible.
    switch (label) {
    case 0:
        return true;
    case 1:
        return kind != 5;
    case 2:
        return kind != 4 && kind != 5 && kind != 6;
    case 3:
        return kind == 0 || kind == 8;
    default:
        return false;
    }
}

QZKlineTechIdxLegend::Entries QZKlineTechIdxLegend::legendFor(qint64 kind, const KLineChartRecordEntity *record)
{
    Entries entries;
    // Done ahead of the switch, so the flags are set for kinds without a case of their own too.
    for (int i = 0; i < 4; ++i)
        entries[size_t(i)].visible = isLabelVisible(kind, i);
    // Stands in for a missing record, so the cases below need no null test of their own.
    const KLineChartRecordEntity empty;
    const KLineChartRecordEntity &bar = record ? *record : empty;
    const QString none;
    // The value of an item's field, or an empty text without the item.
    const auto field = [&none](const auto *item, auto member) -> QString {
        // Wrapping the member in QString gives both branches one type and returns a copy. A
        // missing item yields an empty text, which the formatters turn into zero.
        return item ? QString(item->*member) : none;
    };

    switch (kind) {
    case 0: {
        const auto model = settings<QZTechIndexVOLModel>("VOL");
        setLine(entries[0], QStringLiteral("VOL:"), pattern3(bar.volume), model.haveVOL(), model.volColor());
        // The volume comes from the record itself, but its averages come from an item that may be
        // absent; they then read as zero while the volume still shows.
        const VolMAItem *ma = item(bar.volMaObj);
        setVolumeAverages(entries, model, field(ma, &VolMAItem::ma1), field(ma, &VolMAItem::ma2),
                          field(ma, &VolMAItem::ma3));
        break;
    }
    case 1: {
        const auto model = settings<QZTechIndexMACDModel>("MACD");
        // Null without MACD data; the switched-on labels then read "0.000" rather than staying
        // blank.
        const MACDItem *macd = item(bar.macdObj);
        setLine(entries[0], QStringLiteral("DIFF:"), fixed3(field(macd, &MACDItem::dif)), model.haveDIF(),
                model.difColor());
        setLine(entries[1], QStringLiteral("DEA:"), fixed3(field(macd, &MACDItem::dea)), model.haveDEA(),
                model.deaColor());
        setLine(entries[2], QStringLiteral("MACD:"), fixed3(field(macd, &MACDItem::macd)), model.haveMACD(),
                model.macdColor());
        break;
    }
    case 2: {
        const auto model = settings<QZTechIndexKDJModel>("KDJ");
        const KDJItem *kdj = item(bar.kdjObj);
        setLine(entries[0], QStringLiteral("K:"), fixed3(field(kdj, &KDJItem::kValue)), model.haveK(),
                model.kColor());
        setLine(entries[1], QStringLiteral("D:"), fixed3(field(kdj, &KDJItem::dValue)), model.haveD(),
                model.dColor());
        setLine(entries[2], QStringLiteral("J:"), fixed3(field(kdj, &KDJItem::jValue)), model.haveJ(),
                model.jColor());
        break;
    }
    case 3: {
        const auto model = settings<QZTechIndexRSIModel>("RSI");
        const RSIItem *rsi = item(bar.rsiObj);
        setLine(entries[0], QStringLiteral("RSI1:"), fixed3(field(rsi, &RSIItem::rsi1)), model.haveRSI1(),
                model.rsi1Color());
        setLine(entries[1], QStringLiteral("RSI2:"), fixed3(field(rsi, &RSIItem::rsi2)), model.haveRSI2(),
                model.rsi2Color());
        setLine(entries[2], QStringLiteral("RSI3:"), fixed3(field(rsi, &RSIItem::rsi3)), model.haveRSI3(),
                model.rsi3Color());
        break;
    }
    case 4: {
        // Fills two entries only; the other two keep their default text and colour.
        const auto model = settings<QZTechIndexARBRModel>("ARBR");
        const ArBrItem *arbr = item(bar.arbrObj);
        setLine(entries[0], QStringLiteral("AR:"), fixed3(field(arbr, &ArBrItem::ar)), model.haveAR(),
                model.arColor());
        setLine(entries[1], QStringLiteral("BR:"), fixed3(field(arbr, &ArBrItem::br)), model.haveBR(),
                model.brColor());
        break;
    }
    case 5: {
        // CCI is a plain field of the record, so there is no item to fetch or to test for null.
        const auto model = settings<QZTechIndexCCIModel>("CCI");
        // Switched off, the name stands alone, without a colon.
        setLine(entries[0], model.haveCCI() ? QStringLiteral("CCI:") : QStringLiteral("CCI"), fixed3(bar.CCI),
                model.haveCCI(), model.cciColor());
        break;
    }
    case 6: {
        const auto model = settings<QZTechIndexDMAModel>("DMA");
        const DMAItem *dma = item(bar.dmaObj);
        setLine(entries[0], QStringLiteral("DIF:"), fixed3(field(dma, &DMAItem::dif)), model.haveDIF(),
                model.difColor());
        setLine(entries[1], QStringLiteral("DIFMA:"), fixed3(field(dma, &DMAItem::difMa)), model.haveDIFMA(),
                model.difmaColor());
        break;
    }
    case 8: {
        const auto model = settings<QZTechIndexVOLVModel>("VOLV");
        const VOLVItem *volv = item(bar.volvObj);
        // The reference is bound to a temporary, whose life it extends to the end of this case.
        const QString &vvol = field(volv, &VOLVItem::vvol);
        // A value of "--" is shown as " --" after the prefix, where parsing would have made it
        // zero. Only this label does so; an average that holds "--" reads as zero.
        setLine(entries[0], QStringLiteral("VOLV:"),
                vvol == QLatin1String("--") ? QStringLiteral(" --") : pattern3(vvol), model.haveVOLTDX(),
                model.volTdxColor());
        setVolumeAverages(entries, model, field(volv, &VOLVItem::volMa1), field(volv, &VOLVItem::volMa2),
                          field(volv, &VOLVItem::volMa3));
        break;
    }
    case 9: {
        const auto model = settings<QZTechIndexEMVModel>("EMV");
        const EMVItem *emv = item(bar.emvObj);
        setLine(entries[0], QStringLiteral("EMV:"), fixed3(field(emv, &EMVItem::emv)), model.haveEMV(),
                model.emvColor());
        setLine(entries[1], QStringLiteral("EMVA:"), fixed3(field(emv, &EMVItem::emva)), model.haveEMVA(),
                model.emvaColor());
        break;
    }
    case 10: {
        const auto model = settings<QZTechIndexWRModel>("WR");
        const WRItem *wr = item(bar.wrObj);
        setLine(entries[0], QStringLiteral("WR1:"), fixed3(field(wr, &WRItem::wr1)), model.haveWR1(),
                model.wr1Color());
        setLine(entries[1], QStringLiteral("WR2:"), fixed3(field(wr, &WRItem::wr2)), model.haveWR2(),
                model.wr2Color());
        break;
    }
    case 11: {
        const auto model = settings<QZTechIndexMTMModel>("MTM");
        const MTMItem *mtm = item(bar.mtmObj);
        setLine(entries[0], QStringLiteral("MTM:"), fixed3(field(mtm, &MTMItem::mtm)), model.haveMTM(),
                model.mtmColor());
        setLine(entries[1], QStringLiteral("MTMMA:"), fixed3(field(mtm, &MTMItem::mtmMa)), model.haveMTMMA(),
                model.mtmmaColor());
        break;
    }
    case 12: {
        // Both lines use pattern3 as the volumes do, not the three fixed decimals of the
        // neighbouring kinds.
        const auto model = settings<QZTechIndexOBVModel>("OBV");
        const OBVItem *obv = item(bar.obvObj);
        setLine(entries[0], QStringLiteral("OBV:"), pattern3(field(obv, &OBVItem::obv)), model.haveOBV(),
                model.obvColor());
        setLine(entries[1], QStringLiteral("OBVMA:"), pattern3(field(obv, &OBVItem::obvMa)), model.haveMAOBV(),
                model.maobvColor());
        break;
    }
    case 13: {
        const auto model = settings<QZTechIndexPSYModel>("PSY");
        const PSYItem *psy = item(bar.psyObj);
        setLine(entries[0], QStringLiteral("PSY:"), fixed3(field(psy, &PSYItem::psy)), model.havePSY(),
                model.psyColor());
        setLine(entries[1], QStringLiteral("PSYMA:"), fixed3(field(psy, &PSYItem::psyMa)), model.havePSYMA(),
                model.psymaColor());
        break;
    }
    case 14: {
        const auto model = settings<QZTechIndexVRModel>("VR");
        const VRItem *vr = item(bar.vrObj);
        setLine(entries[0], QStringLiteral("VR:"), fixed3(field(vr, &VRItem::vr)), model.haveVR(),
                model.vrColor());
        setLine(entries[1], QStringLiteral("VRMA:"), fixed3(field(vr, &VRItem::vrMa)), model.haveVRMA(),
                model.vrmaColor());
        break;
    }
    // Kind 7 ends here as well. The visible flags set before the switch still stand, so callers
    // must expect visible labels without text.
    default:
        // DMI and unknown kinds: four empty labels.
        break;
    }
    return entries;
}

} // namespace qz
