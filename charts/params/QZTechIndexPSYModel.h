/*
 * Keeps the PSY settings as plain values, with no link enforced between a period, its flag and its
 * colour. They leave and return as a keyed map or, whole, inside a QVariant.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the PSY psychological line and its average PSYMA.
class QZTechIndexPSYModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }
    qint64 movingAveragePeriod() const { return m_movingAveragePeriod; }
    void setMovingAveragePeriod(qint64 value) { m_movingAveragePeriod = value; }

    bool havePSY() const { return m_havePSY; }
    void setHavePSY(bool value) { m_havePSY = value; }
    bool havePSYMA() const { return m_havePSYMA; }
    void setHavePSYMA(bool value) { m_havePSYMA = value; }

    QColor psyColor() const { return m_psyColor; }
    void setPsyColor(const QColor &value) { m_psyColor = value; }
    QColor psymaColor() const { return m_psymaColor; }
    void setPsymaColor(const QColor &value) { m_psymaColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexPSYModel initWithCoder(const QVariantMap &coder);

    // Includes the base class part. A field added to the class joins the comparison by itself, but
    // must be added to the coder table by hand to be archived.
    bool operator==(const QZTechIndexPSYModel &) const = default;

private:
    // Zero is only the starting value; the getter hands it out unchanged, so code that uses the
    // period has to expect it.
    qint64 m_countPeriod = 0;
    qint64 m_movingAveragePeriod = 0;
    bool m_havePSY = false;
    bool m_havePSYMA = false;
    QColor m_psyColor;
    QColor m_psymaColor;
};

Q_DECLARE_METATYPE(QZTechIndexPSYModel)
