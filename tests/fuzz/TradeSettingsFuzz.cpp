// The trade password and the trading settings: the unlock's answers (the
// verification way, the password check, the trade login with its refusal
// codes), the password change, and the order-confirmation and lock-time
// settings read and written on the platform connection. The first byte
// picks the screen; the pieces after it are what the platform server sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "trade/signin/QZDealSetter.h"
#include "trade/signin/QZTradePwdModel.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/ScreenLifetime.h"

#include "PBEnvelope.pb.h"

#include <QObject>

namespace {

using Kind = QZSocketManager::SocketKind;

// Takes every callback, as the trade ticket does.
class EveryCallback : public LoginDelegate
{
public:
    unsigned implementedCallbacks() const override { return ~0u; }
};

const qz::fuzz::Peer::Script &tradeSettingsScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(MemberPrefGetRequestMsgType, "CommonStringResponse"),
        qz::fuzz::answer(StockPwdCheckRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::answer(StockLoginRequestMsgType, "StockLoginResponse"),
        qz::fuzz::fail(StockLoginRequestMsgType),
        qz::fuzz::answer(MemberPrefSetRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::fail(StockChangeTradePwdRequestMsgType),
        qz::fuzz::fail(StockPwdCheckRequestMsgType),
        qz::fuzz::answer(StockChangeTradePwdRequestMsgType, "google.protobuf.Empty"),
        qz::fuzz::wait(),
    };
    return steps;
}

} // namespace

QZ_FUZZ_TARGET(trade_settings)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        QObject screen;
        qz::ScreenLifetime lifetime(&screen);
        qz::QZTradePwdDependencies deps;
        deps.sockets = peer.sockets();
        deps.encrypt = [](const QString &text) { return text; };
        deps.deviceId = [] { return QStringLiteral("fuzz-device"); };
        qz::QZTradePwdModel unlock(lifetime, (data[0] & 0x80) != 0, deps);
        lifetime.appear();
        unlock.prepareAppearance();
        unlock.controlTextDidChange(QStringLiteral("135790"));
        peer.play(input, tradeSettingsScript());
        if (unlock.isNoticeShown())
            unlock.initializeAction();
        unlock.errorText();
        unlock.cancelAttempt();
        break;
    }
    case 1: {
        EveryCallback delegate;
        TradeViewDataRequest request;
        request.setSockets(peer.sockets());
        request.setQzLoginDelegate(&delegate);
        request.loginTradePbRequest(QStringLiteral("80001234"), QStringLiteral("sealed"), QStringLiteral("K"),
                                    QStringLiteral("1"), QString());
        request.reqForStockChangePasswordInfo(QStringLiteral("old"), QStringLiteral("new"));
        peer.play(input, tradeSettingsScript());
        request.cancelTradeLogin();
        break;
    }
    default: {
        QZDealSetter setter;
        setter.setSockets(peer.sockets());
        setter.lifetime().appear();
        setter.reqGetLoginTradeLockTime(QZDealSetter::kLockTimePref);
        peer.play(input, tradeSettingsScript());
        setter.dealSetLockAction();
        peer.play(input, tradeSettingsScript());
        setter.grab();
        break;
    }
    }
    peer.pump();
    return 0;
}
