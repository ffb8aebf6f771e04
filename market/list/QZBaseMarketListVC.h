#pragma once

#include "market/list/QZBaseMarketListLogic.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridGeometry.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"

#include <QMenu>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QZTableGrid;
class QZWebWindowCtr;

// The widget of a live quote list: one grid and, for members without
// Level-2, the basic-quote bar above it. It hands the grid's questions and
// reports to its logic and carries out what the logic signals; it paints
// nothing of its own.
class QZBaseMarketListVC : public QWidget,
                           public QZTableGridDataSource,
                           public QZTableGridDelegate,
                           public QZTableGridScrollViewDelegate,
                           public QZTableGrideHeaderViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kBmpBarHeight = 50;

    // Takes the logic (a base one when null).
    explicit QZBaseMarketListVC(QZBaseMarketListLogic *logic = nullptr, QWidget *parent = nullptr);
    ~QZBaseMarketListVC() override;

    QZBaseMarketListLogic *logic() const { return m_logic; }
    QZTableGrid *tableGrid() const { return m_grid; }
    // Made on first use.
    QZBMPSwithVC *bmpVC();
    bool bmpShown() const { return m_bmpShown; }
    void setBmpShown(bool shown);
    QMenu *headerMenu() const { return m_headerMenu; }
    // The last row context menu, rebuilt on every right click.
    QMenu *rightClickMenu() const { return m_rightClickMenu; }

    // The module switcher's hooks.
    virtual void viewDidAppear();
    virtual void viewWillDisappear();

    void updateUI();
    // After the rows' values changed in place: the visible cells whose text,
    // colour, marks or blink differ from what was painted are drawn again,
    // the rest keep their pixels. Anything else (the row count, the columns
    // or their widths) redraws the whole visible part.
    void redrawChangedCells();
    // The grid's visible rows, handed to the logic.
    void syncVisibleRows();
    // Builds the row menu for the row (NotFound or past the rows: none).
    QMenu *setupRightClickMenu(qint64 row);
    void showF10Window();

    // ---- Grid data source ----------------------------------------------------------
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor blinkBgColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    void tableGridWillDrawRow(QZTableGrid *grid, qint64 row) override;
    std::optional<bool> writeColumnsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    std::optional<bool> canMoveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    bool implementsMoveColumns() const override { return true; }
    bool moveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    std::optional<bool> writeRowsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override { return true; }
    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
    std::optional<bool> moveRows(QZTableGrid *grid, const qz::QZIndexSet &rows, qint64 toIndex) override;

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
    // Whether the key (F10, Return) was a row action.
    bool handleKey(int key);

private:
    void configGrid();
    void setupMenu();

    // What each visible cell was last painted with, by row then column.
    struct PaintedCell
    {
        bool painted = false;
        QString text;
        QColor textColor;
        QString isRealTime;
        QString warningSign;
        QColor blink;
    };
    PaintedCell *paintedCell(qint64 column, qint64 row);
    void pruneOutOfView();
    // The columns (and widths) the cells were painted in.
    std::vector<std::pair<const QZGridColumn *, double>> currentLayout() const;
    std::map<qint64, std::vector<PaintedCell>> m_painted;
    // The entry of the row asked for last; null after rows were dropped.
    std::vector<PaintedCell> *m_paintedRowCells = nullptr;
    qint64 m_paintedRowKey = 0;
    // The paint under way: its region (view coordinates) and geometry. A
    // cell only partly inside it keeps older pixels, so it is not recorded.
    QRegion m_paintRegion;
    std::optional<QRect> m_paintRect; // the region when it is one rectangle
    bool m_paintCoversView = false;   // the region holds the whole visible part
    std::optional<qz::QZTableGridGeometry> m_paintGeometry;
    bool paintsWholeCell(qint64 column, qint64 row) const;
    // A paint of the whole view: whether each column's and the last row's
    // extent meets the view, found once per paint (a cell shows when both do).
    mutable std::vector<signed char> m_columnShows;
    mutable qint64 m_shownRowKey = -1;
    mutable bool m_shownRowMeets = false;
    std::vector<std::pair<const QZGridColumn *, double>> m_paintedLayout;

    QZBaseMarketListLogic *m_logic = nullptr;
    QZTableGrid *m_grid = nullptr;
    QPointer<QZBMPSwithVC> m_bmpVC;
    bool m_bmpShown = false;
    QMenu *m_headerMenu = nullptr;
    QPointer<QMenu> m_rightClickMenu;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;
};
