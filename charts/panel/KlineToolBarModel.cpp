#include "charts/panel/KlineToolBarModel.h"

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/kline/QZKlineTechIdxLegend.h"
#include "charts/kline/QZKlineTechIdxModel.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/timeshare/QZTimeChartSuperimpose.h"
#include "charts/panel/PanelPreferences.h"
#include "common/QZPreferenceManager.h"

#include <algorithm>
#include <cmath>

namespace qz {

KlineToolBarServices KlineToolBarServices::resolved() const
{
    KlineToolBarServices s = *this;
    if (!s.preference)
        s.preference = panelPreferenceReader();
    if (!s.setPreference)
        s.setPreference = panelPreferenceWriter();
    if (!s.techModel)
        s.techModel = [](const QString &name) {
            return QZPreferenceManager::sharePreferManager()->getTechPerferenceInfoByModelKey(name);
        };
    return s;
}

namespace {

const QString kRevertRightsKey = QStringLiteral("SelectRevertRightsType");

// The lines of one overlay as the legend reads them.
struct ToolBarLegendLines
{
    int count = 0;
    std::array<bool, 7> on{};
    std::array<QColor, 7> colors;
    std::array<QString, 7> prefixes;
    // What a switched-off line shows: the prefix, or its own text.
    std::array<QString, 7> offTexts;
    std::array<QString, 7> values;
};

template <typename Item> QString toolBarLineValue(const KLineTechSlot<Item> &item, qint64 line)
{
    if (!item)
        return QString();
    const KLineTechText *value = item->line(line);
    return value ? value->text() : QString();
}

template <typename Model, typename Item>
ToolBarLegendLines sevenLines(const Model &model, const QString &name, const KLineTechSlot<Item> &item,
                              const std::array<bool, 7> &on, const std::array<QColor, 7> &colors)
{
    const std::array<qint64, 7> periods = {model.movingAvgPeriod1(), model.movingAvgPeriod2(),
                                           model.movingAvgPeriod3(), model.movingAvgPeriod4(),
                                           model.movingAvgPeriod5(), model.movingAvgPeriod6(),
                                           model.movingAvgPeriod7()};
    ToolBarLegendLines lines;
    lines.count = 7;
    lines.on = on;
    lines.colors = colors;
    for (int i = 0; i < 7; ++i) {
        lines.prefixes[size_t(i)] = QStringLiteral("%1%2: ").arg(name).arg(periods[size_t(i)]);
        lines.offTexts[size_t(i)] = lines.prefixes[size_t(i)];
        lines.values[size_t(i)] = toolBarLineValue(item, i + 1);
    }
    return lines;
}

// The seven labels' lines for the overlay, or nothing for another type.
std::optional<ToolBarLegendLines> toolBarLines(qint64 type, const KlineToolBarServices &services,
                                               const KLineChartRecordEntity &bar)
{
    if (type == 16) {
        const auto m = services.techModel(QStringLiteral("MA")).value<QZTechIndexMAModel>();
        return sevenLines(m, QStringLiteral("MA"), bar.maObj,
                          {m.haveMA1(), m.haveMA2(), m.haveMA3(), m.haveMA4(), m.haveMA5(), m.haveMA6(),
                           m.haveMA7()},
                          {m.ma1Color(), m.ma2Color(), m.ma3Color(), m.ma4Color(), m.ma5Color(), m.ma6Color(),
                           m.ma7Color()});
    }
    if (type == 15) {
        const auto m = services.techModel(QStringLiteral("EMA")).value<QZTechIndexEMAModel>();
        return sevenLines(m, QStringLiteral("EMA"), bar.emaObj,
                          {m.haveEMA1(), m.haveEMA2(), m.haveEMA3(), m.haveEMA4(), m.haveEMA5(), m.haveEMA6(),
                           m.haveEMA7()},
                          {m.ema1Color(), m.ema2Color(), m.ema3Color(), m.ema4Color(), m.ema5Color(),
                           m.ema6Color(), m.ema7Color()});
    }
    if (type == 17) {
        const auto m = services.techModel(QStringLiteral("BOLL")).value<QZTechIndexBOLLModel>();
        ToolBarLegendLines lines;
        lines.count = 3;
        lines.on = {m.haveMID(), m.haveUPPER(), m.haveLOWER()};
        lines.colors = {m.midColor(), m.upperColor(), m.lowerColor()};
        lines.prefixes = {QStringLiteral("MID: "), QStringLiteral("UPPER: "), QStringLiteral("LOWER: ")};
        lines.offTexts = {QStringLiteral("MID:"), QStringLiteral("UPPER:"), QStringLiteral("LOWER:")};
        if (bar.bollObj)
            lines.values = {bar.bollObj->mid, bar.bollObj->upper, bar.bollObj->lower};
        return lines;
    }
    return std::nullopt;
}

} // namespace

KlineToolBarModel::KlineToolBarModel(KlineToolBarServices services) : m_services(services.resolved())
{
    const QVariant stored = m_services.preference(kRevertRightsKey);
    bool ok = false;
    const qint64 type = stored.toLongLong(&ok);
    m_revRightsType = stored.isValid() && ok ? type : 1;
}

void KlineToolBarModel::selectRevertRightsType(qint64 type)
{
    m_revRightsType = type;
    m_services.setPreference(QVariant::fromValue<qint64>(type), kRevertRightsKey);
}

QString KlineToolBarModel::fqTitle(qint64 type)
{
    if (type == 1)
        return QStringLiteral("前复权");
    if (type == 0)
        return QStringLiteral("不复权");
    return QStringLiteral("后复权");
}

QStringList KlineToolBarModel::fqMenuTitles()
{
    return {fqTitle(0), fqTitle(1), fqTitle(2)};
}

QString KlineToolBarModel::techButtonTitle() const
{
    return m_currentTechIdxType == -1 ? QStringLiteral("指标")
                                      : QZKlineTechIdxModel::techIdxTipsWithType(m_currentTechIdxType);
}

QList<qint64> KlineToolBarModel::techMenuTags()
{
    return {16, 17, 15, -1};
}

KlineToolBarModel::Legend KlineToolBarModel::legend(const KLineChartRecordEntity *record) const
{
    Legend labels;
    const KLineChartRecordEntity empty;
    const std::optional<ToolBarLegendLines> lines = toolBarLines(m_currentTechIdxType, m_services,
                                                                 record ? *record : empty);
    for (int i = 0; i < 7; ++i) {
        KlineToolBarLegendLabel &label = labels[size_t(i)];
        label.visible = i < 3 || m_currentTechIdxType != 17;
        if (!lines)
            continue;
        if (i >= lines->count)
            continue;
        const bool on = lines->on[size_t(i)];
        const QColor &color = lines->colors[size_t(i)];
        label.enabled = on;
        if (!on)
            label.color = QZKlineTechIdxLegend::unableColor(color);
        else if (color.isValid())
            label.color = color;
        if (record) {
            const double value = double(lines->values[size_t(i)].toFloat());
            label.text = on ? lines->prefixes[size_t(i)] + QString::asprintf("%.3f", value)
                            : lines->offTexts[size_t(i)];
        }
    }
    return labels;
}

QColor KlineToolBarModel::superimposeColorWithIndex(qint64 index)
{
    // The time-share charts number their lines from 1 after the price line.
    return QZTimeChartSuperimpose::priceLineColorForIndex(index + 1, QColor());
}

QList<QRect> KlineToolBarModel::superimposeLayout(double startX, double barHeight, const QList<double> &nameWidths)
{
    QList<QRect> frames;
    int x = int(startX);
    const int y = int((barHeight - kChipHeight) * 0.5);
    for (double nameWidth : nameWidths) {
        const int width = int(std::max(kChipMinWidth, nameWidth + 6 + 16));
        frames.append(QRect(x, y, width, int(kChipHeight)));
        x += width + int(kChipGap);
    }
    return frames;
}

bool KlineToolBarModel::reverseButtonVisible(qsizetype superimposedCount) const
{
    const QVariant tags = m_services.preference(QStringLiteral("QZStockImposeTagsSwitch"));
    const bool tagsOn = !tags.isValid() || tags.isNull() || tags.toBool();
    return superimposedCount == 1 && tagsOn;
}

QString KlineToolBarModel::reverseButtonImage(bool chartReverState)
{
    return chartReverState ? QStringLiteral("QZStock_flipOpen") : QStringLiteral("QZStock_flipClose");
}

QString KlineToolBarModel::reverseButtonTips(bool chartReverState)
{
    return chartReverState ? QStringLiteral("关闭坐标翻转") : QStringLiteral("开启坐标翻转");
}

QString KlineToolBarModel::kCoordsTitle(qint64 kCoordsType)
{
    return kCoordsType != 0 ? QStringLiteral("对数坐标") : QString("");
}

QString KlineToolBarModel::fullCoordinateTitle(bool isFullCoordinate)
{
    return isFullCoordinate ? QStringLiteral("满占坐标") : QString("");
}

QString KlineToolBarModel::stockCodeText(const QString &code)
{
    return code.isEmpty() ? QStringLiteral("--") : code;
}

} // namespace qz
