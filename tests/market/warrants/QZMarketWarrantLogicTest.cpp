/*
 * Drives the warrant list logic of the market page against a sandboxed quote server and checks
 * what it asks for, what it keeps and what it shows. Most tests begin with open() or setModel(),
 * let settle() carry the request and its answer through, then read the recorded requests and the
 * public fields of logic. Others pass a hand-built answer straight to a callback, which lets them
 * pick the tag, the codes and the moment. Time moves only by hand: m_scheduler releases delayed
 * work, while m_clock is what the paging limit is measured against. The level2 and watchlist
 * values belong to the fixture and are read by the logic while it runs, so a test sets them before
 * the call that depends on them.
 */
#include "tests/market/warrants/QZMarketWarrantTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "session/config/QZClientConfig.h"

#include <QUrlQuery>

#include <map>
#include <set>
#include <utility>

namespace {

using QZMarketWarrantLogicTest = QZMarketWarrantTestFixture;
using qz::test::SandboxQuoteSession;

// Expected colours are looked up in the same shared theme manager by key, so the checks name a
// theme role and hold whatever RGB value the theme gives it.
QColor qzWarrantTestColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

// Builds one row per entry of codes, in order. A code given twice yields two rows, which the merge
// test relies on. Only code, name and data type are filled, so a test sets any other field it
// needs through mutable_data().
HqWarrantDataResponse qzWarrantTestAnswer(const QStringList &codes)
{
    HqWarrantDataResponse answer;
    for (const QString &code : codes) {
        HqWarrantDataVO *vo = answer.add_data();
        vo->set_securitycode(code.toStdString());
        vo->set_name("测试");
        vo->set_datatype("10003");
    }
    return answer;
}

} // namespace

TEST_F(QZMarketWarrantLogicTest, QueryFieldsFollowTogglesMaturityAndRight)
{
    struct Case
    {
        // Printed with a failing check, since the cases share one loop and a line alone would not
        // tell which one failed.
        const char *what;
        std::array<bool, 4> toggles;
        QString maturity; // null: never chosen
        bool level2;
        // The texts expected in the request. dc, dp, bu and be answer to toggles 0 to 3 in that
        // order, "1" for on and "0" for off.
        const char *dc, *dp, *bu, *be, *dateType, *limit, *offset;
    };
    // The maturity label selects dateType: "3-6个月" gives "3" and "大于12个月" gives "5". A label that
    // was never chosen, an unknown one such as "两年" and "全部" all end at "1". The limit depends on
    // the right alone: "100" with Level-2, "20" without.
    const Case cases[] = {
        {"call only, maturity unset", {true, false, false, false}, QString(), true, "1", "0", "0", "0", "1", "100", "0"},
        {"unknown maturity label", {true, true, true, true}, QStringLiteral("两年"), true, "1", "1", "1", "1", "1", "100", "0"},
        {"3 to 6 months", {false, false, true, true}, QStringLiteral("3-6个月"), true, "0", "0", "1", "1", "3", "100", "0"},
        {"all off, beyond 12 months", {false, false, false, false}, QStringLiteral("大于12个月"), true, "0", "0", "0", "0", "5", "100", "0"},
        {"no Level-2", {true, true, false, false}, QStringLiteral("全部"), false, "1", "1", "0", "0", "1", "20", "0"},
    };
    for (const Case &c : cases) {
        // A new logic for each case, so that no offset, selection or pending request of the case
        // before reaches this one.
        makeLogic();
        level2 = c.level2;
        // The fields are assigned directly because setToggle() sends a query by itself, and the
        // case must count exactly the one that refreshdata() sends.
        logic->toggles = c.toggles;
        logic->comboxString = c.maturity;
        logic->code = QStringLiteral("HSI.HK");
        logic->stcokDateType = QStringLiteral("10001");
        sandbox.broker.clearRecords();
        logic->refreshdata();
        ASSERT_TRUE(settle()) << c.what;
        ASSERT_EQ(queries().size(), 1) << c.what;
        const HqRealTimeQueryWarrantsRequest q = queries().first();
        EXPECT_EQ(q.securitycode(), "HSI.HK") << c.what;
        EXPECT_EQ(q.datatype(), "10001") << c.what;
        EXPECT_EQ(q.dc(), c.dc) << c.what;
        EXPECT_EQ(q.dp(), c.dp) << c.what;
        EXPECT_EQ(q.bu(), c.bu) << c.what;
        EXPECT_EQ(q.be(), c.be) << c.what;
        EXPECT_EQ(q.datetype(), c.dateType) << c.what;
        EXPECT_EQ(q.orderby(), "volume") << c.what;
        EXPECT_EQ(q.order(), "DESC") << c.what;
        EXPECT_EQ(q.limit(), c.limit) << c.what;
        EXPECT_EQ(q.offset(), c.offset) << c.what;
    }
    // The last list, without Level-2, holds at most 20 rows.
    EXPECT_LE(logic->data.size(), 20);
    // The upper bound above would also hold for an empty list, so this shows that the page did
    // arrive.
    EXPECT_FALSE(logic->data.isEmpty());
}

TEST_F(QZMarketWarrantLogicTest, FirstPageFillsRowsUnderlyingAndMarks)
{
    // Level-2 before refreshdata: an empty limit, which the server takes as 100.
    open("00700.HK", "腾讯控股");
    // Opening an underlying costs a single list query, although it sets the model and loads the
    // first page.
    ASSERT_EQ(queries().size(), 1);
    EXPECT_EQ(queries()[0].limit(), "");
    EXPECT_EQ(queries()[0].offset(), "0");
    EXPECT_EQ(logic->data.size(), 100);
    // The offset is kept as text and names the place where the next page starts: 0 plus the 100
    // rows received gives "100".
    EXPECT_EQ(logic->pbOffset, "100");
    EXPECT_EQ(logic->stcokName, "腾讯控股(00700.HK)");
    ASSERT_TRUE(logic->underlyingStock);
    EXPECT_EQ(logic->underlyingStock->dataType(), "10000");
    // The first page turns the selection from none into the first row.
    EXPECT_EQ(logic->selectRow, 0);
    EXPECT_FALSE(logic->dataTimeOutViewShown);
    EXPECT_EQ(underlyingsShown().size(), 1);
    // The alert marks of the page's rows are asked for.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return markQueries().size() == 1; }));
    EXPECT_EQ(markQueries()[0].stockcode_size(), 100);
    StockRemindSignMapResponse marks;
    // The returned pointer belongs to marks, which must outlive its use.
    auto *sign = marks.add_stockremindsign();
    sign->set_stockcode(logic->data.at(3).securityCode().toStdString());
    sign->set_sign("1");
    // The answer is handed in directly and names only the code of row 3. Row 2 staying without a
    // bell shows that marks are matched by code and not spread over the page.
    logic->pbSignGetCallback(marks);
    EXPECT_TRUE(logic->cellValue(QStringLiteral("name"), 3).bell);
    EXPECT_FALSE(logic->cellValue(QStringLiteral("name"), 2).bell);

    // An index underlying: its handle is an index.
    open("HSI.HK", "恒生指数", "10001");
    ASSERT_TRUE(logic->underlyingStock);
    EXPECT_EQ(logic->underlyingStock->dataType(), "10001");
    // A set with one member means that no row of 00700.HK is left: the new first page replaced the
    // old rows instead of being added to them.
    EXPECT_EQ(underlyingsShown(), QSet<QString>{QStringLiteral("HSI.HK")});
}

TEST_F(QZMarketWarrantLogicTest, AnswersOfOtherTagsOrAnsweredOffsetsAreDropped)
{
    open("00700.HK");
    const qsizetype rows = logic->data.size();
    // One unknown row is enough to reveal an answer that was wrongly applied: replacing the list
    // would leave 1 row, appending would leave rows + 1.
    const HqWarrantDataResponse stranger = qzWarrantTestAnswer({QStringLiteral("99999.HK")});
    for (const char *tag : {"bmp", "", "warrant", "sortedRef"}) {
        logic->pbWarrantListCallback(stranger, QString::fromLatin1(tag));
        EXPECT_EQ(logic->data.size(), rows) << tag;
    }
    // A second answer to a page already applied: the offsets differ.
    logic->isRequestingMoreList = true;
    logic->pbWarrantListCallback(stranger, QStringLiteral("df"));
    EXPECT_EQ(logic->data.size(), rows);
    // The rows are dropped but the paging flag is still cleared. If it stayed set, the list would
    // go on behaving as if a page were out, with selection refused.
    EXPECT_FALSE(logic->isRequestingMoreList);
    // A sort answer while the sort pair differs.
    logic->pbSortOffset = QStringLiteral("20");
    logic->pbSortLastReqOffset = QStringLiteral("0");
    logic->pbWarrantListCallback(stranger, QStringLiteral("sort"));
    EXPECT_EQ(logic->data.size(), rows);
}

// A change of filter or underlying must win over a query still under way, even when the older
// answer arrives first.
TEST_F(QZMarketWarrantLogicTest, AFilterOrUnderlyingChangeWhileThePageIsOutShowsOnlyTheNewOne)
{
    struct Case
    {
        const char *what;
        bool changeUnderlying;
    };
    for (const Case c : {Case{"toggle", false}, Case{"underlying", true}}) {
        makeLogic();
        open("00700.HK", "腾讯控股");
        // The old query's answer comes first, the new one after it.
        holdQueries(1000);
        // Toggles 1 to 3 go off and leave only toggle 0, so the query about to be superseded asks
        // for type "1" alone.
        logic->setToggle(1, false);
        logic->setToggle(2, false);
        logic->setToggle(3, false);
        // One query from open() and one for each of the three toggles make four. Waiting for them
        // ensures that the shorter delay is already attached before it is changed.
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return queries().size() >= 4; })) << c.what;
        // The fifth query gets the longer delay, which fixes the order of arrival: superseded
        // answers at 1000, the valid one at 2000.
        holdQueries(2000);
        if (c.changeUnderlying)
            logic->setModel(QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
        else
            logic->setToggle(1, true);
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return queries().size() >= 5; })) << c.what;
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        // The first step brings the superseded answers due, and the event loop runs so that they
        // really reach the logic. Only then does the second step, 1000 + 1000 = 2000, release the
        // valid one. A single step of 2000 would not keep the two arrivals apart.
        m_scheduler.advance(1000);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        m_scheduler.advance(1000);
        ASSERT_TRUE(settle()) << c.what;
        if (c.changeUnderlying) {
            // Calls of the new underlying, with its name.
            EXPECT_EQ(underlyingsShown(), QSet<QString>{QStringLiteral("HSI.HK")}) << c.what;
            // The toggles outlive the change of underlying: only toggle 0 is still on, so the new
            // list holds type "1" and nothing else.
            EXPECT_EQ(column("warrantType"), QSet<QString>{QStringLiteral("1")}) << c.what;
            EXPECT_EQ(logic->stcokName, "恒生指数(HSI.HK)") << c.what;
            EXPECT_EQ(logic->underlyingStock->securityCode(), "HSI.HK") << c.what;
        } else {
            // Calls and puts, not the calls only of the superseded query.
            EXPECT_EQ(column("warrantType"), (QSet<QString>{QStringLiteral("1"), QStringLiteral("2")})) << c.what;
            EXPECT_EQ(underlyingsShown(), QSet<QString>{QStringLiteral("00700.HK")}) << c.what;
        }
    }
}

TEST_F(QZMarketWarrantLogicTest, ScrollPagesOncePerAnswerOrTenSeconds)
{
    open("HSI.HK", "恒生指数", "10001");
    ASSERT_EQ(logic->data.size(), 100);
    // List requests now get no answer at all, which keeps the page out for as long as the test
    // wants to look at that state.
    sandbox.broker.setFaults(SandboxChannel::Quote, [] {
        SandboxFaults f;
        f.silentRequest = SandboxWarrants::kListRequest;
        return f;
    }());
    sandbox.broker.clearRecords();
    logic->scrollViewDidScrollToTriggerReload(2400, 1800, 500);
    // Still inside the ten seconds, so the second scroll must not send another request for the
    // page that is out.
    m_clock.advance(4000);
    logic->scrollViewDidScrollToTriggerReload(2400, 1850, 500);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return queries().size() >= 1; }));
    // Gives a wrongly sent second request the chance to be recorded. Without these rounds the
    // count of one could be right merely because it was read too early.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(queries().size(), 1);
    EXPECT_EQ(queries()[0].offset(), "100");
    EXPECT_TRUE(logic->isRequestingMoreList);
    // While a page is out the table may not change its selection.
    EXPECT_FALSE(logic->selectionShouldChangeInTableView());
    // 4000 + 6001 = 10001 ms since the request went out, just past the limit, so the unanswered
    // page may be asked for again.
    m_clock.advance(6001);
    logic->scrollViewDidScrollToTriggerReload(2400, 1850, 500);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return queries().size() >= 2; }));
    // The offset moves only when an answer is applied, so the repeat asks for "100" again and no
    // rows are skipped.
    EXPECT_EQ(queries()[1].offset(), "100");

    // Answered, the page is appended and the next one may go at once.
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    logic->scrollViewDidScrollToTriggerReload(2400, 1850, 500);
    m_clock.advance(10001);
    logic->scrollViewDidScrollToTriggerReload(2400, 1850, 500);
    ASSERT_TRUE(settle());
    EXPECT_GT(logic->data.size(), 100);
    // The offset follows the number of rows really received, which also holds for a page shorter
    // than 100.
    EXPECT_EQ(logic->pbOffset, QString::number(logic->data.size()));

    // Without Level-2 scrolling fetches nothing.
    level2 = false;
    sandbox.broker.clearRecords();
    // Time is moved past the limit first, so that the missing right is what stops the request and
    // not the ten-second wait.
    m_clock.advance(10001);
    logic->scrollViewDidScrollToTriggerReload(2400, 1850, 500);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(queries().isEmpty());
}

TEST_F(QZMarketWarrantLogicTest, RefreshAsksForTheVisibleRowsAndKeepsMarks)
{
    open("00700.HK");
    // The arguments are the first row and a count, not a last row: 10 and 30 cover rows 10 to 39.
    logic->setVisibleRowRange(10, 30);
    // Set on the local row only. The refresh answer knows nothing of it, so it survives only if
    // the merge carries it over.
    logic->data[12].warningSign = QStringLiteral("1");
    const QString code = logic->data.at(12).securityCode();
    sandbox.broker.clearRecords();
    // Moves the market on, so that the refresh has new values to bring and does not merely repeat
    // the first page.
    for (int i = 0; i < 30; ++i)
        sandbox.broker.market().step();
    // The detail page's three-second refresh: setModel with the same code.
    logic->setModel(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    ASSERT_TRUE(settle());
    // The same code means a refresh: the loaded rows are asked for by code and the list itself is
    // not queried again, which would lose the scroll position and the pages already loaded.
    EXPECT_TRUE(queries().isEmpty());
    const QStringList asked = refreshedCodes();
    ASSERT_EQ(asked.size(), 30);
    EXPECT_EQ(asked.first(), logic->data.at(10).securityCode());
    EXPECT_EQ(logic->data.at(12).securityCode(), code);
    EXPECT_EQ(logic->data.at(12).warningSign, "1");

    // Rows reaching past the end refresh up to the end; none visible asks "[]".
    logic->setVisibleRowRange(90, 40);
    // Rows 90 to 129 are wanted but the list ends at 99, so 10 remain.
    EXPECT_EQ(logic->getCurrentScreenVisibleDataArr().size(), 10);
    logic->setVisibleRowRange(-1, 0);
    EXPECT_EQ(QZMarketWarrantLogic::securityCodesText(logic->getCurrentScreenVisibleDataArr()), "[]");

    // A merge replaces every row of the code and leaves the order.
    const QStringList before = [this] {
        QStringList out;
        for (const auto &r : logic->data)
            out << r.securityCode();
        return out;
    }();
    // The known code comes first and last with a stranger between. Only the last entry has a
    // price, so 9.990 in row 12 shows that the later duplicate wins. The stranger must not be
    // inserted, as the unchanged order proves.
    HqWarrantDataResponse fresh = qzWarrantTestAnswer({code, QStringLiteral("99999.HK"), code});
    fresh.mutable_data(2)->set_lastprice("9.990");
    logic->pbRefreshWarrantDetailListCallBack(fresh, false);
    EXPECT_EQ(logic->data.at(12).lastPrice, "9.990");
    EXPECT_EQ(logic->data.at(12).warningSign, "1");
    QStringList after;
    for (const auto &r : logic->data)
        after << r.securityCode();
    EXPECT_EQ(after, before);
    // While scrolling a refresh answer is dropped.
    logic->scrollViewBeginScroll();
    fresh.mutable_data(2)->set_lastprice("1.000");
    logic->pbRefreshWarrantDetailListCallBack(fresh, false);
    EXPECT_EQ(logic->data.at(12).lastPrice, "9.990");
}

TEST_F(QZMarketWarrantLogicTest, BasicQuoteModeRefreshesTwentyRowsAndRestartsOnSwitch)
{
    open("HSI.HK", "恒生指数", "10001");
    ASSERT_EQ(logic->data.size(), 100);
    // The right lost without a notice: only the first 20 rows are refreshed.
    level2 = false;
    sandbox.broker.clearRecords();
    logic->refreshWarrantStcoks();
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshedCodes().size(), 20);
    EXPECT_EQ(refreshedCodes().first(), logic->data.first().securityCode());
    // The switch notice restarts the list at 20 rows from offset 0.
    logic->selectRow = 50;
    logic->needSwitchBMP();
    EXPECT_EQ(logic->selectRow, 0);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(queries().isEmpty());
    EXPECT_EQ(queries().last().limit(), "20");
    EXPECT_EQ(queries().last().offset(), "0");
    EXPECT_EQ(logic->data.size(), 20);
    // Back to Level-2: the list goes on after its last row.
    level2 = true;
    logic->needSwitchBMP();
    ASSERT_TRUE(settle());
    EXPECT_EQ(queries().last().offset(), "20");
    // The 20 rows are kept and a page of 100 is appended from offset 20, which gives 120.
    EXPECT_EQ(logic->data.size(), 120);
}

TEST_F(QZMarketWarrantLogicTest, CellsShowServerTextsWithTheirColours)
{
    QZMraketSocketModel row;
    // The row is captured by reference and becomes the whole list at each call, so a change made
    // to it takes effect with the next cell() without further setup.
    const auto cell = [this, &row](const char *identifier) {
        logic->data = {row};
        return logic->cellValue(QString::fromLatin1(identifier), 0);
    };
    const QColor main = qzWarrantTestColor("kTheme_t_main");
    const QColor rise = qzWarrantTestColor("kTheme_main_rise");
    const QColor fall = qzWarrantTestColor("kTheme_main_fall");
    const QColor stop = qzWarrantTestColor("kTheme_main_stop");
    struct Case
    {
        // The model's field and the column's identifier are kept apart because they differ for
        // some columns: buyPrice is shown as bidPrice, buyVolume as bidVol.
        const char *field, *value, *identifier, *text;
        QColor color;
    };
    // Changes are coloured by their own sign, bid and ask by comparison with the previous close of
    // 0.200: 0.300 is a rise, 0.100 a fall. A price of "0" or "--" takes the stop colour. An empty
    // field becomes "--", while a type without a name, such as "7", becomes an empty text.
    const Case cases[] = {
        {"highAndLowLimited", "1.23", "highAndLowLimited", "+1.23%", rise},
        {"highAndLowLimited", "-0.50", "highAndLowLimited", "-0.50%", fall},
        {"highAndLowLimited", "0.00", "highAndLowLimited", "0.00%", stop},
        {"highAndLowLimited", "", "highAndLowLimited", "--", main},
        {"highAndLow", "-0.010", "highAndLow", "-0.010", fall},
        {"buyPrice", "0", "bidPrice", "0", stop},
        {"buyPrice", "--", "bidPrice", "--", stop},
        {"buyPrice", "0.300", "bidPrice", "0.300", rise},
        {"sellPrice", "0.100", "askPrice", "0.100", fall},
        {"buyVolume", "50000", "bidVol", "50000", main},
        {"warrantType", "3", "warrantType", "港股牛证", main},
        {"warrantType", "7", "warrantType", "", main},
        {"warrantType", "", "warrantType", "--", main},
        {"statusDescription", "交易中", "status", "交易中", main},
        {"premium", "", "premium", "--", main},
        {"dueDate", "2027/06/30", "dueDate", "2027/06/30", main},
    };
    for (const Case &c : cases) {
        // The row is reset for each case, so that a field filled by an earlier one cannot
        // influence text or colour.
        row = QZMraketSocketModel();
        row.preClosePrice = QStringLiteral("0.200");
        row.setValue(QString::fromUtf8(c.value), QString::fromLatin1(c.field));
        const QZMarketWarrantLogic::CellValue v = cell(c.identifier);
        EXPECT_EQ(v.text, QString::fromUtf8(c.text)) << c.identifier << " " << c.value;
        EXPECT_EQ(v.color, c.color) << c.identifier << " " << c.value;
    }
    // The last price takes the change's colour; the code loses its suffix.
    row = QZMraketSocketModel();
    row.lastPrice = QStringLiteral("0.150");
    // No previous close is set, so the colour of the price can only come from this positive
    // change.
    row.highAndLow = QStringLiteral("0.005");
    row.setSecurityCode(QStringLiteral("12345.HK"));
    EXPECT_EQ(cell("lastPrice").color, rise);
    EXPECT_EQ(cell("securityCode").text, "12345");
    // The number shown is the row index plus one, and is not a field of the row.
    EXPECT_EQ(cell("num").text, "1");
    // An empty-name row with missing fields: "--" in the normal colour.
    row = QZMraketSocketModel();
    for (const char *identifier : {"name", "lastPrice", "highAndLow", "bidPrice", "leverage", "issuer", "securityCode"}) {
        EXPECT_EQ(cell(identifier).text, "--") << identifier;
        EXPECT_EQ(cell(identifier).color, main) << identifier;
    }
    // The watchlist: the code by code, the name by name.
    watchlist = {QZStockItem::itemWithCode(QStringLiteral("12345.HK"), QStringLiteral("腾讯摩通购A"), QStringLiteral("10003"))};
    const QColor self = qzWarrantTestColor("kTheme_t_self_code");
    row.setSecurityCode(QStringLiteral("12345.HK"));
    row.name = QStringLiteral("腾讯摩通购A");
    EXPECT_EQ(cell("securityCode").color, self);
    EXPECT_EQ(cell("name").color, self);
    // Code and name are looked up separately. The new code is not on the watchlist and loses its
    // colour, while the unchanged name still matches and keeps it.
    row.setSecurityCode(QStringLiteral("22222.HK"));
    EXPECT_EQ(cell("securityCode").color, main);
    EXPECT_EQ(cell("name").color, self);
    // The bell: a non-empty mark other than "0".
    for (const auto &[mark, bell] : {std::pair{"", false}, std::pair{"0", false}, std::pair{"1", true}}) {
        row.warningSign = QString::fromLatin1(mark);
        EXPECT_EQ(cell("name").bell, bell) << mark;
    }
    // Past the rows: nothing.
    EXPECT_TRUE(logic->cellValue(QStringLiteral("name"), 5).text.isEmpty());
}

TEST_F(QZMarketWarrantLogicTest, HeaderSortsOnTheServer)
{
    open("00700.HK");
    struct Case
    {
        const char *key;
        bool ascending;
        const char *orderBy, *order;
    };
    // The direction is turned round on its way to the server: an ascending header sends "DESC", a
    // descending one "ASC". Some column keys are translated as well, bidVol to buyVolume and
    // askPrice to sellPrice.
    const Case cases[] = {
        {"turnOver", true, "turnOver", "DESC"},
        {"turnOver", false, "turnOver", "ASC"},
        {"bidVol", true, "buyVolume", "DESC"},
        {"askPrice", true, "sellPrice", "DESC"},
        {"dueDate", false, "dueDate", "ASC"},
    };
    for (const Case &c : cases) {
        sandbox.broker.clearRecords();
        // Read before the sort, because the sort asks for as many rows as are loaded, from offset
        // 0. A list of 100 sends limit "100", so the member keeps the length already scrolled to.
        const qsizetype loaded = logic->data.size();
        logic->sortDescriptorsDidChange(QString::fromLatin1(c.key), c.ascending);
        ASSERT_TRUE(settle()) << c.key;
        ASSERT_EQ(queries().size(), 1) << c.key;
        EXPECT_EQ(queries()[0].orderby(), c.orderBy) << c.key;
        EXPECT_EQ(queries()[0].order(), c.order) << c.key;
        EXPECT_EQ(queries()[0].limit(), QString::number(loaded).toStdString()) << c.key;
        EXPECT_EQ(queries()[0].offset(), "0") << c.key;
        EXPECT_EQ(logic->sortKey, c.orderBy);
    }
    // The rows come in the server's order; the next page keeps the sort.
    ASSERT_GT(logic->data.size(), 1);
    // The last case sorted by due date upwards. The dates are compared as shown, and year-first
    // dates of fixed width such as 2027/06/30 sort by calendar that way.
    EXPECT_LE(logic->data.at(0).dueDate, logic->data.at(1).dueDate);
    // "序号" sorts nothing.
    sandbox.broker.clearRecords();
    logic->sortDescriptorsDidChange(QStringLiteral("num"), true);
    EXPECT_TRUE(queries().isEmpty());
    // Without Level-2: 20 rows under the sort tag.
    level2 = false;
    logic->sortDescriptorsDidChange(QStringLiteral("lastPrice"), true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(queries().last().limit(), "20");
    // A sort counts its rows in an offset of its own, apart from the pbOffset of the plain list.
    EXPECT_EQ(logic->pbSortOffset, "20");
    EXPECT_EQ(logic->data.size(), 20);
}

TEST_F(QZMarketWarrantLogicTest, ColumnSetsAndHeaderMenu)
{
    struct Case
    {
        std::array<bool, 4> toggles;
        const char *status;
        int columns, items;
    };
    // The status follows from which pair of toggles is in use: "1" for only the first two, "2" for
    // only the last two, and "3" when both pairs or neither take part. All toggles off therefore
    // shows the same full set as a mix.
    const Case cases[] = {
        {{false, false, false, false}, "3", 30, 29}, {{true, false, true, false}, "3", 30, 29},
        {{true, false, false, false}, "1", 30, 27},  {{false, true, false, false}, "1", 30, 27},
        {{true, true, false, false}, "1", 30, 27},   {{false, false, true, false}, "2", 27, 26},
        {{false, false, false, true}, "2", 27, 26},  {{false, false, true, true}, "2", 27, 26},
    };
    for (const Case &c : cases) {
        // Assigning the toggles and calling updateTopButtonState() recomputes status and columns
        // without going through setToggle(), which would also query the list.
        logic->toggles = c.toggles;
        logic->updateTopButtonState();
        EXPECT_EQ(logic->currentWarrantCbbcStatus, c.status);
        EXPECT_EQ(logic->columns.size(), c.columns) << c.status;
        EXPECT_EQ(QZMarketWarrantLogic::setupMenu(c.status).size(), c.items) << c.status;
    }
    // The CBBC set calls it "收回价", the full set "回收价", its menu item "收回价".
    const auto title = [](const QString &status, const char *identifier) {
        for (const auto &c : QZMarketWarrantLogic::columnSet(status))
            if (c.identifier == QLatin1String(identifier))
                return c.title;
        return QString();
    };
    EXPECT_EQ(title("2", "recoveryPrice"), "收回价");
    EXPECT_EQ(title("3", "recoveryPrice"), "回收价");

    logic->toggles = {true, true, true, true};
    logic->updateTopButtonState();
    const auto order = [this] {
        QStringList out;
        for (const auto &c : logic->columns)
            out << c.identifier;
        return out;
    };
    // The order is kept before anything is moved, to compare with after the toggle has rebuilt the
    // columns.
    const QStringList catalogue = order();
    // Right-click on "代码": its item disabled, the rest enabled; "最新价"
    // moves to the second place.
    logic->rightClickSelectTableColumn = QStringLiteral("securityCode");
    EXPECT_FALSE(logic->validateMenuItem(890));
    EXPECT_TRUE(logic->validateMenuItem(892));
    EXPECT_TRUE(logic->validateMenuItem(0)); // the row menu's items
    EXPECT_TRUE(logic->one(QStringLiteral("最新价")));
    // The chosen column takes the place of the one clicked. The code stood at index 1, so the
    // price goes there and code and name each move one place to the right.
    EXPECT_EQ(order().mid(0, 4), (QStringList{"num", "lastPrice", "securityCode", "name"}));
    // On "序号" nothing is disabled, and "名称" goes first.
    logic->rightClickSelectTableColumn = QStringLiteral("num");
    EXPECT_TRUE(logic->validateMenuItem(973));
    EXPECT_TRUE(logic->one(QStringLiteral("名称")));
    EXPECT_EQ(order().first(), "name");
    // Beside the columns: nothing moves; an unknown title does nothing.
    logic->rightClickSelectTableColumn = QString();
    EXPECT_FALSE(logic->one(QStringLiteral("代码")));
    EXPECT_FALSE(logic->one(QStringLiteral("Code")));
    // A toggle brings back the catalogue order: moves are not kept.
    logic->setToggle(0, true);
    EXPECT_EQ(order(), catalogue);
    // Another status disables every item.
    logic->currentWarrantCbbcStatus = QStringLiteral("4");
    EXPECT_FALSE(logic->validateMenuItem(892));
}

TEST_F(QZMarketWarrantLogicTest, CommandsActOnTheRowTheMemberClicked)
{
    // The three handlers only record code and argument, so the test sees where a command would
    // lead without opening any window.
    QList<std::pair<QString, qint64>> modules;
    QStringList warned;
    QList<std::pair<QString, qint64>> dialogs;
    QZMainWindowHook::setSwithToModuleHandler([&modules](qint64 module, const QZStockItem *stock) {
        // The stock may be null when a module is opened without one, and is then recorded with an
        // empty code.
        modules.append({stock ? stock->securityCode() : QString(), module});
    });
    QZMainWindowHook::setStockWarningHandler([&warned](const QZStockItem &stock) { warned << stock.securityCode(); });
    QZMainWindowHook::setPopOptionalGroupWindowHandler(
        [&dialogs](const QZStockItem &stock, qint64 type) { dialogs.append({stock.securityCode(), type}); });
    open("00700.HK");
    const QString clicked = logic->data.at(7).securityCode();
    watchlist = {QZStockItem::itemWithCode(clicked, QStringLiteral("x"), QStringLiteral("10003"))};
    // The snapshot holds the row as it was at the click. Commands receive it instead of a row
    // number, because the list can be replaced while the menu is open.
    const std::optional<QZMarketWarrantLogic::RowSnapshot> snapshot = logic->rightClickRow(7);
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->inWatchlist);
    EXPECT_EQ(logic->selectRow, 7);
    EXPECT_EQ(reports, 1); // a right-click reports at once
    // While the menu is open a page of another underlying arrives and resets
    // the selection.
    logic->setModel(QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->selectRow, 0);
    // Without this the checks below would prove nothing: row 7 must now be another warrant, so
    // that a command reading the list again would act on the wrong one.
    ASSERT_NE(logic->data.at(7).securityCode(), clicked);
    for (const auto command : {QZMarketWarrantLogic::Command::Trade, QZMarketWarrantLogic::Command::Warning,
                               QZMarketWarrantLogic::Command::DeleteOptional})
        logic->runCommand(command, *snapshot);
    ASSERT_EQ(modules.size(), 1);
    EXPECT_EQ(modules[0], (std::pair<QString, qint64>{clicked, 5}));
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module"), "trade");
    EXPECT_EQ(warned, QStringList{clicked});
    EXPECT_EQ(dialogs, (QList<std::pair<QString, qint64>>{{clicked, 1}}));
    // Off the rows: no menu.
    EXPECT_FALSE(logic->rightClickRow(logic->data.size()));
}

TEST_F(QZMarketWarrantLogicTest, OpeningAWarrantAndItsProfile)
{
    open("00700.HK");
    QList<QZStockItem> opened;
    logic->hkMarketWarrantBlock = [&opened](const QZStockItem &item) { opened << item; };
    // Both calls lie just outside the rows, one before the first and one after the last, and must
    // not reach the block.
    logic->jumpDetailStock(-1);
    logic->jumpDetailStock(logic->data.size());
    EXPECT_TRUE(opened.isEmpty());
    logic->jumpDetailStock(2);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].securityCode(), logic->data.at(2).securityCode());
    EXPECT_EQ(opened[0].dataType(), logic->data.at(2).dataType);
    const auto state = QZStackArea::shareStackManager()->getPreViewInstance();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->value("module"), "stock");
    EXPECT_EQ(state->value("bottomFastViewSelTab"), "0");
    EXPECT_EQ(state->value("optionalListSelModel").toMap().value("code"), opened[0].securityCode());

    // F10: nothing for a warrant; an ordinary share's code stays inside its
    // query value, "&" and all.
    logic->tableViewSelectionDidChange(2, true);
    std::optional<QUrl> url;
    EXPECT_FALSE(logic->showF10Window(&url));
    // The address belongs to the shared configuration, which other tests use too, so it is kept
    // here and put back at the end.
    const QString saved = QZClientConfig::shareClientConfig()->urls().companyProfile;
    QZClientConfig::shareClientConfig()->urls().companyProfile = QStringLiteral("https://f10.example.com/profile");
    // Put into the address unescaped, this code would end at "A" and add a second dataType with
    // the value "9.HK". Read back whole, with dataType present only once, it shows that the value
    // was encoded.
    logic->data[2].setSecurityCode(QStringLiteral("A&dataType=9.HK"));
    logic->data[2].dataType = QStringLiteral("10000");
    // The row is selected again because the profile is opened for the selected stock, which was
    // taken before the row was altered.
    logic->tableViewSelectionDidChange(2, true);
    ASSERT_TRUE(logic->showF10Window(&url));
    ASSERT_TRUE(url);
    const QUrlQuery query(*url);
    EXPECT_EQ(query.queryItemValue("securityCode", QUrl::FullyDecoded), "A&dataType=9.HK");
    EXPECT_EQ(query.queryItemValue("dataType", QUrl::FullyDecoded), "10000");
    EXPECT_EQ(query.allQueryItemValues("dataType").size(), 1);
    QZClientConfig::shareClientConfig()->urls().companyProfile = saved;
}

TEST_F(QZMarketWarrantLogicTest, SelectionSettlesOnceAfterABurst)
{
    open("00700.HK");
    // Opening the list may already have reported its first row, so the count starts from zero
    // here.
    reports = 0;
    for (int row = 1; row <= 10; ++row) {
        logic->tableViewSelectionDidChange(row, false);
        // Each step of 50 is shorter than the settling delay, so every new selection starts the
        // wait again. After the last one 50 + 60 = 110 pass without another, and a single report
        // follows. The row number itself changes at once.
        m_scheduler.advance(50);
    }
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(logic->selectRow, 10);
    m_scheduler.advance(60);
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(logic->leftTableSelectedRowModel);
    EXPECT_EQ(logic->leftTableSelectedRowModel->securityCode(), logic->data.at(10).securityCode());
    // The first arrow press also lifts 25 points; later ones keep the top.
    EXPECT_EQ(logic->moveTableToLeft(QRectF(300, 200, 800, 400)), QPointF(200, 175));
    EXPECT_EQ(logic->moveTableToLeft(QRectF(300, 200, 800, 400)), QPointF(200, 200));
    EXPECT_EQ(logic->moveTableToRight(QRectF(0, 200, 800, 400)), QPointF(100, 175));
    // Given another top than the press before, the table is lifted again, and the result is not
    // held at zero: 0 - 25 = -25.
    EXPECT_EQ(logic->moveTableToRight(QRectF(0, 0, 800, 400)), QPointF(100, -25));
}

TEST_F(QZMarketWarrantLogicTest, HidingTheTabDropsWhatIsOut)
{
    // The delay is set before the model, so the first page is still out when the tab is hidden.
    holdQueries(5000);
    logic->setModel(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return queries().size() == 1; }));
    // Requests are counted by the owner of this logic's lifetime, which is also what lets them be
    // dropped together when the tab goes.
    EXPECT_EQ(qz::Request::pendingCount(logic->lifetime().owner()), 1);
    logic->viewWillDisappear();
    logic->lifetime().disappear();
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    // Moves past the moment when the held answer was due. An empty list afterwards means that it
    // was dropped and not just late.
    m_scheduler.advance(5000);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(logic->data.isEmpty());
    // Shown again, the next refresh asks again.
    logic->lifetime().appear();
    // With no rows loaded there is nothing to refresh by code, so the call fetches the first page
    // of 100 instead.
    logic->refreshWarrantStcoks();
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->data.size(), 100);
}

namespace {

// Every cell of the rows [0, rows) as shown: text, colour and bell.
std::map<std::pair<qint64, qint64>, QString> qzWarrantShownCells(const QZMarketWarrantLogic &logic, qint64 rows)
{
    std::map<std::pair<qint64, qint64>, QString> out;
    for (qint64 row = 0; row < rows; ++row) {
        // Goes by the columns in their present order, so the keys are the same column and row
        // pairs that cellsChanged reports.
        for (qint64 column = 0; column < logic.columns.size(); ++column) {
            const auto cell = logic.cellValue(logic.columns.at(column).identifier, row);
            // Colour and bell are part of the text compared, so a cell that only changes colour
            // counts as changed.
            out[{column, row}] = cell.text + u'|' + cell.color.name() + (cell.bell ? u'B' : u'-');
        }
    }
    return out;
}

} // namespace

// A refresh keeps the rows and their order, so it marks for drawing only the
// cells on screen whose shown value changed: an answer of the same values
// marks none, a moved market marks exactly the cells that differ, and rows
// off screen are left to be painted when they come into view.
TEST_F(QZMarketWarrantLogicTest, ARefreshMarksExactlyTheCellsOnScreenWhoseValueChanged)
{
    open("00700.HK");
    // The snapshots below cover 40 rows, and only rows 5 to 24 are on screen, which leaves rows on
    // both sides to show that nothing is marked there.
    ASSERT_GE(logic->data.size(), 40);
    logic->setVisibleRowRange(5, 20);
    // One entry for each signal, not for each cell, so a refresh that sends its marks in several
    // parts would be noticed.
    std::vector<std::vector<QZMarketWarrantLogic::CellIndex>> marked;
    QObject::connect(logic.get(), &QZMarketWarrantLogic::cellsChanged,
                     [&marked](const std::vector<QZMarketWarrantLogic::CellIndex> &cells) { marked.push_back(cells); });
    // Setting the model with the same code refreshes the rows. The alert marks come in a later
    // request that can mark cells too, so the helper waits until that one is no longer pending.
    const auto refresh = [this] {
        logic->setModel(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        ASSERT_TRUE(settle());
        QZMarketWarrantLogic *asking = logic.get();
        ASSERT_TRUE(SandboxQuoteSession::waitFor([asking] {
            return !qz::Request::isPending(asking->lifetime().owner(), QStringLiteral("warrantMarks"));
        }));
    };
    const int reloadsBefore = reloads;

    // The same values again: nothing to draw.
    refresh();
    ASSERT_EQ(refreshCount(), 1);
    EXPECT_TRUE(marked.empty());

    // A warrant put on the watchlist since: its code and name take their
    // colour though no value changed, so the rows on screen are drawn again.
    watchlist.append(QZStockItem::itemWithCode(logic->data.at(6).securityCode(), logic->data.at(6).name,
                                               logic->data.at(6).dataType));
    const int visibleBefore = visibleReloads;
    refresh();
    EXPECT_EQ(visibleReloads, visibleBefore + 1);
    EXPECT_TRUE(marked.empty());
    EXPECT_EQ(logic->cellValue(QStringLiteral("securityCode"), 6).color, qzWarrantTestColor("kTheme_t_self_code"));
    // The watchlist is unchanged since the last refresh, so the rows on screen are not drawn a
    // second time.
    refresh();
    EXPECT_EQ(visibleReloads, visibleBefore + 1);

    // Taken after the watchlist has had its effect, so that the differences found below come from
    // the market alone.
    const auto before = qzWarrantShownCells(*logic, 40);
    for (int i = 0; i < 30; ++i)
        sandbox.broker.market().step();
    refresh();
    const auto after = qzWarrantShownCells(*logic, 40);
    ASSERT_EQ(marked.size(), 1u);
    // A set, so that inserting a cell twice is noticed: a cell must not be marked more than once
    // in a signal.
    std::set<std::pair<qint64, qint64>> cells;
    for (const QZMarketWarrantLogic::CellIndex &cell : marked.front())
        EXPECT_TRUE(cells.insert({cell.column, cell.row}).second) << "marked twice: " << cell.column << "," << cell.row;
    const qint64 lastPrice = [this] {
        for (qint64 c = 0; c < logic->columns.size(); ++c)
            if (logic->columns.at(c).identifier == QLatin1String("lastPrice"))
                return c;
        // Without a price column the index is -1, which no cell has, so priceMoved stays false and
        // the test fails instead of passing by chance.
        return qint64(-1);
    }();
    // If nothing had moved, the loop would agree with an empty set of marks. This flag demands at
    // least one changed price on screen.
    bool priceMoved = false;
    for (const auto &[at, shown] : after) {
        // The visible range 5, 20 covers rows 5 to 24, so 25 is the first row below the screen.
        const bool onScreen = at.second >= 5 && at.second < 25;
        const bool differs = before.at(at) != shown;
        if (onScreen)
            EXPECT_EQ(cells.count(at) == 1, differs) << at.first << "," << at.second << ": "
                                                     << before.at(at).toStdString() << " -> " << shown.toStdString();
        else
            EXPECT_EQ(cells.count(at), 0u) << "off screen: " << at.first << "," << at.second;
        priceMoved = priceMoved || (onScreen && differs && at.first == lastPrice);
    }
    EXPECT_TRUE(priceMoved) << "the market moved no price on screen";
    // The refresh was carried by cell marks alone, without reloading the whole grid.
    EXPECT_EQ(reloads, reloadsBefore);

    // A bell that comes marks the name cell of its row alone; the same
    // bell again marks nothing.
    marked.clear();
    StockRemindSignMapResponse marks;
    StockRemindSign *sign = marks.add_stockremindsign();
    // Row 7 is on screen, so its new bell must be marked.
    sign->set_stockcode(logic->data.at(7).securityCode().toStdString());
    sign->set_sign("1");
    logic->pbSignGetCallback(marks);
    ASSERT_EQ(marked.size(), 1u);
    ASSERT_EQ(marked.front().size(), 1u);
    EXPECT_EQ(logic->columns.at(marked.front().front().column).identifier, "name");
    EXPECT_EQ(marked.front().front().row, 7);
    EXPECT_TRUE(logic->cellValue(QStringLiteral("name"), 7).bell);
    logic->pbSignGetCallback(marks);
    EXPECT_EQ(marked.size(), 1u);

    // Other rows (a filter change): the grid reloads whole.
    logic->setToggle(0, false);
    ASSERT_TRUE(settle());
    EXPECT_GT(reloads, reloadsBefore);
    // The new rows are announced by the reload, so no cell marks are sent in addition.
    EXPECT_EQ(marked.size(), 1u);
}
