#pragma once

#include "quote/floating/QZAppMiniLogic.h"
#include "quote/floating/QZAppMiniMouseHoverVC.h"
#include "quote/floating/QZAppMiniPellucidityVC.h"
#include "quote/floating/QZAppMiniWindow.h"
#include "quote/floating/QZMiniZXVC.h"
#include "quote/floating/QZCycleModel.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractButton;
class QPushButton;
class QToolButton;
class QWidget;
class QZCycleView;
class QZSocketManager;

// The mini window's content: one rolling quote line of the watchlist with
// its buttons (back to the main window, list window, close, play/pause,
// transparency, the refresh of BMP mode, buy, sell) and its three pop-ups
// (transparency, chart, watchlist). The lists and queries are its logic's.
class QZAppMiniVC : public QObject
{
    Q_OBJECT

public:
    static constexpr int kViewWidth = 344;
    static constexpr int kViewHeight = 35;

    explicit QZAppMiniVC(QObject *parent = nullptr);
    ~QZAppMiniVC() override;

    // Made and loaded on first call.
    virtual QWidget *view();

    // Rebuilds the rolling list for the time of day and asks its quotes.
    virtual void queryCurrentTimeAndUpdateData();
    // The tick refresh of the stock shown.
    virtual void threeSecondsRefresh();
    // Starts the ticker; the window has just opened.
    virtual void setupTimer();
    // Pauses the ticker and stores the window's place.
    virtual void closeWindowAction();
    // Closes the transparency pop-up.
    virtual void closePellucidityWindow();

    // What the shell gives: the list window, and whether the main window is
    // on screen (buy and sell bring it back when not).
    void setListWinAction(std::function<void()> action) { m_listWinAction = std::move(action); }
    void setMainWindowVisible(std::function<bool()> visible) { m_mainWindowVisible = std::move(visible); }
    // Tests: the connections the queries leave on.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    void setSubscriptions(qz::PushSubscriptionService *subscriptions) { m_subscriptions = subscriptions; }

    QZAppMiniLogic &logic() { return *m_logic; }
    QZCycleModel &cycleModel() { return m_cycle; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    QZCycleView *cycleView() const { return m_cycleView; }

    // ---- Buttons -------------------------------------------------------------------
    void returnAppBtnClick();
    void listWinBtnClick();
    void closeBtnClick();
    void playBtnClick();
    void pellucidityBtnClick();
    void bmpRefreshBtnClick();
    void buyBtnClick() { tradeBtnClick(0); }
    void sellBtnClick() { tradeBtnClick(1); }
    void changeAlpha(double value);
    // A click in the mini window's content.
    void closePellucidityWindowNow();
    void handleMouseHoverEvents(bool hovered);
    void listButtonEntered();
    void listButtonExited();
    void zxMouseIn(bool inside);

    QToolButton *playBtn() const { return m_playBtn; }
    QToolButton *listWindowBtn() const { return m_listWindowBtn; }
    QToolButton *bmpRefreshBtn() const { return m_bmpRefreshBtn; }
    QToolButton *pellucidityBtn() const { return m_pellucidityBtn; }
    QPushButton *buyBtn() const { return m_buyBtn; }
    QPushButton *sellBtn() const { return m_sellBtn; }
    QString playImageName() const;
    QString listImageName() const { return m_listImageName; }
    double backgroundAlpha() const { return m_alpha; }
    bool hasShadow() const { return m_shadow; }

    // ---- Pop-ups (made on first use and kept) -------------------------------------------
    QZAppMiniWindow *pellucidityWindow();
    QZAppMiniPellucidityVC *pellucidityVC();
    QZAppMiniWindow *mouseHoverWC();
    QZAppMiniMouseHoverVC *mouseHoverVC();
    QZAppMiniWindow *mouseZXHoverWC();
    QZMiniZXVC *miniZXVC();
    bool hasMiniZXVC() const { return bool(m_miniZXVC); }

    // The window's place as the preference keeps it: its top-left corner
    // with y up from the primary screen's bottom, and back.
    static QVariantList storedOrigin(const QWidget *window);
    static QPoint topLeftFromStored(const QVariantList &stored);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewDidLoad();
    QZAppMiniLogic::Services programServices();
    void tradeBtnClick(qint64 direction);
    void setBmpRefreshHidden(bool hidden);
    void setListImage(const QString &name);
    void showPopUp(QZAppMiniWindow *popUp, double height, double gap, bool rightAligned);
    void closeZXLater();
    QWidget *miniWindow() const;

    qz::ScreenLifetime m_lifetime{this};
    QZCycleModel m_cycle;
    std::unique_ptr<QZAppMiniLogic> m_logic;
    QPointer<QWidget> m_view;
    QZCycleView *m_cycleView = nullptr;
    QToolButton *m_closeBtn = nullptr;
    QToolButton *m_returnAppBtn = nullptr;
    QToolButton *m_playBtn = nullptr;
    QToolButton *m_pellucidityBtn = nullptr;
    QToolButton *m_bmpRefreshBtn = nullptr;
    QToolButton *m_listWindowBtn = nullptr;
    QPushButton *m_buyBtn = nullptr;
    QPushButton *m_sellBtn = nullptr;
    std::unique_ptr<QZAppMiniWindow> m_pellucidityWindow;
    QPointer<QZAppMiniPellucidityVC> m_pellucidityVC;
    std::unique_ptr<QZAppMiniWindow> m_mouseHoverWC;
    QPointer<QZAppMiniMouseHoverVC> m_mouseHoverVC;
    std::unique_ptr<QZAppMiniWindow> m_mouseZXHoverWC;
    QPointer<QZMiniZXVC> m_miniZXVC;
    QZSocketManager *m_sockets = nullptr;
    qz::PushSubscriptionService *m_subscriptions = nullptr;
    std::function<void()> m_listWinAction;
    std::function<bool()> m_mainWindowVisible;
    QString m_listImageName = QStringLiteral("QZCommon_mini_list");
    bool m_mouseInZX = false;
    double m_alpha = 1.0;
    bool m_shadow = true;
};
