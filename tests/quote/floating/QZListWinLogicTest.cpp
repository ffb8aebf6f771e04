// The list window's controller logic: group requests and their filter, the
// stale answer, the Level-2 reaction, the selected-stock subscription and
// the stored frame.

#include "quote/floating/QZListWinLogic.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

// One group request as it went out. The argument is an index for a system group and the group id
// for a user group. The generation is what a test hands back with the answer, to play a current or
// a late one.
struct ListWinSent
{
    bool system;
    QString argument;
    quint64 generation;
};

// Takes codes and data types as they are, even empty or unknown ones, so a test can feed entries
// that the filter has to drop.
OptStockGroupStocksGetResponse listWinAnswer(const QList<QPair<const char *, const char *>> &stocks)
{
    OptStockGroupStocksGetResponse answer;
    for (const auto &s : stocks) {
        MemberOptionalStock *entry = answer.add_optionstocks();
        entry->set_securitycode(s.first);
        entry->set_name(std::string("N") + s.first);
        entry->set_datatype(s.second);
    }
    return answer;
}

// Joins the real controller logic to the real rows logic and fakes only the services beneath them,
// so a test follows a group choice through to requests, rows and subscriptions.
class ListWinLogicTest : public ::testing::Test
{
protected:
    // The controller logic keeps working on the address of rows, so rows is declared, and
    // therefore built, before it.
    ListWinLogicTest() : rows(rowServices(), rowOptions()), logic(services(), &rows) {}

    static QZFloatingRowsLogic::Options rowOptions()
    {
        QZFloatingRowsLogic::Options o;
        o.selectedStockStep = true;
        // Together with the next option: without Level-2 the rows are still subscribed, but Hong
        // Kong stocks are left out. Of 00700.HK and HSI, only HSI remains.
        o.filterHongKongWithoutLv2 = true;
        o.subscribeOnlyWithLv2 = false;
        return o;
    }
    QZFloatingRowsLogic::Services rowServices()
    {
        QZFloatingRowsLogic::Services s;
        s.requestSnapshot = [this](const QString &codes) { snapshots << codes; };
        // Replaces the earlier pairs, so the tests see the latest subscription and not a sum of
        // them.
        s.subscribe = [this](const QZFloatingRowsLogic::Pairs &pairs) { rowSubscribed = pairs; };
        s.cancel = [this](const QZFloatingRowsLogic::Pairs &) { ++rowCancels; };
        s.canReadLv2 = [this] { return lv2; };
        s.pushFrequencyNum = [] { return 0.0; };
        return s;
    }
    QZListWinLogic::Services services()
    {
        QZListWinLogic::Services s;
        s.systemGroupName = [](const QString &id) {
            static const QMap<QString, QString> names{
                {"-1", "全部"}, {"-2", "港股"}, {"-3", "美股"}, {"-4", "沪深"}};
            // An id outside the map, such as g7, gives an empty name; the group test expects such
            // an id to go out as a user group.
            return names.value(id);
        };
        s.sendUserGroup = [this](const QString &id, quint64 g) { sent.append({false, id, g}); };
        s.sendSystemGroup = [this](const QString &index, quint64 g) { sent.append({true, index, g}); };
        s.canReadLv2 = [this] { return lv2; };
        s.supportAStock = [this] { return aShares; };
        s.storeGroup = [this](const QString &id) { stored = id; };
        // Removes just the codes the logic names as old, then adds the new one. If the logic
        // forgot to name one, it would stay in the list and the single-subscription tests would
        // fail.
        s.changeSelected = [this](const QStringList &old, const QString &code, const QString &) {
            for (const QString &c : old)
                selected.removeAll(c);
            selected << code;
        };
        s.cancelSelected = [this] { selected.clear(); };
        s.requestTicker = [this] { ++tickerRequests; };
        s.refreshStockWarningSign = [this] { ++signRequests; };
        s.setRefreshHidden = [this](bool hidden) { refreshHidden = hidden; };
        return s;
    }

    QStringList rowCodes() const
    {
        QStringList codes;
        for (const auto &row : rows.rows())
            codes << QString::fromStdString(row.securitycode());
        return codes;
    }

    // Declared before both logics, so virtual time is in force when they are built and until they
    // are destroyed.
    QZVirtualTimeScope time;
    bool lv2 = false;
    bool aShares = false;
    QList<ListWinSent> sent;
    QStringList snapshots;
    QZFloatingRowsLogic::Pairs rowSubscribed;
    int rowCancels = 0;
    QString stored;
    QStringList selected;
    int tickerRequests = 0;
    int signRequests = 0;
    // Optional, to tell "not told yet" from "told to show the button".
    std::optional<bool> refreshHidden;
    QZFloatingRowsLogic rows;
    QZListWinLogic logic;
};

TEST_F(ListWinLogicTest, GroupChoiceSendsTheRightRequest)
{
    // The stored preference may be a number or a text; both have to end as the same kind of id
    // string.
    EXPECT_EQ(QZListWinLogic::groupIdFromPreference(QVariant(-1)), QStringLiteral("-1"));
    EXPECT_EQ(QZListWinLogic::groupIdFromPreference(QVariant(QStringLiteral("g7"))), QStringLiteral("g7"));

    struct Case
    {
        const char *groupId;
        bool system;
        const char *argument;
    };
    // System ids count down from -1 while the request index counts up from 0, so -3 becomes 2. A
    // user group's id is passed on unchanged.
    const Case cases[] = {{"-1", true, "0"}, {"-2", true, "1"}, {"-3", true, "2"}, {"-4", true, "3"}, {"g7", false, "g7"}};
    for (const Case &c : cases) {
        sent.clear();
        logic.selectedOneItem(c.groupId);
        ASSERT_EQ(sent.size(), 1) << c.groupId;
        EXPECT_EQ(sent.first().system, c.system) << c.groupId;
        EXPECT_EQ(sent.first().argument, QString::fromUtf8(c.argument)) << c.groupId;
        EXPECT_EQ(stored, QString::fromUtf8(c.groupId));
    }
    // No group, no request.
    sent.clear();
    logic.selectedOneItem(QString());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ListWinLogicTest, AnswerFilterAndTheStaleAnswer)
{
    logic.selectedOneItem("g7");
    // Kept from the first request; the second choice below makes this generation stale.
    const quint64 held = sent.last().generation;
    logic.selectedOneItem("-3");
    const quint64 latest = sent.last().generation;
    // The answer for the group just left changes nothing.
    logic.groupAnswer(held, listWinAnswer({{"00700.HK", "10000"}}));
    EXPECT_TRUE(rows.rows().isEmpty());
    // Each entry meets one rule: BAD has an unknown data type, the empty one has no code, and
    // 600000.SH needs the A-share right, which is off here. The US stock and the index stay.
    logic.groupAnswer(latest, listWinAnswer({{"AAPL", "20000"},
                                             {"BAD", "99999"},
                                             {"", ""},
                                             {"600000.SH", "30000"},
                                             {"HSI", "10001"}}));
    EXPECT_EQ(rowCodes(), QStringList({"AAPL", "HSI"}));
    EXPECT_EQ(rows.throttleCount(), 2);
    // One snapshot request after two answers shows that the stale answer did not even start one.
    EXPECT_EQ(snapshots.size(), 1);
    EXPECT_EQ(signRequests, 1);

    aShares = true;
    // The same generation is accepted again, as no other group was chosen meanwhile; with the
    // right switched on, the A-share now passes.
    logic.groupAnswer(latest, listWinAnswer({{"600000.SH", "30000"}}));
    EXPECT_EQ(rowCodes(), QStringList({"600000.SH"}));
    // All filtered: the table empties.
    logic.groupAnswer(latest, listWinAnswer({{"BAD", "99999"}}));
    EXPECT_TRUE(rows.rows().isEmpty());
}

TEST_F(ListWinLogicTest, OneSelectedStockSubscriptionAtATime)
{
    lv2 = true;
    logic.selectedOneItem("-1");
    logic.groupAnswer(sent.last().generation,
                      listWinAnswer({{"00700.HK", "10000"}, {"AAPL", "20000"}, {"00005.HK", "10000"}}));
    for (qsizetype row = 0; row < 3; ++row) {
        logic.selectionChanged(row);
        // The whole list is compared, so a subscription left over from the row before would show
        // as a second code.
        EXPECT_EQ(selected, QStringList{QString::fromStdString(rows.rows().at(row).securitycode())});
    }
    // Re-selection after a quote answer keeps the one subscription.
    logic.clickTabToSelectRow(rows.rows().at(2));
    EXPECT_EQ(selected, QStringList{"00005.HK"});
    logic.viewWillDisappear();
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(logic.selectedSubscription().isEmpty());
}

TEST_F(ListWinLogicTest, SelectionWithoutLevel2SubscribesOnlyUS)
{
    logic.selectedOneItem("-1");
    logic.groupAnswer(sent.last().generation, listWinAnswer({{"00700.HK", "10000"}, {"AAPL", "20000"}}));
    logic.clickTabToSelectRow(rows.rows().at(0));
    // The row is marked as selected although nothing is subscribed: without Level-2, selecting a
    // Hong Kong stock and subscribing to it are separate matters.
    EXPECT_EQ(rows.selectRow(), 0);
    EXPECT_TRUE(selected.isEmpty());
    logic.clickTabToSelectRow(rows.rows().at(1));
    EXPECT_EQ(selected, QStringList{"AAPL"});
    // A click, or the first row chosen for the member, the same.
    logic.viewWillDisappear();
    logic.selectionChanged(0);
    EXPECT_EQ(rows.selStockItem()->securitycode(), "00700.HK");
    EXPECT_TRUE(selected.isEmpty());
    logic.selectionChanged(1);
    EXPECT_EQ(selected, QStringList{"AAPL"});
    QZFloatingRowsLogic::Row gone;
    gone.set_securitycode("GONE");
    gone.set_datatype("10000");
    logic.clickTabToSelectRow(gone);
    // A row whose code is no longer in the table clears the selection to -1 instead of leaving the
    // old row marked.
    EXPECT_EQ(rows.selectRow(), -1);
}

TEST_F(ListWinLogicTest, Level2StepsAndTheRefreshButton)
{
    logic.selectedOneItem("-1");
    logic.groupAnswer(sent.last().generation, listWinAnswer({{"00700.HK", "10000"}, {"HSI", "10001"}}));
    // Without Level-2 only the index of the two Hong Kong rows is subscribed.
    rows.snapshotAnswer([] {
        // The answer covers only 00700.HK, yet it sets off the subscription for the table's rows,
        // HSI included.
        HqQuerySimpleBySecurityCodesResponse a;
        a.add_data()->set_securitycode("00700.HK");
        a.mutable_data(0)->set_datatype("10000");
        return a;
    }());
    ASSERT_EQ(rowSubscribed.size(), 1);
    EXPECT_EQ(rowSubscribed.first().first, QStringLiteral("HSI"));

    sent.clear();
    logic.viewDidAppear();
    // The list was cleared first, so this one request is the reload made when the view appears.
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(refreshHidden, false);
    EXPECT_TRUE(selected.isEmpty());

    lv2 = true;
    rows.setSelectRow(1);
    // Permission and selected row are set beforehand, since the action reads both: it hides the
    // refresh button and subscribes HSI, the row at index 1.
    logic.lev2SwitchAction();
    EXPECT_EQ(refreshHidden, true);
    EXPECT_EQ(selected, QStringList{"HSI"});

    logic.timerTick();
    EXPECT_EQ(tickerRequests, 1);
}

TEST_F(ListWinLogicTest, StoredFrameRoundTrip)
{
    const int bottom = 1000;
    const QRect frame(50, 300, 300, 500);
    const QVariantList storedFrame = QZListWinLogic::frameToStore(frame, bottom);
    // The top is stored as a distance from the bottom: 1000 - 300 = 700, and reading it back gives
    // 1000 - 700 = 300. Position x and the size are stored as they are.
    EXPECT_EQ(storedFrame, (QVariantList{50, 700, 300, 500}));
    EXPECT_EQ(QZListWinLogic::frameFromStored(storedFrame, bottom), frame);
    // A width of 0 discards the stored size as a whole: the height of 500, kept in the round trip
    // above, becomes 460 as well.
    EXPECT_EQ(QZListWinLogic::frameFromStored({50, 700, 0, 500}, bottom), QRect(50, 300, 276, 460));
    // No stored frame gives no value, so a caller can tell this from a frame at a real position.
    EXPECT_EQ(QZListWinLogic::frameFromStored({}, bottom), std::nullopt);
    // The width is cut to 480 and the height raised to 460, while the position is kept.
    EXPECT_EQ(QZListWinLogic::frameFromStored({50, 700, 900, 100}, bottom), QRect(50, 300, 480, 460));
}

TEST_F(ListWinLogicTest, TabsSortedAndWithoutAShares)
{
    const QList<QZListWinLogic::Tab> groups{{"美股", "-3", 3}, {"全部", "-1", 1}, {"沪深", "-4", 4}, {"我的", "g7", 2}};
    QStringList titles;
    for (const auto &tab : QZListWinLogic::fastOptionalTabs(groups, false))
        titles << tab.title;
    // Sorted by the third field, 1, 2, 3, not by id; without the A-share right 沪深 is dropped, and
    // with it all four tabs remain.
    EXPECT_EQ(titles, QStringList({"全部", "我的", "美股"}));
    EXPECT_EQ(QZListWinLogic::fastOptionalTabs(groups, true).size(), 4);
}

TEST_F(ListWinLogicTest, PushWithoutPreviousCloseShowsDashes)
{
    logic.selectedOneItem("-1");
    logic.groupAnswer(sent.last().generation, listWinAnswer({{"AAPL", "20000"}, {"MSFT", "20000"}}));
    HqQuerySimpleBySecurityCodesResponse a;
    for (const char *code : {"AAPL", "MSFT"}) {
        auto *r = a.add_data();
        r->set_securitycode(code);
        r->set_datatype("20000");
        r->set_lastprice("10");
        // AAPL gets a previous close of 10 and MSFT one of 0. The std::string makes this a
        // comparison of text, not of pointers.
        r->set_precloseprice(code == std::string("AAPL") ? "10" : "0");
    }
    rows.snapshotAnswer(a);
    StatisticsNotify push;
    push.set_stockcode("AAPL");
    // A pushed price of 0 is not taken as a fall from 10 to 0: the change stays at 0.000 and
    // 0.00%.
    push.set_lastprice("0");
    rows.applyPush(push);
    EXPECT_EQ(rows.rows().at(0).highandlow(), "0.000");
    EXPECT_EQ(rows.rows().at(0).highandlowlimited(), "0.00%");
    push.set_stockcode("MSFT");
    push.set_lastprice("11");
    rows.applyPush(push);
    // With a previous close of 0 there is no base for a change from the pushed 11, so the cell
    // shows dashes in the flat tone.
    const auto cell = QZFloatingRowsLogic::cell(rows.rows().at(1), QZFloatingRowsLogic::kChange);
    EXPECT_EQ(cell.text, QStringLiteral("--"));
    EXPECT_EQ(cell.tone, QZFloatingRowsLogic::Tone::Flat);
}

TEST(ListWinRowMenuTest, ItemsFollowTheRowKindAndItsSign)
{
    struct Case
    {
        const char *code;
        const char *dataType;
        const char *alertTitle;
        bool alertEnabled;
        bool trade;
    };
    // Only 00700.HK has a sign, and its value "0" leads to 添加预警; rows without a sign get 编辑预警. The
    // alert item is disabled for types 10006 and 10007.
    const Case cases[] = {{"00700.HK", "10000", "添加预警", true, true},
                          {"600000.SH", "30000", "编辑预警", true, false},
                          {"HSIF", "10009", "编辑预警", true, false},
                          {"BK1", "10006", "编辑预警", false, true},
                          {"BK2", "10007", "编辑预警", false, true}};
    StockRemindSign sign;
    sign.set_stockcode("00700.HK");
    sign.set_sign("0");
    for (const Case &c : cases) {
        QZListWinLogic::Row row;
        row.set_securitycode(c.code);
        row.set_datatype(c.dataType);
        const auto items = QZListWinLogic::rowMenu(row, {sign});
        // A tradable row has a third item. The size is asserted, not merely expected, because the
        // checks below read items 0 and 1.
        ASSERT_EQ(items.size(), c.trade ? 3 : 2) << c.code;
        EXPECT_EQ(items.at(0).title, QStringLiteral("删除自选"));
        EXPECT_EQ(items.at(1).title, QString::fromUtf8(c.alertTitle)) << c.code;
        EXPECT_EQ(items.at(1).enabled, c.alertEnabled) << c.code;
    }
}

} // namespace
