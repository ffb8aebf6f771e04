/*
 * Puts a grid on screen and acts as its data source, delegate, scroll delegate and header delegate
 * at once, so the grid calls straight back into this widget. The grid asks for counts, cell values
 * and colours through the data source overrides, and reports clicks, sorting and scrolling through
 * the delegate ones. QZHKMarket builds the widget hidden, passes its logic object to the page's
 * logic, and then drives it with viewDidAppear and viewWillDisappear as tabs change.
 */
#pragma once

#include "market/hk/QZAHMarketLogic.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

class QZBMPSwithVC;
class QZTableGrid;
class QZWebWindowCtr;

// The A+H premium list, tab 6 of the Hong Kong page: one grid and, for
// members without Level-2, the basic-quote bar above it. What it does is
// QZAHMarketLogic's; the widget hands over the grid's questions and reports.
class QZAHMarketVC : public QWidget,
                     public QZTableGridDataSource,
                     public QZTableGridDelegate,
                     public QZTableGridScrollViewDelegate,
                     public QZTableGrideHeaderViewDelegate
{
    Q_OBJECT

public:
    explicit QZAHMarketVC(QWidget *parent = nullptr);
    // Defined out of line because m_f10WebWinCtrl is a unique_ptr to a type that is just forward
    // declared here, and deleting it needs the full type.
    ~QZAHMarketVC() override;

    // QZHKMarket returns this pointer from its makeAH service, so the page's logic adopts the same
    // object the widget works with instead of building a second one.
    QZAHMarketLogic *ahLogic() const { return m_logic; }
    QZTableGrid *tableGrid() const { return m_grid; }
    // Not inline like its neighbours: reading a QPointer casts from QObject, which needs the full
    // class.
    QZBMPSwithVC *bmpVC() const;
    QMenu *headerMenu() const { return m_headerMenu; }
    // The row menu of the last right click (null when it hit no row).
    QMenu *rightClickMenu() const { return m_rightClickMenu; }
    QZWebWindowCtr *f10WebWinCtrl() const { return m_f10WebWinCtrl.get(); }

    // The Hong Kong page's hooks.
    void viewDidAppear();
    // Reached from two places in QZHKMarket: the page going away, and another tab's view replacing
    // this one.
    void viewWillDisappear();

    void updateUI();
    void syncVisibleRows();
    // The row menu for a row (none past the rows).
    QMenu *setupRightClickMenu(qint64 row);
    void showF10Window();

    // ---- Grid data source ----------------------------------------------------------
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    // Column drags are accepted for whatever set of columns is offered, and nothing is written to
    // the mime data.
    std::optional<bool> writeColumnsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    std::optional<bool> canMoveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    bool implementsMoveColumns() const override { return true; }
    bool moveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    std::optional<bool> writeRowsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    // Rows may be picked up but not dropped: this refusal keeps the order the logic gives them.
    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return false; }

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
    void configGrid();
    void setupMenu();
    void setBmpShown(bool shown);

    QZAHMarketLogic *m_logic = nullptr;
    QZTableGrid *m_grid = nullptr;
    QPointer<QZBMPSwithVC> m_bmpVC;
    QMenu *m_headerMenu = nullptr;
    QPointer<QMenu> m_rightClickMenu;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;
    // Starts as an invalid QSize of -1 by -1, which equals no real widget size.
    QSize m_lastSize;
};
