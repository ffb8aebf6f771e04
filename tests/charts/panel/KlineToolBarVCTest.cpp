// The chart tool bar's widgets on the offscreen platform: the adjustment and
// overlay menus with their checks, what reaches the delegate, the settings
// and zoom-out buttons, the legend labels, the chips of the time-share strip
// fed with lists, and the coordinates-reverse button.

#include "tests/charts/ChartTechModelsScope.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/panel/KlineToolBarDelegate.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Stands in for the chart panel and writes down what the tool bar reports. Adjustment, overlay,
// zoom and settings go into one list in the order they arrive, each as a short name with its type,
// so a test can compare the whole list and notice a report too many. Closed stocks are kept apart
// by their code.
struct ToolBarVCRecorder : KlineToolBarDelegate
{
    QList<qint64> types;
    std::vector<std::pair<QString, qint64>> calls;
    std::vector<QString> closed;

    // The overlay menu is filled from this list; it starts empty, and then no menu opens.
    QList<qint64> kLineMainTechTypesforToolBar(KlineToolBarVC *) override { return types; }
    void klineToolBarCloseSuperimposeStock(KlineToolBarVC *, const QZStockItem &stock) override
    {
        closed.push_back(stock.securityCode());
    }
    void klineToolBarChooseRevertRightType(KlineToolBarVC *, qint64 type) override
    {
        calls.emplace_back(QStringLiteral("fq"), type);
    }
    void klineToolBarChooseMainTechIdxType(KlineToolBarVC *, qint64 type) override
    {
        calls.emplace_back(QStringLiteral("tech"), type);
    }
    // The zoom buttons have no type, so 0 only fills the pair.
    void klineToolBarClickAdd(KlineToolBarVC *) override { calls.emplace_back(QStringLiteral("add"), 0); }
    void klineToolBarClickMinus(KlineToolBarVC *) override { calls.emplace_back(QStringLiteral("minus"), 0); }
    void klineToolBarClickConfigWithType(KlineToolBarVC *, qint64 type) override
    {
        calls.emplace_back(QStringLiteral("config"), type);
    }
};

class ToolBarVCFixture : public QZSetterFixture
{
protected:
    std::unique_ptr<KlineToolBarVC> make(qint64 type)
    {
        // The type decides which strip currentView() returns; for 0 it is the time-share strip.
        // The strip gets a size and is shown because the tests send real clicks and measure
        // positions.
        auto bar = std::make_unique<KlineToolBarVC>(QStringLiteral("KlineToolBarVC"), type);
        bar->setDelegate(&recorder);
        QWidget *face = bar->currentView();
        face->resize(900, 20);
        face->show();
        return bar;
    }

    static QAction *action(QMenu *menu, const QString &title)
    {
        for (QAction *item : menu->actions())
            if (item->text() == title)
                return item;
        // Several tests trigger the result directly, so the title asked for has to be in the menu.
        return nullptr;
    }

    static QString checkedTitle(QMenu *menu)
    {
        // Joining all checked titles also tests that the check is exclusive: two checked entries
        // would give "A,B" and match no single title.
        QStringList checked;
        for (QAction *item : menu->actions())
            if (item->isChecked())
                checked.append(item->text());
        return checked.join(QLatin1Char(','));
    }

    static QZStockItem stock(const char *code, const char *name)
    {
        return QZStockItem::itemWithCode(QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("10000"));
    }

    // As a member of the fixture the recorder outlives the bars, which are local to the tests and
    // hold a pointer to it.
    ToolBarVCRecorder recorder;
};

TEST_F(ToolBarVCFixture, AdjustmentMenuChecksTheCurrentChoiceStoresEveryChoiceAndFollowsOutsideChanges)
{
    auto bar = make(2);
    // The registered default is forward adjustment.
    EXPECT_EQ(bar->revRightsType(), 1);
    EXPECT_EQ(bar->lblFq()->text(), QStringLiteral("前复权"));
    // Drops whatever was reported while the bar was set up, so that the list compared below starts
    // empty.
    recorder.calls.clear();

    QTest::mouseClick(bar->btnFq(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(bar->menu());
    EXPECT_TRUE(bar->menu()->isVisible());
    ASSERT_EQ(bar->menu()->actions().size(), 3);
    EXPECT_EQ(checkedTitle(bar->menu()), QStringLiteral("前复权"));

    // The checked one again still stores and reports.
    action(bar->menu(), QStringLiteral("前复权"))->trigger();
    // Comparing the whole list shows that one trigger gives exactly one report, even for the
    // choice already checked.
    EXPECT_EQ(recorder.calls, (std::vector<std::pair<QString, qint64>>{{"fq", 1}}));
    action(bar->menu(), QStringLiteral("后复权"))->trigger();
    EXPECT_EQ(bar->lblFq()->text(), QStringLiteral("后复权"));
    // The choice is stored as well as shown and reported.
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("SelectRevertRightsType")).toLongLong(), 2);
    EXPECT_EQ(recorder.calls.back(), (std::pair<QString, qint64>{"fq", 2}));
    bar->menu()->hide();

    // A shortcut changed it: the next opening checks the new value.
    bar->selectRevertRightsType(0);
    QTest::mouseClick(bar->btnFq(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(checkedTitle(bar->menu()), QStringLiteral("不复权"));
    EXPECT_EQ(bar->lblFq()->text(), QStringLiteral("不复权"));
    bar->menu()->hide();
}

TEST_F(ToolBarVCFixture, OverlayMenuNeedsTypesAndNoneHidesSettingsWithZoomOut12FromTheEdge)
{
    auto bar = make(2);
    // The delegate offers no types yet, so the click must not create a menu.
    QTest::mouseClick(bar->btnTechNam(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(bar->techTypeMenu(), nullptr);

    recorder.types = {16, 17, 15, -1};
    QTest::mouseClick(bar->btnTechNam(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(bar->techTypeMenu());
    QStringList titles;
    for (QAction *item : bar->techTypeMenu()->actions())
        titles.append(item->text());
    // The menu calls -1 "关闭" while the button, with no overlay chosen, reads "指标"; the two titles
    // are not interchangeable.
    EXPECT_EQ(titles, (QStringList{"MA", "BOLL", "EMA", "关闭"}));
    EXPECT_EQ(checkedTitle(bar->techTypeMenu()), QStringLiteral("关闭"));
    EXPECT_EQ(bar->btnTechNam()->title(), QStringLiteral("指标"));

    // The current one again does nothing.
    action(bar->techTypeMenu(), QStringLiteral("关闭"))->trigger();
    // Other reports may have come in before, so only an overlay report is ruled out. The
    // adjustment menu differs here: it reports a repeated choice.
    EXPECT_TRUE(recorder.calls.empty() || recorder.calls.back().first != QStringLiteral("tech"));

    action(bar->techTypeMenu(), QStringLiteral("BOLL"))->trigger();
    EXPECT_EQ(recorder.calls.back(), (std::pair<QString, qint64>{"tech", 17}));
    EXPECT_EQ(bar->btnTechNam()->title(), QStringLiteral("BOLL"));
    // The menu has not been opened again, so the check mark has to move with the choice itself.
    EXPECT_EQ(checkedTitle(bar->techTypeMenu()), QStringLiteral("BOLL"));
    EXPECT_TRUE(bar->btnConfig()->isVisibleTo(bar.get()));
    // QRect::right() is the last column inside the rectangle, left + width - 1, hence the + 1 to
    // get the true distance to the edge.
    EXPECT_EQ(bar->width() - (bar->btnMinus()->geometry().right() + 1), 38);

    action(bar->techTypeMenu(), QStringLiteral("关闭"))->trigger();
    // Switching the overlay off is a choice too and reaches the delegate as -1.
    EXPECT_EQ(recorder.calls.back(), (std::pair<QString, qint64>{"tech", -1}));
    EXPECT_FALSE(bar->btnConfig()->isVisibleTo(bar.get()));
    EXPECT_EQ(bar->width() - (bar->btnMinus()->geometry().right() + 1), 12);
    bar->techTypeMenu()->hide();

    // Told by the panel: no report back.
    const size_t before = recorder.calls.size();
    // The second argument turns the report off, so the panel can set the overlay without being
    // called back.
    bar->selectMainTechType(16, false);
    EXPECT_EQ(recorder.calls.size(), before);
    EXPECT_EQ(bar->btnTechNam()->title(), QStringLiteral("MA"));
}

TEST_F(ToolBarVCFixture, ZoomAndSettingsButtonsReportToTheDelegate)
{
    auto bar = make(3);
    // The settings button is hidden without an overlay, so one is chosen first, without a report.
    bar->selectMainTechType(15, false);
    recorder.calls.clear();
    QTest::mouseClick(bar->btnAdd(), Qt::LeftButton);
    QTest::mouseClick(bar->btnMinus(), Qt::LeftButton);
    QTest::mouseClick(bar->btnConfig(), Qt::LeftButton);
    // The settings report carries the current overlay, 15, so the panel knows whose settings to
    // open.
    EXPECT_EQ(recorder.calls, (std::vector<std::pair<QString, qint64>>{{"add", 0}, {"minus", 0}, {"config", 15}}));
}

TEST_F(ToolBarVCFixture, LegendShowsTheBarOfTheOverlayAndFollowsChangedSettings)
{
    ChartTechModelsScope techModels;
    // This is a copy of the stored settings; changes to it count only after set() puts it back.
    auto ma = techModels.get<QZTechIndexMAModel>(QStringLiteral("MA"));
    ma.setMovingAvgPeriod1(5);
    ma.setHaveMA1(true);
    ma.setHaveMA2(false);
    ma.setMovingAvgPeriod2(10);
    techModels.set(QStringLiteral("MA"), ma);
    auto bar = make(2);
    bar->selectMainTechType(16, false);
    KLineChartRecordEntity record;
    MAItem values;
    values.ma1 = QStringLiteral("301.23456");
    values.ma2 = QStringLiteral("299");
    record.maObj = values;
    bar->updateMaValue(&record);
    EXPECT_EQ(bar->lblMA(0)->text(), QStringLiteral("MA5: 301.235"));
    // The record holds 299 for this line, but the line is off, so only the prefix is left and the
    // label is faded.
    EXPECT_EQ(bar->lblMA(1)->text(), QStringLiteral("MA10: "));
    EXPECT_FALSE(bar->lblMA(1)->isEnabled());
    EXPECT_NEAR(bar->lblMA(1)->textColor().alphaF(), 0.3, 0.01);
    // The seventh label stays visible for the moving averages although this record has no value
    // for it.
    EXPECT_TRUE(bar->lblMA(6)->isVisibleTo(bar.get()));
    // The label stands where the legend runs, after the overlay button.
    EXPECT_GT(bar->lblMA(0)->x(), bar->btnTechNam()->geometry().right());

    // A narrow bar keeps the legend clear of the axis label and the zoom.
    bar->setKCoordsType(1);
    bar->resize(420, 20);
    for (int i = 0; i < 7; ++i) {
        const QRect label = bar->lblMA(i)->geometry();
        // A label for which there is no room is left with no width, and its position then says
        // nothing.
        if (label.width() > 0) {
            EXPECT_LT(label.right(), bar->lblKCoordinateType()->x()) << i;
        }
    }
    bar->resize(900, 20);
    // Widening the bar again has to bring back the labels that were squeezed out.
    EXPECT_GT(bar->lblMA(0)->width(), 0);

    // New settings reach the legend through the notification.
    ma.setMovingAvgPeriod1(7);
    techModels.set(QStringLiteral("MA"), ma);
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationChangeTechPerfer"),
                                                                QVariant(16));
    // No record was handed in again: the bar still knows the last one and combines its 301.235
    // with the new period.
    EXPECT_EQ(bar->lblMA(0)->text(), QStringLiteral("MA7: 301.235"));

    // Bollinger needs three labels, so the four after them disappear.
    bar->selectMainTechType(17, false);
    for (int i = 3; i < 7; ++i)
        EXPECT_FALSE(bar->lblMA(i)->isVisibleTo(bar.get())) << i;
    // A null record clears every text, those of the visible labels included.
    bar->updateMaValue(nullptr);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(bar->lblMA(i)->text().isEmpty()) << i;
}

TEST_F(ToolBarVCFixture, ChipsFollowTheListsKeepingTheFirstChipAndReportTheirClose)
{
    auto bar = make(0);
    QZBaseView *strip = bar->timeChartBar();
    ASSERT_EQ(bar->currentView(), strip);
    bar->setArrFsSuperimposeItems({stock("HSI.HK", "恒生指数"), stock("00005.HK", "汇丰控股"),
                                   stock("X", "")});
    QList<QWidget *> chips = bar->arrFsSuperimposeTips();
    ASSERT_EQ(chips.size(), 3);
    QWidget *first = chips[0];
    // The first chip starts 8 after the average title and each further one 8 after its neighbour;
    // the + 1 again makes up for QRect::right().
    EXPECT_EQ(first->x(), bar->avgTitleTextField()->geometry().right() + 1 + 8);
    EXPECT_EQ(chips[1]->x(), first->geometry().right() + 1 + 8);
    // An empty name leaves the shortest chip.
    EXPECT_EQ(chips[2]->width(), 41);
    EXPECT_EQ(first->findChild<QZLabel *>(QStringLiteral("lblName"))->text(), QStringLiteral("[恒生指数]"));
    // The reverse button is for exactly one stock, and here there are three.
    EXPECT_FALSE(bar->btnFsReverse()->isVisibleTo(strip));

    bar->setArrFsSuperimposeItems({stock("00005.HK", "汇丰控股")});
    chips = bar->arrFsSuperimposeTips();
    ASSERT_EQ(chips.size(), 1);
    // The same widget is kept and filled anew, so both its text and its target for closing have to
    // change to the new stock.
    EXPECT_EQ(chips[0], first);
    auto *name = first->findChild<QZLabel *>(QStringLiteral("lblName"));
    EXPECT_EQ(name->text(), QStringLiteral("[汇丰控股]"));
    // The colour goes with the position, not the stock: as the only chip, the former second stock
    // takes the first colour.
    EXPECT_EQ(name->textColor(), QColor(0xF2, 0x4B, 0xEF));
    EXPECT_TRUE(bar->btnFsReverse()->isVisibleTo(strip));

    QTest::mouseClick(first->findChild<HoverButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    // The code is that of the stock now shown, not of the one the chip was created for.
    EXPECT_EQ(recorder.closed, (std::vector<QString>{"00005.HK"}));
    // No event loop runs here to carry out deleteLater(), so the pending deletions are sent by
    // hand. The chip pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar->arrFsSuperimposeTips().isEmpty());
}

TEST_F(ToolBarVCFixture, AChipClosedWhileThePanelHandsANewListAtOnceGoesQuietly)
{
    // Answers the close report by setting a new list from inside the callback, so the strip is
    // rebuilt while the closed chip is still handling its click.
    struct Replacing : ToolBarVCRecorder
    {
        KlineToolBarVC *bar = nullptr;
        QList<QZStockItem> next;
        void klineToolBarCloseSuperimposeStock(KlineToolBarVC *, const QZStockItem &stock) override
        {
            closed.push_back(stock.securityCode());
            bar->setArrFsSuperimposeItems(next);
        }
    } replacing;
    // Created after the recorder, the bar is destroyed before it, so its delegate pointer stays
    // valid throughout.
    auto bar = make(0);
    bar->setDelegate(&replacing);
    replacing.bar = bar.get();
    replacing.next = {stock("HSI.HK", "恒生指数")};
    bar->setArrFsSuperimposeItems({stock("HSI.HK", "恒生指数"), stock("00005.HK", "汇丰控股")});
    // Holds only until the click below, since the chip may be gone after the deferred deletions.
    QWidget *second = bar->arrFsSuperimposeTips().at(1);
    QTest::mouseClick(second->findChild<HoverButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Replacing the list during the report must not cause a second report.
    EXPECT_EQ(replacing.closed, (std::vector<QString>{"00005.HK"}));
    // The list the panel handed is what shows.
    ASSERT_EQ(bar->arrFsSuperimposeTips().size(), 1);
    EXPECT_EQ(bar->arrFsSuperimposeTips().first()->findChild<QZLabel *>(QStringLiteral("lblName"))->text(),
              QStringLiteral("[恒生指数]"));
}

TEST_F(ToolBarVCFixture, ReverseButtonFlipsItsLookAndHidesWithTheTagsSwitchOff)
{
    auto bar = make(1);
    QZBaseView *strip = bar->timeChartBar();
    int flips = 0;
    // The block turns the state itself and the look follows from setChartReverState(); the counter
    // shows that one click calls it once.
    bar->setFsCoordsReverseBlock([&] {
        ++flips;
        bar->setChartReverState(!bar->chartReverState());
    });
    bar->setArrFsSuperimposeItems({stock("HSI.HK", "恒生指数")});
    EXPECT_EQ(bar->btnFsReverse()->toolTip(), QStringLiteral("开启坐标翻转"));
    QTest::mouseClick(bar->btnFsReverse(), Qt::LeftButton);
    EXPECT_EQ(flips, 1);
    // The tip now offers the way back, since it names the next action.
    EXPECT_EQ(bar->btnFsReverse()->toolTip(), QStringLiteral("关闭坐标翻转"));

    QZPreferenceManager::setPreferenceValue(false, QStringLiteral("QZStockImposeTagsSwitch"));
    // The same list is handed over again so that the button's visibility is worked out with the
    // switch now off.
    bar->setArrFsSuperimposeItems({stock("HSI.HK", "恒生指数")});
    EXPECT_FALSE(bar->btnFsReverse()->isVisibleTo(strip));
}

TEST_F(ToolBarVCFixture, FullRangeAxisLabelMovesTheChipsBehindIt)
{
    auto bar = make(0);
    bar->setArrFsSuperimposeItems({stock("HSI.HK", "恒生指数")});
    bar->setIsFullCoordinate(true);
    EXPECT_TRUE(bar->lblFsCoordinateType()->isVisibleTo(bar->timeChartBar()));
    EXPECT_EQ(bar->lblFsCoordinateType()->text(), QStringLiteral("满占坐标"));
    EXPECT_EQ(bar->lblFsCoordinateType()->x(), 68);
    EXPECT_EQ(bar->lblFsCoordinateType()->width(), 49);
    // The label runs from 68 to 117 and the usual gap of 8 follows, so the chip starts at 125.
    EXPECT_EQ(bar->arrFsSuperimposeTips().first()->x(), 68 + 49 + 8);
    bar->setIsFullCoordinate(false);
    EXPECT_FALSE(bar->lblFsCoordinateType()->isVisibleTo(bar->timeChartBar()));
    // With the label gone the chips move back to the average title instead of leaving a hole.
    EXPECT_EQ(bar->arrFsSuperimposeTips().first()->x(), bar->avgTitleTextField()->geometry().right() + 1 + 8);
}

TEST_F(ToolBarVCFixture, CodeAxisLabelAndTheTwoMenuWindows)
{
    auto bar = make(2);
    bar->setStockCode(QString(""));
    EXPECT_EQ(bar->lblCode()->text(), QStringLiteral("--"));
    bar->setStockCode(QStringLiteral("00700.HK"));
    EXPECT_EQ(bar->lblCode()->text(), QStringLiteral("00700.HK"));
    bar->setKCoordsType(1);
    EXPECT_EQ(bar->lblKCoordinateType()->text(), QStringLiteral("对数坐标"));
    bar->setKCoordsType(0);
    EXPECT_EQ(bar->lblKCoordinateType()->text(), QString(""));

    // The menu windows no screen opens still take a choice.
    ASSERT_TRUE(bar->fqMenu());
    auto item = QZMenuItem::initWithTitle(QStringLiteral("后复权"));
    // The tag carries the type, as it does for the overlay item below; the title does not decide
    // the choice.
    item->tag = 2;
    bar->popMenuDidClickItem(bar->fqMenu(), item, false);
    EXPECT_EQ(bar->revRightsType(), 2);
    auto boll = QZMenuItem::initWithTitle(QStringLiteral("BOLL"));
    boll->tag = 17;
    recorder.calls.clear();
    // The second click picks what is already current and is swallowed, so only one report is
    // expected, as with the button's own overlay menu.
    bar->popMenuDidClickItem(bar->techIdxMenu(), boll, false);
    bar->popMenuDidClickItem(bar->techIdxMenu(), boll, false);
    EXPECT_EQ(recorder.calls, (std::vector<std::pair<QString, qint64>>{{"tech", 17}}));
}

} // namespace
