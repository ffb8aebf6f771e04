#pragma once

#include "session/records/QZStockItem.h"

#include <QObject>
#include <QString>

#include <functional>

// The Hong Kong index, industry and concept lists (list types 12 to 14).
// Until they land this is an empty page answering the calls the Hong Kong
// page makes, doing nothing but keeping the values it is given.
class QZHKSectionList : public QObject
{
    Q_OBJECT

public:
    using StockBlock = std::function<void(const QZStockItem &stock)>;

    explicit QZHKSectionList(QObject *parent = nullptr) : QObject(parent) {}

    qint64 stockListType = -1;
    QString pbLimit = QStringLiteral("100");
    QString pbOffset = QStringLiteral("0");
    bool isFirstIn = true;
    bool forbidRequest = false;

    QString industryStockCode() const { return m_industryStockCode; }
    virtual void setIndustryStockCode(const QString &code) { m_industryStockCode = code; }
    QString conceptStockCode() const { return m_conceptStockCode; }
    virtual void setConceptStockCode(const QString &code) { m_conceptStockCode = code; }

    // What the list tells its page.
    StockBlock hkMarketIndexListBlock, hkMarketIndustryBlock, hkMarketConceptBlock;
    StockBlock hkMarketIndexListNameBlock, hkMarketIndustryNameBlock, hkMarketConceptNameBlock;
    StockBlock industryDoubleClickSaveItemBlock, conceptDoubleClickSaveItemBlock, doubleClickBlock;

    virtual void requestAllTypesList() {}
    virtual void requestIndexListData() {}
    // 0 all indexes, 1 to 3 the constituents of "HSI.HK", "HSCEI.HK", "HSCCI.HK".
    virtual void changeIndexListType(qint64 type) { (void)type; }
    virtual void setListType(qint64 type) { (void)type; }
    virtual void refreshIndustryData() {}
    virtual void refreshConceptData() {}
    virtual void requestIndustryAllOfData() {}
    virtual void requestConceptAllOfData() {}
    virtual void refreshStockWarningSign() {}
    virtual void reqRefshStockDetail() {}
    virtual void refreshStocksDetailList(bool all) { (void)all; }
    virtual void refreshBlockDetailList() {}
    // Direction -1 ascending.
    virtual void reloadDataSortedBy(const QString &key, qint64 direction, qint64 listType)
    {
        (void)key, (void)direction, (void)listType;
    }

private:
    QString m_industryStockCode;
    QString m_conceptStockCode;
};
