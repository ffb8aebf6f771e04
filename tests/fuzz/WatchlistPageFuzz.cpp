// The watchlist page's answers: the member's groups (138), a group's
// securities (150 and 151), their quotes (66) and the strip's group delete,
// reorder and rename (140 to 142). The first byte picks the group shown and
// the Level-2 right; the pieces after it are what the servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "watchlist/QZOptionalLogic.h"
#include "watchlist/QZOptionalTabViewVC.h"
#include "watchlist/QZSubOptionalStockLogic.h"

#include "PBEnvelope.pb.h"

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::wait;
// Marks the answers that come from the platform server; the quote answer in the script leaves the
// argument out and takes the default kind.
constexpr auto kWatchlistFuzzPlatform = QZSocketManager::SocketKind::Platform;

const qz::fuzz::Peer::Script &watchlistPageScript()
{
    static const qz::fuzz::Peer::Script script{
        answer(OptStockGroupQueryRequestMsgType, "OptStockGroupQueryResponse", kWatchlistFuzzPlatform),
        answer(OptStockGroupStocksGetBySysGroupRequestMsgType, "OptStockGroupStocksGetResponse", kWatchlistFuzzPlatform),
        answer(OptStockGroupStocksGetRequestMsgType, "OptStockGroupStocksGetResponse", kWatchlistFuzzPlatform),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(OptStockGroupDelRequestMsgType, "CommonBoolResponse", kWatchlistFuzzPlatform),
        answer(OptStockGroupSortRequestMsgType, "CommonBoolResponse", kWatchlistFuzzPlatform),
        answer(OptStockGroupUpdateNameRequestMsgType, "CommonBoolResponse", kWatchlistFuzzPlatform),
        fail(OptStockGroupStocksGetBySysGroupRequestMsgType),
        fail(OptStockGroupSortRequestMsgType),
        wait(),
    };
    return script;
}

} // namespace

QZ_FUZZ_TARGET(watchlist_page)(const uint8_t *data, size_t size)
{
    // The first byte is read below, and size - 1 would wrap round to a huge length for an empty
    // input.
    if (size < 1)
        return 0;
    UserModel::currentUser()->setCanReadLv2((data[0] & 0x80) != 0);
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    // This manager belongs to the shared user and outlives the run, so groups left by an earlier
    // input are cleared before anything is asked.
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    manager->clearOptional();
    manager->setSocketManager(qz::fuzz::Peer::shared().sockets());
    {
        QZOptionalTabViewVC strip(false);
        strip.setSockets(qz::fuzz::Peer::shared().sockets());
        QZSubOptionalStockLogic list;
        // One set of sockets serves both of the list's connections; the script's kinds tell quote
        // from platform answers.
        list.setSockets(qz::fuzz::Peer::shared().sockets(), qz::fuzz::Peer::shared().sockets());
        list.lifetime().appear();
        list.setVisibleRowRange(0, 40);
        list.listDidAppear();
        // The page works on the strip and list through pointers, so it is declared after them and
        // destroyed before them.
        QZOptionalLogic page(&strip, &list);
        page.load();
        // The groups, then the group the input names.
        manager->newQueryOptStockGroups();
        qz::fuzz::Peer::shared().play(input, watchlistPageScript());
        // The tabs exist only once the group answers have been played, and there may be none,
        // hence the check before the modulo. A first byte of 0x85 gives 5, which with 3 tabs
        // selects index 2.
        const QStringList tags = strip.tagsArrM();
        if (!tags.isEmpty())
            page.selectedOneItem(tags.at((data[0] & 0x7f) % tags.size()));
        page.hqInitSuccess();
        qz::fuzz::Peer::shared().play(input, watchlistPageScript());
        page.refreshAllStock();
        list.stockListBmpManualRefresh();
        // Bit 0 is used twice: it sets the sort direction here and is also part of the group
        // number above.
        list.sortDescriptorsDidChange({{"lastPrice", (data[0] & 1) != 0, "compare:"}});
        // The tabs are read again because the last play may have changed them. With 4 tabs, the
        // one at index 3 is dropped at place 0.
        if (strip.tagsArrM().size() > 1)
            strip.acceptDrop({strip.tagsArrM().size() - 1}, 0);
        // Rename and delete both aim at the last tab and are sent before either is answered, so
        // their answers can meet a group the other has changed.
        if (!strip.tagsArrM().isEmpty()) {
            strip.modifyGroupNameRequestByName(QStringLiteral("新名"), strip.tagsArrM().last());
            strip.deleteGroupRequestByTag(strip.tagsArrM().last(), strip.tagsArrM().size() - 1);
        }
        qz::fuzz::Peer::shared().play(input, watchlistPageScript());
        // The target is one past the last row, which means the end of the list: 5 for 5 rows, and
        // 0 when it is empty.
        list.moveRows(0, list.numberOfRows());
        for (qint64 row = 0; row < list.numberOfRows(); ++row) {
            for (qint64 column = 0; column < list.numberOfColumns(); ++column)
                list.cellValue(column, row);
        }
        qz::fuzz::Peer::shared().play(input, watchlistPageScript());
    }
    // The manager stays alive after the page is gone, so it is cut off from the sockets and
    // emptied before the final pump, leaving nothing of this input for the next.
    manager->setSocketManager(nullptr);
    manager->clearOptional();
    qz::fuzz::Peer::shared().pump();
    return 0;
}
