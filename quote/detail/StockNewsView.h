#pragma once

#include "quote/detail/StockNewsPaging.h"
#include "uikit/ScreenLifetime.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class HqPublicNoticeYbResponse;
class InfoStockNewsResponse;
class QLabel;
class QMessageBox;
class QZSocketManager;
class QZWebWindowCtr;

namespace qz {
struct StockNewsServices
{
    QZSocketManager *sockets = nullptr;
    // The configuration's news page address, the id is appended.
    std::function<QString()> webCmsDetail;
    // Shows the page in the list's web window, titled by the kind.
    std::function<void(const QString &title, const QUrl &url)> showWebPage;
    std::function<bool(const QUrl &url)> openInBrowser;
};
} // namespace qz

// One stock's news (kind 0, platform request 6), announcements (1) or
// research reports (2, quote request 51), fifty at a time, in one to three
// columns by the width. Scrolling to the bottom asks the next page; a double
// click opens the item's web page.
class StockNewsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 22;

    // newsViewWithStock:
    static StockNewsView *newsViewWithStock(const QZStockItem &stock, const qz::StockNewsServices &services = {},
                                            QWidget *parent = nullptr);
    explicit StockNewsView(const QZStockItem &stock, const qz::StockNewsServices &services = {},
                           QWidget *parent = nullptr);
    ~StockNewsView() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void refreshWithStock(const QZStockItem &stock, qint64 type);

    // Answers as the request path hands them over.
    void newsReqCallBack(const InfoStockNewsResponse &answer);
    void noticeReqCallBack(const HqPublicNoticeYbResponse &answer);
    // The scroll view stopped at or below its bottom.
    void scrollViewScrollDidEnd();
    // Clicks on a cell of the grid.
    void tableViewDidMouseClick(int row, int column);
    void tableViewDidMouseDoubleClick(int row, int column);

    const qz::StockNewsPaging &paging() const { return m_paging; }
    int columnCount() const;
    int rowCount() const;
    double columnWidth() const;
    QLabel *lblTips() const { return m_lblTips; }
    QLabel *noNewsImgView() const { return m_noNewsImg; }
    QWidget *tableView() const;
    QMessageBox *alertView() const { return m_alertView; }
    // Answers taken into the list so far.
    int pagesTaken() const { return m_pagesTaken; }
    // The colour key of a cell's background.
    const char *cellBackgroundKey(int row, int column) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reqForNews(const qz::StockNewsPaging::PageRequest &page);
    void accept(const QList<qz::StockNewsItem> &items);
    void reloadTable();
    void askDownload(const QUrl &url);

    qz::StockNewsServices m_services;
    qz::ScreenLifetime m_lifetime;
    qz::StockNewsPaging m_paging;
    int m_columns = 1;
    QSize m_currentSize;
    class StockNewsTable *m_table = nullptr;
    QLabel *m_lblTips = nullptr;
    QLabel *m_noNewsImg = nullptr;
    QMessageBox *m_alertView = nullptr;
    QUrl m_downloadUrl;
    int m_pagesTaken = 0;
    std::unique_ptr<QZWebWindowCtr> m_webWinCtrl;
};
