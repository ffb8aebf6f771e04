// A panel board sub-panel's price line feed: its basic-data answers
// (request 31) and statistics pushes. The first byte picks the stock, the
// entry (a jump from elsewhere or a search pick), a second stock taken
// before the answers, and the Level-2 right; the pieces after it are what
// the servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "quote/panels/QZSubPanelFeed.h"
#include "uikit/ScreenLifetime.h"

#include "PBEnvelope.pb.h"

#include <QObject>

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

const qz::fuzz::Peer::Script &panelFeedScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        push(StatisticsMsgType, "StatisticsNotify"),
        push(StatisticsPreIpoMsgType, "StatisticsNotify"),
        answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        push(StatisticsMsgType, "StatisticsNotify"),
        fail(HqBasicDataQueryBasicRequestMsgType),
        wait(),
    };
    return steps;
}

} // namespace

QZ_FUZZ_TARGET(panel_feed)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QZStockItem stock = qz::fuzz::stock(data[0] & 3, false).item();
    const QZStockItem other = qz::fuzz::stock((data[0] >> 3) & 3, false).item();
    const qz::QZOrderBookServices services =
        qz::fuzz::orderBookServices((data[0] & 0x80) != 0, (data[0] & 0x40) ? 0.5 : 0.0);
    QObject screen;
    qz::ScreenLifetime lifetime(&screen, services.subscriptions);
    int redraws = 0;
    qz::QZSubPanelFeed feed(lifetime, services, [&redraws] { ++redraws; });
    lifetime.setAppearHandler([&feed] { feed.appeared(); });
    lifetime.setDisappearHandler([&feed] { feed.released(); });
    lifetime.appear();
    feed.takeStock(stock, (data[0] & 4) != 0);
    if (data[0] & 0x20)
        feed.takeStock(other, (data[0] & 4) != 0);
    peer.play(qz::fuzz::pieces(data + 1, size - 1), panelFeedScript());
    // The line always reads something, and a taken answer is the shown stock's.
    QZ_FUZZ_CHECK(!feed.line().price.isEmpty() && !feed.line().zdf.isEmpty());
    if (feed.reqBaseDataSuccess())
        QZ_FUZZ_CHECK(feed.stockEntity().stockcode() == feed.stockItem().securityCode());
    if (!feed.orderedItem().securityCode().isEmpty())
        QZ_FUZZ_CHECK(feed.orderedItem().securityCode() == feed.stockItem().securityCode());
    lifetime.disappear();
    feed.clear();
    peer.pump();
    return 0;
}
