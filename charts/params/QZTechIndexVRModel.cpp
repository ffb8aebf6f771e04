/*
 * Moves a VR model to and from a keyed map, taking its own fields from a single table and leaving
 * the others to the base class.
 */
#include "charts/params/QZTechIndexVRModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexVRModel> &qzTechIndexVRCoder()
{
    using M = QZTechIndexVRModel;
    // A static local, so the table is built on the first call and reused by later ones.
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
            {"movingAveragePeriod", &M::movingAveragePeriod, &M::setMovingAveragePeriod},
        },
        {
            {"haveVR", &M::haveVR, &M::setHaveVR},
            {"haveVRMA", &M::haveVRMA, &M::setHaveVRMA},
        },
        {
            {"vrColor", &M::vrColor, &M::setVrColor},
            {"vrmaColor", &M::vrmaColor, &M::setVrmaColor},
        });
    return coder;
}

} // namespace

void QZTechIndexVRModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexVRCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexVRModel QZTechIndexVRModel::initWithCoder(const QVariantMap &coder)
{
    // Starts from the class defaults: periods 0, flags off, colours invalid. Decoding then fills
    // in the values.
    QZTechIndexVRModel model;
    qzTechIndexVRCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
