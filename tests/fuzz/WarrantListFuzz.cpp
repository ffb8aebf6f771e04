// The warrant list of the detail page: pages of warrants and CBBCs (70), the
// refresh of the rows shown (71) and their alert marks (107), as the quote
// and platform servers send them, driven through the list's logic. The first
// byte picks the member's right and the filters; the pieces after it are
// what the servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/warrants/QZMarketWarrantLogic.h"

#include "PBEnvelope.pb.h"

QZ_FUZZ_TARGET(warrant_list)(const uint8_t *data, size_t size)
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqRealTimeQueryWarrantsRequestMsgType, "HqWarrantDataResponse"),
        qz::fuzz::answer(HqRealTimeRefreshWarrantsRequestMsgType, "HqWarrantDataResponse"),
        qz::fuzz::answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", Kind::Platform),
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
        QZMarketWarrantServices services;
        services.quoteSockets = peer.sockets();
        services.platformSockets = peer.sockets();
        const bool level2 = !(mode & 1);
        services.canReadLv2 = [level2] { return level2; };
        services.watchlist = [] {
            return QList<QZStockItem>{QZStockItem::itemWithCode(QStringLiteral("20001.HK"), QStringLiteral("恒指沙盒购A"),
                                                                QStringLiteral("10003"))};
        };
        QZMarketWarrantLogic asking(true, services);
        asking.lifetime().appear();
        asking.setVisibleRowRange(0, 40);
        asking.toggles = {bool(mode & 2), bool(mode & 4), bool(mode & 8), bool(mode & 16)};
        asking.updateTopButtonState();
        if (mode & 32)
            asking.comboxString = QStringLiteral("6-12个月");
        asking.setModel(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
        peer.play(input, script);
        // A later page, the refresh of the rows shown and a server sort ask again.
        asking.scrollViewDidScrollToTriggerReload(4000, 3500, 400);
        asking.setModel(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        peer.play(input, script);
        asking.sortDescriptorsDidChange(QStringLiteral("bidVol"), bool(mode & 64));
        asking.setToggle(int(mode >> 6) % 4, bool(mode & 128));
        peer.play(input, script);
        const qint64 rows = asking.data.size();
        for (qint64 row = 0; row < rows && row < 200; ++row) {
            for (const QZMarketWarrantLogic::Column &column : QZMarketWarrantLogic::columnSet(QStringLiteral("3")))
                asking.cellValue(column.identifier, row);
        }
        if (rows > 0) {
            asking.tableViewSelectionDidChange(rows - 1, true);
            std::optional<QUrl> url;
            asking.showF10Window(&url);
            asking.rightClickRow(rows / 2);
        }
    }
    peer.pump();
    return 0;
}
