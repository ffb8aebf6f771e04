/*
 * Builds the one table that tells the 17 indicator editors apart, and converts their stored models
 * to and from key-value maps. Small builder functions fill in field ranges, object names and model
 * keys; the finished list is made on first use and then shared read-only by the lookups for name,
 * row, tag and colour title. A second table, keyed by the same names, holds the encode and decode
 * functions of each model class, so callers work with a name and a QVariant instead of 17 types.
 * An indicator therefore needs an entry in both tables under exactly the same name.
 */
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

// Fills in what every kind of editor shares and leaves fields and lines to the caller. The default
// contentSize is an invalid QSize, which suits the Rule layout because the view reads the size
// only for Scrolling; a Scrolling editor must pass one.
TechEditorSpec techEditor(const QString &name, qint64 techEnum, TechEditorSpec::Layout layout,
                          const QSize &contentSize = QSize())
{
    TechEditorSpec e;
    e.name = name;
    e.techEnum = techEnum;
    e.className = QStringLiteral("QZTech%1View").arg(name);
    e.layout = layout;
    e.contentSize = contentSize;
    return e;
}

// A line with its switch, named after the line ("MTMMA": `mtmmaBtn`,
// `haveMTMMA`, colour title "MTMMA", `mtmmaColor`).
TechLineSpec techLine(const QString &line)
{
    // The Btn ending has to stay three characters long: the view cuts it off to name the colour
    // button, so MA1 gives ma1Btn and from that ma1ColorBtn. The flag and colour entries are model
    // keys and must match the archive exactly, case included.
    const QString lower = line.toLower();
    return {lower + QStringLiteral("Btn"), QStringLiteral("have") + line, line, line, lower + QStringLiteral("Color")};
}

// The tag identifies the field inside its editor: fieldWithTag() and the view's field map look it
// up, so it must be unique there.
TechFieldSpec techField(int tag, const QString &outlet, const QString &key, const QString &label, qint64 min,
                        qint64 max, int flags = TechFieldRule::None)
{
    return {tag, outlet, key, label, {min, max, flags}};
}

// MA and EMA: seven periods of 0 to 1000 and seven lines.
TechEditorSpec sevenLineEditor(const QString &name, qint64 techEnum, int flags)
{
    TechEditorSpec e = techEditor(name, techEnum, TechEditorSpec::Scrolling, QSize(462, 250));
    for (int n = 1; n <= 7; ++n) {
        const QString period = QStringLiteral("movingAvgPeriod%1").arg(n);
        const QString line = name + QString::number(n);
        e.fields.append(techField(n - 1, period + QStringLiteral("TF"), period, line, 0, 1000, flags));
        e.lines.append(techLine(line));
    }
    return e;
}

// VOL and VOLV: the volume series' switch, then three averages of 2 to 500.
TechEditorSpec volumeEditor(const QString &name, qint64 techEnum, const QString &seriesOutlet,
                            const QString &seriesFlag)
{
    TechEditorSpec e = techEditor(name, techEnum, TechEditorSpec::Scrolling, QSize(470, 290));
    // With colour title and key empty, the view makes no colour button for the series and
    // calculationInputs() finds nothing to remove for it.
    e.lines.append({seriesOutlet, seriesFlag, name, QString(), QString()});
    for (int n = 1; n <= 3; ++n) {
        const QString period = QStringLiteral("movingAvgPeriod%1").arg(n);
        const QString line = QStringLiteral("MAVOL%1").arg(n);
        e.fields.append(techField(n - 1, period + QStringLiteral("TF"), period, line, 2, 500));
        e.lines.append(techLine(line));
    }
    return e;
}

// MTM, PSY, VR and EMV: two periods, the indicator line and its average.
TechEditorSpec twoPeriodEditor(const QString &name, qint64 techEnum, const TechFieldSpec &first,
                               const TechFieldSpec &second, const QString &averageLine)
{
    TechEditorSpec e = techEditor(name, techEnum, TechEditorSpec::Rule);
    e.fields = {first, second};
    e.lines = {techLine(name), techLine(averageLine)};
    return e;
}

// OBV, CCI and ARBR: one period of 2 to max, replaced at once when over.
TechEditorSpec singlePeriodEditor(const QString &name, qint64 techEnum, qint64 max, const QString &label,
                                  const QStringList &lines)
{
    TechEditorSpec e = techEditor(name, techEnum, TechEditorSpec::Rule);
    // With a maximum of 120, typing 150 turns into 120 at once, while a 1 is raised to 2 only when
    // the field is left.
    e.fields = {techField(0, QStringLiteral("countPeriodTF"), QStringLiteral("countPeriod"), label, 2, max,
                          TechFieldRule::Immediate)};
    for (const QString &line : lines)
        e.lines.append(techLine(line));
    return e;
}

// Names and labels used by more than one editor. The keys must equal those in the models'
// archives, or a field would edit an entry that its model does not read.
const QString kTechCountPeriod = QStringLiteral("countPeriod");
const QString kTechCountPeriodTF = QStringLiteral("countPeriodTF");
const QString kTechAveragePeriod = QStringLiteral("movingAveragePeriod");
const QString kTechAveragePeriodTF = QStringLiteral("movingAvgTF");
const QString kTechUpper = QStringLiteral("超买线");
const QString kTechLower = QStringLiteral("超卖线");

// The editors in the window's row order.
QList<TechEditorSpec> buildTechEditorSpecs()
{
    // The position in this list is the row that rowForName() returns, while techEnum is an
    // independent number: MA is row 0 with enum 16 and VOL is row 1 with enum 0. Moving an entry
    // changes rows, not enums.
    QList<TechEditorSpec> specs;
    specs.append(sevenLineEditor(QStringLiteral("MA"), 16, TechFieldRule::None));
    specs.append(volumeEditor(QStringLiteral("VOL"), 0, QStringLiteral("volBtn"), QStringLiteral("haveVOL")));
    // Outlet and flag are passed in because they do not follow from this editor's name: techLine()
    // would give haveVOLV, not haveVOLTDX.
    specs.append(volumeEditor(QStringLiteral("VOLV"), 8, QStringLiteral("volTdxBtn"), QStringLiteral("haveVOLTDX")));

    // The average's key here is movingAvgPeriod, unlike the movingAveragePeriod of DMA, MTM, PSY
    // and VR, so kTechAveragePeriod cannot be used.
    TechEditorSpec macd = techEditor(QStringLiteral("MACD"), 1, TechEditorSpec::Rule);
    macd.fields = {
        techField(0, QStringLiteral("shortPeriodTF"), QStringLiteral("shortPeriod"), QStringLiteral("短周期"), 2, 200),
        techField(1, QStringLiteral("longPeriodTF"), QStringLiteral("longPeriod"), QStringLiteral("长周期"), 2, 200),
        techField(2, QStringLiteral("movingAvgPeriodTF"), QStringLiteral("movingAvgPeriod"), QStringLiteral("DEA周期"), 2, 200),
    };
    // The MACD bars have a switch but no colour button: the model fixes their colour.
    macd.lines = {techLine(QStringLiteral("DIF")), techLine(QStringLiteral("DEA")),
                  {QStringLiteral("macdBtn"), QStringLiteral("haveMACD"), QStringLiteral("MACD"), QString(), QString()}};
    specs.append(macd);

    TechEditorSpec kdj = techEditor(QStringLiteral("KDJ"), 2, TechEditorSpec::Rule);
    kdj.fields = {
        techField(0, kTechCountPeriodTF, kTechCountPeriod, QStringLiteral("计算周期"), 2, 90),
        techField(1, QStringLiteral("movingAvgPeriod1"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("K平滑周期"), 2, 30),
        techField(2, QStringLiteral("movingAvgPeriod2"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("D平滑周期"), 2, 30),
    };
    kdj.lines = {techLine(QStringLiteral("K")), techLine(QStringLiteral("D")), techLine(QStringLiteral("J"))};
    specs.append(kdj);

    TechEditorSpec rsi = techEditor(QStringLiteral("RSI"), 3, TechEditorSpec::Scrolling, QSize(462, 190));
    const qint64 rsiMax[] = {120, 250, 500};
    for (int n = 1; n <= 3; ++n) {
        const QString period = QStringLiteral("movingAvgPeriod%1").arg(n);
        rsi.fields.append(techField(n - 1, period + QStringLiteral("TF"), period, QStringLiteral("RSI%1").arg(n), 2,
                                    rsiMax[n - 1]));
        rsi.lines.append(techLine(QStringLiteral("RSI%1").arg(n)));
    }
    // The ranges of the two bands do not meet, 51 to 100 and 1 to 49, so any accepted upper value
    // lies above any accepted lower one without comparing the fields.
    rsi.fields.append(techField(3, QStringLiteral("upperValueTF"), QStringLiteral("upperValue"), kTechUpper, 51, 100));
    rsi.fields.append(techField(4, QStringLiteral("lowerValueTF"), QStringLiteral("lowerValue"), kTechLower, 1, 49));
    specs.append(rsi);

    TechEditorSpec boll = techEditor(QStringLiteral("BOLL"), 17, TechEditorSpec::Rule);
    boll.fields = {
        techField(0, kTechCountPeriodTF, kTechCountPeriod, QStringLiteral("计算周期"), 2, 999),
        techField(1, QStringLiteral("stdTF"), QStringLiteral("stdMultiple"), QStringLiteral("标准差倍数"), 0, 100),
    };
    boll.lines = {techLine(QStringLiteral("MID")), techLine(QStringLiteral("UPPER")), techLine(QStringLiteral("LOWER"))};
    specs.append(boll);

    specs.append(singlePeriodEditor(QStringLiteral("ARBR"), 4, 120, QStringLiteral("计算周期"),
                                    {QStringLiteral("AR"), QStringLiteral("BR")}));
    specs.append(singlePeriodEditor(QStringLiteral("CCI"), 5, 100, QStringLiteral("计算周期"), {QStringLiteral("CCI")}));

    TechEditorSpec dma = techEditor(QStringLiteral("DMA"), 6, TechEditorSpec::Rule);
    dma.fields = {
        techField(0, QStringLiteral("shortPeriodTF"), QStringLiteral("shortPeriod"), QStringLiteral("短周期"), 2, 60),
        techField(1, QStringLiteral("longPeriodTF"), QStringLiteral("longPeriod"), QStringLiteral("长周期"), 2, 250),
        techField(2, kTechAveragePeriodTF, kTechAveragePeriod, QStringLiteral("DIFMA周期"), 2, 100),
    };
    // DIF is also a line title in MACD. Titles need to be unique only within an editor, because
    // they are looked up in one spec at a time.
    dma.lines = {techLine(QStringLiteral("DIF")), techLine(QStringLiteral("DIFMA"))};
    specs.append(dma);

    specs.append(twoPeriodEditor(
        QStringLiteral("EMV"), 9,
        techField(0, QStringLiteral("movingAvgPeriod1TF"), QStringLiteral("movingAvgPeriod1"), QStringLiteral("EMV周期"), 2, 90),
        techField(1, QStringLiteral("movingAvgPeriod2TF"), QStringLiteral("movingAvgPeriod2"), QStringLiteral("EMVA周期"), 2, 60),
        QStringLiteral("EMVA")));
    specs.append(sevenLineEditor(QStringLiteral("EMA"), 15, TechFieldRule::ZeroRewrite));

    TechEditorSpec wr = techEditor(QStringLiteral("WR"), 10, TechEditorSpec::Scrolling, QSize(462, 160));
    wr.fields = {
        techField(0, QStringLiteral("countPeriod1TF"), QStringLiteral("countPeriod1"), QStringLiteral("WR1"), 2, 90),
        techField(1, QStringLiteral("countPeriod2TF"), QStringLiteral("countPeriod2"), QStringLiteral("WR2"), 2, 60),
        techField(2, QStringLiteral("upperValueTF"), QStringLiteral("upperValue"), kTechUpper, 51, 100),
        techField(3, QStringLiteral("lowerValueTF"), QStringLiteral("lowerValue"), kTechLower, 1, 49),
    };
    wr.lines = {techLine(QStringLiteral("WR1")), techLine(QStringLiteral("WR2"))};
    specs.append(wr);

    specs.append(twoPeriodEditor(QStringLiteral("MTM"), 11,
                                 techField(0, kTechCountPeriodTF, kTechCountPeriod, QStringLiteral("计算周期"), 2, 120),
                                 techField(1, kTechAveragePeriodTF, kTechAveragePeriod, QStringLiteral("MTMMA周期"), 2, 60),
                                 QStringLiteral("MTMMA")));
    specs.append(singlePeriodEditor(QStringLiteral("OBV"), 12, 100, QStringLiteral("MAOBV周期"),
                                    {QStringLiteral("OBV"), QStringLiteral("MAOBV")}));
    specs.append(twoPeriodEditor(QStringLiteral("PSY"), 13,
                                 techField(0, kTechCountPeriodTF, kTechCountPeriod, QStringLiteral("计算周期"), 2, 100),
                                 techField(1, kTechAveragePeriodTF, kTechAveragePeriod, QStringLiteral("PSYMA周期"), 2, 100),
                                 QStringLiteral("PSYMA")));
    specs.append(twoPeriodEditor(QStringLiteral("VR"), 14,
                                 techField(0, kTechCountPeriodTF, kTechCountPeriod, QStringLiteral("计算周期"), 2, 100),
                                 techField(1, kTechAveragePeriodTF, kTechAveragePeriod, QStringLiteral("VRMA周期"), 2, 100),
                                 QStringLiteral("VRMA")));
    return specs;
}

// Built once, on the first call, and not changed afterwards. That is what lets specForName() hand
// out plain pointers and the view's colour buttons keep pointers to single lines; a list that
// could grow or be rebuilt would leave them dangling.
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

// Neither lambda captures anything, which is what allows the conversion to plain function pointers
// and so one hash for all model classes. Model has to provide encodeWithCoder(), a static
// initWithCoder() and a default constructor for QVariant::value().
template <typename Model>
TechModelCodec techCodecOf()
{
    return {[](const QVariant &model) {
                QVariantMap coder;
                // For a variant of an unrelated type, value<Model>() returns a default-constructed
                // model, whose defaults would then pass for stored settings; the type check yields
                // an empty map instead.
                if (model.typeId() == qMetaTypeId<Model>())
                    model.value<Model>().encodeWithCoder(coder);
                return coder;
            },
            [](const QVariantMap &coder) { return QVariant::fromValue(Model::initWithCoder(coder)); }};
}

// The keys repeat the spec names by hand: a name that is missing here still gets an editor, but
// its model encodes to an empty map and decodes to an invalid QVariant.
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

// The result points into this spec's own list, so it lasts only as long as the spec does; null
// means that no field has the tag.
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
        // VOL, VOLV and MACD have a line without a colour title; skipping empty titles keeps an
        // empty argument from matching one of them.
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

// The comparison is exact and case-sensitive, so "ma" gives -1 although MA is row 0.
int TechEditorTables::rowForName(const QString &name)
{
    return int(techNameArr().indexOf(name));
}

// An empty map has two causes that the caller cannot tell apart: an unknown name, or a model of
// another type, such as a KDJ model passed for MA.
QVariantMap TechEditorTables::coderFromModel(const QString &name, const QVariant &model)
{
    const auto it = techModelCodecs().constFind(name);
    return it == techModelCodecs().constEnd() ? QVariantMap() : it->encode(model);
}

// Two models that differ only in their editable line colours give equal maps here, so comparing
// results shows whether the values are affected. The switch flags stay in, so turning a line on or
// off does change the result.
QVariantMap TechEditorTables::calculationInputs(const QString &name, const QVariant &model)
{
    const TechEditorSpec *spec = specForName(name);
    if (!spec)
        return {};
    QVariantMap coder = coderFromModel(name, model);
    for (const TechLineSpec &line : spec->lines) {
        if (!line.colorKey.isEmpty())
            coder.remove(line.colorKey);
    }
    return coder;
}

QVariant TechEditorTables::modelFromCoder(const QString &name, const QVariantMap &coder)
{
    const auto it = techModelCodecs().constFind(name);
    return it == techModelCodecs().constEnd() ? QVariant() : it->decode(coder);
}

QVariant TechEditorTables::colorToCoder(const QColor &color)
{
    // An invalid QColor still has readable components, so without this check it would be stored as
    // four numbers and come back as a valid colour.
    if (!color.isValid())
        return QVariant();
    // The order is red, green, blue, alpha, each on a scale from 0 to 1: an opaque #116CD6 is
    // about 0.067, 0.424, 0.839, 1.
    return QVariantList{color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

QColor TechEditorTables::colorFromCoder(const QVariant &value)
{
    // toList() on an empty variant gives an empty list, so the invalid value written by
    // colorToCoder() comes back as an invalid colour rather than black.
    const QVariantList c = value.toList();
    if (c.size() != 4)
        return QColor();
    return QColor::fromRgbF(c.at(0).toFloat(), c.at(1).toFloat(), c.at(2).toFloat(), c.at(3).toFloat());
}

} // namespace qz
