#pragma once

#include "trade/ticket/QZDealLockVCDelegate.h"
#include "trade/ticket/QZTradeModLogic.h"
#include "uikit/popups/QZPopWindowDelegate.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QZDealLockVC;
class QZPopWindow;
class TradeModVCDelegate;

// The modify-order pane: a live order's or a condition order's type, code,
// price and quantity with their steppers, the price-source menu, the preset
// list, the maxima and the amount, and the send button. The rules are in
// QZTradeModLogic; this widget draws what it shows and hands it the member's
// actions. Made once by its list and shown again for every later order.
class QZTradeModVC : public QWidget, public QZDealLockVCDelegate, public QZPopWindowDelegate
{
    Q_OBJECT

public:
    static constexpr int kPaneWidth = 180;

    // marketType 0 Hong Kong, 2 US; hasCondiOrder embeds the condition form.
    static QZTradeModVC *createModifyOrderVC(qint64 marketType, bool hasCondiOrder,
                                             QZTradeModLogic::Services services = {},
                                             QWidget *parent = nullptr);
    QZTradeModVC(qint64 marketType, bool hasCondiOrder, QZTradeModLogic::Services services,
                 QWidget *parent = nullptr);
    ~QZTradeModVC() override;

    QZTradeModLogic &logic() { return *m_logic; }
    void setDelegate(TradeModVCDelegate *delegate) { m_logic->setDelegate(delegate); }
    void setStockItem(const QZStockItem &item) { m_logic->setStockItem(item); }
    void setModOrderModel(const OrderVo &order) { m_logic->setModOrderModel(order); }
    void setOrder(const CondOrder &order) { m_logic->setOrder(order); }

    // The controls, for the window and tests.
    QLabel *typeTxt() const { return m_typeTxt; }
    QLabel *codeTxt() const { return m_codeTxt; }
    QLabel *codeName() const { return m_codeName; }
    QLineEdit *priceTxt() const { return m_priceTxt; }
    QLineEdit *numTxt() const { return m_numTxt; }
    QLabel *zdTxt() const { return m_zdTxt; }
    QPushButton *buyOrSellTxt() const { return m_buyOrSellTxt; }
    QPushButton *marginTxt() const { return m_marginTxt; }
    QLabel *orderAmountTxt() const { return m_orderAmountTxt; }
    QPushButton *modBtn() const { return m_modBtn; }
    QPushButton *priLockBtn() const { return m_priLockBtn; }
    QPushButton *numLockBtn() const { return m_numLockBtn; }
    // Made on first use.
    QMenu *priceMenu(bool buy);

    // The source button: the side's menu, or the preset list for any other tag.
    void lockClickAction(int tag);

    // QZDealLockVCDelegate
    void clickCellCallBack() override;
    // QZPopWindowDelegate
    void qzPopWindowWillClosed(QZPopWindow *window) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void layoutControls();
    void reloadDisplay();
    QColor toneColor(QZTradeModLogic::Tone tone) const;
    void showAlert(const QZTradeModLogic::Alert &alert, std::function<void()> dismissed);

    QZTradeModLogic *m_logic = nullptr;
    QWidget *m_paneArea = nullptr;
    QLabel *m_typeTextField = nullptr;
    QLabel *m_codeTextField = nullptr;
    QLabel *m_priceTextField = nullptr;
    QLabel *m_amountTextField = nullptr;
    QLabel *m_compareLastPriceTextField = nullptr;
    QLabel *m_typeTxt = nullptr;
    QLabel *m_codeTxt = nullptr;
    QLabel *m_codeName = nullptr;
    QWidget *m_typeBgView = nullptr;
    QWidget *m_codeBgView = nullptr;
    QWidget *m_priceBgView = nullptr;
    QWidget *m_numBgView = nullptr;
    QLineEdit *m_priceTxt = nullptr;
    QLineEdit *m_numTxt = nullptr;
    QLabel *m_topView = nullptr;
    QLabel *m_zdTxt = nullptr;
    QLabel *m_buyOrSellTit = nullptr;
    QPushButton *m_buyOrSellTxt = nullptr;
    QLabel *m_marginTit = nullptr;
    QPushButton *m_marginTxt = nullptr;
    QLabel *m_orderAmountTxt = nullptr;
    QPushButton *m_modBtn = nullptr;
    QPushButton *m_priSubBtn = nullptr;
    QPushButton *m_priAddBtn = nullptr;
    QPushButton *m_numSubBtn = nullptr;
    QPushButton *m_numAddBtn = nullptr;
    QPushButton *m_priLockBtn = nullptr;
    QPushButton *m_numLockBtn = nullptr;
    QLabel *m_toolTipView = nullptr;
    QPointer<QMenu> m_buyPriceMenu;
    QPointer<QMenu> m_sellPriceMenu;
    QPointer<QZPopWindow> m_dealPopWindow;
    QPointer<QZDealLockVC> m_dealLockVC;
};
