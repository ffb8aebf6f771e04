/*
 * Keeps the derived fields of a table row in step with their sources and exposes the row by key.
 * Writes by key go through the same setters as direct calls, so a row read from a document gets
 * the same upper-casing and derived codeShowed as one filled in code.
 */
#include "session/codetable/QZSearchStockData.h"

#include "session/records/QZStockItem.h"

// A row given only securityCode answers with it here, yet its codeShowed stays empty, because
// setCode alone derives that field.
QString QZSearchStockData::code() const
{
    return m_code.isEmpty() ? m_securityCode : m_code;
}

void QZSearchStockData::setCode(const QString &code)
{
    m_code = code;
    m_codeShowed = QZStockItem::codeShowedForCode(code);
}

const QZKeyValueTable<QZSearchStockData> &QZSearchStockData::keyValueTable()
{
    using R = QZSearchStockData;
    // codeShowed is bound read-only so that a document cannot set it apart from code.
    static const QZKeyValueTable<R> table{
        qzKeyProperty<&R::code, &R::setCode>("code"),
        qzKeyProperty<&R::searchType, &R::setSearchType>("searchType"),
        qzKeyProperty<&R::type, &R::setType>("type"),
        qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
        qzKeyProperty<&R::cnName, &R::setCnName>("cnName"),
        qzKeyProperty<&R::enName, &R::setEnName>("enName"),
        qzKeyProperty<&R::ftName, &R::setFtName>("ftName"),
        qzKeyProperty<&R::cnSpell, &R::setCnSpell>("cnSpell"),
        qzKeyProperty<&R::cnSpellAbbr, &R::setCnSpellAbbr>("cnSpellAbbr"),
        qzKeyProperty<&R::dataType, &R::setDataType>("dataType"),
        qzKeyProperty<&R::secName, &R::setSecName>("secName"),
        qzKeyProperty<&R::name, &R::setName>("name"),
        qzKeyProperty<&R::exchangeType, &R::setExchangeType>("exchangeType"),
        qzKeyProperty<&R::securityCode, &R::setSecurityCode>("securityCode"),
    };
    return table;
}
