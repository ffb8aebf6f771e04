#include "charts/params/QZTechIndexMTMModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexMTMModel> &qzTechIndexMTMCoder()
{
    using M = QZTechIndexMTMModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
            {"movingAveragePeriod", &M::movingAveragePeriod, &M::setMovingAveragePeriod},
        },
        {
            {"haveMTM", &M::haveMTM, &M::setHaveMTM},
            {"haveMTMMA", &M::haveMTMMA, &M::setHaveMTMMA},
        },
        {
            {"mtmColor", &M::mtmColor, &M::setMtmColor},
            {"mtmmaColor", &M::mtmmaColor, &M::setMtmmaColor},
        });
    return coder;
}

} // namespace

void QZTechIndexMTMModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexMTMCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexMTMModel QZTechIndexMTMModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexMTMModel model;
    qzTechIndexMTMCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
