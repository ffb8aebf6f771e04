#pragma once

#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace qz {

// One item of a news, announcement or report list, as the lists hold it.
struct StockNewsItem
{
    QString id_p;
    QString title;
    QString URL;
    QString releasedDate;
};

// The news list's decisions without a display: which page to ask, which
// answers to take, the columns a width gets, what a cell shows and which
// address a double click opens.
class StockNewsPaging
{
public:
    static constexpr qint64 kLimit = 50;

    struct PageRequest
    {
        qint64 newsType = 0;
        qint64 sinceId = 0; // news: the last item's id once a page is held
        qint64 offset = 0;  // announcements and reports
    };

    // refreshWithStock:type: — true when a page is to be asked.
    bool refresh(const QZStockItem &stock, qint64 newsType);
    // The page to ask now; remembers its offset.
    PageRequest nextPage();
    // A scroll reached the bottom: the next page is asked for the same list.
    PageRequest scrolledToBottom();
    // An answer's items: false, changing nothing, for a page already taken.
    bool accept(const QList<StockNewsItem> &items);

    const QZStockItem &stockItem() const { return m_stock; }
    bool hasStock() const { return m_hasStock; }
    qint64 newsType() const { return m_newsType; }
    const QList<StockNewsItem> &items() const { return m_items; }
    qint64 offset() const { return m_offset; }
    qint64 lastReqOffset() const { return m_lastReqOffset; }
    bool changeStock() const { return m_changeStock; }
    // What the answer of the latest request is for.
    QString context() const;

    // Selection and the clicked cell, -1 when none.
    qint64 selectRow = -1;
    qint64 clickedRow = -1;
    qint64 clickedCol = -1;

    static QString emptyText(qint64 newsType);
    static QString windowTitle(qint64 newsType);
    // One column below 900 points, two up to 1350 inclusive, three above.
    static int columnCount(double width);
    static int rowCount(int itemCount, int columns);
    // The item a cell shows, -1 past the last one.
    static int itemIndex(int row, int column, int columns, int itemCount);

    // The address an item opens: the configuration's page plus the id for
    // news, the item's own address otherwise. Empty unless http or https.
    static QUrl address(const StockNewsItem &item, qint64 newsType, const QString &webCmsDetail);
    // Spreadsheets are downloaded in the browser after a question.
    static bool isSpreadsheet(const QUrl &url);
    // The question's text: the file name in straight quotes.
    static QString downloadQuestion(const QUrl &url);

private:
    QZStockItem m_stock;
    bool m_hasStock = false;
    qint64 m_newsType = 0;
    QList<StockNewsItem> m_items;
    qint64 m_offset = 0;
    qint64 m_lastReqOffset = 0;
    bool m_changeStock = true;
};

} // namespace qz
