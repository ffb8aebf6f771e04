/*
 * Moves an OBV model to and from a keyed map through one table that pairs each key with its getter
 * and setter, so both directions share the same names.
 */
#include "charts/params/QZTechIndexOBVModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexOBVModel> &qzTechIndexOBVCoder()
{
    using M = QZTechIndexOBVModel;
    // Built once, on the first call. The lists go by value type: integers, then flags, then
    // colours.
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
        },
        {
            {"haveOBV", &M::haveOBV, &M::setHaveOBV},
            {"haveMAOBV", &M::haveMAOBV, &M::setHaveMAOBV},
        },
        {
            {"obvColor", &M::obvColor, &M::setObvColor},
            {"maobvColor", &M::maobvColor, &M::setMaobvColor},
        });
    return coder;
}

} // namespace

void QZTechIndexOBVModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexOBVCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexOBVModel QZTechIndexOBVModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexOBVModel model;
    qzTechIndexOBVCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
