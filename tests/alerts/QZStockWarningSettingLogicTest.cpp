// The alert settings form: number test, row rules, and saving through 104
// on scripted platform answers in virtual time.

#include "alerts/QZStockWarningSettingLogic.h"

#include "platform/QZVirtualTime.h"
#include "protocol/Request.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/alerts/QZAlertsTestAnswers.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Form = qz::StockWarningSettingLogic;

// Drives the alert form as a page would: a row is ticked and typed into, save() turns the valid
// rows and the announcement into requests, and scripted answers then decide whether the form
// resets or stays. Each test starts from one stock with a present price of 10.5 and a previous
// close of 10, which are kept apart so that a rule using the wrong one shows. Requests are read
// back from the fake sockets by their order of sending. Time is virtual, so a time-out costs no
// waiting.
class QZStockWarningSettingLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setSocketManager(sockets.get());
        form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
        form.setQuote(10.5, 10);
    }
    // The list grows over a whole test and answered requests stay in it, so the second save of a
    // test is at index 1.
    QList<std::shared_ptr<const PBRequest>> sent() const { return qzAlertsSent(*sockets, StockRemindSetRequestMsgType); }
    // Unpacks the request at index i into a copy. The list is read with at(), so a test checks the
    // size first.
    StockRemindSetRequest sentSet(int i) const
    {
        StockRemindSetRequest m;
        EXPECT_TRUE(sent().at(i)->payload().UnpackTo(&m));
        return m;
    }
    // Any sent request can be answered by its index, so a test may answer the second one before
    // the first.
    void answerSet(int i, qint32 code, bool success, const char *message = "")
    {
        qzAlertsAnswerBool(*sockets, StockRemindSetRequestMsgType, i, code, success, message);
    }
    // The tick comes before the text because a row that is unticked and ticked again loses its
    // value.
    void tickAndType(int tag, const char *text)
    {
        form.toggle(tag, true);
        form.textChanged(tag, QString::fromUtf8(text));
    }

    // Members are destroyed in reverse order: the form goes first, while the sockets it was given
    // as a bare pointer still live, and the virtual time goes last.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    Form form;
};

// Only the shape of the text is tested here: digits, with at most one point that has digits on
// both sides. "1e3" fails although a plain conversion to double would read 1000. "0" passes and is
// left to the rules of the single rows.
TEST(QZStockWarningSettingNumberTest, TheNumberTestAsATable)
{
    const struct
    {
        const char *text;
        bool passes;
    } cases[] = {{"12.", false}, {".5", false}, {"1.2.3", false}, {"-1", false}, {"1e3", false},
                 {"", false},    {" 1", false}, {"0", true},      {"007", true}, {"12.50", true}};
    for (const auto &c : cases)
        EXPECT_EQ(Form::checkInputString(QString::fromLatin1(c.text)), c.passes) << c.text;
}

TEST_F(QZStockWarningSettingLogicTest, RowRulesAndDescriptions)
{
    const struct
    {
        // One form serves the whole table and is not reset between cases, so a valid entry must
        // also clear the error the case before it left in the same row.
        int tag;
        const char *typed;
        const char *description;
        bool error;
        // The value save() would send. A refused entry leaves it empty, while the typed text stays
        // in the field.
        const char *value;
    } cases[] = {
        {Form::kPriceUp, "12.", "请输入大于0的整数或小数", true, ""},
        {Form::kPriceUp, "10.5", "输入值需要大于现价", true, ""},
        {Form::kPriceUp, "11", "涨幅为10.00%", false, "11"},
        {Form::kPriceDown, "10.5", "输入值需要小于现价", true, ""},
        {Form::kPriceDown, "9", "跌幅为10.00%", false, "9"},
        {Form::kDayRise, "0", "输入值需要大于0", true, ""},
        {Form::kDayRise, "10", "股价大于11.000港币", false, "10"},
        {Form::kDayFall, "10", "股价小于9.000港币", false, "10"},
        // A price cannot fall by all of it: such an alert would never ring.
        {Form::kDayFall, "100", "输入值需要小于100", true, ""},
        {Form::kDayFall, "99.5", "股价小于0.050港币", false, "99.5"},
        {Form::kDayRise, "150", "股价大于25.000港币", false, "150"},
        {Form::kFiveMinRise, "0", "输入值需要大于0", true, ""},
        {Form::kFiveMinFall, "150", "输入值需要小于100", true, ""},
        {Form::kFiveMinRise, "150", "", false, "150"},
        {Form::kTurnOver, "3.5", "", false, "3.5"},
    };
    // The price rows compare with the present price but count the percentage from the previous
    // close: 11 is above 10.5 and gives (11 - 10) / 10 = 10.00%. Equality is refused, so 10.5
    // fails both ways. The day rows turn a percentage into a price from the close: a fall of 99.5
    // gives 10 * 0.005 = 0.050, and a rise may pass 100 where a fall may not.
    for (const auto &c : cases) {
        tickAndType(c.tag, c.typed);
        const Form::Row &row = form.row(c.tag);
        EXPECT_EQ(row.description, QString::fromUtf8(c.description)) << c.tag << c.typed;
        EXPECT_EQ(row.descriptionIsError, c.error) << c.tag << c.typed;
        EXPECT_EQ(row.remindValue, QString::fromUtf8(c.value)) << c.tag << c.typed;
        EXPECT_EQ(row.text, QString::fromUtf8(c.typed)) << "the field keeps what was typed";
    }
}

TEST_F(QZStockWarningSettingLogicTest, WithoutAPreviousCloseThePercentagesAreEmptyButThePriceTestHolds)
{
    // A previous close of 0 means there is none. Dividing by it must not reach the description,
    // yet 11 is still accepted as being above 10.5.
    form.setQuote(10.5, 0);
    tickAndType(Form::kPriceUp, "11");
    EXPECT_EQ(form.row(Form::kPriceUp).description, "");
    EXPECT_EQ(form.row(Form::kPriceUp).remindValue, "11");
    // The comparison needs only the present price, so 11 is refused as a lower limit even without
    // a close.
    tickAndType(Form::kPriceDown, "11");
    EXPECT_EQ(form.row(Form::kPriceDown).description, "输入值需要小于现价");
    tickAndType(Form::kDayFall, "5");
    EXPECT_EQ(form.row(Form::kDayFall).description, "") << "no price from a missing close";
    EXPECT_EQ(form.row(Form::kDayFall).remindValue, "5");
}

TEST_F(QZStockWarningSettingLogicTest, UnitsAndRowsFollowTheDataType)
{
    // Unit and turnover row are separate answers: 10002 and 10003 are both priced in Hong Kong
    // dollars, but only the first shows the row. The first digit alone does not settle the unit
    // either, since 20000 gives dollars and 20001 gives points.
    const struct
    {
        const char *dataType;
        const char *unit;
        bool turnOver;
    } cases[] = {{"10001", "点", false}, {"10009", "点", false}, {"20000", "美元", true},
                 {"30000", "人民币", true}, {"10002", "港币", true}, {"10003", "港币", false},
                 {"10006", "港币", false}, {"20001", "点", false}};
    for (const auto &c : cases) {
        // The code is built from the type so that every pass selects a different stock; selecting
        // the same one again would leave the form as it is.
        form.selectStock(QStringLiteral("X") + QString::fromLatin1(c.dataType), QString::fromLatin1(c.dataType));
        EXPECT_EQ(form.priceUnit(), QString::fromUtf8(c.unit)) << c.dataType;
        EXPECT_EQ(form.turnOverVisible(), c.turnOver) << c.dataType;
    }
    // Type 5 keeps the rows as they were.
    form.selectStock(QStringLiteral("A"), QStringLiteral("10001"));
    // Starting from 10001, which hides the turnover row, is what makes this telling: a type that
    // set the row itself to visible would turn it on here.
    form.selectStock(QStringLiteral("B"), QStringLiteral("10005"));
    EXPECT_FALSE(form.turnOverVisible());
}

TEST_F(QZStockWarningSettingLogicTest, OnlyTheAnnouncementSendsOneRequestWithFrequencyThree)
{
    // No row is ticked, so the announcement alone must be enough for save() to send.
    form.setNewsChecked(true);
    EXPECT_EQ(form.save(), Form::SaveOutcome::Sent);
    ASSERT_EQ(sent().size(), 1);
    const StockRemindSetRequest m = sentSet(0);
    EXPECT_EQ(m.remindfreq(), 3);
    // The announcement travels as a reminder of kind 5 with an empty value, in a request of its
    // own because its frequency of 3 differs from the 1 used for the rows.
    ASSERT_EQ(m.reminds_size(), 1);
    EXPECT_EQ(m.reminds(0).remindtype(), 5);
    EXPECT_EQ(m.reminds(0).status(), 1);
    EXPECT_EQ(m.reminds(0).remindvalue(), "");
}

TEST_F(QZStockWarningSettingLogicTest, ValidRowsGoInTheOrderOfKindsWithTheDataTypeCode)
{
    // The rows are filled as kinds 8, 1, 7 and 4, so a request that followed the order of typing
    // would fail the check for 1, 4, 7, 8.
    tickAndType(Form::kTurnOver, "2");
    tickAndType(Form::kPriceUp, "11");
    tickAndType(Form::kFiveMinFall, "1.5");
    tickAndType(Form::kDayFall, "3");
    int posts = 0;
    // Only an identity for the notify centre. It is removed again below, before it and the counter
    // that the callback holds by reference go out of scope.
    QObject observer;
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        &observer, [&posts](const QZNotification &) { ++posts; }, QStringLiteral("KStockWarningPushNotification"));
    QSignalSpy saved(&form, &Form::saved);
    EXPECT_EQ(form.save(), Form::SaveOutcome::Sent);
    ASSERT_EQ(sent().size(), 1);
    const StockRemindSetRequest m = sentSet(0);
    EXPECT_EQ(m.stockcode(), "00700.HK");
    EXPECT_EQ(m.exchangetype(), "10000");
    EXPECT_EQ(m.remindfreq(), 1);
    ASSERT_EQ(m.reminds_size(), 4);
    const int kinds[] = {1, 4, 7, 8};
    const char *values[] = {"11", "3", "1.5", "2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.reminds(i).remindtype(), kinds[i]);
        EXPECT_EQ(m.reminds(i).remindvalue(), values[i]);
        EXPECT_EQ(m.reminds(i).status(), 1);
    }
    // One accepted answer completes this save, as no announcement was ticked. It must give one
    // saved signal and one post, which tells listeners elsewhere that the alerts changed.
    answerSet(0, 0, true);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(posts, 1);
    QZSocketNotifyCenter::defaultCenter()->removeObserver(&observer);
    EXPECT_FALSE(form.row(Form::kPriceUp).checked) << "a successful save resets the form";
}

TEST_F(QZStockWarningSettingLogicTest, ATickedInvalidRowSendsNothingAndSaysSo)
{
    tickAndType(Form::kPriceUp, "11");
    form.toggle(Form::kDayRise, true); // ticked, nothing typed
    form.setNewsChecked(true);
    // Saving is all or nothing: the valid price row and the announcement are held back because of
    // one empty row, which gets its error text only now.
    EXPECT_EQ(form.save(), Form::SaveOutcome::InvalidRow);
    EXPECT_TRUE(sent().isEmpty()) << "not even the announcement";
    EXPECT_EQ(form.row(Form::kDayRise).description, "请输入大于0的整数或小数");
    EXPECT_TRUE(form.row(Form::kDayRise).descriptionIsError);
    EXPECT_TRUE(form.row(Form::kPriceUp).checked);

    // Typed, unticked and ticked again: the value is gone.
    form.toggle(Form::kDayRise, false);
    // With the day row unticked, the price row is the only one ticked and has no value. The
    // announcement is still on, so a save that merely skipped the empty row would return Sent.
    form.toggle(Form::kPriceUp, false);
    form.toggle(Form::kPriceUp, true);
    EXPECT_EQ(form.save(), Form::SaveOutcome::InvalidRow);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(QZStockWarningSettingLogicTest, OneOfTwoRequestsRefusedKeepsTheForm)
{
    tickAndType(Form::kPriceUp, "11");
    form.setNewsChecked(true);
    QSignalSpy saved(&form, &Form::saved);
    QSignalSpy failed(&form, &Form::saveFailed);
    ASSERT_EQ(form.save(), Form::SaveOutcome::Sent);
    // The rows are request 0 and the announcement is request 1.
    ASSERT_EQ(sent().size(), 2);
    answerSet(1, 0, true); // the announcement first
    EXPECT_EQ(saved.count(), 0) << "one success alone does not close";
    // The outcome is settled by both answers together. The refusal gives a single failure with the
    // server's text, and the announcement stays ticked although its own request was accepted.
    answerSet(0, 30001, false, "预警数量已达上限");
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "预警数量已达上限");
    EXPECT_TRUE(form.row(Form::kPriceUp).checked);
    EXPECT_EQ(form.row(Form::kPriceUp).remindValue, "11");
    EXPECT_TRUE(form.newsChecked());
}

// The member reads the server's text, or a fixed one: a save without an
// answer once showed the log's "no answer".
TEST_F(QZStockWarningSettingLogicTest, SuccessFalseAndTimeOutAreFailuresToo)
{
    QSignalSpy failed(&form, &Form::saveFailed);
    tickAndType(Form::kPriceUp, "11");
    ASSERT_EQ(form.save(), Form::SaveOutcome::Sent);
    // Code 0 is not enough for success: the flag in the payload must be true as well. Without a
    // server text the fixed one is shown.
    answerSet(0, 0, false);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "预警设置失败");
    // A failed save leaves the row and its value in place, so the same form can be sent again
    // without typing.
    ASSERT_EQ(form.save(), Form::SaveOutcome::Sent);
    answerSet(1, 30002, false);
    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed.at(1).at(0).toString(), "预警设置失败") << "a refusal without a text";
    ASSERT_EQ(form.save(), Form::SaveOutcome::Sent);
    // One millisecond past the limit makes the request expire, and this case has its own text.
    time.advance(qz::Request::kDefaultTimeoutMs + 1);
    ASSERT_EQ(failed.count(), 3);
    EXPECT_EQ(failed.at(2).at(0).toString(), "服务器未响应");
    EXPECT_TRUE(form.row(Form::kPriceUp).checked);
}

TEST_F(QZStockWarningSettingLogicTest, NothingTickedSendsNothingAndANewStockResets)
{
    EXPECT_EQ(form.save(), Form::SaveOutcome::NothingTicked);
    tickAndType(Form::kPriceUp, "11");
    // The form compares the stock with the one it holds: selecting the same one again must not
    // wipe what the member is typing.
    form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    EXPECT_TRUE(form.row(Form::kPriceUp).checked) << "the same stock keeps the form";
    form.selectStock(QStringLiteral("AAPL"), QStringLiteral("20000"));
    EXPECT_FALSE(form.row(Form::kPriceUp).checked);
    EXPECT_EQ(form.row(Form::kPriceUp).remindValue, "");
    EXPECT_EQ(form.save(), Form::SaveOutcome::NothingTicked);
    EXPECT_TRUE(sent().isEmpty());
}

} // namespace
