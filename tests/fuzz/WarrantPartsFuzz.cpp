// The warrant screener's underlying line and plans: the underlying's basic
// data (31) with its quote pushes (types 0 and 20, and the ready push 1),
// the save answer of a plan (145), and a saved plan's conditions text read
// back into the form. The first byte picks the member's right and the
// underlying; the pieces after it are what the servers send, and their
// bytes are also read as a plan's text.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "screener/warrants/QZWarrantPlanText.h"
#include "screener/warrants/QZWarrantPlanView.h"
#include "screener/warrants/QZWarrantUnderlyingLogic.h"
#include "uikit/PushSubscriptionService.h"

#include "PBEnvelope.pb.h"

namespace {

// Subscriptions go nowhere: the pushes come from the input.
class QZFuzzNoSubscriptions : public qz::PushSubscriptionService
{
public:
    void subscribe(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
    void cancel(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
};

} // namespace

QZ_FUZZ_TARGET(warrant_parts)(const uint8_t *data, size_t size)
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        qz::fuzz::push(StatisticsMsgType, "StatisticsNotify"),
        qz::fuzz::push(StatisticsPreIpoMsgType, "StatisticsNotify"),
        qz::fuzz::push(ToQueryBasicMsgType, "StatisticsNotify"),
        qz::fuzz::answer(MemberStockPickPlanSetRequestMsgType, "CommonStringResponse", Kind::Platform),
        qz::fuzz::fail(HqBasicDataQueryBasicRequestMsgType),
        qz::fuzz::fail(MemberStockPickPlanSetRequestMsgType),
        qz::fuzz::answer(HqRealTimeQueryDetailBySecurityCodeRequestMsgType, "HqDetailDataResponse"),
        qz::fuzz::wait(),
    };
    if (size == 0)
        return 0;
    const quint8 mode = data[0];
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    {
        static QZFuzzNoSubscriptions subscriptions;
        qz::QZWarrantUnderlyingServices services;
        services.sockets = peer.sockets();
        services.subscriptions = &subscriptions;
        const bool level2 = !(mode & 1);
        services.canReadLv2 = [level2] { return level2; };
        services.pushFrequencyNum = [] { return 0.0; };
        qz::QZWarrantUnderlyingLogic line(services);
        line.appear();
        const QZStockItem first = (mode & 2) ? QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                                         QStringLiteral("10000"))
                                             : qz::QZWarrantUnderlyingLogic::defaultItem();
        line.queryCurrentStockData(first);
        peer.play(input, script);
        qz::QZWarrantUnderlyingLogic::quoteLine(line.stockEntity());
        // A quick change of underlying while answers are out.
        line.queryCurrentStockData(qz::QZWarrantUnderlyingLogic::defaultItem());
        line.queryCurrentStockData(QZStockItem::itemWithCode(QStringLiteral("09988.HK"), QStringLiteral("阿里巴巴-W"),
                                                             QStringLiteral("10000")));
        peer.play(input, script);
        qz::QZWarrantUnderlyingLogic::quoteLine(line.stockEntity());
        line.disappear();

        // A save answered by the input.
        QZWarrantPlanView plans(nullptr, peer.sockets());
        plans.setConditionsProvider([] { return QStringLiteral("{}"); });
        plans.saveBtnClick();
        plans.requestSaveWarrantStrategyPlan(QStringLiteral("plan"));
        peer.play(input, script);

        // Each piece's bytes as a stored plan's text.
        const QVariantList issuers{QVariantMap{{QStringLiteral("code"), QStringLiteral("GS")},
                                               {QStringLiteral("shortName"), QStringLiteral("高盛")}}};
        for (const qz::fuzz::Piece &piece : input) {
            qz::QZWarrantFormState state;
            const QString text = QString::fromUtf8(piece.bytes);
            qz::QZWarrantPlanText::load(text, &state, issuers, [] { return QList<QZSearchStockData>(); });
            qz::QZWarrantPlanText::write(state, first, issuers);
        }
    }
    peer.pump();
    return 0;
}
