#pragma once

#include "TradingMessages.pb.h"
#include "trade/history/QZHistoryDateRange.h"

#include <QList>
#include <QString>

#include <functional>

// One history request as asked: what an answer is matched against.
struct QZHistoryQuery
{
    QString exchangeType;
    QString queryParamStr;
    int queryCount = 0;
    QString startDate;
    QString endDate;
    friend bool operator==(const QZHistoryQuery &, const QZHistoryQuery &) = default;
};

// Sends the two history requests; each is the latest of its channel.
class QZHistoryOrderSender
{
public:
    virtual ~QZHistoryOrderSender() = default;
    virtual void requestHistoryOrders(const QZHistoryQuery &query) = 0; // 22
    virtual void requestHistoryDeals(const QZHistoryQuery &query) = 0;  // 21
};

// The order history's state apart from its widgets: the rows of one market
// and date range, the paging cursors and counts, the per-market paging flags,
// the refresh rule and the local filter. An answer is taken only when it
// answers the latest request of its list for the market and range shown.
class QZHistoryOrderLogic
{
public:
    static constexpr int kQueryCount = 200;
    enum class Grid { Orders, Deals };

    QZHistoryOrderLogic(QZHistoryOrderSender *sender, std::function<bool()> hasLoginStockAccount,
                        int markType);

    // Called when a grid's rows changed.
    void setOnReload(std::function<void(Grid)> onReload) { m_onReload = std::move(onReload); }

    // The default range from now and the first query.
    void start(const QDateTime &now);

    int markType() const { return m_markType; }
    void setMarkType(int markType);
    // Before start: only the market.
    void setMarkTypeOnly(int markType) { m_markType = markType; }
    bool isLock() const { return m_isLock; }
    void setIsLock(bool isLock);

    void newQuery();
    void refreshHistoryOrderListVC();
    // The end of a scroll of a grid, in its flipped measure: content offset
    // y, document height and frame height.
    void scrollDidEnd(Grid grid, double y, double documentHeight, double frameHeight);

    void ordersAnswered(const QZHistoryQuery &asked, const QList<OrderVo> &rows);
    void dealsAnswered(const QZHistoryQuery &asked, const QList<OrderVo> &rows);

    // The filter box's text; filters the fetched rows locally.
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);
    void screenStock();

    // A calendar pick (see qz::HistoryDateRange); starts a new query.
    void didSelectDate(const QDateTime &date, const QString &identifier,
                       qz::HistoryDateRange::Calendar calendar, const QDateTime &now);
    const qz::HistoryDateRange &dateRange() const { return m_range; }
    void setDateRange(const QDate &start, const QDate &end) { m_range.setDays(start, end); }
    QString prevTime() const { return m_range.prevTime(); }
    QString nextTime() const { return m_range.nextTime(); }

    // The shown rows. The lists hold places in the fetched rows, so a filter
    // copies no row; these two make copies, the accessors below do not.
    QList<OrderVo> entrustList() const { return shownRows(m_entrustArray, m_entrustList); }
    QList<OrderVo> deliverList() const { return shownRows(m_deliverArray, m_deliverList); }
    qsizetype shownCount(Grid grid) const
    {
        return (grid == Grid::Orders ? m_entrustList : m_deliverList).size();
    }
    // The shown row, null beyond the list.
    const OrderVo *shownRow(Grid grid, qsizetype row) const;
    const QList<OrderVo> &entrustArray() const { return m_entrustArray.rows; }
    const QList<OrderVo> &deliverArray() const { return m_deliverArray.rows; }
    QString hisEntrustQueryStr() const { return m_hisEntrustQueryStr; }
    QString hisDealQueryStr() const { return m_hisDealQueryStr; }
    int tempBackDataNum() const { return m_tempBackDataNum; }
    int tempBackDataNum1() const { return m_tempBackDataNum1; }

    struct PagingFlags
    {
        bool isRefresh = true;
        bool isNotRefresh = false;
        bool isTop = false;
    };
    // Hong Kong (0) or US (2); other markets read the Hong Kong set.
    const PagingFlags &flags(int markType) const { return markType == 2 ? m_us : m_hk; }
    bool isBouncesing() const { return m_isBouncesing; }

    // Ignores case and diacritics: marks stripped after canonical
    // decomposition, then case-folded.
    static QString foldForMatch(const QString &text);

private:
    // Fetched rows with their folded code and name, for the filter.
    struct FetchedRows
    {
        QList<OrderVo> rows;
        QList<QString> codes;
        QList<QString> names;
        void clear();
        void append(const OrderVo &row);
    };
    enum class Test { Begins, Ends, Contains };

    PagingFlags &currentFlags() { return m_markType == 2 ? m_us : m_hk; }
    QString exchangeType() const;
    QZHistoryQuery firstPage() const;
    void sendBoth(const QZHistoryQuery &query);
    void answered(Grid grid, const QZHistoryQuery &asked, const QList<OrderVo> &rows);
    void reload(Grid grid);
    static QList<qsizetype> filtered(const FetchedRows &fetched, const QString &text,
                                     const Test (&codeTests)[3], const Test (&nameTests)[3]);
    static QList<qsizetype> everyRow(const FetchedRows &fetched);
    static QList<OrderVo> shownRows(const FetchedRows &fetched, const QList<qsizetype> &shown);

    QZHistoryOrderSender *m_sender;
    std::function<bool()> m_hasLoginStockAccount;
    std::function<void(Grid)> m_onReload;
    int m_markType;
    bool m_isLock = true;
    QList<qsizetype> m_entrustList;
    QList<qsizetype> m_deliverList;
    FetchedRows m_entrustArray;
    FetchedRows m_deliverArray;
    QString m_hisEntrustQueryStr = QStringLiteral("0");
    QString m_hisDealQueryStr = QStringLiteral("0");
    int m_tempBackDataNum = 0;
    int m_tempBackDataNum1 = 0;
    PagingFlags m_hk;
    PagingFlags m_us;
    bool m_isBouncesing = false;
    QString m_filterText;
    qz::HistoryDateRange m_range;
    // The latest request of each list; only its answer is taken.
    QZHistoryQuery m_lastOrders;
    QZHistoryQuery m_lastDeals;
    bool m_ordersAsked = false;
    bool m_dealsAsked = false;
};
