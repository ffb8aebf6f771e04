#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// A row of the small security list of the detail page (index constituents,
// industry ranking, other indexes), filled by key from the answer's records.
// Absent and null values are stored as ""; keys without a field are ignored.
class StockListModel : public QZKeyValueRecord<StockListModel>
{
public:
    const QString &securityCode() const { return m_securityCode; }
    // Stores the code and derives codeShowed, keeping the answer's case.
    void setSecurityCode(const QString &securityCode);
    // The code cut before ".HK", then ".hk", ".SH" and ".SZ", each when present.
    const QString &codeShowed() const { return m_codeShowed; }

    QString dataType;
    QString lastPrice;
    QString name;
    // When set, the list shows it in the last column instead of the change or
    // the turnover.
    QString highAndLowLimitedOrTurnOver;
    QString highAndLowLimited;
    QString turnOver;

    static const QZKeyValueTable<StockListModel> &keyValueTable();

private:
    QString m_securityCode;
    QString m_codeShowed;
};
