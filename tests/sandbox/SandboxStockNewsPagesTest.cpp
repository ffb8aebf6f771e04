// The pages the news, announcement and report lists hand out: each read back
// from the address it holds, so a sandbox started afresh (a restart) opens
// what the client still lists; and the announcement alert's push carries the
// page of the announcement it tells of.

#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStockNews.h"
#include "sandbox/SandboxStockReminds.h"
#include "tests/sandbox/SandboxTcpTestClient.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MessageNewsMessages.pb.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

// This is 10:30 on Wednesday 16 December 2026 in Hong Kong. The zone is given outright, so the
// moment does not shift with the time zone of the machine that runs the tests.
const qint64 kNewsPagesMoment =
    QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();

// The status stays 0 when the reply carries no HTTP status, as after a failed connection, so such
// a reply passes neither a check for 200 nor one for 404.
struct NewsPageAnswer
{
    int status = 0;
    QString contentType;
    QString body;
};

// Waits by running the event loop, which the reply needs to make progress. The wait is checked
// with EXPECT because a fatal gtest assertion cannot stand in a function that returns a value;
// after a timeout the answer is still built from what the reply holds.
NewsPageAnswer newsPageGet(const QString &address)
{
    QNetworkAccessManager network;
    // Declared after the manager, so it is destroyed first. The manager is the reply's parent and
    // would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000))
        << address.toStdString();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toString(),
            QString::fromUtf8(reply->readAll())};
}

// A page handed out by one sandbox, read from another that never listed
// it, the address's path kept.
struct ListedPage
{
    QString path;
    QString title;
};

// Works in two halves: the first sandbox lists pages and is destroyed, then a second one, never
// asked for a list here, must serve the same paths. A page that depended on something remembered
// while listing would fail in the second half.
TEST(SandboxStockNewsPagesTest, EveryPageAListHandedOutOpensOnASandboxStartedAfresh)
{
    // Kept outside the inner scope, because the paths and titles must outlive the sandbox that
    // handed them out.
    QList<ListedPage> listed;
    {
        qz::test::SandboxBrokerFixture before;
        QString error;
        ASSERT_TRUE(before.start(&error)) << qPrintable(error);
        SandboxMarketClock::of(&before.broker)->setPinnedMSecsSinceEpoch(kNewsPagesMoment);
        SandboxStockNews *news = SandboxStockNews::install(&before.broker);
        // One Hong Kong code and one US code, so the pages of both markets are read back.
        for (const char *code : {"00700.HK", "AAPL"}) {
            const InfoStockNewsResponse page = news->newsPage(QLatin1String(code), 0, 3);
            ASSERT_EQ(page.data_size(), 3) << code;
            for (const CmsContentVo &vo : page.data())
                listed.append({QLatin1String(SandboxStockNews::kCmsDetailPath) +
                                   QString::fromStdString(vo.id()),
                               QString::fromStdString(vo.title())});
            // The flag chooses between the announcements (true) and the reports (false).
            for (const bool notices : {true, false}) {
                const HqPublicNoticeYbResponse infos =
                    news->infoPage(QLatin1String(code), QStringLiteral("10000"), notices, 0, 100);
                ASSERT_GT(infos.data_size(), 0) << code;
                for (const HqNoticeResearchReportVO &vo : infos.data()) {
                    const QString url = QString::fromStdString(vo.contenturl());
                    // Must hold before the cut below: mid() drops as many characters as the base
                    // address has, which leaves the path only if the url begins with that address.
                    ASSERT_TRUE(url.startsWith(before.baseUrl())) << vo.contenturl();
                    listed.append(
                        {url.mid(before.baseUrl().size()), QString::fromStdString(vo.title())});
                }
            }
        }
    }
    const auto sheet = [](const ListedPage &p) { return p.path.endsWith(QLatin1String(".xls")); };
    // Without a spreadsheet among the paths, the spreadsheet branches of the checks below would
    // pass without having tested anything.
    ASSERT_TRUE(std::any_of(listed.cbegin(), listed.cend(), sheet)) << "no report spreadsheet";

    qz::test::SandboxBrokerFixture after;
    QString error;
    ASSERT_TRUE(after.start(&error)) << qPrintable(error);
    // A day on: the pages do not hang on the moment they were listed at.
    SandboxMarketClock::of(&after.broker)
        ->setPinnedMSecsSinceEpoch(kNewsPagesMoment + 24 * 3600 * 1000);
    for (const ListedPage &page : listed) {
        SCOPED_TRACE(page.path.toStdString());
        const NewsPageAnswer answer = newsPageGet(after.baseUrl() + page.path);
        EXPECT_EQ(answer.status, 200);
        if (page.path.contains(u'?'))
            continue; // a results day's bulletin: the day chart's page
        // A title with "&" in it stands as "&amp;" in an HTML page but unescaped in the
        // spreadsheet, so the text looked for depends on the kind of page.
        EXPECT_TRUE(answer.body.contains(sheet(page) ? page.title : page.title.toHtmlEscaped()))
            << answer.body.left(200).toStdString();
        EXPECT_TRUE(answer.contentType.startsWith(
            sheet(page) ? QLatin1String("application/vnd.ms-excel") : QLatin1String("text/html")))
            << answer.contentType.toStdString();
    }

    // Addresses no list hands out: no item of that id, a number written
    // otherwise, an announcement's id under the report's name or extension.
    const ListedPage *notice = nullptr;
    // Ends on the last announcement's page. The pointer stays valid because the list is not
    // changed any more.
    for (const ListedPage &page : listed)
        if (page.path.contains(QLatin1String("/info/notice/")))
            notice = &page;
    ASSERT_NE(notice, nullptr);
    QString asReport = notice->path;
    asReport.replace(QLatin1String("/notice/"), QLatin1String("/report/"));
    QString asSheet = notice->path;
    asSheet.replace(QLatin1String(".html"), QLatin1String(".xls"));
    // The first entry is a news item, since each code's news is added before its announcements and
    // reports. The inserted zero below relies on this: it goes right behind the news prefix, so an
    // id of 57 would be asked for as 057.
    const QString news = listed.constFirst().path;
    const QStringList unlisted = {
        QStringLiteral("/h5/webCmsDetail1"),
        QStringLiteral("/h5/webCmsDetail-5"),
        news + QStringLiteral("x"),
        QString(news).insert(qstrlen(SandboxStockNews::kCmsDetailPath), u'0'),
        asReport,
        asSheet,
        QStringLiteral("/info/notice/"),
        QStringLiteral("/info/notice/12.html"),
    };
    for (const QString &path : unlisted) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(newsPageGet(after.baseUrl() + path).status, 404);
    }
}

// The alert is set and the announcement made by direct calls, while the push is read from a
// client's connection. The url in it is then compared with the news service's own list and opened.
TEST(SandboxStockNewsPagesTest, AnAnnouncementAlertsPushOpensTheAnnouncementItTellsOf)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << qPrintable(error);
    sandbox.broker.setPushInterval(0);
    SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(kNewsPagesMoment);
    const QString qzNo = QStringLiteral("QZ80000001");
    SandboxTcpTestClient client;
    client.sid = QStringLiteral("sid-") + qzNo;
    // The session is opened under the sid the client holds before the client connects and sends
    // its init.
    ASSERT_TRUE(SandboxMembers::of(&sandbox.broker)->openSession(qzNo, client.sid));
    ASSERT_TRUE(client.connectTo(sandbox.broker.platformPort()));
    ASSERT_NE(client.answer(client.init()), nullptr);
    const PBResponse *topic = client.answer(client.subscribe(9, QStringLiteral("21"), QString()));
    ASSERT_TRUE(topic && topic->responsecode() == 0);

    StockRemindSetRequest alert;
    alert.set_stockcode("00700.HK");
    alert.set_exchangetype("K");
    StockRemindParam *param = alert.add_reminds();
    param->set_remindtype(5);
    param->set_remindvalue("1");
    param->set_status(1);
    SandboxStockReminds *reminds = SandboxStockReminds::of(&sandbox.broker);
    // An empty text is the answer for an accepted alert; it is compared as text so that a refusal
    // shows its reason.
    ASSERT_EQ(reminds->setReminds(qzNo, alert), QString());
    reminds->announce(QStringLiteral("00700.HK"));
    ASSERT_TRUE(client.drain());

    QList<StockRemindNotify> pushed;
    for (const PBNotify *n : client.pushes(SandboxMemberNotices::kAlertPush)) {
        StockRemindNotify notify;
        if (n->payload().UnpackTo(&notify))
            pushed.append(notify);
    }
    // Exactly one: a missing push and a repeated one both fail. Pushes that do not unpack as this
    // message were left out above.
    ASSERT_EQ(pushed.size(), 1);
    const QList<SandboxStockNews::Item> notices =
        SandboxStockNews::install(&sandbox.broker)->infos(QStringLiteral("00700.HK"), true);
    ASSERT_FALSE(notices.isEmpty());
    const QString url = QString::fromStdString(pushed.constFirst().url());
    // The item holds only a path, while the push must carry the full address, so the base address
    // is put in front.
    EXPECT_EQ(url, sandbox.baseUrl() + notices.constFirst().path);
    const NewsPageAnswer page = newsPageGet(url);
    EXPECT_EQ(page.status, 200);
    if (!notices.constFirst().path.contains(u'?')) {
        EXPECT_TRUE(page.body.contains(notices.constFirst().title.toHtmlEscaped()));
    }
}

} // namespace
