#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace qz {

// The superimpose window's list and its rules without a view: at most three
// securities, US ones only with US ones, no duplicates and never the main
// security itself.
class QZStockSuperImposeWCModel
{
public:
    static constexpr qsizetype kMaxCount = 3;

    enum class Pick {
        Ignored,        // the main security, a duplicate or not a security row
        Added,
        TooMany,        // "已超过最大叠加数"
        MarketMismatch, // "美股与港股不能相互叠加" and the like
    };

    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 type) { m_marketType = type; }
    const QString &currentStockCode() const { return m_currentStockCode; }
    // Another code clears the highlighted row.
    void setCurrentStockCode(const QString &code);
    const QList<QZStockItem> &arrStocks() const { return m_arrStocks; }
    void setArrStocks(const QList<QZStockItem> &stocks) { m_arrStocks = stocks; }
    qint64 selectedRow() const { return m_selectedRow; }
    void setSelectedRow(qint64 row) { m_selectedRow = row; }

    // A pick of the search (searchType of the row); message gets the text
    // to show for a refusal.
    Pick handleSearch(qint64 searchType, const QZStockItem &item, QString *message = nullptr);
    bool isSupportAdded(const QZStockItem &item) const;
    // False for a row outside the list.
    bool removeRow(qsizetype row);

    // "0/3" ... "3/3".
    QString countText() const;
    static QString marketName(qint64 marketType);
    // A result as a security: its Chinese name, else its English one.
    static QZStockItem itemOfResult(const QZSearchStockData &result);
    // Return in the field: the highlighted result when one is highlighted
    // below the first, else the first; nothing without results.
    static std::optional<QZSearchStockData> pickForReturn(const QList<QZSearchStockData> &results,
                                                          const std::optional<QZSearchStockData> &enterItem,
                                                          qint64 selectRow);

private:
    qint64 m_marketType = 0;
    QString m_currentStockCode;
    QList<QZStockItem> m_arrStocks;
    qint64 m_selectedRow = -1;
};

} // namespace qz
