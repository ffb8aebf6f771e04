/*
 * Declares a panel that its holder drives through setters and whose inner lists it can reach
 * through accessors. Objects come only from the static factory, as the constructor is private. The
 * tab index m_tab selects the list that receives a call, and it follows the tab strip through the
 * delegate method.
 */
#pragma once

#include "uikit/views/QZTabViewDelegate.h"

#include <QVariantList>
#include <QWidget>

#include <functional>

class QMenu;
class QToolButton;
class QZCondiOrderListVC;
class QZHistoryOrderListVC;
class QZOrderListView;
class QZTabView;

// The orders panel of a market: tabs "今日订单", "条件单" and "交易历史"
// over the list of the selected tab. It hands the holder's refresh, market
// and lock calls to the shown list and reports clicks through one callback.
class QZOrderListVC : public QWidget, public QZTabViewDelegate
{
    Q_OBJECT

public:
    static QZOrderListVC *createOrderInfoVCWithMarketType(qint64 marketType, bool isFastDeal,
                                                          const QVariantList &colmnArray);

    qint64 markType() const { return m_markType; }
    // Set in the constructor only, so this is the configuration handed in and not a reading of the
    // grids' present columns.
    const QVariantList &colmnArray() const { return m_columns; }
    QZTabView *tabMenu() const { return m_tabMenu; }
    QZOrderListView *orderListView() const { return m_orderListView; }
    QZHistoryOrderListVC *historyOrderList() const { return m_historyOrderList; }
    QZCondiOrderListVC *condiOrderList() const { return m_condiOrderList; }
    qint64 selectedTab() const { return m_tab; }
    void setSelectedTab(qint64 tab);

    void setIsShowDelBtn(bool show);
    // There is one callback; a later call replaces the earlier one.
    void setOrderVCBlock(std::function<void(QZOrderListVC *)> block) { m_block = std::move(block); }
    void refreshOrderListVC();
    void condiOrderRefresh();
    void setMarkType(qint64 markType);
    void setIsLock(bool isLock);
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    void removeSelfAction();
    // The strip's copy and paste menu.
    QMenu *clipboardMenu();

    // QZTabViewDelegate
    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QZOrderListVC(qint64 marketType, bool isFastDeal, const QVariantList &colmnArray);
    void showTab();
    void postClipboard(int tag);

    qint64 m_markType;
    // Read only by condiOrderRefresh(), which does nothing when it is set.
    bool m_isFast;
    QVariantList m_columns;
    // 0 is today's orders, 1 the condition orders, 2 the history. The numbers must match the order
    // of the titles given to the tab strip.
    qint64 m_tab = 0;
    QString m_identifier;
    QZTabView *m_tabMenu = nullptr;
    QToolButton *m_delBtn = nullptr;
    QZOrderListView *m_orderListView = nullptr;
    QZCondiOrderListVC *m_condiOrderList = nullptr;
    QZHistoryOrderListVC *m_historyOrderList = nullptr;
    // Null until clipboardMenu() is first called, then kept as a child of the panel.
    QMenu *m_clipboardMenu = nullptr;
    std::function<void(QZOrderListVC *)> m_block;
};
