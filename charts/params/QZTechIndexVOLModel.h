#pragma once

#include "charts/params/QZTechIndexVolumeBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the volume bars and their three moving averages.
class QZTechIndexVOLModel : public QZTechIndexVolumeBaseModel
{
public:
    bool haveVOL() const { return m_haveVOL; }
    void setHaveVOL(bool value) { m_haveVOL = value; }

    // Always drawn purple: a colour set here would never be read back.
    QColor volColor() const { return QColor::fromRgbF(0.5f, 0.0f, 0.5f); }
    void setVolColor(const QColor &) {}

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexVOLModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexVOLModel &) const = default;

private:
    bool m_haveVOL = false;
};

Q_DECLARE_METATYPE(QZTechIndexVOLModel)
