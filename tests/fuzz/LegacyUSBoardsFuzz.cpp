// The older US boards as the quote server answers them: their pages (56 by
// exchange, 55, 44, 10024), the quotes of the rows shown (66) merged into
// the rows, the alert signs (107), header sorts and the "__sort" path.
// The first byte picks the board and what it does: the low three bits the
// board, the fourth the header (listing date or change), the fifth a server
// re-sort in place of the header click, the top bit the Level-2 right.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyListLogic.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <iterator>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;

const QZLegacyListPolicy &usBoardPolicy(quint8 mode)
{
    static const QZLegacyListPolicy policies[] = {
        QZLegacyListPolicy::nasdaq(), QZLegacyListPolicy::nyse(),        QZLegacyListPolicy::amex(),
        QZLegacyListPolicy::ccs(),    QZLegacyListPolicy::usAllStocks(), QZLegacyListPolicy::usEtf()};
    return policies[(mode & 7) % std::size(policies)];
}

void playUsBoard(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        answer(HqPublicQueryUsMarketBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryChinaConceptRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryUsETFBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryAllListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", QZSocketManager::SocketKind::Platform),
        fail(HqPublicQueryUsMarketBlockRequestMsgType),
        fail(HqPublicQueryAllListRequestMsgType),
        qz::fuzz::wait(),
    };
    QZLegacyListServices services;
    services.quoteSockets = qz::fuzz::Peer::shared().sockets();
    services.platformSockets = qz::fuzz::Peer::shared().sockets();
    services.watchlist = [] {
        return QList<QZStockItem>{QZStockItem::itemWithCode("AAPL", "苹果", "20000"),
                                  QZStockItem::itemWithCode("SPY", "标普500ETF", "20000")};
    };
    services.addStock = [](const QZStockItem &) {};
    services.removeStock = [](const QZStockItem &) {};
    QZLegacyListLogic logic(usBoardPolicy(mode), services);
    logic.setVisibleRowRange(0, 40);
    logic.viewDidLoad();
    logic.viewDidAppear();
    qz::fuzz::Peer::shared().play(input, script);
    // The next page, the rows' quotes and signs, then a sort, each asking
    // again of the same pieces.
    logic.scrollViewDidScrollToTriggerReload(0, 2400);
    logic.refreshStockListDetail();
    logic.refreshStockWarningSign();
    const QString column = (mode >> 3) & 1 ? QStringLiteral("ssrq") : QStringLiteral("highAndLowLimited");
    if ((mode >> 4) & 1)
        logic.reloadDataSortedBy(column, 1);
    else
        logic.headerClicked(column);
    qz::fuzz::Peer::shared().play(input, script);
    logic.setVisibleRowRange(logic.leftDataArr.size() / 2, 40);
    logic.refreshStockListDetail();
    qz::fuzz::Peer::shared().play(input, script);
    const QList<QZStockItem> watchlist = logic.watchlistNow();
    const QStringList columns = QZLegacyColumnMenu::identifiers();
    for (qint64 row = 0; row < logic.leftDataArr.size(); ++row) {
        for (const QString &identifier : columns)
            logic.cellFor(identifier, row, watchlist);
    }
    logic.rightClick(0);
    logic.selectionChanged(logic.leftDataArr.size() - 1, true);
}

} // namespace

QZ_FUZZ_TARGET(legacy_us_boards)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    UserModel::currentUser()->setCanReadLv2((data[0] & 0x80) != 0);
    playUsBoard(data[0] & 0x7f, qz::fuzz::pieces(data + 1, size - 1));
    qz::fuzz::Peer::shared().pump();
    return 0;
}
