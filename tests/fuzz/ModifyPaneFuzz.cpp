// The answers the modify-order pane reads: the basic data with the unit size
// and previous close (31), the maxima of a modification (82), of a sell
// (29), of a condition order's buy (19, 76), the quote of a price source (66)
// and the modification answers (77, 113). The first byte picks the pane's
// kind, market, side and margin status and whether it is refilled with
// another order before the answers come; the pieces after it are what the
// servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "common/text/TradeQuantityText.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "trade/ticket/QZTradeModLogic.h"

#include "AlertCondOrderMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <algorithm>

namespace {

const qz::fuzz::Peer::Script &modifyPaneScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        qz::fuzz::answer(StockQueryModifyEntrustBuyAmountRequestMsgType,
                         "StockQueryEntrustModifyBuyAmountResponse"),
        qz::fuzz::answer(StockQuerySellAmountRequestMsgType, "CommonIntResponse"),
        qz::fuzz::answer(StockQueryBuyAmountRequestMsgType, "CommonIntResponse"),
        qz::fuzz::answer(StockQueryMarginBuyAmountRequestMsgType, "StockQueryMarginBuyAmountResponse"),
        qz::fuzz::answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(StockModifyEntrustRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::answer(StockCondOrderSetRequestMsgType, "CommonBoolResponse"),
        qz::fuzz::fail(StockModifyEntrustRequestMsgType),
        qz::fuzz::fail(StockCondOrderSetRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

// The second order keeps the market and side but changes the id, price and quantity, and in Hong
// Kong the stock too. The business amount of 100 stays below either quantity, 400 or 800.
OrderVo liveOrder(bool us, bool sell, bool second)
{
    OrderVo order;
    order.set_entrustid(second ? "2" : "1");
    order.set_stockcode(us ? "AAPL" : second ? "00005.HK" : "00700.HK");
    order.set_entrustbs(sell ? "2" : "1");
    order.set_entrustprice(second ? "60.05" : "300.2");
    order.set_entrustamount(second ? "800" : "400");
    order.set_businessamount("100");
    order.set_entrusttype(us ? "限价盘" : "增强限价盘");
    order.set_entrusttypenum(us ? "3" : "2");
    return order;
}

CondOrder condOrder(bool us, bool sell, int priceType)
{
    CondOrder order;
    order.set_id("C1");
    order.set_exchangetype(us ? "P" : "K");
    order.set_securitycode(us ? "AAPL" : "00700.HK");
    order.set_buyorsell(sell ? 2 : 1);
    order.set_condprice("300.2");
    order.set_condpricetype(priceType);
    order.set_volume(300);
    order.set_cond1type("5");
    return order;
}

// What the pane shows is always a whole text, and a quantity it filled from
// a maximum never exceeds the raw maximum.
void check(QZTradeModLogic &pane)
{
    const QZTradeModLogic::Display &d = pane.display();
    QZ_FUZZ_CHECK(!d.maxText.isEmpty());
    QZ_FUZZ_CHECK(!d.amountText.isEmpty());
    for (const bool margin : {false, true}) {
        const QString title = margin ? d.marginText : d.maxText;
        // The margin round compares with the margin maximum on either side of the market; only the
        // other round depends on buy or sell.
        const std::optional<qint64> raw = margin ? pane.marginMaximum()
                                                 : pane.isBuy() ? pane.cashMaximum() : pane.sellMaximum();
        pane.assignmentNumAction(title, margin);
        // The display is asked for again because the assignment may have changed it. A text with
        // no leading count is read as 0. With a raw maximum of 1250, 1200 passes and 1300 fails; a
        // missing or negative maximum allows only 0.
        const qint64 filled = qz::TradeQuantityText::leadingCount(pane.display().numText).value_or(0);
        QZ_FUZZ_CHECK(filled <= std::max<qint64>(raw.value_or(0), 0));
    }
    pane.clickCellCallBack();
}

} // namespace

QZ_FUZZ_TARGET(modify_pane)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    // For example, 0x35 is a condition order in Hong Kong, selling, without margin, refilled, and
    // its bits 5 and 6 give price type 2.
    const quint8 mode = data[0];
    const bool condition = mode & 1;
    const bool us = mode & 2;
    const bool sell = mode & 4;
    const bool margin = mode & 8;
    const bool refill = mode & 16;

    QVariantMap store;
    QZTradeModLogic::Services services;
    services.sockets = peer.sockets();
    services.codeTable = [] {
        QList<QZSearchStockData> rows;
        for (const char *code : {"00700.HK", "00005.HK", "AAPL"}) {
            QZSearchStockData row;
            row.setCode(QLatin1String(code));
            row.setDataType(code[0] == 'A' ? QStringLiteral("20000") : QStringLiteral("10000"));
            rows.append(row);
        }
        return rows;
    };
    // Both functions hold the map by reference, so it must outlive the pane; what the pane writes
    // it can read back within the same input.
    services.store = {[&store](const QString &key) { return store.value(key); },
                      [&store](const QVariant &value, const QString &key) { store.insert(key, value); }};
    services.isMargin = [margin](qint64) { return margin; };
    services.oddLotPhone = [] { return QStringLiteral("2888 0000"); };
    int alerts = 0;
    services.showAlert = [&alerts](const QZTradeModLogic::Alert &alert, std::function<void()> dismissed) {
        ++alerts;
        QZ_FUZZ_CHECK(!alert.messageText.isEmpty());
        // The alert is closed at once, so the pane's follow-up runs inside this call, before
        // showAlert returns. Calling an empty std::function would throw, hence the test.
        if (dismissed)
            dismissed();
    };
    {
        QZTradeModLogic pane(us ? 2 : 0, condition, services);
        if (condition) {
            // The shift leaves 0 to 7 and the remainder keeps the type within 1 to 4, so bit 7 has
            // no effect.
            pane.setOrder(condOrder(us, sell, 1 + (mode >> 5) % 4));
            // This refill crosses markets: a pane built for one receives an order of the other.
            // The refill of a live order below stays in its market.
            if (refill)
                pane.setOrder(condOrder(!us, sell, 1));
        } else {
            pane.setStockItem(QZStockItem::itemWithCode(us ? QStringLiteral("AAPL") : QStringLiteral("00700.HK"),
                                                        QString(), us ? "20000" : "10000"));
            pane.setModOrderModel(liveOrder(us, sell, false));
            if (refill)
                pane.setModOrderModel(liveOrder(us, sell, true));
            pane.additem(sell ? 5 : 1);
            pane.priceTextDidChange(QStringLiteral("301.5"));
        }
        // More than any order here holds (300, 400 or 800), so the modification asks for an
        // increase.
        pane.quantityTextDidChange(QStringLiteral("1200"));
        // Pressed before any answer has been played, so the pane must cope with having no maxima
        // yet.
        pane.modBtnAction();
        peer.play(input, modifyPaneScript());
        check(pane);
        // This press starts from what the first answers and the check left behind, including any
        // quantity filled from a maximum.
        pane.modBtnAction();
        peer.play(input, modifyPaneScript());
        check(pane);
    }
    // The pane has been destroyed by now, but the store and the alert count its services refer to
    // are still alive.
    peer.pump();
    return 0;
}
