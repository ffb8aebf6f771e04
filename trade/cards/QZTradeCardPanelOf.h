#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZTradeCardLogic.h"
#include "trade/cards/QZTradeCardPanel.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qz {

// Any panel widget as a card's panel, through the calls its kind offers: the
// identifier, the container's appear and disappear (or its screen
// lifetime), the re-queries of a refresh pass by their own names and the
// lock change (setIsLock:, loginSucess after an unlock), and the links the
// kind takes (setStockItem:, its orders tab). A child of the panel, it goes
// with it.
template <class Panel>
class TradeCardPanelOf : public QObject, public QZTradeCardPanel
{
public:
    explicit TradeCardPanelOf(Panel *panel) : QObject(panel), m_panel(panel) {}

    Panel *panel() const { return m_panel; }

    QWidget *panelView() override { return m_panel; }
    QString identifier() const override { return m_panel ? m_panel->identifier() : QString(); }
    void setIdentifier(const QString &identifier) override
    {
        if (m_panel)
            m_panel->setIdentifier(identifier);
    }
    void panelAppear() override
    {
        if (!m_panel)
            return;
        if constexpr (requires(Panel &p) { p.appear(); })
            m_panel->appear();
        else if constexpr (requires(Panel &p) { p.lifetime().appear(); })
            m_panel->lifetime().appear();
        fetchHoldings();
    }
    void panelDisappear() override
    {
        if (!m_panel)
            return;
        if constexpr (requires(Panel &p) { p.disappear(); })
            m_panel->disappear();
        else if constexpr (requires(Panel &p) { p.lifetime().disappear(); })
            m_panel->lifetime().disappear();
    }
    void reloadPanelData(unsigned a) override
    {
        if (!m_panel)
            return;
        Panel &p = *m_panel;
        using L = QZTradeCardLogic;
        if constexpr (requires { p.refreshAllStock(); })
            if (a & L::kRefreshAllStock)
                p.refreshAllStock();
        if constexpr (requires { p.refreshChartsData(); })
            if (a & L::kRefreshChartsData)
                p.refreshChartsData();
        if constexpr (requires { p.refreshQuoteData(); })
            if (a & L::kRefreshQuoteData)
                p.refreshQuoteData();
        if constexpr (requires { p.refreshData(); })
            if (a & L::kRefreshFunds)
                p.refreshData();
        if constexpr (requires { p.refreshAccountsListView(true); })
            if (a & L::kRefreshPositions)
                p.refreshAccountsListView(true);
        if constexpr (requires { p.refreshAccountsListHqDate(); })
            if (a & L::kRepricePositions)
                p.refreshAccountsListHqDate();
        if constexpr (requires { p.refreshOrderListVC(); })
            if (a & L::kRefreshOrderList)
                p.refreshOrderListVC();
        if constexpr (requires { p.condiOrderRefresh(); })
            if (a & L::kRefreshConditionOrders)
                p.condiOrderRefresh();
    }
    void lockStateChanged(bool unlocked) override
    {
        if (!m_panel)
            return;
        if constexpr (requires(Panel &p) { p.lockStateChanged(unlocked); })
            m_panel->lockStateChanged(unlocked);
        // Always YES, on a lock and on an unlock: it empties the rows, and
        // for the order lists it is also the gate their answers pass, so NO
        // would keep every list empty after an unlock.
        if constexpr (requires(Panel &p) { p.setIsLock(true); })
            m_panel->setIsLock(true);
        // The fund summary masks its values by the lock state on a refresh.
        if constexpr (requires(Panel &p) {
                          p.refreshData();
                          p.loginSucess();
                      })
            if (!unlocked)
                m_panel->refreshData();
        if constexpr (requires(Panel &p) { p.loginSucess(); })
            if (unlocked)
                m_panel->loginSucess();
        if (unlocked)
            fetchHoldings();
    }

    void showStock(const QZStockItem &stock) override
    {
        if constexpr (requires(Panel &p) { p.setStockItem(stock); })
            if (m_panel)
                m_panel->setStockItem(stock);
    }
    std::optional<Selection> selection() const override
    {
        if constexpr (requires(Panel &p) {
                          p.selectIndex();
                          p.stockItem();
                      })
            if (m_panel)
                return Selection{m_panel->selectIndex(), m_panel->stockItem()};
        return std::nullopt;
    }
    void showOrdersTab(qint64 tab) override
    {
        if constexpr (requires(Panel &p) {
                          p.setSelectedTab(tab);
                          p.refreshOrderListVC();
                      })
            if (m_panel) {
                m_panel->setSelectedTab(tab);
                m_panel->refreshOrderListVC();
            }
    }

private:
    // The positions ask for their holdings as soon as the card shows them
    // or trading unlocks, beside the fund summary, not at the next pass;
    // the list asks nothing while trading is locked.
    void fetchHoldings()
    {
        if constexpr (requires(Panel &p) { p.refreshAccountsListView(true); })
            if (m_panel)
                m_panel->refreshAccountsListView(true);
    }

    QPointer<Panel> m_panel;
};

} // namespace qz
