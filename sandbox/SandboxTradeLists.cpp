/*
 * Answers the trading window's requests about today's orders and deals, open orders, cancels,
 * holdings and simple quotes. install() registers one handler per request, each leading to an
 * answer method that unpacks the request, reads the accounts or the market and packs a response.
 * Apart from the quotes, each method first passes tradingRequest(), which yields the member, and
 * stops if it yields none. Amounts stay whole thousandths until they are written as text. Cancels
 * go through the order matching, and this code does not change an order itself.
 */
#include "sandbox/SandboxTradeLists.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxQuote.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxTradeAccounts.h"

#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace {

using TradeListsAccounts = SandboxTradeAccounts;

std::string tradeListsUtf8(const QString &text) { return text.toStdString(); }

// An order's or deal's time of day on its exchange's clock.
QString tradeListsTime(qint64 msecs, const QString &exchangeType)
{
    return SandboxMarketClock::marketTime(SandboxMarketClock::marketOfExchange(exchangeType), msecs)
        .toString(QStringLiteral("HH:mm:ss"));
}

// Today's lists hold what is for the market clock's trading day or later
// (an order placed after the close is for the next); earlier days are the
// history's.
bool tradeListsToday(SandboxBroker *broker, qint64 msecs, const QString &exchangeType)
{
    const SandboxMarketClock::Market market = SandboxMarketClock::marketOfExchange(exchangeType);
    return SandboxMarketClock::orderDay(market, msecs) >=
           SandboxMarketClock::of(broker)->tradingDay(market);
}

// An unlisted code shows three decimals, which is the full precision of a price in thousandths.
int tradeListsDecimals(const SandboxBroker &broker, const QString &code)
{
    const SandboxSecurity *security = broker.market().security(code);
    return security ? security->decimals : 3;
}

// Turns an order into the row that both today's order list and the list of cancellable orders
// send, so the two show an order alike.
OrderVo tradeListsOrderRow(const SandboxBroker &broker, const TradeListsAccounts::Order &order)
{
    const int decimals = tradeListsDecimals(broker, order.stockCode);
    OrderVo row;
    row.set_entrustid(tradeListsUtf8(order.entrustId));
    row.set_stockcode(tradeListsUtf8(order.stockCode));
    row.set_stockname(tradeListsUtf8(order.stockName));
    row.set_entrustbs(tradeListsUtf8(order.entrustBs));
    row.set_entrustprice(tradeListsUtf8(SandboxMarket::priceText(order.price, decimals)));
    row.set_entrustamount(std::to_string(order.quantity));
    row.set_businessamount(std::to_string(order.dealt));
    // What can still be dealt. Of 1000 ordered and 400 dealt, an open order shows 600; once it is
    // closed it shows 0, though 600 were never dealt.
    row.set_unbusinessamount(std::to_string(order.isOpen() ? order.quantity - order.dealt : 0));
    // The average price divides by the dealt quantity, so an order without fills leaves price and
    // amount unset. The division drops any part below a thousandth.
    if (order.dealt > 0) {
        row.set_businessprice(tradeListsUtf8(SandboxMarket::priceText(order.dealtAmount / order.dealt, decimals)));
        row.set_businessbalance(tradeListsUtf8(TradeListsAccounts::amountText(order.dealtAmount)));
    }
    const QString time = tradeListsTime(order.entrustTime, order.exchangeType);
    row.set_entrusttime(tradeListsUtf8(time));
    // This row carries the order's time in both fields; the times of single fills are in the deals
    // list.
    row.set_businesstime(tradeListsUtf8(time));
    row.set_status(tradeListsUtf8(order.status));
    row.set_statusdesc(tradeListsUtf8(SandboxTradeLists::statusDesc(order.status)));
    row.set_canbecanceled(order.isOpen() ? 1 : 0);
    row.set_entrusttypenum(tradeListsUtf8(order.entrustType));
    row.set_entrusttype(tradeListsUtf8(SandboxTradeLists::entrustTypeText(order.entrustType)));
    // A refused order carries the reason with it; other orders have remark type "0" and no remark.
    if (order.status == QLatin1String("9")) {
        row.set_remarktype("1");
        row.set_remark(tradeListsUtf8(order.refusal));
    } else {
        row.set_remarktype("0");
    }
    return row;
}

} // namespace

// Shared with the history, so that an order keeps its wording once it leaves today's list. A
// status missing from the table reads "--".
QString SandboxTradeLists::statusDesc(const QString &status)
{
    static const QHash<QString, QString> texts = {
        {"2", "已报"}, {"7", "部分成交"}, {"8", "已成交"},
        {"6", "已撤单"}, {"5", "部成部撤"}, {"9", "已拒绝"},
    };
    return texts.value(status, QStringLiteral("--"));
}

// Gives an empty text for a type missing from the table, unlike statusDesc(), which gives a
// placeholder.
QString SandboxTradeLists::entrustTypeText(const QString &entrustType)
{
    static const QHash<QString, QString> texts = {
        {"2", "增强限价盘"}, {"1", "竞价盘"}, {"0", "竞价限价盘"},
        {"6", "特别限价盘"}, {"3", "限价单"}, {"5", "市价单"},
    };
    return texts.value(entrustType);
}

// The broker is the QObject parent and deletes this object; of() finds it among the broker's
// children.
SandboxTradeLists::SandboxTradeLists(SandboxBroker *broker, SandboxTradeAccounts *accounts,
                                     SandboxOrderMatching *matching)
    : QObject(broker), m_broker(broker), m_accounts(accounts), m_matching(matching)
{}

// Registers the handlers once per broker. A later call returns the existing instance, which keeps
// the accounts and matching it was first given. If one of the three arguments is null, it returns
// nullptr and registers nothing.
SandboxTradeLists *SandboxTradeLists::install(SandboxBroker *broker, SandboxTradeAccounts *accounts,
                                              SandboxOrderMatching *matching)
{
    if (!broker || !accounts || !matching)
        return nullptr;
    if (SandboxTradeLists *lists = of(broker))
        return lists;
    auto *lists = new SandboxTradeLists(broker, accounts, matching);
    const QPointer<SandboxTradeLists> held(lists);
    // Makes a broker handler from a pointer to a member function. The parameter is `auto` because
    // some answer methods are const and the cancelling ones are not, which makes their pointer
    // types differ. The QPointer check leaves the response untouched if this object is deleted
    // before its broker lets go of the handlers.
    const auto on = [held](auto answer) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (held)
                (held.data()->*answer)(r, a);
        };
    };
    const auto platform = SandboxChannel::Platform;
    broker->setRequestHandler(platform, kOrdersRequest, on(&SandboxTradeLists::answerOrders));
    broker->setRequestHandler(platform, kDealsRequest, on(&SandboxTradeLists::answerDeals));
    broker->setRequestHandler(platform, kCancelListRequest, on(&SandboxTradeLists::answerCancelList));
    broker->setRequestHandler(platform, kCancelRequest, on(&SandboxTradeLists::answerCancel));
    broker->setRequestHandler(platform, kBatchCancelRequest, on(&SandboxTradeLists::answerBatchCancel));
    broker->setRequestHandler(platform, kHoldingsRequest, on(&SandboxTradeLists::answerHoldings));
    // Quotes are asked for on the quote channel, the other requests on the platform channel.
    broker->setRequestHandler(SandboxChannel::Quote, kQuotesRequest, on(&SandboxTradeLists::answerQuotes));
    return lists;
}

SandboxTradeLists *SandboxTradeLists::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxTradeLists *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Passes the call on to the matching; false without one, or when the matching does not refuse the
// order.
bool SandboxTradeLists::refuseAccepted(const QString &entrustId, const QString &remark)
{
    return m_matching && m_matching->refuseAccepted(entrustId, remark);
}

// Marks a security as called back for answerQuotes(), which then sends this residual value with
// it. A second call for the same code replaces the value.
void SandboxTradeLists::setCalledBack(const QString &securityCode, const QString &residualValue)
{
    m_calledBack.insert(securityCode, residualValue);
}

void SandboxTradeLists::answerOrders(const PBRequest &request, PBResponse *response) const
{
    StockQueryRealEntrustListRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    StockQueryRealEntrustListResponse answer;
    // A count of zero or less means the default of 500.
    const int count = asked.querycount() > 0 ? asked.querycount() : 500;
    for (const TradeListsAccounts::Order &order : m_accounts->orders(*qzNo, QString::fromStdString(asked.exchangetype()))) {
        // Checked before a row is added, so the answer never exceeds the count. Orders of other
        // days are passed over below without using it up.
        if (answer.data_size() >= count)
            break;
        if (!tradeListsToday(m_broker, order.entrustTime, order.exchangeType))
            continue;
        *answer.add_data() = tradeListsOrderRow(*m_broker, order);
    }
    SandboxBroker::answerOk(response, kOrdersResponse, answer);
}

void SandboxTradeLists::answerDeals(const PBRequest &request, PBResponse *response) const
{
    StockQueryRealDeliverListRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    const QString exchangeType = QString::fromStdString(asked.exchangetype());
    StockQueryRealDeliverListResponse answer;
    const int count = asked.querycount() > 0 ? asked.querycount() : 500;
    for (const TradeListsAccounts::Deal &deal : m_accounts->deals(*qzNo, exchangeType)) {
        if (answer.data_size() >= count)
            break;
        if (!tradeListsToday(m_broker, deal.time, exchangeType))
            continue;
        // The name shown comes from the order the deal belongs to. If that order is not found the
        // row is still sent, with an empty name.
        const TradeListsAccounts::Order *order = m_accounts->order(deal.entrustId);
        OrderVo row;
        row.set_entrustid(tradeListsUtf8(deal.entrustId));
        row.set_stockcode(tradeListsUtf8(deal.stockCode));
        row.set_stockname(tradeListsUtf8(order ? order->stockName : QString()));
        row.set_entrustbs(tradeListsUtf8(deal.entrustBs));
        row.set_businessprice(tradeListsUtf8(SandboxMarket::priceText(deal.price, tradeListsDecimals(*m_broker, deal.stockCode))));
        row.set_businessamount(std::to_string(deal.quantity));
        row.set_businessbalance(tradeListsUtf8(TradeListsAccounts::amountText(deal.amount)));
        row.set_businesstime(tradeListsUtf8(tradeListsTime(deal.time, exchangeType)));
        // Writes the fees recorded with this fill rather than working them out again, so the rows
        // of one order add up to what it was charged.
        SandboxTradeFees::write(deal.fees, exchangeType, row.mutable_farevo());
        *answer.add_data() = row;
    }
    SandboxBroker::answerOk(response, kDealsResponse, answer);
}

void SandboxTradeLists::answerCancelList(const PBRequest &request, PBResponse *response) const
{
    StockQueryCancelListRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    StockQueryCancelListResponse answer;
    for (const TradeListsAccounts::Order &order : m_accounts->orders(*qzNo, QString::fromStdString(asked.exchangetype()))) {
        // Being open is the one condition here. Unlike answerOrders(), this list applies neither
        // the test for today nor a row limit.
        if (order.isOpen())
            *answer.add_data() = tradeListsOrderRow(*m_broker, order);
    }
    SandboxBroker::answerOk(response, kCancelListResponse, answer);
}

// Cancels one order and answers with its id. The session is checked for SessionUse::Order, where
// the lists use the default, because this request changes an order.
void SandboxTradeLists::answerCancel(const PBRequest &request, PBResponse *response)
{
    StockCancelEntrustRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(
        request, response, &asked, SandboxTradeAccounts::SessionUse::Order);
    if (!qzNo)
        return;
    const QString entrustId = QString::fromStdString(asked.entrustid());
    const TradeListsAccounts::Order *order = m_accounts->order(entrustId);
    // An order of another member gets the same refusal as an id that does not exist.
    if (!order || order->qzNo != *qzNo) {
        TradeListsAccounts::refuse(response, kCancelRefusedCode, QStringLiteral("委托不存在，不能撤单"));
        return;
    }
    // A closed order is refused without asking the matching. The matching can still decline an
    // open one, and the member then reads the same message.
    if (!order->isOpen() || !m_matching->cancel(*qzNo, entrustId)) {
        TradeListsAccounts::refuse(response, kCancelRefusedCode, QStringLiteral("委托已成交或已撤销，不能撤单"));
        return;
    }
    CommonStringResponse answer;
    answer.set_data(tradeListsUtf8(entrustId));
    SandboxBroker::answerOk(response, kStringResponse, answer);
}

// Tries each entry on its own. A failure is noted and the loop goes on, and orders already
// cancelled stay cancelled.
void SandboxTradeLists::answerBatchCancel(const PBRequest &request, PBResponse *response)
{
    StockBatchCancelEntrustRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(
        request, response, &asked, SandboxTradeAccounts::SessionUse::Order);
    if (!qzNo)
        return;
    StockBatchCancelEntrustResponse answer;
    for (const BatchCancelEntrustVo &entry : asked.cancellist()) {
        const QString entrustId = QString::fromStdString(entry.entrustid());
        // Ids in m_batchFailures fail here without reaching the matching, so those orders remain
        // as they are.
        if (m_batchFailures.contains(entrustId) || !m_matching->cancel(*qzNo, entrustId)) {
            ErrorEntrustVo *error = answer.add_errorlist();
            error->set_entrustid(entry.entrustid());
            error->set_errorcode(kCancelRefusedCode);
            error->set_errormsg("当前时间不能进行撤销操作");
        }
    }
    // With at least one failure, even if all entries failed, the response carries the error code
    // and also the payload, so the caller can tell which orders were not cancelled. Of three
    // entries with one refused, the list holds that one id. A batch without failures, an empty one
    // included, is answered as a success.
    if (answer.errorlist_size() > 0) {
        TradeListsAccounts::refuse(response, kBatchPartlyFailedCode, QStringLiteral("部分订单撤单失败"));
        response->set_responsemsgtype(ResponseMsgType(kBatchCancelResponse));
        response->mutable_payload()->PackFrom(answer);
        return;
    }
    SandboxBroker::answerOk(response, kBatchCancelResponse, answer);
}

// Sends the free cash and one row per stock held. A member without an account on this exchange
// gets a successful answer with neither.
void SandboxTradeLists::answerHoldings(const PBRequest &request, PBResponse *response) const
{
    StockQueryHoldsListRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    const QString exchangeType = QString::fromStdString(asked.exchangetype());
    StockQueryHoldsListResponse answer;
    const TradeListsAccounts::Account *account = m_accounts->account(*qzNo, exchangeType);
    if (account) {
        FundInfoVo *fund = answer.mutable_fundinfo();
        fund->set_enablebalance(tradeListsUtf8(TradeListsAccounts::amountText(TradeListsAccounts::freeCash(*account))));
        for (const TradeListsAccounts::Holding &holding : account->holdings) {
            // Drops positions that were sold out. The cost per share below divides by the quantity
            // held, so this test must come first.
            if (holding.held <= 0)
                continue;
            const SandboxSecurity *security = m_broker->market().security(holding.stockCode);
            const std::optional<SandboxQuote> quote = m_broker->market().quote(holding.stockCode);
            const int decimals = security ? security->decimals : 3;
            // Without a quote the last price is 0, so the row shows no market value and the whole
            // cost as a loss.
            const qint64 last = quote ? quote->last : 0;
            // Per share, rounded to the nearest of the shown digits (the
            // text drops the thousandths a US price does not show).
            const qint64 unit = decimals >= 3 ? 1 : decimals == 2 ? 10 : decimals == 1 ? 100 : 1000;
            // Adds half a unit before dividing, with both sides doubled to stay in whole numbers.
            // With two decimals (unit 10), 300 shares and a cost of 5177000: (10354000 + 3000) /
            // 6000 = 1726, times 10 is 17260, shown as 17.26. Cutting off the exact 17256.67 would
            // show 17.25.
            const qint64 cost =
                (holding.costAmount * 2 + holding.held * unit) / (holding.held * unit * 2) * unit;
            const qint64 value = last * holding.held;
            const qint64 income = value - holding.costAmount;
            HoldsVo *row = answer.add_holdslist();
            row->set_stockcode(tradeListsUtf8(holding.stockCode));
            row->set_stockname(tradeListsUtf8(security ? security->name : QString()));
            row->set_currentamount(std::to_string(holding.held));
            // Shares already promised to open sell orders cannot be sold again. With 500 sellable
            // and 200 reserved this gives 300; the lower bound keeps a negative number out of the
            // row.
            row->set_enableamount(std::to_string(std::max<qint64>(holding.sellable - holding.reservedBySells, 0)));
            row->set_costprice(tradeListsUtf8(SandboxMarket::priceText(cost, decimals)));
            row->set_lastprice(tradeListsUtf8(SandboxMarket::priceText(last, decimals)));
            row->set_marketvalue(tradeListsUtf8(TradeListsAccounts::amountText(value)));
            row->set_incomebalance(tradeListsUtf8(TradeListsAccounts::amountText(income)));
            // The gain in per cent of the cost: 250000 on 5000000 gives 5.00. A cost of zero or
            // less gives 0 and avoids the division. The next two fields show the same rate, the
            // first with a percent sign.
            const double rate = holding.costAmount > 0 ? double(income) * 100.0 / double(holding.costAmount) : 0.0;
            row->set_marketvaluerate(tradeListsUtf8(QString::asprintf("%.2f%%", rate)));
            row->set_incomeratio(tradeListsUtf8(QString::asprintf("%.2f", rate)));
        }
    }
    SandboxBroker::answerOk(response, kHoldingsResponse, answer);
}

// Answers for the codes in a JSON array, one row for each code the market knows. There is no
// tradingRequest() here, so no member is needed and the method unpacks the payload itself.
void SandboxTradeLists::answerQuotes(const PBRequest &request, PBResponse *response) const
{
    HqRealTimeQuerySimplesRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        TradeListsAccounts::refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(asked.securitycodes()));
    // Text that is not JSON parses to a null document, which is not an array either, so this one
    // test refuses both. An empty array passes and gives an answer without rows.
    if (!document.isArray()) {
        TradeListsAccounts::refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    HqQuerySimpleBySecurityCodesResponse answer;
    for (const QJsonValue &value : document.array()) {
        // Each element is an object such as {"securityCode": "00700.HK"}. An element of another
        // kind, or one without that key, yields an empty code instead of an error.
        const QString code = value.toObject().value(QLatin1String("securityCode")).toString();
        const SandboxSecurity *security = m_broker->market().security(code);
        const std::optional<SandboxQuote> quote = m_broker->market().quote(code);
        // Codes without a listing or a quote are left out, so the answer can be shorter than the
        // request. Rows have to be matched by their code, not by their position.
        if (!security || !quote)
            continue;
        SimpleBysecurityCodesVO *row = answer.add_data();
        row->set_securitycode(tradeListsUtf8(code));
        row->set_name(tradeListsUtf8(security->name));
        row->set_datatype(tradeListsUtf8(security->dataType));
        row->set_lastprice(tradeListsUtf8(SandboxMarket::priceText(quote->last, security->decimals)));
        row->set_precloseprice(tradeListsUtf8(SandboxMarket::priceText(quote->preClose, security->decimals)));
        row->set_isrealtime(security->realTime ? "1" : "0");
        // The change itself too: the list window's quote block shows it.
        row->set_highandlow(tradeListsUtf8(
            SandboxMarket::priceText(quote->last - quote->preClose, security->decimals)));
        // Change since the previous close in per cent: 10.500 after 10.000 is 500 * 100 / 10000 =
        // 5.00. A previous close of zero gives 0.00 rather than a division by zero.
        const double change =
            quote->preClose > 0 ? double(quote->last - quote->preClose) * 100.0 / double(quote->preClose) : 0.0;
        row->set_highandlowlimited(QString::asprintf("%.2f", change).toStdString());
        // Suspension is tested first, so a security both suspended and called back is shown as
        // suspended and carries no residual value.
        if (code == QLatin1String(SandboxStockDetail::kSuspendedCode)) {
            row->set_status("1");
            row->set_statusdescr("停牌");
        } else if (m_calledBack.contains(code)) {
            row->set_status("5");
            row->set_statusdescr("已收回");
            row->set_residualvalue(tradeListsUtf8(m_calledBack.value(code)));
        } else {
            // The ordinary case sends a status without a description.
            row->set_status("0");
        }
    }
    SandboxBroker::answerOk(response, kQuotesResponse, answer);
}
