// The mini window's lists, clock and queries, in virtual time.

#include "quote/floating/QZAppMiniLogic.h"

#include "platform/QZVirtualTime.h"
#include "session/records/UserTradeModel.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace {

using Kind = QZAppMiniLogic::Kind;

// One recorded query. The generation has to be given back with the answer, since that is how the
// logic tells a late answer from a current one.
struct MiniLogicSent
{
    Kind kind;
    QStringList codes;
    quint64 generation;
};

// The data type, not the suffix of the code, is what the tests use to place a stock in a market.
QZStockItem miniLogicStock(const QString &code, const QString &dataType)
{
    return QZStockItem::itemWithCode(code, QStringLiteral("N") + code, dataType);
}

const QTimeZone kMiniLogicZone("Asia/Shanghai");

// The date is fixed and the zone is given, so the result does not depend on where or when the test
// runs. The text needs two digits for the hour, as in "08:00".
qint64 miniLogicAt(const QString &hhmm)
{
    return QDateTime(QDate(2024, 1, 2), QTime::fromString(hhmm, QStringLiteral("HH:mm")), kMiniLogicZone)
        .toMSecsSinceEpoch();
}

class MiniLogicTest : public ::testing::Test
{
protected:
    // The ticker gets its timers and its clock from the virtual time, so nothing here really
    // waits. Members are set up in the order of their declaration: time first, then the ticker,
    // then the logic that points to it.
    MiniLogicTest()
        : cycle([this](qint64 ms, bool repeats, std::function<void()> fn) {
                    return time.scheduler().scheduleTimer(ms, repeats, std::move(fn));
                },
                [this] { return time.now(); }),
          logic(services(), &cycle)
    {
    }

    // The functions read the fixture's fields when they are called, so a test changes the
    // watchlist, the clock or the Level 2 right by assigning the field; the logic sees it the next
    // time it asks.
    QZAppMiniLogic::Services services()
    {
        QZAppMiniLogic::Services s;
        s.watchlist = [this] { return watchlist; };
        s.send = [this](Kind kind, const QString &codes, quint64 generation) {
            // Takes the codes out of the JSON text. Split at the key,
            // [{"securityCode":"00700.HK","dataType":"10000"}] gives "[{" and a piece that starts
            // with 00700.HK; mid(1) drops the first, and the text up to the next quote is the
            // code.
            QStringList list;
            for (const QString &piece : codes.split(QStringLiteral("\"securityCode\":\""), Qt::SkipEmptyParts).mid(1))
                list << piece.section(QLatin1Char('"'), 0, 0);
            sent.append({kind, list, generation});
        };
        s.serverTime = [this]() -> std::optional<qint64> { return serverTime; };
        s.zone = [] { return kMiniLogicZone; };
        s.canReadLv2 = [this] { return lv2; };
        s.isWindowVisible = [] { return true; };
        s.setBmpRefreshHidden = [this](bool hidden) { refreshHidden = hidden; };
        return s;
    }

    // An answer for the last request: every asked code with a price.
    void answerLast(const QString &price = QStringLiteral("12.30"))
    {
        ASSERT_FALSE(sent.isEmpty());
        // A copy, because answering can send another query, and the append could move the element
        // that a reference points to.
        const MiniLogicSent last = sent.last();
        HqQuerySimpleBySecurityCodesResponse response;
        for (const QString &code : last.codes) {
            SimpleBysecurityCodesVO *record = response.add_data();
            record->set_securitycode(code.toStdString());
            record->set_name(QString(QStringLiteral("N") + code).toStdString());
            // The type must be filled in: a record without one is dropped, and its price with it.
            record->set_datatype(dataTypeOf(code).toStdString());
            record->set_lastprice(price.toStdString());
        }
        // Uses the kind and generation of that same query, so the answer counts as current unless
        // another query has been sent since.
        logic.answer(last.kind, last.generation, response);
    }
    // Falls back to "10000" for a code that is no longer in the watchlist.
    QString dataTypeOf(const QString &code) const
    {
        for (const QZStockItem &item : watchlist)
            if (item.securityCode() == code)
                return item.dataType();
        return QStringLiteral("10000");
    }
    static QStringList codes(const QList<QZMraketSocketModel> &list)
    {
        QStringList out;
        for (const auto &entry : list)
            out << entry.securityCode();
        return out;
    }
    // The codes the ticker shows over n rolls, starting with the one on show.
    QStringList rolled(int n)
    {
        // The entry on show is the first of the n, so n codes take n - 1 rolls.
        QStringList out{cycle.firstEntry().securityCode()};
        for (int i = 1; i < n; ++i) {
            rollOnce();
            out << cycle.firstEntry().securityCode();
        }
        return out;
    }
    // The next step of the timer and the end of its slide.
    void rollOnce()
    {
        // Two jumps to the next due timer: the first starts the slide, the second ends it, and
        // only then is the next stock in first place. The ticker's timer has to be running.
        time.scheduler().advanceTo(time.scheduler().nextFireDate());
        time.scheduler().advanceTo(time.scheduler().nextFireDate());
    }

    // Comes before the ticker and the logic because both work on it: it is built first and
    // destroyed last.
    QZVirtualTimeScope time{miniLogicAt(QStringLiteral("10:00")), kMiniLogicZone};
    QList<QZStockItem> watchlist;
    QList<MiniLogicSent> sent;
    // Kept apart from the virtual clock. Rolling moves that clock forward but leaves this time
    // alone, so a long roll cannot slip from the day list into the night list.
    std::optional<qint64> serverTime = miniLogicAt(QStringLiteral("10:00"));
    bool lv2 = true;
    // Empty until the logic first sets it, so comparing with false fails if the button was never
    // touched.
    std::optional<bool> refreshHidden;
    // Must stay above the logic, which is given its address.
    QZCycleModel cycle;
    QZAppMiniLogic logic;
};

TEST_F(MiniLogicTest, TheDaytimeTestIsStrictOnTheServerClockInTheMachineZone)
{
    // The rows lie on both sides of each limit. 08:00 and 20:00 themselves are night; the day runs
    // from 08:01 to 19:59.
    const struct
    {
        const char *at;
        bool daytime;
    } cases[] = {{"07:59", false}, {"08:00", false}, {"08:01", true}, {"19:59", true}, {"20:00", false}};
    for (const auto &c : cases) {
        serverTime = miniLogicAt(QString::fromLatin1(c.at));
        EXPECT_EQ(logic.isDaytime(), c.daytime) << c.at;
    }
    // Seconds are dropped: 08:00:59 is still 08:00.
    serverTime = miniLogicAt(QStringLiteral("08:00")) + 59000;
    // 59000 ms after 08:00 is later than the limit by the clock, but the comparison works on hours
    // and minutes.
    EXPECT_FALSE(logic.isDaytime());
}

TEST_F(MiniLogicTest, DayAndNightListsSplitTheWatchlistByMarket)
{
    // The types 10000 and 30000 belong to the day and 20000 to the night, each list in watchlist
    // order. The type 99999 fits neither, so XX appears in none.
    watchlist = {miniLogicStock("00700.HK", "10000"), miniLogicStock("600000.SH", "30000"),
                 miniLogicStock("AAPL", "20000"), miniLogicStock("00005.HK", "10000"),
                 miniLogicStock("XX", "99999")};
    EXPECT_EQ(codes(logic.getOptionalStock(true)), (QStringList{"00700.HK", "600000.SH", "00005.HK"}));
    EXPECT_EQ(codes(logic.getOptionalStock(false)), (QStringList{"AAPL"}));
}

TEST_F(MiniLogicTest, TheFirstQueryFollowsTheLevel2Right)
{
    watchlist = {miniLogicStock("00700.HK", "10000"), miniLogicStock("00005.HK", "10000"),
                 miniLogicStock("00001.HK", "10000"), miniLogicStock("00002.HK", "10000")};
    logic.viewDidLoad();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.last().kind, Kind::TopThree);
    // With the Level 2 right only the first three of the four stocks are asked for; without it,
    // below, all four are.
    EXPECT_EQ(sent.last().codes.size(), 3);
    lv2 = false;
    logic.viewDidLoad();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().kind, Kind::Bmp);
    EXPECT_EQ(sent.last().codes.size(), 4);
    EXPECT_EQ(QZAppMiniLogic::channel(Kind::Bmp), "__bmp");
    EXPECT_EQ(QZAppMiniLogic::channel(Kind::BmpCurrent), "__bmpCurrent");
    // The exact text matters, since the fixture's send cuts the codes out of this form.
    EXPECT_EQ(QZAppMiniLogic::assembleStringParam(logic.dataArray().mid(0, 1)),
              "[{\"securityCode\":\"00700.HK\",\"dataType\":\"10000\"}]");
}

TEST_F(MiniLogicTest, AnAnswerMergesByFirstCodeAndDropsStrangersAndUntypedRecords)
{
    // 00700.HK is in the watchlist twice, to show which of the two entries an answer fills.
    watchlist = {miniLogicStock("00700.HK", "10000"), miniLogicStock("00005.HK", "10000"),
                 miniLogicStock("00700.HK", "10000")};
    logic.viewDidLoad();
    HqQuerySimpleBySecurityCodesResponse response;
    auto add = [&](const char *code, const char *dataType, const char *price) {
        SimpleBysecurityCodesVO *r = response.add_data();
        r->set_securitycode(code);
        r->set_datatype(dataType);
        r->set_lastprice(price);
    };
    // Three records: a known code, a code that is not in the list, and a known code without a
    // type. Only the first one may change anything.
    add("00700.HK", "10000", "300.0");
    add("09999.HK", "10000", "1.0");
    add("00005.HK", "", "50.0");
    logic.answer(Kind::TopThree, sent.last().generation, response);
    const auto &data = logic.dataArray();
    // The length stays 3, so the unknown code was not appended. The second 00700.HK stays without
    // a price because the merge stops at the first match.
    ASSERT_EQ(data.size(), 3);
    EXPECT_EQ(data.at(0).lastPrice, "300.0");
    EXPECT_EQ(data.at(1).lastPrice, "");
    EXPECT_EQ(data.at(2).lastPrice, "");
    // The ticker gets the whole list, including the entries without a price, and starts at its
    // first one.
    EXPECT_EQ(codes(cycle.dataArrM()), (QStringList{"00700.HK", "00005.HK", "00700.HK"}));
    EXPECT_EQ(cycle.currentIndex(), 0);
}

TEST_F(MiniLogicTest, AHeldAllAnswerAfterAPickChangesNothing)
{
    watchlist = {miniLogicStock("00700.HK", "10000"), miniLogicStock("00005.HK", "10000"),
                 miniLogicStock("00001.HK", "10000")};
    logic.viewDidLoad();
    answerLast();
    logic.refreshOptionalStock();
    // A copy of the query that stays unanswered while the pick sends its own; the list it sits in
    // goes on growing.
    const MiniLogicSent held = sent.last();
    ASSERT_EQ(held.kind, Kind::All);
    logic.clickOneOptionalStock(watchlist.at(1));
    answerLast(QStringLiteral("7.00"));
    // The pick cuts the list to the picked stock and those after it, so 00700.HK is gone.
    EXPECT_EQ(codes(cycle.dataArrM()), (QStringList{"00005.HK", "00001.HK"}));
    const QList<QZMraketSocketModel> before = cycle.dataArrM();
    HqQuerySimpleBySecurityCodesResponse late;
    SimpleBysecurityCodesVO *r = late.add_data();
    r->set_securitycode("00005.HK");
    r->set_datatype("10000");
    r->set_lastprice("99.99");
    // The pick's query has raised the generation, so this answer is out of date and has to be
    // dropped, although its code is in the list and its kind is a valid one.
    logic.answer(held.kind, held.generation, late);
    EXPECT_EQ(logic.dataArray().at(0).lastPrice, "7.00");
    EXPECT_EQ(cycle.dataArrM().at(0).lastPrice, before.at(0).lastPrice);
}

TEST_F(MiniLogicTest, APickRollsFromThePickedStockThenTheWholeListComesBack)
{
    for (const char *code : {"00001.HK", "00002.HK", "00003.HK", "00004.HK", "00005.HK"})
        watchlist << miniLogicStock(QString::fromLatin1(code), "10000");
    logic.viewDidLoad();
    answerLast();
    logic.setupTimer();
    // The logic learns of a finished roll through this block. Without it the end of the click list
    // would pass unnoticed and the whole list would not come back.
    logic.cycle().refreshBlock = [this] { logic.afterRoll(); };
    struct
    {
        int pick;
        QStringList expected;
    } cases[] = {
        {1, {"00002.HK", "00003.HK", "00004.HK", "00005.HK"}},
        // The last stock: every other once, from the first (the mend).
        {4, {"00005.HK", "00001.HK", "00002.HK", "00003.HK", "00004.HK"}},
    };
    for (const auto &c : cases) {
        // Pick 1 gives the stocks from there to the end, four of five. Pick 4 would leave a single
        // stock, so the others follow it from the first one on.
        logic.clickOneOptionalStock(watchlist.at(c.pick));
        EXPECT_EQ(codes(logic.dataArray()), c.expected) << c.pick;
        answerLast();
        // With four expected codes this rolls three times and stops with the last of the click
        // list on show.
        EXPECT_EQ(rolled(int(c.expected.size())), c.expected) << c.pick;
        // The last of the click list rolls away: the whole list, "__topThree".
        rollOnce();
        // One roll more and the click list is used up: the mark of the pick is cleared, the five
        // stocks are back and a fresh query goes out.
        EXPECT_FALSE(logic.haveClickOneStock());
        EXPECT_EQ(logic.dataArray().size(), 5);
        EXPECT_EQ(sent.last().kind, Kind::TopThree);
        answerLast();
        EXPECT_EQ(cycle.firstEntry().securityCode(), "00001.HK");
    }
}

TEST_F(MiniLogicTest, TheClockSwitchesListsAndClearsTheTickerWhenNothingFits)
{
    watchlist = {miniLogicStock("00700.HK", "10000"), miniLogicStock("AAPL", "20000")};
    // 08:00 still counts as night, so the first list holds the 20000 stock; one minute later the
    // 10000 stock takes its place.
    serverTime = miniLogicAt(QStringLiteral("08:00"));
    logic.viewDidLoad();
    EXPECT_EQ(codes(logic.dataArray()), QStringList{"AAPL"});
    serverTime = miniLogicAt(QStringLiteral("08:01"));
    lv2 = false;
    logic.queryCurrentTimeAndUpdateData();
    EXPECT_EQ(codes(logic.dataArray()), QStringList{"00700.HK"});
    EXPECT_EQ(sent.last().kind, Kind::Bmp);
    // During the day and without the Level 2 right the refresh button is shown.
    EXPECT_EQ(refreshHidden, false);
    answerLast();
    EXPECT_EQ(cycle.firstEntry().securityCode(), "00700.HK");

    // A Hong Kong-only watchlist at 20:00: the old prices are not rolled on.
    watchlist = {miniLogicStock("00700.HK", "10000")};
    logic.setupTimer();
    // Makes sure that there is a timer to stop, otherwise the check for none below would prove
    // nothing.
    ASSERT_TRUE(cycle.hasTimer());
    const int before = int(sent.size());
    serverTime = miniLogicAt(QStringLiteral("20:00"));
    logic.queryCurrentTimeAndUpdateData();
    // The list is empty because the only stock left belongs to the day. The ticker is emptied with
    // it, so no old price goes on rolling at night.
    EXPECT_TRUE(logic.dataArray().isEmpty());
    EXPECT_TRUE(cycle.dataArrM().isEmpty());
    // An empty ticker answers with an empty entry, so callers can read its first entry without
    // checking the length.
    EXPECT_EQ(cycle.firstEntry().securityCode(), "");
    EXPECT_FALSE(cycle.hasTimer());
    // With no codes to ask for, no query is sent.
    EXPECT_EQ(int(sent.size()), before);
}

TEST_F(MiniLogicTest, TheTickAndTheRefreshButtonAskWhatTheStateCallsFor)
{
    watchlist = {miniLogicStock("00700.HK", "10000"), miniLogicStock("00005.HK", "10000")};
    logic.viewDidLoad();
    answerLast();
    logic.setupTimer();
    // Forgets the queries of the setup, so the counts below belong to the tick alone.
    sent.clear();
    logic.threeSecondsRefresh();
    EXPECT_TRUE(sent.isEmpty());
    // With the pointer on the ticker the tick asks for the one stock on show, not for the list.
    cycle.mouseEntered();
    logic.threeSecondsRefresh();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.last().kind, Kind::Current);
    EXPECT_EQ(sent.last().codes, QStringList{"00700.HK"});
    lv2 = false;
    logic.threeSecondsRefresh();
    // Without the Level 2 right the tick asks nothing, even with the pointer still on the ticker;
    // prices then come by the refresh button.
    EXPECT_EQ(sent.size(), 1);
    cycle.mouseExited();

    // The button asks for all stocks while the ticker rolls and, once it is paused, for the one on
    // show.
    logic.bmpRefreshBtnClick();
    EXPECT_EQ(sent.last().kind, Kind::All);
    logic.playBtnClick();
    EXPECT_FALSE(cycle.isRolling());
    logic.bmpRefreshBtnClick();
    EXPECT_EQ(sent.last().kind, Kind::BmpCurrent);
    // Paused: opening again does not start the ticker, hovering not either.
    logic.setupTimer();
    EXPECT_FALSE(cycle.isRolling());
    // A pause by the button outlasts the pointer: leaving the ticker resumes nothing. A second
    // click on the button does.
    cycle.mouseEntered();
    cycle.mouseExited();
    EXPECT_FALSE(cycle.isRolling());
    logic.playBtnClick();
    EXPECT_TRUE(cycle.isRolling());
}

TEST_F(MiniLogicTest, BuyAndSellSkipASharesAndTheIndexFuture)
{
    const struct
    {
        const char *code;
        const char *dataType;
        qint64 direction;
        const char *notification; // null: nothing at all
    } cases[] = {{"00700.HK", "10000", 0, "HKchiCangInfoKey"},
                 {"AAPL", "20000", 1, "USchiCangInfoKey"},
                 {"600000.SH", "30000", 0, nullptr},
                 {"HSI2401", "10009", 0, nullptr}};
    for (const auto &c : cases) {
        watchlist = {miniLogicStock(QString::fromLatin1(c.code), QString::fromLatin1(c.dataType))};
        // The 20000 stock is in the night list, so its row runs at 21:00 and the others at 10:00.
        // At the wrong hour the ticker would have no entry and the result would say nothing about
        // the market.
        serverTime = miniLogicAt(QString::fromLatin1(QByteArray(c.dataType) == "20000" ? "21:00" : "10:00"));
        logic.viewDidLoad();
        answerLast();
        const auto shortcut = logic.tradeShortcut(c.direction);
        // No notification means no shortcut at all, so the row ends here; the checks below read
        // through the optional.
        if (!c.notification) {
            EXPECT_FALSE(shortcut) << c.code;
            continue;
        }
        ASSERT_TRUE(shortcut) << c.code;
        EXPECT_EQ(shortcut->entry.securityCode(), c.code);
        EXPECT_EQ(shortcut->notification, c.notification);
        const QVariantMap &info = shortcut->userInfo;
        // The receiver takes the model out of a QVariant, so it has to be stored as a
        // UserTradeModel and not as a plain code.
        EXPECT_EQ(info.value("model").value<UserTradeModel>().stockCode(), c.code);
        EXPECT_EQ(info.value("direction").toLongLong(), c.direction);
        EXPECT_EQ(info.value("isTradeAll").toLongLong(), 0);
        EXPECT_EQ(info.value("isFastTrade").toLongLong(), 1);
    }
}

TEST_F(MiniLogicTest, TransparencyPlacementAndTheStoredOrigin)
{
    // The alpha is the value divided by 100 but at least 0.05, so 3 gives 0.05 and not 0.03. The
    // shadow begins at exactly 50.
    const struct
    {
        double value, alpha;
        bool shadow;
    } alphas[] = {{3, 0.05, false}, {30, 0.3, false}, {49, 0.49, false}, {50, 0.5, true}, {100, 1.0, true}};
    for (const auto &c : alphas) {
        const auto t = QZAppMiniLogic::changeAlpha(c.value);
        EXPECT_DOUBLE_EQ(t.alpha, c.alpha) << c.value;
        EXPECT_EQ(t.shadow, c.shadow) << c.value;
    }
    // Here too y counts upwards. A window at 200 with height 35 ends at 235; a gap of 5 and a
    // pop-up of 177 put the pop-up's top at 417. For a window at 900 the same sum is 1117, above
    // the screen's 1000, so the pop-up goes below and its top is 900 - 5 = 895.
    const QRectF screen(0, 0, 1600, 1000);
    // Room above: the hover pop-up 5 clear of the window, the watchlist one touching it.
    EXPECT_EQ(QZAppMiniLogic::popUpTopLeft({100, 200, 344, 35}, screen, 177, 5, false), QPointF(100, 417));
    // Without a gap the top is 235 + 248 = 483. The last argument also moves x, by 68 to the
    // right.
    EXPECT_EQ(QZAppMiniLogic::popUpTopLeft({100, 200, 344, 35}, screen, 248, 0, true), QPointF(168, 483));
    // Near the top: below, 5 under the bottom edge.
    EXPECT_EQ(QZAppMiniLogic::popUpTopLeft({100, 900, 344, 35}, screen, 177, 5, false), QPointF(100, 895));
    // Against the right edge, and partly left of the origin.
    EXPECT_EQ(QZAppMiniLogic::popUpTopLeft({1500, 200, 344, 35}, screen, 177, 5, false).x(), 1324);
    // A window partly off the left side would put the pop-up at -50; it is held at the screen's
    // edge.
    EXPECT_EQ(QZAppMiniLogic::popUpTopLeft({-50, 200, 344, 35}, screen, 177, 5, false).x(), 0);
    // What is stored is the top left corner, x 100 and y 200 + 35 = 235, not the rectangle's own
    // origin at the bottom.
    EXPECT_EQ(QZAppMiniLogic::originToStore({100, 200, 344, 35}), (QVariantList{100.0, 235.0}));
}

TEST_F(MiniLogicTest, WatchlistChangesAndTheLevel2SwitchRebuildAndAskAgain)
{
    watchlist = {miniLogicStock("00700.HK", "10000"), miniLogicStock("AAPL", "20000")};
    logic.viewDidLoad();
    answerLast();
    logic.setupTimer();
    // A stock added: the list rebuilt and asked as the right says.
    watchlist.prepend(miniLogicStock("00005.HK", "10000"));
    // The logic reads the watchlist again when it is told of the change. AAPL stays out, as the
    // server time is still 10:00.
    logic.updateOptionalStock();
    EXPECT_EQ(codes(logic.dataArray()), (QStringList{"00005.HK", "00700.HK"}));
    EXPECT_EQ(sent.last().kind, Kind::TopThree);
    lv2 = false;
    // The watchlist is the same as before and only the right has changed, so the kind of query is
    // chosen anew at each update.
    logic.updateOptionalStock();
    EXPECT_EQ(sent.last().kind, Kind::Bmp);
    // Nothing left for the time of day: the ticker is cleared.
    watchlist = {miniLogicStock("AAPL", "20000")};
    logic.updateOptionalStock();
    EXPECT_TRUE(cycle.dataArrM().isEmpty());
    // The timer has to stop together with the clearing, or it would go on rolling an empty list.
    EXPECT_FALSE(cycle.hasTimer());

    // The right switched: BMP mode shows the refresh button and asks "__bmp".
    watchlist = {miniLogicStock("00700.HK", "10000")};
    // The right is already changed when switchBmp is called; the logic reads it through canReadLv2
    // and is not told the new value.
    logic.switchBmp();
    EXPECT_EQ(refreshHidden, false);
    EXPECT_EQ(sent.last().kind, Kind::Bmp);
    lv2 = true;
    logic.switchBmp();
    EXPECT_EQ(refreshHidden, true);
    EXPECT_EQ(sent.last().kind, Kind::TopThree);
    // At night the button is hidden whatever the right.
    lv2 = false;
    serverTime = miniLogicAt(QStringLiteral("21:00"));
    // At 21:00 the hour outweighs the missing right, which during the day would have shown the
    // button.
    logic.viewDidAppear();
    EXPECT_EQ(refreshHidden, true);
}

} // namespace
