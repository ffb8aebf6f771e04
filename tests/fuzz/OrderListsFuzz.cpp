// The answers today's order list and the positions read: today's orders and
// deals, the cancellable orders, a cancel and a batch cancel, the holdings
// and the positions' quotes; today's orders also searched for an order whose
// answer never came. The first byte picks the market, the filter and
// whether a lock comes mid-way; the pieces after it are what the platform
// and quote servers send, to lists asked twice on their channel so a
// superseded answer is played too.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListRequests.h"
#include "trade/positions/QZPositionsLogic.h"
#include "trade/positions/QZPositionsRequests.h"
#include "trade/ticket/QZUnansweredOrderLookup.h"

#include "PBEnvelope.pb.h"

namespace {

class FuzzOrderPrompts : public QZTradeListPrompts
{
public:
    int shown = 0;
    bool confirm(const QString &, const QString &, bool *suppress) override
    {
        ++shown;
        *suppress = false;
        return true;
    }
    void fail(const QString &title, const QString &) override
    {
        ++shown;
        QZ_FUZZ_CHECK(!title.isEmpty());
    }
    bool isSuppressed(const QString &) override { return false; }
    void setSuppressed(const QString &) override {}
};

const qz::fuzz::Peer::Script &orderListsScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(StockQueryRealEntrustListRequestMsgType, "StockQueryRealEntrustListResponse"),
        qz::fuzz::answer(StockQueryRealDeliverListRequestMsgType, "StockQueryRealDeliverListResponse"),
        qz::fuzz::answer(StockQueryCancelListRequestMsgType, "StockQueryCancelListResponse"),
        qz::fuzz::answer(StockCancelEntrustRequestMsgType, "CommonStringResponse"),
        qz::fuzz::answer(StockBatchCancelEntrustRequestMsgType, "StockBatchCancelEntrustResponse"),
        qz::fuzz::answer(StockQueryHoldsListRequestMsgType, "StockQueryHoldsListResponse"),
        qz::fuzz::answer(HqRealTimeQuerySimplesRequestMsgType, "HqQuerySimpleBySecurityCodesResponse"),
        qz::fuzz::fail(StockCancelEntrustRequestMsgType),
        qz::fuzz::fail(StockBatchCancelEntrustRequestMsgType),
        qz::fuzz::fail(StockQueryHoldsListRequestMsgType),
        qz::fuzz::fail(StockQueryCancelListRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

// Every row the logic shows gives its cells without fault.
void readOrders(const QZOrderListLogic &logic)
{
    static const QStringList orderIds = [] {
        QStringList ids;
        for (const auto &rule : QZOrderListLogic::orderColumnRules())
            ids << rule.identifier;
        return ids;
    }();
    for (const OrderVo &order : logic.entrustList())
        for (const QString &id : orderIds)
            (void)QZOrderListLogic::orderCell(order, id, logic.markType());
    for (const OrderVo &deal : logic.deliverList())
        for (const auto &rule : QZOrderListLogic::dealColumnRules())
            (void)QZOrderListLogic::dealCell(deal, rule.identifier, logic.markType());
}

void readPositions(const QZPositionsLogic &logic)
{
    for (int row = 0; row < logic.rows().size(); ++row) {
        for (const auto &rule : QZPositionsLogic::columnRules()) {
            const QZPositionsLogic::Cell cell = logic.cell(row, rule.identifier);
            QZ_FUZZ_CHECK(!cell.text.contains(QLatin1String("nan")) && !cell.text.contains(QLatin1String("inf")));
        }
        (void)logic.markTip(row, 0);
        (void)logic.markTip(row, 1);
    }
}

} // namespace

QZ_FUZZ_TARGET(order_lists)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    const quint8 mode = data[0];
    const int market = (mode & 1) ? 2 : 0;
    {
        FuzzOrderPrompts prompts;
        QZOrderListRequests requests;
        requests.setSockets(peer.sockets());
        QZOrderListLogic logic(&requests, &prompts);
        requests.setLogic(&logic);
        QZPositionsRequests positionRequests;
        positionRequests.setSockets(peer.sockets());
        QZPositionsLogic positions(&positionRequests);
        positionRequests.setLogic(&positions);
        positions.setSignedIn([] { return true; });
        positions.setOnTradeLock([] {});
        positions.setCodeTable({{"00700.HK", "10000"}, {"AAPL", "20000"}, {"09988.HK", "10000"}});
        logic.setFilter(QZOrderListLogic::Filter((mode >> 1) % 3));

        for (int round = 0; round < 2; ++round) {
            logic.setMarkType(market, true);
            positions.setMarkType(market);
        }
        QObject::connect(&logic, &QZOrderListLogic::ordersChanged, [&logic] {
            readOrders(logic);
            // Cancel the first shown order and all, as the member would.
            if (!logic.entrustList().isEmpty())
                logic.chilckAction(0);
        });
        logic.allCancel();
        QObject::connect(&positions, &QZPositionsLogic::rowsChanged, [&positions] { readPositions(positions); });
        if (mode & 8) {
            logic.setIsLock(true);
            positions.setIsLock(true);
        }
        // An order whose answer never came, looked up in the same answers.
        QZUnansweredOrderLookup::Order lost{"00700.HK",
                                            "350.2",
                                            "100",
                                            "1",
                                            market ? "P" : "K",
                                            (mode & 16) ? std::optional<qint64>(1704162600000)
                                                        : std::nullopt};
        QPointer<QZUnansweredOrderLookup> lookup(new QZUnansweredOrderLookup(
            peer.sockets(), lost, [](const std::optional<OrderVo> &row) {
                QZ_FUZZ_CHECK(!QZUnansweredOrderLookup::outcomeText(row).isEmpty());
                QZ_FUZZ_CHECK(!row || QString::fromStdString(row->stockcode()) ==
                                          QLatin1String("00700.HK"));
            }));
        peer.play(input, orderListsScript());
        delete lookup.data();
        readOrders(logic);
        readPositions(positions);
    }
    peer.pump();
    return 0;
}
