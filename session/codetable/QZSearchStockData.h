#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// One row of the security code table, and the record of every search
// result. Can be filled by key ("code", "cnName" ...), as the list form of
// the code-table document does; keys it does not have are ignored.
class QZSearchStockData : public QZKeyValueRecord<QZSearchStockData>
{
public:
    // Kinds of row (searchType).
    static constexpr qint64 kSecurity = -1;
    static constexpr qint64 kIndicator = 0;
    static constexpr qint64 kBlock = 1;
    static constexpr qint64 kRankingList = 2;

    QZSearchStockData() = default;

    // A copy of every field.
    static QZSearchStockData searchStockData(const QZSearchStockData &data) { return data; }

    // The stored code, or securityCode when the stored code is absent or empty.
    QString code() const;
    // Stores the code and derives codeShowed (upper-cased, market suffix cut).
    void setCode(const QString &code);
    const QString &codeShowed() const { return m_codeShowed; }

    qint64 searchType() const { return m_searchType; }
    void setSearchType(qint64 searchType) { m_searchType = searchType; }
    // Indicator or ranking-list number; 0 for securities.
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }

    const QString &cnName() const { return m_cnName; }
    void setCnName(const QString &cnName) { m_cnName = cnName; }
    // Stored upper-cased.
    const QString &enName() const { return m_enName; }
    void setEnName(const QString &enName) { m_enName = enName.toUpper(); }
    const QString &ftName() const { return m_ftName; }
    void setFtName(const QString &ftName) { m_ftName = ftName; }
    // Stored upper-cased.
    const QString &cnSpell() const { return m_cnSpell; }
    void setCnSpell(const QString &cnSpell) { m_cnSpell = cnSpell.toUpper(); }
    // Stored upper-cased.
    const QString &cnSpellAbbr() const { return m_cnSpellAbbr; }
    void setCnSpellAbbr(const QString &cnSpellAbbr) { m_cnSpellAbbr = cnSpellAbbr.toUpper(); }
    const QString &dataType() const { return m_dataType; }
    void setDataType(const QString &dataType) { m_dataType = dataType; }
    const QString &secName() const { return m_secName; }
    void setSecName(const QString &secName) { m_secName = secName; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &exchangeType() const { return m_exchangeType; }
    void setExchangeType(const QString &exchangeType) { m_exchangeType = exchangeType; }
    const QString &securityCode() const { return m_securityCode; }
    void setSecurityCode(const QString &securityCode) { m_securityCode = securityCode; }

    static const QZKeyValueTable<QZSearchStockData> &keyValueTable();

private:
    QString m_code;
    qint64 m_searchType = kSecurity;
    qint64 m_type = 0;
    QString m_codeShowed;
    QString m_cnName;
    QString m_enName;
    QString m_ftName;
    QString m_cnSpell;
    QString m_cnSpellAbbr;
    QString m_dataType;
    QString m_secName;
    QString m_name;
    QString m_exchangeType;
    QString m_securityCode;
};
Q_DECLARE_TYPEINFO(QZSearchStockData, Q_RELOCATABLE_TYPE);
