#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// One constituent of an index as a small list row: code, shown code, data
// type, name, last price, change rate and turnover, and one text carrying
// either the change rate or the turnover (the record never derives it).
// Filled by key from an answer record's fields: an absent or null value is
// stored as "", unknown keys are ignored.
class QZIndexConsListModel : public QZKeyValueRecord<QZIndexConsListModel>
{
public:
    // codeShowed is the code cut before its first ".HK" (the whole code
    // without one); a null code leaves it null.
    const QString &securityCode() const { return m_securityCode; }
    void setSecurityCode(const QString &securityCode);
    const QString &codeShowed() const { return m_codeShowed; }

    static const QZKeyValueTable<QZIndexConsListModel> &keyValueTable();

    QString dataType;
    QString lastPrice;
    QString name;
    QString highAndLowLimitedOrTurnOver;
    QString highAndLowLimited;
    QString turnOver;

private:
    QString m_securityCode;
    QString m_codeShowed;
};
