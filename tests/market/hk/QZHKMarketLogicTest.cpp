/*
 * Checks how the Hong Kong market page steers its children: which child a tab shows, what it asks
 * of that child and which view states are recorded. The hot, AH and section children are
 * subclasses that write calls to one shared log, while the board child is a real logic whose
 * requests are looked up in the sandbox. Tab choices, history jumps, drop-down picks and the index
 * menu all change the same current tab, titles and stored codes, so the order of steps within a
 * test matters. The log and the other records are emptied between steps, which leaves just the
 * calls of the latest one to compare.
 */
#include "tests/market/hk/QZSubHKStockTestFixture.h"

#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/hk/QZAHMarketLogic.h"
#include "market/hk/QZHKMarketLogic.h"
#include "market/hk/QZHKSectionListLogic.h"

namespace {

// Children that write down what the page asks of them.
class LoggingHot : public QZHotMarketContainerLogic
{
public:
    explicit LoggingHot(QStringList *log) : QZHotMarketContainerLogic(0), m_log(log) {}
    void threeSecondsRefresh() override { m_log->append("hot threeSecondsRefresh"); }

private:
    // Not owned. The fixture's one log serves all children, so the order of calls across them can
    // be checked; it has to outlive them.
    QStringList *m_log;
};

// These overrides replace the base methods without calling them, so the calls are noted but send
// nothing.
class LoggingAH : public QZAHMarketLogic
{
public:
    explicit LoggingAH(QStringList *log) : m_log(log) {}
    void requestAHList() override { m_log->append("ah requestAHList"); }
    void refreshAHList() override { m_log->append("ah refreshAHList"); }
    void reqRefshStockDetail() override { m_log->append("ah reqRefshStockDetail"); }
    void refreshStockWarningSign() override { m_log->append("ah refreshStockWarningSign"); }

private:
    QStringList *m_log;
};

// The two code setters log and then call the base, because the stored code is read back later. The
// other overrides only log, so no rows arrive.
class LoggingSection : public QZHKSectionListLogic
{
public:
    explicit LoggingSection(QStringList *log) : m_log(log) {}
    void setIndustryStockCode(const QString &code) override
    {
        m_log->append("section industryStockCode " + code);
        QZHKSectionListLogic::setIndustryStockCode(code);
    }
    void setConceptStockCode(const QString &code) override
    {
        m_log->append("section conceptStockCode " + code);
        QZHKSectionListLogic::setConceptStockCode(code);
    }
    void requestAllTypesList() override { m_log->append("section requestAllTypesList"); }
    void requestIndexListData() override { m_log->append("section requestIndexListData"); }
    void changeIndexListType(qint64 type) override { m_log->append(QStringLiteral("section changeIndexListType %1").arg(type)); }
    void setListType(qint64 type) override { m_log->append(QStringLiteral("section setListType %1").arg(type)); }
    void refreshIndustryData() override { m_log->append("section refreshIndustryData"); }
    void refreshConceptData() override { m_log->append("section refreshConceptData"); }
    void requestIndustryAllOfData() override { m_log->append("section requestIndustryAllOfData"); }
    void requestConceptAllOfData() override { m_log->append("section requestConceptAllOfData"); }
    void refreshStockWarningSign() override { m_log->append("section refreshStockWarningSign"); }
    void reqRefshStockDetail() override { m_log->append("section reqRefshStockDetail"); }
    // The flag is written as a number, so true ends the entry with 1.
    void refreshStocksDetailList(bool all) override { m_log->append(QStringLiteral("section refreshStocksDetailList %1").arg(all)); }
    void refreshBlockDetailList() override { m_log->append("section refreshBlockDetailList"); }
    void reloadDataSortedBy(const QString &key, qint64 direction, qint64 type) override
    {
        m_log->append(QStringLiteral("section sort %1 %2 %3").arg(key).arg(direction).arg(type));
    }

private:
    QStringList *m_log;
};

class QZHKMarketLogicTest : public QZSubHKStockTestFixture
{
protected:
    void SetUp() override
    {
        QZSubHKStockTestFixture::SetUp();
        // The page gets factories and makes its children itself, so the services have to be set
        // before load().
        QZHKMarketLogic::Services s;
        s.makeHot = [this] { return new LoggingHot(&log); };
        s.makeAH = [this] { return new LoggingAH(&log); };
        s.makeSection = [this] { return new LoggingSection(&log); };
        // No screen drives the board here, so its sockets, its appearing and its visible rows are
        // set by hand before the page gets it. settleOn then points the fixture at this board.
        s.makeBoard = [this] {
            auto *board = new QZSubHKStockLogic;
            board->setSockets(quotes.manager());
            board->lifetime().appear();
            board->setVisibleRowRange(0, 40);
            settleOn = board;
            return board;
        };
        s.supportAStock = [this] { return aStock; };
        s.pushPreView = [this](const QVariantMap &r) { records.append(r); };
        s.blockList = [this](const QString &key) { return blocks.value(key).toList(); };
        page = std::make_unique<QZHKMarketLogic>();
        page->setServices(s);
        QObject::connect(page.get(), &QZHKMarketLogic::contentShown,
                         [this](QZHKMarketLogic::Child c, bool up) { shown.append({c, up}); });
        page->load();
    }
    void TearDown() override
    {
        // The page goes first, since its children still use the log and the sandbox connection of
        // the fixture.
        page.reset();
        QZSubHKStockTestFixture::TearDown();
    }
    // Empties the broker's records too, so later request counts start from zero.
    void clear()
    {
        log.clear();
        records.clear();
        shown.clear();
        sandbox.broker.clearRecords();
    }
    // The view state as the page records it: the tab number goes in as text, and the third menu
    // stays an empty map unless a block was chosen.
    static QVariantMap state(qint64 second, const QVariantMap &third = {})
    {
        return {{"module", "market"}, {"firstMenu", "1"}, {"secondMenu", QString::number(second)},
                {"thirdMenuDic", third}};
    }

    QStringList log;
    QList<QVariantMap> records;
    QList<std::pair<QZHKMarketLogic::Child, bool>> shown;
    bool aStock = true;
    QVariantMap blocks;
    std::unique_ptr<QZHKMarketLogic> page;
};

using HKChild = QZHKMarketLogic::Child;

TEST_F(QZHKMarketLogicTest, BoardTabsKeepTheBoardViewAndRequestTheirBoard)
{
    page->selectSeg(2);
    ASSERT_TRUE(settle());
    // Nothing was cleared since SetUp, so the single entry also says that load() itself showed no
    // child.
    EXPECT_EQ(shown, (QList<std::pair<HKChild, bool>>{{HKChild::Board, true}}));
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 1);
    EXPECT_EQ(records, QList<QVariantMap>{state(2)});
    QZSubHKStockLogic *board = page->hkStockVc();
    EXPECT_FALSE(board->dataArrM.isEmpty());

    clear();
    page->selectSeg(4);
    // Read before the wait: the switch resets the paging and empties the rows within the call,
    // ahead of any reply.
    EXPECT_EQ(board->pbOffset, "0");
    EXPECT_EQ(board->pbLimit, "100");
    EXPECT_TRUE(board->etfDataArrM.isEmpty());
    EXPECT_EQ(board->stockListType, 9);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown.isEmpty()); // the board view stays
    const QList<QZSubHKStockAsked> etf = asked(SandboxHKBoards::kEtfRequest);
    ASSERT_EQ(etf.size(), 1);
    EXPECT_EQ(etf[0].offset, "0");
    EXPECT_EQ(etf[0].limit, "100");
    EXPECT_EQ(records, QList<QVariantMap>{state(4)});

    clear();
    page->selectSeg(7);
    EXPECT_EQ(shown, (QList<std::pair<HKChild, bool>>{{HKChild::Section, true}}));
    // Coming from another tab, the request is logged before the kind. A pick in the index menu
    // while the tab is shown gives the opposite order.
    EXPECT_EQ(log, (QStringList{"section requestIndexListData", "section changeIndexListType 0"}));
    EXPECT_EQ(page->sectionListVc()->stockListType, 12);
    EXPECT_EQ(records, QList<QVariantMap>{state(7)});

    // Selecting the tab shown changes nothing.
    clear();
    page->marketTabViewDidSelectIndex(7);
    page->selectSeg(7);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(records.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(QZHKMarketLogicTest, WhichTabsRecordAViewState)
{
    // The cases run on one page in this order, and a child is reported only when it changes: tab 9
    // gives None because tab 8 has already brought up the section list, and tab 1 gives None
    // because tab 5 has brought up the board.
    const struct
    {
        qint64 tab;
        bool records;
        HKChild child;
    } cases[] = {{8, false, HKChild::Section}, {9, false, HKChild::None}, {6, false, HKChild::AH},
                 {0, true, HKChild::Hot},      {5, true, HKChild::Board}, {1, true, HKChild::None},
                 {7, true, HKChild::Section}};
    for (const auto &c : cases) {
        clear();
        page->selectSeg(c.tab);
        EXPECT_EQ(records.size(), c.records ? 1 : 0) << c.tab;
        if (c.child != HKChild::None) {
            ASSERT_EQ(shown.size(), 1) << c.tab;
            EXPECT_EQ(shown[0].first, c.child) << c.tab;
        } else {
            EXPECT_TRUE(shown.isEmpty()) << c.tab;
        }
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(page->marketAHVc()->stockListType, 11);
}

TEST_F(QZHKMarketLogicTest, TabEightRunsTheCodeSetterAndLoadsTheBlocks)
{
    // Stored before the log is emptied, so the entries below come from the selection alone: it
    // sets the same code once more and then refreshes the blocks.
    page->sectionListVc()->setIndustryStockCode("HKI001.HK");
    clear();
    page->selectSeg(8);
    EXPECT_EQ(log, (QStringList{"section industryStockCode HKI001.HK", "section refreshIndustryData"}));
    EXPECT_EQ(page->sectionListVc()->stockListType, 13);
}

TEST_F(QZHKMarketLogicTest, HistoryJumps)
{
    // Neither 12 nor -3 is a tab, and both jumps fall back to tab 0. Tab 3 is selected first, so a
    // jump that did nothing would be noticed.
    for (qint64 s : {12, -3}) {
        page->selectSeg(3);
        ASSERT_TRUE(settle());
        page->jumpSecondMenu(s, "-1", "-1", "-1", true);
        EXPECT_EQ(page->curentIndex(), 0) << s;
    }

    // Concept with a code: the tab loads it, takes its name and records it.
    clear();
    page->jumpSecondMenu(9, "HKC001.HK", "互联网", "-1", true);
    EXPECT_EQ(page->curentIndex(), 9);
    EXPECT_EQ(page->tabBar().title(9), "互联网");
    // Drop-down 1 belongs to tab 9, and drop-down 0 to tab 8.
    EXPECT_EQ(page->showViewSelCode(1), "HKC001.HK");
    EXPECT_EQ(records.last(), state(9, {{"menuCode", "HKC001.HK"}, {"menuName", "互联网"}, {"menuType", "-1"}}));
    // The same code again does nothing.
    clear();
    page->jumpSecondMenu(9, "HKC001.HK", "互联网", "-1", true);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(records.isEmpty());
    // "-1" only selects; a "resetList" jump with no code shows every block.
    page->jumpSecondMenu(8, "-1", "-1", "-1", true);
    EXPECT_EQ(page->curentIndex(), 8);
    page->jumpSecondMenu(8, "HKI001.HK", "金融业", "specifiedSection", true);
    EXPECT_EQ(page->tabBar().title(8), "金融业");
    records.clear();
    page->jumpSecondMenu(8, "", "", "resetList", true);
    EXPECT_EQ(page->tabBar().title(8), "行业");
    EXPECT_EQ(page->sectionListVc()->industryStockCode(), "");
    ASSERT_EQ(records.size(), 1);
    // An empty code is recorded as "-1", the same value that makes a jump only select the tab.
    EXPECT_EQ(records.last().value("thirdMenuDic").toMap().value("menuCode"), "-1");

    clear();
    page->jumpSecondMenu(7, "HSCEI.HK", "x", "specifiedSection", true);
    EXPECT_EQ(page->curentIndex(), 7);
    // The title follows from the code HSCEI.HK and not from the name passed in, "x"; the code also
    // gives the menu tag 2.
    EXPECT_EQ(page->tabBar().title(7), "国企指数成分股");
    EXPECT_EQ(page->indexMenuTag(), 2);
    EXPECT_TRUE(page->sectionListVc()->forbidRequest);
    EXPECT_EQ(log.last(), "section setListType 2");
    // A bare index name matches no row: only the tab stays selected.
    clear();
    page->jumpSecondMenu(7, "HSI.HK", "恒生指数", "other", true);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(page->tabBar().title(7), "国企指数成分股");
}

TEST_F(QZHKMarketLogicTest, SortJumpsOnlyForBoardsAndBlocks)
{
    for (qint64 code : {0, 6, 7}) {
        page->reloadTableBySort(code, "highAndLowLimited", 1);
        EXPECT_TRUE(log.isEmpty()) << code;
    }
    ASSERT_TRUE(settle());
    // A sort jump that isn't taken leaves the tab alone too.
    EXPECT_EQ(page->curentIndex(), 0);
    page->reloadTableBySort(8, "highAndLowLimited", -1);
    // The type handed on is the tab's own number, 8, after the key and the direction.
    EXPECT_EQ(log, QStringList{"section sort highAndLowLimited -1 8"});
}

TEST_F(QZHKMarketLogicTest, FirstLoadRunsOnceAndAgainAfterTheQuoteInit)
{
    // The second call finds the first load already done and adds nothing to the log.
    page->QZHKRequest();
    page->QZHKRequest();
    const QStringList once{"hot threeSecondsRefresh", "section requestAllTypesList", "ah requestAHList"};
    EXPECT_EQ(log, once);
    EXPECT_TRUE(page->firstHKRequest());
    log.clear();
    // Makes the page run its first load anew, with the same three calls in the same order.
    page->hqInitSuccess();
    EXPECT_EQ(log, once);
}

TEST_F(QZHKMarketLogicTest, TickByTab)
{
    const struct
    {
        qint64 tab;
        QStringList calls;
    } cases[] = {
        {0, {"hot threeSecondsRefresh"}},
        {6, {"ah reqRefshStockDetail", "ah refreshStockWarningSign", "ah refreshAHList"}},
        {7, {"section refreshStockWarningSign", "section reqRefshStockDetail", "section refreshStocksDetailList 1"}},
        {9, {"section refreshStockWarningSign", "section reqRefshStockDetail", "section refreshBlockDetailList"}},
    };
    for (const auto &c : cases) {
        page->selectSeg(c.tab);
        // Selecting a tab logs calls of its own, so the log is emptied after it and holds just
        // those of the tick.
        log.clear();
        page->QZHKRefresh();
        EXPECT_EQ(log, c.calls) << c.tab;
    }
}

TEST_F(QZHKMarketLogicTest, DropDownOpensClosesAndChooses)
{
    QVariantList forty;
    for (int i = 0; i < 40; ++i)
        forty.append(QVariantMap{{"securityCode", QStringLiteral("HKI%1.HK").arg(i)}, {"industryName", "业"},
                                 {"dataType", "10006"}, {"cnSpellAbbr", "Y"}});
    // Drop-down 0 reads its items from this key through the blockList service.
    blocks.insert("HKIndustryBlockList", forty);
    EXPECT_EQ(page->showViewData(0).size(), 40);
    const QRectF button(612, 500, 20, 20);
    const QRectF frame = QZHKMarketLogic::showViewFrame(button, 40, 18, QRectF(0, 0, 1600, 1000));
    EXPECT_EQ(frame.size(), QSizeF(390, 456));
    // The left edge is 612 - 20 = 592 and the top 500 - 456 + 30 = 74, so the frame spans 74 to
    // 530 and overlaps the button. For the button at 1500 the same rule would end at 1480 + 390 =
    // 1870, past the 1600 edge, so there it starts at 1190.
    EXPECT_EQ(frame.topLeft(), QPointF(592, 500 - 456 + 30));
    // Near the right edge it opens leftwards; past the left edge it starts there.
    EXPECT_EQ(QZHKMarketLogic::showViewFrame(QRectF(1500, 500, 20, 20), 40, 18, QRectF(0, 0, 1600, 1000)).x(),
              1500 - 390 + 80);
    // -10 - 20 = -30 would lie outside the area, so x is held at 0.
    EXPECT_EQ(QZHKMarketLogic::showViewFrame(QRectF(-10, 500, 20, 20), 40, 18, QRectF(0, 0, 1600, 1000)).x(), 0);

    int popDowns = 0;
    QObject::connect(page.get(), &QZHKMarketLogic::popDownWindow, [&] { ++popDowns; });
    EXPECT_TRUE(page->toggleShowView(0));
    EXPECT_TRUE(page->isShowViewOpen(0));
    // The window closes as the fold button is pressed: the click only closes.
    page->popWindowWillClose(true);
    // The true passed above says the closing came from the fold button, so this toggle counts as
    // the same click and returns false. Without that note the list would open again at once.
    EXPECT_FALSE(page->toggleShowView(0));
    EXPECT_FALSE(page->isShowViewOpen(0));
    EXPECT_EQ(popDowns, 1);
    // Closed elsewhere: the next click opens again.
    EXPECT_TRUE(page->toggleShowView(0));
    page->popWindowWillClose(false);
    EXPECT_TRUE(page->toggleShowView(0));

    clear();
    page->showViewDidSelectItem("HKI3.HK", "业", "10006");
    EXPECT_EQ(page->curentIndex(), 8);
    EXPECT_FALSE(page->isShowViewOpen(0));
    EXPECT_EQ(page->showViewSelCode(0), "HKI3.HK");
    EXPECT_EQ(page->tabBar().title(8), "业");
    // The data type 10006 of the pick is not recorded: menuType reads "-1", as it does for the
    // jump to tab 9.
    EXPECT_EQ(records, QList<QVariantMap>{state(8, {{"menuCode", "HKI3.HK"}, {"menuName", "业"}, {"menuType", "-1"}})});
    // "全部" on the shown tab: every block from offset 0.
    clear();
    page->showViewDidSelectItem("", "", "10006");
    EXPECT_EQ(page->tabBar().title(8), "行业");
    // The first entry ends in a space because the code set is empty. It is emptied before the
    // request, which then covers every block.
    EXPECT_EQ(log, (QStringList{"section industryStockCode ", "section requestIndustryAllOfData"}));
    EXPECT_EQ(page->sectionListVc()->pbOffset, "0");
}

TEST_F(QZHKMarketLogicTest, IndexMenuAndEscBack)
{
    page->indexListClick(1, QZHKMarketLogic::indexMenuTitle(1));
    EXPECT_EQ(page->curentIndex(), 7);
    EXPECT_EQ(page->tabBar().title(7), "恒生指数成分股");
    EXPECT_EQ(page->indexMenuTag(), 1);
    log.clear();
    page->indexListClick(1, QZHKMarketLogic::indexMenuTitle(1));
    // Index 1 is already shown, so choosing it again asks for nothing.
    EXPECT_TRUE(log.isEmpty());
    page->indexListClick(0, QZHKMarketLogic::indexMenuTitle(0));
    EXPECT_EQ(log, (QStringList{"section changeIndexListType 0", "section requestIndexListData"}));

    // The section list names tab 7 after its index, a one-character name whole.
    page->sectionListVc()->hkMarketIndexListNameBlock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    // The list's own name for the tab is shorter than the menu's title for the same index: 恒生指数
    // adds just 恒生 in front of 成分股.
    EXPECT_EQ(page->tabBar().title(7), "恒生成分股");
    page->sectionListVc()->hkMarketIndexListNameBlock(QZStockItem::itemWithCode("X.HK", "恒", "10001"));
    EXPECT_EQ(page->tabBar().title(7), "恒成分股");

    page->jumpSecondMenu(9, "HKC001.HK", "互联网", "-1", true);
    log.clear();
    // Going back from a chosen block restores the tab's own title, empties the code and asks for
    // every block again. On tab 7 the same call leaves the section list alone.
    page->escBack(9);
    EXPECT_EQ(page->tabBar().title(9), "概念");
    EXPECT_EQ(log, (QStringList{"section conceptStockCode ", "section requestConceptAllOfData"}));
    log.clear();
    page->escBack(7);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(QZHKMarketLogicTest, AHTabHiddenWithoutAShares)
{
    EXPECT_FALSE(page->tabBar().isTabHidden(6));
    aStock = false;
    QZHKMarketLogic other;
    QZHKMarketLogic::Services s;
    // The other services stay unset, so load() has to manage without the factories for the
    // children.
    s.supportAStock = [] { return false; };
    other.setServices(s);
    other.load();
    EXPECT_TRUE(other.tabBar().isTabHidden(6));
    EXPECT_EQ(other.tabBar().tabX(7), 458);
}

} // namespace
