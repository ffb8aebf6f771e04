// The dashboard tiles beyond the rankings: the fund flow (10033), the hot
// blocks (10036, 10035), the rise/fall distribution (62) and the index quote
// line (63). The first byte picks the market (mode % 3) and the tab of each
// tile ((mode / 3) % 4); the pieces after it are what the quote server
// answers.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/hot/QZHotMarketBarChart.h"
#include "market/hot/QZHotMarketBarChartVC.h"
#include "market/hot/QZHotMarketPlateVC.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketTimeChartVC.h"

#include "PBEnvelope.pb.h"

// Puts four dashboard tiles on one scripted peer, feeds them the same pieces twice and then reads
// and draws the result. Each tile is sized, told it appears and given a tab before the first play;
// a refresh of each precedes the second, so answers also land on tiles that may already hold data.
// The fund tile's rank logic is then walked cell by cell, and all four tiles are rendered.
QZ_FUZZ_TARGET(dashboard_tiles)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // Industry and concept blocks are answered with the same message type, and the fund flow
    // request can also fail.
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqPublicQueryFundFlowListRequestMsgType, "HqPublicQueryFundFlowListResponse"),
        qz::fuzz::answer(HqPublicQueryBlockIndustryRequestMsgType, "HqPublicQueryBlockPopularResponse"),
        qz::fuzz::answer(HqPublicQueryBlockConceptRequestMsgType, "HqPublicQueryBlockPopularResponse"),
        qz::fuzz::answer(HqRealTimeFluctuationDistributionRequestMsgType, "HqDistributionIndexDataResponse"),
        qz::fuzz::answer(HqRealTimeQueryAllIndexInfoRequestMsgType, "HqIndexSimpleDataListResponse"),
        qz::fuzz::fail(HqPublicQueryFundFlowListRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const quint8 mode = data[0];
    const qint64 market = mode % 3;
    // Mode 11 gives market 2 and tab 3; the remainders below turn that into tab 1 for fund and
    // plate, 3 for bars and 0 for index.
    const qint64 tab = (mode / 3) % 4;
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    {
        QZHotMarketFundInOutVC fund(market, nullptr, peer.sockets());
        QZHotMarketPlateVC plate(market, nullptr, peer.sockets());
        QZHotMarketBarChartVC bars(market, nullptr, peer.sockets());
        QZHotMarketTimeChartVC index(market, nullptr, peer.sockets());
        for (QZHotMarketTile *tile : {static_cast<QZHotMarketTile *>(&fund), static_cast<QZHotMarketTile *>(&plate),
                                      static_cast<QZHotMarketTile *>(&bars), static_cast<QZHotMarketTile *>(&index)}) {
            tile->resize(400, 300);
            tile->tileAppear(true);
        }
        fund.widthSelfFitTabViewDidSelectIndex(nullptr, tab % 2);
        plate.widthSelfFitTabViewDidSelectIndex(nullptr, tab % 2);
        bars.widthSelfFitTabViewDidSelectIndex(nullptr, tab);
        index.widthSelfFitTabViewDidSelectIndex(nullptr, tab % 3);
        peer.play(input, script);
        fund.refreshFundInOutData();
        plate.refreshHotMarketBlockData();
        bars.refreshStockUpDownBarChart();
        index.refreshTimeChart();
        peer.play(input, script);
        QZHotMarketRankLogic *logic = fund.logic();
        const QStringList ids = QZHotMarketRankLogic::identifiers(logic->currentList());
        // The bound is inclusive on purpose: with 5 rows, row 5 is asked for too, and an empty
        // list is still asked for row 0. Cell lookup and selection must both cope with one row
        // past the end.
        for (qint64 row = 0; row <= logic->numberOfRows(); ++row) {
            for (const QString &id : ids)
                logic->cellAt(id, row);
            logic->selectRow(logic->currentTag(), row);
        }
        // Grabbing renders a widget without showing it, so the painting code runs on the fuzzed
        // data.
        for (QZHotMarketTile *tile : {static_cast<QZHotMarketTile *>(&fund), static_cast<QZHotMarketTile *>(&plate),
                                      static_cast<QZHotMarketTile *>(&bars), static_cast<QZHotMarketTile *>(&index)})
            tile->grab();
        index.tileAppear(false);
    }
    peer.pump();
    return 0;
}
