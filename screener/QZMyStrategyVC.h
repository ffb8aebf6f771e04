#pragma once

#include "screener/QZMyStrategyLogic.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QZScrollView;
class QZSocketManager;
class QZStockPickerListVC;
class QZTableView;
class QZWarrantStrategyTableVC;

// The "我的筛选" tab: the member's plans as cards on the left, the selected
// plan's results on the right (stock plans in a result list, warrant plans
// in the warrant table). QZMyStrategyLogic decides; this lays out, drags and
// forwards.
class QZMyStrategyVC : public QWidget, public qz::QZTableDataSource, public qz::QZTableDelegate
{
    Q_OBJECT

public:
    static constexpr int kLeftWidth = 320;
    // The card's 70 points and the 10 between cards: one row of the table.
    static constexpr double kRowPitch = 80;

    explicit QZMyStrategyVC(QWidget *parent = nullptr);
    ~QZMyStrategyVC() override;

    QWidget *view() { return this; }
    QZMyStrategyLogic *logic() const { return m_logic; }
    // Where the page and its result list ask; the program's manager when null.
    void setSockets(QZSocketManager *sockets);

    // Called by the screener page.
    void refreshMyStrategy() { m_logic->refreshMyStrategy(); }
    void setIsFirstIn(bool isFirstIn) { m_logic->setIsFirstIn(isFirstIn); }
    void requestMyStrategyData() { m_logic->requestMyStrategyData(); }
    void setClickCellBtnBlock(std::function<void(const QZMyStrategyPlanModel &)> block)
    {
        m_logic->setClickCellBtnBlock(std::move(block));
    }
    void viewDidAppear();
    void viewWillDisappear();

    QZTableView *leftTableView() const { return m_leftTableView; }
    QWidget *rightBottomView() const { return m_rightBottomView; }
    QZWarrantStrategyTableVC *warrantVC();
    QZStockPickerListVC *stockPickerVC();
    // The row view or cell of a row, when it is on screen.
    QWidget *rowViewAt(int row) const;

    // Table data source and delegate.
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;

    // The drop row of a point of the table: the gap nearest to it.
    int dropRowAtPoint(const QPoint &point) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showInRight(QWidget *view);
    void reloadTable();
    void markSelection();

    QZMyStrategyLogic *m_logic;
    QZScrollView *m_leftScrollView = nullptr;
    QZTableView *m_leftTableView = nullptr;
    QWidget *m_rightBottomView = nullptr;
    QZWarrantStrategyTableVC *m_warrantVC = nullptr;
    QZStockPickerListVC *m_stockPickerVC = nullptr;
    QPointer<QWidget> m_shownResult;
    QPoint m_pressPoint;
    int m_pressRow = -1;
    bool m_syncing = false;
    QZSocketManager *m_sockets = nullptr;
};
