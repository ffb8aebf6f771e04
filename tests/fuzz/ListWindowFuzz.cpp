// What the list window reads: the group answers (150/151) taken or dropped
// by their generation, the rows' snapshot and pushes, the 63 answer of the
// ticker in any mode, the alert signs and the stored frame.
// Pieces: 0 a group answer (first byte: an older generation when odd), 1 a
// snapshot, 2 a push, 3 a 63 answer (first byte: the mode's menu tag), 4
// alert signs with a row's menu (first byte: the row), 5 a stored frame
// (four bytes) and time (fifth byte, in 100 ms).

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "platform/QZVirtualTime.h"
#include "quote/floating/QZIndexTickerLogic.h"
#include "quote/floating/QZListWinLogic.h"

// Feeds the rows logic, the list window logic and the ticker directly with parsed messages,
// without sockets, and checks their invariants as it goes. The window logic works on the rows
// object through a pointer, so group answers, snapshots, pushes and menus all meet in the same
// rows. Pieces that do not parse are dropped, and state carries over from one piece to the next,
// so their order matters. The clock is virtual and moves only where the target advances it.
QZ_FUZZ_TARGET(list_window)(const uint8_t *data, size_t size)
{
    QZVirtualTimeScope time;
    // Both switches come from the input's length, so no piece is spent on them: 6 bytes turn on
    // both, 4 bytes only lv2, 3 bytes only aShares, 5 bytes neither.
    const bool lv2 = size % 2 == 0;
    const bool aShares = size % 3 == 0;
    QZFloatingRowsLogic::Options options;
    options.selectedStockStep = true;
    options.filterHongKongWithoutLv2 = true;
    options.subscribeOnlyWithLv2 = false;
    QZFloatingRowsLogic::Services r;
    r.canReadLv2 = [lv2] { return lv2; };
    QZFloatingRowsLogic rows(r, options);
    // A cell reload must name a row that exists at the moment of the call, so the rows have to be
    // updated before the view is told.
    rows.setView({.reloadTable = {}, .reloadCells = [&rows](qsizetype row) {
                      QZ_FUZZ_CHECK(row >= 0 && row < rows.rowCount());
                  }, .reloadTopView = {}});
    QZListWinLogic::Services s;
    s.systemGroupName = [](const QString &id) { return id == QLatin1String("0") ? QStringLiteral("全部") : QString(); };
    s.canReadLv2 = [lv2] { return lv2; };
    s.supportAStock = [aShares] { return aShares; };
    // The logic is given the address of rows, which is declared earlier and so is destroyed later.
    QZListWinLogic logic(s, &rows);
    logic.selectedOneItem(QStringLiteral("0"));
    QZIndexTickerLogic::Services t;
    t.supportAStock = [aShares] { return aShares; };
    QZIndexTickerLogic ticker(t);

    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        switch (p.kind % 6) {
        case 0: {
            if (p.bytes.isEmpty())
                break;
            const bool older = quint8(p.bytes.at(0)) % 2;
            OptStockGroupStocksGetResponse answer;
            if (!answer.ParseFromArray(p.bytes.constData() + 1, int(p.bytes.size() - 1)))
                break;
            const qsizetype before = rows.rowCount();
            // An answer carrying the previous generation must leave the row count as it was; one
            // with the current generation is taken.
            logic.groupAnswer(older ? logic.generation() - 1 : logic.generation(), answer);
            if (older)
                QZ_FUZZ_CHECK(rows.rowCount() == before);
            // With A shares off, no row whose data type begins with "3" may remain; rfind at
            // position 0 tests just the beginning.
            if (!older && !aShares)
                for (const auto &row : rows.rows())
                    QZ_FUZZ_CHECK(row.datatype().rfind("3", 0) != 0);
            if (!older)
                logic.requestOptionalStockList();
            break;
        }
        case 1: {
            HqQuerySimpleBySecurityCodesResponse answer;
            if (answer.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                rows.snapshotAnswer(answer);
            break;
        }
        case 2: {
            StatisticsNotify push;
            if (push.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                rows.applyPush(push);
            break;
        }
        case 3: {
            if (p.bytes.isEmpty())
                break;
            ticker.additem(quint8(p.bytes.at(0)) % 7);
            HqIndexSimpleDataListResponse answer;
            if (answer.ParseFromArray(p.bytes.constData() + 1, int(p.bytes.size() - 1)))
                ticker.changeReloadTypeAction(answer);
            // Runs even when the answer did not parse, since the mode change alone must also keep
            // the value within 0 to 9.
            QZ_FUZZ_CHECK(ticker.passometer() >= 0 && ticker.passometer() <= 9);
            break;
        }
        case 4: {
            StockRemindSignMapResponse signs;
            // For an empty piece the length would be -1; the clamp makes it 0, and the first byte
            // is read further down only if there is one.
            if (!signs.ParseFromArray(p.bytes.constData() + 1, int(std::max<qsizetype>(p.bytes.size() - 1, 0))))
                break;
            const QList<StockRemindSign> list(signs.stockremindsign().begin(), signs.stockremindsign().end());
            if (!p.bytes.isEmpty() && rows.rowCount() > 0) {
                // The modulo keeps the row in range: byte 200 with 3 rows gives row 2. It needs
                // the rowCount test above, as zero rows would divide by zero.
                const qsizetype row = quint8(p.bytes.at(0)) % rows.rowCount();
                logic.selectionChanged(row);
                QZ_FUZZ_CHECK(QZListWinLogic::rowMenu(rows.rows().at(row), list).size() >= 2);
            }
            break;
        }
        default: {
            if (p.bytes.size() >= 4) {
                // The signed first two bytes allow negative positions, -1280 to 1270; the sizes
                // run from 0 to 510 and 0 to 1020, so values outside the limits reach
                // frameFromStored.
                const QVariantList stored{qint8(p.bytes.at(0)) * 10, qint8(p.bytes.at(1)) * 10,
                                          quint8(p.bytes.at(2)) * 2, quint8(p.bytes.at(3)) * 4};
                if (const auto frame = QZListWinLogic::frameFromStored(stored, 1000)) {
                    QZ_FUZZ_CHECK(frame->width() >= QZListWinLogic::kMinWidth);
                    QZ_FUZZ_CHECK(frame->width() <= QZListWinLogic::kMaxWidth);
                    QZ_FUZZ_CHECK(frame->height() >= QZListWinLogic::kMinHeight);
                }
            }
            time.advance(p.bytes.size() > 4 ? quint8(p.bytes.at(4)) * 100 : 0);
            break;
        }
        }
        // Reached after every piece, also one that broke out early: the throttles must match the
        // rows one to one in number.
        QZ_FUZZ_CHECK(rows.throttleCount() == rows.rowCount());
    }
    logic.viewWillDisappear();
    QZ_FUZZ_CHECK(logic.selectedSubscription().isEmpty());
    // Moves the clock on once more after the window has gone, so timers still pending within that
    // span come due while the objects exist.
    time.advance(10000);
    return 0;
}
