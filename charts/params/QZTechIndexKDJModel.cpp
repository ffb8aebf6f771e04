#include "charts/params/QZTechIndexKDJModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexKDJModel> &qzTechIndexKDJCoder()
{
    using M = QZTechIndexKDJModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
            {"movingAvgPeriod1", &M::movingAvgPeriod1, &M::setMovingAvgPeriod1},
            {"movingAvgPeriod2", &M::movingAvgPeriod2, &M::setMovingAvgPeriod2},
        },
        {
            {"haveK", &M::haveK, &M::setHaveK},
            {"haveD", &M::haveD, &M::setHaveD},
            {"haveJ", &M::haveJ, &M::setHaveJ},
        },
        {
            {"kColor", &M::kColor, &M::setKColor},
            {"dColor", &M::dColor, &M::setDColor},
            {"jColor", &M::jColor, &M::setJColor},
        });
    return coder;
}

} // namespace

void QZTechIndexKDJModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexKDJCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexKDJModel QZTechIndexKDJModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexKDJModel model;
    qzTechIndexKDJCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
