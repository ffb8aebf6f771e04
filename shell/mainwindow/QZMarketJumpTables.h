#pragma once

#include <QString>
#include <QtGlobal>

namespace qz {

// Where Esc and the sections window take the market module: plain tables in
// the market module's menu numbers (first menu: 0 watchlist, 1 Hong Kong,
// 2 US, 3 A-shares; second menu: the page's list).
class QZMarketJumpTables
{
public:
    struct EscStep
    {
        enum Kind { Nothing, SwitchToMarket, EscBack };
        Kind kind = Nothing;
        qint64 firstMenu = 0;
        qint64 secondMenu = 0;
    };
    // Esc on a market entry with these second and third levels.
    static EscStep marketEscStep(qint64 secondLevel, qint64 thirdLevel);

    struct Menus
    {
        qint64 firstMenu = 0;
        qint64 secondMenu = 0;
    };
    // The page and list of a section's data type ("hk1" ... "hs2"); 0, 0
    // for any other.
    static Menus sectionMenus(const QString &dataType);
};

} // namespace qz
