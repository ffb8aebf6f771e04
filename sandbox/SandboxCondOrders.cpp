/*
 * Holds conditional orders for trading clients and places them as real orders once their condition
 * is met. install() makes one object per broker: the constructor seeds two demo orders, keepIn()
 * puts stored orders in their place, and the request handlers then create, change, pause, delete
 * and list. They share m_orders, keyed by order id, with checkStep(), which looks at the orders in
 * status 1, ends those past their time and hands the rest to trigger(). In the code below status 1
 * waits, 3 is paused, 2 was placed, 4 ran out and 6 was refused on placing.
 */
#include "sandbox/SandboxCondOrders.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradingCalendar.h"

#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

// One entry of m_orders, held by shared pointer. The list checkStep() walks shares the entries, so
// one deleted during the step stays alive until the step is done with it.
struct SandboxCondOrders::Held
{
    QString qzNo;
    CondOrder order;
    // Counts up with each new id and survives changes to the order; orders() lists the highest
    // first.
    qint64 sequence = 0;
    // Derived from the order's end time text by setOrder(). Code that changes the end time must go
    // through setOrder(), or checkStep() goes on comparing with the old instant.
    qint64 endMs = 0; // 0: no end

    // Serves both reading and writing, so the two cannot drift apart. The names are the keys in
    // the stored record: renaming one loses that field from records already kept.
    template <class Io> friend void recordFields(Io &io, Held &h)
    {
        io("qzNo", h.qzNo);
        io("order", h.order);
        io("sequence", h.sequence);
        io("endMs", h.endMs);
    }
};

namespace {

// The same name must reach addKind(), records() and touchOf(), or changes are reported for a kind
// that holds no orders.
constexpr const char *kSandboxCondKind = "condOrders";
// sandboxCondInstant() has to read this form back, because setOrder() parses the end time text:
// ten characters of date, one separator, then the time.
const char *const kSandboxCondFormat = "yyyy-MM-dd HH:mm:ss";

const QTimeZone &sandboxCondZone(const QString &exchangeType)
{
    return SandboxMarketClock::zone(SandboxMarketClock::marketOfExchange(exchangeType));
}

QString sandboxCondText(const std::string &field) { return QString::fromStdString(field); }

// Milliseconds since 1970 from the client's forms: milliseconds, or a
// date-time with "-" or "/" between the date parts in the market's zone.
std::optional<qint64> sandboxCondInstant(const QString &text, const QTimeZone &zone)
{
    // A plain number is taken as milliseconds and never tried as a date, so "0" or a negative
    // number gives no instant.
    bool ok = false;
    const qint64 ms = text.toLongLong(&ok);
    if (ok)
        return ms > 0 ? std::optional<qint64>(ms) : std::nullopt;
    QString dashed = text.trimmed();
    dashed.replace(QLatin1Char('/'), QLatin1Char('-'));
    // The character between date and time is skipped unread, so a space and a "T" both pass.
    const QDate date = QDate::fromString(dashed.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(dashed.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The zone decides the instant: 16:00:00 in New York comes 12 or 13 hours after 16:00:00 in
    // Hong Kong on the same date.
    const QDateTime instant(date, time, zone);
    return instant.isValid() ? std::optional<qint64>(instant.toMSecsSinceEpoch()) : std::nullopt;
}

// The reverse of sandboxCondInstant() for the same zone, except that fractions of a second are
// dropped.
QString sandboxCondWallText(qint64 ms, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(ms, zone).toString(QLatin1String(kSandboxCondFormat));
}

// Type "1" is met at or above the value and type "2" at or below it, so a last price equal to the
// value meets either.
bool sandboxCondPriceMet(const QString &type, qint64 last, std::optional<qint64> value)
{
    // trigger() passes 0 when there is no quote. Without this test a type "2" condition would be
    // met by that 0.
    if (!value || last <= 0)
        return false;
    if (type == QLatin1String("1"))
        return last >= *value;
    if (type == QLatin1String("2"))
        return last <= *value;
    return false;
}

// The exchange's holidays and half days, by the trading calendar.
bool sandboxCondHoliday(const QString &exchangeType, const QDate &date)
{
    const auto market = SandboxMarketClock::marketOfExchange(exchangeType);
    return !SandboxTradingCalendar::isTradingDay(market, date);
}

bool sandboxCondHalfDay(const QString &exchangeType, const QDate &date)
{
    return SandboxTradingCalendar::isEarlyClose(SandboxMarketClock::marketOfExchange(exchangeType),
                                                date);
}

} // namespace

// The broker is the QObject parent: it owns this object, and of() finds it among the broker's
// children.
SandboxCondOrders::SandboxCondOrders(SandboxBroker *broker, SandboxTradeAccounts *accounts,
                                     SandboxOrderMatching *matching)
    : QObject(broker), m_broker(broker), m_accounts(accounts), m_matching(matching)
{
    // Runs before install() calls keepIn(), which clears these orders when the store has records.
    seed();
}

SandboxCondOrders *SandboxCondOrders::install(SandboxBroker *broker, SandboxTradeAccounts *accounts,
                                              SandboxOrderMatching *matching)
{
    if (!broker || !accounts || !matching)
        return nullptr;
    // A second call returns the existing object, with its handlers and store registration left as
    // they are.
    if (SandboxCondOrders *orders = of(broker))
        return orders;
    auto *orders = new SandboxCondOrders(broker, accounts, matching);
    orders->keepIn(SandboxStore::of(broker));
    // The handlers live in the broker and may be called after this object is gone; the guarded
    // pointer turns such a call into a no-op.
    const QPointer<SandboxCondOrders> held(orders);
    // Wraps the handlers that can change orders, so that the store is touched after each of them,
    // refused requests included. The page and trade date handlers are const and are registered
    // without it.
    const auto on = [held](void (SandboxCondOrders::*answer)(const PBRequest &, PBResponse *)) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (!held)
                return;
            (held.data()->*answer)(r, a);
            SandboxStore::touchOf(held, QLatin1String(kSandboxCondKind));
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kSetRequest, on(&SandboxCondOrders::answerSet));
    broker->setRequestHandler(SandboxChannel::Platform, kSwitchRequest, on(&SandboxCondOrders::answerSwitch));
    broker->setRequestHandler(SandboxChannel::Platform, kDeleteRequest, on(&SandboxCondOrders::answerDelete));
    broker->setRequestHandler(SandboxChannel::Platform, kPageRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerPage(r, a);
                              });
    // The trade dates are asked for on the quote channel, unlike the order requests, which come in
    // on the platform channel.
    broker->setRequestHandler(SandboxChannel::Quote, kTradeDatesRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerTradeDates(r, a);
                              });
    return orders;
}

// Loads the stored orders and registers what is to be saved from now on. With no store the demo
// orders stay and changes live in memory only.
void SandboxCondOrders::keepIn(SandboxStore *store)
{
    if (!store)
        return;
    const QString kind = QLatin1String(kSandboxCondKind);
    const SandboxStore::Records kept = store->records(kind);
    // Once anything was kept, what was kept stands in for the demo orders.
    if (!kept.isEmpty())
        m_orders.clear();
    for (const auto &[id, value] : kept) {
        // Records whose id starts with "#" are not orders. Order ids are plain numbers, such as
        // 900001, so the two cannot collide.
        if (!id.startsWith(QLatin1Char('#')))
            m_orders.insert(
                id, std::make_shared<Held>(SandboxRecordFields::readAs<Held>(value.toObject())));
    }
    // Both counters are kept along with the orders. If nextId started afresh, a new order could
    // get the id of a restored one and setOrder() would replace it; a fresh sequence would list
    // new orders below old ones.
    store->keepValue(kind, QStringLiteral("nextId"), this, &m_nextId);
    store->keepValue(kind, QStringLiteral("sequence"), this, &m_sequence);
    // Writes out all orders held at that moment, so a deletion needs no record of its own: the
    // order is simply absent from the list.
    store->addKind(kind, SandboxStore::Snapshot::Whole, this, [this] {
        SandboxStore::Records out;
        for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it)
            out.append({it.key(), SandboxRecordFields::write(**it)});
        return out;
    });
}

SandboxCondOrders *SandboxCondOrders::of(const SandboxBroker *broker)
{
    // Direct children only, which is where the constructor puts the object.
    return broker ? broker->findChild<SandboxCondOrders *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Adds one Hong Kong and one US order, both waiting, so that a client has something to list before
// it places its own.
void SandboxCondOrders::seed()
{
    CondOrder hongKong;
    hongKong.set_id("900001");
    hongKong.set_status(1);
    hongKong.set_exchangetype("K");
    hongKong.set_securitycode("00700.HK");
    hongKong.set_stockname("腾讯控股");
    hongKong.set_buyorsell(1);
    hongKong.set_condprice("295.000");
    hongKong.set_condpricetype(1);
    hongKong.set_volume(100);
    // Far from the market, so the demo orders wait.
    hongKong.set_cond1type("2");
    // With type "2" this waits for a last price of 150.000 or lower; the order would then go out
    // at its own 295.000, as condpricetype is 1.
    hongKong.set_cond1value("150.000");
    hongKong.set_condandor("0");
    hongKong.set_canbemodify(1);

    CondOrder us;
    us.set_id("900002");
    us.set_status(1);
    us.set_exchangetype("P");
    us.set_securitycode("AAPL");
    us.set_stockname("苹果");
    us.set_buyorsell(2);
    us.set_condprice("190.00");
    // Type 2 makes trigger() use the last price, so the 190.00 above is shown but not used for
    // placing.
    us.set_condpricetype(2);
    us.set_volume(10);
    us.set_cond1type("1");
    us.set_cond1value("400.00");
    us.set_condandor("0");
    us.set_canbemodify(1);

    // Placed as a server places them: made, updated and ending as of now.
    const qint64 now = SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    for (CondOrder *order : {&hongKong, &us}) {
        const QString exchange = sandboxCondText(order->exchangetype());
        const QTimeZone &zone = sandboxCondZone(exchange);
        // Each order gets the time in its own market's zone, so the two texts differ for the same
        // instant.
        const std::string placed = sandboxCondWallText(now, zone).toStdString();
        order->set_createtime(placed);
        order->set_starttime(placed);
        order->set_updatetime(placed);
        if (const std::optional<qint64> end = defaultEnd(exchange, now))
            order->set_endtime(sandboxCondWallText(*end, zone).toStdString());
        // Comes after the end time is set, because setOrder() derives endMs from it.
        setOrder(QStringLiteral("QZ80000001"), *order);
    }
}

// Returns a copy, whoever the order belongs to; the request handlers use heldOf(), which checks
// the owner.
std::optional<CondOrder> SandboxCondOrders::order(const QString &id) const
{
    const std::shared_ptr<Held> held = m_orders.value(id);
    return held ? std::optional<CondOrder>(held->order) : std::nullopt;
}

// Adds the order or replaces the one with the same id.
void SandboxCondOrders::setOrder(const QString &qzNo, const CondOrder &order)
{
    const QString id = sandboxCondText(order.id());
    auto held = std::make_shared<Held>();
    held->qzNo = qzNo;
    held->order = order;
    const std::shared_ptr<Held> before = m_orders.value(id);
    // A changed order keeps its place in the list; only a new id takes the next number.
    held->sequence = before ? before->sequence : ++m_sequence;
    const QString exchange = sandboxCondText(order.exchangetype());
    // An empty or unreadable end time becomes 0, and checkStep() then never ends the order.
    held->endMs = sandboxCondInstant(sandboxCondText(order.endtime()), sandboxCondZone(exchange)).value_or(0);
    m_orders.insert(id, held);
}

// One client's orders, newest first; an empty exchangeType takes all markets.
QList<CondOrder> SandboxCondOrders::orders(const QString &qzNo, const QString &exchangeType) const
{
    QList<std::shared_ptr<Held>> mine;
    for (const std::shared_ptr<Held> &held : m_orders)
        if (held->qzNo == qzNo
            && (exchangeType.isEmpty() || sandboxCondText(held->order.exchangetype()) == exchangeType))
            mine.append(held);
    // The map is keyed by id and says nothing about age, so the order comes from the sequence. The
    // US demo order, added second, is listed before the Hong Kong one.
    std::sort(mine.begin(), mine.end(), [](const auto &a, const auto &b) { return a->sequence > b->sequence; });
    QList<CondOrder> list;
    for (const auto &held : mine)
        list.append(held->order);
    return list;
}

// Another client's id gives null just like an unknown one, so the answers do not tell the two
// apart. The entry is shared with the map: a change to it is a change to the stored order.
std::shared_ptr<SandboxCondOrders::Held> SandboxCondOrders::heldOf(const QString &qzNo, const std::string &id) const
{
    const std::shared_ptr<Held> held = m_orders.value(QString::fromStdString(id));
    return held && held->qzNo == qzNo ? held : nullptr;
}

QString SandboxCondOrders::clockText(const QString &exchangeType) const
{
    return sandboxCondWallText(SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch(),
                               sandboxCondZone(exchangeType));
}

// Gives two lists of equal length, where the flag at an index belongs to the date at that index:
// "2" for a half day, "1" for a full one. Asked at 17:00, it starts with the first trading day
// after today.
std::pair<QStringList, QStringList> SandboxCondOrders::tradeDates(const QString &exchangeType,
                                                                  qint64 msecsSinceEpoch, int count)
{
    static const char *const weekdays[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    QStringList dates;
    QStringList flags;
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, sandboxCondZone(exchangeType));
    QDate day = local.date();
    // A day's orders are valid to its 16:00: after it the coming dates start
    // with the next.
    if (local.time() >= QTime(16, 0))
        day = day.addDays(1);
    // The guard looks at 60 days at most, so the loop ends even if the calendar knows no trading
    // day; the lists may then be shorter than count.
    for (int guard = 0; dates.size() < count && guard < 60; ++guard, day = day.addDays(1)) {
        if (sandboxCondHoliday(exchangeType, day))
            continue;
        // defaultEnd() cuts the first ten characters off this text, so the date must stay in
        // front. dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the minus one.
        dates.append(day.toString(QStringLiteral("yyyy/MM/dd")) + QString::fromUtf8(weekdays[day.dayOfWeek() - 1]));
        flags.append(sandboxCondHalfDay(exchangeType, day) ? QStringLiteral("2") : QStringLiteral("1"));
    }
    return {dates, flags};
}

std::optional<qint64> SandboxCondOrders::defaultEnd(const QString &exchangeType,
                                                    qint64 msecsSinceEpoch)
{
    const QStringList dates = tradeDates(exchangeType, msecsSinceEpoch).first;
    // The last listed date at 16:00 in the market's zone, half days included. With no dates,
    // value(-1) yields an empty string, the text does not parse, and the order gets no end.
    return sandboxCondInstant(dates.value(dates.size() - 1).left(10) + QStringLiteral(" 16:00:00"),
                              sandboxCondZone(exchangeType));
}

// ---- Requests -------------------------------------------------------------------------------

void SandboxCondOrders::answerSet(const PBRequest &request, PBResponse *response)
{
    using Accounts = SandboxTradeAccounts;
    if (!m_accounts || !m_broker)
        return;
    StockCondOrderSetRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(
        request, response, &asked, SandboxTradeAccounts::SessionUse::Order);
    if (!qzNo)
        return;
    CommonBoolResponse answer;
    // An empty id asks for a new order; any other id asks to change that one.
    const bool creating = asked.id().empty();
    std::shared_ptr<Held> held = creating ? nullptr : heldOf(*qzNo, asked.id());
    // Only the client's own waiting or paused orders can be changed, and never to another market.
    // An empty exchange type in the request means unchanged. This case is answered with success
    // false, not with a refusal code.
    if (!creating
        && (!held || (held->order.status() != 1 && held->order.status() != 3)
            || (!asked.exchangetype().empty() && asked.exchangetype() != held->order.exchangetype()))) {
        answer.set_success(false);
        SandboxBroker::answerOk(response, kBoolResponse, answer);
        return;
    }
    const std::optional<qint64> price = Accounts::parsePrice(QString::fromStdString(asked.condprice()));
    if (!price || *price <= 0 || asked.volume() <= 0) {
        Accounts::refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("条件单价格或数量无效"));
        return;
    }
    // For a change the market comes from the held order, since the request may leave it out.
    const QString exchange = creating ? sandboxCondText(asked.exchangetype()) : sandboxCondText(held->order.exchangetype());
    const QTimeZone &zone = sandboxCondZone(exchange);
    const QString type = sandboxCondText(asked.cond1type());
    const QString value = sandboxCondText(asked.cond1value());
    QString refusal;
    // A time condition needs a readable instant but may lie in the past; trigger() then finds it
    // met at the first check while the market trades.
    if (type == QLatin1String("5")) {
        if (!sandboxCondInstant(value, zone))
            refusal = QStringLiteral("触发时间无效");
    } else if (type == QLatin1String("1") || type == QLatin1String("2")) {
        if (!Accounts::parsePrice(value) || *Accounts::parsePrice(value) <= 0)
            refusal = QStringLiteral("触发价格无效");
    } else {
        refusal = QStringLiteral("触发条件无效");
    }
    // The second condition counts only when condandor is "1", and it must be a price condition.
    if (refusal.isEmpty() && asked.condandor() == "1"
        && (!Accounts::parsePrice(sandboxCondText(asked.cond2value()))
            || (asked.cond2type() != "1" && asked.cond2type() != "2")))
        refusal = QStringLiteral("附加价格条件无效");
    const SandboxSecurity *security = nullptr;
    // When no refusal comes out of this chain for a new order, security is set. The creating
    // branch further down relies on that when it reads the code and name.
    if (refusal.isEmpty() && creating) {
        if (exchange != QLatin1String("K") && exchange != QLatin1String("P"))
            refusal = QStringLiteral("条件单仅支持港股和美股");
        else if (!m_accounts->account(*qzNo, exchange))
            refusal = QStringLiteral("未开通该市场的交易账户");
        else if (!(security = Accounts::resolve(m_broker->market(), sandboxCondText(asked.securitycode()), exchange)))
            refusal = QStringLiteral("证券代码不存在");
    }
    // A volume of no whole lots could never be placed when the order fires.
    if (refusal.isEmpty()) {
        const SandboxSecurity *lotOf =
            security ? security
                     : Accounts::resolve(m_broker->market(),
                                         sandboxCondText(held->order.securitycode()), exchange);
        // checkQuantity() returns the refusal text, empty when the volume fits. For a change the
        // security is looked up again from the held order, and if it is not found the check is
        // skipped.
        if (lotOf)
            refusal = SandboxOrderMatching::checkQuantity(*lotOf, asked.volume());
    }
    if (!refusal.isEmpty()) {
        Accounts::refuse(response, kRefusedCode, refusal);
        return;
    }

    // Without an end the order lasts to the close of the last listed date.
    const qint64 nowMs = SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    // An end time that cannot be read is treated like a missing one.
    std::optional<qint64> end = sandboxCondInstant(sandboxCondText(asked.endtime()), zone);
    if (!end)
        end = defaultEnd(exchange, nowMs);
    // Taken, it would only ever read 过期未触发.
    if (end && *end <= nowMs) {
        Accounts::refuse(response, kRefusedCode, QStringLiteral("有效期已过，请重新选择有效期"));
        return;
    }

    // A change starts from the held order, so its id, creation time and status carry over: a
    // paused order stays paused.
    CondOrder order = held ? held->order : CondOrder();
    const QString now = clockText(exchange);
    if (creating) {
        // Taken after all checks, so a refused request uses up no id.
        order.set_id(std::to_string(m_nextId++));
        order.set_status(1);
        order.set_exchangetype(exchange.toStdString());
        order.set_securitycode(security->securityCode.toStdString());
        order.set_stockname(asked.stockname().empty() ? security->name.toStdString() : asked.stockname());
        order.set_canbemodify(1);
        order.set_createtime(now.toStdString());
        order.set_starttime(now.toStdString());
    }
    order.set_buyorsell(asked.buyorsell() == 2 ? 2 : 1);
    order.set_condprice(asked.condprice());
    // Keeps the type among those trigger() tells apart: an unset 0 becomes 1, a 9 becomes 4.
    order.set_condpricetype(std::clamp(asked.condpricetype(), 1, 4));
    order.set_volume(asked.volume());
    order.set_cond1type(asked.cond1type());
    order.set_cond1value(asked.cond1value());
    order.set_condandor(asked.condandor());
    order.set_cond2type(asked.cond2type());
    order.set_cond2value(asked.cond2value());
    // Stored in one form whatever the client sent; milliseconds also become a date-time in the
    // market's zone.
    order.set_endtime(end ? sandboxCondWallText(*end, zone).toStdString() : std::string());
    if (!creating && !asked.stockname().empty())
        order.set_stockname(asked.stockname());
    order.set_updatetime(now.toStdString());
    setOrder(*qzNo, order);
    qCInfo(lcSandbox).noquote() << (creating ? "condition order" : "condition order changed")
                                << sandboxCondText(order.id()) << "of" << *qzNo;
    answer.set_success(true);
    SandboxBroker::answerOk(response, kBoolResponse, answer);
}

void SandboxCondOrders::answerPage(const PBRequest &request, PBResponse *response) const
{
    if (!m_accounts)
        return;
    StockCondOrderGetRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    QList<CondOrder> matching;
    const QString code = sandboxCondText(asked.securitycode());
    for (const CondOrder &order : orders(*qzNo, sandboxCondText(asked.exchangetype()))) {
        if (!code.isEmpty() && sandboxCondText(order.securitycode()) != code)
            continue;
        // A request that names no status gets orders in all of them.
        if (asked.condstatus_size() > 0
            && std::none_of(asked.condstatus().begin(), asked.condstatus().end(),
                            [&order](const std::string &s) { return s == std::to_string(order.status()); }))
            continue;
        matching.append(order);
    }
    // An empty or unreadable size parses as 0 and becomes 1; 1000 becomes 500. The lower bound
    // also keeps the page count below from dividing by zero.
    const qint64 size = std::clamp<qint64>(QString::fromStdString(asked.pagesize()).toLongLong(), 1, 500);
    const qint64 page = std::max<qint64>(QString::fromStdString(asked.pageno()).toLongLong(), 0);
    StockCondOrderPageResponse answer;
    answer.set_curpageno(int(page));
    answer.set_curpagesize(int(size));
    // Rounds up: 11 orders at 5 a page give (11 + 4) / 5 = 3 pages, and no orders give 0.
    answer.set_totalpages(int((matching.size() + size - 1) / size));
    // Pages count from 0. With 11 orders at 5 a page, page 2 holds just index 10, and page 3
    // starts at 15 and comes back empty.
    for (qint64 i = page * size; i < std::min<qint64>(matching.size(), (page + 1) * size); ++i)
        *answer.add_data() = matching.at(i);
    SandboxBroker::answerOk(response, kPageResponse, answer);
}

void SandboxCondOrders::answerSwitch(const PBRequest &request, PBResponse *response)
{
    using Accounts = SandboxTradeAccounts;
    if (!m_accounts)
        return;
    StockCondOrderSwitchRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(
        request, response, &asked, SandboxTradeAccounts::SessionUse::Order);
    if (!qzNo)
        return;
    const std::shared_ptr<Held> held = heldOf(*qzNo, asked.id());
    if (!held) {
        Accounts::refuse(response, kRefusedCode, QStringLiteral("条件单不存在"));
        return;
    }
    const bool restart = asked.restartorpause() == 1;
    // Restarting goes from 3 to 1 and pausing from 1 to 3. Orders that were placed, refused or
    // ended are in neither state and stay as they are.
    const int from = restart ? 3 : 1;
    if (held->order.status() != from) {
        Accounts::refuse(response, kRefusedCode,
                         restart ? QStringLiteral("该条件单不是失效状态,不能启动")
                                 : QStringLiteral("该条件单不是待触发状态,不能暂停"));
        return;
    }
    // Edits the shared entry directly, which is enough because the end time does not change. A
    // paused order is not ended by checkStep(); restarted after its end, it goes to status 4 at
    // the next check.
    held->order.set_status(restart ? 1 : 3);
    held->order.set_updatetime(clockText(sandboxCondText(held->order.exchangetype())).toStdString());
    CommonBoolResponse answer;
    answer.set_success(true);
    SandboxBroker::answerOk(response, kBoolResponse, answer);
}

void SandboxCondOrders::answerDelete(const PBRequest &request, PBResponse *response)
{
    if (!m_accounts)
        return;
    StockCondOrderDelRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(
        request, response, &asked, SandboxTradeAccounts::SessionUse::Order);
    if (!qzNo)
        return;
    // The owner is checked but not the status, so finished orders can be deleted too.
    if (!heldOf(*qzNo, asked.id())) {
        SandboxTradeAccounts::refuse(response, kRefusedCode, QStringLiteral("条件单不存在"));
        return;
    }
    m_orders.remove(QString::fromStdString(asked.id()));
    CommonBoolResponse answer;
    answer.set_success(true);
    SandboxBroker::answerOk(response, kBoolResponse, answer);
}

void SandboxCondOrders::answerTradeDates(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryTradeDateListRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("参数错误");
        return;
    }
    // Every data type other than "10000" gets the US dates.
    const QString exchange = asked.datatype() == "10000" ? QStringLiteral("K") : QStringLiteral("P");
    const auto [dates, flags] = tradeDates(exchange, SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch());
    HqPublicQueryTradeDateListResponse answer;
    // The dates and the flags are sent as two parallel lists, so both must keep the order
    // tradeDates() gave them.
    for (const QString &date : dates)
        answer.add_data(date.toStdString());
    for (const QString &flag : flags)
        answer.add_bool_(flag.toStdString());
    SandboxBroker::answerOk(response, kTradeDatesResponse, answer);
}

// ---- The step ---------------------------------------------------------------------------------

int SandboxCondOrders::checkStep()
{
    if (!m_broker || !m_matching)
        return 0;
    const qint64 now = SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    int changed = 0;
    // A copy: a placed order's pushes may reach code that asks again.
    const QList<std::shared_ptr<Held>> held = m_orders.values();
    for (const std::shared_ptr<Held> &h : held) {
        // The status is read when the order's turn comes, so one paused earlier in the same step
        // is passed over.
        if (h->order.status() != 1)
            continue;
        const QString exchange = sandboxCondText(h->order.exchangetype());
        // Comes before trigger(), so an order past its end is never placed, and it ends even while
        // its market is closed. At exactly endMs it can still trigger.
        if (h->endMs > 0 && now > h->endMs) {
            h->order.set_status(4);
            h->order.set_updatetime(sandboxCondWallText(now, sandboxCondZone(exchange)).toStdString());
            ++changed;
            continue;
        }
        if (trigger(*h, now))
            ++changed;
    }
    // One touch covers the whole step. The count includes ended orders and those refused on
    // placing, as their status changed too.
    if (changed > 0)
        SandboxStore::touchOf(this, QLatin1String(kSandboxCondKind));
    return changed;
}

// Returns false with the order untouched, to be tried again at the next step, or true once its
// status is 2 or 6.
bool SandboxCondOrders::trigger(Held &held, qint64 now)
{
    using Accounts = SandboxTradeAccounts;
    CondOrder &order = held.order;
    const QString exchange = sandboxCondText(order.exchangetype());
    const int digit = exchange == QLatin1String("P") ? 2 : 1;
    const SandboxMarket &market = m_broker->market();
    // The server places orders only while their market trades.
    if (!market.isTrading(digit))
        return false;
    const QString code = sandboxCondText(order.securitycode());
    const std::optional<SandboxQuote> quote = market.quote(code);
    // No quote gives 0, which sandboxCondPriceMet() never accepts. A time condition without a
    // second one does not look at it.
    const qint64 last = quote ? quote->last : 0;
    const QString type = sandboxCondText(order.cond1type());
    const QTimeZone &zone = sandboxCondZone(exchange);
    bool met = false;
    if (type == QLatin1String("5")) {
        const std::optional<qint64> at = sandboxCondInstant(sandboxCondText(order.cond1value()), zone);
        met = at && now >= *at;
        // Both must hold at the same check. If the time has passed but the price is not there yet,
        // the order goes on waiting and fires at a later step.
        if (met && order.condandor() == "1")
            met = sandboxCondPriceMet(sandboxCondText(order.cond2type()), last,
                                      Accounts::parsePrice(sandboxCondText(order.cond2value())));
    } else {
        met = sandboxCondPriceMet(type, last, Accounts::parsePrice(sandboxCondText(order.cond1value())));
    }
    if (!met)
        return false;

    const SandboxSecurity *security = market.security(code);
    const int decimals = security ? security->decimals : 3;
    qint64 price = 0;
    const std::optional<SandboxMarket::OrderBook> book = market.orderBook(code, 1);
    // Type 1 uses the order's own price, 3 the best bid, 4 the best ask and the rest the last
    // price. With last 190.20, bid 190.10 and ask 190.30, type 3 places at 190.10, type 4 at
    // 190.30 and type 2 at 190.20.
    switch (order.condpricetype()) {
    case 1: price = Accounts::parsePrice(sandboxCondText(order.condprice())).value_or(0); break;
    case 3: price = book && !book->bids.isEmpty() ? book->bids.constFirst().price : 0; break;
    case 4: price = book && !book->asks.isEmpty() ? book->asks.constFirst().price : 0; break;
    default: price = last; break;
    }
    StockEntrustRequest entrust;
    entrust.set_stockcode(order.securitycode());
    entrust.set_entrustprice(SandboxMarket::priceText(price, decimals).toStdString());
    entrust.set_entrustamount(std::to_string(order.volume()));
    entrust.set_entrustbs(order.buyorsell() == 2 ? "2" : "1");
    // Hong Kong enhanced limit orders, US limit orders.
    entrust.set_entrusttype(exchange == QLatin1String("P") ? "3" : "2");
    entrust.set_exchangetype(order.exchangetype());
    // The result carries either an order id or the text of the refusal; an empty id is what marks
    // failure below.
    const SandboxOrderMatching::Placed placed = m_matching->place(held.qzNo, entrust);
    const QString wall = sandboxCondWallText(now, zone);
    order.set_updatetime(wall.toStdString());
    order.set_entrusttime(wall.toStdString());
    StockCondOrderNotify push;
    push.set_stockcode(order.securitycode());
    push.set_stockname(order.stockname());
    push.set_exchangetype(order.exchangetype());
    push.set_triggertype(order.cond1type());
    push.set_condid(order.id());
    // Drops the market suffix from the code: 00700.HK shows as 腾讯控股(00700).
    const QString name = QStringLiteral("%1(%2)").arg(sandboxCondText(order.stockname()), code.section(QLatin1Char('.'), 0, 0));
    if (placed.entrustId.isEmpty()) {
        // Final: checkStep() takes only status 1, and neither a change nor a restart accepts
        // status 6, so the order is not tried again.
        order.set_status(6);
        order.set_errortype(placed.refusal.toStdString());
        push.set_title("条件单触发失败");
        push.set_content(QStringLiteral("%1条件单已触发,委托失败:%2").arg(name, placed.refusal).toStdString());
    } else {
        order.set_status(2);
        // The price text actually sent, which differs from condprice when the price came from the
        // quote or the book.
        order.set_realentrustprice(entrust.entrustprice());
        push.set_title("条件单已触发");
        push.set_content(QStringLiteral("%1条件单已触发,已按%2提交委托.")
                             .arg(name, sandboxCondText(entrust.entrustprice()))
                             .toStdString());
        if (const SandboxTradeAccounts::Order *placedOrder = m_accounts->order(placed.entrustId))
            m_matching->notifyAfterAnswer(*placedOrder);
    }
    qCInfo(lcSandbox).noquote() << "condition order" << sandboxCondText(order.id()) << "triggered:"
                                << (placed.entrustId.isEmpty() ? placed.refusal : placed.entrustId);
    // Sent for both outcomes and after the status is set, so a client that asks for its list on
    // this push sees the new state.
    SandboxMemberNotices::send(*m_broker, SandboxMemberNotices::kConditionPush, push, held.qzNo);
    return true;
}
