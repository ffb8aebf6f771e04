#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the MACD: the DIF and DEA lines and the MACD bars.
class QZTechIndexMACDModel : public QZTechIndexBaseModel
{
public:
    qint64 shortPeriod() const { return m_shortPeriod; }
    void setShortPeriod(qint64 value) { m_shortPeriod = value; }
    qint64 longPeriod() const { return m_longPeriod; }
    void setLongPeriod(qint64 value) { m_longPeriod = value; }
    qint64 movingAvgPeriod() const { return m_movingAvgPeriod; }
    void setMovingAvgPeriod(qint64 value) { m_movingAvgPeriod = value; }

    bool haveDIF() const { return m_haveDIF; }
    void setHaveDIF(bool value) { m_haveDIF = value; }
    bool haveDEA() const { return m_haveDEA; }
    void setHaveDEA(bool value) { m_haveDEA = value; }
    bool haveMACD() const { return m_haveMACD; }
    void setHaveMACD(bool value) { m_haveMACD = value; }

    QColor difColor() const { return m_difColor; }
    void setDifColor(const QColor &value) { m_difColor = value; }
    QColor deaColor() const { return m_deaColor; }
    void setDeaColor(const QColor &value) { m_deaColor = value; }
    // Always drawn orange: a colour set here would never be read back.
    QColor macdColor() const { return QColor::fromRgbF(1.0f, 0.5f, 0.0f); }
    void setMacdColor(const QColor &) {}

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexMACDModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexMACDModel &) const = default;

private:
    qint64 m_shortPeriod = 0;
    qint64 m_longPeriod = 0;
    qint64 m_movingAvgPeriod = 0;
    bool m_haveDIF = false;
    bool m_haveDEA = false;
    bool m_haveMACD = false;
    QColor m_difColor;
    QColor m_deaColor;
};

Q_DECLARE_METATYPE(QZTechIndexMACDModel)
