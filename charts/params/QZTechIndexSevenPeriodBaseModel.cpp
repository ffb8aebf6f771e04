/*
 * Writes and reads the seven shared periods for the models derived from this class, using one
 * table of keys, getters and setters for both directions.
 */
#include "charts/params/QZTechIndexSevenPeriodBaseModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexSevenPeriodBaseModel> &qzTechIndexSevenPeriodBaseCoder()
{
    using M = QZTechIndexSevenPeriodBaseModel;
    // Only the integer list is filled. The empty flag and colour lists hold their places in the
    // constructor call; a derived model supplies such fields from its own table.
    static const QZTechIndexCoder<M> coder(
        {
            {"movingAvgPeriod1", &M::movingAvgPeriod1, &M::setMovingAvgPeriod1},
            {"movingAvgPeriod2", &M::movingAvgPeriod2, &M::setMovingAvgPeriod2},
            {"movingAvgPeriod3", &M::movingAvgPeriod3, &M::setMovingAvgPeriod3},
            {"movingAvgPeriod4", &M::movingAvgPeriod4, &M::setMovingAvgPeriod4},
            {"movingAvgPeriod5", &M::movingAvgPeriod5, &M::setMovingAvgPeriod5},
            {"movingAvgPeriod6", &M::movingAvgPeriod6, &M::setMovingAvgPeriod6},
            {"movingAvgPeriod7", &M::movingAvgPeriod7, &M::setMovingAvgPeriod7},
        },
        {
        },
        {
        });
    return coder;
}

} // namespace

void QZTechIndexSevenPeriodBaseModel::encodeSevenPeriodWithCoder(QVariantMap &coder) const
{
    qzTechIndexSevenPeriodBaseCoder().encode(*this, coder);
}

// Fills the existing object instead of returning a new one, because this class is only the base
// part of a model that the caller has already created.
void QZTechIndexSevenPeriodBaseModel::decodeSevenPeriodWithCoder(const QVariantMap &coder)
{
    qzTechIndexSevenPeriodBaseCoder().decode(*this, coder);
}
