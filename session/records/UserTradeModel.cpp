/*
 * Fills a trading account row by key and derives the code it shows. The table sends "stockCode"
 * through setStockCode, so a row filled from an answer gets its codeShowed the same way as one
 * made by itemWithCode. The other writable keys store straight into their fields.
 */
#include "session/records/UserTradeModel.h"

UserTradeModel UserTradeModel::itemWithCode(const QString &code, const QString &name)
{
    UserTradeModel row;
    row.setStockCode(code);
    row.stockName = name;
    return row;
}

// The single place where the code changes, which keeps codeShowed in step with it; no other method
// writes either member.
void UserTradeModel::setStockCode(const QString &stockCode)
{
    m_stockCode = stockCode;
    m_codeShowed = codeShowedForCode(stockCode);
}

// Cuts at the first dot whatever follows it, with no list of known markets: "00700.HK" gives
// "00700" and "BRK.B.US" gives "BRK". A code without a dot comes back unchanged, and so does a
// null one.
QString UserTradeModel::codeShowedForCode(const QString &code)
{
    const qsizetype dot = code.indexOf(QLatin1Char('.'));
    return dot < 0 ? code : code.left(dot);
}

const QZKeyValueTable<UserTradeModel> &UserTradeModel::keyValueTable()
{
    using R = UserTradeModel;
    // Built on the first call and shared by all rows afterwards. A new field needs its own line
    // here, since nothing else in this class ties a member to a key; without one, an answer's
    // value for it is ignored. codeShowed is read-only so that an answer cannot make it differ
    // from the code.
    static const QZKeyValueTable<R> table(
        {
            qzKeyField<&R::entrustId>("entrustId"),
            qzKeyField<&R::entrustBs>("entrustBs"),
            qzKeyField<&R::entrustType>("entrustType"),
            qzKeyField<&R::entrustPrice>("entrustPrice"),
            qzKeyField<&R::entrustAmount>("entrustAmount"),
            qzKeyField<&R::entrustDate>("entrustDate"),
            qzKeyField<&R::entrustTime>("entrustTime"),
            qzKeyField<&R::businessPrice>("businessPrice"),
            qzKeyField<&R::businessAmount>("businessAmount"),
            qzKeyField<&R::businessBalance>("businessBalance"),
            qzKeyField<&R::businessTime>("businessTime"),
            qzKeyField<&R::unBusinessAmount>("unBusinessAmount"),
            qzKeyField<&R::status>("status"),
            qzKeyField<&R::statusDesc>("statusDesc"),
            qzKeyField<&R::canBeCanceled>("canBeCanceled"),
            qzKeyField<&R::opponentSeat>("opponentSeat"),
            qzKeyField<&R::date>("date"),
            qzKeyField<&R::queryParamStr>("queryParamStr"),
            qzKeyField<&R::errorCode>("errorCode"),
            qzKeyField<&R::errorMsg>("errorMsg"),
            qzKeyProperty<&R::stockCode, &R::setStockCode>("stockCode"),
            qzKeyField<&R::stockName>("stockName"),
            qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
            qzKeyField<&R::currentAmount>("currentAmount"),
            qzKeyField<&R::enableAmount>("enableAmount"),
            qzKeyField<&R::lastPrice>("lastPrice"),
            qzKeyField<&R::costPrice>("costPrice"),
            qzKeyField<&R::marketValue>("marketValue"),
            qzKeyField<&R::marketValueRate>("marketValueRate"),
            qzKeyField<&R::incomeBalance>("incomeBalance"),
            qzKeyField<&R::incomeRatio>("incomeRatio"),
            qzKeyField<&R::assetBalance>("assetBalance"),
            qzKeyField<&R::cashOnHold>("cashOnHold"),
            qzKeyField<&R::enableBalance>("enableBalance"),
            qzKeyField<&R::frozenBalance>("frozenBalance"),
            qzKeyField<&R::fetchBalance>("fetchBalance"),
            qzKeyField<&R::holdsBalance>("holdsBalance"),
            qzKeyField<&R::creditLine>("creditLine"),
            qzKeyField<&R::creditValue>("creditValue"),
            qzKeyField<&R::spentRatio>("spentRatio"),
            qzKeyField<&R::accountStatus>("accountStatus"),
        },
        QZKeyValueNulls::BecomeEmptyText);
    return table;
}
