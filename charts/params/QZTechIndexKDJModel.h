#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the KDJ stochastic: the K, D and J lines.
class QZTechIndexKDJModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }
    qint64 movingAvgPeriod1() const { return m_movingAvgPeriod1; }
    void setMovingAvgPeriod1(qint64 value) { m_movingAvgPeriod1 = value; }
    qint64 movingAvgPeriod2() const { return m_movingAvgPeriod2; }
    void setMovingAvgPeriod2(qint64 value) { m_movingAvgPeriod2 = value; }

    bool haveK() const { return m_haveK; }
    void setHaveK(bool value) { m_haveK = value; }
    bool haveD() const { return m_haveD; }
    void setHaveD(bool value) { m_haveD = value; }
    bool haveJ() const { return m_haveJ; }
    void setHaveJ(bool value) { m_haveJ = value; }

    QColor kColor() const { return m_kColor; }
    void setKColor(const QColor &value) { m_kColor = value; }
    QColor dColor() const { return m_dColor; }
    void setDColor(const QColor &value) { m_dColor = value; }
    QColor jColor() const { return m_jColor; }
    void setJColor(const QColor &value) { m_jColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexKDJModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexKDJModel &) const = default;

private:
    qint64 m_countPeriod = 0;
    qint64 m_movingAvgPeriod1 = 0;
    qint64 m_movingAvgPeriod2 = 0;
    bool m_haveK = false;
    bool m_haveD = false;
    bool m_haveJ = false;
    QColor m_kColor;
    QColor m_dColor;
    QColor m_jColor;
};

Q_DECLARE_METATYPE(QZTechIndexKDJModel)
