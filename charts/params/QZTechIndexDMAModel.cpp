/*
 * Stores and restores the DMA settings: three periods, two switches and two colours by table, then
 * the base class texts.
 */
#include "charts/params/QZTechIndexDMAModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

// A new field needs its row here, with the getter and setter of the same field; without it the
// value is lost on archiving and comes back as the member's initial value.
const QZTechIndexCoder<QZTechIndexDMAModel> &qzTechIndexDMACoder()
{
    using M = QZTechIndexDMAModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"shortPeriod", &M::shortPeriod, &M::setShortPeriod},
            {"longPeriod", &M::longPeriod, &M::setLongPeriod},
            {"movingAveragePeriod", &M::movingAveragePeriod, &M::setMovingAveragePeriod},
        },
        {
            {"haveDIF", &M::haveDIF, &M::setHaveDIF},
            {"haveDIFMA", &M::haveDIFMA, &M::setHaveDIFMA},
        },
        {
            {"difColor", &M::difColor, &M::setDifColor},
            {"difmaColor", &M::difmaColor, &M::setDifmaColor},
        });
    return coder;
}

} // namespace

void QZTechIndexDMAModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexDMACoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexDMAModel QZTechIndexDMAModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexDMAModel model;
    qzTechIndexDMACoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
