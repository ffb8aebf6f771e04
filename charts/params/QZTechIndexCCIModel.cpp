/*
 * Carries the CCI settings, one period, one switch and one colour, to and from an archive map.
 */
#include "charts/params/QZTechIndexCCIModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexCCIModel> &qzTechIndexCCICoder()
{
    using M = QZTechIndexCCIModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
        },
        {
            {"haveCCI", &M::haveCCI, &M::setHaveCCI},
        },
        {
            {"cciColor", &M::cciColor, &M::setCciColor},
        });
    return coder;
}

} // namespace

// Entries are added to the caller's map and nothing is cleared, so keys already there stay unless
// a field has the same name.
void QZTechIndexCCIModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexCCICoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexCCIModel QZTechIndexCCIModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexCCIModel model;
    qzTechIndexCCICoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
