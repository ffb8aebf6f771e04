/*
 * Derives the shown code of a status row and binds the row's fields to their keys, with
 * securityCode going through its setter so that filling by key also refreshes codeShowed.
 */
#include "session/codetable/QZStockListModel.h"

void QZStockListModel::setSecurityCode(const QString &securityCode)
{
    m_securityCode = securityCode;
    // Cuts at the first ".HK", matched case-sensitively: "00700.HK" gives "00700", while "AAPL.US"
    // has no match and is kept whole.
    const qsizetype at = securityCode.indexOf(QLatin1String(".HK"));
    m_codeShowed = at >= 0 ? securityCode.left(at) : securityCode;
}

const QZKeyValueTable<QZStockListModel> &QZStockListModel::keyValueTable()
{
    using R = QZStockListModel;
    // Built once, on the first call, and shared by all rows afterwards.
    static const QZKeyValueTable<R> table{
        {
            qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
            qzKeyField<&R::isRealTime>("isRealTime"),
            qzKeyField<&R::preClosePrice>("preClosePrice"),
            qzKeyField<&R::status>("status"),
            qzKeyField<&R::statusDescr>("statusDescr"),
            qzKeyField<&R::dataType>("dataType"),
            qzKeyField<&R::name>("name"),
            qzKeyProperty<&R::securityCode, &R::setSecurityCode>("securityCode"),
            qzKeyField<&R::turnOver>("turnOver"),
            qzKeyField<&R::lastPrice>("lastPrice"),
            qzKeyField<&R::highAndLow>("highAndLow"),
            qzKeyField<&R::highAndLowLimited>("highAndLowLimited"),
            qzKeyField<&R::highAndLowLimitedOrTurnOver>("highAndLowLimitedOrTurnOver"),
        },
        QZKeyValueNulls::BecomeEmptyText};
    return table;
}
