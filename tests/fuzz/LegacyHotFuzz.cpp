// The older hot pages as the quote server answers them: the Hong Kong page's
// index list and six rankings, the US page's index list, leading blocks and
// their stocks' quotes, and the industry list of each market, merged and
// drawn. The pieces are the answers.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/legacy/hot/IndustryListView.h"
#include "market/legacy/hot/QZMarketHot.h"
#include "market/legacy/hot/USHotMarketVC.h"

#include "PBEnvelope.pb.h"

QZ_FUZZ_TARGET(legacy_hot)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqRealTimeQueryAllIndexInfoRequestMsgType, "HqIndexSimpleDataListResponse"),
        qz::fuzz::answer(HqPublicQueryUpLowListRequestMsgType, "HqQuerySimpleBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQuerySpeedListRequestMsgType, "HqQuerySimpleBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQueryTurnoverListRequestMsgType, "HqQuerySimpleBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQuerySwingListRequestMsgType, "HqPublicQuerySwingListResponse"),
        qz::fuzz::fail(HqPublicQueryUpLowListRequestMsgType),
        qz::fuzz::wait(),
        qz::fuzz::answer(HqPublicQueryLeadBlockRequestMsgType, "HqQueryBlockResponse"),
        qz::fuzz::answer(HqPublicQueryIndustrListRequestMsgType, "HqPublicQueryIndustrListResponse"),
        qz::fuzz::answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    {
        QZMarketHot page(nullptr, peer.sockets());
        page.resize(1280, 760);
        USHotMarketVC us(nullptr, peer.sockets());
        us.resize(1280, 800);
        IndustryListView industries(nullptr, peer.sockets());
        page.viewWillAppear();
        us.viewWillAppear();
        industries.reloadIndustryListWithType(0);
        peer.play(qz::fuzz::pieces(data, size), script);
        page.stockListReload();
        for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r)
            page.table(QZMarketHotLogic::Ranking(r))->refreshStockDetail();
        us.updateStockListData();
        industries.setMarketType(1);
        industries.reloadIndustryListWithType(1);
        industries.tableViewDidClickTableColumn(2);
        peer.play(qz::fuzz::pieces(data, size), script);
        page.grab();
        us.grab();
        industries.grab();
    }
    peer.pump();
    return 0;
}
