/*
 * Selects and runs the calculation for an indicator kind, a number from 0 to 17.
 * _calculateTechIndex checks the kind and the bars, skips work already done, finds the step in a
 * table, loads the parameter model by name and calls the step, whose return value it passes on. A
 * separate path, _refreshKlineVolChartData, copies ready values for MACD, KDJ and RSI out of
 * server records instead. Both paths fill the same bar fields, so values from the server also
 * count as present when a later calculation is not forced.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "common/QZPreferenceManager.h"

#include <QVariant>
#include <QVariantMap>

#include <iterator>

namespace {

// Parameter model names by kind, from -1.
constexpr const char *kTechIndexNames[] = {
    "关闭", "VOL", "MACD", "KDJ", "RSI", "ARBR", "CCI", "DMA", "DMI",  "VOLV",
    "EMV",  "WR",  "MTM",  "OBV", "PSY", "VR",   "EMA", "MA",  "BOLL",
};
// The lookup adds 1 to the kind, so kind 1 reads entry 2, MACD. The order matters: a name inserted
// in the middle would give the kinds after it the wrong model.
static_assert(std::size(kTechIndexNames) == 19);

// Pairs a kind with its step, so the table may leave a kind out without a placeholder.
struct KLineTechIndexRegistration
{
    qint64 techIdxType;
    KLineCommon::TechIndexStep step;
};

// One line per formula. DMI has none.
constexpr KLineTechIndexRegistration kTechIndexSteps[] = {
    {0, &KLineCommon::_calculateTechIndexVOL},   {1, &KLineCommon::_calculateTechIndexMACD},
    {2, &KLineCommon::_calculateTechIndexKDJ},   {3, &KLineCommon::_calculateTechIndexRSI},
    {4, &KLineCommon::_calculateTechIndexARBR},  {5, &KLineCommon::_calculateTechIndexCCI},
    {6, &KLineCommon::_calculateTechIndexDMA},   {8, &KLineCommon::_calculateTechIndexVOLV},
    {9, &KLineCommon::_calculateTechIndexEMV},   {10, &KLineCommon::_calculateTechIndexWR},
    {11, &KLineCommon::_calculateTechIndexMTM},  {12, &KLineCommon::_calculateTechIndexOBV},
    {13, &KLineCommon::_calculateTechIndexPSY},  {14, &KLineCommon::_calculateTechIndexVR},
    {15, &KLineCommon::_calculateTechIndexEMA},  {16, &KLineCommon::_calculateTechIndexMA},
    {17, &KLineCommon::_calculateTechIndexBOLL},
};

// Searches by kind rather than by position, because the table has a gap at 7. The caller must
// handle the nullptr returned for a kind without a step.
KLineCommon::TechIndexStep klineTechIndexStep(qint64 techIdxType)
{
    for (const KLineTechIndexRegistration &registration : kTechIndexSteps) {
        if (registration.techIdxType == techIdxType)
            return registration.step;
    }
    return nullptr;
}

// Whether the bar already holds values of that kind.
bool klineTechIndexPresent(const KLineChartRecordEntity &bar, qint64 techIdxType)
{
    switch (techIdxType) {
    case 0:
        return bar.volMaObj.has_value();
    case 1:
        return bar.macdObj.has_value();
    case 2:
        return bar.kdjObj.has_value();
    case 3:
        return bar.rsiObj.has_value();
    case 4:
        return bar.arbrObj.has_value();
    case 5:
        // This kind is tested by its CCI field being filled, the others by an optional item.
        return !bar.CCI.isEmpty();
    case 6:
        return bar.dmaObj.has_value();
    case 8:
        return bar.volvObj.has_value();
    case 9:
        return bar.emvObj.has_value();
    case 10:
        return bar.wrObj.has_value();
    case 11:
        return bar.mtmObj.has_value();
    case 12:
        return bar.obvObj.has_value();
    case 13:
        return bar.psyObj.has_value();
    case 14:
        return bar.vrObj.has_value();
    case 15:
        return bar.emaObj.has_value();
    case 16:
        return bar.maObj.has_value();
    case 17:
        return bar.bollObj.has_value();
    default:
        return false;
    }
}

// Copies server records into bars 0, 1, ...: only when there are records and
// no more than bars.
template <typename Fill>
void klineTechIndexServerValues(const QVariantList &data, KLineChartEntity *toEntity, Fill fill)
{
    if (!toEntity || data.isEmpty())
        return;
    QList<KLineChartRecordEntity> *bars = toEntity->recordsOf<KLineChartRecordEntity>();
    // With 5 bars, 3 records fill bars 0 to 2 and leave the other two as they were, while 6
    // records change nothing.
    if (!bars || data.size() > bars->size())
        return;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const QVariantMap record = data.at(i).toMap();
        // The reader passed to fill refers to the local record, so fill must use it at once and
        // not keep it. A key absent from the record reads as an empty string.
        fill((*bars)[i],
             [&record](const char *key) { return record.value(QLatin1String(key)).toString(); });
    }
}

} // namespace

qsizetype KLineCommon::_calculateTechIndex(qint64 techIdxType, KLineChartEntity *forEntity,
                                           bool forced, const std::function<void()> &refreshBlock,
                                           qsizetype firstBar)
{
    // Refused requests return the record count, or 0 without an entity, so the caller gets an
    // index with no bar to redo.
    if (techIdxType < 0 || techIdxType > 17 || !forEntity)
        return forEntity ? forEntity->recordCount() : 0;
    const QList<KLineChartRecordEntity> *bars = forEntity->recordsOf<KLineChartRecordEntity>();
    if (!bars || bars->isEmpty())
        return forEntity->recordCount();
    // Only the first bar is examined, and firstBar plays no part: a caller that changed later bars
    // must force the pass. Kind 0 runs every time.
    if (techIdxType != 0 && !forced && klineTechIndexPresent(bars->first(), techIdxType))
        return bars->size();
    const TechIndexStep step = klineTechIndexStep(techIdxType);
    if (!step)
        return bars->size();
    const QVariant model =
        QZPreferenceManager::sharePreferManager()->getTechPerferenceInfoByModelKey(
            QString::fromUtf8(kTechIndexNames[techIdxType + 1]));
    return step(*forEntity, model, refreshBlock, firstBar);
}

void KLineCommon::_refreshKlineVolChartData(const QVariantList &data, KLineChartEntity *toEntity,
                                            qint64 withChartType, qint64 VolType)
{
    if (withChartType == 0 || withChartType == 1)
        return;
    // The numbers agree with the kinds above: 1 is MACD, 2 is KDJ and 3 is RSI.
    switch (VolType) {
    case 1:
        _parseMACDAData(data, toEntity);
        break;
    case 2:
        _parseKDJData(data, toEntity);
        break;
    case 3:
        _parseRSIData(data, toEntity);
        break;
    default:
        break;
    }
}

void KLineCommon::_parseMACDAData(const QVariantList &data, KLineChartEntity *toEntity)
{
    // The whole item is replaced, including any carry a local pass had left in it. The same holds
    // for the two methods below.
    klineTechIndexServerValues(data, toEntity, [](KLineChartRecordEntity &bar, auto text) {
        bar.macdObj = MACDItem::macdWithDif(text("dif"), text("dea"), text("macd"), text("date"));
    });
}

void KLineCommon::_parseKDJData(const QVariantList &data, KLineChartEntity *toEntity)
{
    klineTechIndexServerValues(data, toEntity, [](KLineChartRecordEntity &bar, auto text) {
        bar.kdjObj = KDJItem::kdjWithK(text("k"), text("d"), text("j"), text("date"));
    });
}

void KLineCommon::_parseRSIData(const QVariantList &data, KLineChartEntity *toEntity)
{
    klineTechIndexServerValues(data, toEntity, [](KLineChartRecordEntity &bar, auto text) {
        bar.rsiObj = RSIItem::rsiWithRsi1(text("rsi1"), text("rsi2"), text("rsi3"), text("date"));
    });
}
