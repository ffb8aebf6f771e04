/*
 * Keeps each member's stock alerts, answers the requests that set, list, change and delete them,
 * and pushes a notice when an alert's condition comes true. Requests arrive through the broker's
 * Platform channel, are tied to a member by session, and edit lists keyed by qzNo. checkPrices is
 * the other way in: it samples prices, compares each alert with the market, then looks for new
 * announcements. Both paths share the alert lists and the set of fired ids, which is what makes an
 * alert speak once per crossing rather than on each check. Lists, fired ids, the id counter and
 * the notice options are handed to the store when there is one.
 */
#include "sandbox/SandboxStockReminds.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStockNews.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QSet>

namespace {

// Alerts, the id counter and the fired ids share this kind, so one touch covers all three; the
// notice options have a kind of their own.
constexpr const char *kSandboxRemindsKind = "stockReminds";
constexpr const char *kSandboxRemindOptionsKind = "stockRemindOptions";

// Sets only a code and a message; the answer carries no payload.
void remindsRefuse(PBResponse *response, qint32 code, const char *message)
{
    response->set_responsecode(code);
    response->set_responsemsg(message);
}

// A false here is still a regular answer with a payload, unlike remindsRefuse, which reports an
// error code.
void remindsAnswerBool(PBResponse *response, bool success)
{
    CommonBoolResponse answer;
    answer.set_success(success);
    SandboxBroker::answerOk(response, SandboxStockReminds::kBoolResponse, answer);
}

bool remindsValidValue(const std::string &value)
{
    bool ok = false;
    const double v = QString::fromStdString(value).toDouble(&ok);
    return ok && v > 0;
}

} // namespace

SandboxStockReminds::SandboxStockReminds(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_broker(broker), m_members(members)
{}

// Returns the broker's existing service if it has one, so a second call registers no handlers
// twice and its members argument is ignored. A null broker gives null. The broker owns the new
// service as its QObject parent.
SandboxStockReminds *SandboxStockReminds::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    if (SandboxStockReminds *service = of(broker))
        return service;
    auto *service = new SandboxStockReminds(broker, members);
    if (SandboxStore *store = SandboxStore::of(broker)) {
        // The store gets pointers to the service's own fields, with the service itself as their
        // owner. Without a store the service works the same, in memory only.
        store->keep(QLatin1String(kSandboxRemindsKind), service, &service->m_reminds);
        store->keepValue(QLatin1String(kSandboxRemindsKind), QStringLiteral("nextId"), service,
                         &service->m_nextId);
        // A restart while a fired alert's condition still holds tells nothing again.
        store->keepValue(QLatin1String(kSandboxRemindsKind), QStringLiteral("fired"), service,
                         &service->m_fired);
        store->keep(QLatin1String(kSandboxRemindOptionsKind), service, &service->m_notifyOptions);
    }
    // The handlers stay with the broker and may outlive the service, so they hold a QPointer that
    // turns null when the service is destroyed.
    const QPointer<SandboxStockReminds> held(service);
    // Wraps an answer function with the steps common to all requests: check that the service
    // lives, find the session's member, answer, then touch the store. The functions passed in
    // therefore always get a live service and the qzNo of a found member.
    const auto on = [held, members](auto answer) {
        return [held, members, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (!held)
                return;
            const std::optional<SandboxMember> member =
                SandboxMembers::sessionMember(members, r, a);
            if (!member)
                return;
            answer(held.data(), member->qzNo, r, a);
            // Both kinds are touched after any answered request, even a read or a refusal, so the
            // modify, delete and notice-set handlers need no touch of their own.
            SandboxStore::touchOf(held, QLatin1String(kSandboxRemindsKind));
            SandboxStore::touchOf(held, QLatin1String(kSandboxRemindOptionsKind));
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kSetRequest,
                              on([](SandboxStockReminds *s, const QString &m, const PBRequest &r,
                                    PBResponse *a) { s->answerSet(m, r, a); }));
    broker->setRequestHandler(SandboxChannel::Platform, kListRequest,
                              on([](SandboxStockReminds *s, const QString &m, const PBRequest &,
                                    PBResponse *a) { s->answerList(m, a); }));
    broker->setRequestHandler(SandboxChannel::Platform, kModifyRequest,
                              on([](SandboxStockReminds *s, const QString &m, const PBRequest &r,
                                    PBResponse *a) { s->answerModify(m, r, a); }));
    broker->setRequestHandler(SandboxChannel::Platform, kDeleteRequest,
                              on([](SandboxStockReminds *s, const QString &m, const PBRequest &r,
                                    PBResponse *a) { s->answerDelete(m, r, a); }));
    broker->setRequestHandler(SandboxChannel::Platform, kDeliverySetRequest,
                              on([](SandboxStockReminds *s, const QString &m, const PBRequest &r,
                                    PBResponse *a) { s->answerDeliverySet(m, r, a); }));
    broker->setRequestHandler(SandboxChannel::Platform, kNoticeSetRequest,
                              on([](SandboxStockReminds *s, const QString &m, const PBRequest &r,
                                    PBResponse *a) { s->answerNoticeSet(m, r, a); }));
    broker->setRequestHandler(SandboxChannel::Platform, kNoticeGetRequest,
                              on([](SandboxStockReminds *s, const QString &m, const PBRequest &,
                                    PBResponse *a) { s->answerNoticeGet(m, a); }));
    return service;
}

// Searches direct children only, which matches the parent given in the constructor; null for a
// null broker or one without the service.
SandboxStockReminds *SandboxStockReminds::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxStockReminds *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void SandboxStockReminds::answerSet(const QString &qzNo, const PBRequest &request,
                                    PBResponse *response)
{
    StockRemindSetRequest asked;
    if (!request.payload().UnpackTo(&asked)) {
        remindsRefuse(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    const QString refusal = setReminds(qzNo, asked);
    if (!refusal.isEmpty()) {
        // The temporary UTF-8 bytes live until this statement ends, which is enough because the
        // response copies the message.
        remindsRefuse(response, SandboxBroker::kCodeBadParameters, refusal.toUtf8().constData());
        return;
    }
    remindsAnswerBool(response, true);
}

// Returns an empty string on success, otherwise the refusal text. All conditions are checked
// before the first one is stored, so a refused request changes nothing.
QString SandboxStockReminds::setReminds(const QString &qzNo, const StockRemindSetRequest &asked)
{
    if (asked.stockcode().empty() || asked.reminds_size() == 0)
        return QStringLiteral("参数错误");
    for (const StockRemindParam &p : asked.reminds()) {
        // Type 5, the announcement alert, has no threshold; the other types from 1 to 8 need a
        // positive number.
        const bool needsValue = p.remindtype() != 5;
        if (p.remindtype() < 1 || p.remindtype() > 8 ||
            (needsValue && !remindsValidValue(p.remindvalue())))
            return QStringLiteral("预警条件无效");
    }
    QList<StockRemindVo> &list = m_reminds[qzNo];
    const std::optional<SandboxMember> member = m_members ? m_members->member(qzNo) : std::nullopt;
    for (const StockRemindParam &p : asked.reminds()) {
        // One alert of a kind per stock, as the settings form has one row a
        // kind: setting it again changes the one there.
        const auto same = std::find_if(list.begin(), list.end(), [&](const StockRemindVo &vo) {
            // The list already holds what this loop has appended, so a repeated type in one
            // request also lands here: type 1 at 10 followed by type 1 at 12 leaves one alert at
            // 12.
            return vo.stockcode() == asked.stockcode() && vo.remindtype() == p.remindtype();
        });
        if (same != list.end()) {
            same->set_remindvalue(p.remindvalue());
            same->set_remindfreq(asked.remindfreq());
            same->set_status(p.status() != 0 ? 1 : 0);
            // Clearing both the reminded state and the fired mark lets the alert go off at the
            // next check, even if its condition has held all along.
            same->set_remindstatus(0);
            m_fired.remove(QString::fromStdString(same->id()));
            continue;
        }
        StockRemindVo vo;
        // One counter serves all members because m_fired holds bare ids. It is stored along with
        // the alerts, so a restart does not hand out an id that is still in use.
        vo.set_id(std::to_string(m_nextId++));
        vo.set_stockcode(asked.stockcode());
        // The server names the security as its market lists it.
        const SandboxSecurity *listed =
            m_broker ? m_broker->market().security(QString::fromStdString(asked.stockcode()))
                     : nullptr;
        vo.set_stockname(listed ? listed->name.toStdString() : asked.stockcode());
        vo.set_exchangetype(asked.exchangetype());
        vo.set_datatype(asked.exchangetype());
        vo.set_memberid(member ? member->tid : 0);
        vo.set_remindtype(p.remindtype());
        vo.set_remindvalue(p.remindvalue());
        vo.set_remindfreq(asked.remindfreq());
        vo.set_status(p.status() != 0 ? 1 : 0);
        list.append(vo);
    }
    SandboxStore::touchOf(this, QLatin1String(kSandboxRemindsKind));
    return QString();
}

// Reads with value() rather than operator[], so a member without alerts gets an empty list and no
// entry is created.
void SandboxStockReminds::answerList(const QString &qzNo, PBResponse *response) const
{
    StockRemindListResponse answer;
    for (const StockRemindVo &vo : m_reminds.value(qzNo))
        *answer.add_data() = vo;
    SandboxBroker::answerOk(response, kListResponse, answer);
}

// Changes the threshold and the on/off state of existing alerts, found by id within the member's
// own list, so another member's id counts as unknown.
void SandboxStockReminds::answerModify(const QString &qzNo, const PBRequest &request,
                                       PBResponse *response)
{
    StockRemindModifyRequest asked;
    if (!request.payload().UnpackTo(&asked) || asked.param_size() == 0) {
        remindsRefuse(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    QList<StockRemindVo> &list = m_reminds[qzNo];
    // All or nothing: one unknown id refuses the whole request.
    for (const StockRemindModifyParam &p : asked.param()) {
        const bool known = std::any_of(list.cbegin(), list.cend(), [&p](const StockRemindVo &vo) {
            return vo.id() == p.remindid();
        });
        // An unknown id and a status other than "0" or "1" get the same refusal. This pass only
        // reads; the changes wait for the second loop.
        if (!known || (p.status() != "0" && p.status() != "1")) {
            remindsRefuse(response, SandboxBroker::kCodeBadParameters, "预警不存在");
            return;
        }
    }
    for (const StockRemindModifyParam &p : asked.param()) {
        for (StockRemindVo &vo : list) {
            if (vo.id() != p.remindid())
                continue;
            // A value that is not a positive number leaves the old threshold in place while the
            // status still changes, so a request can switch an alert on or off without giving a
            // value.
            if (vo.remindtype() != 5 && remindsValidValue(p.remindvalue()))
                vo.set_remindvalue(p.remindvalue());
            vo.set_status(p.status() == "1" ? 1 : 0);
            // Makes an alert that reminds once available again.
            vo.set_remindstatus(0);
        }
    }
    remindsAnswerBool(response, true);
}

// Ids that match nothing are ignored and the answer is still true, so deleting the same alert
// twice succeeds.
void SandboxStockReminds::answerDelete(const QString &qzNo, const PBRequest &request,
                                       PBResponse *response)
{
    StockRemindDelRequest asked;
    if (!request.payload().UnpackTo(&asked) || asked.remindids_size() == 0) {
        remindsRefuse(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    // The request carries ids as numbers but the alerts hold them as text, so they are converted
    // once here for the comparison.
    QSet<std::string> ids;
    for (qint64 id : asked.remindids())
        ids.insert(std::to_string(id));
    m_reminds[qzNo].removeIf([&](const StockRemindVo &vo) { return ids.contains(vo.id()); });
    remindsAnswerBool(response, true);
}

// The delivery flags belong to the member's record, not to this service, so they are written
// through SandboxMembers. All three must be "0" or "1"; an empty one refuses the request.
void SandboxStockReminds::answerDeliverySet(const QString &qzNo, const PBRequest &request,
                                            PBResponse *response)
{
    StockRemindSettingSetRequest asked;
    const auto flag = [](const std::string &s) { return s == "0" || s == "1"; };
    if (!request.payload().UnpackTo(&asked) || !flag(asked.istooltip()) || !flag(asked.issound()) ||
        !flag(asked.isappremind())) {
        remindsRefuse(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    // This is a copy of the record. The flags set on it take effect only through updateMember,
    // whose result becomes the answer.
    std::optional<SandboxMember> member = m_members ? m_members->member(qzNo) : std::nullopt;
    if (!member) {
        remindsAnswerBool(response, false);
        return;
    }
    member->remindTooltip = QString::fromStdString(asked.istooltip());
    member->remindSound = QString::fromStdString(asked.issound());
    member->remindAppRemind = QString::fromStdString(asked.isappremind());
    remindsAnswerBool(response, m_members->updateMember(*member));
}

// Stores one option from 1 to 3 per member, replacing any earlier choice.
void SandboxStockReminds::answerNoticeSet(const QString &qzNo, const PBRequest &request,
                                          PBResponse *response)
{
    MemberNotifyAgreementSetRequest asked;
    if (!request.payload().UnpackTo(&asked) || asked.notifyoption() < 1 ||
        asked.notifyoption() > 3) {
        remindsRefuse(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    m_notifyOptions.insert(qzNo, asked.notifyoption());
    remindsAnswerBool(response, true);
}

void SandboxStockReminds::answerNoticeGet(const QString &qzNo, PBResponse *response) const
{
    MemberNotifyAgreementResponse answer;
    answer.set_notifyoption(notifyOption(qzNo));
    SandboxBroker::answerOk(response, kNoticeResponse, answer);
}

// "1" when the member has at least one switched-on alert for the stock, "0" otherwise. A once-only
// alert that has already reminded still counts, since only status is looked at.
QString SandboxStockReminds::alertSign(const QString &qzNo, const QString &stockCode) const
{
    const QList<StockRemindVo> list = m_reminds.value(qzNo);
    const std::string code = stockCode.toStdString();
    const bool running = std::any_of(list.cbegin(), list.cend(), [&code](const StockRemindVo &vo) {
        return vo.status() != 0 && vo.stockcode() == code;
    });
    return running ? QStringLiteral("1") : QStringLiteral("0");
}

namespace {

constexpr qint64 kRemindsFiveMinutes = 5 * 60 * 1000;

// The figures of one security at one check, worked out by checkPrices and used both to test the
// condition and to word the notice.
struct RemindsMeasures
{
    double last = 0;
    double dayChange = 0;     // percent
    double fiveMinChange = 0; // percent
    // Negative means no rate is known, which keeps it apart from a real rate of 0.
    double turnoverRate = -1; // percent; none for a security without shares
};

// Thresholds are positive numbers, so the falling types negate the change first: a day change of
// -3.2 meets a type 4 alert set at 3. Reaching the threshold exactly is enough.
bool remindsConditionMet(const StockRemindVo &vo, const RemindsMeasures &m, bool hasClose)
{
    const double value = QString::fromStdString(vo.remindvalue()).toDouble();
    switch (vo.remindtype()) {
    case 1:
        return m.last > 0 && m.last >= value;
    case 2:
        // Without the check on last, a security with no price yet would count as having fallen
        // below any target.
        return m.last > 0 && m.last <= value;
    case 3:
        // hasClose is false when there is no previous close; the day change is then a filler 0 and
        // says nothing.
        return hasClose && m.dayChange >= value;
    case 4:
        return hasClose && -m.dayChange >= value;
    case 6:
        return m.fiveMinChange > 0 && m.fiveMinChange >= value;
    case 7:
        return m.fiveMinChange < 0 && -m.fiveMinChange >= value;
    case 8:
        return m.turnoverRate >= 0 && m.turnoverRate >= value;
    default:
        return false; // 5 fires on an announcement
    }
}

// What the notice says: the security by name, its figure now and the
// condition of the alert it met.
QString remindsNoticeText(const StockRemindVo &vo, const RemindsMeasures &m,
                          const QString &lastText)
{
    const QString name =
        QString::fromStdString(vo.stockname().empty() ? vo.stockcode() : vo.stockname());
    const QString value = QString::fromStdString(vo.remindvalue());
    // Drops the sign because the wording already says rise or fall: -3.456 becomes "3.46".
    const auto percent = [](double change) { return QString::number(qAbs(change), 'f', 2); };
    QString met;
    switch (vo.remindtype()) {
    case 1:
    case 2:
        met = SandboxStockReminds::priceReached(value, vo.remindtype() == 1);
        break;
    case 3:
        // In "%1%" the first two characters are the placeholder and the last is a literal percent
        // sign.
        met = QStringLiteral("日涨幅%1%,已超过您设置的%2%").arg(percent(m.dayChange), value);
        break;
    case 4:
        met = QStringLiteral("日跌幅%1%,已超过您设置的%2%").arg(percent(m.dayChange), value);
        break;
    case 6:
        met = QStringLiteral("5分钟涨幅%1%,已超过您设置的%2%").arg(percent(m.fiveMinChange), value);
        break;
    case 7:
        met = QStringLiteral("5分钟跌幅%1%,已超过您设置的%2%").arg(percent(m.fiveMinChange), value);
        break;
    case 8:
        met = QStringLiteral("换手率%1%,已超过您设置的%2%").arg(percent(m.turnoverRate), value);
        break;
    default:
        break;
    }
    return SandboxStockReminds::noticeText(name, QString::fromStdString(vo.stockcode()), lastText,
                                           met);
}

} // namespace

QString SandboxStockReminds::noticeText(const QString &name, const QString &code,
                                        const QString &lastText, const QString &met)
{
    // Passing all four texts in one arg() call replaces them in a single pass, so a percent sign
    // and digit inside a name or condition is not taken for a placeholder.
    return QStringLiteral("%1(%2)最新价%3,%4.").arg(name, code, lastText, met);
}

QString SandboxStockReminds::priceReached(const QString &target, bool rise)
{
    return (rise ? QStringLiteral("已涨到您设置的预警价")
                 : QStringLiteral("已跌到您设置的预警价")) +
           target;
}

// Adds one price sample per stock with an alert, whoever owns it and whether or not it is switched
// on. Stocks no longer named by any alert lose their samples, which keeps m_recent from growing.
void SandboxStockReminds::recordPrices(const SandboxMarket &market, qint64 now)
{
    QSet<QString> codes;
    for (const QList<StockRemindVo> &list : std::as_const(m_reminds))
        for (const StockRemindVo &vo : list)
            codes.insert(QString::fromStdString(vo.stockcode()));
    for (auto it = m_recent.begin(); it != m_recent.end();)
        it = codes.contains(it.key()) ? std::next(it) : m_recent.erase(it);
    for (const QString &code : std::as_const(codes)) {
        const std::optional<SandboxQuote> q = market.quote(code);
        if (!q || q->last <= 0)
            continue;
        QList<std::pair<qint64, qint64>> &samples = m_recent[code];
        // For samples at minutes 0, 2, 4 and 6, the limit at minute 6 is minute 1, so 0 stays as
        // the base. At minute 7 the limit is 2, so 0 goes and 2 becomes the base.
        samples.append({now, q->last});
        // Keep one sample at or before five minutes ago: the base of the change.
        while (samples.size() > 1 && samples.at(1).first <= now - kRemindsFiveMinutes)
            samples.removeFirst();
    }
}

// Percent change from the oldest kept sample: from 10000 to 10300 it is 3. Until five minutes of
// samples exist, the base is simply the earliest one.
double SandboxStockReminds::fiveMinuteChange(const QString &code, qint64 last, qint64 now) const
{
    const QList<std::pair<qint64, qint64>> samples = m_recent.value(code);
    // At a stock's first check the only sample is the one just taken, with a time equal to now, so
    // there is no change to report yet.
    if (samples.isEmpty() || samples.first().first >= now || samples.first().second <= 0)
        return 0;
    const double base = double(samples.first().second);
    return (double(last) - base) / base * 100.0;
}

// Builds and sends one push to one member. It dereferences m_broker, so callers must have checked
// it.
void SandboxStockReminds::notify(const QString &qzNo, const StockRemindVo &vo,
                                 const QString &content, const QString &url)
{
    StockRemindNotify notify;
    notify.set_stockcode(vo.stockcode());
    notify.set_stockname(vo.stockname());
    notify.set_exchangetype(vo.exchangetype());
    notify.set_datatype(vo.datatype());
    notify.set_remindtype(vo.remindtype());
    notify.set_content(content.toStdString());
    notify.set_url(url.toStdString());
    SandboxMemberNotices::stamp(&notify,
                                SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch());
    SandboxMemberNotices::send(*m_broker, SandboxMemberNotices::kAlertPush, notify, qzNo);
}

// Runs in two parts: price conditions first, then announcements. The stored lists are changed in
// place while being walked, so nothing called from the loop may add or remove alerts.
void SandboxStockReminds::checkPrices(const SandboxMarket &market, qint64 now)
{
    if (!m_broker)
        return;
    // Must come before the loop, because fiveMinuteChange reads the samples this call adds and
    // trims.
    recordPrices(market, now);
    // The store keeps each alert spent, fired, or no longer met.
    bool changed = false;
    for (auto it = m_reminds.begin(); it != m_reminds.end(); ++it) {
        for (StockRemindVo &vo : it.value()) {
            const QString code = QString::fromStdString(vo.stockcode());
            // An alert asked to remind once ("1") that has reminded stays
            // quiet until it is set or switched on again.
            const bool spent = vo.remindfreq() == kRemindOnce && vo.remindstatus() == kReminded;
            // A switched-off or spent alert gets no quote, so it takes the same path below as one
            // whose condition is not met.
            const std::optional<SandboxQuote> quote =
                vo.status() != 0 && !spent ? market.quote(code) : std::nullopt;
            bool met = false;
            RemindsMeasures m;
            if (quote) {
                // Quotes hold prices in thousandths: 10500 is 10.5, and against a previous close
                // of 10000 the day change is 5 percent.
                m.last = double(quote->last) / 1000.0;
                const double close = double(quote->preClose) / 1000.0;
                m.dayChange = close > 0 ? (m.last - close) / close * 100.0 : 0;
                m.fiveMinChange = fiveMinuteChange(code, quote->last, now);
                m.turnoverRate = market.turnoverRate(code, quote->volume).value_or(-1);
                met = remindsConditionMet(vo, m, close > 0);
            }
            if (!met) {
                // Lifting the mark arms the alert for its next crossing. With a repeating rise
                // alert at 10, a price of 10.1 notifies, 10.2 is silent, 9.9 lifts the mark and 10
                // notifies again.
                changed |= m_fired.remove(QString::fromStdString(vo.id()));
                continue;
            }
            if (m_fired.contains(QString::fromStdString(vo.id())))
                continue;
            // Marked before the push goes out, so the following checks stay silent while the
            // condition holds.
            m_fired.insert(QString::fromStdString(vo.id()));
            changed = true;
            if (vo.remindfreq() == kRemindOnce)
                vo.set_remindstatus(kReminded);
            const SandboxSecurity *listed = market.security(code);
            // The price is shown with the decimals of its security, or three when the market does
            // not list it.
            notify(
                it.key(), vo,
                remindsNoticeText(
                    vo, m, SandboxMarket::priceText(quote->last, listed ? listed->decimals : 3)));
        }
    }
    if (changed)
        SandboxStore::touchOf(this, QLatin1String(kSandboxRemindsKind));
    // An announcement alert tells of each announcement as it comes out: its
    // stock's list gaining a newer one (a results day's several at once are
    // one). The first check of a stock only notes where its list stands.
    QSet<QString> announcing;
    // A set, so a stock watched by several members is looked up once; announce then reaches each
    // of them.
    for (const QList<StockRemindVo> &list : std::as_const(m_reminds))
        for (const StockRemindVo &vo : list)
            if (vo.remindtype() == 5 && vo.status() != 0)
                announcing.insert(QString::fromStdString(vo.stockcode()));
    // Forgetting a stock that has no switched-on announcement alert means that switching one on
    // later starts from the list as it stands then, without telling of what came out in between.
    for (auto it = m_noticeSeen.begin(); it != m_noticeSeen.end();)
        it = announcing.contains(it.key()) ? std::next(it) : m_noticeSeen.erase(it);
    for (const QString &code : std::as_const(announcing)) {
        const qint64 newest = SandboxStockNews::newestNoticeMoment(code, now);
        const auto seen = m_noticeSeen.constFind(code);
        // Worked out before the insert below, which overwrites the old moment and may invalidate
        // the iterator.
        const bool fresh = seen != m_noticeSeen.constEnd() && newest > seen.value();
        m_noticeSeen.insert(code, newest);
        if (fresh)
            announce(code);
    }
}

// Notifies the owner of each switched-on type 5 alert for the stock, all with the same link.
void SandboxStockReminds::announce(const QString &stockCode)
{
    if (!m_broker)
        return;
    // The push opens the newest announcement, the page its list's first
    // item opens.
    QString url;
    if (const SandboxSecurity *security = m_broker->market().security(stockCode)) {
        const QList<SandboxStockNews::Item> notices = SandboxStockNews::infosOf(
            *security, SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch(), true);
        const SandboxHttpServer *http = m_broker->httpServer();
        // The link stays empty when the security is not listed, has no announcements or there is
        // no HTTP server; the notice goes out all the same.
        if (!notices.isEmpty() && http)
            url = http->baseUrl() + notices.constFirst().path;
    }
    for (auto it = m_reminds.cbegin(); it != m_reminds.cend(); ++it) {
        for (const StockRemindVo &vo : it.value()) {
            if (vo.remindtype() == 5 && vo.status() != 0 &&
                QString::fromStdString(vo.stockcode()) == stockCode)
                notify(it.key(), vo, QStringLiteral("%1 发布了新公告").arg(stockCode), url);
        }
    }
}
