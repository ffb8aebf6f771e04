// The status bar's index ticker and the markets' trade states, as the quote
// server answers them, drawn and rolled. The pieces are the answers.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "shell/QZStatusBarView.h"

#include "PBEnvelope.pb.h"

QZ_FUZZ_TARGET(status_ticker)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqRealTimeQueryAllIndexInfoRequestMsgType, "HqIndexSimpleDataListResponse"),
        qz::fuzz::answer(HqPublicQueryTradeStatusRequestMsgType, "HqPublicQuerySimpleResponse"),
        qz::fuzz::fail(HqRealTimeQueryAllIndexInfoRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    {
        QZStatusBarView bar(peer.sockets());
        bar.resize(1200, 24);
        bar.refreshHQData();
        bar.stockMarketOpenedInfo();
        peer.play(qz::fuzz::pieces(data, size), script);
        bar.grab();
    }
    peer.pump();
    return 0;
}
