/*
 * Moves a WR model to and from a keyed map through one table of keys, getters and setters,
 * followed by the base class step.
 */
#include "charts/params/QZTechIndexWRModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexWRModel> &qzTechIndexWRCoder()
{
    using M = QZTechIndexWRModel;
    // The two guide values sit in the integer list with the periods, since the lists are split by
    // value type and not by purpose.
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod1", &M::countPeriod1, &M::setCountPeriod1},
            {"countPeriod2", &M::countPeriod2, &M::setCountPeriod2},
            {"upperValue", &M::upperValue, &M::setUpperValue},
            {"lowerValue", &M::lowerValue, &M::setLowerValue},
        },
        {
            {"haveWR1", &M::haveWR1, &M::setHaveWR1},
            {"haveWR2", &M::haveWR2, &M::setHaveWR2},
        },
        {
            {"wr1Color", &M::wr1Color, &M::setWr1Color},
            {"wr2Color", &M::wr2Color, &M::setWr2Color},
        });
    return coder;
}

} // namespace

void QZTechIndexWRModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexWRCoder().encode(*this, coder);
    // Left out, the map would lack the base class fields, and a model read back from it could not
    // restore them.
    encodeBaseWithCoder(coder);
}

QZTechIndexWRModel QZTechIndexWRModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexWRModel model;
    qzTechIndexWRCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
