/*
 * Turns the ARBR parameters into a map and back, using one shared field table for both directions
 * and then the base class for the name and info.
 */
#include "charts/params/QZTechIndexARBRModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

// The table is built on the first call and reused; changing a key string makes archives written
// with the old key read that field as 0, off or no colour.
const QZTechIndexCoder<QZTechIndexARBRModel> &qzTechIndexARBRCoder()
{
    using M = QZTechIndexARBRModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
        },
        {
            {"haveAR", &M::haveAR, &M::setHaveAR},
            {"haveBR", &M::haveBR, &M::setHaveBR},
        },
        {
            {"arColor", &M::arColor, &M::setArColor},
            {"brColor", &M::brColor, &M::setBrColor},
        });
    return coder;
}

} // namespace

void QZTechIndexARBRModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexARBRCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexARBRModel QZTechIndexARBRModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexARBRModel model;
    qzTechIndexARBRCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
