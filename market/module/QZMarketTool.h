#pragma once

#include "session/records/QZMarketCompareModel.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qz {

// The columns of a table-based list, as the column swap sees them.
class QZMarketColumnTable
{
public:
    virtual ~QZMarketColumnTable() = default;
    virtual QStringList columnIdentifiers() const = 0;
    // Moves the column at from to position to, shifting the ones between.
    virtual void moveColumn(int from, int to) = 0;
    virtual void reloadData() = 0;
};

} // namespace qz

// State and operations that many lists share: the sort carried from one
// server-sorted list to the next, the list a stock was last opened from (for
// the chart's previous and next stock), a column swap, a menu validation and
// the screener's listing-date range. Holds no view and sends nothing. Main
// thread only.
class QZMarketTool
{
public:
    static QZMarketTool *shareTool();

    // The latest server sort of a stock list: its column key and "ASC" or
    // "DESC". Null at start; only the lists write them.
    const QString &sortKey() const { return m_sortKey; }
    void setSortKey(const QString &key) { m_sortKey = key; }
    const QString &sortAsc() const { return m_sortAsc; }
    void setSortAsc(const QString &order) { m_sortAsc = order; }
    const QString &level1SortKey() const { return m_level1SortKey; }
    void setLevel1SortKey(const QString &key) { m_level1SortKey = key; }
    const QString &level1SortAsc() const { return m_level1SortAsc; }
    void setLevel1SortAsc(const QString &order) { m_level1SortAsc = order; }

    // Keeps the rows and the position of the first with the item's
    // securityCode (0 when none has it). An empty list or no item changes
    // nothing.
    static void saveMarketListArrM(const QList<QZStockItem> &rows, const QZStockItem *selectedItem);
    static void saveMarketListArrM(const QList<QZStockItem> &rows, const QZStockItem &selectedItem)
    {
        saveMarketListArrM(rows, &selectedItem);
    }
    // The previous and the next row of the saved list; nothing at either end
    // (no wrap-around), and the position then stays.
    static std::optional<QZStockItem> getLastItemFromMarketList();
    static std::optional<QZStockItem> getNextItemFromMarketList();
    static QList<QZStockItem> savedMarketList();
    static qsizetype savedMarketListPosition();

    // Moves the first column named current to where the first column named
    // target stands; reloads the table whether or not anything moved.
    static void exchangeTableColumnsWithCurrentIdentifier(const QString &current,
                                                          const QString &target,
                                                          qz::QZMarketColumnTable *table);

    // Menu validation: false as soon as one pair has value1 equal to
    // value1_compare and value2 equal to value2_compare (the menu item would
    // switch a column to the key it already shows); true otherwise, also for
    // no pairs. A pair missing either text never matches.
    static bool getTrueOrFalseWithModelArr(const QList<QZMarketCompareModel> &modelArr);
    // False exactly when the texts are equal and the item's tag is the tag.
    static bool judgeValidateMenuItem(int itemTag, int menuItemTag, const QString &compareStr1,
                                      const QString &compareStr2);

    // The listing-date range of screener option 1 to 10 as [start, end],
    // "yyyyMMdd" in the clock's zone; "" is no lower bound. N days back are
    // N × 86,400 s back. Another option gives two empty texts.
    QStringList calculateListingDate(int option) const;

private:
    QZMarketTool() = default;

    QString m_sortKey;
    QString m_sortAsc;
    QString m_level1SortKey;
    QString m_level1SortAsc;
};
