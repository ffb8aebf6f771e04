#pragma once

#include "trade/condorders/QZCondOrderListLogic.h"
#include "trade/orders/QZTradeListGridView.h"
#include "trade/ticket/TradeModVCDelegate.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <functional>
#include <memory>

class QMenu;
class QWidget;
class QZTableGrid;
class QZTradModOrdeWindow;
class QZTradeModVC;
class QZTradeListMessagePrompts;
class QZTradeListPrompts;
class QZSocketManager;

// The condition-order list of one market: the orders with their states and
// trigger texts in a grid, and per row modify (the modify window with the
// condition-order form), pause or restart, delete, trade and "查看报价". It
// asks only when its host refreshes it and after a successful pause,
// restart or delete. What the list does is QZCondOrderListLogic's.
class QZCondiOrderListVC : public QObject,
                           public QZTableGridDataSource,
                           public QZTableGridDelegate,
                           public QZTableGridScrollViewDelegate,
                           public TradeModVCDelegate
{
    Q_OBJECT

public:
    // prompts: the alerts (the kit's alert windows unless given; not owned).
    QZCondiOrderListVC(qint64 marketType, bool isFastDeal, const QVariantList &colmnArray,
                       QObject *parent = nullptr, QZSocketManager *sockets = nullptr,
                       QZTradeListPrompts *prompts = nullptr);
    ~QZCondiOrderListVC() override;

    static QZCondiOrderListVC *initWithMarketType(qint64 marketType, bool isFastDeal,
                                                  const QVariantList &colmnArray,
                                                  QObject *parent = nullptr);

    // Made on first read.
    QWidget *view();
    QZTableGrid *tableGrid();
    QZCondOrderListLogic &logic() { return *m_logic; }
    qint64 marketType() const { return m_logic->marketType(); }
    bool isFastDeal() const { return m_isFast; }

    void refreshCondiOrder()
    {
        ++m_refreshCount;
        m_logic->refreshCondiOrder();
    }
    // Empties the rows; the flag is not kept.
    void setIsLock(bool isLock)
    {
        ++m_lockCount;
        m_logic->setIsLock(isLock);
    }
    // How often the host asked each.
    int refreshCount() const { return m_refreshCount; }
    int lockCount() const { return m_lockCount; }
    void setCondOrderBlock(std::function<void(QZCondiOrderListVC *)> block) { m_condOrderBlock = std::move(block); }
    // The columns as they stand.
    QVariantList columnConfiguration() const;

    // Row actions.
    void modifyOrderAction(int row);
    void pauseOrderAction(int row) { m_logic->pauseOrderAction(row); }
    void delOrderAction(int row) { m_logic->delOrderAction(row); }
    QMenu *rowMenu(int row);
    int selectRow() const { return m_selectRow; }
    QZTradModOrdeWindow *modOrderWindow() const { return m_modWindow.get(); }
    QZTradeModVC *tradeModVc() const { return m_modPane; }
    const qz::tradelist::TipPopup &tip() const { return m_tip; }

    // QZTableGridDataSource
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    std::shared_ptr<QZTableGridCell> dataCellForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    // QZTableGridDelegate
    unsigned implementedNotifications() const override { return DidChangeSelection; }
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void didMouseClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    std::optional<bool> shouldEditColumn(QZTableGrid *, qint64, qint64) override { return false; }
    // QZTableGridScrollViewDelegate
    void gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *) override { m_tip.close(); }
    void gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *) override {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    void postRow(int dire);

    QZCondOrderListLogic *m_logic = nullptr;
    std::unique_ptr<QZTradeListMessagePrompts> m_ownPrompts;
    bool m_isFast;
    QVariantList m_colmnArray;
    QPointer<QWidget> m_view;
    // Both go with the view, which a host may delete before the list.
    QPointer<QZTableGrid> m_grid;
    qz::QZGridColumnList m_columns;
    int m_selectRow = 0;
    qz::tradelist::TipPopup m_tip;
    std::unique_ptr<QZTradModOrdeWindow> m_modWindow;
    QZTradeModVC *m_modPane = nullptr;
    QPointer<QMenu> m_menu;
    QList<QZTradeListGrid::CodeRow> m_stockCodeArray;
    std::function<void(QZCondiOrderListVC *)> m_condOrderBlock;
    int m_refreshCount = 0;
    int m_lockCount = 0;
};
