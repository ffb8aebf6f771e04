// The order ticket's reading of its security's quote answer and of its quote
// and order-book pushes, through the ticket's logic with the fields held in
// memory. The first byte picks the market (and the grey-market stock), the
// layout, the side and its price source; the pieces after it are what the
// servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "common/QZPreferenceManager.h"
#include "session/member/UserModel.h"
#include "trade/ticket/QZBuyAndSellTradeLogic.h"

#include "PBEnvelope.pb.h"

#include <QMap>
#include <QPair>

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

// Texts live in a map and the calls that would touch widgets do nothing, so the ticket's logic
// runs without a window. No confirmation ever counts as open.
class MemoryFields : public QZBuyAndSellTradeFields
{
public:
    // A field nobody has written reads as an empty string, because QMap::value gives a default
    // when the key is absent.
    QString text(Layout layout, Role role) const override { return m_texts.value({layout, role}); }
    void setText(Layout layout, Role role, const QString &text) override
    {
        // The layout is part of the key, so the price of one layout never shows up in the other.
        m_texts[{layout, role}] = text;
    }
    void focus(Layout, Role) override {}
    void resignFocus(Layout, Role) override {}
    void setBoxBorder(Layout, Box, const QString &) override {}
    void showSide(bool) override {}
    void setMarginTipVisible(bool) override {}
    void orderBookSetStock(qint64, const QZStockItem &) override {}
    void orderBookEmpty() override {}
    void showSearchRows(const QList<QZSearchStockData> &, const QString &) override {}
    void closeSearchList() override {}
    bool isConfirmationOpen() const override { return false; }
    void pressOrderButton(Layout) override {}

private:
    QMap<QPair<int, int>, QString> m_texts;
};

const qz::fuzz::Peer::Script &orderTicketScript()
{
    // Peer::play picks a step by the piece's kind modulo the twelve entries, so kind 13 plays step
    // 1, the first statistics push. Reordering the entries changes what an existing input means.
    static const qz::fuzz::Peer::Script steps{
        answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        push(StatisticsMsgType, "StatisticsNotify"),
        push(StatisticsPreIpoMsgType, "StatisticsNotify"),
        push(OrderBookerFullMsgType, "OrderBookFullNotify"),
        push(OrderBookerPreIpoFullMsgType, "OrderBookFullNotify"),
        fail(HqRealTimeQueryDetailRequestMsgType),
        wait(),
        // After the steps the seeds were written for, so their numbers hold.
        answer(StockQueryBuyAmountRequestMsgType, "CommonIntResponse"),
        answer(StockQueryMarginBuyAmountRequestMsgType, "StockQueryMarginBuyAmountResponse"),
        answer(StockQuerySellAmountRequestMsgType, "CommonIntResponse"),
        answer(StockQueryHoldsFundInfoRequestMsgType, "StockQueryHoldsFundInfoResponse"),
        fail(StockQueryBuyAmountRequestMsgType),
    };
    return steps;
}

} // namespace

// The first byte is spent on the set-up, and the rest is cut into pieces that are played only
// after the ticket has sent its requests.
QZ_FUZZ_TARGET(order_ticket)(const uint8_t *data, size_t size)
{
    // An empty input has no data[0], and size - 1 would wrap round to a huge length.
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    // Bits 0-1 the stock, 2 the layout, 3 the side, 4-5 the price source,
    // 6 a push frequency, 7 a margin account (the maxima and funds are
    // asked as a trade session's).
    const qz::fuzz::Stock &s = qz::fuzz::stock(data[0] & 3);
    const qz::QZOrderBookServices book =
        qz::fuzz::orderBookServices(true, (data[0] & 0x40) ? 0.5 : 0.0);
    const bool buy = (data[0] & 8) == 0;
    // Buying gives 0 to 3 and selling 4 to 7. With a first byte of 0x28, bit 3 means sell and bits
    // 4-5 hold 2, so the source is 6.
    const int source = ((data[0] >> 4) & 3) + (buy ? 0 : 4);
    const qint64 market = s.market == 2 ? 2 : 0;
    // Written before the logic exists, so whenever it reads the preference it finds this input's
    // choice. The key has to match both market and side.
    QZPreferenceManager::setPreferenceValue(
        source,
        QString::fromLatin1(market == 0 ? (buy ? QZBuyAndSellTradeLogic::kHKBuyPriceSourceKey
                                               : QZBuyAndSellTradeLogic::kHKSellPriceSourceKey)
                                        : (buy ? QZBuyAndSellTradeLogic::kUSBuyPriceSourceKey
                                               : QZBuyAndSellTradeLogic::kUSSellPriceSourceKey)));
    // The user object is shared by the whole process. Both margin statuses are therefore set on
    // every input, on or off, or the previous input's choice would remain.
    UserModel *user = UserModel::currentUser();
    const bool margin = (data[0] & 0x80) != 0;
    user->setHasLoginStockAccount(true);
    user->setHkMarginStatus(margin ? QStringLiteral("1") : QStringLiteral("0"));
    user->setUsMarginStatus(margin ? QStringLiteral("1") : QStringLiteral("0"));
    // Declared ahead of the logic, which gets a bare pointer to it through the services, so it is
    // destroyed after the logic.
    MemoryFields fields;
    QZBuyAndSellTradeLogic::Services services;
    services.fields = &fields;
    services.sockets = peer.sockets();
    services.subscriptions = book.subscriptions;
    services.codeTable = [] { return QZBuyAndSellTradeLogic::Rows(); };
    services.greyMarketList = [] { return QStringList({QStringLiteral("08001.HK")}); };
    services.isGreyMarketStock = book.isGreyMarketStock;
    services.canReadLv2 = book.canReadLv2;
    services.pushFrequencyNum = book.pushFrequencyNum;
    {
        auto logic = std::make_unique<QZBuyAndSellTradeLogic>((data[0] & 4) ? 1 : 0, market, false,
                                                              services);
        // The side is set between loading and appearing, and the stock is asked for last, when the
        // ticket is already on show.
        logic->viewDidLoad();
        logic->setIsBuy(buy);
        logic->appear();
        logic->requestStockPrice(s.item());
        // The quantity carries a grouping comma, so its reading is tried too. Layout two gets a
        // price but no quantity from here.
        fields.setText(QZBuyAndSellTradeFields::kLayoutOne, QZBuyAndSellTradeFields::kQuantityField,
                       QStringLiteral("1,000"));
        fields.setText(QZBuyAndSellTradeFields::kLayoutOne, QZBuyAndSellTradeFields::kPriceField,
                       QStringLiteral("10.5"));
        fields.setText(QZBuyAndSellTradeFields::kLayoutTwo, QZBuyAndSellTradeFields::kPriceField,
                       QStringLiteral("10.5"));
        // Asked before the play, because an answer step finds nothing to do unless a request of
        // its type is waiting.
        logic->reqBiggestSellOrBuy();
        logic->refreshEnableBalance();
        peer.play(qz::fuzz::pieces(data + 1, size - 1), orderTicketScript());
        // From here on the ticket's actions run on whatever state the played answers and pushes
        // left behind, including none at all.
        logic->refreshStockData();
        logic->clickCellCallBack();
        for (int tag = 0; tag < 6; ++tag)
            logic->cashOrMarginAction(tag);
        logic->biggestBuyOrSoldAction(QZBuyAndSellTradeFields::kTradableButton);
        logic->allSellOrBuyAction(QZBuyAndSellTradeFields::kMarginButton);
        logic->disappear();
    }
    // The logic is gone by now, and this pump deletes what it handed to deleteLater, so nothing of
    // this input reaches the next one.
    peer.pump();
    return 0;
}
