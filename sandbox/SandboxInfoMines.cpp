/*
 * Answers a client's request for the dated events of one security and serves the small web pages
 * that some of its bulletins open. The request handler checks the message, has all build the
 * complete lists from the bar history, the market's figures and the announcements, and cuts them
 * with within to the asked span. Nothing is stored between requests: the lists are rebuilt from
 * the sandbox clock's current time on each one. Dates travel as eight-digit text throughout, and
 * both the sorting and the cutting compare them as text.
 */
#include "sandbox/SandboxInfoMines.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStockNews.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Protobuf string fields hold UTF-8, which is what toStdString produces, so the Chinese messages
// go through unchanged.
std::string sandboxInfoMinesText(const QString &text)
{
    return text.toStdString();
}

// Zero-padded with the year first, so text order is date order; within and the bulletin sort
// depend on it. An invalid date gives an empty string, which within drops for any eight-digit
// start.
QString sandboxInfoMinesDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

SandboxInfoMines *SandboxInfoMines::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    // The object is found again as a direct child of the broker, so repeated calls share one
    // instance. The request handler is set only when it is created, the HTTP route on every call.
    auto *mines = broker->findChild<SandboxInfoMines *>(QString(), Qt::FindDirectChildrenOnly);
    if (!mines) {
        mines = new SandboxInfoMines(broker);
        mines->installHandlers();
    }
    // A restarted broker has a new HTTP server.
    mines->installHttpRoutes();
    return mines;
}

SandboxInfoMines::SandboxInfoMines(SandboxBroker *broker) : QObject(broker), m_broker(broker)
{}

QString SandboxInfoMines::baseUrl() const
{
    // Asked anew for each request, so bulletin links follow the server the broker has at that
    // moment. Without a server the links still get a host, but no port.
    SandboxHttpServer *server = m_broker ? m_broker->httpServer() : nullptr;
    return server ? server->baseUrl() : QStringLiteral("http://127.0.0.1");
}

std::optional<InfoMineQueryListResponse> SandboxInfoMines::all(const SandboxSecurity &security,
                                                               qint64 msecsSinceEpoch,
                                                               const QString &baseUrl,
                                                               const SandboxMarket *market)
{
    // Company events: an index, an index future, a warrant or a CBBC has none.
    if (security.isIndex() || security.dataType == QLatin1String("10009") ||
        security.dataType == QLatin1String("10003") || security.dataType == QLatin1String("10004"))
        return std::nullopt;
    const QList<SandboxChartHistory::Bar> days =
        SandboxChartHistory::bars(security, 2, 0, msecsSinceEpoch);
    // The fixed offsets below (60, 30 and kReportAndDividendAgo) index this list without a check
    // of their own, so the minimum length must stay above them. At exactly 400 bars the quarterly
    // loop still yields six reports, the oldest 375 bars back.
    const int n = int(days.size());
    if (n < 400)
        return std::nullopt;
    // Counts bars, not calendar days: 0 is the newest bar, and ago must be below n.
    const auto dayAgo = [&](int ago) { return sandboxInfoMinesDay(days[n - 1 - ago].day); };

    InfoMineQueryListResponse answer;
    // A quarter's earnings per share (quarter 0 the newest report): a share
    // of the trailing year's the quote page shows, so that four quarters in
    // a row add up to it; a seeded figure without the market's.
    const std::optional<SandboxMarket::Fundamentals> figures =
        market ? market->fundamentals(security.securityCode) : std::nullopt;
    const std::optional<SandboxHKBoards::CompanyRatios> ratios =
        SandboxHKBoards::companyRatios(security);
    // The four shares sum to 1, and quarter % 4 makes any four neighbouring quarters use each of
    // them once. With earningsPerShare at 4000 the year is 4.00 and the quarters are 0.92, 0.97,
    // 1.03 and 1.08. Changing one share means adjusting another. Without figures the value runs
    // from 0.35 to 0.63 in a cycle of five.
    const auto earnings = [&](int quarter) {
        static constexpr double kShareOfTheYear[] = {0.23, 0.2425, 0.2575, 0.27};
        return figures ? figures->earningsPerShare / 1000.0 * kShareOfTheYear[quarter % 4]
                       : 0.35 + 0.07 * (quarter % 5);
    };
    const auto report = [&](const QString &date, int quarter) {
        FinreportDataVo *row = answer.add_finreportlist();
        row->set_date(sandboxInfoMinesText(date));
        row->set_eps(sandboxInfoMinesText(QString::number(earnings(quarter), 'f', 2)));
        // Quarter numbers count back in time, so revenue grows towards the present: the loop's
        // oldest report, 1320 bars back, is quarter 1320 / 63 + 1 = 21 with 1200000000, and
        // quarter 0 reaches 1935000000.
        row->set_totalrevenue(std::to_string(1200000000LL + 35000000LL * (21 - quarter)));
        // The newest report's growth is the one the screener reads.
        row->set_netprofitgrowthratio(sandboxInfoMinesText(
            quarter == 0 && ratios ? SandboxHKBoards::fixedText(ratios->netProfitGrowthRatio, 2)
                                   : QString::number(-4.5 + 3.25 * (quarter % 6), 'f', 4)));
    };
    const auto dividend = [&](const QString &date, const QString &message) {
        DividendDataVo *row = answer.add_dividendlist();
        row->set_date(sandboxInfoMinesText(date));
        row->set_message(sandboxInfoMinesText(message));
    };

    // Oldest first in every list: the quarterly reports, the history's own
    // ex-dividend day, the long dividend, then a report and a dividend on one
    // day near the end.
    for (int ago = 60 + 63 * 20; ago >= 60; ago -= 63)
        if (ago < n)
            report(dayAgo(ago), ago / 63 + 1);
    // Amounts are in thousandths, so 320 is written as 0.320元. The same market is passed on as for
    // the earnings, and a security without a cash dividend gets no row here, only the two fixed
    // ones below.
    const qint64 cash = SandboxChartHistory::dividend(security, msecsSinceEpoch, market);
    if (cash > 0)
        dividend(
            sandboxInfoMinesDay(SandboxChartHistory::exDividendDay(security, msecsSinceEpoch)),
            QStringLiteral("每股派现金%1元").arg(QString::number(double(cash) / 1000.0, 'f', 3)));
    dividend(dayAgo(30),
             QStringLiteral("末期股息每股派1.20元<br>特别股息每股派0.50元，以股代息可选，"
                            "除净日前最后登记过户，派息日另行公告"));
    // Added after the loop, whose nearest report lies 60 bars back, so that quarter 0 ends the
    // report list.
    report(dayAgo(kReportAndDividendAgo), 0);
    dividend(dayAgo(kReportAndDividendAgo), QStringLiteral("中期股息每股派0.40元"));

    // The bulletins are the security's announcements, as its announcement
    // list has them, on the day of the market they came out on.
    const SandboxMarketClock::Market home =
        SandboxMarketClock::marketOfDigit(security.marketDigit());
    // The day is worked out once per item and kept beside it, as both the sort and the row need
    // it. It is the date in the security's home market, which can differ from the date elsewhere
    // at the same instant.
    QList<std::pair<QString, SandboxStockNews::Item>> bulletins;
    for (const SandboxStockNews::Item &item :
         SandboxStockNews::infosOf(security, msecsSinceEpoch, true))
        bulletins.append(
            {sandboxInfoMinesDay(SandboxMarketClock::marketTime(home, item.msecs).date()), item});
    // Oldest first; the announcements of one day keep the order they came out in.
    std::stable_sort(bulletins.begin(), bulletins.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[day, item] : bulletins) {
        BulletinDataVo *row = answer.add_bulletinlist();
        row->set_id(std::to_string(item.id));
        row->set_date(sandboxInfoMinesText(day));
        row->set_headline(sandboxInfoMinesText(item.title));
        row->set_detailurl(sandboxInfoMinesText(baseUrl + item.path));
    }
    return answer;
}

InfoMineQueryListResponse SandboxInfoMines::within(const InfoMineQueryListResponse &all,
                                                   const QString &start, const QString &end)
{
    // Both arguments must be eight digits for the text comparison to follow the calendar. A start
    // later than end lets nothing through, and rows that pass keep the order all gave them.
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
    const QString report =
        QStringLiteral("https://%1/quote-report/%2").arg(QLatin1String(kQuoteReportHost), code);
    const QString elsewhere = QStringLiteral("https://other.example/?u=https://%1/quote-report")
                                  .arg(QLatin1String(kQuoteReportHost));
    // Page 1 gets the report link and page 2 the file link, each followed by the one to another
    // site. From id 3 on links stays empty, and the last placeholder of the HTML disappears.
    QString links;
    if (id == 1)
        links = QStringLiteral("<p><a id=\"report\" href=\"%1\">查看研报</a></p>").arg(report);
    else if (id == 2)
        links = QStringLiteral("<p><a id=\"file\" href=\"file:///etc/hostname\">附件</a></p>");
    if (id <= 2)
        links += QStringLiteral("<p><a id=\"elsewhere\" href=\"%1\">转载</a></p>").arg(elsewhere);
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1 公告 %2</title>"
            "<style>body{font-family:sans-serif;margin:24px;color:#181818}h1{font-size:18px}"
            "p{font-size:14px;line-height:1.6}</style></head>"
            "<body><h1>%1 "
            "公告第%2号</h1><p>本公告为沙盒演示内容，不构成任何投资建议。</p>%3</body></html>")
            .arg(code.toHtmlEscaped())
            .arg(id)
            .arg(links);
    return html.toUtf8();
}

void SandboxInfoMines::installHandlers()
{
    // The broker keeps the handler, which may outlive this object; the guarded pointer turns to
    // null then and the request is refused as a bad parameter.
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
            // Checks the shape only: 20241399 passes and simply acts as a bound in the text
            // comparison. Other lengths must be refused, since they would sort wrongly against
            // eight-digit days.
            static const QRegularExpression day(QStringLiteral("^\\d{8}$"));
            const QString start = QString::fromStdString(query.starttime());
            const QString end = QString::fromStdString(query.endtime());
            if (!day.match(start).hasMatch() || !day.match(end).hasMatch())
                return refuse("参数错误");
            const SandboxSecurity *security =
                self->m_broker->market().security(QString::fromStdString(query.securitycode()));
            if (!security)
                return refuse("证券代码不存在");
            const qint64 now =
                SandboxMarketClock::of(self->m_broker.data())->currentMSecsSinceEpoch();
            // A security that has no events, or too short a history, is not an error: all returns
            // nullopt and the client gets a successful answer with three empty lists. Only a code
            // the market does not know is refused.
            const auto seeded = all(*security, now, self->baseUrl(), &self->m_broker->market());
            SandboxBroker::answerOk(response, kInfoMinesResponse,
                                    seeded ? within(*seeded, start, end)
                                           : InfoMineQueryListResponse());
        });
}

void SandboxInfoMines::installHttpRoutes()
{
    SandboxHttpServer *server = m_broker->httpServer();
    if (!server)
        return;
    // The route captures nothing and page is static, so serving a page needs neither this object
    // nor the market.
    server->addRoute(
        QLatin1String(kBulletinPath), SandboxHttpRequest::Method::Get,
        SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &request) {
            bool ok = false;
            const int id = request.field(QStringLiteral("id")).toInt(&ok);
            const QString code = request.field(QStringLiteral("code"));
            // The ids run from 1 to kResultsNotices, both included. The code only has to be
            // present; it is printed on the page and not looked up in the market.
            if (!ok || id < 1 || id > SandboxStockNews::kResultsNotices || code.isEmpty())
                return SandboxHttpAnswer::plain(404, "text/plain; charset=utf-8",
                                                "no such bulletin");
            return SandboxHttpAnswer::plain(200, "text/html; charset=utf-8", page(code, id));
        });
}
