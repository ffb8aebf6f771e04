/*
 * Keeps the settings of two WR lines and two guide values as plain data. Nothing is checked or
 * adjusted on the way in or out, and a keyed map or a QVariant can carry the whole model.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the Williams %R: two lines and two guide lines.
class QZTechIndexWRModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod1() const { return m_countPeriod1; }
    void setCountPeriod1(qint64 value) { m_countPeriod1 = value; }
    qint64 countPeriod2() const { return m_countPeriod2; }
    void setCountPeriod2(qint64 value) { m_countPeriod2 = value; }
    // Returned as stored: unlike the RSI guides, a 0 stays 0 here and no default replaces it.
    qint64 upperValue() const { return m_upperValue; }
    void setUpperValue(qint64 value) { m_upperValue = value; }
    qint64 lowerValue() const { return m_lowerValue; }
    void setLowerValue(qint64 value) { m_lowerValue = value; }

    bool haveWR1() const { return m_haveWR1; }
    void setHaveWR1(bool value) { m_haveWR1 = value; }
    bool haveWR2() const { return m_haveWR2; }
    void setHaveWR2(bool value) { m_haveWR2 = value; }

    QColor wr1Color() const { return m_wr1Color; }
    void setWr1Color(const QColor &value) { m_wr1Color = value; }
    QColor wr2Color() const { return m_wr2Color; }
    void setWr2Color(const QColor &value) { m_wr2Color = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexWRModel initWithCoder(const QVariantMap &coder);

    // Reading never alters a field in this class, so a comparison gives the same answer before and
    // after the getters are used.
    bool operator==(const QZTechIndexWRModel &) const = default;

private:
    qint64 m_countPeriod1 = 0;
    qint64 m_countPeriod2 = 0;
    // No order is enforced between the upper and lower guide; a caller that needs upper above
    // lower must see to it.
    qint64 m_upperValue = 0;
    qint64 m_lowerValue = 0;
    bool m_haveWR1 = false;
    bool m_haveWR2 = false;
    QColor m_wr1Color;
    QColor m_wr2Color;
};

Q_DECLARE_METATYPE(QZTechIndexWRModel)
