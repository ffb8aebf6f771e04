#include "charts/params/QZTechIndexMAModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexMAModel> &qzTechIndexMACoder()
{
    using M = QZTechIndexMAModel;
    static const QZTechIndexCoder<M> coder(
        {
        },
        {
            {"haveMA1", &M::haveMA1, &M::setHaveMA1},
            {"haveMA2", &M::haveMA2, &M::setHaveMA2},
            {"haveMA3", &M::haveMA3, &M::setHaveMA3},
            {"haveMA4", &M::haveMA4, &M::setHaveMA4},
            {"haveMA5", &M::haveMA5, &M::setHaveMA5},
            {"haveMA6", &M::haveMA6, &M::setHaveMA6},
            {"haveMA7", &M::haveMA7, &M::setHaveMA7},
        },
        {
            {"ma1Color", &M::ma1Color, &M::setMa1Color},
            {"ma2Color", &M::ma2Color, &M::setMa2Color},
            {"ma3Color", &M::ma3Color, &M::setMa3Color},
            {"ma4Color", &M::ma4Color, &M::setMa4Color},
            {"ma5Color", &M::ma5Color, &M::setMa5Color},
            {"ma6Color", &M::ma6Color, &M::setMa6Color},
            {"ma7Color", &M::ma7Color, &M::setMa7Color},
        });
    return coder;
}

} // namespace

void QZTechIndexMAModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexMACoder().encode(*this, coder);
    encodeSevenPeriodWithCoder(coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexMAModel QZTechIndexMAModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexMAModel model;
    qzTechIndexMACoder().decode(model, coder);
    model.decodeSevenPeriodWithCoder(coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
