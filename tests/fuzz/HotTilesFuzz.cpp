// The hot-market dashboard tiles: the gainers and losers tile's lists of
// every market, load type and tab, and the turnover and swing rankings. The first byte picks the market (mode %
// 3), the load type ((mode / 3) % 2) and the tab ((mode / 6) % 3); the pieces
// after it are what the quote server answers.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketZdVC.h"

#include "PBEnvelope.pb.h"

#include <memory>

QZ_FUZZ_TARGET(hot_tiles)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqPublicQueryAllListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQueryAShareAllListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQuerySecurityConnRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQueryHKETFBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQueryUsETFBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(HqPublicQueryPUpLowListRequestMsgType, "HqPublicQueryPUpLowListResponse"),
        qz::fuzz::fail(HqPublicQueryAllListRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const quint8 mode = data[0];
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    {
        QZHotMarketZdVC tile(mode % 3, (mode / 3) % 2, nullptr, peer.sockets());
        tile.resize(400, 300);
        tile.tileAppear(true);
        tile.logic()->selectTab((mode / 6) % 3);
        peer.play(input, script);
        tile.refreshData();
        peer.play(input, script);
        QZHotMarketZdLogic *logic = tile.logic();
        for (bool descending : {false, true}) {
            for (qint64 row = 0; row < 12; ++row) {
                logic->cellAt(descending, row);
                logic->selectRow(descending, row);
            }
        }
        tile.grab();
        // The rankings of the same market, at the tab the mode names.
        QZHKHotMarketTurnOver turnover(mode % 3, nullptr, peer.sockets());
        QZHotMarketSwingCommittee swing(mode % 3, nullptr, peer.sockets());
        for (QZHotMarketRankVC *rank : {static_cast<QZHotMarketRankVC *>(&turnover), static_cast<QZHotMarketRankVC *>(&swing)}) {
            rank->resize(400, 300);
            rank->tileAppear(true);
            rank->widthSelfFitTabViewDidSelectIndex(nullptr, (mode / 6) % 3);
        }
        peer.play(input, script);
        for (QZHotMarketRankVC *rank : {static_cast<QZHotMarketRankVC *>(&turnover), static_cast<QZHotMarketRankVC *>(&swing)}) {
            QZHotMarketRankLogic *logic = rank->logic();
            const QStringList ids = QZHotMarketRankLogic::identifiers(logic->currentList());
            for (qint64 row = 0; row <= logic->numberOfRows(); ++row) {
                for (const QString &id : ids)
                    logic->cellAt(id, row);
                logic->selectRow(logic->currentTag(), row);
            }
            rank->grab();
        }
    }
    peer.pump();
    return 0;
}
