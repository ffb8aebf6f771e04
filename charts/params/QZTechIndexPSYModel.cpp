/*
 * Moves a PSY model to and from a keyed map, with a shared table for its own fields and the base
 * class helpers for the rest.
 */
#include "charts/params/QZTechIndexPSYModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexPSYModel> &qzTechIndexPSYCoder()
{
    using M = QZTechIndexPSYModel;
    // The keys are the archive format: renaming one here would leave values stored under the old
    // name unread.
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
            {"movingAveragePeriod", &M::movingAveragePeriod, &M::setMovingAveragePeriod},
        },
        {
            {"havePSY", &M::havePSY, &M::setHavePSY},
            {"havePSYMA", &M::havePSYMA, &M::setHavePSYMA},
        },
        {
            {"psyColor", &M::psyColor, &M::setPsyColor},
            {"psymaColor", &M::psymaColor, &M::setPsymaColor},
        });
    return coder;
}

} // namespace

void QZTechIndexPSYModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexPSYCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

QZTechIndexPSYModel QZTechIndexPSYModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexPSYModel model;
    // Own fields and base fields are decoded in separate steps; both are needed for a complete
    // model.
    qzTechIndexPSYCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
