// The live lists' answers and the pushes merged into their rows: the Hong
// Kong boards, the older Hong Kong boards (pages, sorts, quotes and alert
// signs), the older section screens and index list, the section lists (indexes, industries, concepts), the A+H
// list, a stock's blocks, the detail page's index list, and the US and
// A-share stock and section grids. The first byte
// picks the list and what it shows; the pieces after it are what the
// servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/hk/QZAHMarketLogic.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyIndexListLogic.h"
#include "market/legacy/QZLegacyListLogic.h"
#include "market/legacy/QZLegacySectionLogic.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hk/QZSpecifiedSectionLogic.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/lists/QZSectionListGridLogic.h"
#include "market/lists/QZStockListGridLogic.h"
#include "quote/detail/IndexStockList.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <iterator>
#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

// The pushes shared by the lists that take live quotes. Both message types carry the same
// StatisticsNotify body, and the closing wait is a step of its own that a piece can pick.
const qz::fuzz::Peer::Script &quotePushes()
{
    static const qz::fuzz::Peer::Script script{
        push(StatisticsMsgType, "StatisticsNotify"),
        push(StatisticsPreIpoMsgType, "StatisticsNotify"),
        wait(),
    };
    return script;
}

// Takes the script by value and appends to that copy. The pushes go last, so a list's own steps
// keep their positions: with the seven steps of playBoards, the first push is step 7.
qz::fuzz::Peer::Script withPushes(qz::fuzz::Peer::Script script)
{
    for (const auto &step : quotePushes())
        script.push_back(step);
    return script;
}

// Opens one Hong Kong board, plays the input into its first request, then asks for a later page
// and the rows' details and plays the same input again. The sockets, the appearance and the
// visible range are set before the board is switched, so the request that follows has a connection
// and a range to work with.
void playBoards(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script = withPushes({
        answer(HqPublicQueryAllListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryMainListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryGemListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryHKETFBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQuerySecurityConnRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        fail(HqPublicQueryMainListRequestMsgType),
    });
    QZSubHKStockLogic logic;
    logic.setSockets(qz::fuzz::Peer::shared().sockets());
    logic.lifetime().appear();
    logic.setVisibleRowRange(0, 40);
    // Gives boards 6 to 10; mode 7, for example, opens board 8.
    logic.switchBoard(6 + mode % 5);
    logic.listDidAppear();
    qz::fuzz::Peer::shared().play(input, script);
    // A later page and the refresh of the rows shown ask again.
    logic.scrollEnded(1);
    logic.refreshStockListDetail();
    qz::fuzz::Peer::shared().play(input, script);
    // Reads every cell the grid would show, with the column as the first argument and the row as
    // the second. The results are dropped; the point is that formatting must cope with whatever
    // fields the answers filled or left out. With no rows nothing is read.
    for (qint64 row = 0; row < logic.numberOfRows(); ++row) {
        for (qint64 column = 0; column < logic.numberOfColumns(); ++column)
            logic.cellValue(column, row);
    }
}

// Covers the industry, concept and index lists of one logic object. The list type is set before
// the matching refresh, because the same object serves all of them and the answers are read
// according to its state.
void playSections(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script = withPushes({
        answer(HqPublicQueryBlockListRequestMsgType, "HqPublicQueryBlockListResponse"),
        answer(HqPublicQueryBlockRelationRequestMsgType, "HqPublicQueryBlockRelationResponse"),
        answer(HqRealTimeQueryBlockDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        fail(HqPublicQueryBlockListRequestMsgType),
    });
    QZHKSectionListLogic logic(nullptr, qz::fuzz::subscriptions());
    // The second service answers by the code's first character alone, so "80700" counts and
    // "00700" does not.
    logic.setServices({[] { return 0.5; }, [](const QString &code) { return code.startsWith(QLatin1Char('8')); }});
    logic.setSockets(qz::fuzz::Peer::shared().sockets());
    logic.lifetime().appear();
    logic.setVisibleRowRange(0, 40);
    switch (mode % 4) {
    case 0:
        logic.stockListType = QZHKSectionListLogic::kIndustryList;
        logic.setIndustryStockCode(QString());
        logic.refreshIndustryData();
        break;
    case 1:
        logic.stockListType = QZHKSectionListLogic::kConceptList;
        logic.setConceptStockCode(QStringLiteral("HKC001.HK"));
        logic.refreshConceptData();
        break;
    default:
        logic.stockListType = QZHKSectionListLogic::kIndexList;
        // Modes 2 and 3 of the four give index types 0 and 1.
        logic.changeIndexListType(mode % 4 - 2);
        logic.requestIndexListData();
        break;
    }
    qz::fuzz::Peer::shared().play(input, script);
    // Asks for the details of the rows the first round produced, then for a further page, so the
    // second play meets a list that may already hold rows.
    logic.refreshStocksDetailList(false);
    logic.scrollEnded(1);
    qz::fuzz::Peer::shared().play(input, script);
    for (qint64 row = 0; row < logic.numberOfRows(); ++row) {
        for (qint64 column = 0; column < logic.numberOfColumns(); ++column)
            logic.cellValue(column, row);
    }
}

// The US (16 to 21) and A-share (26 to 30) stock lists: 10024, 56, 55, 44,
// 10045 and 66.
void playStockGrids(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        answer(HqPublicQueryAllListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryUsMarketBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryChinaConceptRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryUsETFBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryAShareAllListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        fail(HqPublicQueryUsMarketBlockRequestMsgType),
        wait(),
    };
    // The types are not contiguous, so the mode indexes this table instead of being added to a
    // base. Mode 5 gives 21, mode 6 jumps to 26, and mode 11 wraps round to 16.
    static constexpr qint64 kTypes[] = {16, 17, 18, 19, 20, 21, 26, 27, 28, 29, 30};
    const qint64 type = kTypes[mode % std::size(kTypes)];
    // The market has to agree with the type entered below: everything under 26 in the table is US,
    // the rest A-share.
    QZStockListGridLogic logic(type < 26 ? QZStockListGridLogic::Market::US : QZStockListGridLogic::Market::HS);
    logic.setSockets(qz::fuzz::Peer::shared().sockets());
    logic.lifetime().appear();
    logic.setVisibleRowRange(0, 40);
    logic.enterList(type);
    qz::fuzz::Peer::shared().play(input, script);
    // A later page, a header sort, the tick and a sort-jump ask again.
    logic.scrollEnded(1);
    logic.sortDescriptorsDidChange({{QStringLiteral("ssrq"), true, QStringLiteral("compare:")}});
    logic.refreshStockListDetail();
    // The last argument follows the same type < 26 test as the constructor's market, so the two
    // must be changed together.
    logic.reloadDataSortedBy(QStringLiteral("turnOver"), -1, type < 26 ? 0x55534155 : 0x48534C4A);
    qz::fuzz::Peer::shared().play(input, script);
    for (qint64 row = 0; row < logic.numberOfRows(); ++row) {
        for (qint64 column = 0; column < logic.numberOfColumns(); ++column)
            logic.cellValue(column, row);
    }
}

// The US and A-share section grids: 10021, 10019 and 66.
void playSectionGrids(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        answer(HqPublicQueryBlockListRequestMsgType, "HqPublicQueryBlockListResponse"),
        answer(HqPublicQueryBlockRelationRequestMsgType, "HqPublicQueryBlockRelationResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        fail(HqPublicQueryBlockRelationRequestMsgType),
        wait(),
    };
    // The lowest bit of the mode picks the market and the next two pick the list. Mode 5 is
    // A-share with list 2, which asks for all types; mode 4 is US with list 2, which enters index
    // tab 1.
    const bool us = mode % 2 == 0;
    QZSectionListGridLogic logic(us ? QZSectionListGridLogic::Market::US : QZSectionListGridLogic::Market::HS);
    logic.setSockets(qz::fuzz::Peer::shared().sockets());
    logic.lifetime().appear();
    logic.viewDidLoad();
    logic.setVisibleRowRange(0, 40);
    // The type numbers differ by market, so they are taken from the logic's own spec rather than
    // written out here.
    const QZSectionListGridLogic::MarketSpec &spec = logic.spec();
    switch ((mode / 2) % 4) {
    case 0:
        logic.stockListType = spec.industryType;
        logic.refreshIndustryData();
        break;
    case 1:
        logic.stockListType = spec.conceptType;
        // The concept code is set before the refresh that uses it, and its form follows the
        // market.
        logic.setConceptCode(us ? QStringLiteral("USC001") : QStringLiteral("BK1001.SH"));
        logic.refreshConceptData();
        break;
    default:
        // Only the US grid has index tabs here: list values 2 and 3 become tabs 1 and 2. For
        // A-shares both values send the same request.
        if (us)
            logic.enterIndexTab((mode / 2) % 4 - 1);
        else
            logic.requestAllTypesList();
        break;
    }
    qz::fuzz::Peer::shared().play(input, script);
    // Row 0 may not exist if the first round brought no usable answer, so the double click must
    // tolerate an empty list. The calls after it then work on whichever list is open.
    logic.doubleClick(0);
    logic.refreshStocksDetailList();
    logic.scrollEnded(1);
    logic.sortDescriptorsDidChange({{QStringLiteral("lastPrice"), true, QStringLiteral("compare:")}});
    qz::fuzz::Peer::shared().play(input, script);
    for (qint64 row = 0; row < logic.numberOfRows(); ++row) {
        // The menu is built for every row as well, since its items depend on the row's data and
        // not just on the cells drawn.
        logic.sectionMenuItems(false, row);
        for (qint64 column = 0; column < logic.numberOfColumns(); ++column)
            logic.cellValue(column, row);
    }
}

// The list is asked for twice, and the second time with the alert signs, so a later answer is
// merged into rows that may exist already. No cells are read afterwards; this covers the answers
// and the merging of pushes.
void playAH(const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script = withPushes({
        answer(HqQueryAhkListRequestMsgType, "HqQueryAhkListResponse"),
        answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", QZSocketManager::SocketKind::Platform),
        fail(HqQueryAhkListRequestMsgType),
    });
    QZAHMarketLogic logic;
    // Takes two connections, and the peer stands in for both. The signs' answer in the script is
    // marked Platform, unlike the list's own answer, which uses the default kind.
    logic.setSockets(qz::fuzz::Peer::shared().sockets(), qz::fuzz::Peer::shared().sockets());
    logic.lifetime().appear();
    logic.requestAHList();
    qz::fuzz::Peer::shared().play(input, script);
    logic.refreshAHList();
    logic.refreshStockWarningSign();
    qz::fuzz::Peer::shared().play(input, script);
}

// Asks once for the blocks one fixed stock belongs to. There are no pushes and no second round, as
// the list is read a single time.
void playBlocks(const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        answer(HqPublicQueryBelongBlockRequestMsgType, "HqBelongBlockBySecurityCodesResponse"),
        fail(HqPublicQueryBelongBlockRequestMsgType),
    };
    QZSpecifiedSectionLogic logic;
    logic.setSockets(qz::fuzz::Peer::shared().sockets());
    logic.lifetime().appear();
    const QZStockItem stock = QZStockItem::itemWithCode(QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                                                        QStringLiteral("hk1"));
    logic.requestSpecifiedSectionWithItem(stock);
    qz::fuzz::Peer::shared().play(input, script);
    // Goes one row past the end: with 3 blocks it asks for rows 0 to 3, and with none it still
    // asks for row 0. Both cellFor and blockOfRow must therefore accept an index equal to the
    // size.
    for (qint64 row = 0; row <= logic.dataArrM.size(); ++row) {
        for (const QString &identifier : QZSpecifiedSectionLogic::columnIdentifiers())
            logic.cellFor(identifier, row);
        logic.blockOfRow(row);
    }
}

// Drives the detail page's list as a widget rather than through a logic object, so its drawing is
// covered too. One script serves all seven list types; the requests a type sends decide which of
// the answers can reach it.
void playIndexList(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        answer(HqPublicQueryBlockRelationRequestMsgType, "HqPublicQueryBlockRelationResponse"),
        answer(HqPublicQueryIndustryRankByCodeRequestMsgType, "HqPublicQueryIndustryRankByCodeResponse"),
        answer(HqPublicQueryByIndustryCodeNewRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryByIndustryCodeRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryByConceptCodeNewRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryByConceptCodeRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        fail(HqRealTimeQueryDetailRequestMsgType),
    };
    IndexStockList list;
    list.setSockets(qz::fuzz::Peer::shared().sockets());
    list.resize(320, 400);
    list.lifetime().appear();
    const qint64 type = mode % 7;
    list.setListType(type);
    // The stock's data type must fit the list type: the two US member lists get a US stock type,
    // the others a Hong Kong one. The code and the name stay the same in both cases.
    const QString dataType = type == IndexStockListModel::USIndustryMembers || type == IndexStockListModel::USConceptMembers
                                 ? QStringLiteral("us1")
                                 : QStringLiteral("hk1");
    list.refreshWithStock(QZStockItem::itemWithCodeIndustryCode(QStringLiteral("HSI"), QStringLiteral("恒生指数"),
                                                                dataType, QStringLiteral("BK1001")));
    qz::fuzz::Peer::shared().play(input, script);
    list.refreshStockListDetail();
    // A click on a column header between the two plays, so the second round of answers arrives in
    // a list whose header was used.
    list.tableViewDidClickTableColumn(2);
    qz::fuzz::Peer::shared().play(input, script);
    // The rows as drawn.
    list.grab();
}

// The common services of the older screens. Both connections are the shared peer, the watchlist is
// empty and changes to it are dropped; a caller that needs more fills in its own copy, as the
// boards do with the watchlist.
QZLegacyListServices legacyServices()
{
    QZLegacyListServices services;
    services.quoteSockets = qz::fuzz::Peer::shared().sockets();
    services.platformSockets = qz::fuzz::Peer::shared().sockets();
    services.watchlist = [] { return QList<QZStockItem>(); };
    services.addStock = [](const QZStockItem &) {};
    services.removeStock = [](const QZStockItem &) {};
    return services;
}

// The older sections (blocks, then a block's stocks) and the older index
// list (the indexes, then a headline index's stocks).
void playLegacySections(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        answer(HqPublicQueryBlockListRequestMsgType, "HqPublicQueryBlockListResponse"),
        answer(HqPublicQueryBlockRelationRequestMsgType, "HqPublicQueryBlockRelationResponse"),
        answer(HqRealTimeQueryBlockDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", QZSocketManager::SocketKind::Platform),
        fail(HqPublicQueryBlockRelationRequestMsgType),
        wait(),
    };
    // Modes 0 and 1 within each group of four are the industry and the concept sections; 2 and 3
    // fall through to the index list below.
    if (mode % 4 < 2) {
        QZLegacySectionLogic logic(mode % 4 ? QZLegacySectionPolicy::hkConcept() : QZLegacySectionPolicy::hkIndustry(),
                                   legacyServices());
        logic.setVisibleRowRange(0, 40);
        logic.viewDidLoad();
        logic.viewDidAppear();
        qz::fuzz::Peer::shared().play(input, script);
        logic.refreshHKMarketAllData();
        logic.refreshStockWarningSign();
        logic.headerClicked(QStringLiteral("turnOver"));
        // The first block opened, its next page and a server sort.
        logic.jumpToDetailStock(0);
        logic.scrollViewScrollDidEnd(true);
        // The sort key comes from the bit above the screen choice: modes 0 and 1 sort by
        // highAndLowLimited, mode 4, industry again, by ssrq.
        logic.headerClicked((mode / 4) % 2 ? QStringLiteral("ssrq") : QStringLiteral("highAndLowLimited"));
        logic.refreshHKMarketAllData();
        qz::fuzz::Peer::shared().play(input, script);
        // The columns depend on whether a block was really opened, which the input decides, so the
        // mode is asked of the logic after the last play and not assumed.
        const QStringList columns = QZLegacySectionLogic::identifiersFor(logic.isConstituentMode());
        for (qint64 row = 0; row < logic.data.size(); ++row) {
            for (const QString &column : columns)
                logic.cellFor(column, row, {});
        }
        // Runs on row 0 even when the list is empty, which the logic has to withstand.
        logic.rightClick(0);
        return;
    }
    QZLegacyIndexListLogic logic(QZLegacyIndexListPolicy::hk(), legacyServices());
    logic.setVisibleRowRange(0, 40);
    logic.viewDidLoad();
    logic.viewDidAppear();
    // Picks a headline index's list: mode 3 gives type 1 and mode 7 gives type 2. For mode 2 the
    // logic stays on the type it starts with.
    if (mode % 4 == 3)
        logic.setListType(1 + ((mode >> 2) & 1));
    qz::fuzz::Peer::shared().play(input, script);
    logic.refreshIndexListData();
    logic.manualRefreshStockListDetail();
    logic.refreshStockWarningSign();
    logic.sortDescriptorsDidChange({{QStringLiteral("turnOver"), true, QStringLiteral("compare:")}});
    // Opens row 0 before the second play, so the answers of that round meet the list as the
    // opening and the sort left it.
    logic.jumpToDetailStock(0);
    qz::fuzz::Peer::shared().play(input, script);
    // Starts a drawing pass before the cells are read, the order in which a table would paint
    // them.
    logic.beginDrawingPass();
    for (qint64 row = 0; row < logic.numberOfRows(); ++row) {
        for (qint64 column = 0; column < logic.numberOfColumns(); ++column)
            logic.cellValue(column, row);
    }
    logic.rightClick(0);
}

void playLegacyBoards(quint8 mode, const QList<qz::fuzz::Piece> &input)
{
    // The low four bits pick the screen (the fifth is the Level-2 bit):
    // 0 to 9 the boards and watchlists, 10 to 15 the sections and the index
    // list (industry, concept, index list, its type 1, industry sorted by
    // listing date, index list type 2).
    if ((mode & 15) >= 10) {
        // Maps the six remaining values to the modes playLegacySections understands. Value 13
        // gives mode 3, index list type 1; value 14 gives mode 4, industry with the other sort
        // key; value 15 gives mode 7, index list type 2.
        static constexpr quint8 kSectionModes[] = {0, 1, 2, 3, 4, 7};
        playLegacySections(kSectionModes[(mode & 15) - 10], input);
        return;
    }
    // The last two answers stand after the failure, so the steps before them keep their numbers;
    // new steps should likewise go at the end of this list. withPushes still adds the pushes
    // behind them.
    static const qz::fuzz::Peer::Script script = withPushes({
        answer(HqPublicQueryMainListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryGemListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryAllListRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryHKETFBlockRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", QZSocketManager::SocketKind::Platform),
        fail(HqPublicQueryMainListRequestMsgType),
        answer(HqPublicQuerySecurityConnRequestMsgType, "HqDetailBySecurityCodesResponse"),
        answer(HqPublicQueryIndexConxRequestMsgType, "HqDetailBySecurityCodesResponse"),
    });
    static const QZLegacyListPolicy policies[] = {
        QZLegacyListPolicy::mainBoard(),  QZLegacyListPolicy::gem(),        QZLegacyListPolicy::allStocks(),
        QZLegacyListPolicy::etf(),        QZLegacyListPolicy::connect(),    QZLegacyListPolicy::hsiIndex(),
        QZLegacyListPolicy::hsceiIndex(), QZLegacyListPolicy::marketAll(),  QZLegacyListPolicy::zxHkMarket(),
        QZLegacyListPolicy::zxUSMarket()};
    // The sections have returned already, so the value is 0 to 9 and matches the ten policies one
    // to one; the modulo matters only if the table gets shorter.
    const QZLegacyListPolicy &policy = policies[(mode & 15) % std::size(policies)];
    QZLegacyListServices services = legacyServices();
    // A watchlist of every kind, for the watchlist screens.
    services.watchlist = [] {
        // Mixes Hong Kong, US and A-share stocks with an index and a US block, so answers for
        // several markets can find a row. It has five entries, enough for the drag of row 1 and
        // the menu on row 2 further down.
        return QList<QZStockItem>{QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                                  QZStockItem::itemWithCode("AAPL", "苹果", "20000"),
                                  QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"),
                                  QZStockItem::itemWithCode("600000.SH", "浦发银行", "30000"),
                                  QZStockItem::itemWithCode("USC1", "电动车", "20007")};
    };
    // A reordered watchlist would be uploaded and saved through these two; here both do nothing,
    // so a run leaves no trace for the next one.
    services.uploadOrder = [](const QString &) {};
    services.saveDataArray = [](const QList<QZStockItem> &) {};
    QZLegacyListLogic logic(policy, services);
    logic.setVisibleRowRange(0, 40);
    logic.viewDidLoad();
    logic.viewDidAppear();
    // The index and watchlist screens are asked explicitly for their data before the first play;
    // the other screens have just viewDidLoad and viewDidAppear behind them.
    if (policy.screen == QZLegacyListPolicy::Screen::Index)
        logic.refreshdata();
    if (policy.screen == QZLegacyListPolicy::Screen::Watchlist)
        logic.requestStockList();
    qz::fuzz::Peer::shared().play(input, script);
    // A page, the rows' quotes and signs, then a re-sort, each asking again.
    logic.scrollViewDidScrollToTriggerReload(0, 2400);
    logic.refreshStockListDetail();
    logic.refreshStockWarningSign();
    // Modes 4 to 7 sort by ssrq, the others by lastPrice.
    logic.headerClicked((mode / 4) % 2 ? QStringLiteral("ssrq") : QStringLiteral("lastPrice"));
    if (policy.screen == QZLegacyListPolicy::Screen::Watchlist) {
        // A drag, a move to the top and a manual refresh ask again.
        logic.acceptDrop(1, 0);
        // rowAction takes no row of its own, so the right click has to come first to choose the
        // one that is moved.
        logic.rightClick(2);
        logic.rowAction(QZLegacyListLogic::RowAction::MoveToFirst);
        logic.manualRefreshStockListDetail();
    }
    qz::fuzz::Peer::shared().play(input, script);
    // Every known column is read for every row, not just those a given screen would show, so
    // formatters meet rows they were not chosen for.
    const QStringList columns = QZLegacyColumnMenu::identifiers();
    for (qint64 row = 0; row < logic.leftDataArr.size(); ++row) {
        for (const QString &column : columns)
            logic.cellFor(column, row, {});
    }
    logic.rightClick(0);
}

} // namespace

// Splits the first byte into the list, what it shows and the member's right, and hands the
// remaining bytes to one play function. For example 0xA9 has low bits 1, the sections, mode 21,
// which is the concept list, and the Level-2 right on.
QZ_FUZZ_TARGET(market_list)(const uint8_t *data, size_t size)
{
    // The first byte is read below, so an empty input ends here. A single byte is enough: the list
    // then runs with no pieces at all.
    if (size < 1)
        return 0;
    // The member is shared by all runs in the process, so the right is set both ways on each run
    // and nothing is left over from the one before.
    UserModel::currentUser()->setCanReadLv2((data[0] & 0x80) != 0);
    // The mode is 0 to 31 and its highest bit is the Level-2 bit as well. Where a list takes the
    // mode modulo 5, 7 or 11, that bit also changes what is shown: stock grid mode 0 is type 16,
    // mode 16 is type 21.
    const quint8 mode = data[0] >> 3;
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    switch (data[0] & 7) {
    case 0:
        playBoards(mode, input);
        break;
    case 1:
        playSections(mode, input);
        break;
    case 2:
        playAH(input);
        break;
    case 3:
        playBlocks(input);
        break;
    case 5:
        playStockGrids(mode, input);
        break;
    case 6:
        playSectionGrids(mode, input);
        break;
    case 7:
        playLegacyBoards(mode, input);
        break;
    // The value 4 is the one left without a case, so this is the detail page's index list.
    default:
        playIndexList(mode, input);
        break;
    }
    // The play functions own their lists as locals, so by now the list is destroyed and the peer
    // is pumped without it.
    qz::fuzz::Peer::shared().pump();
    return 0;
}
