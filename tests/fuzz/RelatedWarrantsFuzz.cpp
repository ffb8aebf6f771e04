// The related warrants and CBBCs panel of the market module's right panel:
// pages of a table (70) and the refresh of its rows in view (71), as the
// quote server sends them, through both tables' logic. The first byte picks
// the tab, the scroll and the sort; the pieces after it are what the server
// sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/warrants/QZMarketRelatedWarrantLogic.h"

#include "PBEnvelope.pb.h"

QZ_FUZZ_TARGET(related_warrants)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqRealTimeQueryWarrantsRequestMsgType, "HqWarrantDataResponse"),
        qz::fuzz::answer(HqRealTimeRefreshWarrantsRequestMsgType, "HqWarrantDataResponse"),
        qz::fuzz::fail(HqRealTimeQueryWarrantsRequestMsgType),
        qz::fuzz::fail(HqRealTimeRefreshWarrantsRequestMsgType),
        qz::fuzz::wait(),
    };
    if (size == 0)
        return 0;
    const quint8 mode = data[0];
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    {
        using Logic = qz::QZMarketRelatedWarrantLogic;
        qz::QZMarketRelatedWarrantServices services;
        services.sockets = peer.sockets();
        services.watchlist = [] {
            return QList<QZStockItem>{QZStockItem::itemWithCode(QStringLiteral("20001.HK"), QString(), QStringLiteral("10003"))};
        };
        const Logic::Kind kind = (mode & 1) ? Logic::Kind::Cbbc : Logic::Kind::Warrant;
        Logic table(kind, services);
        const QZStockItem warrant = QZStockItem::itemWithCode(QStringLiteral("20001.HK"), QStringLiteral("恒指沙盒购A"),
                                                              QStringLiteral("10003"));
        table.requestCorrelation(warrant);
        peer.play(input, script);
        table.setVisibleRowRange(0, (mode >> 1) & 63);
        table.stockRefresh();
        if (mode & 128)
            table.scrollViewBeginScroll();
        peer.play(input, script);
        table.scrollViewScrollDidEnd(true);
        table.sortDescriptorsDidChange(QStringLiteral("lastPrice"), bool(mode & 64));
        table.stockRefresh();
        peer.play(input, script);
        for (qint64 row = 0; row < table.dataArray.size() && row < 200; ++row)
            for (const Logic::Column &column : Logic::columns(kind))
                table.cellValue(column.identifier, row);
    }
    peer.pump();
    return 0;
}
