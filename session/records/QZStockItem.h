#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QZSearchStockData;

// Names one security wherever a screen shows or trades it: identity only
// (code, name, data type and a few codes), no quotes. A plain value; two
// handles are the same security when their securityCode texts are equal.
// Every field may be absent (a null QString), which is not the same as "".
class QZStockItem
{
public:
    static QZStockItem itemWithCode(const QString &code, const QString &name,
                                    const QString &dataType);
    // As above, then the watchlist order number.
    static QZStockItem itemWithCodeOrderNum(const QString &code, const QString &name,
                                            const QString &dataType, const QString &orderNum);
    static QZStockItem itemWithCodeIndustryCode(const QString &code, const QString &name,
                                                const QString &dataType,
                                                const QString &industryCode);
    static QZStockItem itemWithCodeConceptCode(const QString &code, const QString &name,
                                               const QString &dataType,
                                               const QString &conceptCode);
    // A copy of every field.
    static QZStockItem itemWithItem(const QZStockItem &item);
    // A code-table or search row: the Chinese name when it has one, else the
    // English name.
    static QZStockItem itemWithSearchData(const QZSearchStockData &data);

    // True only for a handle with a code, a name and a data type, none empty.
    static bool isValid(const QZStockItem *item);
    static bool isValid(const QZStockItem &item) { return isValid(&item); }

    // The keyed-archive form: "name", "securityCode", "orderNum", "dataType".
    QVariantMap encodeWithCoder() const;
    // Reads that form back; codeShowed is derived again, the other fields
    // stay absent.
    static QZStockItem initWithCoder(const QVariantMap &coder);

    // The code as shown: upper-cased, then cut before ".HK", else ".SH", else
    // ".SZ" (the first of them found, in that order). Absent for an absent code.
    static QString codeShowedForCode(const QString &code);

    const QString &securityCode() const { return m_securityCode; }
    // Stores the code unchanged and derives codeShowed.
    void setSecurityCode(const QString &securityCode);
    const QString &codeShowed() const { return m_codeShowed; }
    void setCodeShowed(const QString &codeShowed) { m_codeShowed = codeShowed; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &dataType() const { return m_dataType; }
    void setDataType(const QString &dataType) { m_dataType = dataType; }
    const QString &exchangeType() const { return m_exchangeType; }
    void setExchangeType(const QString &exchangeType) { m_exchangeType = exchangeType; }
    const QString &orderNum() const { return m_orderNum; }
    void setOrderNum(const QString &orderNum) { m_orderNum = orderNum; }
    const QString &industryCode() const { return m_industryCode; }
    void setIndustryCode(const QString &industryCode) { m_industryCode = industryCode; }
    const QString &conceptCode() const { return m_conceptCode; }
    void setConceptCode(const QString &conceptCode) { m_conceptCode = conceptCode; }

private:
    QString m_securityCode;
    QString m_codeShowed;
    QString m_name;
    QString m_dataType;
    QString m_exchangeType;
    QString m_orderNum;
    QString m_industryCode;
    QString m_conceptCode;
};

Q_DECLARE_METATYPE(QZStockItem)
