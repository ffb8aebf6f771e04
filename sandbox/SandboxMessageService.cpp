/*
 * Answers message-list requests by joining two lists: messages posted while the sandbox runs, held
 * per member and category, and seeded ones computed from type and index. A push or a fill becomes
 * a day message, is stamped and filed under its category, and raises the member's unread count.
 * Serving a page walks both lists as one, then marks what it served and lowers the same count. The
 * count held by SandboxMembers covers both lists, so the day's own unread tally must move in step
 * with it. install() has to run first, as it ties the service to the broker, the store and the
 * request handler.
 */
#include "sandbox/SandboxMessageService.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStockReminds.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTradeAccounts.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>

namespace {

// A row of sample data. Prices are held as text so that their trailing zeros appear as written,
// "312.400" for instance. The literals are UTF-8 and are decoded with fromUtf8 where they go into
// a QString.
struct SandboxAlertSecurity
{
    const char *code;
    const char *name;
    const char *dataType;
    const char *price;
    // Lies a little below the row's price, 310.000 against 312.400, so an alert that this price
    // was reached reads consistently. Keep that relation when a row changes.
    const char *target;
};

// A Hong Kong stock, a US stock, an A-share and an index, in turn.
constexpr std::array<SandboxAlertSecurity, 4> kSandboxAlertSecurities = {{
    {"00700.HK", "腾讯控股", "10000", "312.400", "310.000"},
    {"AAPL", "苹果", "20000", "189.25", "188.00"},
    {"600519.SH", "贵州茅台", "30000", "1738.00", "1735.00"},
    {"HSI.HK", "恒生指数", "10001", "17120.35", "17100.00"},
}};

// The index wraps round this list: with 12 seeded notices the six texts appear twice, and index 7
// shows the second one.
constexpr std::array<const char *, 6> kSandboxNotices = {
    "系统将于本周六 02:00 至 06:00 进行升级维护，期间交易与行情服务暂停。",
    "港股通额度查询功能已上线，欢迎在行情页使用。",
    "美股盘前盘后行情已全面开放，请在个股详情页查看。",
    "为保障账户安全，请定期修改登录密码。",
    "圣诞节假期港股休市安排：12 月 25 日、26 日休市。",
    "新版本客户端已发布，新增消息中心与股价预警快捷交易。",
};

constexpr std::array<const char *, 3> kSandboxRisks = {
    "您持有的证券近期波动较大，请注意投资风险，合理控制仓位。",
    "牛熊证临近收回价时可能被提前收回，请留意相关风险。",
    "融资账户维持担保比例偏低，请及时补充保证金，以免被强制平仓。",
};

// The server writes Beijing time.
const QTimeZone &sandboxMessageZone()
{
    return SandboxMarketClock::zone(SandboxMarketClock::Market::AShare);
}

// Newest first, 37 minutes apart, from a fixed moment.
QString sandboxMessageTime(int type, int index)
{
    // The type shifts the time by a minute per unit, so categories differ at the same index: type
    // 5, index 0 is 09:25:00, and type 1, index 1 is 08:52:00 (37 + 1 minutes earlier).
    const QDateTime newest(QDate(2026, 12, 17), QTime(9, 30), sandboxMessageZone());
    return newest.addSecs(-qint64(index) * 37 * 60 - type * 60)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A fill's reminder, the seeded day's and a live one's alike.
QString sandboxFillText(bool buy, const QString &name, const QString &code, qint64 quantity,
                        const QString &price, bool whole)
{
    // The texts go through a single arg() call, which fills the places in one pass, so a percent
    // sign and digit inside a name is not taken for a place.
    return QStringLiteral("您的委托 %1 %2(%3) 成交 %4股 @ %5，%6。")
        .arg(buy ? QStringLiteral("买入") : QStringLiteral("卖出"), name, code,
             QString::number(quantity), price,
             whole ? QStringLiteral("已全部成交") : QStringLiteral("部分成交"));
}

// Built from the request type, not the category's position, so "qzNo/5" stays the key for price
// alerts even if categoryTypes() is reordered.
QString sandboxReadKey(const QString &qzNo, int type)
{
    return qzNo + QLatin1Char('/') + QString::number(type);
}

InternalMsg sandboxDayMessage(const SandboxMessageService::DayMessage &day)
{
    InternalMsg message;
    message.set_publishtime(QDateTime::fromMSecsSinceEpoch(day.time, sandboxMessageZone())
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                .toStdString());
    message.set_title(day.title.toStdString());
    // A fill, when set, takes precedence over the content field, which fillMessage() leaves empty.
    if (day.fill) {
        const SandboxMessageService::Fill &fill = *day.fill;
        message.set_content(sandboxFillText(fill.buy, day.stockName, day.stockCode, fill.quantity,
                                            SandboxMarket::priceText(fill.price, fill.decimals),
                                            fill.whole)
                                .toStdString());
    } else {
        message.set_content(day.content.toStdString());
    }
    // mutable_attribute() makes the attribute present merely by being called, so it is called only
    // when there is a security to name.
    if (!day.stockCode.isEmpty()) {
        MsgAttribute *attribute = message.mutable_attribute();
        attribute->set_stockcode(day.stockCode.toStdString());
        attribute->set_stockname(day.stockName.toStdString());
        attribute->set_datatype(day.dataType.toStdString());
    }
    return message;
}

QString sandboxPushText(const std::string &text, const char *otherwise)
{
    return text.empty() ? QString::fromUtf8(otherwise) : QString::fromStdString(text);
}

} // namespace

// The broker becomes the QObject parent: it owns the service, and of() finds the service among its
// children.
SandboxMessageService::SandboxMessageService(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_broker(broker), m_members(members)
{}

namespace {
// The member's day messages and the seeded ones read, kept with the store.
constexpr const char *kDayMessagesKind = "day-messages";
constexpr const char *kSeededReadKind = "seeded-messages-read";
} // namespace

// The io gets a name and a reference for each field, so one function can serve both writing and
// reading. It stands outside the unnamed namespace because argument-dependent lookup from a
// template elsewhere would not find it inside.
template <class Io> void recordFields(Io &io, SandboxMessageService::Fill &f)
{
    io("buy", f.buy);
    io("price", f.price);
    io("decimals", f.decimals);
    io("quantity", f.quantity);
    io("whole", f.whole);
}

template <class Io> void recordFields(Io &io, SandboxMessageService::DayMessage &m)
{
    io("type", m.type);
    io("time", m.time);
    io("title", m.title);
    io("content", m.content);
    // The optional is passed as a flag and a plain Fill. Both go through locals, and m.fill is
    // rebuilt from them afterwards, so values the io has changed take effect and a false flag
    // leaves no fill, whatever the Fill holds.
    bool hasFill = m.fill.has_value();
    SandboxMessageService::Fill fill = m.fill.value_or(SandboxMessageService::Fill());
    io("hasFill", hasFill);
    io("fill", fill);
    m.fill = hasFill ? std::optional(fill) : std::nullopt;
    io("stockCode", m.stockCode);
    io("stockName", m.stockName);
    io("dataType", m.dataType);
    io("read", m.read);
}

SandboxMessageService *SandboxMessageService::install(SandboxBroker *broker,
                                                      SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    // A second call returns the existing service as it is; its members argument is then not used.
    if (SandboxMessageService *service = of(broker))
        return service;
    auto *service = new SandboxMessageService(broker, members);
    if (SandboxStore *store = SandboxStore::of(broker)) {
        service->m_store = store;
        store->keep(QLatin1String(kDayMessagesKind), service, &service->m_day);
        store->keep(QLatin1String(kSeededReadKind), service, &service->m_readUpTo);
    }
    // The handler belongs to the broker and may outlive the service, so it holds a guarded pointer
    // and leaves the response untouched once the service is gone.
    const QPointer<SandboxMessageService> held(service);
    broker->setRequestHandler(SandboxChannel::Platform, kMessageListRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (!held)
                                      return;
                                  held->answerPage(r, a);
                                  // A page served reads its messages.
                                  SandboxStore::touchOf(held, QLatin1String(kDayMessagesKind));
                                  SandboxStore::touchOf(held, QLatin1String(kSeededReadKind));
                              });
    return service;
}

SandboxMessageService *SandboxMessageService::of(const SandboxBroker *broker)
{
    return broker
               ? broker->findChild<SandboxMessageService *>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

const QList<int> &SandboxMessageService::categoryTypes()
{
    // A type's position here is its index into unreadCounts and into the member's array of days:
    // type 6 is slot 2, type 5 slot 3. Reordering would attach kept days and counts to the wrong
    // category.
    static const QList<int> types = {1, 2, 6, 5, 7};
    return types;
}

int SandboxMessageService::messageCount(int type)
{
    switch (type) {
    case 1:
        return 12;
    case 2:
        return 6;
    case 6:
        return 8;
    case 5:
        // Exceeds kMaxLimit, so one request cannot fetch them: without day messages, offset 0
        // yields at most 100 and offset 100 the other 30.
        return 130;
    case 7:
        return 5;
    default:
        return 0;
    }
}

// Computes the message afresh from its arguments, so nothing but the read position needs keeping
// for seeded messages. The index must not be negative; large ones wrap round the sample lists.
InternalMsg SandboxMessageService::message(int type, int index)
{
    InternalMsg message;
    message.set_publishtime(sandboxMessageTime(type, index).toStdString());
    QString title;
    QString content;
    switch (type) {
    case 1:
        title = QStringLiteral("系统公告");
        content = QString::fromUtf8(kSandboxNotices[size_t(index) % kSandboxNotices.size()]);
        break;
    case 2:
        title = QStringLiteral("我的消息");
        // Amounts grow with the index: 10000.00 at index 0, 15000.00 at index 2.
        content = QStringLiteral("您的港股账户已于今日完成入金 %1.00 港元，可用于交易。")
                      .arg(10000 + index * 2500);
        break;
    case 6: {
        // Uses just the first two rows, and the same parity picks the side: index 0 is a purchase
        // of 100 of 00700.HK, index 1 a sale of 200 of AAPL.
        const SandboxAlertSecurity &s = kSandboxAlertSecurities[size_t(index % 2)];
        title = QStringLiteral("成交提醒");
        content =
            sandboxFillText(index % 2 == 0, QString::fromUtf8(s.name), QString::fromUtf8(s.code),
                            (index + 1) * 100, QString::fromUtf8(s.price), true);
        break;
    }
    case 5: {
        const SandboxAlertSecurity &s =
            kSandboxAlertSecurities[size_t(index) % kSandboxAlertSecurities.size()];
        title = QStringLiteral("股价预警");
        content = SandboxStockReminds::noticeText(
            QString::fromUtf8(s.name), QString::fromUtf8(s.code), QString::fromUtf8(s.price),
            SandboxStockReminds::priceReached(QString::fromUtf8(s.target), true));
        MsgAttribute *attribute = message.mutable_attribute();
        attribute->set_stockcode(s.code);
        attribute->set_stockname(s.name);
        attribute->set_datatype(s.dataType);
        break;
    }
    case 7:
        title = QStringLiteral("风险提示");
        content = QString::fromUtf8(kSandboxRisks[size_t(index) % kSandboxRisks.size()]);
        break;
    default:
        break;
    }
    message.set_title(title.toStdString());
    message.set_content(content.toStdString());
    return message;
}

SandboxMessageService::DayMessage SandboxMessageService::fillMessage(const QString &stockCode,
                                                                     const QString &stockName,
                                                                     const Fill &fill)
{
    DayMessage message;
    message.type = 6;
    message.title = QStringLiteral("成交提醒");
    message.fill = fill;
    message.stockCode = stockCode;
    message.stockName = stockName;
    return message;
}

void SandboxMessageService::post(const QString &qzNo, DayMessage message)
{
    if (!m_members)
        return;
    // Stamped before the loop below, so a message to all members carries the same time for each.
    if (message.time == 0)
        message.time = SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    // Reset whatever the caller passed, because postOne() counts the message as unread.
    message.read = false;
    if (!qzNo.isEmpty()) {
        postOne(qzNo, std::move(message));
        return;
    }
    // members() returns a copy of the list, so the unread counts raised during the loop do not
    // disturb the iteration.
    for (const SandboxMember &member : m_members->members())
        postOne(member.qzNo, message);
}

void SandboxMessageService::postOne(const QString &qzNo, DayMessage message)
{
    const qsizetype category = categoryTypes().indexOf(message.type);
    // addUnread() also tells whether the member exists. Running it before m_day is touched keeps
    // an unknown member from getting an entry there.
    if (category < 0 || !m_members->addUnread(qzNo, int(category), 1))
        return;
    Day &day = m_day[qzNo][size_t(category)];
    // Room for as many again, so the oldest go and the newest come without
    // moving the list but once in kKeptDayMessages.
    if (day.messages.capacity() < 2 * kKeptDayMessages &&
        day.messages.size() >= kKeptDayMessages / 2)
        day.messages.reserve(2 * kKeptDayMessages);
    if (day.messages.size() >= kKeptDayMessages) {
        // The new message has already raised the member's count, so dropping an unread oldest one
        // must lower both tallies. With 1000 unread messages held, one more leaves both where they
        // were. A read one was subtracted when it was served.
        if (!day.messages.constFirst().read) {
            --day.unread;
            m_members->addUnread(qzNo, int(category), -1);
        }
        day.messages.removeFirst();
    }
    // Messages stay in order of posting; their times are not used for sorting, although pages
    // present the end of this list as the newest.
    day.messages.append(std::move(message));
    ++day.unread;
    if (m_store)
        m_store->touch(QLatin1String(kDayMessagesKind));
}

void SandboxMessageService::postPush(const google::protobuf::Message &payload, const QString &qzNo)
{
    DayMessage message;
    // A push may name its security by code alone: the market's name and data
    // type, when it lists it, let the message centre trade it.
    const auto about = [this, &message](const std::string &code, const std::string &name,
                                        const std::string &dataType) {
        // Runs after the message is otherwise built, since the fill branch replaces the whole
        // message. The market's name wins over the pushed one, which serves when the code is not
        // listed.
        message.stockCode = QString::fromStdString(code);
        const SandboxSecurity *listed =
            m_broker ? m_broker->market().security(message.stockCode) : nullptr;
        message.stockName = listed ? listed->name : QString::fromStdString(name);
        message.dataType = listed ? listed->dataType : QString::fromStdString(dataType);
    };
    if (const auto *deal = dynamic_cast<const StockDeliverNotify *>(&payload)) {
        // Only a fill: acceptances and cancels are no reminders.
        const QString status = QString::fromStdString(deal->entruststatus());
        const std::optional<qint64> quantity =
            SandboxTradeAccounts::parseQuantity(QString::fromStdString(deal->businessamount()));
        // Status "7" is a partial fill and "8" a complete one. A quantity that does not parse, or
        // is zero or less, posts nothing.
        if ((status != QLatin1String("7") && status != QLatin1String("8")) || !quantity ||
            *quantity <= 0)
            return;
        const QString priceText = QString::fromStdString(deal->businessprice());
        const qsizetype point = priceText.indexOf(QLatin1Char('.'));
        Fill fill;
        fill.buy = deal->entrustbs() == "1";
        fill.price = SandboxTradeAccounts::parsePrice(priceText).value_or(0);
        // The decimals follow the pushed text: "189.25" gives 2, "312.400" gives 3, "1738" gives
        // 0. They stop at 3 because the price is held in thousandths.
        fill.decimals = point < 0 ? 0 : int(qMin<qsizetype>(priceText.size() - point - 1, 3));
        fill.quantity = *quantity;
        fill.whole = status == QLatin1String("8");
        message = fillMessage(QString(), QString(), fill);
        about(deal->stockcode(), deal->stockname(), std::string());
    } else if (const auto *condition = dynamic_cast<const StockCondOrderNotify *>(&payload)) {
        // Shares the trade reminders' category with fills, but sets no fill, so the pushed content
        // is what a page shows.
        message.type = 6;
        message.title = sandboxPushText(condition->title(), "条件单提醒");
        message.content = QString::fromStdString(condition->content());
        about(condition->stockcode(), condition->stockname(), std::string());
    } else if (const auto *risk = dynamic_cast<const StockRiskRemindNotify *>(&payload)) {
        message.type = 7;
        message.title = sandboxPushText(risk->title(), "风险提示");
        message.content = QString::fromStdString(risk->content());
        about(risk->stockcode(), risk->stockname(), risk->datatype());
    } else if (const auto *alert = dynamic_cast<const StockRemindNotify *>(&payload)) {
        // Remind type 5 is a company announcement, a notice; the others are
        // price alerts.
        const bool announcement = alert->remindtype() == 5;
        message.type = announcement ? 1 : 5;
        message.title = announcement ? QStringLiteral("公告提醒") : QStringLiteral("股价预警");
        message.content = QString::fromStdString(alert->content());
        about(alert->stockcode(), alert->stockname(), alert->datatype());
    } else {
        return;
    }
    post(qzNo, std::move(message));
}

const SandboxMessageService::Day *SandboxMessageService::day(const QString &qzNo, int type) const
{
    const qsizetype category = categoryTypes().indexOf(type);
    // constFind() keeps a lookup from creating an entry. The pointer returned goes into the hash,
    // so it must not be held across a change to m_day.
    const auto found = m_day.constFind(qzNo);
    return category < 0 || found == m_day.constEnd() ? nullptr : &found.value()[size_t(category)];
}

InternalMsg SandboxMessageService::memberMessage(const QString &qzNo, int type, int index) const
{
    const Day *found = day(qzNo, type);
    const int dayCount = found ? int(found->messages.size()) : 0;
    // The day's list is oldest first while the index counts from the newest. With three day
    // messages, index 0 is at(2), index 2 is at(0), and index 3 is seeded message 0.
    if (index < dayCount)
        return sandboxDayMessage(found->messages.at(dayCount - 1 - index));
    return message(type, index - dayCount);
}

void SandboxMessageService::answerPage(const PBRequest &request, PBResponse *response)
{
    // A copy taken before anything is marked read, so its unreadCounts still hold the figures from
    // before this page. On failure the refusal is already in the response.
    std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MsgRecordListRequest asked;
    if (request.has_payload() && !request.payload().UnpackTo(&asked)) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("请求参数错误");
        return;
    }
    const int type = asked.type();
    const QString key = sandboxReadKey(member->qzNo, type);
    const qsizetype category = categoryTypes().indexOf(type);
    const auto found = m_day.find(member->qzNo);
    Day *day = category >= 0 && found != m_day.end() ? &found.value()[size_t(category)] : nullptr;
    const int dayCount = day ? int(day->messages.size()) : 0;
    const int total = dayCount + messageCount(type);
    // A negative offset becomes 0 and one past the end gives an empty page. With 3 day messages
    // and 130 seeded, offset 100 and limit 500 end at 133. Clamping the offset first also keeps
    // the sum below from overflowing.
    const int offset = qBound(0, asked.offset(), total);
    const int end = qMin(total, offset + qBound(0, asked.limit(), kMaxLimit));
    MsgRecordListResponse page;
    for (int i = offset; i < end; ++i)
        *page.add_data() = memberMessage(member->qzNo, type, i);

    if (category >= 0 && end > offset) {
        // The day's messages are read one by one as a page serves them.
        int dayRead = 0;
        for (int i = offset; i < qMin(end, dayCount); ++i) {
            DayMessage &served = day->messages[dayCount - 1 - i];
            // Counts just the messages that were still unread, so serving the same page again does
            // not lower the count twice.
            dayRead += served.read ? 0 : 1;
            served.read = true;
        }
        const int dayUnread = day ? day->unread : 0;
        // The member's count covers both lists: 5 unread with 2 of them from the day leaves 3
        // seeded. The day's tally must be taken before it is lowered below.
        const int seededUnread = qMax(0, member->unreadCounts[size_t(category)] - dayUnread);
        if (day)
            day->unread -= dayRead;
        // The unread seeded messages follow those already read from their
        // start; the page reads those it holds.
        const int seededOffset = qMax(0, offset - dayCount);
        const int seededEnd = qMax(0, end - dayCount);
        int seededRead = 0;
        if (seededEnd > seededOffset) {
            const int readUpTo = m_readUpTo.value(key);
            // The overlap of the page with the unread stretch that starts at readUpTo. With
            // readUpTo 0, 3 unread and a page over seeded 0 to 6, it is min(7, 3) - 0 = 3; a page
            // that misses the stretch gives a negative figure, raised to 0.
            seededRead =
                qMax(0, qMin(seededEnd, readUpTo + seededUnread) - qMax(seededOffset, readUpTo));
            // The mark stands for an unbroken run from the start, so a page beginning beyond it
            // leaves it alone. The larger value is kept so that serving an early page again does
            // not move it back.
            if (seededOffset <= readUpTo)
                m_readUpTo.insert(key, qMax(readUpTo, seededEnd));
        }
        if (dayRead + seededRead > 0 && m_members)
            m_members->addUnread(member->qzNo, int(category), -(dayRead + seededRead));
    }
    // An unknown type also ends here, with a total of 0 and so an empty page rather than an error.
    SandboxBroker::answerOk(response, kMessageListResponse, page);
}
