// The alert form's quote line as the settings tab runs it: a live stock's
// basic data (request 31), its quote pushes and the "ask again" push 1; a
// Hong Kong stock seen without the Level-2 right its manual snapshot, the
// detail record (61, or 60 and 64 for an index and a warrant) through the
// chart request handler. The first byte picks the stock (bits 0-2, an index
// and a warrant included), the Level-2 right (3), a right change half way
// (4), a second stock half way (5) and the push frequency (6); the pieces
// after it are what the quote servers send, played twice.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "alerts/QZStockWarningQuoteLogic.h"
#include "uikit/ScreenLifetime.h"

#include "PBEnvelope.pb.h"

#include <QObject>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;

const qz::fuzz::Peer::Script &alertQuoteScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        push(StatisticsMsgType, "StatisticsNotify"),
        push(ToQueryBasicMsgType, "StatisticsNotify"),
        answer(HqRealTimeQueryDetailBySecurityCodeRequestMsgType, "HqDetailDataResponse"),
        answer(HqRealTimeQueryByIndexCodeRequestMsgType, "HqIndexDataResponse"),
        answer(HqRealTimeQueryWarrantDetailRequestMsgType, "HqWarrantDetailDataResponse"),
        fail(HqBasicDataQueryBasicRequestMsgType),
        fail(HqRealTimeQueryDetailBySecurityCodeRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

void checkAlertQuote(const qz::StockWarningQuoteLogic &quote, const QZStockItem &stock)
{
    // The line is the stock's own, and a manual stock is never live.
    QZ_FUZZ_CHECK(quote.snapshot().stockcode() == stock.securityCode());
    if (quote.isManual())
        QZ_FUZZ_CHECK(quote.subscribedCode().isEmpty());
    else
        QZ_FUZZ_CHECK(quote.subscribedCode().isEmpty() ||
                      quote.subscribedCode() == stock.securityCode());
    const qz::StockWarningQuoteLogic::HeaderTexts texts = quote.header();
    for (const QString &text : {texts.name, texts.price, texts.change})
        QZ_FUZZ_CHECK(qz::fuzz::plainText(text));
}

} // namespace

QZ_FUZZ_TARGET(alert_quote)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static constexpr qz::fuzz::Stock kIndex{"HSI.HK", "恒生指数", "10001", 0};
    static constexpr qz::fuzz::Stock kWarrant{"18888.HK", "腾讯认购", "10003", 0};
    const auto pickStock = [](int pick) {
        return (pick == 4 ? kIndex : pick == 5 ? kWarrant : qz::fuzz::stock(quint8(pick))).item();
    };
    const QZStockItem first = pickStock(data[0] & 7);
    const QZStockItem second = pickStock((data[0] + 1) & 7);
    bool lv2 = data[0] & 8;
    const double frequency = data[0] & 0x40 ? 3.0 : 0.0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    {
        QObject screen;
        qz::ScreenLifetime lifetime(&screen, qz::fuzz::subscriptions());
        qz::StockWarningQuoteLogic quote(
            lifetime, {peer.sockets(), [&lv2] { return lv2; }, [frequency] { return frequency; }});
        lifetime.appear();
        quote.appear();
        quote.request(first);
        peer.play(input, alertQuoteScript());
        peer.pump();
        checkAlertQuote(quote, first);

        QZStockItem shown = first;
        if (data[0] & 0x10) {
            lv2 = !lv2;
            quote.level2Changed();
        }
        if (data[0] & 0x20) {
            shown = second;
            quote.request(second);
        } else {
            quote.connectionReturned();
        }
        peer.play(input, alertQuoteScript());
        peer.pump();
        checkAlertQuote(quote, shown);
        lifetime.disappear();
    }
    peer.pump();
    return 0;
}
