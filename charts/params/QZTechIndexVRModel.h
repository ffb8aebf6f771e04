/*
 * Keeps the VR settings as plain values, stored by the setters without checks. Archiving goes
 * through a keyed map, and the metatype declaration lets the model be carried in a QVariant.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the VR volume ratio and its average VRMA.
class QZTechIndexVRModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }
    qint64 movingAveragePeriod() const { return m_movingAveragePeriod; }
    void setMovingAveragePeriod(qint64 value) { m_movingAveragePeriod = value; }

    bool haveVR() const { return m_haveVR; }
    void setHaveVR(bool value) { m_haveVR = value; }
    bool haveVRMA() const { return m_haveVRMA; }
    void setHaveVRMA(bool value) { m_haveVRMA = value; }

    QColor vrColor() const { return m_vrColor; }
    void setVrColor(const QColor &value) { m_vrColor = value; }
    QColor vrmaColor() const { return m_vrmaColor; }
    void setVrmaColor(const QColor &value) { m_vrmaColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexVRModel initWithCoder(const QVariantMap &coder);

    // Covers the base class part as well as the fields below, so it answers whether two models are
    // the same as a whole.
    bool operator==(const QZTechIndexVRModel &) const = default;

private:
    qint64 m_countPeriod = 0;
    qint64 m_movingAveragePeriod = 0;
    // Flags and colours are independent: switching a line off leaves its colour in place for when
    // it is switched on again.
    bool m_haveVR = false;
    bool m_haveVRMA = false;
    QColor m_vrColor;
    QColor m_vrmaColor;
};

Q_DECLARE_METATYPE(QZTechIndexVRModel)
