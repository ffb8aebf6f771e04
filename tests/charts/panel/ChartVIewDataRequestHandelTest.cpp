// The chart request handler against the sandbox: which request each chart
// type, data type and drawing asks, what is never sent, and that each handler
// gets only the latest answer of a channel, with what that request asked.

#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/ChartViewDataRequestHandelDelegate.h"

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"

#include "protocol/Request.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxTimeShare.h"
#include "session/config/QZClientConfig.h"
#include "session/http/RequestErrorDataModel.h"
#include "tests/support/BrokerServerListSource.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <google/protobuf/any.pb.h>

#include <gtest/gtest.h>

#include <vector>

namespace chart_requests {

using Context = qz::ChartDataRequestContext;

// One delegate call: which, with what context and how many rows (-1 for an
// answer that did not read).
struct Call
{
    // The short name given by the recorder below, not the name of the delegate method. The tests
    // compare against these names.
    QString method;
    Context context;
    // Calls without rows leave 0 here, and the "vol" call stores its forVol number instead, so
    // read this together with the method name.
    int rows = 0;
    QVariantMap record;
    // Holds the error text, the issued share total or, for "vol", the type URL of the payload,
    // depending on the method.
    QString text;
};

// Stands in for the chart screen and appends one entry per callback in order of arrival, so a test
// can check how many answers came as well as what they held. It never clears itself: a test that
// wants a fresh count empties the list first.
struct RecordingDelegate : ChartViewDataRequestHandelDelegate
{
    std::vector<Call> calls;
    // Full copy of the last readable K-line answer, kept for the test that parses the bars. An
    // unreadable answer leaves the former copy in place, so check the recorded rows before
    // trusting it.
    HqHistoryQueryKlineResponse lastKline;
    HqHistoryQueryMinuteResponse lastMinuteKline;

    void chartViewDataRequestHandlerRecallData(ChartVIewDataRequestHandel *, const QVariantMap &data) override
    {
        // The entry is filled by position: method, context, rows, record, text. A new field in the
        // middle of the struct would shift these values in the callbacks below.
        calls.push_back({"recallData", {}, 0, data, {}});
    }
    void chartViewDataRequestHandlerWithError(ChartVIewDataRequestHandel *, const QString &error) override
    {
        calls.push_back({"error", {}, 0, {}, error});
    }
    void chartViewDataRequestHandlerDidLoadedVolChartDatas(ChartVIewDataRequestHandel *, const QVariant &data) override
    {
        calls.push_back({"volChartDatas", {}, 0, data.toMap(), {}});
    }

    template <class Answer>
    static int rowsOf(const Answer *a)
    {
        // A null pointer means the payload did not read. Giving it -1 keeps it apart from a
        // readable answer with no rows, which is 0.
        return a ? a->data_size() : -1;
    }
    void chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel *, const QString &totShr,
                                               const Context &c) override
    {
        calls.push_back({"flowStockIssue", c, 0, {}, totShr});
    }
    void chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *, const QVariantMap &info,
                                                 const Context &c) override
    {
        calls.push_back({"stockInfo", c, 0, info, {}});
    }
    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel *, const HqMinuteLineDataResponse *a,
                                               const Context &c) override
    {
        calls.push_back({"fsChart", c, rowsOf(a), {}, {}});
    }
    void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel *, const HqFiveDayDataResponse *a,
                                               const Context &c) override
    {
        calls.push_back({"fiveDay", c, rowsOf(a), {}, {}});
    }
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel *, const HqHistoryQueryKlineResponse *a,
                                             const Context &c) override
    {
        calls.push_back({"kline", c, rowsOf(a), {}, {}});
        if (a)
            lastKline = *a;
    }
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel *, const HqHistoryQueryMinuteResponse *a,
                                             const Context &c) override
    {
        calls.push_back({"minKline", c, rowsOf(a), {}, {}});
        if (a)
            lastMinuteKline = *a;
    }
    void chartDataHandlerReceiveVolData(ChartVIewDataRequestHandel *, const google::protobuf::Any &data, int forVol,
                                        const Context &c) override
    {
        // The payload stays packed. Its type URL is enough to tell which message came, and forVol
        // goes into the rows slot.
        calls.push_back({"vol", c, forVol, {}, QString::fromStdString(data.type_url())});
    }
};

// Joins one handler, its recorder and a screen object to the sandbox's quote session. The usual
// course of a test is to clear the records, ask through the handler, wait for a callback or
// settle, then compare the server's record of requests with the recorded calls.
class ChartVIewDataRequestHandelTest : public TimeChartSandboxFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below already use its sandbox and its quote
        // session.
        TimeChartSandboxFixture::SetUp();
        // The configuration is one shared object for the whole process, so the old list is kept
        // here and put back in TearDown. Without that, later tests would see the sandbox code as a
        // grey market stock.
        m_savedPreIpo = QZClientConfig::shareClientConfig()->preIpoList();
        // Membership of this list is what turns chart type 0 into request 10044 for this code,
        // where other codes send 67.
        QZClientConfig::shareClientConfig()->setPreIpoList(
            {QLatin1String(SandboxTimeShare::kGreyMarketCode)});
        handler.setSockets(quotes.manager());
        // Drops whatever the session set-up sent, so that the counts in the tests start from
        // nothing.
        sandbox.broker.clearRecords();
    }
    void TearDown() override
    {
        QZClientConfig::shareClientConfig()->setPreIpoList(m_savedPreIpo);
        TimeChartSandboxFixture::TearDown();
    }

    // The quote server's requests so far, numbers only.
    std::vector<int> quoteRequests() const
    {
        std::vector<int> numbers;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote))
            numbers.push_back(r.requestMsgType);
        return numbers;
    }
    // Reads the newest quote request as the given message type. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value. With no request, or one of another type,
    // the test is marked failed and the caller goes on with a message that was not filled.
    template <class Message>
    Message lastQuoteRequest() const
    {
        Message message;
        const QList<SandboxRequestRecord> all = sandbox.broker.requests(SandboxChannel::Quote);
        EXPECT_FALSE(all.isEmpty());
        if (!all.isEmpty()) {
            EXPECT_TRUE(all.last().envelope->payload().UnpackTo(&message));
        }
        return message;
    }
    // Returns as soon as n calls are there, so it cannot show that no more will come. Tests that
    // need an exact count settle afterwards and then check the size.
    bool waitForCalls(const RecordingDelegate &d, size_t n)
    {
        return qz::test::SandboxQuoteSession::waitFor([&] { return d.calls.size() >= n; });
    }
    // Lets every answer in flight arrive.
    void settle()
    {
        // Sends a request of its own behind those already under way and waits until that one is
        // answered. It goes on record like the others, so after settling, a quote record of size 1
        // means that the handler sent nothing, and tests comparing numbers first remove the last
        // entry.
        HqRealTimeQueryMinuteTimeRequest ping;
        bool done = false;
        qz::Request::Options options;
        options.sockets = quotes.manager();
        // A refusal or failure ends the wait as well as an answer does, since the content of the
        // reply is of no interest.
        options.onFailure = [&](const qz::RequestFailure &) { done = true; };
        // Goes out under the fixture's owner instead of through the handler, so the delegate hears
        // nothing of it and no handler channel is replaced.
        qz::Request::send<google::protobuf::Empty>(
            &owner, qz::Request::Connection::Quote, HqRealTimeQueryMinuteTimeRequestMsgType, &ping,
            [&](const google::protobuf::Empty &) { done = true; }, options);
        qz::test::SandboxQuoteSession::waitFor([&] { return done; });
    }

    RecordingDelegate delegate;
    QObject screen;
    // Declared after the delegate and the screen because it points to both. Members are destroyed
    // in reverse order, so the handler goes before the objects it uses.
    ChartVIewDataRequestHandel handler{&delegate, [this] { return &screen; }};

private:
    QStringList m_savedPreIpo;
};

TEST_F(ChartVIewDataRequestHandelTest, EachChartTypeAsksItsRequestAndGetsItsAnswerWithItsContext)
{
    struct Case
    {
        const char *code;
        const char *dataType;
        int chartType;
        int request;
        const char *method;
    };
    // The chart type picks the request and the market does not: types 2, 3 and 4 send 34 for three
    // different markets, and types 5, 7 and 10 send 10002. Type 0 is the exception, where the grey
    // market code changes 67 into 10044.
    const Case cases[] = {
        {"00700.HK", "10000", 0, 67, "fsChart"},
        {SandboxTimeShare::kGreyMarketCode, "10000", 0, 10044, "fsChart"},
        {"00700.HK", "10000", 1, 68, "fiveDay"},
        {"00700.HK", "10000", 2, 34, "kline"},
        {"600519.SH", "30000", 3, 34, "kline"},
        {"AAPL", "20000", 4, 34, "kline"},
        {"00700.HK", "10000", 5, 10002, "minKline"},
        {"00700.HK", "10000", 7, 10002, "minKline"},
        {"00700.HK", "10000", 10, 10002, "minKline"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " chart type " << c.chartType);
        // Records and calls are both emptied per row. Otherwise the wait below would be met at
        // once by the call of the row before.
        sandbox.broker.clearRecords();
        delegate.calls.clear();
        handler.reqForChartData(QString::fromLatin1(c.code), c.chartType, 1, 0, 40, QString::fromLatin1(c.dataType));
        ASSERT_TRUE(waitForCalls(delegate, 1));
        // Comparing the whole list, not just the last number, also shows that no second request
        // went out with it.
        EXPECT_EQ(quoteRequests(), std::vector<int>{c.request});
        const Call &call = delegate.calls.front();
        EXPECT_EQ(call.method, QString::fromLatin1(c.method));
        // The grey market trades in the evening only: its answer may hold no minutes yet.
        EXPECT_GE(call.rows, c.request == 10044 ? 0 : 1);
        // The context must repeat what was asked, since it is how the receiver knows which
        // security, adjustment and page an answer belongs to.
        EXPECT_EQ(call.context.securityCode, QString::fromLatin1(c.code));
        EXPECT_EQ(call.context.dataType, QString::fromLatin1(c.dataType));
        EXPECT_EQ(call.context.chartType, c.chartType);
        EXPECT_EQ(call.context.fqType, 1);
        EXPECT_EQ(call.context.limit, 40);
        if (c.request == 67) {
            const auto sent = lastQuoteRequest<HqRealTimeQueryMinuteTimeRequest>();
            EXPECT_EQ(sent.isneedscale(), "1");
        } else if (c.request == 10044) {
            const auto sent = lastQuoteRequest<HqRealTimeQueryMinuteTimeRequestV2>();
            EXPECT_EQ(sent.securitycode(), SandboxTimeShare::kGreyMarketCode);
            EXPECT_TRUE(sent.starttimestr().empty());
        } else if (c.request == 34 || c.request == 10002) {
            // The two messages have the same fields and numbers.
            HqHistoryQueryKlineRequest sent;
            // Only one of the two types can unpack a given payload, so the minute request is
            // unpacked as itself and then read again from its bytes. This works because protobuf's
            // wire format carries field numbers and no message or field names.
            if (c.request == 34)
                sent = lastQuoteRequest<HqHistoryQueryKlineRequest>();
            else
                sent.ParseFromString(lastQuoteRequest<HqHistoryQueryMinuteRequest>().SerializeAsString());
            EXPECT_EQ(sent.securitycode(), c.code);
            // Numbers travel as text in these messages, hence the string comparison: chart type 2
            // arrives as "2" and the limit as "40".
            EXPECT_EQ(sent.type(), std::to_string(c.chartType));
            EXPECT_EQ(sent.fqtype(), "1");
            EXPECT_EQ(sent.offset(), "0");
            EXPECT_EQ(sent.limit(), "40");
            EXPECT_EQ(sent.datatype(), c.dataType);
        }
    }
}

TEST_F(ChartVIewDataRequestHandelTest, TheSandboxBarsReadAsTheChartsReadThem)
{
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 1, 0, 400, QStringLiteral("10000"));
    // The limit has another meaning for minute bars: 1 here asks for one past day, which brings 66
    // five-minute bars, not one bar. The two requests are of different kinds, so neither replaces
    // the other.
    handler.reqForChartData(QStringLiteral("00700.HK"), 6, 1, 0, 1, QStringLiteral("10000"));
    ASSERT_TRUE(waitForCalls(delegate, 2));
    KLineChartEntity day;
    day.setStockcode(QStringLiteral("00700.HK"));
    day.setDataType(QStringLiteral("10000"));
    // The parser gets the chart's type from the entity, so this must match the type that was
    // requested. The five-minute copy below changes just this field.
    day.entityType = 2;
    // Uses the charts' own parser instead of reading the raw fields, so the sandbox data is
    // checked in the form in which the charts show it.
    const QList<KLineChartRecordEntity> bars = KLineCommon::_parseKlineTradeData(delegate.lastKline.data(), &day, false);
    ASSERT_EQ(bars.size(), 400);
    // During the session the newest bar is today's, after yesterday's close.
    EXPECT_EQ(bars[398].price, QStringLiteral("300.200"));
    // Index 399 is today and 398 the day before, so today's previous close must be the same text
    // as that bar's price.
    EXPECT_EQ(bars.last().yClose, bars[398].price);
    EXPECT_GT(bars.last().date, bars[398].date);

    KLineChartEntity fiveMinutes = day;
    fiveMinutes.entityType = 6;
    const QList<KLineChartRecordEntity> minutes =
        KLineCommon::_parseMinuteKlineDatas(delegate.lastMinuteKline.data(), &fiveMinutes, false);
    // Yesterday's 66 bars, then today's six to 10:00 and the one begun since.
    ASSERT_EQ(minutes.size(), 66 + 7);
    // A Hong Kong day has 30 five-minute bars from 09:35 to 12:00 and 36 from 13:05 to 16:00, 66
    // together. Yesterday therefore fills indexes 0 to 65 and today starts at 66.
    EXPECT_TRUE(minutes.first().date.endsWith(QLatin1String(" 09:35"))) << minutes.first().date.toStdString();
    EXPECT_TRUE(minutes[65].date.endsWith(QLatin1String(" 16:00"))) << minutes[65].date.toStdString();
    // The newest minute bar of the history closes the day bar before today's;
    // today's bars open from it.
    EXPECT_EQ(minutes[65].price, bars[398].price);
    EXPECT_EQ(minutes[66].yClose, minutes[65].price);
    // The first ten characters are the date without the time, which lets a minute bar be compared
    // with a day bar.
    EXPECT_EQ(minutes[66].date.left(10), bars.last().date.left(10));
    // The bar in progress is named by its end, so the one begun after 10:00 reads 10:05.
    EXPECT_TRUE(minutes.last().date.endsWith(QLatin1String(" 10:05")))
        << minutes.last().date.toStdString();
}

TEST_F(ChartVIewDataRequestHandelTest, StockInfoAsksByStockTypeAndNothingForEmptyTexts)
{
    struct Case
    {
        const char *dataType;
        std::vector<int> requests;
    };
    // In these rows the end of the data type decides and the market in front does not: 10001,
    // 30006 and 20007 all ask 60, while 10000, 20002 and 10009 ask 61. An empty data type sends
    // nothing.
    const Case cases[] = {
        {"10004", {64}}, {"10003", {64}}, {"10001", {60}}, {"30006", {60}}, {"20007", {60}},
        {"10000", {61}}, {"20002", {61}}, {"10009", {61}}, {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataType);
        sandbox.broker.clearRecords();
        handler.reqForStockInfo(QStringLiteral("00700.HK"), QString::fromLatin1(c.dataType));
        // Waiting for a call would not do here, as the row with the empty type never gets one.
        // Settling works for both outcomes.
        settle();
        std::vector<int> sent = quoteRequests();
        sent.pop_back(); // the settling request
        EXPECT_EQ(sent, c.requests);
    }
    sandbox.broker.clearRecords();
    handler.reqForStockInfo(QString(), QStringLiteral("10000"));
    settle();
    // The one request left is the settling one, so an empty security code was turned away before
    // sending.
    EXPECT_EQ(quoteRequests().size(), 1u);

    // The record reaches the owner by field name.
    delegate.calls.clear();
    handler.reqForStockInfo(QStringLiteral("HSI.HK"), QStringLiteral("10001"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    EXPECT_EQ(delegate.calls.front().method, QStringLiteral("stockInfo"));
    EXPECT_EQ(delegate.calls.front().record.value(QStringLiteral("securityCode")).toString(), QStringLiteral("HSI.HK"));
    // Checks just that a price is there, since its value is the sandbox's own matter.
    EXPECT_FALSE(delegate.calls.front().record.value(QStringLiteral("lastPrice")).toString().isEmpty());
    EXPECT_EQ(delegate.calls.front().context.securityCode, QStringLiteral("HSI.HK"));
}

TEST_F(ChartVIewDataRequestHandelTest, DrawingsCarryTheirChartAndIndicatorNumbers)
{
    struct Case
    {
        qint64 indicator;
        qint32 indexType;
    };
    // Indicators 0 to 5 are sent one higher, so 0 becomes 1 and 5 becomes 6. Values outside that
    // range, here -1, 6 and 16, become 0. The static function and the request must agree on this.
    for (const Case &c : {Case{-1, 0}, Case{0, 1}, Case{3, 4}, Case{5, 6}, Case{6, 0}, Case{16, 0}}) {
        SCOPED_TRACE(c.indicator);
        EXPECT_EQ(ChartVIewDataRequestHandel::drawIndexType(c.indicator), c.indexType);
        sandbox.broker.clearRecords();
        handler.reqQueryKlineDraw(QStringLiteral("00700.HK"), QStringLiteral("10000"), 2, c.indicator, 7);
        settle();
        const auto sent = sandbox.broker.requests(SandboxChannel::Quote, 87);
        ASSERT_EQ(sent.size(), 1);
        MemberQueryKlineDrawRequest query;
        ASSERT_TRUE(sent.first().envelope->payload().UnpackTo(&query));
        // The chart type is also sent one higher, 2 as 3, while the drawing type below goes out
        // unchanged.
        EXPECT_EQ(query.klinetype(), 3);
        EXPECT_EQ(query.indextype(), c.indexType);
        EXPECT_EQ(query.drawingtype(), 7);
        EXPECT_EQ(query.stockcode(), "00700.HK");
    }

    sandbox.broker.clearRecords();
    // Keeps the default id 0, which marks a drawing that the server does not know yet.
    KlineDraw unsaved;
    KlineDraw saved;
    saved.set_id(7);
    KlineDraw other;
    other.set_id(9);
    // Four calls that must send nothing, for four reasons: no security code, no drawings to save,
    // no data type, and a deletion in which no drawing has an id.
    handler.reqQueryKlineDraw(QString(), QStringLiteral("10000"), 2, 0, 1);
    handler.reqSaveKlineDraw(QStringLiteral("00700.HK"), QStringLiteral("10000"), 4, 1, {});
    handler.reqSaveKlineDraw(QStringLiteral("00700.HK"), QString(), 4, 1, {saved});
    handler.reqDeleteKlineDraw(QStringLiteral("00700.HK"), QStringLiteral("10000"), 2, 0, {unsaved, unsaved});
    settle();
    EXPECT_EQ(quoteRequests().size(), 1u); // only the settling request

    handler.reqSaveKlineDraw(QStringLiteral("00700.HK"), QStringLiteral("10000"), 4, 1, {saved, unsaved});
    // Deleting goes by id alone, so empty code and data type do not stop it. Drawings without an
    // id are left out and the rest keep their order, which turns the four given into 7 and 9.
    handler.reqDeleteKlineDraw(QString(), QString(), 0, 0, {unsaved, saved, unsaved, other});
    settle();
    const auto saves = sandbox.broker.requests(SandboxChannel::Quote, 90);
    const auto deletes = sandbox.broker.requests(SandboxChannel::Quote, 89);
    ASSERT_EQ(saves.size(), 1);
    ASSERT_EQ(deletes.size(), 1);
    MemberSaveKlineDrawRequest save;
    ASSERT_TRUE(saves.first().envelope->payload().UnpackTo(&save));
    EXPECT_EQ(save.klinetype(), 5);
    EXPECT_EQ(save.indextype(), 2);
    // Saving, unlike deleting, takes drawings without an id too, so both are sent and the first
    // keeps its 7.
    ASSERT_EQ(save.klinelist_size(), 2);
    EXPECT_EQ(save.klinelist(0).id(), 7);
    MemberDeleteKlineDrawRequest remove;
    ASSERT_TRUE(deletes.first().envelope->payload().UnpackTo(&remove));
    EXPECT_EQ(std::vector<qint64>(remove.id().begin(), remove.id().end()), (std::vector<qint64>{7, 9}));
}

TEST_F(ChartVIewDataRequestHandelTest, ServerIndicatorsAndInfoMinesOnlyForDayWeekAndMonth)
{
    // Three refusals: chart type 5, the sixth argument, is neither day, week nor month, and
    // indicator kinds 4 and 0 lie outside 1 to 3. The settling request is the only one on record.
    handler.reqForKLineVolTData(QStringLiteral("00700.HK"), 1, 1, 0, 400, 5, QStringLiteral("10000"));
    handler.reqForKLineVolTData(QStringLiteral("00700.HK"), 4, 1, 0, 400, 2, QStringLiteral("10000"));
    handler.reqForKLineVolTData(QStringLiteral("00700.HK"), 0, 1, 0, 400, 2, QStringLiteral("10000"));
    settle();
    EXPECT_EQ(quoteRequests().size(), 1u);

    sandbox.broker.clearRecords();
    for (int kind : {1, 2, 3})
        handler.reqForKLineVolTData(QStringLiteral("00700.HK"), kind, 2, 400, 200, 3, QStringLiteral("10000"));
    settle();
    std::vector<int> sent = quoteRequests();
    sent.pop_back();
    // Kinds 1, 2 and 3 map to 35, 36 and 37 in the order asked. The differing numbers 3, 2, 400
    // and 200 make a swap of chart type, adjustment, offset or limit show up below.
    EXPECT_EQ(sent, (std::vector<int>{35, 36, 37}));
    const auto rsi = sandbox.broker.requests(SandboxChannel::Quote, 37);
    ASSERT_EQ(rsi.size(), 1);
    HqHistoryQueryRSIRequest query;
    ASSERT_TRUE(rsi.first().envelope->payload().UnpackTo(&query));
    EXPECT_EQ(query.type(), "3");
    EXPECT_EQ(query.fqtype(), "2");
    EXPECT_EQ(query.offset(), "400");
    EXPECT_EQ(query.limit(), "200");

    // Info mines go to the platform server, for day, week and month only.
    QObject platformOwner;
    QZSocketManager::Dependencies deps;
    // The list is asked of the sandbox broker when needed, through the lambda, so the manager
    // connects to the sandbox's own servers.
    deps.serverListSource = std::make_shared<qz::test::BrokerServerListSource>(
        [this] { return sandbox.broker.serverList(); });
    auto platform = std::make_unique<QZSocketManager>(std::move(deps));
    // Registered before the connection is built so that the answer to the init request cannot be
    // missed. The connection counts as ready only on response code 0, which is what the last wait
    // below looks for.
    qz::Request::observeAnswers(&platformOwner, qz::Request::Connection::Platform, SocketInitRequestMsgType,
                                [&](const PBResponse &answer) {
                                    if (answer.responsecode() == 0)
                                        platform->setInited(qz::Request::Connection::Platform, true);
                                });
    // The steps depend on each other: the host list must have arrived before a connection can be
    // built, and the connection must be inited before the handler is given this manager.
    platform->getServerIpList();
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] { return !platform->ptHostList().isEmpty(); }));
    platform->buildSocketConnect();
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] { return platform->ptInited(); }));
    handler.setSockets(platform.get());
    // Minute charts and the intraday types must send nothing, nor must an empty code with a valid
    // type. Type 2 then sends the one request that is expected.
    for (int chartType : {0, 1, 5, 6, 7, 8, 9, 10})
        handler.reqKInfoMines(QStringLiteral("00700.HK"), QStringLiteral("10000"), chartType,
                              QStringLiteral("20240101"), QStringLiteral("20240110"));
    handler.reqKInfoMines(QString(), QStringLiteral("10000"), 2, QStringLiteral("20240101"), QStringLiteral("20240110"));
    settle();
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Platform, 153).isEmpty());
    handler.reqKInfoMines(QStringLiteral("00700.HK"), QStringLiteral("10000"), 2, QStringLiteral("20240101"),
                          QStringLiteral("20240110"));
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
        [&] { return !sandbox.broker.requests(SandboxChannel::Platform, 153).isEmpty(); }));
    InfoMineQueryListRequest mines;
    ASSERT_TRUE(sandbox.broker.requests(SandboxChannel::Platform, 153).first().envelope->payload().UnpackTo(&mines));
    EXPECT_EQ(mines.starttime(), "20240101");
    EXPECT_EQ(mines.endtime(), "20240110");
    // The same number on the quote channel would mean that the request took the wrong connection.
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Quote, 153).isEmpty());
    // The handler is a fixture member and outlives the local manager, so it gets the quote sockets
    // back before that manager is destroyed.
    handler.setSockets(quotes.manager());
    platform->cutOffSocket();
    // Lets events queued by the disconnect run while the manager and its owner still exist.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

TEST_F(ChartVIewDataRequestHandelTest, TwoHandlersReceiveOnlyTheirOwnAnswers)
{
    RecordingDelegate otherDelegate;
    QObject otherScreen;
    // Same sockets as the first handler but its own screen and delegate. Both ask chart type 2, so
    // the two requests differ in nothing but security and data type.
    ChartVIewDataRequestHandel other(&otherDelegate, [&] { return &otherScreen; });
    other.setSockets(quotes.manager());
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 1, 0, 400, QStringLiteral("10000"));
    other.reqForChartData(QStringLiteral("AAPL"), 2, 1, 0, 400, QStringLiteral("20000"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    ASSERT_TRUE(waitForCalls(otherDelegate, 1));
    // A stray answer might still be on its way after both waits are met. Settling first makes the
    // exact counts below meaningful.
    settle();
    ASSERT_EQ(delegate.calls.size(), 1u);
    ASSERT_EQ(otherDelegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls.front().context.securityCode, QStringLiteral("00700.HK"));
    EXPECT_EQ(otherDelegate.calls.front().context.securityCode, QStringLiteral("AAPL"));
    EXPECT_EQ(delegate.calls.front().rows, 400);
}

TEST_F(ChartVIewDataRequestHandelTest, OnlyTheLatestRequestOfAChannelIsAnswered)
{
    // The owner switched stocks and paged before the first answers came: the
    // earlier answers are dropped, the latest comes with what it asked.
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 1, 0, 400, QStringLiteral("10000"));
    // Same chart type, so the same channel as the line above: it replaces the request for the
    // first stock, and the next page replaces it in turn. Of these three, only the one with offset
    // 400 may reach the delegate.
    handler.reqForChartData(QStringLiteral("09988.HK"), 2, 1, 0, 400, QStringLiteral("10000"));
    handler.reqForChartData(QStringLiteral("09988.HK"), 2, 1, 400, 400, QStringLiteral("10000"));
    // Another kind has its own channel.
    handler.reqForChartData(QStringLiteral("00700.HK"), 6, 1, 0, 10, QStringLiteral("10000"));
    ASSERT_TRUE(waitForCalls(delegate, 2));
    settle();
    ASSERT_EQ(delegate.calls.size(), 2u);
    std::vector<Call> byMethod = delegate.calls;
    // The two kinds may arrive in either order, so the calls are sorted by name. That puts "kline"
    // at 0 and "minKline" at 1.
    std::sort(byMethod.begin(), byMethod.end(), [](const Call &a, const Call &b) { return a.method < b.method; });
    EXPECT_EQ(byMethod[0].method, QStringLiteral("kline"));
    EXPECT_EQ(byMethod[0].context.securityCode, QStringLiteral("09988.HK"));
    EXPECT_EQ(byMethod[0].context.offset, 400);
    EXPECT_EQ(byMethod[1].method, QStringLiteral("minKline"));
    EXPECT_EQ(byMethod[1].rows, 660 + 7); // ten days, today's bars to 10:00 and the one begun

    // A caller naming channels (one per superimposed security) gets each.
    delegate.calls.clear();
    // Both ask chart type 0, so without channel names the second would replace the first and just
    // one answer would come. With a name for each, both arrive.
    handler.reqForChartData(QStringLiteral("00700.HK"), 0, 1, 0, 0, QStringLiteral("10000"), QStringLiteral("sup-1"));
    handler.reqForChartData(QStringLiteral("HSI.HK"), 0, 1, 0, 0, QStringLiteral("10001"), QStringLiteral("sup-2"));
    ASSERT_TRUE(waitForCalls(delegate, 2));
}

TEST_F(ChartVIewDataRequestHandelTest, AnUnreadableAnswerArrivesEmptyAndARefusalNotAtAll)
{
    sandbox.broker.setRequestHandler(
        SandboxChannel::Quote, 34, [](SandboxConnection &, const PBRequest &, PBResponse *response) {
            // Code 0 says success, but the payload is of another type than the K-line answer, so
            // unpacking fails. The delegate must still be called, with a null answer recorded as
            // -1 and the context intact, so that the owner can tell which request came to nothing.
            response->set_responsecode(0);
            response->mutable_payload()->PackFrom(CommonBoolResponse());
        });
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 1, 0, 400, QStringLiteral("10000"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    EXPECT_EQ(delegate.calls.front().rows, -1);
    EXPECT_EQ(delegate.calls.front().context.securityCode, QStringLiteral("00700.HK"));

    delegate.calls.clear();
    // Has to be set before the request it refuses. The next request is for chart type 1, whose
    // number is 68, so the handler installed above for 34 plays no part.
    sandbox.broker.answerNextRequestWithCode(SandboxChannel::Quote, 10400);
    handler.reqForChartData(QStringLiteral("00700.HK"), 1, 1, 0, 0, QStringLiteral("10000"));
    // A refusal makes no delegate call, so there is nothing to wait for. The settling request is
    // sent after the refused one and is answered as usual.
    settle();
    EXPECT_TRUE(delegate.calls.empty());

    // Issued shares come as the server's text.
    handler.reqQueryFlowStockIssues(QStringLiteral("00700.HK"), QStringLiteral("10000"), QStringLiteral("20240109"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    EXPECT_EQ(delegate.calls.front().method, QStringLiteral("flowStockIssue"));
    // Compared as text because that is how it is delivered. The amount is larger than a 32-bit
    // integer can hold, so a conversion on the way could damage it.
    EXPECT_EQ(delegate.calls.front().text, QStringLiteral("9500000000"));
}

TEST_F(ChartVIewDataRequestHandelTest, NothingIsAskedOnceTheScreenIsGone)
{
    ChartVIewDataRequestHandel orphan(&delegate, [] { return nullptr; });
    // Sockets are set on purpose, so that the missing screen is the one thing that keeps the
    // request back. The single record expected below is the settling request.
    orphan.setSockets(quotes.manager());
    orphan.reqForChartData(QStringLiteral("00700.HK"), 2, 1, 0, 400, QStringLiteral("10000"));
    settle();
    EXPECT_EQ(quoteRequests().size(), 1u);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(ChartVIewDataRequestHandelTest, HttpChartAndIndicatorDataFromTheQuoteInterface)
{
    // The result is the inside of a JSON object without its braces, with the pairs in the order
    // given.
    EXPECT_EQ(ChartVIewDataRequestHandel::parameterText({{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                                         {QStringLiteral("limit"), QStringLiteral("400")}}),
              QStringLiteral("\"securityCode\":\"00700.HK\",\"limit\":\"400\""));
    // A quote in a code stays inside its value.
    EXPECT_EQ(ChartVIewDataRequestHandel::parameterText({{QStringLiteral("securityCode"), QStringLiteral("a\",\"x\":\"1")}}),
              QStringLiteral("\"securityCode\":\"a\\\",\\\"x\\\":\\\"1\""));

    SandboxHttpServer *http = sandbox.broker.httpServer();
    ASSERT_NE(http, nullptr);
    handler.setQuoteHTTPHost(sandbox.baseUrl());
    // The first argument picks the path, 0 for the stock path and 1 for the index path used
    // further down. Then come chart type 2, adjustment 1, the code, offset 0 and limit 30.
    handler.RequestHandel(0, 2, 1, QStringLiteral("00700.HK"), 0, 30, QStringLiteral("10000"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    // Over HTTP a failure also makes a delegate call, so the wait alone does not prove success.
    // The name is checked first, and the error text is printed if it was the other one.
    ASSERT_EQ(delegate.calls.front().method, QStringLiteral("recallData")) << delegate.calls.front().text.toStdString();
    EXPECT_EQ(delegate.calls.front().record.value(QStringLiteral("data")).toList().size(), 30);
    EXPECT_EQ(handler.reqResult().respCode(), QStringLiteral("0000"));
    const QJsonObject sent = http->lastRequest(QStringLiteral("/hq/queryGgKline")).buzzObject();
    EXPECT_EQ(sent.value(QStringLiteral("type")).toString(), QStringLiteral("2"));
    EXPECT_EQ(sent.value(QStringLiteral("fqType")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sent.value(QStringLiteral("limit")).toString(), QStringLiteral("30"));

    // The short form asks the index paths with no adjustment and 1000 bars.
    delegate.calls.clear();
    handler.RequestHandel(1, 2, QStringLiteral("HSI.HK"), QStringLiteral("10001"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    EXPECT_EQ(http->lastRequest(QStringLiteral("/hq/queryIndexKline")).buzzObject().value(QStringLiteral("limit")).toString(),
              QStringLiteral("1000"));

    // An unknown code: the server's "ro" is not "0000" and nothing comes.
    delegate.calls.clear();
    handler.RequestHandel(0, 1, 0, QStringLiteral("NOPE.HK"), 0, 0, QStringLiteral("10000"));
    // Waits on the server's own count, because a refused code makes no delegate call. It also
    // shows that chart type 1 uses the five-day path.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] { return http->requestCount(QStringLiteral("/hq/queryGgFiveDay")) == 1; }));
    settle();
    EXPECT_TRUE(delegate.calls.empty());

    // The last number before the data type is the chart type. With 5 nothing is sent, with 3 one
    // request goes out, and the count of 1 on the path below proves both. As with the socket
    // requests, server indicators are limited to day, week and month.
    handler.requestHandleVolTypeData(0, QStringLiteral("00700.HK"), 2, 1, 0, 100, 5, QStringLiteral("10000"));
    handler.requestHandleVolTypeData(0, QStringLiteral("00700.HK"), 2, 1, 0, 100, 3, QStringLiteral("10000"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    EXPECT_EQ(delegate.calls.front().method, QStringLiteral("volChartDatas"));
    EXPECT_EQ(http->requestCount(QStringLiteral("/hq/queryKDJ")), 1);
    EXPECT_EQ(http->lastRequest(QStringLiteral("/hq/queryKDJ")).buzzObject().value(QStringLiteral("type")).toString(),
              QStringLiteral("3"));

    // A host that does not answer reaches the error method.
    delegate.calls.clear();
    // A local port on which nothing is expected to listen, so the connection fails in the network
    // layer. That path calls the error method, unlike an answer with a bad result code, which
    // stays silent.
    handler.setQuoteHTTPHost(QStringLiteral("http://127.0.0.1:1"));
    handler.RequestHandel(0, 0, QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitForCalls(delegate, 1));
    EXPECT_EQ(delegate.calls.front().method, QStringLiteral("error"));
}

} // namespace chart_requests
