// The trade-request builder's trade login and password change against the
// sandbox's platform server.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/CommonTools.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/TradeViewDataRequest.h"

#include "TradingMessages.pb.h"

namespace {

// Writes each callback down as a line of text, in order of arrival, so that a test compares one
// list and sees missing, extra and swapped calls alike.
class LoginRecorder : public LoginDelegate
{
public:
    // The mask the builder is told about. A test clears a bit to play a delegate that lacks that
    // callback, although the override still exists here.
    unsigned implemented = kLoginWhetherOrNotSuccess | kModifyPassword | kLoginIsNotSuccess |
                           kIsOriginalPassword;
    QStringList calls;

    unsigned implementedCallbacks() const override { return implemented; }
    void loginWhetherOrNotSuccess(bool success) override
    {
        calls.append(success ? QStringLiteral("whether:YES") : QStringLiteral("whether:NO"));
    }
    void modifyPassword(quint32 status) override
    {
        calls.append(QStringLiteral("modify:%1").arg(status));
    }
    void loginIsNotSuccess(const PBResponse &response, const QString &message) override
    {
        calls.append(QStringLiteral("answer:%1:%2").arg(response.responsecode()).arg(message));
    }
    void isOriginalPassword() override { calls.append(QStringLiteral("original")); }
};

class TradeViewDataRequestTest : public QZTradeSandboxSession
{
protected:
    // Seals the clear password before passing it on, as the builder sends the password it is given
    // unchanged.
    void logIn(const QString &password, const QString &authType, const QString &authParam)
    {
        request.loginTradePbRequest(UserModel::currentUser()->stockAccount(),
                                    CommonTools::rsaEncryptWithPubKey(password),
                                    QStringLiteral("K"), authType, authParam);
    }

    // Declared before the builder that is given its address, so it is destroyed after it.
    LoginRecorder recorder;
    TradeViewDataRequest request;
};

TEST_F(TradeViewDataRequestTest, TradeLoginSendsItsFieldsUnchanged)
{
    request.setSockets(manager.get());
    request.setQzLoginDelegate(&recorder);
    // Plain marker texts instead of a real sealed password: the server may refuse them, since the
    // test looks at the sent fields and waits for whatever callback comes first.
    request.loginTradePbRequest(QStringLiteral("SB80000001"), QStringLiteral("sealed"),
                                QStringLiteral("K"), QStringLiteral("0"), QStringLiteral("dev"));
    ASSERT_TRUE(waitFor([&] { return !recorder.calls.isEmpty(); }));
    const StockLoginRequest sent = last<StockLoginRequest>(13);
    EXPECT_EQ(sent.account(), "SB80000001");
    EXPECT_EQ(sent.password(), "sealed");
    EXPECT_EQ(sent.exchangetype(), "K");
    EXPECT_EQ(sent.authtype(), "0");
    EXPECT_EQ(sent.authparam(), "dev");
}

TEST_F(TradeViewDataRequestTest, TradeLoginAnswersReachTheDelegateByTheirCode)
{
    struct Case
    {
        const char *name;
        const char *qzNo;
        qint32 fault;
        unsigned implemented;
        QStringList calls;
    };
    const unsigned all = LoginRecorder().implemented;
    // Leaves out one callback, which makes an initial password arrive as an ordinary refusal: an
    // answer with code 20026 and then whether:NO, instead of the single original.
    const unsigned noOriginal = all & ~LoginDelegate::kIsOriginalPassword;
    // The codes fall into groups. Success gives the answer and then whether:YES; 30017 and 30018
    // give the answer alone, as the login goes on with another step; 20029 gives the answer and
    // then whether:NO.
    const QList<Case> cases = {
        {"success", kFull, 0, all, {"answer:0:", "whether:YES"}},
        {"device unbound", kHongKong, 0, all, {"answer:30017:当前设备未绑定，请进行短信验证"}},
        {"second factor", kFull, 30018, all, {"answer:30018:要验证码"}},
        {"upgrading", kFull, 20029, all, {"answer:20029:要验证码", "whether:NO"}},
        {"initial password", kInitial, 0, all, {"original"}},
        {"initial password, not answered", kInitial, 0, noOriginal,
         {"answer:20026:您的交易密码为初始密码，请先修改", "whether:NO"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QLatin1String(c.qzNo));
        login->setLoginFault(c.fault, QStringLiteral("要验证码"));
        recorder.calls.clear();
        recorder.implemented = c.implemented;
        request.setSockets(manager.get());
        request.setQzLoginDelegate(&recorder);
        logIn(QStringLiteral("123456"), QStringLiteral("0"), QLatin1String(kDeviceId));
        // Waits for at least the expected number of calls, then settles, so that a surplus call
        // has time to arrive and spoil the exact comparison.
        ASSERT_TRUE(waitFor([&] { return recorder.calls.size() >= c.calls.size(); }));
        settle();
        EXPECT_EQ(recorder.calls, c.calls);
    }
}

TEST_F(TradeViewDataRequestTest, OnlyTheLatestTradeLoginIsAnswered)
{
    request.setSockets(manager.get());
    request.setQzLoginDelegate(&recorder);
    // The first login carries a different password from the second, so an answer to it that
    // slipped through would be recorded beside the expected pair.
    logIn(QStringLiteral("000000"), QStringLiteral("0"), QLatin1String(kDeviceId));
    logIn(QStringLiteral("123456"), QStringLiteral("0"), QLatin1String(kDeviceId));
    ASSERT_TRUE(waitFor([&] { return sent(13) == 2 && !recorder.calls.isEmpty(); }));
    settle();
    EXPECT_EQ(recorder.calls, (QStringList{"answer:0:", "whether:YES"}));

    // A cancelled login is answered to nobody.
    recorder.calls.clear();
    logIn(QStringLiteral("123456"), QStringLiteral("0"), QLatin1String(kDeviceId));
    EXPECT_TRUE(request.isTradeLoginPending());
    request.cancelTradeLogin();
    EXPECT_FALSE(request.isTradeLoginPending());
    // Cancelling does not call the request back: the server still receives it as the third login,
    // and it is the answer that finds nobody.
    ASSERT_TRUE(waitFor([&] { return sent(13) == 3; }));
    settle();
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(TradeViewDataRequestTest, PasswordChangeReportsZeroOrTheRefusingCode)
{
    request.setSockets(manager.get());
    request.setQzLoginDelegate(&recorder);
    // Clears the record first, so the value returned is the first callback of this change and not
    // one left from an earlier step.
    const auto change = [&](const char *oldPassword, const char *newPassword) {
        recorder.calls.clear();
        request.reqForStockChangePasswordInfo(
            CommonTools::rsaEncryptWithPubKey(QLatin1String(oldPassword)),
            CommonTools::rsaEncryptWithPubKey(QLatin1String(newPassword)));
        EXPECT_TRUE(waitFor([&] { return !recorder.calls.isEmpty(); }));
        return recorder.calls.value(0);
    };
    // No trade login has been made yet, so the change is refused for want of a session, even
    // though the old password is the one that works later.
    EXPECT_EQ(change("123456", "222222"),
              QStringLiteral("modify:%1").arg(SandboxTradeLogin::kSessionEndedCode));
    logIn(QStringLiteral("123456"), QStringLiteral("0"), QLatin1String(kDeviceId));
    ASSERT_TRUE(waitFor([&] { return recorder.calls.contains(QStringLiteral("whether:YES")); }));
    // Now the session exists and the old password is wrong, which gives a different code from the
    // one above.
    EXPECT_EQ(change("111111", "222222"),
              QStringLiteral("modify:%1").arg(SandboxTradeLogin::kWrongPasswordCode));
    EXPECT_EQ(change("123456", "222222"), QStringLiteral("modify:0"));
    const StockChangeTradePwdRequest sent = last<StockChangeTradePwdRequest>(16);
    // The sealed form of a one-letter text serves as a yardstick: under one key, the length of an
    // RSA block does not depend on a short text's length.
    EXPECT_EQ(CommonTools::rsaEncryptWithPubKey(QStringLiteral("x")).size(),
              QString::fromStdString(sent.newpwd()).size()); // sealed, not clear
    EXPECT_NE(sent.newpwd(), "222222");
}

TEST_F(TradeViewDataRequestTest, PasswordChangeThatCannotLeaveIsAFailure)
{
    QZSocketManager unconnected;
    request.setSockets(&unconnected);
    request.setQzLoginDelegate(&recorder);
    request.reqForStockChangePasswordInfo(QStringLiteral("a"), QStringLiteral("b"));
    // Checked without waiting: the failure is reported before the call returns, as no answer can
    // come over a manager that was never connected.
    EXPECT_EQ(recorder.calls,
              QStringList{QStringLiteral("modify:%1").arg(TradeViewDataRequest::kNotAnsweredStatus)});
}

} // namespace
