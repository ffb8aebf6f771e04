#pragma once

#include "market/legacy/QZLegacyIndexListLogic.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QZBMPSwithVC;
class QZTableGrid;
class QZWebWindowCtr;

// The older Hong Kong index list: the indexes and the constituents of the
// three headline ones in one grid with three frozen columns, the basic-quote
// bar above it without the Level-2 right. What it does is its core's
// (logic()); the widget hands over the grid's questions and reports.
class QZHKMarketIndexListVC : public QWidget,
                              public QZTableGridDataSource,
                              public QZTableGridDelegate,
                              public QZTableGridScrollViewDelegate,
                              public QZTableGrideHeaderViewDelegate
{
    Q_OBJECT

public:
    using MenuExec = std::function<void(QMenu *menu, const QPoint &globalPos)>;
    using Confirm = std::function<bool(const QZStockItem &stock, bool withIcon)>;
    using F10Opener = std::function<void(const std::optional<QUrl> &url)>;

    explicit QZHKMarketIndexListVC(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    ~QZHKMarketIndexListVC() override;

    QZLegacyIndexListLogic *logic() const { return m_logic; }
    QZTableGrid *tableGrid() const { return m_grid; }
    QZBMPSwithVC *bmpVC() const;
    QMenu *headerMenu() const { return m_headerMenu; }
    QMenu *rightClickMenu() const { return m_rightClickMenu; }
    qint64 listType() const { return m_logic->listType; }
    void setListType(qint64 type) { m_logic->setListType(type); }
    bool forbidRequest() const { return m_logic->forbidRequest; }
    void setForbidRequest(bool forbid) { m_logic->forbidRequest = forbid; }

    void setMenuExec(MenuExec exec) { m_menuExec = std::move(exec); }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setF10Opener(F10Opener opener) { m_f10Opener = std::move(opener); }

    // The navigation's hooks: the first appearance loads the view.
    void viewDidAppear();
    void viewWillDisappear();
    // The host's tick.
    void refreshIndexListData() { m_logic->refreshIndexListData(); }
    void refreshStockWarningSign() { m_logic->refreshStockWarningSign(); }
    void stockSatelliteInfoRefresh() { m_logic->stockSatelliteInfoRefresh(); }
    void manualRefreshStockListDetail() { m_logic->manualRefreshStockListDetail(); }

    void updateUI();
    void syncVisibleRows();
    void showF10Window();

    // ---- Grid data source ----------------------------------------------------------
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    std::optional<double> setWidthForColumn(QZTableGrid *grid, qint64 column) override;
    std::optional<bool> writeColumnsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    std::optional<bool> canMoveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    bool implementsMoveColumns() const override { return true; }
    bool moveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    std::optional<bool> writeRowsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    std::optional<bool> moveRows(QZTableGrid *grid, const qz::QZIndexSet &rows, qint64 toIndex) override;
    std::optional<Qt::DropAction> validateDrop(QZTableGrid *, const QDropEvent *, qint64, qint64) override
    {
        return Qt::CopyAction;
    }
    std::optional<bool> acceptDrop(QZTableGrid *, const QDropEvent *, qint64, qint64) override { return true; }

    // ---- Grid delegate ---------------------------------------------------------------
    unsigned implementedNotifications() const override { return DidChangeSelection; }
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    void sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &oldDescriptors,
                                  qint64 column) override;
    void didClickGridColumn(QZTableGrid *grid, QZGridColumn *column) override;
    std::optional<bool> shouldEditColumn(QZTableGrid *, qint64, qint64) override { return false; }
    void gridTableScrollViewBeginScroll(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void validateMenu(QMenu *menu, QZGridColumn *column) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setBmpShown(bool shown);

    QZLegacyIndexListLogic *m_logic = nullptr;
    QZTableGrid *m_grid = nullptr;
    QPointer<QZBMPSwithVC> m_bmpVC;
    QMenu *m_headerMenu = nullptr;
    QPointer<QMenu> m_rightClickMenu;
    bool m_loaded = false;
    QSize m_lastSize;
    MenuExec m_menuExec;
    Confirm m_confirm;
    F10Opener m_f10Opener;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;
};
