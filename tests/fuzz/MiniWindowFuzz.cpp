// What the mini window reads: the answers to its five 74 queries, the
// watchlist pop-up's snapshot and pushes (0 and 20), with the server clock,
// time, picks and hovering moving between them.
// Pieces: 0 an answer to the ticker (first byte: which of the five queries,
// then the answer), 1 a snapshot of the pop-up's rows, 2 a push, 3 the
// server clock (first byte, in ten minutes from midnight), 4 time (first
// byte, in 100 ms), 5 a pick of a watchlist row (first byte) and hovering
// (second byte).

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "platform/QZVirtualTime.h"
#include "quote/floating/QZAppMiniLogic.h"
#include "quote/floating/QZFloatingRowsLogic.h"
#include "quote/floating/QZMiniRollView.h"

#include <QDateTime>

// Drives the ticker logic, with its cycle model, and the pop-up's row logic side by side under a
// virtual clock. Both read the same fixed watchlist and the same Level-2 flag, but share no other
// state. Each piece becomes one action, chosen by its kind modulo six, and the index and row
// checks run after every piece whatever it did. Once the pieces are used up, the clock runs on and
// the texts of the entries and rows left are built.
QZ_FUZZ_TARGET(mini_window)(const uint8_t *data, size_t size)
{
    const QTimeZone zone("Asia/Shanghai");
    QZVirtualTimeScope time(QZVirtualClock::kDefaultStartMSecs, zone);
    // The length's parity decides, so no byte is taken from the pieces: 10 bytes give the right,
    // 11 do not.
    const bool lv2 = size % 2 == 0;
    const QList<QZStockItem> watchlist{QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                                       QZStockItem::itemWithCode("AAPL", "苹果", "20000"),
                                       QZStockItem::itemWithCode("600000.SH", "浦发银行", "30000"),
                                       QZStockItem::itemWithCode("HSI2401", "恒指期货", "10009"),
                                       QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000")};
    qint64 server = QZVirtualClock::kDefaultStartMSecs;
    // The generation of each query sent, in order, so that an answer can carry the latest one and
    // not be taken for a stale reply.
    QList<quint64> generations;
    QZCycleModel cycle;
    QZAppMiniLogic::Services s;
    s.watchlist = [&watchlist] { return watchlist; };
    s.send = [&generations](QZAppMiniLogic::Kind, const QString &, quint64 generation) { generations << generation; };
    s.serverTime = [&server]() -> std::optional<qint64> { return server; };
    s.zone = [zone] { return zone; };
    s.canReadLv2 = [lv2] { return lv2; };
    s.isWindowVisible = [] { return true; };
    QZAppMiniLogic logic(s, &cycle);
    // The two refer to each other: the logic takes the cycle's address, so the cycle is declared
    // first, and this callback can be set only once the logic exists.
    cycle.refreshBlock = [&logic] { logic.afterRoll(); };
    logic.viewDidLoad();
    logic.setupTimer();

    QZFloatingRowsLogic::Services r;
    r.canReadLv2 = [lv2] { return lv2; };
    r.watchlist = [&watchlist] { return watchlist; };
    r.isGreyMarketStock = [](const QString &code) { return code.endsWith(QLatin1Char('G')); };
    QZFloatingRowsLogic rows(r);
    rows.setView({.reloadTable = {}, .reloadCells = [&rows](qsizetype row) {
                      QZ_FUZZ_CHECK(row >= 0 && row < rows.rowCount());
                  }, .reloadTopView = {}});
    rows.reloadZXData();

    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        switch (p.kind % 6) {
        case 0: {
            if (p.bytes.isEmpty())
                break;
            HqQuerySimpleBySecurityCodesResponse answer;
            // The first byte is reduced to one of five kinds (7 gives 2) and parsing starts after
            // it. Bytes that do not parse are dropped. Before any query was sent, the logic's own
            // generation is used.
            if (answer.ParseFromArray(p.bytes.constData() + 1, int(p.bytes.size() - 1)))
                logic.answer(QZAppMiniLogic::Kind(quint8(p.bytes.at(0)) % 5),
                             generations.isEmpty() ? logic.generation() : generations.last(), answer);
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
            // A day has 144 steps of ten minutes: 57 gives 09:30 and 143 gives 23:50. A later
            // piece may set the clock back.
            const int tenMinutes = p.bytes.isEmpty() ? 0 : quint8(p.bytes.at(0)) % 144;
            server = QDateTime(QDate(2024, 1, 2), QTime(0, 0), zone).toMSecsSinceEpoch() + tenMinutes * 600000LL;
            logic.queryCurrentTimeAndUpdateData();
            break;
        }
        case 4:
            time.advance(p.bytes.isEmpty() ? 0 : quint8(p.bytes.at(0)) * 100);
            logic.threeSecondsRefresh();
            break;
        default:
            if (!p.bytes.isEmpty())
                logic.clickOneOptionalStock(watchlist.at(quint8(p.bytes.at(0)) % watchlist.size()));
            // The second byte serves twice: 7 is odd, so the mouse enters, and 7 % 5 removes the
            // row of 600000.SH. The watchlist itself never shrinks, so a stock may be removed
            // again after its row has gone.
            if (p.bytes.size() > 1) {
                if (quint8(p.bytes.at(1)) % 2)
                    cycle.mouseEntered();
                else
                    cycle.mouseExited();
                logic.bmpRefreshBtnClick();
                rows.removeStock(watchlist.at(quint8(p.bytes.at(1)) % watchlist.size()).securityCode());
            }
            break;
        }
        // With no entries, both -1 and 0 are accepted; with five, the index ends at 4.
        QZ_FUZZ_CHECK(cycle.currentIndex() >= -1 && cycle.currentIndex() < std::max<qsizetype>(cycle.dataArrM().size(), 1));
        QZ_FUZZ_CHECK(rows.throttleCount() == rows.rowCount());
        (void)logic.tradeShortcut(0);
    }
    time.advance(10000);
    for (const QZMraketSocketModel &entry : cycle.dataArrM()) {
        (void)QZMiniRollView::highLimitedText(entry);
        (void)QZMiniRollView::marketImageName(entry, QString());
    }
    for (const auto &row : rows.rows())
        for (int column = 0; column < 4; ++column)
            (void)QZFloatingRowsLogic::cell(row, QZFloatingRowsLogic::Column(column));
    return 0;
}
