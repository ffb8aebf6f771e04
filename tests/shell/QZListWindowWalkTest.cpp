// The trader's walk through the list window against the sandbox broker on
// loopback: signed in, the member opens it with Ctrl+L, watches the group's
// rows priced and the ticker show an index, selects a row, turns it into the
// mini window and back, and closes and reopens it in place; then, in each
// skin, chooses a group on the strip, hovers a row for its chart and opens
// the group dialog from the row menu.

#include "common/QZMainWindowHook.h"
#include "quote/floating/QZAppMiniMouseHoverVC.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/QZAppMiniWindow.h"
#include "quote/floating/QZListWinTableView.h"
#include "quote/floating/QZListWinVC.h"
#include "quote/floating/QZListWinWC.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/FloatingWindow.h"
#include "watchlist/QZOptionalTabViewVC.h"

#include <QAction>
#include <QMenu>

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace list_window_walk_test {

class QZListWindowWalkTest : public qz::test::TraderWalkFixture
{
protected:
    // Signed in on a Hong Kong morning, the watchlist loaded, the list
    // window opened with Ctrl+L as the member toggles it.
    void openListWindow()
    {
        holdHongKongMorning();
        signIn();
        if (HasFatalFailure())
            return;
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        ASSERT_NE(manager, nullptr);
        (void)QTest::qWaitFor([&] { return !manager->itemQueryOptional().isEmpty(); }, 3000);
        root->mainWindowCtr()->shortcutListWindow();
        ASSERT_NE(root->mainWindowCtr()->listWC(), nullptr);
    }
};

TEST_F(QZListWindowWalkTest, OpenWatchSelectMiniBackCloseAndReopenInPlace)
{
    openListWindow();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    qz::FloatingWindow *window = ctr->listWC()->window();
    ASSERT_TRUE(window->isVisible());
    EXPECT_GE(window->width(), 276);
    EXPECT_LE(window->width(), 480);
    QZListWinVC *list = ctr->listVC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->nameDateTxt()->text().isEmpty(); }, kWaitMs))
        << "the ticker shows no index";
    if (QTest::qWaitFor([&] {
            return list->rows().rowCount() > 0 && !list->rows().rows().first().lastprice().empty();
        }, kWaitMs)) {
        // Opened with no row chosen: the first leads the block, selected;
        // the block read "----" until a row was clicked.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return list->rows().selectRow() == 0 &&
                       list->priceTxt()->text() != QStringLiteral("----");
            },
            kWaitMs))
            << list->priceTxt()->text().toStdString();
        // Selected as a click selects it, so the stock's pushes reach the
        // block: once the block stood still while its row moved on, and a
        // stock added on top took the block over.
        ASSERT_TRUE(list->rows().selStockItem().has_value());
        EXPECT_EQ(list->rows().selStockItem()->securitycode(),
                  list->rows().rows().first().securitycode());
        list->listTableView()->clickBlock(0);
        EXPECT_EQ(list->rows().selectRow(), 0);
        EXPECT_NE(list->priceTxt()->text(), QStringLiteral("----"));
        // The block signs a rise and points the price the change's way, as
        // the row's per cent tells it.
        const QString percent = list->zdfTxt()->text();
        const QString price = list->priceTxt()->text();
        if (percent.startsWith(QLatin1Char('+'))) {
            EXPECT_TRUE(list->zdTxt()->text().startsWith(QLatin1Char('+')))
                << list->zdTxt()->text().toStdString();
            EXPECT_TRUE(price.endsWith(QStringLiteral("↑"))) << price.toStdString();
        } else if (percent.startsWith(QLatin1Char('-'))) {
            EXPECT_TRUE(list->zdTxt()->text().startsWith(QLatin1Char('-')))
                << list->zdTxt()->text().toStdString();
            EXPECT_TRUE(price.endsWith(QStringLiteral("↓"))) << price.toStdString();
        }
    }
    picture(window, QStringLiteral("list-01-rows"));

    // The mini button turns it into the mini window; back to the list with
    // Ctrl+L again.
    ctr->listWC()->miniBtn()->click();
    // Its back button shows the main window again, not left minimised with
    // its shortcuts off.
    ASSERT_NE(ctr->miniWC(), nullptr);
    ctr->window()->showMinimized();
    QZMainWindowHook::showMainWindow();
    EXPECT_FALSE(ctr->window()->isMinimized());
    EXPECT_TRUE(ctr->window()->isVisible());
    ctr->miniWC()->window()->show();
    EXPECT_FALSE(window->isVisible());
    ASSERT_NE(ctr->miniWC(), nullptr);
    EXPECT_TRUE(ctr->miniWC()->window()->isVisible());
    ctr->shortcutListWindow();
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(ctr->miniWC()->window()->isVisible());

    // Closed and opened again: the same place.
    window->move(300, 200);
    const QPoint place = window->pos();
    window->close();
    EXPECT_FALSE(window->isVisible());
    ctr->shortcutListWindow();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), place);
    ctr->shortcutListWindow();
    EXPECT_FALSE(window->isVisible());
}

// The list window left open over Hong Kong's midnight: its Hong Kong rows
// kept the day before's change against its close until a tab was chosen.
TEST_F(QZListWindowWalkTest, LeftOpenOverMidnightItsRowsStartTheNewDay)
{
    openListWindow();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZListWinVC *list = ctr->listVC();
    // A Hong Kong security's row (not an index), priced.
    const auto hongKongRow = [&]() -> std::optional<QZFloatingRowsLogic::Row> {
        sandbox.broker.pushNow();
        for (const auto &row : list->rows().rows())
            if (QString::fromStdString(row.securitycode()).endsWith(QStringLiteral(".HK")) &&
                row.datatype() != "10001" && !row.lastprice().empty())
                return row;
        return std::nullopt;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return hongKongRow().has_value(); }, kWaitMs))
        << "no Hong Kong row priced";
    const QString code = QString::fromStdString(hongKongRow()->securitycode());

    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    const QDate next = SandboxTradingCalendar::nextTradingDay(
        SandboxMarketClock::Market::HongKong,
        clock->tradingDay(SandboxMarketClock::Market::HongKong));
    clock->runFrom(
        QDateTime(next, QTime(0, 0, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    const qint64 close = sandbox.broker.market().quote(code)->preClose;
    const auto rowOf = [&]() -> std::optional<QZFloatingRowsLogic::Row> {
        sandbox.broker.pushNow();
        for (const auto &row : list->rows().rows())
            if (QString::fromStdString(row.securitycode()) == code)
                return row;
        return std::nullopt;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto row = rowOf();
            return row &&
                   QString::fromStdString(row->precloseprice()).toDouble() == close / 1000.0 &&
                   QString::fromStdString(row->highandlowlimited())
                           .remove(QLatin1Char('%'))
                           .toDouble() == 0.0;
        },
        kWaitMs))
        << code.toStdString() << " " << rowOf()->precloseprice() << " "
        << rowOf()->highandlowlimited();
    picture(ctr->listWC()->window(), QStringLiteral("list-02-new-day"));
}

// The group the member chose in the list window is the one it opens on
// after a restart, though a stock page's compact watchlist started on 全部
// in between: its start stored 全部 under the key the two share.
TEST_F(QZListWindowWalkTest, TheChosenGroupOutlivesAStockPageAndARestart)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->queryGroupStocks().allGroup() != nullptr; },
                                kWaitMs));
    const QString all = manager->queryGroupStocks().allGroup()->groupId;
    ctr->shortcutListWindow();
    ASSERT_NE(ctr->listVC(), nullptr);
    auto *strip = qobject_cast<QZOptionalTabViewVC *>(ctr->listVC()->tabViewVC()->view());
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->tagsArrM().size() >= 2; }, kWaitMs));
    const QString chosen = strip->tagsArrM().at(1);
    ASSERT_NE(chosen, all);
    strip->itemClicked(chosen);
    ASSERT_EQ(ctr->listVC()->logic().selectedGroupId(), chosen);

    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctr->stockDetailVc() != nullptr; }, kWaitMs));
    QTest::qWait(300);
    ctr->shortcutListWindow();
    ASSERT_FALSE(ctr->listWC()->window()->isVisible());

    quitAndStartProgram();
    signIn();
    if (HasFatalFailure())
        return;
    ctr = root->mainWindowCtr();
    manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->queryGroupStocks().allGroup() != nullptr; },
                                kWaitMs));
    ctr->shortcutListWindow();
    ASSERT_NE(ctr->listVC(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctr->listVC()->logic().selectedGroupId() == chosen; },
                                kWaitMs))
        << "the list window opened on " << ctr->listVC()->logic().selectedGroupId().toStdString()
        << ", not on " << chosen.toStdString();
}

// The strip, the hover chart and the group dialog, as the member reaches
// them, in the skin given; pictures go to docs when QZ_SCREENSHOT_DIR is set.
class QZListWindowGroupsWalk : public qz::test::TraderWalkFixture
{
protected:
    void walk(const char *theme, const QString &shots)
    {
        const QString skin = QLatin1String(theme) == QLatin1String("themeDark") ? QStringLiteral("dark")
                                                                                : QStringLiteral("white");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        holdHongKongMorning();
        signIn();
        if (HasFatalFailure())
            return;
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !manager->queryGroupStocks().custom.isEmpty(); }, kWaitMs));
        if (QAction *action = ctr->changeThemeMenu()->findChild<QAction *>(QLatin1String(theme))) {
            action->trigger();
            QTest::qWait(200);
        }
        ctr->shortcutListWindow();
        ASSERT_NE(ctr->listWC(), nullptr);
        qz::FloatingWindow *window = ctr->listWC()->window();
        window->resize(300, 560);
        QZListWinVC *list = ctr->listVC();

        // The compact strip of the watchlist, every group a tab.
        auto *strip = qobject_cast<QZOptionalTabViewVC *>(list->tabViewVC() ? list->tabViewVC()->view() : nullptr);
        ASSERT_NE(strip, nullptr) << "the shell handed in no group strip";
        EXPECT_TRUE(strip->isFastOptionalView());
        ASSERT_TRUE(QTest::qWaitFor([&] { return strip->tagsArrM().size() >= 4; }, kWaitMs));
        EXPECT_EQ(strip->dataArrM().first(), QStringLiteral("全部"));
        strip->itemClicked(QStringLiteral("0"));
        EXPECT_EQ(list->logic().selectedGroupId(), QStringLiteral("0"));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return list->rows().rowCount() > 1 && !list->rows().rows().at(1).lastprice().empty();
        }, kWaitMs)) << "the group's rows are not priced";
        list->listTableView()->clickBlock(0);

        // Hovering the name of the second row: its chart beside the window.
        QZListWinTableView *table = list->listTableView();
        const QRect row(table->viewport()->mapToGlobal(QPoint(0, QZListWinTableView::kHeaderHeight + 24)),
                        QSize(table->viewport()->width(), 24));
        table->mouseInBlock(1, 80, row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->mouseHoverWC()->isVisible(); }, kWaitMs));
        const QString code = QString::fromStdString(list->rows().rows().at(1).securitycode());
        EXPECT_EQ(list->mouseHoverVC()->item()->securityCode(), code);
        QTest::qWait(1500);
        if (!shots.isEmpty()) {
            // The list window with the chart at its side, in one picture.
            const QRect both = window->frameGeometry().united(list->mouseHoverWC()->frameGeometry());
            QPixmap picture(both.size());
            picture.fill(Qt::black);
            QPainter painter(&picture);
            painter.drawPixmap(window->frameGeometry().topLeft() - both.topLeft(), window->grab());
            painter.drawPixmap(list->mouseHoverWC()->frameGeometry().topLeft() - both.topLeft(),
                               list->mouseHoverWC()->grab());
            painter.end();
            picture.save(QDir(shots).filePath(QStringLiteral("list-window-strip-hover-%1.png").arg(skin)));
        }
        table->mouseOutBlock();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->mouseHoverWC()->isVisible(); }, kWaitMs));

        // The row menu's 删除自选 opens the group dialog; nothing goes yet.
        QMenu *menu = list->rightClickMenu(0);
        ASSERT_NE(menu, nullptr);
        menu->actions().first()->trigger();
        ASSERT_NE(list->deleteOperateVC(), nullptr);
        QWidget *dialog = list->deleteOperateVC()->window();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, kWaitMs));
        EXPECT_TRUE(manager->codeIsExist(QString::fromStdString(list->rows().rows().at(0).securitycode())));
        if (!shots.isEmpty()) {
            QTest::qWait(200);
            dialog->grab().save(QDir(shots).filePath(QStringLiteral("list-window-group-dialog-%1.png").arg(skin)));
        }
        dialog->close();
        window->close();
    }
};

TEST_F(QZListWindowGroupsWalk, StripHoverChartAndGroupDialogWhite)
{
    walk("themeWhite", qEnvironmentVariable("QZ_SCREENSHOT_DIR"));
}

TEST_F(QZListWindowGroupsWalk, StripHoverChartAndGroupDialogDark)
{
    walk("themeDark", qEnvironmentVariable("QZ_SCREENSHOT_DIR"));
}

} // namespace list_window_walk_test
