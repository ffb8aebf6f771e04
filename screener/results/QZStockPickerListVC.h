#pragma once

#include "screener/results/QZStockPickerGridModel.h"
#include "screener/results/QZStockPickerListLogic.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QZBMPSwithVC;
class QZTableGrid;
class QZWebWindowCtr;
class TipsWindow;

// The screener's result list: the count label and the refresh button above,
// the basic-quote bar for members without Level-2, and the 49-column grid.
// It hands the grid's questions and reports to its logic and grid model and
// carries out what they signal; it paints nothing of its own.
class QZStockPickerListVC : public QWidget,
                            public QZTableGridDataSource,
                            public QZTableGridDelegate,
                            public QZTableGridScrollViewDelegate,
                            public QZTableGrideHeaderViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTopHeight = 30;
    static constexpr int kBmpBarHeight = 50;

    explicit QZStockPickerListVC(bool isStockPickView, QWidget *parent = nullptr);
    ~QZStockPickerListVC() override;

    QZStockPickerListLogic *logic() const { return m_logic; }
    QZStockPickerGridModel *gridModel() const { return m_model; }
    QZTableGrid *tableGrid() const { return m_grid; }
    QLabel *lblstocksCount() const { return m_lblstocksCount; }
    QPushButton *btnRefresh() const { return m_btnRefresh; }
    QWidget *bottomView() const { return m_bottomView; }
    // Null unless the basic-quote bar shows.
    QZBMPSwithVC *bmpVC() const;
    QMenu *headerMenu() const { return m_headerMenu; }
    QMenu *rightClickMenu() const;
    TipsWindow *tipWindow() const;

    // What the pages call.
    void requestStockPicker(const QZMyStrategyPlanModel &plan) { m_logic->showPlan(plan); }
    void refreshStockPicker() { m_logic->refreshStockPicker(); }

    // The module switcher's hooks.
    void viewDidAppear();
    void viewDidDisappear();

    void updateUI();
    void updateWarrantCountLabel(qint64 count);
    // Builds the row menu for the row (none outside the rows).
    QMenu *setupRightClickMenu(qint64 row);
    void showF10Window();
    // Return and F10; false for other keys.
    bool handleKey(int key);
    // The delayed-quote tip over the 20 by 20 square (grid coordinates).
    void popTipsWindowWithRect(const QRectF &rect, const QString &tipsMsg);

    // ---- Grid data source ----------------------------------------------------------
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    std::optional<bool> writeColumnsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    std::optional<bool> canMoveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    bool implementsMoveColumns() const override { return true; }
    bool moveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    std::optional<bool> writeRowsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    // A dragged row is never dropped: the server orders the rows.
    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return false; }
    std::optional<Qt::DropAction> validateDrop(QZTableGrid *, const QDropEvent *, qint64, qint64) override
    {
        return Qt::CopyAction;
    }
    // The cells are read-only: a dropped text changes nothing.
    std::optional<bool> acceptDrop(QZTableGrid *, const QDropEvent *, qint64, qint64) override { return false; }

    // ---- Grid delegate ---------------------------------------------------------------
    unsigned implementedNotifications() const override { return DidChangeSelection; }
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    void sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &oldDescriptors,
                                  qint64 column) override;
    void didClickGridColumn(QZTableGrid *grid, QZGridColumn *column) override;
    void gridTableScrollViewBeginScroll(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void validateMenu(QMenu *menu, QZGridColumn *column) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setBmpShown(bool shown);
    void syncVisibleRows();
    void configCellBlocks();
    void closeTipWindow();

    QZStockPickerListLogic *m_logic = nullptr;
    QZStockPickerGridModel *m_model = nullptr;
    QWidget *m_topView = nullptr;
    QWidget *m_bottomView = nullptr;
    QLabel *m_lblstocksCount = nullptr;
    QPushButton *m_btnRefresh = nullptr;
    QZTableGrid *m_grid = nullptr;
    QPointer<QZBMPSwithVC> m_bmpVC;
    QMenu *m_headerMenu = nullptr;
    QPointer<QMenu> m_rightClickMenu;
    QPointer<TipsWindow> m_tipWindow;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;
};
