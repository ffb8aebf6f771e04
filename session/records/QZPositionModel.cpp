/*
 * Keeps a holding's displayed code in step with its full code and lists the names by which the
 * record's fields are read and set. Setting stockCode by name runs the same setter as a direct
 * call, so both ways refresh codeShowed.
 */
#include "session/records/QZPositionModel.h"

#include "session/records/UserTradeModel.h"

void QZPositionModel::setStockCode(const QString &stockCode)
{
    m_stockCode = stockCode;
    m_codeShowed = UserTradeModel::codeShowedForCode(stockCode);
}

const QZKeyValueTable<QZPositionModel> &QZPositionModel::keyValueTable()
{
    using R = QZPositionModel;
    // codeShowed is read-only here because setStockCode derives it. A new field must be listed
    // here before it can be reached by name.
    static const QZKeyValueTable<R> table{
        qzKeyField<&R::stockName>("stockName"),
        qzKeyProperty<&R::stockCode, &R::setStockCode>("stockCode"),
        qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
        qzKeyField<&R::dataType>("dataType"),
        qzKeyField<&R::currentAmount>("currentAmount"),
        qzKeyField<&R::enableAmount>("enableAmount"),
        qzKeyField<&R::lastPrice>("lastPrice"),
        qzKeyField<&R::costPrice>("costPrice"),
        qzKeyField<&R::costBalance>("costBalance"),
        qzKeyField<&R::marketValue>("marketValue"),
        qzKeyField<&R::marketValueRate>("marketValueRate"),
        qzKeyField<&R::incomeBalance>("incomeBalance"),
        qzKeyField<&R::incomeRatio>("incomeRatio"),
        qzKeyField<&R::residualValue>("residualValue"),
        qzKeyField<&R::status>("status"),
        qzKeyField<&R::isRealTime>("isRealTime"),
    };
    return table;
}
