// The answers the order confirmation reads: the member's derivatives
// reminder (136) and the warrant refresh (71) of a warrant or CBBC buy, with
// the tip texts and window heights they lead to. The first byte picks the
// margin status, warrant or CBBC, the side and a condition order; the pieces
// after it are what the platform and quote servers send. A second showing
// starts after the first so late answers of the first are played too.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "trade/ticket/QZDealDeteWindow.h"

#include "PBEnvelope.pb.h"

#include <QLabel>

#include <algorithm>

namespace {

const qz::fuzz::Peer::Script &confirmationScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(DerivativesRiskRemindGetRequestMsgType, "DerivativesRiskRemindGetResponse"),
        qz::fuzz::answer(HqRealTimeRefreshWarrantsRequestMsgType, "HqWarrantDataResponse"),
        qz::fuzz::fail(DerivativesRiskRemindGetRequestMsgType),
        qz::fuzz::fail(HqRealTimeRefreshWarrantsRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

void confirmationFill(QZDealDeteWindow &window, bool warrant, bool sell, bool condition)
{
    const QString code = warrant ? QStringLiteral("18888.HK") : QStringLiteral("55555.HK");
    window.setStockItem(QZStockItem::itemWithCode(code, QString(), warrant ? "10003" : "10004"));
    window.setTitleName(sell ? QStringLiteral("卖出") : QStringLiteral("买入"));
    window.setEnableBalance(QStringLiteral("1000"));
    window.setName(QStringLiteral("--"));
    window.setLastPrice(QStringLiteral("0.150"));
    window.setClosePrice(QStringLiteral("0.149"));
    window.setBidPrice(QStringLiteral("0.150"));
    window.setAskPrice(QStringLiteral("0.151"));
    window.setStartPrice(QStringLiteral("0.150"));
    window.setMarketType(0);
    StockEntrustRequest order;
    order.set_stockcode(code.toStdString());
    order.set_entrustprice("0.150");
    order.set_entrustamount("10000");
    order.set_entrustbs(sell ? "2" : "1");
    order.set_entrusttype(condition ? "-1" : "2");
    order.set_exchangetype("K");
    if (condition)
        window.setCondOrderModel(order);
    else
        window.setEntrustModel(order);
}

void confirmationCheck(const QZDealDeteWindow &window, bool sell, bool condition)
{
    const int h = window.height();
    static const int ordinary[] = {200, 230, 240, 260, 270, 300};
    static const int conditional[] = {220, 250, 280};
    const bool inTable =
        std::find(std::begin(ordinary), std::end(ordinary), h) != std::end(ordinary)
        || std::find(std::begin(conditional), std::end(conditional), h) != std::end(conditional);
    // Still waiting for its answers it keeps the size it had.
    if (window.isWaitingForTips())
        QZ_FUZZ_CHECK(inTable);
    else if (condition)
        QZ_FUZZ_CHECK(std::find(std::begin(conditional), std::end(conditional), h) != std::end(conditional));
    else
        QZ_FUZZ_CHECK(std::find(std::begin(ordinary), std::end(ordinary), h) != std::end(ordinary));
    const QString tip = window.toopTip()->text();
    // A warrant tip only on an ordinary buy, and it names the product.
    if (window.tips().warrantTip) {
        QZ_FUZZ_CHECK(!sell && !condition);
        QZ_FUZZ_CHECK(tip.contains(QStringLiteral("窝轮")) || tip.contains(QStringLiteral("牛熊证")));
    }
    QZ_FUZZ_CHECK(window.tips().text == tip);
}

} // namespace

QZ_FUZZ_TARGET(confirmation)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    const quint8 mode = data[0];
    UserModel::currentUser()->setHkMarginStatus((mode & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    const bool warrant = mode & 2;
    const bool sell = mode & 4;
    const bool condition = mode & 8;
    {
        QZDealDeteWindow window;
        window.setSockets(peer.sockets());
        window.setServerClock([] { return QStringLiteral("1797402600000"); });
        confirmationFill(window, warrant, sell, condition);
        const qsizetype half = input.size() / 2;
        peer.play(input.mid(0, half), confirmationScript());
        confirmationCheck(window, sell, condition);
        // The next showing: what is still on its way belongs to the first.
        confirmationFill(window, !warrant, false, false);
        peer.play(input.mid(half), confirmationScript());
        confirmationCheck(window, false, false);
    }
    peer.pump();
    return 0;
}
