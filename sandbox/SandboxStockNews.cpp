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

const char *const kSandboxNewsTopics[] = {"发布季度业绩", "获机构上调目标价", "宣布回购计划", "董事会变动",
                                          "举行投资者日",  "获纳入指数",       "公布营运数据", "派发中期股息"};
const char *const kSandboxNoticeTopics[] = {"董事会会议召开日期", "月报表", "翌日披露报表", "股份回购报告",
                                            "通函", "股东周年大会通告"};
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
// A results day's announcements: the slot plus this for each in turn, still
// below the reports' ids.
constexpr qint64 kResultsIdStep = 1000000;

// The number of the last slot of the spacing at or before the moment.
qint64 sandboxNewsSlotAtOrBefore(qint64 msecs, qint64 spacing)
{
    return msecs >= 0 ? msecs / spacing : -((-msecs + spacing - 1) / spacing);
}

// The minutes of a security's own its announcements and reports stand at.
qint64 sandboxInfoPhase(const QString &code)
{
    return qint64(SandboxMarket::codeHash(code) % (kInfoSpacingMs / 60000)) * 60 * 1000;
}

QString sandboxInfoHtml(const QString &title)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h1>%1</h1><p>沙盒资讯正文。</p></body></html>")
        .arg(title.toHtmlEscaped());
}

} // namespace

SandboxStockNews *SandboxStockNews::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxStockNews *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxStockNews(broker);
        service->installHandlers();
    }
    return service;
}

SandboxStockNews::SandboxStockNews(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

QString SandboxStockNews::baseUrl() const
{
    SandboxHttpServer *http = m_broker ? m_broker->httpServer() : nullptr;
    return http ? http->baseUrl() : QStringLiteral("http://127.0.0.1");
}

void SandboxStockNews::servePage(const QString &path, const QString &title)
{
    SandboxHttpServer *http = m_broker ? m_broker->httpServer() : nullptr;
    // An address with a query is its path's own route's to answer (the
    // chart's bulletin pages); a plain one is served here, once.
    if (!http || path.contains(u'?') || http->hasRoute(path))
        return;
    const bool sheet = path.endsWith(QLatin1String(".xls"));
    http->addRoute(path, SandboxHttpRequest::Method::Get, SandboxHttpServer::Signing::None,
                   [title, sheet](const SandboxHttpRequest &) {
                       if (sheet)
                           return SandboxHttpAnswer::plain(200, "application/vnd.ms-excel",
                                                           (title + QStringLiteral("\t沙盒\n")).toUtf8());
                       return SandboxHttpAnswer::plain(200, "text/html; charset=utf-8",
                                                       sandboxInfoHtml(title).toUtf8());
                   });
}

QList<SandboxStockNews::Item> SandboxStockNews::news(const QString &securityCode) const
{
    QList<Item> out;
    const SandboxSecurity *security = m_broker ? m_broker->market().security(securityCode) : nullptr;
    if (!security)
        return out;
    // Each item keeps its moment, id and title: the items stand on slots
    // five hours apart, at minutes of the security's own, and the clock
    // reaching the next slot brings one more.
    const qint64 now = SandboxMarketClock::of(m_broker.data())->currentMSecsSinceEpoch();
    const qint64 phase = qint64(SandboxMarket::codeHash(securityCode) % 300) * 60 * 1000;
    const qint64 newest = sandboxNewsSlotAtOrBefore(now - phase, kNewsSpacingMs);
    const qint64 base = sandboxNewsBaseId(securityCode) * kNewsIdsPerSecurity;
    const int topics = int(std::size(kSandboxNewsTopics));
    for (int i = 0; i < kNewsCount; ++i) {
        const qint64 slot = newest - i;
        Item item;
        item.id = base + slot;
        item.title = security->name +
                     QString::fromUtf8(kSandboxNewsTopics[((slot % topics) + topics) % topics]);
        item.date =
            QDateTime::fromMSecsSinceEpoch(slot * kNewsSpacingMs + phase, QZMarketZone::exchange())
                .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        out.append(item);
    }
    return out;
}

QList<SandboxStockNews::Item> SandboxStockNews::infos(const QString &securityCode, bool notices) const
{
    const SandboxSecurity *security = m_broker ? m_broker->market().security(securityCode) : nullptr;
    if (!security)
        return {};
    return infosOf(*security, SandboxMarketClock::of(m_broker.data())->currentMSecsSinceEpoch(),
                   notices);
}

QList<SandboxStockNews::Item> SandboxStockNews::infosOf(const SandboxSecurity &security,
                                                        qint64 msecsSinceEpoch, bool notices)
{
    QList<Item> out;
    const QString &code = security.securityCode;
    // As the news: each item keeps its moment, id, title and page, on slots
    // at minutes of the security's own, and the clock reaching the next slot
    // brings one more.
    const qint64 phase = sandboxInfoPhase(code);
    const qint64 newest = sandboxNewsSlotAtOrBefore(msecsSinceEpoch - phase, kInfoSpacingMs);
    const qint64 base = (sandboxNewsBaseId(code) + (notices ? 500 : 800)) * kInfoIdsPerKind;
    const int count = notices ? kNoticeCount : kReportCount;
    const auto place = [](qint64 slot, qint64 of) { return int(((slot % of) + of) % of); };
    const int resultsPlace = int((SandboxMarket::codeHash(code) / 7) % kResultsSlots);
    for (int i = 0; i < count; ++i) {
        const qint64 slot = newest - i;
        const qint64 moment = slot * kInfoSpacingMs + phase;
        const QString date = QDateTime::fromMSecsSinceEpoch(moment, QZMarketZone::exchange())
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        if (notices && place(slot, kResultsSlots) == resultsPlace) {
            // A results day: its announcements come out together, their
            // pages the day chart's bulletin pages.
            for (int k = 0; k < kResultsNotices; ++k) {
                Item item;
                item.id = base + (k + 1) * kResultsIdStep + slot;
                item.title = security.name + QStringLiteral("：") +
                             QString::fromUtf8(kSandboxResultsTopics[k]);
                item.date = date;
                item.msecs = moment;
                item.path = QStringLiteral("%1?code=%2&id=%3")
                                .arg(QLatin1String(SandboxInfoMines::kBulletinPath), code)
                                .arg(k + 1);
                out.append(item);
            }
            continue;
        }
        Item item;
        item.id = base + slot;
        const QString topic =
            notices ? QString::fromUtf8(
                          kSandboxNoticeTopics[place(slot, std::size(kSandboxNoticeTopics))])
                    : QString::fromUtf8(
                          kSandboxReportTopics[place(slot, std::size(kSandboxReportTopics))]);
        item.title = security.name + QStringLiteral("：") + topic;
        item.date = date;
        item.msecs = moment;
        const QString kind = notices ? QStringLiteral("notice") : QStringLiteral("report");
        const QString extension = !notices && place(slot, kReportCount) == kSpreadsheetReport
                                      ? QStringLiteral(".xls")
                                      : QStringLiteral(".html");
        item.path = QLatin1String(kInfoPathPrefix) + kind + QLatin1Char('/') + QString::number(item.id) + extension;
        out.append(item);
    }
    return out;
}

qint64 SandboxStockNews::newestNoticeMoment(const QString &securityCode, qint64 msecsSinceEpoch)
{
    const qint64 phase = sandboxInfoPhase(securityCode);
    return sandboxNewsSlotAtOrBefore(msecsSinceEpoch - phase, kInfoSpacingMs) * kInfoSpacingMs +
           phase;
}

void SandboxStockNews::servePages(const QList<Item> &items)
{
    for (const Item &item : items)
        servePage(item.path, item.title);
}

InfoStockNewsResponse SandboxStockNews::newsPage(const QString &securityCode, qint64 sinceId, int pageSize)
{
    InfoStockNewsResponse answer;
    const int size = pageSize <= 0 ? 50 : std::min(pageSize, 100);
    for (const Item &item : news(securityCode)) {
        if (answer.data_size() >= size)
            break;
        if (sinceId > 0 && item.id >= sinceId)
            continue;
        CmsContentVo *vo = answer.add_data();
        vo->set_id(QString::number(item.id).toStdString());
        vo->set_title(item.title.toStdString());
        vo->set_releaseddate(item.date.toStdString());
        servePage(QLatin1String(kCmsDetailPath) + QString::number(item.id), item.title);
    }
    return answer;
}

HqPublicNoticeYbResponse SandboxStockNews::infoPage(const QString &securityCode, const QString &dataType,
                                                    bool notices, int offset, int limit)
{
    HqPublicNoticeYbResponse answer;
    const QList<Item> all = infos(securityCode, notices);
    const int from = std::max(0, offset);
    const int to = std::min(int(all.size()), from + std::clamp(limit, 0, 100));
    for (int i = from; i < to; ++i) {
        const Item &item = all[i];
        HqNoticeResearchReportVO *vo = answer.add_data();
        vo->set_id(item.id);
        vo->set_title(item.title.toStdString());
        vo->set_time(item.date.toStdString());
        vo->set_datatype(dataType.toStdString());
        vo->set_contenturl(QString(baseUrl() + item.path).toStdString());
        servePage(item.path, item.title);
    }
    return answer;
}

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
                                    self->newsPage(QString::fromStdString(query.stockcode()), query.sinceid(),
                                                   query.pagesize()));
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kInfoRequest,
        [self, refuse](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqPublicQueryInfoRequest query;
            if (!self || !request.payload().UnpackTo(&query))
                return refuse(response);
            bool offsetOk = false;
            bool limitOk = false;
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
