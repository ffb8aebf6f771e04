#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

class HqAhkListDataVO;

// One row of the A+H premium list: an H share and its A share, filled by key
// from the answer's record. Keys without a field are ignored; the alert sign
// comes from the sign answer, never from the list answer.
class QZMarketAHListModel : public QZKeyValueRecord<QZMarketAHListModel>
{
public:
    const QString &hkSecurityCode() const { return m_hkSecurityCode; }
    // Stores the code unchanged and derives hkCodeShowed.
    void setHkSecurityCode(const QString &code);
    const QString &ashareSecurityCode() const { return m_ashareSecurityCode; }
    void setAshareSecurityCode(const QString &code);
    // The code cut before ".HK", ".hk", ".SH" or ".SZ"; other cases stay whole.
    const QString &hkCodeShowed() const { return m_hkCodeShowed; }
    const QString &ashareCodeShowed() const { return m_ashareCodeShowed; }

    QString hkSecurityName;
    QString premiumLimited;
    QString hkDataType;
    QString hkLastPrice;
    QString hkHighAndLow;
    QString hkHighAndLowLimited;
    QString hkTurnOverRatio;
    QString ashareSecurityName;
    QString ashareLastPrice;
    QString ashareHighAndLow;
    QString ashareHighAndLowLimited;
    QString ashareTurnOverRatio;
    QString totalMarketCap;
    QString premiumLimitedRange;
    QString isRealTime;
    QString ashareDataType;
    QString warningSign;

    // An empty row filled from the record's fields.
    static QZMarketAHListModel fromRecord(const HqAhkListDataVO &record);

    static const QZKeyValueTable<QZMarketAHListModel> &keyValueTable();

private:
    QString m_hkSecurityCode;
    QString m_ashareSecurityCode;
    QString m_hkCodeShowed;
    QString m_ashareCodeShowed;
};
