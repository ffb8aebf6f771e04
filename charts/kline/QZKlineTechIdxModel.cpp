#include "charts/kline/QZKlineTechIdxModel.h"

#include <limits>

namespace qz {

QString QZKlineTechIdxModel::techIdxTipsWithType(qint64) { return {}; }
QList<qint64> QZKlineTechIdxModel::allMainIndexTypes() { return {KindMA, KindBOLL, KindEMA, KindNone}; }
bool QZKlineTechIdxModel::isMainIndexTypes(qint64 type) { return allMainIndexTypes().contains(type); }
QList<qint64> QZKlineTechIdxModel::allVolIndexTypes()
{
    return {KindVOL, KindMACD, KindKDJ, KindRSI, KindARBR, KindCCI, KindDMA,
            KindVOLV, KindEMV, KindWR, KindMTM, KindOBV, KindPSY, KindVR};
}
bool QZKlineTechIdxModel::isVolIndexTypes(qint64 type) { return allVolIndexTypes().contains(type); }

QZKlineTechIdxModel::QZKlineTechIdxModel() = default;

void QZKlineTechIdxModel::setContentSize(double width, double height)
{
    m_contentWidth = width;
    m_xWidth = width - m_leftMargin - m_rightMargin;
    m_yHeight = height;
}

void QZKlineTechIdxModel::setUp()
{
    m_maxValue = 0.0;
    m_minValue = std::numeric_limits<double>::max();
    drawChartView();
}

void QZKlineTechIdxModel::redrawChartWithData(const QList<KLineChartRecordEntity> &records)
{
    m_visibleKDatas = records;
    drawChartView();
}

void QZKlineTechIdxModel::drawChartView() {}
QString QZKlineTechIdxModel::priceTipsWithPoint(QPointF) const { return QStringLiteral("--"); }
void QZKlineTechIdxModel::calculateMaxMinValue(double *, double *) const {}
QVector<kLineVolumePoint> QZKlineTechIdxModel::volumePoints(double, double) const { return {}; }
QVector<kLineTechPoint> QZKlineTechIdxModel::techPoints(double, double) const { return {}; }

} // namespace qz
