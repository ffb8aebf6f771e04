#pragma once

#include "quote/detail/IndexStockListModel.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QWidget>

#include <optional>

class IndexStockListDelegate;
class QLabel;
class QZCustomTableHeaderView;
class QZMarketFiledView;
class QZScrollView;
class QZSocketManager;
class QZTableView;

// The small list of securities related to a page's security: the
// constituents of an index or block, the same-industry ranking of a stock,
// three other indexes, or the members of an industry or concept. Sorted and
// paged by the server; its owner calls refreshWithStock on a change and on
// each of its refreshes. List pages go on one channel of the list's
// lifetime, so a late page of an earlier security never lands under a later
// one; quote re-queries (66) go on another.
class IndexStockList : public QWidget,
                       public qz::QZTableDataSource,
                       public qz::QZTableDelegate,
                       public QZTableViewEventDelegate,
                       public QZScrollViewDelegate
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 20.0;
    static constexpr double kHeaderHeight = 20.0;
    static constexpr int kTitleHeight = 24;
    static constexpr const char *kColumns[4] = {"code", "name", "price", "percent"};
    // The name's 0 takes what the others leave.
    static constexpr double kColumnWidths[4] = {76, 0, 80, 80};

    static IndexStockList *indexStockList(QWidget *parent = nullptr);
    explicit IndexStockList(QWidget *parent = nullptr);
    ~IndexStockList() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // Where requests go; the program's manager when null.
    void setSockets(QZSocketManager *quote) { m_sockets = quote; }

    const IndexStockListModel &model() const { return m_model; }
    qint64 listType() const { return m_model.listType; }
    void setListType(qint64 type) { m_model.listType = type; }
    qint64 moduleViewType() const { return m_moduleViewType; }
    void setModuleViewType(qint64 type) { m_moduleViewType = type; }
    IndexStockListDelegate *delegate() const { return m_delegate; }
    void setDelegate(IndexStockListDelegate *delegate) { m_delegate = delegate; }

    QLabel *lblTitle() const { return m_lblTitle; }
    QZTableView *tableView() const { return m_tableView; }
    QZScrollView *scrollView() const { return m_scrollView; }
    QZCustomTableHeaderView *headerView() const { return m_header; }

    void refreshWithStock(const std::optional<QZStockItem> &stock);
    void reqForIndexCons(qint64 limit, qint64 offset, const QString &sortKey, const QString &sortAsc);
    void refreshStockListDetail();
    // A quote answer for the rows shown: merged, and the cells on screen
    // updated in place while the rows stay the same.
    void mergeQuotes(const QList<StockListModel> &rows);
    // A click on a column's header (what the header reports).
    void tableViewDidClickTableColumn(qint64 column);
    // The tab strip chose another tab.
    void tabViewDidSelectIndex(qint64 index);
    // A double click on a row.
    void tableViewDidDoubleClick(qint64 row);

    // QZTableDataSource
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    // QZTableDelegate
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    // QZTableViewEventDelegate
    void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event) override;
    // QZScrollViewDelegate
    void scrollViewDidScroll(QZScrollView *scrollView) override;
    void scrollViewScrollDidEnd(QZScrollView *scrollView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send(const IndexStockListModel::Ask &ask);
    void pageAnswer(const QList<StockListModel> &rows, const QString &forCode);
    void reload();
    void fillCell(QZMarketFiledView *cell, int column, int row) const;
    void setHeaderArrows(qint64 sortedColumn, bool ascending);
    void paintRow(int row, bool chosen);
    QColor rowColor(int row) const;

    IndexStockListModel m_model;
    qz::ScreenLifetime m_lifetime{this};
    QZSocketManager *m_sockets = nullptr;
    IndexStockListDelegate *m_delegate = nullptr;
    qint64 m_moduleViewType = 1;
    // The header's sort: the column first sorted and its ascending flag.
    qint64 m_sortColumn = -1;
    bool m_sortAscending = true;
    QWidget *m_tabBgView = nullptr;
    QLabel *m_lblTitle = nullptr;
    QZScrollView *m_scrollView = nullptr;
    QZTableView *m_tableView = nullptr;
    QZCustomTableHeaderView *m_header = nullptr;
};
