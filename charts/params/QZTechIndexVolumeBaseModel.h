/*
 * Gives derived models the period, flag and colour of three volume averages, with protected
 * helpers to archive them. The type exists only as part of a derived model, whose coding methods
 * call the helpers alongside their own table and the common base step.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// The volume averages MAVOL1 to MAVOL3, shared by VOL and VOLV.
class QZTechIndexVolumeBaseModel : public QZTechIndexBaseModel
{
public:
    qint64 movingAvgPeriod1() const { return m_movingAvgPeriod1; }
    void setMovingAvgPeriod1(qint64 value) { m_movingAvgPeriod1 = value; }
    qint64 movingAvgPeriod2() const { return m_movingAvgPeriod2; }
    void setMovingAvgPeriod2(qint64 value) { m_movingAvgPeriod2 = value; }
    qint64 movingAvgPeriod3() const { return m_movingAvgPeriod3; }
    void setMovingAvgPeriod3(qint64 value) { m_movingAvgPeriod3 = value; }

    bool haveMAVOL1() const { return m_haveMAVOL1; }
    void setHaveMAVOL1(bool value) { m_haveMAVOL1 = value; }
    bool haveMAVOL2() const { return m_haveMAVOL2; }
    void setHaveMAVOL2(bool value) { m_haveMAVOL2 = value; }
    bool haveMAVOL3() const { return m_haveMAVOL3; }
    void setHaveMAVOL3(bool value) { m_haveMAVOL3 = value; }

    QColor mavol1Color() const { return m_mavol1Color; }
    void setMavol1Color(const QColor &value) { m_mavol1Color = value; }
    QColor mavol2Color() const { return m_mavol2Color; }
    void setMavol2Color(const QColor &value) { m_mavol2Color = value; }
    QColor mavol3Color() const { return m_mavol3Color; }
    void setMavol3Color(const QColor &value) { m_mavol3Color = value; }

    // Lets the defaulted comparisons of VOL and VOLV include the averages; without it, theirs
    // could not be generated.
    bool operator==(const QZTechIndexVolumeBaseModel &) const = default;

protected:
    // Protected, so only a derived class can construct this part.
    QZTechIndexVolumeBaseModel() = default;
    QZTechIndexVolumeBaseModel(const QZTechIndexVolumeBaseModel &) = default;
    // Protected too, which prevents assigning just the averages of one model to another from
    // outside.
    QZTechIndexVolumeBaseModel &operator=(const QZTechIndexVolumeBaseModel &) = default;
    ~QZTechIndexVolumeBaseModel() = default;

    // The models write these after their own fields.
    void encodeVolumeWithCoder(QVariantMap &coder) const;
    // Overwrites the object it is called on, so the derived model must be constructed first.
    void decodeVolumeWithCoder(const QVariantMap &coder);

private:
    qint64 m_movingAvgPeriod1 = 0;
    qint64 m_movingAvgPeriod2 = 0;
    qint64 m_movingAvgPeriod3 = 0;
    // The flags start off, so a fresh model has all three averages disabled until they are set or
    // decoded.
    bool m_haveMAVOL1 = false;
    bool m_haveMAVOL2 = false;
    bool m_haveMAVOL3 = false;
    QColor m_mavol1Color;
    QColor m_mavol2Color;
    QColor m_mavol3Color;
};
