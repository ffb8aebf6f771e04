/*
 * Looks up fixed menu targets for Esc and for section data types by scanning small constant
 * tables. Both functions are stateless and return a zeroed default when nothing matches.
 */
#include "shell/mainwindow/QZMarketJumpTables.h"

namespace qz {

QZMarketJumpTables::EscStep QZMarketJumpTables::marketEscStep(qint64 secondLevel, qint64 thirdLevel)
{
    // Tested before the table, so the third level does not matter here.
    if (secondLevel == -1)
        return {EscStep::SwitchToMarket, 0, 0};
    struct Entry
    {
        qint64 second;
        qint64 third;
        qint64 toFirst;
        qint64 toSecond;
    };
    // Levels 1 and 7 give EscBack to 1, 8, while 1 and 9 have no row and give Nothing.
    static constexpr Entry kEscEntries[] = {
        {1, 8, 1, 9}, {1, 7, 1, 8}, {2, 9, 2, 9}, {2, 8, 2, 8}, {3, 7, 3, 7}, {3, 6, 3, 6},
    };
    for (const Entry &entry : kEscEntries) {
        if (entry.second == secondLevel && entry.third == thirdLevel)
            return {EscStep::EscBack, entry.toFirst, entry.toSecond};
    }
    return {};
}

QZMarketJumpTables::Menus QZMarketJumpTables::sectionMenus(const QString &dataType)
{
    struct Entry
    {
        const char *dataType;
        qint64 first;
        qint64 second;
    };
    static constexpr Entry kSectionEntries[] = {
        {"hk1", 1, 8}, {"hk2", 1, 9}, {"hk3", 1, 7}, {"us1", 2, 8},
        {"us2", 2, 9}, {"us3", 2, 7}, {"hs1", 3, 6}, {"hs2", 3, 7},
    };
    for (const Entry &entry : kSectionEntries) {
        // Exact and case-sensitive: "us3" gives 2, 7 but "US3" gives 0, 0.
        if (dataType == QLatin1String(entry.dataType))
            return {entry.first, entry.second};
    }
    return {};
}

} // namespace qz
