#pragma once

#include "shell/statusbar/IndexTicker.h"
#include "shell/statusbar/StatusBarEnvironment.h"
#include "shell/statusbar/StatusBarTradeState.h"
#include "uikit/views/DrawViewBgColor.h"

#include <QPointer>
#include <QString>

#include <array>

class ClockView;
class HqIndexSimpleDataListResponse;
class HqPublicQuerySimpleResponse;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QZSocketManager;
class QZTipsButton;
class stocksInterfaceJumpDelegate;

namespace qz {
class StatusBarTextButton;
}

// The main window's status bar: on the left the index ticker of one market
// at a time, polled on the window's tick, with a gear menu for the market
// and a click that opens the index; on the right the market clock, each
// market's trade status beside its flag, and the link-state icon with its tip.
class QZStatusBarView : public DrawViewBgColor
{
    Q_OBJECT

public:
    using LinkState = qz::StatusBarTradeState::LinkState;

    // sockets: where the requests leave and whose flags the link state
    // reads; the program's manager when null.
    explicit QZStatusBarView(QZSocketManager *sockets = nullptr, QWidget *parent = nullptr,
                             const qz::StatusBarEnvironment &environment = {});
    ~QZStatusBarView() override;

    // The icon and text for a local network state and the quote, platform and
    // quote-push connections' initialised flags.
    static LinkState linkStateFor(bool localNetConnected, bool hqInited, bool ptInited,
                                  bool hqPushInited)
    {
        return qz::StatusBarTradeState::linkStateFor(localNetConnected, hqInited, ptInited,
                                                     hqPushInited);
    }

    stocksInterfaceJumpDelegate *qzZMDDelegate() const { return m_qzZMDDelegate; }
    void setQzZMDDelegate(stocksInterfaceJumpDelegate *delegate) { m_qzZMDDelegate = delegate; }

    // The tick: while a member is signed in, the index and trade-status
    // requests.
    virtual void refreshHQData();
    // Recomputes the link state and shows it.
    virtual void serverNetworkLinks();

    void marketEntertainDiversions();
    void stockMarketOpenedInfo();
    // The answers, as the requests hand them over.
    void marketCallback(const HqIndexSimpleDataListResponse &answer);
    void stockMarketOpenCallback(const HqPublicQuerySimpleResponse &answer);

    // A reachability status of the local network (0, 1 or 2; others keep
    // the last state), then the link state.
    void localNetworkChangeHandle(int status);
    // The A-share pair shown or hidden again and the ticker menu rebuilt.
    void stockWhiteListQueryNotification();

    // The gear's menu (built when missing) and its actions.
    QMenu *popBtnMenu();
    void additem(QAction *item);
    void popCarouselStyleAction();
    // A click on a ticker button: tags 0 to 2 open that slot's index.
    void JumpOnMarketAction(int tag);

    bool localNetConnected() const { return m_trade.localNetConnected(); }
    void setLocalNetConnected(bool connected) { m_trade.setLocalNetConnected(connected); }
    QString linkText() const { return m_linkText; }
    // Which connections are down and since when, in place of the index
    // ticker; hidden while all are live.
    QLabel *staleLabel() const { return m_staleLabel; }
    QString linkImageName() const { return m_linkImageName; }

    const qz::IndexTicker &ticker() const { return m_ticker; }
    const qz::StatusBarTradeState &tradeState() const { return m_trade; }
    ClockView *clockView() const { return m_clockView; }
    QZTipsButton *tipsButton() const { return m_tipsButton; }
    QAction *tempItem() const { return m_tempItem; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpUI();
    void beginMonitorLocalNetState();
    void MarketPMD();
    void applyAStockVisibility();
    void netWorkTipView(const char *imageName, const QString &tipText);
    // The stale state onto the down text and the trade-status labels.
    void showStaleState();
    void showTradeStatus();
    // The ticker's state onto its widgets.
    void showTicker();
    void mouseEntered(int slot);
    void mouseExited();
    QLabel *makeLabel(const QString &objectName, const QString &text);
    QLabel *makeFlag(const QString &objectName, const char *imageName);
    QColor toneColor(qz::IndexTicker::Tone tone) const;
    void relayout();

    qz::StatusBarEnvironment m_env;
    QPointer<QZSocketManager> m_sockets;
    stocksInterfaceJumpDelegate *m_qzZMDDelegate = nullptr;
    qz::IndexTicker m_ticker;
    qz::StatusBarTradeState m_trade;

    std::array<QLabel *, 3> m_slotLabels{};
    std::array<qz::StatusBarTextButton *, 3> m_slotButtons{};
    QLabel *m_label4 = nullptr;
    qz::StatusBarTextButton *m_button3 = nullptr;
    QPushButton *m_gearButton = nullptr;
    QMenu *m_popBtnMenu = nullptr;
    QPointer<QAction> m_tempItem;

    QLabel *m_HKlabel = nullptr;
    QLabel *m_SHlabel = nullptr;
    QLabel *m_USLabel = nullptr;
    QLabel *m_hkFlag = nullptr;
    QLabel *m_chinaFlag = nullptr;
    QLabel *m_usFlag = nullptr;
    ClockView *m_clockView = nullptr;
    QLabel *m_clockIcon = nullptr;
    QLabel *m_staleLabel = nullptr;
    QZTipsButton *m_tipsButton = nullptr;
    QString m_linkImageName;
    QString m_linkText;
    QString m_linkPath;
};
