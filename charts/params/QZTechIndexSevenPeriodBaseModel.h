/*
 * Gives derived models seven moving-average periods with unchecked accessors and a pair of
 * protected helpers to archive them. It cannot be created on its own: a derived model calls the
 * helpers from its own coding methods.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// The periods of seven moving-average lines, shared by MA and EMA.
class QZTechIndexSevenPeriodBaseModel : public QZTechIndexBaseModel
{
public:
    qint64 movingAvgPeriod1() const { return m_movingAvgPeriod1; }
    void setMovingAvgPeriod1(qint64 value) { m_movingAvgPeriod1 = value; }
    qint64 movingAvgPeriod2() const { return m_movingAvgPeriod2; }
    void setMovingAvgPeriod2(qint64 value) { m_movingAvgPeriod2 = value; }
    qint64 movingAvgPeriod3() const { return m_movingAvgPeriod3; }
    void setMovingAvgPeriod3(qint64 value) { m_movingAvgPeriod3 = value; }
    qint64 movingAvgPeriod4() const { return m_movingAvgPeriod4; }
    void setMovingAvgPeriod4(qint64 value) { m_movingAvgPeriod4 = value; }
    qint64 movingAvgPeriod5() const { return m_movingAvgPeriod5; }
    void setMovingAvgPeriod5(qint64 value) { m_movingAvgPeriod5 = value; }
    qint64 movingAvgPeriod6() const { return m_movingAvgPeriod6; }
    void setMovingAvgPeriod6(qint64 value) { m_movingAvgPeriod6 = value; }
    qint64 movingAvgPeriod7() const { return m_movingAvgPeriod7; }
    void setMovingAvgPeriod7(qint64 value) { m_movingAvgPeriod7 = value; }

    // Public and defaulted, so a derived model's own defaulted comparison can take in these
    // periods.
    bool operator==(const QZTechIndexSevenPeriodBaseModel &) const = default;

protected:
    // Protected construction and copying keep this type from existing alone, and stop a full model
    // from being cut down to its periods by a copy.
    QZTechIndexSevenPeriodBaseModel() = default;
    QZTechIndexSevenPeriodBaseModel(const QZTechIndexSevenPeriodBaseModel &) = default;
    QZTechIndexSevenPeriodBaseModel &operator=(const QZTechIndexSevenPeriodBaseModel &) = default;
    // Protected, so a model cannot be deleted through a pointer to this type.
    ~QZTechIndexSevenPeriodBaseModel() = default;

    // The models write these after their own fields.
    void encodeSevenPeriodWithCoder(QVariantMap &coder) const;
    void decodeSevenPeriodWithCoder(const QVariantMap &coder);

private:
    qint64 m_movingAvgPeriod1 = 0;
    qint64 m_movingAvgPeriod2 = 0;
    qint64 m_movingAvgPeriod3 = 0;
    qint64 m_movingAvgPeriod4 = 0;
    qint64 m_movingAvgPeriod5 = 0;
    qint64 m_movingAvgPeriod6 = 0;
    qint64 m_movingAvgPeriod7 = 0;
};
