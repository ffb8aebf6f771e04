#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// An older record of one holding. Fields can be set by name; names that are no
// field are ignored.
class QZPositionModel : public QZKeyValueRecord<QZPositionModel>
{
public:
    // Same rule as UserTradeModel: codeShowed is the code before its first ".".
    const QString &stockCode() const { return m_stockCode; }
    void setStockCode(const QString &stockCode);
    const QString &codeShowed() const { return m_codeShowed; }

    static const QZKeyValueTable<QZPositionModel> &keyValueTable();

    QString stockName;
    QString dataType;
    QString currentAmount;
    QString enableAmount;
    QString lastPrice;
    QString costPrice;
    // The whole holding's cost as the server's figures give it (market value
    // less profit and loss), unrounded; empty when they do not.
    QString costBalance;
    QString marketValue;
    QString marketValueRate;
    QString incomeBalance;
    QString incomeRatio;
    QString residualValue;
    QString status;
    QString isRealTime = QStringLiteral("1");

private:
    QString m_stockCode;
    QString m_codeShowed;
};
