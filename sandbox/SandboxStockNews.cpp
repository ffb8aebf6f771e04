/*
 * Generates a security's news, announcements and research reports from its code, its name and the
 * sandbox clock, and stores none of them. Time is cut into fixed slots: a slot number, shifted by
 * a phase derived from the code, determines an item's moment, title, id and page path. The two
 * broker request handlers list the newest slots and cut a page out of them. The HTTP routes work
 * the other way, decoding the id in an address back into security and slot. The id layout, the
 * phases and the paths are therefore shared by both directions and have to change together.
 */
#include "sandbox/SandboxStockNews.h"

#include "platform/QZMarketZone.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxInfoMines.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>

#include <algorithm>

namespace {

const char *const kSandboxNewsTopics[] = {"发布季度业绩", "获机构上调目标价", "宣布回购计划",
                                          "董事会变动",   "举行投资者日",     "获纳入指数",
                                          "公布营运数据", "派发中期股息"};
const char *const kSandboxNoticeTopics[] = {"董事会会议召开日期", "月报表", "翌日披露报表",
                                            "股份回购报告",       "通函",   "股东周年大会通告"};
// A results day's announcements, in the order they come out.
const char *const kSandboxResultsTopics[SandboxStockNews::kResultsNotices] = {
    "关于召开年度股东大会的通知",
    "董事会决议公告",
    "关于回购股份进展的公告",
    "独立非执行董事辞任公告",
    "关于获得政府补助的公告",
    "持续关连交易公告",
    "年度业绩公告"};
const char *const kSandboxReportTopics[] = {"首次覆盖：给予买入评级", "业绩点评：增长符合预期",
                                            "行业深度：份额持续提升", "估值更新：维持目标价"};

// Items of a security: a stable id range per code.
qint64 sandboxNewsBaseId(const QString &code)
{
    // A hash remainder of 0 to 89999 becomes a base between 10,000,000 and 99,999,000, in steps of
    // 1000. The three low digits stay zero so that an announcement or report can put its kind
    // there and itemOf() can split it off again.
    return qint64(SandboxMarket::codeHash(code) % 90000 + 10000) * 1000;
}

// News ids of a security: its base times this, plus the item's slot, so
// they stay clear of the announcements' and reports' ids.
constexpr qint64 kNewsIdsPerSecurity = 1000000;
constexpr qint64 kNewsSpacingMs = 5 * 3600 * 1000;
// Announcements and reports: a day and two hours apart, ids of their own kind
// and security times this plus their slot, below every news id.
constexpr qint64 kInfoSpacingMs = 26 * 3600 * 1000;
constexpr qint64 kInfoIdsPerKind = 100000;
// The kinds fill the three low digits of a base. With base 10,000,000 and slot 18,500 an
// announcement gets id 1,000,050,018,500 and a report 1,000,080,018,500. The largest base puts
// report ids near 9,999,980,000,000, still under the smallest news id of 10,000,000,000,000.
constexpr qint64 kNoticeIdsKind = 500;
constexpr qint64 kReportIdsKind = 800;
// A results day's announcements: the slot plus this for each in turn, still
// below the reports' ids.
constexpr qint64 kResultsIdStep = 1000000;

// The number of the last slot of the spacing at or before the moment.
qint64 sandboxNewsSlotAtOrBefore(qint64 msecs, qint64 spacing)
{
    // Plain integer division rounds towards zero, which would put moments before 1970 in the slot
    // after them. The second branch rounds down instead: -1 ms with a five-hour spacing gives slot
    // -1, not 0.
    return msecs >= 0 ? msecs / spacing : -((-msecs + spacing - 1) / spacing);
}

// The minutes of a security's own its announcements and reports stand at.
qint64 sandboxInfoPhase(const QString &code)
{
    // The spacing is 1560 minutes, so the remainder stays below one whole slot. Code that turns a
    // moment into a slot has to subtract this phase first, and code that turns a slot into a
    // moment has to add it back.
    return qint64(SandboxMarket::codeHash(code) % (kInfoSpacingMs / 60000)) * 60 * 1000;
}

// The minutes of a security's own its news stand at.
qint64 sandboxNewsPhase(const QString &code)
{
    return qint64(SandboxMarket::codeHash(code) % 300) * 60 * 1000;
}

// Builds a news item from nothing but the security and the slot, which lets news() and itemOf()
// arrive at the same title and date independently. Only id, title and date are set; msecs stays 0
// and path stays empty.
SandboxStockNews::Item sandboxNewsItem(const SandboxSecurity &security, qint64 slot)
{
    const int topics = int(std::size(kSandboxNewsTopics));
    SandboxStockNews::Item item;
    item.id = sandboxNewsBaseId(security.securityCode) * kNewsIdsPerSecurity + slot;
    // The double remainder keeps the index valid for negative slots: with 8 topics, slot 97 picks
    // index 1 and slot -3 picks index 5.
    item.title =
        security.name + QString::fromUtf8(kSandboxNewsTopics[((slot % topics) + topics) % topics]);
    item.date = QDateTime::fromMSecsSinceEpoch(slot * kNewsSpacingMs +
                                                   sandboxNewsPhase(security.securityCode),
                                               QZMarketZone::exchange())
                    .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return item;
}

QString sandboxInfoHtml(const QString &title)
{
    // The single arg() call fills both %1 places. The title is escaped because it contains the
    // security's name, which could hold characters that are markup in HTML.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
               "<body><h1>%1</h1><p>沙盒资讯正文。</p></body></html>")
        .arg(title.toHtmlEscaped());
}

} // namespace

// Can be called repeatedly for one broker: the service is found again as the broker's direct
// child, which also owns it. Request handlers are registered once, when the service is created,
// while the HTTP routes are registered on every call.
SandboxStockNews *SandboxStockNews::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxStockNews *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxStockNews(broker);
        service->installHandlers();
    }
    // A restarted broker has a new HTTP server.
    service->installHttpRoutes();
    return service;
}

SandboxStockNews::SandboxStockNews(SandboxBroker *broker) : QObject(broker), m_broker(broker)
{}

QString SandboxStockNews::baseUrl() const
{
    SandboxHttpServer *http = m_broker ? m_broker->httpServer() : nullptr;
    return http ? http->baseUrl() : QStringLiteral("http://127.0.0.1");
}

// Reverses the id arithmetic of sandboxNewsItem() and infosAt(), then rebuilds the item from its
// slot. The slot need not be among the newest ones, so a page still opens after its item has
// dropped off the list.
std::optional<SandboxStockNews::Item> SandboxStockNews::itemOf(const QString &path) const
{
    if (!m_broker)
        return std::nullopt;
    const SandboxMarket &market = m_broker->market();
    // The security whose range of ids holds an id; the first in universe
    // order when two codes share a range.
    const auto securityOf = [&market](qint64 baseId) -> const SandboxSecurity * {
        for (const SandboxSecurity &security : market.securities()) {
            // The pointer returned is looked up by code in the market instead of being the address
            // of the loop variable, so it does not depend on how long the list being iterated
            // lives.
            if (sandboxNewsBaseId(security.securityCode) == baseId)
                return market.security(security.securityCode);
        }
        return nullptr;
    };
    const auto idOf = [](QStringView digits) -> std::optional<qint64> {
        bool ok = false;
        const qint64 id = digits.toLongLong(&ok);
        // Comparing with the number written back out accepts one spelling per id: "007" and "+7"
        // both parse as 7 but are refused.
        if (!ok || id <= 0 || QString::number(id) != digits)
            return std::nullopt;
        return id;
    };
    if (path.startsWith(QLatin1String(kCmsDetailPath))) {
        const auto id = idOf(QStringView(path).sliced(qstrlen(kCmsDetailPath)));
        // The id follows the path directly, with no separator. Id 10,000,000,097,000 splits into
        // base 10,000,000 and slot 97,000.
        const SandboxSecurity *security = id ? securityOf(*id / kNewsIdsPerSecurity) : nullptr;
        if (!security)
            return std::nullopt;
        return sandboxNewsItem(*security, *id % kNewsIdsPerSecurity);
    }
    if (!path.startsWith(QLatin1String(kInfoPathPrefix)))
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.indexOf(u'.', slash);
    const auto id =
        dot < 0 ? std::nullopt : idOf(QStringView(path).sliced(slash + 1, dot - slash - 1));
    if (!id)
        return std::nullopt;
    // Dividing drops the slot and leaves base plus kind: 1,000,050,018,500 gives 10,000,500, whose
    // last three digits are 500. Ids of a results day read as 510 to 570 here and are turned away,
    // as their pages are not under this prefix's id scheme.
    const qint64 kind = *id / kInfoIdsPerKind % 1000;
    if (kind != kNoticeIdsKind && kind != kReportIdsKind)
        return std::nullopt;
    const SandboxSecurity *security = securityOf(*id / kInfoIdsPerKind - kind);
    if (!security)
        return std::nullopt;
    // The rebuilt path must equal the requested one, which also checks the "notice" or "report"
    // directory and the extension. A slot that is a results day yields no matching path and so no
    // page.
    for (const Item &item : infosAt(*security, *id % kInfoIdsPerKind, kind == kNoticeIdsKind)) {
        if (item.path == path)
            return item;
    }
    return std::nullopt;
}

void SandboxStockNews::installHttpRoutes()
{
    SandboxHttpServer *http = m_broker ? m_broker->httpServer() : nullptr;
    if (!http)
        return;
    // Each page is read back from its address, so an item handed out before
    // a restart opens as well as one handed out since.
    QPointer<SandboxStockNews> self(this);
    // The route holds a guarded pointer, since the server may call it after the service is gone;
    // the answer is then a 404.
    const auto page = [self](const SandboxHttpRequest &request) {
        const std::optional<Item> item = self ? self->itemOf(request.path) : std::nullopt;
        if (!item)
            return SandboxHttpAnswer::plain(404, "text/plain", "no such path");
        if (item->path.endsWith(QLatin1String(".xls")))
            return SandboxHttpAnswer::plain(200, "application/vnd.ms-excel",
                                            (item->title + QStringLiteral("\t沙盒\n")).toUtf8());
        return SandboxHttpAnswer::plain(200, "text/html; charset=utf-8",
                                        sandboxInfoHtml(item->title).toUtf8());
    };
    for (const char *prefix : {kCmsDetailPath, kInfoPathPrefix})
        http->addPrefixRoute(QLatin1String(prefix), SandboxHttpRequest::Method::Get,
                             SandboxHttpServer::Signing::None, page);
}

QList<SandboxStockNews::Item> SandboxStockNews::news(const QString &securityCode) const
{
    QList<Item> out;
    const SandboxSecurity *security =
        m_broker ? m_broker->market().security(securityCode) : nullptr;
    if (!security)
        return out;
    // Each item keeps its moment, id and title: the items stand on slots
    // five hours apart, at minutes of the security's own, and the clock
    // reaching the next slot brings one more.
    const qint64 now = SandboxMarketClock::of(m_broker.data())->currentMSecsSinceEpoch();
    // Taking the phase off before dividing makes the slot's moment, with the phase added back,
    // fall at or before now.
    const qint64 newest =
        sandboxNewsSlotAtOrBefore(now - sandboxNewsPhase(securityCode), kNewsSpacingMs);
    // Going down one slot at a time makes the ids strictly descend, which newsPage() relies on.
    // The 120 items reach back 25 days.
    for (int i = 0; i < kNewsCount; ++i)
        out.append(sandboxNewsItem(*security, newest - i));
    return out;
}

QList<SandboxStockNews::Item> SandboxStockNews::infos(const QString &securityCode,
                                                      bool notices) const
{
    const SandboxSecurity *security =
        m_broker ? m_broker->market().security(securityCode) : nullptr;
    if (!security)
        return {};
    return infosOf(*security, SandboxMarketClock::of(m_broker.data())->currentMSecsSinceEpoch(),
                   notices);
}

QList<SandboxStockNews::Item> SandboxStockNews::infosOf(const SandboxSecurity &security,
                                                        qint64 msecsSinceEpoch, bool notices)
{
    QList<Item> out;
    // As the news: each item keeps its moment, id, title and page, on slots
    // at minutes of the security's own, and the clock reaching the next slot
    // brings one more.
    const qint64 newest = sandboxNewsSlotAtOrBefore(
        msecsSinceEpoch - sandboxInfoPhase(security.securityCode), kInfoSpacingMs);
    // This counts slots, not items. Any 70 slots in a row hold three or four results days of seven
    // announcements each, so the announcement list has 88 or 94 items. Twelve report slots give
    // twelve reports.
    const int count = notices ? kNoticeCount : kReportCount;
    for (int i = 0; i < count; ++i)
        out.append(infosAt(security, newest - i, notices));
    return out;
}

QList<SandboxStockNews::Item> SandboxStockNews::infosAt(const SandboxSecurity &security,
                                                        qint64 slot, bool notices)
{
    QList<Item> out;
    const QString &code = security.securityCode;
    const qint64 base =
        (sandboxNewsBaseId(code) + (notices ? kNoticeIdsKind : kReportIdsKind)) * kInfoIdsPerKind;
    const auto place = [](qint64 slot, qint64 of) { return int(((slot % of) + of) % of); };
    // Picks the security's place in the 20-slot cycle. A hash of 700 gives 700 / 7 % 20 = 0, so
    // slots 18,480 and 18,500 are its results days, 520 hours apart.
    const int resultsPlace = int((SandboxMarket::codeHash(code) / 7) % kResultsSlots);
    const qint64 moment = slot * kInfoSpacingMs + sandboxInfoPhase(code);
    const QString date = QDateTime::fromMSecsSinceEpoch(moment, QZMarketZone::exchange())
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (notices && place(slot, kResultsSlots) == resultsPlace) {
        // A results day: its announcements come out together, their
        // pages the day chart's bulletin pages.
        for (int k = 0; k < kResultsNotices; ++k) {
            Item item;
            // These ids rise with k and lie above those of ordinary announcements, so announcement
            // ids do not follow the list order. Paging by offset in infoPage() does not depend on
            // them.
            item.id = base + (k + 1) * kResultsIdStep + slot;
            item.title =
                security.name + QStringLiteral("：") + QString::fromUtf8(kSandboxResultsTopics[k]);
            item.date = date;
            item.msecs = moment;
            // The address carries the code and the position 1 to 7 rather than item.id, so
            // itemOf() is not what resolves it.
            item.path = QStringLiteral("%1?code=%2&id=%3")
                            .arg(QLatin1String(SandboxInfoMines::kBulletinPath), code)
                            .arg(k + 1);
            out.append(item);
        }
        return out;
    }
    Item item;
    item.id = base + slot;
    const QString topic =
        notices
            ? QString::fromUtf8(kSandboxNoticeTopics[place(slot, std::size(kSandboxNoticeTopics))])
            : QString::fromUtf8(kSandboxReportTopics[place(slot, std::size(kSandboxReportTopics))]);
    item.title = security.name + QStringLiteral("：") + topic;
    item.date = date;
    item.msecs = moment;
    const QString kind = notices ? QStringLiteral("notice") : QStringLiteral("report");
    // Slot 18,505 leaves 1 when divided by 12 and is a spreadsheet; its neighbours are HTML. The
    // extension is part of the path and later decides the content type served.
    const QString extension = !notices && place(slot, kReportCount) == kSpreadsheetReport
                                  ? QStringLiteral(".xls")
                                  : QStringLiteral(".html");
    item.path = QLatin1String(kInfoPathPrefix) + kind + QLatin1Char('/') +
                QString::number(item.id) + extension;
    out.append(item);
    return out;
}

// Uses the same formula as the moment in infosAt(), and the two must stay equal. With a phase of
// 10 minutes, 27:00 after the epoch gives slot 1 and 26:10, while 26:05 is still in slot 0 and
// gives 00:10.
qint64 SandboxStockNews::newestNoticeMoment(const QString &securityCode, qint64 msecsSinceEpoch)
{
    const qint64 phase = sandboxInfoPhase(securityCode);
    return sandboxNewsSlotAtOrBefore(msecsSinceEpoch - phase, kInfoSpacingMs) * kInfoSpacingMs +
           phase;
}

InfoStockNewsResponse SandboxStockNews::newsPage(const QString &securityCode, qint64 sinceId,
                                                 int pageSize)
{
    InfoStockNewsResponse answer;
    const int size = pageSize <= 0 ? 50 : std::min(pageSize, 100);
    for (const Item &item : news(securityCode)) {
        if (answer.data_size() >= size)
            break;
        // sinceId is exclusive, so a client passes the last id it received. With 50 per page the
        // 120 items come as 50, 50 and 20, and an item that appears between two requests does not
        // shift the later pages.
        if (sinceId > 0 && item.id >= sinceId)
            continue;
        CmsContentVo *vo = answer.add_data();
        vo->set_id(QString::number(item.id).toStdString());
        vo->set_title(item.title.toStdString());
        vo->set_releaseddate(item.date.toStdString());
    }
    return answer;
}

HqPublicNoticeYbResponse SandboxStockNews::infoPage(const QString &securityCode,
                                                    const QString &dataType, bool notices,
                                                    int offset, int limit)
{
    HqPublicNoticeYbResponse answer;
    const QList<Item> all = infos(securityCode, notices);
    const int from = std::max(0, offset);
    // A negative limit counts as 0 and one above 100 as 100. An offset past the end leaves from at
    // or above to, and the answer is empty rather than refused.
    const int to = std::min(int(all.size()), from + std::clamp(limit, 0, 100));
    for (int i = from; i < to; ++i) {
        const Item &item = all[i];
        HqNoticeResearchReportVO *vo = answer.add_data();
        vo->set_id(item.id);
        vo->set_title(item.title.toStdString());
        vo->set_time(item.date.toStdString());
        vo->set_datatype(dataType.toStdString());
        vo->set_contenturl(QString(baseUrl() + item.path).toStdString());
    }
    return answer;
}

// Needs a live broker, which install() has checked before it calls this. An unknown security is
// not refused: it gets a successful answer with no items.
void SandboxStockNews::installHandlers()
{
    QPointer<SandboxStockNews> self(this);
    const auto refuse = [](PBResponse *response) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("参数错误");
    };
    m_broker->setRequestHandler(
        SandboxChannel::Platform, kNewsRequest,
        [self, refuse](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            InfoStockNewsRequest query;
            if (!self || !request.payload().UnpackTo(&query))
                return refuse(response);
            SandboxBroker::answerOk(response, kNewsResponse,
                                    self->newsPage(QString::fromStdString(query.stockcode()),
                                                   query.sinceid(), query.pagesize()));
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kInfoRequest,
        [self, refuse](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqPublicQueryInfoRequest query;
            if (!self || !request.payload().UnpackTo(&query))
                return refuse(response);
            bool offsetOk = false;
            bool limitOk = false;
            // Both numbers travel as text, and an empty or non-numeric one is refused instead of
            // being read as 0.
            const int offset = QString::fromStdString(query.offset()).toInt(&offsetOk);
            const int limit = QString::fromStdString(query.limit()).toInt(&limitOk);
            if (!offsetOk || !limitOk)
                return refuse(response);
            SandboxBroker::answerOk(response, kInfoResponse,
                                    self->infoPage(QString::fromStdString(query.securitycode()),
                                                   QString::fromStdString(query.datatype()),
                                                   query.infotype() == "1", offset, limit));
        });
}
