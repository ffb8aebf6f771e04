// The screener's result list, the plan service and My screens: the query
// answer's codes, the window and snapshot records, the alert marks and the
// four plan answers, as the quote and platform servers send them; the listed
// plans' condition texts become card summaries and are run, copied, deleted
// and dragged. The first byte picks
// the market (bit 0 US), the Level-2 right (bit 1) and whether the grid
// scrolls meanwhile (bit 2); the pieces after it are what the servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "screener/QZMyStrategyLogic.h"
#include "screener/QZMyStrategySummary.h"
#include "screener/plans/QZStockPickPlanService.h"
#include "screener/results/QZStockPickerGridModel.h"
#include "screener/results/QZStockPickerListLogic.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <QMimeData>

#include <memory>

QZ_FUZZ_TARGET(stock_picker)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(StockPickerQueryListRequestMsgType, "StockPickerQueryListResponse"),
        qz::fuzz::answer(HqRealTimeQueryHkStockDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(HqRealTimeQueryUsStockDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", Kind::Platform),
        qz::fuzz::answer(MemberStockPickPlanSetRequestMsgType, "CommonStringResponse", Kind::Platform),
        qz::fuzz::answer(MemberStockPickPlanDelRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(MemberStockPickPlanSortRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(MemberStockPickPlanBatchGetRequestMsgType, "MemberStockPickPlanBatchGetResponse",
                         Kind::Platform),
        qz::fuzz::fail(StockPickerQueryListRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    UserModel::currentUser()->setCanReadLv2((data[0] & 2) != 0);
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    {
        QZStockPickerListLogic list(true);
        QZStockPickerGridModel grid(&list);
        list.setSockets(peer.sockets());
        list.lifetime().appear();
        list.setVisibleRowRange(0, 40);
        QZMyStrategyPlanModel plan;
        plan.setPickType((data[0] & 1) ? QStringLiteral("3") : QStringLiteral("2"));
        plan.setPickIndexInfo(QStringLiteral(R"({"volume":["1","5"],"listingDate":"3","industryCode":["BK1"]})"));
        list.showPlan(plan);
        // The list's first answer, its windows and marks, then the ticks.
        peer.play(input, script);
        if (data[0] & 4)
            list.scrollBegan();
        for (int tick = 0; tick < 5; ++tick)
            list.refreshStockPicker();
        list.setVisibleRowRange(60, 40);
        list.scrollEnded();
        list.refreshBMP();
        peer.play(input, script);
        for (qint64 row = 0; row < grid.numberOfRows() && row < 60; ++row) {
            for (qint64 column = 0; column < grid.numberOfColumns(); ++column)
                grid.cellValue(column, row);
        }
        list.selectionChanged(0);
        list.rightClickMenuItems(0);
        (void)list.f10Target();

        qz::StockPickPlanService plans;
        plans.setSockets(peer.sockets());
        QList<QZMyStrategyPlanModel> listed;
        plans.listPlans([&listed](const QList<QZMyStrategyPlanModel> &answer) { listed = answer; });
        plans.savePlan(plan);
        plans.copyPlan(plan);
        peer.play(input, script);
        plans.sortPlans(listed);
        if (!listed.isEmpty()) {
            plans.deletePlan(listed.first());
            list.requestStockPicker(&listed.first());
        }
        peer.play(input, script);

        // My screens over the same answers: every listed plan's card text,
        // its run, and the card actions on it.
        QZMyStrategyLogic mine;
        mine.setSockets(peer.sockets());
        QZMyStrategyLogic::Hooks hooks;
        hooks.showStockPlan = [&list](const QZMyStrategyPlanModel &p) { list.showPlan(p); };
        mine.setHooks(std::move(hooks));
        mine.lifetime().appear();
        peer.play(input, script);
        for (const QZMyStrategyPlanModel &p : mine.leftDataArrM()) {
            (void)qz::QZMyStrategySummary::summaryOfPlan(p.pickType(), p.pickIndexInfo());
            (void)qz::QZMyStrategySummary::badgeText(p.pickType());
        }
        const qsizetype count = mine.leftDataArrM().size();
        if (count > 0) {
            mine.tableViewSelectionDidChange(count - 1);
            mine.deleteStrategyPlanWithModel(mine.leftDataArrM().first());
            mine.copyStrategyPlanWithModel(mine.leftDataArrM().last());
            std::unique_ptr<QMimeData> drag(QZMyStrategyLogic::writeRowsWithIndexes({0}));
            mine.acceptDrop(drag.get(), count);
        }
        peer.play(input, script);
        mine.refreshMyStrategy();
    }
    peer.pump();
    return 0;
}
