#pragma once

#include <QString>
#include <QtGlobal>

class PBResponse;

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
        kLoginIsNotSuccess = 1u << 5,
        kIsOriginalPassword = 1u << 9,
    };

    virtual ~LoginDelegate() = default;

    // A mask of Callback values.
    virtual unsigned implementedCallbacks() const { return 0; }

    // Every trade-login answer except 30017 and 30018 (and 20026 when
    // isOriginalPassword is answered); true for code 0.
    virtual void loginWhetherOrNotSuccess(bool success) { (void)success; }
    virtual void loginTimeout(bool timedOut) { (void)timedOut; }
    // Every password-change answer: 0 changed, else the refusing code.
    virtual void modifyPassword(quint32 status) { (void)status; }
    // Every trade-login answer, success included, except 20026 when
    // isOriginalPassword is answered.
    virtual void loginIsNotSuccess(const PBResponse &response, const QString &callBackMsg)
    {
        (void)response;
        (void)callBackMsg;
    }
    // The trade login was refused because the account still has its
    // initial trade password.
    virtual void isOriginalPassword() {}
};
