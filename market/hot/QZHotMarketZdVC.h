#pragma once

#include "market/hot/QZHotMarketTabView.h"
#include "market/hot/QZHotMarketTile.h"
#include "market/hot/QZHotMarketZdLogic.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableViewEventDelegate.h"

class QZButton;
class QZSocketManager;
class QZTableView;

// Types 3 (gainers and losers, load type 0) and 4 (speed and ETF movers,
// load type 1): the tab strip over two ten-row tables, the largest rise on
// top and the largest fall below. The rules live in QZHotMarketZdLogic.
class QZHotMarketZdVC : public QZHotMarketTile,
                        public qz::QZTableDataSource,
                        public QZTableViewEventDelegate,
                        public QZHotMarketTabViewDelegate
{
    Q_OBJECT

public:
    QZHotMarketZdVC(qint64 marketType, qint64 loadType, QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    ~QZHotMarketZdVC() override;

    qint64 loadType() const { return m_logic->hotType(); }
    QZHotMarketZdLogic *logic() const { return m_logic; }
    QZTableView *ASCTableView() const { return m_ascTable; }
    // The line between the two tables.
    QWidget *lineView() const { return m_lineView; }
    QZTableView *DESCTableView() const { return m_descTable; }
    QZHotMarketTabView *tabMenu() const { return m_tabMenu; }

    qint64 ASCSelRow() const { return m_logic->ASCSelRow; }
    qint64 DESCSelRow() const { return m_logic->DESCSelRow; }
    // -1 forgets the highlight, so later reloads draw none.
    void setASCSelRow(qint64 row) { m_logic->ASCSelRow = row; }
    void setDESCSelRow(qint64 row) { m_logic->DESCSelRow = row; }

    void refreshData();
    qz::ScreenLifetime *tileLifetime() override { return &m_logic->lifetime(); }
    // The more-button stays hidden: nothing shows it. Its action jumps to
    // the full list, then sorts it.
    QZButton *jumpBtn() const { return m_jumpBtn; }
    void hotMarketzdAction();
    using MoreBlock = std::function<void(const QZHotMarketZdLogic::MoreTarget &target)>;
    // The market module's calls; the market module above the tile when not
    // set.
    MoreBlock moreBlock;

    // Table callbacks.
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event) override;
    void widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *tabView, qint64 index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isDescending(const QZTableView *tableView) const { return tableView == m_descTable; }
    void reloadTables();
    void layoutViews();

    QZHotMarketZdLogic *m_logic;
    QZHotMarketTabView *m_tabMenu = nullptr;
    QZTableView *m_descTable = nullptr;
    QZTableView *m_ascTable = nullptr;
    QZButton *m_jumpBtn = nullptr;
    QWidget *m_lineView = nullptr;
    bool m_reloading = false;
};
