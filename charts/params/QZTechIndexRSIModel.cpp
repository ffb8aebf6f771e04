/*
 * Moves an RSI model to and from a keyed map: one table serves both directions for the model's own
 * fields, and the base class adds its part afterwards.
 */
#include "charts/params/QZTechIndexRSIModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexRSIModel> &qzTechIndexRSICoder()
{
    using M = QZTechIndexRSIModel;
    // The guide values go through their getters, not the raw fields, so an upperValue of 0 is
    // handed to the coder as 80 and a lowerValue of 0 as 20.
    static const QZTechIndexCoder<M> coder(
        {
            {"movingAvgPeriod1", &M::movingAvgPeriod1, &M::setMovingAvgPeriod1},
            {"movingAvgPeriod2", &M::movingAvgPeriod2, &M::setMovingAvgPeriod2},
            {"movingAvgPeriod3", &M::movingAvgPeriod3, &M::setMovingAvgPeriod3},
            {"upperValue", &M::upperValue, &M::setUpperValue},
            {"lowerValue", &M::lowerValue, &M::setLowerValue},
        },
        {
            {"haveRSI1", &M::haveRSI1, &M::setHaveRSI1},
            {"haveRSI2", &M::haveRSI2, &M::setHaveRSI2},
            {"haveRSI3", &M::haveRSI3, &M::setHaveRSI3},
        },
        {
            {"rsi1Color", &M::rsi1Color, &M::setRsi1Color},
            {"rsi2Color", &M::rsi2Color, &M::setRsi2Color},
            {"rsi3Color", &M::rsi3Color, &M::setRsi3Color},
        });
    return coder;
}

} // namespace

void QZTechIndexRSIModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexRSICoder().encode(*this, coder);
    // A QVariantMap holds one value per key, so the base class keys must stay different from those
    // in the table.
    encodeBaseWithCoder(coder);
}

QZTechIndexRSIModel QZTechIndexRSIModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexRSIModel model;
    qzTechIndexRSICoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
