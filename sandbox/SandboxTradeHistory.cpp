/*
 * Builds a member's past orders or deals on one exchange and pages through them for two platform
 * requests. history() draws made-up rows from a hash of member, exchange and day, adds the
 * matching's records from before today and sorts everything by a text cursor of time and sequence
 * number. answerPage() checks the request, runs history() afresh and copies out the rows behind
 * the asked cursor. Nothing is kept between pages, so paging rests on history() giving the same
 * rows again. install() ties both request numbers to one instance, which lives as a child of the
 * broker.
 */
#include "sandbox/SandboxTradeHistory.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeFees.h"
#include "sandbox/SandboxTradeLists.h"

#include <QDateTime>
#include <QPointer>
#include <QTimeZone>

#include <algorithm>

namespace {

// A stock the made-up rows can trade. Name, price and lot are stand-bys: where the market lists
// the code, history() takes the listing's name, and its close and lot if these are above zero.
struct SandboxHistoryStock
{
    const char *code;
    const char *name; // when the market does not list it
    qint64 price;     // thousandths, when the market does not list it
    // Shares in a lot, used when the listing gives no lot size above zero.
    int lot;
};

// Rows are picked by index from a draw, so reordering or replacing entries changes which stocks
// past orders show.
const SandboxHistoryStock kSandboxHistoryHK[] = {
    {"00700.HK", "腾讯控股", 320000, 100}, {"00005.HK", "汇丰控股", 58100, 400},
    {"09988.HK", "阿里巴巴-SW", 80250, 100}, {"01299.HK", "友邦保险", 70100, 200},
    {"00388.HK", "香港交易所", 280000, 100},
};
const SandboxHistoryStock kSandboxHistoryUS[] = {
    {"AAPL", "苹果", 172500, 1}, {"TSLA", "特斯拉", 230100, 1}, {"MSFT", "微软", 350000, 1},
    {"QQQ", "纳指100ETF", 390000, 1}, {"NVDA", "英伟达", 480000, 1},
};

// Spreads the bits of x over the whole result, so that neighbouring inputs (one day and the next)
// give unrelated draws. The arithmetic is unsigned on purpose: additions and products wrap around.
// The same x gives the same result in each run, which keeps the made-up history stable.
quint64 sandboxHistoryMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Folds "member/exchange" into one number, a UTF-16 unit at a time, by xor and then a wrapping
// multiply, so the order of the characters counts. It is written out here because Qt's own qHash
// may be seeded differently in each process, which would change the history at every start.
quint64 sandboxHistorySeed(const QString &qzNo, const QString &exchangeType)
{
    quint64 seed = 1469598103934665603ULL;
    const QString text = qzNo + QLatin1Char('/') + exchangeType;
    for (const QChar c : text)
        seed = (seed ^ c.unicode()) * 1099511628211ULL;
    return seed;
}

QTimeZone sandboxHistoryZone(const QString &exchangeType)
{
    return SandboxMarketClock::zone(SandboxMarketClock::marketOfExchange(exchangeType));
}

std::string sandboxHistoryText(const QString &text) { return text.toStdString(); }

// A row's cursor sorts as its time: newer rows have larger cursors.
QString sandboxHistoryCursor(const QDateTime &at, int sequence)
{
    // Fourteen digits of time and a sequence padded to four, so that comparing the texts compares
    // the times: 5 March 2024 10:15:30 with sequence 7 gives "202403051015300007". Within one
    // second the larger sequence counts as newer. Without the padding "10" would sort before "9".
    return at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
}

// A deal's fees by the fills' own rules (stamp duty to the whole dollar up,
// a US commission by the share and its fees on sells only), with the
// history's own platform fee; some Hong Kong settlements come without a fee.
void sandboxHistoryFees(OrderVo &row, bool buy, qint64 amount, qint64 quantity,
                        const QString &exchangeType, const QString &dataType, quint64 r,
                        const SandboxTradeFees::Rates &rates)
{
    // write() fills in the computed fees and a total first; the lines below then change single
    // parts, so the total has to be worked out again at the end.
    FareVo *fare = row.mutable_farevo();
    SandboxTradeFees::write(
        SandboxTradeFees::of(rates, exchangeType, buy, amount, quantity, dataType), exchangeType,
        fare);
    const bool us = exchangeType == QLatin1String("P");
    // The draw r picks the platform fee: a multiple of 5 gives 12.5, otherwise the exchange
    // decides. For example r = 35 in Hong Kong gives 12.5 and, being a multiple of 7 as well,
    // loses its settlement fee below.
    fare->set_fare6(r % 5 == 0 ? "12.5" : us ? "1.00" : "15.00");
    if (!us && r % 7 == 0)
        fare->clear_farex();
    // Sums the texts as the row shows them, so faret agrees with its parts after the changes
    // above. A part that parsePrice does not read adds nothing.
    qint64 total = 0;
    for (const std::string *part : {&fare->fare0(), &fare->fare1(), &fare->fare2(), &fare->fare3(),
                                    &fare->fare4(), &fare->fare6(), &fare->farex()})
        total += SandboxTradeAccounts::parsePrice(QString::fromStdString(*part)).value_or(0);
    fare->set_faret(SandboxTradeAccounts::amountText(total).toStdString());
}

} // namespace

// The broker becomes the QObject parent and so deletes this object; of() finds it through the same
// link.
SandboxTradeHistory::SandboxTradeHistory(SandboxBroker *broker, SandboxTradeAccounts *accounts)
    : QObject(broker), m_broker(broker), m_accounts(accounts)
{
}

// Puts the history on a broker, once. A second call returns the instance already there, with the
// accounts it was first given. A null broker or null accounts gives nullptr and registers nothing.
SandboxTradeHistory *SandboxTradeHistory::install(SandboxBroker *broker,
                                                  SandboxTradeAccounts *accounts)
{
    if (!broker || !accounts)
        return nullptr;
    if (SandboxTradeHistory *history = of(broker))
        return history;
    auto *history = new SandboxTradeHistory(broker, accounts);
    // The broker holds the handlers, which may outlast this object. The QPointer turns null when
    // the history is deleted, and a request then leaves the response as it was instead of calling
    // into a dead object.
    const QPointer<SandboxTradeHistory> held(history);
    broker->setRequestHandler(SandboxChannel::Platform, kHistoryEntrustRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerHistoryEntrust(r, a);
                              });
    broker->setRequestHandler(SandboxChannel::Platform, kHistoryDeliverRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerHistoryDeliver(r, a);
                              });
    return history;
}

// Looks among the broker's direct children, so no separate registry has to be kept in step. Gives
// nullptr for a null broker or one without a history.
SandboxTradeHistory *SandboxTradeHistory::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxTradeHistory *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Works in three steps: made-up rows going back day by day from yesterday, then the matching's own
// records from before today, then a sort over both. `deals` chooses the kind of row, but the draws
// are the same for both kinds, so a made-up deal matches its order in id, price and cursor.
QList<OrderVo> SandboxTradeHistory::history(const QString &qzNo, const QString &exchangeType,
                                            bool deals) const
{
    const bool us = exchangeType == QLatin1String("P");
    const QTimeZone zone = sandboxHistoryZone(exchangeType);
    // Today is the market clock's trading day; the days before it are history.
    const SandboxMarketClock::Market market = SandboxMarketClock::marketOfExchange(exchangeType);
    const QDate today = SandboxMarketClock::of(m_broker)->tradingDay(market);
    const quint64 seed = sandboxHistorySeed(qzNo, exchangeType);
    const SandboxHistoryStock *stocks = us ? kSandboxHistoryUS : kSandboxHistoryHK;
    // One count serves both tables, so the Hong Kong and US tables must stay the same length.
    const int stockCount = static_cast<int>(std::size(kSandboxHistoryHK));

    // A row beside its cursor as a QString, so the sort need not convert the protobuf text at each
    // comparison.
    struct Keyed
    {
        QString key;
        OrderVo row;
    };
    QList<Keyed> rows;
    QDate day = today;
    int sequence = 0;
    bool timelessDealDone = false;
    // The counter moves on for weekdays alone, so the loop reaches back about 560 calendar days to
    // collect its 400.
    for (int tradingDay = 0; tradingDay < kTradingDays;) {
        day = day.addDays(-1);
        if (day.dayOfWeek() > 5)
            continue;
        ++tradingDay;
        // The draw depends on the member, the exchange and the calendar day, not on how far back
        // the day lies. A given day therefore keeps its draws when today moves on.
        const quint64 r = sandboxHistoryMix(seed ^ static_cast<quint64>(day.toJulianDay()));
        const int ordersToday = static_cast<int>(r % 3); // 0, 1 or 2: a few hundred in all
        for (int k = 0; k < ordersToday; ++k) {
            // Gives each order of the day a draw of its own. The properties below read rk at
            // different shifts, so a change to how one is chosen leaves the draws of the others
            // alone.
            const quint64 rk = sandboxHistoryMix(r + static_cast<quint64>(k) * 7919);
            const SandboxHistoryStock &stock = stocks[rk % stockCount];
            const SandboxSecurity *listed = m_broker->market().security(QLatin1String(stock.code));
            const QString name = listed ? listed->name : QString::fromUtf8(stock.name);
            const int decimals = listed ? listed->decimals : (us ? 2 : 3);
            // Minutes run from 30 to 59 in whichever hour is drawn, so no order comes before 9:30.
            // The latest possible time is 14:59:59 for the US and 15:59:59 for Hong Kong.
            const QTime time(us ? 9 + static_cast<int>((rk >> 8) % 6) : 9 + static_cast<int>((rk >> 8) % 7),
                             30 + static_cast<int>((rk >> 12) % 30), static_cast<int>((rk >> 20) % 60));
            const QDateTime at(day, time, zone);
            // Prices wander a few per cent around the reference, on the
            // market's price steps: the listed stock's own close where the
            // market lists it, whose name and lot the rows take too (the
            // reference once stood beside a listing that trades at a tenth).
            const qint64 reference =
                listed && listed->previousClose > 0 ? listed->previousClose : stock.price;
            const qint64 lot = listed && listed->lotSize > 0 ? listed->lotSize : stock.lot;
            // The factor runs from 950 to 1049 thousandths. A reference of 320000 with a draw of
            // 37 gives 320000 * 987 / 1000 = 315840.
            const qint64 wandered =
                reference * (950 + static_cast<qint64>((rk >> 24) % 100)) / 1000;
            const qint64 step = SandboxMarket::priceStep(us ? 2 : 1, wandered);
            // Rounds down to a whole step: 315840 with a step of 200 gives 315800. The lower bound
            // of one step keeps a very cheap stock from ending at a price of zero.
            const qint64 price = std::max(step, wandered / step * step);
            // One to ten whole lots.
            const qint64 quantity = lot * (1 + static_cast<qint64>((rk >> 32) % 10));
            const int state = static_cast<int>((rk >> 40) % 10); // 0-6 filled, 7-8 cancelled, 9 part
            const qint64 dealt = state <= 6 ? quantity : state == 9 ? std::max<qint64>(lot, 1) : 0;
            const bool buy = (rk >> 44) % 2 == 0;

            OrderVo order;
            order.set_stockcode(stock.code);
            order.set_stockname(sandboxHistoryText(name));
            order.set_entrustbs(buy ? "1" : "2");
            order.set_entrustprice(sandboxHistoryText(SandboxMarket::priceText(price, decimals)));
            order.set_entrustamount(std::to_string(quantity));
            order.set_businessamount(std::to_string(dealt));
            order.set_businessprice(dealt ? sandboxHistoryText(SandboxMarket::priceText(price, decimals)) : "");
            order.set_businessbalance(sandboxHistoryText(SandboxTradeAccounts::amountText(price * dealt)));
            order.set_date(sandboxHistoryText(day.toString(QStringLiteral("yy-MM-dd"))));
            order.set_entrusttime(sandboxHistoryText(time.toString(QStringLiteral("HH:mm:ss"))));
            const QString status = QLatin1String(state <= 6 ? "8" : state == 9 ? "5" : "6");
            order.set_status(sandboxHistoryText(status));
            order.set_statusdesc(sandboxHistoryText(SandboxTradeLists::statusDesc(status)));
            // Made from the same draw in both modes, so a deal carries the id of its order. A
            // remainder of 1234567 is padded to "H01234567".
            order.set_entrustid(sandboxHistoryText(QStringLiteral("H%1").arg(rk % 100000000, 8, 10, QLatin1Char('0'))));
            if (us) {
                order.set_entrusttype("限价单");
                order.set_entrusttypenum("3");
            } else if ((rk >> 48) % 3 == 0) {
                order.set_entrusttype("增强限价盘");
                order.set_entrusttypenum("2");
            } else {
                order.set_entrusttype("竞价限价盘");
                order.set_entrusttypenum("6");
            }
            // Taken before undealt orders are skipped below, so the sequence advances alike for
            // orders and deals, and a deal has the same cursor as its order. The cursor holds the
            // order's time, which also gives the deal without a time its place in the list.
            const QString key = sandboxHistoryCursor(at, ++sequence);
            if (!deals) {
                order.set_queryparamstr(sandboxHistoryText(key));
                rows.append({key, order});
                continue;
            }
            // A cancelled order without a fill has no deal to show.
            if (!dealt)
                continue;
            OrderVo deal = order;
            deal.clear_entrustamount();
            // The fill follows its order by 0 to 299 seconds.
            const QTime dealTime = time.addSecs(static_cast<int>((rk >> 52) % 300));
            // One deal of the history came without its time.
            deal.set_businesstime(timelessDealDone
                                      ? sandboxHistoryText(dealTime.toString(QStringLiteral("HH:mm:ss")))
                                      : "--:--:--");
            timelessDealDone = true;
            sandboxHistoryFees(deal, buy, price * dealt, dealt, exchangeType,
                               listed ? listed->dataType : QString(), rk >> 56,
                               m_accounts->feeRates());
            deal.set_queryparamstr(sandboxHistoryText(key));
            rows.append({key, deal});
        }
    }

    // The matching's orders and fills of earlier days join the history.
    const auto matchingDay = [zone](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, zone); };
    // Goes by the trading day a record counts for, not its calendar date. Records for today or a
    // later day belong to today's lists, which use the opposite test, so a record is shown in one
    // of the two and not in both.
    const auto ofToday = [market, today](qint64 ms) {
        return SandboxMarketClock::orderDay(market, ms) >= today;
    };
    if (!deals) {
        for (const SandboxTradeAccounts::Order &o : m_accounts->orders(qzNo, exchangeType)) {
            const QDateTime at = matchingDay(o.entrustTime);
            if (ofToday(o.entrustTime))
                continue;
            const SandboxSecurity *listed = m_broker->market().security(o.stockCode);
            const int decimals = listed ? listed->decimals : 3;
            OrderVo order;
            order.set_stockcode(sandboxHistoryText(o.stockCode));
            order.set_stockname(sandboxHistoryText(o.stockName));
            order.set_entrustbs(sandboxHistoryText(o.entrustBs));
            order.set_entrustprice(o.price ? sandboxHistoryText(SandboxMarket::priceText(o.price, decimals)) : "");
            order.set_entrustamount(std::to_string(o.quantity));
            order.set_businessamount(std::to_string(o.dealt));
            // The average price per share, cut to whole thousandths: 100 at 10.000 and 200 at
            // 10.010 make 3002000 / 300 = 10006. An order without a fill skips this, which also
            // avoids dividing by zero.
            if (o.dealt)
                order.set_businessprice(sandboxHistoryText(
                    SandboxMarket::priceText(o.dealtAmount / o.dealt, decimals)));
            order.set_businessbalance(sandboxHistoryText(SandboxTradeAccounts::amountText(o.dealtAmount)));
            order.set_date(sandboxHistoryText(at.date().toString(QStringLiteral("yy-MM-dd"))));
            order.set_entrusttime(sandboxHistoryText(at.time().toString(QStringLiteral("HH:mm:ss"))));
            // In words as today's list gave them.
            order.set_status(sandboxHistoryText(o.status));
            order.set_statusdesc(sandboxHistoryText(SandboxTradeLists::statusDesc(o.status)));
            order.set_entrustid(sandboxHistoryText(o.entrustId));
            order.set_entrusttypenum(sandboxHistoryText(o.entrustType));
            order.set_entrusttype(
                sandboxHistoryText(SandboxTradeLists::entrustTypeText(o.entrustType)));
            const QString key = sandboxHistoryCursor(at, ++sequence);
            order.set_queryparamstr(sandboxHistoryText(key));
            rows.append({key, order});
        }
    } else {
        for (const SandboxTradeAccounts::Deal &d : m_accounts->deals(qzNo, exchangeType)) {
            const QDateTime at = matchingDay(d.time);
            if (ofToday(d.time))
                continue;
            const SandboxSecurity *listed = m_broker->market().security(d.stockCode);
            const int decimals = listed ? listed->decimals : 3;
            OrderVo deal;
            deal.set_stockcode(sandboxHistoryText(d.stockCode));
            // A stock the market does not list shows its code in place of a name.
            deal.set_stockname(sandboxHistoryText(listed ? listed->name : d.stockCode));
            deal.set_entrustbs(sandboxHistoryText(d.entrustBs));
            deal.set_businessprice(sandboxHistoryText(SandboxMarket::priceText(d.price, decimals)));
            deal.set_businessamount(std::to_string(d.quantity));
            deal.set_businessbalance(sandboxHistoryText(SandboxTradeAccounts::amountText(d.amount)));
            deal.set_date(sandboxHistoryText(at.date().toString(QStringLiteral("yy-MM-dd"))));
            deal.set_businesstime(sandboxHistoryText(at.time().toString(QStringLiteral("HH:mm:ss"))));
            deal.set_entrustid(sandboxHistoryText(d.entrustId));
            // Writes the fees recorded with the fill. Computing them anew for each fill would
            // apply an order's minimum fees several times.
            SandboxTradeFees::write(d.fees, exchangeType, deal.mutable_farevo());
            const QString key = sandboxHistoryCursor(at, ++sequence);
            deal.set_queryparamstr(sandboxHistoryText(key));
            rows.append({key, deal});
        }
    }
    // The matching's rows were appended after the made-up ones whatever their time, so the list
    // must be sorted as a whole. answerPage() relies on newest first: it stops as soon as the page
    // is full.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key > b.key; });
    QList<OrderVo> result;
    result.reserve(rows.size());
    for (const Keyed &k : rows)
        result.append(k.row);
    return result;
}

void SandboxTradeHistory::answerHistoryEntrust(const PBRequest &request, PBResponse *response) const
{
    answerPage(request, response, false);
}

void SandboxTradeHistory::answerHistoryDeliver(const PBRequest &request, PBResponse *response) const
{
    answerPage(request, response, true);
}

// Checks come in the order session, exchange, account, dates and count, and the first that fails
// ends the request with its own refusal. The rows are then walked from the newest until the page
// is full.
void SandboxTradeHistory::answerPage(const PBRequest &request, PBResponse *response,
                                     bool deals) const
{
    // Both requests have the same five fields; each comes as its own type.
    StockQueryHistoryEntrustListRequest asked;
    std::optional<QString> qzNo;
    if (deals) {
        StockQueryHistoryDeliverListRequest dealsAsked;
        qzNo = m_accounts->tradingRequest(request, response, &dealsAsked);
        // Carries the deals request over through its serialized bytes. This works while both
        // messages give the same field numbers and types to these fields; a field changed in one
        // must be changed in the other.
        asked.ParseFromString(dealsAsked.SerializeAsString());
    } else {
        qzNo = m_accounts->tradingRequest(request, response, &asked);
    }
    if (!qzNo)
        return;
    const QString exchangeType = QString::fromStdString(asked.exchangetype());
    if (exchangeType != QLatin1String("K") && exchangeType != QLatin1String("P")) {
        SandboxTradeAccounts::refuse(response, kBadQueryCode, QStringLiteral("市场类型错误"));
        return;
    }
    if (!m_accounts->account(*qzNo, exchangeType)) {
        SandboxTradeAccounts::refuse(response, SandboxTradeAccounts::kNoAccountCode,
                                     QStringLiteral("未开通该市场的交易账户"));
        return;
    }
    const QDate start = QDate::fromString(QString::fromStdString(asked.startdate()), QStringLiteral("yyyyMMdd"));
    const QDate end = QDate::fromString(QString::fromStdString(asked.enddate()), QStringLiteral("yyyyMMdd"));
    // Dates must be real days written as yyyyMMdd, and the count must lie between 1 and 500. A
    // start after the end passes and gives an empty page, as no day can lie in that range.
    if (!start.isValid() || !end.isValid() || asked.querycount() <= 0
        || asked.querycount() > kMaxQueryCount) {
        SandboxTradeAccounts::refuse(response, kBadQueryCode, QStringLiteral("查询参数错误"));
        return;
    }
    const QString cursor = QString::fromStdString(asked.queryparamstr());
    // An empty cursor or "0" asks for the first page.
    const bool fromNewest = cursor.isEmpty() || cursor == QLatin1String("0");
    const QString first = start.toString(QStringLiteral("yyyyMMdd"));
    const QString last = end.toString(QStringLiteral("yyyyMMdd"));
    StockQueryHistoryEntrustListResponse page;
    for (const OrderVo &row : history(*qzNo, exchangeType, deals)) {
        if (page.data_size() >= asked.querycount())
            break;
        // A cursor begins with its row's day.
        const QString key = QString::fromStdString(row.queryparamstr());
        // Rows run from large cursors to small, so this passes over everything up to and including
        // the row the last page ended with, and that row is not sent twice.
        if (!fromNewest && key >= cursor)
            continue;
        // The first eight digits are yyyyMMdd, which sort as text in date order. The row's own
        // date field has a two-digit year and dashes and could not be compared with the bounds.
        const QString day = key.left(8);
        if (day < first || day > last)
            continue;
        *page.add_data() = row;
    }
    // Both responses hold a list of the same row type, so the rows are swapped into the deals
    // response without copying; `page` is empty afterwards.
    if (deals) {
        StockQueryHistoryDeliverListResponse answer;
        answer.mutable_data()->Swap(page.mutable_data());
        SandboxBroker::answerOk(response, kHistoryDeliverResponse, answer);
    } else {
        SandboxBroker::answerOk(response, kHistoryEntrustResponse, page);
    }
}
