/*
 * Sends volume forecast queries and leads each answer back to the entity it was asked for. request
 * files the entity under a new id, the network callbacks carry that id instead of the pointer, and
 * answered takes the entry out again. After reset or forgetEntity a late answer finds no entry and
 * ends there.
 */
#include "charts/data/KLineVolumeForecast.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"

#include <QVariant>

KLineVolumeForecast &KLineVolumeForecast::shared()
{
    static KLineVolumeForecast forecast;
    return forecast;
}

void KLineVolumeForecast::reset()
{
    // m_nextId keeps counting, so a late answer from before the reset cannot match a newer query's
    // id.
    m_lastStockcode.reset();
    m_stamp.clear();
    m_pending.clear();
}

void KLineVolumeForecast::request(KLineChartEntity *entity, const QVariantMap &parameters,
                                  const Periods &periods, std::function<void()> refreshBlock)
{
    if (!entity)
        return;
    const quint64 id = m_nextId++;
    m_pending.insert(id, entity);
    // The query carries none of the signed member fields.
    QZNetworking::sharedRequest()->reqDataInGet(
        QZRequestManager::quantAPIHost(), QLatin1String(kPath), parameters, false,
        [this, id, periods, refreshBlock](const QVariant &answer) {
            answered(id, &answer, periods, refreshBlock);
        },
        [this, id, periods](const QZNetworkingError &) { answered(id, nullptr, periods, {}); });
}

void KLineVolumeForecast::forgetEntity(const KLineChartEntity *entity)
{
    m_pending.removeIf([entity](const auto &pending) { return pending.value() == entity; });
}

void KLineVolumeForecast::answered(quint64 id, const QVariant *answer, const Periods &periods,
                                   const std::function<void()> &refreshBlock)
{
    // take removes the entry on failure too, and gives null for an id that is no longer filed.
    KLineChartEntity *entity = m_pending.take(id);
    if (!entity || !answer)
        return;
    KLineCommon::_calculateVOLVMAData(entity, KLineCommon::_volumeRatioFromForecastAnswer(*answer),
                                      periods[0], periods[1], periods[2]);
    if (refreshBlock)
        refreshBlock();
}
