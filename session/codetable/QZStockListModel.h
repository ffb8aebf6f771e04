#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// A security row with status fields, filled by key. Absent and null values
// are stored as ""; keys without a field are ignored.
class QZStockListModel : public QZKeyValueRecord<QZStockListModel>
{
public:
    const QString &securityCode() const { return m_securityCode; }
    // Stores the code and derives codeShowed: the code cut before ".HK".
    void setSecurityCode(const QString &securityCode);
    const QString &codeShowed() const { return m_codeShowed; }

    QString isRealTime;
    QString preClosePrice;
    QString status;
    QString statusDescr;
    QString dataType;
    QString name;
    QString turnOver;
    QString lastPrice;
    QString highAndLow;
    QString highAndLowLimited;
    QString highAndLowLimitedOrTurnOver;

    static const QZKeyValueTable<QZStockListModel> &keyValueTable();

private:
    QString m_securityCode;
    QString m_codeShowed;
};
