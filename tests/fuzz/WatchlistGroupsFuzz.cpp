// The member's watchlist groups as the platform server answers them: the
// group query, the group creation of the new-group window, the changes of a
// group's securities and the single list's requests, each answered or
// refused by the input's pieces. The manager's groups must then read, edit
// and archive without fault.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "watchlist/QZOptionalAddGroupWindow.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace {

// The requests go out back to back with nothing played between them, so several are outstanding
// when the input's answers and refusals arrive. Both objects must already have their sockets set.
void watchlistFuzzAsk(QZOptionalStocksManager &manager, QZOptionalAddGroupWindow &window)
{
    const QZStockItem stock = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    manager.requestZXStockList();
    // The text holds one security as code, name and type joined by "|", the same three values as
    // the item built above.
    OptStockGroupStocksAddRequest add;
    add.set_addstocks("00700.HK|腾讯控股|10000");
    add.set_issystem("1");
    manager.addStockToGroupRequest(add);
    // Delete, sort and move are sent with no field set: what counts here is how the manager takes
    // their answers, not the change asked for.
    manager.deleteStockFromGroupRequest(OptStockGroupStocksDelRequest());
    manager.groupStocksSortRequest(OptStockGroupStocksSortRequest());
    manager.moveStockToAnotherGroupRequest(OptStockGroupStocksBatchMoveRequest());
    manager.addStcokRequest(stock);
    manager.removeStcokRequest(stock);
    manager.updataScoktList(QStringLiteral("00700.HK|腾讯控股|10000"));
    window.requestAddGroupName(QStringLiteral("科技"));
}

// Runs after each play and leaves a trace: the moves at its end reorder the manager's groups, so
// the second reading starts from an order the first may have changed.
void watchlistFuzzRead(QZOptionalStocksManager &manager)
{
    const qz::OptionalGroupDict dict = manager.queryGroupStocks();
    const QList<QZStockItem> all = manager.queryAllOptionalStocks();
    // The bound is one-sided. If the all group holds 3 entries, the full list may have 0 to 3, but
    // never 4. Without an all group there is nothing to compare.
    if (const qz::OptionalGroup *group = dict.allGroup())
        QZ_FUZZ_CHECK(all.size() <= group->stocks.size());
    // Securities arrive from the input and may lack a code; such an item need not be found by the
    // lookup.
    for (const QZStockItem &item : all)
        QZ_FUZZ_CHECK(manager.codeIsExist(item.securityCode()) || item.securityCode().isEmpty());
    for (const qz::OptionalGroup &group : dict.custom) {
        manager.queryCustomGroupStocksWithTag(group.groupId);
        manager.getSystemGroupNameByGroupId(group.groupId);
    }
    // Both types must yield data even when the answers brought no groups at all.
    for (const qint64 type : {0, 1})
        QZ_FUZZ_CHECK(!manager.configGroupData(type, QZStockItem::itemWithCode("00700.HK", "n", "10000")).isEmpty());
    // What is held archives and reads back as it was.
    QZ_FUZZ_CHECK(qz::OptionalGroupDict::decode(dict.encode()) == dict || !dict.present);
    // Counted on the copy taken above. With 2 system and 3 custom groups the first move goes from
    // 0 to 4; with fewer than two there is nothing to swap.
    const qsizetype count = dict.system.size() + dict.custom.size();
    if (count > 1)
        manager.moveGroupArrMFromIndex(0, count - 1);
    // The source is deliberately one past the last group, 5 when there are 5, and 0 when there are
    // none, so the manager has to cope with an index that names no group.
    manager.moveGroupArrMFromIndex(count, 0);
}

} // namespace

QZ_FUZZ_TARGET(watchlist_groups)(const uint8_t *data, size_t size)
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(OptStockGroupQueryRequestMsgType, "OptStockGroupQueryResponse", Kind::Platform),
        qz::fuzz::answer(OptStockGroupAddRequestMsgType, "OptStockGroupAddResponse", Kind::Platform),
        qz::fuzz::answer(OptStockGroupStocksAddRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(OptStockGroupStocksDelRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(OptStockGroupStocksSortRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(OptStockGroupStocksBatchMoveRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(OptStockSaveRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(OptStockAddRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::fail(OptStockGroupQueryRequestMsgType),
        qz::fuzz::fail(OptStockGroupAddRequestMsgType),
        qz::fuzz::fail(OptStockGroupStocksAddRequestMsgType),
        qz::fuzz::fail(OptStockAddRequestMsgType),
        qz::fuzz::wait(),
    };
    // The peer is shared between runs, while the manager and window below are built afresh for
    // each input.
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    UserModel::currentUser()->setQzNo(QStringLiteral("fuzz"));
    {
        QZOptionalStocksManager manager;
        manager.setSocketManager(peer.sockets());
        QZOptionalAddGroupWindow window(QStringLiteral("QZOptionalAddGroupWindow"), QZOptionalAddGroupWindow::kNewGroup);
        window.setSocketManager(peer.sockets());
        watchlistFuzzAsk(manager, window);
        // No leading byte is set aside here: the whole input is pieces, and an empty input still
        // runs both readings.
        peer.play(qz::fuzz::pieces(data, size), script);
        watchlistFuzzRead(manager);
        // The answers after the changes ask the groups again.
        peer.play(qz::fuzz::pieces(data, size), script);
        watchlistFuzzRead(manager);
    }
    // Pumped after the scope has closed, so whatever is still queued runs with the manager and
    // window already destroyed.
    peer.pump();
    return 0;
}
