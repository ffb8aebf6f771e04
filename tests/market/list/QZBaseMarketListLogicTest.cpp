/*
 * Drives QZBaseMarketListLogic without a window: columns, cell texts and colours, paging,
 * selection, blinking, menus and group dialogs. A drawing test fills dataArrM, sets stockListType
 * where the list kind matters, calls beginDrawingPass and then asks cellValue for a column found
 * by its identifier. Delays are tested by advancing the fixture's scheduler and clock by exact
 * amounts, up to and onto the edge. Rights, client settings, the watchlist and the main window
 * hooks are shared by the whole process, so the tests set them up first and put them back
 * afterwards.
 */
#include "market/list/QZBaseMarketListLogic.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZWatchlistSeed.h"

#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/web/QZCompanyProfileUrl.h"

#include "AlertCondOrderMessages.pb.h"
#include "MemberDataMessages.pb.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using Logic = QZBaseMarketListLogic;

// The prices agree with each other: 10.00 - 9.80 = 0.20, and 0.20 / 9.80 is 2.04 percent, so an
// untouched row reads as rising. The name is 名 plus the first five characters of the code, 名00002
// for 00002.HK.
QZMraketSocketModel quoteRow(const QString &code, const QString &dataType = QStringLiteral("10000"))
{
    QZMraketSocketModel row;
    row.setSecurityCode(code);
    row.name = QStringLiteral("名") + code.left(5);
    row.dataType = dataType;
    row.lastPrice = QStringLiteral("10.00");
    row.preClosePrice = QStringLiteral("9.80");
    row.highAndLow = QStringLiteral("0.20");
    row.highAndLowLimited = QStringLiteral("2.04");
    row.bidPrice = QStringLiteral("9.99");
    return row;
}

class QZBaseMarketListLogicTest : public QZSetterFixture
{
protected:
    // The client settings come before the logic because its constructor already builds the columns
    // from them: with the switch at 1 it gets the 48-column catalogue. Hooks are cleared first, so
    // a handler left by an earlier test cannot be called with dangling references. Level-2 is off
    // unless a test turns it on.
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        UserModel::currentUser()->setCanReadLv2(false);
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(1);
        QZClientConfig::shareClientConfig()->setPushFrequencyNum(0.5);
        logic = std::make_unique<Logic>();
        logic->lifetime().appear();
    }
    // The logic goes first, while the hooks and settings are still as the test left them. Then the
    // shared settings are reset, since the singletons outlive the test.
    void TearDown() override
    {
        logic.reset();
        QZMainWindowHook::clearHandlers();
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(0);
        UserModel::currentUser()->whiteList().setSupportStockpicker(false);
        QZSetterFixture::TearDown();
    }
    // Codes count from one while rows count from zero, so row 5 is 00006.HK. The array is emptied
    // first, so references into it taken before the call are no longer valid. No throttle entries
    // are made here; tests that need them call addThrottleEntries.
    void fill(int rows, const QString &dataType = QStringLiteral("10000"))
    {
        logic->dataArrM.clear();
        for (int i = 0; i < rows; ++i)
            logic->dataArrM.append(logic->makeRow(quoteRow(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')), dataType)));
    }
    QString text(const char *identifier, qint64 row)
    {
        return logic->cellValue(logic->columnIndexOf(QLatin1String(identifier)), row).text;
    }
    QColor colour(const char *key) { return skin()->colorForName(key); }

    std::unique_ptr<Logic> logic;
};

TEST_F(QZBaseMarketListLogicTest, CataloguesFollowTheStockPickerRight)
{
    const auto full = Logic::normalCatalogue(true);
    const auto basic = Logic::normalCatalogue(false);
    ASSERT_EQ(full.size(), 48);
    ASSERT_EQ(basic.size(), 27);
    ASSERT_EQ(Logic::sectionCatalogue().size(), 16);
    const auto has = [](const QList<Logic::ColumnSpec> &specs, const char *id) {
        return std::any_of(specs.begin(), specs.end(), [id](const auto &s) { return s.identifier == QLatin1String(id); });
    };
    // The smaller catalogue is not simply a part of the larger: it has PE, which the larger lacks,
    // while the larger has peTtm and pbNew.
    EXPECT_TRUE(has(full, "peTtm") && has(full, "pbNew") && !has(full, "PE"));
    EXPECT_TRUE(has(basic, "PE") && has(basic, "PB") && !has(basic, "pbNew"));
    EXPECT_EQ(basic.at(19).tag, 906);
    EXPECT_EQ(Logic::sectionCatalogue().at(10).title, QStringLiteral("最高价"));
    for (const auto *specs : {&full, &basic}) {
        EXPECT_EQ(specs->at(0).identifier, "num");
        EXPECT_EQ(specs->at(1).identifier, "securityCode");
        EXPECT_EQ(specs->at(2).identifier, "name");
    }
    EXPECT_EQ(Logic::kFrozenColumns, 3);

    // The logic built the member's catalogue with the grid's columns.
    EXPECT_EQ(logic->numberOfColumns(), 48);
    const auto &columns = *logic->arrColumns();
    EXPECT_EQ(columns[0]->minWidth(), 66.0);
    EXPECT_EQ(columns[2]->currentWidth(), 170.0);
    EXPECT_TRUE(columns[5]->sortDescriptor()->ascending);
    QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(0);
    // The argument picks the family: true takes the normal catalogue for the current right, now 27
    // columns with the switch at 0, and false takes the 16 section columns.
    logic->configTableColums(true);
    EXPECT_EQ(logic->numberOfColumns(), 27);
    logic->configTableColums(false);
    EXPECT_EQ(logic->numberOfColumns(), 16);
    // No stored layout is ever taken.
    EXPECT_FALSE(Logic::judgeIsLastedColumns(logic->configTableColumnsPreferenceDict()));
    EXPECT_EQ(logic->configTableColumnsPreferenceDict().value("identifier").toList().size(), 16);
}

// At sign-in the lists are built before the stock-picker right is answered:
// when it arrives, a list still showing the catalogue without it shows the
// member's, as a list built after the answer (a skin switch rebuilds them
// all) does; the sorted column keeps its arrow. A list whose columns the
// member moved, or that shows another catalogue, is left as it is.
TEST_F(QZBaseMarketListLogicTest, TheStockPickerRightArrivingAfterTheListShowsItsCatalogue)
{
    // With the switch at 2 the whitelist decides the right: false gives the smaller catalogue,
    // true the larger. Both must be set before the lists below are built, since each picks its
    // columns on construction.
    QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(2);
    QZWhiteList &rights = UserModel::currentUser()->whiteList();
    rights.setSupportStockpicker(false);
    const auto ids = [](const Logic &list) {
        QStringList shown;
        for (const auto &column : *list.arrColumns())
            shown << column->identifier();
        return shown.join(QLatin1Char(','));
    };
    const auto catalogue = [](bool picker) {
        QStringList shown;
        for (const auto &spec : Logic::normalCatalogue(picker))
            shown << spec.identifier;
        return shown.join(QLatin1Char(','));
    };
    // The right is stored before the notification is posted, so that a list reading it in response
    // sees the new value.
    const auto arrived = [&rights](bool inWhiteList) {
        rights.setSupportStockpicker(inWhiteList);
        QZNotificationCenter::defaultCenter()->post(
            QLatin1String(UserModel::kWhiteListQueryStockPicerNotification));
    };

    Logic watchlist;
    watchlist.updateHeaderCellSortLogoBySortedKey(QStringLiteral("highAndLowLimited"),
                                                  QStringLiteral("ASC"));
    Logic moved;
    moved.setRightClickSelectTableColumnTag(900);
    moved.moveColumnInFrontOfRightClicked(892);
    const QString movedBefore = ids(moved);
    Logic section;
    section.configTableColums(false);
    ASSERT_EQ(ids(watchlist), catalogue(false));

    // A post without the right changes nothing.
    arrived(false);
    EXPECT_EQ(ids(watchlist), catalogue(false));

    QSignalSpy rebuilt(&watchlist, &Logic::columnsChanged);
    arrived(true);
    EXPECT_EQ(ids(watchlist), catalogue(true));
    EXPECT_EQ(rebuilt.count(), 1);
    const auto &sorted =
        (*watchlist
              .arrColumns())[size_t(watchlist.columnIndexOf(QStringLiteral("highAndLowLimited")))];
    // A rebuild replaces the catalogue, so the arrow has to be carried over: priority is 0 on the
    // same key, and the ascending flag is still false, as "ASC" had set it.
    ASSERT_TRUE(sorted->headerCell());
    EXPECT_EQ(sorted->headerCell()->priority(), 0);
    EXPECT_FALSE(sorted->headerCell()->ascending());
    EXPECT_EQ(ids(moved), movedBefore);
    EXPECT_EQ(section.numberOfColumns(), 16);
    // The same list built now is the same.
    EXPECT_EQ(ids(Logic()), ids(watchlist));
}

TEST_F(QZBaseMarketListLogicTest, HeaderMenuPutsTheChosenColumnInFrontOfTheRightClickedOne)
{
    const auto order = [this] {
        QStringList ids;
        for (const auto &c : *logic->arrColumns())
            ids << c->identifier();
        return ids;
    };
    // From the left: lastPrice (892) in front of volume (900).
    logic->setRightClickSelectTableColumnTag(900);
    EXPECT_FALSE(logic->headerMenuItemEnabled(900));
    EXPECT_TRUE(logic->headerMenuItemEnabled(892));
    logic->moveColumnInFrontOfRightClicked(892);
    QStringList ids = order();
    EXPECT_EQ(ids.indexOf("lastPrice") + 1, ids.indexOf("volume"));
    // From the right: ssrq (945) in front of name (891).
    logic->setRightClickSelectTableColumnTag(891);
    logic->moveColumnInFrontOfRightClicked(945);
    ids = order();
    EXPECT_EQ(ids.indexOf("ssrq") + 1, ids.indexOf("name"));
    EXPECT_EQ(ids.size(), 48);
    // An unknown tag moves nothing.
    logic->moveColumnInFrontOfRightClicked(897);
    EXPECT_EQ(order(), ids);
}

struct PageCase
{
    qint64 type;
    bool lv2;
    double d;
    bool asks;
};

class QZBaseMarketListNextPage : public QZBaseMarketListLogicTest, public testing::WithParamInterface<PageCase> {};

TEST_P(QZBaseMarketListNextPage, FollowsTheListKindAndTheRight)
{
    const PageCase c = GetParam();
    UserModel::currentUser()->setCanReadLv2(c.lv2);
    logic->stockListType = c.type;
    EXPECT_EQ(logic->nextPageDue(c.d), c.asks) << c.type << " lv2 " << c.lv2;
}

// Kind 7 asks only with Level-2; 9, 13, 14, 15 and 25 ask without it; 1, 2 and 4 do not ask even
// with it. A value of 0 or 2 is due, -3 is not. NaN must not be due either: a condition written as
// d >= 0 is false for it, but the seemingly equal !(d < 0) would be true.
INSTANTIATE_TEST_SUITE_P(Kinds, QZBaseMarketListNextPage,
                         testing::Values(PageCase{7, false, 0, false}, PageCase{7, true, 0, true},
                                         PageCase{7, true, -3, false}, PageCase{9, false, 0, true},
                                         PageCase{13, false, 2, true}, PageCase{14, false, 0, true},
                                         PageCase{2, true, 0, false}, PageCase{15, false, 0, true},
                                         PageCase{25, false, 0, true}, PageCase{1, true, 0, false},
                                         PageCase{4, true, 0, false}, PageCase{9, false, std::nan(""), false}));

// The header shows one arrow, on the column of the sort last marked.
TEST_F(QZBaseMarketListLogicTest, OnlyTheSortedColumnShowsAnArrow)
{
    const auto arrows = [this] {
        QStringList shown;
        for (const auto &column : *logic->arrColumns())
            if (column->headerCell() && column->headerCell()->priority() == 0)
                shown << column->identifier();
        return shown;
    };
    const auto header = [this](const char *key) {
        return (*logic->arrColumns())[size_t(logic->columnIndexOf(QLatin1String(key)))]
            ->headerCell();
    };
    logic->updateHeaderCellSortLogoBySortedKey(QStringLiteral("securityCode"),
                                               QStringLiteral("ASC"));
    EXPECT_EQ(arrows(), QStringList{"securityCode"});
    // The header cell's flag runs against the sort word: "ASC" leaves ascending() false and "DESC"
    // makes it true. Keep the two in step when changing either.
    EXPECT_FALSE(header("securityCode")->ascending());
    logic->updateHeaderCellSortLogoBySortedKey(QStringLiteral("highAndLowLimited"),
                                               QStringLiteral("DESC"));
    EXPECT_EQ(arrows(), QStringList{"highAndLowLimited"});
    EXPECT_TRUE(header("highAndLowLimited")->ascending());
    // A key no column shows changes nothing.
    logic->updateHeaderCellSortLogoBySortedKey(QStringLiteral("noSuchColumn"),
                                               QStringLiteral("ASC"));
    EXPECT_EQ(arrows(), QStringList{"highAndLowLimited"});
}

TEST_F(QZBaseMarketListLogicTest, VisibleRowsStopAtTheLastRow)
{
    fill(30);
    // Of 30 rows only 25 to 29 remain from a start of 25, so five come back, the first being
    // 00026.HK. A start of 30 is one past the end and -1 is before the beginning; both give an
    // empty list.
    logic->setVisibleRowRange(25, 40);
    const auto rows = logic->getCurrentScreenVisibleDataArr();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.first().securityCode(), "00026.HK");
    logic->setVisibleRowRange(30, 10);
    EXPECT_TRUE(logic->getCurrentScreenVisibleDataArr().isEmpty());
    logic->setVisibleRowRange(-1, 10);
    EXPECT_TRUE(logic->getCurrentScreenVisibleDataArr().isEmpty());
}

TEST_F(QZBaseMarketListLogicTest, NothingIsAskedWhileScrolling)
{
    // Overrides the page request to count it. Kind 7 with Level-2 is one that asks for pages, so
    // the value given to scrollEnded decides: -10 is not due, 0 is.
    struct Paging : Logic
    {
        int pages = 0;
        void requestStockList() override { ++pages; }
    } paging;
    UserModel::currentUser()->setCanReadLv2(true);
    paging.stockListType = 7;
    paging.scrollBegan();
    EXPECT_TRUE(paging.isScrollViewing);
    paging.scrollEnded(-10);
    EXPECT_FALSE(paging.isScrollViewing);
    EXPECT_EQ(paging.pages, 0);
    paging.scrollEnded(0);
    EXPECT_EQ(paging.pages, 1);
}

TEST_F(QZBaseMarketListLogicTest, FastSelectionSendsOnceATenthOfASecondAfterTheLastMove)
{
    fill(10);
    QList<QVariantMap> sent;
    QObject::connect(logic.get(), &Logic::sendData, logic.get(), [&sent](const QVariantMap &m) { sent.append(m); });
    // Each selection restarts the wait. Five moves 40 ms apart take 200 ms, well over a tenth of a
    // second, yet nothing is sent, because no gap reaches 100 ms.
    for (int row = 1; row <= 5; ++row) {
        logic->selectionChanged(row, false);
        m_scheduler.advance(40);
    }
    EXPECT_TRUE(sent.isEmpty());
    // 40 ms have already passed since the last move: 40 + 59 = 99 is still too early, and one more
    // makes 100. Only the last row, 5, is sent, as 00006.HK.
    m_scheduler.advance(59);
    EXPECT_TRUE(sent.isEmpty());
    m_scheduler.advance(1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value("item").value<QZStockItem>().securityCode(), "00006.HK");
    EXPECT_EQ(sent.first().value("isUSAView").toInt(), 0);
    // With user info the selection is handed on at once.
    logic->selectionChanged(2, true);
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(QZBaseMarketListLogicTest, RemindSignsChangeOnlyTheirCodes)
{
    fill(3);
    StockRemindSignMapResponse answer;
    auto *sign = answer.add_stockremindsign();
    sign->set_stockcode("00002.HK");
    sign->set_sign("1");
    auto *other = answer.add_stockremindsign();
    other->set_stockcode("09999.HK");
    other->set_sign("1");
    logic->applyRemindSigns(answer);
    EXPECT_EQ(logic->dataArrM.at(1).warningSign, "1");
    EXPECT_TRUE(logic->dataArrM.at(0).warningSign.isEmpty());
    EXPECT_TRUE(logic->dataArrM.at(2).warningSign.isEmpty());
    EXPECT_EQ(logic->cellValue(logic->columnIndexOf("name"), 1).warningSign, "1");
}

TEST_F(QZBaseMarketListLogicTest, CellTextsAndColours)
{
    fill(2);
    logic->stockListType = 7;
    auto &r = logic->dataArrM[0];
    r.highAndLowLimited = QStringLiteral("1.25");
    r.highAndLow = QStringLiteral("-0.10");
    r.turnOver.clear();
    logic->dataArrM[1].highAndLowLimited = QStringLiteral("3%");
    logic->beginDrawingPass();
    EXPECT_EQ(text("highAndLowLimited", 0), "1.25%");
    // The percent is positive but highAndLow is -0.10, and the cell takes the falling colour: the
    // sign of the change decides, not that of the percent. Row 1 shows that a text already ending
    // in "%" does not get a second one.
    EXPECT_EQ(logic->cellValue(logic->columnIndexOf("highAndLowLimited"), 0).textColor, colour("kTheme_main_fall"));
    EXPECT_EQ(text("highAndLowLimited", 1), "3%");
    EXPECT_EQ(logic->cellValue(logic->columnIndexOf("highAndLowLimited"), 1).textColor, colour("kTheme_main_rise"));
    EXPECT_EQ(text("turnOver", 0), "--");
    EXPECT_EQ(text("num", 1), "2");
    EXPECT_EQ(text("securityCode", 0), "00001");
    EXPECT_EQ(logic->cellValue(logic->columnIndexOf("lastPrice"), 0).textColor, colour("kTheme_main_rise"));
    // Row 2 is past the two filled rows and gives a nil cell instead of reading beyond the array.
    EXPECT_TRUE(logic->cellValue(0, 2).isNil);
    // Without Level-2 a Hong Kong list hides the order book columns.
    EXPECT_EQ(text("bidPrice", 0), "--");
    UserModel::currentUser()->setCanReadLv2(true);
    // No new drawing pass is begun here, so the Level-2 right has to be read when the cell is
    // asked for, not kept from the start of the pass.
    EXPECT_EQ(text("bidPrice", 0), "9.99");
}

// Before the day's first trade a stock has no open, high or low: the server's
// 0 reads "--" in the plain colour; once it trades they show coloured.
TEST_F(QZBaseMarketListLogicTest, ADayNotTradedYetShowsNoOpenHighOrLow)
{
    fill(1);
    logic->stockListType = 7;
    auto &r = logic->dataArrM[0];
    const auto cell = [this](const char *identifier) {
        return logic->cellValue(logic->columnIndexOf(QLatin1String(identifier)), 0);
    };
    logic->beginDrawingPass();
    for (const char *identifier : {"openPrice", "highPrice", "lowPrice"}) {
        // "0.000" lies below the previous close of 9.80, so without a rule of its own it would be
        // coloured as a fall. 10.020 lies above the close, hence the rising colour.
        r.openPrice = r.highPrice = r.lowPrice = QStringLiteral("0.000");
        EXPECT_EQ(cell(identifier).text, "--") << identifier;
        EXPECT_EQ(cell(identifier).textColor, colour("kTheme_t_main")) << identifier;
        r.openPrice = r.highPrice = r.lowPrice = QStringLiteral("10.020");
        EXPECT_EQ(cell(identifier).text, "10.020") << identifier;
        EXPECT_EQ(cell(identifier).textColor, colour("kTheme_main_rise")) << identifier;
    }
}

// A watchlist stock's code and name take the watchlist colour from the first
// question after the watchlist changed, in the same drawing pass as before.
TEST_F(QZBaseMarketListLogicTest, WatchlistCodesAndNamesFollowTheWatchlistAsItChanges)
{
    fill(2);
    logic->stockListType = 7;
    const auto textColour = [this](const char *identifier, qint64 row) {
        return logic->cellValue(logic->columnIndexOf(QLatin1String(identifier)), row).textColor;
    };
    // The watchlist is shared by the process, so the test starts from a known empty one and
    // forgets it at the end. There is a single beginDrawingPass: colours asked after each seeding
    // must not come from a copy made for the pass.
    qzSeedWatchlist({});
    logic->beginDrawingPass();
    EXPECT_EQ(textColour("securityCode", 1), colour("kTheme_t_main"));
    qzSeedWatchlist({QZStockItem::itemWithCode(
        QStringLiteral("00002.HK"), QStringLiteral("名00002"), QStringLiteral("10000"))});
    for (const char *identifier : {"securityCode", "name"}) {
        EXPECT_EQ(textColour(identifier, 1), colour("kTheme_t_self_code")) << identifier;
        EXPECT_EQ(textColour(identifier, 0), colour("kTheme_t_main")) << identifier;
    }
    qzSeedWatchlist({});
    EXPECT_EQ(textColour("securityCode", 1), colour("kTheme_t_main"));
    EXPECT_EQ(textColour("name", 1), colour("kTheme_t_main"));
    qzForgetWatchlist();
}

// The numbers behind the colours are read once per text: a price or its
// reference replaced, written over in place or made anew in the same
// characters' place is read again.
TEST_F(QZBaseMarketListLogicTest, ColoursFollowPricesChangedInPlace)
{
    fill(2);
    logic->stockListType = 7;
    const qint64 last = logic->columnIndexOf(QStringLiteral("lastPrice"));
    const qint64 open = logic->columnIndexOf(QStringLiteral("openPrice"));
    const qint64 change = logic->columnIndexOf(QStringLiteral("highAndLow"));
    auto &r = logic->dataArrM[0];
    const auto colourOf = [&](qint64 column) {
        logic->beginDrawingPass();
        return logic->cellValue(column, 0).textColor;
    };
    // fromLatin1 gives the texts buffers of their own, where QStringLiteral would point at
    // constant data. openPrice then shares the buffer of lastPrice through Qt's implicit sharing.
    r.lastPrice = QString::fromLatin1("10.00");
    r.openPrice = r.lastPrice;
    r.preClosePrice = QString::fromLatin1("9.80");
    r.highAndLow = QString::fromLatin1("0.20");
    EXPECT_EQ(colourOf(last), colour("kTheme_main_rise"));
    EXPECT_EQ(colourOf(open), colour("kTheme_main_rise"));
    EXPECT_EQ(colourOf(change), colour("kTheme_main_rise"));
    // Written over in place: the characters are the row's own again.
    r.lastPrice[0] = QLatin1Char('0');
    r.highAndLow[0] = QLatin1Char('-');
    // Writing to lastPrice detached it from openPrice: the last price is now 00.00 and falls,
    // while the open keeps 10.00 and still rises against 9.80. The change has become "-.20".
    EXPECT_EQ(colourOf(last), colour("kTheme_main_fall"));
    EXPECT_EQ(colourOf(open), colour("kTheme_main_rise"));
    EXPECT_EQ(colourOf(change), colour("kTheme_main_fall"));
    // Only the reference changes: 9.80 becomes 19.80, so the untouched open of 10.00 is now below
    // it. A number kept for the old close would leave the cell rising.
    r.preClosePrice.replace(0, 1, QLatin1String("19"));
    EXPECT_EQ(colourOf(open), colour("kTheme_main_fall"));
    // Replaced, again and again, by texts of the same length.
    for (const char *price : {"19.80", "09.80", "29.80", "18.00", "20.00"}) {
        // A new text of equal length may land at the address of the one just freed, so neither
        // address nor length tells that it changed; the characters themselves have to count.
        r.lastPrice = QString::fromLatin1(price);
        const double value = QString::fromLatin1(price).toDouble();
        EXPECT_EQ(colourOf(last), value > 19.8    ? colour("kTheme_main_rise")
                                  : value == 19.8 ? colour("kTheme_main_stop")
                                                  : colour("kTheme_main_fall"))
            << price;
    }
    // The same characters shared by another row read alike.
    logic->dataArrM[1].lastPrice = r.lastPrice;
    logic->dataArrM[1].preClosePrice = QString::fromLatin1("1.00");
    logic->beginDrawingPass();
    EXPECT_EQ(logic->cellValue(last, 1).textColor, colour("kTheme_main_rise"));
}

// A change that rounds to nothing shows without a minus, in the colour of
// no change; a real fall keeps its sign.
TEST_F(QZBaseMarketListLogicTest, AChangeRoundedToNothingHasNoMinus)
{
    // Only a text that is zero throughout loses its minus, and it keeps its decimals: "-0.000"
    // reads "0.000". "-0.01" is a real fall. A lone "-" has no digits and "-0.0x" has a letter
    // behind them, so both stay as they are. "-0.0%x" does not end in "%" and therefore still gets
    // one appended.
    const struct
    {
        const char *highAndLow;
        const char *limited;
        const char *shownChange;
        const char *shownLimited;
    } cases[] = {
        {"-0.00", "-0.00", "0.00", "0.00%"},     {"-0.000", "-0.00%", "0.000", "0.00%"},
        {"-0.01", "-0.05", "-0.01", "-0.05%"},   {"-", "-", "-", "-%"},
        {"-0.0x", "-0.0%x", "-0.0x", "-0.0%x%"},
    };
    const qint64 change = logic->columnIndexOf(QStringLiteral("highAndLow"));
    const qint64 limited = logic->columnIndexOf(QStringLiteral("highAndLowLimited"));
    for (const auto &c : cases) {
        QZMraketSocketModel row = quoteRow(QStringLiteral("HSTECH.HK"), QStringLiteral("10001"));
        row.highAndLow = QString::fromLatin1(c.highAndLow);
        row.highAndLowLimited = QString::fromLatin1(c.limited);
        logic->dataArrM = {QZMarketListBlinkModel(row)};
        logic->beginDrawingPass();
        EXPECT_EQ(logic->cellValue(change, 0).text, QLatin1String(c.shownChange)) << c.highAndLow;
        EXPECT_EQ(logic->cellValue(limited, 0).text, QLatin1String(c.shownLimited)) << c.limited;
    }
    QZMraketSocketModel row = quoteRow(QStringLiteral("HSTECH.HK"), QStringLiteral("10001"));
    row.highAndLow = QStringLiteral("-0.00");
    logic->dataArrM = {QZMarketListBlinkModel(row)};
    logic->beginDrawingPass();
    EXPECT_EQ(logic->cellValue(limited, 0).textColor,
              QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_main_stop"));
}

TEST_F(QZBaseMarketListLogicTest, WatchlistHidesHongKongBidAskWithoutLevel2)
{
    logic->stockListType = 0;
    // In list 0 each row's data type decides: the Hong Kong row hides its bid, the US row shows
    // it. Under 15 the kind of list decides, and the same Hong Kong row shows 9.99.
    logic->dataArrM = {logic->makeRow(quoteRow("00700.HK")), logic->makeRow(quoteRow("AAPL", "20000"))};
    EXPECT_EQ(text("bidPrice", 0), "--");
    EXPECT_EQ(text("bidPrice", 1), "9.99");
    // A US list shows everything.
    logic->stockListType = 15;
    EXPECT_EQ(text("bidPrice", 0), "9.99");
}

TEST_F(QZBaseMarketListLogicTest, InsideThePushIntervalTheSnapshotIsShown)
{
    fill(1);
    // Takes the snapshot, here 10.00, so it has to come before the row is changed. With a single
    // row, delayDict.begin() is that row's entry, and dating it to now opens the half-second
    // interval.
    logic->addThrottleEntries(logic->dataArrM);
    logic->delayDict.begin()->second->delay.setDate(m_clock.currentMSecsSinceEpoch());
    logic->dataArrM[0].lastPrice = QStringLiteral("10.50");
    logic->dataArrM[0].openPrice = QStringLiteral("10.10");
    logic->beginDrawingPass();
    EXPECT_EQ(text("lastPrice", 0), "10.00");
    EXPECT_EQ(text("openPrice", 0), "10.10"); // not a price-like column: live
    m_clock.advance(500);
    logic->beginDrawingPass();
    EXPECT_EQ(text("lastPrice", 0), "10.50");
}

TEST_F(QZBaseMarketListLogicTest, ARiseBlinksAndTheBlinkEndsASecondAfterTheLastChange)
{
    fill(1);
    logic->dataArrM[0].lastPrice = QStringLiteral("9.98");
    logic->addThrottleEntries(logic->dataArrM);
    QSignalSpy redraws(logic.get(), &Logic::displayVisible);
    const qint64 column = logic->columnIndexOf("lastPrice");

    logic->dataArrM[0].lastPrice = QStringLiteral("10.02");
    logic->beginDrawingPass();
    // Called for its effect: asking for the cell is what decides the blink that blinkBgColor then
    // reports, so the two cannot be swapped.
    text("lastPrice", 0);
    text("lastPrice", 0); // asked twice in one pass: decided once
    EXPECT_EQ(logic->blinkBgColor(column, 0), colour("kTheme_rise_highlight"));
    EXPECT_FALSE(logic->blinkBgColor(logic->columnIndexOf("highPrice"), 0).isValid());
    // The throttle draws and takes the new snapshot.
    logic->rowPushed(logic->dataArrM[0].securityCode());
    ASSERT_EQ(redraws.count(), 1);

    m_scheduler.advance(999);
    EXPECT_EQ(redraws.count(), 1);
    m_scheduler.advance(1);
    EXPECT_EQ(redraws.count(), 2); // the blink end
    // rowPushed has made 10.02 the snapshot, so the new pass finds no difference and the cell no
    // longer blinks.
    logic->beginDrawingPass();
    text("lastPrice", 0);
    EXPECT_FALSE(logic->blinkBgColor(column, 0).isValid());

    // A fall blinks with the fall colour.
    m_clock.advance(600);
    // 600 ms take the row past the push interval, and 9.90 is compared with the last snapshot of
    // 10.02. That is a fall, although the price is still above the previous close of 9.80.
    logic->dataArrM[0].lastPrice = QStringLiteral("9.90");
    logic->beginDrawingPass();
    text("lastPrice", 0);
    EXPECT_EQ(logic->blinkBgColor(column, 0), colour("kTheme_fall_highlight"));
}

TEST_F(QZBaseMarketListLogicTest, ReturnAndDoubleClickOpenTheStockModule)
{
    fill(3);
    qint64 module = -1;
    QString opened;
    QZMainWindowHook::setSwithToModuleHandler([&](qint64 m, const QZStockItem *stock) {
        module = m;
        opened = stock ? stock->securityCode() : QString();
    });
    logic->jumpToDetailStock(1);
    EXPECT_EQ(module, 1);
    EXPECT_EQ(opened, "00002.HK");
    const QVariantMap view = QZStackArea::shareStackManager()->getPreViewInstance().value_or(QVariantMap());
    EXPECT_EQ(view.value("module").toString(), "stock");
    EXPECT_EQ(view.value("optionalListSelModel").toMap().value("code").toString(), "00002.HK");
    EXPECT_EQ(QZMarketTool::savedMarketList().size(), 3);
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 1);
    module = -1;
    // Row 3 is one past the end. module was set back to -1 just before, so an unchanged value
    // proves that the handler was not called.
    logic->jumpToDetailStock(3);
    EXPECT_EQ(module, -1);
}

TEST_F(QZBaseMarketListLogicTest, MenuContentsPerListKind)
{
    using M = Logic::MenuTag;
    fill(1);
    logic->stockListType = 3;
    // The first argument says whether the stock is already in the watchlist and swaps add for
    // delete. Kind 3 has no trade entry, kind 1 has one, kind 4 adds both copy and move, and kind
    // 7 offers copy only for a watched stock.
    EXPECT_EQ(logic->rightClickMenuItems(true, 0), (QList<M>{M::Warning, M::DeleteOptional}));
    logic->stockListType = 1;
    EXPECT_EQ(logic->rightClickMenuItems(true, 0), (QList<M>{M::Warning, M::Trade, M::DeleteOptional}));
    logic->stockListType = 4;
    EXPECT_EQ(logic->rightClickMenuItems(true, 0),
              (QList<M>{M::Warning, M::Trade, M::DeleteOptional, M::CopyToOther, M::MoveToOther}));
    logic->stockListType = 7;
    EXPECT_EQ(logic->rightClickMenuItems(false, 0), (QList<M>{M::Warning, M::Trade, M::AddOptional}));
    EXPECT_EQ(logic->rightClickMenuItems(true, 0), (QList<M>{M::Warning, M::Trade, M::DeleteOptional, M::CopyToOther}));
    // The row is changed in place and asked again, so the menu follows the row's data type as well
    // as the list: 10007 loses the warning, 10001 and 30000 lose the trade entry.
    logic->dataArrM[0].dataType = QStringLiteral("10007"); // a concept block
    EXPECT_FALSE(logic->rightClickMenuItems(false, 0).contains(M::Warning));
    logic->dataArrM[0].dataType = QStringLiteral("10001"); // an index
    EXPECT_FALSE(logic->rightClickMenuItems(false, 0).contains(M::Trade));
    logic->dataArrM[0].dataType = QStringLiteral("30000"); // an A-share
    EXPECT_FALSE(logic->rightClickMenuItems(false, 0).contains(M::Trade));
    EXPECT_TRUE(logic->rightClickMenuItems(false, 1).isEmpty());
    EXPECT_EQ(Logic::menuTitle(M::CopyToOther), QStringLiteral("复制至其他分组"));
}

TEST_F(QZBaseMarketListLogicTest, GroupDialogRowsPerType)
{
    // Supplies two fixed groups, so the rows can be checked without the member's data. 00700.HK is
    // in group 11 only, and the list is set below to show group 12.
    struct Grouped : Logic
    {
        QList<UserGroup> userGroups() const override
        {
            return {{"科技", "11", "1", {"00700.HK"}}, {"银行", "12", "2", {"00005.HK"}}};
        }
    } grouped;
    const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    grouped.optionalTag = "12";
    grouped.stockListType = 4;
    using Row = Logic::GroupRow;
    // Type 0 adds: a row with id -1 for the watchlist itself, flagged true, then both groups
    // flagged false. Type 1 deletes: only groups that hold the stock, flagged true. Types 2 and 4
    // move and copy, and leave out the list's own group 12. Types 3 and 5 have no rows.
    EXPECT_EQ(grouped.configGroupData(0, tencent),
              (QList<Row>{{"添加自选", "-1", "", true}, {"科技", "11", "1", false}, {"银行", "12", "2", false}}));
    EXPECT_EQ(grouped.configGroupData(1, tencent), (QList<Row>{{"删除自选", "-1", "", true}, {"科技", "11", "1", true}}));
    EXPECT_EQ(grouped.configGroupData(2, tencent), (QList<Row>{{"科技", "11", "1", false}}));
    EXPECT_EQ(grouped.configGroupData(4, tencent), (QList<Row>{{"科技", "11", "1", false}}));
    grouped.stockListType = 1; // a system group leaves none out of the copy
    EXPECT_EQ(grouped.configGroupData(4, tencent).size(), 2);
    EXPECT_TRUE(grouped.configGroupData(3, tencent).isEmpty());
    EXPECT_TRUE(grouped.configGroupData(5, tencent).isEmpty());
}

TEST_F(QZBaseMarketListLogicTest, TheMembersGroupsOpenTheMoveAndCopyDialogsWithTheListsRows)
{
    qz::OptionalGroup all{{}, "0", "全部", "1"};
    qz::OptionalGroup tech{{QZStockItem::itemWithCode("00001.HK", "n", "10000")}, "21", "科技", "6"};
    qz::OptionalGroup bank{{}, "22", "银行", "7"};
    qz::OptionalGroupDict dict;
    dict.present = true;
    dict.system = {all};
    dict.custom = {tech, bank};
    UserModel::currentUser()->optionalStocksManager()->saveOptionalStocks(dict);
    const QList<Logic::UserGroup> groups = logic->userGroups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.first().securityCodes, QStringList{"00001.HK"});

    qint64 shownType = -1;
    QList<Logic::GroupRow> shownRows;
    QString shownSource;
    QZMainWindowHook::GroupRowsUpdate shownUpdate;
    int managerDialogs = 0;
    QZMainWindowHook::setPopOptionalGroupWindowWithRowsHandler(
        [&](const QZStockItem &, qint64 type, const QList<QZOptionalGroupOperateModel> &rows,
            const QString &source, const QZMainWindowHook::GroupRowsUpdate &update) {
            shownType = type;
            shownRows = rows;
            shownSource = source;
            shownUpdate = update;
        });
    QZMainWindowHook::setPopOptionalGroupWindowHandler([&](const QZStockItem &, qint64) { ++managerDialogs; });
    fill(1);
    logic->stockListType = 4;
    logic->optionalTag = "21";
    logic->selectRow = 0;
    logic->menuAction(Logic::MoveToOther);
    EXPECT_EQ(shownType, 2);
    EXPECT_EQ(shownRows, (QList<Logic::GroupRow>{{"银行", "22", "7", false}}));
    EXPECT_EQ(shownSource, "21");
    logic->menuAction(Logic::CopyToOther);
    EXPECT_EQ(shownType, 4);
    logic->menuAction(Logic::AddOptional);
    EXPECT_EQ(managerDialogs, 1) << "add and delete are the manager's own dialogs";
    QZMainWindowHook::clearHandlers();
    UserModel::currentUser()->optionalStocksManager()->clearOptional();
}

// A group made from the "+" of an open move or copy dialog: the dialog's
// rows are the list's again, with the new group and still without the
// list's own. The dialogs went on listing the groups of their opening.
TEST_F(QZBaseMarketListLogicTest, TheMoveAndCopyDialogsRebuildTheListsRowsForANewGroup)
{
    qz::OptionalGroupDict dict;
    dict.present = true;
    dict.system = {qz::OptionalGroup{{}, "0", "全部", "1"}};
    dict.custom = {qz::OptionalGroup{{}, "21", "科技", "6"},
                   qz::OptionalGroup{{}, "22", "银行", "7"}};
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    manager->saveOptionalStocks(dict);
    const struct
    {
        qint64 stockListType;
        Logic::MenuTag tag;
        QList<Logic::GroupRow> rows;
    } cases[] = {
        // A user group's move and copy leave the group out; a system
        // group's copy leaves none out.
        {4, Logic::MoveToOther, {{"银行", "22", "7", false}, {"短线", "23", "8", false}}},
        {4, Logic::CopyToOther, {{"银行", "22", "7", false}, {"短线", "23", "8", false}}},
        {1,
         Logic::CopyToOther,
         {{"科技", "21", "6", false}, {"银行", "22", "7", false}, {"短线", "23", "8", false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stockListType * 10 + c.tag);
        // Saved again for each case, because the pass before has added group 23.
        manager->saveOptionalStocks(dict);
        QZMainWindowHook::GroupRowsUpdate update;
        QZMainWindowHook::setPopOptionalGroupWindowWithRowsHandler(
            [&](const QZStockItem &, qint64, const QList<QZOptionalGroupOperateModel> &,
                const QString &,
                const QZMainWindowHook::GroupRowsUpdate &given) { update = given; });
        fill(1);
        logic->stockListType = c.stockListType;
        // Kinds below 4 are system groups here and carry tag 1, which matches none of the custom
        // ids, so nothing is left out of the rows; 21 is the user group.
        logic->optionalTag = c.stockListType < 4 ? "1" : "21";
        logic->selectRow = 0;
        logic->menuAction(c.tag);
        ASSERT_TRUE(update) << "the dialog has nothing to rebuild its rows with";
        MemberOptStockGroup made;
        made.set_id("23");
        made.set_groupname("短线");
        made.set_ordernum(8);
        made.set_issystem("0");
        manager->addNewGroup(made);
        // Asked only after the group was added: the rows are computed at the call, not kept from
        // the opening of the dialog.
        EXPECT_EQ(update(), c.rows);
    }
    // The list gone, the rows stay as they were.
    QZMainWindowHook::GroupRowsUpdate update;
    QZMainWindowHook::setPopOptionalGroupWindowWithRowsHandler(
        [&](const QZStockItem &, qint64, const QList<QZOptionalGroupOperateModel> &,
            const QString &, const QZMainWindowHook::GroupRowsUpdate &given) { update = given; });
    logic->menuAction(Logic::MoveToOther);
    ASSERT_TRUE(update);
    // The dialog's function outlives the list, so it must notice that the list is gone and return
    // no rows instead of reading it. The reset in TearDown then finds a null pointer and does
    // nothing.
    logic.reset();
    EXPECT_TRUE(update().isEmpty());
    QZMainWindowHook::clearHandlers();
    manager->clearOptional();
}

TEST_F(QZBaseMarketListLogicTest, DraggingAWatchlistRowReordersAndListsPositionsFromOne)
{
    fill(7);
    logic->stockListType = 7;
    EXPECT_FALSE(logic->moveRows(5, 2));
    logic->stockListType = 4;
    EXPECT_TRUE(logic->moveRows(5, 2));
    EXPECT_EQ(logic->dataArrM.at(2).securityCode(), "00006.HK");
    fill(7);
    // The target is an insertion point counted before the row is taken out. Moving 2 to 5
    // therefore lands on 4, since the rows behind it move up by one, while moving 5 to 2 lands on
    // 2. The order is now 1, 2, 4, 5, 3, 6, 7, and the sort text numbers it anew from one.
    EXPECT_TRUE(logic->moveRows(2, 5));
    EXPECT_EQ(logic->dataArrM.at(4).securityCode(), "00003.HK");
    EXPECT_TRUE(logic->groupStocksSortText().startsWith("00001.HK|10000|1;00002.HK|10000|2;00004.HK|10000|3;"));
    EXPECT_TRUE(logic->groupStocksSortText().endsWith("00007.HK|10000|7;"));
}

TEST_F(QZBaseMarketListLogicTest, CompanyProfileAddressIsEncodedAndOnlyForWebAddresses)
{
    // If the ampersand in the code were not encoded, the query would split there and x would
    // become a parameter of its own. The file and script addresses and the empty one below give no
    // result.
    const auto url = qz::companyProfileUrl("https://f10.example.test/profile", "00700.HK&x=1", "10000");
    ASSERT_TRUE(url);
    EXPECT_EQ(QUrlQuery(*url).queryItemValue("securityCode", QUrl::FullyDecoded), "00700.HK&x=1");
    EXPECT_EQ(QUrlQuery(*url).queryItemValue("dataType"), "10000");
    EXPECT_FALSE(qz::companyProfileUrl("file:///etc/passwd", "00700.HK", "10000"));
    EXPECT_FALSE(qz::companyProfileUrl("javascript:alert(1)", "00700.HK", "10000"));
    EXPECT_FALSE(qz::companyProfileUrl("", "00700.HK", "10000"));

    QZClientConfig::shareClientConfig()->urls().companyProfile = "https://f10.example.test/profile";
    logic->currentSelectedStockItem = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");
    EXPECT_FALSE(logic->f10Url()); // an index has no profile
    logic->currentSelectedStockItem = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    EXPECT_TRUE(logic->f10Url());
    QZClientConfig::shareClientConfig()->urls().companyProfile.clear();
}

} // namespace

namespace {

TEST_F(QZBaseMarketListLogicTest, DelayTipOnlyOverTheIconOfADelayedRow)
{
    fill(2);
    logic->dataArrM[0].isRealTime = QStringLiteral("0");
    logic->dataArrM[1].isRealTime = QStringLiteral("1");
    const QRectF cell(60, 24, 86, 24);
    QRectF icon;
    using Tip = Logic::DelayTip;
    // The icon is a 20 by 20 square, 3 in from the cell's top and right edges: 60 + 86 - 20 - 3 =
    // 123 and 24 + 3 = 27. (135, 35) lies inside it; (70, 35) is in the cell but beside the icon,
    // which hides the tip. For the first point, a real-time row and a row past the end both give
    // Leave.
    EXPECT_EQ(logic->delayTip(0, QPointF(135, 35), cell, &icon), Tip::Show);
    EXPECT_EQ(icon, QRectF(123, 27, 20, 20));
    EXPECT_EQ(logic->delayTip(0, QPointF(70, 35), cell, &icon), Tip::Hide);
    EXPECT_EQ(logic->delayTip(1, QPointF(135, 35), cell, &icon), Tip::Leave);
    EXPECT_EQ(logic->delayTip(2, QPointF(135, 35), cell, &icon), Tip::Leave);
}

} // namespace
