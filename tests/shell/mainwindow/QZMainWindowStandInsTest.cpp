// The shell pieces the main window hosts before their own screens land: the
// side bar's tabs, the status bar's link state and the message centre's
// hand-back, and the module placeholders.

#include "shell/QZSideBarDelegate.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"
#include "common/settings/QZSetterWindowCtr.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps the reported indexes in order, repeats included, so a test can tell one report from two.
struct QZStandInSideBarRecorder : QZSideBarDelegate
{
    QList<qint64> indexes;
    void sideBarDidClickMenuAtIndex(QZSideBarVC *, qint64 index) override { indexes << index; }
};

} // namespace

TEST(QZSideBarStandIn, ReportsEachChangeOfTabOnceAndIgnoresMissingTabs)
{
    QZSideBarVC sideBar;
    QZStandInSideBarRecorder recorder;
    sideBar.setDelegate(&recorder);
    sideBar.view()->resize(64, 600);
    // Tab 0 is selected from the start, without any call, which is why selecting it below counts
    // as no change.
    EXPECT_EQ(sideBar.selectedIndex(), 0);
    EXPECT_EQ(sideBar.tabMenu()->count(), QZSideBarVC::kTabCount);
    EXPECT_EQ(sideBar.tabMenu()->tabAt(2)->title(), QStringLiteral("筛选"));

    sideBar.selectTabAtIndex(0); // already selected
    sideBar.selectTabAtIndex(4); // no such tab
    sideBar.selectTabAtIndex(-1);
    EXPECT_TRUE(recorder.indexes.isEmpty());

    sideBar.selectTabAtIndex(3);
    sideBar.selectTabAtIndex(3);
    // Two calls with 3 leave a single entry: the second finds the tab already selected and reports
    // nothing.
    EXPECT_EQ(recorder.indexes, QList<qint64>{3});
    EXPECT_EQ(sideBar.selectedIndex(), 3);

    // A click on a tab is reported the same way.
    sideBar.view()->show();
    // The click goes through the tab's button, so this covers the path from the mouse to the
    // delegate and not just selectTabAtIndex(). The new index is added after the earlier 3.
    QZButton *stockTab = sideBar.tabMenu()->tabAt(1);
    QTest::mouseClick(stockTab, Qt::LeftButton, {}, stockTab->rect().center());
    EXPECT_EQ(recorder.indexes, (QList<qint64>{3, 1}));
    // The recorder is declared after the side bar and so is destroyed first. Clearing the delegate
    // keeps the side bar from holding a pointer to a dead object.
    sideBar.setDelegate(nullptr);
}

TEST(QZSideBarStandIn, TheSettingsButtonOpensTheSameSettingsWindowEachTime)
{
    QZSideBarVC sideBar;
    sideBar.clickSetter();
    ASSERT_NE(sideBar.setterWindowCtr(), nullptr);
    QWidget *window = sideBar.setterWindowCtr()->window();
    EXPECT_TRUE(window->isVisible());
    // Closing must only hide the window. The second click is expected to show the same QWidget
    // again, so the pointer taken above has to stay valid.
    window->close();
    sideBar.clickSetter();
    EXPECT_EQ(sideBar.setterWindowCtr()->window(), window);
    EXPECT_TRUE(window->isVisible());
    window->close();
}

// One row of the link table: four link flags in the order linkStateFor() takes them, then the
// image name and text expected for them.
struct QZLinkStateCase
{
    bool local, hq, pt, push;
    const char *image;
    const char *text;
};

class QZStatusBarLinkState : public ::testing::TestWithParam<QZLinkStateCase>
{
};

TEST_P(QZStatusBarLinkState, FollowsTheTable)
{
    const QZLinkStateCase &c = GetParam();
    const QZStatusBarView::LinkState state = QZStatusBarView::linkStateFor(c.local, c.hq, c.pt, c.push);
    // Compares the characters, since two equal literals need not share an address.
    EXPECT_STREQ(state.imageName, c.image);
    EXPECT_EQ(state.text, QString::fromUtf8(c.text));
}

// With the local network up, all eight mixes of the other three flags are listed; with it down,
// one row shows that it outranks three good links. Only four true flags give the linked image.
// While push is up, a lost hq decides the text whatever pt is: {true, false, false, true} reads
// the same as {true, false, true, true}. With push down, the bracketed texts appear only while hq
// is up, and pt picks between them.
INSTANTIATE_TEST_SUITE_P(
    Rows, QZStatusBarLinkState,
    ::testing::Values(QZLinkStateCase{false, true, true, true, "QZCommon_unlink", "网络断开"},
                      QZLinkStateCase{true, true, true, true, "QZCommon_link", "已连接"},
                      QZLinkStateCase{true, true, false, true, "QZCommon_unlink", "交易断开"},
                      QZLinkStateCase{true, false, true, true, "QZCommon_unlink", "行情断开"},
                      QZLinkStateCase{true, false, false, true, "QZCommon_unlink", "行情断开"},
                      QZLinkStateCase{true, true, true, false, "QZCommon_unlink", "[行情断开]"},
                      QZLinkStateCase{true, false, true, false, "QZCommon_unlink", "服务断开"},
                      QZLinkStateCase{true, false, false, false, "QZCommon_unlink", "服务断开"},
                      QZLinkStateCase{true, true, false, false, "QZCommon_unlink", "[服务断开]"}));

TEST(QZStatusBarStandIn, ShowsTheLocalNetworkFirst)
{
    // Goes through the bar itself, where the table test calls only the static function. The
    // expected pair is the same as in that table's first row.
    QZStatusBarView bar;
    bar.setLocalNetConnected(false);
    bar.serverNetworkLinks();
    EXPECT_EQ(bar.linkText(), QStringLiteral("网络断开"));
    EXPECT_EQ(bar.linkImageName(), QStringLiteral("QZCommon_unlink"));
}
