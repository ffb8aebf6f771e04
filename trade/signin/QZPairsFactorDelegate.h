#pragma once

#include <QString>

// What the SMS verification pane tells its caller. Both callbacks are
// optional: a delegate names the ones it answers in implementedCallbacks(),
// and the pane calls only those (an unanswered cancel leaves the pane as it
// is). The delegate is not owned and must outlive the pane or be cleared
// from it first.
class QZPairsFactorDelegate
{
public:
    enum Callback : unsigned {
        kLoginSuccess = 1u << 0, // poairsFactorLoginSucess
        kCancelLogin = 1u << 1,  // poairsFactorCancelLogin
    };

    virtual ~QZPairsFactorDelegate() = default;

    // A mask of Callback values.
    virtual unsigned implementedCallbacks() const { return 0; }

    // The code was accepted and, where asked, this computer bound; the token
    // is the one the accepted code was answered with.
    virtual void poairsFactorLoginSucess(const QString &token) { (void)token; }
    // The member gave up.
    virtual void poairsFactorCancelLogin() {}
};
