// The initialisation answers on fake connections: what runs on a first and a
// repeated success, and what a failure leaves.

#include "tests/shell/mainwindow/QZMainWindowConnFixture.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/wire/QZSocketPayloads.h"

#include "AlertCondOrderMessages.pb.h"

namespace {

using Names = QZSocketNotificationNames;

// Feeds initialisation answers to the platform, quote and quote-push connections and checks the
// controller's reaction through flags, success counters, sent requests and recorded notifications.
// A first success starts one-time work such as requests or a subscription replay, while a repeated
// one does only part of it. Failures differ by connection: the platform and quote flags are
// cleared, but the quote-push flag stays set. The warning settings and the reading of response
// codes are covered as well.
class QZMainWindowCtrReadinessTest : public QZMainWindowConnFixture
{
};

TEST(QZMainWindowCtrCode, ReadsTheCodeOfAnswersAndJsonDictionaries)
{
    PBResponse answer;
    answer.set_responsecode(10014);
    struct Case
    {
        QVariant object;
        QString code;
    };
    // The code is read from a wrapped response or from the head of a dictionary, where the number
    // 0 becomes the text "0". A head without a code, a bare string and an empty variant all give a
    // null string.
    const Case cases[] = {
        {QZSocketPayloads::fromResponse(std::make_shared<const PBResponse>(answer)), "10014"},
        {QVariantMap{{"head", QVariantMap{{"responseCode", 0}}}}, "0"},
        {QVariantMap{{"head", QVariantMap{}}}, QString()},
        {QVariant(QStringLiteral("0")), QString()},
        {QVariant(), QString()},
    };
    for (const Case &c : cases) {
        const QString code =
            QZMainWindowCtr::parseSocketInitRespCode(QZNotification{"n", c.object, {}});
        EXPECT_EQ(code, c.code) << c.code.toStdString();
        // Qt treats a null and an empty string as equal, so nullness is compared separately to
        // tell "no code" from an empty code.
        EXPECT_EQ(code.isNull(), c.code.isNull()) << c.code.toStdString();
    }
}

TEST_F(QZMainWindowCtrReadinessTest, RepeatedPlatformSuccessOnlyResumesTheTick)
{
    controller->setUpMainWindow();
    pt().receive(answerFrame(SocketInitRequestMsgType, 0));
    pump();
    EXPECT_EQ(calls.requsetScoktList, 1) << "the watchlist is reloaded";
    for (int number : {8, 11, 110})
        EXPECT_EQ(pt().requests(number).size(), 1) << number;
    time.advance(0);
    // Read after the zero advance, so that a tick already due is counted here and not mistaken for
    // the one caused by the second success.
    const qint64 ticks = controller->refreshCount();

    time.advance(1000); // inside the 3-s interval
    pt().receive(answerFrame(SocketInitRequestMsgType, 0));
    pump();
    EXPECT_EQ(controller->ptiInitCount(), 2);
    time.advance(0);
    // Only 1000 ms of the 3000 ms interval have passed, so the extra tick must come from the
    // repeated success and not from the running timer.
    EXPECT_EQ(controller->refreshCount(), ticks + 1) << "the tick fires at once";
    for (int number : {8, 11, 110})
        EXPECT_EQ(pt().requests(number).size(), 1) << number;
    EXPECT_EQ(calls.requsetScoktList, 1);
}

TEST_F(QZMainWindowCtrReadinessTest, PlatformFailureClearsTheFlagAndSendsNothing)
{
    pt().receive(answerFrame(SocketInitRequestMsgType, 10014));
    pump();
    EXPECT_FALSE(manager->ptInited());
    EXPECT_EQ(controller->ptiInitCount(), 0);
    EXPECT_TRUE(pt().requests(8).isEmpty());
    // No timer exists, because the refresh tick is not started by a failed initialisation.
    EXPECT_EQ(controller->timer(), nullptr);
}

TEST_F(QZMainWindowCtrReadinessTest, QuotePostsPushOneAtOnceAndItsReadyNoticeLater)
{
    QZSocketNoteRecorder recorder({Names::push(ToQueryBasicMsgType),
                                   QStringLiteral("KQZNotificationHqInitSuccess")});
    hq().receive(answerFrame(SocketInitRequestMsgType, 0));
    pump();
    EXPECT_EQ(recorder.names(), QStringList{Names::push(ToQueryBasicMsgType)});
    // The push is posted at once, but the ready notice needs 100 ms: none at 99, one at 100.
    time.advance(99);
    EXPECT_EQ(recorder.count(QStringLiteral("KQZNotificationHqInitSuccess")), 0);
    time.advance(1);
    EXPECT_EQ(recorder.count(QStringLiteral("KQZNotificationHqInitSuccess")), 1);

    hq().receive(answerFrame(SocketInitRequestMsgType, 0));
    time.advance(100);
    EXPECT_EQ(recorder.count(Names::push(ToQueryBasicMsgType)), 1) << "a later success: no push 1";
    EXPECT_EQ(recorder.count(QStringLiteral("KQZNotificationHqInitSuccess")), 2);

    hq().receive(answerFrame(SocketInitRequestMsgType, 7));
    EXPECT_FALSE(manager->hqInited());
    // Two successes and one failure leave the counter at 2, so failures are not counted.
    EXPECT_EQ(controller->hqiInitCount(), 2);
}

TEST_F(QZMainWindowCtrReadinessTest, QuotePushReplaysItsBookOnceAndKeepsItsFlagOnFailure)
{
    QObject screen;
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}}, "a", &screen);
    pump();
    // Subscribing may already have sent requests, so the replay is measured as a difference:
    // exactly one more than this number.
    const int before = int(push().requests(PushsubscribeRequestMsgType).size());
    QZSocketNoteRecorder recorder({QStringLiteral("KQZNotificationHqPushInitSuccess")});
    push().receive(answerFrame(SocketInitRequestMsgType, 0));
    pump();
    const auto replays = push().requests(PushsubscribeRequestMsgType);
    ASSERT_EQ(replays.size(), before + 1);
    // The request id must belong to the controller, which shows that it issued the replay and not
    // the subscribing screen.
    EXPECT_TRUE(CommonTools::judgeRequestID(QString::fromStdString(replays.last()->requestid()),
                                            controller.get()));
    time.advance(100);
    EXPECT_EQ(recorder.notes.size(), 1);

    // A failure after a success changes neither the flag nor the counter, and the success that
    // follows it must not replay the book again.
    push().receive(answerFrame(SocketInitRequestMsgType, 10001));
    pump();
    EXPECT_TRUE(manager->hqPushInited());
    EXPECT_EQ(controller->hqPushInitCount(), 1);
    push().receive(answerFrame(SocketInitRequestMsgType, 0));
    pump();
    EXPECT_EQ(push().requests(PushsubscribeRequestMsgType).size(), before + 1) << "no replay";
}

TEST_F(QZMainWindowCtrReadinessTest, WarningSettingsAreStoredOnlyFromTheControllersAnswer)
{
    const QString key = QStringLiteral("QZSetterWarningTypeKey");
    struct Case
    {
        const char *tooltip, *sound, *appRemind;
        QVariantMap stored;
    };
    // The two cases are opposites in every field, so each stored key is seen with both "0" and "1"
    // and a mixed-up field would show.
    const Case cases[] = {
        {"1", "0", "1", {{"alertWindow", "1"}, {"sound", "0"}, {"phone", "1"}}},
        {"0", "1", "0", {{"alertWindow", "0"}, {"sound", "1"}, {"phone", "0"}}},
    };
    for (const Case &c : cases) {
        controller->queryUserWarningSetting();
        StockRemindSettingResponse settings;
        settings.set_istooltip(c.tooltip);
        settings.set_issound(c.sound);
        settings.set_isappremind(c.appRemind);
        // In the second round this is the map stored by the first, so the failed answer is also
        // shown not to overwrite or erase an existing value.
        const QVariant before = QZPreferenceManager::getPreferenceValueByKey(key);
        answerLatest(StockRemindSettingGetRequestMsgType, &settings, 10001);
        EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(key), before) << "a failed answer";
        answerLatest(StockRemindSettingGetRequestMsgType, &settings);
        EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(key), QVariant(c.stored));
    }
    // Preferences outlive the controller, so the key is removed to keep later tests from reading
    // these settings.
    QZPreferenceManager::removePreferenceValueByKey(key);
}

} // namespace
