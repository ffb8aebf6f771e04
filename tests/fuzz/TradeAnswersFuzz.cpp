// The answers the order ticket's trade requests read: buyable and sellable
// quantities (cash, margin, of a modification), the one-security quote, the
// condition-order, grey-market and derivatives disclosure states, and the
// order answer with its refusals (the ended session raises an alert, closed
// here). The first byte picks the margin status and the market; the pieces
// after it are what the platform and quote servers send, to requests asked
// twice on their channel so a superseded answer is played too.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/UserModel.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/views/QZAlertWindow.h"

#include "PBEnvelope.pb.h"

#include <QApplication>

#include <cmath>

namespace {

// Takes every callback, as the ticket and the modify pane do, and uses what
// it is given as they would.
class TicketDelegate : public LoginDelegate
{
public:
    int calls = 0;

    unsigned implementedCallbacks() const override { return ~0u; }
    void loginTimeout(bool) override { ++calls; }
    void entrustSuccessRefreshData() override { ++calls; }
    void entrustDefeatedCallBack(const QString &message) override
    {
        ++calls;
        QZ_FUZZ_CHECK(!message.isNull());
    }
    void queryCanBuy(const QString &amount) override { quantity(amount); }
    void marginCanBuy(const QString &amount) override { quantity(amount); }
    void queryCanSell(const QString &amount) override { quantity(amount); }
    void changeOrderCallBack(const MarginBuyAmountVo &info) override
    {
        ++calls;
        TradeViewDataRequest::changeValueFormat(double(info.maxbuyamount()));
        TradeViewDataRequest::changeValueFormat(double(info.enablemarginbuyamount()));
    }
    void requestOneStockData(const QZStockInfoEntity &entity) override
    {
        ++calls;
        (void)entity.perCount.toLongLong();
        (void)entity.price.toDouble();
        (void)entity.yClose().toDouble();
        (void)entity.stockcode();
    }
    void getConditionSingleStateCallBack(bool) override { ++calls; }
    void setConditionSingleStateCallBack(bool) override { ++calls; }
    void getDerivativesRiskRemindCallBack(const QList<RiskRemindOption> &options,
                                          const QString &remindType) override
    {
        ++calls;
        for (const RiskRemindOption &option : options)
            (void)QString::fromStdString(option.optionvalue()).toDouble();
        (void)remindType;
    }
    void setDerivativesRiskRemindCallBack(bool) override { ++calls; }

private:
    void quantity(const QString &amount)
    {
        ++calls;
        bool ok = false;
        const qint64 value = amount.toLongLong(&ok);
        // Always a decimal integer text, whatever the server sent.
        QZ_FUZZ_CHECK(ok);
        const QString shortText = TradeViewDataRequest::changeValueFormat(double(value));
        QZ_FUZZ_CHECK(!shortText.isEmpty());
    }
};

const qz::fuzz::Peer::Script &tradeAnswersScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(StockQueryBuyAmountRequestMsgType, "CommonIntResponse"),
        qz::fuzz::answer(StockQueryMarginBuyAmountRequestMsgType, "StockQueryMarginBuyAmountResponse"),
        qz::fuzz::answer(StockQuerySellAmountRequestMsgType, "CommonIntResponse"),
        qz::fuzz::answer(StockQueryModifyEntrustBuyAmountRequestMsgType,
                         "StockQueryEntrustModifyBuyAmountResponse"),
        qz::fuzz::answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(MemberCondOrderRiskDisclosureStatusGetRequestMsgType, "CommonStringResponse"),
        qz::fuzz::answer(MemberCondOrderRiskDisclosureSignRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::answer(MemberRiskDisclosureStatusGetRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::answer(MemberRiskDisclosureStatusSetRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::answer(DerivativesRiskRemindGetRequestMsgType, "DerivativesRiskRemindGetResponse"),
        qz::fuzz::answer(DerivativesRiskRemindSetRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::answer(StockEntrustRequestMsgType, "google.protobuf.Empty"),
        qz::fuzz::fail(StockEntrustRequestMsgType),
        qz::fuzz::fail(MemberRiskDisclosureStatusGetRequestMsgType),
        qz::fuzz::fail(StockQueryBuyAmountRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

void closeAlerts(TradeViewDataRequest &request)
{
    // Bounded: each close deletes the alert later.
    for (int i = 0; i < 16 && request.currentAlert(); ++i) {
        request.currentAlert()->close();
        qz::fuzz::Peer::shared().pump();
    }
}

} // namespace

QZ_FUZZ_TARGET(trade_answers)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    const quint8 mode = data[0];
    UserModel *user = UserModel::currentUser();
    user->setHkMarginStatus((mode & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    user->setUsMarginStatus((mode & 2) ? QStringLiteral("1") : QStringLiteral("0"));
    const int market = (mode & 4) ? 2 : 0;
    const QString exchange = market == 0 ? QStringLiteral("K") : QStringLiteral("P");

    TicketDelegate delegate;
    {
        TradeViewDataRequest request;
        request.setSockets(peer.sockets());
        request.setQzLoginDelegate(&delegate);
        const QString code = market == 0 ? QStringLiteral("00700.HK") : QStringLiteral("AAPL");
        const QZStockItem item = QZStockItem::itemWithCode(code, QString(), market == 0 ? "10000" : "20000");
        // Each channel asked twice: the first answer played belongs to a
        // superseded request and must be dropped.
        for (int round = 0; round < 2; ++round) {
            request.requestBigBuyOrSell(code, QStringLiteral("300.2"), QStringLiteral("1"), market);
            request.requestBigBuyOrSell(code, QString(), QStringLiteral("2"), market);
            request.reqForChangeOrderBuyAmountCode(code, QStringLiteral("301"), exchange,
                                                   QStringLiteral("300"), QStringLiteral("400"),
                                                   QStringLiteral("100"), QStringLiteral("1"));
            request.requestStockPrice(item);
            request.reqOrderEffectiveEntrustInfo(code, QStringLiteral("300.2"), QStringLiteral("100"),
                                                 QStringLiteral("1"), QStringLiteral("2"), exchange);
            request.requestGetDerivativesRiskRemind();
        }
        // The disclosure channel: one kind after another, the last one kept.
        if (mode & 8) {
            request.requestGetConditionSingleRiskExposureState();
            request.requestSetConditionSingleRiskExposureState();
        } else {
            request.requestGetBlackMarketSingleRiskExposureState(QStringLiteral("1"));
            request.requestSetBlackMarketSingleRiskExposureState(QStringLiteral("1"));
        }
        request.requestSetDerivativesRiskRemind({}, QStringLiteral("1"));
        peer.play(input, tradeAnswersScript());
        if (mode & 16)
            closeAlerts(request);
        // An alert still open when its builder goes.
    }
    peer.pump();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QZAlertWindow *>(widget))
            widget->close();
    peer.pump();
    return 0;
}
