#pragma once

#include "market/hot/QZHotMarketRankLogic.h"
#include "market/hot/QZHotMarketTabView.h"
#include "market/hot/QZHotMarketTile.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QMap>

class QZButton;
class QZHotMarketTableView;
class QZSocketManager;
class QZTableView;

// A ranking tile: the tab strip and more-button over one ranking table per
// list, the current tab's table shown. The rules live in
// QZHotMarketRankLogic; the turnover and the swing tiles differ only in it.
class QZHotMarketRankVC : public QZHotMarketTile,
                          public qz::QZTableDataSource,
                          public QZTableViewEventDelegate,
                          public QZHotMarketTabViewDelegate
{
    Q_OBJECT

public:
    // The more-button's jump: first menu, list code, sort key.
    using MoreBlock = std::function<void(qint64 firstMenu, qint64 listCode, const QString &sortKey)>;

    QZHotMarketRankVC(qint64 tileType, QZHotMarketRankLogic::Kind kind, qint64 marketType, QWidget *parent,
                      QZSocketManager *sockets);
    ~QZHotMarketRankVC() override;

    QZHotMarketRankLogic *logic() const { return m_logic; }
    // Made on first use.
    QZHotMarketTableView *tableOfTag(qint64 tag);
    QZHotMarketTabView *tabMenu() const { return m_tabMenu; }
    qz::ScreenLifetime *tileLifetime() override { return &m_logic->lifetime(); }
    void moreBtnClick();
    // The market module's jump; the program's main window when not set.
    MoreBlock moreBlock;

    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event) override;
    void widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *tabView, qint64 index) override;

protected:
    void refreshRank();
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 tagOf(const QZTableView *tableView) const;
    void showCurrentTable();
    void reloadList(qint64 tag);
    void layoutViews();

    QZHotMarketRankLogic *m_logic;
    QZHotMarketTabView *m_tabMenu = nullptr;
    QZButton *m_moreBtn = nullptr;
    QMap<qint64, QZHotMarketTableView *> m_tables;
    bool m_reloading = false;
};

// Type 6: the turnover.
class QZHKHotMarketTurnOver : public QZHotMarketRankVC
{
    Q_OBJECT

public:
    explicit QZHKHotMarketTurnOver(qint64 marketType, QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    qint64 &curentIndex;
    qint64 &turnOverRateSelectedRow;
    qint64 &turnOverSelectedRow;
    qint64 &relativeRatioSelectedRow;
    void refreshTurnOverData() { refreshRank(); }
    // The chosen row of the list the current tab shows, by market and the
    // Level-2 right.
    qint64 *currentSelectedRow(bool canReadLv2);
};

// Type 7: the swing and entrust ratio.
class QZHotMarketSwingCommittee : public QZHotMarketRankVC
{
    Q_OBJECT

public:
    explicit QZHotMarketSwingCommittee(qint64 marketType, QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    qint64 &curentIndex;
    qint64 &swingSelectedRow;
    qint64 &committeeSelectedRow;
    void refreshSwingCommitteeList() { refreshRank(); }
};

// Type 5: the fund flow; no more-button.
class QZHotMarketFundInOutVC : public QZHotMarketRankVC
{
    Q_OBJECT

public:
    explicit QZHotMarketFundInOutVC(qint64 marketType, QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    qint64 &curentIndex;
    qint64 &fundInSelectedRow;
    qint64 &fundOutSelectedRow;
    void refreshFundInOutData() { refreshRank(); }
};
