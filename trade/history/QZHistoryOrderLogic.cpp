/*
 * Keeps the fetched orders and deals of one market and date range, and decides when to ask for
 * more and which rows are shown. Rows are stored once in the fetched lists, and the shown lists
 * hold only indexes into them, so filtering never moves or loses a row. A request is recorded
 * before it is sent, and an answer is taken only if it matches that record, the current market and
 * the current range. Accepted rows either replace or extend the list, pass through the filter if
 * one is set, and end in a reload callback.
 */
#include "trade/history/QZHistoryOrderLogic.h"

#include "trade/orders/QZTradeListGrid.h"

#include <utility>

namespace {

// filtered() casts its Test values to this int, so the order of that enum and these cases must
// change together. Any value but 0 and 1 means "contains".
bool matchesHistoryText(const QString &value, const QString &text, int test)
{
    switch (test) {
    case 0:
        return value.startsWith(text);
    case 1:
        return value.endsWith(text);
    default:
        return value.contains(text);
    }
}

} // namespace

// Asks for nothing yet; start() sends the first query. The account check is kept as a function and
// called again for each query, so a later login takes effect. An empty function counts as no
// account.
QZHistoryOrderLogic::QZHistoryOrderLogic(QZHistoryOrderSender *sender,
                                         std::function<bool()> hasLoginStockAccount, int markType)
    : m_sender(sender), m_hasLoginStockAccount(std::move(hasLoginStockAccount)),
      m_markType(markType)
{
}

// Decomposes first so that accents become separate marks that can be dropped, then folds case: "É"
// becomes "e". Rows and filter text must both go through here, or they would not match.
QString QZHistoryOrderLogic::foldForMatch(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining
            && c.category() != QChar::Mark_Enclosing)
            folded.append(c);
    return folded.toCaseFolded();
}

void QZHistoryOrderLogic::FetchedRows::clear()
{
    rows.clear();
    codes.clear();
    names.clear();
}

// The three lists run in parallel: index i is the same row in each. Folding once here spares
// filtered() from folding every row again on each change of the filter.
void QZHistoryOrderLogic::FetchedRows::append(const OrderVo &row)
{
    rows.append(row);
    codes.append(foldForMatch(QString::fromStdString(row.stockcode())));
    names.append(foldForMatch(QString::fromStdString(row.stockname())));
}

void QZHistoryOrderLogic::start(const QDateTime &now)
{
    m_isLock = true;
    m_hk.isRefresh = true;
    m_us.isRefresh = true;
    m_hisEntrustQueryStr = QStringLiteral("0");
    m_hisDealQueryStr = QStringLiteral("0");
    // Must come before newQuery(), because firstPage() reads the range.
    m_range.setDefault(now);
    newQuery();
}

void QZHistoryOrderLogic::setMarkType(int markType)
{
    m_isLock = true;
    m_markType = markType;
    newQuery();
}

// Drops only the shown indexes; the fetched rows stay. While the value is false, answered() takes
// in no rows.
void QZHistoryOrderLogic::setIsLock(bool isLock)
{
    m_isLock = isLock;
    m_entrustList.clear();
    m_deliverList.clear();
    reload(Grid::Orders);
    reload(Grid::Deals);
}

QString QZHistoryOrderLogic::exchangeType() const
{
    return QZTradeListGrid::exchangeType(m_markType);
}

QZHistoryQuery QZHistoryOrderLogic::firstPage() const
{
    return {exchangeType(), QStringLiteral("0"), kQueryCount, m_range.prevTime(),
            m_range.nextTime()};
}

void QZHistoryOrderLogic::sendBoth(const QZHistoryQuery &query)
{
    // Recorded before sending, so an answer that arrives during the call already matches.
    m_lastOrders = query;
    m_lastDeals = query;
    m_ordersAsked = m_dealsAsked = true;
    if (m_sender) {
        m_sender->requestHistoryOrders(query);
        m_sender->requestHistoryDeals(query);
    }
}

void QZHistoryOrderLogic::newQuery()
{
    if (!m_hasLoginStockAccount || !m_hasLoginStockAccount())
        return;
    m_entrustList.clear();
    m_deliverList.clear();
    m_entrustArray.clear();
    m_deliverArray.clear();
    // No answer of the range or market before belongs here any more.
    m_ordersAsked = m_dealsAsked = false;
    reload(Grid::Orders);
    reload(Grid::Deals);
    // With no exchange type the grids are left empty and nothing counts as asked, so late answers
    // are refused too.
    if (exchangeType().isEmpty())
        return;
    sendBoth(firstPage());
}

void QZHistoryOrderLogic::refreshHistoryOrderListVC()
{
    if (!m_hasLoginStockAccount || !m_hasLoginStockAccount())
        return;
    // One empty list is enough to ask again, and then both lists are requested.
    if (!m_entrustList.isEmpty() && !m_deliverList.isEmpty())
        return;
    if (!m_filterText.isEmpty())
        return;
    if (m_markType != 0 && m_markType != 2)
        return;
    if (currentFlags().isNotRefresh)
        return;
    // Makes the answers replace the rows instead of adding to them.
    currentFlags().isRefresh = true;
    sendBoth(firstPage());
}

void QZHistoryOrderLogic::scrollDidEnd(Grid grid, double y, double documentHeight,
                                       double frameHeight)
{
    // Zero or more means the view is at the bottom: a document of 1000 in a frame of 300 gets
    // there at y = 700.
    const double overshoot = y - (documentHeight - frameHeight);
    if (overshoot >= 0 && !m_isBouncesing) {
        const int lastCount = grid == Grid::Orders ? m_tempBackDataNum : m_tempBackDataNum1;
        // Only a full last page suggests that more rows exist; a shorter or empty one ends the
        // paging.
        if (lastCount == kQueryCount && !exchangeType().isEmpty()) {
            PagingFlags &flags = currentFlags();
            // Holds off refreshHistoryOrderListVC(), which would put the first page in place of
            // the pages loaded so far, until a scroll ends at y = 0.
            flags.isNotRefresh = true;
            flags.isTop = true;
            flags.isRefresh = false;
            QZHistoryQuery query = firstPage();
            if (grid == Grid::Orders) {
                query.queryParamStr = m_hisEntrustQueryStr;
                m_lastOrders = query;
                m_ordersAsked = true;
                if (m_sender)
                    m_sender->requestHistoryOrders(query);
            } else {
                query.queryParamStr = m_hisDealQueryStr;
                m_lastDeals = query;
                m_dealsAsked = true;
                if (m_sender)
                    m_sender->requestHistoryDeals(query);
            }
        }
    }
    // Remembers that this scroll ended at or past an edge, so staying at the bottom does not
    // request again. A scroll that ends between the edges rearms it.
    m_isBouncesing = overshoot >= 0 || y < 0;
    if (y == 0) {
        for (PagingFlags *flags : {&m_hk, &m_us})
            if (flags->isTop)
                flags->isTop = flags->isNotRefresh = false;
    }
}

void QZHistoryOrderLogic::ordersAnswered(const QZHistoryQuery &asked, const QList<OrderVo> &rows)
{
    answered(Grid::Orders, asked, rows);
}

void QZHistoryOrderLogic::dealsAnswered(const QZHistoryQuery &asked, const QList<OrderVo> &rows)
{
    answered(Grid::Deals, asked, rows);
}

void QZHistoryOrderLogic::answered(Grid grid, const QZHistoryQuery &asked,
                                   const QList<OrderVo> &rows)
{
    const bool orders = grid == Grid::Orders;
    // Only the latest request of the list, for the market and range shown.
    if (!(orders ? m_ordersAsked : m_dealsAsked) || asked != (orders ? m_lastOrders : m_lastDeals)
        || asked.exchangeType != exchangeType() || asked.startDate != m_range.prevTime()
        || asked.endDate != m_range.nextTime())
        return;
    QList<qsizetype> &shown = orders ? m_entrustList : m_deliverList;
    FetchedRows &fetched = orders ? m_entrustArray : m_deliverArray;
    if (currentFlags().isRefresh) {
        shown.clear();
        fetched.clear();
    }
    // The clearing above has already happened, but the rows, page size and paging position of this
    // answer are ignored.
    if (!m_isLock) {
        reload(grid);
        return;
    }
    (orders ? m_tempBackDataNum : m_tempBackDataNum1) = static_cast<int>(rows.size());
    // The last row carries the position for the next page. An empty answer has none, so the old
    // one stays.
    if (!rows.isEmpty())
        (orders ? m_hisEntrustQueryStr : m_hisDealQueryStr) =
            QString::fromStdString(rows.constLast().queryparamstr());
    for (const OrderVo &row : rows) {
        fetched.append(row);
        shown.append(fetched.rows.size() - 1);
    }
    // The new rows were appended unfiltered; this rebuilds the list over all fetched rows, since a
    // new row can change which test wins.
    if (!m_filterText.isEmpty())
        screenStock();
    reload(grid);
}

void QZHistoryOrderLogic::setFilterText(const QString &text)
{
    m_filterText = text;
    screenStock();
}

QList<qsizetype> QZHistoryOrderLogic::everyRow(const FetchedRows &fetched)
{
    QList<qsizetype> all(fetched.rows.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

QList<OrderVo> QZHistoryOrderLogic::shownRows(const FetchedRows &fetched,
                                              const QList<qsizetype> &shown)
{
    QList<OrderVo> rows;
    rows.reserve(shown.size());
    for (const qsizetype i : shown)
        rows.append(fetched.rows.at(i));
    return rows;
}

// The pointer refers into the fetched list, so use it before the next answer or query changes that
// list. Null when the row is out of range.
const OrderVo *QZHistoryOrderLogic::shownRow(Grid grid, qsizetype row) const
{
    const bool orders = grid == Grid::Orders;
    const QList<qsizetype> &shown = orders ? m_entrustList : m_deliverList;
    if (row < 0 || row >= shown.size())
        return nullptr;
    return &(orders ? m_entrustArray : m_deliverArray).rows.at(shown.at(row));
}

// The first step with a match wins, and later steps are not added. With codes 600 and 3001, the
// text "00" begins neither, so the second step returns 600 alone, although 3001 contains it.
QList<qsizetype> QZHistoryOrderLogic::filtered(const FetchedRows &fetched, const QString &text,
                                               const Test (&codeTests)[3],
                                               const Test (&nameTests)[3])
{
    for (int step = 0; step < 3; ++step) {
        QList<qsizetype> result;
        const int codeTest = static_cast<int>(codeTests[step]);
        const int nameTest = static_cast<int>(nameTests[step]);
        for (qsizetype i = 0; i < fetched.rows.size(); ++i)
            if (matchesHistoryText(fetched.codes[i], text, codeTest)
                || matchesHistoryText(fetched.names[i], text, nameTest))
                result.append(i);
        if (!result.isEmpty())
            return result;
    }
    return {};
}

void QZHistoryOrderLogic::screenStock()
{
    if (m_filterText.isEmpty()) {
        m_entrustList = everyRow(m_entrustArray);
        m_deliverList = everyRow(m_deliverArray);
        reload(Grid::Orders);
        reload(Grid::Deals);
        return;
    }
    const QString text = foldForMatch(m_filterText);
    if (!m_entrustArray.rows.isEmpty()) {
        static const Test codeTests[3] = {Test::Begins, Test::Ends, Test::Contains};
        // Names match by their beginning only, so the later steps are decided by the codes.
        static const Test nameTests[3] = {Test::Begins, Test::Begins, Test::Begins};
        m_entrustList = filtered(m_entrustArray, text, codeTests, nameTests);
        reload(Grid::Orders);
    }
    if (!m_deliverArray.rows.isEmpty()) {
        static const Test codeTests[3] = {Test::Begins, Test::Ends, Test::Contains};
        static const Test nameTests[3] = {Test::Begins, Test::Ends, Test::Contains};
        m_deliverList = filtered(m_deliverArray, text, codeTests, nameTests);
        reload(Grid::Deals);
    }
}

void QZHistoryOrderLogic::didSelectDate(const QDateTime &date, const QString &identifier,
                                        qz::HistoryDateRange::Calendar calendar,
                                        const QDateTime &now)
{
    m_range.choose(date, identifier, calendar, now);
    if (m_hasLoginStockAccount && m_hasLoginStockAccount())
        newQuery();
}

void QZHistoryOrderLogic::reload(Grid grid)
{
    if (m_onReload)
        m_onReload(grid);
}
