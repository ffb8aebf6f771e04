// The order history's answers: pages of orders (22) and deals (21) as the
// platform server sends them, refusals and silence. The first byte picks the
// market (bit 0 the US), a filter typed from the first row's name (bit 1),
// and a range change after the first answer (bit 2), so earlier-range answers
// are played too. Every full page is paged from the grid's bottom, and every
// shown row's cells are formatted.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "platform/QZClock.h"
#include "session/member/UserModel.h"
#include "trade/history/QZHistoryOrderCells.h"
#include "trade/history/QZHistoryOrderLogic.h"
#include "trade/history/QZHistoryOrderRequests.h"

#include "PBEnvelope.pb.h"

namespace {

const qz::fuzz::Peer::Script &historyScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(StockQueryHistoryEntrustListRequestMsgType,
                         "StockQueryHistoryEntrustListResponse"),
        qz::fuzz::answer(StockQueryHistoryDeliverListRequestMsgType,
                         "StockQueryHistoryDeliverListResponse"),
        qz::fuzz::fail(StockQueryHistoryEntrustListRequestMsgType),
        qz::fuzz::fail(StockQueryHistoryDeliverListRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

void formatHistoryRows(const QZHistoryOrderLogic &logic)
{
    const QString today = QZClock::shared()->now().toString(QStringLiteral("yy-MM-dd"));
    for (const OrderVo &row : logic.entrustList())
        for (const QZTradeListGrid::ColumnRule &column : QZHistoryOrderCells::orderColumns()) {
            const QZHistoryOrderCells::Cell cell =
                QZHistoryOrderCells::orderCell(column.identifier, row, logic.markType(), today);
            if (column.identifier == QLatin1String("buyType"))
                QZ_FUZZ_CHECK(cell.text != QStringLiteral("增强限价盘"));
            if (column.identifier == QLatin1String("code"))
                QZ_FUZZ_CHECK(!cell.text.contains(QLatin1String(".HK")));
        }
    for (const OrderVo &row : logic.deliverList())
        for (const QZTradeListGrid::ColumnRule &column :
             QZHistoryOrderCells::dealColumns(logic.markType())) {
            const QZHistoryOrderCells::Cell cell =
                QZHistoryOrderCells::dealCell(column.identifier, row);
            if (column.identifier == QLatin1String("Commission"))
                QZ_FUZZ_CHECK(!cell.text.isEmpty());
        }
}

} // namespace

QZ_FUZZ_TARGET(history_answers)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    const quint8 mode = data[0];
    UserModel::currentUser()->setHasLoginStockAccount(true);
    {
        QZHistoryOrderRequests requests;
        requests.setSockets(peer.sockets());
        QZHistoryOrderLogic logic(&requests, [] { return true; }, (mode & 1) ? 2 : 0);
        requests.setLogic(&logic);
        bool rangeChanged = false;
        logic.setOnReload([&](QZHistoryOrderLogic::Grid grid) {
            using Grid = QZHistoryOrderLogic::Grid;
            const QList<OrderVo> shown = grid == Grid::Orders ? logic.entrustList() : logic.deliverList();
            // The lists never hold more than was fetched.
            QZ_FUZZ_CHECK(logic.entrustList().size() <= logic.entrustArray().size());
            QZ_FUZZ_CHECK(logic.deliverList().size() <= logic.deliverArray().size());
            if ((mode & 4) && !rangeChanged && !shown.isEmpty()) {
                rangeChanged = true;
                const QDateTime now = QZClock::shared()->now();
                logic.didSelectDate(now, QStringLiteral("month"), qz::HistoryDateRange::None, now);
                return;
            }
            if ((mode & 2) && logic.filterText().isEmpty() && !shown.isEmpty())
                logic.setFilterText(QString::fromStdString(shown.first().stockname()).left(2));
            // A full page: to the bottom, which asks the next one, and back.
            logic.scrollDidEnd(grid, 4400, 4800, 400);
            logic.scrollDidEnd(grid, 0, 4800, 400);
        });
        logic.start(QZClock::shared()->now());
        peer.play(input, historyScript());
        logic.setOnReload({});
        formatHistoryRows(logic);
        logic.setFilterText(QString());
        QZ_FUZZ_CHECK(logic.entrustList().size() == logic.entrustArray().size());
        logic.refreshHistoryOrderListVC();
    }
    peer.pump();
    return 0;
}
