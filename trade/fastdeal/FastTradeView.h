#pragma once

#include "session/records/QZStockItem.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTabViewDelegate.h"

#include <QPointer>
#include <QSize>

#include <memory>

class QPushButton;
class QZAccountInfoVC;
class QZAccountsListView;
class QZBaseView;
class QZBMPSwitchHandle;
class QZBuyAndSellTradeVC;
class QZHistoryOrderListVC;
class QZOrderListView;
class QZSocketManager;
class QZTabView;
class QZTradePageLogic;
class QZTradePwdVC;

namespace qz {
class ModulePlaceholderPanel;
}

// A self-contained trading view of one security: the fund summary across the
// top, the positions, today's orders and history under a tab band, the
// ticket in a column at the trailing edge, and the trade-password pane over
// everything while trading is locked. What it shows is decided once, at
// construction; a new state needs a new view. Nothing in the program makes
// one: a container that wants it creates, places and sizes it. Main thread
// only.
class FastTradeView : public DrawViewBgColor, public loginTradeVCDelegate, public QZTabViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTicketColumn = 190;
    static constexpr int kTicketWidth = 189;
    static constexpr int kTicketHeight = 275;
    static constexpr int kFundHeight = 80;
    static constexpr int kTabBandHeight = 24;
    static constexpr const char *kLockedImage = "QZCommon_locktrade";
    static constexpr const char *kUnlockedImage = "QZCommon_locktrade_open";

    enum class State { NoAccount, HongKong, US, USOpening };

    // sockets: the Level-2 switch's; the program's when null.
    explicit FastTradeView(const QZStockItem &item, QWidget *parent = nullptr,
                           QZSocketManager *sockets = nullptr);
    ~FastTradeView() override;

    static FastTradeView *initWithStockItem(const QZStockItem &item, QWidget *parent = nullptr);

    // The state of a member's account status and US status for a data type.
    static State stateFor(const QString &status, const QString &usStockStatus, const QString &dataType);
    // The code box's text: Hong Kong cuts ".HK", ".hk", ".SH" and ".SZ", one after another.
    static QString codeBoxText(const QString &code, qint64 marketType);

    State state() const { return m_state; }
    qint64 marketType() const { return m_marketType; }
    const QZStockItem &item() const { return m_item; }
    bool isFirstReq() const { return m_isFirstReq; }
    qint64 selectedIndex() const { return m_selectedIndex; }
    qint64 index() const { return m_index; }
    // The lock indicator's image: kLockedImage or kUnlockedImage, none before either.
    const QString &lockImageName() const { return m_lockImageName; }

    QZAccountInfoVC *accountInfoVC() const { return m_accountInfoVC; }
    QZAccountsListView *accountView() const { return m_accountView; }
    QZOrderListView *orderView() const { return m_orderView; }
    QZHistoryOrderListVC *historyListVC() const { return m_historyListVC; }
    QZBuyAndSellTradeVC *qzBuyAndSellTradeVC() const { return m_ticket; }
    QZTradePwdVC *tradePwdVC() const;
    QZTabView *tabMenu() const { return m_tabMenu; }
    QWidget *contentBgView() const { return m_contentBgView; }
    QWidget *openStatus() const;
    QWidget *USAView() const;
    // The pane views this view holds now (one at most).
    int paneCount() const;
    // How often the full view was laid out.
    int layoutCount() const { return m_layoutCount; }

    // Takes a new stock; nothing in the program calls it.
    void refreshStockItem(const QZStockItem &item);
    // The idle rule: 301 s or more since "leaveTimeNode", or none, locks.
    void isLeaveFiveMinutes();
    // "DoubleFactors": the trade lock.
    void lockScreenTrade();
    // Ends the trading session as the trading page does; nothing calls it.
    void reqForExitDeal();

    // The ticket took a new stock: while unlocked, the buy side with it.
    void comboBoxEditVC(void *ticket, const QZStockItem &stockItem);

    // loginTradeVCDelegate
    unsigned implementedCallbacks() const override { return kLoginPwdIsNotCorrect | kLoginPwdTimeout; }
    void loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg) override;
    void loginPwdTimeout(bool timedOut) override;

    // QZTabViewDelegate
    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

    QZBMPSwitchHandle *bmpSwitchHandle();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TicketDelegate;

    void hasBeenOpenedHK(const QZStockItem &item);
    void loadUserAssetView();
    void initUI();
    void loadBuyAndSellVC();
    void layoutUI();
    QWidget *currentContentView();
    void isChangeBtnState(const QZStockItem &item);
    void refreshFormData();
    void showStockInTicket();
    void addParisFous();
    void isLockAction();
    void passWordViewTanKuang();
    void removePane();
    void openUSATrade();
    void bmpSwithSuccess();

    QZStockItem m_item;
    QZSocketManager *m_sockets;
    State m_state = State::HongKong;
    QSize m_currentSize;
    qint64 m_selectedIndex = 0;
    qint64 m_index = 0;
    bool m_isFirstReq = true;
    qint64 m_marketType = 0;
    QString m_lockImageName;
    int m_layoutCount = 0;
    bool m_observesDoubleFactors = false;

    QZTabView *m_tabMenu = nullptr;
    QZBaseView *m_tabBgView = nullptr;
    DrawViewBgColor *m_topRule = nullptr;
    DrawViewBgColor *m_bottomRule = nullptr;
    DrawViewBgColor *m_columnRule = nullptr;
    QWidget *m_contentBgView = nullptr;
    QZAccountInfoVC *m_accountInfoVC = nullptr;
    QZOrderListView *m_orderView = nullptr;
    QZAccountsListView *m_accountView = nullptr;
    QZHistoryOrderListVC *m_historyListVC = nullptr;
    QZBuyAndSellTradeVC *m_ticket = nullptr;
    QPointer<QZTradePwdVC> m_tradePwdVC;
    // Stand-ins of the account-status pane and the US-opening view until
    // they are built.
    QPointer<qz::ModulePlaceholderPanel> m_openStatus;
    QPointer<QWidget> m_USAView;
    QZBMPSwitchHandle *m_bmpSwitchHandle = nullptr;
    QZTradePageLogic *m_exitDeal = nullptr;
    std::unique_ptr<TicketDelegate> m_ticketDelegate;
};
