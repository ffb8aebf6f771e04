/*
 * Drives the Hong Kong hot page's logic against a sandbox broker, and its row model with no broker
 * at all. Requests leave through the session's manager and are recorded by the broker; settle()
 * waits until none is pending, and asked() turns the records into a short list to compare. Other
 * tests skip the network, hand answers straight to the logic and then read slots, rows, flags and
 * signals back. Records are cleared just before the calls whose requests are counted, so earlier
 * traffic does not enter the lists.
 */
#include "market/legacy/hot/QZMarketHotLogic.h"

#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarketStatus.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

namespace {

using Ranking = QZMarketHotLogic::Ranking;

// GoogleTest builds a new fixture object for each test, so the broker's records, the reload flags
// and the selection start afresh every time.
class QZMarketHotLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        // The first callback collects the code of each stock made current. The second plays the
        // watchlist: it says yes only to 00700.HK, and only when byName is false, which is what
        // the colour checks of the selection test rest on.
        logic = std::make_unique<QZMarketHotLogic>(
            quotes.manager(), [this](const QZStockItem &item) { current.append(item.securityCode()); },
            [](const QString &code, const QString &, bool byName) { return !byName && code == QLatin1String("00700.HK"); });
    }
    void TearDown() override
    {
        // The logic goes first because it was built on the session's manager, and the broker stops
        // last because the session talks to it. The reset also matters for the callback: current
        // is declared after logic, so without it current would be destroyed while the logic still
        // held a lambda that writes to it.
        logic.reset();
        quotes.disconnect();
        sandbox.stop();
    }
    bool settle()
    {
        QZMarketHotLogic *l = logic.get();
        // Call this only after the requests have been sent: a count of zero also holds before the
        // first one, and the wait would end at once. The result has to be asserted, as it is how a
        // wait that did not succeed shows.
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    // The numbers and orders of the ranking requests, in the order sent.
    QStringList asked() const
    {
        QStringList out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote)) {
            const qint32 n = r.requestMsgType;
            // Number 63, the index request, goes in bare; the ranking requests carry their sort
            // order as well.
            if (n == 63) {
                out.append(QStringLiteral("63"));
                continue;
            }
            // Anything else the session sends on the quote channel is skipped, so the list holds
            // only index and ranking requests.
            if (n != 46 && n != 47 && n != 48 && n != 52)
                continue;
            HqPublicQueryUpLowListRequest m; // the four share their fields
            const google::protobuf::Any &p = r.envelope->payload();
            // The bytes are parsed directly because Any::UnpackTo compares the type name first,
            // and one message class would then be refused for the other request numbers.
            m.ParseFromString(p.value());
            // Checked here for every ranking request a test looks at. These are EXPECTs since a
            // fatal ASSERT cannot be used in a function that returns a value.
            EXPECT_EQ(m.datatype(), "10000");
            EXPECT_EQ(m.offset(), "0");
            EXPECT_EQ(m.limit(), "10");
            // A record with number 46 and order DESC becomes "46 DESC".
            out.append(QStringLiteral("%1 %2").arg(n).arg(QString::fromStdString(m.order())));
        }
        return out;
    }
    // Mind the field pairing: highandlow takes the absolute change and highandlowlimited the
    // percentage. All figures stay strings, so a test can pass a form such as "--" unchanged.
    static HqIndexSimpleDataVO index(const char *code, const char *name, const char *change, const char *percent,
                                     const char *last)
    {
        HqIndexSimpleDataVO vo;
        vo.set_securitycode(code);
        vo.set_name(name);
        vo.set_datatype("10001");
        vo.set_highandlow(change);
        vo.set_highandlowlimited(percent);
        vo.set_lastprice(last);
        return vo;
    }
    // The change given here lands in highAndLowLimited, the field the ranking cells read; the code
    // doubles as the name.
    static QZMraketSocketModel row(const QString &code, const QString &change)
    {
        QZMraketSocketModel m;
        m.setSecurityCode(code);
        m.name = code;
        m.dataType = QStringLiteral("10000");
        m.highAndLowLimited = change;
        return m;
    }

    // The order of these members matters: quotes is constructed from sandbox, so sandbox has to be
    // declared before it and is destroyed after it.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZMarketHotLogic> logic;
    QStringList current;
};

TEST_F(QZMarketHotLogicTest, LoadAsksTheIndexThenTheSixRankingsAndFillsThemFromTheSandbox)
{
    // Before any answer: no built-in quote, empty tables.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(logic->indexSlot(i).title, "--");
        EXPECT_STREQ(logic->indexSlot(i).color, "kTheme_main_stop");
    }
    // The slot already names its index while its title is still "--", so only the figures wait for
    // an answer.
    EXPECT_EQ(logic->indexSlot(0).item.securityCode(), "HSI.HK");
    for (int r = 0; r < Ranking::RankingCount; ++r)
        EXPECT_TRUE(logic->rows(Ranking(r)).rows().isEmpty());

    sandbox.broker.clearRecords();
    logic->refreshHKHoteStcok();
    ASSERT_TRUE(settle());
    // Numbers 46 and 48 each go out twice, once per direction, so the number alone does not tell
    // the rankings apart and the order is part of the compared text.
    EXPECT_EQ(asked(), (QStringList{"63", "46 DESC", "46 ASC", "52 DESC", "47 DESC", "48 DESC", "48 ASC"}));
    // Once everything is answered no flag is left up; a flag still raised would make the next
    // refresh ask for that part again.
    EXPECT_FALSE(logic->shouldReloadIndexList || logic->shouldReloadLeadListzdf || logic->shouldReloadLeadListzdb ||
                 logic->shouldReloadLeadListcje || logic->shouldReloadLeadListzf);

    // The older request gets exactly the three Hong Kong indexes.
    EXPECT_EQ(logic->data().size(), 3);
    EXPECT_EQ(logic->indexSlot(2).item.securityCode(), "HSCCI.HK");
    EXPECT_NE(logic->indexSlot(0).title, "--");
    for (int r = 0; r < Ranking::RankingCount; ++r) {
        SCOPED_TRACE(r);
        // Ten rows match the limit of "10" that asked() checks in each ranking request.
        EXPECT_EQ(logic->rows(Ranking(r)).rows().size(), 10);
    }
    // Gainers fall from the top, losers rise from the bottom.
    const auto change = [this](Ranking r, int i) {
        // The model holds the change as text, and comparing strings would put "9" above "10",
        // hence the conversion to a number.
        return logic->rows(r).rows().at(i).highAndLowLimited.toDouble();
    };
    EXPECT_GE(change(Ranking::Up, 0), change(Ranking::Up, 9));
    EXPECT_LE(change(Ranking::Down, 0), change(Ranking::Down, 9));
    EXPECT_GT(change(Ranking::Up, 0), change(Ranking::Down, 0));
    EXPECT_FALSE(logic->rows(Ranking::Swing).rows().first().swing.isEmpty());
}

TEST_F(QZMarketHotLogicTest, IndexButtonTakesOnlyTheChangeSign)
{
    // The sign of the change decides both the plus signs and the colour. In the second case a
    // change of -1.5 beside a percentage of 0.3 gives the falling colour and no plus on the 0.3;
    // in the last, 12.50 puts a plus on both figures. Zero and "--" get neither a plus nor a
    // direction.
    struct Case
    {
        const char *change, *percent, *last, *title, *color;
    } cases[] = {
        {"0.00", "0.00", "24000.00", "24000.00 0.00 0.00%", "kTheme_main_stop"},
        {"-1.5", "0.3", "24000.00", "24000.00 -1.5 0.3%", "kTheme_main_fall"},
        {"--", "--", "24000.00", "24000.00 -- --%", "kTheme_main_stop"},
        {"12.50", "0.05", "24100.10", "24100.10 +12.50 +0.05%", "kTheme_main_rise"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        const auto q = QZMarketHotLogic::quoteTitle(c.change, c.percent, c.last);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->title, QString::fromUtf8(c.title));
        EXPECT_STREQ(q->color, c.color);
    }
    // A change of "nan" yields no title at all, unlike "--", which is shown in the neutral colour.
    EXPECT_FALSE(QZMarketHotLogic::quoteTitle("nan", "0", "1"));
}

TEST_F(QZMarketHotLogicTest, IndexAnswerFillsTheSlotsOnlyWithExactlyThreeEntries)
{
    // One entry short of three and one entry over: both answers are dropped whole, not cut or
    // padded to fit.
    for (int count : {2, 4}) {
        SCOPED_TRACE(count);
        HqIndexSimpleDataListResponse answer;
        for (int i = 0; i < count; ++i)
            *answer.add_hklist() = index("HSI.HK", "恒生指数", "1", "1", "1");
        // Raised by hand on each pass, so that the check below sees this answer lower it and not
        // an earlier one.
        logic->shouldReloadIndexList = true;
        logic->takeIndexAnswer(answer);
        EXPECT_EQ(logic->indexSlot(0).title, "--");
        EXPECT_FALSE(logic->shouldReloadIndexList); // not asked again
    }
    // The entries come in another order than the built-in slots, with HSCCI.HK first, to show that
    // slots follow the answer and not a fixed list of codes.
    HqIndexSimpleDataListResponse answer;
    *answer.add_hklist() = index("HSCCI.HK", "红筹指数", "-3", "-0.1", "3880.00");
    *answer.add_hklist() = index("HSI.HK", "恒生指数", "5", "0.02", "24000.00");
    *answer.add_hklist() = index("HSCEI.HK", "国企指数", "0", "0", "10400.00");
    logic->takeIndexAnswer(answer);
    EXPECT_EQ(logic->indexSlot(0).item.securityCode(), "HSCCI.HK");
    EXPECT_EQ(logic->indexSlot(0).name, "红筹指数");
    EXPECT_STREQ(logic->indexSlot(0).color, "kTheme_main_fall");
    EXPECT_EQ(logic->indexSlot(1).title, "24000.00 +5 +0.02%");
    EXPECT_EQ(logic->indexSlot(2).item.securityCode(), "HSCEI.HK");

    QStringList opened;
    logic->hkHotBlock = [&opened](const QZStockItem &item) { opened.append(item.securityCode()); };
    // Tags count from 0, so tag 1 opens the second slot, now HSI.HK. Tag 3 lies past the last slot
    // and must open nothing.
    logic->didBtnwithTag(1);
    logic->didBtnwithTag(3);
    EXPECT_EQ(opened, QStringList{"HSI.HK"});
}

TEST_F(QZMarketHotLogicTest, FallAnswerFillsOnlyItsTableAndClearsTheGroupFlag)
{
    QList<int> changed;
    QObject::connect(logic.get(), &QZMarketHotLogic::rankingChanged, [&changed](int r) { changed.append(r); });
    logic->takeRankingAnswer(Ranking::Down, {row("00001.HK", "-2.00")});
    // Exactly one signal, carrying the ranking that was filled, so a listener redraws one table
    // and leaves the others alone.
    EXPECT_EQ(changed, QList<int>{Ranking::Down});
    EXPECT_TRUE(logic->rows(Ranking::Up).rows().isEmpty());
    // The answer for Down lowers this flag by itself, although the Up table is still empty at this
    // point.
    EXPECT_FALSE(logic->shouldReloadLeadListzdf);
    // An empty answer keeps the table and the flag.
    logic->takeRankingAnswer(Ranking::Swing, {});
    EXPECT_TRUE(logic->shouldReloadLeadListzf);
}

TEST_F(QZMarketHotLogicTest, SelectionInOneTableClearsTheOthersAndSetsTheCurrentStock)
{
    for (int r = 0; r < Ranking::RankingCount; ++r)
        logic->takeRankingAnswer(Ranking(r), {row("00001.HK", "1"), row("00700.HK", "2")});
    // Both picks go through the logic, which lets the second clear the first. Expected afterwards:
    // row 1 in UpSpeed and -1, meaning no row, in every other ranking.
    ASSERT_TRUE(logic->selectRowIn(Ranking::Up, 0));
    ASSERT_TRUE(logic->selectRowIn(Ranking::UpSpeed, 1));
    EXPECT_EQ(current, (QStringList{"00001.HK", "00700.HK"}));
    for (int r = 0; r < Ranking::RankingCount; ++r)
        EXPECT_EQ(logic->selectRow(Ranking(r)), r == Ranking::UpSpeed ? 1 : -1) << r;
    // Each table has two rows, so row 5 does not exist. The call is refused and the earlier
    // selection in UpSpeed stays as it was.
    EXPECT_FALSE(logic->selectRowIn(Ranking::Up, 5));
    EXPECT_EQ(logic->selectRow(Ranking::UpSpeed), 1);
    // The watchlist colours the code.
    EXPECT_STREQ(logic->cell(Ranking::Up, 1, 1).color, "kTheme_t_self_code");
    // Same row, 00700.HK, one column further: the watchlist colour belongs to the code column and
    // does not spread over the row.
    EXPECT_STREQ(logic->cell(Ranking::Up, 2, 1).color, "kTheme_t_main");
}

TEST_F(QZMarketHotLogicTest, HiddenPageAsksForEverythingAgainOnTheNextRefresh)
{
    logic->refreshHKHoteStcok();
    ASSERT_TRUE(settle());
    // Hiding the page raises the reload flags again, even though every answer has already arrived.
    logic->viewWillDisappear();
    logic->lifetime().disappear();
    logic->lifetime().appear();
    sandbox.broker.clearRecords();
    logic->stockListReload();
    ASSERT_TRUE(settle());
    // The groups once more, the index, then the usual six; each channel keeps
    // only its latest request, so the sandbox may see all or the survivors.
    const QStringList sent = asked();
    EXPECT_TRUE(sent.contains("63"));
    EXPECT_EQ(sent.mid(sent.size() - 6), (QStringList{"46 DESC", "46 ASC", "52 DESC", "47 DESC", "48 DESC", "48 ASC"}));
    // Six rankings asked through their flags, one index request and the regular six make 6 + 1 + 6
    // = 13.
    EXPECT_EQ(sent.size(), 13);

    // A refresh with everything answered asks only the six rankings.
    sandbox.broker.clearRecords();
    logic->stockListReload();
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked().size(), 6);
}

TEST(QZHotRankingRowsTest, RankingCellsFollowTheChangeAndItsFallbacks)
{
    // One column shows whichever figure the row has. Each case fills at most one field: "1.25"
    // gains a plus and a percent sign, "0.00" stays bare, a turnover such as "12.3亿" is shown as
    // it came in the plain text colour, and with all three empty the cell reads "--".
    struct Case
    {
        const char *change, *turnOver, *swing, *text, *color;
    } cases[] = {
        {"1.25", "", "", "+1.25%", "kTheme_main_rise"},
        {"-0.40", "", "", "-0.40%", "kTheme_main_fall"},
        {"0.00", "", "", "0.00", "kTheme_main_stop"},
        {"", "12.3亿", "", "12.3亿", "kTheme_t_main"},
        {"", "", "-3.1", "-3.1", "kTheme_main_fall"},
        {"", "", "0", "0", "kTheme_main_fall"},
        {"", "", "", "--", "kTheme_t_main"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QZMraketSocketModel m;
        m.setSecurityCode(QStringLiteral("00005.HK"));
        m.highAndLowLimited = QString::fromUtf8(c.change);
        m.turnOver = QString::fromUtf8(c.turnOver);
        m.swing = QString::fromUtf8(c.swing);
        QZHotRankingRows rows;
        rows.setRows({m});
        const QZHotRankingRows::Cell cell = rows.rankingCell(QStringLiteral("highAndLowLimited"), 0, {});
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
        EXPECT_STREQ(cell.color, c.color);
    }
}

TEST(QZHotRankingRowsTest, CodesNumbersAndPricesOfARow)
{
    QZMraketSocketModel m;
    m.setSecurityCode(QStringLiteral("00005.HK"));
    m.lastPrice = QStringLiteral("60.10");
    m.preClosePrice = QStringLiteral("60.00");
    QZHotRankingRows rows;
    // The second row is a default model, which brings out the placeholder of each column.
    rows.setRows({m, QZMraketSocketModel()});
    // Row numbers shown to the user start at 1, while the row index starts at 0; the code loses
    // its ".HK" suffix.
    EXPECT_EQ(rows.rankingCell("num", 0, {}).text, "1");
    EXPECT_EQ(rows.rankingCell("securityCode", 0, {}).text, "00005");
    EXPECT_EQ(rows.rankingCell("securityCode", 1, {}).text, "--");
    EXPECT_EQ(rows.rankingCell("name", 1, {}).text, "--");
    // No change: the price is coloured against the close.
    EXPECT_STREQ(rows.rankingCell("lastPrice", 0, {}).color, "kTheme_main_rise");
    // Without a price and a close there is nothing to compare, so the plain text colour is used.
    // In row 0, 60.10 against 60.00 counts as a rise.
    EXPECT_STREQ(rows.rankingCell("lastPrice", 1, {}).color, "kTheme_t_main");
    EXPECT_EQ(rows.rankingCell("zdspeed", 1, {}).text, "--");
}

TEST(QZHotRankingRowsTest, QuoteAnswerReplacesEveryMatchTheLaterRecordWinning)
{
    QZMraketSocketModel a, b;
    a.setSecurityCode(QStringLiteral("00005.HK"));
    a.dataType = QStringLiteral("10000");
    b.setSecurityCode(QStringLiteral("00700.HK"));
    b.dataType = QStringLiteral("10000");
    QZHotRankingRows rows;
    // The same stock sits in rows 0 and 2, with another between them, so an update that stopped at
    // the first match would be noticed. The request text keeps the duplicate too.
    rows.setRows({a, b, a});
    EXPECT_EQ(rows.detailCodes(),
              R"([{"securityCode":"00005.HK","dataType":"10000"},{"securityCode":"00700.HK","dataType":"10000"},{"securityCode":"00005.HK","dataType":"10000"}])");
    QZMraketSocketModel first = a, later = a;
    first.lastPrice = QStringLiteral("1.00");
    later.lastPrice = QStringLiteral("2.00");
    // Both records match the two rows of 00005.HK. They are applied in order, so 1.00 is
    // overwritten by 2.00, and row 1 is left alone.
    EXPECT_TRUE(rows.merge({first, later}));
    EXPECT_EQ(rows.rows().at(0).lastPrice, "2.00");
    EXPECT_EQ(rows.rows().at(2).lastPrice, "2.00");
    EXPECT_EQ(rows.rows().at(1).securityCode(), "00700.HK");
    // No rows give an empty string, not an empty JSON array "[]", so a caller can test for nothing
    // to ask.
    EXPECT_TRUE(QZHotRankingRows().detailCodes().isEmpty());
}

TEST_F(QZMarketHotLogicTest, PanelQuoteReachesItsButtonAndOutlivesTheHeldIndexAnswer)
{
    // Before any index answer the panel's quote is the first one shown.
    logic->takePanelQuote(0, "HSI.HK", "恒生指数", "12.50", "0.05%", "24100.10");
    // The panel sends its percentage with the sign attached: "0.05%" becomes "+0.05%" and not
    // "+0.05%%".
    EXPECT_EQ(logic->indexSlot(0).title, "24100.10 +12.50 +0.05%");
    EXPECT_STREQ(logic->indexSlot(0).color, "kTheme_main_rise");
    // A late quote of another index than the slot's is not this slot's.
    logic->takePanelQuote(1, "HSI.HK", "恒生指数", "-1", "-0.01%", "1.00");
    EXPECT_EQ(logic->indexSlot(1).title, "--");

    HqIndexSimpleDataListResponse answer;
    *answer.add_hklist() = index("HSI.HK", "恒生指数", "-3", "-0.01", "24000.00");
    *answer.add_hklist() = index("HSCEI.HK", "国企指数", "0", "0", "10400.00");
    *answer.add_hklist() = index("HSCCI.HK", "红筹指数", "1", "0.02", "3880.00");
    logic->takeIndexAnswer(answer);
    EXPECT_EQ(logic->indexSlot(0).title, "24000.00 -3 -0.01%"); // a fresh answer is written
    logic->takePanelQuote(0, "HSI.HK", "恒生指数", "-5.00", "-0.02%", "23998.00");
    // The periodic redraw from the held answer keeps the live quote.
    sandbox.broker.clearRecords();
    logic->stockListReload();
    // Read before settle(), while the new requests are still on their way, so the title can only
    // come from the redraw. Slot 2 had no panel quote and shows the held answer's figures.
    EXPECT_EQ(logic->indexSlot(0).title, "23998.00 -5.00 -0.02%");
    EXPECT_STREQ(logic->indexSlot(0).color, "kTheme_main_fall");
    EXPECT_EQ(logic->indexSlot(2).title, "3880.00 +1 +0.02%");
    ASSERT_TRUE(settle());
}

} // namespace
