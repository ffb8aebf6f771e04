#pragma once

#include "TradingMessages.pb.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class PBResponse;
class QZStockInfoEntity;

// What the trade-request builder tells its user. Every method is optional: a
// delegate names the ones it answers in implementedCallbacks(), and the
// builder calls only those.
class LoginDelegate
{
public:
    enum Callback : unsigned {
        kLoginWhetherOrNotSuccess = 1u << 0,
        kLoginTimeout = 1u << 1,
        kModifyPassword = 1u << 2,
        kEntrustSuccessRefreshData = 1u << 3,
        kEntrustDefeatedCallBack = 1u << 4,
        kLoginIsNotSuccess = 1u << 5,
        kQueryCanBuy = 1u << 6,
        kMarginCanBuy = 1u << 7,
        kQueryCanSell = 1u << 8,
        kIsOriginalPassword = 1u << 9,
        kChangeOrderCallBack = 1u << 10,
        kRequestOneStockData = 1u << 11,
        kGetConditionSingleStateCallBack = 1u << 12,
        kSetConditionSingleStateCallBack = 1u << 13,
        kGetDerivativesRiskRemindCallBack = 1u << 14,
        kSetDerivativesRiskRemindCallBack = 1u << 15,
        kEntrustResultKnown = 1u << 16,
    };

    virtual ~LoginDelegate() = default;

    // A mask of Callback values.
    virtual unsigned implementedCallbacks() const { return 0; }

    // Every trade-login answer except 30017 and 30018 (and 20026 when
    // isOriginalPassword is answered); true for code 0.
    virtual void loginWhetherOrNotSuccess(bool success) { (void)success; }
    // After the member closed the alert of an order refused with 20003 (the
    // trade session ended); always true.
    virtual void loginTimeout(bool timedOut) { (void)timedOut; }
    // Every password-change answer: 0 changed, else the refusing code.
    virtual void modifyPassword(quint32 status) { (void)status; }
    // The order was accepted.
    virtual void entrustSuccessRefreshData() {}
    // The order was refused (the server's message), or it is not known
    // whether it was taken (a text saying so).
    virtual void entrustDefeatedCallBack(const QString &message) { (void)message; }
    // What became of an order reported unknown, once today's orders tell:
    // whether it reached the market, and a text saying so and its state.
    virtual void entrustResultKnown(bool reached, const QString &message)
    {
        (void)reached;
        (void)message;
    }
    // Every trade-login answer, success included, except 20026 when
    // isOriginalPassword is answered.
    virtual void loginIsNotSuccess(const PBResponse &response, const QString &callBackMsg)
    {
        (void)response;
        (void)callBackMsg;
    }
    // Buyable quantity in cash, a decimal integer text (19 and 76).
    virtual void queryCanBuy(const QString &amount) { (void)amount; }
    // Buyable quantity with margin, a decimal integer text (76, before
    // queryCanBuy).
    virtual void marginCanBuy(const QString &amount) { (void)amount; }
    // Sellable quantity, a decimal integer text (29).
    virtual void queryCanSell(const QString &amount) { (void)amount; }
    // The trade login was refused because the account still has its
    // initial trade password.
    virtual void isOriginalPassword() {}
    // Buyable quantities of an order modification (82).
    virtual void changeOrderCallBack(const MarginBuyAmountVo &info) { (void)info; }
    // The quote snapshot of the latest requestStockPrice (66).
    virtual void requestOneStockData(const QZStockInfoEntity &entity) { (void)entity; }
    // Whether the condition-order (129) or grey-market (133) disclosure is
    // signed; the caller knows which one it asked.
    virtual void getConditionSingleStateCallBack(bool signedAlready) { (void)signedAlready; }
    // The server's success flag of a disclosure signing (128, 134).
    virtual void setConditionSingleStateCallBack(bool success) { (void)success; }
    // The derivatives risk reminder's options and frequency type (136).
    virtual void getDerivativesRiskRemindCallBack(const QList<RiskRemindOption> &options,
                                                  const QString &remindType)
    {
        (void)options;
        (void)remindType;
    }
    // The server's success flag of a reminder setting (135).
    virtual void setDerivativesRiskRemindCallBack(bool success) { (void)success; }
};
