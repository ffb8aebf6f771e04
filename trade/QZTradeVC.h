#pragma once

#include "session/records/QZStockItem.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QZBuyAndSellTradeVC;
class QZTradePwdVC;
class QZTradeVCDelegate;
class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The trade module's page with its Hong Kong and US cards. Until the cards
// land, the unlocked page holds a Hong Kong ticket in layout one and a US
// ticket in layout two side by side, shown and hidden with the page; while
// trading is locked the trade-password pane lies over it.
class QZTradeVC : public QObject, public loginTradeVCDelegate
{
    Q_OBJECT

public:
    explicit QZTradeVC(QObject *parent = nullptr);
    ~QZTradeVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    QZTradeVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZTradeVCDelegate *delegate) { m_delegate = delegate; }

    // A stock loads it into the cards; none refreshes the page (the tick).
    virtual void refreshJumpTradeData(const std::optional<QZStockItem> &stock) { (void)stock; }
    // Market type 0 the Hong Kong card, else the US one; "0" its order list,
    // anything else its condition orders.
    virtual void orderPushJumpTab(qint64 marketType, const QString &orderType)
    {
        (void)marketType;
        (void)orderType;
    }
    // Brings the page up to date for the trading lock.
    virtual void clickLoginTrade() { updateTradeLock(); }

    // The unlock pane while trading is locked and the page shown, else null.
    QZTradePwdVC *tradePwdVC() const;
    // The page's tickets once trading was unlocked, else null.
    QZBuyAndSellTradeVC *hkTicket() const;
    QZBuyAndSellTradeVC *usTicket() const;


    // loginTradeVCDelegate
    unsigned implementedCallbacks() const override { return kLoginPwdIsNotCorrect; }
    void loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lays the pane over the page while the account is locked, removes it
    // once unlocked.
    void updateTradeLock();
    void removeTradePwdVC();
    void showTickets();
    void hideTickets();
    void placeTickets();

    qz::ScreenLifetime m_lifetime{this};
    QZTradeVCDelegate *m_delegate = nullptr;
    QPointer<qz::ModulePlaceholderPanel> m_view;
    QPointer<QZTradePwdVC> m_tradePwdVC;
    QPointer<QWidget> m_ticketArea;
    QPointer<QZBuyAndSellTradeVC> m_hkTicket;
    QPointer<QZBuyAndSellTradeVC> m_usTicket;
    // Resizes a ticket that switched its layout.
    class TicketHost;
    std::unique_ptr<TicketHost> m_ticketHost;
};
