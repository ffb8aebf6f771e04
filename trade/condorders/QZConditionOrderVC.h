#pragma once

#include "session/records/QZStockItem.h"
#include "trade/condorders/DatePickerDelegate.h"
#include "trade/condorders/QZCondOrderFormLogic.h"
#include "trade/ticket/QZDealDeteWindow.h"

#include "AlertCondOrderMessages.pb.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CondOrderDelegate;
class QLineEdit;
class QMenu;
class QPushButton;
class QLabel;
class QWidget;
class QZDatePicker;
class QZSocketManager;
class QZTipsButton;

// The condition-order form the ticket and the modify pane embed, 220 wide:
// a price trigger (last price ≥ or ≤ a value) or a time trigger on one of
// the market's coming trade dates with an optional price condition, and a
// validity date. For the ticket it checks, warns, confirms and sends request
// 113; for the modify pane it is filled from an order and read back.
//
// What the form does is QZCondOrderFormLogic's; this lays out the controls,
// shows the alerts and the confirmation window and forwards input. The
// controls carry the layout's names as objectNames.
class QZConditionOrderVC : public QObject, public DatePickerDelegate, public QZDealStockDelegate
{
    Q_OBJECT

public:
    static constexpr int kViewWidth = 220;

    // services: the logic's; the alerts and the confirmation window are the
    // form's own where not given.
    explicit QZConditionOrderVC(QObject *parent = nullptr);
    QZConditionOrderVC(qint64 markType, QZCondOrderFormLogic::Services services,
                       QObject *parent = nullptr);
    ~QZConditionOrderVC() override;

    // The form of a market: 0 Hong Kong, 2 US; sockets: the program's when null.
    static QZConditionOrderVC *initWithMarketType(qint64 markType, QObject *parent = nullptr,
                                                  QZSocketManager *sockets = nullptr);

    // Made on first read, kViewWidth wide; loads the trade calendar.
    QWidget *view();
    QZCondOrderFormLogic &logic() { return *m_logic; }

    // Not owned; must outlive the form or be cleared.
    void setDelegate(CondOrderDelegate *delegate) { m_delegate = delegate; }
    CondOrderDelegate *delegate() const { return m_delegate; }
    void setMarkType(qint64 markType) { m_logic->setMarkType(markType); }
    qint64 markType() const { return m_logic->markType(); }

    void setStockName(const QString &text) { m_logic->setStockName(text); }
    QString stockName() const { return m_logic->stockName(); }
    void setStockCode(const QString &text) { m_logic->setStockCode(text); }
    QString stockCode() const { return m_logic->stockCode(); }
    void setAskPrice(const QString &text) { m_logic->setAskPrice(text); }
    QString askPrice() const { return m_logic->askPrice(); }
    void setBidPrice(const QString &text) { m_logic->setBidPrice(text); }
    QString bidPrice() const { return m_logic->bidPrice(); }
    void setEnableBalance(const QString &text) { m_logic->setEnableBalance(text); }
    QString enableBalance() const { return m_logic->enableBalance(); }
    void setLastPrice(const QString &text) { m_logic->setLastPrice(text); }
    QString lastPrice() const { return m_logic->lastPrice(); }
    // The form's default price; both price fields empty with it.
    void setDefPrice(const QString &text) { m_logic->setDefPrice(text); }
    QString defPrice() const { return m_logic->defPrice(); }

    // The modify pane: the order shown, and the form written back into it.
    CondOrder condOrder();
    void setCondOrder(const CondOrder &order) { m_logic->setCondOrder(order); }
    // Why the order cannot go as it stands; empty when it can.
    QString unplaceableTip() const { return m_logic->unplaceableTip(); }

    // The ticket's buy or sell: checks, warns, confirms and sends. False when
    // a check stopped it.
    bool conditionalOrderStockItem(const QZStockItem &stockItem, qint64 direc,
                                   const QString &exchangeType, const QString &entrustPri,
                                   const QString &entrustNum);
    void refreshCondOrderData() { m_logic->refreshCondOrderData(); }
    void placeAnOrder() { m_logic->placeAnOrder(); }
    // QZDealStockDelegate: the confirmation's confirm sends.
    void conditionOrderTrade() override { m_logic->conditionOrderTrade(); }
    // The confirmation window closed.
    void windowWillClose();
    // DatePickerDelegate
    void datePickerTimeStr(const QString &text) override;

    // Controls, for the hosts and tests (null before view()).
    QZDatePicker *datePicker() const { return m_datePicker; }
    QZDealDeteWindow *delDeteWindow() const { return m_delDeteWindow; }
    QMenu *menu() const { return m_menu; }
    // Opens the drop-down of the named button at its lower-left corner.
    void popMenuFor(QPushButton *button);

private:
    void buildView();
    void reloadView();
    void applyColours();
    QZCondOrderFormLogic::Services withOwnPresenters(QZCondOrderFormLogic::Services services);
    void showConfirmation(const QZCondOrderFormLogic::Confirmation &c, std::function<void(bool)> answered);
    void layoutView();

    QZCondOrderFormLogic *m_logic = nullptr;
    CondOrderDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_view;
    QPointer<QZDealDeteWindow> m_delDeteWindow;
    // The alerts it shows; they go with the form.
    QList<QPointer<QWidget>> m_alerts;
    std::function<void(bool)> m_confirmationAnswer;
    bool m_confirmed = false;

    QLabel *m_tipTit = nullptr;
    QZTipsButton *m_condTipsBtn = nullptr;
    QLabel *m_condiTit = nullptr;
    QPushButton *m_priceBtn = nullptr;
    QPushButton *m_timeBtn = nullptr;
    QPushButton *m_priceSelBtn = nullptr;
    QWidget *m_priceBgView = nullptr;
    QPushButton *m_priceMinBtn = nullptr;
    QPushButton *m_priceAddBtn = nullptr;
    QLineEdit *m_priceTxt = nullptr;
    QWidget *m_timeCondiView = nullptr;
    QLabel *m_timeSelTit = nullptr;
    QPushButton *m_timeYearBtn = nullptr;
    QZDatePicker *m_datePicker = nullptr;
    QPushButton *m_appendBtn = nullptr;
    QPushButton *m_timePriSelBtn = nullptr;
    QWidget *m_timePriBgView = nullptr;
    QPushButton *m_timePriMinBtn = nullptr;
    QPushButton *m_timepriAddBtn = nullptr;
    QLineEdit *m_timePriTxt = nullptr;
    QWidget *m_timePriTopView = nullptr;
    QLabel *m_dateTit = nullptr;
    QPushButton *m_dateBtn = nullptr;
    QMenu *m_menu = nullptr;
};
