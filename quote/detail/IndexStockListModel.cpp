/*
 * Decides what an index side list asks for and how its answers change the rows. Two numbers tie
 * requests to answers: offset counts the rows applied so far, and lastReqOffset is where the
 * latest request started; takePage accepts a page only while they agree. Refreshing, sorting and
 * changing tab set offset back to 0, after which the next page replaces the rows instead of
 * extending them. The caller sends the Ask it is given and reloads its view after a change.
 */
#include "quote/detail/IndexStockListModel.h"

#include "common/QZKeyValueConversion.h"

std::optional<QString> IndexStockListModel::titleFor(qint64 type)
{
    switch (type) {
    case Constituents:
        return QStringLiteral("相关成分股");
    case IndustryRank:
        return QStringLiteral("同行业股票涨幅排名");
    case OtherIndexes:
        return QStringLiteral("其他指数");
    default:
        return std::nullopt;
    }
}

// Without a stock the present one is kept and only its quotes are due. The codes are compared
// before stockItem is overwritten; an equal code still stores the new item, so its other fields
// stay current.
IndexStockListModel::Refresh IndexStockListModel::refreshWithStock(const std::optional<QZStockItem> &stock)
{
    if (!stock)
        return stockItem ? Refresh::Quotes : Refresh::Nothing;
    const bool same = stockItem && stockItem->securityCode() == stock->securityCode();
    stockItem = stock;
    if (same)
        return Refresh::Quotes;
    // Paging restarts, but the sort and the chosen tab carry over to the new security.
    offset = 0;
    dataArray.clear();
    lastReqOffset = 0;
    firstPageAnswered = false;
    return Refresh::FirstPage;
}

std::optional<IndexStockListModel::Ask> IndexStockListModel::listAsk(qint64 limit, qint64 from)
{
    if (listType == OtherIndexes) {
        refreshOtherIndexesStockList();
        return std::nullopt;
    }
    Ask ask;
    ask.listType = listType;
    ask.stock = stockItem.value_or(QZStockItem());
    ask.limit = limit;
    ask.offset = from;
    // Only a null string takes the default; an empty but non-null one is sent as it is.
    ask.key = sortKey.isNull() ? QString::fromLatin1(kDefaultKey) : sortKey;
    ask.order = sortAsc.isNull() ? QString::fromLatin1(kDefaultOrder) : sortAsc;
    // Must be recorded for every request, or takePage would refuse the answer.
    lastReqOffset = from;
    return ask;
}

// Each entry is code, name and data type. The rows carry no prices until mergeQuotes replaces them
// with quote records.
QList<StockListModel> IndexStockListModel::otherIndexesRows()
{
    static const char *const fixed[3][3] = {
        {"DJI", "道琼斯", "20001"}, {"QQQ", "纳斯达克100", "20002"}, {"GSPC", "标准普尔", "20001"}};
    QList<StockListModel> rows;
    for (const auto &f : fixed) {
        StockListModel row;
        row.setSecurityCode(QString::fromLatin1(f[0]));
        row.name = QString::fromUtf8(f[1]);
        row.dataType = QString::fromLatin1(f[2]);
        rows.append(row);
    }
    return rows;
}

bool IndexStockListModel::refreshOtherIndexesStockList()
{
    // Rows already present are kept, so a repeated call does not wipe the quotes merged into them.
    if (listType != OtherIndexes || !dataArray.isEmpty())
        return false;
    dataArray = otherIndexesRows();
    return true;
}

// Example: 60 rows at offset 0 move offset to 60; the next request records 60, and its 25 rows
// move offset to 85. A second answer to that request finds 60 against 85 and is dropped.
bool IndexStockListModel::takePage(const QList<StockListModel> &rows)
{
    if (lastReqOffset != offset)
        return false;
    if (offset == 0) {
        dataArray.clear();
        firstPageAnswered = true;
    }
    // An empty first page has already cleared the rows, so it still returns true and the view is
    // redrawn.
    if (rows.isEmpty())
        return true;
    dataArray.append(rows);
    offset += rows.size();
    return true;
}

// The whole record is replaced, and codes not in the list are ignored, so the row count and offset
// stay valid.
void IndexStockListModel::mergeQuotes(const QList<StockListModel> &rows)
{
    for (const StockListModel &fresh : rows) {
        for (StockListModel &row : dataArray) {
            if (row.securityCode() == fresh.securityCode()) {
                row = fresh;
                break;
            }
        }
    }
}

QString IndexStockListModel::sortKeyFor(const QString &column) const
{
    if (column == QLatin1String("code"))
        return QStringLiteral("securityCode");
    if (column == QLatin1String("name"))
        return QStringLiteral("name");
    if (column == QLatin1String("price"))
        return QStringLiteral("lastPrice");
    if (column == QLatin1String("percent")) {
        // Follows the same preference as changeValue, so the list is sorted by the figure the
        // column shows.
        if (!dataArray.isEmpty() && !dataArray.first().highAndLowLimitedOrTurnOver.isEmpty())
            return QStringLiteral("highAndLowLimitedOrTurnOver");
        return selectTabIndex == 2 ? QStringLiteral("turnOver") : QStringLiteral("highAndLowLimited");
    }
    return sortKey;
}

IndexStockListModel::Ask IndexStockListModel::sortBy(const QString &column, bool ascendingFlag)
{
    sortKey = sortKeyFor(column);
    // A set flag means largest first.
    sortAsc = ascendingFlag ? QStringLiteral("DESC") : QStringLiteral("ASC");
    offset = 0;
    // With 120 rows loaded the limit is 120, so sorting does not shrink the list to one page. It
    // must run after sortKey and sortAsc are set, as listAsk copies them.
    const std::optional<Ask> ask = listAsk(dataArray.size(), 0);
    return ask.value_or(Ask{listType, stockItem.value_or(QZStockItem()), dataArray.size(), 0, sortKey, sortAsc});
}

IndexStockListModel::Ask IndexStockListModel::tabDidSelect(qint64 index)
{
    offset = 0;
    selectTabIndex = index;
    // The same row number would mean another security in the new tab.
    selectRow = -1;
    const std::optional<Ask> ask = listAsk(kLimit, 0);
    return ask.value_or(Ask{listType, stockItem.value_or(QZStockItem()), kLimit, 0, sortKey, sortAsc});
}

QString IndexStockListModel::percentTitle(qint64 tabIndex)
{
    if (tabIndex == 0)
        return QStringLiteral("涨幅");
    if (tabIndex == 1)
        return QStringLiteral("跌幅");
    return QStringLiteral("成交额");
}

// Falls back from the combined field to the one for the tab, then to "0", so callers always have
// text to parse.
QString IndexStockListModel::changeValue(qint64 row) const
{
    if (row < 0 || row >= dataArray.size())
        return QStringLiteral("0");
    const StockListModel &r = dataArray.at(row);
    QString value = r.highAndLowLimitedOrTurnOver;
    if (value.isEmpty())
        value = selectTabIndex == 2 ? r.turnOver : r.highAndLowLimited;
    return value.isEmpty() ? QStringLiteral("0") : value;
}

QString IndexStockListModel::cellText(qint64 row, const QString &column) const
{
    if (row < 0 || row >= dataArray.size())
        return QString();
    const StockListModel &r = dataArray.at(row);
    if (column == QLatin1String("code"))
        return r.codeShowed();
    if (column == QLatin1String("name"))
        return r.name;
    if (column == QLatin1String("price"))
        return r.lastPrice;
    if (column == QLatin1String("percent")) {
        const QString value = changeValue(row);
        if (selectTabIndex == 2)
            return value;
        // "3.25" becomes "+3.25%", while "-1.2" carries its own sign and becomes "-1.2%". On tab 2
        // the value was returned above without sign or percent.
        if (QZKeyValueConversion::doubleFromText(value) > 0)
            return QStringLiteral("+%1%").arg(value);
        return value + QLatin1Char('%');
    }
    return QStringLiteral("--");
}

const char *IndexStockListModel::cellColorKey(qint64 row, const QString &column, bool watchlist) const
{
    if (column == QLatin1String("price") || column == QLatin1String("percent")) {
        // The price is coloured by the change, not by its own value. A row out of range reads as
        // "0" and gets the neutral colour.
        const double v = QZKeyValueConversion::doubleFromText(changeValue(row));
        if (v == 0 || (column == QLatin1String("percent") && selectTabIndex == 2))
            return "kTheme_main_stop";
        return v > 0 ? "kTheme_main_rise" : "kTheme_main_fall";
    }
    return watchlist ? "kTheme_t_self_code" : "kTheme_t_main";
}
