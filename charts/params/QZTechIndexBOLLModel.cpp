/*
 * Maps the Bollinger settings to archive keys and back: two integers, three switches and three
 * colours go through the shared table, the name and info through the base class.
 */
#include "charts/params/QZTechIndexBOLLModel.h"

#include "charts/params/QZTechIndexCoder.h"

namespace {

const QZTechIndexCoder<QZTechIndexBOLLModel> &qzTechIndexBOLLCoder()
{
    using M = QZTechIndexBOLLModel;
    static const QZTechIndexCoder<M> coder(
        {
            {"countPeriod", &M::countPeriod, &M::setCountPeriod},
            {"stdMultiple", &M::stdMultiple, &M::setStdMultiple},
        },
        {
            {"haveMID", &M::haveMID, &M::setHaveMID},
            {"haveUPPER", &M::haveUPPER, &M::setHaveUPPER},
            {"haveLOWER", &M::haveLOWER, &M::setHaveLOWER},
        },
        {
            {"midColor", &M::midColor, &M::setMidColor},
            {"upperColor", &M::upperColor, &M::setUpperColor},
            {"lowerColor", &M::lowerColor, &M::setLowerColor},
        });
    return coder;
}

} // namespace

void QZTechIndexBOLLModel::encodeWithCoder(QVariantMap &coder) const
{
    qzTechIndexBOLLCoder().encode(*this, coder);
    encodeBaseWithCoder(coder);
}

// Decoding starts from a fresh model and sets each field in the table, so a map without these keys
// gives numbers of 0, lines off and invalid colours.
QZTechIndexBOLLModel QZTechIndexBOLLModel::initWithCoder(const QVariantMap &coder)
{
    QZTechIndexBOLLModel model;
    qzTechIndexBOLLCoder().decode(model, coder);
    model.decodeBaseWithCoder(coder);
    return model;
}
