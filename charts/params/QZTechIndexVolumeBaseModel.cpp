/*
 * Writes and reads the shared volume-average settings on behalf of the derived models, with one
 * table for both directions.
 */
#include "charts/params/QZTechIndexVolumeBaseModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexVolumeBaseModel> &qzTechIndexVolumeBaseCoder()
{
    using M = QZTechIndexVolumeBaseModel;
    // Each average has one entry in each list, nine in all. Adding a fourth average means
    // extending all three lists, or part of its settings would not be archived.
    static const QZTechIndexCoder<M> coder(
        {
            {"movingAvgPeriod1", &M::movingAvgPeriod1, &M::setMovingAvgPeriod1},
            {"movingAvgPeriod2", &M::movingAvgPeriod2, &M::setMovingAvgPeriod2},
            {"movingAvgPeriod3", &M::movingAvgPeriod3, &M::setMovingAvgPeriod3},
        },
        {
            {"haveMAVOL1", &M::haveMAVOL1, &M::setHaveMAVOL1},
            {"haveMAVOL2", &M::haveMAVOL2, &M::setHaveMAVOL2},
            {"haveMAVOL3", &M::haveMAVOL3, &M::setHaveMAVOL3},
        },
        {
            {"mavol1Color", &M::mavol1Color, &M::setMavol1Color},
            {"mavol2Color", &M::mavol2Color, &M::setMavol2Color},
            {"mavol3Color", &M::mavol3Color, &M::setMavol3Color},
        });
    return coder;
}

} // namespace

void QZTechIndexVolumeBaseModel::encodeVolumeWithCoder(QVariantMap &coder) const
{
    // Here *this is seen as the volume base, so the derived model's own fields are out of reach
    // and must be encoded by that model.
    qzTechIndexVolumeBaseCoder().encode(*this, coder);
}

void QZTechIndexVolumeBaseModel::decodeVolumeWithCoder(const QVariantMap &coder)
{
    qzTechIndexVolumeBaseCoder().decode(*this, coder);
}
