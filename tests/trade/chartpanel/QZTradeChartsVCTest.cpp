// The chart panel's wiring: its load, the two chart controllers, the
// reports to the card, the search box, the style pop-up and its menu.

#include "trade/chartpanel/QZTradeChartsVC.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineTimeChartFactory.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "trade/cards/QZPanelClipboard.h"
#include "trade/chartpanel/DealChartsDelegate.h"
#include "trade/chartpanel/QZChartsStyleVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives one chart panel through its handlers, posted notifications and mouse clicks, then reads
// the outcome from the panel's accessors, the models of its two charts and the reports sent to the
// card. The recorder takes the card's place as delegate and keeps the reports in order, so a test
// that counts them clears the list first. The Esc stack and the panel clipboard are shared by the
// whole process, which is why the fixture empties both around each test.
struct ChartsReport
{
    qint64 style;
    QString code;
};

class ChartsCardRecorder : public DealChartsDelegate
{
public:
    void tradeChartsViewDidSelectType(QZTradeChartsVC *, qint64 style, const QZStockItem &stock) override
    {
        reports.append({style, stock.securityCode()});
    }
    QList<ChartsReport> reports;
};

// The name goes through fromUtf8 because it may be Chinese; the code is plain Latin text.
QZStockItem chartsTestStock(const char *code, const char *name = "")
{
    return QZStockItem::itemWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QStringLiteral("10000"));
}

QZSearchStockData chartsTestRow(const char *code, const char *cnName, const char *enName = "")
{
    QZSearchStockData row;
    row.setCode(QString::fromLatin1(code));
    row.setCnName(QString::fromUtf8(cnName));
    row.setEnName(QString::fromLatin1(enName));
    row.setDataType(QStringLiteral("10000"));
    return row;
}

// Matches entries by object identity, so a window pushed twice counts as 2 and one whose entry was
// taken off as 0.
int chartsStackEntriesOf(QObject *window)
{
    int n = 0;
    for (const qz::QZStackEntry &e : QZStackArea::shareStackManager()->stackArray())
        n += e.object == window ? 1 : 0;
    return n;
}

class QZTradeChartsVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZStackArea::shareStackManager()->setStackArray({});
        qz::QZPanelClipboard::pasteboard()->clearContents();
    }
    // The panel is destroyed before the stack and the clipboard are emptied, so nothing it does on
    // its way out can reach the next test.
    void TearDown() override
    {
        m_panel.reset();
        QZStackArea::shareStackManager()->setStackArray({});
        qz::QZPanelClipboard::pasteboard()->clearContents();
    }

    // A panel as the factory makes it, shown at 400 × 300.
    QZTradeChartsVC *makePanel(const QZStockItem &stock, qint64 style, bool withDelegate = true)
    {
        m_panel.reset(QZTradeChartsVC::initWithTradeChartsStockItem(stock, style));
        // Set before the panel is shown: a panel that loads without this flag keeps its close
        // button hidden, as the default-stock test checks.
        m_panel->setIsShowDelBtn(true);
        // Attached before the panel appears, so reports made while it loads can already land in
        // the recorder.
        if (withDelegate)
            m_panel->setDelegate(&m_card);
        m_panel->resize(400, 300);
        m_panel->show();
        m_panel->lifetime().appear();
        // The fixture keeps ownership; the pointer is valid until TearDown or the next makePanel
        // call.
        return m_panel.get();
    }

    // Stands before m_panel so that it is destroyed after it, since the panel is given this
    // object's address as its delegate.
    ChartsCardRecorder m_card;
    std::unique_ptr<QZTradeChartsVC> m_panel;
};

TEST_F(QZTradeChartsVCTest, BeforeItsViewLoadsThePanelOnlyStoresAndReportsNothing)
{
    // Neither shown nor made to appear, so the stock set below replaces the constructor's one
    // while no chart exists yet to receive it.
    std::unique_ptr<QZTradeChartsVC> panel(
        QZTradeChartsVC::initWithTradeChartsStockItem(chartsTestStock("00005.HK", "汇丰控股"), 1));
    panel->setDelegate(&m_card);
    panel->setStockItem(chartsTestStock("00001.HK", "长和"));
    EXPECT_FALSE(panel->isViewLoaded());
    EXPECT_EQ(panel->fsView(), nullptr);
    EXPECT_TRUE(m_card.reports.isEmpty());
    EXPECT_EQ(panel->selectIndex(), 1);
    EXPECT_EQ(panel->stockItem().securityCode(), "00001.HK");
    // A nil stock is only stored.
    panel->setStockItem(std::optional<QZStockItem>());
    EXPECT_FALSE(panel->hasStockItem());
    // With neither a view nor a stock, a refresh must return quietly and report nothing.
    panel->refreshChartsData();
    EXPECT_TRUE(m_card.reports.isEmpty());
}

TEST_F(QZTradeChartsVCTest, APanelWithoutAStockShowsTheDefaultOne)
{
    m_panel.reset(QZTradeChartsVC::initWithTradeChartsStockItem(chartsTestStock("x"), 0));
    // The factory takes a stock, so the missing one is set afterwards, before the load that puts
    // the default in its place.
    m_panel->setStockItem(std::optional<QZStockItem>());
    m_panel->resize(400, 300);
    m_panel->loadViewIfNeeded();
    EXPECT_EQ(m_panel->stockItem().securityCode(), "00700.HK");
    EXPECT_EQ(m_panel->stockItem().dataType(), "10000");
    EXPECT_EQ(m_panel->searchView()->searchFiled()->text(), "00700");
    EXPECT_EQ(m_panel->stockName()->text(), QString::fromUtf8("腾讯控股"));
    EXPECT_FALSE(m_panel->delBtn()->isVisibleTo(m_panel.get())); // not asked for before the load
    // The chart lies under the 30-pt strip.
    EXPECT_EQ(m_panel->fsView()->geometry(), QRect(0, 30, 400, 270));
}

TEST_F(QZTradeChartsVCTest, TheStyleSwapsTheTwoControllersWithoutRebuildingThem)
{
    QZTradeChartsVC *panel = makePanel(chartsTestStock("00005.HK", "汇丰控股"), 1);
    KLineTimeChartFactory *fs = panel->fsView();
    KLineTimeChartFactory *day = panel->dayView();
    ASSERT_TRUE(fs && day);
    // The chart type is not the style number: the time-share chart has type 0 for style 0, the day
    // K-line type 2 for style 1.
    EXPECT_EQ(fs->model().chartType(), 0);
    EXPECT_EQ(day->model().chartType(), 2);
    EXPECT_TRUE(fs->model().isNeedVol() && day->model().isNeedVol());
    EXPECT_FALSE(fs->model().isMarketKline() || day->model().isMarketKline());
    // Style 1 shows the day K-line; only the shown one runs.
    EXPECT_TRUE(day->isVisibleTo(panel));
    EXPECT_FALSE(fs->isVisibleTo(panel));
    // Visibility and lifetime are checked apart, because a chart can be hidden and still count as
    // shown, and it would then go on running behind the other one.
    EXPECT_TRUE(day->lifetime().isShown());
    EXPECT_FALSE(fs->lifetime().isShown());

    // A QPointer turns null when its object is destroyed. That catches a rebuild which the address
    // comparisons below could miss if the new chart landed at the old address.
    const QPointer<KLineTimeChartFactory> fsAlive(fs), dayAlive(day);
    panel->InitializeStyleTypeKline(0);
    EXPECT_EQ(panel->fsView(), fs);
    EXPECT_EQ(panel->dayView(), day);
    EXPECT_TRUE(fsAlive && dayAlive);
    EXPECT_TRUE(fs->isVisibleTo(panel));
    EXPECT_FALSE(day->isVisibleTo(panel));
    EXPECT_TRUE(fs->lifetime().isShown());
    EXPECT_FALSE(day->lifetime().isShown());
    EXPECT_EQ(fs->model().stockItem().securityCode(), "00005.HK");
    ASSERT_FALSE(m_card.reports.isEmpty());
    // Looks at the last report because the recorder was not cleared and may hold earlier ones from
    // the load.
    EXPECT_EQ(m_card.reports.last().style, 0);
    EXPECT_EQ(m_card.reports.last().code, "00005.HK");

    // An unknown style changes no view but is stored and reported.
    panel->InitializeStyleTypeKline(5);
    EXPECT_TRUE(fs->isVisibleTo(panel));
    EXPECT_EQ(m_card.reports.last().style, 5);

    // Leaving the screen stops the shown chart; coming back starts it again.
    panel->InitializeStyleTypeKline(1);
    panel->lifetime().disappear();
    EXPECT_FALSE(day->lifetime().isShown());
    // Returning restarts the day chart, the style chosen before leaving; the time-share chart,
    // shown a moment earlier, must stay stopped.
    panel->lifetime().appear();
    EXPECT_TRUE(day->lifetime().isShown());
    EXPECT_FALSE(fs->lifetime().isShown());
}

TEST_F(QZTradeChartsVCTest, AStockFeedsOnlyTheShownChartAndReachesTheCard)
{
    QZTradeChartsVC *panel = makePanel(chartsTestStock("00005.HK", "汇丰控股"), 1);
    // Drops what was reported while the panel loaded, so that the single report expected below
    // comes from the change of stock.
    m_card.reports.clear();
    panel->setStockItem(chartsTestStock("600000.SH", "浦发银行"));
    EXPECT_EQ(panel->dayView()->model().stockItem().securityCode(), "600000.SH");
    // The hidden chart still holds 00005.HK: a new stock is handed to it at the next style change,
    // not at once.
    EXPECT_EQ(panel->fsView()->model().stockItem().securityCode(), "00005.HK");
    EXPECT_EQ(panel->searchView()->searchFiled()->text(), "600000");
    EXPECT_EQ(panel->stockName()->text(), QString::fromUtf8("浦发银行"));
    ASSERT_EQ(m_card.reports.size(), 1);
    EXPECT_EQ(m_card.reports[0].style, 1);
    EXPECT_EQ(m_card.reports[0].code, "600000.SH");
    // The time-share chart catches up when it is shown.
    panel->InitializeStyleTypeKline(0);
    EXPECT_EQ(panel->fsView()->model().stockItem().securityCode(), "600000.SH");

    // A US code shows as it is.
    panel->setStockItem(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    EXPECT_EQ(panel->searchView()->searchFiled()->text(), "AAPL");
}

TEST_F(QZTradeChartsVCTest, TheLevel2SwitchReappliesTheStockOnlyWhenItCanBeRead)
{
    QZTradeChartsVC *panel = makePanel(chartsTestStock("00005.HK", "汇丰控股"), 0);
    m_card.reports.clear();
    // The post with false must leave the panel alone. The one with true applies the current stock
    // again, and the card hears of it as of any other stock, hence exactly one report.
    QZNotificationCenter::defaultCenter()->post("KQZNotificaitonLev2Switch", QVariant(), {{"canReadLv2", false}});
    EXPECT_TRUE(m_card.reports.isEmpty());
    QZNotificationCenter::defaultCenter()->post("KQZNotificaitonLev2Switch", QVariant(), {{"canReadLv2", true}});
    ASSERT_EQ(m_card.reports.size(), 1);
    // The shown chart's model is marked as changed although the stock is the same one.
    EXPECT_TRUE(panel->fsView()->model().changeKlineType());
    // Off screen the panel hears nothing.
    panel->lifetime().disappear();
    QZNotificationCenter::defaultCenter()->post("KQZNotificaitonLev2Switch", QVariant(), {{"canReadLv2", true}});
    // A panel still listening after disappear would bring the count to 2.
    EXPECT_EQ(m_card.reports.size(), 1);
}

TEST_F(QZTradeChartsVCTest, DownDownReturnPicksTheThirdRowAndEmptyChineseNamesFallBack)
{
    QZTradeChartsVC *panel = makePanel(chartsTestStock("00005.HK", "汇丰控股"), 0);
    QList<QZStockItem> chosen;
    // Runs once for each choice, by Return or by click, so the size of the list counts the
    // choices.
    panel->setChartsVCBlock([&chosen](const QZStockItem &s) { chosen.append(s); });
    const QList<QZSearchStockData> rows{chartsTestRow("00001.HK", "长和"), chartsTestRow("00002.HK", "中电控股"),
                                        chartsTestRow("00003.HK", "", "Hk China Gas")};
    SearchView *box = panel->searchView();
    // The search box's delegate methods are called directly in place of typing and key presses.
    // Handing in rows opens the pop-up with row 0 selected.
    panel->searchViewPopUpWindow(box, rows);
    ASSERT_NE(panel->popWindow(), nullptr);
    EXPECT_EQ(panel->searchVC()->selectRow(), 0);
    panel->searchViewMoveDownItem(box);
    panel->searchViewMoveDownItem(box);
    panel->searchViewMoveDownItem(box); // the last row: nothing
    EXPECT_EQ(panel->searchVC()->selectRow(), 2);
    panel->searchViewEnterItem(box);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].securityCode(), "00003.HK");
    EXPECT_EQ(chosen[0].name(), "HK CHINA GAS");
    // One choice must reach the panel's stock, its name label, the search box and the card
    // together; the box shows the code without .HK.
    EXPECT_EQ(panel->stockItem().securityCode(), "00003.HK");
    EXPECT_EQ(panel->stockName()->text(), "HK CHINA GAS");
    EXPECT_EQ(box->searchFiled()->text(), "00003");
    EXPECT_EQ(m_card.reports.last().code, "00003.HK");

    // Return without moving chooses the first row; Up on it does nothing.
    panel->searchViewPopUpWindow(box, rows);
    // The rows were handed in again, which put the selection back to 0, so the 00003.HK reached in
    // the search before no longer counts.
    panel->searchViewMoveUpItem(box);
    EXPECT_EQ(panel->searchVC()->selectRow(), 0);
    panel->searchViewEnterItem(box);
    EXPECT_EQ(chosen.last().securityCode(), "00001.HK");

    // A click on a row chooses it.
    panel->searchVcDidSelectedItem(panel->searchVC(), rows[1]);
    EXPECT_EQ(chosen.last().securityCode(), "00002.HK");

    // No rows after some (typed on past every match): the pop-up closes and
    // Return chooses nothing, not a row of the search before.
    panel->searchViewPopUpWindow(box, rows);
    // Moves to row 1 first, so that there is a reached row which the empty list has to make the
    // panel forget.
    panel->searchViewMoveDownItem(box);
    panel->searchViewPopUpWindow(box, {});
    // Closed but still held by the panel; the pointer becomes null only with the box's own close
    // further down.
    EXPECT_FALSE(panel->popWindow()->isOpen());
    panel->searchViewEnterItem(box);
    // Still the three choices made so far: 00003.HK, 00001.HK and 00002.HK.
    EXPECT_EQ(chosen.size(), 3);
    // The box's own close drops the pop-up; the next search makes a new one.
    panel->searchViewPopDownWindow(box);
    EXPECT_EQ(panel->popWindow(), nullptr);
}

TEST_F(QZTradeChartsVCTest, TheStylePopUpPushesOneEscEntryAndLeavesNoneWhenClosed)
{
    QZTradeChartsVC *panel = makePanel(chartsTestStock("00005.HK", "汇丰控股"), 1);
    panel->changeStyleAction(panel->setStyleBtn());
    QZPopWindow *pop = panel->stylePopWindow();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isOpen());
    // A second press while the pop-up is open must reuse the window and push no second entry; with
    // two, one would stay on the stack after the window closed.
    panel->changeStyleAction(panel->setStyleBtn());
    EXPECT_EQ(panel->stylePopWindow(), pop);
    EXPECT_EQ(chartsStackEntriesOf(pop), 1);
    // The picker shows the current style, lit.
    QZChartsStyleVC *picker = panel->chartsStyleVC();
    EXPECT_EQ(pop->contentView(), picker);
    EXPECT_TRUE(picker->dayBtn()->isLit());
    EXPECT_FALSE(picker->fsBtn()->isLit());
    // A choice switches the chart at once; the pop-up stays open.
    QTest::mouseClick(picker->fsBtn(), Qt::LeftButton);
    EXPECT_TRUE(picker->fsBtn()->isLit());
    EXPECT_EQ(panel->selectIndex(), 0);
    EXPECT_TRUE(panel->fsView()->isVisibleTo(panel));
    EXPECT_TRUE(pop->isOpen());
    // Closed by a click elsewhere: the entry goes with it.
    pop->popDownWindow();
    EXPECT_EQ(chartsStackEntriesOf(pop), 0);
    // Esc pops first, then closes the window: nothing more is popped.
    panel->changeStyleAction(panel->setStyleBtn());
    // The pointer dates from the first opening, so this also shows that the closed pop-up is
    // opened again and not replaced.
    EXPECT_EQ(chartsStackEntriesOf(pop), 1);
    // Plays the Esc key by hand: the entry is off the stack before the window closes. The close
    // therefore has to cope with its entry being gone and must not take off whatever lies on top
    // instead.
    const std::optional<qz::QZStackEntry> esc = QZStackArea::shareStackManager()->pop();
    ASSERT_TRUE(esc && esc->isWindow());
    // The cast relies on the isWindow check above.
    static_cast<QWidget *>(esc->object.data())->close();
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(chartsStackEntriesOf(pop), 0);
}

TEST_F(QZTradeChartsVCTest, ThePickerLightsTheStyleItIsGivenAndReportsClicks)
{
    struct StyleRecorder : QZChartStyleDelegate
    {
        void ChartStyleSelectType(qint64 style) override { styles.append(style); }
        QList<qint64> styles;
    } recorder;
    QZChartsStyleVC picker;
    picker.setDelegate(&recorder);
    // Each case is the index, then whether the time-share and the day button are lit. 5 and -1
    // light neither, yet the picker keeps them as its index.
    const std::pair<qint64, std::pair<bool, bool>> cases[] = {
        {0, {true, false}}, {1, {false, true}}, {5, {false, false}}, {-1, {false, false}},
    };
    for (const auto &[index, lit] : cases) {
        picker.setSelectIndex(index);
        EXPECT_EQ(picker.selectIndex(), index);
        EXPECT_EQ(picker.fsBtn()->isLit(), lit.first) << index;
        EXPECT_EQ(picker.dayBtn()->isLit(), lit.second) << index;
    }
    // Makes the day button the lit one, so the first click lands on the current style and must
    // still be reported. The recorder ends with just 1 and 0, which shows that setSelectIndex
    // itself reports nothing.
    picker.setSelectIndex(1);
    picker.show();
    QTest::mouseClick(picker.dayBtn(), Qt::LeftButton);
    QTest::mouseClick(picker.fsBtn(), Qt::LeftButton);
    EXPECT_EQ(recorder.styles, (QList<qint64>{1, 0}));
}

TEST_F(QZTradeChartsVCTest, TheStripMenuPastesOnlyAfterAChartWasCopied)
{
    QZTradeChartsVC *panel = makePanel(chartsTestStock("00005.HK", "汇丰控股"), 1);
    // Fetches the menu anew for each check, so the state is read after the clipboard has changed.
    // The second action is the paste one.
    const auto pasteEnabled = [panel] { return panel->minutesKMenu()->actions().value(1)->isEnabled(); };
    EXPECT_FALSE(pasteEnabled());
    // The name of another kind of panel on the clipboard must not enable pasting here.
    qz::QZPanelClipboard::pasteboard()->setString("QZQuoteVC");
    EXPECT_FALSE(pasteEnabled());
    qz::QZPanelClipboard::pasteboard()->setString("QZTradeChartsVC");
    EXPECT_TRUE(pasteEnabled());
    QMenu *menu = panel->minutesKMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("复制"));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_EQ(menu->actions()[1]->text(), QString::fromUtf8("粘贴"));

    // 复制 posts the panel's size plus its margin, centred two levels up.
    QWidget card;
    // Gives the panel two levels of parents, frame and card; the copy is centred in the outer one,
    // which is 1000 × 700.
    QWidget frame(&card);
    card.resize(1000, 700);
    panel->setParent(&frame);
    panel->resize(400, 300);
    QVariantMap posted;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, "DealClipboardName", QVariant(),
                                                       [&posted](const QZNotification &n) { posted = n.userInfo; });
    menu->actions()[0]->trigger();
    EXPECT_EQ(posted.value("tag").toInt(), 0);
    const QVariantList control = posted.value("control").toList();
    EXPECT_EQ(control.value(0), QVariant("QZTradeChartsVC"));
    // Left, top, width and height: the size is 400 + 4 by 300 + 4, the left edge (1000 - 404) / 2
    // = 198 + 100 = 298, and the top (700 - 304) / 2 = 198.
    EXPECT_EQ(control.value(1).toList(), (QVariantList{298, 198, 404, 304}));
    EXPECT_EQ(control.value(2).toMap().value("code"), QVariant("00005.HK"));
    EXPECT_EQ(control.value(3).toLongLong(), 0);
    EXPECT_EQ(control.value(4).toLongLong(), 1);
    // Takes the panel out of the frame before the two local widgets are destroyed. Otherwise the
    // frame would delete its child, and m_panel, which owns the panel, would delete it again.
    panel->setParent(nullptr);
}

TEST_F(QZTradeChartsVCTest, TheCloseButtonAsksTheCardByIdentifier)
{
    QZTradeChartsVC *panel = makePanel(chartsTestStock("00005.HK", "汇丰控股"), 0);
    panel->setIdentifier("3");
    EXPECT_TRUE(panel->delBtn()->isVisibleTo(panel));
    QVariant asked;
    QObject observer;
    // The identifier arrives as the notification's object, not in its user info, so the observer
    // reads n.object.
    QZNotificationCenter::defaultCenter()->addObserver(&observer, "tradeRemoveSubViewNotification", QVariant(),
                                                       [&asked](const QZNotification &n) { asked = n.object; });
    QTest::mouseClick(panel->delBtn(), Qt::LeftButton);
    EXPECT_EQ(asked, QVariant("3"));
}

} // namespace
