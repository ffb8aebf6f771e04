/*
 * Keeps the settings of the DMA indicator as a value type: three periods, and a switch with a
 * colour for each of two lines. No method relates the periods to each other, so a short period
 * larger than the long one is stored as given. A map made by encodeWithCoder becomes a model again
 * through initWithCoder.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the DMA: the DIF line and its average DIFMA.
class QZTechIndexDMAModel : public QZTechIndexBaseModel
{
public:
    qint64 shortPeriod() const { return m_shortPeriod; }
    void setShortPeriod(qint64 value) { m_shortPeriod = value; }
    qint64 longPeriod() const { return m_longPeriod; }
    void setLongPeriod(qint64 value) { m_longPeriod = value; }
    qint64 movingAveragePeriod() const { return m_movingAveragePeriod; }
    void setMovingAveragePeriod(qint64 value) { m_movingAveragePeriod = value; }

    bool haveDIF() const { return m_haveDIF; }
    void setHaveDIF(bool value) { m_haveDIF = value; }
    bool haveDIFMA() const { return m_haveDIFMA; }
    void setHaveDIFMA(bool value) { m_haveDIFMA = value; }

    QColor difColor() const { return m_difColor; }
    void setDifColor(const QColor &value) { m_difColor = value; }
    QColor difmaColor() const { return m_difmaColor; }
    void setDifmaColor(const QColor &value) { m_difmaColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexDMAModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexDMAModel &) const = default;

private:
    qint64 m_shortPeriod = 0;
    qint64 m_longPeriod = 0;
    qint64 m_movingAveragePeriod = 0;
    bool m_haveDIF = false;
    bool m_haveDIFMA = false;
    QColor m_difColor;
    QColor m_difmaColor;
};

// Lets the model be held in a QVariant, which is how the archive and the default dictionary carry
// it.
Q_DECLARE_METATYPE(QZTechIndexDMAModel)
