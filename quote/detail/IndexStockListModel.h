#pragma once

#include "session/records/QZStockItem.h"
#include "session/records/StockListModel.h"

#include <QList>
#include <QString>

#include <optional>

// The state of an index side list without its widgets: the mode, the rows,
// the paging offsets, the sort sent to the server, the fixed rows of the
// other-indexes mode, the cell texts and their colour keys. Plain class.
class IndexStockListModel
{
public:
    enum ListType : qint64 {
        Constituents = 0,
        IndustryRank = 1,
        OtherIndexes = 2,
        IndustryMembers = 3,
        ConceptMembers = 4,
        USIndustryMembers = 5,
        USConceptMembers = 6,
    };
    static constexpr qint64 kLimit = 60;
    static constexpr const char *kDefaultKey = "highAndLowLimited";
    static constexpr const char *kDefaultOrder = "DESC";

    // One list request of the mode.
    struct Ask
    {
        qint64 listType = 0;
        QZStockItem stock;
        qint64 limit = kLimit;
        qint64 offset = 0;
        QString key;
        QString order;
    };
    // What refreshWithStock leads to.
    enum class Refresh { Nothing, FirstPage, Quotes };

    qint64 listType = Constituents;
    std::optional<QZStockItem> stockItem;
    QList<StockListModel> dataArray;
    qint64 offset = 0;
    qint64 lastReqOffset = 0;
    QString sortKey; // unset until a header click
    QString sortAsc;
    qint64 selectRow = -1;
    qint64 selectTabIndex = 0;
    bool isScrollViewing = false;
    // The security's first page has been answered (rows or none).
    bool firstPageAnswered = false;

    // "相关成分股", "同行业股票涨幅排名", "其他指数"; none for the other modes.
    static std::optional<QString> titleFor(qint64 listType);
    // A new security clears the rows and starts from offset 0.
    Refresh refreshWithStock(const std::optional<QZStockItem> &stock);
    // The request of the mode from the offset (none in mode 2, which fills
    // its fixed rows instead). Records lastReqOffset.
    std::optional<Ask> listAsk(qint64 limit, qint64 offset);
    // The three fixed rows, only in mode 2 and while empty; true when filled.
    bool refreshOtherIndexesStockList();
    static QList<StockListModel> otherIndexesRows();
    // A list page: dropped when another page was applied since it left.
    bool takePage(const QList<StockListModel> &rows);
    // Quote answer: each row replaces the first one of its code.
    void mergeQuotes(const QList<StockListModel> &rows);
    // At the bottom (d >= 0) a scroll's end asks for the next page.
    bool nextPageDue(double d) const { return d >= 0; }

    // Header click: the server's field for a column and the new sort; the
    // list asks for as many rows as it holds from offset 0.
    QString sortKeyFor(const QString &column) const;
    Ask sortBy(const QString &column, bool ascendingFlag);
    // The tab strip chose another tab.
    Ask tabDidSelect(qint64 index);
    static QString percentTitle(qint64 tabIndex);

    // Cells of the columns "code", "name", "price", "percent".
    QString changeValue(qint64 row) const;
    QString cellText(qint64 row, const QString &column) const;
    // A theme key; watchlist: the row's code is in the member's watchlist.
    const char *cellColorKey(qint64 row, const QString &column, bool watchlist) const;
};
