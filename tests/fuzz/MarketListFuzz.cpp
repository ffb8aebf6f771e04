// The live lists' answers and the pushes merged into their rows: the Hong
// Kong boards, the section lists (indexes, industries, concepts), the A+H
// list, a stock's blocks and the detail page's index list. The first byte
// picks the list and what it shows; the pieces after it are what the
// servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/hk/QZAHMarketLogic.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hk/QZSpecifiedSectionLogic.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "quote/detail/IndexStockList.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

const qz::fuzz::Peer::Script &quotePushes()
{
    static const qz::fuzz::Peer::Script script{
        push(StatisticsMsgType, "StatisticsNotify"),
        push(StatisticsPreIpoMsgType, "StatisticsNotify"),
        wait(),
    };
    return script;
}

qz::fuzz::Peer::Script withPushes(qz::fuzz::Peer::Script script)
{
    for (const auto &step : quotePushes())
        script.push_back(step);
    return script;
}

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
    logic.switchBoard(6 + mode % 5);
    logic.listDidAppear();
    qz::fuzz::Peer::shared().play(input, script);
    // A later page and the refresh of the rows shown ask again.
    logic.scrollEnded(1);
    logic.refreshStockListDetail();
    qz::fuzz::Peer::shared().play(input, script);
    for (qint64 row = 0; row < logic.numberOfRows(); ++row) {
        for (qint64 column = 0; column < logic.numberOfColumns(); ++column)
            logic.cellValue(column, row);
    }
}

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
        logic.changeIndexListType(mode % 4 - 2);
        logic.requestIndexListData();
        break;
    }
    qz::fuzz::Peer::shared().play(input, script);
    logic.refreshStocksDetailList(false);
    logic.scrollEnded(1);
    qz::fuzz::Peer::shared().play(input, script);
    for (qint64 row = 0; row < logic.numberOfRows(); ++row) {
        for (qint64 column = 0; column < logic.numberOfColumns(); ++column)
            logic.cellValue(column, row);
    }
}

void playAH(const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script = withPushes({
        answer(HqQueryAhkListRequestMsgType, "HqQueryAhkListResponse"),
        answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", QZSocketManager::SocketKind::Platform),
        fail(HqQueryAhkListRequestMsgType),
    });
    QZAHMarketLogic logic;
    logic.setSockets(qz::fuzz::Peer::shared().sockets(), qz::fuzz::Peer::shared().sockets());
    logic.lifetime().appear();
    logic.requestAHList();
    qz::fuzz::Peer::shared().play(input, script);
    logic.refreshAHList();
    logic.refreshStockWarningSign();
    qz::fuzz::Peer::shared().play(input, script);
}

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
    for (qint64 row = 0; row <= logic.dataArrM.size(); ++row) {
        for (const QString &identifier : QZSpecifiedSectionLogic::columnIdentifiers())
            logic.cellFor(identifier, row);
        logic.blockOfRow(row);
    }
}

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
    const QString dataType = type == IndexStockListModel::USIndustryMembers || type == IndexStockListModel::USConceptMembers
                                 ? QStringLiteral("us1")
                                 : QStringLiteral("hk1");
    list.refreshWithStock(QZStockItem::itemWithCodeIndustryCode(QStringLiteral("HSI"), QStringLiteral("恒生指数"),
                                                                dataType, QStringLiteral("BK1001")));
    qz::fuzz::Peer::shared().play(input, script);
    list.refreshStockListDetail();
    list.tableViewDidClickTableColumn(2);
    qz::fuzz::Peer::shared().play(input, script);
    // The rows as drawn.
    list.grab();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    UserModel::currentUser()->setCanReadLv2((data[0] & 0x80) != 0);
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
    default:
        playIndexList(mode, input);
        break;
    }
    qz::fuzz::Peer::shared().pump();
    return 0;
}
