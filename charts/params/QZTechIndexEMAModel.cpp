#include "charts/params/QZTechIndexEMAModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexEMAModel> &qzTechIndexEMACoder()
{
    using M = QZTechIndexEMAModel;
    static const QZTechIndexCoder<M> coder(
        {
        },
        {
            {"haveEMA1", &M::haveEMA1, &M::setHaveEMA1},
            {"haveEMA2", &M::haveEMA2, &M::setHaveEMA2},
            {"haveEMA3", &M::haveEMA3, &M::setHaveEMA3},
            {"haveEMA4", &M::haveEMA4, &M::setHaveEMA4},
            {"haveEMA5", &M::haveEMA5, &M::setHaveEMA5},
            {"haveEMA6", &M::haveEMA6, &M::setHaveEMA6},
            {"haveEMA7", &M::haveEMA7, &M::setHaveEMA7},
        },
        {
            {"ema1Color", &M::ema1Color, &M::setEma1Color},
            {"ema2Color", &M::ema2Color, &M::setEma2Color},
            {"ema3Color", &M::ema3Color, &M::setEma3Color},
            {"ema4Color", &M::ema4Color, &M::setEma4Color},
            {"ema5Color", &M::ema5Color, &M::setEma5Color},
            {"ema6Color", &M::ema6Color, &M::setEma6Color},
            {"ema7Color", &M::ema7Color, &M::setEma7Color},
        });
    return coder;
}

} // namespace

void QZTechIndexEMAModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexEMACoder().encode(*this, coder);
    encodeSevenPeriodWithCoder(coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexEMAModel QZTechIndexEMAModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexEMAModel model;
    qzTechIndexEMACoder().decode(model, coder);
    model.decodeSevenPeriodWithCoder(coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
