#include "charts/params/QZTechIndexMACDModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexMACDModel> &qzTechIndexMACDCoder()
{
    using M = QZTechIndexMACDModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"shortPeriod", &M::shortPeriod, &M::setShortPeriod},
            {"longPeriod", &M::longPeriod, &M::setLongPeriod},
            {"movingAvgPeriod", &M::movingAvgPeriod, &M::setMovingAvgPeriod},
        },
        {
            {"haveDIF", &M::haveDIF, &M::setHaveDIF},
            {"haveDEA", &M::haveDEA, &M::setHaveDEA},
            {"haveMACD", &M::haveMACD, &M::setHaveMACD},
        },
        {
            {"difColor", &M::difColor, &M::setDifColor},
            {"deaColor", &M::deaColor, &M::setDeaColor},
            {"macdColor", &M::macdColor, &M::setMacdColor},
        });
    return coder;
}

} // namespace

void QZTechIndexMACDModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexMACDCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexMACDModel QZTechIndexMACDModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexMACDModel model;
    qzTechIndexMACDCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
