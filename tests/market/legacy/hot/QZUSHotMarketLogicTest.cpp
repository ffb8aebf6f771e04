/*
 * Tests the logic of the older US hot page, with its three index slots and six block cards,
 * together with the industry list that serves both the Hong Kong and the US market. Both objects
 * share one broker session but own their requests separately, so settle() waits for the two of
 * them. Some tests let the sandbox answer and inspect the recorded requests; others pass answers
 * in directly to control their length and order. Reload flags tie the steps together: an answer
 * lowers or keeps them, and hiding the page raises them for the next update.
 */
#include "market/legacy/hot/QZIndustryListLogic.h"
#include "market/legacy/hot/QZUSHotMarketLogic.h"

#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <gtest/gtest.h>

namespace {

// The older US hot page and the industry list against the sandbox.
class QZUSHotMarketLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        // The page's logic gets one callback, which collects the code of each stock made current;
        // the industry list needs only the manager.
        logic = std::make_unique<QZUSHotMarketLogic>(
            quotes.manager(), [this](const QZStockItem &item) { current.append(item.securityCode()); });
        industries = std::make_unique<QZIndustryListLogic>(quotes.manager());
    }
    void TearDown() override
    {
        // Both objects were built on the session's manager, so both are released before the
        // session disconnects, and the broker stops last.
        logic.reset();
        industries.reset();
        quotes.disconnect();
        sandbox.stop();
    }
    bool settle()
    {
        QObject *a = logic->lifetime().owner();
        QObject *b = industries->lifetime().owner();
        // The two counts must be zero at the same moment. With nothing sent yet they already are,
        // which is why tests can also use this after a call that is expected to ask nothing.
        return qz::test::SandboxQuoteSession::waitFor(
            [a, b] { return qz::Request::pendingCount(a) == 0 && qz::Request::pendingCount(b) == 0; });
    }
    QList<qint32> asked() const
    {
        QList<qint32> out;
        // Keeps index (63), leading block (40) and industry (41) requests in the order sent, and
        // drops the rest of the session's traffic.
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote))
            if (r.requestMsgType == 63 || r.requestMsgType == 40 || r.requestMsgType == 41)
                out.append(r.requestMsgType);
        return out;
    }
    QList<HqPublicQueryIndustrListRequest> industryAsks() const
    {
        QList<HqPublicQueryIndustrListRequest> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote)) {
            if (r.requestMsgType != 41)
                continue;
            HqPublicQueryIndustrListRequest m;
            // UnpackTo also checks the message type, so a 41 request with another payload fails
            // here.
            EXPECT_TRUE(r.envelope->payload().UnpackTo(&m));
            out.append(m);
        }
        return out;
    }
    // The name is all these tests need to tell which block landed on which card.
    static QZMraketSocketModel block(const QString &name)
    {
        QZMraketSocketModel m;
        m.industryName = name;
        return m;
    }
    // Two names are set: industryName for the industry and name for its stock. The suffix keeps
    // them different, so a cell that reads the wrong field is noticed.
    static QZMraketSocketModel industry(const QString &name, const QString &change)
    {
        QZMraketSocketModel m;
        m.industryName = name;
        m.name = name + QStringLiteral("股");
        m.highAndLowLimited = change;
        return m;
    }

    // quotes takes sandbox in its initializer, so sandbox has to stay declared above it.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZUSHotMarketLogic> logic;
    std::unique_ptr<QZIndustryListLogic> industries;
    QStringList current;
};

TEST_F(QZUSHotMarketLogicTest, ButtonTitleTakesTheChangeSignAndAddsOnePercentSign)
{
    // Only the percentage gets a plus here; the change is shown as received, so 7.91 and 0.04 give
    // "7.91 +0.04%". The fourth case arrives with its percent sign and must not end up with two,
    // while "--" still gets one.
    struct Case
    {
        const char *change, *percent, *last, *title, *color;
    } cases[] = {
        {"7.91", "0.04", "20633.77", "20633.77 7.91 +0.04%", "kTheme_main_rise"},
        {"-4.54", "-0.08", "5833.90", "5833.90 -4.54 -0.08%", "kTheme_main_fall"},
        {"0", "0.00", "2333.22", "2333.22 0 0.00%", "kTheme_main_stop"},
        {"-2.03", "-0.09%", "2333.22", "2333.22 -2.03 -0.09%", "kTheme_main_fall"},
        {"--", "--", "--", "-- -- --%", "kTheme_main_stop"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const auto q = QZUSHotMarketLogic::quoteTitle(c.change, c.percent, c.last);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->title, QString::fromUtf8(c.title));
        EXPECT_STREQ(q->color, c.color);
    }
    // A change that reads as "nan" gives no title, so there is nothing to write into a slot.
    EXPECT_FALSE(QZUSHotMarketLogic::quoteTitle("nan", "1", "1"));
}

TEST_F(QZUSHotMarketLogicTest, LoadFillsTheSlotsInAnswerOrderAndTheSixCards)
{
    // Before any answer: no built-in figures.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(logic->indexSlot(i).title, "--");
        EXPECT_STREQ(logic->indexSlot(i).color, "kTheme_main_stop");
    }
    // The slots start with built-in items, and the second is QQQ. The answer replaces it below, so
    // this check fixes the state it starts from.
    EXPECT_EQ(logic->indexDataArray().at(1).securityCode(), "QQQ");

    sandbox.broker.clearRecords();
    logic->refreshUSHoteStcokList();
    ASSERT_TRUE(settle());
    // One request of each kind, the index first. The loop below can therefore take the only 40
    // request as the one to inspect.
    EXPECT_EQ(asked(), (QList<qint32>{63, 40}));
    HqPublicQueryLeadBlockRequest ask;
    for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote)) {
        if (r.requestMsgType == 40) {
            ASSERT_TRUE(r.envelope->payload().UnpackTo(&ask));
        }
    }
    // The limit equals the number of cards on the page, so no block is fetched that has no place.
    EXPECT_EQ(ask.limit(), "6");
    EXPECT_FALSE(logic->shouldReloadIndexList);
    EXPECT_FALSE(logic->shouldReloadModulesList);

    // The sandbox's US list starts with the Nasdaq composite: slot 1 moves to
    // its second row.
    ASSERT_GE(logic->indexDataArray().size(), 3);
    EXPECT_EQ(logic->indexDataArray().at(0).securityCode(), "IXIC");
    EXPECT_EQ(logic->indexDataArray().at(1).securityCode(), "DJI");
    EXPECT_EQ(logic->indexSlot(1).name, "道琼斯");
    EXPECT_NE(logic->indexSlot(1).title, "--");
    QStringList opened;
    logic->usHotMarketBlock = [&opened](const QZStockItem &item) { opened.append(item.securityCode()); };
    // The button names its slot by number and the panel hands over the item itself; both must lead
    // to the same stock, hence DJI twice.
    logic->buttonClicked(1);
    logic->panelDoubleClicked(logic->indexDataArray().at(1));
    EXPECT_EQ(opened, (QStringList{"DJI", "DJI"}));

    // Starts above any change the blocks can plausibly have, so the first card passes and each
    // later one is held against its predecessor.
    double previous = 1e9;
    for (int c = 0; c < QZUSHotMarketLogic::kCards; ++c) {
        SCOPED_TRACE(c);
        const std::optional<QZMraketSocketModel> &b = logic->block(c);
        // The optional is dereferenced right after this, so an unfilled card has to end the test
        // here.
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->industryName.isEmpty());
        EXPECT_FALSE(b->consListArray.isEmpty());
        EXPECT_FALSE(b->consListArray.first().securityCode().isEmpty());
        EXPECT_GT(b->upCount.toInt() + b->avgCount.toInt() + b->downCount.toInt(), 0);
        // Leading blocks first; the change comes in hundredths.
        const double change = b->highAndLowLimited.toDouble();
        EXPECT_LE(change, previous);
        // The text must be a whole number: "125" survives the round trip through qint64, while
        // "1.25" would come back as "1" and fail.
        EXPECT_EQ(b->highAndLowLimited, QString::number(qint64(change)));
        previous = change;
    }
}

TEST_F(QZUSHotMarketLogicTest, BlockAnswersFillCardsInOrderAndKeepTheFlagWhenTooMany)
{
    QList<int> changed;
    QObject::connect(logic.get(), &QZUSHotMarketLogic::blockChanged, [&changed](int c) { changed.append(c); });
    // One block more than there are cards. The first six are shown, the seventh is dropped, and
    // the flag stays up.
    QList<QZMraketSocketModel> seven;
    for (int i = 0; i < 7; ++i)
        seven.append(block(QStringLiteral("B%1").arg(i)));
    logic->takeBlockAnswer(seven);
    EXPECT_EQ(changed, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(logic->shouldReloadModulesList); // asked again on the next update

    changed.clear();
    // A short answer overwrites only the cards it reaches: 0 to 3 get the new blocks, while 4 and
    // 5 keep theirs.
    logic->takeBlockAnswer({block("N0"), block("N1"), block("N2"), block("N3")});
    EXPECT_EQ(changed, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(logic->block(3)->industryName, "N3");
    EXPECT_EQ(logic->block(4)->industryName, "B4"); // kept
    EXPECT_FALSE(logic->shouldReloadModulesList);

    // Raised by hand because the answer above lowered it. An empty block answer still counts as
    // answered, unlike an empty index answer, which leaves its flag up.
    logic->shouldReloadModulesList = true;
    logic->takeBlockAnswer({});
    EXPECT_FALSE(logic->shouldReloadModulesList);
}

TEST_F(QZUSHotMarketLogicTest, EmptyIndexAnswerKeepsTheSlotsAndAsksAgain)
{
    logic->takeIndexAnswer(HqIndexSimpleDataListResponse());
    EXPECT_TRUE(logic->shouldReloadIndexList);
    EXPECT_EQ(logic->indexSlot(0).title, "--");
    // The three built-in items are still there, so the slots keep an index to open even without
    // figures.
    EXPECT_EQ(logic->indexDataArray().size(), 3);

    // Four rows: three slots, a fourth item shown nowhere.
    HqIndexSimpleDataListResponse answer;
    for (const char *code : {"DJI", "QQQ", "GSPC", "IXIC"}) {
        HqIndexSimpleDataVO *vo = answer.add_uslist();
        vo->set_securitycode(code);
        vo->set_name(code);
        vo->set_datatype("20001");
        vo->set_highandlow("1");
        vo->set_highandlowlimited("0.1");
        vo->set_lastprice("100");
    }
    logic->takeIndexAnswer(answer);
    // The list keeps all four items although only three slots exist, so its size must not be taken
    // for the number of slots.
    EXPECT_EQ(logic->indexDataArray().size(), 4);
    EXPECT_EQ(logic->indexSlot(2).name, "GSPC");
    QStringList opened;
    logic->usHotMarketBlock = [&opened](const QZStockItem &item) { opened.append(item.securityCode()); };
    logic->buttonClicked(0);
    logic->buttonClicked(1); // "QQQ" is handed on neither by its button nor by its panel
    logic->panelDoubleClicked(logic->indexDataArray().at(1));
    logic->buttonClicked(2);
    EXPECT_EQ(opened, (QStringList{"DJI", "GSPC"}));
}

TEST_F(QZUSHotMarketLogicTest, PanelQuoteRewritesItsSlotOnlyForItsOwnIndex)
{
    QList<int> changed;
    QObject::connect(logic.get(), &QZUSHotMarketLogic::slotChanged, [&changed](int s) { changed.append(s); });
    // Slot 2 stands for GSPC from the start, so the quote is accepted without any index answer
    // before it.
    logic->takePanelQuote(2, "GSPC", "标普500", "-2.03", "-0.09%", "2333.22");
    EXPECT_EQ(logic->indexSlot(2).title, "2333.22 -2.03 -0.09%");
    EXPECT_STREQ(logic->indexSlot(2).color, "kTheme_main_fall");
    logic->takePanelQuote(0, "GSPC", "标普500", "1", "1%", "1");
    EXPECT_EQ(logic->indexSlot(0).title, "--");
    // The quote that did not match its slot raised no signal either, so no needless redraw
    // follows.
    EXPECT_EQ(changed, QList<int>{2});
}

TEST_F(QZUSHotMarketLogicTest, HiddenPageAsksBothListsAgainOnTheNextUpdate)
{
    logic->refreshUSHoteStcokList();
    ASSERT_TRUE(settle());
    sandbox.broker.clearRecords();
    // With both lists answered an update sends nothing at all; this page does not ask periodically
    // for what it already holds.
    logic->updateStockListData();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(asked().isEmpty());
    // Raises both flags, so the same update call that was silent above now sends the index and the
    // block request.
    logic->viewWillDisappear();
    logic->updateStockListData();
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(), (QList<qint32>{63, 40}));

    QZMraketSocketModel row;
    row.setSecurityCode(QStringLiteral("AAPL"));
    row.name = QStringLiteral("苹果");
    row.dataType = QStringLiteral("20000");
    // A click on a card's row goes to the callback that sets the current stock, not to
    // usHotMarketBlock.
    logic->cardRowClicked(row);
    EXPECT_EQ(current, QStringList{"AAPL"});
}

TEST_F(QZUSHotMarketLogicTest, IndustryListAsksOnlyForAMarketItDoesNotHold)
{
    sandbox.broker.clearRecords();
    // The return value tells whether a request was sent, which lets a host know if an answer is to
    // be expected.
    EXPECT_TRUE(industries->reloadIndustryListWithType(0));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(industries->datasArray().isEmpty());
    // The offset follows the number of rows held, yet the request for the other market below
    // starts again from "0".
    EXPECT_EQ(industries->offset(), industries->datasArray().size());
    EXPECT_FALSE(industries->reloadIndustryListWithType(0)); // same market with rows: nothing
    // A host that sets the new market before it reloads still gets it.
    industries->marketType = 1;
    // The decision rests on the market of the rows held, not on marketType. Otherwise setting
    // marketType to 1 beforehand would make this look like a repeat and nothing would be sent.
    EXPECT_TRUE(industries->reloadIndustryListWithType(1));
    ASSERT_TRUE(settle());
    const QList<HqPublicQueryIndustrListRequest> sent = industryAsks();
    // Three calls but two requests: the repeated call for market 0 sent nothing.
    ASSERT_EQ(sent.size(), 2);
    for (const HqPublicQueryIndustrListRequest &m : sent) {
        EXPECT_EQ(m.offset(), "0");
        EXPECT_EQ(m.limit(), "50");
        EXPECT_EQ(m.order(), "DESC");
        EXPECT_EQ(m.key(), "highAndLowLimited");
    }
    EXPECT_EQ(sent.at(0).datatype(), "10000");
    EXPECT_EQ(sent.at(1).datatype(), "20000");
    // Every row belongs to the US market, so the new answer replaced the Hong Kong rows instead of
    // being added to them.
    for (const QZMraketSocketModel &row : industries->datasArray())
        EXPECT_EQ(row.dataType, "20000") << row.industryName.toStdString();
    // Ranked by the server, highest change first.
    EXPECT_GE(industries->datasArray().first().highAndLowLimited.toDouble(),
              industries->datasArray().last().highAndLowLimited.toDouble());
}

TEST_F(QZUSHotMarketLogicTest, IndustryListSwitchedWhileTheOldAnswerIsOnItsWayShowsOnlyTheNewMarket)
{
    industries->reloadIndustryListWithType(0);
    // There is no settle() between the two calls, so the first request is still open when the
    // market changes. Its answer must neither fill the list nor block the later one.
    industries->reloadIndustryListWithType(1); // before the Hong Kong answer arrives
    ASSERT_TRUE(settle());
    ASSERT_FALSE(industries->datasArray().isEmpty());
    EXPECT_EQ(industries->rowsMarket(), 1);
    for (const QZMraketSocketModel &row : industries->datasArray())
        EXPECT_EQ(row.dataType, "20000");
}

TEST_F(QZUSHotMarketLogicTest, IndustryCellsAndLocalSort)
{
    // The change is shown as received with a percent sign and no plus: "2.15" becomes "2.15%". An
    // empty change reads as "0%" in the neutral colour.
    struct Case
    {
        const char *change, *text, *color;
    } cases[] = {{"2.15", "2.15%", "kTheme_main_rise"}, {"-1.30", "-1.30%", "kTheme_main_fall"}, {"", "0%", "kTheme_main_stop"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QZIndustryListLogic::Cell cell = QZIndustryListLogic::cell(industry("A", c.change), "percent");
        EXPECT_EQ(cell.text, c.text);
        EXPECT_STREQ(cell.color, c.color);
    }
    EXPECT_EQ(QZIndustryListLogic::cell(industry("银行", "1"), "industryName").text, "银行");
    EXPECT_EQ(QZIndustryListLogic::cell(industry("银行", "1"), "stockName").text, "银行股");
    // A column identifier the function does not know gives the placeholder.
    EXPECT_EQ(QZIndustryListLogic::cell(industry("银行", "1"), "other").text, "--");

    // The order a, b, c, d matches none of the expected results, so each sort has to move rows.
    // The "x" stands in for a change that is not a number.
    industries->takeAnswer({industry("a", "0.5"), industry("b", "-2"), industry("c", "3"), industry("d", "x")}, 0);
    // Joins the one-letter names into a string, so a whole order can be compared at once.
    const auto order = [this] {
        QString s;
        for (const QZMraketSocketModel &r : industries->datasArray())
            s += r.industryName;
        return s;
    };
    industries->sortBy("percent", true);
    // The values are c 3, a 0.5, d 0 and b -2, which gives "cadb" from the highest down.
    EXPECT_EQ(order(), "cadb"); // highest down; a non-number counts as 0
    industries->sortBy("percent", false);
    EXPECT_EQ(order(), "bdac");
    industries->sortBy("industryName", true);
    EXPECT_EQ(order(), "dcba");

    // An answer after the first page was taken changes nothing.
    industries->takeAnswer({industry("z", "1")}, 0);
    // Still four rows: the late answer neither replaced the list, which would leave one, nor
    // extended it to five.
    EXPECT_EQ(industries->datasArray().size(), 4);
}

} // namespace
