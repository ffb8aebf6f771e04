#pragma once

#include "trade/funds/QZAccountInfoLogic.h"
#include "uikit/web/WebJumpVCDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;
class QPushButton;

// The fund panel of one market on a trade card or the fast-trade view: a
// 30-pt strip (account title, lock, "更多" with deposit and withdrawal, the
// close button) over the summary's slots as a table of titles and values.
class QZAccountInfoVC : public QWidget, public WebJumpVCDelegate
{
    Q_OBJECT

public:
    static constexpr int kStripHeight = 30;
    static constexpr const char *kDepositTarget = "12001";
    static constexpr const char *kWithdrawTarget = "12002";
    static constexpr const char *kDepositPath = "/chargeNotify/collectBankInfo";
    static constexpr const char *kWithdrawPath = "/getMoney/index";

    // Sends the first query of the market at once.
    static QZAccountInfoVC *initStcokMarketType(qint64 marketType, bool isFastDeal,
                                                QZFundsSender *sender = nullptr);
    ~QZAccountInfoVC() override;

    QZAccountInfoLogic *logic() const { return m_logic; }
    qint64 marketType() const { return m_logic->marketType(); }
    bool isFastDeal() const { return m_isFastDeal; }
    void setMarketType(qint64 marketType);

    // Shows the close button.
    void setIsShowDelBtn(bool show);
    bool isShowDelBtn() const { return m_showDelBtn; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }

    // The query while unlocked; masked while locked.
    void refreshData();
    // After an unlock: the lock image by the unlocked state.
    void loginSucess();
    // Posts "tradeRemoveSubViewNotification" with the identifier.
    void removeSelfAction();
    void lockScreenAction();
    // The deposit (入金) or withdrawal (出金) page through the sign-in hand-off.
    void openFundsPage(bool deposit) { openFundsPage(deposit, this); }
    // The same for another web delegate (the fast-deal strip's menu).
    static void openFundsPage(bool deposit, QObject *webDelegate);
    void tipsViewAction();

    // The web host of the fallback pages, from the settings.
    static QString webHost();

    // WebJumpVCDelegate
    void webJumpSucess(const QVariantMap &answer) override;
    void webJumpFailureURL(const QString &fallbackAddress) override;

    // For tests and the screenshots.
    QLabel *titleLabel(int slot) const { return m_titles.value(slot); }
    QLabel *valueLabel(int slot) const { return m_values.value(slot); }
    QLabel *accountLabel() const { return m_account; }
    QToolButton *lockButton() const { return m_lockBtn; }
    QToolButton *moreButton() const { return m_moreBtn; }
    QToolButton *closeButton() const { return m_delBtn; }
    QPushButton *riskButton() const { return m_tipsView; }
    QMenu *fundsMenu();
    // The copy and paste menu of a right click in the strip.
    QMenu *panelMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QZAccountInfoVC(qint64 marketType, bool isFastDeal, QZFundsSender *sender);
    void build();
    void showLockImage();
    void render();

    QZAccountInfoLogic *m_logic;
    bool m_isFastDeal;
    bool m_showDelBtn = false;
    QString m_identifier;
    QLabel *m_account = nullptr;
    QToolButton *m_lockBtn = nullptr;
    QToolButton *m_moreBtn = nullptr;
    QToolButton *m_delBtn = nullptr;
    QPushButton *m_tipsView = nullptr;
    QWidget *m_riskPair = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_content = nullptr;
    QList<QLabel *> m_titles;
    QList<QLabel *> m_values;
    QPointer<QMenu> m_menu;
    QPointer<QMenu> m_minutesKMenu;
    QWidget *m_strip = nullptr;
};
