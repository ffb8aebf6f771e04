// The platform server's info mines (153): the announcements as bulletins,
// the seeded days inside the bar history, the span asked for, refusals, and the bulletin pages over
// HTTP.

#include "sandbox/SandboxInfoMines.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxStockNews.h"
#include "tests/sandbox/SandboxTcpTestClient.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "MessageNewsMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives a day the form the messages use, so 6 March 2024 becomes 20240306. Texts of this form sort
// as their dates do, which lets the tests compare days as plain strings.
QString sandboxInfoMinesTestDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

// Builds the mines directly, without a server, at a fixed moment, and checks each list against the
// source it should agree with: the announcement list, the day bars, the market's fundamentals and
// the screener's record.
TEST(SandboxInfoMinesTest, TheBulletinsAreTheAnnouncementsAndTheSeededDaysLieOnBarsInOrder)
{
    const SandboxMarket market;
    const SandboxSecurity &tencent = *market.security(QStringLiteral("00700.HK"));
    const qint64 now = QDateTime(QDate(2024, 3, 6), QTime(10, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
    const auto all = SandboxInfoMines::all(tencent, now, QStringLiteral("http://127.0.0.1:1"));
    ASSERT_TRUE(all);
    // The days that have a bar. A report or dividend on any other day would have no bar to be
    // marked on.
    QSet<QString> days;
    for (const auto &bar : SandboxChartHistory::bars(tencent, 2, 0, now))
        days.insert(sandboxInfoMinesTestDay(bar.day));
    // The bulletins are the announcements of the announcement list, each
    // once, oldest first, on its day in Hong Kong, with its page.
    QList<SandboxStockNews::Item> notices = SandboxStockNews::infosOf(tencent, now, true);
    // Sorts by the first ten characters, the date without its time. The sort has to be stable:
    // several notices can share a day, and the loop below pairs bulletins and notices by index, so
    // those of one day must keep their order.
    std::stable_sort(notices.begin(), notices.end(), [](const auto &a, const auto &b) {
        return a.date.left(10) < b.date.left(10);
    });
    ASSERT_EQ(all->bulletinlist_size(), notices.size());
    QMap<QString, int> bulletinsPerDay;
    QString previous;
    for (int i = 0; i < all->bulletinlist_size(); ++i) {
        const BulletinDataVo &b = all->bulletinlist(i);
        const SandboxStockNews::Item &notice = notices[i];
        EXPECT_EQ(b.id(), std::to_string(notice.id));
        EXPECT_EQ(b.headline(), notice.title.toStdString());
        // The notice's date loses its time and its dashes: 2024-03-06 becomes 20240306.
        EXPECT_EQ(b.date(), QString(notice.date.left(10)).remove(u'-').toStdString());
        EXPECT_EQ(b.detailurl(),
                  QString(QStringLiteral("http://127.0.0.1:1") + notice.path).toStdString());
        const QString date = QString::fromStdString(b.date());
        // The empty text that previous starts with sorts before any date, so the first bulletin
        // passes; equal dates pass too, as a day may hold several.
        EXPECT_GE(date, previous);
        previous = date;
        ++bulletinsPerDay[date];
    }
    // Iterating the map yields its counts, not its dates: at least one day must hold exactly
    // kResultsNotices bulletins.
    EXPECT_TRUE(std::find(bulletinsPerDay.cbegin(), bulletinsPerDay.cend(),
                          SandboxStockNews::kResultsNotices) != bulletinsPerDay.cend());
    previous.clear();
    QSet<QString> reportDays;
    for (const FinreportDataVo &r : all->finreportlist()) {
        const QString date = QString::fromStdString(r.date());
        EXPECT_TRUE(days.contains(date));
        EXPECT_GE(date, previous);
        previous = date;
        reportDays.insert(date);
    }
    previous.clear();
    // One dividend on a report's day is enough; the flag gathers this over the whole list, since
    // not each dividend has to share its day with a report.
    bool reportAndDividend = false;
    for (const DividendDataVo &d : all->dividendlist()) {
        const QString date = QString::fromStdString(d.date());
        EXPECT_TRUE(days.contains(date));
        EXPECT_GE(date, previous);
        previous = date;
        reportAndDividend = reportAndDividend || reportDays.contains(date);
    }
    EXPECT_TRUE(reportAndDividend);
    EXPECT_GE(all->finreportlist_size(), 20) << "reports reach back through older pages";
    // With the market's figures a year of reports earns what the quote page
    // says the trailing year earned a share.
    const auto withFigures =
        SandboxInfoMines::all(tencent, now, QStringLiteral("http://127.0.0.1:1"), &market);
    ASSERT_TRUE(withFigures);
    const std::optional<SandboxMarket::Fundamentals> figures =
        market.fundamentals(tencent.securityCode);
    ASSERT_TRUE(figures);
    const int reports = withFigures->finreportlist_size();
    ASSERT_GE(reports, 4);
    double year = 0;
    // The reports run oldest first, so the last four make up the newest year.
    for (int i = reports - 4; i < reports; ++i)
        year += QString::fromStdString(withFigures->finreportlist(i).eps()).toDouble();
    // The market keeps earnings per share in thousandths, so 2500 there stands for 2.5 here. The
    // tolerance leaves room for four figures rounded to two decimals, each off by up to 0.005 and
    // together by 0.02.
    EXPECT_NEAR(year, figures->earningsPerShare / 1000.0, 0.021);
    // And the newest report grew its net profit as the screener says.
    EXPECT_EQ(withFigures->finreportlist(reports - 1).netprofitgrowthratio(),
              SandboxHKBoards::record(market, tencent).netprofitgrowthratio());
    // No company, no events: an index, the index future, a warrant, a CBBC.
    for (const char *code : {"HSI.HK", "HSIF.HK", "18888.HK", "55555.HK"})
        EXPECT_FALSE(
            SandboxInfoMines::all(*market.security(QString::fromLatin1(code)), now, QString()))
            << code;

    // A span keeps what lies in it, its ends included.
    const QString end = QString::fromStdString(all->bulletinlist(0).date());
    // The span ends on the oldest bulletin's day, so just that day's bulletins remain. The map is
    // sorted by date, which makes its first count the one for this same day.
    const InfoMineQueryListResponse part = SandboxInfoMines::within(*all, QStringLiteral("19000101"), end);
    EXPECT_EQ(part.bulletinlist_size(), bulletinsPerDay.first());
    // A message with no field set serialises to zero bytes, so this one check covers the
    // bulletins, reports and dividends together.
    EXPECT_EQ(SandboxInfoMines::within(*all, QStringLiteral("29990101"), QStringLiteral("29991231")).ByteSizeLong(), 0u);
}

// Takes the same data the way a client does: over TCP for the list, then over HTTP for the pages
// whose addresses the list gave.
TEST(SandboxInfoMinesTest, RequestOnThePlatformServerAndTheBulletinPagesOverHttp)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << qPrintable(error);
    sandbox.broker.setPushInterval(0);
    SandboxTcpTestClient client;
    ASSERT_TRUE(client.connectTo(sandbox.broker.platformPort()));
    // The connection is initialised, and that answer awaited, before the first query goes out.
    ASSERT_NE(client.answer(client.init()), nullptr);

    // Returns the client's pointer, null when no answer came, so each caller checks it first. The
    // payload is unpacked into mines before the next query is sent.
    const auto ask = [&](const char *code, const char *start, const char *end) {
        InfoMineQueryListRequest query;
        query.set_securitycode(code);
        query.set_datatype("10000");
        query.set_starttime(start);
        query.set_endtime(end);
        return client.answer(client.request(SandboxInfoMines::kInfoMinesRequest, &query));
    };
    const PBResponse *answer = ask("00700.HK", "19900101", "29991231");
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->responsecode(), 0);
    InfoMineQueryListResponse mines;
    ASSERT_TRUE(answer->payload().UnpackTo(&mines));
    const SandboxSecurity &tencent = *sandbox.broker.market().security(QStringLiteral("00700.HK"));
    // The expected notices depend on the current time, so they are taken at the broker's own clock
    // rather than at a fixed moment as in the test above.
    const QList<SandboxStockNews::Item> notices = SandboxStockNews::infosOf(
        tencent, SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch(), true);
    ASSERT_EQ(mines.bulletinlist_size(), notices.size());
    EXPECT_GT(mines.dividendlist_size(), 0);
    // One case has an unknown security with well-formed dates, the other a known security with a
    // dashed start date; each differs from a good request in one point.
    for (const auto &[code, start, end, refusal] :
         {std::tuple{"NOPE.HK", "20200101", "20200131", SandboxBroker::kCodeBadParameters},
          std::tuple{"00700.HK", "2020-01-01", "20200131", SandboxBroker::kCodeBadParameters}}) {
        const PBResponse *refused = ask(code, start, end);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->responsecode(), refusal) << code << " " << start;
    }

    QNetworkAccessManager network;
    // Waits up to 20 seconds while the event loop runs, then returns the status and the body as
    // UTF-8 text. Without an HTTP status the attribute is invalid and reads as 0, which matches
    // neither 200 nor 404.
    const auto get = [&](const QString &address) {
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
        return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                              QString::fromUtf8(reply->readAll()));
    };
    // Each bulletin's page is served, the announcement's own, a results
    // day's the day chart's bulletin pages.
    QStringList pages;
    for (const BulletinDataVo &b : mines.bulletinlist()) {
        pages << QString::fromStdString(b.detailurl());
        ASSERT_TRUE(pages.last().startsWith(sandbox.baseUrl()));
    }
    const auto [notice, noticeHtml] =
        get(*std::find_if(pages.cbegin(), pages.cend(), [](const QString &page) {
            return page.contains(QLatin1String("/info/notice/"));
        }));
    EXPECT_EQ(notice, 200);
    EXPECT_TRUE(noticeHtml.contains(QStringLiteral("腾讯控股")));
    // Matches the end of the address from the question mark on, so id 1 does not also find id 11.
    // When nothing matches it records a failure and returns an empty text instead of dereferencing
    // the end iterator.
    const auto pageOf = [&](int id) {
        const QString suffix = QStringLiteral("?code=00700.HK&id=%1").arg(id);
        const auto found = std::find_if(pages.cbegin(), pages.cend(),
                                        [&](const QString &page) { return page.endsWith(suffix); });
        EXPECT_NE(found, pages.cend()) << id;
        return found != pages.cend() ? *found : QString();
    };
    const QString first = pageOf(1);
    const auto [status, html] = get(first);
    EXPECT_EQ(status, 200);
    // The first bulletin page has to carry two kinds of link: one on the report host, and one on
    // another host that holds an address in its query.
    EXPECT_TRUE(html.contains(QStringLiteral("https://%1/quote-report/").arg(QLatin1String(SandboxInfoMines::kQuoteReportHost))));
    EXPECT_TRUE(html.contains(QStringLiteral("https://other.example/?u=https://")));
    const auto second = get(pageOf(2));
    EXPECT_TRUE(second.second.contains(QStringLiteral("file:///")));
    // An id that belongs to no bulletin page is answered with 404, not with an empty page.
    EXPECT_EQ(get(sandbox.baseUrl() + QStringLiteral("/info/bulletin?code=00700.HK&id=99")).first, 404);
}
