/*
 * Keeps the MTM settings as plain values: periods, on/off flags and colours, which the setters
 * store as given, with no range check. The coder pair carries them to and from a keyed map, and
 * the metatype declaration lets a whole model travel inside a QVariant.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the MTM momentum and its average MTMMA.
class QZTechIndexMTMModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }
    qint64 movingAveragePeriod() const { return m_movingAveragePeriod; }
    void setMovingAveragePeriod(qint64 value) { m_movingAveragePeriod = value; }

    bool haveMTM() const { return m_haveMTM; }
    void setHaveMTM(bool value) { m_haveMTM = value; }
    bool haveMTMMA() const { return m_haveMTMMA; }
    void setHaveMTMMA(bool value) { m_haveMTMMA = value; }

    QColor mtmColor() const { return m_mtmColor; }
    void setMtmColor(const QColor &value) { m_mtmColor = value; }
    QColor mtmmaColor() const { return m_mtmmaColor; }
    void setMtmmaColor(const QColor &value) { m_mtmmaColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexMTMModel initWithCoder(const QVariantMap &coder);

    // Member-wise, and the base class part is compared too, so models with equal periods, flags
    // and colours still differ when their base parts do.
    bool operator==(const QZTechIndexMTMModel &) const = default;

private:
    qint64 m_countPeriod = 0;
    qint64 m_movingAveragePeriod = 0;
    bool m_haveMTM = false;
    bool m_haveMTMMA = false;
    // A default QColor is invalid, which keeps an unset colour distinct from black.
    QColor m_mtmColor;
    QColor m_mtmmaColor;
};

Q_DECLARE_METATYPE(QZTechIndexMTMModel)
