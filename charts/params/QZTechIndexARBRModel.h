/*
 * Holds the ARBR settings as a plain value: one period, and a switch and a colour for each of two
 * lines. The setters store what they are given, and encodeWithCoder and initWithCoder carry the
 * values to and from a map.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the ARBR: the AR and BR lines.
class QZTechIndexARBRModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }

    bool haveAR() const { return m_haveAR; }
    void setHaveAR(bool value) { m_haveAR = value; }
    bool haveBR() const { return m_haveBR; }
    void setHaveBR(bool value) { m_haveBR = value; }

    QColor arColor() const { return m_arColor; }
    void setArColor(const QColor &value) { m_arColor = value; }
    QColor brColor() const { return m_brColor; }
    void setBrColor(const QColor &value) { m_brColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexARBRModel initWithCoder(const QVariantMap &coder);

    // The defaulted comparison includes the base class, so two models with equal lines but
    // different indexName or info are unequal.
    bool operator==(const QZTechIndexARBRModel &) const = default;

private:
    qint64 m_countPeriod = 0;
    bool m_haveAR = false;
    bool m_haveBR = false;
    QColor m_arColor;
    QColor m_brColor;
};

Q_DECLARE_METATYPE(QZTechIndexARBRModel)
