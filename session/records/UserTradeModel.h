#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// One row of the trading account: an order or deal, a holding, or the fund
// summary. Fields are named after the trading service's fields and can be set
// by those names; absent and null values are stored as "", names that are no
// field are ignored.
class UserTradeModel : public QZKeyValueRecord<UserTradeModel>
{
public:
    static UserTradeModel itemWithCode(const QString &code, const QString &name);

    // The code with its market suffix; codeShowed is the part before the
    // first "." (the whole code when it has none).
    const QString &stockCode() const { return m_stockCode; }
    void setStockCode(const QString &stockCode);
    const QString &codeShowed() const { return m_codeShowed; }
    static QString codeShowedForCode(const QString &code);

    static const QZKeyValueTable<UserTradeModel> &keyValueTable();

    // ---- Order and deal ---------------------------------------------------------
    QString entrustId;
    QString entrustBs;
    QString entrustType;
    QString entrustPrice;
    QString entrustAmount;
    QString entrustDate;
    QString entrustTime;
    QString businessPrice;
    QString businessAmount;
    QString businessBalance;
    QString businessTime;
    QString unBusinessAmount;
    QString status;
    QString statusDesc;
    QString canBeCanceled; // "1": can still be cancelled
    QString opponentSeat;
    QString date;
    QString queryParamStr; // paging key: the next page's query passes the last row's
    QString errorCode;
    QString errorMsg;

    // ---- Holding ----------------------------------------------------------------
    QString stockName;
    QString currentAmount;
    QString enableAmount;
    QString lastPrice;
    QString costPrice;
    QString marketValue;
    QString marketValueRate;
    QString incomeBalance;
    QString incomeRatio;

    // ---- Fund summary -------------------------------------------------------------
    QString assetBalance;
    QString cashOnHold;
    QString enableBalance;
    QString frozenBalance;
    QString fetchBalance;
    QString holdsBalance;
    QString creditLine;
    QString creditValue;
    QString spentRatio;
    QString accountStatus;

private:
    QString m_stockCode;
    QString m_codeShowed;
};
