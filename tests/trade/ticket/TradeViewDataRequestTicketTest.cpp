// The trade-request builder's order, quantity, quote and disclosure requests
// against the sandbox: what goes on the wire, which answer reaches which
// callback, and that only a channel's latest request is answered.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/CommonTools.h"
#include "protocol/wire/QZMessageMapper.h"
#include "sandbox/SandboxConnection.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "trade/QZTradeNotSent.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/QZUnansweredOrderLookup.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/views/QZAlertWindow.h"

#include "ConnectionAndPushMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "TradingMessages.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// Turns callbacks into lines of text in order of arrival. A test can thus compare one list and
// notice a missing, doubled or misplaced call. The mask starts with all bits set, so each callback
// counts as implemented until a test narrows it.
class TicketRecorder : public LoginDelegate
{
public:
    unsigned implemented = ~0u;
    QStringList calls;
    // The recorded line holds just the code, so the entity is kept as well for tests that look at
    // its lot and prices.
    QZStockInfoEntity lastStock;

    unsigned implementedCallbacks() const override { return implemented; }
    void loginTimeout(bool timedOut) override
    {
        calls.append(QStringLiteral("loginTimeout:%1").arg(timedOut ? "YES" : "NO"));
    }
    void entrustSuccessRefreshData() override { calls.append(QStringLiteral("entrustOK")); }
    void entrustDefeatedCallBack(const QString &message) override
    {
        // The message follows the colon as it came. An empty one leaves a line ending in the
        // colon, which the refusal test uses to tell that a message was given.
        calls.append(QStringLiteral("entrustFailed:") + message);
    }
    void entrustResultKnown(bool reached, const QString &message) override
    {
        // The flag is written as 1 or 0, so an order that did not reach the market reads
        // entrustKnown:0: followed by the message.
        calls.append(QStringLiteral("entrustKnown:%1:%2").arg(reached ? 1 : 0).arg(message));
    }
    void queryCanBuy(const QString &amount) override { calls.append(QStringLiteral("canBuy:") + amount); }
    void marginCanBuy(const QString &amount) override
    {
        calls.append(QStringLiteral("marginCanBuy:") + amount);
    }
    void queryCanSell(const QString &amount) override { calls.append(QStringLiteral("canSell:") + amount); }
    void changeOrderCallBack(const MarginBuyAmountVo &info) override
    {
        // An answer for AAPL with 4200 and 9000000000 becomes changeOrder:AAPL:4200:9000000000;
        // the last figure would not survive a 32-bit step on the way.
        calls.append(QStringLiteral("changeOrder:%1:%2:%3")
                         .arg(QString::fromStdString(info.stockcode()))
                         .arg(info.maxbuyamount())
                         .arg(info.enablemarginbuyamount()));
    }
    void requestOneStockData(const QZStockInfoEntity &entity) override
    {
        lastStock = entity;
        calls.append(QStringLiteral("stock:") + entity.stockcode());
    }
    void getConditionSingleStateCallBack(bool signedAlready) override
    {
        calls.append(signedAlready ? QStringLiteral("getState:YES") : QStringLiteral("getState:NO"));
    }
    void setConditionSingleStateCallBack(bool success) override
    {
        calls.append(success ? QStringLiteral("setState:YES") : QStringLiteral("setState:NO"));
    }
    void getDerivativesRiskRemindCallBack(const QList<RiskRemindOption> &options,
                                          const QString &remindType) override
    {
        // Keeps the options in the order they were delivered: values 30 and 7 with type 2 become
        // remind:30,7:2.
        QStringList values;
        for (const RiskRemindOption &option : options)
            values.append(QString::fromStdString(option.optionvalue()));
        calls.append(QStringLiteral("remind:%1:%2").arg(values.join(QLatin1Char(','))).arg(remindType));
    }
    void setDerivativesRiskRemindCallBack(bool success) override
    {
        calls.append(success ? QStringLiteral("setRemind:YES") : QStringLiteral("setRemind:NO"));
    }
};

using Channel = SandboxChannel;

// Connects a builder to the sandbox's platform and quote channels, with the recorder as its
// delegate. A test sends through the builder, waits with answered() and then reads the recorder.
// The server's answers are set per request number, and two members of the fixture steer some of
// them while a test runs.
class TradeViewDataRequestTicketTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A fatal assertion in a called function leaves that function alone, so SetUp has to look
        // for it and stop; otherwise it would go on with a session that was not built.
        if (HasFatalFailure())
            return;
        initQuoteConnection();
        if (HasFatalFailure())
            return;
        // Held by pointer so that a test can destroy the builder early, while an alert of its own
        // is still open.
        request = std::make_unique<TradeViewDataRequest>();
        request->setSockets(manager.get());
        request->setQzLoginDelegate(&recorder);
        installAnswers();
    }

    void TearDown() override
    {
        // The builder goes first, because it was given the session's socket manager and the base
        // class takes the session down.
        request.reset();
        QZTradeSandboxSession::TearDown();
    }

    // Answers of the platform server for the requests the trading service
    // of this sandbox does not answer itself: values derived from what was
    // asked, so a test can tell which request an answer belongs to.
    void installAnswers()
    {
        // Registers an answer under its request number. The inner lambda keeps its own copy of
        // fill, since the handler is run long after this function has returned.
        const auto on = [this](qint32 number, std::function<void(const PBRequest &, PBResponse *)> fill) {
            sandbox.broker.setRequestHandler(
                Channel::Platform, number,
                [fill](SandboxConnection &, const PBRequest &asked, PBResponse *response) {
                    fill(asked, response);
                });
        };
        on(StockQueryBuyAmountRequestMsgType, [](const PBRequest &asked, PBResponse *response) {
            StockQueryBuyAmountRequest m;
            asked.payload().UnpackTo(&m);
            CommonIntResponse answer;
            // Price 3 gives 300, price 4 gives 400. toInt() yields 0 for a text such as 185.64, so
            // tests that check the quantity use whole prices; the wire test, which uses decimals,
            // looks at the request alone.
            answer.set_data(QString::fromStdString(m.entrustprice()).toInt() * 100);
            SandboxBroker::answerOk(response, CommonIntResponseMsgType, answer);
        });
        on(StockQueryMarginBuyAmountRequestMsgType, [](const PBRequest &asked, PBResponse *response) {
            StockQueryBuyAmountRequest m;
            asked.payload().UnpackTo(&m);
            StockQueryMarginBuyAmountResponse answer;
            const qint64 price = QString::fromStdString(m.entrustprice()).toLongLong();
            // Price 3 gives 3 * 1000 + 5000000000 = 5000003000, which is beyond 32 bits, so a
            // narrowing anywhere on the way would change the recorded figure. The cash quantity
            // for the same price is 30, different enough to tell the two apart.
            answer.mutable_marginbuyinfo()->set_maxbuyamount(price * 1000 + 5000000000LL);
            answer.mutable_marginbuyinfo()->set_enablecashbuyamount(price * 10);
            SandboxBroker::answerOk(response, StockQueryMarginBuyAmountResponseMsgType, answer);
        });
        on(StockQuerySellAmountRequestMsgType, [](const PBRequest &asked, PBResponse *response) {
            StockQuerySellAmountRequest m;
            asked.payload().UnpackTo(&m);
            CommonIntResponse answer;
            // The figure depends on the exchange type alone, as a sell query carries no price: K
            // gives 800, anything else 15.
            answer.set_data(m.exchangetype() == "K" ? 800 : 15);
            SandboxBroker::answerOk(response, CommonIntResponseMsgType, answer);
        });
        on(StockQueryModifyEntrustBuyAmountRequestMsgType, [](const PBRequest &asked, PBResponse *response) {
            StockQueryModifyBuyAmountRequest m;
            asked.payload().UnpackTo(&m);
            StockQueryEntrustModifyBuyAmountResponse answer;
            // Echoes the code that was asked for, so the callback shows which request it answers;
            // the two quantities are fixed.
            answer.mutable_marginbuyinfo()->set_stockcode(m.stockcode());
            answer.mutable_marginbuyinfo()->set_maxbuyamount(4200);
            answer.mutable_marginbuyinfo()->set_enablemarginbuyamount(9000000000LL);
            SandboxBroker::answerOk(response, StockQueryEntrustModifyBuyAmountResponseMsgType, answer);
        });
        on(StockEntrustRequestMsgType, [](const PBRequest &, PBResponse *response) {
            CommonStringResponse answer;
            answer.set_data("E1");
            SandboxBroker::answerOk(response, CommonStringResponseMsgType, answer);
        });
        // Captures the fixture and reads conditionSigned when the request is answered, not when
        // the handler is installed. A test can therefore change the answer after SetUp.
        on(MemberCondOrderRiskDisclosureStatusGetRequestMsgType, [this](const PBRequest &, PBResponse *response) {
            CommonStringResponse answer;
            answer.set_data(conditionSigned.toStdString());
            SandboxBroker::answerOk(response, CommonStringResponseMsgType, answer);
        });
        // One handler shared by the numbers listed below, which are answered with a plain flag.
        // serverSuccess is read at the time of the answer, so setting it to false turns the next
        // answer into a refusal by flag with an OK response code.
        const auto success = [this](const PBRequest &, PBResponse *response) {
            CommonBoolResponse answer;
            answer.set_success(serverSuccess);
            SandboxBroker::answerOk(response, CommonBoolResponseMsgType, answer);
        };
        for (qint32 number : {MemberCondOrderRiskDisclosureSignRequestMsgType,
                              MemberRiskDisclosureStatusGetRequestMsgType,
                              MemberRiskDisclosureStatusSetRequestMsgType,
                              DerivativesRiskRemindSetRequestMsgType})
            on(number, success);
        on(DerivativesRiskRemindGetRequestMsgType, [](const PBRequest &, PBResponse *response) {
            DerivativesRiskRemindGetResponse answer;
            // Two options with different values, so that the recorded line also proves their
            // order.
            for (const char *value : {"30", "7"}) {
                RiskRemindOption *option = answer.add_options();
                option->set_optiontype("1");
                option->set_checked("1");
                option->set_optionvalue(value);
            }
            answer.set_remindfrequencytype("2");
            SandboxBroker::answerOk(response, DerivativesRiskRemindGetResponseMsgType, answer);
        });
    }

    // The last request of the number as the server received it, as a
    // dictionary of its payload read as the named message; "none" when it
    // had no payload.
    QVariantMap sentFields(Channel channel, qint32 number, const char *type) const
    {
        // Each step that can go wrong returns a map with a single telling key instead of
        // asserting, so the caller's comparison fails with the reason in its output. The key none
        // is also an expected result, for requests that carry no payload.
        const QList<SandboxRequestRecord> records = sandbox.broker.requests(channel, number);
        if (records.isEmpty() || !records.last().envelope)
            return {{QStringLiteral("missing"), true}};
        const PBRequest &envelope = *records.last().envelope;
        if (!envelope.has_payload())
            return {{QStringLiteral("none"), true}};
        // Looks the type up by its full name among the message types linked into the program; a
        // bare name works because these messages are in no package.
        const google::protobuf::Descriptor *descriptor =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(type);
        if (!descriptor)
            return {{QStringLiteral("unknown type"), true}};
        // The prototype is a shared object and must not be filled; New() makes a separate message
        // that the caller owns.
        std::unique_ptr<google::protobuf::Message> message(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
        if (!envelope.payload().UnpackTo(message.get()))
            return {{QStringLiteral("unreadable"), true}};
        return QZMessageMapper::dictionaryFromMessage(*message);
    }

    int sentOn(Channel channel, qint32 number) const
    {
        return int(sandbox.broker.requests(channel, number).size());
    }

    // Waits until the server answered every request of the number it got,
    // then lets the answers reach the client.
    void answered(Channel channel, qint32 number)
    {
        // The response code -1 marks a request the server has not answered yet. With no request
        // recorded the wait goes on, so this cannot pass before the request has arrived. It looks
        // at all the records of the number, so a held answer to an earlier request is waited for
        // too.
        EXPECT_TRUE(waitFor([&] {
            const QList<SandboxRequestRecord> records = sandbox.broker.requests(channel, number);
            if (records.isEmpty())
                return false;
            for (const SandboxRequestRecord &record : records)
                if (record.responseCode == -1)
                    return false;
            return true;
        }));
        settle();
    }

    // Static, because the lambdas in the case tables capture nothing and still have to call it.
    static QZStockItem item(const char *code, const char *dataType)
    {
        return QZStockItem::itemWithCode(QLatin1String(code), QString(), QLatin1String(dataType));
    }

    static QString alertInformative(const QZAlertWindow *alert)
    {
        // Gives an empty text when the label is missing, so a caller checking for text fails in
        // its own check instead of on a null pointer.
        const auto *label = alert->findChild<QLabel *>(QStringLiteral("alertInformative"));
        return label ? label->text() : QString();
    }

public:
    // Read by the cases' lambdas.
    TicketRecorder recorder;
    std::unique_ptr<TradeViewDataRequest> request;
    // The server's word on the condition-order disclosure. The text 1 means signed, and a test
    // expects other texts, even 1 with a blank after it, to count as not signed.
    QString conditionSigned = QStringLiteral("1");
    bool serverSuccess = true;
};

// ---- What goes on the wire --------------------------------------------------------

TEST_F(TradeViewDataRequestTicketTest, EveryRequestSendsItsFieldsUnchanged)
{
    using V = QVariantMap;
    // One row per request kind: how to send it, where it must turn up, and the complete set of
    // fields the server must read.
    struct Case
    {
        const char *name;
        std::function<void(TradeViewDataRequest &)> send;
        Channel channel;
        qint32 number;
        const char *type; // null: no payload
        QVariantMap fields;
    };
    // The two options are put through the same mapper that reads the sent request, so the expected
    // and the sent maps have the same shape. They differ in each field, so a mix-up between them
    // shows.
    RiskRemindOption percent;
    percent.set_optiontype("1");
    percent.set_checked("1");
    percent.set_optionvalue("30");
    RiskRemindOption days;
    days.set_optiontype("2");
    days.set_checked("0");
    days.set_optionvalue("7");
    const QVariantMap percentFields = QZMessageMapper::dictionaryFromMessage(percent);
    const QVariantMap dayFields = QZMessageMapper::dictionaryFromMessage(days);
    // Fields are compared as whole maps, so an extra field fails as surely as a missing one.
    // Prices stay texts and keep their zeros: 300.200 must not arrive as 300.2. Fields the call
    // leaves unset still appear as empty texts, such as excludeSellAmount of the cash query.
    const QList<Case> cases = {
        {"order", [](TradeViewDataRequest &r) {
             r.reqOrderEffectiveEntrustInfo("00700.HK", "300.200", "200", "1", "2", "K");
         }, Channel::Platform, StockEntrustRequestMsgType, "StockEntrustRequest",
         V{{"stockCode", "00700.HK"}, {"entrustPrice", "300.200"}, {"entrustAmount", "200"},
           {"entrustBs", "1"}, {"entrustType", "2"}, {"exchangeType", "K"}}},
        {"cash buyable", [](TradeViewDataRequest &r) { r.reqForQueryBuyAmount("AAPL", "185.64", "P"); },
         Channel::Platform, StockQueryBuyAmountRequestMsgType, "StockQueryBuyAmountRequest",
         V{{"stockCode", "AAPL"}, {"entrustPrice", "185.64"}, {"exchangeType", "P"}, {"excludeSellAmount", ""}}},
        {"margin buyable", [](TradeViewDataRequest &r) { r.reqForBuyAmount("00005.HK", "60.05", "K", "1"); },
         Channel::Platform, StockQueryMarginBuyAmountRequestMsgType, "StockQueryBuyAmountRequest",
         V{{"stockCode", "00005.HK"}, {"entrustPrice", "60.05"}, {"exchangeType", "K"}, {"excludeSellAmount", "1"}}},
        {"sellable", [](TradeViewDataRequest &r) { r.reqForQuerySellAmount("TSLA", "P"); },
         Channel::Platform, StockQuerySellAmountRequestMsgType, "StockQuerySellAmountRequest",
         V{{"stockCode", "TSLA"}, {"exchangeType", "P"}}},
        {"modification buyable", [](TradeViewDataRequest &r) {
             // The arguments are easy to swap: 301.000 is the new price and 300.200 the original
             // one, 400 the entrusted and 100 the delivered quantity. The call takes no entrust
             // id, so that field is expected empty.
             r.reqForChangeOrderBuyAmountCode("00700.HK", "301.000", "K", "300.200", "400", "100", "1");
         }, Channel::Platform, StockQueryModifyEntrustBuyAmountRequestMsgType, "StockQueryModifyBuyAmountRequest",
         V{{"stockCode", "00700.HK"}, {"entrustPrice", "301.000"}, {"exchangeType", "K"},
           {"oriEntrustPrice", "300.200"}, {"entrustNum", "400"}, {"deliverNum", "100"},
           {"entrustId", ""}, {"excludeSellAmount", "1"}}},
        {"quote", [](TradeViewDataRequest &r) { r.requestStockPrice(item("00700.HK", "10000")); },
         Channel::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
         V{{"securityCodes", R"([{"dataType":"10000","securityCode":"00700.HK"}])"}}},
        {"condition disclosure state", [](TradeViewDataRequest &r) { r.requestGetConditionSingleRiskExposureState(); },
         Channel::Platform, MemberCondOrderRiskDisclosureStatusGetRequestMsgType, nullptr, V{{"none", true}}},
        {"condition disclosure signing", [](TradeViewDataRequest &r) { r.requestSetConditionSingleRiskExposureState(); },
         Channel::Platform, MemberCondOrderRiskDisclosureSignRequestMsgType, nullptr, V{{"none", true}}},
        {"grey-market disclosure state", [](TradeViewDataRequest &r) { r.requestGetBlackMarketSingleRiskExposureState("1"); },
         Channel::Platform, MemberRiskDisclosureStatusGetRequestMsgType, "MemberRiskDisclosureStatusGetRequest",
         V{{"type", "1"}}},
        {"grey-market disclosure signing", [](TradeViewDataRequest &r) { r.requestSetBlackMarketSingleRiskExposureState("1"); },
         Channel::Platform, MemberRiskDisclosureStatusSetRequestMsgType, "MemberRiskDisclosureStatusSetRequest",
         V{{"type", "1"}}},
        {"derivatives reminder", [](TradeViewDataRequest &r) { r.requestGetDerivativesRiskRemind(); },
         Channel::Platform, DerivativesRiskRemindGetRequestMsgType, nullptr, V{{"none", true}}},
        {"derivatives reminder setting", [percent, days](TradeViewDataRequest &r) {
             r.requestSetDerivativesRiskRemind({percent, days}, "2");
         }, Channel::Platform, DerivativesRiskRemindSetRequestMsgType, "DerivativesRiskRemindSetRequest",
         V{{"optionsArray", QVariantList{percentFields, dayFields}}, {"remindFrequencyType", "2"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Counts relative to what is already recorded, so a case does not depend on what was sent
        // before it.
        const int before = sentOn(c.channel, c.number);
        c.send(*request);
        ASSERT_TRUE(waitFor([&] { return sentOn(c.channel, c.number) == before + 1; }));
        // A null type stands for a request without payload. The name put in its place is not used
        // for reading then, because sentFields() returns its none marker before it looks the type
        // up.
        EXPECT_EQ(sentFields(c.channel, c.number, c.type ? c.type : "StockEntrustRequest"), c.fields);
        const QList<SandboxRequestRecord> records = sandbox.broker.requests(c.channel, c.number);
        // The identifier names the builder, so its answer finds it.
        EXPECT_TRUE(CommonTools::judgeRequestID(records.last().requestId, request.get()))
            << records.last().requestId.toStdString();
    }
}

TEST_F(TradeViewDataRequestTicketTest, TheMaximumQuantityAsksBySideAndMarginStatus)
{
    // The inputs are the member's margin status in both markets, the side and the market type; the
    // outputs are the request kind and its fields.
    struct Case
    {
        const char *name;
        const char *hkMargin;
        const char *usMargin;
        const char *direction;
        int marketType;
        qint32 number;
        const char *exchangeType;
        const char *excludeSellAmount; // null: a sell query
    };
    // In the Hong Kong buys and the second US buy the other market has the opposite margin status,
    // so reading the wrong one would pick the wrong query. An empty US status counts as cash.
    // Direction 1 buys; 2 and 0 both sell, and then the margin status plays no part. Market type 0
    // gives exchange K, while 1, 2 and 7 give P.
    const QList<Case> cases = {
        {"cash buy, Hong Kong", "0", "1", "1", 0, StockQueryBuyAmountRequestMsgType, "K", ""},
        {"margin buy, Hong Kong", "1", "0", "1", 0, StockQueryMarginBuyAmountRequestMsgType, "K", "1"},
        {"cash buy, US", "1", "", "1", 2, StockQueryBuyAmountRequestMsgType, "P", ""},
        {"margin buy, US (any market type but 0)", "0", "1", "1", 7, StockQueryMarginBuyAmountRequestMsgType, "P", "1"},
        {"sell on margin", "1", "1", "2", 0, StockQuerySellAmountRequestMsgType, "K", nullptr},
        {"sell, US", "1", "1", "0", 1, StockQuerySellAmountRequestMsgType, "P", nullptr},
    };
    UserModel *user = UserModel::currentUser();
    // The current user is shared with other tests, so both statuses are kept here and put back
    // after the loop.
    const QString savedHk = user->hkMarginStatus();
    const QString savedUs = user->usMarginStatus();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        user->setHkMarginStatus(QLatin1String(c.hkMargin));
        user->setUsMarginStatus(QLatin1String(c.usMargin));
        // Emptied for each case so that the total below counts this case's requests alone.
        sandbox.broker.clearRecords();
        request->requestBigBuyOrSell(QStringLiteral("00700.HK"), QStringLiteral("300"),
                                     QLatin1String(c.direction), c.marketType);
        ASSERT_TRUE(waitFor([&] { return sentOn(Channel::Platform, c.number) == 1; }));
        settle();
        // Counts requests of any number on the channel: one call must ask one question, not both
        // the cash and the margin one.
        EXPECT_EQ(sandbox.broker.requests(Channel::Platform).size(), 1);
        // Cash and margin queries have different numbers but the same message type, so the number
        // tells them apart and excludeSellAmount tells whether a buy message is expected at all.
        const QVariantMap fields = sentFields(Channel::Platform, c.number,
                                              c.excludeSellAmount ? "StockQueryBuyAmountRequest"
                                                                  : "StockQuerySellAmountRequest");
        EXPECT_EQ(fields.value("stockCode"), "00700.HK");
        EXPECT_EQ(fields.value("exchangeType"), QLatin1String(c.exchangeType));
        if (c.excludeSellAmount) {
            EXPECT_EQ(fields.value("entrustPrice"), "300");
            EXPECT_EQ(fields.value("excludeSellAmount"), QLatin1String(c.excludeSellAmount));
        } else {
            // The price was passed to the call, but a sell query has no place for it and must
            // leave it out.
            EXPECT_FALSE(fields.contains("entrustPrice"));
        }
    }
    user->setHkMarginStatus(savedHk);
    user->setUsMarginStatus(savedUs);
}

// ---- Which answer reaches which callback ----------------------------------------------

TEST_F(TradeViewDataRequestTicketTest, AnswersReachTheirCallbacks)
{
    // The send function takes the whole fixture, not just the builder, so that a case can change
    // the server's answer before it asks.
    struct Case
    {
        const char *name;
        std::function<void(TradeViewDataRequestTicketTest &)> send;
        Channel channel;
        qint32 number;
        QStringList calls;
    };
    // The figures follow from the installed answers: price 3 makes the cash query give 300, and
    // the margin query 5000003000 and then 3 * 10 = 30. The margin answer leads to two callbacks,
    // and their order is part of the expectation.
    const QList<Case> cases = {
        {"cash buyable", [](auto &t) { t.request->reqForQueryBuyAmount("00700.HK", "3", "K"); },
         Channel::Platform, StockQueryBuyAmountRequestMsgType, {"canBuy:300"}},
        {"margin buyable: the margin quantity first", [](auto &t) { t.request->reqForBuyAmount("00700.HK", "3", "K", "1"); },
         Channel::Platform, StockQueryMarginBuyAmountRequestMsgType, {"marginCanBuy:5000003000", "canBuy:30"}},
        {"sellable", [](auto &t) { t.request->reqForQuerySellAmount("00700.HK", "K"); },
         Channel::Platform, StockQuerySellAmountRequestMsgType, {"canSell:800"}},
        {"modification buyable", [](auto &t) {
             t.request->reqForChangeOrderBuyAmountCode("AAPL", "1", "P", "2", "3", "0", "1");
         }, Channel::Platform, StockQueryModifyEntrustBuyAmountRequestMsgType, {"changeOrder:AAPL:4200:9000000000"}},
        {"order accepted", [](auto &t) { t.request->reqOrderEffectiveEntrustInfo("00700.HK", "1", "100", "1", "2", "K"); },
         Channel::Platform, StockEntrustRequestMsgType, {"entrustOK"}},
        {"condition disclosure signed", [](auto &t) { t.request->requestGetConditionSingleRiskExposureState(); },
         Channel::Platform, MemberCondOrderRiskDisclosureStatusGetRequestMsgType, {"getState:YES"}},
        {"condition disclosure not signed", [](auto &t) {
             // Has to be set before the request, as the handler reads it when it answers.
             t.conditionSigned = QStringLiteral("0");
             t.request->requestGetConditionSingleRiskExposureState();
         }, Channel::Platform, MemberCondOrderRiskDisclosureStatusGetRequestMsgType, {"getState:NO"}},
        {"condition disclosure state not exactly 1", [](auto &t) {
             // One blank after the digit: the state is compared exactly and not trimmed, so this
             // reads as not signed.
             t.conditionSigned = QStringLiteral("1 ");
             t.request->requestGetConditionSingleRiskExposureState();
         }, Channel::Platform, MemberCondOrderRiskDisclosureStatusGetRequestMsgType, {"getState:NO"}},
        {"grey-market disclosure state", [](auto &t) { t.request->requestGetBlackMarketSingleRiskExposureState("1"); },
         Channel::Platform, MemberRiskDisclosureStatusGetRequestMsgType, {"getState:YES"}},
        {"grey-market disclosure not signed", [](auto &t) {
             t.serverSuccess = false;
             t.request->requestGetBlackMarketSingleRiskExposureState("1");
         }, Channel::Platform, MemberRiskDisclosureStatusGetRequestMsgType, {"getState:NO"}},
        {"condition disclosure signing", [](auto &t) { t.request->requestSetConditionSingleRiskExposureState(); },
         Channel::Platform, MemberCondOrderRiskDisclosureSignRequestMsgType, {"setState:YES"}},
        {"grey-market disclosure signing refused by flag", [](auto &t) {
             t.serverSuccess = false;
             t.request->requestSetBlackMarketSingleRiskExposureState("1");
         }, Channel::Platform, MemberRiskDisclosureStatusSetRequestMsgType, {"setState:NO"}},
        {"derivatives reminder", [](auto &t) { t.request->requestGetDerivativesRiskRemind(); },
         Channel::Platform, DerivativesRiskRemindGetRequestMsgType, {"remind:30,7:2"}},
        {"derivatives reminder setting", [](auto &t) { t.request->requestSetDerivativesRiskRemind({}, "1"); },
         Channel::Platform, DerivativesRiskRemindSetRequestMsgType, {"setRemind:YES"}},
        {"quote", [](auto &t) { t.request->requestStockPrice(item("00700.HK", "10000")); },
         Channel::Quote, HqRealTimeQueryDetailRequestMsgType, {"stock:00700.HK"}},
        {"quote of a US security", [](auto &t) { t.request->requestStockPrice(item("AAPL", "20000")); },
         Channel::Quote, HqRealTimeQueryDetailRequestMsgType, {"stock:AAPL"}},
        {"quote of an unknown code: an empty list calls nothing", [](auto &t) {
             // The server does answer, but with no security in its list, so there is nothing to
             // hand to the delegate.
             t.request->requestStockPrice(item("99999.HK", "10000"));
         }, Channel::Quote, HqRealTimeQueryDetailRequestMsgType, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        // Back to the signed and successful defaults, since an earlier case may have changed them.
        conditionSigned = QStringLiteral("1");
        serverSuccess = true;
        c.send(*this);
        // Waits for the answer and not for a callback, so a case that expects no callback is also
        // checked after its answer has come in.
        answered(c.channel, c.number);
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_EQ(request->currentAlert(), nullptr);
    }
}

TEST_F(TradeViewDataRequestTicketTest, TheQuoteCarriesLotAndPricesOfItsSecurity)
{
    request->requestStockPrice(item("00005.HK", "10000"));
    answered(Channel::Quote, HqRealTimeQueryDetailRequestMsgType);
    ASSERT_EQ(recorder.calls, QStringList{"stock:00005.HK"});
    // The lot and the yClose price are fixed figures of this security in the sandbox; the three
    // live prices are checked for being there, not for their value.
    EXPECT_EQ(recorder.lastStock.perCount, "400");
    EXPECT_EQ(recorder.lastStock.yClose(), "60.050");
    EXPECT_FALSE(recorder.lastStock.price.isEmpty());
    EXPECT_FALSE(recorder.lastStock.askPrice.isEmpty());
    EXPECT_FALSE(recorder.lastStock.bidPrice.isEmpty());
}

TEST_F(TradeViewDataRequestTicketTest, ACallbackTheDelegateDoesNotImplementIsSkipped)
{
    // A margin answer to a delegate that takes only the cash quantity, and
    // answers after the delegate went.
    recorder.implemented = LoginDelegate::kQueryCanBuy;
    request->reqForBuyAmount(QStringLiteral("00700.HK"), QStringLiteral("2"), QStringLiteral("K"),
                             QStringLiteral("1"));
    answered(Channel::Platform, StockQueryMarginBuyAmountRequestMsgType);
    EXPECT_EQ(recorder.calls, QStringList{"canBuy:20"});

    recorder.calls.clear();
    // The request is still sent without a delegate, and its answer must be taken in without
    // calling the old one, which still exists and would record it.
    request->setQzLoginDelegate(nullptr);
    request->reqForQuerySellAmount(QStringLiteral("00700.HK"), QStringLiteral("K"));
    answered(Channel::Platform, StockQuerySellAmountRequestMsgType);
    EXPECT_TRUE(recorder.calls.isEmpty());
}

// ---- Refusals -------------------------------------------------------------------------

TEST_F(TradeViewDataRequestTicketTest, RefusalsCallWhatTheirKindCallsAndAlertOnlyWhereTheyMust)
{
    // The alert flag and the calls are independent: a refused order calls the delegate, a refused
    // disclosure shows an alert, an ended session does both, and a refused quantity query does
    // neither.
    struct Case
    {
        const char *name;
        std::function<void(TradeViewDataRequest &)> send;
        qint32 number;
        qint32 code;
        bool alert;
        QStringList callsBeforeClosing; // "*" stands for the server's message
    };
    // Code 20010 plays the ordinary refusal. The order is listed twice because the same request
    // behaves differently with the ended-session code: the failure callback comes as before, and
    // an alert joins it.
    const QList<Case> cases = {
        {"cash buyable", [](auto &r) { r.reqForQueryBuyAmount("00700.HK", "1", "K"); },
         StockQueryBuyAmountRequestMsgType, 20010, false, {}},
        {"margin buyable", [](auto &r) { r.reqForBuyAmount("00700.HK", "1", "K", "1"); },
         StockQueryMarginBuyAmountRequestMsgType, 20010, false, {}},
        {"sellable", [](auto &r) { r.reqForQuerySellAmount("00700.HK", "K"); },
         StockQuerySellAmountRequestMsgType, 20010, false, {}},
        {"modification buyable", [](auto &r) {
             r.reqForChangeOrderBuyAmountCode("00700.HK", "1", "K", "1", "100", "0", "1");
         }, StockQueryModifyEntrustBuyAmountRequestMsgType, 20010, false, {}},
        {"derivatives reminder", [](auto &r) { r.requestGetDerivativesRiskRemind(); },
         DerivativesRiskRemindGetRequestMsgType, 20010, false, {}},
        {"order refused", [](auto &r) { r.reqOrderEffectiveEntrustInfo("00700.HK", "1", "100", "1", "2", "K"); },
         StockEntrustRequestMsgType, 20010, false, {"entrustFailed:*"}},
        {"order refused: trade session ended", [](auto &r) {
             r.reqOrderEffectiveEntrustInfo("00700.HK", "1", "100", "1", "2", "K");
         }, StockEntrustRequestMsgType, TradeViewDataRequest::kTradeSessionEndedCode, true, {"entrustFailed:*"}},
        {"condition disclosure state", [](auto &r) { r.requestGetConditionSingleRiskExposureState(); },
         MemberCondOrderRiskDisclosureStatusGetRequestMsgType, 20010, true, {}},
        {"condition disclosure signing", [](auto &r) { r.requestSetConditionSingleRiskExposureState(); },
         MemberCondOrderRiskDisclosureSignRequestMsgType, 20010, true, {}},
        {"grey-market disclosure state", [](auto &r) { r.requestGetBlackMarketSingleRiskExposureState("1"); },
         MemberRiskDisclosureStatusGetRequestMsgType, 20010, true, {}},
        {"grey-market disclosure signing", [](auto &r) { r.requestSetBlackMarketSingleRiskExposureState("1"); },
         MemberRiskDisclosureStatusSetRequestMsgType, 20010, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        // Leaves this case's request as the last record of its number, which the response-code
        // check relies on.
        sandbox.broker.clearRecords();
        sandbox.broker.answerNextRequestWithCode(Channel::Platform, c.code);
        c.send(*request);
        answered(Channel::Platform, c.number);
        // Makes sure the forced code went to this very request; otherwise the checks below would
        // judge a normal answer.
        ASSERT_EQ(sandbox.broker.requests(Channel::Platform, c.number).last().responseCode, c.code);
        QZAlertWindow *alert = request->currentAlert();
        QStringList expected = c.callsBeforeClosing;
        if (!expected.isEmpty()) {
            ASSERT_EQ(recorder.calls.size(), 1);
            EXPECT_TRUE(recorder.calls.first().startsWith(QStringLiteral("entrustFailed:")));
            // Puts the server's own message in place of the star, since its wording is not fixed
            // here. The check after it makes up for this by requiring that the message is not
            // empty.
            expected.replaceInStrings(QStringLiteral("*"),
                                      recorder.calls.first().mid(QStringLiteral("entrustFailed:").size()));
            EXPECT_FALSE(recorder.calls.first().endsWith(QLatin1Char(':')));
        }
        EXPECT_EQ(recorder.calls, expected);
        // An ASSERT, as the rest of the loop needs the alert wherever one is expected.
        ASSERT_EQ(alert != nullptr, c.alert);
        if (!alert)
            continue;
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(), "交易操作失败！");
        EXPECT_FALSE(alertInformative(alert).isEmpty());
        auto *confirm = alert->findChild<QPushButton *>(QStringLiteral("alertConfirm"));
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->text(), "确认");
        // Confirming is what leads on to the time-out; up to here the record holds the calls made
        // before closing and no more.
        confirm->click();
        settle();
        EXPECT_EQ(request->currentAlert(), nullptr);
        // Only the ended session goes on to the time-out once the member
        // confirmed.
        if (c.code == TradeViewDataRequest::kTradeSessionEndedCode)
            expected.append(QStringLiteral("loginTimeout:YES"));
        // For the ended session the order matters: first entrustFailed with its message, then
        // loginTimeout:YES. For the disclosures the list is still empty after the click.
        EXPECT_EQ(recorder.calls, expected);
    }
}

TEST_F(TradeViewDataRequestTicketTest, ARefusedOrderWithoutAMessageStillSaysSo)
{
    // Takes the place of the accepting answer that SetUp installed for orders.
    sandbox.broker.setRequestHandler(Channel::Platform, StockEntrustRequestMsgType,
                                     [](SandboxConnection &, const PBRequest &, PBResponse *response) {
                                         response->set_responsecode(20010);
                                         // A message of a single blank counts as none, so the
                                         // delegate gets the general failure text instead of an
                                         // invisible one.
                                         response->set_responsemsg(" ");
                                     });
    request->reqOrderEffectiveEntrustInfo(QStringLiteral("00700.HK"), QStringLiteral("1"),
                                          QStringLiteral("100"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("K"));
    answered(Channel::Platform, StockEntrustRequestMsgType);
    EXPECT_EQ(recorder.calls, QStringList{"entrustFailed:交易操作失败！"});
}

TEST_F(TradeViewDataRequestTicketTest, AnEndedSessionAlertTellsADelegateWithoutTheTimeOutNothingMore)
{
    // Clears the one bit for the time-out, so the end of the alert has no callback to go to.
    recorder.implemented = ~0u & ~LoginDelegate::kLoginTimeout;
    sandbox.broker.answerNextRequestWithCode(Channel::Platform, TradeViewDataRequest::kTradeSessionEndedCode);
    request->reqOrderEffectiveEntrustInfo(QStringLiteral("00700.HK"), QStringLiteral("1"),
                                          QStringLiteral("100"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("K"));
    answered(Channel::Platform, StockEntrustRequestMsgType);
    ASSERT_EQ(recorder.calls.size(), 1);
    QZAlertWindow *alert = request->currentAlert();
    ASSERT_NE(alert, nullptr);
    // The alert does not hold the event loop: other answers go on meanwhile.
    request->reqForQuerySellAmount(QStringLiteral("00700.HK"), QStringLiteral("K"));
    answered(Channel::Platform, StockQuerySellAmountRequestMsgType);
    EXPECT_EQ(recorder.calls.value(1), "canSell:800");
    // Closed without a press of the confirm button. The record stays at two lines, the failed
    // order and the sell quantity.
    alert->close();
    settle();
    EXPECT_EQ(recorder.calls.size(), 2);

    // An alert that goes with the window it was shown over tells nobody.
    recorder.calls.clear();
    // Held by pointer so that the test decides when the window goes, with the alert still open
    // over it.
    auto host = std::make_unique<QWidget>();
    host->resize(400, 300);
    host->show();
    request->setAlertParent(host.get());
    sandbox.broker.answerNextRequestWithCode(Channel::Platform, TradeViewDataRequest::kTradeSessionEndedCode);
    request->reqOrderEffectiveEntrustInfo(QStringLiteral("00700.HK"), QStringLiteral("1"),
                                          QStringLiteral("100"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("K"));
    answered(Channel::Platform, StockEntrustRequestMsgType);
    // A QPointer becomes null when its object is destroyed, so it can be tested after the host has
    // gone, when a plain pointer would dangle.
    QPointer<QZAlertWindow> over = request->currentAlert();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->parentWidget(), host.get());
    // A child of the host for its lifetime, yet a top-level window of its own on the screen.
    EXPECT_TRUE(over->isWindow());
    // Destroys the host and, as Qt parents delete their children, the alert with it. The one
    // recorded line is the failed order from before.
    host.reset();
    settle();
    EXPECT_FALSE(over);
    EXPECT_EQ(recorder.calls.size(), 1);
    // The host no longer exists, so the alerts after this must not be given it as their parent.
    request->setAlertParent(nullptr);

    // An alert still open when the builder goes calls nobody back.
    recorder.implemented = ~0u;
    recorder.calls.clear();
    sandbox.broker.answerNextRequestWithCode(Channel::Platform, TradeViewDataRequest::kTradeSessionEndedCode);
    request->reqOrderEffectiveEntrustInfo(QStringLiteral("00700.HK"), QStringLiteral("1"),
                                          QStringLiteral("100"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("K"));
    answered(Channel::Platform, StockEntrustRequestMsgType);
    QPointer<QZAlertWindow> open = request->currentAlert();
    ASSERT_TRUE(open);
    // Destroys the builder while its alert is open. The alert lives on by itself, and closing it
    // below must not reach back into the builder or on to the delegate.
    request.reset();
    open->close();
    settle();
    EXPECT_EQ(recorder.calls.size(), 1);
}

// ---- Only the latest request of a channel is answered ----------------------------------

TEST_F(TradeViewDataRequestTicketTest, OfTwoQuantityQueriesInFlightOnlyTheSecondIsDelivered)
{
    // The number is that of the first query, whose answer is held back; the calls are those of the
    // second.
    struct Case
    {
        const char *name;
        qint32 number;
        std::function<void(TradeViewDataRequest &, const char *price)> send;
        QStringList calls; // of the second query
    };
    // Both queries go out with prices 1 and 2, so their answers differ. For cash the first would
    // give canBuy:100 and the second gives canBuy:200; for margin the second gives 2 * 1000 +
    // 5000000000 and then 20.
    const QList<Case> cases = {
        {"cash buyable", StockQueryBuyAmountRequestMsgType,
         [](auto &r, const char *price) { r.reqForQueryBuyAmount("00700.HK", price, "K"); }, {"canBuy:200"}},
        {"margin buyable", StockQueryMarginBuyAmountRequestMsgType,
         [](auto &r, const char *price) { r.reqForBuyAmount("00700.HK", price, "K", "1"); },
         {"marginCanBuy:5000002000", "canBuy:20"}},
        // Cash then margin share the buy channel.
        {"cash superseded by margin", StockQueryBuyAmountRequestMsgType,
         [](auto &r, const char *price) {
             // Compares the text through QByteArray; == between two char pointers would compare
             // addresses.
             if (QByteArray(price) == "1")
                 r.reqForQueryBuyAmount("00700.HK", price, "K");
             else
                 r.reqForBuyAmount("00700.HK", price, "K", "1");
         }, {"marginCanBuy:5000002000", "canBuy:20"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        sandbox.broker.clearRecords();
        SandboxFaults faults;
        // The server takes the first query but keeps its answer for 2000 ms of the test's clock,
        // which stands in for a slow reply.
        faults.heldRequest = c.number;
        faults.holdMs = 2000;
        sandbox.broker.setFaults(Channel::Platform, faults);
        c.send(*request, "1");
        // The first query has to be at the server before the fault is lifted, or it would be
        // answered at once and nothing would be late.
        ASSERT_TRUE(waitFor([&] { return sentOn(Channel::Platform, c.number) == 1; }));
        sandbox.broker.setFaults(Channel::Platform, SandboxFaults());
        c.send(*request, "2");
        // The test's clock has not been moved yet, so what arrives now is the answer to the second
        // query, overtaking the first.
        ASSERT_TRUE(waitFor([&] { return recorder.calls.size() == c.calls.size(); }));
        EXPECT_EQ(recorder.calls, c.calls);
        // Now the held answer to the first arrives, and is dropped.
        time.advance(2000);
        // Waits on the number of the first query. In the mixed case that is the cash query,
        // although the delivered answer was the margin one.
        answered(Channel::Platform, c.number);
        EXPECT_EQ(recorder.calls, c.calls);
        // The late answer must not leave the channel looking busy either.
        EXPECT_FALSE(request->isPending(TradeViewDataRequest::kBuyChannel));
    }
}

TEST_F(TradeViewDataRequestTicketTest, ALateQuoteOfThePreviousSecurityIsDropped)
{
    SandboxFaults faults;
    faults.heldRequest = HqRealTimeQueryDetailRequestMsgType;
    // The quote of the first security is held back while the member moves on to another one.
    faults.holdMs = 2000;
    sandbox.broker.setFaults(Channel::Quote, faults);
    request->requestStockPrice(item("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return sentOn(Channel::Quote, HqRealTimeQueryDetailRequestMsgType) == 1; }));
    sandbox.broker.setFaults(Channel::Quote, SandboxFaults());
    request->requestStockPrice(item("AAPL", "20000"));
    ASSERT_TRUE(waitFor([&] { return !recorder.calls.isEmpty(); }));
    time.advance(2000);
    answered(Channel::Quote, HqRealTimeQueryDetailRequestMsgType);
    EXPECT_EQ(recorder.calls, QStringList{"stock:AAPL"});
    // The lot belongs to AAPL as well, so the late quote has not overwritten the record's entity
    // behind an unchanged list of calls.
    EXPECT_EQ(recorder.lastStock.perCount, "1");

    // A cancelled channel is answered to nobody.
    recorder.calls.clear();
    request->requestStockPrice(item("00700.HK", "10000"));
    EXPECT_TRUE(request->isPending(TradeViewDataRequest::kQuoteChannel));
    // Cancelled right after sending. The server still answers, as the wait below shows, and the
    // record stays empty.
    request->cancel(TradeViewDataRequest::kQuoteChannel);
    EXPECT_FALSE(request->isPending(TradeViewDataRequest::kQuoteChannel));
    answered(Channel::Quote, HqRealTimeQueryDetailRequestMsgType);
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(TradeViewDataRequestTicketTest, ChannelsDoNotSupersedeOneAnother)
{
    SandboxFaults faults;
    // Only the sell answer is late, so three requests of different channels are under way together
    // and the buy answer comes while the sell one is open.
    faults.heldRequest = StockQuerySellAmountRequestMsgType;
    faults.holdMs = 1000;
    sandbox.broker.setFaults(Channel::Platform, faults);
    request->reqForQuerySellAmount(QStringLiteral("00700.HK"), QStringLiteral("K"));
    request->reqForQueryBuyAmount(QStringLiteral("00700.HK"), QStringLiteral("4"), QStringLiteral("K"));
    request->requestGetConditionSingleRiskExposureState();
    answered(Channel::Platform, StockQueryBuyAmountRequestMsgType);
    time.advance(1000);
    answered(Channel::Platform, StockQuerySellAmountRequestMsgType);
    answered(Channel::Platform, MemberCondOrderRiskDisclosureStatusGetRequestMsgType);
    // Looks for each line without regard to order, as the channels are independent of one another.
    // The final count of three rules out a doubled or an extra call.
    EXPECT_TRUE(recorder.calls.contains("canBuy:400"));
    EXPECT_TRUE(recorder.calls.contains("canSell:800"));
    EXPECT_TRUE(recorder.calls.contains("getState:YES"));
    EXPECT_EQ(recorder.calls.size(), 3);
}

// ---- Lost answers and requests that cannot leave --------------------------------------

TEST_F(TradeViewDataRequestTicketTest, ALostAnswerEndsQuietlyExceptForAnOrder)
{
    // Holds the channel besides the request number, because the test also checks that the channel
    // is free again after the time-out.
    struct Case
    {
        const char *name;
        qint32 number;
        QString channel;
        std::function<void(TradeViewDataRequest &)> send;
        QStringList calls;
    };
    // A query without an answer can simply be asked again, so it ends with no callback. An order
    // cannot, so it reports twice: first that no answer came, then what the look-up found.
    const QList<Case> cases = {
        {"sellable",
         StockQuerySellAmountRequestMsgType,
         TradeViewDataRequest::kSellChannel,
         [](auto &r) { r.reqForQuerySellAmount("00700.HK", "K"); },
         {}},
        {"disclosure",
         MemberRiskDisclosureStatusGetRequestMsgType,
         TradeViewDataRequest::kDisclosureChannel,
         [](auto &r) { r.requestGetBlackMarketSingleRiskExposureState("1"); },
         {}},
        // The order may have been taken: the member is told to look before
        // ordering again, and then what today's orders say of it (the
        // silent server never placed it).
        {"order",
         StockEntrustRequestMsgType,
         TradeViewDataRequest::kOrderChannel,
         [](auto &r) { r.reqOrderEffectiveEntrustInfo("00700.HK", "1", "100", "1", "2", "K"); },
         {QString(QStringLiteral("entrustFailed:") + TradeViewDataRequest::kOrderUnansweredText),
          QStringLiteral("entrustKnown:0:") + QZUnansweredOrderLookup::outcomeText(std::nullopt)}},
    };
    unlockTrading(QLatin1String(kFull)); // today's orders are asked after the lost order
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        SandboxFaults faults;
        // The server receives the request and gives no answer, unlike a held one that is answered
        // late.
        faults.silentRequest = c.number;
        sandbox.broker.setFaults(Channel::Platform, faults);
        c.send(*request);
        // The request has to be at the server and still open before the clock is moved; the
        // time-out would otherwise be tested on something that had not left.
        ASSERT_TRUE(waitFor([&] { return request->isPending(c.channel) && sentOn(Channel::Platform, c.number) > 0; }));
        settle();
        // Silence alone reports nothing; the callback has to come from the time-out.
        EXPECT_TRUE(recorder.calls.isEmpty());
        // Moves the test's clock by the whole time-out at once, so the test does not really wait
        // that long.
        time.advance(qz::Request::kDefaultTimeoutMs);
        settle();
        EXPECT_FALSE(request->isPending(c.channel));
        // The order's second line needs another round trip to the server, so it comes later than
        // the first. The result is not checked here because the comparison below shows what is
        // missing; with no calls expected the wait ends at once.
        waitFor([&] { return recorder.calls.size() >= c.calls.size(); });
        settle();
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_EQ(request->currentAlert(), nullptr);
        sandbox.broker.setFaults(Channel::Platform, SandboxFaults());
    }
}

TEST_F(TradeViewDataRequestTicketTest, AnOrderThatCannotLeaveSaysSo)
{
    // A manager that was never connected, so neither request can be written anywhere.
    QZSocketManager unconnected;
    request->setSockets(&unconnected);
    request->reqOrderEffectiveEntrustInfo(QStringLiteral("00700.HK"), QStringLiteral("1"),
                                          QStringLiteral("100"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("K"));
    request->reqForQuerySellAmount(QStringLiteral("00700.HK"), QStringLiteral("K"));
    // Checked without waiting, since both failures are settled within the calls. The order says
    // why it did not go; the sell query fails in silence, so one line is expected for two
    // requests.
    EXPECT_EQ(recorder.calls,
              QStringList{QStringLiteral("entrustFailed:") +
                          qz::QZTradeNotSent::connectionDownText(QStringLiteral("委托"))});
}

TEST_F(TradeViewDataRequestTicketTest, AnOrderConfirmedWhileTheTradingConnectionIsDownIsNeverSent)
{
    // Down and coming back: the order does not wait for it.
    sandbox.broker.closeListener(Channel::Platform);
    ASSERT_TRUE(waitFor([&] { return !manager->ptInited(); }));
    // The manager is already trying to reconnect. That makes this case different from a manager
    // that was never connected: an order kept in a queue would go out later by itself.
    ASSERT_TRUE(manager->hasConnectTimer());
    request->reqOrderEffectiveEntrustInfo(QStringLiteral("00700.HK"), QStringLiteral("1"),
                                          QStringLiteral("100"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("K"));
    // The refusal is there as soon as the call returns, before the connection has had a chance to
    // come back.
    EXPECT_EQ(recorder.calls,
              QStringList{QStringLiteral("entrustFailed:") +
                          qz::QZTradeNotSent::connectionDownText(QStringLiteral("委托"))});
    // The channel is free at once, so the member can place the order again.
    EXPECT_FALSE(request->isPending(TradeViewDataRequest::kOrderChannel));
    ASSERT_TRUE(sandbox.broker.reopenListener(Channel::Platform));
    ASSERT_TRUE(waitFor([&] {
        // Reconnecting hangs on a timer of the test's clock, so each poll moves that clock one
        // interval on, until an attempt succeeds.
        time.advance(QZSocketManager::kTimerIntervalMs);
        return manager->ptInited();
    }));
    settle();
    // The connection is up and has settled, so an order that had been kept back would have been
    // recorded by now. A late order could be filled at a price the member no longer wants, after
    // being told it had failed.
    EXPECT_EQ(sentOn(Channel::Platform, StockEntrustRequestMsgType), 0) << "nothing went later";
}

TEST(QZUnansweredOrderLookupFind, TheOrderIsTheNewestRowOfItsFieldsEntrustedNoEarlierThanItsSend)
{
    // The rows give a time of day without a date or zone, so the send time is built in Hong Kong
    // time and does not depend on the zone of the machine.
    const QTimeZone hk("Asia/Hong_Kong");
    const qint64 sent = QDateTime(QDate(2024, 1, 2), QTime(10, 30, 0), hk).toMSecsSinceEpoch();
    // Fills the fields the search looks at, plus the id to recognise the row by and the status for
    // the outcome text.
    const auto row = [](const char *id, const char *code, const char *bs, const char *price,
                        const char *amount, const char *time, const char *status) {
        OrderVo vo;
        vo.set_entrustid(id);
        vo.set_stockcode(code);
        vo.set_entrustbs(bs);
        vo.set_entrustprice(price);
        vo.set_entrustamount(amount);
        vo.set_entrusttime(time);
        vo.set_statusdesc(status);
        return vo;
    };
    // Sent at 10:30:00. Prices match by value, so 350.200 is the same as 350.2, while 350.4 is
    // not. A row of 09:30:00 is an earlier order with the same figures, and of 10:30:02 and
    // 10:30:05 the later one wins.
    const QZUnansweredOrderLookup::Order order{"00700.HK", "350.2", "100", "1", "K", sent};
    const struct
    {
        const char *name;
        QList<OrderVo> rows;
        const char *found; // entrust id, or "" for none
    } cases[] = {
        {"none listed", {}, ""},
        {"another side, price, quantity or code",
         {row("1", "00700.HK", "2", "350.2", "100", "10:30:01", "已报"),
          row("2", "00700.HK", "1", "350.4", "100", "10:30:01", "已报"),
          row("3", "00700.HK", "1", "350.2", "200", "10:30:01", "已报"),
          row("4", "00005.HK", "1", "350.2", "100", "10:30:01", "已报")},
         ""},
        {"the same figures written otherwise",
         {row("5", "00700.HK", "1", "350.200", "100", "10:30:01", "已报")},
         "5"},
        {"an identical order of an hour before is not it",
         {row("6", "00700.HK", "1", "350.2", "100", "09:30:00", "已成交")},
         ""},
        {"the newest of two after the send",
         {row("7", "00700.HK", "1", "350.2", "100", "10:30:02", "已报"),
          row("8", "00700.HK", "1", "350.2", "100", "10:30:05", "已报")},
         "8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<OrderVo> found = QZUnansweredOrderLookup::find(order, c.rows);
        // No match is written as an empty id, so one comparison covers both outcomes; none of the
        // rows has an empty id itself.
        EXPECT_EQ(found ? found->entrustid() : std::string(), std::string(c.found));
    }
    // A found order is described by its status text alone, so the other fields can stay empty. The
    // lost-order test covers the text for an order that was not found.
    EXPECT_EQ(QZUnansweredOrderLookup::outcomeText(row("9", "", "", "", "", "", "已报")),
              QStringLiteral("委托已送达市场，当前状态：已报。"));
}

// ---- The short quantity text ---------------------------------------------------------

TEST(TradeViewDataRequestFormat, ShortQuantityTexts)
{
    // The unit is chosen before rounding: 999.97 is below 1000 and becomes 1000.0 without a K, and
    // 999999 is divided by 1000 and becomes 1000.0K, not 1.0M. T is the largest unit, so 3.2e15
    // gives 3200.0T. Negative values are not shortened at all: -2.5e9 is written out in full.
    const QList<std::pair<double, const char *>> cases = {
        {999, "999.0"},        {1000, "1.0K"},       {1.5e6, "1.5M"},     {2.5e9, "2.5B"},
        {1e12, "1.0T"},        {0, "0.0"},           {999.97, "1000.0"},  {-5000, "-5000.0"},
        {999999, "1000.0K"},   {1234.5, "1.2K"},     {12.34, "12.3"},     {3.2e15, "3200.0T"},
        {999999999, "1000.0M"}, {-2.5e9, "-2500000000.0"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(TradeViewDataRequest::changeValueFormat(value), QLatin1String(text)) << value;
}

} // namespace
