#pragma once

#include "TradingMessages.pb.h"
#include "session/records/QZStockItem.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/QZDealDeteTips.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class HqWarrantDataResponse;
class QCheckBox;
class QLabel;
class QAbstractButton;
class QPushButton;
class QZBaseView;
class QZSocketManager;
class TradeViewDataRequest;

// What the confirmation window tells whoever showed it. Both optional.
class QZDealStockDelegate
{
public:
    virtual ~QZDealStockDelegate() = default;
    // Confirm (true) or cancel (false), with the order as it is to be sent.
    virtual void deteDealStockWindow(const StockEntrustRequest &model, bool isOrder)
    {
        (void)model;
        (void)isOrder;
    }
    // After a confirm, for a condition order.
    virtual void conditionOrderTrade() {}
};

// The order confirmation: what goes to the broker (side, type, code and
// name, price, quantity, amount) with the tips on rejection by the exchange's
// price rules, margin use and warrants or CBBCs near their end, and the box
// that turns confirmation off. It never sends anything itself.
//
// Application-modal, shown with open(): no nested event loop. Each showing is
// one round: its reminder (136) and warrant (71) requests belong to that round
// only, so an answer of an earlier showing never adds a tip to this one. It
// answers once per showing: Return confirms only while the window is shown
// and active, and an auto-repeated Return never does. The close box and Esc
// report nothing. Main thread only.
class QZDealDeteWindow : public QDialog, public LoginDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kOrderConfirmationKey = "OrderConfirmation";
    static constexpr int kBarHeight = 30;

    explicit QZDealDeteWindow(QWidget *parent = nullptr);
    ~QZDealDeteWindow() override;

    void setDelegate(QZDealStockDelegate *delegate) { m_delegate = delegate; }
    QZDealStockDelegate *delegate() const { return m_delegate; }

    // The connections the reminder and warrant requests go on; the program's
    // manager when not set (tests).
    void setSockets(QZSocketManager *sockets);
    // The server clock as milliseconds since 1970; the program's clock
    // unless set (tests).
    void setServerClock(std::function<QString()> clock) { m_serverClock = std::move(clock); }

    // ---- What the caller sets before each showing ---------------------------------
    void setStockItem(const QZStockItem &item) { m_stockItem = item; }
    const QZStockItem &stockItem() const { return m_stockItem; }
    void setName(const QString &name) { m_name = name; }
    void setLastPrice(const QString &price) { m_lastPrice = price; }
    void setClosePrice(const QString &price) { m_closePrice = price; }
    void setAskPrice(const QString &price) { m_askPrice = price; }
    void setBidPrice(const QString &price) { m_bidPrice = price; }
    // 0 Hong Kong, 2 US.
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    void setEnableBalance(const QString &balance) { m_enableBalance = balance; }
    // Condition orders.
    void setStartPrice(const QString &price) { m_startPrice = price; }
    void setIsPriOrder(bool isPriOrder) { m_isPriOrder = isPriOrder; }
    void setCondPrice(const QString &price) { m_condPrice = price; }
    void setCondTime(const QString &time) { m_condTime = time; }

    // "买入" or "卖出": the title, the confirm button and the side colours.
    void setTitleName(const QString &title);
    const QString &titleName() const { return m_titleName; }

    // Fills the window for an ordinary order and evaluates its tips (after
    // the reminder and warrant answers for a warrant or CBBC buy).
    void setEntrustModel(const StockEntrustRequest &model);
    // The same for the order part of a condition order.
    void setCondOrderModel(const StockEntrustRequest &model);
    // The order as it will be handed back (the US price as shown, an
    // at-auction order's "0").
    const StockEntrustRequest &entrustModel() const { return m_entrustModel; }

    // Application-modal, no event loop of its own; centred over the opener.
    void open() override;

    // The buttons: tag 1 confirms, tag 0 cancels. Once per showing.
    void deteAction(int tag);
    // The do-not-show-again box: writes "OrderConfirmation" at once.
    void BtnOnOrOffAction();

    // The phase of the server clock's Hong Kong time.
    qz::QZDealDeteTips::Phase comperDealTime() const;
    // Which showing this is; a new filling starts the next.
    quint64 round() const { return m_round; }
    // The tips shown now.
    const qz::QZDealDeteTips::Tips &tips() const { return m_tips; }
    bool isWaitingForTips() const { return m_waiting; }

    // LoginDelegate
    unsigned implementedCallbacks() const override { return kGetDerivativesRiskRemindCallBack; }
    void getDerivativesRiskRemindCallBack(const QList<RiskRemindOption> &options,
                                          const QString &remindType) override;

    // Outlets.
    QLabel *stockName() const { return m_stockNameLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *tempTit() const { return m_tempTit; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *numTit() const { return m_numTit; }
    QLabel *numLabel() const { return m_numLabel; }
    QLabel *amountTit() const { return m_amountTit; }
    QLabel *amountLabel() const { return m_amountLabel; }
    QLabel *condTit() const { return m_condTit; }
    QLabel *condTxt() const { return m_condTxt; }
    QLabel *toopTip() const { return m_toopTip; }
    QCheckBox *promBtn() const { return m_promBtn; }
    QPushButton *deteBtn() const { return m_deteBtn; }
    QPushButton *cancelBtn() const { return m_cancelBtn; }
    QLabel *titLabel() const { return m_titLabel; }
    QZBaseView *barView() const { return m_barView; }

Q_SIGNALS:
    // After the delegate heard it, once per showing.
    void answered(bool isOrder);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpUI();
    void layoutViews();
    void applyColours();
    void beginRound();
    void endRound();
    qz::QZDealDeteTips::Order orderFacts(const StockEntrustRequest &model) const;
    void evaluateOrdinary(bool withWarrant);
    void evaluateCondition();
    void showTips(const qz::QZDealDeteTips::Tips &tips, int height);
    void centre();
    void requestRiskRemind();
    void requestWarrant();
    void warrantAnswered(const HqWarrantDataResponse &answer);
    QString serverTimestamp() const;

    QZDealStockDelegate *m_delegate = nullptr;
    QZSocketManager *m_sockets = nullptr;
    std::function<QString()> m_serverClock;

    StockEntrustRequest m_entrustModel;
    StockEntrustRequest m_condOrderModel;
    bool m_isCondition = false;
    QZStockItem m_stockItem;
    QString m_name;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QString m_lastPrice;
    QString m_bidPrice;
    QString m_askPrice;
    QString m_closePrice;
    QString m_enableBalance;
    QString m_startPrice;
    bool m_isPriOrder = false;
    QString m_condPrice;
    QString m_condTime;
    QList<RiskRemindOption> m_riskArray;
    QString m_warrantTips;
    bool m_needShowRisk = false;
    QString m_titleName;
    qz::QZDealDeteTips::Tips m_tips;

    quint64 m_round = 0;
    bool m_answeredThisRound = false;
    bool m_waiting = false;
    // Owns this round's warrant request; replaced each round.
    QPointer<QObject> m_roundScope;
    std::unique_ptr<TradeViewDataRequest> m_dataRequset;

    QZBaseView *m_barView = nullptr;
    QLabel *m_titLabel = nullptr;
    QZBaseView *m_fengeView = nullptr;
    QLabel *m_stockNameLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_tempTit = nullptr;
    QLabel *m_priceLabel = nullptr;
    QLabel *m_numTit = nullptr;
    QLabel *m_numLabel = nullptr;
    QLabel *m_amountTit = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLabel *m_condTit = nullptr;
    QLabel *m_condTxt = nullptr;
    QLabel *m_toopTip = nullptr;
    QCheckBox *m_promBtn = nullptr;
    QPushButton *m_deteBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QAbstractButton *m_closeBtn = nullptr;
};
