// The trader's walk where the quote screens meet, against the sandbox broker
// on loopback: a restart comes back on the security left with its news and
// its indicator panes; each ticker slot shows its own index's figures; a
// security's status reads alike on the compact watchlist, the watchlist grid
// and the detail page; a skin switch keeps the ranking page, its tab and the
// minute period, and no quote field blanks. The pictures of each step go to
// the walk's output folder.

#include "alerts/QZStockWarningSettingLogic.h"
#include "alerts/notes/QZInvestmentNotesLogic.h"
#include "alerts/notes/QZInvestmentNotesVC.h"
#include "alerts/notes/QZNoteEditorLogic.h"
#include "alerts/notes/QZNotesStoredForm.h"
#include "charts/data/FiveDayTimeChartRecordEntity.h"
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineChartRecordEntity.h"
#include "charts/data/TimeChartRecordEntity.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartModel.h"
#include "charts/panel/KlineRightMenuModel.h"
#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "market/hk/QZAHMarketLogic.h"
#include "market/hk/QZAHMarketVC.h"
#include "market/hk/QZHKMarket.h"
#include "market/hk/QZHKMarketLogic.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/hot/QZHKMarketHot.h"
#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/hot/QZHotMarketRankLogic.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/module/QZMarketModuleLogic.h"
#include "market/module/QZMarketTool.h"
#include "market/module/QZMarketVC.h"
#include "market/widgets/QZMarketTabView.h"
#include "platform/QZUserNotificationCenter.h"
#include "quote/detail/IndexStockList.h"
#include "quote/detail/QZCircleView.h"
#include "quote/detail/QZFiveDayInflowView.h"
#include "quote/detail/QZFundFlowVC.h"
#include "quote/detail/QZFundInflowVC.h"
#include "quote/detail/QZStockAHDetailVC.h"
#include "quote/detail/QZStockBaseInfoVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/detail/QZStockFast.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/detail/StockNewsView.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/ticks/QZSimpleDealsStatisticsVC.h"
#include "quote/ticks/QZTickRecord.h"
#include "sandbox/SandboxAShareUniverse.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxInvestNotes.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStockNews.h"
#include "sandbox/SandboxTradeLists.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZTradingStatus.h"
#include "shell/QZMessageWC.h"
#include "shell/QZStatusBarView.h"
#include "shell/messages/QZMessageCentreModel.h"
#include "shell/statusbar/StatusBarTextButton.h"
#include "tests/shell/TraderWalkFixture.h"
#include "tests/support/QZWatchlistSeed.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTextViewCursor.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"
#include "watchlist/QZSubOptionalStockLogic.h"
#include "watchlist/QZSubOptionalStockVC.h"
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"
#include "watchlist/compact/QZFasterOptionalStockListItemView.h"
#include "watchlist/compact/QZFasterOptionalVC.h"

#include "MessageNewsMessages.pb.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QEnterEvent>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>

namespace quote_screens_walk_test {

class QZQuoteScreensWalkTest : public qz::test::TraderWalkFixture
{
protected:
    QZMainWindowCtr *ctr() const { return root->mainWindowCtr(); }
    // The detail page's chart panel, asked again at each step.
    KlineTimeChartSwitchView *panel() const { return ctr()->stockDetailVc()->klineTimeChartView(); }
    // The day K, chosen again while the opened page still settles on its
    // first tab.
    bool dayK() const
    {
        return QTest::qWaitFor(
            [&] {
                if (panel()->model().chartViewType() != 2)
                    panel()->tabMenu()->selectSeg(2);
                QTest::qWait(100);
                return panel()->model().chartViewType() == 2 && panel()->currentKlineView() &&
                       panel()->techIdxMenu();
            },
            kWaitMs);
    }

    // The member signed in on a held morning and on code's page; false
    // after a failure.
    bool signInOnPageOf(const QString &code)
    {
        holdHongKongMorning();
        signIn();
        if (HasFatalFailure())
            return false;
        openStock(code);
        return !HasFatalFailure();
    }

    // The same, the page's information bar on 投资笔记; null after a failure.
    QZStockFast *signInOnNotesOf(const QString &code)
    {
        if (!signInOnPageOf(code))
            return nullptr;
        QZStockFast *bar = ctr()->stockDetailVc()->fastView();
        const qsizetype tab = bar ? bar->types().indexOf(4) : -1;
        EXPECT_GT(tab, 0) << "no 投资笔记 tab";
        if (tab <= 0)
            return nullptr;
        QTest::mouseClick(bar->tabMenu()->tabAt(tab), Qt::LeftButton);
        EXPECT_EQ(bar->selectedType(), 4);
        return bar->selectedType() == 4 ? bar : nullptr;
    }

    // The 投资笔记 pane of the security's page, the member signed in; null,
    // with the failure, if it does not show.
    QZInvestmentNotesVC *signInOnNotesPaneOf(const QString &code)
    {
        QZStockFast *bar = signInOnNotesOf(code);
        auto *notes =
            bar ? qobject_cast<QZInvestmentNotesVC *>(bar->contentViewWithTapType(4)) : nullptr;
        EXPECT_TRUE(!bar || notes) << "no notes pane";
        return notes;
    }

    // Types text at the end of the pane's chosen note, once it has one;
    // the editor, or null, with the failure, if no note came.
    QZTextViewCursor *typeAtTheEndOfTheNote(QZInvestmentNotesVC *notes, const QString &text)
    {
        const bool chosen =
            QTest::qWaitFor([&] { return !notes->logic()->attributeKey().isEmpty(); }, kWaitMs);
        EXPECT_TRUE(chosen) << "no note chosen";
        if (!chosen)
            return nullptr;
        QZTextViewCursor *editor = notes->editorView();
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, text);
        return editor;
    }

    // The first of the generated securities (after the hand-written ones)
    // the test takes, with its quote; empty if none.
    QString firstGenerated(
        const std::function<bool(const SandboxSecurity &, const SandboxQuote &)> &takes) const
    {
        const SandboxMarket &market = sandbox.broker.market();
        const QList<SandboxSecurity> securities = market.securities();
        for (qsizetype i = market.builtInCount(); i < securities.size(); ++i)
            if (takes(securities.at(i), *market.quote(securities.at(i).securityCode)))
                return securities.at(i).securityCode;
        return QString();
    }

    // The first generated Hong Kong stock, the market stepping only when the
    // walk pushes, and the member signed in; empty, with the failure, if
    // there is none or the sign-in failed.
    QString signInBesideAGeneratedStock()
    {
        sandbox.broker.setPushInterval(0);
        const QString code = firstGenerated([](const SandboxSecurity &s, const SandboxQuote &) {
            return s.dataType == QLatin1String("10000");
        });
        EXPECT_FALSE(code.isEmpty());
        if (code.isEmpty())
            return code;
        signIn();
        return HasFatalFailure() ? QString() : code;
    }

    // The minutes the stock page's 分时 shows of the code; null while it
    // shows another security or none.
    const QList<TimeChartRecordEntity> *shownMinutes(const QString &code) const
    {
        QZStockDetailVC *detail = ctr()->stockDetailVc();
        KlineTimeChartSwitchView *panel = detail ? detail->klineTimeChartView() : nullptr;
        if (!panel || detail->stockItem().securityCode() != code)
            return nullptr;
        return panelMinutes(panel, code);
    }

    // The program quit as the member quits it, and started and signed in
    // again against the same broker.
    void restart()
    {
        quitAndStartProgram();
        signIn();
    }

    void seedWatchlist()
    {
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        ASSERT_NE(manager, nullptr);
        const QString cbbc = QLatin1String(SandboxTradeLists::kCalledBackCode);
        if (!QTest::qWaitFor([&] { return manager->isExist(cbbc) && manager->isExist("00700.HK"); },
                             3000))
            qzSeedWatchlist({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                             QZStockItem::itemWithCode(cbbc, "腾讯沙盒牛B", "10004"),
                             QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000")});
    }

    // A row of the search's answer picked, as a click on it does, or with
    // byKeys by the arrow keys and Return.
    void searchAndPick(const QString &typed, qint64 searchType, const QString &code, bool byKeys = false)
    {
        ctr()->window()->activateWindow();
        TextFiledCursorSet *field = ctr()->searchView()->searchFiled();
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, typed);
        std::optional<QZSearchStockData> found;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QZSearchStockData &row : ctr()->searchView()->resultArr())
                    if (row.searchType() == searchType && row.code() == code) {
                        found = row;
                        return true;
                    }
                return false;
            },
            kWaitMs))
            << "no row " << code.toStdString() << " for " << typed.toStdString();
        if (byKeys) {
            // Down to the row, then Return, as the member picks it.
            const QList<QZSearchStockData> &rows = ctr()->searchView()->resultArr();
            qsizetype at = 0;
            while (at < rows.size() && !(rows.at(at).searchType() == searchType && rows.at(at).code() == code))
                ++at;
            for (qsizetype i = 0; i < at; ++i)
                QTest::keyClick(field, Qt::Key_Down);
            QTest::keyClick(field, Qt::Key_Return);
            return;
        }
        ctr()->searchVcDidSelectedItem(ctr()->SearchViewVc(), *found);
    }

    void openStock(const QString &code)
    {
        searchAndPick(code.section(QLatin1Char('.'), 0, 0), QZSearchStockData::kSecurity, code);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return ctr()->stockDetailVc() &&
                       ctr()->stockDetailVc()->stockItem().securityCode() == code;
            },
            kWaitMs));
    }

    // The open page's 资金 tab, chosen with a click, once its figures for
    // code are in; null after a failure.
    QZFundFlowVC *fundFlowTabOf(const QString &code)
    {
        QZFundInflowVC *column = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return (column = ctr()->stockDetailVc()->view()->findChild<QZFundInflowVC *>());
            },
            kWaitMs))
            << "the page of " << code.toStdString() << " shows no 盘口/资金 column";
        if (!column)
            return nullptr;
        QTest::mouseClick(column->tabMenu()->tabAt(1), Qt::LeftButton);
        QZFundFlowVC *flow = nullptr;
        const bool answered = QTest::qWaitFor(
            [&] {
                flow = ctr()->stockDetailVc()->view()->findChild<QZFundFlowVC *>();
                bool figure = false;
                if (flow && flow->stockItem().securityCode() == code)
                    flow->circle()->fundFlowTxt().toDouble(&figure);
                return figure && flow->fivInflowView()->vals().size() == 5;
            },
            kWaitMs);
        EXPECT_TRUE(answered) << "no fund flow for " << code.toStdString();
        return answered ? flow : nullptr;
    }

    void switchSkin(const char *theme)
    {
        QMenu *menu = ctr()->changeThemeMenu();
        QAction *action = menu ? menu->findChild<QAction *>(QLatin1String(theme)) : nullptr;
        ASSERT_NE(action, nullptr) << theme;
        action->trigger();
    }

    StockNewsView *news() const
    {
        QZStockDetailVC *detail = ctr()->stockDetailVc();
        return detail && detail->fastView()
                   ? qobject_cast<StockNewsView *>(detail->fastView()->contentViewWithTapType(0))
                   : nullptr;
    }
};

// The member leaves 00700.HK on its day K with MACD and KDJ under the bars
// and quits; the next start shows 00700.HK with its news and the same panes,
// the strip lighting what is drawn. A second restart still comes back there.
TEST_F(QZQuoteScreensWalkTest, ARestartRestoresTheLastSecurityWithItsNewsAndIndicatorPanes)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    openStock(QStringLiteral("HSI.HK"));
    openStock(QStringLiteral("00700.HK"));
    if (HasFatalFailure())
        return;
    KlineTimeChartSwitchView *panel = ctr()->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    panel->tabMenu()->selectSeg(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->currentKlineView() && panel->techIdxMenu(); },
                                kWaitMs));
    using Model = qz::KlineTimeChartSwitchModel;
    for (qint64 kind : {qint64(1), qint64(2)})
        if (!panel->model().volCharts().contains(kind))
            panel->techIdxMenu()->selectSegs({Model::menuIndexOfVolType(kind)}, true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return panel->model().volCharts().contains(1) && panel->model().volCharts().contains(2);
        },
        kWaitMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return news() && !news()->paging().items().isEmpty(); }, kWaitMs));
    picture(QStringLiteral("quote-01-00700-before-quit"));
    // Each item's moment, by id: the same item reads the same later.
    QHash<QString, QString> newsMoments;
    for (const qz::StockNewsItem &item : news()->paging().items())
        newsMoments.insert(item.id_p, item.releasedDate);
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    clock->runFrom(clock->currentMSecsSinceEpoch() + 40 * 60 * 1000);

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        restart();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(ctr()->currentTabType(), QZMainWindowCtr::kStockModule);
        ASSERT_NE(ctr()->stockDetailVc(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return ctr()->stockDetailVc()->stockItem().securityCode() ==
                       QLatin1String("00700.HK");
            },
            kWaitMs))
            << "came back on " << ctr()->stockDetailVc()->stockItem().securityCode().toStdString();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return news() && !news()->paging().items().isEmpty(); }, kWaitMs))
            << "the restored page has no news";
        if (news()) {
            int again = 0;
            for (const qz::StockNewsItem &item : news()->paging().items()) {
                if (!newsMoments.contains(item.id_p))
                    continue;
                ++again;
                EXPECT_EQ(item.releasedDate.toStdString(),
                          newsMoments.value(item.id_p).toStdString())
                    << "news " << item.id_p.toStdString() << " moved";
            }
            EXPECT_GT(again, 0);
        }
        KlineTimeChartSwitchView *restored = ctr()->stockDetailVc()->klineTimeChartView();
        ASSERT_NE(restored, nullptr);
        restored->tabMenu()->selectSeg(2);
        // The panes drawn are those the strip lights.
        const auto drawnAndLit = [&] {
            QZKlineChart *chart = restored->currentKlineView();
            if (!chart || !restored->techIdxMenu() || chart->model().records().isEmpty())
                return false;
            const QList<qint64> drawn =
                chart->model().kLineEntity().volCharts.value_or(QList<qint64>());
            std::set<qint64> lit;
            for (qint64 kind : drawn)
                lit.insert(Model::menuIndexOfVolType(kind));
            lit.insert(Model::menuIndexOfVolType(restored->model().mainTechIdxType()));
            lit.erase(Model::kNotFound);
            const auto &selected = restored->techIdxMenu()->selectedIndexes();
            return drawn.contains(1) && drawn.contains(2) &&
                   int(chart->volChartViews().size()) == drawn.size() &&
                   std::set<qint64>(selected.begin(), selected.end()) == lit;
        };
        EXPECT_TRUE(QTest::qWaitFor(drawnAndLit, kWaitMs)) << "panes drawn apart from the strip";
        picture(QStringLiteral("quote-02-restored-%1").arg(start));
    }
}

// The member reads 00700.HK's 公告 and 研报, and forty minutes later opens
// them again: every item keeps the moment it was shown with.
TEST_F(QZQuoteScreensWalkTest, AnnouncementsAndReportsKeepTheirMomentsWhenOpenedAgainLater)
{
    if (!signInOnPageOf(QStringLiteral("00700.HK")))
        return;
    QZStockFast *bar = ctr()->stockDetailVc()->fastView();
    ASSERT_NE(bar, nullptr);
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    for (const qint64 type : {qint64(1), qint64(2)}) {
        SCOPED_TRACE(type == 1 ? "公告" : "研报");
        const auto shown = [&] {
            QHash<qint64, QString> moments;
            auto *list = qobject_cast<StockNewsView *>(bar->contentViewWithTapType(type));
            if (list)
                for (const qz::StockNewsItem &item : list->paging().items())
                    moments.insert(item.id_p.toLongLong(), item.releasedDate);
            return moments;
        };
        const auto open = [&] { bar->tabViewDidSelectIndex(nullptr, type); };
        open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, kWaitMs));
        const QHash<qint64, QString> before = shown();
        clock->runFrom(clock->currentMSecsSinceEpoch() + 40 * 60 * 1000);
        const qsizetype asked =
            sandbox.broker.requests(SandboxChannel::Quote, SandboxStockNews::kInfoRequest).size();
        // Another security and back: the page asks again.
        openStock(QStringLiteral("00005.HK"));
        openStock(QStringLiteral("00700.HK"));
        if (HasFatalFailure())
            return;
        open();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return sandbox.broker
                           .requests(SandboxChannel::Quote, SandboxStockNews::kInfoRequest)
                           .size() > asked;
            },
            kWaitMs));
        QTest::qWait(300);
        const QHash<qint64, QString> after = shown();
        int again = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!after.contains(it.key()))
                continue;
            ++again;
            EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
                << "item " << it.key() << " moved";
        }
        EXPECT_GT(again, 0);
    }
}

// On 00700.HK's day K the bulletin marks are the announcements of its 公告
// list: each one the list shows stands on the chart under its id and title,
// and the chart marks none newer that the list lacks. The four newest report
// marks earn a share what the quote page's trailing year does, the newest
// grew as the screener says. The marks once came from a list of their own,
// seven a few days back and none of the 公告, and the reports earned a
// quarter of what the page said and grew as nothing else had it.
// On the day K's right axis the pointer stands over the value tag riding at
// its height. The chart follows it there, and from there onto the page's
// quote column the tag goes (dropping it under the pointer once ended the
// program).
TEST_F(QZQuoteScreensWalkTest, FromTheDayKsValueTagThePointerGoesOnToTheQuoteColumn)
{
    if (!signInOnPageOf(QStringLiteral("00700.HK")))
        return;
    ASSERT_TRUE(dayK());
    QZKlineChart *chart = panel()->currentKlineView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart->model().records().isEmpty(); }, kWaitMs));
    QWidget *quotes = ctr()->stockDetailVc()->stockBaseInfo();
    ASSERT_NE(quotes, nullptr);
    QWidget *window = chart->window();
    QWidget *viewport = chart->viewport();
    // The pointer itself moves too, as the platform's does.
    const auto moveTo = [&](QWidget *over, QPoint at) {
        QCursor::setPos(over->mapToGlobal(at));
        QTest::mouseMove(window->windowHandle(), over->mapTo(window, at));
    };
    const QRectF price = chart->model().priceFrame();
    moveTo(viewport, QPoint(viewport->width() / 2, 150));
    ASSERT_NE(chart->valueTag(), nullptr);
    for (int y : {150, 155}) {
        const QPoint onTag(chart->valueTag()->geometry().center().x(), y);
        ASSERT_GT(onTag.x(), qRound(price.x() + price.width() - chart->contentOffset().x()));
        moveTo(viewport, onTag);
        EXPECT_EQ(QApplication::widgetAt(viewport->mapToGlobal(onTag)), viewport);
        ASSERT_NE(chart->valueTag(), nullptr);
        EXPECT_NEAR(chart->valueTag()->geometry().center().y(), y, 1.0);
    }
    picture(QStringLiteral("v01-on-the-value-tag"));
    moveTo(quotes, quotes->rect().center());
    EXPECT_EQ(chart->valueTag(), nullptr);
    EXPECT_EQ(chart->tipsView(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

// On 后复权 the day K takes no live quote, as nothing is live there: its
// last bar once mixed the adjusted open and high with the pushes' raw low
// and close, a fall of 3 % beside a header up 0.3 %.
TEST_F(QZQuoteScreensWalkTest, ABackwardAdjustedDayKKeepsItsLastBarWhileTheQuoteMoves)
{
    const QString code = QStringLiteral("00700.HK");
    if (!signInOnPageOf(code))
        return;
    ASSERT_TRUE(dayK());
    // As the tool bar's menu chooses it.
    panel()->klineToolBar()->selectRevertRightsType(2);
    QZKlineChart *chart = nullptr;
    const auto bars = [&]() -> const QList<KLineChartRecordEntity> * {
        chart = panel()->currentKlineView();
        return chart && panel()->model().klineFqType() == 2 && panel()->model().isKlineReqReturn()
                   ? chart->model().kLineEntity().recordsOf<KLineChartRecordEntity>()
                   : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return bars() && bars()->size() > 10; }, kWaitMs));
    // The redraws of the answer settle first.
    QTest::qWait(1500);
    const KLineChartRecordEntity before = bars()->last();
    const qint64 quoted = sandbox.broker.market().quote(code)->last;
    for (int round = 0; round < 200 && sandbox.broker.market().quote(code)->last == quoted; ++round)
        sandbox.broker.pushNow();
    ASSERT_NE(sandbox.broker.market().quote(code)->last, quoted);
    for (int round = 0; round < 5; ++round) {
        sandbox.broker.pushNow();
        QTest::qWait(400);
    }
    picture(QStringLiteral("v02-backward-adjusted-day-k"));
    const KLineChartRecordEntity after = bars()->last();
    EXPECT_EQ(after.date, before.date);
    EXPECT_EQ(after.open, before.open);
    EXPECT_EQ(after.high, before.high);
    EXPECT_EQ(after.low, before.low);
    EXPECT_EQ(after.price, before.price)
        << before.price.text().toStdString() << " became " << after.price.text().toStdString();
    EXPECT_EQ(after.volume, before.volume);
}

// The Hong Kong page's 资金流入 leader and its own page tell one net inflow:
// once its page has shown its 资金 figures, the ranking lists it with the
// page's figure to the cent, or leaves it out below the tenth (its page once
// showed an outflow for the ranking's top inflow).
TEST_F(QZQuoteScreensWalkTest, TheFundFlowRankingsLeaderAndItsPageTellOneNet)
{
    QZHKMarket *hk = signInOnHongKongDashboard();
    if (!hk)
        return;
    QZHotMarketFundInOutVC *fund = hk->hotView()->logic()->fundVC();
    QZHotMarketRankLogic *ranks = fund->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranks->rows(0).size() == 10; }, kWaitMs));
    const QString code =
        QZHotMarketRankLogic::field(ranks->rows(0).first(), QStringLiteral("securityCode"));
    const QString ranked =
        QZHotMarketRankLogic::field(ranks->rows(0).first(), QStringLiteral("fundFlow"));
    ASSERT_FALSE(code.isEmpty());
    picture(QStringLiteral("f01-fund-flow-leader"));

    openStock(code);
    if (HasFatalFailure())
        return;
    QZFundFlowVC *flow = fundFlowTabOf(code);
    ASSERT_NE(flow, nullptr);
    // A stock that traded all morning has its morning's figures, not none.
    EXPECT_FALSE(flow->circle()->dataNil()) << code.toStdString() << " shows no fund flow";
    const QString page = flow->circle()->fundFlowTxt();
    picture(QStringLiteral("f02-its-fund-flow"));

    ASSERT_EQ(openHongKongPage(), hk);
    fund->refreshFundInOutData();
    const auto listed = [&]() -> std::optional<QString> {
        for (const qint64 tag : {0, 1})
            for (const QZHotMarketRankLogic::Row &row : ranks->rows(tag))
                if (QZHotMarketRankLogic::field(row, QStringLiteral("securityCode")) == code)
                    return QZHotMarketRankLogic::field(row, QStringLiteral("fundFlow"));
        return std::nullopt;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<QString> now = listed();
            return (now && *now == page) || (!now && ranks->rows(0).size() == 10);
        },
        kWaitMs))
        << code.toStdString() << " ranked " << ranked.toStdString() << ", its page "
        << page.toStdString();
    if (!listed()) {
        const double tenth =
            QZHotMarketRankLogic::field(ranks->rows(0).last(), QStringLiteral("fundFlow"))
                .toDouble();
        EXPECT_LE(page.toDouble(), tenth)
            << code.toStdString() << " left out above the tenth inflow";
    }
    picture(QStringLiteral("f03-the-ranking-again"));
}

// The 成交额 tile's ranking opened by its more button after another list
// was sorted by its price: the whole ranking in the tile's order at the
// scroll end too, each stock once, its arrow on 成交额 (its next page once
// took up the other list's sort from 100 and repeated stocks).
TEST_F(QZQuoteScreensWalkTest, AHotTilesRankingGoesOnInItsOrderAfterAnotherListsSort)
{
    QZHKMarket *hk = signInOnHongKongDashboard();
    if (!hk)
        return;
    QZMarketTool::shareTool()->setSortKey(QStringLiteral("lastPrice"));
    QZMarketTool::shareTool()->setSortAsc(QStringLiteral("DESC"));
    auto *tile = hk->findChild<QZHKHotMarketTurnOver *>();
    ASSERT_NE(tile, nullptr);
    tile->logic()->selectTab(1);
    ASSERT_EQ(tile->logic()->moreTarget().sortKey, QStringLiteral("turnOver"));
    tile->moreBtnClick();
    QZSubHKStockLogic *list = hk->logic()->hkStockVc();
    ASSERT_NE(list, nullptr);
    const auto turnOverOf = [&](int row) {
        return SandboxHKBoards::sortNumber(list->dataArrM.at(row).turnOver);
    };
    const auto inOrder = [&] {
        for (int i = 1; i < list->dataArrM.size(); ++i)
            if (turnOverOf(i - 1) < turnOverOf(i))
                return false;
        return true;
    };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return list->dataArrM.size() == 100 && inOrder(); }, kWaitMs));
    const auto &header =
        (*list->arrColumns())[size_t(list->columnIndexOf(QStringLiteral("turnOver")))]
            ->headerCell();
    EXPECT_EQ(header->priority(), 0) << "the arrow is not on 成交额";
    picture(QStringLiteral("h01-turnover-ranking"));

    list->scrollEnded(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->dataArrM.size() == 200; }, kWaitMs));
    EXPECT_TRUE(inOrder()) << "the next page came in another order";
    QSet<QString> codes;
    for (const QZMarketListBlinkModel &row : std::as_const(list->dataArrM))
        codes.insert(row.securityCode());
    EXPECT_EQ(codes.size(), 200) << "a stock is listed twice";
}

// A ranking read in pages while the market moves: stocks that fell past the
// first page's end while the member read it come again at the top of the
// next page; the list holds each once, its figures the later ones (they were
// listed twice).
TEST_F(QZQuoteScreensWalkTest, AStockThatFellPastThePagesEndIsListedOnce)
{
    QZHKMarket *hk = signInOnHongKongDashboard();
    if (!hk)
        return;
    QZSubHKStockLogic *list = hk->logic()->hkStockVc();
    ASSERT_NE(list, nullptr);
    hk->marketTabView()->selectSeg(1);
    list->switchBoard(6);
    list->reloadDataSortedBy(QStringLiteral("highAndLowLimited"), 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->dataArrM.size() == 100; }, kWaitMs));
    QSet<QString> firstPage;
    for (const QZMarketListBlinkModel &row : std::as_const(list->dataArrM))
        firstPage.insert(row.securityCode());

    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    clock->runFrom(clock->currentMSecsSinceEpoch() + 20 * 60 * 1000);
    sandbox.broker.clearRecords();
    list->scrollEnded(0);
    // The second page in: its rows merged or appended.
    const auto pageIn = [&] {
        return !list->pbOffset.isEmpty() && list->pbOffset != QLatin1String("100");
    };
    ASSERT_TRUE(QTest::qWaitFor(pageIn, kWaitMs)) << list->pbOffset.toStdString();
    QSet<QString> codes;
    for (int i = 0; i < list->dataArrM.size(); ++i) {
        EXPECT_FALSE(codes.contains(list->dataArrM.at(i).securityCode()))
            << list->dataArrM.at(i).securityCode().toStdString() << " again at row " << i;
        codes.insert(list->dataArrM.at(i).securityCode());
    }
    ASSERT_LT(list->dataArrM.size(), 200) << "the market moved no stock past the page's end";
    picture(QStringLiteral("h02-ranking-next-page"));
}

// The page's five days of net inflow: while the market trades, today's bar
// moves and the four before it stay what they were (they grew with today's
// turnover all day).
TEST_F(QZQuoteScreensWalkTest, TheFiveDaysEarlierNetInflowsStayWhileTodayTrades)
{
    if (!signInOnPageOf(QStringLiteral("00700.HK")))
        return;
    QZFundFlowVC *flow = fundFlowTabOf(QStringLiteral("00700.HK"));
    ASSERT_NE(flow, nullptr);
    const QStringList before = flow->fivInflowView()->vals();
    picture(QStringLiteral("f11-five-days-before"));
    for (int i = 0; i < 120; ++i)
        sandbox.broker.pushNow();
    const int reloads = flow->fivInflowView()->reloadCount();
    flow->refreshFundFlowData(flow->stockItem());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return flow->fivInflowView()->reloadCount() > reloads &&
                   flow->fivInflowView()->vals().size() == 5;
        },
        kWaitMs));
    const QStringList after = flow->fivInflowView()->vals();
    EXPECT_EQ(after.mid(0, 4), before.mid(0, 4));
    EXPECT_NE(after.last(), before.last()) << "today's net moves as the market trades";
    picture(QStringLiteral("f12-five-days-after"));
}

TEST_F(QZQuoteScreensWalkTest, TheDayKsMarksAreTheAnnouncementsOfItsListAndItsYearsEarnings)
{
    if (!signInOnPageOf(QStringLiteral("00700.HK")))
        return;
    ASSERT_TRUE(dayK());
    struct Notice
    {
        QString title;
        QString day; // yyyyMMdd
    };
    const auto marks = [&] {
        QHash<QString, Notice> out;
        if (QZKlineChart *chart = panel()->currentKlineView())
            for (const KLineChartRecordEntity &record : chart->model().records())
                for (const auto &b : record.bulletinArr)
                    out.insert(
                        QString::fromStdString(b->id()),
                        {QString::fromStdString(b->headline()), QString::fromStdString(b->date())});
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !marks().isEmpty(); }, kWaitMs));
    QZStockFast *bar = ctr()->stockDetailVc()->fastView();
    ASSERT_NE(bar, nullptr);
    bar->tabViewDidSelectIndex(nullptr, 1);
    const auto listed = [&] {
        QHash<QString, Notice> out;
        if (auto *list = qobject_cast<StockNewsView *>(bar->contentViewWithTapType(1)))
            for (const qz::StockNewsItem &item : list->paging().items())
                out.insert(item.id_p,
                           {item.title, QString(item.releasedDate.left(10)).remove(u'-')});
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listed().isEmpty(); }, kWaitMs));
    const QHash<QString, Notice> onChart = marks();
    const QHash<QString, Notice> inList = listed();
    QString oldestListed = QStringLiteral("99999999");
    for (auto it = inList.cbegin(); it != inList.cend(); ++it) {
        oldestListed = std::min(oldestListed, it->day);
        ASSERT_TRUE(onChart.contains(it.key()))
            << it->title.toStdString() << " " << it->day.toStdString() << " has no mark";
        EXPECT_EQ(onChart.value(it.key()).title.toStdString(), it->title.toStdString());
    }
    for (auto it = onChart.cbegin(); it != onChart.cend(); ++it) {
        if (it->day > oldestListed) {
            EXPECT_TRUE(inList.contains(it.key()))
                << "a mark for " << it->title.toStdString() << " on " << it->day.toStdString()
                << " the list lacks";
        }
    }

    QList<double> earnings;
    std::string growth;
    for (const KLineChartRecordEntity &record : panel()->currentKlineView()->model().records()) {
        for (const auto &report : record.finReportArr) {
            earnings.append(QString::fromStdString(report->eps()).toDouble());
            growth = report->netprofitgrowthratio();
        }
    }
    // The newest report's growth is the screener's.
    const SandboxSecurity *tencent = sandbox.broker.market().security(QStringLiteral("00700.HK"));
    ASSERT_NE(tencent, nullptr);
    EXPECT_EQ(growth,
              SandboxHKBoards::record(sandbox.broker.market(), *tencent).netprofitgrowthratio());
    ASSERT_GE(earnings.size(), 4);
    const double year = std::accumulate(earnings.cend() - 4, earnings.cend(), 0.0);
    const QString trailing = detailField("每股收益\u1D40\u1D40\u1D39");
    ASSERT_FALSE(trailing.isEmpty());
    EXPECT_NEAR(year, trailing.toDouble(), 0.03) << trailing.toStdString();
}

// The member sets an announcement alert on the Hong Kong stock whose next
// announcement is the nearest: nothing comes before it, one notice under
// 系统公告 once it is out, and the stock's 公告 list heads with it. The alert
// once fired every few minutes for announcements no list had.
TEST_F(QZQuoteScreensWalkTest, AnAnnouncementAlertTellsOfTheAnnouncementAsItComesOut)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    const qint64 now = clock->currentMSecsSinceEpoch();
    constexpr qint64 kSpacing = 26 * 3600 * 1000;
    QString code;
    qint64 next = 0;
    for (const SandboxSecurity &security : sandbox.broker.market().securities()) {
        if (security.dataType != QLatin1String("10000") || security.isIndex())
            continue;
        const qint64 at =
            SandboxStockNews::newestNoticeMoment(security.securityCode, now) + kSpacing;
        if (at > now + 30 * 1000 && (code.isEmpty() || at < next)) {
            code = security.securityCode;
            next = at;
        }
    }
    ASSERT_FALSE(code.isEmpty());
    qz::StockWarningSettingLogic alert;
    alert.setSocketManager(sockets);
    alert.selectStock(code, QStringLiteral("10000"));
    alert.setNewsChecked(true);
    bool saved = false;
    QObject::connect(&alert, &qz::StockWarningSettingLogic::saved, [&saved] { saved = true; });
    alert.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved; }, kWaitMs)) << "the alert was not set";

    QZMessageWC *centre = ctr()->messageWC();
    const auto notices = [&] {
        const QList<InternalMsg> &messages = centre->model()->rightInfoArray();
        return std::count_if(messages.cbegin(), messages.cend(), [&](const InternalMsg &m) {
            const QString content = QString::fromStdString(m.content());
            return content.contains(code) && content.contains(QStringLiteral("发布了新公告"));
        });
    };
    const auto stepAt = [&](qint64 moment) {
        clock->runFrom(moment);
        sandbox.broker.pushNow();
        QTest::qWait(300);
    };
    stepAt(now + 1000);
    stepAt(next - 2000);
    ctr()->openMessageCenterWindow();
    centre->selectCategory(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !centre->model()->isLoading(); }, kWaitMs));
    EXPECT_EQ(notices(), 0) << "an alert before the announcement came out";
    centre->close();
    stepAt(next + 1000);
    stepAt(next + 3000);
    ctr()->openMessageCenterWindow();
    centre->selectCategory(0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return notices() > 0 && !centre->model()->isLoading(); }, kWaitMs));
    EXPECT_EQ(notices(), 1);
    centre->close();
    // The pop-up's 查看公告 opens the announcement's page; it once had none.
    QString opens;
    for (const QZUserNotification &notice :
         QZUserNotificationCenter::defaultUserNotificationCenter()->deliveredNotifications())
        if (notice.userInfo.value(QStringLiteral("code")).toString() == code)
            opens = notice.userInfo.value(QStringLiteral("url")).toString();
    ASSERT_FALSE(opens.isEmpty()) << "no pop-up, or one that opens nothing";
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> page(network.get(QNetworkRequest(QUrl(opens))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->isFinished(); }, kWaitMs));
        EXPECT_EQ(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << opens.toStdString();
    }

    openStock(code);
    if (HasFatalFailure())
        return;
    QZStockFast *bar = ctr()->stockDetailVc()->fastView();
    ASSERT_NE(bar, nullptr);
    bar->tabViewDidSelectIndex(nullptr, 1);
    const auto newest = [&] {
        auto *list = qobject_cast<StockNewsView *>(bar->contentViewWithTapType(1));
        return list && !list->paging().items().isEmpty() ? list->paging().items().first()
                                                         : qz::StockNewsItem();
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return newest().releasedDate ==
                   QDateTime::fromMSecsSinceEpoch(next, QTimeZone("Asia/Hong_Kong"))
                       .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        },
        kWaitMs))
        << newest().releasedDate.toStdString();
    EXPECT_EQ(newest().URL, opens) << "the alert opens another page than the list's newest";
}

// On HSI.HK's day K, which draws its volume alone, the member clicks the
// KDJ chosen for stocks and then the volume: the strip lights what the index
// draws throughout, and 00700.HK still draws KDJ after.
TEST_F(QZQuoteScreensWalkTest, OnAnIndexTheIndicatorStripLightsWhatIsDrawn)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    using Model = qz::KlineTimeChartSwitchModel;
    const auto lit = [&](qint64 kind) {
        return panel()->techIdxMenu()->selectedIndexes().count(Model::menuIndexOfVolType(kind)) > 0;
    };
    const auto click = [&](qint64 kind, bool on) {
        QZMultiSelSegmentView *strip = panel()->techIdxMenu();
        on ? strip->selectSegs({Model::menuIndexOfVolType(kind)}, true)
           : strip->deselectSegs({Model::menuIndexOfVolType(kind)}, true);
        QTest::qWait(200);
    };
    openStock(QStringLiteral("00700.HK"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(dayK());
    if (!panel()->model().volCharts().contains(2))
        click(2, true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel()->model().drawnVolCharts().contains(2) && lit(2); }, kWaitMs))
        << "on tab " << panel()->model().chartViewType();
    const QList<qint64> chosen = panel()->model().volCharts();

    openStock(QStringLiteral("HSI.HK"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(dayK());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel()->model().drawnVolCharts() == QList<qint64>{0} && lit(0); }, kWaitMs));
    EXPECT_FALSE(lit(2)) << "the stock's KDJ still lit on the index";
    click(2, true);
    EXPECT_FALSE(lit(2)) << "KDJ lit on an index that draws none";
    if (!chosen.contains(0)) {
        click(0, false);
        EXPECT_TRUE(lit(0)) << "the index's volume unlit while drawn";
    }
    picture(QStringLiteral("quote-03-index-strip"));

    openStock(QStringLiteral("00700.HK"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(dayK());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return panel()->model().volCharts() == chosen && lit(2); }, kWaitMs))
        << "the stock's panes changed on the index";
}

// The member types the end of a note and quits at once, within the
// autosave's two seconds: the broker holds the whole text, and the next start
// shows it. The last words were once lost with the timer.
TEST_F(QZQuoteScreensWalkTest, ANoteTypedJustBeforeAQuitIsKeptWhole)
{
    QZInvestmentNotesVC *notes = signInOnNotesPaneOf(QStringLiteral("00700.HK"));
    if (!notes)
        return;
    QZTextViewCursor *editor = typeAtTheEndOfTheNote(notes, QStringLiteral(" Sell before noon."));
    if (!editor)
        return;
    const QString guid = notes->logic()->attributeKey();
    const QString typed = editor->toPlainText();
    ASSERT_TRUE(typed.endsWith(QLatin1String(" Sell before noon.")));

    restart();
    if (HasFatalFailure())
        return;
    QString kept;
    for (const auto &[key, value] :
         SandboxInvestNotes::of(&sandbox.broker)->notes(QStringLiteral("QZ80000001")))
        if (key == guid)
            kept = QZNotesStoredForm::read(value)->Cont();
    EXPECT_EQ(kept.toStdString(), typed.toStdString());
}

// "$" typed at the end of a note opens the search with 腾讯控股 chosen, and
// Return links it. The pop-up was empty: the code table was asked for
// "00700.HK", where it holds the shown code "00700".
TEST_F(QZQuoteScreensWalkTest, ADollarAndReturnInANoteLinkTheDefaultSecurity)
{
    QZInvestmentNotesVC *notes = signInOnNotesPaneOf(QStringLiteral("00700.HK"));
    if (!notes)
        return;
    QZTextViewCursor *editor = typeAtTheEndOfTheNote(notes, QStringLiteral(" Buy $"));
    if (!editor)
        return;
    QZNoteEditorLogic *search = notes->editorLogic();
    ASSERT_TRUE(search->popupShown());
    ASSERT_EQ(search->results().size(), 1);
    EXPECT_EQ(search->results().constFirst().code().toStdString(), "00700.HK");
    EXPECT_EQ(search->selectedRow(), 0);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(editor->toPlainText().endsWith(QStringLiteral(" Buy $腾讯控股(00700.HK)$")))
        << editor->toPlainText().toStdString();
    EXPECT_FALSE(search->popupShown());
}

// The skin switched while the panel board stands over 000001's page: back
// on the page, its notes and its industry ranking fill. Both stayed empty:
// their first asks went out from the rebuilt page behind the board and were
// dropped with its scope.
TEST_F(QZQuoteScreensWalkTest, APageRebuiltBehindThePanelBoardFillsItsNotesAndRanking)
{
    if (!signInOnNotesOf(QStringLiteral("000001.SZ")))
        return;
    ctr()->stockPanelsAction(nullptr);
    ASSERT_NE(ctr()->stockPanelsVC(), nullptr);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const qint64 before = skin->skinID();
    skin->changeThemeStyle(before == 0 ? 1 : 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return skin->skinID() != before; }, kWaitMs));
    QTest::qWait(300);
    ctr()->stockPanelsAction(nullptr);
    const auto ranking = [&]() -> IndexStockList * {
        for (IndexStockList *list : ctr()->window()->findChildren<IndexStockList *>())
            if (list->isVisible() &&
                list->lblTitle()->text() == QStringLiteral("同行业股票涨幅排名"))
                return list;
        return nullptr;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ranking() && !ranking()->model().dataArray.isEmpty(); }, kWaitMs))
        << "the industry ranking stayed empty";
    QZStockFast *bar = ctr()->stockDetailVc()->fastView();
    ASSERT_NE(bar, nullptr);
    const qsizetype tab = bar->types().indexOf(4);
    ASSERT_GT(tab, 0);
    QTest::mouseClick(bar->tabMenu()->tabAt(tab), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *notes = qobject_cast<QZInvestmentNotesVC *>(bar->contentViewWithTapType(4));
            return notes && !notes->logic()->notes().isEmpty();
        },
        kWaitMs))
        << "the notes stayed empty";
}

// The member types the end of a note and switches the skin at once, within
// the autosave's two seconds: the rebuilt window takes the pane with it, and
// the broker still holds the whole text. The last words were once lost with
// the pane's timer.
TEST_F(QZQuoteScreensWalkTest, ANoteTypedJustBeforeASkinSwitchIsKeptWhole)
{
    QZInvestmentNotesVC *notes = signInOnNotesPaneOf(QStringLiteral("00700.HK"));
    if (!notes)
        return;
    QZTextViewCursor *editor = typeAtTheEndOfTheNote(notes, QStringLiteral(" Buy the dip."));
    if (!editor)
        return;
    const QString guid = notes->logic()->attributeKey();
    const QString typed = editor->toPlainText();
    ASSERT_TRUE(notes->logic()->autosavePending());

    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    skin->changeThemeStyle(skin->skinID() == 0 ? 1 : 0);
    QString kept;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &[key, value] :
                 SandboxInvestNotes::of(&sandbox.broker)->notes(QStringLiteral("QZ80000001")))
                if (key == guid)
                    kept = QZNotesStoredForm::read(value)->Cont();
            return kept == typed;
        },
        kWaitMs))
        << kept.toStdString();
}

// The member quit on MSFT's 投资笔记, the third tab of its bar, and after the
// restart reads 00700.HK's 公告, then switches the skin: the rebuilt page
// shows 公告 again. Its new bar once took the tab of the view saved at the
// quit, by position, and came back on 00700.HK's third tab, 研报.
TEST_F(QZQuoteScreensWalkTest, ASkinSwitchKeepsTheInformationBarsChosenTab)
{
    if (!signInOnNotesOf(QStringLiteral("MSFT")))
        return;
    restart();
    if (HasFatalFailure())
        return;
    openStock(QStringLiteral("00700.HK"));
    if (HasFatalFailure())
        return;
    QZStockFast *bar = ctr()->stockDetailVc()->fastView();
    ASSERT_NE(bar, nullptr);
    const qsizetype announcements = bar->types().indexOf(1);
    ASSERT_GT(announcements, 0);
    QTest::mouseClick(bar->tabMenu()->tabAt(announcements), Qt::LeftButton);
    ASSERT_EQ(bar->selectedType(), 1);
    switchSkin("themeDark");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr()->stockDetailVc() && ctr()->stockDetailVc()->fastView() &&
                   ctr()->stockDetailVc()->stockItem().securityCode() == QLatin1String("00700.HK");
        },
        kWaitMs));
    QZStockFast *rebuilt = ctr()->stockDetailVc()->fastView();
    picture(QStringLiteral("quote-11-00700-announcements-dark"));
    EXPECT_EQ(rebuilt->selectedType(), 1)
        << "came back on "
        << rebuilt->tabTitles()
               .value(rebuilt->types().indexOf(rebuilt->selectedType()))
               .toStdString();
    switchSkin("themeWhite");
}

// On MSFT's page the member clicks the stock in the demo note "腾讯季度业绩":
// 00700.HK's page opens. The sandbox's note once linked "00700", a code no
// security of the code table has, and the click did nothing.
TEST_F(QZQuoteScreensWalkTest, AStockInANoteOpensItsPage)
{
    QZInvestmentNotesVC *notes = signInOnNotesPaneOf(QStringLiteral("MSFT"));
    if (!notes)
        return;
    QZTextViewCursor *editor = notes->editorView();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return editor->toPlainText().startsWith(QStringLiteral("$腾讯控股(")); }, kWaitMs))
        << editor->toPlainText().toStdString();
    QTextCursor middle(editor->document());
    middle.setPosition(4);
    ASSERT_FALSE(middle.charFormat().anchorHref().isEmpty()) << "the stock is not drawn as a link";
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier,
                      editor->cursorRect(middle).center());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr()->stockDetailVc()->stockItem().securityCode() == QLatin1String("00700.HK");
        },
        kWaitMs))
        << "the page stays on " << ctr()->stockDetailVc()->stockItem().securityCode().toStdString();
}

// The member reads 00700.HK's 投资笔记, searches HSI.HK (the bar keeps its
// notes) and quits: the next start shows HSI.HK's notes. The saved tab once
// stayed 00700.HK's position, beyond the index's three tabs, and the page
// came back on 新闻.
TEST_F(QZQuoteScreensWalkTest, ARestartKeepsTheInformationBarsTabOnAnotherSecurityFoundBySearch)
{
    if (!signInOnNotesOf(QStringLiteral("00700.HK")))
        return;
    openStock(QStringLiteral("HSI.HK"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(ctr()->stockDetailVc()->fastView()->selectedType(), 4);
    picture(QStringLiteral("quote-07-index-notes-before-quit"));

    restart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr()->stockDetailVc() &&
                   ctr()->stockDetailVc()->stockItem().securityCode() == QLatin1String("HSI.HK");
        },
        kWaitMs));
    QZStockFast *restored = ctr()->stockDetailVc()->fastView();
    ASSERT_NE(restored, nullptr);
    picture(QStringLiteral("quote-08-index-notes-after-restart"));
    EXPECT_EQ(restored->selectedType(), 4)
        << "came back on "
        << restored->tabTitles()
               .value(restored->types().indexOf(restored->selectedType()))
               .toStdString();
}

// The ticker turns through its markets with the pointer on a slot (as after
// a click on it): every slot shows the figures of the index it names, and
// the index's own page reads those figures.
TEST_F(QZQuoteScreensWalkTest, EachTickerSlotShowsItsOwnIndexsFigures)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZStatusBarView *bar = ctr()->qzStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->ticker().shownMarket() >= 0; }, kWaitMs));
    auto *first = bar->findChild<qz::StatusBarTextButton *>(QStringLiteral("button"));
    ASSERT_NE(first, nullptr);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(first, &enter);
    ASSERT_TRUE(bar->ticker().hover(0));

    const auto slotsShowTheirOwn = [&] {
        const int market = bar->ticker().shownMarket();
        const qz::IndexTicker::List &entries = bar->ticker().list(market);
        if (entries.size() != qz::IndexTicker::kSlotCount)
            return QStringLiteral("no list");
        for (int i = 0; i < qz::IndexTicker::kSlotCount; ++i) {
            const qz::IndexTicker::Slot &slot = bar->ticker().slot(i);
            if (slot.name == QStringLiteral("期指")) {
                if (slot.title != entries.at(i).lastPrice)
                    return QStringLiteral("the future's slot shows %1").arg(slot.title);
                continue;
            }
            if (slot.name != entries.at(i).name ||
                !slot.title.startsWith(entries.at(i).lastPrice + QLatin1Char(' ')))
                return QStringLiteral("slot %1 names %2 and shows %3")
                    .arg(i)
                    .arg(slot.name, slot.title);
        }
        return QString();
    };
    QSet<int> seen;
    for (int answer = 0; answer < 6; ++answer) {
        const int before = bar->ticker().shownMarket();
        bar->refreshHQData();
        (void)QTest::qWaitFor([&] { return bar->ticker().shownMarket() != before; }, 5000);
        seen.insert(bar->ticker().shownMarket());
        EXPECT_EQ(slotsShowTheirOwn().toStdString(), "") << "answer " << answer;
    }
    EXPECT_GE(seen.size(), 2) << "the ticker did not turn";
    picture(QStringLiteral("quote-03-ticker-hovered"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(first, &leave);

    // On Hong Kong: the first slot opens its index, whose page reads its figures.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            bar->refreshHQData();
            return QTest::qWaitFor(
                [&] { return bar->ticker().shownMarket() == qz::IndexTicker::kMarketHK; }, 1500);
        },
        kWaitMs));
    const qz::IndexTicker::Entry hsi = bar->ticker().list(qz::IndexTicker::kMarketHK).at(0);
    bar->JumpOnMarketAction(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr()->stockDetailVc() &&
                   ctr()->stockDetailVc()->stockItem().securityCode() == hsi.securityCode;
        },
        kWaitMs));
    QZStockInfoHeader *header = ctr()->stockDetailVc()->headerInfo();
    const auto agree = [&] {
        const qz::IndexTicker::Entry now = bar->ticker().list(qz::IndexTicker::kMarketHK).at(0);
        return header && now.lastPrice == header->stockEntity().price;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            bar->refreshHQData();
            return QTest::qWaitFor(agree, 1000);
        },
        kWaitMs))
        << "page " << (header ? header->stockEntity().price.toStdString() : std::string());
    picture(QStringLiteral("quote-04-ticker-index-page"));
}

// The demo CBBC in the member's watchlist: the compact watchlist, the
// watchlist grid and its detail page read one status.
TEST_F(QZQuoteScreensWalkTest, OneSecuritysStatusAgreesAcrossTheCompactWatchlistGridAndDetail)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    seedWatchlist();
    if (HasFatalFailure())
        return;
    const QString cbbc = QLatin1String(SandboxTradeLists::kCalledBackCode);

    // The detail page.
    openStock(cbbc);
    if (HasFatalFailure())
        return;
    QZStockInfoHeader *header = ctr()->stockDetailVc()->headerInfo();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return header && !header->stockEntity().price.isEmpty(); }, kWaitMs));
    const bool detailTrades = qz::isTradingStatus(header->stockEntity().status());

    // The compact watchlist beside it.
    auto *compact = ctr()->window()->findChild<QZFasterOptionalVC *>();
    ASSERT_NE(compact, nullptr);
    compact->refreshAllStock();
    std::optional<SimpleBysecurityCodesVO> compactRow;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QZFasterOptionalStockListBaseVC *list = compact->shownList();
            if (!list)
                return false;
            for (const SimpleBysecurityCodesVO &row : list->logic().data())
                if (QString::fromStdString(row.securitycode()) == cbbc && !row.lastprice().empty())
                    compactRow = row;
            return compactRow.has_value();
        },
        kWaitMs));
    const QString compactChange =
        QZFasterOptionalStockListItemView::setMraketSocketMd(*compactRow, true, {}).change;
    EXPECT_EQ(qz::isTradingStatusText(QString::fromStdString(compactRow->status())), detailTrades)
        << "compact " << compactChange.toStdString() << ", detail status "
        << header->stockEntity().status();
    if (detailTrades) {
        EXPECT_TRUE(compactChange.endsWith(QLatin1Char('%'))) << compactChange.toStdString();
    }
    picture(QStringLiteral("quote-05-cbbc-detail-and-compact"));

    // The watchlist grid: the row trades with its price as the page does.
    ctr()->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    ctr()->marketVc()->tabMenu()->selectTab(0);
    QZSubOptionalStockVC *grid = nullptr;
    const QZMarketListBlinkModel *gridRow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QZSubOptionalStockVC *candidate :
                 ctr()->window()->findChildren<QZSubOptionalStockVC *>())
                for (const QZMarketListBlinkModel &row : candidate->optionalLogic()->dataArrM)
                    if (row.securityCode() == cbbc && !row.lastPrice.isEmpty()) {
                        grid = candidate;
                        gridRow = &row;
                    }
            return gridRow != nullptr;
        },
        kWaitMs));
    (void)grid;
    if (!gridRow->status.isEmpty()) {
        EXPECT_EQ(qz::isTradingStatusText(gridRow->status), detailTrades)
            << gridRow->status.toStdString();
    }
    EXPECT_TRUE(detailTrades) << "the demo CBBC trades in the sandbox's market";
    picture(QStringLiteral("quote-06-cbbc-watchlist-grid"));
}

// A member on basic quotes presses the page's refresh: the index future's
// price in the watchlist beside the page is the header's, not the one
// before.
// An A-share's Connect chip reads a blue 通 with its tip, in the place of the
// margin chip it is made from; it read an orange 融 under the right tip, and a
// Hong Kong stock's margin chip after it stays 融. A stock of the 港股通 list
// shows its own 通 chip.
TEST_F(QZQuoteScreensWalkTest, AnASharesConnectChipReadsABlueTong)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    openStock(QStringLiteral("601318.SH"));
    if (HasFatalFailure())
        return;
    QZStockInfoHeader *header = ctr()->stockDetailVc()->headerInfo();
    QZTipsButton *chip = header->chipButton(QZStockInfoHeader::Logic::Finance);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return chip->isVisible() && !chip->text().isEmpty(); }, kWaitMs));
    EXPECT_TRUE(chip->text().contains(QStringLiteral("股通标的股票")))
        << chip->text().toStdString();
    ASSERT_NE(chip->displayLabel(), nullptr);
    EXPECT_EQ(chip->displayLabel()->text(), QStringLiteral("通"));
    EXPECT_EQ(chip->displayLabel()->textColor(), QColor(QStringLiteral("#60B4F9")));
    picture(QStringLiteral("a-share-connect-chip"));
    // Back on a Hong Kong stock the same chip is the margin chip again.
    openStock(QStringLiteral("00700.HK"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return header->chips()[QZStockInfoHeader::Logic::Finance].label == u"融"; },
        kWaitMs));
    EXPECT_EQ(chip->displayLabel()->text(), QStringLiteral("融"));
    // A stock of the 港股通 list shows its 通 chip: 00005 is listed there and
    // its page showed none.
    openStock(QStringLiteral("00005.HK"));
    if (HasFatalFailure())
        return;
    QZTipsButton *tong = header->chipButton(QZStockInfoHeader::Logic::Tong);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tong->isVisible(); }, kWaitMs));
    EXPECT_EQ(tong->text(), QStringLiteral("沪深港通标的股票"));
}

// The A+H list holds the pair 00005's page shows, and the page converts the
// A share at the list's rate: the list had no row for it, and the page used
// a rate of its own.
TEST_F(QZQuoteScreensWalkTest, TheAHListHoldsThePairAPageShowsAtItsRate)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMarketVC *market = ctr()->marketVc();
    ASSERT_NE(market, nullptr);
    market->tabMenu()->selectTab(1);
    QZHKMarket *hk = market->hkMarket();
    ASSERT_NE(hk, nullptr);
    hk->marketTabView()->selectSeg(6);
    QZAHMarketLogic *ah = nullptr;
    qint64 row = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ah = hk->ahMarketView() ? hk->ahMarketView()->ahLogic() : nullptr;
            if (!ah)
                return false;
            for (qint64 i = 0; i < ah->dataArrM.size(); ++i)
                if (ah->dataArrM.at(i).hkSecurityCode() == u"00005.HK")
                    row = i;
            return row >= 0;
        },
        kWaitMs))
        << "no 00005 in the A+H list";
    const QZMarketAHListModel pair = ah->dataArrM.at(row);
    EXPECT_EQ(pair.ashareSecurityCode(), QStringLiteral("601318.SH"));
    ah->jumpToDetailStock(row);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr()->stockDetailVc() &&
                   ctr()->stockDetailVc()->stockItem().securityCode() == u"00005.HK" &&
                   ctr()->stockDetailVc()->ahDetailVC() &&
                   !ctr()->stockDetailVc()->ahDetailVC()->display().conversion.isEmpty();
        },
        kWaitMs));
    const auto box = ctr()->stockDetailVc()->ahDetailVC()->display();
    EXPECT_EQ(box.link, QStringLiteral("601318.SH 中国平安"));
    // The A share in Hong Kong dollars at the list's 0.92 yuan a dollar.
    EXPECT_NEAR(box.conversion.toDouble(),
                pair.ashareLastPrice.toDouble() / SandboxAShareUniverse::kCnyPerHkd, 0.0011)
        << box.conversion.toStdString() << " " << pair.ashareLastPrice.toStdString();
    picture(QStringLiteral("ah-pair-page"));
}

TEST_F(QZQuoteScreensWalkTest, ABasicQuoteRefreshOnThePageRefreshesTheWatchlistBesideIt)
{
    holdHongKongMorning();
    SandboxMembers *members = SandboxMembers::of(&sandbox.broker);
    std::optional<SandboxMember> member = members->member(QStringLiteral("QZ80000001"));
    ASSERT_TRUE(member);
    member->canReadLv2 = false;
    ASSERT_TRUE(members->updateMember(*member));
    signIn();
    if (HasFatalFailure())
        return;
    openStock(QStringLiteral("HSIF.HK"));
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(UserModel::currentUser()->canReadLv2());
    QZStockInfoHeader *header = ctr()->stockDetailVc()->headerInfo();
    auto *compact = ctr()->window()->findChild<QZFasterOptionalVC *>();
    ASSERT_NE(compact, nullptr);
    const auto compactLast = [&]() -> double {
        QZFasterOptionalStockListBaseVC *list = compact->shownList();
        if (list)
            for (const SimpleBysecurityCodesVO &row : list->logic().data())
                if (row.securitycode() == "HSIF.HK" && !row.lastprice().empty())
                    return QString::fromStdString(row.lastprice()).toDouble();
        return 0;
    };
    const auto headerLast = [&] { return header ? header->stockEntity().price.toDouble() : 0.0; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return compactLast() > 0 && headerLast() > 0; }, kWaitMs));

    // The market moves on; basic quotes stay until the member refreshes.
    const double before = headerLast();
    const SandboxMarket &market = sandbox.broker.market();
    for (int step = 0;
         step < 200 && market.quote(QStringLiteral("HSIF.HK"))->last / 1000.0 == before; ++step)
        sandbox.broker.pushNow();
    const double moved = market.quote(QStringLiteral("HSIF.HK"))->last / 1000.0;
    ASSERT_NE(moved, before);
    auto *bar = ctr()->stockDetailVc()->view()->findChild<QZBMPSwithVC *>();
    ASSERT_NE(bar, nullptr) << "a basic-quote page has the refresh bar";
    QTest::mouseClick(bar->btnRefresh(), Qt::LeftButton, {}, bar->btnRefresh()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return headerLast() != before; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return compactLast() == headerLast(); }, kWaitMs))
        << "watchlist " << compactLast() << ", page " << headerLast() << ", before " << before;
    picture(QStringLiteral("quote-basic-quote-refresh-with-watchlist"));
}

// "60" and Return: the Hong Kong ranking with its tab lit; a skin switch
// keeps the page and its tab. On 00700.HK's 5-minute bars a skin switch
// keeps the period, and 外盘, 内盘 and 委比 never blank.
TEST_F(QZQuoteScreensWalkTest, ASkinSwitchKeepsThePageItsTabAndTheMinutePeriod)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    // Each strip draws only the tab of the page shown in its chosen colour
    // (tab 2 is never the one).
    const auto onlyTheRankingDrawnLit = [&] {
        QZTabView *top = ctr()->marketVc()->tabMenu();
        QZMarketTabView *tabs = ctr()->marketVc()->hkMarket()->marketTabView();
        const auto shown = [](QZButton *tab) { return tab->lblTitle()->textColor(); };
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown(top->tabAt(i)) == shown(top->tabAt(2)), i != 1)
                << shown(top->tabAt(i)).name().toStdString();
            EXPECT_EQ(shown(tabs->tabAt(i)) == shown(tabs->tabAt(2)), i != 1)
                << shown(tabs->tabAt(i)).name().toStdString();
        }
    };
    const auto onTheRanking = [&] {
        QZMarketVC *market = ctr()->marketVc();
        return ctr()->currentTabType() == QZMainWindowCtr::kMarketModule && market &&
               market->logic()->curentIndex() == 1 && market->tabMenu()->currentIndex() == 1 &&
               market->hkMarket()->logic()->curentIndex() == 1 &&
               market->hkMarket()->marketTabView()->currentIndex() == 1;
    };
    const auto rankingFromTheDetailPage = [&] {
        openStock(QStringLiteral("00005.HK"));
        if (!HasFatalFailure())
            searchAndPick(QStringLiteral("60"), QZSearchStockData::kRankingList, QStringLiteral("60"));
    };
    // From the detail page, the market module still on its first page.
    rankingFromTheDetailPage();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor(onTheRanking, kWaitMs));
    onlyTheRankingDrawnLit();
    picture(QStringLiteral("quote-07a-ranking-60-from-the-detail-page"));
    // From the Hong Kong dashboard, and from the detail page.
    ctr()->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    ctr()->marketVc()->tabMenu()->selectTab(1);
    ctr()->marketVc()->hkMarket()->marketTabView()->selectSeg(0);
    searchAndPick(QStringLiteral("60"), QZSearchStockData::kRankingList, QStringLiteral("60"));
    rankingFromTheDetailPage();
    if (HasFatalFailure())
        return;
    const auto where = [&] {
        QZMarketVC *market = ctr()->marketVc();
        if (!market)
            return std::string("no market");
        const std::optional<QVariantMap> slot = QZStackArea::shareStackManager()->getPreViewInstance();
        const QString saved = slot ? QStringLiteral("%1/%2/%3")
                                         .arg(slot->value("module").toString(), slot->value("firstMenu").toString(),
                                              slot->value("secondMenu").toString())
                                   : QStringLiteral("none");
        return "slot " + saved.toStdString() + " module " + std::to_string(ctr()->currentTabType()) + " page " +
               std::to_string(market->logic()->curentIndex()) + " tab " +
               std::to_string(market->hkMarket()->logic()->curentIndex()) + " lit " +
               std::to_string(market->hkMarket()->marketTabView()->currentIndex());
    };
    EXPECT_TRUE(QTest::qWaitFor(onTheRanking, kWaitMs)) << where();
    picture(QStringLiteral("quote-07-ranking-60"));
    switchSkin("themeDark");
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(QTest::qWaitFor(onTheRanking, kWaitMs)) << "after the skin switch: " << where();
    onlyTheRankingDrawnLit();
    picture(QStringLiteral("quote-08-ranking-60-dark"));

    openStock(QStringLiteral("00700.HK"));
    if (HasFatalFailure())
        return;
    KlineTimeChartSwitchView *panel = ctr()->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    const auto fieldsFilled = [&] {
        for (const char *title : {"外    盘", "内    盘", "委    比"})
            if (detailField(title).isEmpty() || detailField(title) == QLatin1String("--"))
                return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(fieldsFilled, kWaitMs))
        << detailField("外    盘").toStdString() << " " << detailField("内    盘").toStdString()
        << " " << detailField("委    比").toStdString();
    // In the units 成交量 beside them is shown in: never a raw count like 746303.
    for (const char *title : {"外    盘", "内    盘"})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(\\d{1,4}|\\d+\\.\\d{2}(万|亿))$"))
                        .match(detailField(title))
                        .hasMatch())
            << title << " " << detailField(title).toStdString();
    // Once the page shows, the member picks 5分 and its bars come.
    panel->minutesItemClick(6);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QZKlineChart *chart = panel->currentKlineView();
            return panel->model().chartViewType() == 6 && chart && chart->model().kLineEntity().entityType == 6 &&
                   !chart->model().records().isEmpty();
        },
        kWaitMs));
    picture(QStringLiteral("quote-09-00700-5-minute-dark"));

    // The market moves: pushes and snapshots refresh the page.
    sandbox.broker.setPushInterval(500);
    const QString storedBefore = QZPreferenceManager::getPreferenceValueByKey("QZStockMainChartType").toString()
                                 + QStringLiteral(" (page on %1)").arg(panel->model().chartViewType());
    switchSkin("themeWhite");
    if (HasFatalFailure())
        return;
    const QString storedAfter = QZPreferenceManager::getPreferenceValueByKey("QZStockMainChartType").toString();
    ASSERT_NE(ctr()->stockDetailVc(), nullptr);
    EXPECT_EQ(ctr()->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(ctr()->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    KlineTimeChartSwitchView *after = ctr()->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return after->model().chartViewType() == 6; }, kWaitMs))
        << "the period went to " << after->model().chartViewType() << " stored " << storedBefore.toStdString()
        << " then " << storedAfter.toStdString();
    // The new page's fields fill with its first answers and never blank
    // again while the server refreshes them.
    QZStockBaseInfoVC *fields = ctr()->stockDetailVc()->stockBaseInfo();
    const int start = fields->reloadCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fieldsFilled() || fields->reloadCount() >= start + 3; }, kWaitMs));
    EXPECT_TRUE(fieldsFilled()) << "blank after the page's first answers: "
                                << detailField("外    盘").toStdString() << " "
                                << detailField("内    盘").toStdString() << " "
                                << detailField("委    比").toStdString();
    bool blanked = false;
    const int filledAt = fields->reloadCount();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (!fieldsFilled())
                blanked = true;
            return fields->reloadCount() >= filledAt + 3;
        },
        kWaitMs));
    EXPECT_FALSE(blanked) << detailField("外    盘").toStdString() << " "
                          << detailField("内    盘").toStdString() << " "
                          << detailField("委    比").toStdString();
    picture(QStringLiteral("quote-10-00700-5-minute-white"));
}

// On Hong Kong's New Year holiday a generated stock's page named the
// holiday as its day ("20270101 北京") once its quote was pushed, while
// 00700's named the last session; and the snapshot before the first push
// read a time of its own ("01-01 10:30:02 北京").
TEST_F(QZQuoteScreensWalkTest, OnAHolidayAPushedPageNamesTheLastSession)
{
    const QTimeZone hongKong("Asia/Hong_Kong");
    SandboxMarketClock::of(&sandbox.broker)
        ->runFrom(QDateTime(QDate(2027, 1, 1), QTime(10, 30), hongKong).toMSecsSinceEpoch());
    const QString generated = signInBesideAGeneratedStock();
    if (generated.isEmpty())
        return;
    for (const QString &code : {QStringLiteral("00700.HK"), generated}) {
        SCOPED_TRACE(code.toStdString());
        openStock(code);
        if (HasFatalFailure())
            return;
        QZStockInfoHeader *header = ctr()->stockDetailVc()->headerInfo();
        ASSERT_NE(header, nullptr);
        // The snapshot names the day as the pushes after it do.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !header->stockEntity().time.isEmpty(); }, kWaitMs));
        EXPECT_EQ(header->lblTime()->text(), QStringLiteral("20261231 北京")) << "before any push";
        const auto pushedDay = [&] {
            sandbox.broker.pushNow();
            return header->stockEntity().time.size() == 8;
        };
        ASSERT_TRUE(QTest::qWaitFor(pushedDay, kWaitMs)) << header->lblTime()->text().toStdString();
        EXPECT_EQ(header->lblTime()->text(), QStringLiteral("20261231 北京"));
    }
    picture(QStringLiteral("quote-holiday-generated-stock"));
}

// AAPL's page left open over New York's new day at 04:00 kept the session
// before: on a day not traded yet it read 181.69 -3.9500 -2.13% beside 昨收
// 185.64 and the last session's volume and minutes, and the compact
// watchlist its changes, until the member opened the page again.
TEST_F(QZQuoteScreensWalkTest, APageLeftOpenOverNewYorksNewDayStartsItFromTheLastClose)
{
    const QTimeZone newYork("America/New_York");
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    clock->runFrom(QDateTime(QDate(2026, 12, 31), QTime(3, 50), newYork).toMSecsSinceEpoch());
    sandbox.broker.setPushInterval(0);
    signIn();
    if (HasFatalFailure())
        return;
    const QString apple = QStringLiteral("AAPL");
    openStock(apple);
    if (HasFatalFailure())
        return;
    QZStockInfoHeader *header = ctr()->stockDetailVc()->headerInfo();
    ASSERT_NE(header, nullptr);
    const SandboxMarket &market = sandbox.broker.market();
    const auto priceOf = [&market](const QString &code, qint64 price) {
        return SandboxMarket::priceText(price, market.security(code)->decimals);
    };
    const SandboxQuote session = *market.quote(apple);
    const QString close = priceOf(apple, session.last);
    const QString sessionBefore = priceOf(apple, session.preClose);
    ASSERT_NE(close, sessionBefore) << "a session that moved, so a kept previous close shows";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sandbox.broker.pushNow();
            return header->stockEntity().yClose() == sessionBefore &&
                   header->stockEntity().time.size() == 8;
        },
        kWaitMs))
        << header->stockEntity().yClose().toStdString();
    EXPECT_NE(detailField("成交量"), QStringLiteral("0"));
    // The compact watchlist beside the page, with its New York stocks.
    auto *compact = ctr()->window()->findChild<QZFasterOptionalVC *>();
    ASSERT_NE(compact, nullptr);
    const auto compactRows = [&] {
        QHash<QString, SimpleBysecurityCodesVO> rows;
        if (QZFasterOptionalStockListBaseVC *list = compact->shownList())
            for (const SimpleBysecurityCodesVO &row : list->logic().data())
                if (row.datatype() == "20000" && !row.precloseprice().empty())
                    rows.insert(QString::fromStdString(row.securitycode()), row);
        return rows;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compactRows().isEmpty(); }, kWaitMs));
    QHash<QString, QString> compactCloses;
    for (const QString &code : compactRows().keys())
        compactCloses.insert(code, priceOf(code, market.quote(code)->last));

    // Past 04:00: New York's 31st begins, the page stays open.
    clock->runFrom(QDateTime(QDate(2026, 12, 31), QTime(4, 0, 30), newYork).toMSecsSinceEpoch());
    const auto rolled = [&] {
        sandbox.broker.pushNow();
        return header->stockEntity().time == QStringLiteral("20261231") &&
               header->stockEntity().yClose() == close;
    };
    ASSERT_TRUE(QTest::qWaitFor(rolled, kWaitMs)) << header->stockEntity().time.toStdString() << " "
                                                  << header->stockEntity().yClose().toStdString();
    EXPECT_EQ(header->stockEntity().zdf, QStringLiteral("0.00%"));
    EXPECT_EQ(header->stockEntity().tradingCount, QStringLiteral("0"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return header->lblZd()->text().contains(QStringLiteral("0.00%")); }, kWaitMs))
        << header->lblZd()->text().toStdString();
    for (auto it = compactCloses.cbegin(); it != compactCloses.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const auto fromTheClose = [&] {
            sandbox.broker.pushNow();
            const SimpleBysecurityCodesVO row = compactRows().value(it.key());
            return QString::fromStdString(row.precloseprice()) == it.value() &&
                   QString::fromStdString(row.highandlowlimited())
                           .remove(QLatin1Char('%'))
                           .toDouble() == 0;
        };
        EXPECT_TRUE(QTest::qWaitFor(fromTheClose, kWaitMs))
            << compactRows().value(it.key()).precloseprice() << " "
            << compactRows().value(it.key()).highandlowlimited();
    }
    // The 分时 starts the new day: none of the last session's minutes, drawn
    // about its close.
    const auto chartRolled = [&] {
        sandbox.broker.pushNow();
        const QList<TimeChartRecordEntity> *minutes = shownMinutes(apple);
        const KLineChartEntity *entity =
            ctr()->stockDetailVc()->klineTimeChartView()->timeChartView()->timeChartEntity();
        return minutes && minutes->isEmpty() && entity && entity->yClose() == close;
    };
    EXPECT_TRUE(QTest::qWaitFor(chartRolled, kWaitMs))
        << (shownMinutes(apple) ? shownMinutes(apple)->size() : -1);
    picture(QStringLiteral("quote-new-york-new-day"));
}

// A generated Hong Kong stock (one the day tape keeps no day of) shows its
// day's ticks on its page, the newest at its last price: its tick list
// stayed empty beside a day's volume of millions.
TEST_F(QZQuoteScreensWalkTest, AGeneratedStocksPageShowsItsDaysTicks)
{
    holdHongKongMorning();
    for (int round = 0; round < 60; ++round)
        sandbox.broker.pushNow();
    const SandboxMarket &market = sandbox.broker.market();
    const QString code = signInBesideAGeneratedStock();
    if (code.isEmpty())
        return;
    openStock(code);
    PerTradeVC *ticks = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The page's 盘口 panel, wherever the page keeps it.
            ticks = nullptr;
            for (PerTradeVC *panel : ctr()->window()->findChildren<PerTradeVC *>())
                if (panel->isVisible() && panel->item().securityCode() == code)
                    ticks = panel;
            return ticks && !ticks->model().dataArray().isEmpty();
        },
        kWaitMs))
        << "no ticks of " << code.toStdString();
    picture(QStringLiteral("quote-generated-stock-ticks"));
    const SandboxQuote q = *market.quote(code);
    EXPECT_EQ(ticks->model().dataArray().constLast().price,
              SandboxMarket::priceText(q.last, market.security(code)->decimals));
    // The minute still running has traded by now: no tick is ahead of the
    // market's clock, and they run in time.
    const QTime now =
        SandboxMarketClock::of(&sandbox.broker)->now(SandboxMarketClock::Market::HongKong).time();
    int before = -1;
    for (const qz::TickRecord &tick : ticks->model().dataArray()) {
        const int at = qz::tickSecondsOfDay(tick.time);
        EXPECT_LE(at, now.msecsSinceStartOfDay() / 1000)
            << tick.time.toStdString() << " at " << now.toString().toStdString();
        EXPECT_GE(at, before) << tick.time.toStdString();
        before = at;
    }
}

// The index future's page: its 成交统计 strip spreads the day's volume over
// the prices its chart went through, its minutes are worth its contracts,
// and its 五日 lays each day out as its chart does. The strip once showed nine tenths of the volume
// at the opening price (the evening and early-morning sessions the tape's opening trade carries),
// and the past days the stocks' day.
TEST_F(QZQuoteScreensWalkTest, TheIndexFuturesStatisticsAndFiveDaysSpreadItsDayLikeItsChart)
{
    holdHongKongMorning();
    for (int round = 0; round < 30; ++round)
        sandbox.broker.pushNow();
    signIn();
    if (HasFatalFailure())
        return;
    const QString code = QStringLiteral("HSIF.HK");
    openStock(code);
    if (HasFatalFailure())
        return;
    QZSimpleDealsStatisticsVC *strip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            strip = nullptr;
            for (QZSimpleDealsStatisticsVC *shown :
                 ctr()->window()->findChildren<QZSimpleDealsStatisticsVC *>())
                if (shown->isVisible() && shown->item().securityCode() == code &&
                    shown->model().count() > 1)
                    strip = shown;
            return strip != nullptr;
        },
        kWaitMs))
        << "no statistics of " << code.toStdString();
    picture(QStringLiteral("quote-index-future-statistics"));
    for (const qz::TradeStaticsRow &row : strip->model().rows()) {
        if (!row.isAverage()) {
            EXPECT_LT(row.rate.toDouble(), 10.0) << row.price.toStdString();
        }
    }

    // Its order book shows its levels a point apart, the best ones the
    // market's: it once stood empty, while its watchlist row had a bid and
    // an ask.
    QZStockFiveLevView *book = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QZStockFiveLevView *shown : ctr()->window()->findChildren<QZStockFiveLevView *>())
                if (shown->isVisible() && shown->stockItem().securityCode() == code &&
                    shown->buyArray().size() >= 5 && shown->buyArray().first().price.toDouble() > 0)
                    book = shown;
            return book != nullptr;
        },
        kWaitMs))
        << "no order book of " << code.toStdString();
    picture(QStringLiteral("quote-index-future-order-book"));
    {
        const SandboxMarket::OrderBook levels = *sandbox.broker.market().orderBook(code, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(book->buyArray().at(i).price.toDouble(),
                             double(levels.bids.at(i).price) / 1000.0)
                << i;
            EXPECT_DOUBLE_EQ(book->sellArray().at(i).price.toDouble(),
                             double(levels.asks.at(i).price) / 1000.0)
                << i;
        }
        EXPECT_DOUBLE_EQ(book->sellArray().first().price.toDouble() -
                             book->buyArray().first().price.toDouble(),
                         1.0);
    }

    // Its 分时's minutes are worth their contracts at 50 dollars a point, as
    // the quote's 成交额 is: the chart's tip once read a fiftieth of it.
    KlineTimeChartSwitchView *panel = ctr()->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panelMinutes(panel, code) && !panelMinutes(panel, code)->isEmpty(); },
        kWaitMs));
    int traded = 0;
    for (const TimeChartRecordEntity &minute : *panelMinutes(panel, code)) {
        const double volume = minute.volume.toDouble();
        if (volume <= 0)
            continue;
        ++traded;
        EXPECT_NEAR(minute.amount.toDouble() / volume / minute.price.toDouble(), 50.0, 0.01)
            << minute.date.toStdString();
    }
    EXPECT_GT(traded, 0);

    // Its minutes are a walk, no minute a jump out and back: here at 10:30
    // of 12/31 the 10:14 minute fell 18 points and the next was back, where
    // a minute moves one point on average. The average is the traded
    // minutes': after a half day the evening stands untraded at the close.
    {
        const QList<TimeChartRecordEntity> &minutes = *panelMinutes(panel, code);
        qsizetype first = 0;
        while (first < minutes.size() && minutes.at(first).volume.toDouble() <= 0)
            ++first;
        ASSERT_GT(minutes.size() - first, 2);
        double moved = 0;
        for (qsizetype i = first + 1; i < minutes.size(); ++i)
            moved += std::abs(minutes.at(i).price.toDouble() - minutes.at(i - 1).price.toDouble());
        const double mean = moved / double(minutes.size() - first - 1);
        for (qsizetype i = first + 1; i + 1 < minutes.size(); ++i) {
            const double before =
                minutes.at(i).price.toDouble() - minutes.at(i - 1).price.toDouble();
            const double after =
                minutes.at(i + 1).price.toDouble() - minutes.at(i).price.toDouble();
            const double swing =
                before * after < 0 ? std::min(std::abs(before), std::abs(after)) : 0.0;
            EXPECT_FALSE(swing >= 5 && swing > 6 * mean)
                << minutes.at(i).date.toStdString() << ": " << swing << " against " << mean;
        }
    }

    // Its 五日: each past day fills its column from the evening before, the
    // chart's 211 slots (159 on a day that closes at noon); they once held
    // the stocks' 83.
    panel->tabMenu()->selectSeg(1);
    const auto fiveDays = [&] { return panelFiveDays(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fiveDays() && fiveDays()->size() == 5; }, kWaitMs));
    picture(QStringLiteral("quote-index-future-five-day"));
    for (qsizetype d = 0; d < 4; ++d) {
        const qsizetype points = fiveDays()->at(d).records.size();
        EXPECT_TRUE(points == 211 || points == 159)
            << fiveDays()->at(d).date.toStdString() << ": " << points;
    }

    // Its 5分 runs to its price now, through today's evening and morning:
    // its bars once stopped at the day before's 16:00.
    panel->minutesItemClick(6);
    const double now = double(sandbox.broker.market().quote(code)->last) / 1000.0;
    const auto bars = [&]() -> const QList<KLineChartRecordEntity> * {
        QZKlineChart *chart = panel->currentKlineView();
        return chart && !chart->model().records().isEmpty() ? &chart->model().records() : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return bars() != nullptr; }, kWaitMs));
    picture(QStringLiteral("quote-index-future-five-minutes"));
    EXPECT_DOUBLE_EQ(bars()->constLast().price.toNumber(), now);
    const QDate today = QDateTime::fromMSecsSinceEpoch(
                            SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch(),
                            QTimeZone("Asia/Hong_Kong"))
                            .date();
    qint64 todaysBars = 0;
    for (const KLineChartRecordEntity &bar : *bars())
        todaysBars +=
            QDateTime::fromMSecsSinceEpoch(bar.timestamp.toInteger(), QTimeZone("Asia/Hong_Kong"))
                        .date() == today
                ? 1
                : 0;
    EXPECT_GT(todaysBars, 0) << "no bar of today";

    // Its 1分 bars are candles, each opening where the bar before it closed:
    // each was its minute's one price, and the chart drew dashes.
    panel->minutesItemClick(5);
    const auto oneMinuteApart = [&] {
        const QList<KLineChartRecordEntity> *shown = bars();
        return shown && shown->size() > 30 &&
               shown->constLast().timestamp.toInteger() -
                       shown->at(shown->size() - 2).timestamp.toInteger() ==
                   60000;
    };
    ASSERT_TRUE(QTest::qWaitFor(oneMinuteApart, kWaitMs)) << "no 1分 bars";
    picture(QStringLiteral("quote-index-future-one-minute"));
    int candles = 0;
    int followed = 0;
    for (qsizetype i = 1; i < bars()->size(); ++i) {
        const KLineChartRecordEntity &bar = bars()->at(i);
        const KLineChartRecordEntity &before = bars()->at(i - 1);
        if (before.volume.toNumber() <= 0 ||
            bar.timestamp.toInteger() - before.timestamp.toInteger() != 60000)
            continue;
        ++followed;
        EXPECT_DOUBLE_EQ(bar.open.toNumber(), before.price.toNumber()) << bar.date.toStdString();
        candles += bar.open.toNumber() != bar.price.toNumber() ? 1 : 0;
    }
    EXPECT_GT(followed, 30);
    EXPECT_GT(candles * 4, followed) << candles << " candles of " << followed;
}

// A warrant's 1分 chart spans a few price steps of 0.001: its price tags once
// stood every 30 points a step apart, and read 0.090 to 0.111 beside bars of
// 0.083 to 0.086. On its percentage axis, below its base, it drew no tag.
// The Level-2 right taken by another client and won back from the stock
// page: the compact watchlist beside it takes its Hong Kong rows live again
// (they stood at the snapshot taken without the right while the rest of the
// page moved).
TEST_F(QZQuoteScreensWalkTest, TheCompactWatchlistIsLiveAgainWhenTheLevel2RightComesBack)
{
    if (!signInOnPageOf(QStringLiteral("00700.HK")))
        return;
    const QString cbbc = QStringLiteral("55555.HK");
    auto *compact = ctr()->window()->findChild<QZFasterOptionalVC *>();
    ASSERT_NE(compact, nullptr);
    const auto subscribed = [&] {
        QZFasterOptionalStockListBaseVC *list = compact->shownList();
        if (!list)
            return false;
        for (const SimpleBysecurityCodesVO &row : list->logic().subscribeData())
            if (QString::fromStdString(row.securitycode()) == cbbc)
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(subscribed, kWaitMs)) << "the row is live with the right";

    UserModel::currentUser()->setCanReadLv2(false);
    QZBMPSwitchHandle::postLev2Switch(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !subscribed(); }, kWaitMs));

    ctr()->bmpSwitchHandle()->reqSwitchBMPToLv2();
    ASSERT_TRUE(QTest::qWaitFor([&] { return UserModel::currentUser()->canReadLv2(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(subscribed, kWaitMs)) << "the row stays at its snapshot";
}

TEST_F(QZQuoteScreensWalkTest, AWarrantsOneMinuteTagsReadThePricesBesideThem)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    const QString code = QStringLiteral("55555.HK");
    openStock(code);
    if (HasFatalFailure())
        return;
    KlineTimeChartSwitchView *panel = ctr()->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panelMinutes(panel, code) && !panelMinutes(panel, code)->isEmpty(); },
        kWaitMs));
    panel->minutesItemClick(5);
    const auto chart = [&]() -> QZKlineChart * {
        QZKlineChart *shown = panel->currentKlineView();
        const bool minutes = shown && shown->model().records().size() > 30 &&
                             shown->model().records().constLast().timestamp.toInteger() -
                                     shown->model()
                                         .records()
                                         .at(shown->model().records().size() - 2)
                                         .timestamp.toInteger() ==
                                 60000;
        return minutes && !shown->model().tags().isEmpty() ? shown : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart() != nullptr; }, kWaitMs)) << "no 1分 chart";
    picture(QStringLiteral("quote-warrant-one-minute"));
    const qz::QZKlineChartModel &model = chart()->model();
    const double steps = (model.maxValue() - model.minValue()) / 0.001;
    EXPECT_LT(steps, 30) << "a range of " << steps << " steps tests little here";
    const double py = model.priceFrame().y();
    for (const qz::QZKlineTag &tag : model.tags()) {
        bool ok = false;
        const double price = tag.text.toDouble(&ok);
        ASSERT_TRUE(ok) << tag.text.toStdString();
        EXPECT_NEAR(tag.frame.y() + 4, py + model.yForValue(price), 1.0)
            << tag.text.toStdString() << " in " << model.minValue() << " to " << model.maxValue();
    }

    // Its percentage axis: the range lies below the base, and no tag was drawn.
    panel->rightMenuClick(qz::KlineRightMenuModel::kCoro);
    const auto percentTags = [&] {
        QZKlineChart *shown = chart();
        return shown && shown->model().scaleTagsType() == 2 && shown->model().tags().size() >= 3 &&
               shown->model().tags().constFirst().text.endsWith(QLatin1Char('%'));
    };
    ASSERT_TRUE(QTest::qWaitFor(percentTags, kWaitMs)) << "no percentage tags";
    const qz::QZKlineChartModel &percent = chart()->model();
    const double base = percent.firstVisibleRecordYClose();
    for (const qz::QZKlineTag &tag : percent.tags()) {
        bool ok = false;
        const double change = QString(tag.text).remove(QLatin1Char('%')).toDouble(&ok);
        ASSERT_TRUE(ok) << tag.text.toStdString();
        EXPECT_NEAR(tag.frame.y() + 6,
                    percent.priceFrame().y() + percent.yForValue(base * (1 + change / 100)), 1.0)
            << tag.text.toStdString() << " on a base of " << base;
    }
}

// A generated stock that stands where it opened, and a generated index that
// follows its members: each page's 最高 and 最低 reach beyond its open and
// its last price, and its intraday chart goes up to the one and down to the
// other.
TEST_F(QZQuoteScreensWalkTest, AGeneratedStockAndIndexDayRangeIsOnTheirIntradayCharts)
{
    holdHongKongMorning();
    const SandboxMarket &market = sandbox.broker.market();
    const SandboxDayTape *tape = SandboxDayTape::of(&sandbox.broker);
    const QString stock = firstGenerated([](const SandboxSecurity &s, const SandboxQuote &q) {
        return q.volume > 0 && s.dataType == QLatin1String("10000") && q.last == q.open;
    });
    const QString index = firstGenerated([&](const SandboxSecurity &s, const SandboxQuote &q) {
        return q.volume > 0 && s.dataType == QLatin1String("10001") &&
               !market.indexWeights(s.securityCode).isEmpty() && !tape->hasTape(s.securityCode);
    });
    ASSERT_FALSE(stock.isEmpty());
    ASSERT_FALSE(index.isEmpty());
    signIn();
    if (HasFatalFailure())
        return;
    const auto price = [](const QString &text) { return std::llround(text.toDouble() * 1000.0); };
    for (const QString &code : {stock, index}) {
        SCOPED_TRACE(code.toStdString());
        openStock(code);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return ctr()->stockDetailVc() && ctr()->stockDetailVc()->klineTimeChartView() &&
                       ctr()->stockDetailVc()->stockItem().securityCode() == code;
            },
            kWaitMs));
        ctr()->stockDetailVc()->klineTimeChartView()->tabMenu()->selectSeg(0);
        qint64 highest = 0;
        qint64 lowest = 0;
        const auto chartRange = [&] {
            const QList<TimeChartRecordEntity> *minutes = shownMinutes(code);
            if (!minutes || minutes->size() < 30)
                return false;
            highest = 0;
            lowest = std::numeric_limits<qint64>::max();
            for (const TimeChartRecordEntity &m : *minutes) {
                highest = std::max(highest, price(m.price));
                lowest = std::min(lowest, price(m.price));
            }
            return true;
        };
        const auto agrees = [&] {
            return chartRange() && price(detailField("最    高")) == highest &&
                   price(detailField("最    低")) == lowest;
        };
        EXPECT_TRUE(QTest::qWaitFor(agrees, kWaitMs))
            << "最高 " << detailField("最    高").toStdString() << " 最低 "
            << detailField("最    低").toStdString() << ", the chart " << highest << " to "
            << lowest;
        const SandboxQuote q = *market.quote(code);
        EXPECT_TRUE(price(detailField("最    高")) > std::max(q.open, q.last) ||
                    price(detailField("最    低")) < std::min(q.open, q.last))
            << "最高 " << detailField("最    高").toStdString() << " 最低 "
            << detailField("最    低").toStdString() << ", open " << q.open << ", last " << q.last;
        picture(code == stock ? QStringLiteral("quote-generated-stock-range")
                              : QStringLiteral("quote-generated-index-range"));
    }
}

// A generated stock's intraday chart opened again a minute later shows the
// morning it showed before, and the minutes its page made of the pushes
// while it was open, and so does the index future's: their past minutes
// were drawn anew at every ask, so their prices and volumes moved under the
// member's eyes, and later those made of the pushes were drawn anew.
TEST_F(QZQuoteScreensWalkTest, AGeneratedStocksIntradayPastStaysWhenItsPageIsOpenedAgain)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    // Seconds before a minute ends: the clock is set once a security (a set
    // clock seeds the day so far anew) and runs into the next minute.
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    const QTimeZone hongKong("Asia/Hong_Kong");
    const QDate day =
        QDateTime::fromMSecsSinceEpoch(clock->currentMSecsSinceEpoch(), hongKong).date();
    const auto runFromBeforeTheMinute = [&](int minute) {
        clock->runFrom(QDateTime(day, QTime(10, minute, 48), hongKong).toMSecsSinceEpoch());
        for (int round = 0; round < 30; ++round)
            sandbox.broker.pushNow();
    };
    runFromBeforeTheMinute(30);
    const SandboxDayTape *tape = SandboxDayTape::of(&sandbox.broker);
    const QString generated = firstGenerated([&](const SandboxSecurity &s, const SandboxQuote &q) {
        return s.dataType == QLatin1String("10000") && !tape->hasTape(s.securityCode) &&
               q.volume > 0;
    });
    ASSERT_FALSE(generated.isEmpty());
    struct Minute
    {
        QString date, price, volume;
        bool operator==(const Minute &) const = default;
    };
    // The page's 分时 once it shows more than `beyond` minutes of the security.
    const auto chartMinutes = [&](const QString &security, qsizetype beyond) {
        QList<Minute> shown;
        const bool drawn = QTest::qWaitFor(
            [&] {
                QZStockDetailVC *detail = ctr()->stockDetailVc();
                KlineTimeChartSwitchView *panel = detail ? detail->klineTimeChartView() : nullptr;
                if (!panel || detail->stockItem().securityCode() != security)
                    return false;
                if (panel->model().chartViewType() != 0)
                    panel->tabMenu()->selectSeg(0);
                const QList<TimeChartRecordEntity> *minutes = shownMinutes(security);
                if (!minutes || minutes->size() <= beyond)
                    return false;
                shown.clear();
                for (const TimeChartRecordEntity &m : *minutes)
                    shown.append({m.date, m.price, m.volume});
                return true;
            },
            kWaitMs);
        EXPECT_TRUE(drawn) << "no 分时 of " << security.toStdString() << " beyond " << beyond
                           << " minutes";
        return shown;
    };
    for (const QString &code : {generated, QStringLiteral("HSIF.HK")}) {
        SCOPED_TRACE(code.toStdString());
        const QString shot = code == generated ? QStringLiteral("quote-generated-stock-intraday")
                                               : QStringLiteral("quote-index-future-intraday");
        if (code != generated)
            runFromBeforeTheMinute(40);
        openStock(code);
        if (HasFatalFailure())
            return;
        const QList<Minute> first = chartMinutes(code, 30);
        ASSERT_FALSE(first.isEmpty());
        picture(shot + QStringLiteral("-first"));
        // Trading on in the minute under way, which the page makes of the
        // pushes.
        for (int round = 0; round < 30; ++round)
            sandbox.broker.pushNow();

        // Into the next minute, trading on, another page between, and the
        // stock's page again.
        const qint64 nextMinute = (clock->currentMSecsSinceEpoch() / 60000 + 1) * 60000;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return clock->currentMSecsSinceEpoch() > nextMinute; }, 65000));
        for (int round = 0; round < 30; ++round)
            sandbox.broker.pushNow();
        // The page's own minute of the pushes has begun.
        const QList<Minute> followed = chartMinutes(code, first.size());
        ASSERT_GT(followed.size(), first.size());
        openStock(QStringLiteral("00700.HK"));
        if (HasFatalFailure())
            return;
        // The other page's own chart, so that the next one is the stock's anew.
        ASSERT_FALSE(chartMinutes(QStringLiteral("00700.HK"), 30).isEmpty());
        openStock(code);
        if (HasFatalFailure())
            return;
        const QList<Minute> again = chartMinutes(code, followed.size() - 1);
        ASSERT_GE(again.size(), followed.size());
        picture(shot + QStringLiteral("-again"));
        // All but the newest of each, which the page may still have been making
        // of the pushes.
        for (const QList<Minute> *shown : {&first, &followed}) {
            SCOPED_TRACE(shown == &first ? "first shown" : "followed");
            int moved = 0;
            for (qsizetype i = 0; i + 1 < shown->size(); ++i) {
                if (again.at(i) == shown->at(i))
                    continue;
                if (++moved <= 3)
                    ADD_FAILURE() << shown->at(i).date.toStdString() << " showed "
                                  << shown->at(i).price.toStdString() << " x "
                                  << shown->at(i).volume.toStdString() << ", then "
                                  << again.at(i).price.toStdString() << " x "
                                  << again.at(i).volume.toStdString();
            }
            EXPECT_EQ(moved, 0) << "of " << shown->size() - 1 << " past minutes";
        }
    }
}

} // namespace quote_screens_walk_test
