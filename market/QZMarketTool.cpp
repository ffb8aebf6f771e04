/*
 * Looks through pairs of texts and rejects the set at the first pair that matches on both.
 */
#include "market/QZMarketTool.h"

bool QZMarketTool::getTrueOrFalseWithModelArr(const QList<QZMarketCompareModel> &modelArr)
{
    for (const QZMarketCompareModel &model : modelArr) {
        // Qt compares null and empty strings as equal, so the null checks keep a missing text from
        // matching.
        const bool sameKey = !model.value1.isNull() && !model.value1_compare.isNull() &&
                             model.value1 == model.value1_compare;
        if (sameKey && model.value2 == model.value2_compare)
            return false;
    }
    return true;
}
