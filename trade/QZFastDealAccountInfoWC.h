#pragma once

#include "uikit/web/WebJumpVCDelegate.h"

#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

class FastDealDelegate;

namespace qz {
class FloatingWindow;
}

// The fast-trade window, frameless, with its own 30-pt title strip: the
// close button, the account of the market shown with its switch menu, the
// deposit and withdrawal menu, the pin and the lock. The strip moves the
// window. The member's choices go to the delegate.
class QZFastDealAccountInfoWC : public QObject, public WebJumpVCDelegate
{
    Q_OBJECT

public:
    // The fund summary, the ticket at its widest and the order tabs.
    static constexpr int kWindowWidth = 1020;
    static constexpr int kWindowHeight = 312;
    static constexpr int kTitleStripHeight = 30;

    explicit QZFastDealAccountInfoWC(QObject *parent = nullptr);
    ~QZFastDealAccountInfoWC() override;

    // Made on first read.
    virtual qz::FloatingWindow *window();
    virtual void showWindow();

    FastDealDelegate *delegate() const { return m_delegate; }
    void setDelegate(FastDealDelegate *delegate) { m_delegate = delegate; }

    // 0 Hong Kong, 2 US: that market's account in the strip.
    virtual void setMarketType(qint64 marketType);
    qint64 marketType() const { return m_marketType; }

    // The window is kept above the others (it starts so).
    bool isTop() const { return m_isTop; }
    QString titleText() const;
    // The account switch menu, built on its first opening and kept.
    QMenu *titMenu();
    // The deposit and withdrawal menu.
    QMenu *fundsMenu();

    // The strip's actions.
    void changeStyleAction();
    void addTitItem(int tag);
    void stickBtnAction();
    void lockDealAction();
    void configBtnAction();
    // On every "lockAction": the lock image by the unlocked state.
    void quitTradeLockAction();

    // For tests and the screenshots.
    QWidget *barView() const { return m_bar; }
    QToolButton *lockButton() const { return m_lockDeal; }
    QToolButton *stickButton() const { return m_stickBtn; }
    QToolButton *configButton() const { return m_configBtn; }
    QToolButton *closeButton() const { return m_closeBtn; }
    QPushButton *switchButton() const { return m_switchBtn; }

    // WebJumpVCDelegate
    void webJumpSucess(const QVariantMap &answer) override;
    void webJumpFailureURL(const QString &fallbackAddress) override;

Q_SIGNALS:
    void windowWillClose();

private:
    void buildWindow();
    void updateTitle();
    void showAccount();
    void showLockImage();
    QString account() const;
    void setButtonImage(QToolButton *button, const char *name);

    FastDealDelegate *m_delegate = nullptr;
    qint64 m_marketType = 0;
    bool m_isTop = true;
    QString m_title;
    QPointer<qz::FloatingWindow> m_window;
    QPointer<QWidget> m_bar;
    QPointer<QLabel> m_titLabel;
    QPointer<QPushButton> m_switchBtn;
    QPointer<QToolButton> m_closeBtn;
    QPointer<QToolButton> m_configBtn;
    QPointer<QToolButton> m_stickBtn;
    QPointer<QToolButton> m_lockDeal;
    QPointer<QMenu> m_titMenu;
    QPointer<QMenu> m_menu;
};
