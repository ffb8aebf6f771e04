#pragma once

#include "session/records/QZMarketCompareModel.h"

#include <QList>

// State and operations that many lists share.
class QZMarketTool
{
public:
    // Menu validation: false as soon as one pair has value1 equal to
    // value1_compare and value2 equal to value2_compare (the menu item would
    // switch a column to the key it already shows); true otherwise, also for
    // no pairs. A pair missing either text never matches.
    static bool getTrueOrFalseWithModelArr(const QList<QZMarketCompareModel> &modelArr);
};
