#pragma once

#include "uikit/views/QZTabViewDelegate.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

class DrawViewBgColor;
class QZAccountsListView;
class QZCondiOrderListVC;
class QZOrderListView;
class QZTabView;

// The fast-deal window's order tabs for one market: positions, today's
// orders and the condition orders under a three-tab strip, one shown at a
// time. The chosen tab and the three grids' columns are kept per market in
// the member's preferences. Main thread only.
class QZFastDealOrderVC : public QWidget, public QZTabViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTopHeight = 24;
    static constexpr int kTabWidth = 200;
    static constexpr const char *kHKTabKey = "QZHKFastTradeTabSelKey";
    static constexpr const char *kUSTabKey = "QZUSFastTradeTabSelKey";
    static constexpr const char *kHKColumnKey = "QZHKFastDealColWidKey";
    static constexpr const char *kUSColumnKey = "QZUSFastDealColWidKey";

    explicit QZFastDealOrderVC(qint64 marketType, QWidget *parent = nullptr);
    ~QZFastDealOrderVC() override;

    static QZFastDealOrderVC *creatFastDealOrderMarketType(qint64 marketType, QWidget *parent = nullptr);

    // Market 2 has the US keys, every other the Hong Kong ones.
    static QString tabKey(qint64 marketType);
    static QString columnKey(qint64 marketType);
    // The stored column value after a save: the three lists over the stored
    // ones, an empty list keeping its stored entry; all three when nothing
    // usable is stored.
    static QVariantList mergedColumns(const QVariantList &stored, const QVariantList &positions,
                                      const QVariantList &orders, const QVariantList &condiOrders);

    // Re-prices the positions, then reloads the shown tab.
    void refreshFastOrderListVC();
    // Empties the shown tab's panel; the others keep their rows.
    void removeFastOrderListDate();
    // Saves the columns and closes the amend windows: the window is closing
    // or the tabs are going.
    void viewWillDisappear();

    // QZTabViewDelegate
    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

    qint64 marketType() const { return m_marketType; }
    qint64 currentIndex() const { return m_currentIndex; }
    QWidget *topView() const { return m_topView; }
    QWidget *currentView() const { return m_currentView; }
    DrawViewBgColor *line() const { return m_line; }
    QWidget *contentBgVC() const { return m_contentBgVC; }
    QZTabView *tabMenu() const { return m_tabMenu; }
    QZAccountsListView *accountView() const { return m_accountView; }
    QZOrderListView *orderListView() const { return m_orderListView; }
    QZCondiOrderListVC *condiOrderListVC() const { return m_condiOrderListVC; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void viewDidLoad();
    QWidget *panelOf(qint64 index) const;
    void placePanel();

    qint64 m_marketType;
    qint64 m_currentIndex = 0;
    QWidget *m_topView = nullptr;
    QWidget *m_currentView = nullptr;
    DrawViewBgColor *m_line = nullptr;
    QPointer<QWidget> m_contentBgVC;
    QZTabView *m_tabMenu = nullptr;
    QZAccountsListView *m_accountView = nullptr;
    QZOrderListView *m_orderListView = nullptr;
    QZCondiOrderListVC *m_condiOrderListVC = nullptr;
};
