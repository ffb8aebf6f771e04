// The watchlist page's state and its group list against the sandbox: the
// strip's titles, the pick of a group, the tick, the quote merge, the local
// sort and a row drag.

#include "tests/watchlist/QZOptionalPageTestFixture.h"

#include "market/legacy/QZMarketAll.h"
#include "market/legacy/QZZxHkMarket.h"
#include "market/legacy/QZZxUSMarket.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZVirtualTime.h"
#include "watchlist/QZOptionalVC.h"
#include "watchlist/QZSubOptionalStockVC.h"

namespace {

using QZOptionalLogicTest = QZOptionalPageFixture;
using Suffix = QZSubOptionalStockLogic::Suffix;

TEST_F(QZOptionalLogicTest, TitlesFollowTheOrderNumbersAndLeaveOutHSWithoutTheRight)
{
    ASSERT_TRUE(loadGroups());
    // The strip is sorted by order number, not by id, so group 5 comes before group 4. The titles,
    // tags and order numbers are parallel lists: position 4 is "长线(0)", "5" and "5".
    EXPECT_EQ(strip->dataArrM(),
              QStringList({"全部(5)", "港股(3)", "美股(1)", "沪深(1)", "长线(0)", "科技(2)"}));
    EXPECT_EQ(strip->tagsArrM(), QStringList({"0", "1", "2", "3", "5", "4"}));
    EXPECT_EQ(strip->orderArrM(), QStringList({"1", "2", "3", "4", "5", "6"}));

    UserModel::currentUser()->whiteList().setSupportAStock(false);
    // Rebuilds the strip from the groups already loaded, without asking the server again.
    page->optionalTabViewCount();
    // The all group's A-share is hidden from the list, so it is not counted.
    EXPECT_EQ(strip->dataArrM(),
              QStringList({"全部(4)", "港股(3)", "美股(1)", "长线(0)", "科技(2)"}));
    // The user is shared by the whole process, so the right is given back for the tests that
    // follow.
    UserModel::currentUser()->whiteList().setSupportAStock(true);
}

TEST(QZOptionalLogicCounts, ATabCountsTheRowsItsListShows)
{
    // The data type decides whether a row counts as an A-share here; the name plays no part and
    // stays empty.
    const auto stock = [](const char *code, const char *dataType) {
        return QZStockItem::itemWithCode(QLatin1String(code), QString(), QLatin1String(dataType));
    };
    qz::OptionalGroup all{{stock("00700.HK", "10000"), stock("AAPL", "20000"),
                           stock("600519.SH", "30000"), stock("000001.SZ", "30000"),
                           stock("09988.HK", "10000")},
                          "0",
                          "全部",
                          "1"};
    qz::OptionalGroup mine{{stock("600519.SH", "30000"), stock("AAPL", "20000")}, "4", "科技", "2"};
    const qz::OptionalGroupDict dict{{all}, {mine}, true};
    // With the right, all rows count: 5 and 2. Without it the rows of type 30000 drop out, leaving
    // 5 - 2 = 3 and 2 - 1 = 1.
    EXPECT_EQ(QZOptionalLogic::groupTitles(dict, true).titles, QStringList({"全部(5)", "科技(2)"}));
    EXPECT_EQ(QZOptionalLogic::groupTitles(dict, false).titles,
              QStringList({"全部(3)", "科技(1)"}));
}

TEST_F(QZOptionalLogicTest, TheFirstRebuildSelectsAllAndLaterOnesKeepThePick)
{
    ASSERT_TRUE(loadGroups());
    EXPECT_EQ(strip->saveSelectedTag(), "0");
    // The first rebuild uses up this flag, so a later rebuild does not jump back to the first tab.
    EXPECT_FALSE(page->needUpdateSelectItem());
    ASSERT_EQ(strip->items().size(), 6);
    EXPECT_TRUE(strip->items().at(0)->isSelected());

    // Picks the second tab and has the groups fetched again. The pick is kept by tag, so it
    // survives the rebuild of the items.
    strip->itemClicked("1");
    ASSERT_TRUE(settle());
    manager()->newQueryOptStockGroups();
    ASSERT_TRUE(settle());
    EXPECT_EQ(strip->saveSelectedTag(), "1");
    EXPECT_TRUE(strip->items().at(1)->isSelected());
    EXPECT_FALSE(strip->items().at(0)->isSelected());
}

TEST_F(QZOptionalLogicTest, APickAsksItsGroupOnceAndPushesTheViewState)
{
    ASSERT_TRUE(loadGroups());
    QList<QVariantMap> states;
    // Connected before the pick so that its first push is counted. With the page as context, the
    // connection ends when the page does.
    QObject::connect(page.get(), &QZOptionalLogic::viewStatePushed, page.get(),
                     [&states](const QVariantMap &s) { states.append(s); });
    // Drops what loading the groups sent, so the counts below belong to the picks alone.
    sandbox.broker.clearRecords();

    page->selectedOneItem("2");
    ASSERT_TRUE(settle());
    // A system group is asked for by its index and a user group by its id, in two different
    // requests. Tag "2" takes the first way and "4" further down the second.
    const auto bySystem = sent(SandboxChannel::Platform, SandboxWatchlist::kSystemGroupStocksRequest);
    ASSERT_EQ(bySystem.size(), 1);
    OptStockGroupStocksGetBySysGroupRequest asked;
    bySystem[0].envelope->payload().UnpackTo(&asked);
    EXPECT_EQ(asked.systemgroupindex(), "2");
    EXPECT_EQ(page->curentIndex(), 2);
    EXPECT_EQ(list->stockListType, 2);
    EXPECT_EQ(list->optionalTag, "2");
    EXPECT_EQ(rowCodes(), QStringList({"AAPL"}));
    // The first row of a picked group is shown and selected.
    EXPECT_EQ(list->selectRow, 0);
    ASSERT_TRUE(list->currentSelectedStockItem.has_value());
    EXPECT_EQ(list->currentSelectedStockItem->securityCode(), "AAPL");
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0], (QVariantMap{{"module", "market"}, {"firstMenu", "0"}, {"secondMenu", "2"},
                                      {"thirdMenuDic", QVariantMap()}}));

    // The same group again: nothing.
    sandbox.broker.clearRecords();
    page->selectedOneItem("2");
    EXPECT_EQ(sent(SandboxChannel::Platform, SandboxWatchlist::kSystemGroupStocksRequest).size(), 0);
    // The repeated pick pushes no view state either, so the module does not hear of it twice.
    EXPECT_EQ(states.size(), 1);

    page->selectedOneItem("4");
    ASSERT_TRUE(settle());
    const auto byId = sent(SandboxChannel::Platform, SandboxWatchlist::kGroupStocksRequest);
    ASSERT_EQ(byId.size(), 1);
    OptStockGroupStocksGetRequest group;
    byId[0].envelope->payload().UnpackTo(&group);
    EXPECT_EQ(group.id(), "4");
    EXPECT_EQ(page->curentIndex(), 4);
    // List types 0 to 3 belong to the system groups; a user group has type 4 whatever its id is,
    // and it matches the id "4" here by chance.
    EXPECT_EQ(list->stockListType, 4);
    EXPECT_EQ(page->currentIdentifierTag(), "4");
    EXPECT_EQ(rowCodes(), QStringList({"00700.HK", "TSLA"}));
    EXPECT_EQ(states.size(), 2);
}

TEST_F(QZOptionalLogicTest, UserGroupsWhoseIdsLookLikeSystemIndexesOpenTheirOwnLists)
{
    // The server's system groups under ids 10 to 13; user groups "2" and "grp".
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(
        QVariantMap{{"全部", "10"}, {"港股", "11"}, {"美股", "12"}, {"沪深", "13"}},
        QZOptionalStocksManager::systemGroupArchivePath()));
    // Cleared after the archive is written, so the ids 10 to 13 that the type checks below depend
    // on come from there.
    manager()->clearOptional();
    store()->setUserGroups(memberNo, {{"2", "两号", 6, {{"MSFT", "微软", "20000"}}},
                                      {"grp", "字母", 7, {{"09988.HK", "阿里巴巴-W", "10000"}}}});
    // The type follows from the known system ids, not from the digits: "12" is archived as 美股 and
    // gives 2, while "2" is a user's group and gives 4. Even "0" gives 4, since no system group
    // has that id here.
    EXPECT_EQ(QZOptionalLogic::listTypeOfGroup("12"), 2);
    EXPECT_EQ(QZOptionalLogic::listTypeOfGroup("2"), 4);
    EXPECT_EQ(QZOptionalLogic::listTypeOfGroup("grp"), 4);
    EXPECT_EQ(QZOptionalLogic::listTypeOfGroup("0"), 4);

    page->selectedOneItem("2");
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->stockListType, 4);
    EXPECT_EQ(rowCodes(), QStringList({"MSFT"}));
    page->selectedOneItem("grp");
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->stockListType, 4);
    EXPECT_EQ(page->currentIdentifierTag(), "grp");
    EXPECT_EQ(rowCodes(), QStringList({"09988.HK"}));
    const auto byId = sent(SandboxChannel::Platform, SandboxWatchlist::kGroupStocksRequest);
    ASSERT_EQ(byId.size(), 2);
    // No pick may use the request for system groups, not even the one whose id is "2".
    EXPECT_TRUE(sent(SandboxChannel::Platform, SandboxWatchlist::kSystemGroupStocksRequest).isEmpty());
}

TEST_F(QZOptionalLogicTest, DeletingTheSelectedTabSelectsTheOneBeforeOrTheNewFirst)
{
    // The negative order numbers put three groups ahead of the system ones and 10 puts the last
    // behind them, so there is a tab to delete at the front, in the middle and at the end.
    store()->setUserGroups(memberNo, {{"7", "甲", -3, {}}, {"8", "乙", -2, {}}, {"9", "丙", -1, {}}, {"6", "丁", 10, {}}});
    ASSERT_TRUE(loadGroups());
    ASSERT_EQ(strip->tagsArrM().mid(0, 4), QStringList({"7", "8", "9", "0"}));
    strip->itemClicked("9");
    ASSERT_TRUE(settle());
    // The tag names the group and the number is its place in the strip, so the two must fit
    // together. "9" lies at 2, and the tab before it, "8", is selected next.
    strip->deleteGroupRequestByTag("9", 2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(strip->tagsArrM().mid(0, 3), QStringList({"7", "8", "0"}));
    EXPECT_EQ(page->currentIdentifierTag(), "8");
    EXPECT_EQ(strip->saveSelectedTag(), "8");

    strip->itemClicked("7");
    ASSERT_TRUE(settle());
    // Nothing lies before place 0, so the tab that moves up to the front is selected instead.
    strip->deleteGroupRequestByTag("7", 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(strip->tagsArrM().first(), "8");
    EXPECT_EQ(page->currentIdentifierTag(), "8");

    // A tab not selected only goes.
    ASSERT_EQ(strip->tagsArrM().last(), "6");
    // The place is worked out from the current strip, which two deletions have shortened.
    strip->deleteGroupRequestByTag("6", strip->tagsArrM().size() - 1);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(strip->tagsArrM().contains("6"));
    EXPECT_EQ(page->currentIdentifierTag(), "8");
    EXPECT_EQ(strip->saveSelectedTag(), "8");
    // Three of the four groups are gone from the manager's data as well, not just from the strip.
    EXPECT_EQ(manager()->queryGroupStocks().custom.size(), 1);
}

// One tick: the picked group, the level-2 right, the request key expected to be pending and the
// codes expected in the request.
struct QZOptionalTickCase
{
    const char *group;
    bool lv2;
    const char *channel;
    QStringList codes;
};

TEST_F(QZOptionalLogicTest, TheTickAsksByGroupKindAndRight)
{
    // Group 4 mixes Hong Kong, an index, US and an A-share; group 5 has no index row, which leaves
    // nothing to ask without level 2.
    store()->setUserGroups(memberNo, {{"4", "科技", 6,
                                       {{"00700.HK", "腾讯控股", "10000"}, {"HSI.HK", "恒生指数", "10001"},
                                        {"TSLA", "特斯拉", "20000"}, {"600519.SH", "贵州茅台", "30000"}}},
                                      {"5", "港股无指数", 7, {{"00700.HK", "腾讯控股", "10000"}}}});
    ASSERT_TRUE(loadGroups());
    // Sets the visible rows. In the level-2 cases of groups 0, 1 and 4 just 00700.HK and HSI.HK
    // are asked for, so group 1's third row is left out.
    list->setVisibleRowRange(0, 2);
    // Without level 2, Hong Kong rows are left out unless they are indexes: group 4 then asks for
    // HSI.HK, TSLA and 600519.SH but not 00700.HK. The US and A-share groups use the same key with
    // either right.
    const QZOptionalTickCase cases[] = {
        {"0", true, "quotes", {"00700.HK", "HSI.HK"}},
        {"0", false, "quotes__bmp", {"HSI.HK", "AAPL", "600519.SH"}},
        {"1", true, "quotes", {"00700.HK", "HSI.HK"}},
        {"1", false, "quotes__bmp", {"HSI.HK"}},
        {"2", true, "quotes__current", {"AAPL"}},
        {"2", false, "quotes__current", {"AAPL"}},
        {"3", false, "quotes__current", {"600519.SH"}},
        {"4", true, "quotes", {"00700.HK", "HSI.HK"}},
        {"4", false, "quotes__bmp", {"HSI.HK", "TSLA", "600519.SH"}},
        {"5", false, "quotes__bmp", {}},
    };
    for (const QZOptionalTickCase &c : cases) {
        // The group is picked with the right on, and the case's own right is set afterwards. With
        // the records cleared as well, what follows is the tick's request alone.
        UserModel::currentUser()->setCanReadLv2(true);
        page->selectedOneItem(c.group);
        ASSERT_TRUE(settle()) << c.group;
        UserModel::currentUser()->setCanReadLv2(c.lv2);
        sandbox.broker.clearRecords();
        page->refreshAllStock();
        // Checked before events run again, since the request stops pending once its answer is in.
        EXPECT_TRUE(qz::Request::isPending(list->lifetime().owner(), QLatin1String(c.channel)))
            << c.group << " lv2 " << c.lv2;
        ASSERT_TRUE(settle());
        const QList<QStringList> asked = quoteCodesAsked();
        // One request is sent even when no code is left, as for group 5 without level 2.
        ASSERT_EQ(asked.size(), 1) << c.group << " lv2 " << c.lv2;
        EXPECT_EQ(asked[0], c.codes) << c.group << " lv2 " << c.lv2;
    }
    UserModel::currentUser()->setCanReadLv2(true);
}

TEST_F(QZOptionalLogicTest, AGroupWithoutIndexRowsAsksAnEmptyArrayWithoutLevel2)
{
    list->stockListType = QZSubOptionalStockLogic::HK;
    QZMraketSocketModel row;
    row.setSecurityCode("00700.HK");
    row.dataType = "10000";
    // The rows are set by hand, without a page or a group load. The single row is a stock and no
    // index, so the filter leaves nothing.
    list->dataArrM = {list->makeRow(row)};
    UserModel::currentUser()->setCanReadLv2(false);
    list->hkRefreshStockListDetail();
    ASSERT_TRUE(settle());
    const auto asked = sent(SandboxChannel::Quote, SandboxHKBoards::kDetailRequest);
    ASSERT_EQ(asked.size(), 1);
    HqRealTimeQueryDetailRequest m;
    asked[0].envelope->payload().UnpackTo(&m);
    // The field holds the text of an empty array, not an empty string.
    EXPECT_EQ(m.securitycodes(), "[]");
    UserModel::currentUser()->setCanReadLv2(true);
}

// Rows "A", "B", "A" (B with a sign) and an answer for A, B (without a data
// type) and C.
struct QZOptionalMergeCase
{
    // The list type and the suffix together decide between a full reload, a redraw of the visible
    // rows and no redraw.
    qint64 listType;
    Suffix suffix;
    int reloads, visibleReloads;
};

TEST_F(QZOptionalLogicTest, TheMergeReplacesByCodeKeepsSignsAndRedrawsBySuffix)
{
    // The same suffix acts differently by list. Bmp redraws the visible rows of the whole list,
    // reloads the Hong Kong list and does nothing in the US one. The pairs with 0 and 0 still
    // merge the prices; they just redraw nothing.
    const QZOptionalMergeCase cases[] = {
        {0, Suffix::None, 0, 1},     {0, Suffix::ManualRefresh, 1, 0}, {0, Suffix::Current, 0, 1},
        {0, Suffix::Bmp, 0, 1},      {4, Suffix::None, 0, 1},          {4, Suffix::ManualRefresh, 1, 0},
        {4, Suffix::Bmp, 0, 1},      {1, Suffix::None, 0, 1},          {1, Suffix::ManualRefresh, 1, 0},
        {1, Suffix::Current, 1, 0},  {1, Suffix::Bmp, 1, 0},           {2, Suffix::None, 1, 0},
        {2, Suffix::ManualRefresh, 0, 0}, {2, Suffix::Current, 0, 1},  {2, Suffix::Bmp, 0, 0},
        {3, Suffix::None, 1, 0},     {3, Suffix::Current, 0, 1},       {3, Suffix::ManualRefresh, 0, 0},
    };
    for (const QZOptionalMergeCase &c : cases) {
        list->setStockListType(c.listType);
        const auto rowOf = [this](const char *code, const char *sign) {
            QZMraketSocketModel row;
            row.setSecurityCode(code);
            row.dataType = "10000";
            row.lastPrice = "1.0";
            row.warningSign = sign;
            return list->makeRow(row);
        };
        // The code "A" appears twice with different signs, which shows that each matching row is
        // updated and keeps its own sign.
        list->dataArrM = {rowOf("A", "0"), rowOf("B", "1"), rowOf("A", "1")};
        HqDetailBySecurityCodesResponse answer;
        for (const char *code : {"A", "B", "C"}) {
            HqDetailBySecurityCodesVO *vo = answer.add_data();
            vo->set_securitycode(code);
            // B is answered without a data type and must leave its row alone. C matches no row and
            // must not add one, so the size stays 3.
            vo->set_datatype(std::string(code) == "B" ? "" : "10000");
            vo->set_lastprice("9.9");
        }
        int reloads = 0, visible = 0;
        // Ends with each round and takes its connections along; without it the lambdas of earlier
        // rounds would write to counters that no longer exist.
        QObject probe;
        QObject::connect(list.get(), &QZSubOptionalStockLogic::reloadData, &probe, [&reloads] { ++reloads; });
        QObject::connect(list.get(), &QZSubOptionalStockLogic::reloadVisibleData, &probe, [&visible] { ++visible; });
        list->mergeRows(answer, c.suffix);
        ASSERT_EQ(list->dataArrM.size(), 3);
        EXPECT_EQ(list->dataArrM[0].lastPrice, "9.9");
        // The answer carries no sign, so the two values can only come from the rows that were
        // replaced.
        EXPECT_EQ(list->dataArrM[0].warningSign, "0");
        EXPECT_EQ(list->dataArrM[2].lastPrice, "9.9");
        EXPECT_EQ(list->dataArrM[2].warningSign, "1");
        // Keeps the old price, as B's answer had no data type.
        EXPECT_EQ(list->dataArrM[1].lastPrice, "1.0");
        EXPECT_EQ(reloads, c.reloads) << c.listType << " suffix " << int(c.suffix);
        EXPECT_EQ(visible, c.visibleReloads) << c.listType << " suffix " << int(c.suffix);
        // The group's array is the very list that is shown, not a copy of it.
        EXPECT_EQ(list->groupArray(c.listType), &list->dataArrM);
    }
}

// The rows were built (and their first handed to the panel) before the
// quote answer sorted them: the panel follows the row the selection lights.
struct QZOptionalResortCase
{
    const char *name;
    qint64 listType;
    Suffix suffix;
    // The lit row's index stays fixed while the sort moves the rows under it.
    qint64 selectRow;
    const char *shown;    // the stock the panel showed before the answer
    const char *expected; // what it shows after, nullptr: nothing handed
};

TEST_F(QZOptionalLogicTest, AReSortThatMovesAnotherStockUnderTheSelectionShowsItInThePanel)
{
    // Prices 1, 2 and 3 turn the rows C, B, A into A, B, C. With row 0 lit, the stock under it
    // changes from C to A, so A is handed over. With row 2 lit it becomes C, which the panel
    // already shows, so nothing is handed. Where a suffix does not sort, the rows keep their
    // places and the panel is left alone.
    const QZOptionalResortCase cases[] = {
        {"all, the first row handed before the sort", 0, Suffix::ManualRefresh, 0, "C", "A"},
        {"all, the row moved up under a kept selection", 0, Suffix::ManualRefresh, 1, "C", "B"},
        {"all, the lit stock stays lit", 0, Suffix::ManualRefresh, 2, "C", nullptr},
        {"all, a visible redraw does not sort", 0, Suffix::None, 0, "C", nullptr},
        {"Hong Kong sorts on every answer of its bar", 1, Suffix::Bmp, 0, "C", "A"},
        {"US sorts on the tick", 2, Suffix::None, 0, "C", "A"},
        {"US without a sort on that suffix", 2, Suffix::ManualRefresh, 0, "C", nullptr},
        {"a user group", 4, Suffix::ManualRefresh, 0, "C", "A"},
    };
    for (const QZOptionalResortCase &c : cases) {
        SCOPED_TRACE(c.name);
        list->setStockListType(c.listType);
        list->sortKey = QStringLiteral("lastPrice");
        list->sortAsc = QStringLiteral("ASC");
        const auto rowOf = [this](const char *code) {
            QZMraketSocketModel row;
            row.setSecurityCode(code);
            row.name = QString::fromLatin1(code);
            row.dataType = "10000";
            return list->makeRow(row);
        };
        list->dataArrM = {rowOf("C"), rowOf("B"), rowOf("A")};
        list->selectRow = c.selectRow;
        // The panel's stock is taken from row 0 whichever row is lit, which lets a case start with
        // the two apart.
        list->currentSelectedStockItem = list->stockItemAt(0);
        ASSERT_EQ(list->currentSelectedStockItem->securityCode(), c.shown);
        HqDetailBySecurityCodesResponse answer;
        // The prices arrive with the answer; the rows have none before, so the order can change
        // only through this merge.
        for (const auto &[code, price] : {std::pair{"A", "1.0"}, {"B", "2.0"}, {"C", "3.0"}}) {
            HqDetailBySecurityCodesVO *vo = answer.add_data();
            vo->set_securitycode(code);
            vo->set_name(code);
            vo->set_datatype("10000");
            vo->set_lastprice(price);
        }
        QStringList handed;
        QObject probe;
        QObject::connect(list.get(), &QZSubOptionalStockLogic::sendData, &probe,
                         [&handed](const QVariantMap &m) {
                             handed << m.value("item").value<QZStockItem>().securityCode();
                         });
        list->mergeRows(answer, c.suffix);
        if (c.expected) {
            // A list with one entry: the stock is handed over once, not once per row or per
            // signal.
            EXPECT_EQ(handed, QStringList{QString::fromLatin1(c.expected)});
            EXPECT_EQ(list->currentSelectedStockItem->securityCode(), c.expected);
            // The lit row and the panel must name the same stock after the merge.
            EXPECT_EQ(list->stockItemAt(c.selectRow)->securityCode(), c.expected);
        } else {
            EXPECT_TRUE(handed.isEmpty()) << handed.join(',').toStdString();
            EXPECT_EQ(list->currentSelectedStockItem->securityCode(), c.shown);
        }
    }
}

TEST_F(QZOptionalLogicTest, ALateGroupAnswerAfterASwitchIsDropped)
{
    ASSERT_TRUE(loadGroups());
    SandboxFaults faults;
    faults.heldRequest = SandboxWatchlist::kGroupStocksRequest;
    // Held in virtual time, so the answer comes when the scheduler is advanced further down, not
    // after real waiting.
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    page->selectedOneItem("4");
    // The request must have reached the broker before the fault is lifted, or it would be answered
    // normally.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
        [this] { return sent(SandboxChannel::Platform, SandboxWatchlist::kGroupStocksRequest).size() == 1; }));
    sandbox.broker.setFaults(SandboxChannel::Platform, SandboxFaults());
    page->selectedOneItem("2");
    // The second group's rows have to be in place before the first answer is released, which makes
    // that answer the late one.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return rowCodes() == QStringList({"AAPL"}); }));
    m_scheduler.advance(2000);
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] {
        // The record's response code is -1 until the broker has answered, so this waits for the
        // held answer to be sent.
        const auto held = sent(SandboxChannel::Platform, SandboxWatchlist::kGroupStocksRequest);
        return !held.isEmpty() && held.first().responseCode != -1;
    }));
    // Gives the client a chance to take the late answer in; the checks below would otherwise pass
    // too early.
    spin();
    EXPECT_EQ(rowCodes(), QStringList({"AAPL"}));
    EXPECT_EQ(list->stockListType, 2);
    // The dropped rows must not be stored in the array for user groups either, where a later pick
    // could show them.
    EXPECT_TRUE(list->customDataArrM.isEmpty());
}

TEST_F(QZOptionalLogicTest, ALateQuoteAnswerOfAnotherUserGroupIsDropped)
{
    // Both groups have list type 4 and the same single stock, so neither the type nor the code can
    // tell their answers apart; the group itself has to.
    store()->setUserGroups(memberNo, {{"4", "甲", 6, {{"00700.HK", "腾讯控股", "10000"}}},
                                      {"5", "乙", 7, {{"00700.HK", "腾讯控股", "10000"}}}});
    ASSERT_TRUE(loadGroups());
    page->selectedOneItem("4");
    ASSERT_TRUE(settle());
    // Group 4's tick is held while 5 is picked.
    SandboxFaults faults;
    faults.heldRequest = SandboxHKBoards::kDetailRequest;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    page->refreshAllStock();
    // Lets the tick reach the broker while the fault is still set.
    spin(100);
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    page->selectedOneItem("5");
    // Waits for group 5's own price, because that answer would otherwise overwrite the mark set
    // next.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return !list->dataArrM.isEmpty() && !list->dataArrM[0].lastPrice.isEmpty(); }));
    // A value no quote would carry. The late answer has the same code, so merging it would replace
    // this text.
    list->dataArrM[0].lastPrice = "mine";
    m_scheduler.advance(2000);
    ASSERT_TRUE(settle());
    spin();
    EXPECT_EQ(list->dataArrM[0].lastPrice, "mine");
}

TEST_F(QZOptionalLogicTest, AHeaderClickSortsLocallyAndSharesTheSort)
{
    ASSERT_TRUE(loadGroups());
    ASSERT_TRUE(settle());
    // The column's key "ssrq" is translated to the field name "listingDate", and the flag true
    // becomes "DESC"; false gives "ASC" in the second click.
    list->sortDescriptorsDidChange({{"ssrq", true, "compare:"}});
    EXPECT_EQ(list->sortKey, "listingDate");
    EXPECT_EQ(list->sortAsc, "DESC");
    // The choice is also written to the shared tool, from which other lists take their sort.
    EXPECT_EQ(QZMarketTool::shareTool()->sortKey(), "listingDate");
    EXPECT_EQ(QZMarketTool::shareTool()->sortAsc(), "DESC");

    list->sortDescriptorsDidChange({{"securityCode", false, "compare:"}});
    EXPECT_EQ(list->sortAsc, "ASC");
    EXPECT_EQ(list->selectRow, 0);
    // Codes compare as numbers: 00700 before 09988 before 600519.
    const QStringList codes = rowCodes();
    EXPECT_LT(codes.indexOf("00700.HK"), codes.indexOf("09988.HK"));
    EXPECT_LT(codes.indexOf("09988.HK"), codes.indexOf("600519.SH"));
    ASSERT_TRUE(list->currentSelectedStockItem.has_value());
    // After a header click the selection goes to the top, so the panel's stock must be the new
    // first row.
    EXPECT_EQ(list->currentSelectedStockItem->securityCode(), codes.first());

    // An empty list sorts nothing and shows nothing.
    list->setStockListType(QZSubOptionalStockLogic::HS);
    list->dataArrM.clear();
    // Cleared together with the rows, so a stock handed over by the sort would be noticed.
    list->currentSelectedStockItem.reset();
    list->sortDescriptorsDidChange({{"lastPrice", true, "compare:"}});
    EXPECT_FALSE(list->currentSelectedStockItem.has_value());
}

TEST_F(QZOptionalLogicTest, ASortChosenInAMarketListIsTakenUpWhenTheListShows)
{
    ASSERT_TRUE(loadGroups());
    ASSERT_TRUE(settle());
    QZMarketTool::shareTool()->setSortKey("securityCode");
    QZMarketTool::shareTool()->setSortAsc("DESC");
    // The shared sort is taken up when the list appears; setting it in the tool does not by itself
    // reach the list.
    list->listDidAppear();
    EXPECT_EQ(list->sortKey, "securityCode");
    EXPECT_EQ(list->sortAsc, "DESC");
    EXPECT_TRUE(list->isFirstIn);
    // Descending by code puts the highest number on top.
    EXPECT_EQ(rowCodes().first(), "600519.SH");
}

TEST_F(QZOptionalLogicTest, ARowDragSendsTheGroupOrder)
{
    ASSERT_TRUE(loadGroups());
    page->selectedOneItem("4");
    ASSERT_TRUE(settle());
    sandbox.broker.clearRecords();
    // The target is an insertion place counted before the row is taken out: 2 means behind the
    // second row, so the two rows change places.
    ASSERT_TRUE(list->moveRows(0, 2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowCodes(), QStringList({"TSLA", "00700.HK"}));
    const auto asked = sent(SandboxChannel::Platform, SandboxWatchlist::kStocksSortRequest);
    ASSERT_EQ(asked.size(), 1);
    OptStockGroupStocksSortRequest m;
    asked[0].envelope->payload().UnpackTo(&m);
    // The whole group is sent, not just the moved row: code, data type and position joined by
    // bars, with positions from 1 and a semicolon after each entry.
    EXPECT_EQ(m.allstocks(), "TSLA|20000|1;00700.HK|10000|2;");
    EXPECT_EQ(m.issystem(), "0");
    EXPECT_EQ(m.groupid(), "4");
    // The server's copy has the new order too, so the next load would show the same rows.
    EXPECT_EQ(store()->userGroups(memberNo).at(0).stocks.first().securityCode, "TSLA");
}

TEST_F(QZOptionalLogicTest, TheAllGroupBuildTakesAShareRowsOnlyWithTheRight)
{
    // The right is taken away before the groups load, so this covers how the list is built and not
    // how an existing strip is recounted.
    UserModel::currentUser()->whiteList().setSupportAStock(false);
    ASSERT_TRUE(loadGroups());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(rowCodes().contains("600519.SH"));
    // Five stocks less the one A-share.
    EXPECT_EQ(rowCodes().size(), 4);
    UserModel::currentUser()->whiteList().setSupportAStock(true);
}

} // namespace

namespace {

TEST_F(QZOptionalLogicTest, ARestoreBeforeTheGroupsAreKnownLoadsTheGroupOnceTheyCome)
{
    // The module restores before the group answer: no id at all, or the
    // all group's id that nothing names yet.
    page->jumpSecondMenu(QString());
    // Without an id the list type stays 0, and as the next check shows, no group is asked for.
    EXPECT_EQ(page->currentListType(), 0);
    EXPECT_TRUE(sent(SandboxChannel::Platform, SandboxWatchlist::kGroupStocksRequest).isEmpty());
    page->jumpSecondMenu("0");
    // Until the groups are known no system group has the id "0", so it is taken for a user's group
    // for the time being.
    EXPECT_EQ(page->currentListType(), 4);
    ASSERT_TRUE(loadGroups());
    ASSERT_TRUE(settle());
    // Once the groups arrive, the same id is recognised as the whole list, the type is corrected
    // from 4 to 0 and its rows are loaded.
    EXPECT_EQ(page->currentListType(), 0);
    EXPECT_EQ(list->stockListType, 0);
    EXPECT_EQ(rowCodes().size(), 5);
    EXPECT_EQ(strip->saveSelectedTag(), "0");
}

} // namespace

namespace {

TEST_F(QZOptionalLogicTest, ThePageRelaysTheListsMessagesToTheModule)
{
    QZOptionalVC vc;
    QList<QVariantMap> selections;
    int ticks = 0;
    QList<bool> layouts;
    // The three closures take, in this order, a selected stock, a tick and a layout request.
    vc.setContainer({[&selections](const QVariantMap &m) { selections.append(m); }, [&ticks] { ++ticks; },
                     [&layouts](bool wanted) { layouts.append(wanted); }});
    QWidget *view = vc.view();
    // This test builds the real page with its own strip and list, so both must be given the
    // sandbox's sockets before anything is asked.
    vc.tabViewVC()->setSockets(quotes.manager());
    QZSubOptionalStockLogic *l = vc.stockVC()->optionalLogic();
    l->setSockets(quotes.manager(), quotes.manager());
    view->resize(900, 400);
    view->show();
    // Showing the page asks for its layout once, before any rows are there.
    EXPECT_EQ(layouts, QList<bool>({true}));
    manager()->newQueryOptStockGroups();
    // Waits for the rows and the first selection together, as they need not come in the same pass
    // of the event loop.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] { return l->dataArrM.size() == 5 && !selections.isEmpty(); }));
    EXPECT_EQ(selections.first().value("item").value<QZStockItem>().securityCode(), "00700.HK");
    vc.refresh();
    // The refresh is passed on to the container once.
    EXPECT_EQ(ticks, 1);
    vc.jumpToGroup("4");
    EXPECT_EQ(vc.currentIdentifierTag(), "4");
    EXPECT_EQ(vc.curentIndex(), 4);
    view->hide();
}

} // namespace

namespace {

TEST_F(QZOptionalLogicTest, AnEmptyAllGroupKeepsTheMembersGroups)
{
    // Only an A-share, which the member may not see, and an empty group.
    store()->setStocks(memberNo, {{"600519.SH", "贵州茅台", "30000"}});
    store()->setUserGroups(memberNo, {{"5", "长线", 5, {}}});
    UserModel::currentUser()->whiteList().setSupportAStock(false);
    ASSERT_TRUE(loadGroups());
    // The tab "3" goes with the right, but the empty group "5" stays: having no visible stock is
    // no reason to drop the groups.
    EXPECT_EQ(strip->tagsArrM(), QStringList({"0", "1", "2", "5"}));
    EXPECT_EQ(manager()->queryGroupStocks().custom.size(), 1);
    ASSERT_NE(manager()->queryGroupStocks().allGroup(), nullptr);
    // The manager still holds the A-share; it is left out when rows are built, so the stored group
    // has one stock while the list shows none.
    EXPECT_EQ(manager()->queryGroupStocks().allGroup()->stocks.size(), 1);
    EXPECT_TRUE(rowCodes().isEmpty());
    UserModel::currentUser()->whiteList().setSupportAStock(true);
}

} // namespace

namespace {

TEST(QZOptionalVCOlderListsTest, EachGetterMakesOneListWithThePageAsItsContainer)
{
    QZOptionalVC vc;
    QList<QVariantMap> selections;
    QList<bool> layouts;
    vc.setContainer({[&selections](const QVariantMap &m) { selections.append(m); }, [] {},
                     [&layouts](bool wanted) { layouts.append(wanted); }});
    QStringList opened, traded;
    const QZStockItem stock = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
    QList<QZBaseMarketViewController *> lists{vc.marketAll(), vc.hkMarketVc(), vc.usMarketVC()};
    // A second call returns the list made by the first, so the getters can be used freely without
    // losing a list's state.
    EXPECT_EQ(vc.marketAll(), lists[0]);
    EXPECT_EQ(vc.hkMarketVc(), lists[1]);
    EXPECT_EQ(vc.usMarketVC(), lists[2]);
    // The lists differ in their policy, which names the market each one takes from the watchlist.
    EXPECT_EQ(lists[0]->logic()->policy().watchlistMarket, QZLegacyListPolicy::WatchlistMarket::All);
    EXPECT_EQ(lists[1]->logic()->policy().watchlistMarket, QZLegacyListPolicy::WatchlistMarket::HongKong);
    EXPECT_EQ(lists[2]->logic()->policy().watchlistMarket, QZLegacyListPolicy::WatchlistMarket::US);
    for (QZBaseMarketViewController *list : lists) {
        // Unset on the page: the closures call nothing.
        list->logic()->stockBlock(stock);
        list->logic()->dealBlock(stock);
    }
    // Set after the lists were made and still effective, so the lists' closures must look up the
    // page's block when they are called and not keep a copy from their creation.
    vc.markTwoBlock = [&opened](const QZStockItem &s) { opened.append(s.securityCode()); };
    vc.markTwoDealBlock = [&traded](const QZStockItem &s) { traded.append(s.securityCode()); };
    for (QZBaseMarketViewController *list : lists) {
        list->logic()->stockBlock(stock);
        list->logic()->dealBlock(stock);
        // The selection and the layout request reach the page's container.
        list->logic()->refreshKLineWithStockItem(stock);
        // The signal is raised by hand, which tests the connection to the container without
        // needing a visible list.
        Q_EMIT list->logic()->refreshLayoutRightView(true);
    }
    // One entry per list, so no list is connected twice or left out.
    EXPECT_EQ(opened, QStringList(3, "AAPL"));
    EXPECT_EQ(traded, QStringList(3, "AAPL"));
    ASSERT_EQ(selections.size(), 3);
    // All three sent the same US stock, yet just the US list sets the flag: it tells which list
    // the selection came from, not what the stock is.
    EXPECT_TRUE(selections[2].value("isUSAView").toBool());
    EXPECT_FALSE(selections[0].value("isUSAView").toBool());
    EXPECT_EQ(layouts, QList<bool>(3, true));
}

} // namespace
