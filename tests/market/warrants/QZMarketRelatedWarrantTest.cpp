// The related warrants and CBBCs panel of the right panel: pages of 60 of
// the selected warrant's underlying from the sandbox, names left out but
// counted, the refresh of the rows in view, answers during a scroll
// dropped, the local sort, the tabs, and pictures of the panel.

#include "market/QZMarketWarrantCBBCView.h"

#include "tests/market/warrants/QZMarketWarrantTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/warrants/QZMarketRelatedWarrantLogic.h"
#include "market/warrants/QZMarketWarrantRelatedView.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/views/QZTabView.h"

#include <QLabel>
#include <QTest>

namespace {

using RelatedLogic = qz::QZMarketRelatedWarrantLogic;

class QZMarketRelatedWarrantTest : public QZMarketWarrantTestFixture
{
protected:
    // The watchlist is read through a callback each time it is asked for, so a test can change it
    // after the table is made. The callback holds the fixture's address, so a table or panel must
    // not outlive the fixture.
    qz::QZMarketRelatedWarrantServices relatedServices()
    {
        return {quotes.manager(), [this] { return watchlist; }};
    }
    // The connection has no receiver object and lasts as long as the table, and its lambda writes
    // to the fixture. Keep the table local to the test so that it goes first.
    std::unique_ptr<RelatedLogic> makeTable(RelatedLogic::Kind kind)
    {
        auto table = std::make_unique<RelatedLogic>(kind, relatedServices());
        QObject::connect(table.get(), &RelatedLogic::reloadData, [this] { ++tableReloads; });
        return table;
    }
    // Waits until this table has no request pending, and returns at once if none was sent. Assert
    // the result before reading rows, since a failed wait would leave the test looking at an
    // unfinished state.
    static bool idle(RelatedLogic *table)
    {
        return qz::test::SandboxQuoteSession::waitFor([table] { return qz::Request::pendingCount(table) == 0; });
    }
    // A warrant on the index: the panel's security.
    QZStockItem hsiWarrant() const
    {
        // Takes the first match in the sandbox's list, so repeated calls give the same warrant
        // while that list keeps its order. With no match the caller gets a default item.
        for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
            if (t.underlying == QLatin1String("HSI.HK") && !t.isCbbc())
                return QZStockItem::itemWithCode(t.securityCode, t.name, t.dataType());
        return {};
    }
    // Builds an answer without going through the broker. The first `emptyNames` records have no
    // name, and codes are the prefix plus a four-digit index: with the default prefix, record 2 is
    // "90002.HK". Another prefix gives codes that cannot collide with an earlier answer's.
    static HqWarrantDataResponse answerOf(int records, int emptyNames, const char *prefix = "9")
    {
        HqWarrantDataResponse answer;
        for (int i = 0; i < records; ++i) {
            HqWarrantDataVO *vo = answer.add_data();
            vo->set_securitycode(QStringLiteral("%1%2.HK").arg(QLatin1String(prefix)).arg(i, 4, 10, QChar('0')).toStdString());
            vo->set_datatype("10003");
            vo->set_name(i < emptyNames ? "" : "沙盒购");
            vo->set_lastprice("0.100");
        }
        return answer;
    }
    int tableReloads = 0;
};

TEST_F(QZMarketRelatedWarrantTest, FirstPageOf60WithTwoEmptyNamesShows58AndAsksForOffset60Next)
{
    auto table = makeTable(RelatedLogic::Kind::Warrant);
    table->item = hsiWarrant();
    // The second argument is the offset the answer belongs to. Two of the 60 records have no name
    // and are left out of the rows, yet the offset advances by all 60. Counting the 58 rows
    // instead would ask for the next page from 58 and fetch two records twice.
    table->listCallback(answerOf(60, 2), "0");
    EXPECT_EQ(table->dataArray.size(), 58);
    EXPECT_EQ(table->pbOffset, "60");
    // Clears what the broker has recorded, so that the first query read below is the one sent by
    // the next call.
    sandbox.broker.clearRecords();
    table->requestCorrelation(table->item);
    ASSERT_TRUE(idle(table.get()));
    ASSERT_FALSE(queries().isEmpty());
    const HqRealTimeQueryWarrantsRequest q = queries().first();
    EXPECT_EQ(q.offset(), "60");
    EXPECT_EQ(q.limit(), "60");
    EXPECT_EQ(q.dc(), "1");
    EXPECT_EQ(q.dp(), "1");
    EXPECT_EQ(q.bu(), "0");
    EXPECT_EQ(q.be(), "0");
    EXPECT_EQ(q.datetype(), "1");
    EXPECT_EQ(q.orderby(), "volume");
    EXPECT_EQ(q.order(), "DESC");
    // The 58 rows kept from the first page plus 60 from the second give 118, while the offset
    // counts records and reaches 120.
    EXPECT_EQ(table->dataArray.size(), 58 + 60);
    EXPECT_EQ(table->pbOffset, "120");
    // A page applied already (a second answer for offset 0) is dropped; an
    // empty answer changes nothing.
    table->listCallback(answerOf(60, 0, "8"), "0");
    // This answer does carry the current offset, so it is its emptiness that is tested: the offset
    // stays at "120" and the same page can be asked for again.
    table->listCallback(HqWarrantDataResponse(), "120");
    EXPECT_EQ(table->dataArray.size(), 118);
    EXPECT_EQ(table->pbOffset, "120");
}

TEST_F(QZMarketRelatedWarrantTest, PagesFromTheSandboxForTheWarrantsUnderlyingByTab)
{
    const QZStockItem warrant = hsiWarrant();
    // The same warrant is used for both kinds: the table's kind, not the type of the selected
    // security, decides whether warrants or CBBCs come back.
    for (const RelatedLogic::Kind kind : {RelatedLogic::Kind::Warrant, RelatedLogic::Kind::Cbbc}) {
        auto table = makeTable(kind);
        table->requestCorrelation(warrant);
        ASSERT_TRUE(idle(table.get()));
        ASSERT_EQ(table->dataArray.size(), 60);
        EXPECT_EQ(table->pbOffset, "60");
        for (const QZMraketSocketModel &row : table->dataArray) {
            const SandboxWarrants::Terms *terms = SandboxWarrants::terms(row.securityCode());
            ASSERT_NE(terms, nullptr);
            EXPECT_EQ(terms->underlying, "HSI.HK");
            EXPECT_EQ(terms->isCbbc(), kind == RelatedLogic::Kind::Cbbc) << row.securityCode().toStdString();
        }
        // The end of a scroll appends the next page in server order.
        table->scrollViewBeginScroll();
        // Ending the scroll with true is what asks for the next page here. The offset goes out as
        // "60", and the answer is added below the rows already held.
        table->scrollViewScrollDidEnd(true);
        ASSERT_TRUE(idle(table.get()));
        EXPECT_GT(table->dataArray.size(), 60);
        // Rows and offset agree here because no sandbox record was dropped for lacking a name. The
        // second page may be short, so its exact size is not fixed.
        EXPECT_EQ(table->pbOffset.toInt(), table->dataArray.size());
    }
    // An empty answer for a new panel leaves it empty, and each tick asks again at offset 0.
    auto empty = makeTable(RelatedLogic::Kind::Warrant);
    // The item is set without requesting anything, so the table has a security but no rows. A tick
    // then has nothing to refresh and sends the page query instead.
    empty->item = QZStockItem::itemWithCode("00001.HK", "长和", "10000");
    sandbox.broker.clearRecords();
    empty->stockRefresh();
    ASSERT_TRUE(idle(empty.get()));
    empty->stockRefresh();
    ASSERT_TRUE(idle(empty.get()));
    EXPECT_TRUE(empty->dataArray.isEmpty());
    // Both ticks must send a query, and the second still starts at "0", since an empty answer does
    // not move the offset.
    ASSERT_EQ(queries().size(), 2);
    EXPECT_EQ(queries().at(1).offset(), "0");
    // Nothing held and nothing given: nothing is sent.
    auto none = makeTable(RelatedLogic::Kind::Cbbc);
    sandbox.broker.clearRecords();
    none->requestCorrelation(std::nullopt);
    none->stockRefresh();
    EXPECT_TRUE(queries().isEmpty());
}

TEST_F(QZMarketRelatedWarrantTest, RefreshAsksForTheRowsInViewAndReplacesEveryMatch)
{
    auto table = makeTable(RelatedLogic::Kind::Warrant);
    table->item = hsiWarrant();
    // No row in view: "[]".
    table->listCallback(answerOf(5, 0), "0");
    // Counted from row 0, a range of (0, 10) covers ten rows, as the end of this test shows, so
    // (0, 0) means no row at all and not the first one.
    table->setVisibleRowRange(0, 0);
    ASSERT_TRUE(idle(table.get()));
    sandbox.broker.clearRecords();
    table->stockRefresh();
    ASSERT_TRUE(idle(table.get()));
    // The refresh is sent even with no row in view; its code list is then an empty array rather
    // than missing.
    EXPECT_EQ(refreshCount(), 1);
    {
        HqRealTimeRefreshWarrantsRequest m;
        sandbox.broker.requests(SandboxChannel::Quote, 71).first().envelope->payload().UnpackTo(&m);
        EXPECT_EQ(m.securitycodes(), "[]");
    }
    // Two rows of one code: a record for it replaces both; one for a code not shown changes nothing.
    table->dataArray[3] = table->dataArray[1];
    HqWarrantDataResponse fresh;
    // The pointer is kept and used again further down to change the price. It stays valid when the
    // second record is added, because protobuf does not move existing message elements of a
    // repeated field as it grows.
    HqWarrantDataVO *vo = fresh.add_data();
    vo->set_securitycode(table->dataArray[1].securityCode().toStdString());
    vo->set_lastprice("0.222");
    vo->set_name("新");
    HqWarrantDataVO *other = fresh.add_data();
    other->set_securitycode("77777.HK");
    other->set_lastprice("9");
    // Rows are matched by code. Rows 1 and 3 both hold "90001.HK" and take the new price, row 0
    // keeps "0.100", and the record for "77777.HK" finds no row.
    table->refreshCallback(fresh);
    EXPECT_EQ(table->dataArray[1].lastPrice, "0.222");
    EXPECT_EQ(table->dataArray[3].lastPrice, "0.222");
    EXPECT_EQ(table->dataArray[0].lastPrice, "0.100");
    // While the table scrolls: nothing asked, answers dropped.
    table->scrollViewBeginScroll();
    vo->set_lastprice("0.333");
    // The same answer with a new price arrives during the scroll, and the row must keep "0.222".
    table->refreshCallback(fresh);
    EXPECT_EQ(table->dataArray[1].lastPrice, "0.222");
    sandbox.broker.clearRecords();
    table->stockRefresh();
    EXPECT_EQ(refreshCount(), 0);
    // The sandbox's records come back moving with the market.
    table->scrollViewScrollDidEnd(false);
    auto live = makeTable(RelatedLogic::Kind::Cbbc);
    // The range is set before any rows exist and has to hold once they arrive, since the refresh
    // below is limited by it.
    live->setVisibleRowRange(0, 10);
    live->requestCorrelation(hsiWarrant());
    ASSERT_TRUE(idle(live.get()));
    // The two prices are joined as text, so a change in either one makes the comparison differ.
    const QString before = live->dataArray.at(0).lastPrice + live->dataArray.at(1).lastPrice;
    for (int i = 0; i < 200; ++i)
        sandbox.broker.market().step();
    live->stockRefresh();
    ASSERT_TRUE(idle(live.get()));
    // Ten codes are asked for although the table holds a full page: the refresh is limited to the
    // visible range.
    EXPECT_EQ(refreshedCodes().size(), 10);
    EXPECT_NE(live->dataArray.at(0).lastPrice + live->dataArray.at(1).lastPrice, before);
}

TEST_F(QZMarketRelatedWarrantTest, HeaderSortCellsAndColours)
{
    auto table = makeTable(RelatedLogic::Kind::Cbbc);
    table->item = hsiWarrant();
    HqWarrantDataResponse answer = answerOf(4, 0);
    // The four records cover the cases checked below: a falling price, a missing price, a rising
    // price, and a price without a change value. The last one also has a code without a market
    // suffix.
    answer.mutable_data(0)->set_lastprice("0.5");
    answer.mutable_data(0)->set_highandlow("-0.01");
    answer.mutable_data(1)->set_lastprice("");
    answer.mutable_data(2)->set_lastprice("0.9");
    answer.mutable_data(2)->set_highandlow("0.02");
    answer.mutable_data(3)->set_lastprice("0.1");
    answer.mutable_data(3)->set_securitycode("12345");
    table->listCallback(answer, "0");
    // The first click (ascending descriptor) goes largest first; no price last either way.
    table->sortDescriptorsDidChange("lastPrice", true);
    QStringList prices;
    for (const QZMraketSocketModel &row : table->dataArray)
        prices << row.lastPrice;
    EXPECT_EQ(prices, (QStringList{"0.9", "0.5", "0.1", ""}));
    // This is not a plain reversal of the first order: the prices turn round, but the row without
    // a price stays at the end.
    table->sortDescriptorsDidChange("lastPrice", false);
    prices.clear();
    for (const QZMraketSocketModel &row : table->dataArray)
        prices << row.lastPrice;
    EXPECT_EQ(prices, (QStringList{"0.1", "0.5", "0.9", ""}));

    watchlist = {QZStockItem::itemWithCode("90002.HK", "", "10003")};
    // Row numbers follow the second sort: row 0 is the record priced 0.1, row 1 the one at 0.5,
    // row 2 the one at 0.9, and row 3 has no price. Row 2 is "90002.HK", which is on the
    // watchlist, so its code takes the watchlist colour and is shown without the suffix. The price
    // colour follows the sign of the change, and a missing value shows "--" in the plain text
    // colour.
    const struct
    {
        const char *column;
        qint64 row;
        const char *text;
        const char *key;
    } cells[] = {
        {"lastPrice", 0, "0.1", "kTheme_main_stop"}, // highAndLow empty
        {"lastPrice", 1, "0.5", "kTheme_main_fall"},
        {"lastPrice", 2, "0.9", "kTheme_main_rise"},
        {"lastPrice", 3, "--", "kTheme_t_main"},
        {"securityCode", 0, "12345", "kTheme_t_main"},
        {"securityCode", 2, "90002", "kTheme_t_self_code"},
        {"premium", 2, "--", "kTheme_t_main"},
    };
    for (const auto &c : cells) {
        const RelatedLogic::CellValue cell = table->cellValue(c.column, c.row);
        EXPECT_EQ(cell.text, c.text) << c.column << c.row;
        EXPECT_EQ(cell.colorKey, c.key) << c.column << c.row;
    }
}

TEST_F(QZMarketRelatedWarrantTest, ThePanelLoadsItsTabsAndRefreshesTheCurrentOne)
{
    QZMarketWarrantCBBCView panel(nullptr, relatedServices());
    panel.resize(420, 300);
    panel.show();
    panel.requestWithStockItem(hsiWarrant());
    // Both tables belong to the panel, so these pointers are valid only while it exists.
    RelatedLogic *warrants = panel.warrantView()->logic();
    RelatedLogic *cbbcs = panel.cbbcView()->logic();
    ASSERT_TRUE(idle(warrants));
    EXPECT_EQ(warrants->dataArray.size(), 60);
    // The hidden tab loads nothing until it is selected.
    EXPECT_TRUE(cbbcs->dataArray.isEmpty());
    sandbox.broker.clearRecords();
    panel.refreshDetailUnderlyingStock();
    ASSERT_TRUE(idle(warrants));
    EXPECT_EQ(refreshCount(), 1);
    // The panel passes its visible rows to the table, so it has to be shown with a real size for
    // any codes to be asked for.
    EXPECT_FALSE(refreshedCodes().isEmpty());
    // The CBBC tab loads its own; back on the warrants, their next page.
    panel.tabView()->selectTab(1);
    EXPECT_EQ(panel.curentIndex(), 1);
    ASSERT_TRUE(idle(cbbcs));
    EXPECT_EQ(cbbcs->dataArray.size(), 60);
    EXPECT_TRUE(panel.cbbcView()->isVisible());
    EXPECT_FALSE(panel.warrantView()->isVisible());
    // Selecting a tab that already has rows loads more rather than starting over: 60 rows become
    // 120.
    panel.tabView()->selectTab(0);
    ASSERT_TRUE(idle(warrants));
    EXPECT_EQ(warrants->dataArray.size(), 120);
    // The left and right keys move the table aside.
    EXPECT_TRUE(panel.warrantView()->handleKey(Qt::Key_Right));
    // The return value tells whether the key was used; a letter is not.
    EXPECT_FALSE(panel.warrantView()->handleKey(Qt::Key_A));
}

// A column widens to its longest text, so a premium below minus ten shows
// whole; it never narrows for shorter ones.
TEST_F(QZMarketRelatedWarrantTest, ColumnsWidenToShowTheirTextsWhole)
{
    QZMarketWarrantCBBCView panel(nullptr, relatedServices());
    panel.resize(460, 320);
    panel.show();
    QZMarketCBBCRelatedView *view = panel.cbbcView();
    QZTableGrid *grid = view->grid();
    // The return type is spelled out because a lambda would otherwise return the column by value.
    // An unknown identifier falls back to the first column, so a misspelt one would measure the
    // wrong column without an error.
    const auto column = [grid](const char *identifier) -> QZGridColumn & {
        for (const auto &c : *grid->gridColumns())
            if (c->identifier() == QLatin1String(identifier))
                return *c;
        return *grid->gridColumns()->front();
    };
    // Taken before any row arrives, as the width the column must outgrow.
    const double first = column("premium").currentWidth();
    HqWarrantDataResponse answer = answerOf(3, 0);
    answer.mutable_data(0)->set_premium("4.08%");
    answer.mutable_data(1)->set_premium("-14.35%");
    view->logic()->item = hsiWarrant();
    view->logic()->listCallback(answer, "0");
    // Measured with the font of the column's own cell, so that the expected width matches the
    // drawn text. The inset is added twice, once for each side.
    const QFontMetricsF metrics(column("premium").dataCellPointer()->font());
    const double text = metrics.horizontalAdvance(QStringLiteral("-14.35%"));
    EXPECT_GE(column("premium").currentWidth(), text + 2 * qz::QZTableGridCellGeometry::kTextInset);
    EXPECT_GT(column("premium").currentWidth(), first);
    // The short prices fit into the starting width, so this column must not change.
    EXPECT_EQ(column("lastPrice").currentWidth(), 60);
}

// A reload measures a column again only when its texts changed (or it was
// made narrower): a tick that brings the same values fits nothing.
TEST_F(QZMarketRelatedWarrantTest, AReloadFitsOnlyTheColumnsWhoseTextsChanged)
{
    QZMarketWarrantCBBCView panel(nullptr, relatedServices());
    panel.resize(460, 320);
    panel.show();
    QZMarketCBBCRelatedView *view = panel.cbbcView();
    const qint64 columns = qint64(view->grid()->gridColumns()->size());
    HqWarrantDataResponse answer = answerOf(3, 0);
    answer.mutable_data(1)->set_premium("-14.35%");
    view->logic()->item = hsiWarrant();
    const qint64 before = view->columnFits();
    view->logic()->listCallback(answer, "0");
    const qint64 fits = view->columnFits();
    // The first rows give each column new texts, so the count rises by one per column.
    EXPECT_EQ(fits, before + columns);

    view->logic()->refreshCallback(answer);
    // The same values again: the reload must not measure anything.
    EXPECT_EQ(view->columnFits(), fits);

    answer.mutable_data(2)->set_premium("-21.07%");
    view->logic()->refreshCallback(answer);
    // One premium differs, so one column is fitted and the others are left alone.
    EXPECT_EQ(view->columnFits(), fits + 1);

    // A column made narrower is fitted again, as before.
    QZGridColumn *premium = nullptr;
    for (const auto &c : *view->grid()->gridColumns())
        if (c->identifier() == QLatin1String("premium"))
            premium = c.get();
    ASSERT_NE(premium, nullptr);
    const double wide = premium->currentWidth();
    premium->setCurrentWidth(40);
    view->logic()->refreshCallback(answer);
    // One fit came from the changed premium and one from the narrowed column, hence two more than
    // after the first load. The texts did not change this time, so the width alone must trigger
    // the second.
    EXPECT_EQ(view->columnFits(), fits + 2);
    EXPECT_EQ(premium->currentWidth(), wide);
}

using QZMarketRelatedWarrantScreenshotTest = qz::test::ScreenshotFixture<QZMarketRelatedWarrantTest>;

TEST_F(QZMarketRelatedWarrantScreenshotTest, RelatedPanel)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        // The panel is created inside the loop after the skin is applied, so each picture shows a
        // panel built under its own skin.
        QZMarketWarrantCBBCView panel(nullptr, relatedServices());
        panel.resize(460, 320);
        panel.show();
        // The visible rows depend on a laid-out window, so the panel must be on screen before rows
        // are requested and refreshed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.titleTF()->setText(QStringLiteral("恒生指数"));
        panel.requestWithStockItem(hsiWarrant());
        ASSERT_TRUE(idle(panel.warrantView()->logic()));
        panel.refreshDetailUnderlyingStock();
        ASSERT_TRUE(idle(panel.warrantView()->logic()));
        QTest::qWait(50);
        const char *skin = skinId == 0 ? "white" : "dark";
        EXPECT_TRUE(panel.grab().save(screenshotPath(QStringLiteral("related_warrants_%1.png").arg(skin))));
        panel.tabView()->selectTab(1);
        // Selecting the tab sends its first request, so the picture must wait for the CBBC table
        // and not for the warrant table, which is already idle.
        ASSERT_TRUE(idle(panel.cbbcView()->logic()));
        QTest::qWait(50);
        EXPECT_TRUE(panel.grab().save(screenshotPath(QStringLiteral("related_cbbcs_%1.png").arg(skin))));
    }
}

} // namespace
