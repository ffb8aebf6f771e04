#pragma once

#include "session/records/QZStockItem.h"
#include "trade/fastdeal/QZFastDealLogic.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class DrawViewBgColor;
class QZBMPSwitchHandle;
class QZBuyAndSellTradeVC;
class QZFastAccountInfoVC;
class QZFastDealOrderVC;
class QZSocketManager;
class QZTradePwdVC;

class QZTradeAccountStatus;

// The fast-deal window's content for one market: from left to right the
// compact fund summary, the order ticket and the order tabs, covered by the
// trade-password pane while trading is locked, or the account-status pane
// in their place when the member may not trade the market. The main window
// keeps one for the whole run and calls viewDidAppear() and
// viewDidDisappear() as it shows and closes the window. Main thread only.
class QZFastDealVC : public QObject, public loginTradeVCDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kLockAction = "lockAction";
    static constexpr const char *kClinchaDealNotification = "ClinchaDealNotification";

    explicit QZFastDealVC(const std::optional<QZStockItem> &stock, QObject *parent = nullptr);
    ~QZFastDealVC() override;

    static QZFastDealVC *initWithStockItem(const std::optional<QZStockItem> &stock);

    // Made, and the content decided, on first read.
    virtual QWidget *view();
    bool isViewLoaded() const { return m_view != nullptr; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    QZFastDealLogic &logic() { return m_logic; }
    const std::optional<QZStockItem> &stockItem() const { return m_logic.stockItem(); }
    qint64 marketType() const { return m_logic.marketType(); }
    // The connections of the Level-2 switch; the program's when null.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // Another market tears the content down and decides it again.
    virtual void dealTypeChange(qint64 marketType);
    virtual void setStockItem(const QZStockItem &stock);
    // 0 buy, 1 sell.
    virtual void changeDealDirection(qint64 direction);
    // {stockItem, price, number, isBuyLev, isClickPrice}: an order-book click;
    // dropped while trading is locked.
    virtual void convenientlyTradeClick(const QVariantMap &info);
    // Locks trading for every screen and covers the content with the pane.
    virtual void passWordViewTanKuang();

    virtual void viewDidAppear();
    virtual void viewDidDisappear();

    // The pieces, null while not built.
    QZFastAccountInfoVC *fastInfoVC() const;
    QZBuyAndSellTradeVC *dealVC() const;
    QZFastDealOrderVC *fastOrderVC() const;
    QZTradePwdVC *tradePwdVC() const;
    QWidget *openStatus() const;
    DrawViewBgColor *line() const;
    DrawViewBgColor *line1() const;

    // loginTradeVCDelegate
    unsigned implementedCallbacks() const override { return kLoginPwdIsNotCorrect | kLoginPwdTimeout; }
    void loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg) override;
    void loginPwdTimeout(bool timedOut) override;

    // The ticket's reports (BuyOrSellTradeViewDelegate, answered by a
    // member object: both protocols name their mask alike).
    void comboBoxEditVC(void *ticket, const QZStockItem &stockItem);
    void dealOrderDealVC(void *ticket, qint64 conditionOrderReloadUISize, qint64 currentSelectType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TicketDelegate;

    void viewDidLoad();
    void openAStatus();
    void initUI(qint64 marketType);
    void tearDown();
    void refreshDate();
    void passWordViewAction();
    void lockNow();
    void addPane();
    void removePane();
    void layoutContent();
    QZBMPSwitchHandle *bmpSwitchHandle();

    QZFastDealLogic m_logic;
    qz::ScreenLifetime m_lifetime{this};
    QZSocketManager *m_sockets = nullptr;
    QPointer<QWidget> m_view;
    QPointer<QZFastAccountInfoVC> m_fastInfoVC;
    QPointer<QZBuyAndSellTradeVC> m_dealVC;
    QPointer<QZFastDealOrderVC> m_fastOrderVC;
    QPointer<DrawViewBgColor> m_line;
    QPointer<DrawViewBgColor> m_line1;
    QPointer<QZTradePwdVC> m_tradePwdVC;
    // The account-status pane, for a member the market has no account for.
    QPointer<QZTradeAccountStatus> m_openStatus;
    QZBMPSwitchHandle *m_bmpSwitchHandle = nullptr;
    std::unique_ptr<TicketDelegate> m_ticketDelegate;
};
