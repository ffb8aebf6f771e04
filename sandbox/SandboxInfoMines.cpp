#include "sandbox/SandboxInfoMines.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QRegularExpression>

namespace {

std::string sandboxInfoMinesText(const QString &text)
{
    return text.toStdString();
}

QString sandboxInfoMinesDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

const char *const kSandboxBulletinHeadlines[] = {
    "关于召开年度股东大会的通知",
    "董事会决议公告",
    "关于回购股份进展的公告",
    "独立非执行董事辞任公告",
    "关于获得政府补助的公告",
    "持续关连交易公告",
    "翌日披露报表",
    "年度业绩公告",
};

} // namespace

SandboxInfoMines *SandboxInfoMines::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *mines = broker->findChild<SandboxInfoMines *>(QString(), Qt::FindDirectChildrenOnly);
    if (!mines) {
        mines = new SandboxInfoMines(broker);
        mines->installHandlers();
    }
    // A restarted broker has a new HTTP server.
    mines->installHttpRoutes();
    return mines;
}

SandboxInfoMines::SandboxInfoMines(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

QString SandboxInfoMines::pageBase() const
{
    SandboxHttpServer *server = m_broker ? m_broker->httpServer() : nullptr;
    const QString base = server ? server->baseUrl() : QStringLiteral("http://127.0.0.1");
    return base + QLatin1String(kBulletinPath);
}

std::optional<InfoMineQueryListResponse> SandboxInfoMines::all(const SandboxSecurity &security,
                                                               qint64 msecsSinceEpoch,
                                                               const QString &pageBase,
                                                               const SandboxMarket *market)
{
    if (security.isIndex())
        return std::nullopt;
    const QList<SandboxChartHistory::Bar> days = SandboxChartHistory::bars(security, 2, 0, msecsSinceEpoch);
    const int n = int(days.size());
    if (n < 400)
        return std::nullopt;
    const auto dayAgo = [&](int ago) { return sandboxInfoMinesDay(days[n - 1 - ago].day); };
    const QString code = security.securityCode;

    InfoMineQueryListResponse answer;
    int nextId = 1;
    const auto bulletin = [&](const QString &date, int id) {
        BulletinDataVo *row = answer.add_bulletinlist();
        row->set_id(std::to_string(id));
        row->set_date(sandboxInfoMinesText(date));
        row->set_headline(sandboxInfoMinesText(QStringLiteral("%1: %2").arg(
            security.name, QString::fromUtf8(kSandboxBulletinHeadlines[(id - 1) % 8]))));
        row->set_detailurl(sandboxInfoMinesText(
            QStringLiteral("%1?code=%2&id=%3").arg(pageBase, code).arg(id)));
    };
    const auto report = [&](const QString &date, int quarter) {
        FinreportDataVo *row = answer.add_finreportlist();
        row->set_date(sandboxInfoMinesText(date));
        row->set_eps(sandboxInfoMinesText(QString::number(0.35 + 0.07 * (quarter % 5), 'f', 2)));
        row->set_totalrevenue(std::to_string(1200000000LL + 35000000LL * quarter));
        row->set_netprofitgrowthratio(sandboxInfoMinesText(QString::number(-4.5 + 3.25 * (quarter % 6), 'f', 4)));
    };
    const auto dividend = [&](const QString &date, const QString &message) {
        DividendDataVo *row = answer.add_dividendlist();
        row->set_date(sandboxInfoMinesText(date));
        row->set_message(sandboxInfoMinesText(message));
    };

    // Oldest first in every list: the quarterly reports, the history's own
    // ex-dividend day, the long dividend, then the two days near the end.
    for (int ago = 60 + 63 * 20; ago >= 60; ago -= 63)
        if (ago < n)
            report(dayAgo(ago), ago / 63);
    const qint64 cash = SandboxChartHistory::dividend(security, msecsSinceEpoch, market);
    if (cash > 0)
        dividend(sandboxInfoMinesDay(SandboxChartHistory::exDividendDay(security, msecsSinceEpoch)),
                 QStringLiteral("每股派现金%1元").arg(QString::number(double(cash) / 1000.0, 'f', 3)));
    dividend(dayAgo(30), QStringLiteral("末期股息每股派1.20元<br>特别股息每股派0.50元，以股代息可选，"
                                        "除净日前最后登记过户，派息日另行公告"));
    report(dayAgo(kReportAndDividendAgo), 21);
    dividend(dayAgo(kReportAndDividendAgo), QStringLiteral("中期股息每股派0.40元"));
    bulletin(dayAgo(kReportAndDividendAgo), 8);
    for (int i = 0; i < 7; ++i)
        bulletin(dayAgo(kSevenBulletinsAgo), nextId++);
    // The lists go oldest first: the report-and-dividend day's bulletin
    // comes before the seven.
    return answer;
}

InfoMineQueryListResponse SandboxInfoMines::within(const InfoMineQueryListResponse &all, const QString &start,
                                                   const QString &end)
{
    const auto inside = [&](const std::string &date) {
        const QString d = QString::fromStdString(date);
        return d >= start && d <= end;
    };
    InfoMineQueryListResponse out;
    for (const DividendDataVo &row : all.dividendlist())
        if (inside(row.date()))
            *out.add_dividendlist() = row;
    for (const FinreportDataVo &row : all.finreportlist())
        if (inside(row.date()))
            *out.add_finreportlist() = row;
    for (const BulletinDataVo &row : all.bulletinlist())
        if (inside(row.date()))
            *out.add_bulletinlist() = row;
    return out;
}

QByteArray SandboxInfoMines::page(const QString &code, int id)
{
    const QString report = QStringLiteral("https://%1/quote-report/%2").arg(QLatin1String(kQuoteReportHost), code);
    const QString elsewhere =
        QStringLiteral("https://other.example/?u=https://%1/quote-report").arg(QLatin1String(kQuoteReportHost));
    QString links;
    if (id == 1)
        links = QStringLiteral("<p><a id=\"report\" href=\"%1\">查看研报</a></p>").arg(report);
    else if (id == 2)
        links = QStringLiteral("<p><a id=\"file\" href=\"file:///etc/hostname\">附件</a></p>");
    if (id <= 2)
        links += QStringLiteral("<p><a id=\"elsewhere\" href=\"%1\">转载</a></p>").arg(elsewhere);
    const QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1 公告 %2</title>"
        "<style>body{font-family:sans-serif;margin:24px;color:#181818}h1{font-size:18px}"
        "p{font-size:14px;line-height:1.6}</style></head>"
        "<body><h1>%1 公告第%2号</h1><p>本公告为沙盒演示内容，不构成任何投资建议。</p>%3</body></html>")
                             .arg(code.toHtmlEscaped())
                             .arg(id)
                             .arg(links);
    return html.toUtf8();
}

void SandboxInfoMines::installHandlers()
{
    QPointer<SandboxInfoMines> self = this;
    m_broker->setRequestHandler(
        SandboxChannel::Platform, kInfoMinesRequest,
        [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            const auto refuse = [response](const char *text) {
                response->set_responsecode(SandboxBroker::kCodeBadParameters);
                response->set_responsemsg(text);
            };
            InfoMineQueryListRequest query;
            if (!self || !self->m_broker || !request.payload().UnpackTo(&query))
                return refuse("参数错误");
            static const QRegularExpression day(QStringLiteral("^\\d{8}$"));
            const QString start = QString::fromStdString(query.starttime());
            const QString end = QString::fromStdString(query.endtime());
            if (!day.match(start).hasMatch() || !day.match(end).hasMatch())
                return refuse("参数错误");
            const SandboxSecurity *security =
                self->m_broker->market().security(QString::fromStdString(query.securitycode()));
            if (!security)
                return refuse("证券代码不存在");
            const qint64 now = SandboxMarketClock::of(self->m_broker.data())->currentMSecsSinceEpoch();
            const auto seeded = all(*security, now, self->pageBase(), &self->m_broker->market());
            SandboxBroker::answerOk(response, kInfoMinesResponse,
                                    seeded ? within(*seeded, start, end) : InfoMineQueryListResponse());
        });
}

void SandboxInfoMines::installHttpRoutes()
{
    SandboxHttpServer *server = m_broker->httpServer();
    if (!server)
        return;
    server->addRoute(QLatin1String(kBulletinPath), SandboxHttpRequest::Method::Get, SandboxHttpServer::Signing::None,
                     [](const SandboxHttpRequest &request) {
                         bool ok = false;
                         const int id = request.field(QStringLiteral("id")).toInt(&ok);
                         const QString code = request.field(QStringLiteral("code"));
                         if (!ok || id < 1 || id > 8 || code.isEmpty())
                             return SandboxHttpAnswer::plain(404, "text/plain; charset=utf-8", "no such bulletin");
                         return SandboxHttpAnswer::plain(200, "text/html; charset=utf-8", page(code, id));
                     });
}
