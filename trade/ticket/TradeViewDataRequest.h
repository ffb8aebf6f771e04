#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "trade/ticket/QZUnansweredOrderLookup.h"

namespace google::protobuf {
class Message;
}

class LoginDelegate;
class PBResponse;
class QWidget;
class QZAlertWindow;
class QZSocketManager;
class QZStockItem;
class RiskRemindOption;

// Builds and sends the trade messages of the trading screens (and the quote
// of one security) and hands every result to one delegate. Each kind of
// request has its own channel, so only the answer to the latest request of a
// kind is taken; an answer to an earlier one is dropped. The builder has no
// time-out of its own for the trade login: the screens that need one keep
// it. Main thread only.
class TradeViewDataRequest : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kInitialPasswordCode = 20026;
    static constexpr qint32 kDeviceUnboundCode = 30017;
    static constexpr qint32 kSecondFactorCode = 30018;
    // An order refused because the trade session ended.
    static constexpr qint32 kTradeSessionEndedCode = 20003;
    // The status a password change reports when it got no answer at all.
    static constexpr quint32 kNotAnsweredStatus = 0xFFFFFFFFu;

    // The channels: a new request on one supersedes the one waiting there.
    static const QString kQuoteChannel;       // 66
    static const QString kBuyChannel;         // 19 and 76
    static const QString kSellChannel;        // 29
    static const QString kModifyBuyChannel;   // 82
    static const QString kDisclosureChannel;  // 128, 129, 133, 134
    static const QString kRiskRemindChannel;  // 135, 136
    static const QString kOrderChannel;       // 17

    // What an order reports when it is not known whether the server took it.
    static const QString kOrderNotSentText;
    static const QString kOrderUnansweredText;

    explicit TradeViewDataRequest(QObject *parent = nullptr);
    ~TradeViewDataRequest() override;

    // Not owned; must outlive the builder or be cleared first.
    LoginDelegate *qzLoginDelegate() const { return m_delegate; }
    void setQzLoginDelegate(LoginDelegate *delegate) { m_delegate = delegate; }

    // The program's manager unless set (tests).
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // The widget whose window the refusal alerts are shown over; none shows
    // them on their own.
    // Out of line: the widget is only declared here.
    void setAlertParent(QWidget *parent);
    // The latest refusal alert still open, or null.
    QZAlertWindow *currentAlert() const;

    // Request 13. The password comes already encrypted.
    void loginTradePbRequest(const QString &account, const QString &password,
                             const QString &exchangeType, const QString &authType,
                             const QString &authParam);
    // Request 16. Both passwords come already encrypted.
    void reqForStockChangePasswordInfo(const QString &oldPassword, const QString &newPassword);

    // Drops the trade login still waiting, so its answer reaches nobody.
    void cancelTradeLogin();
    bool isTradeLoginPending() const;

    // Request 17: code, price, quantity, direction ("1" buy, "2" sell), order
    // type and exchange type ("K" or "P"), sent unchanged.
    void reqOrderEffectiveEntrustInfo(const QString &stockCode, const QString &entrustPrice,
                                      const QString &entrustAmount, const QString &entrustBs,
                                      const QString &entrustType, const QString &exchangeType);

    // The maximum quantity of a side: direction "1" asks the buyable
    // quantity (76 on a margin account of the market, else 19), any other
    // the sellable one (29). Market type 0 is Hong Kong, any other US.
    void requestBigBuyOrSell(const QString &stockCode, const QString &entrustPrice,
                             const QString &direction, int marketType);
    // Request 19.
    void reqForQueryBuyAmount(const QString &stockCode, const QString &entrustPrice,
                              const QString &exchangeType);
    // Request 76.
    void reqForBuyAmount(const QString &stockCode, const QString &entrustPrice,
                         const QString &exchangeType, const QString &excludeSellAmount);
    // Request 29.
    void reqForQuerySellAmount(const QString &stockCode, const QString &exchangeType);
    // Request 82; the order's identifier is never sent.
    void reqForChangeOrderBuyAmountCode(const QString &stockCode, const QString &entrustPrice,
                                        const QString &exchangeType,
                                        const QString &oriEntrustPrice,
                                        const QString &entrustNum, const QString &deliverNum,
                                        const QString &excludeSellAmount);

    // Request 66 on the quote connection, for the item's code and data type.
    void requestStockPrice(const QZStockItem &item);

    // Requests 129, 128, 133, 134 (the ticket passes type "1").
    void requestGetConditionSingleRiskExposureState();
    void requestSetConditionSingleRiskExposureState();
    void requestGetBlackMarketSingleRiskExposureState(const QString &type);
    void requestSetBlackMarketSingleRiskExposureState(const QString &type);

    // Requests 136 and 135.
    void requestGetDerivativesRiskRemind();
    void requestSetDerivativesRiskRemind(const QList<RiskRemindOption> &options,
                                         const QString &remindFrequencyType);

    // Drops what waits on the channel, so its answer reaches nobody.
    void cancel(const QString &channel);
    bool isPending(const QString &channel) const;

    // A quantity in short form: one decimal and "K", "M", "B" or "T" from a
    // thousand, a million, a billion, a trillion up (999.97 gives "1000.0").
    static QString changeValueFormat(double value);

private:
    bool answers(unsigned callback) const;
    void tradeLoginAnswered(const PBResponse &response);
    // Tells the delegate what became of an order whose answer never came.
    void lookUpUnansweredOrder(const QZUnansweredOrderLookup::Order &order);
    QObject *scope(const QString &channel);
    void showRefusalAlert(const QString &informativeText, bool thenLoginTimeout);
    void sendDisclosure(int requestMsgType, const google::protobuf::Message *message,
                        bool stateQuery);

    LoginDelegate *m_delegate = nullptr;
    QZSocketManager *m_sockets = nullptr;
    QPointer<QWidget> m_alertParent;
    QList<QPointer<QZAlertWindow>> m_alerts;
    // Replaced to cancel: requests owned by it go with it.
    QObject *m_loginScope = nullptr;
    QHash<QString, QObject *> m_scopes;
};
