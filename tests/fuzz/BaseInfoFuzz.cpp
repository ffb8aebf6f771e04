// The compact base quote block's basic-data answers (request 31) and its
// statistics pushes, as the quote card and the quote tab feed it. The first
// byte picks the orientation and price line, the entry (the card's stock
// change or the quote tab's refresh), the stock (index futures and a CBBC,
// whose terms the block works its break-even and premium from, included)
// and the Level-2 right; the pieces after it are what the servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "quote/baseinfo/QZBaseInfoVC.h"

#include "PBEnvelope.pb.h"

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

const qz::fuzz::Peer::Script &baseInfoScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        push(StatisticsMsgType, "StatisticsNotify"),
        push(StatisticsPreIpoMsgType, "StatisticsNotify"),
        push(StatisticsMsgType, "StatisticsNotify"),
        fail(HqBasicDataQueryBasicRequestMsgType),
        wait(),
    };
    return steps;
}

} // namespace

QZ_FUZZ_TARGET(base_info)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    // The futures bit on the first stock asks for a CBBC.
    static constexpr qz::fuzz::Stock kCbbc{"50128.HK", "牛熊证", "10004", 0};
    const int pick = (data[0] >> 3) & 3;
    const bool futures = (data[0] & 0x20) != 0;
    const QZStockItem stock =
        (futures && pick == 0 ? kCbbc : qz::fuzz::stock(pick, futures)).item();
    const qz::QZOrderBookServices services =
        qz::fuzz::orderBookServices((data[0] & 0x80) != 0, (data[0] & 0x40) ? 0.5 : 0.0);
    const bool vertical = data[0] & 1;
    std::unique_ptr<QZBaseInfoVC> view(QZBaseInfoVC::initWithIsVertical(vertical, (data[0] & 2) != 0, services));
    view->resize(vertical ? 180 : 360, vertical ? 165 : 90);
    view->lifetime().appear();
    if (data[0] & 4)
        view->refreshPanelBaseInfo(stock);
    else
        view->setStockItem(stock);
    peer.play(qz::fuzz::pieces(data + 1, size - 1), baseInfoScript());
    // Every field reads something, and the block draws.
    for (QZBaseInfoVC::Field field : view->txtArray())
        QZ_FUZZ_CHECK(!view->valueText(field).isEmpty());
    view->grab();
    view->lifetime().disappear();
    peer.pump();
    return 0;
}
