#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the EMV ease of movement and its average EMVA.
class QZTechIndexEMVModel : public QZTechIndexBaseModel
{
public:
    qint64 movingAvgPeriod1() const { return m_movingAvgPeriod1; }
    void setMovingAvgPeriod1(qint64 value) { m_movingAvgPeriod1 = value; }
    qint64 movingAvgPeriod2() const { return m_movingAvgPeriod2; }
    void setMovingAvgPeriod2(qint64 value) { m_movingAvgPeriod2 = value; }

    bool haveEMV() const { return m_haveEMV; }
    void setHaveEMV(bool value) { m_haveEMV = value; }
    bool haveEMVA() const { return m_haveEMVA; }
    void setHaveEMVA(bool value) { m_haveEMVA = value; }

    QColor emvColor() const { return m_emvColor; }
    void setEmvColor(const QColor &value) { m_emvColor = value; }
    QColor emvaColor() const { return m_emvaColor; }
    void setEmvaColor(const QColor &value) { m_emvaColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexEMVModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexEMVModel &) const = default;

private:
    qint64 m_movingAvgPeriod1 = 0;
    qint64 m_movingAvgPeriod2 = 0;
    bool m_haveEMV = false;
    bool m_haveEMVA = false;
    QColor m_emvColor;
    QColor m_emvaColor;
};

Q_DECLARE_METATYPE(QZTechIndexEMVModel)
