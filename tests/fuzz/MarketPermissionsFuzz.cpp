// The market permissions over HTTP ("/hqPermission/query") as the member
// model reads them. A piece's kind bit 0 is whether the member held the
// A-share right before; its bytes are the answer's body.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/UserModel.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The body says plainly, at its top, that the request was taken and the
// A-share right is "YES".
bool marketPermissionsGrantsAShares(const QByteArray &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    return answer.value(QStringLiteral("ro"))
                   .toObject()
                   .value(QStringLiteral("respCode"))
                   .toString() == QLatin1String("0000") &&
           answer.value(QStringLiteral("ASharePermission")).toString() == QLatin1String("YES");
}

} // namespace

QZ_FUZZ_TARGET(market_permissions)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script http{qz::fuzz::http()};
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    UserModel *user = UserModel::currentUser();
    const QString before = QStringLiteral("before");
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        const bool held = p.kind & 1;
        user->setASharePermission(held);
        user->setHkPermission(before);
        user->queryHqPermission();
        peer.awaitHttp(5000);
        peer.play({p}, http);
        peer.pump();
        // The right is given by an answer that gives it, and taken only by an
        // answer that was taken; anything else leaves both rights alone.
        const bool taken = qz::fuzz::httpAnswerTaken(p.bytes);
        QZ_FUZZ_CHECK(user->ASharePermission() ==
                      (taken ? marketPermissionsGrantsAShares(p.bytes) : held));
        if (!taken)
            QZ_FUZZ_CHECK(user->hkPermission() == before);
    }
    user->setASharePermission(false);
    user->setHkPermission(QString());
    peer.pump();
    return 0;
}
