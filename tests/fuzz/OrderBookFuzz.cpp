// The order books' snapshot answers and their pushes, in the three views
// that show a book: the trade ticket's five levels, the detail page's card
// and the quote panel's ladder. The first byte picks the view, the market
// and the Level-2 right; the pieces after it are what the servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "quote/orderbook/QZFiveLevVC.h"
#include "quote/orderbook/QZFiveLevelVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"

#include "PBEnvelope.pb.h"

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

const qz::fuzz::Peer::Script &orderBookScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqRealTimeQueryTenLevelRequestMsgType, "HqLevelListDataResponse"),
        answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        push(OrderBookerFullMsgType, "OrderBookFullNotify"),
        push(OrderBookerPreIpoFullMsgType, "OrderBookFullNotify"),
        push(OrderBookerFullMsgType, "OrderBookFullNotify"),
        push(StatisticsMsgType, "StatisticsNotify"),
        fail(HqRealTimeQueryTenLevelRequestMsgType),
        wait(),
    };
    return steps;
}

} // namespace

QZ_FUZZ_TARGET(order_book)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const qz::fuzz::Stock &s = qz::fuzz::stock(data[0] >> 2);
    const QZStockItem stock = s.item();
    const qz::QZOrderBookServices services =
        qz::fuzz::orderBookServices((data[0] & 0x80) != 0, (data[0] & 0x40) ? 0.5 : 0.0);
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    switch (data[0] & 3) {
    case 0: {
        std::unique_ptr<QZFiveLevVC> view(QZFiveLevVC::init(services));
        view->resize(240, 226);
        view->lifetime().appear();
        view->setMarketType(s.market);
        view->setStockItem(stock);
        peer.play(input, orderBookScript());
        view->grab();
        break;
    }
    case 1:
    case 2: {
        std::unique_ptr<QZFiveLevelVC> view(
            QZFiveLevelVC::initWithIsVertical((data[0] & 3) == 1, s.market, services));
        view->resize(300, 400);
        view->lifetime().appear();
        view->setStockItem(stock);
        peer.play(input, orderBookScript());
        view->grab();
        break;
    }
    default: {
        std::unique_ptr<QZStockFiveLevView> view(
            QZStockFiveLevView::tradeLevVCMarketType(s.market, (data[0] & 0x20) != 0, services));
        view->resize(400, 238);
        view->lifetime().appear();
        view->resetWithStock(stock);
        peer.play(input, orderBookScript());
        view->grab();
        break;
    }
    }
    peer.pump();
    return 0;
}
