// The answers the condition orders read: the trade dates (10039), the set
// answer (113), the list's pages (114) and its switch and delete answers
// (115, 118). The first byte picks the market, the trigger kind and whether
// the additional price condition is on; the pieces after it are what the
// servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "trade/condorders/QZCondOrderCodes.h"
#include "trade/condorders/QZCondOrderFormLogic.h"
#include "trade/condorders/QZCondOrderListLogic.h"
#include "trade/orders/QZOrderListLogic.h"

#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace {

// Runs a condition order form and an order list against one scripted peer, then checks that what
// they show and would send is consistent. The form loads and the list refreshes first, so the
// first play has requests to answer. The form is then filled in and submitted, a pause and a
// delete are asked of the list, and the same pieces are played again for those requests. Prompts
// and tips are answered at once by stubs, so no step waits for a user.
const qz::fuzz::Peer::Script &condOrdersScript()
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(HqPublicQueryTradeDateListRequestMsgType, "HqPublicQueryTradeDateListResponse"),
        qz::fuzz::answer(StockCondOrderSetRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(StockCondOrderPageGetRequestMsgType, "StockCondOrderPageResponse", Kind::Platform),
        qz::fuzz::answer(StockCondOrderSwitchRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(StockCondOrderDelRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::fail(StockCondOrderSetRequestMsgType),
        qz::fuzz::fail(StockCondOrderSwitchRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

// Agrees to each confirmation and remembers no suppression, so one input's choices cannot change
// the prompts of the next.
class CondFuzzPrompts : public QZTradeListPrompts
{
public:
    bool confirm(const QString &, const QString &, bool *suppress) override
    {
        *suppress = false;
        return true;
    }
    void fail(const QString &title, const QString &) override { QZ_FUZZ_CHECK(!title.isEmpty()); }
    bool isSuppressed(const QString &) override { return false; }
    void setSuppressed(const QString &) override {}
};

// Every row has a text in every column, and what the form would send is
// never a time trigger without an instant.
void checkCondOrders(QZCondOrderFormLogic &form, QZCondOrderListLogic &list)
{
    // Each row is loaded into the form, replacing what it held. After the loop the form has the
    // last row, or the values typed by the target if the list is empty, and the request below is
    // built from that.
    for (const CondOrder &row : list.dataArray()) {
        for (const QZTradeListGrid::ColumnRule &rule : QZCondOrderListLogic::columnRules()) {
            const QString text = QZCondOrderListLogic::cellText(row, rule.identifier, list.marketType());
            QZ_FUZZ_CHECK(rule.identifier == QLatin1String("handle") || !text.isEmpty());
        }
        QZ_FUZZ_CHECK(!QZCondOrderListLogic::actionAreas(row.status(), QRectF(0, 0, 68, 24), true).isEmpty());
        form.setCondOrder(row);
        const CondOrder back = form.condOrder();
        // A non-empty tip means the form itself refuses the order, so the value is checked only
        // when there is none.
        if (back.cond1type() == "5" && form.unplaceableTip().isEmpty())
            QZ_FUZZ_CHECK(back.cond1value() != "0");
    }
    const StockCondOrderSetRequest request = form.setRequest();
    if (!form.isPriOrder() && form.unplaceableTip().isEmpty())
        QZ_FUZZ_CHECK(request.cond1value() != "0" && !request.cond1value().empty());
    for (const QString &label : form.dateMenuLabels())
        QZ_FUZZ_CHECK(form.calendar().indexOfLabel(label) >= 0);
}

} // namespace

QZ_FUZZ_TARGET(cond_orders)(const uint8_t *data, size_t size)
{
    // The mode byte must exist before it is read, and size - 1 would wrap to a huge length for an
    // empty input.
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    // Mode 0x36 gives market 0, a time trigger, the additional condition and, from the high four
    // bits, trigger date 3. High bits of 15 wrap to date 0.
    const quint8 mode = data[0];
    const qint64 market = mode & 1 ? 2 : 0;
    const bool timeTrigger = mode & 2;
    const bool append = mode & 4;

    QMap<QString, QString> stored;
    QZCondOrderFormLogic::Services services;
    services.sockets = peer.sockets();
    services.now = [] { return qint64(1766023200000); }; // 2026-12-18 10:00 Hong Kong
    services.confirmationOff = [] { return true; };
    services.store.read = [&stored](const QString &key) { return stored.value(key); };
    services.store.write = [&stored](const QString &key, const QString &json) { stored.insert(key, json); };
    // The dismissal runs inside the call, so the form's follow-up happens before showTip returns.
    services.showTip = [](const QString &text, std::function<void()> dismissed) {
        QZ_FUZZ_CHECK(!text.isEmpty());
        dismissed();
    };
    services.showWarning = [](const QString &, std::function<void(bool)> answered) { answered(true); };
    services.showTradingHoursAlert = [](std::function<void()> dismissed) { dismissed(); };
    CondFuzzPrompts prompts;
    {
        // This scope destroys the form and the list before the final pump, so work still queued on
        // the shared peer runs without them. The stored map and the prompts, which they use by
        // reference, outlive both.
        QZCondOrderFormLogic form(market, services);
        QZCondOrderListLogic::Services listServices;
        listServices.sockets = peer.sockets();
        listServices.prompts = &prompts;
        QZCondOrderListLogic list(market, listServices);
        form.load();
        list.refreshCondiOrder();
        peer.play(input, condOrdersScript());
        form.orderTypeSwitch(timeTrigger);
        if (append)
            form.appendConditiond();
        form.priceTextDidChange(QStringLiteral("12.5"));
        form.addPriceTextDidChange(QStringLiteral("12.4"));
        form.chooseTriggerDate(int(mode >> 4) % 5);
        form.setPickerTime(QStringLiteral("10:30:00"));
        form.datePickerTimeStr(QStringLiteral("103000"));
        form.setLastPrice(QStringLiteral("12.45"));
        form.setStockCode(market == 0 ? QStringLiteral("00700.HK") : QStringLiteral("AAPL"));
        form.conditionalOrderStockItem(QZStockItem(), 0, market == 0 ? QStringLiteral("K") : QStringLiteral("P"),
                                       QStringLiteral("12.5"), QStringLiteral("100"));
        // On an empty list the pause gets row 0 and the delete row -1, neither of which exists.
        // With one row both act on the same order.
        list.pauseOrderAction(0);
        list.delOrderAction(int(list.dataArray().size()) - 1);
        peer.play(input, condOrdersScript());
        checkCondOrders(form, list);
    }
    peer.pump();
    return 0;
}
