#pragma once

#include "platform/QZInstallableHook.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace qz {

struct TechInfoCodecFunctions
{
    std::function<QVariantMap()> defaults;
    std::function<QByteArray(const QVariantMap &)> archive;
    std::function<bool(const QByteArray &, QVariantMap *)> unarchive;
    std::function<qint64(const QString &)> enumFromName;
};

// How the preference store turns the indicator parameters into the bytes it
// keeps under "QZTechIndexSetting" and back, and which indicators there are.
// The chart indicators install theirs at start-up; the store itself keeps the
// bytes opaque. Until then there are no defaults and nothing reads back.
class TechInfoCodec : public InstallableHook<TechInfoCodec, TechInfoCodecFunctions>
{
public:
    static QVariantMap defaults();
    // Empty when nothing is installed or the dictionary cannot be archived.
    static QByteArray archive(const QVariantMap &dictTechInfo);
    static bool unarchive(const QByteArray &data, QVariantMap *dictTechInfo);
    // -1 for a name no indicator has.
    static qint64 enumFromName(const QString &name);
};

} // namespace qz
