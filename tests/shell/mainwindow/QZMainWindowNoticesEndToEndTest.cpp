// The member's notices end to end: the controller subscribes the member
// topic at the sandbox broker, and the sandbox's pushes become notices.

#include "tests/shell/mainwindow/QZMainWindowNoticesFakes.h"
#include "tests/shell/mainwindow/QZMainWindowCommandsFakes.h"

#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMemberNotices.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "ConnectionAndPushMessages.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Turns the event loop until the predicate holds or the limit in milliseconds has passed. The
// predicate is tested first, so a condition that already holds returns true without handling an
// event. The limit is measured in real time, independent of the fixture's virtual clock, because
// the sandbox talks over real sockets.
bool noticesE2eWaitFor(const std::function<bool()> &pred, qint64 limitMs = 5000)
{
    QElapsedTimer total;
    total.start();
    while (!pred()) {
        if (total.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        // A short sleep of 200 microseconds keeps the loop from taking a full core while it waits.
        QThread::usleep(200);
    }
    return true;
}

// Topic "21" is the member topic; one subscription to it among the others is enough.
bool noticesE2eHasMemberTopic(const QList<SandboxSubscription> &subscriptions)
{
    for (const SandboxSubscription &s : subscriptions) {
        if (s.topic == QLatin1String("21"))
            return true;
    }
    return false;
}

// A static list, because a Qt message handler is a plain function and cannot carry a pointer to
// the fixture.
QStringList &noticesE2eLogs()
{
    static QStringList logs;
    return logs;
}

void noticesE2eCapture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    noticesE2eLogs() << message;
}

} // namespace

// Runs the real socket manager against a local sandbox broker. The controller holds a plain
// pointer to the manager, and the manager needs the broker, so they are built as sandbox, manager,
// controller and taken down the other way round.
class QZMainWindowNoticesEndToEndTest : public qz::test::MainWindowCtrFixture
{
protected:
    void SetUp() override
    {
        MainWindowCtrFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, true)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        // The list is asked from the broker when the source needs it, so it carries the addresses
        // of the sandbox started above.
        source = std::make_shared<qz::test::BrokerServerListSource>(
            [this] { return sandbox.broker.serverList(); });
        QZSocketManager::Dependencies deps;
        deps.serverListSource = source;
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        presenter = std::make_unique<qz::test::RecordingNoticePresenter>();
        // The announcement opens in a plain window: no web engine here.
        auto modules = recordingModules();
        qz::test::installCommandsFakes(modules, &commands);
        m_ctr = std::make_unique<QZMainWindowCtr>(modules, manager.get());
        // Alerts may show a notice but make no sound.
        setPreference(QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("1")},
                                  {QStringLiteral("sound"), QStringLiteral("0")}},
                      QZMainWindowCtr::kWarningTypeKey);
        manager->getServerIpList();
        // The result is dropped on purpose: if no server list arrives, the assertion below fails
        // and prints a host count of 0 beside the connection counts.
        noticesE2eWaitFor([this] { return !manager->ptHostList().isEmpty(); });
        manager->buildSocketConnect();
        ASSERT_TRUE(noticesE2eWaitFor([this] { return manager->ptInited(); }))
            << manager->ptHostList().size() << " " << sandbox.broker.connectionCount(SandboxChannel::Platform)
            << " " << sandbox.broker.initialisedConnectionCount(SandboxChannel::Platform);
        m_ctr->setUpMainWindow();
        // A push sent before the broker knows the subscription would reach nobody, so no test
        // starts until topic "21" is listed.
        ASSERT_TRUE(noticesE2eWaitFor([this] {
            return noticesE2eHasMemberTopic(sandbox.broker.subscriptions(SandboxChannel::Platform));
        }));
    }
    void TearDown() override
    {
        // Puts the default handler back whatever the test did, so later tests do not log into the
        // captured list.
        qInstallMessageHandler(nullptr);
        m_ctr.reset();
        presenter.reset();
        // The manager is still null when SetUp stopped at an earlier assertion.
        if (manager)
            manager->cutOffSocket();
        // Lets events left by the cut connection run while the manager still exists.
        QCoreApplication::processEvents();
        manager.reset();
        sandbox.stop();
        MainWindowCtrFixture::TearDown();
    }
    // Counts every notice presented since SetUp, including ones withdrawn since; more than asked
    // for also passes.
    bool waitForNotices(int count)
    {
        return noticesE2eWaitFor([this, count] { return presenter->presented.size() >= count; });
    }

    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    std::shared_ptr<qz::test::BrokerServerListSource> source;
    std::unique_ptr<QZSocketManager> manager;
    std::unique_ptr<qz::test::RecordingNoticePresenter> presenter;
    qz::test::CommandsLog commands;
};

TEST_F(QZMainWindowNoticesEndToEndTest, AFillFromTheSandboxBecomesTheReminder)
{
    EXPECT_EQ(SandboxMemberNotices::sendKind(sandbox.broker, SandboxMemberNotices::Kind::Fill), 1);
    ASSERT_TRUE(waitForNotices(1));
    const QZUserNotification &notice = presenter->presented.constLast();
    EXPECT_EQ(notice.title, QStringLiteral("成交提醒"));
    // The text shows the code without its suffix, while the data kept for the click has the full
    // "00700.HK".
    EXPECT_EQ(notice.informativeText, QStringLiteral("买入腾讯控股(00700),成交价格350.2,成交数量200股."));
    EXPECT_EQ(notice.userInfo.value(QStringLiteral("stockCode")).toString(), QStringLiteral("00700.HK"));
}

TEST_F(QZMainWindowNoticesEndToEndTest, StatusSixOnlyPostsAndTheNextNoticeReplacesTheLast)
{
    int deals = 0;
    int buySell = 0;
    QObject probe;
    QZNotificationCenter::defaultCenter()->addObserver(
        &probe, QStringLiteral("ClinchaDealNotification"), QVariant(),
        [&](const QZNotification &) { ++deals; });
    QZNotificationCenter::defaultCenter()->addObserver(
        &probe, QStringLiteral("dealOrderBuySell"), QVariant(),
        [&](const QZNotification &) { ++buySell; });
    StockDeliverNotify placed = SandboxMemberNotices::fill();
    placed.set_entruststatus("6");
    EXPECT_EQ(SandboxMemberNotices::send(sandbox.broker, SandboxMemberNotices::kOrderPush, placed), 1);
    // Waiting for the second of the two notifications is enough: the deal notification is posted
    // before it, so its counter can be checked at once.
    ASSERT_TRUE(noticesE2eWaitFor([&] { return buySell == 1; }));
    EXPECT_EQ(deals, 1);
    EXPECT_TRUE(presenter->presented.isEmpty());

    SandboxMemberNotices::sendKind(sandbox.broker, SandboxMemberNotices::Kind::Fill);
    SandboxMemberNotices::sendKind(sandbox.broker, SandboxMemberNotices::Kind::Condition);
    // Both notices were presented, but the centre still holds one: the condition order took the
    // fill away when it arrived.
    ASSERT_TRUE(waitForNotices(2));
    const auto delivered = qz::test::RecordingNoticePresenter::center()->deliveredNotifications();
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first().title, QStringLiteral("条件单已触发"));
}

TEST_F(QZMainWindowNoticesEndToEndTest, TheControlRouteSendsAnAnnouncementThatOpensOnClick)
{
    QNetworkAccessManager http;
    QNetworkRequest request(QUrl(sandbox.baseUrl() + QLatin1String(SandboxMemberNotices::kControlPath)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // The form body picks the kind, so this test covers the sandbox's HTTP route where the others
    // call the sender directly.
    QNetworkReply *reply = http.post(request, QByteArray("kind=announcement"));
    ASSERT_TRUE(noticesE2eWaitFor([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
    ASSERT_TRUE(waitForNotices(1));
    const QZUserNotification notice = presenter->presented.constLast();
    EXPECT_EQ(notice.actionButtonTitle, QStringLiteral("查看公告"));
    EXPECT_EQ(notice.userInfo.value(QStringLiteral("url")).toString(),
              sandbox.baseUrl() + QLatin1String(SandboxMemberNotices::kAnnouncementPath));
    // The list outlives single tests, so it is emptied first, and the handler is in place just
    // around the click; the count of 1 then belongs to this click.
    noticesE2eLogs().clear();
    qInstallMessageHandler(noticesE2eCapture);
    presenter->clickAction(notice);
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(noticesE2eLogs().filter(QStringLiteral("opening the announcement")).size(), 1);
}

TEST_F(QZMainWindowNoticesEndToEndTest, AnAlertFromTheSandboxOffersTheTradeMenu)
{
    EXPECT_EQ(SandboxMemberNotices::sendKind(sandbox.broker, SandboxMemberNotices::Kind::Alert), 1);
    ASSERT_TRUE(waitForNotices(1));
    const QZUserNotification &notice = presenter->presented.constLast();
    EXPECT_EQ(notice.subtitle, QStringLiteral("00700.HK 腾讯控股"));
    EXPECT_EQ(notice.actionButtonTitle, QStringLiteral("交易"));
    // Just the length is checked: 10 characters of date, a space and 8 of time make 19, as in
    // "2024-12-30 23:59:00".
    EXPECT_EQ(notice.title.size(), 19);
}

TEST_F(QZMainWindowNoticesEndToEndTest, TheControllerCancelsTheMemberTopicWhenItGoes)
{
    // Requests numbered 10 already made are counted first, so the wait below needs a new one.
    const int cancels = sandbox.broker.requests(SandboxChannel::Platform, 10).size();
    // The manager stays connected while the controller goes, so the cancel can still reach the
    // broker.
    m_ctr.reset();
    ASSERT_TRUE(noticesE2eWaitFor([&] {
        return sandbox.broker.requests(SandboxChannel::Platform, 10).size() > cancels;
    }));
    EXPECT_TRUE(noticesE2eWaitFor([&] {
        return !noticesE2eHasMemberTopic(sandbox.broker.subscriptions(SandboxChannel::Platform));
    }));
}
