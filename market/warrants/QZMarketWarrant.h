#pragma once

#include "market/warrants/QZMarketWarrantLogic.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenu;
class QToolButton;
class QZDataTimeOutView;
class QZTableGrid;
class QZTableGridActionCell;
class QZTableGridCell;
class QZTableGridImageCell;
class QZWebWindowCtr;
class QZPopWindow;
class QZSearViewController;
class SearchView;

// The warrants and CBBCs of the detail page's underlying, the fourth tab of
// its information bar: a filter bar (call, put, bull and bear toggles, the
// maturity box and the underlying's name) over the live grid. What it shows
// and asks is QZMarketWarrantLogic's; the bar's refresh drives it through
// setModel. Appears and disappears with its tab.
class QZMarketWarrant : public QWidget,
                        public QZTableGridDataSource,
                        public QZTableGridDelegate,
                        public QZTableGridScrollViewDelegate,
                        public QZTableGrideHeaderViewDelegate,
                        public QZSearchFiledDelegate,
                        public QZSearVcDelegate,
                        public QZPopWindowDelegate
{
    Q_OBJECT

public:
    static constexpr int kFilterBarHeight = 30;
    static constexpr int kFixedItemWidth = 292;
    static constexpr int kSearchItemWidth = 390;
    static constexpr int kSearchPopWidth = 240;
    static constexpr int kSearchPopHeight = 225;

    // wantSearch: the stand-alone list with a search box (the detail page
    // passes true: the underlying fixed and shown by name).
    explicit QZMarketWarrant(bool wantSearch, const QZMarketWarrantServices &services = {}, QWidget *parent = nullptr);
    ~QZMarketWarrant() override;

    QZMarketWarrantLogic *logic() { return &m_logic; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    QZTableGrid *grid() const { return m_grid; }
    QAbstractButton *toggle(int index) const { return m_toggles.at(size_t(index)); }
    QToolButton *maturityBox() const { return m_maturity; }
    QLabel *stcokNameLabel() const { return m_stcokName; }
    QMenu *headerMenu() const { return m_headerMenu; }
    // Out of line: the menu is only declared here.
    QMenu *rightClickMenu() const;
    QZDataTimeOutView *dataTimeOutView() const { return m_dataTimeOutView; }

    void setModel(const QZStockItem &stock);
    void setHkMarketWarrantBlock(std::function<void(const QZStockItem &)> block)
    {
        m_logic.hkMarketWarrantBlock = std::move(block);
    }
    // The row menu of a right-click on the row (none off the rows), as shown.
    QMenu *setupRightClickMenuForRow(qint64 row);
    bool handleKey(int key);

    // Grid data source and delegates.
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    unsigned implementedNotifications() const override;
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    std::optional<qz::QZIndexSet> willSelectRowsAtIndexPath(QZTableGrid *grid, const qz::QZIndexSet &rows) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    void sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &oldDescriptors,
                                  qint64 column) override;
    void didClickGridColumn(QZTableGrid *grid, QZGridColumn *column) override;
    void gridTableScrollViewBeginScroll(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void validateMenu(QMenu *menu, QZGridColumn *column) override;

    // The search form's underlying box (none in the fixed form) and its results.
    SearchView *searchView() const { return m_searchView; }
    QWidget *searchFiledView() const { return m_searchFiledView; }
    QZPopWindow *popWindow() const;
    QZSearViewController *searchViewVc() const;
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilterBar();
    void applySkin();
    void rebuildColumns();
    void layoutViews();
    void syncVisibleRows();
    void showDataTimeOutView(bool shown);

    QZMarketWarrantLogic m_logic;
    qz::ScreenLifetime m_lifetime{this};
    QWidget *m_filterBar = nullptr;
    std::array<QAbstractButton *, 4> m_toggles{};
    QLabel *m_maturityLabel = nullptr;
    QToolButton *m_maturity = nullptr;
    QMenu *m_maturityMenu = nullptr;
    QLabel *m_stcokName = nullptr;
    QZTableGrid *m_grid = nullptr;
    qz::QZGridColumnList m_columns = std::make_shared<qz::QZGridColumnArray>();
    // Each column's data cell and its kind, found once per column set.
    struct ColumnCells
    {
        QZTableGridCell *cell = nullptr;
        QZTableGridActionCell *action = nullptr;
        QZTableGridImageCell *image = nullptr;
    };
    std::vector<ColumnCells> m_columnCells;
    QColor m_oddColor, m_evenColor; // the rows' backgrounds, read once a paint
    QMenu *m_headerMenu = nullptr;
    QPointer<QMenu> m_rightClickMenu;
    QZDataTimeOutView *m_dataTimeOutView = nullptr;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;

    void setUpSearchView();
    QZSearViewController *ensureSearchViewVc();
    void selectResultRow(int row);
    void pickUnderlying(const QZStockItem &stock);
    QWidget *m_searchFiledView = nullptr;
    SearchView *m_searchView = nullptr;
    QPointer<QZSearViewController> m_searchViewVc;
    QPointer<QZPopWindow> m_popWindow;
    std::optional<QZSearchStockData> m_enertItem;
    QString m_lastModelCode;
};
