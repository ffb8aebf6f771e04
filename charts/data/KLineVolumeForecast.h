#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

struct KLineChartEntity;

// The volume forecast's process-wide state: the request gate shared by every
// chart (the stock last requested and the stamp of the last due request) and
// the queries on their way to the quant service. Main thread only.
class KLineVolumeForecast
{
public:
    // Under the quant service's base address (which ends in "/api").
    static constexpr const char *kPath = "/widget/forecast/volume";

    using Periods = std::array<qint64, 3>;

    static KLineVolumeForecast &shared();

    KLineVolumeForecast() = default;
    KLineVolumeForecast(const KLineVolumeForecast &) = delete;
    KLineVolumeForecast &operator=(const KLineVolumeForecast &) = delete;

    // No stock until the first request.
    const std::optional<QString> &lastStockcode() const { return m_lastStockcode; }
    void setLastStockcode(const std::optional<QString> &stockcode) { m_lastStockcode = stockcode; }
    // "yyyy/MM/dd HH:mm:ss"; empty until the gate is first asked.
    const QString &stamp() const { return m_stamp; }
    void setStamp(const QString &stamp) { m_stamp = stamp; }

    // Back to the state of a fresh run; answers still on their way are dropped.
    void reset();

    // Asks the quant service for the ratio. A successful answer recomputes
    // VOLV over the entity with the periods, then calls refreshBlock; a
    // failed one changes nothing. The entity must stay alive until then, or
    // be forgotten first.
    void request(KLineChartEntity *entity, const QVariantMap &parameters, const Periods &periods,
                 std::function<void()> refreshBlock);
    // The chart drops the entity: answers for it are ignored from now on.
    void forgetEntity(const KLineChartEntity *entity);
    // Queries sent and not yet answered or dropped.
    qsizetype pendingCount() const { return m_pending.size(); }

private:
    void answered(quint64 id, const QVariant *answer, const Periods &periods,
                  const std::function<void()> &refreshBlock);

    std::optional<QString> m_lastStockcode;
    QString m_stamp;
    QHash<quint64, KLineChartEntity *> m_pending;
    quint64 m_nextId = 1;
};
