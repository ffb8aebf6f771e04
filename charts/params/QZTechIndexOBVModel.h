/*
 * Keeps the OBV settings as plain values that the setters store unchecked; encodeWithCoder and
 * initWithCoder are the way to and from a keyed map.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the OBV on-balance volume and its average MAOBV.
class QZTechIndexOBVModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }

    bool haveOBV() const { return m_haveOBV; }
    void setHaveOBV(bool value) { m_haveOBV = value; }
    bool haveMAOBV() const { return m_haveMAOBV; }
    void setHaveMAOBV(bool value) { m_haveMAOBV = value; }

    QColor obvColor() const { return m_obvColor; }
    void setObvColor(const QColor &value) { m_obvColor = value; }
    QColor maobvColor() const { return m_maobvColor; }
    void setMaobvColor(const QColor &value) { m_maobvColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    // Static, since it makes a new model from the map and returns it by value; no existing object
    // is altered.
    static QZTechIndexOBVModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexOBVModel &) const = default;

private:
    // The one period this class declares: unlike MTM, PSY and VR, it has no movingAveragePeriod
    // beside it.
    qint64 m_countPeriod = 0;
    bool m_haveOBV = false;
    bool m_haveMAOBV = false;
    QColor m_obvColor;
    QColor m_maobvColor;
};

// Needed for QVariant to hold the model, and placed at global scope as the macro requires.
Q_DECLARE_METATYPE(QZTechIndexOBVModel)
