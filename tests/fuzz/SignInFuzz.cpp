// The sign-in answers: the member service's sign-in reply (signed in, new
// device, refused) and the member it carries, the member's full information,
// the sign-out answer, the error block every HTTP answer carries, and the
// white-list answer of the platform connection, and the SMS verification's
// answers over HTTP (send a code, use it, bind this computer). Pieces: 0 a
// sign-in reply, 1 the full information, 2 the sign-out answer, 3 the
// white-list answer, 4 to 6 the SMS answers (sign-in pane when the piece's
// kind is below 128, trade pane otherwise).

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/http/RequestErrorDataModel.h"
#include "session/member/UserModel.h"
#include "trade/signin/QZLoginReply.h"
#include "trade/signin/QZPairsFactorVC.h"

#include <memory>

#include "MemberDataMessages.pb.h"

QZ_FUZZ_TARGET(sign_in)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script http{qz::fuzz::http()};
    UserModel *user = UserModel::currentUser();
    std::unique_ptr<QZPairsFactorVC> sms;
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        const QVariant answer = qz::fuzz::jsonAnswer(p.bytes);
        if (p.kind % 8 >= 4 && p.kind % 8 <= 6) {
            if (!sms) {
                sms.reset(QZPairsFactorVC::pairsFactorInitWithTradeLogin(p.kind >= 128));
                sms->setVerifyType(QStringLiteral("1"));
                sms->loadView();
            }
            if (p.kind % 8 == 4)
                sms->sendAuthCodeAction();
            else if (p.kind % 8 == 5)
                sms->loginAction();
            else
                sms->AuthenticationSuccessUploadDeviceNumber();
            qz::fuzz::Peer::shared().play({p}, http);
            continue;
        }
        switch (p.kind % 4) {
        case 0: {
            RequestErrorDataModel::modelWithAnswer(answer).respCode();
            const qz::QZLoginReply reply = qz::QZLoginReply::read(answer);
            QZ_FUZZ_CHECK(reply.kind != qz::QZLoginReply::Kind::SignedIn || !reply.member.isEmpty());
            QZ_FUZZ_CHECK(reply.kind != qz::QZLoginReply::Kind::Refused || !reply.message.isEmpty());
            if (reply.kind == qz::QZLoginReply::Kind::SignedIn)
                user->refreshUserModel(reply.member);
            break;
        }
        case 1:
            user->requestUserInfoRequest(answer);
            break;
        case 2:
            user->parseLoginOut(answer);
            break;
        default: {
            MemberIsInWhiteListBatchResponse whiteList;
            if (whiteList.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                user->_whiteListCallback(whiteList);
            break;
        }
        }
    }
    sms.reset();
    qz::fuzz::Peer::shared().pump();
    return 0;
}
