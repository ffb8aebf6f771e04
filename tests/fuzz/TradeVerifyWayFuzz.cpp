// The push that changes the member's trade-login verification way (13), as
// the trading page reads it: each piece is the push's payload, packed as the
// platform connection hands it over, or (kind 1) bytes that are no such
// message at all.

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/member/UserModel.h"
#include "trade/page/QZTradePageLogic.h"

#include "ConnectionAndPushMessages.pb.h"

#include <google/protobuf/any.pb.h>

#include <memory>

QZ_FUZZ_TARGET(trade_verify_way)(const uint8_t *data, size_t size)
{
    static QZTradePageLogic *page = [] {
        auto *logic = new QZTradePageLogic();
        logic->reqForDoubleFactors([] {});
        return logic;
    }();
    (void)page;
    UserModel *user = UserModel::currentUser();
    user->setMemberId(QStringLiteral("7"));
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        auto payload = std::make_shared<google::protobuf::Any>();
        if (p.kind % 2 == 0) {
            TradeLoginAuthTypeChangedNotify push;
            if (!push.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                continue;
            payload->PackFrom(push);
        } else {
            payload->set_type_url("type.googleapis.com/TradeLoginAuthTypeChangedNotify");
            payload->set_value(p.bytes.toStdString());
        }
        const QString before = user->tradeVerifyType();
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QZSocketNotificationNames::push(13), QZSocketPayloads::fromPayload(payload));
        TradeLoginAuthTypeChangedNotify read;
        const bool readable = payload->UnpackTo(&read);
        // Only a readable push naming the signed-in member changes the way.
        if (!readable || read.memberid() != 7)
            QZ_FUZZ_CHECK(user->tradeVerifyType() == before);
        else
            QZ_FUZZ_CHECK(user->tradeVerifyType() == QString::fromStdString(read.authtype()));
    }
    return 0;
}
