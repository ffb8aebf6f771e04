// The member's alert list: rows, texts, selection, batch actions and inline
// edit, on scripted platform answers in virtual time.

#include "alerts/QZStockMyWarningLogic.h"

#include "platform/QZVirtualTime.h"
#include "protocol/Request.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/alerts/QZAlertsTestAnswers.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

namespace {

using List = qz::StockMyWarningLogic;

// Builds one alert as the server would list it. The name is fixed because most callers look only
// at ids, kinds, values and status; the stock column test sets its own.
StockRemindVo myWarningVo(const char *id, const char *code, int kind, const char *value, int status,
                          const char *dataType = "10000", const char *exchange = "")
{
    StockRemindVo vo;
    vo.set_id(id);
    vo.set_stockcode(code);
    vo.set_stockname("名");
    vo.set_remindtype(kind);
    vo.set_remindvalue(value);
    vo.set_status(status);
    vo.set_datatype(dataType);
    vo.set_exchangetype(exchange);
    return vo;
}

// Runs the list logic against a fake connected manager. Tests act on the list, read what it sent
// by message type, and answer by the request's position among those of that type, counted from 0
// over the whole test.
class QZStockMyWarningLogicTest : public ::testing::Test
{
protected:
    void SetUp() override { list.setSocketManager(sockets.get()); }
    QList<std::shared_ptr<const PBRequest>> sent(int type) const { return qzAlertsSent(*sockets, type); }
    // The size check matters because qzAlertsAnswer silently ignores an index past the end. A
    // failed ASSERT leaves only this helper; the test itself runs on.
    void answer(int type, int i, qint32 code, const google::protobuf::Message &payload)
    {
        ASSERT_LT(i, sent(type).size());
        qzAlertsAnswer(*sockets, type, i, code, payload);
    }
    // Has no size check of its own: answering a request that was not sent does nothing, and the
    // expectations after it have to catch that.
    void answerBool(int type, int i, qint32 code, bool success) { qzAlertsAnswerBool(*sockets, type, i, code, success); }
    // Replaces the rows through the real path, a request and its answer, and can be called again
    // within a test.
    void load(const QList<StockRemindVo> &vos)
    {
        list.requestMyWarningList();
        StockRemindListResponse r;
        for (const StockRemindVo &vo : vos)
            *r.add_data() = vo;
        // Answers the newest list request, as alert notices and failed changes may have caused
        // earlier ones.
        answer(StockRemindListRequestMsgType, int(sent(StockRemindListRequestMsgType).size()) - 1, 0, r);
    }
    // Needs at least one modify request already sent, since last() on an empty list is invalid. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    StockRemindModifyRequest lastModify() const
    {
        StockRemindModifyRequest m;
        EXPECT_TRUE(sent(StockRemindModifyRequestMsgType).last()->payload().UnpackTo(&m));
        return m;
    }

    // Members are destroyed in reverse order, so the list goes before the manager it was given as
    // a raw pointer, and virtual time outlasts both.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    List list;
};

TEST(QZStockMyWarningTextsTest, FactorTextsPerKindAndTheUnitFromTheDataType)
{
    // The value is 12 throughout, so the texts differ only by kind and unit. With a data type
    // given, that sets the unit; with none, the exchange letter K or P does, and with neither it
    // is 人民币. Kind 5 leaves the value out, and the unknown kind 9 gives an empty text.
    const struct
    {
        int kind;
        const char *dataType;
        const char *exchange;
        const char *text;
    } cases[] = {
        {1, "10000", "10000", "股价上涨到12港币"},
        {1, "10001", "", "股价上涨到12点"},
        {2, "20000", "20000", "股价下跌到12美元"},
        {2, "30000", "", "股价下跌到12人民币"},
        {1, "10009", "", "股价上涨到12点"},
        {1, "", "K", "股价上涨到12港币"},
        {1, "", "P", "股价上涨到12美元"},
        {1, "", "", "股价上涨到12人民币"},
        {3, "10000", "", "日涨幅超12%"},
        {4, "10000", "", "日跌幅超12%"},
        {5, "10000", "", "公告提醒"},
        {6, "10000", "", "5分钟涨幅超12%"},
        {7, "10000", "", "5分钟跌幅超12%"},
        {8, "10000", "", "换手率超12%"},
        {9, "10000", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(List::factorText(myWarningVo("1", "X", c.kind, "12", 1, c.dataType, c.exchange)),
                  QString::fromUtf8(c.text))
            << c.kind << c.dataType << c.exchange;
    EXPECT_EQ(List::statusText(myWarningVo("1", "X", 1, "1", 1)), "运行中");
    EXPECT_EQ(List::statusText(myWarningVo("1", "X", 1, "1", 0)), "已关闭");
}

// Two alerts on the same stock stay two rows, and a later empty answer clears the list instead of
// leaving the old rows.
TEST_F(QZStockMyWarningLogicTest, EachAlertIsARowInAnswerOrder)
{
    load({myWarningVo("1", "00700.HK", 1, "400", 1), myWarningVo("2", "00700.HK", 3, "5", 1),
          myWarningVo("3", "AAPL", 2, "100", 0, "20000")});
    ASSERT_EQ(list.rows().size(), 3);
    EXPECT_EQ(list.rows().at(0).vo.id(), "1");
    EXPECT_EQ(list.rows().at(1).vo.id(), "2");
    EXPECT_EQ(list.rows().at(0).cellHeight, 28.0);
    load({});
    EXPECT_TRUE(list.rows().isEmpty());
}

TEST_F(QZStockMyWarningLogicTest, BatchTitleFollowsTheSelection)
{
    // Row 0 is running, rows 1 and 2 are closed. The title offers to start only when every
    // selected row is closed: {1, 2} gives 启动预警, while {0, 1, 2} still holds a running row and
    // gives 关闭预警.
    load({myWarningVo("1", "A", 1, "1", 1), myWarningVo("2", "B", 1, "1", 0), myWarningVo("3", "C", 1, "1", 0)});
    const struct
    {
        QList<int> selected;
        bool enabled;
        const char *title;
    } cases[] = {{{}, false, "关闭预警"}, {{0}, true, "关闭预警"}, {{1, 2}, true, "启动预警"},
                 {{0, 1, 2}, true, "关闭预警"}};
    for (const auto &c : cases) {
        // Every row is set either way, so nothing stays selected from the case before.
        for (int i = 0; i < 3; ++i)
            list.setRowSelected(i, c.selected.contains(i));
        EXPECT_EQ(list.batchEnabled(), c.enabled);
        EXPECT_EQ(list.batchTitle(), QString::fromUtf8(c.title));
    }
    list.selectAll(true);
    EXPECT_EQ(list.batchTitle(), "关闭预警");
    load({});
    list.selectAll(true);
    EXPECT_TRUE(list.batchEnabled()) << "an empty list counts as not all closed";
    EXPECT_EQ(list.batchTitle(), "关闭预警");
    // With no rows behind the enabled header, neither action may send a request with an empty id
    // list.
    list.batchSwitch();
    list.batchDelete();
    EXPECT_TRUE(sent(StockRemindModifyRequestMsgType).isEmpty());
    EXPECT_TRUE(sent(StockRemindDeleteRequestMsgType).isEmpty());
    EXPECT_FALSE(list.batchEnabled()) << "the header is reset";
}

// The selection mixes running and closed rows, so the batch closes: row 12 is sent with status 0
// too, although it is closed already.
TEST_F(QZStockMyWarningLogicTest, BatchSwitchSendsOneModifyWithEverySelectedId)
{
    load({myWarningVo("11", "A", 1, "1", 1), myWarningVo("12", "B", 2, "2", 0), myWarningVo("13", "C", 3, "3", 1)});
    list.setRowSelected(0, true);
    list.setRowSelected(1, true);
    list.setRowSelected(2, true);
    list.batchSwitch();
    ASSERT_EQ(sent(StockRemindModifyRequestMsgType).size(), 1);
    const StockRemindModifyRequest m = lastModify();
    ASSERT_EQ(m.param_size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.param(i).remindid(), std::to_string(11 + i));
        EXPECT_EQ(m.param(i).status(), "0");
    }
    // A modify carries the alert's value along with its status, so a switch has to send the stored
    // value again.
    EXPECT_EQ(m.param(1).remindvalue(), "2");
    // The row changes before any answer comes, which is why a failed modify later has to fetch the
    // server's rows.
    EXPECT_EQ(list.rows().at(0).vo.status(), 0) << "shown at once";
    EXPECT_FALSE(list.batchEnabled());

    // All rows are closed by now, so selecting row 12 alone turns the same action into a start,
    // sent with status 1.
    list.setRowSelected(1, true);
    EXPECT_EQ(list.batchTitle(), "启动预警");
    list.batchSwitch();
    ASSERT_EQ(sent(StockRemindModifyRequestMsgType).size(), 2);
    EXPECT_EQ(lastModify().param_size(), 1);
    EXPECT_EQ(lastModify().param(0).remindid(), "12");
    EXPECT_EQ(lastModify().param(0).status(), "1");
}

// Goes through four outcomes of a modify in turn: refused by code, success false, no answer, and
// success. Each one leads to exactly one more list request, so the expected count climbs from
// before + 1 to before + 4.
TEST_F(QZStockMyWarningLogicTest, ARefusedOrUnansweredModifyBringsTheServerRowsBack)
{
    load({myWarningVo("11", "A", 1, "1", 1)});
    const auto refetches = [this] { return sent(StockRemindListRequestMsgType).size(); };
    const qsizetype before = refetches();
    list.setRowSelected(0, true);
    list.batchSwitch();
    answerBool(StockRemindModifyRequestMsgType, 0, 30001, false);
    EXPECT_EQ(refetches(), before + 1) << "refused";
    // The server still has the alert running. Its answer has to undo the 0 that the list showed
    // ahead of time.
    StockRemindListResponse server;
    *server.add_data() = myWarningVo("11", "A", 1, "1", 1);
    answer(StockRemindListRequestMsgType, int(refetches()) - 1, 0, server);
    EXPECT_EQ(list.rows().at(0).vo.status(), 1);

    list.setRowSelected(0, true);
    list.batchSwitch();
    answerBool(StockRemindModifyRequestMsgType, 1, 0, false);
    EXPECT_EQ(refetches(), before + 2) << "success false";

    list.setRowSelected(0, true);
    list.batchSwitch();
    // One millisecond past the request timeout, in virtual time, so the test does not wait. Modify
    // number 2 stays unanswered.
    time.advance(qz::Request::kDefaultTimeoutMs + 1);
    EXPECT_EQ(refetches(), before + 3) << "no answer";

    list.setRowSelected(0, true);
    list.batchSwitch();
    // Index 3, not 2: the modify that timed out still counts among those sent.
    answerBool(StockRemindModifyRequestMsgType, 3, 0, true);
    EXPECT_EQ(refetches(), before + 4) << "success posts the alert notice, which refetches";
}

// Rows are removed when the answer comes, and by then their positions may have moved. The first
// delete covers ids 1 and 2, the second id 4, which was at row 3 when it was sent.
TEST_F(QZStockMyWarningLogicTest, TwoDeletesInFlightEachRemoveTheirOwnRows)
{
    load({myWarningVo("1", "A", 1, "1", 1), myWarningVo("2", "B", 1, "1", 1), myWarningVo("3", "C", 1, "1", 1),
          myWarningVo("4", "D", 1, "1", 1)});
    list.setRowSelected(0, true);
    list.setRowSelected(1, true);
    list.batchDelete();
    list.deleteRow(3);
    ASSERT_EQ(sent(StockRemindDeleteRequestMsgType).size(), 2);
    StockRemindDelRequest first;
    ASSERT_TRUE(sent(StockRemindDeleteRequestMsgType).at(0)->payload().UnpackTo(&first));
    ASSERT_EQ(first.remindids_size(), 2);
    // Rows hold their ids as strings, while the delete request carries them as numbers.
    EXPECT_EQ(first.remindids(0), 1);
    EXPECT_EQ(first.remindids(1), 2);
    answerBool(StockRemindDeleteRequestMsgType, 0, 0, true);
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows().at(0).vo.id(), "3");
    // Only two rows are left, with id 4 now at row 1. Removing by the old row number 3 would miss
    // it, so the delete has to go by id.
    answerBool(StockRemindDeleteRequestMsgType, 1, 0, true);
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.rows().at(0).vo.id(), "3");
}

TEST_F(QZStockMyWarningLogicTest, ARefusedDeleteKeepsTheRows)
{
    load({myWarningVo("1", "A", 1, "1", 1)});
    list.deleteRow(0);
    // Code 0 with success false: the code alone must not count as a deletion.
    answerBool(StockRemindDeleteRequestMsgType, 0, 0, false);
    EXPECT_EQ(list.rows().size(), 1);
}

// An edit keeps two things apart: editValue is the text as typed, and working is the alert that
// would be sent. A typed value reaches working only if it fits the kind and the last price.
TEST_F(QZStockMyWarningLogicTest, InlineEditOfPriceAlertsAgainstTheLastPrice)
{
    load({myWarningVo("1", "00700.HK", 1, "12", 1), myWarningVo("2", "00700.HK", 2, "9", 1)});
    QStringList wanted;
    QObject::connect(&list, &List::quoteWanted, [&wanted](const QString &code, const QString &) { wanted << code; });
    list.toggleEdit(0);
    list.toggleEdit(1);
    // Each opened editor asks for a quote, even when two rows share a stock.
    EXPECT_EQ(wanted, QStringList({"00700.HK", "00700.HK"}));
    EXPECT_EQ(list.rows().at(0).cellHeight, 56.0);
    // One price serves both rows, as it is matched by stock code. At 10.5, kind 1 needs a value
    // above it and kind 2 one below.
    list.setRowPrice(QStringLiteral("00700.HK"), QStringLiteral("10.5"));

    list.editTextChanged(0, QStringLiteral("10"));
    EXPECT_EQ(list.rows().at(0).working.remindvalue(), "12") << "kind 1 at or below the price keeps the old value";
    list.editTextChanged(0, QStringLiteral("11"));
    EXPECT_EQ(list.rows().at(0).working.remindvalue(), "11");
    list.editTextChanged(1, QStringLiteral("10"));
    EXPECT_EQ(list.rows().at(1).working.remindvalue(), "10");
    // The fallback is the stored 9, not the 10 accepted just before, so a refused entry does not
    // leave an earlier draft in place.
    list.editTextChanged(1, QStringLiteral("11"));
    EXPECT_EQ(list.rows().at(1).working.remindvalue(), "9") << "kind 2 above the price restores the stored value";
    // A half-typed number is not taken as a value, yet the text stays so that typing can go on.
    list.editTextChanged(1, QStringLiteral("1."));
    EXPECT_EQ(list.rows().at(1).working.remindvalue(), "9");
    EXPECT_EQ(list.rows().at(1).editValue, "1.");

    // Closing with the edit button keeps the text; Cancel drops the changes.
    list.toggleEdit(1);
    EXPECT_EQ(list.rows().at(1).editValue, "1.");
    list.editCancel(1);
    EXPECT_EQ(list.rows().at(1).editValue, "");

    // The switch and the 11 typed earlier go out together in one modify. Row 1 was cancelled and
    // must not be in it.
    list.editSwitch(0, false);
    list.editDone(0);
    ASSERT_EQ(sent(StockRemindModifyRequestMsgType).size(), 1);
    const StockRemindModifyRequest m = lastModify();
    ASSERT_EQ(m.param_size(), 1);
    EXPECT_EQ(m.param(0).remindid(), "1");
    EXPECT_EQ(m.param(0).remindvalue(), "11");
    EXPECT_EQ(m.param(0).status(), "0");
    EXPECT_FALSE(list.rows().at(0).isEdit);
    EXPECT_EQ(list.rows().at(0).cellHeight, 28.0);
}

// Editing alone falls back quietly, as the test above shows; pressing Done on such a value has to
// give the reason and keep the editor open.
TEST_F(QZStockMyWarningLogicTest, DoneWithARefusedValueSaysWhyAndSendsNothing)
{
    load({myWarningVo("1", "00700.HK", 1, "12", 1), myWarningVo("2", "00700.HK", 2, "9", 1),
          myWarningVo("3", "00700.HK", 3, "5", 1), myWarningVo("4", "00700.HK", 4, "5", 1)});
    for (int row = 0; row < 4; ++row)
        list.toggleEdit(row);
    list.setRowPrice(QStringLiteral("00700.HK"), QStringLiteral("10.5"));
    // Rows 0 to 3 are of kinds 1 to 4. Price kinds are checked against 10.5, and the bounds are
    // exclusive: a day rise of 0 and a day fall of 100 are both refused. Row 0 comes twice, so the
    // second reason has to replace the first.
    const struct
    {
        int row;
        const char *typed;
        const char *why;
    } cases[] = {
        {0, "abc", "请输入大于0的整数或小数"}, {0, "10", "输入值需要大于现价10.5"},
        {1, "11", "输入值需要小于现价10.5"},   {2, "0", "输入值需要大于0"},
        {3, "100", "输入值需要小于100"},
    };
    for (const auto &c : cases) {
        list.editTextChanged(c.row, QString::fromUtf8(c.typed));
        list.editDone(c.row);
        EXPECT_EQ(list.rows().at(c.row).refusal, QString::fromUtf8(c.why)) << c.typed;
        EXPECT_TRUE(list.rows().at(c.row).isEdit) << "the editor stays for a correction";
    }
    EXPECT_TRUE(sent(StockRemindModifyRequestMsgType).isEmpty());
    // A good value clears the reason and is sent.
    list.editTextChanged(0, QStringLiteral("13"));
    EXPECT_EQ(list.rows().at(0).refusal, QString());
    list.editDone(0);
    // A count of 1 also confirms that the five refused attempts sent nothing.
    ASSERT_EQ(sent(StockRemindModifyRequestMsgType).size(), 1);
    EXPECT_EQ(lastModify().param(0).remindvalue(), "13");
    EXPECT_FALSE(list.rows().at(0).isEdit);
}

// The code stands alone when the name is empty or merely repeats it.
TEST(QZStockMyWarningTextsTest, TheStockColumnNamesTheCodeOnce)
{
    StockRemindVo vo = myWarningVo("1", "00700.HK", 1, "1", 1);
    vo.set_stockname("腾讯控股");
    EXPECT_EQ(List::stockText(vo), QStringLiteral("00700.HK 腾讯控股"));
    vo.set_stockname("00700.HK");
    EXPECT_EQ(List::stockText(vo), QStringLiteral("00700.HK"));
    vo.set_stockname("");
    EXPECT_EQ(List::stockText(vo), QStringLiteral("00700.HK"));
}

// The notice is posted with no payload, so the list cannot patch a row and has to fetch everything
// again.
TEST_F(QZStockMyWarningLogicTest, AnAlertNoticeRefetchesTheList)
{
    load({myWarningVo("1", "A", 1, "1", 1)});
    list.toggleEdit(0);
    const qsizetype before = sent(StockRemindListRequestMsgType).size();
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QStringLiteral("KStockWarningPushNotification"));
    ASSERT_EQ(sent(StockRemindListRequestMsgType).size(), before + 1);
    StockRemindListResponse r;
    *r.add_data() = myWarningVo("1", "A", 1, "1", 1);
    // With before requests already sent, the new one sits at index before. Its answer builds new
    // rows, so an editor left open closes and its draft goes.
    answer(StockRemindListRequestMsgType, int(before), 0, r);
    EXPECT_FALSE(list.rows().at(0).isEdit) << "the rows are rebuilt";
}

} // namespace
