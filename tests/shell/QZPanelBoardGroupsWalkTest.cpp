// The panel board as the member uses it against the sandbox broker, in each
// skin: a Hong Kong stock's quote tab switched to ten levels with the book's
// own button, and the watchlist button opening the main window's group
// dialog on the panel's stock; and the detail page's star with the member's
// own groups. Pictures go to QZ_SCREENSHOT_DIR when set.

#include "market/module/QZMarketVC.h"
#include "market/panel/QZMarketSatelliteInfoView.h"
#include "market/widgets/QZMarketTabView.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/QZSubStockPanelVC.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/panels/QZQuotePanelVC.h"
#include "sandbox/SandboxWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSureAlertVC.h"
#include "watchlist/QZOptionalGroupWindow.h"
#include "watchlist/QZOptionalSubWindow.h"
#include "watchlist/QZOptionalTabViewVC.h"
#include "watchlist/QZOptionalVC.h"
#include "watchlist/QZSubOptionalStockLogic.h"
#include "watchlist/QZSubOptionalStockVC.h"
#include "watchlist/compact/QZFasterOptionalListLogic.h"
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"
#include "watchlist/compact/QZFasterOptionalVC.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace panel_board_groups_walk_test {

class QZPanelBoardGroupsWalk : public qz::test::TraderWalkFixture
{
protected:
    QZStockInfoHeader *openPageOf(const QString &code, const QString &name)
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kStockModule,
                           QZStockItem::itemWithCode(code, name, "10000"));
        QZStockInfoHeader *header = nullptr;
        if (QTest::qWaitFor(
                [&] {
                    header = ctr->window()->findChild<QZStockInfoHeader *>();
                    return header && header->isVisible() && header->hasEntity() &&
                           header->stockEntity().stockcode() == code;
                },
                kWaitMs))
            return header;
        ADD_FAILURE() << "the page of " << code.toStdString() << " did not show";
        return nullptr;
    }

    // The watchlist's 全部 list on show with every row priced; null after a failure.
    QZSubOptionalStockVC *shownWatchlist()
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
        ctr->marketVc()->tabMenu()->selectTab(0);
        QZSubOptionalStockVC *shown = nullptr;
        const bool priced = QTest::qWaitFor(
            [&] {
                shown = nullptr;
                for (QZSubOptionalStockVC *grid :
                     ctr->window()->findChildren<QZSubOptionalStockVC *>())
                    if (grid->isVisible() &&
                        grid->optionalLogic()->stockListType == QZSubOptionalStockLogic::All)
                        shown = grid;
                if (!shown || shown->optionalLogic()->dataArrM.size() < 3)
                    return false;
                return std::all_of(shown->optionalLogic()->dataArrM.cbegin(),
                                   shown->optionalLogic()->dataArrM.cend(),
                                   [](const auto &row) { return !row.lastPrice.isEmpty(); });
            },
            kWaitMs);
        if (priced)
            return shown;
        ADD_FAILURE() << "the watchlist's rows are not priced";
        return nullptr;
    }

    // The new-group window opened from a dialog's "+": the name typed and
    // sent with Return. False when the window does not show.
    static bool nameNewGroup(const QString &name)
    {
        QZOptionalSubWindow *window = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (auto *sub = qobject_cast<QZOptionalSubWindow *>(top);
                            sub && sub->isVisible())
                            window = sub;
                    return window != nullptr;
                },
                kWaitMs))
            return false;
        QLineEdit *field = window->findChild<QLineEdit *>();
        if (!field)
            return false;
        QTest::keyClicks(field, name);
        // Return as the platform hands it: to the window, where the main
        // window's shortcuts see it too.
        field->setFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        return true;
    }

    static QStringList boxTitles(const QWidget *window)
    {
        QStringList titles;
        for (const QCheckBox *box : window->findChildren<QCheckBox *>())
            if (box->isVisibleTo(window))
                titles << box->text();
        return titles;
    }

    // Signed in on a Hong Kong morning, the watchlist's 全部 list on show;
    // null after a failure.
    QZSubOptionalStockVC *signedInOnTheWatchlist()
    {
        holdHongKongMorning();
        signIn();
        return HasFatalFailure() ? nullptr : shownWatchlist();
    }

    void walk(const char *theme, const QString &skin)
    {
        holdHongKongMorning();
        signIn();
        if (HasFatalFailure())
            return;
        const QString shots = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        if (QAction *action = ctr->changeThemeMenu()->findChild<QAction *>(QLatin1String(theme))) {
            action->trigger();
            QTest::qWait(200);
        }
        ctr->swithToModule(QZMainWindowCtr::kStockModule, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
        ctr->stockPanelsAction(nullptr);
        QZStockPanelsVC *board = ctr->stockPanelsVC();
        ASSERT_NE(board, nullptr);
        ASSERT_GE(board->panelArray().size(), 2);
        ctr->stocksInterfaceJump(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        QZSubStockPanelVC *first = board->panelArray().first();
        ASSERT_TRUE(first->stockItem().has_value());

        // The quote tab's book from five levels to ten with its own button.
        first->selectChartTab(11);
        QZQuotePanelVC *tab = first->quoteTab(0);
        ASSERT_NE(tab, nullptr);
        auto *ten = tab->levView()->findChild<QAbstractButton *>(QStringLiteral("btnLev10"));
        ASSERT_NE(ten, nullptr);
        if (!tab->levView()->isFiveLev())
            tab->levView()->findChild<QAbstractButton *>(QStringLiteral("btnLev5"))->click();
        const int fiveHeight = tab->levView()->height();
        ten->click();
        EXPECT_EQ(tab->levView()->numberOfRows(), 10);
        EXPECT_EQ(tab->levView()->height(), fiveHeight + 100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->levView()->buyArray().isEmpty(); }, kWaitMs))
            << "the ten-level book stays empty";
        QTest::qWait(1500);
        if (!shots.isEmpty())
            ctr->window()->grab().save(QDir(shots).filePath(QStringLiteral("panelboard-tenlevels-%1.png").arg(skin)));

        // The watchlist button: the group dialog on the panel's stock.
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        const bool listed = manager->codeIsExist(first->stockItem()->securityCode());
        first->addOptionalAction();
        ASSERT_NE(ctr->optionalGroupWindow(), nullptr);
        QWidget *dialog = ctr->optionalGroupWindow()->window();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, kWaitMs));
        // Nothing changed before the member chose in the dialog.
        EXPECT_EQ(manager->codeIsExist(first->stockItem()->securityCode()), listed);
        if (!shots.isEmpty()) {
            QTest::qWait(200);
            const QRect both = ctr->window()->frameGeometry().united(dialog->frameGeometry());
            QPixmap picture(both.size());
            picture.fill(Qt::black);
            QPainter painter(&picture);
            painter.drawPixmap(ctr->window()->frameGeometry().topLeft() - both.topLeft(), ctr->window()->grab());
            painter.drawPixmap(dialog->frameGeometry().topLeft() - both.topLeft(), dialog->grab());
            painter.end();
            picture.save(QDir(shots).filePath(QStringLiteral("panelboard-group-dialog-%1.png").arg(skin)));
        }
        dialog->close();
    }
};

TEST_F(QZPanelBoardGroupsWalk, TenLevelsAndTheGroupDialogWhite)
{
    walk("themeWhite", QStringLiteral("white"));
}

TEST_F(QZPanelBoardGroupsWalk, TenLevelsAndTheGroupDialogDark)
{
    walk("themeDark", QStringLiteral("dark"));
}

// The detail page's star on a security of no group: the pop-up offers the
// member's own groups after 添加自选 (it offered 添加自选 alone), OK with
// one of them ticked puts the security there, and the star again offers to
// take it out of that group only.
TEST_F(QZPanelBoardGroupsWalk, TheDetailPagesStarAddsToAndRemovesFromTheMembersOwnGroup)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !manager->queryGroupStocks().custom.isEmpty(); }, kWaitMs))
        << "the member has no group of its own";
    const qz::OptionalGroup own = manager->queryGroupStocks().custom.first();
    const QString code = QStringLiteral("00005.HK");
    ASSERT_FALSE(manager->codeIsExist(code));
    QZStockInfoHeader *header = openPageOf(code, QStringLiteral("汇丰控股"));
    ASSERT_NE(header, nullptr);
    const auto names = [&] {
        QStringList out;
        for (const auto &row : header->popupRows())
            out << row.name;
        return out;
    };

    header->addStockAction();
    ASSERT_GE(header->popupRows().size(), 1 + manager->queryGroupStocks().custom.size());
    EXPECT_EQ(names().first(), QStringLiteral("添加自选"));
    EXPECT_TRUE(names().contains(own.groupName)) << names().join(QLatin1Char(' ')).toStdString();
    auto *box = header->optionalGroupWindow()->findChild<QCheckBox *>(QStringLiteral("group_") +
                                                                      own.groupId);
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    QTest::mouseClick(
        header->optionalGroupWindow()->findChild<QPushButton *>(QStringLiteral("okBtn")),
        Qt::LeftButton);
    const auto ownHolds = [&] {
        const qz::OptionalGroup *group = manager->queryGroupStocks().customGroup(own.groupId);
        return group && std::any_of(group->stocks.cbegin(), group->stocks.cend(),
                                    [&](const QZStockItem &s) { return s.securityCode() == code; });
    };
    ASSERT_TRUE(QTest::qWaitFor(ownHolds, kWaitMs)) << "the ticked group did not take the security";
    EXPECT_TRUE(manager->codeIsExist(code));

    header->addStockAction();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("删除自选"), own.groupName}));
    // As in the group dialog: with 删除自选 ticked the group's box follows it;
    // unticked, the group's box is free and starts unticked.
    QCheckBox *ownBox = header->optionalGroupWindow()->findChild<QCheckBox *>(
        QStringLiteral("group_") + own.groupId);
    ASSERT_NE(ownBox, nullptr);
    EXPECT_TRUE(ownBox->isChecked());
    EXPECT_FALSE(ownBox->isEnabled());
    header->optionalGroupWindow()
        ->findChild<QCheckBox *>(QStringLiteral("group_-1"))
        ->setChecked(false);
    EXPECT_TRUE(ownBox->isEnabled());
    EXPECT_FALSE(ownBox->isChecked());
    ownBox->setChecked(true);
    QTest::mouseClick(
        header->optionalGroupWindow()->findChild<QPushButton *>(QStringLiteral("okBtn")),
        Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ownHolds(); }, kWaitMs)) << "still in the group";
    EXPECT_TRUE(manager->codeIsExist(code)) << "taken out of the whole watchlist too";
}

// The watchlist sorted by 涨跌幅 from its header, and a stock added from its
// page's star. Back on the watchlist the right panel shows the row the
// selection lights: it went on showing the first row of the group's own
// order, handed over before the quotes sorted the rows.
TEST_F(QZPanelBoardGroupsWalk, AStockAddedToASortedWatchlistLeavesThePanelOnTheLitRow)
{
    QZSubOptionalStockVC *grid = signedInOnTheWatchlist();
    ASSERT_NE(grid, nullptr);
    QZSubOptionalStockLogic *logic = grid->optionalLogic();
    QZTableGrid *table = grid->tableGrid();
    qint64 column = -1;
    for (size_t i = 0; i < table->gridColumns()->size(); ++i)
        if ((*table->gridColumns())[i]->identifier() == QLatin1String("highAndLowLimited"))
            column = qint64(i);
    ASSERT_GE(column, 0) << "no 涨跌幅 column";
    table->setSortDescriptors({*(*table->gridColumns())[size_t(column)]->sortDescriptor()});
    grid->sortDescriptorsDidChange(table, {}, column);
    ASSERT_EQ(logic->sortKey, QStringLiteral("highAndLowLimited"));

    const QString code = QStringLiteral("00005.HK");
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_FALSE(manager->codeIsExist(code));
    QZStockInfoHeader *header = openPageOf(code, QStringLiteral("汇丰控股"));
    ASSERT_NE(header, nullptr);
    header->addStockAction();
    QTest::mouseClick(
        header->optionalGroupWindow()->findChild<QPushButton *>(QStringLiteral("okBtn")),
        Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->codeIsExist(code); }, kWaitMs));

    grid = shownWatchlist();
    ASSERT_NE(grid, nullptr);
    logic = grid->optionalLogic();
    table = grid->tableGrid();
    QZMarketSatelliteInfoLogic *panel = root->mainWindowCtr()->marketVc()->infoView()->logic();
    const auto panelCode = [&] {
        return panel->item() ? panel->item()->securityCode() : QString();
    };
    const auto litCode = [&] {
        const qint64 row = qint64(table->selectedRowIndexes().firstIndex());
        return row >= 0 && row < logic->dataArrM.size() ? logic->dataArrM.at(row).securityCode()
                                                        : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::any_of(logic->dataArrM.cbegin(), logic->dataArrM.cend(),
                               [&](const auto &row) {
                                   return row.securityCode() == code && !row.lastPrice.isEmpty();
                               });
        },
        kWaitMs));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !litCode().isEmpty() && litCode() == panelCode(); }, kWaitMs))
        << "lit " << litCode().toStdString() << ", panel " << panelCode().toStdString();
    picture(QStringLiteral("watchlist-sorted-after-an-add"));
}

// A row dragged in 行情's watchlist, then another moved to the top from the
// side list of 个股: the broker keeps both (the move to the top once saved
// the order from before the drag, which no screen had asked back).
TEST_F(QZPanelBoardGroupsWalk, ADraggedOrderStaysWhenTheSideListMovesARowToTheTop)
{
    QZSubOptionalStockVC *grid = signedInOnTheWatchlist();
    ASSERT_NE(grid, nullptr);
    QZSubOptionalStockLogic *logic = grid->optionalLogic();
    const QString qzNo = UserModel::currentUser()->qzNo();
    SandboxWatchlist *broker = SandboxWatchlist::of(&sandbox.broker);
    const auto kept = [&] {
        QStringList codes;
        for (const SandboxWatchlist::Entry &e : broker->stocks(qzNo))
            codes << e.securityCode;
        return codes;
    };
    const QStringList before = kept();
    ASSERT_GE(before.size(), 4);
    // The last row dragged to the top.
    QStringList dragged = before;
    dragged.move(dragged.size() - 1, 0);
    ASSERT_TRUE(logic->moveRows(logic->dataArrM.size() - 1, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept() == dragged; }, kWaitMs))
        << kept().join(u' ').toStdString();

    // 个股's side list: the third row to the top.
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    auto *compact = ctr->window()->findChild<QZFasterOptionalVC *>();
    ASSERT_NE(compact, nullptr);
    compact->refreshAllStock();
    QZFasterOptionalStockListBaseVC *list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            list = compact->shownList();
            return list && list->logic().data().size() >= 4;
        },
        kWaitMs));
    const QString moved = QString::fromStdString(list->logic().data().at(2).securitycode());
    ASSERT_TRUE(list->logic().rightMouseDown(2));
    list->logic().menuChosen(QStringLiteral("置顶"));
    QStringList expected = dragged;
    expected.removeAll(moved);
    expected.prepend(moved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept() == expected; }, kWaitMs))
        << "kept " << kept().join(u' ').toStdString() << ", dragged "
        << dragged.join(u' ').toStdString();
    picture(QStringLiteral("watchlist-drag-then-top"));
}

// 置顶 in the side list on a group of the member's own: the broker keeps
// that group in its new order and 全部 as it was (the move once went to the
// top of 全部 and the group stayed as it was).
TEST_F(QZPanelBoardGroupsWalk, MoveToTopInAMembersGroupOnTheSideListKeepsThatGroupsOrder)
{
    signIn();
    if (HasFatalFailure())
        return;
    const QString qzNo = UserModel::currentUser()->qzNo();
    SandboxWatchlist *broker = SandboxWatchlist::of(&sandbox.broker);
    const auto codesOf = [](const QList<SandboxWatchlist::Entry> &entries) {
        QStringList codes;
        for (const SandboxWatchlist::Entry &e : entries)
            codes << e.securityCode;
        return codes;
    };
    const auto group = [&] {
        for (const SandboxWatchlist::Group &g : broker->userGroups(qzNo))
            if (g.name == QStringLiteral("科技"))
                return g;
        return SandboxWatchlist::Group();
    };
    const SandboxWatchlist::Group before = group();
    ASSERT_EQ(before.stocks.size(), 2);
    const QStringList all = codesOf(broker->stocks(qzNo));

    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    auto *compact = ctr->window()->findChild<QZFasterOptionalVC *>();
    ASSERT_NE(compact, nullptr);
    compact->showGroup(before.id);
    QZFasterOptionalStockListBaseVC *list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            list = compact->shownList();
            return list && list->logic().data().size() == 2;
        },
        kWaitMs));
    ASSERT_TRUE(list->logic().rightMouseDown(1));
    list->logic().menuChosen(QStringLiteral("置顶"));
    const QStringList moved{before.stocks.at(1).securityCode, before.stocks.at(0).securityCode};
    EXPECT_TRUE(QTest::qWaitFor([&] { return codesOf(group().stocks) == moved; }, kWaitMs))
        << codesOf(group().stocks).join(u' ').toStdString();
    EXPECT_EQ(codesOf(broker->stocks(qzNo)), all);
}

// An A-share code the sandbox has not, typed into an empty sub-panel's box:
// "300" lists its matches, "3007" none and closes the list, and Return
// leaves the panel empty. It opened 00300 富永电子, the first match of
// "300", for a code that matched nothing.
TEST_F(QZPanelBoardGroupsWalk, ACodeThatMatchesNothingOpensNothingInASubPanel)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ctr->stockPanelsAction(nullptr);
    QZStockPanelsVC *board = ctr->stockPanelsVC();
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->panelArray().size(), 2);
    QZSubStockPanelVC *empty = board->panelArray().constLast();
    ASSERT_FALSE(empty->stockItem().has_value());
    QLineEdit *field = empty->searchField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("300"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return empty->popWindow() && empty->popWindow()->isOpen(); },
                                kWaitMs))
        << "no match of 300";
    QTest::keyClicks(field, QStringLiteral("750"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !empty->popWindow()->isOpen(); }, kWaitMs))
        << "300750 still lists matches";
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_FALSE(empty->stockItem().has_value())
        << "opened " << empty->stockItem()->securityCode().toStdString();
}

// A group made with the "+" of the move and the copy dialog opened from a
// row of the member's own group: the open dialog lists it at once, unticked,
// and still leaves out the group the row is in. The dialog listed it only
// once closed and opened again, though the tab strip showed it.
TEST_F(QZPanelBoardGroupsWalk, AGroupMadeFromTheMoveOrCopyDialogShowsInTheOpenDialog)
{
    QZSubOptionalStockVC *all = signedInOnTheWatchlist();
    ASSERT_NE(all, nullptr);
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZOptionalVC *page = ctr->marketVc()->findChild<QZOptionalVC *>();
    ASSERT_NE(page, nullptr);
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_FALSE(manager->queryGroupStocks().custom.isEmpty())
        << "the member has no group of its own";
    const qz::OptionalGroup own = manager->queryGroupStocks().custom.first();
    ASSERT_FALSE(own.stocks.isEmpty());
    const struct
    {
        const char *item;
        const char *group;
    } cases[] = {{"移动至其他分组", "MoveA"}, {"复制至其他分组", "CopyB"}};
    for (const auto &c : cases) {
        const QString item = QString::fromUtf8(c.item);
        const QString made = QString::fromUtf8(c.group);
        SCOPED_TRACE(item.toStdString());
        page->tabViewVC()->itemClicked(own.groupId);
        QZSubOptionalStockVC *grid = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                grid = nullptr;
                for (QZSubOptionalStockVC *shown :
                     ctr->window()->findChildren<QZSubOptionalStockVC *>())
                    if (shown->isVisible() && shown->optionalLogic()->optionalTag == own.groupId &&
                        !shown->optionalLogic()->dataArrM.isEmpty())
                        grid = shown;
                return grid != nullptr;
            },
            kWaitMs))
            << "the group " << own.groupName.toStdString() << " does not show its rows";
        rightClickRow(grid->tableGrid()->contentView(), 0);
        ASSERT_TRUE(clickMenuItem(grid->rightClickMenu(), item));
        ASSERT_NE(ctr->optionalGroupWindow(), nullptr);
        QWidget *dialog = ctr->optionalGroupWindow()->window();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, kWaitMs));
        ASSERT_FALSE(boxTitles(dialog).contains(made));
        auto *plus = dialog->findChild<QPushButton *>(QStringLiteral("addNewGroupBtn"));
        ASSERT_NE(plus, nullptr);
        ASSERT_TRUE(plus->isVisibleTo(dialog));
        QTest::mouseClick(plus, Qt::LeftButton);
        ASSERT_TRUE(nameNewGroup(made)) << "no new-group window";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The tabs read "name(count)".
                const QStringList tabs = page->tabViewVC()->dataArrM();
                return std::any_of(tabs.cbegin(), tabs.cend(),
                                   [&](const QString &tab) { return tab.startsWith(made + u'('); });
            },
            kWaitMs))
            << "the tab strip does not show " << made.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        const QStringList titles = boxTitles(dialog);
        EXPECT_TRUE(titles.contains(made)) << titles.join(u' ').toStdString();
        EXPECT_FALSE(titles.contains(own.groupName)) << titles.join(u' ').toStdString();
        for (const QCheckBox *box : dialog->findChildren<QCheckBox *>())
            EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
        picture(dialog, QStringLiteral("watchlist-new-group-in-the-open-dialog"));
        dialog->close();
    }
}

// The detail page's star on a security of no group: the add pop-up has the
// new-group "+" (it had none), and a group made with it shows among the
// pop-up's rows at once, unticked. Sent to a full watchlist the add is
// refused with the broker's alert and the pop-up stays open (it closed on
// OK whatever the answer); the add that succeeds closes it.
TEST_F(QZPanelBoardGroupsWalk, TheStarsPopupMakesAGroupAndStaysOpenWhenTheWatchlistIsFull)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    const QString code = QStringLiteral("00005.HK");
    ASSERT_FALSE(manager->codeIsExist(code));
    QZStockInfoHeader *header = openPageOf(code, QStringLiteral("汇丰控股"));
    ASSERT_NE(header, nullptr);
    header->addStockAction();
    QWidget *popup = header->optionalGroupWindow();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    auto *plus = popup->findChild<QPushButton *>(QStringLiteral("addNewGroupBtn"));
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(plus->isVisibleTo(popup)) << "the add pop-up has no new-group button";
    const QString made = QStringLiteral("StarC");
    const KlineTimeChartSwitchView *chart =
        root->mainWindowCtr()->stockDetailVc()->klineTimeChartView();
    const qint64 chartShown = chart->model().chartViewType();
    QTest::mouseClick(plus, Qt::LeftButton);
    ASSERT_TRUE(nameNewGroup(made)) << "no new-group window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxTitles(popup).contains(made); }, kWaitMs))
        << "the pop-up does not list the new group";
    // The name's Return was the field's: the page's chart stays as it was
    // (it once flipped to the other chart).
    EXPECT_EQ(chart->model().chartViewType(), chartShown);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(header->popupRows().first().name, QStringLiteral("添加自选"));
    EXPECT_EQ(boxTitles(popup).size(), header->popupRows().size());
    for (const QCheckBox *box : popup->findChildren<QCheckBox *>())
        EXPECT_EQ(box->isChecked(), box->text() == QStringLiteral("添加自选"))
            << box->text().toStdString();
    picture(popup, QStringLiteral("star-popup-new-group"));

    // A watchlist of 200 at the broker refuses the add.
    const QString qzNo = UserModel::currentUser()->qzNo();
    SandboxWatchlist *broker = SandboxWatchlist::of(&sandbox.broker);
    const QList<SandboxWatchlist::Entry> kept = broker->stocks(qzNo);
    QList<SandboxWatchlist::Entry> full = kept;
    for (int i = 0; full.size() < SandboxWatchlist::kLimit; ++i)
        full.append({QStringLiteral("9%1.HK").arg(i, 4, 10, QLatin1Char('0')),
                     QStringLiteral("满%1").arg(i), QStringLiteral("10000")});
    broker->setStocks(qzNo, full);
    const qsizetype adds =
        sandbox.broker.requests(SandboxChannel::Platform, SandboxWatchlist::kStocksAddRequest)
            .size();
    QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr->bmpAlertWc() && ctr->bmpAlertWc()->isVisible() &&
                   ctr->sureAlertVc()->lblContent()->text() ==
                       QStringLiteral("自选列表中的自选数量不能超过200只，请“瘦身”后再添加。");
        },
        kWaitMs))
        << "no full-watchlist alert";
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Platform, SandboxWatchlist::kStocksAddRequest)
                  .size(),
              adds + 1);
    EXPECT_TRUE(popup->isVisible()) << "the refused add closed the pop-up";
    EXPECT_FALSE(manager->codeIsExist(code));
    ctr->bmpAlertWc()->close();

    // Room again: the same OK adds and closes the pop-up.
    broker->setStocks(qzNo, kept);
    if (!popup->isVisible())
        header->addStockAction();
    QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->codeIsExist(code); }, kWaitMs));
    EXPECT_FALSE(popup->isVisible()) << "the add that succeeded left the pop-up open";
}

} // namespace panel_board_groups_walk_test
