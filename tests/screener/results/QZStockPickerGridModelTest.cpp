// The screener grid's columns, cells, header mapping and header menu, and
// the row menus and actions of the list.

#include "screener/results/QZStockPickerGridModel.h"
#include "screener/results/QZStockPickerListLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/screener/results/QZPickerTestWindow.h"
#include "tests/support/QZWatchlistSeed.h"

#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/views/QZTextAlignment.h"

#include "MemberDataMessages.pb.h"

#include <QSignalSpy>

#include "MemberDataMessages.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

// Checks the grid model and the list logic under it without asking a server: rows are put straight
// into dataArrM, or answers are handed to configTableViewData and detailAnswer, and the model's
// cells are read back. The model works on the list through a raw pointer, so a change to dataArrM
// or marketType shows in the next cell read. Level-2 rights, the watchlist and the main window
// handlers are shared by the whole process, so the fixture sets them up and puts them back around
// each test. Cells are looked up by column identifier and colours by skin key, which keeps the
// checks free of column order and theme.
QZMraketSocketModel pickerGridRow(const QString &code, const QString &dataType = QStringLiteral("10000"))
{
    QZMraketSocketModel row;
    row.setSecurityCode(code);
    // Five characters of the code go into the name, so "00001.HK" gives 名称00001, while "BK1001" is
    // cut to 名称BK100.
    row.name = QStringLiteral("名称") + code.left(5);
    row.dataType = dataType;
    // The last price lies above the previous close and the change is positive, so a row left as it
    // is takes the rise colour. Tests for the fall and stop colours overwrite these fields.
    row.lastPrice = QStringLiteral("10.00");
    row.preClosePrice = QStringLiteral("9.80");
    row.highAndLow = QStringLiteral("0.20");
    row.highAndLowLimited = QStringLiteral("1.25");
    // Bid and ask sit on either side of the last price and both are above the previous close of
    // 9.80, so they are coloured as rising when depth may be shown.
    row.bidPrice = QStringLiteral("9.99");
    row.askPrice = QStringLiteral("10.01");
    row.bidVol = QStringLiteral("1.2万");
    row.askVol = QStringLiteral("3400");
    row.listingDate = QStringLiteral("2004/06/16");
    row.roe = QStringLiteral("18.20");
    return row;
}

// Owns one list and the model built on it for each test. The list is made first and destroyed last
// because the model is given a bare pointer to it.
class QZStockPickerGridModelTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // Handlers left by an earlier test could still refer to that test's dead locals, so they
        // are dropped both before and after.
        QZMainWindowHook::clearHandlers();
        // The right is read before it is overwritten; TearDown needs the value the shared user had
        // before the test.
        m_savedLv2 = UserModel::currentUser()->canReadLv2();
        // With Level-2 on, the Hong Kong depth columns show values and the list is not cut to its
        // basic-quote length; a test for the other case turns it off itself.
        UserModel::currentUser()->setCanReadLv2(true);
        list = std::make_unique<QZStockPickerListLogic>(true);
        model = std::make_unique<QZStockPickerGridModel>(list.get());
    }
    void TearDown() override
    {
        // The model goes before the list, whose address it was given.
        model.reset();
        list.reset();
        qzForgetWatchlist();
        // The user object outlives the fixture, so a test that switched Level-2 off would
        // otherwise change the tests after it.
        UserModel::currentUser()->setCanReadLv2(m_savedLv2);
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }
    // Finds the column at the time of the call, so it still hits the right one after columns have
    // been moved. The row defaults to the first.
    QZStockPickerGridModel::CellValue cell(const char *identifier, qint64 row = 0)
    {
        return model->cellValue(model->columnIndexOf(QLatin1String(identifier)), row);
    }
    // Asks the current skin, so an expectation names a role such as kTheme_main_rise and not a
    // fixed colour.
    static QColor colour(const char *key) { return skin()->colorForName(key); }

    std::unique_ptr<QZStockPickerListLogic> list;
    std::unique_ptr<QZStockPickerGridModel> model;

private:
    bool m_savedLv2 = false;
};

TEST_F(QZStockPickerGridModelTest, FortyNineColumnsWithTheirWidthsCellsAndAlignment)
{
    const auto &columns = *model->arrColumns();
    ASSERT_EQ(columns.size(), 49u);
    // The frozen columns are the first three by position: num, securityCode and name.
    EXPECT_EQ(QZStockPickerGridModel::kFrozenColumns, 3);
    EXPECT_EQ(columns[0]->identifier(), "num");
    EXPECT_EQ(columns[1]->identifier(), "securityCode");
    EXPECT_EQ(columns[2]->identifier(), "name");
    EXPECT_EQ(columns[34]->identifier(), "revenueGrowthRatio");
    // The tag is a column's number in the header menu calls, separate from its index: this column
    // has index 34 and tag 976.
    EXPECT_EQ(columns[34]->colTag(), 976);
    EXPECT_EQ(columns[48]->identifier(), "ssrq");
    EXPECT_EQ(columns[48]->title(), "上市日期");
    // num starts under its minimum; the starting width is not clamped.
    EXPECT_EQ(columns[0]->currentWidth(), 60);
    EXPECT_EQ(columns[0]->minWidth(), 66);
    EXPECT_EQ(columns[2]->currentWidth(), 170);
    EXPECT_EQ(columns[47]->currentWidth(), 100);
    EXPECT_EQ(columns[10]->currentWidth(), 86);
    for (const auto &column : columns) {
        EXPECT_EQ(column->maxWidth(), 186);
        // Stops here on a missing descriptor, since the next two checks dereference it.
        ASSERT_TRUE(column->sortDescriptor());
        EXPECT_EQ(column->sortDescriptor()->key, column->identifier());
        // Ascending is the starting direction, and serverSort turns it into DESC, so an untouched
        // column stands for largest first.
        EXPECT_TRUE(column->sortDescriptor()->ascending);
    }
    // A dynamic_cast on a pointer gives null for another cell type, so these two lines prove the
    // concrete class of the name and code cells.
    EXPECT_TRUE(dynamic_cast<QZTableGridActionCell *>(columns[2]->dataCell().get()));
    EXPECT_TRUE(dynamic_cast<QZTableGridImageCell *>(columns[1]->dataCell().get()));
    using A = qz::TextAlignment;
    EXPECT_EQ(QZStockPickerGridModel::alignmentForIdentifier("industryName"), int(A::Left));
    EXPECT_EQ(QZStockPickerGridModel::alignmentForIdentifier("ssrq"), int(A::Center));
    EXPECT_EQ(QZStockPickerGridModel::alignmentForIdentifier("roe"), int(A::Right));
}

TEST_F(QZStockPickerGridModelTest, CellTextsAndColours)
{
    // The last price equals the previous close of 9.80 and the change is blank, so price and rate
    // should both take the stop colour.
    QZMraketSocketModel flat = pickerGridRow("00002.HK");
    flat.lastPrice = QStringLiteral("9.80");
    flat.highAndLow.clear();
    flat.highAndLowLimited.clear();
    // Without a previous close there is nothing to compare with, yet the price of 10.00 is still
    // expected in the rise colour below.
    QZMraketSocketModel noClose = pickerGridRow("00003.HK");
    noClose.preClosePrice.clear();
    // Just the change turns negative; the rate text stays 1.25. That the rate is then expected in
    // the fall colour shows its colour follows the sign of the change and not its own value.
    QZMraketSocketModel falling = pickerGridRow("00004.HK");
    falling.highAndLow = QStringLiteral("-0.10");
    list->dataArrM = {pickerGridRow("00001.HK"), flat, noClose, falling};
    model->beginDrawingPass();

    EXPECT_EQ(model->backgroundColor(0), colour("kTheme_grid_item_ex"));
    EXPECT_EQ(model->backgroundColor(1), colour("kTheme_grid_item"));
    // The number is the row index plus one: row 3 shows 4.
    EXPECT_EQ(cell("num", 3).text, "4");
    // The market suffix is dropped for display: 00001.HK shows as 00001.
    EXPECT_EQ(cell("securityCode").text, "00001");
    // The percent sign is added by the cell; the row holds plain 1.25. A blank rate gets the
    // placeholder without a percent sign.
    EXPECT_EQ(cell("highAndLowLimited").text, "1.25%");
    EXPECT_EQ(cell("highAndLowLimited").textColor, colour("kTheme_main_rise"));
    EXPECT_EQ(cell("highAndLowLimited", 1).text, "--");
    EXPECT_EQ(cell("highAndLowLimited", 1).textColor, colour("kTheme_main_stop"));
    EXPECT_EQ(cell("highAndLowLimited", 3).textColor, colour("kTheme_main_fall"));
    EXPECT_EQ(cell("lastPrice", 1).textColor, colour("kTheme_main_stop"));
    EXPECT_EQ(cell("lastPrice", 2).textColor, colour("kTheme_main_rise"));
    EXPECT_EQ(cell("ssrq").text, "2004/06/16");
    EXPECT_EQ(cell("roe").text, "18.20");
    EXPECT_EQ(cell("roe").textColor, colour("kTheme_t_main"));
    // pickerGridRow leaves peg unset, which makes it the sample for an empty plain column.
    EXPECT_EQ(cell("peg").text, "--");
    // Row 9 lies past the four rows, and the model answers with a nil cell instead of reading
    // beyond the list.
    EXPECT_TRUE(cell("roe", 9).isNil);

    // Hong Kong depth needs Level-2; US depth always shows.
    list->marketType = 0;
    UserModel::currentUser()->setCanReadLv2(false);
    for (const char *id : {"bidPrice", "askPrice", "bidVol", "askVol"}) {
        EXPECT_EQ(cell(id).text, "--") << id;
        // The colour must fall back as well as the text; a rise or fall colour would still tell
        // which way the hidden price had moved.
        EXPECT_EQ(cell(id).textColor, colour("kTheme_t_main")) << id;
    }
    list->marketType = 2;
    EXPECT_EQ(cell("bidPrice").text, "9.99");
    // Level-2 is still off at this point, so the market alone brings the value back. The bid of
    // 9.99 is above the close of 9.80, hence the rise colour.
    EXPECT_EQ(cell("bidPrice").textColor, colour("kTheme_main_rise"));
    EXPECT_EQ(cell("askVol").text, "3400");
}

TEST_F(QZStockPickerGridModelTest, WatchlistStocksShowCodeAndNameInTheirColour)
{
    // The first of the two rows is on the watchlist and the second is not, so each check has its
    // counterpart in the same drawing pass.
    qzSeedWatchlist({QZStockItem::itemWithCode("00001.HK", "长和", "10000")});
    list->dataArrM = {pickerGridRow("00001.HK"), pickerGridRow("00005.HK")};
    model->beginDrawingPass();
    EXPECT_EQ(cell("securityCode").textColor, colour("kTheme_t_self_code"));
    EXPECT_EQ(cell("name").textColor, colour("kTheme_t_self_code"));
    // The watchlist colour stops at code and name; the price keeps its rise colour.
    EXPECT_EQ(cell("lastPrice").textColor, colour("kTheme_main_rise"));
    EXPECT_EQ(cell("name", 1).textColor, colour("kTheme_t_main"));
    // The row menu follows the watchlist; blocks get no alert item.
    using L = QZStockPickerListLogic;
    // The first entry depends on membership: delete for a stock on the watchlist, add for one that
    // is not. The order of the entries is checked too.
    EXPECT_EQ(list->rightClickMenuItems(0), (QList<L::MenuTag>{L::DeleteOptional, L::Warning, L::Trade}));
    EXPECT_EQ(list->rightClickMenuItems(1), (QList<L::MenuTag>{L::AddOptional, L::Warning, L::Trade}));
    // Data types 10006 and 10007 are the two block kinds, and both lose the Warning entry.
    list->dataArrM.append(pickerGridRow("BK1001", "10006"));
    list->dataArrM.append(pickerGridRow("BK2001", "10007"));
    EXPECT_EQ(list->rightClickMenuItems(2), (QList<L::MenuTag>{L::AddOptional, L::Trade}));
    EXPECT_EQ(list->rightClickMenuItems(3), (QList<L::MenuTag>{L::AddOptional, L::Trade}));
    // The list now has rows 0 to 3, so index 4 is the first one past the end and gives no menu.
    EXPECT_TRUE(list->rightClickMenuItems(4).isEmpty());
    EXPECT_EQ(L::menuTitle(L::Warning), "股票预警");
}

TEST_F(QZStockPickerGridModelTest, TheGroupListsOfTheDialogs)
{
    // Two custom groups: the first holds the stock asked about, the second is empty. That is
    // enough to tell the add list from the remove list.
    qz::OptionalGroup a{};
    a.groupId = "11";
    a.groupName = "科技";
    a.groupOrderNum = "1";
    a.stocks = {QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")};
    qz::OptionalGroup b{};
    b.groupId = "12";
    b.groupName = "银行";
    b.groupOrderNum = "2";
    qz::OptionalGroupDict dict;
    dict.present = true;
    dict.custom = {a, b};
    // configGroupData is not handed the groups, so they have to be stored with the current user
    // before it is called.
    UserModel::currentUser()->optionalStocksManager()->saveOptionalStocks(dict);
    const QZStockItem stock = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    // Type 0 builds the add dialog: the watchlist itself plus both groups, three entries, whether
    // or not a group already holds the stock.
    const auto add = list->configGroupData(0, stock);
    ASSERT_EQ(add.size(), 3);
    // The leading entry stands for the watchlist as a whole: id -1, no order number, and ticked
    // from the start.
    EXPECT_EQ(add[0], (QZOptionalGroupOperateModel{"添加自选", "-1", QString(), true}));
    EXPECT_EQ(add[1].name, "科技");
    // This group already contains the stock and still starts unticked in the add dialog.
    EXPECT_FALSE(add[1].isSelected);
    EXPECT_FALSE(add[2].isSelected);
    // Type 1 builds the remove dialog, which lists just the groups holding the stock: the leading
    // entry and 科技 make two, and the empty 银行 is left out.
    const auto remove = list->configGroupData(1, stock);
    ASSERT_EQ(remove.size(), 2);
    EXPECT_EQ(remove[0].name, "删除自选");
    EXPECT_EQ(remove[1], (QZOptionalGroupOperateModel{"科技", "11", "1", true}));
    // A stock in no group leaves the leading entry alone.
    const auto none = list->configGroupData(1, QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"));
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].name, "删除自选");
}

TEST_F(QZStockPickerGridModelTest, HeaderClicksAskTheServerLargestFirstUnderItsOwnKeys)
{
    using D = qz::QZSortDescriptor;
    // The descriptors as the grid hands them over, and the sort key and direction expected in the
    // query.
    struct Case
    {
        std::vector<D> descriptors;
        const char *key, *order;
    };
    // Bid and ask columns go by buy and sell names on the server, while ssrq and roe pass through
    // unchanged. The direction is reversed: ascending true becomes DESC. In the case with two
    // descriptors the first one decides, so askVol wins over roe.
    const Case cases[] = {
        {{D{"bidPrice", true, "compare:"}}, "buyPrice", "DESC"},
        {{D{"bidPrice", false, "compare:"}}, "buyPrice", "ASC"},
        {{D{"askPrice", true, "compare:"}}, "sellPrice", "DESC"},
        {{D{"bidVol", true, "compare:"}}, "buyVolume", "DESC"},
        {{D{"askVol", false, "compare:"}, D{"roe", true, "compare:"}}, "sellVolume", "ASC"},
        {{D{"ssrq", true, "compare:"}}, "ssrq", "DESC"},
        {{D{"roe", true, "compare:"}}, "roe", "DESC"},
    };
    for (const Case &c : cases) {
        const auto sort = QZStockPickerGridModel::serverSort(c.descriptors);
        // An optional comes back, so it must hold a value before it is dereferenced.
        ASSERT_TRUE(sort);
        EXPECT_EQ(sort->first, c.key);
        EXPECT_EQ(sort->second, c.order);
    }
    // No descriptors means no sort at all, not a default one.
    EXPECT_FALSE(QZStockPickerGridModel::serverSort({}));
    // The query's default marks 涨跌幅; a mapped key marks nothing.
    const auto header = [this](const char *id) {
        return (*model->arrColumns())[size_t(model->columnIndexOf(QLatin1String(id)))]->headerCell();
    };
    model->updateHeaderCellSortLogoBySortedKey("highAndLowLimited", "DESC");
    // Priority 0 marks the sorted column and 1 an unmarked one. DESC is shown as ascending true,
    // the reverse of the mapping in serverSort.
    EXPECT_EQ(header("highAndLowLimited")->priority(), 0);
    EXPECT_TRUE(header("highAndLowLimited")->ascending());
    model->updateHeaderCellSortLogoBySortedKey("buyPrice", "ASC");
    // The header is matched by column identifier, and buyPrice is not one, so bidPrice stays
    // unmarked.
    EXPECT_EQ(header("bidPrice")->priority(), 1);
    // A click passes the descriptor as the grid holds it, so ascending false here stays false on
    // the header.
    model->didClickGridColumn(model->columnIndexOf("roe"), {D{"roe", false, "compare:"}});
    EXPECT_EQ(header("roe")->priority(), 0);
    EXPECT_FALSE(header("roe")->ascending());
    EXPECT_EQ(header("highAndLowLimited")->priority(), 1);
}

TEST_F(QZStockPickerGridModelTest, TheHeaderMenuMovesTheChosenColumnBeforeTheRightClickedOne)
{
    // Reads the column identifiers in their present order, to compare the layout before and after
    // a move.
    const auto ids = [this] {
        QStringList out;
        for (const auto &c : *model->arrColumns())
            out.append(c->identifier());
        return out;
    };
    const QStringList before = ids();
    // Right-click on 成交量 (900), choose 净资产收益率 (962).
    model->setRightClickSelectTableColumnTag(900);
    // A column cannot be moved in front of itself, so its own entry is disabled.
    EXPECT_FALSE(model->headerMenuItemEnabled(900));
    EXPECT_TRUE(model->headerMenuItemEnabled(962));
    model->moveColumnInFrontOfRightClicked(962);
    // The chosen column must land directly before the right-clicked one: index of roe plus one
    // equals index of volume.
    EXPECT_EQ(ids().indexOf("roe") + 1, ids().indexOf("volume"));
    // The column directly left of the right-clicked one stays.
    const QStringList moved = ids();
    model->moveColumnInFrontOfRightClicked(962);
    EXPECT_EQ(ids(), moved);
    // Outside every column: all entries enabled, nothing moves.
    model->setRightClickSelectTableColumnTag(-1);
    EXPECT_TRUE(model->headerMenuItemEnabled(900));
    model->moveColumnInFrontOfRightClicked(962);
    EXPECT_EQ(ids(), moved);
    // Makes sure the first move really changed the layout; without it the equal-order checks above
    // would also pass if nothing ever moved.
    EXPECT_NE(moved, before);
}

TEST_F(QZStockPickerGridModelTest, TheDelayMarkAndTip)
{
    // The two rows differ in isRealTime: 0 for the delayed quote that has a mark, 2 for one
    // without.
    QZMraketSocketModel late = pickerGridRow("00001.HK");
    late.isRealTime = "0";
    QZMraketSocketModel other = pickerGridRow("00002.HK");
    other.isRealTime = "2";
    list->dataArrM = {late, other};
    EXPECT_EQ(cell("securityCode", 0).isRealTime, "0");
    EXPECT_EQ(cell("securityCode", 1).isRealTime, "2");
    const QRectF frame(0, 0, 86, 24);
    QRectF icon;
    using T = QZStockPickerGridModel::DelayTip;
    EXPECT_EQ(model->delayTip(0, QPointF(75, 10), frame, &icon), T::Show);
    // The icon is 20 by 20 and placed from the right edge: in a cell 86 wide it spans x 63 to 83
    // and y 3 to 23. The point (75, 10) is inside it; (10, 10) is not and hides the tip.
    EXPECT_EQ(icon, QRectF(63, 3, 20, 20));
    EXPECT_EQ(model->delayTip(0, QPointF(10, 10), frame, &icon), T::Hide);
    // The same point on the row without a mark gives Leave, which is a different answer from Hide.
    EXPECT_EQ(model->delayTip(1, QPointF(75, 10), frame, &icon), T::Leave);
}

TEST_F(QZStockPickerGridModelTest, RowActionsGoThroughTheMainWindow)
{
    // -1 is none of the expected module numbers, so it still being there shows that no switch took
    // place.
    qint64 module = -1;
    QString opened;
    // The handlers write into this test's locals by reference, which is why TearDown must clear
    // them.
    QZMainWindowHook::setSwithToModuleHandler([&](qint64 m, const QZStockItem *stock) {
        module = m;
        // The stock comes as a pointer and may be null, so that case is mapped to an empty code.
        opened = stock ? stock->securityCode() : QString();
    });
    QString alerts;
    QZMainWindowHook::setMyWarningListRequestHandler(
        [&](const QVariant &object) { alerts = object.value<QZStockItem>().securityCode(); });
    QString warned;
    QZMainWindowHook::setStockWarningHandler([&](const QZStockItem &stock) { warned = stock.securityCode(); });
    std::pair<QString, qint64> group;
    QZMainWindowHook::setPopOptionalGroupWindowHandler(
        [&](const QZStockItem &stock, qint64 type) { group = {stock.securityCode(), type}; });

    // An ordinary stock and a row of type 10001, so the company profile check has one of each.
    list->dataArrM = {pickerGridRow("00001.HK"), pickerGridRow("HSI", "10001")};
    // Puts the alert mark on the first row alone; the bell checks below depend on the second row
    // having none.
    list->dataArrM[0].warningSign = "1";
    // Nothing selected: Return and the menu do nothing.
    list->jumpDetailStock();
    list->menuAction(QZStockPickerListLogic::Trade);
    EXPECT_EQ(module, -1);

    // The row actions work on the selected row, so the selection has to come first.
    list->selectionChanged(0);
    list->jumpDetailStock();
    EXPECT_EQ(module, 1);
    EXPECT_EQ(opened, "00001.HK");
    // Both rows are saved, not just the opened one.
    EXPECT_EQ(QZMarketTool::savedMarketList().size(), 2);
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module"), "stock");
    list->menuAction(QZStockPickerListLogic::Trade);
    // The same stock opens module 5 for trading, where the detail page was module 1.
    EXPECT_EQ(module, 5);
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module"), "trade");
    list->menuAction(QZStockPickerListLogic::Warning);
    EXPECT_EQ(warned, "00001.HK");
    list->menuAction(QZStockPickerListLogic::DeleteOptional);
    // The type sent with the stock matches configGroupData: 1 for removing, 0 for adding.
    EXPECT_EQ(group, std::make_pair(QString("00001.HK"), qint64(1)));
    list->menuAction(QZStockPickerListLogic::AddOptional);
    EXPECT_EQ(group.second, 0);

    // The bell: only a real mark opens the alert list.
    list->handleClickEventsCallBackColIdx(2, 1);
    EXPECT_TRUE(alerts.isEmpty());
    // This click goes in through the model, which must pass it on to the list.
    model->handleClickEventsCallBackColIdx(2, 0);
    EXPECT_EQ(alerts, "00001.HK");

    // The company profile only for ordinary stocks.
    EXPECT_TRUE(list->f10Target().has_value());
    list->selectionChanged(1);
    EXPECT_FALSE(list->f10Target().has_value());
    // An empty selection keeps the last one.
    list->selectionChanged(-1);
    EXPECT_EQ(list->selectRow, 1);
}

} // namespace

namespace {

// An empty prefix and five digits give 00000.HK, 00001.HK and so on, the same codes the query
// answer in the next test builds.
HqDetailBySecurityCodesResponse pickerGridWindow(int count)
{
    return qzPickerTestWindow(count, QString(), 5, ".HK", "10000");
}

// A window answer that keeps the rows and their order marks for drawing the
// cells on screen whose shown value changed, and only those; the model then
// reads the new values. An answer that moves rows reloads the grid instead.
TEST_F(QZStockPickerGridModelTest, AWindowMergeMarksOnlyTheChangedCellsOnScreen)
{
    StockPickerQueryListResponse codes;
    codes.set_totalcount("60");
    for (int i = 0; i < 60; ++i)
        codes.add_stockcode(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')).toStdString());
    // Makes the answer load the rows whole, as for a new query.
    list->isFirstReq = false;
    list->configTableViewData(codes);
    ASSERT_EQ(list->dataArrM.size(), 60);
    // Start and length of the last window asked for. The answer is merged into these rows, so the
    // range must be set before detailAnswer.
    list->lastRefRange = {0, 60};
    // First row and count: rows 10 to 29 are on screen. Rows 12, 14 and 20 used below are inside,
    // 30 and 45 outside.
    list->setVisibleRowRange(10, 20);
    const QZStockPickerListLogic::DetailKind window = QZStockPickerListLogic::DetailKind::Window;
    // Fills in the starting quotes before anything is connected, so the recorder does not see this
    // first change.
    list->detailAnswer(pickerGridWindow(60), window);

    // One set per signal, holding (column, row) pairs, so the order of cells within a signal does
    // not matter but the number of signals does.
    std::vector<std::set<std::pair<qint64, qint64>>> marked;
    QObject::connect(model.get(), &QZStockPickerGridModel::cellsChanged,
                     [&marked](const std::vector<QZStockPickerGridModel::CellIndex> &cells) {
                         std::set<std::pair<qint64, qint64>> at;
                         for (const QZStockPickerGridModel::CellIndex &cell : cells)
                             at.insert({cell.column, cell.row});
                         marked.push_back(at);
                     });
    QSignalSpy reloads(list.get(), &QZStockPickerListLogic::reloadData);
    const qint64 lastPrice = model->columnIndexOf(QStringLiteral("lastPrice"));
    const qint64 change = model->columnIndexOf(QStringLiteral("highAndLow"));

    // The same values: nothing to draw, nothing reloaded.
    list->detailAnswer(pickerGridWindow(60), window);
    EXPECT_TRUE(marked.empty());
    EXPECT_EQ(reloads.count(), 0);

    // A price on screen and one off it: the cell on screen alone.
    HqDetailBySecurityCodesResponse moved = pickerGridWindow(60);
    moved.mutable_data(12)->set_lastprice("10.50");
    moved.mutable_data(45)->set_lastprice("11.00");
    list->detailAnswer(moved, window);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.back(), (std::set<std::pair<qint64, qint64>>{{lastPrice, 12}}));
    EXPECT_EQ(cell("lastPrice", 12).text, "10.50");
    // Off-screen values are merged too; they are just not announced for drawing.
    EXPECT_EQ(cell("lastPrice", 45).text, "11.00");
    EXPECT_EQ(reloads.count(), 0);

    // A change of sign turns the change and the rate (coloured by it) too;
    // a price equal to the previous close takes the stop colour.
    moved.mutable_data(20)->set_highandlow("-0.10");
    moved.mutable_data(20)->set_lastprice("9.80");
    list->detailAnswer(moved, window);
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked.back(), (std::set<std::pair<qint64, qint64>>{
                                 {lastPrice, 20}, {change, 20}, {model->columnIndexOf(QStringLiteral("highAndLowLimited")), 20}}));
    model->beginDrawingPass();
    EXPECT_EQ(cell("lastPrice", 20).textColor, colour("kTheme_main_stop"));
    EXPECT_EQ(cell("highAndLow", 20).text, "-0.10");

    // A stock put on the watchlist since the last paint: its code and name
    // take their colour though no value changed, so the visible part is drawn
    // again whole.
    QSignalSpy wholes(model.get(), &QZStockPickerGridModel::reloadVisibleData);
    // Draws once with the stock still off the watchlist, so the model has a painted state to
    // differ from.
    model->beginDrawingPass();
    EXPECT_EQ(cell("securityCode", 14).textColor, colour("kTheme_t_main"));
    qzSeedWatchlist({QZStockItem::itemWithCode("00014.HK", "名称", "10000")});
    list->detailAnswer(moved, window);
    EXPECT_EQ(wholes.count(), 1);
    // Still two: the whole redraw replaces the cell marks and does not come on top of them.
    EXPECT_EQ(marked.size(), 2u);
    EXPECT_EQ(cell("securityCode", 14).textColor, colour("kTheme_t_self_code"));

    // A rate that sorts a row first moves the rows: the grid reloads.
    moved.mutable_data(30)->set_highandlowlimited("9.99");
    list->detailAnswer(moved, window);
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(marked.size(), 2u);
    EXPECT_EQ(list->dataArrM.at(0).securityCode(), "00030.HK");
}

} // namespace
