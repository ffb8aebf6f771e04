/*
 * Keeps the settings of three RSI lines and two guide values. Most accessors pass values straight
 * through, but the two guide getters replace a stored 0 with a default and write it back, so
 * reading them can change the object.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the RSI: three relative-strength lines and two guide lines.
class QZTechIndexRSIModel : public QZTechIndexBaseModel
{
public:
    qint64 movingAvgPeriod1() const { return m_movingAvgPeriod1; }
    void setMovingAvgPeriod1(qint64 value) { m_movingAvgPeriod1 = value; }
    qint64 movingAvgPeriod2() const { return m_movingAvgPeriod2; }
    void setMovingAvgPeriod2(qint64 value) { m_movingAvgPeriod2 = value; }
    qint64 movingAvgPeriod3() const { return m_movingAvgPeriod3; }
    void setMovingAvgPeriod3(qint64 value) { m_movingAvgPeriod3 = value; }
    // A stored 0 reads as 80, and the 80 is kept.
    qint64 upperValue() const
    {
        // Zero stands for "not set": after setUpperValue(0) the next read gives 80, while
        // setUpperValue(70) reads back as 70. Zero itself can therefore never be returned as a
        // guide value.
        if (m_upperValue == 0)
            m_upperValue = 80;
        return m_upperValue;
    }
    void setUpperValue(qint64 value) { m_upperValue = value; }
    // A stored 0 reads as 20, and the 20 is kept.
    qint64 lowerValue() const
    {
        // Same scheme as upperValue(), with its own default; a negative value is not replaced.
        if (m_lowerValue == 0)
            m_lowerValue = 20;
        return m_lowerValue;
    }
    void setLowerValue(qint64 value) { m_lowerValue = value; }

    bool haveRSI1() const { return m_haveRSI1; }
    void setHaveRSI1(bool value) { m_haveRSI1 = value; }
    bool haveRSI2() const { return m_haveRSI2; }
    void setHaveRSI2(bool value) { m_haveRSI2 = value; }
    bool haveRSI3() const { return m_haveRSI3; }
    void setHaveRSI3(bool value) { m_haveRSI3 = value; }

    QColor rsi1Color() const { return m_rsi1Color; }
    void setRsi1Color(const QColor &value) { m_rsi1Color = value; }
    QColor rsi2Color() const { return m_rsi2Color; }
    void setRsi2Color(const QColor &value) { m_rsi2Color = value; }
    QColor rsi3Color() const { return m_rsi3Color; }
    void setRsi3Color(const QColor &value) { m_rsi3Color = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexRSIModel initWithCoder(const QVariantMap &coder);

    // Compares the stored fields, not what the getters would return, so a guide still at 0 is
    // unequal to one already holding its default.
    bool operator==(const QZTechIndexRSIModel &) const = default;

private:
    qint64 m_movingAvgPeriod1 = 0;
    qint64 m_movingAvgPeriod2 = 0;
    qint64 m_movingAvgPeriod3 = 0;
    // Mutable because the const getters fill in the default on first read.
    mutable qint64 m_upperValue = 0;
    mutable qint64 m_lowerValue = 0;
    bool m_haveRSI1 = false;
    bool m_haveRSI2 = false;
    bool m_haveRSI3 = false;
    QColor m_rsi1Color;
    QColor m_rsi2Color;
    QColor m_rsi3Color;
};

Q_DECLARE_METATYPE(QZTechIndexRSIModel)
