#pragma once

#include "charts/params/QZTechIndexVolumeBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the virtual (forecast) volume bars and their three moving averages.
class QZTechIndexVOLVModel : public QZTechIndexVolumeBaseModel
{
public:
    bool haveVOLTDX() const { return m_haveVOLTDX; }
    void setHaveVOLTDX(bool value) { m_haveVOLTDX = value; }

    // Always drawn purple: a colour set here would never be read back.
    QColor volTdxColor() const { return QColor::fromRgbF(0.5f, 0.0f, 0.5f); }
    void setVolTdxColor(const QColor &) {}

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexVOLVModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexVOLVModel &) const = default;

private:
    bool m_haveVOLTDX = false;
};

Q_DECLARE_METATYPE(QZTechIndexVOLVModel)
