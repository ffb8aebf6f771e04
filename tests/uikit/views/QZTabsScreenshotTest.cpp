/*
 * Renders tab strips, segment rows and an overflow menu to PNG files, once for each of two skins.
 * Each shoot method applies a skin, builds a page on the stack, waits until its window is exposed
 * and then saves a picture. The tab page grabs itself, while the segment page is taken from the
 * screen because its menu is a window of its own. The tests check that the windows and the menu
 * appear and that the files are written, not what the pixels hold.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"

#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QScreen>

// Pictures of the tab strips and segment rows, one per skin.
class QZTabsScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    // The lookup reads the skin in force at the moment of the call, so applySkin() has to run
    // before a page fetches its colours.
    static QColor color(const char *key) { return skin()->colorForName(key); }

    // The label belongs to its parent, which deletes it along with the page. A caption is 16 high,
    // so one at y 8 ends at 24 and leaves 4 before a strip placed at 28.
    static void caption(QWidget *parent, const QString &text, int x, int y)
    {
        auto *label = new QZLabel(text, parent);
        label->setTextColor(color(qz::kTheme_t_gray));
        label->setGeometry(x, y, 200, 16);
    }

    // A failed ASSERT_TRUE leaves only this method, so the calling test still goes on to the next
    // skin.
    void shootTabs(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        QZBaseView page;
        page.setBackgroundColor(color(qz::kTheme_bgView));
        page.resize(520, 300);

        const QStringList modules{QStringLiteral("港股"), QStringLiteral("美股"), QStringLiteral("沪深"),
                                  QStringLiteral("全球")};
        caption(&page, QStringLiteral("等宽标签"), 10, 8);
        auto *equal = new QZTabView(modules, std::nullopt, color(qz::kTheme_t_left), color(qz::kTheme_f_high),
                                    color(qz::kTheme_kmain_bg2), color(qz::kTheme_btnc_tabSelBg), {}, {}, false,
                                    nullptr, 0, &page);
        equal->setGeometry(10, 28, 320, 30);
        equal->selectTab(1);

        caption(&page, QStringLiteral("带间隔"), 10, 70);
        // Same arguments as the first strip except for 6 in place of 0 before the parent, and no
        // tab is selected here.
        auto *gapped = new QZTabView(modules, std::nullopt, color(qz::kTheme_t_left), color(qz::kTheme_f_high),
                                     color(qz::kTheme_kmain_bg2), color(qz::kTheme_btnc_tabSelBg), {}, {}, false,
                                     nullptr, 6, &page);
        gapped->setGeometry(10, 90, 320, 30);

        caption(&page, QStringLiteral("按标题宽度"), 10, 132);
        // These titles run from two to four characters, so widths that follow the title can be
        // told apart from equal ones.
        const QStringList lists{QStringLiteral("自选"), QStringLiteral("持仓"), QStringLiteral("最近浏览"),
                                QStringLiteral("涨幅榜")};
        QZTabView *fitted = QZTabView::initWidthSelfFitTabWithTitle(
            lists, std::nullopt, color(qz::kTheme_t_left), color(qz::kTheme_f_high), color(qz::kTheme_kmain_bg2),
            color(qz::kTheme_btnc_tabSelBg), {}, {}, false, nullptr, 0, &page);
        fitted->setGeometry(10, 152, 320, 32);
        fitted->selectTab(2);

        caption(&page, QStringLiteral("隐藏一个"), 10, 196);
        auto *hidden = new QZTabView(modules, std::nullopt, color(qz::kTheme_t_left), color(qz::kTheme_f_high),
                                     color(qz::kTheme_kmain_bg2), color(qz::kTheme_btnc_tabSelBg), {}, {}, false,
                                     nullptr, 0, &page);
        hidden->setGeometry(10, 216, 320, 30);
        // Hiding comes after setGeometry(), so the strip already has its width of 320 when index 2
        // goes.
        hidden->hiddenTabViewWithIndexArr({2}, false);

        // The main window's side bar: vertical tabs with images.
        caption(&page, QStringLiteral("竖排"), 350, 8);
        // Image names are resolved through the skin as well, so this too must run after
        // applySkin().
        auto path = [](const char *name) { return skin()->imageStringForName(QString::fromLatin1(name)); };
        const QStringList images{path("QZMain_sideBar_market"), path("QZMain_sideBar_stock"),
                                 path("QZMain_sideBar_trade")};
        const QStringList selected{path("QZMain_sideBar_market_sel"), path("QZMain_sideBar_stock_sel"),
                                   path("QZMain_sideBar_trade_sel")};
        auto *side = new QZTabView({QStringLiteral("行情"), QStringLiteral("自选"), QStringLiteral("交易")},
                                   std::nullopt, color(qz::kTheme_t_left), color(qz::kTheme_f_high),
                                   color(qz::kTheme_left_side_bar_bg), color(qz::kTheme_btnc_tabSelBg), images,
                                   selected, true, nullptr, 0, &page);
        // The horizontal strips end at x 330 (10 + 320), so a column starting at 350 stays clear
        // of them.
        side->setGeometry(350, 28, 64, 200);
        side->selectTab(1);

        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // Waiting runs the event loop, which lets paints still queued after the exposure finish
        // before the grab.
        QTest::qWait(100);
        EXPECT_TRUE(page.grab().save(screenshotPath(fileName)));
    }

    void shootSegments(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        QZBaseView page;
        page.setBackgroundColor(color(qz::kTheme_bgView));
        page.resize(420, 190);

        caption(&page, QStringLiteral("单选"), 10, 8);
        auto *kinds = new QZSegmentView({QStringLiteral("分时"), QStringLiteral("五日"), QStringLiteral("日K"),
                                         QStringLiteral("周K"), QStringLiteral("月K")},
                                        std::nullopt, color(qz::kTheme_t_left), color(qz::kTheme_f_high),
                                        color(qz::kTheme_kmain_bg), QColor(), {}, {}, 0, QColor(), nullptr, &page);
        kinds->setGeometry(10, 28, 300, 26);
        kinds->selectSegment(2, false);

        caption(&page, QStringLiteral("多选（更多）"), 10, 66);
        auto *indicators = new QZMultiSelSegmentView(
            {QStringLiteral("MA"), QStringLiteral("BOLL"), QStringLiteral("MACD"), QStringLiteral("KDJ"),
             QStringLiteral("RSI"), QStringLiteral("VOL")},
            60, std::nullopt, color(qz::kTheme_t_left), color(qz::kTheme_f_high), QColor(), color(qz::kTheme_btnc_tabSelBg), nullptr,
            &page);
        indicators->setGeometry(10, 86, 250, 26);
        // Two indexes are marked at once, where the row above takes a single one.
        indicators->selectSegs({0, 4}, false);

        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QTest::qWait(100);

        // Open the overflow menu under the pointer resting on "更多", and take
        // the screen so the menu window shows.
        QCursor::setPos(indicators->btnMore()->mapToGlobal(indicators->btnMore()->rect().center()));
        QTest::mouseClick(indicators->btnMore(), Qt::LeftButton);
        QTest::qWait(200);
        // Stops on a null menu, since the geometry read below would dereference it.
        ASSERT_NE(indicators->menuMore(), nullptr);
        // frameGeometry() counts the window's title bar and borders, and united() gives the
        // smallest rectangle holding both windows. With a frame from x 100 to 520 and a menu
        // reaching 560, the picture runs from 100 to 560.
        const QRect area = page.frameGeometry().united(indicators->menuMore()->geometry());
        // Window id 0 stands for the whole screen. page.grab() would render just the page and its
        // children and leave the popup out.
        const QPixmap screen = page.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(screen.save(screenshotPath(fileName)));
        // The popup is closed while the page that showed it still exists, and before the next skin
        // is drawn.
        indicators->menuMore()->hide();
    }

};

TEST_F(QZTabsScreenshot, TabStripsInEachSkin)
{
    shootTabs(0, QStringLiteral("kit-tabs-white.png"));
    shootTabs(1, QStringLiteral("kit-tabs-dark.png"));
}

TEST_F(QZTabsScreenshot, SegmentRowsWithTheOverflowMenuInEachSkin)
{
    shootSegments(0, QStringLiteral("kit-segments-white.png"));
    shootSegments(1, QStringLiteral("kit-segments-dark.png"));
}
