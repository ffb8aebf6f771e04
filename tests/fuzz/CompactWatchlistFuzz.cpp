// What the compact watchlist reads: its group's answer (150/151), the quote
// snapshot (74) and the quote pushes (0 and 20), in any order, with the
// rows in view, the selection and time moving between them.
// Pieces: 0 a group answer, 1 a snapshot answer, 2 a push, 3 the first row
// in view (first byte) and a selection (second byte), 4 time (first byte, in
// 10 ms), 5 a drop (from, to) and a move to top of the right-clicked row.

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "platform/QZScheduler.h"
#include "platform/QZVirtualTime.h"
#include "watchlist/compact/QZFasterOptionalListLogic.h"
#include "watchlist/compact/QZFasterOptionalStockListItemView.h"

// Drives one list logic through a sequence of decoded pieces and checks its selection and
// subscription bounds after each one. The logic reaches the outside through stubbed services,
// which share the virtual clock, the visible range and the Level-2 flag with the loop, so a piece
// changes what the logic reads on its next call. The view is attached and the local data loaded
// before the first piece. At the end each remaining row is put through the item view's formatting.
QZ_FUZZ_TARGET(compact_watchlist)(const uint8_t *data, size_t size)
{
    // The service lambdas refer to time, visible and lv2, so these must be declared before logic:
    // locals are destroyed in reverse order, and logic goes first.
    QZVirtualTimeScope time;
    QPair<qsizetype, qsizetype> visible{0, 15};
    // The input's length sets the starting right: 4 bytes start with it, 5 without.
    bool lv2 = size % 2 == 0;
    QZFasterOptionalListLogic::Services s;
    s.requestGroup = [](quint64, const QString &) {};
    s.requestSnapshot = [](const QString &) {};
    s.subscribe = [](const QZFasterOptionalListLogic::Pairs &) {};
    s.cancel = [](const QZFasterOptionalListLogic::Pairs &) {};
    s.observePushes = [](bool) {};
    s.canReadLv2 = [&lv2] { return lv2; };
    s.supportAStock = [] { return true; };
    s.pushFrequencyNum = [] { return 0.0; };
    s.isGreyMarketStock = [](const QString &code) { return code.endsWith(QLatin1Char('G')); };
    s.itemQueryOptional = [] { return QList<QZStockItem>(); };
    s.wholeWatchlist = [] { return QList<QZStockItem>{QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")}; };
    s.systemGroupName = [](const QString &) { return QString(); };
    s.saveWholeWatchlist = [](const QString &) {};
    s.sortGroup = [](const QString &, const QString &, const QString &) {};
    s.visibleRange = [&visible] { return visible; };
    s.after = [](qint64 ms, std::function<void()> fn) { return QZScheduler::shared()->scheduleTimer(ms, false, std::move(fn)); };
    s.now = [&time] { return time.now(); };
    QZFasterOptionalListLogic logic(std::move(s));
    QZFasterOptionalListLogic::View view;
    view.reloadRow = [&logic](qsizetype row, QZFasterOptionalListLogic::Flash) {
        QZ_FUZZ_CHECK(row >= 0 && row < logic.rowCount());
    };
    logic.setView(std::move(view));
    logic.loadLocalStcokData();
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        switch (p.kind % 6) {
        case 0: {
            OptStockGroupStocksGetResponse answer;
            // Bytes that do not parse are dropped. A parsed answer carries the type and tag the
            // logic holds at that moment, so it is addressed to the current group.
            if (answer.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                logic.groupAnswer(logic.type(), logic.optionalGroupTag(), answer);
            break;
        }
        case 1: {
            HqQuerySimpleBySecurityCodesResponse answer;
            if (answer.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                logic.snapshotAnswer(answer);
            break;
        }
        case 2: {
            StatisticsNotify push;
            if (push.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                logic.applyPush(push);
            break;
        }
        case 3:
            // Only the first value moves, within 0 to 39; the second stays 15.
            visible.first = p.bytes.isEmpty() ? 0 : quint8(p.bytes.at(0)) % 40;
            if (p.bytes.size() > 1)
                logic.tableSelectionChanged(quint8(p.bytes.at(1)) % 40 - 2);
            logic.scrollEnded();
            break;
        case 4:
            time.advance(p.bytes.isEmpty() ? 0 : quint8(p.bytes.at(0)) * 10);
            break;
        default:
            if (p.bytes.size() > 1) {
                // Rows run from -1 to 38 here, so invalid ones are included. Bytes 3 and 5 drop
                // row 2 on row 4, then right-click row 5.
                logic.acceptDrop(quint8(p.bytes.at(0)) % 40 - 1, quint8(p.bytes.at(1)) % 40 - 1);
                if (logic.rightMouseDown(quint8(p.bytes.at(1)) % 40))
                    logic.menuChosen(QStringLiteral("置顶"));
            }
            // Flipped before the call, so canReadLv2 already gives the new value inside
            // lev2Switched. This happens even when the piece is too short for a drop.
            lv2 = !lv2;
            logic.lev2Switched();
            break;
        }
        // With no rows, only a negative selection passes.
        QZ_FUZZ_CHECK(logic.selectRow() < logic.rowCount());
        QZ_FUZZ_CHECK(logic.subscribeData().size() <= logic.rowCount() + 40);
    }
    time.advance(2000);
    for (qsizetype row = 0; row < logic.rowCount(); ++row) {
        SimpleBysecurityCodesVO record = logic.data().at(row);
        QZFasterOptionalStockListItemView::setMraketSocketMd(record, lv2, {});
    }
    return 0;
}
