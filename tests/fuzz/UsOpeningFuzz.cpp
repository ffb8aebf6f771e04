// The answer to the US trading application (14) as the US account opening
// reads it: the first byte says how many applications the member makes
// before the servers speak (1 to 3, each superseding the last); the pieces
// are the answers, refusals with their codes, and time going by. Whatever
// comes, at most the latest application is answered, once; only an accepted
// one puts the member under review and shows the notice, and a refusal is
// counted with a text for the error line.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/UserModel.h"
#include "trade/page/QZUSAccountOpenLogic.h"
#include "trade/page/QZUSAccountOpenView.h"
#include "trade/page/QZUSAccountOpening.h"
#include "trade/page/QZUSOpenPasswordAlert.h"
#include "uikit/views/QZButton.h"

#include "PBEnvelope.pb.h"

#include <QLabel>

namespace {

const qz::fuzz::Peer::Script &usOpeningScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(StockApplyTradePermissionRequestMsgType, "CommonBoolResponse",
                         QZSocketManager::SocketKind::Platform),
        qz::fuzz::fail(StockApplyTradePermissionRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

} // namespace

QZ_FUZZ_TARGET(us_opening)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    const int applications = 1 + data[0] % 3;
    UserModel *user = UserModel::currentUser();
    user->setUsStockStatus(QStringLiteral("0"));
    {
        qz::USAccountOpening opening;
        opening.logic()->setSockets(peer.sockets());
        qz::USAccountOpenView *view = opening.openUSATrade(nullptr);
        view->resize(800, 600);
        int accepted = 0;
        int refused = 0;
        QObject::connect(opening.logic(), &qz::USAccountOpenLogic::accepted, [&] { ++accepted; });
        QObject::connect(opening.logic(), &qz::USAccountOpenLogic::refused, [&] { ++refused; });
        for (int i = 0; i < applications; ++i)
            opening.logic()->applyTradePermission(QStringLiteral("c2VhbGVk"), qz::USAccountOpenLogic::kUSExchangeType);
        peer.play(input, usOpeningScript());

        QZ_FUZZ_CHECK(accepted + refused <= 1);
        QZ_FUZZ_CHECK(opening.index() == refused);
        QZ_FUZZ_CHECK((user->usStockStatus() == QLatin1String("1")) == (accepted == 1));
        QZ_FUZZ_CHECK(view->showsAcceptedNotice() == (accepted == 1));
        if (accepted) {
            QZ_FUZZ_CHECK(view->USAKHTextField() && view->USAKHTextField()->text() == qz::USAccountOpenLogic::kAcceptedNotice);
            QZ_FUZZ_CHECK(view->button()->isHidden());
        }
        if (refused) {
            QZ_FUZZ_CHECK(!opening.fillopenUSErrorMsg().isEmpty());
            QZ_FUZZ_CHECK(opening.alert() && !opening.loginErrorTitle()->isHidden());
        }
        if (opening.alert())
            opening.alert()->reject();
        delete view;
    }
    peer.pump();
    return 0;
}
