/*
 * Drives QZPairsFactorVC through its widgets and methods against the sandbox's HTTP routes, and
 * checks both ends: what the pane shows and tells its delegate, and which requests the server
 * received. The usual path is to send a code, read it back from the sandbox, enter it and confirm;
 * some modes then bind the device before the token reaches the recorder. Answers arrive through
 * the event loop, so the tests wait for a visible state or a request count before they check. The
 * countdown tests set up a virtual clock before they make the pane.
 */
#include "tests/trade/QZPairsFactorVCTest.h"

#include "common/CommonTools.h"
#include "sandbox/SandboxDeviceBindRoute.h"
#include "sandbox/SandboxSmsSendRoute.h"
#include "sandbox/SandboxSmsUseRoute.h"
#include "tests/support/QZRefusingPort.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

namespace {

// Every client message of a test, the sandbox's own left out (it prints the
// codes on purpose: it has no phone).
QStringList *pairsFactorCaptured = nullptr;
// Messages are passed on to this handler, so capturing hides nothing from the test's output.
QtMessageHandler pairsFactorPreviousHandler = nullptr;
void pairsFactorCapture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // A context may carry no category. Its message is then kept under an empty one and still
    // counts as the client's.
    const QLatin1String category(context.category ? context.category : "");
    if (pairsFactorCaptured && !category.startsWith(QLatin1String("lanzhou.sandbox")))
        pairsFactorCaptured->append(category + QLatin1Char(' ') + text);
    if (pairsFactorPreviousHandler)
        pairsFactorPreviousHandler(type, context, text);
}

const char *const kPairsSend = SandboxSmsSendRoute::kPath;
const char *const kPairsUse = SandboxSmsUseRoute::kPath;
const char *const kPairsBind = SandboxDeviceBindRoute::kPath;

class QZPairsFactorVCTest : public QZPairsFactorVCFixture
{
protected:
    // Text of one field in the latest request on a path; empty when the field is missing.
    QString sentField(const char *path, const char *name) const
    {
        return http->lastRequest(QLatin1String(path))
            .buzzObject()
            .value(QLatin1String(name))
            .toString();
    }
    // Asks for a code and waits until the countdown shows.
    void sendAndWait()
    {
        // Counted first, so the helper also works for a second send in the same test.
        const int before = http->requestCount(QLatin1String(kPairsSend));
        pane->sendAuthCodeAction();
        ASSERT_TRUE(waitForRequests(kPairsSend, before + 1));
        // A shown error ends the wait as well as a countdown, so a caller that needs the countdown
        // checks for it.
        ASSERT_TRUE(waitFor([&] { return pane->isClick() || !pane->errorLabel()->isHidden(); }));
    }
};

TEST_F(QZPairsFactorVCTest, SignInModeAsksFirstThenBindsThisComputerAndReportsTheToken)
{
    makePane(false);
    EXPECT_EQ(child<QLabel>("loginTit")->text(),
              QStringLiteral("首次登录该台设备,需要通过手机号码138****0003的验证,是否发送验证码?"));
    EXPECT_TRUE(child<QWidget>("loginCodeBgView")->isHidden());
    EXPECT_TRUE(child<QPushButton>("loginBtn")->isHidden());

    // One click does both steps: it swaps the question for the code field at once, before any
    // answer, and sends the code.
    QTest::mouseClick(child<QPushButton>("gainAuthCodeBtn"), Qt::LeftButton);
    EXPECT_TRUE(child<QLabel>("loginTit")->isHidden());
    EXPECT_FALSE(child<QWidget>("loginCodeBgView")->isHidden());
    EXPECT_FALSE(child<QPushButton>("loginBtn")->isHidden());
    EXPECT_TRUE(child<QPushButton>("gainAuthCodeBtn")->isHidden());
    ASSERT_TRUE(waitFor([&] { return pane->isClick(); }));
    EXPECT_EQ(child<QPushButton>("sendAuthCodeBtn")->text(), QStringLiteral("59S"));
    EXPECT_EQ(sentField(kPairsSend, "type"), QStringLiteral("16"));
    EXPECT_EQ(sentField(kPairsSend, "countryCode"), QStringLiteral("0086"));
    EXPECT_EQ(sentField(kPairsSend, "mobile"), QLatin1String(kNewcomerMobile));

    // The sandbox sends no real message, so the test reads the waiting code back by its type, 16
    // for sign-in.
    QTest::keyClicks(child<QLineEdit>("loginAuthCode"), pendingCode(QStringLiteral("16")));
    QTest::mouseClick(child<QPushButton>("loginBtn"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !recorder.tokens.isEmpty(); }));
    EXPECT_EQ(recorder.tokens.size(), 1);
    EXPECT_EQ(recorder.tokens.first(), pane->token());
    EXPECT_EQ(recorder.tokens.first().size(), 32);
    // The button keeps its busy text after the token is reported, while the code field is already
    // emptied.
    EXPECT_EQ(child<QPushButton>("loginBtn")->text(), QStringLiteral("正在登录..."));
    EXPECT_TRUE(child<QLineEdit>("loginAuthCode")->text().isEmpty());
    EXPECT_TRUE(child<QLabel>("loginErrTxt")->isHidden());

    // Exactly one device, this computer, on a member that had none.
    EXPECT_EQ(members->member(QLatin1String(kNewcomer))->devices,
              QStringList{CommonTools::imeiString()});
    EXPECT_EQ(sentField(kPairsBind, "deviceNo"), CommonTools::imeiString());
    EXPECT_EQ(sentField(kPairsBind, "deviceType"), QZPairsFactorVC::deviceType());
    EXPECT_EQ(sentField(kPairsBind, "deviceName"), QZPairsFactorVC::deviceName());
    // The binding is sent with the same token that the delegate receives.
    EXPECT_EQ(sentField(kPairsBind, "token"), pane->token());
}

TEST_F(QZPairsFactorVCTest, NeitherTheCodeNorTheTokenIsLogged)
{
    QStringList messages;
    // The list is set before the handler goes in, so the first message is already captured.
    pairsFactorCaptured = &messages;
    pairsFactorPreviousHandler = qInstallMessageHandler(pairsFactorCapture);
    // Turns on the debug messages too, so the check covers the most talkative setting.
    QLoggingCategory::setFilterRules(QStringLiteral("lanzhou.*=true"));
    makePane(false);
    sendAndWait();
    const QString code = pendingCode(QStringLiteral("16"));
    child<QLineEdit>("loginAuthCode")->setText(code);
    pane->loginAction();
    // Kept in a variable and asserted only after the handler is restored. A failing ASSERT leaves
    // the test at once, and the handler would go on writing to a list that no longer exists.
    const bool reported = waitFor([&] { return !recorder.tokens.isEmpty(); });
    qInstallMessageHandler(pairsFactorPreviousHandler);
    QLoggingCategory::setFilterRules(QString());
    pairsFactorCaptured = nullptr;
    ASSERT_TRUE(reported);
    // The token is known only after the run, so the messages are searched at the end.
    for (const QString &message : std::as_const(messages)) {
        EXPECT_FALSE(message.contains(code)) << message.toStdString();
        EXPECT_FALSE(message.contains(recorder.tokens.first())) << message.toStdString();
    }
}

TEST_F(QZPairsFactorVCTest, RefusedCodeShowsTheServersWords)
{
    makePane(false);
    sendAndWait();
    const QString code = pendingCode(QStringLiteral("16"));
    // The wrong code must differ from the real one, which could happen to be 000000; then 000001
    // is used.
    child<QLineEdit>("loginAuthCode")->setText(code == QLatin1String("000000")
                                                   ? QStringLiteral("000001")
                                                   : QStringLiteral("000000"));
    pane->loginAction();
    ASSERT_TRUE(waitFor([&] { return !child<QLabel>("loginErrTxt")->isHidden(); }));
    EXPECT_EQ(child<QLabel>("loginErrTxt")->text(), QStringLiteral("验证码错误或已失效"));
    EXPECT_TRUE(recorder.tokens.isEmpty());
    // A refused code stops the path before any binding is tried.
    EXPECT_EQ(http->requestCount(QLatin1String(kPairsBind)), 0);

    // The next good answer hides the words again.
    pane->findChild<QLineEdit *>(QStringLiteral("loginAuthCode"))->setText(code);
    // The same code still works, so a wrong attempt does not use it up.
    pane->loginAction();
    ASSERT_TRUE(waitFor([&] { return !recorder.tokens.isEmpty(); }));
    EXPECT_TRUE(child<QLabel>("loginErrTxt")->isHidden());
    EXPECT_TRUE(child<QLabel>("loginErrTxt")->text().isEmpty());
}

// A refused binding must not leave the member waiting on a silent pane.
TEST_F(QZPairsFactorVCTest, RefusedBindingShowsItsWordsOrSignInFailed)
{
    struct Case
    {
        bool useSwitch;
        const char *shown;
    };
    // The first row is the sandbox's own refusal, which brings words to show. The second answers
    // with a code and an empty text, so the pane falls back to its general sign-in failure.
    for (const Case &c : {Case{true, "设备绑定失败，请稍后重试"}, Case{false, "登录失败"}}) {
        SCOPED_TRACE(c.shown);
        codes->setRefusesBinding(c.useSwitch);
        if (!c.useSwitch)
            http->setFault(QLatin1String(kPairsBind),
                           SandboxHttpFault::answerCode(QStringLiteral("20204"), QString()));
        makePane(false);
        sendAndWait();
        child<QLineEdit>("loginAuthCode")->setText(pendingCode(QStringLiteral("16")));
        pane->loginAction();
        ASSERT_TRUE(waitFor([&] { return !child<QLabel>("loginErrTxt")->isHidden(); }));
        EXPECT_EQ(child<QLabel>("loginErrTxt")->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(recorder.tokens.isEmpty());
        // The button is back to its normal text, unlike after a success, so the member can try
        // again.
        EXPECT_EQ(child<QPushButton>("loginBtn")->text(), QStringLiteral("登录"));
        EXPECT_TRUE(members->member(QLatin1String(kNewcomer))->devices.isEmpty());
        // Both ways of refusing are undone before the next row, so each row tests just its own.
        codes->setRefusesBinding(false);
        http->clearFaults();
    }
}

TEST_F(QZPairsFactorVCTest, TransportFailureShowsNetworkErrorWithoutTheAddress)
{
    const QZRefusingPort refusing;
    ASSERT_TRUE(refusing.isHeld());
    // Set before the pane is made, so its requests go to the port that takes no connection.
    pointServiceHost(QStringLiteral("http://127.0.0.1:%1").arg(refusing.port()));

    for (bool trade : {false, true}) {
        SCOPED_TRACE(trade);
        makePane(trade);
        pane->sendAuthCodeAction();
        ASSERT_TRUE(waitFor([&] { return !pane->errorLabel()->isHidden(); }));
        // No server answered, so there are no words of its own to show. Comparing the whole text
        // also proves that the address is not in it.
        EXPECT_EQ(pane->errorLabel()->text(), QStringLiteral("网络出错"));
        EXPECT_FALSE(pane->isClick());
    }
}

TEST_F(QZPairsFactorVCTest, SendRefusedShowsTheServersWordsInTheModesLabel)
{
    // A number the sandbox has no member for, so the send is answered with a refusal.
    UserModel::currentUser()->setPhoneNum(QStringLiteral("13899999999"));
    makePane(true);
    pane->gainAuthCode();
    ASSERT_TRUE(waitFor([&] { return !child<QLabel>("errorTxt")->isHidden(); }));
    EXPECT_EQ(child<QLabel>("errorTxt")->text(), QStringLiteral("该手机号码未注册"));
    EXPECT_FALSE(pane->isClick());
    // A refused send starts no countdown, so the button has its first text and not the one that
    // offers a resend.
    EXPECT_EQ(child<QPushButton>("tradeSendCodeBtn")->text(), QStringLiteral("发送"));
}

TEST_F(QZPairsFactorVCTest, CountdownRunsFrom59To01ThenOffersResend)
{
    QZVirtualTimeScope time;
    makePane(true);
    sendAndWait();
    QPushButton *button = child<QPushButton>("tradeSendCodeBtn");
    EXPECT_EQ(button->text(), QStringLiteral("59S"));
    EXPECT_TRUE(pane->isClick());

    // A send while the countdown runs goes nowhere.
    pane->sendAuthCodeAction();
    QTest::mouseClick(button, Qt::LeftButton);
    // Real time, not virtual: it gives a stray request the chance to reach the server before the
    // count is checked.
    QTest::qWait(50);
    EXPECT_EQ(http->requestCount(QLatin1String(kPairsSend)), 1);

    time.advance(1000);
    EXPECT_EQ(button->text(), QStringLiteral("58S"));
    // Now 50 seconds in, and 59 less 50 gives 09S. Eight more give 01S, and the last second brings
    // the resend text in place of 00S.
    time.advance(49000);
    EXPECT_EQ(button->text(), QStringLiteral("09S"));
    time.advance(8000);
    EXPECT_EQ(button->text(), QStringLiteral("01S"));
    EXPECT_TRUE(pane->isClick());
    time.advance(1000);
    EXPECT_EQ(button->text(), QStringLiteral("重发"));
    EXPECT_FALSE(pane->isClick());
    EXPECT_FALSE(pane->isCountingDown());
    // The finished countdown must leave no timer behind.
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);

    // A resend is a new request and starts again from 59S.
    sendAndWait();
    EXPECT_EQ(http->requestCount(QLatin1String(kPairsSend)), 2);
    EXPECT_EQ(button->text(), QStringLiteral("59S"));
}

TEST_F(QZPairsFactorVCTest, SendPressedTwiceBeforeTheAnswerGoesOutTwice)
{
    makePane(false);
    pane->gainAuthCode();
    // Only a running countdown holds a send back, and it starts with the answer. Until then a
    // second press goes out as a request of its own.
    pane->sendAuthCodeAction();
    ASSERT_TRUE(waitForRequests(kPairsSend, 2));
    ASSERT_TRUE(waitFor([&] { return pane->isClick(); }));
}

TEST_F(QZPairsFactorVCTest, ClosedPaneStopsItsCountdown)
{
    QZVirtualTimeScope time;
    makePane(false);
    sendAndWait();
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 1);
    pane.reset();
    // Destroying the pane must take its timer along.
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
    // Runs past a whole countdown, so a timer left behind would fire on the destroyed pane.
    time.advance(60000);
}

TEST_F(QZPairsFactorVCTest, TradeModesSendTheirTypeAndBindOnlyForTheDeviceWay)
{
    struct Case
    {
        bool setPairs;
        const char *verifyType;
        const char *tradeVerifyType;
        const char *type;
        bool binds;
    };
    // Trade verify type 1 sends SMS type 17 and 2 sends 16, while setting pairs sends 20. Only
    // verify type 0, the device way, binds: the third row expects one bind request and the others
    // none.
    for (const Case &c : {Case{false, "1", "1", "17", false}, Case{false, "1", "2", "16", false},
                          Case{false, "0", "1", "17", true}, Case{true, "", "1", "20", false}}) {
        SCOPED_TRACE(std::string(c.type) + c.verifyType + c.tradeVerifyType);
        UserModel::currentUser()->setTradeVerifyType(QLatin1String(c.tradeVerifyType));
        recorder.tokens.clear();
        // Records and tokens are cleared for each row, so the counts below belong to that row
        // alone.
        http->clearRecords();
        // Built by hand instead of through makePane, so that the mode and verify type are in place
        // before loadView builds the pane.
        pane.reset(QZPairsFactorVC::pairsFactorInitWithTradeLogin(true));
        pane->setCountryCode(QStringLiteral("0086"));
        pane->setIsSetPairs(c.setPairs);
        pane->setVerifyType(QLatin1String(c.verifyType));
        pane->setDelegate(&recorder);
        pane->loadView();
        EXPECT_EQ(child<QLabel>("tradeTit")->text(),
                  QStringLiteral("动态验证码已发送至号码为138****0003的手机"));
        sendAndWait();
        EXPECT_EQ(sentField(kPairsSend, "type"), QLatin1String(c.type));

        QTest::keyClicks(child<QLineEdit>("tradeCodeBtn"), pendingCode(QLatin1String(c.type)));
        QTest::mouseClick(child<QPushButton>("tradeFixBtn"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !recorder.tokens.isEmpty(); }));
        // The code is used with the type it was sent with.
        EXPECT_EQ(sentField(kPairsUse, "type"), QLatin1String(c.type));
        EXPECT_EQ(http->requestCount(QLatin1String(kPairsBind)), c.binds ? 1 : 0);
        EXPECT_TRUE(child<QLineEdit>("tradeCodeBtn")->text().isEmpty());
        // The device way has just added this computer to the member. A copy with no devices
        // replaces the stored member, so the next row starts unbound.
        members->updateMember([&] {
            SandboxMember member = *members->member(QLatin1String(kNewcomer));
            member.devices.clear();
            return member;
        }());
    }
}

TEST_F(QZPairsFactorVCTest, FailedBindInTheDeviceWayReportsNothing)
{
    codes->setRefusesBinding(true);
    UserModel::currentUser()->setTradeVerifyType(QStringLiteral("1"));
    pane.reset(QZPairsFactorVC::pairsFactorInitWithTradeLogin(true));
    pane->setCountryCode(QStringLiteral("0086"));
    // Verify type 0 makes this trade pane bind, which the sandbox has been told to refuse.
    pane->setVerifyType(QStringLiteral("0"));
    pane->setDelegate(&recorder);
    pane->loadView();
    sendAndWait();
    child<QLineEdit>("tradeCodeBtn")->setText(pendingCode(QStringLiteral("17")));
    pane->loginAction();
    ASSERT_TRUE(waitForRequests(kPairsBind, 1));
    ASSERT_TRUE(waitFor([&] { return !child<QLabel>("errorTxt")->isHidden(); }));
    // The code was accepted, but the token is held back because the binding failed.
    EXPECT_TRUE(recorder.tokens.isEmpty());
}

TEST_F(QZPairsFactorVCTest, CancelsTellTheDelegateOnlyWhenItAnswers)
{
    makePane(true);
    child<QLineEdit>("tradeCodeBtn")->setText(QStringLiteral("1234"));
    QTest::mouseClick(child<QPushButton>("tradeCancelBtn"), Qt::LeftButton);
    EXPECT_EQ(recorder.cancels, 1);
    EXPECT_TRUE(child<QLineEdit>("tradeCodeBtn")->text().isEmpty());

    makePane(false);
    child<QLineEdit>("loginAuthCode")->setText(QStringLiteral("1234"));
    // This cancel tells the delegate but leaves the typed code, while loginCancelAction and the
    // trade button also clear it.
    pane->cancelActionBtn();
    EXPECT_EQ(recorder.cancels, 2);
    EXPECT_EQ(child<QLineEdit>("loginAuthCode")->text(), QStringLiteral("1234"));
    pane->loginCancelAction();
    EXPECT_EQ(recorder.cancels, 3);
    EXPECT_TRUE(child<QLineEdit>("loginAuthCode")->text().isEmpty());

    // From here the recorder answers only the success call. Neither cancel is counted then, and
    // the typed code stays.
    recorder.implemented = PairsFactorRecorder::kLoginSuccess;
    child<QLineEdit>("loginAuthCode")->setText(QStringLiteral("1234"));
    pane->loginCancelAction();
    pane->cancelActionBtn();
    EXPECT_EQ(recorder.cancels, 3);
    EXPECT_EQ(child<QLineEdit>("loginAuthCode")->text(), QStringLiteral("1234"));
}

TEST_F(QZPairsFactorVCTest, HongKongNumberIsMaskedByItsOwnRule)
{
    // The number in the title comes from the stock account here. With code 0852 its eight digits
    // show two at each end, 91 and 67, instead of the mainland three and four.
    UserModel::currentUser()->setStockAccount(QStringLiteral("91234567"));
    makePane(false, QStringLiteral("0852"));
    EXPECT_TRUE(pane->model().isHKPhone());
    EXPECT_EQ(child<QLabel>("loginTit")->text(),
              QStringLiteral("首次登录该台设备,需要通过手机号码91****67的验证,是否发送验证码?"));
}

} // namespace
