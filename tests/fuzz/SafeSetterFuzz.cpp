// The settings window's security tab over HTTP: the stored verification way
// ("/memberpref/queryPref"), the answer to setting it after the SMS check
// ("/memberpref/setPref"), and the web hand-off of the login-password page,
// whose address is opened (caught here: http or https with a host, or
// nothing). Pieces: kind 0 the way's answer, 1 the setting's, 2 the
// hand-off's (modulo 3).

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"
#include "tests/fuzz/QZFuzzWebCatcher.h"

#include "session/member/UserModel.h"
#include "trade/signin/QZSafeSetter.h"
#include "uikit/QZPopUpButton.h"

#include <QApplication>

QZ_FUZZ_TARGET(safe_setter)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script http{qz::fuzz::http()};
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    UserModel *user = UserModel::currentUser();
    // Signed in, so the hand-off asks the interface server.
    user->setSid(QStringLiteral("fuzz-session"));
    user->setTradeVerifyType(QStringLiteral("0"));
    {
        QZSafeSetter setter;
        setter.lifetime().appear();
        for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
            switch (p.kind % 3) {
            case 0:
                setter.lifetime().disappear();
                setter.lifetime().appear();
                break;
            case 1:
                setter.poairsFactorLoginSucess(QStringLiteral("sms-token"));
                break;
            default:
                setter.modifyLoginPassword();
                break;
            }
            peer.play({p}, http);
            peer.pump();
            // The selection shows the stored way, or stays as it was.
            const QString way = user->tradeVerifyType();
            if (way == QLatin1String("0") || way == QLatin1String("1"))
                QZ_FUZZ_CHECK(setter.verifyBtn()->selectedTag() == way.toInt());
        }
        setter.lifetime().disappear();
    }
    peer.pump();
    user->setSid(QString());
    return 0;
}
