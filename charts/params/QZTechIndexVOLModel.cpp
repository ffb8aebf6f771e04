/*
 * Archives a VOL model in three layers, each with its own keys: the fields declared here, the
 * shared volume averages, and the common base.
 */
#include "charts/params/QZTechIndexVOLModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexVOLModel> &qzTechIndexVOLCoder()
{
    using M = QZTechIndexVOLModel;
    // The volColor getter returns a fixed purple and the setter discards its argument, so a colour
    // found in an archive has no effect on the model.
    static const QZTechIndexCoder<M> coder(
        {
        },
        {
            {"haveVOL", &M::haveVOL, &M::setHaveVOL},
        },
        {
            {"volColor", &M::volColor, &M::setVolColor},
        });
    return coder;
}

} // namespace

void QZTechIndexVOLModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexVOLCoder().encode(*this, coder);
    encodeVolumeWithCoder(coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexVOLModel QZTechIndexVOLModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexVOLModel model;
    qzTechIndexVOLCoder().decode(model, coder);
    model.decodeVolumeWithCoder(coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
