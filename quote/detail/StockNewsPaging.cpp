/*
 * Keeps the paging state of one news, announcement or report list and answers the layout and
 * address questions of its view. refresh sets the list and resets it when stock or type changes,
 * nextPage or scrolledToBottom notes the offset asked for, and accept takes the answer by
 * comparing that offset with the current one.
 */
#include "quote/detail/StockNewsPaging.h"

#include "common/CommonTools.h"

#include <QFileInfo>

#include <cmath>

namespace qz {

bool StockNewsPaging::refresh(const QZStockItem &stock, qint64 newsType)
{
    // Compared before the members are overwritten below; the first call counts as a change because
    // no stock is held yet.
    m_changeStock = !(m_hasStock && stock.securityCode() == m_stock.securityCode()
                      && stock.dataType() == m_stock.dataType() && newsType == m_newsType);
    m_newsType = newsType;
    m_stock = stock;
    m_hasStock = true;
    if (m_changeStock) {
        selectRow = -1;
        clickedRow = -1;
        clickedCol = -1;
        m_offset = 0;
        m_items.clear();
    }
    return m_items.isEmpty();
}

StockNewsPaging::PageRequest StockNewsPaging::nextPage()
{
    PageRequest page;
    page.newsType = m_newsType;
    page.offset = m_offset;
    if (m_offset > 0 && !m_items.isEmpty())
        page.sinceId = m_items.last().id_p.toLongLong();
    m_lastReqOffset = m_offset;
    return page;
}

StockNewsPaging::PageRequest StockNewsPaging::scrolledToBottom()
{
    // Cleared so that accept appends the next page instead of emptying the list.
    m_changeStock = false;
    return nextPage();
}

// With 50 items held, a scroll asks at offset 50 and its answer moves the offset to 100. A second
// answer to that request finds 50 against 100 and is refused. An empty answer leaves the offset,
// so the next scroll asks for the same page.
bool StockNewsPaging::accept(const QList<StockNewsItem> &items)
{
    if (m_changeStock)
        m_items.clear();
    else if (m_lastReqOffset != m_offset)
        return false; // an earlier answer for this page has been applied
    if (m_offset == 0)
        m_items.clear();
    m_items.append(items);
    m_offset += items.size();
    return true;
}

QString StockNewsPaging::context() const
{
    return m_stock.securityCode() + QLatin1Char('/') + m_stock.dataType() + QLatin1Char('/')
           + QString::number(m_newsType);
}

QString StockNewsPaging::emptyText(qint64 newsType)
{
    return newsType == 0 ? QStringLiteral("暂无新闻") : newsType == 1 ? QStringLiteral("暂无公告")
                                                                       : QStringLiteral("暂无研报");
}

QString StockNewsPaging::windowTitle(qint64 newsType)
{
    return newsType == 0 ? QStringLiteral("新闻") : newsType == 1 ? QStringLiteral("公告") : QStringLiteral("研报");
}

int StockNewsPaging::columnCount(double width)
{
    if (width < 900)
        return 1;
    return width <= 1350 ? 2 : 3;
}

int StockNewsPaging::rowCount(int itemCount, int columns)
{
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    return columns <= 0 ? 0 : (itemCount + columns - 1) / columns;
}

int StockNewsPaging::itemIndex(int row, int column, int columns, int itemCount)
{
    if (row < 0 || column < 0 || column >= columns)
        return -1;
    // With 7 items in 3 columns, row 2 column 0 is item 6, and column 1 gives 7, past the end, so
    // -1.
    const int index = row * columns + column;
    return index < itemCount ? index : -1;
}

QUrl StockNewsPaging::address(const StockNewsItem &item, qint64 newsType, const QString &webCmsDetail)
{
    const QString text = newsType == 0 ? webCmsDetail + item.id_p : item.URL;
    // Addresses come from the server: only web pages open.
    return CommonTools::webAddress(text);
}

bool StockNewsPaging::isSpreadsheet(const QUrl &url)
{
    // Matches in either case and anywhere in the address, so ".xlsx" counts too.
    return url.toString().toUpper().contains(QLatin1String(".XLS"));
}

QString StockNewsPaging::downloadQuestion(const QUrl &url)
{
    // Only the path is used, so a query after the file name is left out.
    return QStringLiteral("是否下载\"%1\"？").arg(QFileInfo(url.path()).fileName());
}

} // namespace qz
