// The detail page's ADR box (request 10037) and A/H box (10052), each asked
// on a change of security and again on the tick. The first byte picks the
// stock, the Level-2 right and which box asks first; the pieces after it are
// what the quote server sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "quote/detail/QZStockADRInfoVC.h"
#include "quote/detail/QZStockADRInfoVCDelegate.h"
#include "quote/detail/QZStockAHDetailVC.h"
#include "quote/detail/QZStockAHDetailVCDelegate.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::wait;

const qz::fuzz::Peer::Script &counterpartScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqRealTimeQueryAdrInfoRequestMsgType, "HqAdrInfoDataResponse"),
        answer(HqQueryAhkDetailRequestMsgType, "HqQueryAhkDetailResponse"),
        fail(HqRealTimeQueryAdrInfoRequestMsgType),
        fail(HqQueryAhkDetailRequestMsgType),
        wait(),
    };
    return steps;
}

// What the page is told: a box that says it has a counterpart names one.
class CounterpartFuzzPage : public QZStockADRInfoVCDelegate, public QZStockAHDetailVCDelegate
{
public:
    void stockADRInfoVc(QZStockADRInfoVC *, bool hasADR, const HqAdrInfoDataResponse *answer) override
    {
        QZ_FUZZ_CHECK(!hasADR || answer);
    }
    void ahDetailVc(QZStockAHDetailVC *, bool hasAH, const HqQueryAhkDetailResponse *answer) override
    {
        QZ_FUZZ_CHECK(!hasAH || (answer && !answer->data().securitycode().empty()));
    }
};

void checkCounterpartBox(qz::QZCounterpartBoxView &box)
{
    // One sign at most, whatever sign the server wrote itself.
    const auto &shown = box.display();
    QZ_FUZZ_CHECK(!shown.compare.contains(QLatin1String("++")));
    QZ_FUZZ_CHECK(!shown.quoteLine.contains(QLatin1String("++")));
    box.grab();
}

} // namespace

QZ_FUZZ_TARGET(counterpart_boxes)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QZStockItem stock = qz::fuzz::stock(data[0] & 3, false).item();
    const bool lv2 = data[0] & 4;
    const bool adrFirst = data[0] & 8;
    qz::QZCounterpartBoxServices services;
    services.sockets = peer.sockets();
    services.canReadLv2 = [lv2] { return lv2; };
    CounterpartFuzzPage page;
    std::unique_ptr<QZStockADRInfoVC> adr(QZStockADRInfoVC::adrInfoVc(services));
    std::unique_ptr<QZStockAHDetailVC> ah(QZStockAHDetailVC::ahDetailVC(services));
    adr->setDelegate(&page);
    ah->setDelegate(&page);
    adr->resize(360, int(qz::QZCounterpartBoxView::kHeight));
    ah->resize(360, int(qz::QZCounterpartBoxView::kHeight));
    adr->lifetime().appear();
    ah->lifetime().appear();
    const auto ask = [&](bool tick) {
        if (adrFirst)
            adr->requestAdrInfoData(stock, tick);
        ah->requestAHDetailData(stock, tick);
        if (!adrFirst)
            adr->requestAdrInfoData(stock, tick);
    };
    ask(false);
    ask(true);
    peer.play(qz::fuzz::pieces(data + 1, size - 1), counterpartScript());
    checkCounterpartBox(*adr);
    checkCounterpartBox(*ah);
    adr->lifetime().disappear();
    ah->lifetime().disappear();
    peer.pump();
    return 0;
}
