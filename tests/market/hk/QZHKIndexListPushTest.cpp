/*
 * Checks the Hong Kong section list in its index mode: which requests each kind sends, which rows
 * get subscribed, and how pushed quotes reach the screen. Most tests drive the logic alone on a
 * scheduler moved by hand, so that intervals and blinks can be checked to the millisecond, while
 * the last two build the real list widget to look at painted regions and the row menu. A push for
 * a subscribed stock leads to a paint, held back by that stock's delay, and only after the paint
 * is the row copied to its snapshot in delayDict. Rows therefore have to be loaded and subscribed
 * before a push has any effect.
 */
#include "tests/market/hk/QZHKSectionTestFixture.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/hk/QZHKSectionList.h"
#include "tests/support/SandboxQuoteSession.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKIndexes.h"
#include <QMenu>
#include <QPaintEvent>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

using QZHKIndexListPushTest = QZHKSectionTestFixture;
using SectionLogic = QZHKSectionListLogic;

QZMarketListBlinkModel row(const char *code, const char *dataType)
{
    QZMraketSocketModel r;
    r.setSecurityCode(QString::fromLatin1(code));
    r.name = QString::fromLatin1(code);
    r.dataType = QString::fromLatin1(dataType);
    return QZMarketListBlinkModel(r);
}

// A shown index list of the kind 1, its rows asked for.
std::unique_ptr<QZHKSectionList> shownIndexList(SectionLogic *sectionLogic)
{
    auto list = std::make_unique<QZHKSectionList>(sectionLogic);
    list->resize(1000, 600);
    list->show();
    list->viewDidAppear();
    sectionLogic->stockListType = SectionLogic::kIndexList;
    sectionLogic->changeIndexListType(1);
    // Sent last, so that it asks for the kind chosen just above. The rows arrive later, and
    // callers have to wait for them.
    sectionLogic->requestIndexListData();
    return list;
}

// Keeps the order of the rows, so comparing the result also checks the order of subscribing.
QStringList subscribedCodes(const QList<QZMarketListBlinkModel> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.securityCode();
    return out;
}

TEST_F(QZHKIndexListPushTest, TheKindsAskTheirListsAndHangSengDoubleClicksOpenConstituents)
{
    showIndexes(0);
    ASSERT_EQ(lists().size(), 1);
    EXPECT_EQ(lists()[0].dataType, "10001");
    EXPECT_EQ(lists()[0].key, "securityCode");
    EXPECT_EQ(lists()[0].order, "ASC");
    EXPECT_GE(logic->dataArrM.size(), 95);
    for (const char *code : {"HSI.HK", "HSCEI.HK", "HSCCI.HK"})
        EXPECT_TRUE(codes().contains(code)) << code;

    // Kind 0 asks for the list of indexes itself, while these kinds ask for the constituents of
    // one index through a relation request. Kinds 3 and 7 share HSCCI.HK and so give the same 25
    // rows.
    struct Case
    {
        qint64 kind;
        const char *code;
        qsizetype rows;
    } cases[] = {{1, "HSI.HK", 80}, {2, "HSCEI.HK", 50}, {3, "HSCCI.HK", 25}, {7, "HSCCI.HK", 25}};
    for (const Case &c : cases) {
        // Records pile up in the broker; emptying them for each kind makes the counts of 1 below
        // that kind's own.
        sandbox.broker.clearRecords();
        showIndexes(c.kind);
        ASSERT_EQ(relations().size(), 1) << c.kind;
        EXPECT_EQ(relations()[0].securityCode, c.code);
        EXPECT_EQ(relations()[0].dataType, "10001");
        EXPECT_EQ(relations()[0].offset, "0");
        // The largest kind here has 80 rows, so one page of 100 from offset 0 brings it whole.
        EXPECT_EQ(relations()[0].limit, "100");
        EXPECT_EQ(logic->dataArrM.size(), c.rows) << c.kind;
        // With the Level-2 right the rows are re-queried right after.
        EXPECT_EQ(requestsOf(SandboxHKBoards::kDetailRequest), 1) << c.kind;
    }

    // Double clicks at level 1: a Hang Seng index opens its constituents,
    // another index only names the tab.
    showIndexes(0);
    QStringList named, ticked;
    // Both blocks run on each double click, whether or not it opens constituents, so the two lists
    // must end up equal and in click order.
    logic->hkMarketIndexListNameBlock = [&](const QZStockItem &item) { named << item.name(); };
    logic->doubleClickBlock = [&](const QZStockItem &item) { ticked << item.name(); };
    const qsizetype tech = codes().indexOf("HSTECH.HK");
    ASSERT_GE(tech, 0);
    sandbox.broker.clearRecords();
    logic->doubleClick(tech);
    // HSTECH.HK has no kind of its own among those above: the list stays at kind 0 and sends no
    // relation request. HSCEI.HK switches to kind 2, whose 50 rows are there only after the wait.
    EXPECT_EQ(logic->listType(), 0);
    EXPECT_EQ(relations().size(), 0);
    logic->doubleClick(codes().indexOf("HSCEI.HK"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->listType(), 2);
    EXPECT_EQ(logic->dataArrM.size(), 50);
    EXPECT_EQ(named, (QStringList{"恒生科技指数", "国企指数"}));
    EXPECT_EQ(ticked, named);
}

TEST_F(QZHKIndexListPushTest, SubscriptionRules)
{
    logic->stockListType = SectionLogic::kIndexList;
    // One row for each data type, except for 10000, which has three: 00700.HK and the two codes
    // put into grey below.
    const QList<QZMarketListBlinkModel> rows{row("HSI.HK", "10001"),    row("HKI001.HK", "10006"),
                                             row("HSIF.HK", "10009"),   row("00700.HK", "10000"),
                                             row("02500.HK", "10000"),  row("02501.HK", "10000"),
                                             row("AAPL", "20000"),      row("600519.SH", "30000")};
    grey = {"02500.HK", "02501.HK"};
    struct Case
    {
        bool level2;
        QStringList subscribed;
    } cases[] = {
        {false, {"HSI.HK", "HKI001.HK", "HSIF.HK", "02500.HK", "AAPL", "600519.SH"}},
        {true, {"HSI.HK", "HKI001.HK", "HSIF.HK", "00700.HK", "02500.HK", "02501.HK", "AAPL", "600519.SH"}},
    };
    // Without the right 00700.HK drops out, and of the two grey codes just the first stays, which
    // leaves 6 of the 8 rows. With the right all 8 are subscribed, in row order. Nothing is
    // cancelled between the passes, so the second must end with 8 entries and not with 6 + 8.
    for (const Case &c : cases) {
        UserModel::currentUser()->setCanReadLv2(c.level2);
        logic->subscribeStocksList(rows);
        EXPECT_EQ(subscribedCodes(logic->subscribeDatas), c.subscribed) << c.level2;
        QStringList held;
        for (const auto &pair : logic->lifetime().subscribedPairs({0, QStringLiteral("11")}))
            held << pair.first;
        // The order in which the lifetime returns its pairs doesn't matter here, so both sides are
        // sorted and only the sets of codes are compared.
        std::sort(held.begin(), held.end());
        QStringList expected = c.subscribed;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected) << c.level2;
        // Each subscribed stock has one delay entry of its own, and no entry is left over from the
        // pass before.
        EXPECT_EQ(logic->delayDict.size(), size_t(c.subscribed.size()));
    }
    // Other lists subscribe nothing.
    logic->cancelSubscribeOptionalListInfo(logic->subscribeDatas);
    logic->stockListType = SectionLogic::kIndustryList;
    // The same rows gave 8 entries a moment ago with the same right, so it is the list type alone
    // that empties the result.
    logic->subscribeStocksList(rows);
    EXPECT_TRUE(logic->subscribeDatas.isEmpty());
}

TEST_F(QZHKIndexListPushTest, WithoutLevelTwoNothingIsReQueriedAndOnlyIndexesFollowPushes)
{
    UserModel::currentUser()->setCanReadLv2(false);
    showIndexes(1);
    // With the right, kind 1 sends one detail request right after its rows; here that step must be
    // left out.
    EXPECT_EQ(requestsOf(SandboxHKBoards::kDetailRequest), 0);
    EXPECT_TRUE(logic->subscribeDatas.isEmpty());
    // The basic-quote bar's refresh asks every row, then subscribes the
    // visible ones the rules allow: no Hong Kong constituent here.
    logic->stockListBmpManualRefresh();
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsOf(SandboxHKBoards::kDetailRequest), 1);
    EXPECT_TRUE(logic->subscribeDatas.isEmpty());
    showIndexes(0);
    logic->stockListBmpManualRefresh();
    ASSERT_TRUE(settle());
    // Kind 0 has at least 95 rows and indexes need no right, so 40 is the visible window and not
    // the effect of a rule.
    EXPECT_EQ(logic->subscribeDatas.size(), 40);
}

// An index's pushed volume, a count of shares, shows as the list's answers
// write it; the cell blinks when the shown volume moves, not when a push
// brings the same one again.
TEST_F(QZHKIndexListPushTest, PushedVolumesShowAsTheListsAndBlinkOnlyWhenTheyMove)
{
    showIndexes(0);
    ASSERT_FALSE(logic->subscribeDatas.isEmpty());
    const QString code = logic->dataArrM.first().securityCode();
    const qint64 column = logic->columnIndexOf(QStringLiteral("volume"));
    ASSERT_GE(column, 0);
    QStringList shown;
    QList<bool> blinking;
    // Plays the grid's part, as no widget exists here. It is connected to both signals below
    // because a redraw may be announced through either of them.
    const auto paint = [&] {
        logic->beginDrawingPass();
        shown << logic->cellValue(column, 0).text;
        blinking << logic->blinkBgColor(column, 0).isValid();
    };
    QObject::connect(logic.get(), &QZBaseMarketListLogic::displayVisible, paint);
    QObject::connect(logic.get(), &QZHKSectionListLogic::paintRows, paint);
    const auto pushVolume = [&](const char *volume) {
        // Two seconds outlast both the interval and the blink of the push before, so a blink
        // recorded afterwards belongs to this push.
        m_scheduler.advance(2000);
        StatisticsNotify push;
        push.set_stockcode(code.toStdString());
        push.set_volume(volume);
        // The message travels packed in an Any inside a notification, and the logic picks it up
        // from the notification centre.
        auto any = std::make_shared<google::protobuf::Any>();
        any->PackFrom(push);
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QZSocketNotificationNames::push(StatisticsMsgType), QZSocketPayloads::fromPayload(any));
        m_scheduler.advance(100);
    };
    pushVolume("6738300");
    ASSERT_FALSE(shown.isEmpty());
    // 6738300 / 10000 = 673.83, written with 万, the unit for ten thousand. The row in dataArrM
    // holds this text too, not the raw count.
    EXPECT_EQ(shown.last(), QStringLiteral("673.83万"));
    EXPECT_EQ(logic->dataArrM.first().volume, QStringLiteral("673.83万"));
    pushVolume("6738300");
    EXPECT_EQ(shown.last(), QStringLiteral("673.83万"));
    // The same count gives the same text, so the last paint must carry no blink colour.
    EXPECT_FALSE(blinking.last());
    pushVolume("2228620000");
    // 2228620000 / 100000000 = 22.2862, rounded to two decimals and written with 亿, the unit for a
    // hundred million. The 9800 further down is below ten thousand and stays as it is.
    EXPECT_EQ(shown.last(), QStringLiteral("22.29亿"));
    EXPECT_TRUE(blinking.last());
    pushVolume("9800");
    EXPECT_EQ(shown.last(), QStringLiteral("9800"));
}

// Starts each throttle test from a quiet list: kind 1 loaded, 40 rows subscribed and the paint
// counter at zero. Each paint notes both the price shown and the price in the snapshot, which
// tells whether the copy was made before or after the paint.
class QZHKIndexThrottleTest : public QZHKSectionTestFixture
{
protected:
    void SetUp() override
    {
        QZHKSectionTestFixture::SetUp();
        showIndexes(1);
        ASSERT_EQ(logic->subscribeDatas.size(), 40);
        code = logic->dataArrM.first().securityCode();
        column = logic->columnIndexOf("lastPrice");
        ASSERT_GE(column, 0);
        // Paints as the grid does: one drawing pass reading the price cell.
        const auto paint = [this] {
            logic->beginDrawingPass();
            shownAtPaint << logic->cellValue(column, 0).text;
            snapshotAtPaint << logic->delayDict.at(code)->snapshot.lastPrice;
        };
        QObject::connect(logic.get(), &QZBaseMarketListLogic::displayVisible, paint);
        QObject::connect(logic.get(), &QZHKSectionListLogic::paintRows, paint);
        // Lets the delays and blinks left from loading run out before the counter is zeroed,
        // otherwise their redraws would count as the test's own.
        m_scheduler.advance(2000);
        paints = 0;
    }
    // When the held-back redraw of the first stock is due, or -1 while no timer is waiting.
    qint64 fireDate() const
    {
        const auto &timer = logic->delayDict.at(code)->delay.delayTimer();
        return timer ? timer->fireDate() : -1;
    }

    QString code;
    qint64 column = -1;
    // One entry for each paint in both lists, so equal positions belong to the same paint.
    QStringList shownAtPaint, snapshotAtPaint;
};

TEST_F(QZHKIndexThrottleTest, AQuietStockRedrawsAtOnceThenOncePerInterval)
{
    const QString before = logic->dataArrM.first().lastPrice;
    const qint64 t0 = m_clock.currentMSecsSinceEpoch();
    postStatistics(code, QStringLiteral("99.100"));
    ASSERT_EQ(paints, 1);
    // Drawn before the copy: the paint showed the new price over the old
    // snapshot, and the snapshot follows after it.
    EXPECT_EQ(shownAtPaint, QStringList{"99.100"});
    EXPECT_EQ(snapshotAtPaint, QStringList{before});
    EXPECT_EQ(logic->delayDict.at(code)->snapshot.lastPrice, "99.100");
    EXPECT_EQ(logic->delayDict.at(code)->delay.date(), t0);
    EXPECT_EQ(logic->blinkBgColor(column, 0), QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_rise_highlight"));

    m_scheduler.advance(100);
    // Comes 100 ms into the interval of 500 ms, so it starts a timer for the remaining 400 ms
    // instead of painting.
    postStatistics(code, QStringLiteral("99.200"));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(fireDate(), t0 + 500);
    m_scheduler.advance(100);
    postStatistics(code, QStringLiteral("98.000"));
    // A further push replaces the price but doesn't move the timer, so steady pushes can't put the
    // redraw off for good. The 99.200 in between is never drawn.
    EXPECT_EQ(fireDate(), t0 + 500);
    // 100 + 100 + 299 = 499 ms since the first paint, one short of the interval.
    m_scheduler.advance(299);
    EXPECT_EQ(paints, 1);
    m_scheduler.advance(1);
    ASSERT_EQ(paints, 2);
    EXPECT_EQ(shownAtPaint.last(), "98.000");
    // The snapshot still holds the price drawn last, so the colour comes from 99.100 to 98.000 and
    // shows a fall.
    EXPECT_EQ(snapshotAtPaint.last(), "99.100");
    EXPECT_EQ(logic->delayDict.at(code)->delay.date(), t0 + 500);
    EXPECT_EQ(logic->blinkBgColor(column, 0), QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_fall_highlight"));
    // The blink ends with a redraw about a second after the last change.
    m_scheduler.advance(999);
    // 999 ms after the change the blink still stands. Two more milliseconds pass the full second,
    // and the redraw that takes the colour away is the third paint.
    EXPECT_TRUE(logic->blinkBgColor(column, 0).isValid());
    EXPECT_EQ(paints, 2);
    m_scheduler.advance(2);
    EXPECT_EQ(paints, 3);
    EXPECT_FALSE(logic->blinkBgColor(column, 0).isValid());
}

TEST_F(QZHKIndexThrottleTest, TheIntervalHasAFloorOfThreeTenths)
{
    // The frequency is in seconds: 0.8 gives 800 ms and 0.5 gives 500 ms, while 0 is raised to 300
    // ms rather than switching the throttle off.
    struct Case
    {
        double frequency;
        qint64 intervalMs;
    } cases[] = {{0, 300}, {0.8, 800}, {0.5, 500}};
    for (const Case &c : cases) {
        QZClientConfig::shareClientConfig()->setPushFrequencyNum(c.frequency);
        // Five seconds outlast everything the case before has started, so the first push finds the
        // stock quiet and paints at once.
        m_scheduler.advance(5000);
        paints = 0;
        postStatistics(code, QStringLiteral("90.000"));
        ASSERT_EQ(paints, 1) << c.frequency;
        m_scheduler.advance(50);
        postStatistics(code, QStringLiteral("91.000"));
        // 50 ms have passed already, so this stops 1 ms short of the interval: for 800 it is 50 +
        // 749 = 799.
        m_scheduler.advance(c.intervalMs - 51);
        EXPECT_EQ(paints, 1) << c.frequency;
        m_scheduler.advance(1);
        EXPECT_EQ(paints, 2) << c.frequency;
    }
}

TEST_F(QZHKIndexThrottleTest, PushesOfOneFrameFoldIntoOnePaint)
{
    // Forty quiet stocks pushed at once: the first paints at once, the rest
    // wait for the next frame and share it.
    for (const auto &r : std::as_const(logic->subscribeDatas))
        postStatistics(r.securityCode(), QStringLiteral("77.000"));
    EXPECT_EQ(paints, 1);
    m_scheduler.advance(SectionLogic::kFrameMs);
    EXPECT_EQ(paints, 2);
    // All 40 snapshots must have followed, which shows that the shared paint covered each waiting
    // stock and not just the last one pushed.
    for (const auto &r : std::as_const(logic->subscribeDatas))
        EXPECT_EQ(logic->delayDict.at(r.securityCode())->snapshot.lastPrice, "77.000") << r.securityCode().toStdString();
    // Nothing more until the blinks end, a second after.
    m_scheduler.advance(500);
    EXPECT_EQ(paints, 2);
}

TEST_F(QZHKIndexThrottleTest, PushesForUnsubscribedStocksAreIgnored)
{
    // Row 60 is one of the 80 rows but lies outside the 40 subscribed; NOPE.HK is in neither.
    const QString outside = logic->dataArrM.at(60).securityCode();
    const QString price = logic->dataArrM.at(60).lastPrice;
    postStatistics(outside, QStringLiteral("55.000"));
    postStatistics(QStringLiteral("NOPE.HK"), QStringLiteral("55.000"));
    EXPECT_EQ(paints, 0);
    // The stored price stays as well, so the push is dropped before it reaches the row and not
    // merely left unpainted.
    EXPECT_EQ(logic->dataArrM.at(60).lastPrice, price);
}

TEST_F(QZHKIndexThrottleTest, SubscriptionsFollowScrollsAndEndWithTheScreenOrTheKind)
{
    // Counts what the lifetime holds, apart from subscribeDatas, so the two can be checked against
    // each other.
    const auto held = [this] { return logic->lifetime().subscribedPairs({0, QStringLiteral("11")}).size(); };
    ASSERT_EQ(held(), 40);
    subscriptions.events.clear();
    logic->scrollBegan();
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(subscriptions.events.filter("cancel 11").size(), 40);
    // The stock is still in the list, but while the scroll lasts nothing is subscribed and its
    // pushes have no effect.
    postStatistics(code, QStringLiteral("66.000"));
    EXPECT_EQ(paints, 0);
    // The scroll ends further down: the new visible rows.
    logic->setVisibleRowRange(30, 40);
    // The range is a first row and a count, so rows 30 to 69 are visible now. It has to be set
    // before this call, which subscribes from it.
    logic->scrollEnded(-100);
    EXPECT_EQ(held(), 40);
    EXPECT_EQ(logic->subscribeDatas.first().securityCode(), logic->dataArrM.at(30).securityCode());
    // A kind change ends them; the new rows show from the top, where row 0 is selected.
    logic->setVisibleRowRange(0, 40);
    logic->setListType(2);
    // The old subscriptions end within the call, while the rows of kind 2 are still on their way.
    EXPECT_TRUE(logic->subscribeDatas.isEmpty());
    ASSERT_TRUE(settle());
    ASSERT_EQ(held(), 40); // the new kind's rows, after its 66
    // The screen going away ends them.
    subscriptions.events.clear();
    logic->cancelAllSubscribes();
    logic->lifetime().disappear();
    EXPECT_EQ(held(), 0);
    // 40 and not 80: both calls above end subscriptions, yet each one is cancelled just once.
    EXPECT_EQ(subscriptions.events.filter("cancel 11").size(), 40);
    postStatistics(logic->dataArrM.first().securityCode(), QStringLiteral("66.000"));
    EXPECT_EQ(paints, 0);
}

// The regions the grid's content is painted in.
class QZPaintRecorder : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        // False lets the event go on to the content view, so it still paints as usual.
        return false;
    }
    QList<QRegion> regions;
};

TEST_F(QZHKIndexListPushTest, AFrameDrawsOnlyThePushedRowsAtOnce)
{
    auto *sectionLogic = new SectionLogic(nullptr, &subscriptions);
    // Set before the list is built, because the helper already sends the request for the rows.
    sectionLogic->setSockets(quotes.manager());
    const std::unique_ptr<QZHKSectionList> shown = shownIndexList(sectionLogic);
    QZHKSectionList &list = *shown;
    // Waiting for the rows alone is not enough: a request still pending could bring a redraw later
    // and spoil the count of regions.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([sectionLogic] {
        return !sectionLogic->dataArrM.isEmpty() && qz::Request::pendingCount(sectionLogic->lifetime().owner()) == 0;
    }));
    list.syncVisibleRows();
    sectionLogic->resubscribeDatas();
    // More than 5 makes sure that row 3, pushed below, and its neighbour 4 are both subscribed.
    ASSERT_GT(sectionLogic->subscribeDatas.size(), 5);
    m_scheduler.advance(2000);
    QCoreApplication::processEvents(); // the paints of the loading
    QZTableGridContentView *content = list.tableGrid()->contentView();
    QZPaintRecorder recorder;
    content->installEventFilter(&recorder);

    const qint64 column = sectionLogic->columnIndexOf("lastPrice");
    const QZMarketListBlinkModel &pushed = sectionLogic->dataArrM.at(3);
    // One more than the current price, so the row is bound to change whatever the sandbox sent.
    postStatistics(pushed.securityCode(), QString::number(pushed.lastPrice.toDouble() + 1.0, 'f', 3));
    // Painted before the push returns, and only the row's band.
    ASSERT_EQ(recorder.regions.size(), 1);
    // The row's rectangle is in content coordinates: it is widened to whole pixels, moved by the
    // scroll offset, and below cut to the visible part.
    const QRect band = content->rectOfRow(3).toAlignedRect().translated(-list.tableGrid()->contentOffset().toPoint());
    EXPECT_EQ(recorder.regions[0].boundingRect(), band.intersected(content->rect()));
    EXPECT_TRUE(sectionLogic->blinkBgColor(column, 3).isValid());
    EXPECT_FALSE(sectionLogic->blinkBgColor(column, 4).isValid());
    content->removeEventFilter(&recorder);
}

// The row menu acts on the security of the row right-clicked, also when the
// rows move while it shows.
TEST_F(QZHKIndexListPushTest, TheRowMenuActsOnTheRightClickedRowsSecurity)
{
    auto *sectionLogic = new SectionLogic(nullptr, &subscriptions);
    sectionLogic->setSockets(quotes.manager());
    const std::unique_ptr<QZHKSectionList> shown = shownIndexList(sectionLogic);
    QZHKSectionList &list = *shown;
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([sectionLogic] {
        return sectionLogic->dataArrM.size() > 6 &&
               qz::Request::pendingCount(sectionLogic->lifetime().owner()) == 0;
    }));
    QString warned;
    QZMainWindowHook::setStockWarningHandler(
        [&warned](const QZStockItem &stock) { warned = stock.securityCode(); });
    QZTableGrid *grid = list.tableGrid();
    // The rectangle is in the grid's coordinates but the click goes to the content view, so the
    // point is mapped first.
    const QPoint at = grid->contentView()->mapFrom(grid, grid->rectOfRow(5).center().toPoint());
    QTest::mouseClick(grid->contentView(), Qt::RightButton, Qt::NoModifier, at);
    auto *menu = list.findChild<QMenu *>(QStringLiteral("hkSectionRowMenu"));
    ASSERT_NE(menu, nullptr);
    QAction *warning = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("股票预警"))
            warning = action;
    ASSERT_NE(warning, nullptr);
    // Read before the reversal, which puts another stock at row 5: with 80 rows it would be the
    // one from row 74. A menu that kept just the row number would warn about that one.
    const QString code = sectionLogic->dataArrM.at(5).securityCode();
    std::reverse(sectionLogic->dataArrM.begin(), sectionLogic->dataArrM.end());
    warning->trigger();
    menu->close();
    // The handler writes to a local string, so it is taken out before the test returns.
    QZMainWindowHook::setStockWarningHandler({});
    EXPECT_EQ(warned, code);
}

} // namespace
