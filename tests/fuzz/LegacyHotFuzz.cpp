// The older Hong Kong hot page as the quote server answers it: the index
// list and the six rankings, merged and drawn. The pieces are the answers.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/legacy/hot/QZMarketHot.h"

#include "PBEnvelope.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqRealTimeQueryAllIndexInfoRequestMsgType, "HqIndexSimpleDataListResponse"),
        qz::fuzz::answer(HqPublicQueryUpLowListRequestMsgType, "HqQuerySimpleBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQuerySpeedListRequestMsgType, "HqQuerySimpleBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQueryTurnoverListRequestMsgType, "HqQuerySimpleBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQuerySwingListRequestMsgType, "HqPublicQuerySwingListResponse"),
        qz::fuzz::fail(HqPublicQueryUpLowListRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    {
        QZMarketHot page(nullptr, peer.sockets());
        page.resize(1280, 760);
        page.viewWillAppear();
        peer.play(qz::fuzz::pieces(data, size), script);
        page.stockListReload();
        for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r)
            page.table(QZMarketHotLogic::Ranking(r))->refreshStockDetail();
        peer.play(qz::fuzz::pieces(data, size), script);
        page.grab();
    }
    peer.pump();
    return 0;
}
