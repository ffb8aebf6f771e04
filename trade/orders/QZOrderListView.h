/*
 * Puts an order grid and a deal grid in one widget that is itself their data source, mouse and
 * selection delegate, and scroll delegate. Account, lock, refresh and cancel calls pass straight
 * to m_logic, which also holds the market; the view keeps the columns, selected rows, tip, menu
 * and modify window. A successful modification comes back through TradeModVCDelegate and asks the
 * logic for the data again. The security code table arrives later than the view, so code that uses
 * it has to cope with an empty list.
 */
#pragma once

#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZTradeListGridView.h"
#include "trade/ticket/TradeModVCDelegate.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QZOrderListRequests;
class QZTableGrid;
class QZTradModOrdeWindow;
class QZTradeModVC;
class QZTradeListMessagePrompts;

// Today's orders and deals of one market: the filter bar with cancel-all,
// the order grid above the deal grid. It lays out, paints and forwards; the
// lists, groups and cancels are QZOrderListLogic's.
class QZOrderListView : public QWidget,
                        public QZTableGridDataSource,
                        public QZTableGridDelegate,
                        public QZTableGridScrollViewDelegate,
                        public TradeModVCDelegate
{
    Q_OBJECT

public:
    // prompts: the alerts (message boxes unless given; not owned).
    QZOrderListView(qint64 markType, double screenBtnFontSize, bool isFastTrade,
                    const QVariantList &colmnArray, QWidget *parent = nullptr,
                    QZTradeListPrompts *prompts = nullptr);
    // m_ownPrompts and m_modWindow are unique_ptrs to types only forward-declared here, and
    // deleting them needs the complete types. The destructor therefore has to be defined where
    // those headers are included, not inline.
    ~QZOrderListView() override;

    QZOrderListLogic *logic() const { return m_logic; }
    QZOrderListRequests *requests() const { return m_requests; }
    QZTableGrid *orderTableGrid() const { return m_orderGrid; }
    // The const reference lets callers use isVisible() and window(); show() and close() are not
    // const and stay with the view.
    const qz::tradelist::TipPopup &tip() const { return m_tip; }
    QZTableGrid *transactionTableGrid() const { return m_dealGrid; }
    // Read from the logic each time; the view has no copy of the market that could fall out of
    // step.
    qint64 markType() const { return m_logic->markType(); }
    bool isFastTrade() const { return m_isFastTrade; }

    void setMarkType(qint64 markType);
    void setAccount(const QString &account) { m_logic->setAccount(account); }
    void setIsLock(bool isLock) { m_logic->setIsLock(isLock); }
    void refreshOrderListView() { m_logic->requestData(); }
    void closeAmendOrderWindow();
    // Holds one block: a second call replaces the first, and an empty function clears it.
    void setOrderBlock(std::function<void(QZOrderListView *)> block) { m_orderBlock = std::move(block); }
    // The columns as they stand, [orders, deals].
    QVariantList columnConfiguration() const;

    // The row actions.
    void changeSingleAction(int row);
    void chilckAction(int row) { m_logic->chilckAction(row); }
    void allCancellBtnAnmation() { m_logic->allCancel(); }
    // Null while there is no modify window. The view keeps ownership, so the pointer must not be
    // deleted or kept beyond the window's life.
    QZTradModOrdeWindow *modOrderWindow() const { return m_modWindow.get(); }
    QZTradeModVC *tradeModVc() const { return m_modPane; }
    // The order or deal menu of a row (null outside the rows).
    QMenu *rowMenu(bool deals, int row);
    int selectRow() const { return m_selectRow; }
    int selectRow1() const { return m_selectRow1; }

    // QZTableGridDataSource
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    // Column comes before row in the cell callbacks. Both are qint64, so swapped arguments would
    // still compile.
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    std::shared_ptr<QZTableGridCell> dataCellForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    // QZTableGridDelegate
    unsigned implementedNotifications() const override { return DidChangeSelection; }
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void didMouseClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    // An optional holding false is a definite no for each cell, unlike an empty optional, which
    // gives no answer.
    std::optional<bool> shouldEditColumn(QZTableGrid *, qint64, qint64) override { return false; }
    // QZTableGridScrollViewDelegate
    void gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *) override { m_tip.close(); }
    // The end of a scroll does not bring back the tip that its beginning closed.
    void gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *) override {}
    // TradeModVCDelegate
    void tradeModViewChangeOrderSucess() override { refreshOrderListView(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The modify window's close takes its Esc entry off the stack.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBar(double fontSize);
    void applyFilterButtons();
    void layoutGrids();
    const OrderVo *rowOf(bool deals, int row) const;
    void postRow(bool deals, int dire);

    // Members are initialised in the order declared here, whatever order the constructor lists, so
    // the initialiser of m_logic may use m_requests and m_ownPrompts but not the other way round.
    QZOrderListRequests *m_requests;
    std::unique_ptr<QZTradeListMessagePrompts> m_ownPrompts;
    QZOrderListLogic *m_logic;
    bool m_isFastTrade;
    QWidget *m_bar = nullptr;
    QList<QPushButton *> m_filterButtons;
    QPushButton *m_allCancelButton = nullptr;
    QZTableGrid *m_orderGrid = nullptr;
    QZTableGrid *m_dealGrid = nullptr;
    qz::QZGridColumnList m_orderColumns;
    qz::QZGridColumnList m_dealColumns;
    // Rows count from 0, so -1 stands for no row and must be ruled out before indexing.
    int m_selectRow = -1;
    int m_selectRow1 = -1;
    qz::tradelist::TipPopup m_tip;
    std::unique_ptr<QZTradModOrdeWindow> m_modWindow;
    QZTradeModVC *m_modPane = nullptr;
    QMenu *m_menu = nullptr;
    // The code table, empty until its background read ends.
    QList<QZTradeListGrid::CodeRow> m_stockCodeArray;
    std::function<void(QZOrderListView *)> m_orderBlock;
};
