// The trader's walk through the quote screens' menus and search, against the
// sandbox broker on loopback: every leaf of the US ETF menu, at every level,
// opens its list; 道琼斯 in the US index list opens its stocks; a search for 概念 answers each
// block both as a security and as a block; the A-share dashboard's index tile fills on its first
// opening; the menu bar's settings item opens the basic page.

#include "tests/shell/TraderWalkFixture.h"

#include "alerts/QZStockEarlyWarningVC.h"
#include "alerts/QZStockWarningQuoteLogic.h"
#include "alerts/QZStockWarningSettingLogic.h"
#include "alerts/QZStockWarningSettingVC.h"
#include "alerts/QZWarningSettingVC.h"
#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "common/settings/QZBaseSettingVC.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "market/ashare/QZHSMarket.h"
#include "market/hk/QZHKMarket.h"
#include "market/hk/QZHKMarketLogic.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hot/QZHotMarketContainer.h"
#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/hot/QZHotMarketRankLogic.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketTimeChartVC.h"
#include "market/lists/QZListPageLogic.h"
#include "market/lists/QZSectionListGridLogic.h"
#include "market/lists/QZStockListGridLogic.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/module/QZMarketTool.h"
#include "market/module/QZMarketVC.h"
#include "market/us/QZUSETFMenuTable.h"
#include "market/us/QZUSMarket.h"
#include "market/us/QZUSMarketLogic.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxStockReminds.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "session/codetable/QZSearchStockData.h"
#include "shell/QZSideBarVC.h"
#include "tests/support/QZCheckableContrast.h"
#include "tests/support/QZPopUpPick.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuTableView.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZMobileImgView.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TipsWindow.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

class QZQuoteMenusWalkTest : public qz::test::TraderWalkFixture
{
protected:
    // Signed in, the market module on its top tab; null with the failure.
    QZMarketVC *signedInOnMarketTab(qint64 tab)
    {
        signIn();
        if (HasFatalFailure())
            return nullptr;
        QZMarketVC *market = root->mainWindowCtr()->marketVc();
        EXPECT_NE(market, nullptr);
        if (market)
            market->tabMenu()->selectTab(tab);
        return market;
    }

    // Signed in on a segment of the US page; null with the failure.
    QZUSMarket *signedInOnUsSegment(qint64 segment)
    {
        QZMarketVC *market = signedInOnMarketTab(2);
        QZUSMarket *us = market ? market->usMarket() : nullptr;
        EXPECT_NE(us, nullptr);
        if (us)
            us->marketTabView()->selectSeg(segment);
        return us;
    }

    // A list's refresh of its shown rows, made and answered by the quote
    // request it sends, and a moment for the answer to reach the rows.
    bool answeredARefresh(int request, const std::function<void()> &refresh)
    {
        const qsizetype asked = sandbox.broker.requests(SandboxChannel::Quote, request).size();
        refresh();
        const bool answered = QTest::qWaitFor(
            [&] {
                const auto made = sandbox.broker.requests(SandboxChannel::Quote, request);
                return made.size() > asked && made.constLast().responseCode != -1;
            },
            kWaitMs);
        QTest::qWait(300);
        return answered;
    }

    // The code and type of every US ETF list the sandbox was asked for.
    QStringList etfListsAsked() const
    {
        QStringList out;
        for (const SandboxRequestRecord &r :
             sandbox.broker.requests(SandboxChannel::Quote, SandboxUSAShareLists::kUsEtfRequest)) {
            HqPublicQueryUsETFBlockRequest m;
            r.envelope->payload().UnpackTo(&m);
            out << QString::fromStdString(m.code()) + u'/' + QString::fromStdString(m.type());
        }
        return out;
    }

    // One of the basic settings' lists picked as a user does: the program
    // builds its windows again and shows the main window.
    void chooseBaseSetting(QZPopUpButton *(QZBaseSettingVC::*list)() const, qint64 tag)
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        auto *page = openSettingsPage<QZBaseSettingVC>(QStringLiteral("QZBaseSettingVC"));
        ASSERT_NE(page, nullptr);
        const QPointer<QWidget> settings = page->window();
        qzPickItemWithTag((page->*list)(), tag);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !settings && ctr->window()->isVisible(); }, kWaitMs))
            << "the settings window outlived the rebuild";
        ASSERT_NE(ctr->sideBarVc(), nullptr);
    }

    // Signed in, the shown list's selected row right-clicked: the list
    // with its row menu up and that row's security in code, or null.
    QZBaseMarketListVC *rightClickedSelectedRow(QString *code)
    {
        signIn();
        return HasFatalFailure() ? nullptr : rightClickShownListsSelectedRow(code);
    }
    // Signed in, the alert window opened from the shown list's row menu; null
    // with the failure.
    QZStockEarlyWarningVC *alertWindowFromTheRowMenu()
    {
        QString code;
        QZBaseMarketListVC *list = rightClickedSelectedRow(&code);
        EXPECT_NE(list, nullptr);
        if (!list || !clickMenuItem(list->rightClickMenu(), QStringLiteral("股票预警"))) {
            ADD_FAILURE() << "no 股票预警 in the row menu";
            return nullptr;
        }
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        const bool shown = QTest::qWaitFor(
            [&] { return ctr->warningVC() && ctr->warningVC()->view()->isVisible(); }, kWaitMs);
        EXPECT_TRUE(shown) << "no alert window";
        return shown ? ctr->warningVC() : nullptr;
    }
    QZBaseMarketListVC *rightClickShownListsSelectedRow(QString *code)
    {
        QZBaseMarketListVC *list = shownMarketList();
        if (!list)
            return nullptr;
        QZTableGrid *grid = list->tableGrid();
        const qint64 row = grid->selectedRowIndexes().firstIndex();
        if (row < 0)
            return nullptr;
        *code = list->logic()->dataArrM.at(row).securityCode();
        rightClickRow(grid->contentView(), row);
        return list->rightClickMenu() ? list : nullptr;
    }
};

// The ranking the US dashboard's turnover tile opens goes on in its own
// order past its first hundred rows, whatever sort the lists share: at its
// scroll end the list asked the shared sort and became another ranking.
TEST_F(QZQuoteMenusWalkTest, AUsDashboardRankingGoesOnInItsOrderPastItsFirstPage)
{
    QZUSMarket *us = signedInOnUsSegment(0);
    if (!us)
        return;
    QZMarketTool::shareTool()->setSortKey(QStringLiteral("upDownRate"));
    QZMarketTool::shareTool()->setSortAsc(QStringLiteral("DESC"));
    QZHotMarketRankVC *tile = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QZHotMarketRankVC *t : us->findChildren<QZHotMarketRankVC *>())
                if (t->objectName() == QLatin1String("hotMarketTurnOver") && t->isVisible())
                    tile = t;
            return tile && !tile->logic()->rows(0).isEmpty();
        },
        kWaitMs))
        << "no turnover tile on the dashboard";
    tile->moreBtnClick();
    QZStockListGridLogic *grid = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *list = qobject_cast<QZStockListGridVC *>(shownMarketList());
            grid = list ? list->gridLogic() : nullptr;
            return grid && grid->dataArrM.size() == 100 &&
                   grid->sortKey == QLatin1String("turnOverRatio");
        },
        kWaitMs))
        << "the tile's ranking did not open";
    grid->scrollEnded(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->dataArrM.size() == 200; }, kWaitMs))
        << "no second page";
    EXPECT_EQ(grid->sortKey, QStringLiteral("turnOverRatio"));
    for (qsizetype i = 1; i < grid->dataArrM.size(); ++i)
        ASSERT_GE(SandboxHKBoards::sortNumber(grid->dataArrM.at(i - 1).turnOverRatio),
                  SandboxHKBoards::sortNumber(grid->dataArrM.at(i).turnOverRatio))
            << "row " << i << " out of the turnover ranking";
    picture(QStringLiteral("m09-us-turnover-ranking-second-page"));
    QZMarketTool::shareTool()->setSortKey(QString());
    QZMarketTool::shareTool()->setSortAsc(QString());
}

// Every entry of the US ETF menu opens its list: the categories, their
// entries in the submenus beside them, and each region of the region window,
// picked with the pointer as the member does.
TEST_F(QZQuoteMenusWalkTest, EveryLeafOfTheUsEtfMenuOpensItsList)
{
    QZMarketVC *market = signedInOnMarketTab(2);
    if (!market)
        return;
    QZUSMarket *us = market->usMarket();
    ASSERT_NE(us, nullptr);
    QAbstractButton *fold = us->marketTabView()->foldButton(QZMarketTabView::Fold::USAETF);
    ASSERT_NE(fold, nullptr);
    const auto pointAt = [](QZMenuWindowCtr *menu, QWidget *holder, qsizetype row, int aside) {
        const QPointF inTable = menu->tableView()->rectOfRow(int(row)).center() + QPointF(aside, 0);
        return holder->mapFromGlobal(menu->tableView()->mapToGlobal(inTable.toPoint()));
    };
    // The list shown after a pick: tab 6 titled with it, asked with its code.
    const auto opened = [&](const QString &title, const QString &asked) {
        EXPECT_EQ(us->logic()->curentIndex(), 6) << title.toStdString();
        EXPECT_EQ(us->marketTabView()->tabAt(6)->title(), title);
        EXPECT_TRUE(QTest::qWaitFor([&] { return etfListsAsked().contains(asked); }, kWaitMs))
            << title.toStdString() << " " << asked.toStdString();
        EXPECT_FALSE(us->ETFMenu()->isOpen()) << title.toStdString();
        us->closePopWindows();
    };

    const QList<qz::usetf::Category> &categories = qz::usetf::categories();
    int aside = 0;
    for (qsizetype c = 0; c < categories.size(); ++c) {
        const qz::usetf::Category &category = categories[c];
        for (qsizetype e = -1; e < category.entries.size(); ++e) {
            const QString title = e < 0
                                      ? (category.tag == 0 ? QStringLiteral("ETF") : category.title)
                                      : category.entries[e];
            SCOPED_TRACE(title.toStdString());
            aside = aside == 0 ? 5 : 0;
            fold->click();
            QZMenuWindowCtr *menu = us->ETFMenu();
            ASSERT_TRUE(menu->isOpen());
            QWidget *holder = menu->window();
            QWindow *handle = holder->windowHandle();
            ASSERT_NE(handle, nullptr);
            QTest::mouseMove(handle, pointAt(menu, holder, c, aside));
            ASSERT_EQ(menu->mouseOverRow(), c);
            QZMenuWindowCtr *chosenIn = menu;
            qsizetype row = c;
            if (e >= 0) {
                chosenIn = menu->menuItems().at(c)->submenu.get();
                ASSERT_NE(chosenIn, nullptr);
                // The submenu opens after the pointer rests on its category.
                ASSERT_TRUE(QTest::qWaitFor([&] { return chosenIn->isOpen(); }, kWaitMs));
                row = e;
                QTest::mouseMove(handle, pointAt(chosenIn, holder, row, aside));
                ASSERT_EQ(chosenIn->mouseOverRow(), row);
            }
            QTest::mousePress(handle, Qt::LeftButton, {}, pointAt(chosenIn, holder, row, aside));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, pointAt(chosenIn, holder, row, aside));
            const QString asked = category.tag == 0 ? QStringLiteral("/0")
                                  : e < 0           ? QStringLiteral("%1/1").arg(category.tag)
                                          : QStringLiteral("%1/2").arg(category.tag + 1 + e);
            opened(title, asked);
            if (HasFatalFailure())
                return;
        }
    }
    picture(QStringLiteral("m01-us-etf-entries"));

    // The regions: the pointer on "区域ETF" opens the region window beside
    // the menu, and a press on a region, which the menu's pop-up receives
    // while it holds the pointer, opens that region's list.
    const qsizetype regionRow = [&] {
        for (qsizetype c = 0; c < categories.size(); ++c)
            if (categories[c].title == QZMenuWindowCtr::kRegionETFTitle)
                return c;
        return qsizetype(-1);
    }();
    ASSERT_GE(regionRow, 0);
    const QVariantList regions = qz::usetf::regionTable();
    ASSERT_EQ(regions.size(), 59);
    for (qsizetype i = 0; i < regions.size(); ++i) {
        const QVariantMap region = regions.at(i).toMap();
        const QString name = region.value(QStringLiteral("name")).toString();
        SCOPED_TRACE(name.toStdString());
        fold->click();
        QZMenuWindowCtr *menu = us->ETFMenu();
        ASSERT_TRUE(menu->isOpen());
        QWidget *holder = menu->window();
        aside = aside == 0 ? 5 : 0;
        QTest::mouseMove(holder->windowHandle(), pointAt(menu, holder, regionRow, aside));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return us->areaPopWindow() && us->areaPopWindow()->isVisible(); }, kWaitMs));
        if (i == 0)
            picture(us->areaPopWindow(), QStringLiteral("m02-us-etf-regions"));
        QZButton *button = nullptr;
        for (QZButton *b : us->areaShowView()->nameBtnArrM())
            if (b->isVisible() && b->title() == name)
                button = b;
        ASSERT_NE(button, nullptr);
        const QPoint global = button->mapToGlobal(button->rect().center());
        QTest::mousePress(holder, Qt::LeftButton, {}, holder->mapFromGlobal(global));
        QTest::mouseRelease(holder, Qt::LeftButton, {}, holder->mapFromGlobal(global));
        opened(name, region.value(QStringLiteral("code")).toString() + QStringLiteral("/2"));
        if (HasFatalFailure())
            return;
    }
    picture(QStringLiteral("m03-us-etf-region-list"));
}

// A search for 概念 lists each concept block twice: as a security, which
// opens the block's own quote in the stock module, and as a block, which
// opens it in the market module.
// 美股 → 全部指数: a double click on 道琼斯 opens its thirty stocks, also after
// the page's refresh of the shown rows. The refresh once named the indexes
// in full, so a tick after the list came the double click titled the tab and
// ticked the menu but left the three indexes, and the menu's own entry then
// did nothing.
TEST_F(QZQuoteMenusWalkTest, TheDowJonesRowOfTheUsIndexListOpensItsStocksAfterARefresh)
{
    QZUSMarket *us = signedInOnUsSegment(7);
    if (!us)
        return;
    QZSectionListGridLogic *grid = us->logic()->sectionVc();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->listType() == 0 && grid->dataArrM.size() == 3; },
                                kWaitMs));
    ASSERT_TRUE(answeredARefresh(SandboxHKBoards::kDetailRequest,
                                 [&] { us->logic()->threeSecondsRefresh(); }));
    qint64 dow = -1;
    for (qint64 row = 0; row < grid->dataArrM.size(); ++row)
        if (grid->dataArrM.at(row).securityCode() == u"DJI")
            dow = row;
    ASSERT_GE(dow, 0);
    EXPECT_EQ(grid->dataArrM.at(dow).name, QStringLiteral("道琼斯"));
    QZBaseMarketListVC *list = shownMarketList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->logic(), grid);
    doubleClickRow(list->tableGrid()->contentView(), dow);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return grid->listType() == 1 && grid->dataArrM.size() == 30; }, kWaitMs))
        << grid->listType() << " " << grid->dataArrM.size();
    EXPECT_EQ(us->marketTabView()->tabAt(7)->title(), QStringLiteral("道琼斯成分股"));
    picture(QStringLiteral("m02-us-dow-jones-stocks"));
}

// 港股 → 行业: the blocks keep the market value and ratios their list gave
// over the refresh of the shown rows (it once wrote every block "0.00万").
TEST_F(QZQuoteMenusWalkTest, TheHongKongIndustryBlocksKeepTheirValueOverARefresh)
{
    QZMarketVC *market = signedInOnMarketTab(1);
    if (!market)
        return;
    QZHKMarket *hk = market->hkMarket();
    ASSERT_NE(hk, nullptr);
    hk->logic()->selectSeg(8);
    QZHKSectionListLogic *list = hk->logic()->sectionListVc();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return list->stockListType == QZHKSectionListLogic::kIndustryList &&
                   !list->dataArrM.isEmpty();
        },
        kWaitMs));
    ASSERT_TRUE(answeredARefresh(SandboxHKSections::kBlockDetailRequest, [&] {
        hk->logic()->threeSecondsRefresh();
    })) << "the shown blocks were not refreshed";
    const HqPublicQueryBlockListResponse listed = SandboxHKSections::blockList(
        sandbox.broker.market(), SandboxHKBlocks::kIndustryType, "securityCode", "ASC");
    QHash<QString, QString> caps;
    for (const HqBlockListDataVO &row : listed.data())
        caps.insert(QString::fromStdString(row.securitycode()),
                    QString::fromStdString(row.totalmarketcap()));
    ASSERT_FALSE(list->dataArrM.isEmpty());
    for (const auto &row : list->dataArrM) {
        SCOPED_TRACE(row.securityCode().toStdString());
        EXPECT_NE(row.totalMarketCap, QStringLiteral("0.00万"));
        EXPECT_NE(row.pe, QStringLiteral("--"));
        EXPECT_TRUE(caps.contains(row.securityCode()));
    }
    picture(QStringLiteral("m03-hk-industry-blocks"));
}

TEST_F(QZQuoteMenusWalkTest, ASearchForConceptAnswersEachBlockAsASecurityAndAsABlock)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->window()->activateWindow();
    QLineEdit *field = ctr->searchView()->searchFiled();
    field->setFocus();
    field->clear();
    // Typed through the input method, as Chinese is.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("概念"));
    QCoreApplication::sendEvent(field, &typed);
    const auto rowsOf = [&](qint64 kind) {
        QStringList codes;
        for (const QZSearchStockData &row : ctr->searchView()->resultArr())
            if (row.searchType() == kind)
                codes << row.code();
        return codes;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr->popWindow() && ctr->popWindow()->isOpen() &&
                   !rowsOf(QZSearchStockData::kBlock).isEmpty();
        },
        kWaitMs));
    picture(QStringLiteral("m04-search-concept"));
    const QStringList blocks = rowsOf(QZSearchStockData::kBlock);
    const QStringList securities = rowsOf(QZSearchStockData::kSecurity);
    for (const QString &code : blocks)
        EXPECT_TRUE(securities.contains(code)) << code.toStdString() << " only as a block";
    // Each block once of each kind.
    EXPECT_EQ(QSet<QString>(blocks.begin(), blocks.end()).size(), blocks.size());
    QTest::keyClick(field, Qt::Key_Escape);
}

// The A-share dashboard opened for the first time: its index tile shows
// 上证指数's figures and chart without another tab being chosen first.
TEST_F(QZQuoteMenusWalkTest, TheAShareDashboardsIndexTileFillsOnItsFirstOpening)
{
    QZMarketVC *market = signedInOnMarketTab(3);
    if (!market)
        return;
    QZListPageVC *page = market->hsMarket();
    ASSERT_NE(page, nullptr);
    page->marketTabView()->selectSeg(0);
    QZHotMarketTimeChartVC *tile = page->hotView()->logic()->timeChartVC();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->indexName(), QStringLiteral("上证指数"));
    const bool filled = QTest::qWaitFor(
        [&] {
            return tile->hasDataFlag &&
                   tile->quoteLine().text != QStringLiteral("0.000 0.000 0.00%");
        },
        kWaitMs);
    EXPECT_TRUE(filled) << tile->quoteLine().text.toStdString();
    // Its chart holds the index's minutes.
    const qz::KlineTimeChartSwitchModel &chart = tile->chartPanel()->model();
    EXPECT_EQ(chart.chartViewType(), 0);
    const bool drawn = QTest::qWaitFor([&] { return chart.entity() && chart.entity()->recordCount() > 0; }, kWaitMs);
    picture(QStringLiteral("m05-hs-hot-first-open"));
    EXPECT_TRUE(drawn) << (chart.entity() ? chart.entity()->recordCount() : -1);
}

// The menu bar's settings item opens the settings window on its basic page.
TEST_F(QZQuoteMenusWalkTest, TheSettingsItemOpensTheBasicPage)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QMenu *menu = ctr->winMenuMain();
    ASSERT_NE(menu, nullptr);
    Q_EMIT menu->aboutToShow();
    QAction *preferences = menu->findChild<QAction *>(QStringLiteral("menuPreferences"));
    ASSERT_NE(preferences, nullptr);
    ASSERT_TRUE(preferences->isVisible());
    preferences->trigger();
    QZSetterWindowCtr *setter = ctr->sideBarVc() ? ctr->sideBarVc()->setterWindowCtr() : nullptr;
    ASSERT_NE(setter, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setter->window()->isVisible(); }, kWaitMs));
    picture(setter->window(), QStringLiteral("m06-settings-basic"));
    ASSERT_NE(setter->currentViewController(), nullptr);
    EXPECT_EQ(setter->currentViewController()->objectName(), QStringLiteral("QZBaseSettingVC"));
    EXPECT_EQ(setter->window()->windowTitle(), QStringLiteral("基本设置"));
    setter->window()->close();
}

// The settings' rise and fall colours and skin, each picked from its list:
// the program builds its windows again, the settings window with them, and
// goes on with the new colours.
TEST_F(QZQuoteMenusWalkTest, TheColourAndSkinChoicesRebuildTheProgramWhichGoesOn)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const struct
    {
        const char *step;
        QZPopUpButton *(QZBaseSettingVC::*list)() const;
        qint64 tag;
        qint64 skinID;
        const char *rise;
    } steps[] = {
        {"green rises", &QZBaseSettingVC::upDownColorBtn, 1, 0, "#1AA665"},
        {"dark skin", &QZBaseSettingVC::changeThemeBtn, 1, 1, "#00CE7D"},
        {"red rises", &QZBaseSettingVC::upDownColorBtn, 0, 1, "#FF3D3D"},
        {"white skin", &QZBaseSettingVC::changeThemeBtn, 0, 0, "#E6162D"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        chooseBaseSetting(step.list, step.tag);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(skin->skinID(), step.skinID);
        EXPECT_EQ(skin->colorStringForName(qz::kTheme_main_rise), QLatin1String(step.rise));
        picture(QStringLiteral("m07-after-") + QString::fromLatin1(step.step).replace(u' ', u'-'));
    }
}

// The watchlist's row menu, right-clicked on the row the list shows
// selected when it loads: 股票预警 opens the alert window on that row's
// security. It opened nothing, the list not knowing the row was chosen.
TEST_F(QZQuoteMenusWalkTest, TheWatchlistsRowMenuOpensTheAlertOfTheRowClicked)
{
    QString code;
    QZBaseMarketListVC *list = rightClickedSelectedRow(&code);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(menuItemOpensTheAlertOf(list->rightClickMenu(), QStringLiteral("股票预警"), code))
        << "股票预警 opened no alert window on " << code.toStdString();
}

// The alert window from the watchlist's row menu: a day's fall of all the
// price or more is refused beside its field, and Done sends the broker no
// alert that could never ring; the window stays to correct it, and its line
// under the rows goes as they are corrected.
TEST_F(QZQuoteMenusWalkTest, AnAlertForAFallOfAllThePriceIsRefusedAndNothingIsSaved)
{
    QZStockEarlyWarningVC *dialog = alertWindowFromTheRowMenu();
    ASSERT_NE(dialog, nullptr);
    QZStockWarningSettingVC *form = dialog->settingVC();
    using Form = qz::StockWarningSettingLogic;
    for (const int tag : {int(Form::kDayFall), int(Form::kFiveMinFall)}) {
        SCOPED_TRACE(tag);
        form->rowBox(tag)->click();
        QTest::keyClicks(form->rowField(tag), QStringLiteral("100"));
        EXPECT_EQ(form->rowDescription(tag)->text(), QStringLiteral("输入值需要小于100"));
    }
    const qsizetype sets =
        sandbox.broker.requests(SandboxChannel::Platform, SandboxStockReminds::kSetRequest).size();
    dialog->doneButton()->click();
    QTest::qWait(500);
    EXPECT_EQ(
        sandbox.broker.requests(SandboxChannel::Platform, SandboxStockReminds::kSetRequest).size(),
        sets)
        << "an alert that cannot ring went to the broker";
    EXPECT_TRUE(dialog->view()->isVisible()) << "the window closed over the refused rows";
    EXPECT_TRUE(form->tipLabel()->isVisible()) << "Done said nothing of the refused rows";
    // Correcting a field takes the line down; it stayed over mended rows.
    for (const int tag : {int(Form::kDayFall), int(Form::kFiveMinFall)}) {
        SCOPED_TRACE(tag);
        QTest::keyClick(form->rowField(tag), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->rowField(tag), QStringLiteral("5"));
        EXPECT_NE(form->rowDescription(tag)->text(), QStringLiteral("输入值需要小于100"));
        EXPECT_FALSE(form->tipLabel()->isVisible());
    }
    dialog->view()->window()->close();
}

// The alert window's quote goes on after a trip to its alert list and back:
// the settings came back with the header frozen where they had left it, and
// checked the member's thresholds against that price.
TEST_F(QZQuoteMenusWalkTest, TheAlertWindowsQuoteStaysLiveAfterATripToItsAlertList)
{
    QZStockEarlyWarningVC *dialog = alertWindowFromTheRowMenu();
    ASSERT_NE(dialog, nullptr);
    QZStockWarningSettingVC *form = dialog->settingVC();
    const qz::StockWarningQuoteLogic &quote = form->quote();
    const QString code = QStringLiteral("HSI.HK");
    // Held by the settings page (the status bar's ticker holds the index too).
    const auto subscribedByThePage = [&] {
        for (const auto &pair : form->lifetime().subscribedPairs({0, QStringLiteral("11")}))
            if (pair.first == code)
                return true;
        return false;
    };
    // The header follows the market: a step of the sandbox's tape moves it.
    const auto followsTheMarket = [&] {
        const QString before = quote.snapshot().price;
        for (int i = 0; i < 20; ++i) {
            sandbox.broker.pushNow();
            if (QTest::qWaitFor([&] { return quote.snapshot().price != before; }, 200))
                return true;
        }
        return false;
    };
    dialog->setStockWarningRequest(
        QZStockItem::itemWithCode(code, QStringLiteral("恒生指数"), QStringLiteral("10001")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return quote.subscribedCode() == code && subscribedByThePage(); }, kWaitMs));
    EXPECT_TRUE(followsTheMarket());

    auto *listTab = dialog->view()->findChild<QPushButton *>(QStringLiteral("tab1"));
    auto *settingsTab = dialog->view()->findChild<QPushButton *>(QStringLiteral("tab0"));
    ASSERT_TRUE(listTab && settingsTab);
    QTest::mouseClick(listTab, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !subscribedByThePage(); }, kWaitMs));
    QTest::mouseClick(settingsTab, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return subscribedByThePage(); }, kWaitMs))
        << "back on the settings, the stock is not subscribed again";
    EXPECT_TRUE(followsTheMarket())
        << "the header stood still at " << quote.snapshot().price.toStdString();
    dialog->view()->window()->close();
}

// An alert saved while the broker does not answer, and whose connection then
// closes: the window stays with the member's words for it. It once showed the
// log's own "no answer" under the rows.
TEST_F(QZQuoteMenusWalkTest, AnAlertSaveThatGetsNoAnswerSaysSoInTheMembersWords)
{
    QZStockEarlyWarningVC *dialog = alertWindowFromTheRowMenu();
    ASSERT_NE(dialog, nullptr);
    QZStockWarningSettingVC *form = dialog->settingVC();
    using Form = qz::StockWarningSettingLogic;
    form->rowBox(Form::kDayRise)->click();
    QTest::keyClicks(form->rowField(Form::kDayRise), QStringLiteral("5"));
    SandboxFaults silent;
    silent.silentRequest = SandboxStockReminds::kSetRequest;
    sandbox.broker.setFaults(SandboxChannel::Platform, silent);
    const qsizetype sets =
        sandbox.broker.requests(SandboxChannel::Platform, SandboxStockReminds::kSetRequest).size();
    dialog->doneButton()->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return sandbox.broker
                       .requests(SandboxChannel::Platform, SandboxStockReminds::kSetRequest)
                       .size() > sets;
        },
        kWaitMs));
    sandbox.broker.closeListener(SandboxChannel::Platform);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->failureTip() && form->failureTip()->isVisible(); }, kWaitMs))
        << "the failed save said nothing";
    EXPECT_EQ(form->failureTip()->tipText().toStdString(), "服务器未响应");
    EXPECT_TRUE(dialog->view()->isVisible());
    EXPECT_TRUE(form->rowBox(Form::kDayRise)->isChecked()) << "the row was lost";
    dialog->view()->window()->close();
}

// In the dark skin the alert window's ticked rows show a clear tick in a
// square that stands out, under a caption in the skin's text; the tick was
// drawn in the caption's light colour, faint in its light square. The
// settings' 提醒 page shows its chosen radio the same way, and its help.
TEST_F(QZQuoteMenusWalkTest, InTheDarkSkinTheAlertWindowsTickedRowsShowTheirTicks)
{
    signIn();
    if (HasFatalFailure())
        return;
    chooseBaseSetting(&QZBaseSettingVC::changeThemeBtn, 1);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(QZSkinThemeManager::shareSkinManager()->skinID(), 1);
    QString code;
    QZBaseMarketListVC *list = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (list = rightClickShownListsSelectedRow(&code)); }, kWaitMs));
    ASSERT_TRUE(clickMenuItem(list->rightClickMenu(), QStringLiteral("股票预警")));
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr->warningVC() && ctr->warningVC()->view()->isVisible(); }, kWaitMs));
    QZStockEarlyWarningVC *dialog = ctr->warningVC();
    QCheckBox *box = dialog->settingVC()->rowBox(qz::StockWarningSettingLogic::kPriceUp);
    box->click();
    ASSERT_TRUE(box->isChecked());
    QTest::qWait(50);
    const QZCheckableContrast contrast = qzCheckableContrast(box);
    EXPECT_GT(contrast.standsOut, 40) << "the square is lost on the window";
    EXPECT_GT(contrast.insideRange, 90) << "the tick is lost in its square";
    EXPECT_GT(contrast.captionStandsOut, 100) << "the caption is lost on the window";
    picture(QStringLiteral("m08-dark-alert-ticked"));
    dialog->view()->window()->close();

    // The settings' 提醒 page, as the side bar opens it: its chosen radio too.
    auto *reminders = openSettingsPage<QZWarningSettingVC>(QStringLiteral("QZWarningSettingVC"));
    ASSERT_NE(reminders, nullptr);
    QAbstractButton *chosen = nullptr;
    for (const int choice : {1, 2, 3}) {
        if (reminders->noticeRadio(choice)->isChecked())
            chosen = reminders->noticeRadio(choice);
    }
    ASSERT_NE(chosen, nullptr);
    QTest::qWait(50);
    const QZCheckableContrast radio = qzCheckableContrast(chosen);
    EXPECT_GT(radio.insideRange, 90) << "the chosen radio's dot is lost";
    EXPECT_GT(radio.captionStandsOut, 100) << "the radio's caption is lost on the page";
    // Its help beside the choices, telling that the choice lapses; the page
    // had none.
    ASSERT_NE(reminders->noticeTips(), nullptr);
    EXPECT_TRUE(reminders->noticeTips()->isVisible());
    EXPECT_TRUE(reminders->noticeTips()->text().contains(QStringLiteral("该设置有效期为12个月")));
    ASSERT_NE(reminders->noticeTips()->imageView(), nullptr);
    EXPECT_FALSE(reminders->noticeTips()->imageView()->image().isNull());
    reminders->window()->close();
    chooseBaseSetting(&QZBaseSettingVC::changeThemeBtn, 0);
}

} // namespace
