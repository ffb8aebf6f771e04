#pragma once

#include <QByteArray>
#include <QVariantMap>

// The stored form of the indicator parameter dictionary (name -> model): a
// keyed archive in which each model is the map of its fields plus the name of
// its class, so it reads back as the same model.
class QZTechIndexArchive
{
public:
    QZTechIndexArchive() = delete;

    // Entries that hold no indicator model are left out.
    static QByteArray archivedDataWithTechInfo(const QVariantMap &dictTechInfo);

    // False when the data is not such an archive. Entries that are not a model
    // of a known class are left out of *dictTechInfo.
    static bool unarchiveTechInfo(const QByteArray &data, QVariantMap *dictTechInfo);
};
