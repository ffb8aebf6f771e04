// Fund flow: the detail page's funds tab (today's split of traded money and
// five days of inflow) and the intraday capital chart beside it. The first
// byte picks the security; the pieces after it are what the quote server
// answers.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/timeshare/QZTodayCapitalChartVC.h"
#include "quote/detail/QZFundFlowVC.h"

#include "PBEnvelope.pb.h"

#include <memory>

QZ_FUZZ_TARGET(fund_flow)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqPublicFundDistributionRequestMsgType, "HqPublicFundDistributionResponse"),
        qz::fuzz::answer(HqPublicQueryMultiFundFlowRequestMsgType, "HqPublicQueryMultiFundFlowResponse"),
        qz::fuzz::answer(HqPublicFundFlowMinuteTimeRequestMsgType, "HqPublicQueryFundFlowMinuteResponse"),
        qz::fuzz::fail(HqPublicFundDistributionRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QZStockItem stock = qz::fuzz::stock(data[0]).item();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    {
        qz::QZFundFlowServices services;
        services.sockets = peer.sockets();
        std::unique_ptr<QZFundFlowVC> funds(QZFundFlowVC::initWithStockItem(stock, services));
        funds->resize(400, 700);
        funds->lifetime().appear();
        funds->refreshFundFlowData(stock);
        QZTodayCapitalChartVC capital(stock, nullptr, peer.sockets());
        capital.resize(400, 305);
        capital.lifetime().appear();
        capital.setStockItem(stock);
        capital.reloadData();
        peer.play(input, script);
        funds->grab();
        capital.grab();
    }
    peer.pump();
    return 0;
}
