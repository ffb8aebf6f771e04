#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the CCI commodity channel index.
class QZTechIndexCCIModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }

    bool haveCCI() const { return m_haveCCI; }
    void setHaveCCI(bool value) { m_haveCCI = value; }

    QColor cciColor() const { return m_cciColor; }
    void setCciColor(const QColor &value) { m_cciColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexCCIModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexCCIModel &) const = default;

private:
    qint64 m_countPeriod = 0;
    bool m_haveCCI = false;
    QColor m_cciColor;
};

Q_DECLARE_METATYPE(QZTechIndexCCIModel)
