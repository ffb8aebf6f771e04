#include "charts/params/QZTechIndexEMVModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexEMVModel> &qzTechIndexEMVCoder()
{
    using M = QZTechIndexEMVModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"movingAvgPeriod1", &M::movingAvgPeriod1, &M::setMovingAvgPeriod1},
            {"movingAvgPeriod2", &M::movingAvgPeriod2, &M::setMovingAvgPeriod2},
        },
        {
            {"haveEMV", &M::haveEMV, &M::setHaveEMV},
            {"haveEMVA", &M::haveEMVA, &M::setHaveEMVA},
        },
        {
            {"emvColor", &M::emvColor, &M::setEmvColor},
            {"emvaColor", &M::emvaColor, &M::setEmvaColor},
        });
    return coder;
}

} // namespace

void QZTechIndexEMVModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexEMVCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexEMVModel QZTechIndexEMVModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexEMVModel model;
    qzTechIndexEMVCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
