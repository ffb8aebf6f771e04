/*
 * Derives the shown code of a list row and maps the answer's keys to the row's fields. Setting
 * "securityCode" by key runs the setter, so codeShowed follows it, while codeShowed itself can
 * only be read by key.
 */
#include "session/records/StockListModel.h"

namespace {

QString stockListModelCutBefore(const QString &text, QLatin1String marker)
{
    const qsizetype at = text.indexOf(marker);
    return at >= 0 ? text.left(at) : text;
}

} // namespace

void StockListModel::setSecurityCode(const QString &securityCode)
{
    m_securityCode = securityCode;
    QString shown = stockListModelCutBefore(securityCode, QLatin1String(".HK"));
    // Each cut works on the result of the one before: "A.SZ.HK" becomes "A.SZ", then "A". Case
    // matters, so "600000.sh" stays whole.
    for (const QLatin1String marker : {QLatin1String(".hk"), QLatin1String(".SH"),
                                       QLatin1String(".SZ")})
        shown = stockListModelCutBefore(shown, marker);
    m_codeShowed = shown;
}

const QZKeyValueTable<StockListModel> &StockListModel::keyValueTable()
{
    using R = StockListModel;
    static const QZKeyValueTable<R> table{
        {
            qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
            qzKeyField<&R::dataType>("dataType"),
            qzKeyProperty<&R::securityCode, &R::setSecurityCode>("securityCode"),
            qzKeyField<&R::lastPrice>("lastPrice"),
            qzKeyField<&R::name>("name"),
            qzKeyField<&R::highAndLowLimitedOrTurnOver>("highAndLowLimitedOrTurnOver"),
            qzKeyField<&R::highAndLowLimited>("highAndLowLimited"),
            qzKeyField<&R::turnOver>("turnOver"),
        },
        QZKeyValueNulls::BecomeEmptyText};
    return table;
}
