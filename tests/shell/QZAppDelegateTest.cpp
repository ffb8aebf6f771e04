// The application delegate against the sandbox broker on ephemeral loopback
// ports, in virtual time: start-up from the remote configuration, the update
// offer, the code table, the first window, session end, screen lock and quit.

#include "shell/QZAppDelegate.h"
#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScreenLockWatcher.h"
#include "platform/QZUserDefaults.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZReachabilityMonitor.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpFault.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxUpdateOffer.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZHTTPCookieStorage.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"
#include "shell/QZAboutWinCtr.h"
#include "shell/QZUpdateWC.h"
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "tests/shell/QZAppDelegateTestActions.h"
#include "tests/support/QZBoundedExec.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "trade/signin/QZLoginWC.h"
#include "uikit/QZStackArea.h"

#include "PBEnvelope.pb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QNetworkCookie>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a real delegate against a broker in the same process and judges it mainly by an ordered
// log. RecordingAppDelegateActions notes the steps the delegate asks for, so a test can compare
// both which steps ran and in what order. Network answers arrive through the event loop and are
// waited for, while the delegate's own delays pass only when a test advances the virtual
// scheduler. Configuration, defaults and the member are shared by the whole process, so the
// fixture resets them around each test. A derived fixture starts signed in and listens for session
// ends without launching the application.
constexpr int kQZDelegateWaitMs = 20000;

using qz::test::RecordingAppDelegateActions;

// Info lines of the delegate's category, caught while the fixture lives.
QStringList *qzDelegateLines = nullptr;
// The handler in force before SetUp installed its own. It is kept so that messages still reach it
// and TearDown can put it back.
QtMessageHandler qzDelegatePreviousHandler = nullptr;

// Sees the messages of the whole process and copies those of the delegate's category into the
// current test's list. The severity is not looked at, so a warning in that category would be
// collected as well.
void qzDelegateMessageHandler(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    // The list pointer is null outside a test and a message may carry no category, so both are
    // checked before the exact name comparison.
    if (qzDelegateLines && context.category
        && QLatin1String(context.category) == QLatin1String("lanzhou.delegate"))
        qzDelegateLines->append(message);
    // Collected messages are passed on too, so the usual output stays complete.
    if (qzDelegatePreviousHandler)
        qzDelegatePreviousHandler(type, context, message);
}

// The configuration is one object for the whole process. Without this an offer or a load flag from
// one test would decide what the next one sees, such as a prompt nobody offered.
void qzResetClientConfig()
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // Matters for the reachability tests: once the configuration counts as loaded, becoming
    // reachable again sends no request.
    config->setLoadSuccess(false);
    config->setShouldUpdate(false);
    config->setShouldForceToUpdate(false);
    config->setNeedUpdateVersion(QString());
    config->setUpdateContent(QString());
    config->setUpdateTitle(QString());
    config->setAppId(QString());
    config->setLocalizedType(0);
}

// Removes what the delegate reads back from disk. A leftover dismissed version would silence an
// optional prompt, and a leftover table version with its file would turn an expected download into
// a load.
void qzResetDefaults()
{
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    for (const char *key : {QZUpdateWC::kNotifyKey, QZAppDelegate::kLanguageTypeKey,
                            QZCodeTableFiles::kVersionKey})
        defaults->removeObjectForKey(QLatin1String(key));
    // The result is ignored on purpose of the reset: with no file there, remove() returns false
    // and the state is already the wanted one.
    QFile::remove(QZCodeTableFiles::jsonFilePath());
}

// Holds the sandbox and all the delegate points to. The delegate gets raw pointers to the actions,
// the sockets and the main window's controller, so these are declared before it and must outlive
// it.
class QZAppDelegateTest : public ::testing::Test
{
protected:
    // The sandbox starts first because its address is needed below. If it fails, the assertion
    // leaves SetUp, gtest skips the test's body and still runs TearDown, where resetting the empty
    // pointers does no harm.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        broker.setPushInterval(0);
        // Calls an earlier test's screens left on the shared client would be
        // answered in this test, and a "session ended" answer among them
        // cancels the delegate's configuration request with them.
        QZNetworking::sharedRequest()->cancelAllRequestsWithType(0);
        // Reset before the test as well as after it, since other tests in the same process use the
        // same configuration and defaults.
        qzResetClientConfig();
        qzResetDefaults();
        lines.clear();
        qzDelegateLines = &lines;
        // The list is emptied and its pointer set before the handler goes in, so the first message
        // caught already belongs to this test.
        qzDelegatePreviousHandler = qInstallMessageHandler(qzDelegateMessageHandler);

        mainWindowCtr = std::make_unique<QZMainWindowCtr>();
        delegate = std::make_unique<QZAppDelegate>(&actions);
        delegate->setMainWindowCtr(mainWindowCtr.get());
        delegate->setSocketManager(&sockets);
        // Known only now: the ports are ephemeral, so the base URL exists once the sandbox has
        // started. It must be set before any configuration request.
        delegate->setConfigHost(sandbox.baseUrl());
    }
    void TearDown() override
    {
        // The delegate goes first, while the controller, sockets and actions it points to still
        // exist.
        delegate.reset();
        mainWindowCtr.reset();
        // Put back before the fixture's list is destroyed; otherwise a later message would be
        // appended to a list that is gone.
        qInstallMessageHandler(qzDelegatePreviousHandler);
        qzDelegateLines = nullptr;
        qzResetClientConfig();
        qzResetDefaults();
        // The phone number and the account dictionary live outside the fixture, so they are
        // cleared here and not left for the next test.
        UserModel::currentUser()->setPhoneNum(QString());
        QZUserDefaults::standardUserDefaults()->removeObjectForKey(
            QLatin1String(QZAppDelegate::kAccountDictKey));
        sandbox.stop();
    }

    SandboxHttpServer *http() { return broker.httpServer(); }
    QString configPath() const { return QLatin1String(SandboxAppRoutes::kConfigPath); }
    // Sets the update part of the broker's configuration answer. Call it before the request whose
    // answer should carry the offer; an answer already taken is not changed by it.
    void offer(SandboxUpdateOffer::Kind kind, const QString &version)
    {
        SandboxUpdateOffer update;
        update.kind = kind;
        update.version = version;
        http()->appRoutes().setPatch(update.patch());
    }
    // Meant for the first answer after launch. It does not tell one request from another, so tests
    // that send further ones use waitForRequestEnded() with a count.
    bool waitForConfigAnswered()
    {
        return QTest::qWaitFor([this] { return delegate->reqConfigSucess(); }, kQZDelegateWaitMs);
    }
    // Waits for a request to end, whether it was answered, refused or failed. The count is the
    // total since the sandbox started, not the number of new requests: after one answered request,
    // pass 2 to wait for the next.
    bool waitForRequestEnded(int count)
    {
        return QTest::qWaitFor(
            [&] {
                // Both halves are needed. The flag alone is already clear when no request was
                // started, and the count alone rises when the broker receives the request, before
                // the delegate has handled the answer.
                return http()->requestCount(configPath()) >= count
                    && !delegate->isRequestingConfig();
            },
            kQZDelegateWaitMs);
    }
    // The log from the first entry that starts with the prefix on.
    QStringList logFrom(const QString &prefix) const
    {
        // Matching by prefix finds entries that carry an argument after a colon, such as
        // "downloadCodeTable:" followed by the address.
        for (qsizetype i = 0; i < actions.log.size(); ++i) {
            if (actions.log.at(i).startsWith(prefix))
                return actions.log.mid(i);
        }
        // No match gives an empty list, so value(0) is an empty string and isEmpty() means that
        // the step never ran.
        return {};
    }

    // Declared first, so the virtual clock is in place before the sandbox, the sockets and the
    // delegate are built and goes only after them.
    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    // A reference into the sandbox fixture, so it has to be declared after it.
    SandboxBroker &broker = sandbox.broker;
    QZSocketManager sockets;
    RecordingAppDelegateActions actions;
    std::unique_ptr<QZMainWindowCtr> mainWindowCtr;
    std::unique_ptr<QZAppDelegate> delegate;
    QStringList lines;
};

// ---- Start-up ------------------------------------------------------------------------

TEST_F(QZAppDelegateTest, StartUpRunsItsStepsInOrderWithOneConfigurationRequest)
{
    delegate->applicationDidFinishLaunching();
    // Compared before the event loop has run, so the list holds only the steps launching takes by
    // itself. What the answer sets off, the code table and the sign-in window, comes later.
    EXPECT_EQ(actions.log, (QStringList{"getServerIpList", "updateTopMenuState",
                                        "startReachability", "requestConfig", "startDiagnostics",
                                        "watchScreenLock"}));
    EXPECT_TRUE(delegate->isRequestingConfig());
    // In flight: a second request is refused.
    delegate->requestConfigInfo();
    // The refusal happens before the step is recorded, hence still one entry. The broker's count
    // further down confirms that no second request was sent.
    EXPECT_EQ(actions.log.count("requestConfig"), 1);

    ASSERT_TRUE(waitForConfigAnswered());
    EXPECT_FALSE(delegate->isRequestingConfig());
    EXPECT_TRUE(delegate->firstLaunch());
    EXPECT_TRUE(QZClientConfig::shareClientConfig()->loadSuccess());
    EXPECT_EQ(http()->requestCount(configPath()), 1);
    EXPECT_TRUE(http()->lastRequest(configPath()).signatureValid);
    // The answer's configuration is applied, the table fetched, the
    // sign-in window shown.
    EXPECT_EQ(QZClientConfig::shareClientConfig()->stockDefinitionVersion(),
              SandboxAppRoutes::kDefaultCodeTableVersion);
    // value(0) yields an empty string when there was no download, so the check fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(logFrom("downloadCodeTable").value(0),
              "downloadCodeTable:" + sandbox.baseUrl() + SandboxAppRoutes::kCodeTablePath);
    EXPECT_TRUE(actions.log.contains("front:QZLoginWC"));
    EXPECT_TRUE(delegate->loginWc()->isVisible());
    EXPECT_EQ(delegate->updateWc(), nullptr) << "nothing offered";

    // Launching again does nothing.
    actions.log.clear();
    delegate->applicationDidFinishLaunching();
    EXPECT_TRUE(actions.log.isEmpty());
}

// Three known names give 1, 2 and 3. An unknown name leaves the present value alone, while a
// missing, empty or non-text setting gives 0.
TEST_F(QZAppDelegateTest, LanguageTypeGivesTheInterfaceLanguage)
{
    struct Case
    {
        QVariant value;
        qint64 before;
        qint64 expected;
    };
    // The starting value differs from the expected one wherever a write is due, so a skipped write
    // shows. "fr" starts at 2 and must stay 2; the number 1 starts at 3 and must end at 0, not be
    // taken as language 1.
    const Case cases[] = {
        {QStringLiteral("zh-Hans"), 0, 1}, {QStringLiteral("zh-Hant"), 0, 2},
        {QStringLiteral("en"), 0, 3},      {QStringLiteral("fr"), 2, 2},
        {QVariant(), 3, 0},                {QString(), 3, 0},
        {qlonglong(1), 3, 0},
    };
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    for (const Case &c : cases) {
        config->setLocalizedType(c.before);
        // An invalid variant stands for a setting that was never stored, so the key is removed;
        // otherwise the previous case's value would still be read.
        if (c.value.isValid())
            defaults->setObject(c.value, QLatin1String(QZAppDelegate::kLanguageTypeKey));
        else
            defaults->removeObjectForKey(QLatin1String(QZAppDelegate::kLanguageTypeKey));
        delegate->judgmentLanguageType();
        EXPECT_EQ(config->localizedType(), c.expected) << c.value.toString().toStdString();
    }
}

TEST_F(QZAppDelegateTest, UpdateInformationIsTakenOnlyFromTheFirstAnswer)
{
    offer(SandboxUpdateOffer::Kind::Optional, QStringLiteral("2.0.0"));
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfigAnswered());
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    EXPECT_EQ(config->needUpdateVersion(), "2.0.0");
    EXPECT_TRUE(config->shouldUpdate());
    EXPECT_FALSE(config->shouldForceToUpdate());
    // Despite its name, appId receives the offer's download address.
    EXPECT_EQ(config->appId(), sandbox.baseUrl() + "/download/lanzhou");
    EXPECT_EQ(config->updateTitle(), "版本更新 2.0.0");

    offer(SandboxUpdateOffer::Kind::Forced, QStringLiteral("3.0.0"));
    // Even with the load flag back to false, the second answer's offer is left aside: version
    // 3.0.0, forced, arrives and the configuration keeps 2.0.0, optional.
    config->setLoadSuccess(false);
    delegate->requestConfigInfo();
    ASSERT_TRUE(waitForRequestEnded(2));
    EXPECT_EQ(config->needUpdateVersion(), "2.0.0");
    EXPECT_FALSE(config->shouldForceToUpdate());
}

TEST_F(QZAppDelegateTest, UpdateInformationNeedsANonEmptyDictionary)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // A marker value: if one of the unusable patches below were applied, the version would no
    // longer read "1.0".
    config->setNeedUpdateVersion(QStringLiteral("1.0"));
    for (const QVariant &patch : {QVariant(), QVariant(QVariantMap()), QVariant(QStringLiteral("x")),
                                  QVariant(QVariantList{1})})
        delegate->updateApps(patch);
    EXPECT_EQ(config->needUpdateVersion(), "1.0");

    // The values come in mixed types and are converted: the number 1 and the text "1" both count
    // as true, and the number 42 becomes the text "42".
    delegate->updateApps(QVariantMap{{"update", 1}, {"enforce", "1"}, {"content", 42},
                                     {"downloadUrl", "http://127.0.0.1/dl"}, {"version", "1.1"}});
    EXPECT_TRUE(config->shouldUpdate());
    EXPECT_TRUE(config->shouldForceToUpdate());
    EXPECT_EQ(config->updateContent(), "42");
    EXPECT_EQ(config->appId(), "http://127.0.0.1/dl");
    EXPECT_EQ(config->needUpdateVersion(), "1.1");
}

// Reuse needs a file on disk and a stored version equal to the published one. If either is missing
// or the version differs, the table is downloaded.
TEST_F(QZAppDelegateTest, TheCodeTableIsReusedOnlyWhenItsVersionAndFileAreThere)
{
    struct Case
    {
        const char *name;
        bool file;
        // A variant, so that a version stored as a number can be tried as well as one stored as
        // text; an invalid one means none is stored.
        QVariant storedVersion;
        bool reused;
    };
    const QString published = QLatin1String(SandboxAppRoutes::kDefaultCodeTableVersion);
    const Case cases[] = {
        {"same version, file readable", true, published, true},
        {"same version as a number", true, published.toLongLong(), true},
        {"no file", false, published, false},
        {"other version", true, QStringLiteral("0"), false},
        {"no version", true, QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must start without file and version. What an earlier case left or downloaded
        // could otherwise satisfy the "no file" or "no version" case.
        qzResetClientConfig();
        qzResetDefaults();
        actions.log.clear();
        if (c.file) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(QZCodeTableFiles::jsonFilePath()).path()));
            QFile file(QZCodeTableFiles::jsonFilePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // An empty JSON array is enough, because the case turns on the file being there and
            // only the recorded step is checked.
            file.write("[]");
        }
        if (c.storedVersion.isValid())
            QZUserDefaults::standardUserDefaults()->setObject(
                c.storedVersion, QLatin1String(QZCodeTableFiles::kVersionKey));
        // The broker keeps counting across the cases, so the wait is for one request more than it
        // has seen so far.
        const int before = http()->requestCount(configPath());
        delegate->requestConfigInfo();
        ASSERT_TRUE(waitForRequestEnded(before + 1));
        EXPECT_EQ(actions.log.contains("loadCodeTable"), c.reused);
        // Together with the line above this asks for exactly one of the two steps: a loaded table
        // must not be downloaded too, and the other way round.
        EXPECT_EQ(!logFrom("downloadCodeTable").isEmpty(), !c.reused);
    }
}

TEST_F(QZAppDelegateTest, AnAnswerWithinTheSecondLeavesTheFallbackNothingToDo)
{
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfigAnswered());
    EXPECT_EQ(actions.log.count("front:QZLoginWC"), 1);
    // Runs the fallback's whole delay after the answer has been handled. A fallback still acting
    // would bring the sign-in window forward a second time and raise the count to 2.
    time.scheduler().advance(QZAppDelegate::kFallbackWindowDelayMs);
    EXPECT_EQ(actions.log.count("front:QZLoginWC"), 1);
}

TEST_F(QZAppDelegateTest, ALateAnswerBringsTheWindowForwardWithThePromptAboveIt)
{
    offer(SandboxUpdateOffer::Kind::Optional, QStringLiteral("2.0.0"));
    // The answer is held for 3000 ms of virtual time, well past the fallback's one second, so the
    // fallback window comes first and the answer finds it already open.
    http()->setAnswerDelay(configPath(), 3000);
    delegate->applicationDidFinishLaunching();
    // The broker must have received the request before the clock moves, so that the time advanced
    // below counts towards its delay.
    ASSERT_TRUE(QTest::qWaitFor([this] { return http()->requestCount(configPath()) == 1; },
                                kQZDelegateWaitMs));
    // Stops one millisecond short to pin the limit: nothing at 999 ms, the window at 1000 ms.
    time.scheduler().advance(QZAppDelegate::kFallbackWindowDelayMs - 1);
    EXPECT_FALSE(actions.log.contains("front:QZLoginWC"));
    time.scheduler().advance(1);
    EXPECT_EQ(actions.log.count("front:QZLoginWC"), 1) << "the fallback window";
    EXPECT_FALSE(delegate->reqConfigSucess());

    actions.log.clear();
    // Brings the clock to the 3000 ms at which the answer is released: 999 + 1 + 2000. The answer
    // still has to travel, hence the wait that follows.
    time.scheduler().advance(2000);
    ASSERT_TRUE(waitForConfigAnswered());
    // The order is the point: the sign-in window is raised first and the prompt after it, since
    // raising them the other way round could cover the prompt.
    EXPECT_EQ(actions.log.filter("front:"),
              (QStringList{"front:QZLoginWC", "front:QZUpdateWC"}));
    ASSERT_NE(delegate->updateWc(), nullptr);
    EXPECT_EQ(delegate->updateWc()->parentWidget(), delegate->loginWc());
    EXPECT_TRUE(delegate->updateWc()->isVisible());
}

TEST_F(QZAppDelegateTest, ARefusedOrFailedRequestIsRetriedWhenTheNetworkIsReachableAgain)
{
    struct Case
    {
        const char *name;
        SandboxHttpFault fault;
    };
    const Case cases[] = {
        {"refused", SandboxHttpFault::answerCode(QStringLiteral("9999"))},
        {"failed", SandboxHttpFault::httpError(500)},
    };
    // A launch that succeeds first gives a known count of 1. Each case then adds a faulty request
    // and a good retry, so the count goes 2, 3 for the refusal and 4, 5 for the failure.
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfigAnswered());
    QZReachabilityMonitor *monitor = delegate->reachability();
    int expected = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZClientConfig::shareClientConfig()->setLoadSuccess(false);
        // The request hangs on the change to reachable, so the status has to leave it first; the
        // load flag was cleared above because a loaded configuration is not asked for again.
        monitor->reportStatus(QZReachabilityMonitor::NotReachable);
        http()->setFault(configPath(), c.fault);
        monitor->reportStatus(QZReachabilityMonitor::ReachableViaWiFi);
        // Ending without success must also clear the in-flight state. If it stayed set, the retry
        // below would be refused as a second request.
        ASSERT_TRUE(waitForRequestEnded(++expected));
        EXPECT_FALSE(QZClientConfig::shareClientConfig()->loadSuccess());

        // Not reachable: nothing; reachable again: the retry, answered.
        http()->clearFault(configPath());
        monitor->reportStatus(QZReachabilityMonitor::NotReachable);
        // Lets the event loop run for a moment, since a request sent wrongly would be counted only
        // once it reached the broker.
        QTest::qWait(50);
        EXPECT_EQ(http()->requestCount(configPath()), expected);
        monitor->reportStatus(QZReachabilityMonitor::ReachableViaWWAN);
        ASSERT_TRUE(waitForRequestEnded(++expected));
        EXPECT_TRUE(QZClientConfig::shareClientConfig()->loadSuccess());
    }
    // Loaded: a change to reachable asks nothing.
    monitor->reportStatus(QZReachabilityMonitor::NotReachable);
    monitor->reportStatus(QZReachabilityMonitor::ReachableViaWiFi);
    QTest::qWait(50);
    EXPECT_EQ(http()->requestCount(configPath()), expected);
}

// ---- Update prompt ----------------------------------------------------------------------

TEST_F(QZAppDelegateTest, ADismissedVersionShowsNothingAndANewerOneShowsAgain)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    config->setShouldUpdate(true);
    config->setNeedUpdateVersion(QStringLiteral("2.0.0"));
    // This key holds the version the user dismissed. An optional offer of the same version stays
    // silent; 2.1.0 differs from the stored 2.0.0 and is shown.
    QZUserDefaults::standardUserDefaults()->setObject(QStringLiteral("2.0.0"),
                                                      QLatin1String(QZUpdateWC::kNotifyKey));
    delegate->checkUpdate();
    EXPECT_EQ(delegate->updateWc(), nullptr);

    config->setNeedUpdateVersion(QStringLiteral("2.1.0"));
    delegate->checkUpdate();
    ASSERT_NE(delegate->updateWc(), nullptr);
    EXPECT_TRUE(actions.log.contains("front:QZUpdateWC"));
    EXPECT_EQ(delegate->updateWc()->targetVerson(), "2.1.0");
    EXPECT_FALSE(delegate->updateWc()->btnDontNotify()->isChecked());

    // No update offered: nothing.
    actions.log.clear();
    // The version on offer is still 2.1.0 and not dismissed, so the silence here comes from the
    // offer flag alone.
    config->setShouldUpdate(false);
    delegate->checkUpdate();
    EXPECT_TRUE(actions.log.isEmpty());
}

// A forced prompt goes through the modal step and not the ordinary one, and closing it asks the
// program to end.
TEST_F(QZAppDelegateTest, AForcedUpdateRunsModallyAndQuitsWhenClosed)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    config->setShouldUpdate(true);
    config->setShouldForceToUpdate(true);
    config->setNeedUpdateVersion(QStringLiteral("3.0.0"));
    delegate->checkUpdate();
    ASSERT_NE(delegate->updateWc(), nullptr);
    EXPECT_TRUE(actions.log.contains("modal:QZUpdateWC"));
    EXPECT_FALSE(actions.log.contains("front:QZUpdateWC"));
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also be false
    // merely because its window is not on screen.
    EXPECT_TRUE(delegate->updateWc()->btnDontNotify()->isHidden());
    delegate->updateWc()->close();
    EXPECT_EQ(actions.log.count("terminate"), 1);
}

// A version whose optional update was dismissed, offered again as forced:
// the prompt comes, modal (the dismissal once silenced it).
TEST_F(QZAppDelegateTest, ADismissedOptionalVersionOfferedAsForcedStillPrompts)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    config->setShouldUpdate(true);
    config->setShouldForceToUpdate(true);
    config->setNeedUpdateVersion(QStringLiteral("3.0.0"));
    // The same stored dismissal that silences an optional offer of this version; the forced flag
    // has to win over it.
    QZUserDefaults::standardUserDefaults()->setObject(QStringLiteral("3.0.0"),
                                                      QLatin1String(QZUpdateWC::kNotifyKey));
    delegate->checkUpdate();
    ASSERT_NE(delegate->updateWc(), nullptr);
    EXPECT_TRUE(actions.log.contains("modal:QZUpdateWC"));
}

TEST_F(QZAppDelegateTest, AForcedOfferFromTheBrokerHoldsTheSignInWindowUntilAnswered)
{
    offer(SandboxUpdateOffer::Kind::Forced, QStringLiteral("3.0.0"));
    // Starts false, so the check at the end also fails when the modal step is never reached.
    bool settledWhenModal = false;
    // Called from within the delegate's modal step, where a real prompt would be holding up the
    // program. What it reads is therefore the state while the prompt is on screen.
    actions.onRunModal = [&](QDialog *dialog) {
        // The request must count as answered before the prompt runs. Otherwise the fallback, whose
        // delay passes while the prompt is up, would bring the sign-in window forward.
        settledWhenModal = delegate->reqConfigSucess();
        EXPECT_EQ(dialog->parentWidget(), delegate->loginWc());
        // The fallback second passes while the prompt is up: nothing else
        // comes forward.
        const int fronts = int(actions.log.filter("front:").size());
        time.scheduler().advance(QZAppDelegate::kFallbackWindowDelayMs);
        EXPECT_EQ(actions.log.filter("front:").size(), fronts);
    };
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfigAnswered());
    ASSERT_TRUE(actions.log.contains("modal:QZUpdateWC"));
    EXPECT_TRUE(settledWhenModal);
    EXPECT_TRUE(delegate->updateWc()->btnDontNotify()->isHidden());
    EXPECT_EQ(delegate->updateWc()->lblTitle()->text(), "检测到重大更新，请升级至最新版");
}

// ---- Session end ----------------------------------------------------------------------

const QStringList kQZSignOutSteps = {
    "willExit",        "saveContent",          "cutOffSocket",
    "quitLogin",       "closeUserDataBase",    "turnOffTimer",
    "unsubscribeAllHQPush:0",                  "unsubscribeAllPtPush:0",
    "clearOptional",   "stopServerClock",      "clearCookiesAndCaches",
    "clearWebData",    "close:mainWindow",     "deallocContent",
    "updateTopMenuState",                      "front:QZLoginWC"};

// Starts signed in with the session notifications registered but without launching, so the log
// holds session steps only and can be compared whole.
class QZAppDelegateSessionTest : public QZAppDelegateTest
{
protected:
    // The base set-up has to come first, because it creates the delegate used here.
    void SetUp() override
    {
        QZAppDelegateTest::SetUp();
        // Writes the member model's notification into the same log as the delegate's steps, which
        // fixes its place among them: first at sign-out.
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(UserModel::kWillExitNotification), QVariant(),
            [this](const QZNotification &) { actions.log << QStringLiteral("willExit"); });
        delegate->addLoginTimeOutKckedNotify();
        actions.signedIn = true;
    }
    void post(const char *name) { QZNotificationCenter::defaultCenter()->post(QLatin1String(name)); }

    // Belongs to the derived fixture, so it is destroyed before the base's log that its callback
    // writes to.
    QObject observer;
};

TEST_F(QZAppDelegateSessionTest, SignOutRunsItsStepsInOrder)
{
    QZHTTPCookieStorage *cookies = QZRequestManager::shareManager()->cookieStorage();
    QNetworkCookie cookie("QZWEB_SID", "member-sid");
    cookie.setDomain(QStringLiteral("127.0.0.1"));
    // Gives the sign-out something to clear; with an empty store the later check would pass
    // without any clearing.
    cookies->setCookies({cookie});
    mainWindowCtr->window()->show();

    delegate->exitLoginState();
    // The whole log is compared, so an added, missing or moved step fails alike. A new sign-out
    // step must be added to the list too.
    EXPECT_EQ(actions.log, kQZSignOutSteps);
    EXPECT_TRUE(cookies->cookies().isEmpty());
    EXPECT_FALSE(mainWindowCtr->window()->isVisible());
    EXPECT_TRUE(delegate->loginWc()->isVisible());
    // One identifier of the delegate's for both cancellations.
    ASSERT_EQ(actions.requestIDs.size(), 2);
    EXPECT_EQ(actions.requestIDs.at(0), actions.requestIDs.at(1));
    EXPECT_TRUE(CommonTools::judgeRequestID(actions.requestIDs.at(0), delegate.get()));
}

// Sign-out closes the main window before it shows the sign-in window. In between no window is
// visible, and Qt by default ends the program when the last one closes.
TEST_F(QZAppDelegateSessionTest, SigningOutIsNotTheLastWindowClosing)
{
    mainWindowCtr->window()->show();
    // Any other visible window, say one left by an earlier test, would prevent that quit and let
    // the test pass for the wrong reason.
    for (QWidget *window : QApplication::topLevelWidgets())
        ASSERT_TRUE(!window->isVisible() || window == mainWindowCtr->window())
            << "another window would keep the program running anyway: "
            << window->metaObject()->className() << " " << window->objectName().toStdString();
    // Posted to run inside the loop started below, because a quit on the last window's closing
    // matters only to a running event loop.
    QTimer::singleShot(0, delegate.get(), [this] { delegate->exitLoginState(); });
    // The loop is expected to last its 300 ms and return 7. Another code means that something
    // ended it earlier.
    EXPECT_EQ(qzExecBounded(300, 7), 7) << "the program ended at sign-out";
    EXPECT_TRUE(delegate->loginWc()->isVisible());
}

TEST_F(QZAppDelegateSessionTest, TimeOutAlertsOnceAndItsAnswersSignOutOrQuit)
{
    // The answer is the index of the button pressed: 0 is "确定" and signs out, 1 is "取消" and ends
    // the program.
    actions.alertAnswers = {0};
    post("QZLoginTimeOutNotification");
    ASSERT_EQ(actions.alerts.size(), 1);
    EXPECT_EQ(actions.alerts.at(0).message, "登录超时");
    EXPECT_EQ(actions.alerts.at(0).informText, "您登录超过规定时长，请重新登录");
    EXPECT_EQ(actions.alerts.at(0).buttons, (QStringList{"确定", "取消"}));
    // The session was dropped before the alert, then "确定" signed out.
    EXPECT_EQ(actions.log.value(0), "quitLogin");
    // The sign-out list contains "quitLogin" itself, so the step appears twice: once before the
    // alert and once within the full sign-out.
    EXPECT_EQ(actions.log.mid(1), kQZSignOutSteps);

    // A second signal for the same event: nothing.
    actions.log.clear();
    post("QZLoginTimeOutNotification");
    EXPECT_EQ(actions.alerts.size(), 1);
    EXPECT_TRUE(actions.log.isEmpty());

    // Signed in again, "取消": the program ends.
    actions.signedIn = true;
    actions.alertAnswers = {1};
    post("QZLoginTimeOutNotification");
    EXPECT_EQ(actions.log, (QStringList{"quitLogin", "terminate"}));
}

TEST_F(QZAppDelegateSessionTest, KickOutAlertsAndItsAnswersSignInAgainOrQuit)
{
    actions.alertAnswers = {0};
    post("QZLoginKickedNotification");
    ASSERT_EQ(actions.alerts.size(), 1);
    EXPECT_EQ(actions.alerts.at(0).message, "退出登录状态通知");
    EXPECT_EQ(actions.alerts.at(0).informText,
              "您已在别的PC终端登录了该账号，是否要在本机登录，若确认在本机    "
              "登录别的PC终端账号会被踢出。");
    EXPECT_EQ(actions.alerts.at(0).buttons, (QStringList{"重新登录", "取消"}));
    // Signing in again takes a shorter path than a sign-out: the connection, timer and
    // subscriptions are dropped, but no window is closed and neither cookies nor caches are
    // cleared before relogin.
    EXPECT_EQ(actions.log, (QStringList{"quitLogin", "cutOffSocket", "quitLogin", "turnOffTimer",
                                        "unsubscribeAllHQPush:0", "unsubscribeAllPtPush:0",
                                        "loginWc.relogin"}));

    actions.log.clear();
    post("QZLoginKickedNotification");
    EXPECT_EQ(actions.alerts.size(), 1) << "signed out already";

    actions.signedIn = true;
    actions.alertAnswers = {1};
    post("QZLoginKickedNotification");
    EXPECT_EQ(actions.log, (QStringList{"quitLogin", "terminate"}));
}

TEST_F(QZAppDelegateSessionTest, SessionEndWhileSignedOutShowsNothing)
{
    // Undoes what SetUp prepared. The notifications stay registered, so the silence comes from the
    // session check and not from nobody listening.
    actions.signedIn = false;
    post("QZLoginTimeOutNotification");
    post("QZLoginKickedNotification");
    EXPECT_TRUE(actions.alerts.isEmpty());
    EXPECT_TRUE(actions.log.isEmpty());
}

// ---- Quit -----------------------------------------------------------------------------

TEST_F(QZAppDelegateSessionTest, QuitStoresANonEmptyViewStateOnlyWhileSignedIn)
{
    UserModel::currentUser()->setPhoneNum(QStringLiteral("13800000021"));
    const QString key = QLatin1String(QZAppDelegate::kCurrentViewKey);
    // A known earlier value, so that a store shows as a change and a skipped store as "trade"
    // still being there.
    QZPreferenceManager::setPreferenceValue(QVariantMap{{"module", "trade"}}, key);

    // Signed in, empty state: the old value stays, the member is signed out.
    actions.viewState = QVariantMap();
    delegate->applicationWillTerminate();
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(key).toMap().value("module"), "trade");
    // The loop has ended: the quit waits for the logout's answer itself,
    // before any window changes.
    QStringList quitSteps = kQZSignOutSteps;
    // The list is the sign-out's with one step added. "quitLogin" stands at index 3, so the wait
    // goes in at 4, before the socket-independent steps that follow.
    quitSteps.insert(quitSteps.indexOf("quitLogin") + 1, "waitForLogout");
    // Only the beginning is compared, since quitting goes on after the sign-out; the last entry is
    // checked separately.
    EXPECT_EQ(actions.log.mid(0, quitSteps.size()), quitSteps);
    EXPECT_EQ(actions.log.last(), "removeDeliveredNotifications");

    // Signed in with a state: stored, then signed out.
    actions.signedIn = true;
    actions.log.clear();
    actions.viewState = QVariantMap{{"module", "market"}, {"firstLevelMenu", 0}};
    delegate->applicationWillTerminate();
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(key).toMap().value("module"), "market");
    EXPECT_TRUE(actions.log.contains("quitLogin"));

    // Signed out: nothing stored, the notifications still go.
    actions.log.clear();
    // A state that differs from the stored "market", so storing it by mistake would show in the
    // check below.
    actions.viewState = QVariantMap{{"module", "stock"}};
    delegate->applicationWillTerminate();
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(key).toMap().value("module"), "market");
    EXPECT_EQ(actions.log, QStringList{"removeDeliveredNotifications"});
}

// Uses the real actions and not the recording ones, to show where the stored view state comes
// from: an empty stack gives an invalid variant, and after one push that entry is returned.
TEST(QZAppDelegateActionsTest, TheViewStateAtQuitIsTheNavigationStacksSlot)
{
    qz::AppDelegateActions actions;
    QZStackArea *stack = QZStackArea::shareStackManager();
    // The stack is shared by the whole process, so its entries are saved here and put back at the
    // end.
    const QList<QVariantMap> saved = stack->preViewArrM();
    stack->setPreViewArrM({});
    EXPECT_FALSE(actions.currentViewState().isValid());
    stack->pushPreView(QVariantMap{{"module", "stock"}});
    EXPECT_EQ(actions.currentViewState().toMap().value("module"), "stock");
    stack->setPreViewArrM(saved);
}

// ---- Screen lock ------------------------------------------------------------------------

TEST_F(QZAppDelegateTest, ScreenLockCutsTheConnectionsOnlyWhileReachable)
{
    QZScreenLockWatcher *watcher = delegate->screenLockWatcher();
    delegate->reachability()->reportStatus(QZReachabilityMonitor::NotReachable);
    // Locking while unreachable records nothing, as there is no connection to cut; unlocking asks
    // for the system time all the same.
    watcher->activeChanged(true);
    EXPECT_TRUE(actions.log.isEmpty());
    watcher->activeChanged(false);
    EXPECT_EQ(actions.log, QStringList{"reqForSystemTime"});
    time.scheduler().advance(5000);
    EXPECT_EQ(actions.log, QStringList{"reqForSystemTime"});
    EXPECT_TRUE(lines.contains("屏幕解锁: 网络 断开"));

    actions.log.clear();
    delegate->reachability()->reportStatus(QZReachabilityMonitor::ReachableViaWiFi);
    watcher->activeChanged(true);
    // The subscriptions are cancelled before the socket is cut, because the cancellation needs the
    // connection to be sent.
    EXPECT_EQ(actions.log, (QStringList{"unsubscribeAllHQPush:1", "cutOffSocket"}));
    ASSERT_EQ(actions.requestIDs.size(), 1);
    EXPECT_TRUE(CommonTools::judgeRequestID(actions.requestIDs.at(0), delegate.get()));

    actions.log.clear();
    watcher->activeChanged(false);
    EXPECT_EQ(actions.log, QStringList{"reqForSystemTime"});
    EXPECT_TRUE(lines.contains("屏幕解锁: 网络 连接"));
    // Stops one millisecond before the delay ends and then adds it, so reconnecting either too
    // early or too late is noticed.
    time.scheduler().advance(QZAppDelegate::kReconnectDelayMs - 1);
    EXPECT_FALSE(actions.log.contains("buildSocketConnect"));
    time.scheduler().advance(1);
    EXPECT_EQ(actions.log, (QStringList{"reqForSystemTime", "buildSocketConnect"}));
}

TEST_F(QZAppDelegateTest, TheCancelAnswerIsLoggedOnlyForTheDelegatesOwnRequest)
{
    delegate->applicationDidFinishLaunching();
    const QString name =
        QZSocketManager::answerNotificationName(QZSocketManager::SocketKind::Quote, 10);
    // Posts a ready-made answer straight to the notification centre, bypassing the broker, so the
    // test can choose its request identifier and code freely.
    const auto answer = [&](const QString &requestID, qint32 code) {
        auto response = std::make_shared<PBResponse>();
        response->set_requestid(requestID.toStdString());
        response->set_responsecode(code);
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            name, QZSocketPayloads::fromResponse(response));
    };
    QObject other;
    // Three answers, one log line: another object's identifier with code 0 is ignored, the
    // delegate's own with a failing code is too, and only its own with 0 is logged.
    answer(CommonTools::generalRequestID(&other), 0);
    answer(CommonTools::generalRequestID(delegate.get()), 10400);
    EXPECT_FALSE(lines.contains(QZAppDelegate::kUnsubscribeAllSucceeded));
    answer(CommonTools::generalRequestID(delegate.get()), 0);
    EXPECT_EQ(lines.count(QZAppDelegate::kUnsubscribeAllSucceeded), 1);
}

// ---- Windows ----------------------------------------------------------------------------

TEST_F(QZAppDelegateTest, TheCurrentWindowFollowsTheSession)
{
    EXPECT_EQ(delegate->currentWindow(), delegate->loginWc());
    EXPECT_EQ(delegate->loginWc()->windowTitle(), "登录");
    mainWindowCtr->window()->show();
    // Signed out with the main window still open: it has to be closed before the sign-in window
    // comes forward.
    delegate->showCurrentWindow();
    EXPECT_EQ(actions.log, (QStringList{"close:mainWindow", "front:QZLoginWC"}));

    actions.signedIn = true;
    actions.log.clear();
    EXPECT_EQ(delegate->currentWindow(), mainWindowCtr->window());
    delegate->showCurrentWindow();
    EXPECT_EQ(actions.log, QStringList{"front:mainWindow"});

    // The main window's controller is reached weakly.
    mainWindowCtr.reset();
    EXPECT_EQ(delegate->window(), nullptr);
    delegate->exitLoginState();
    EXPECT_TRUE(delegate->loginWc()->isVisible());
}

TEST_F(QZAppDelegateTest, TheAboutWindowIsMadeOnceAndCentred)
{
    // From the application menu's first item, once however often the
    // controller is handed over.
    delegate->setMainWindowCtr(mainWindowCtr.get());
    QMenu *menu = mainWindowCtr->winMenuMain();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    // constFirst() must not be called on an empty list, which is why the check above is an
    // assertion that stops the test.
    QAction *item = menu->actions().constFirst();
    EXPECT_EQ(item->text().toStdString(), "关于岚舟");
    EXPECT_EQ(menu->findChildren<QAction *>(QStringLiteral("menuAboutUs")).size(), 1);
    EXPECT_NE(menu->findChild<QAction *>(QStringLiteral("menuAbout")), nullptr)
        << "the web page's item stays";
    item->trigger();
    ASSERT_NE(delegate->aboutUsWc(), nullptr);
    EXPECT_TRUE(delegate->aboutUsWc()->isVisible());
    delegate->showAboutUsWndCtr();
    // The pointer is kept to compare after another call: showing the window again must reuse it
    // and not build a second one.
    QZAboutWinCtr *about = delegate->aboutUsWc();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    delegate->showAboutUsWndCtr();
    EXPECT_EQ(delegate->aboutUsWc(), about);
}

} // namespace
