// Where Esc and the sections window take the market module.

#include "shell/mainwindow/QZMarketJumpTables.h"

#include <gtest/gtest.h>

namespace {

using qz::QZMarketJumpTables;
using Step = QZMarketJumpTables::EscStep;

// Checks the two lookups of QZMarketJumpTables against tables of expected results, with no fixture
// and no state between cases. marketEscStep turns a second and third level into a step,
// sectionMenus turns a data type string into a pair of menus. Both tables also hold inputs that
// must lead nowhere.
TEST(QZMarketJumpTablesTest, TheMarketEscStepByItsSecondAndThirdLevels)
{
    struct Case
    {
        qint64 second;
        qint64 third;
        Step::Kind kind;
        qint64 first;
        qint64 list;
    };
    // The pair of levels decides, not one alone: (1, 8) goes back to menus 1 and 9, (2, 8) to 2
    // and 8, and (3, 8) does nothing.
    const Case cases[] = {
        {-1, 5, Step::SwitchToMarket, 0, 0}, {-1, -1, Step::SwitchToMarket, 0, 0},
        {0, 8, Step::Nothing, 0, 0},         {0, 0, Step::Nothing, 0, 0},
        {1, 8, Step::EscBack, 1, 9},         {1, 7, Step::EscBack, 1, 8},
        {2, 9, Step::EscBack, 2, 9},         {2, 8, Step::EscBack, 2, 8},
        {3, 7, Step::EscBack, 3, 7},         {3, 6, Step::EscBack, 3, 6},
        {1, 9, Step::Nothing, 0, 0},         {2, 7, Step::Nothing, 0, 0},
        {3, 8, Step::Nothing, 0, 0},         {4, 7, Step::Nothing, 0, 0},
    };
    for (const Case &c : cases) {
        const Step step = QZMarketJumpTables::marketEscStep(c.second, c.third);
        EXPECT_EQ(step.kind, c.kind) << c.second << "," << c.third;
        // The menus are compared for EscBack alone, so the zeros in the other rows claim nothing.
        if (c.kind == Step::EscBack) {
            EXPECT_EQ(step.firstMenu, c.first) << c.second << "," << c.third;
            EXPECT_EQ(step.secondMenu, c.list) << c.second << "," << c.third;
        }
    }
}

TEST(QZMarketJumpTablesTest, ASectionsDataTypeNamesItsPageAndList)
{
    struct Case
    {
        const char *dataType;
        qint64 first;
        qint64 second;
    };
    // Matching is exact and respects case: "hk1" gives 1 and 8, while "HK1", "hs3" and the empty
    // string give 0 and 0.
    const Case cases[] = {
        {"hk1", 1, 8}, {"hk2", 1, 9}, {"hk3", 1, 7}, {"us1", 2, 8}, {"us2", 2, 9}, {"us3", 2, 7},
        {"hs1", 3, 6}, {"hs2", 3, 7}, {"hs3", 0, 0}, {"HK1", 0, 0}, {"", 0, 0},    {"10000", 0, 0},
    };
    for (const Case &c : cases) {
        const QZMarketJumpTables::Menus menus =
            QZMarketJumpTables::sectionMenus(QLatin1String(c.dataType));
        EXPECT_EQ(menus.firstMenu, c.first) << c.dataType;
        EXPECT_EQ(menus.secondMenu, c.second) << c.dataType;
    }
}

} // namespace
