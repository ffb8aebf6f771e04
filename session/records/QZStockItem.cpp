/*
 * Builds, copies and archives the plain value that identifies one security. The factories go
 * through itemWithCode and then set the codes it does not cover. A code enters through
 * setSecurityCode, which stores it and derives the shown form with codeShowedForCode, so the two
 * agree right after construction. encodeWithCoder and initWithCoder are a pair: they share four
 * key names, and a saved handle can be read back only while both use the same ones.
 */
#include "session/records/QZStockItem.h"

#include "session/codetable/QZSearchStockData.h"

QZStockItem QZStockItem::itemWithCode(const QString &code, const QString &name,
                                      const QString &dataType)
{
    QZStockItem item;
    item.setSecurityCode(code);
    item.setName(name);
    item.setDataType(dataType);
    return item;
}

QZStockItem QZStockItem::itemWithCodeOrderNum(const QString &code, const QString &name,
                                              const QString &dataType, const QString &orderNum)
{
    QZStockItem item = itemWithCode(code, name, dataType);
    item.setOrderNum(orderNum);
    return item;
}

QZStockItem QZStockItem::itemWithCodeIndustryCode(const QString &code, const QString &name,
                                                  const QString &dataType,
                                                  const QString &industryCode)
{
    QZStockItem item = itemWithCode(code, name, dataType);
    item.setIndustryCode(industryCode);
    return item;
}

QZStockItem QZStockItem::itemWithCodeConceptCode(const QString &code, const QString &name,
                                                 const QString &dataType,
                                                 const QString &conceptCode)
{
    QZStockItem item = itemWithCode(code, name, dataType);
    item.setConceptCode(conceptCode);
    return item;
}

// codeShowed is derived again from the code instead of being copied, so a text put there with
// setCodeShowed does not reach the copy.
QZStockItem QZStockItem::itemWithItem(const QZStockItem &item)
{
    QZStockItem copy = itemWithCode(item.securityCode(), item.name(), item.dataType());
    copy.setExchangeType(item.exchangeType());
    copy.setOrderNum(item.orderNum());
    copy.setIndustryCode(item.industryCode());
    copy.setConceptCode(item.conceptCode());
    return copy;
}

QZStockItem QZStockItem::itemWithSearchData(const QZSearchStockData &data)
{
    // isEmpty is true for a null text and for "", so either one falls back to the English name.
    const QString name = data.cnName().isEmpty() ? data.enName() : data.cnName();
    QZStockItem item = itemWithCode(data.code(), name, data.dataType());
    item.setExchangeType(data.exchangeType());
    return item;
}

bool QZStockItem::isValid(const QZStockItem *item)
{
    return item && !item->securityCode().isEmpty() && !item->name().isEmpty()
        && !item->dataType().isEmpty();
}

QVariantMap QZStockItem::encodeWithCoder() const
{
    QVariantMap coder;
    coder.insert(QStringLiteral("name"), m_name);
    coder.insert(QStringLiteral("securityCode"), m_securityCode);
    coder.insert(QStringLiteral("orderNum"), m_orderNum);
    coder.insert(QStringLiteral("dataType"), m_dataType);
    return coder;
}

QZStockItem QZStockItem::initWithCoder(const QVariantMap &coder)
{
    // A key that is missing or holds no text reads as absent.
    const auto text = [&coder](const char *key) {
        const QVariant value = coder.value(QLatin1String(key));
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    };
    QZStockItem item;
    item.setSecurityCode(text("securityCode"));
    item.setOrderNum(text("orderNum"));
    item.setName(text("name"));
    item.setDataType(text("dataType"));
    return item;
}

QString QZStockItem::codeShowedForCode(const QString &code)
{
    if (code.isNull())
        return QString();
    // Upper-casing first lets one marker match both cases: "600000.sh" becomes "600000.SH" and
    // shows as "600000". A code with none of the three markers, such as "aapl.us", comes back
    // whole as "AAPL.US".
    const QString upper = code.toUpper();
    for (const QLatin1String marker : {QLatin1String(".HK"), QLatin1String(".SH"),
                                       QLatin1String(".SZ")}) {
        const qsizetype at = upper.indexOf(marker);
        if (at >= 0)
            return upper.left(at);
    }
    return upper;
}

// The shown form is derived on each call and replaces whatever setCodeShowed stored before, so a
// caller that wants another shown text must set it after the code.
void QZStockItem::setSecurityCode(const QString &securityCode)
{
    m_securityCode = securityCode;
    m_codeShowed = codeShowedForCode(securityCode);
}
