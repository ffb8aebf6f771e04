// The Level-2 switch (request 7 on the platform connection) as the switch
// handle reads its answer: a success grants the member the right, anything
// else, a refusal or an unreadable answer fails the switch. The first byte's
// bit 0 is whether the member holds the right already; the pieces after it
// are what the platform server sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "common/QZMainWindowHook.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace {

const qz::fuzz::Peer::Script &level2SwitchScript()
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(Lv2SwitchRequestMsgType, "Lv2SwitchResponse", Kind::Platform),
        qz::fuzz::fail(Lv2SwitchRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

} // namespace

QZ_FUZZ_TARGET(level2_switch)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    UserModel *user = UserModel::currentUser();
    const bool held = data[0] & 1;
    user->setCanReadLv2(held);
    int successes = 0;
    int failures = 0;
    int alerts = 0;
    QZMainWindowHook::setShowBMPAlertWindowHandler([&alerts](const QString &text) {
        QZ_FUZZ_CHECK(!text.isEmpty());
        ++alerts;
    });
    {
        QZBMPSwitchHandle handle(peer.sockets());
        handle.setSwitchSuccessBlock([&successes] { ++successes; });
        handle.setSwitchFailedBlock([&failures] { ++failures; });
        handle.reqSwitchBMPToLv2();
        peer.play(qz::fuzz::pieces(data + 1, size - 1), level2SwitchScript());
        peer.pump();
        // One outcome a request at most; the right only by a success, and a
        // refusal tells the member why.
        QZ_FUZZ_CHECK(successes + failures <= 1);
        QZ_FUZZ_CHECK(user->canReadLv2() == (held || successes == 1));
        QZ_FUZZ_CHECK(alerts <= failures);
    }
    QZMainWindowHook::setShowBMPAlertWindowHandler(nullptr);
    user->setCanReadLv2(false);
    peer.pump();
    return 0;
}
