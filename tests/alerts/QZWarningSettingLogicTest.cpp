// The "提醒" page's state: notice choice with its disclosure, delivery
// switches and derivatives reminders, on scripted platform answers.

#include "alerts/QZWarningSettingLogic.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/common/QZPreferenceTestFixture.h"
#include "tests/alerts/QZAlertsTestAnswers.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Page = qz::WarningSettingLogic;

// Exercises the state behind the reminders page on its own, with each server request answered by
// the test. The notice choice, the delivery switches and the derivatives reminders share one
// pattern: the page shows a change at once, sends it, and falls back to the last accepted record
// when the notice or delivery change is refused. Most tests call settle() first, because that
// accepted record comes from the answers to appear(). Stored preferences come from the base
// fixture, which must be set up before the page is used.
class QZWarningSettingLogicTest : public QZPreferenceFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since signing in and the stored preferences rest on it.
        QZPreferenceFixture::SetUp();
        signIn(0, 0, QStringLiteral("13800000000"), QString(), QStringLiteral("80041"));
        page.setSocketManager(sockets.get());
    }
    QList<std::shared_ptr<const PBRequest>> sent(int type) const { return qzAlertsSent(*sockets, type); }
    void answerWith(int type, qint32 code, const google::protobuf::Message &payload, const char *message = "")
    {
        // An ASSERT in a helper leaves only the helper, not the test that called it, so a missing
        // request is reported here and the test runs on.
        ASSERT_FALSE(sent(type).isEmpty());
        qzAlertsAnswer(*sockets, type, -1, code, payload, message);
    }
    // Success takes both a code of 0 and a true flag, so a refusal can be scripted through either
    // one.
    void answerOk(int type, bool success, qint32 code = 0) { qzAlertsAnswerBool(*sockets, type, -1, code, success); }
    // appear() sends two questions, and both are answered here: the notice choice as given, and
    // the three delivery switches all on.
    void settle(int option)
    {
        page.appear();
        MemberNotifyAgreementResponse r;
        r.set_notifyoption(option);
        answerWith(MemberNotifyAgreementGetRequestMsgType, 0, r);
        StockRemindSettingResponse d;
        d.set_istooltip("1");
        d.set_issound("1");
        d.set_isappremind("1");
        answerWith(StockRemindSettingGetRequestMsgType, 0, d);
    }

    // The page is declared after the sockets so that it is destroyed before them.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    Page page;
};

TEST_F(QZWarningSettingLogicTest, TheServerChoiceShowsAndOtherValuesShowRadioThree)
{
    EXPECT_EQ(page.shownNotifyOption(), 3) << "before any answer";
    const struct
    {
        int server;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 3}, {7, 3}};
    // Each pass calls appear() again and must take over the new answer. Numbers with no radio of
    // their own, here 0 and 7, show as 3.
    for (const auto &c : cases) {
        settle(c.server);
        EXPECT_EQ(page.shownNotifyOption(), c.shown) << c.server;
    }
}

TEST_F(QZWarningSettingLogicTest, ChoiceOneWaitsForTheDisclosure)
{
    settle(3);
    QSignalSpy wanted(&page, &Page::disclosureWanted);
    // The radio moves at once, but nothing is sent until the disclosure is confirmed. Cancelling
    // therefore only has to restore the shown choice, and there is no request to take back.
    page.safeWarned(1);
    ASSERT_EQ(wanted.count(), 1);
    EXPECT_EQ(page.shownNotifyOption(), 1);
    page.disclosureCancelled();
    EXPECT_EQ(page.shownNotifyOption(), 3);
    EXPECT_TRUE(sent(MemberNotifyAgreementSetRequestMsgType).isEmpty());

    page.safeWarned(1);
    // Confirming sends the choice that opened the disclosure; the call itself carries no number.
    page.disclosureConfirmed();
    ASSERT_EQ(sent(MemberNotifyAgreementSetRequestMsgType).size(), 1);
    MemberNotifyAgreementSetRequest m;
    ASSERT_TRUE(sent(MemberNotifyAgreementSetRequestMsgType).last()->payload().UnpackTo(&m));
    EXPECT_EQ(m.notifyoption(), 1);
    EXPECT_EQ(m.ischinesesimplied(), 1);
    answerOk(MemberNotifyAgreementSetRequestMsgType, true);
    EXPECT_EQ(page.shownNotifyOption(), 1);

    // The settled choice again: nothing; radio 3 always sends.
    page.safeWarned(1);
    // The count stays at the two disclosures asked for earlier, as 1 is now the accepted choice
    // and picking it again changes nothing.
    EXPECT_EQ(wanted.count(), 2);
    EXPECT_EQ(sent(MemberNotifyAgreementSetRequestMsgType).size(), 1);
    page.safeWarned(3);
    page.safeWarned(3);
    // One request for choice 1 plus two for choice 3. Radio 3 needs no confirmation, and even its
    // repetition is sent.
    EXPECT_EQ(sent(MemberNotifyAgreementSetRequestMsgType).size(), 3);
}

TEST_F(QZWarningSettingLogicTest, ARefusedOrUnansweredNoticeChoiceRestoresTheRadio)
{
    settle(3);
    page.safeWarned(2);
    page.disclosureConfirmed();
    // Choice 2 was shown while the request was on its way, so the refusal has to bring back 3 from
    // the last accepted record.
    answerOk(MemberNotifyAgreementSetRequestMsgType, false, 30001);
    EXPECT_EQ(page.shownNotifyOption(), 3);
    page.safeWarned(2);
    page.disclosureConfirmed();
    // No answer at all must end the same way as a refusal, or the page would show a choice the
    // server never accepted.
    time.advance(qz::Request::kDefaultTimeoutMs + 1);
    EXPECT_EQ(page.shownNotifyOption(), 3);
}

TEST_F(QZWarningSettingLogicTest, DeliverySwitchesAreStoredOnlyOnSuccess)
{
    settle(3);
    // The three values are the alert window, the sound and the phone, in that order, and each is
    // sent as "1" or "0". Only the sound is off here, so a mix-up with a neighbour shows.
    page.setDelivery({true, false, true});
    StockRemindSettingSetRequest m;
    ASSERT_TRUE(sent(StockRemindSettingSetRequestMsgType).last()->payload().UnpackTo(&m));
    EXPECT_EQ(m.istooltip(), "1");
    EXPECT_EQ(m.issound(), "0");
    EXPECT_EQ(m.isappremind(), "1");
    // Checked before the answer: the preference must not hold the new value while the server can
    // still refuse it.
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey("QZSetterWarningTypeKey").toMap().value("sound") == "0");
    answerOk(StockRemindSettingSetRequestMsgType, true);
    const QVariantMap stored = QZPreferenceManager::getPreferenceValueByKey("QZSetterWarningTypeKey").toMap();
    EXPECT_EQ(stored, (QVariantMap{{"alertWindow", "1"}, {"sound", "0"}, {"phone", "1"}}));

    // This change is refused by the flag although the code is 0. The page returns to the record
    // accepted above, not to the all-on state that settle() gave.
    page.setDelivery({false, false, true});
    answerOk(StockRemindSettingSetRequestMsgType, false);
    EXPECT_EQ(page.delivery(), (Page::Delivery{true, false, true})) << "back to the accepted record";
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZSetterWarningTypeKey").toMap(), stored);
    // All three switches differ from the accepted record, so each one must be restored.
    page.setDelivery({false, true, false});
    answerOk(StockRemindSettingSetRequestMsgType, false, 40001);
    EXPECT_EQ(page.delivery(), (Page::Delivery{true, false, true}));
}

TEST_F(QZWarningSettingLogicTest, DerivativesTabAsksEachTimeAndARefusalAlerts)
{
    page.jumpTabView(0);
    page.jumpTabView(1);
    EXPECT_TRUE(sent(DerivativesRiskRemindGetRequestMsgType).isEmpty());
    page.jumpTabView(2);
    // The tab is already open, yet jumping to it asks the server again; what it shows is not kept
    // from the first visit.
    page.jumpTabView(2);
    EXPECT_EQ(sent(DerivativesRiskRemindGetRequestMsgType).size(), 2);
    DerivativesRiskRemindGetResponse got;
    auto *a = got.add_options();
    a->set_optiontype("1");
    // "Y" and "0" are used on purpose: the server's marks are read as loose truth values and not
    // only as "1".
    a->set_checked("Y");
    a->set_optionvalue("5");
    auto *b = got.add_options();
    b->set_optiontype("2");
    b->set_checked("0");
    b->set_optionvalue("7");
    // A frequency of "3" is read as not reminding once, and the same "3" must go back in the set
    // request below.
    got.set_remindfrequencytype("3");
    answerWith(DerivativesRiskRemindGetRequestMsgType, 0, got);
    EXPECT_TRUE(page.derivatives().spreadOn);
    EXPECT_EQ(page.derivatives().spreadPercent, "5");
    EXPECT_FALSE(page.derivatives().tradeDateOn);
    EXPECT_EQ(page.derivatives().tradeDate, "7");
    EXPECT_FALSE(page.derivatives().remindOnce);
    EXPECT_TRUE(page.remindRateEnabled());

    QSignalSpy alert(&page, &Page::failureAlert);
    // A copy is edited and handed back whole, so the parts left alone are sent again with their
    // old values.
    Page::Derivatives d = page.derivatives();
    d.spreadOn = false;
    page.setDerivatives(d);
    DerivativesRiskRemindSetRequest m;
    ASSERT_TRUE(sent(DerivativesRiskRemindSetRequestMsgType).last()->payload().UnpackTo(&m));
    ASSERT_EQ(m.options_size(), 2);
    EXPECT_EQ(m.options(0).optiontype(), "1");
    // Switches go out as "0" here although this one came in as "Y". The second option is off but
    // is still sent, with its value 7, so that it is not lost.
    EXPECT_EQ(m.options(0).checked(), "0");
    EXPECT_EQ(m.options(1).optionvalue(), "7");
    EXPECT_EQ(m.remindfrequencytype(), "3");
    // The frequency can be chosen only while at least one reminder is on. The spread was the only
    // one, so turning it off disables the choice before any answer arrives.
    EXPECT_FALSE(page.remindRateEnabled());
    answerOk(DerivativesRiskRemindSetRequestMsgType, false);
    ASSERT_EQ(alert.count(), 1);
    EXPECT_EQ(alert.at(0).at(0).toString(), "交易操作失败！");
    // The alert carries the code even when it is 0, since here the false flag alone made the
    // request fail.
    EXPECT_TRUE(alert.at(0).at(1).toString().startsWith("错误码:0,错误信息:"));
}

TEST_F(QZWarningSettingLogicTest, ReadsTrueAndTheDisclosureTexts)
{
    // A leading digit other than 0 is enough, so "9x" reads as true, and letters count in either
    // case. Empty text reads as false.
    for (const char *t : {"1", "9x", "y", "T", "true"})
        EXPECT_TRUE(Page::readsTrue(QString::fromLatin1(t))) << t;
    for (const char *t : {"", "0", "n", "false"})
        EXPECT_FALSE(Page::readsTrue(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(Page::disclosureText(1).contains("登入系统"));
    EXPECT_TRUE(Page::disclosureText(2).contains("执行交易"));
    // Radio 3 has no disclosure to show, which fits its being sent without one.
    EXPECT_TRUE(Page::disclosureText(3).isEmpty());
    Page::setNotesRemoveWithoutAsking(true);
    EXPECT_TRUE(Page::notesRemoveWithoutAsking());
}

} // namespace
