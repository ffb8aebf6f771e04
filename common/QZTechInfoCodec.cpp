/*
 * Forwards each call to the matching installed function, and answers with an empty map, empty
 * bytes, false or -1 while that function is unset.
 */
#include "common/QZTechInfoCodec.h"

namespace qz {

QVariantMap TechInfoCodec::defaults()
{
    return installed().defaults ? installed().defaults() : QVariantMap();
}

QByteArray TechInfoCodec::archive(const QVariantMap &dictTechInfo)
{
    return installed().archive ? installed().archive(dictTechInfo) : QByteArray();
}

bool TechInfoCodec::unarchive(const QByteArray &data, QVariantMap *dictTechInfo)
{
    // Without an installed function the output map is left untouched, so callers must go by the
    // result.
    return installed().unarchive && installed().unarchive(data, dictTechInfo);
}

qint64 TechInfoCodec::enumFromName(const QString &name)
{
    return installed().enumFromName ? installed().enumFromName(name) : -1;
}

} // namespace qz
