/*
 * Copies the two texts and the two numbers into a new model as they are, without comparing or
 * checking any of them.
 */
#include "session/records/QZMarketCompareModel.h"

QZMarketCompareModel QZMarketCompareModel::modelWithValue1(const QString &value1,
                                                           const QString &value1_compare,
                                                           qint64 value2, qint64 value2_compare)
{
    QZMarketCompareModel model;
    model.value1 = value1;
    model.value1_compare = value1_compare;
    model.value2 = value2;
    model.value2_compare = value2_compare;
    return model;
}
