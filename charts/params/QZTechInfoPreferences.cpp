/*
 * Hands four functions to the codec by position: defaults, archiving, unarchiving and name-to-enum
 * lookup, so their order must match what install() expects.
 */
#include "charts/params/QZTechInfoPreferences.h"

#include "charts/params/QZTechIndexArchive.h"
#include "charts/params/QZTechIndexDefaults.h"
#include "common/QZTechInfoCodec.h"

namespace qz {

void TechInfoPreferences::install()
{
    TechInfoCodec::install({
        &QZTechIndexDefaults::configDefaultTechInfo,
        &QZTechIndexArchive::archivedDataWithTechInfo,
        &QZTechIndexArchive::unarchiveTechInfo,
        &QZTechIndexDefaults::getTechIndexEnumFromTechIndexName,
    });
}

} // namespace qz
