/*
 * Archives a VOLV model in three layers: its own flag and colour, the shared volume averages, then
 * the common base.
 */
#include "charts/params/QZTechIndexVOLVModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexVOLVModel> &qzTechIndexVOLVCoder()
{
    using M = QZTechIndexVOLVModel;
    // The empty first list stands for the integers, of which this class declares none; the periods
    // come from the volume layer.
    static const QZTechIndexCoder<M> coder(
        {
        },
        {
            {"haveVOLTDX", &M::haveVOLTDX, &M::setHaveVOLTDX},
        },
        {
            {"volTdxColor", &M::volTdxColor, &M::setVolTdxColor},
        });
    return coder;
}

} // namespace

void QZTechIndexVOLVModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexVOLVCoder().encode(*this, coder);
    encodeVolumeWithCoder(coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexVOLVModel QZTechIndexVOLVModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexVOLVModel model;
    qzTechIndexVOLVCoder().decode(model, coder);
    // Without this step the three averages would keep their default periods, flags and colours.
    model.decodeVolumeWithCoder(coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
