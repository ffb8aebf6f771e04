#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZTradeTabViewDelegate.h"
#include "trade/cards/TradeVCDelegate.h"
#include "trade/page/QZTradePageLogic.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QSocketNotifier;
class QZBMPSwitchHandle;
class QZBMPSwithVC;
class QZHkTradeVC;
class QZSocketManager;
class QZTradeAccountStatus;
class QZTradeCardVC;
class QZTradeTabView;
class QZTradePwdVC;
class QZTradeVCDelegate;
class QZUsTradeVC;

namespace qz {
class USAccountOpening;
}

// The trade module's page: from top to bottom the band of the card names,
// the content area with the selected card, and the basic-quote strip for a
// member without Level-2 quotes. Behind the trade-password lock the pane
// lies over the content area alone. The page owns the cards in tab order
// (the Hong Kong card, the US card, the member's own) and their names in
// "dealTabCards", and hands its appearance to the card on screen. Main
// thread only.
class QZTradeVC : public QObject,
                  public loginTradeVCDelegate,
                  public TradeVCDelegate,
                  public QZTradeTabViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTabBandHeight = 30;
    static constexpr int kBMPBandHeight = 50;

    explicit QZTradeVC(QObject *parent = nullptr);
    ~QZTradeVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    QZTradeVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZTradeVCDelegate *delegate) { m_delegate = delegate; }
    // The connections the page's own requests use; the program's when null.
    void setSockets(QZSocketManager *sockets);

    // A stock goes to its card while unlocked; none refreshes the page (the tick).
    virtual void refreshJumpTradeData(const std::optional<QZStockItem> &stock);
    // Market type 0 the Hong Kong card, else the US one; "0" its order list,
    // anything else its condition orders.
    virtual void orderPushJumpTab(qint64 marketType, const QString &orderType);
    // The member opened the trade module.
    virtual void clickLoginTrade();

    // ---- Cards ----------------------------------------------------------------

    const QList<QZTradeCardVC *> &tradeVCArray() const { return m_tradeVCArray; }
    QZHkTradeVC *HKTradeVC() const;
    QZUsTradeVC *USATradeVC() const;
    const QStringList &tabCardsArray() const { return m_tabCardsArray; }
    qint64 curentIndex() const { return m_curentIndex; }
    QWidget *currentView() const { return m_currentView; }
    // The card strip; null for a member without a trading account.
    QZTradeTabView *tradeTabView() const;
    // The strip's report of a selected card.
    void tradeTabViewDidSelectIndex(qint64 index);
    void createDesignationModuleView(qint64 module, qint64 currentSelectCard) override;
    // The strip's reports of an added, closed or renamed card.
    void addCardTabView(const QStringList &cardsNameArray, qint64 didAddIndex);
    void removeTabView(const QStringList &cardsNameArray, qint64 didSelectIndex, qint64 didRemoveIndex);
    void changeCardTabView(const QStringList &cardsNameArray, qint64 didChangeIndex);
    void setHasAdsorb() override;
    bool hasAdsorb() const { return m_hasAdsorb; }

    // ---- Panel copy and paste ------------------------------------------------------

    // A "DealClipboardName" request: stores a copy or starts a paste.
    void pasteBoardAction(const QVariantMap &userInfo);
    // Re-creates the described panel in the card shown now.
    void createPasteContent(const QVariantList &control);
    void copyAddControlAction(int tag);
    void addSubVC(const QString &className, const QRectF &addViewRect, bool supportDrag,
                  qint64 marketType, bool isInitialize, const QZStockItem &stockItem,
                  qint64 panelStyle);
    // The "v" key: pastes the stored copy.
    void borderAtion();
    // The "c" and "v" keys of the trade module (the shortcut table's rows,
    // outside text fields): act only while the page shows and trading is
    // unlocked.
    virtual void copyPasteKey(QChar key);
    const qz::QZPanelClipboard &clipboard() const { return m_clipboard; }

    // ---- The lock --------------------------------------------------------------

    QZTradePwdVC *tradePwdVC() const;
    void passWordViewTanKuang();
    void passWordVCRemoveAction();
    void quitTradeLockAction();
    void exitTradeLockScreen();
    // The idle rule and the end of the session; nothing in the program calls them.
    void leaveTradeUITimeDetermineWhetherLock();
    void reqForExitDeal();

    // QZTradeTabViewDelegate
    void tradeTabView(QZTradeTabView *, qint64 didSelectIndex) override { tradeTabViewDidSelectIndex(didSelectIndex); }
    void addCardTabView(QZTradeTabView *, const QStringList &names, qint64 didAddIndex) override
    {
        addCardTabView(names, didAddIndex);
    }
    void removeTabView(QZTradeTabView *, const QStringList &names, qint64 didSelectIndex,
                       qint64 didRemoveIndex) override
    {
        removeTabView(names, didSelectIndex, didRemoveIndex);
    }
    void changeCardTabView(QZTradeTabView *, const QStringList &names, qint64 didChangeIndex) override
    {
        changeCardTabView(names, didChangeIndex);
    }

    // TradeVCDelegate
    void UnlockTheTransactionCallbackFunction() override;

    // loginTradeVCDelegate
    unsigned implementedCallbacks() const override { return kLoginPwdIsNotCorrect | kLoginPwdTimeout; }
    void loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg) override;
    void loginPwdTimeout(bool timedOut) override;

    QZTradePageLogic &pageLogic() { return m_pageLogic; }
    // The pane of a member without a trading account; null otherwise.
    QZTradeAccountStatus *openStatus() const;
    // The US account opening shown on the US tab until US trading is open.
    qz::USAccountOpening *usAccountOpening() const { return m_usAccountOpening; }
    QZBMPSwithVC *bmpSwithVC() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewDidLoad();
    void UpdateUI();
    void reloadUI();
    void buildTabBand();
    void selectTabCard(qint64 index);
    void addCardView(qint64 index);
    void removeContentBgView();
    void saveData();
    void changeBMPViewBottomConstant();
    void reloadJempData(const QZStockItem &stock);
    void exitTradeLockScreenReloadData();
    QZTradeCardVC *selectedCard() const;
    QZBMPSwitchHandle *bmpSwitchHandle();
    void placePane();
    void placeOpenStatus();

    qz::ScreenLifetime m_lifetime{this};
    QZTradePageLogic m_pageLogic;
    qz::QZPanelClipboard m_clipboard;
    QZTradeVCDelegate *m_delegate = nullptr;
    QZSocketManager *m_sockets = nullptr;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_tabBand;
    QPointer<QZTradeTabView> m_tradeTabView;
    QPointer<QWidget> m_contentBgView;
    QPointer<QWidget> m_BMPBgView;
    QPointer<QZBMPSwithVC> m_bmpSwithVC;
    QZBMPSwitchHandle *m_bmpSwitchHandle = nullptr;
    QPointer<QZTradePwdVC> m_tradePwdVC;
    QPointer<QZTradeAccountStatus> m_openStatus;
    qz::USAccountOpening *m_usAccountOpening = nullptr;
    QPointer<QWidget> m_openUSAView;
    QList<QZTradeCardVC *> m_tradeVCArray;
    QStringList m_tabCardsArray;
    QPointer<QWidget> m_currentView;
    qint64 m_curentIndex = 0;
    bool m_hasAdsorb = true;
    bool m_isOpenUSA = false;
    bool m_cardsBuilt = false;
};
