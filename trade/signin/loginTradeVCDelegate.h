#pragma once

#include <QString>

class PBResponse;

// What the trade-password pane tells its owner. All methods are optional: an
// owner names the ones it answers in implementedCallbacks(), and the pane
// calls only those. The owner is not owned by the pane.
class loginTradeVCDelegate
{
public:
    enum Callback : unsigned {
        kLoginPwdIsNotCorrect = 1u << 0,
        kLoginPwdTimeout = 1u << 1,
        kPassWordCheckResult = 1u << 2,
    };

    virtual ~loginTradeVCDelegate() = default;

    // A mask of Callback values.
    virtual unsigned implementedCallbacks() const { return 0; }

    // Every trade-login answer but the initial-password one; code 0 is
    // success.
    virtual void loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg)
    {
        (void)response;
        (void)callBackMsg;
    }
    virtual void loginPwdTimeout(bool timedOut) { (void)timedOut; }
    // Check-only mode: the result of the password check.
    virtual void passWordCheckResult(bool success) { (void)success; }
};
