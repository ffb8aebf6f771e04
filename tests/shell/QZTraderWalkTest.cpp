// A trader's walk through the whole program against the sandbox broker on
// loopback: the composition root starts as the program does, the member signs
// in through the sign-in window, and each step checks what a trader would see.
// The program's own pictures of every step go to the walk's output folder
// (QZ_WALK_DIR, else "trader-walk" in the working folder), so a failure can be
// looked at.

#include "alerts/QZStockEarlyWarningVC.h"
#include "charts/data/KLineChartEntity.h"
#include "charts/drawing/QZDrawEditView.h"
#include "charts/drawing/QZDrawEditWC.h"
#include "charts/drawing/QZDrawView.h"
#include "charts/drawing/QZKDrawItem.h"
#include "charts/drawing/QZKDrawTypesView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "charts/kline/kLine.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZFiveDayTimeChartModel.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartModel.h"
#include "charts/timeshare/QZTimeChartTipsView.h"
#include "common/QZSkinThemeManager.h"
#include "market/QZMarketWarrantCBBCView.h"
#include "market/ashare/QZHSMarket.h"
#include "market/hk/QZHKMarket.h"
#include "market/hk/QZHKMarketLogic.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hk/QZSpecifiedSectionVC.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/hk/QZSubHKStockVC.h"
#include "market/hot/QZHKMarketHot.h"
#include "market/hot/QZHotMarketChartVC.h"
#include "market/hot/QZHotMarketContainer.h"
#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/hot/QZHotMarketPlateVC.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketTableView.h"
#include "market/hot/QZHotMarketTiles.h"
#include "market/hot/QZHotMarketZdLogic.h"
#include "market/hot/QZHotMarketZdVC.h"
#include "market/lists/QZSectionListGridLogic.h"
#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/module/QZMarketVC.h"
#include "market/panel/QZMarketDayKView.h"
#include "market/panel/QZMarketFenshiView.h"
#include "market/panel/QZMarketSatelliteInfoView.h"
#include "market/us/QZUSMarket.h"
#include "market/warrants/QZMarketRelatedWarrantLogic.h"
#include "market/warrants/QZMarketWarrant.h"
#include "market/warrants/QZMarketWarrantRelatedView.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "market/widgets/QZMarketTabView.h"
#include "platform/QZClock.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZTimeoutScale.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/QZSubStockPanelVC.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/brokers/QZTradeBrokerVC.h"
#include "quote/card/QZQuoteVC.h"
#include "quote/card/QZQuteStyleVC.h"
#include "quote/detail/IndexStockList.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/detail/QZStockFast.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/detail/StockNewsView.h"
#include "quote/orderbook/QZFiveLevelVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxBrokerQueue.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRequestRecord.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "sandbox/SandboxWarrantUnderlying.h"
#include "sandbox/SandboxWarrants.h"
#include "sandbox/SandboxWatchlist.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"
#include "shell/QZAppDelegate.h"
#include "shell/QZCompositionRoot.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "shell/statusbar/ClockView.h"
#include "shell/statusbar/StatusBarTextButton.h"
#include "tests/shell/TraderWalkFixture.h"
#include "tests/support/QZQtPrinters.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/signin/QZLoginWC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchResultCellView.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZSelTipsButton.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "tests/support/QZGridPaintWatch.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace trader_walk_test {

// The market's own zone of a security code, as the exchange's clocks read.
QTimeZone marketZone(const QString &code)
{
    if (code.endsWith(QLatin1String(".SH")) || code.endsWith(QLatin1String(".SZ")))
        return QTimeZone("Asia/Shanghai");
    if (code.endsWith(QLatin1String(".HK")))
        return QTimeZone("Asia/Hong_Kong");
    return QTimeZone("America/New_York");
}

QDateTime marketTime(const QString &msText, const QString &code)
{
    return QDateTime::fromMSecsSinceEpoch(msText.toLongLong(), marketZone(code));
}

// "+1.23%" as 1.23; nullopt for "--" and the like.
std::optional<double> percentOf(QString text)
{
    text.remove(QLatin1Char('%')).remove(QLatin1Char('+'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

class QZTraderWalkTest : public qz::test::TraderWalkFixture
{
protected:
    qint64 sandboxNow() { return SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch(); }

    QString clockText() const
    {
        QZStatusBarView *bar = root->mainWindowCtr()->qzStatusBar();
        return bar && bar->clockView() && bar->clockView()->clockBtn() ? bar->clockView()->clockBtn()->text() : QString();
    }

    static QSet<QWidget *> topLevelsShown()
    {
        QSet<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                out.insert(w);
        return out;
    }

    // A drawn line never goes back to the left.
    static void checkLeftToRight(const QList<QPointF> &path, const char *what)
    {
        ASSERT_FALSE(path.isEmpty()) << what << " not drawn";
        for (qsizetype i = 1; i < path.size(); ++i)
            if (path.at(i).x() < path.at(i - 1).x() - 1e-6) {
                ADD_FAILURE() << what << " goes back from x " << path.at(i - 1).x() << " to " << path.at(i).x()
                              << " at point " << i;
                return;
            }
    }

    // Each minute's label is its timestamp in the market's zone, and time
    // goes left to right.
    static void checkMinutes(const QList<TimeChartRecordEntity> &minutes, const QString &code, const QString &format)
    {
        qint64 previous = 0;
        for (const TimeChartRecordEntity &m : minutes) {
            if (m.emptyRecord)
                continue;
            const qint64 at = m.timestamp.toLongLong();
            EXPECT_GT(at, previous) << "minutes go back at " << m.date.toStdString();
            previous = at;
            EXPECT_EQ(m.date.toStdString(), marketTime(m.timestamp, code).toString(format).toStdString())
                << "label " << m.date.toStdString() << " for " << m.timestamp.toStdString();
        }
    }

    // The chart of the tab holds bars of the security, dated in its market's
    // zone and rising left to right.
    static void checkKLine(KlineTimeChartSwitchView *panel, qint64 type, const QString &code)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QZKlineChart *chart = panel->currentKlineView();
                return chart && chart->model().kLineEntity().entityType == type &&
                       chart->model().kLineEntity().stockcode() == code && chart->model().records().size() > 10;
            },
            kWaitMs));
        const QList<KLineChartRecordEntity> &bars = panel->currentKlineView()->model().records();
        qint64 previous = 0;
        for (const KLineChartRecordEntity &bar : bars) {
            const qint64 at = bar.timestamp.toLongLong();
            EXPECT_GT(at, previous) << "bars go back at " << bar.date.toStdString();
            previous = at;
            // Day, week and month bars carry the date alone.
            const QString format = type >= 5 ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd");
            EXPECT_EQ(bar.date.toStdString(), marketTime(bar.timestamp, code).toString(format).toStdString());
        }
    }

    // The panel's day chart of the security, with its bars in.
    static void showDayChart(KlineTimeChartSwitchView *panel, const QString &code)
    {
        // The page puts back its stored chart tab once it is built, which
        // may come after the first pick: the day tab is picked until it stays.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (panel->model().chartViewType() != 2)
                    panel->tabMenu()->selectSeg(2);
                QZKlineChart *chart = panel->currentKlineView();
                return chart && chart->model().kLineEntity().entityType == 2 &&
                       chart->model().kLineEntity().stockcode() == code &&
                       chart->model().records().size() > 10;
            },
            kWaitMs))
            << "no day chart of " << code.toStdString();
    }

    // Signed in on a Hong Kong morning, the pushes sent one at a time (each
    // moves the prices), and the security opened from the search on its day
    // chart; the chart panel, or none after a failure.
    KlineTimeChartSwitchView *dayChartWhileHongKongTrades(const QString &code)
    {
        SandboxMarketClock::of(&sandbox.broker)
            ->runFrom(QDateTime(QDate(2026, 12, 30), QTime(10, 30), QTimeZone("Asia/Hong_Kong"))
                          .toMSecsSinceEpoch());
        signIn();
        if (HasFatalFailure())
            return nullptr;
        sandbox.broker.setPushInterval(0);
        openFromSearch(code);
        if (HasFatalFailure())
            return nullptr;
        KlineTimeChartSwitchView *panel =
            root->mainWindowCtr()->stockDetailVc()->klineTimeChartView();
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return nullptr;
        showDayChart(panel, code);
        return HasFatalFailure() ? nullptr : panel;
    }

    // A security typed in the search box and its first row picked, as the
    // member opens it.
    void openFromSearch(const QString &code)
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        const QString typed = code.section(QLatin1Char('.'), 0, 0);
        ctr->window()->activateWindow();
        ctr->searchView()->searchFiled()->setFocus();
        ctr->searchView()->searchFiled()->clear();
        QTest::keyClicks(ctr->searchView()->searchFiled(), typed);
        // Return takes the first row once this search's rows are in.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QZSearchStockData> &rows = ctr->searchView()->resultArr();
                return ctr->popWindow() && ctr->popWindow()->isOpen() && !rows.isEmpty() &&
                       rows.first().code() == code;
            },
            kWaitMs))
            << "no results for " << code.toStdString();
        // A click on the first row, as the member picks the match.
        ctr->searchVcDidSelectedItem(ctr->SearchViewVc(), ctr->searchView()->resultArr().first());
        const bool opened = QTest::qWaitFor(
            [&] { return ctr->stockDetailVc() && ctr->stockDetailVc()->stockItem().securityCode() == code; }, kWaitMs);
        if (!opened)
            picture(QStringLiteral("11-not-opened-") + code);
        ASSERT_TRUE(opened) << "module " << ctr->currentTabType() << " stock "
                            << (ctr->stockDetailVc() ? ctr->stockDetailVc()->stockItem().securityCode().toStdString()
                                                     : std::string("none"));
    }

    // The market page's day-K tile after sign-in (the watchlist's first row).
    QZMarketDayKView *dayKTile() const
    {
        QZMarketVC *market = root->mainWindowCtr()->marketVc();
        EXPECT_NE(market, nullptr);
        QZMarketSatelliteInfoView *info = market ? market->infoView() : nullptr;
        EXPECT_NE(info, nullptr);
        return info ? info->dayKLineView() : nullptr;
    }
};

// The walk at whatever hour the suite runs, and in a Hong Kong afternoon,
// when New York has passed its midnight and not yet opened: what the walk
// sees must not hang on the hour.
class QZTraderWalkAtHours : public QZTraderWalkTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(QZTraderWalkAtHours, SignInListsStockChartsNewsSkinsAndSearch)
{
    if (GetParam()) {
        const QTimeZone hongKong("Asia/Hong_Kong");
        SandboxMarketClock::of(&sandbox.broker)
            ->runFrom(QDateTime(QDate(2026, 12, 30), QTime(13, 30), hongKong).toMSecsSinceEpoch());
    }
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    picture(QStringLiteral("01-signed-in"));
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kMarketModule);

    // The status bar's clock reads the market's time, whatever the machine's zone.
    {
        SCOPED_TRACE("status-bar clock");
        // Beijing time, to the minute (the clock may be a tick behind).
        const QDateTime beijing = QDateTime::fromMSecsSinceEpoch(sandboxNow(), QTimeZone("Asia/Shanghai"));
        const QString now = beijing.toString(QStringLiteral("MM/dd HH:mm"));
        const QString before = beijing.addSecs(-60).toString(QStringLiteral("MM/dd HH:mm"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return clockText().contains(QLatin1String("CN ")); }, kWaitMs))
            << clockText().toStdString();
        EXPECT_TRUE(clockText().contains(now) || clockText().contains(before))
            << clockText().toStdString() << " at " << now.toStdString() << " in Beijing";
    }

    // 港股 → 全部港股, sorted by 涨跌幅 from the header.
    QZMarketVC *market = ctr->marketVc();
    ASSERT_NE(market, nullptr);
    market->tabMenu()->selectTab(1);
    QZHKMarket *hk = market->hkMarket();
    ASSERT_NE(hk, nullptr);

    hk->marketTabView()->selectSeg(1);
    QZSubHKStockVC *board = hk->hkStockView();
    ASSERT_NE(board, nullptr);
    QZSubHKStockLogic *boardLogic = board->hkLogic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boardLogic->dataArrM.size() > 20; }, kWaitMs));
    {
        QZTableGrid *grid = board->tableGrid();
        const qint64 column = boardLogic->columnIndexOf(QStringLiteral("highAndLowLimited"));
        ASSERT_GE(column, 0);
        QZTableGridHeaderView *header = grid->columnHeaderView();
        const QPoint at = header->mapFrom(grid, grid->headerRectOfColumn(column).center().toPoint());
        QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, at);
    }
    const auto sortedDown = [&] {
        if (boardLogic->dataArrM.size() < 20)
            return false;
        std::optional<double> before;
        for (qsizetype i = 0; i < 20; ++i) {
            const std::optional<double> value = percentOf(boardLogic->dataArrM.at(i).highAndLowLimited);
            if (!value)
                return false;
            if (before && *value > *before + 1e-9)
                return false;
            before = value;
        }
        return true;
    };
    const auto firstChanges = [&] {
        QStringList out;
        for (qsizetype i = 0; i < std::min<qsizetype>(20, boardLogic->dataArrM.size()); ++i)
            out << boardLogic->dataArrM.at(i).highAndLowLimited;
        return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_TRUE(QTest::qWaitFor(sortedDown, kWaitMs)) << "the list is not sorted by 涨跌幅: " << firstChanges();
    picture(QStringLiteral("02-hk-all-by-change"));

    // 00700.HK opened from the list, as a double click opens the row.
    qsizetype tencentRow = -1;
    for (int page = 0; page < 80 && tencentRow < 0; ++page) {
        for (qsizetype i = 0; i < boardLogic->dataArrM.size(); ++i)
            if (boardLogic->dataArrM.at(i).securityCode() == QLatin1String("00700.HK"))
                tencentRow = i;
        if (tencentRow >= 0)
            break;
        // Not on the pages held: scroll to the end as the member would, for the next page.
        const qsizetype held = boardLogic->dataArrM.size();
        QScrollBar *bar = board->tableGrid()->verticalScrollBar();
        bar->setValue(bar->maximum());
        board->gridTableScrollViewScrollDidEnd(board->tableGrid(), board->tableGrid());
        ASSERT_TRUE(QTest::qWaitFor([&] { return boardLogic->dataArrM.size() > held; }, kWaitMs))
            << "no next page after " << held << " rows";
    }
    ASSERT_GE(tencentRow, 0) << "00700.HK not in the list";
    boardLogic->jumpToDetailStock(tencentRow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctr->currentTabType() == QZMainWindowCtr::kStockModule; }, kWaitMs));
    ASSERT_NE(ctr->stockDetailVc(), nullptr);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    KlineTimeChartSwitchView *panel = ctr->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);

    // 分时: minutes of today in Hong Kong time, rising left to right, the
    // average line as long as the price line.
    panel->tabMenu()->selectSeg(0);
    {
        SCOPED_TRACE("分时");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const KLineChartEntity *e = panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
                return e && e->recordsOf<TimeChartRecordEntity>() && !e->recordsOf<TimeChartRecordEntity>()->isEmpty();
            },
            kWaitMs));
        const QList<TimeChartRecordEntity> &minutes =
            *panel->timeChartView()->timeChartEntity()->recordsOf<TimeChartRecordEntity>();
        checkMinutes(minutes, QStringLiteral("00700.HK"), QStringLiteral("HH:mm"));
        // The last minute is the market's current minute (or the session's last).
        const QDateTime last = marketTime(minutes.last().timestamp, QStringLiteral("00700.HK"));
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(sandboxNow(), marketZone(QStringLiteral("00700.HK")));
        EXPECT_EQ(last.date(), now.date());
        EXPECT_LE(last, now.addSecs(60));
        for (const TimeChartRecordEntity &m : minutes)
            EXPECT_FALSE(m.averagePrice.isEmpty()) << "no average at " << m.date.toStdString();
        const qz::QZTimeChartModel &drawn = panel->timeChartView()->model();
        checkLeftToRight(drawn.pricePath(), "price line");
        checkLeftToRight(drawn.averagePath(), "average line");
        const QWidget *tips = panel->timeChartView()->tipsView();
        EXPECT_FALSE(tips && tips->isVisible() && tips->geometry().topLeft() == QPoint(0, 0))
            << "an empty tips box in the corner";
        EXPECT_EQ(drawn.averagePath().size(), drawn.pricePath().size()) << "the average line stops short";
        picture(QStringLiteral("03-00700-intraday"));
    }

    // 五日: five distinct days, in order, each minute in Hong Kong time.
    panel->tabMenu()->selectSeg(1);
    {
        SCOPED_TRACE("五日");
        const auto fiveDays = [&]() -> const QList<FiveDayTimeChartRecordEntity> * {
            const KLineChartEntity *e =
                panel->fiveDayTimeChartView() ? panel->fiveDayTimeChartView()->timeChartEntity() : nullptr;
            return e ? e->recordsOf<FiveDayTimeChartRecordEntity>() : nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return fiveDays() && fiveDays()->size() == 5; }, kWaitMs));
        QSet<QDate> days;
        qint64 previous = 0;
        for (const FiveDayTimeChartRecordEntity &day : *fiveDays()) {
            ASSERT_FALSE(day.records.isEmpty()) << day.date.toStdString();
            const QDate date = marketTime(day.records.first().timestamp, QStringLiteral("00700.HK")).date();
            days.insert(date);
            for (const TimeChartRecordEntity &m : day.records) {
                const qint64 at = m.timestamp.toLongLong();
                EXPECT_GT(at, previous) << "minutes go back at " << m.date.toStdString();
                previous = at;
                EXPECT_EQ(marketTime(m.timestamp, QStringLiteral("00700.HK")).date(), date) << m.date.toStdString();
            }
        }
        EXPECT_EQ(days.size(), 5);
        const qz::QZFiveDayTimeChartModel &drawn = panel->fiveDayTimeChartView()->model();
        checkLeftToRight(drawn.pricePath(), "five-day price line");
        checkLeftToRight(drawn.averagePath(), "five-day average line");
        // No cross-hair over the chart: no empty tips box in its corner.
        const QWidget *tips = panel->fiveDayTimeChartView()->tipsView();
        EXPECT_FALSE(tips && tips->isVisible() && tips->geometry().topLeft() == QPoint(0, 0))
            << "an empty tips box in the corner";
        picture(QStringLiteral("04-00700-five-day"));
    }

    // 日K: the last bar is the sandbox's trading day while the market trades.
    panel->tabMenu()->selectSeg(2);
    {
        SCOPED_TRACE("日K");
        checkKLine(panel, 2, QStringLiteral("00700.HK"));
        const QList<KLineChartRecordEntity> &bars = panel->currentKlineView()->model().records();
        const QDate today =
            QDateTime::fromMSecsSinceEpoch(sandboxNow(), QTimeZone("Asia/Hong_Kong")).date();
        EXPECT_EQ(marketTime(bars.last().timestamp, QStringLiteral("00700.HK")).date(), today)
            << "the day K has no bar for today";
        picture(QStringLiteral("05-00700-day-k"));
    }
    // 5分 and 周K.
    panel->minutesItemClick(6);
    {
        SCOPED_TRACE("5分");
        checkKLine(panel, 6, QStringLiteral("00700.HK"));
        // The bars run to now: today's so far, with the morning's trades in them.
        const QList<KLineChartRecordEntity> &bars = panel->currentKlineView()->model().records();
        const QDate today =
            QDateTime::fromMSecsSinceEpoch(sandboxNow(), QTimeZone("Asia/Hong_Kong")).date();
        ASSERT_FALSE(bars.isEmpty());
        EXPECT_EQ(marketTime(bars.last().timestamp, QStringLiteral("00700.HK")).date(), today)
            << "the five-minute bars stop before today";
        qint64 todaysVolume = 0;
        for (const KLineChartRecordEntity &bar : bars)
            if (marketTime(bar.timestamp, QStringLiteral("00700.HK")).date() == today)
                todaysVolume += bar.volume.text().toLongLong();
        EXPECT_GT(todaysVolume, 0) << "today's five-minute bars hold none of the morning's trades";
        picture(QStringLiteral("06-00700-5-minute"));
    }
    panel->tabMenu()->selectSeg(3);
    {
        SCOPED_TRACE("周K");
        checkKLine(panel, 3, QStringLiteral("00700.HK"));
        picture(QStringLiteral("07-00700-week-k"));
    }

    // A news item opens its window and the program stays up.
    {
        SCOPED_TRACE("news");
        auto *news = qobject_cast<StockNewsView *>(ctr->stockDetailVc()->fastView()->contentViewWithTapType(0));
        ASSERT_NE(news, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !news->paging().items().isEmpty(); }, kWaitMs));
        const QSet<QWidget *> before = topLevelsShown();
        news->tableViewDidMouseDoubleClick(0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return topLevelsShown().size() > before.size(); }, kWaitMs))
            << "no window opened for the news item";
        QTest::qWait(500);
        picture(QStringLiteral("08-news"));
        for (QWidget *w : topLevelsShown())
            if (!before.contains(w)) {
                w->grab().save(QDir(m_folder).filePath(QStringLiteral("08-news-window.png")));
                w->close();
            }
        EXPECT_TRUE(ctr->window()->isVisible());
    }

    // Two skin switches: the same module, stock and chart tab afterwards.
    for (const char *theme : {"themeDark", "themeWhite"}) {
        SCOPED_TRACE(theme);
        QMenu *menu = ctr->changeThemeMenu();
        QAction *action = menu->findChild<QAction *>(QLatin1String(theme));
        ASSERT_NE(action, nullptr);
        action->trigger();
        QTest::qWait(200);
        picture(QStringLiteral("09-after-") + QLatin1String(theme));
        EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule) << "the skin switch left the stock page";
        if (ctr->currentTabType() != QZMainWindowCtr::kStockModule)
            ctr->swithToModule(QZMainWindowCtr::kStockModule, std::nullopt);
        ASSERT_NE(ctr->stockDetailVc(), nullptr);
        EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
        KlineTimeChartSwitchView *after = ctr->stockDetailVc()->klineTimeChartView();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->model().chartViewType(), 3) << "the chart tab went back";
    }

    // HSI from the ticker: its page, the ticker and the index list agree.
    {
        SCOPED_TRACE("HSI");
        QZStatusBarView *bar = ctr->qzStatusBar();
        ASSERT_NE(bar, nullptr);
        int slot = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < qz::IndexTicker::kSlotCount; ++i)
                    if (bar->ticker().slot(i).name.contains(QStringLiteral("恒生指数")))
                        slot = i;
                return slot >= 0;
            },
            kWaitMs));
        bar->JumpOnMarketAction(slot);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return ctr->stockDetailVc() &&
                       ctr->stockDetailVc()->stockItem().securityCode() == QLatin1String("HSI.HK");
            },
            kWaitMs));
        QZStockInfoHeader *header = ctr->stockDetailVc()->headerInfo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return header && !header->stockEntity().price.isEmpty(); }, kWaitMs));
        // One moment: no push between the readings.
        sandbox.broker.setPushInterval(0);
        QTest::qWait(300);
        bar->refreshHQData();
        // The ticker turns through its indexes: read it when it shows HSI.
        const auto tickerHsi = [&]() -> QString {
            for (int i = 0; i < qz::IndexTicker::kSlotCount; ++i)
                if (bar->ticker().slot(i).name.contains(QStringLiteral("恒生指数")))
                    return bar->ticker().slot(i).title;
            return QString();
        };
        const auto agree = [&] {
            const QString title = tickerHsi();
            return !title.isEmpty() && title.contains(header->stockEntity().price) &&
                   title.contains(header->stockEntity().zdf);
        };
        EXPECT_TRUE(QTest::qWaitFor(agree, kWaitMs)) << "ticker " << tickerHsi().toStdString() << " page "
                                                     << header->stockEntity().price.toStdString() << " "
                                                     << header->stockEntity().zdf.toStdString();
        picture(QStringLiteral("10-hsi"));

        // ... and its row on 港股 → 全部指数 reads the same price.
        const QString pagePrice = header->stockEntity().price;
        ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
        ctr->marketVc()->tabMenu()->selectTab(1);
        ctr->marketVc()->hkMarket()->marketTabView()->selectSeg(7);
        QZHKSectionListLogic *indexes = ctr->marketVc()->hkMarket()->logic()->sectionListVc();
        ASSERT_NE(indexes, nullptr);
        const auto hsiRow = [&]() -> QString {
            for (const QZMarketListBlinkModel &row : indexes->indexDataArrM())
                if (row.securityCode() == QLatin1String("HSI.HK"))
                    return row.lastPrice;
            return QString();
        };
        // The market may have moved since the page was read: the row reads
        // what the market reads now, as the page did then.
        const auto marketNow = [&] {
            const SandboxMarket &m = sandbox.broker.market();
            return SandboxMarket::priceText(m.quote(QStringLiteral("HSI.HK"))->last,
                                            m.security(QStringLiteral("HSI.HK"))->decimals);
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return hsiRow() == marketNow(); }, kWaitMs))
            << "index list " << hsiRow().toStdString() << " market " << marketNow().toStdString() << " page was "
            << pagePrice.toStdString();
        picture(QStringLiteral("10-hk-index-list"));
    }

    // 美股 → 纳斯达克 and 沪深 → 全部A股: each page opens on its dashboard,
    // the list fills from the sandbox and its rows follow the market.
    const qint64 walkPushInterval = sandbox.broker.pushInterval();
    sandbox.broker.setPushInterval(1000);
    for (const qint64 top : {qint64(2), qint64(3)}) {
        SCOPED_TRACE(top == 2 ? "美股" : "沪深");
        // US prices move only in New York's session: for this step the
        // sandbox's clock runs from 10:30 there, then back to the walk's time.
        SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
        const qint64 walkOffset = clock->offset();
        const auto backToWalkTime = qScopeGuard([&] {
            if (top == 2)
                clock->runFrom(QZClock::shared()->currentMSecsSinceEpoch() + walkOffset);
        });
        if (top == 2) {
            // While Hong Kong trades New York is closed, in its evening or
            // (in the Hong Kong afternoon) past its midnight: its Nasdaq list
            // shows the last session's volumes, not zeros.
            ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
            ctr->marketVc()->tabMenu()->selectTab(2);
            auto *closedPage = static_cast<QZListPageVC *>(ctr->marketVc()->usMarket());
            ASSERT_NE(closedPage, nullptr);
            closedPage->marketTabView()->selectSeg(4);
            QZStockListGridLogic *closedGrid = closedPage->stockView()->gridLogic();
            const auto traded = [&] {
                if (closedGrid->dataArrM.size() <= 20)
                    return false;
                for (qsizetype i = 0; i < 20; ++i) {
                    QString digits = closedGrid->dataArrM.at(i).volume;
                    if (digits.remove(QRegularExpression(QStringLiteral("[^1-9]"))).isEmpty())
                        return false;
                }
                return true;
            };
            const auto volumes = [&] {
                QStringList out;
                for (qsizetype i = 0; i < std::min<qsizetype>(20, closedGrid->dataArrM.size()); ++i)
                    out << closedGrid->dataArrM.at(i).securityCode() + QLatin1Char('=') + closedGrid->dataArrM.at(i).volume;
                return out.join(QLatin1Char(' ')).toStdString();
            };
            EXPECT_TRUE(QTest::qWaitFor(traded, kWaitMs)) << "a closed New York lists no volume: " << volumes();
            picture(QStringLiteral("12-us-nasdaq-closed"));
            closedPage->marketTabView()->selectSeg(0);
            // A trading day's morning: the weekday before a Sunday can be a
            // holiday (New Year's Day), when no row moves.
            const QTimeZone newYork("America/New_York");
            const QDate day = SandboxTradingCalendar::tradingDayOnOrBefore(
                SandboxTradingCalendar::Market::US,
                QDateTime::fromMSecsSinceEpoch(clock->currentMSecsSinceEpoch(), newYork).date());
            clock->runFrom(QDateTime(day, QTime(10, 30), newYork).toMSecsSinceEpoch());
        }
        ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
        ctr->marketVc()->tabMenu()->selectTab(top);
        QZListPageVC *page = top == 2 ? static_cast<QZListPageVC *>(ctr->marketVc()->usMarket())
                                      : static_cast<QZListPageVC *>(ctr->marketVc()->hsMarket());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->hotView()->isVisible());
        picture(top == 2 ? QStringLiteral("12-us-dashboard") : QStringLiteral("13-hs-dashboard"));
        page->marketTabView()->selectSeg(top == 2 ? 4 : 1);
        QZStockListGridLogic *grid = page->stockView()->gridLogic();
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->dataArrM.size() > 20; }, kWaitMs));
        QHash<QString, QString> first;
        for (qsizetype i = 0; i < 20; ++i)
            first.insert(grid->dataArrM.at(i).securityCode(), grid->dataArrM.at(i).lastPrice);
        const auto moved = [&] {
            for (qsizetype i = 0; i < std::min<qsizetype>(20, grid->dataArrM.size()); ++i) {
                const QZMarketListBlinkModel &row = grid->dataArrM.at(i);
                if (first.contains(row.securityCode()) && first.value(row.securityCode()) != row.lastPrice)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(moved, kWaitMs)) << "no visible row moved";
        picture(top == 2 ? QStringLiteral("12-us-nasdaq") : QStringLiteral("13-hs-all"));
    }
    sandbox.broker.setPushInterval(walkPushInterval);

    // AAPL and 600519.SH from the search box.
    for (const char *code : {"AAPL", "600519.SH"}) {
        SCOPED_TRACE(code);
        openFromSearch(QLatin1String(code));
        if (HasFatalFailure())
            return;
        KlineTimeChartSwitchView *chart = ctr->stockDetailVc()->klineTimeChartView();
        ASSERT_NE(chart, nullptr);
        chart->tabMenu()->selectSeg(0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const KLineChartEntity *e = chart->timeChartView() ? chart->timeChartView()->timeChartEntity() : nullptr;
                return e && e->stockcode() == QLatin1String(code) && e->recordsOf<TimeChartRecordEntity>() &&
                       !e->recordsOf<TimeChartRecordEntity>()->isEmpty();
            },
            kWaitMs));
        checkMinutes(*chart->timeChartView()->timeChartEntity()->recordsOf<TimeChartRecordEntity>(),
                     QLatin1String(code), QStringLiteral("HH:mm"));
        picture(QStringLiteral("11-") + QString::fromLatin1(code));
    }

    // The first digits of a code find the security among the codes that end
    // in them, not behind the warrants on it; a name's pinyin initials (typed
    // in lower case) find it among the first rows.
    const struct
    {
        const char *typed;
        const char *code;
    } searches[] = {{"0070", "00700.HK"}, {"xrdz", "00001.HK"}};
    for (const auto &search : searches) {
        SCOPED_TRACE(search.typed);
        TextFiledCursorSet *field = ctr->searchView()->searchFiled();
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, QLatin1String(search.typed));
        QStringList found;
        const bool listed = QTest::qWaitFor(
            [&] {
                found.clear();
                for (const QZSearchStockData &row : ctr->searchView()->resultArr())
                    found << row.code();
                return ctr->popWindow() && ctr->popWindow()->isOpen() &&
                       found.mid(0, 6).contains(QLatin1String(search.code));
            },
            kWaitMs);
        picture(QStringLiteral("11-search-") + QLatin1String(search.typed));
        EXPECT_TRUE(listed) << found.mid(0, 12).join(' ').toStdString();
        field->clear();
    }
    EXPECT_TRUE(ctr->window()->isVisible());
}


// The Hong Kong 热门 dashboard: the gainers and losers tile shows the
// market's movers, opens the chart tile on the top gainer, and its rows move
// with the market on the dashboard's tick.
INSTANTIATE_TEST_SUITE_P(, QZTraderWalkAtHours, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &hour) {
                             return hour.param ? "HongKongAfternoon" : "Now";
                         });

TEST_F(QZTraderWalkTest, HongKongDashboardTilesMoveWithTheMarket)
{
    QZHKMarket *hk = signInOnHongKongDashboard();
    if (!hk)
        return;
    QZHotMarketZdVC *zd = hk->hotView()->logic()->hotMarketZdVC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return zd->logic()->DESCArray.size() == 10; }, kWaitMs));
    // The top gainer opens in the chart tile.
    EXPECT_EQ(zd->DESCSelRow(), 0);
    // The turnover ranking holds the big, busy stocks, which trade all
    // morning: its rows move on the tick.
    QZHKHotMarketTurnOver *turnover = hk->hotView()->logic()->turnOverVC();
    const qint64 turnoverTab = turnover->logic()->tabTags().indexOf(1);
    ASSERT_GE(turnoverTab, 0);
    if (turnover->logic()->currentTag() != 1)
        turnover->widthSelfFitTabViewDidSelectIndex(turnover->tabMenu(), turnoverTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turnover->logic()->rows(1).size() == 10; }, kWaitMs));
    const auto rowsShown = [&] {
        QStringList out;
        for (const QZHotMarketRankLogic::Row &r : turnover->logic()->rows(1))
            out << QZHotMarketRankLogic::field(r, "securityCode") + u' ' + QZHotMarketRankLogic::field(r, "lastPrice") + u' '
                       + QZHotMarketRankLogic::field(r, "turnOver");
        return out;
    };
    const QStringList before = rowsShown();
    ASSERT_TRUE(sandbox.broker.market().isTrading(1));
    for (int i = 0; i < 120; ++i)
        sandbox.broker.market().step();
    hk->hotView()->logic()->threeSecondsRefresh();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsShown() != before; }, kWaitMs)) << before.join(", ").toStdString();
    // The five-minute speeds are the market's: they differ from row to row
    // and move as the minutes pass.
    QZHotMarketZdLogic *speeds = hk->hotView()->logic()->hotMarketETFZdVC()->logic();
    ASSERT_TRUE(speeds->isSpeedList(speeds->currentTab()));
    const auto speedsShown = [&] {
        QStringList out;
        for (const QZHotMarketZdLogic::Row &r : speeds->DESCArray)
            out << r.securityCode + u' ' + r.speed;
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return speeds->DESCArray.size() == 10; }, kWaitMs));
    const QStringList speedsBefore = speedsShown();
    for (int i = 0; i < 300; ++i)
        sandbox.broker.market().step();
    speeds->refreshData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return speedsShown() != speedsBefore; }, kWaitMs))
        << speedsBefore.join(", ").toStdString();
    QSet<QString> speedTexts;
    for (const QZHotMarketZdLogic::Row &r : speeds->DESCArray)
        speedTexts.insert(r.speed);
    EXPECT_GT(speedTexts.size(), 3) << speedsShown().join(", ").toStdString();
    picture(QStringLiteral("h01-hk-hot-dashboard"));

    // The other tiles of the three dashboards fill from the sandbox.
    const auto tilesFilled = [](QZHotMarketContainerLogic *logic) {
        return logic->fundVC()->logic()->numberOfRows() == 10 && logic->plateVC()->subPlateArrM().last()->hasModel()
               && logic->barChartVC()->logic()->hasData() && logic->timeChartVC()->hasDataFlag;
    };
    QZHotMarketContainerLogic *hkLogic = hk->hotView()->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tilesFilled(hkLogic); }, kWaitMs));
    EXPECT_EQ(hkLogic->timeChartVC()->indexName(), QStringLiteral("恒生指数"));
    EXPECT_NE(hkLogic->timeChartVC()->quoteLine().text, QStringLiteral("0.000 0.000 0.00%"));
    // A row chosen in the fund-flow tile moves the chart tile.
    QZHotMarketFundInOutVC *fund = hkLogic->fundVC();
    fund->tableOfTag(0)->tableView()->selectRowIndexes({3}, false);
    const std::optional<QZStockItem> chosen = fund->logic()->itemAt(0, 3);
    ASSERT_TRUE(chosen.has_value());
    ASSERT_TRUE(hkLogic->marketChartVC()->panelVC()->stockItem().has_value());
    EXPECT_EQ(hkLogic->marketChartVC()->panelVC()->stockItem()->securityCode(), chosen->securityCode());
    EXPECT_EQ(zd->DESCSelRow(), -1);
    picture(QStringLiteral("h02-hk-hot-fund-chosen"));
    // A block cell opens that industry's constituents on the Hong Kong page.
    QZHotMarketPlateSubView *cell = hkLogic->plateVC()->subPlateArrM().first();
    const QString block = QString::fromStdString(cell->model().industryname());
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hk->marketTabView()->currentIndex() == 8; }, kWaitMs));
    picture(QStringLiteral("h03-hk-block-opened"));
    hk->marketTabView()->selectSeg(0);

    // The US and A-share dashboards: nine live tiles each.
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    for (const qint64 top : {qint64(2), qint64(3)}) {
        SCOPED_TRACE(top == 2 ? "美股" : "沪深");
        ctr->marketVc()->tabMenu()->selectTab(top);
        QZListPageVC *page = top == 2 ? static_cast<QZListPageVC *>(ctr->marketVc()->usMarket())
                                      : static_cast<QZListPageVC *>(ctr->marketVc()->hsMarket());
        ASSERT_NE(page, nullptr);
        page->marketTabView()->selectSeg(0);
        QZHotMarketContainerLogic *logic = page->hotView()->logic();
        EXPECT_EQ(logic->cardCount(), 9);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tilesFilled(logic) && logic->hotMarketZdVC()->logic()->DESCArray.size() == 10; },
                                    kWaitMs));
        picture(top == 2 ? QStringLiteral("h04-us-hot-dashboard") : QStringLiteral("h05-hs-hot-dashboard"));
    }
}

// The warrants and CBBCs of a large Hong Kong stock on its detail page: the
// "相关窝轮/牛熊" tab of the information bar, its toggles, maturity, sort,
// paging and row menu, prices that move with the page's refresh, a warrant
// opened from it, and another underlying from the search box.
TEST_F(QZTraderWalkTest, WarrantListOfTheDetailPage)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    openFromSearch(QStringLiteral("00700.HK"));
    if (HasFatalFailure())
        return;
    QZStockFast *fast = ctr->stockDetailVc()->fastView();
    ASSERT_NE(fast, nullptr);
    const qint64 tab = fast->tabTitles().indexOf(QStringLiteral("相关窝轮/牛熊"));
    ASSERT_GE(tab, 0) << fast->tabTitles().join(u',').toStdString();
    fast->tabMenu()->selectTab(tab);
    auto *list = qobject_cast<QZMarketWarrant *>(fast->contentViewWithTapType(3));
    ASSERT_NE(list, nullptr);
    QZMarketWarrantLogic *logic = list->logic();
    const auto idle = [logic] {
        return !qz::Request::isPending(logic->lifetime().owner(), QStringLiteral("warrantList"))
               && !qz::Request::isPending(logic->lifetime().owner(), QStringLiteral("warrantPage"));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic->data.size() >= 100 && idle(); }, kWaitMs));
    EXPECT_EQ(logic->stcokName, QStringLiteral("腾讯控股(00700.HK)"));
    EXPECT_TRUE(list->isVisible());
    // The page's list has its underlying fixed and named, with no search box
    // in which another underlying could be typed (the page once listed
    // 00005's warrants under 00700 after a pick there).
    ASSERT_NE(list->stcokNameLabel(), nullptr);
    EXPECT_TRUE(list->stcokNameLabel()->isVisible());
    EXPECT_EQ(list->stcokNameLabel()->text(), QStringLiteral("腾讯控股(00700.HK)"));
    EXPECT_EQ(list->searchView(), nullptr);
    picture(QStringLiteral("w01-00700-warrants"));

    // Prices move: the market steps and the page's three-second refresh
    // brings the rows on screen up to date.
    {
        SCOPED_TRACE("live refresh");
        QStringList before;
        for (int row = 0; row < 10; ++row)
            before << logic->data.at(row).lastPrice + logic->data.at(row).volume;
        for (int i = 0; i < 120; ++i)
            sandbox.broker.market().step();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (int row = 0; row < 10; ++row)
                    if (logic->data.at(row).lastPrice + logic->data.at(row).volume != before.at(row))
                        return true;
                return false;
            },
            kWaitMs))
            << "no row moved";
        picture(QStringLiteral("w02-00700-moved"));
    }

    // Calls only, then CBBCs of 6 to 12 months.
    {
        SCOPED_TRACE("toggles and maturity");
        for (int i : {1, 2, 3})
            list->toggle(i)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && !logic->data.isEmpty(); }, kWaitMs));
        for (const QZMraketSocketModel &row : logic->data)
            EXPECT_EQ(row.warrantType, QStringLiteral("1")) << row.securityCode().toStdString();
        EXPECT_EQ(logic->currentWarrantCbbcStatus, QStringLiteral("1"));
        picture(QStringLiteral("w03-00700-calls"));
        list->toggle(0)->click();
        list->toggle(2)->click();
        list->toggle(3)->click();
        for (QAction *band : list->maturityBox()->menu()->actions())
            if (band->text() == QStringLiteral("6-12个月"))
                band->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && !logic->data.isEmpty(); }, kWaitMs));
        const QDate today = QDateTime::fromMSecsSinceEpoch(sandboxNow(), QTimeZone("Asia/Hong_Kong")).date();
        for (const QZMraketSocketModel &row : logic->data) {
            EXPECT_TRUE(row.warrantType == QLatin1String("3") || row.warrantType == QLatin1String("4"));
            const qint64 days = today.daysTo(QDate::fromString(row.dueDate, QStringLiteral("yyyy/MM/dd")));
            EXPECT_GT(days, 182) << row.dueDate.toStdString();
            EXPECT_LE(days, 365) << row.dueDate.toStdString();
        }
        EXPECT_EQ(list->grid()->numberOfColumns(), 27);
        picture(QStringLiteral("w04-00700-cbbcs-6-12-months"));
        for (QAction *band : list->maturityBox()->menu()->actions())
            if (band->text() == QStringLiteral("全部"))
                band->trigger();
        list->toggle(0)->click();
        list->toggle(1)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && logic->data.size() >= 100; }, kWaitMs));
    }

    // The first click on "最新价" sorts the highest first on the server.
    {
        SCOPED_TRACE("sort");
        QZTableGrid *grid = list->grid();
        qint64 column = -1;
        for (size_t i = 0; i < grid->gridColumns()->size(); ++i)
            if ((*grid->gridColumns())[i]->identifier() == QLatin1String("lastPrice"))
                column = qint64(i);
        ASSERT_GE(column, 0);
        grid->setSortDescriptors({*(*grid->gridColumns())[size_t(column)]->sortDescriptor()});
        list->sortDescriptorsDidChange(grid, {}, column);
        list->didClickGridColumn(grid, (*grid->gridColumns())[size_t(column)].get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && logic->sortKey == QLatin1String("lastPrice"); }, kWaitMs));
        for (int row = 1; row < logic->data.size(); ++row)
            EXPECT_GE(logic->data.at(row - 1).lastPrice.toDouble(), logic->data.at(row).lastPrice.toDouble()) << row;
        picture(QStringLiteral("w05-00700-by-price"));
    }

    // Scrolled to the end: the next page comes after the rows.
    {
        SCOPED_TRACE("paging");
        const qsizetype loaded = logic->data.size();
        QZTableGrid *grid = list->grid();
        grid->setContentOffset(QPointF(0, loaded * QZMarketWarrantLogic::kRowHeight));
        list->gridTableScrollViewScrollDidEnd(grid, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return idle() && logic->data.size() > loaded; }, kWaitMs));
        EXPECT_EQ(logic->sortKey, QStringLiteral("lastPrice"));
        picture(QStringLiteral("w06-00700-next-page"));
        grid->setContentOffset(QPointF(0, 0));
    }

    // The row menu of a right-click.
    {
        SCOPED_TRACE("row menu");
        QMenu *menu = list->setupRightClickMenuForRow(2);
        ASSERT_NE(menu, nullptr);
        QStringList titles;
        for (QAction *action : menu->actions())
            titles << action->text();
        EXPECT_EQ(titles.mid(1), (QStringList{QStringLiteral("交易"), QStringLiteral("股票预警")}));
        menu->popup(list->mapToGlobal(QPoint(300, 120)));
        QTest::qWait(200);
        picture(QStringLiteral("w07-row-menu"));
        menu->hide();
    }

    // A double click opens the warrant on the detail page.
    {
        SCOPED_TRACE("open a warrant");
        const QString code = logic->data.at(3).securityCode();
        // The selection holds while a scroll page is settling.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logic->isRequestingMoreList; }, kWaitMs));
        // A click on the row, then a double click, as the member does.
        QWidget *content = list->grid()->contentView();
        const QPoint at(200, int(3 * QZMarketWarrantLogic::kRowHeight + QZMarketWarrantLogic::kRowHeight / 2));
        QTest::mouseClick(content, Qt::LeftButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return logic->selectRow == 3; }, kWaitMs))
            << logic->selectRow;
        QTest::mouseDClick(content, Qt::LeftButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ctr->stockDetailVc() && ctr->stockDetailVc()->stockItem().securityCode() == code; }, kWaitMs))
            << "page shows " << ctr->stockDetailVc()->stockItem().securityCode().toStdString() << " not "
            << code.toStdString() << " selected " << list->grid()->selectedRowIndexes().firstIndex();
        picture(QStringLiteral("w08-warrant-opened"));
    }

    // Another underlying from the search box: its warrants on its page.
    {
        SCOPED_TRACE("HSI");
        openFromSearch(QStringLiteral("HSI.HK"));
        if (HasFatalFailure())
            return;
        fast = ctr->stockDetailVc()->fastView();
        const qint64 hsiTab = fast->tabTitles().indexOf(QStringLiteral("相关窝轮/牛熊"));
        ASSERT_GE(hsiTab, 0);
        fast->tabMenu()->selectTab(hsiTab);
        auto *hsi = qobject_cast<QZMarketWarrant *>(fast->contentViewWithTapType(3));
        ASSERT_NE(hsi, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hsi->logic()->stcokName == QStringLiteral("恒生指数(HSI.HK)")
                                                 && hsi->logic()->data.size() >= 100; },
                                    kWaitMs));
        picture(QStringLiteral("w09-hsi-warrants"));
    }
    EXPECT_TRUE(ctr->window()->isVisible());
}

// The related warrants and CBBCs under the right panel's charts for a
// selected warrant: the charts empty while its underlying is looked up, then
// the underlying's; both tabs filled from the sandbox, the rows in view
// moving on the module's three-second tick.
// Ctrl+R on AAPL's page lists the blocks that hold it; a double click on its
// industry opens that industry's stocks, the ones its page's same-industry
// ranking ranks (the window once named a block no list held, which opened
// empty, and the ranking ranked another industry).
TEST_F(QZTraderWalkTest, AUsStocksIndustryOpensTheStocksItsRankingRanks)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    openFromSearch(QStringLiteral("AAPL"));
    if (HasFatalFailure())
        return;
    const SandboxMarket &market = sandbox.broker.market();
    const auto membersOf = [&](const QString &block) {
        QStringList members = SandboxIndexStockLists::constituents(market, block);
        return QSet<QString>(members.cbegin(), members.cend());
    };

    // The page's ranking.
    IndexStockList *ranking = nullptr;
    for (IndexStockList *list : ctr->window()->findChildren<IndexStockList *>())
        if (list->listType() == IndexStockListModel::IndustryRank && list->model().stockItem &&
            list->model().stockItem->securityCode() == QLatin1String("AAPL"))
            ranking = list;
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranking->model().dataArray.size() > 10; }, kWaitMs));

    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_R, Qt::ControlModifier);
    QZSpecifiedSectionVC *sections = ctr->specVC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sections->logic()->dataArrM.isEmpty(); }, kWaitMs));
    qsizetype row = -1;
    for (qsizetype i = 0; i < sections->logic()->dataArrM.size() && row < 0; ++i)
        if (sections->logic()->dataArrM.at(i).type == QLatin1String("1"))
            row = i;
    ASSERT_GE(row, 0);
    const QZSpecifiedSectionLogic::Row industry = sections->logic()->dataArrM.at(row);
    const QSet<QString> members = membersOf(industry.industryCode);
    EXPECT_TRUE(members.contains(QStringLiteral("AAPL"))) << industry.industryCode.toStdString();
    EXPECT_EQ(industry.total.toLongLong(), members.size());
    for (const StockListModel &ranked : ranking->model().dataArray)
        EXPECT_TRUE(members.contains(ranked.securityCode())) << ranked.securityCode().toStdString();
    picture(QStringLiteral("b01-aapl-blocks"));

    QZTableView *table = sections->table()->tableView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table->window()));
    table->selectRowIndexes({int(row)}, false);
    sections->tableViewDidMouseDoubleClick(table, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr->currentTabType() == QZMainWindowCtr::kMarketModule; }, kWaitMs));
    QList<QZMarketListBlinkModel> &rows =
        ctr->marketVc()->usMarket()->sectionView()->sectionLogic()->industryDataArrM();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rows.size() >= std::min<qsizetype>(20, members.size()); }, kWaitMs))
        << industry.industryName.toStdString() << " opened " << rows.size() << " rows";
    for (const QZMarketListBlinkModel &listed : rows)
        EXPECT_TRUE(members.contains(listed.securityCode())) << listed.securityCode().toStdString();
    picture(QStringLiteral("b02-aapl-industry-list"));
}

TEST_F(QZTraderWalkTest, RelatedWarrantsPanelMovesWithTheMarket)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZMarketVC *market = ctr->marketVc();
    ASSERT_NE(market, nullptr);
    market->tabMenu()->selectTab(1);
    // 全部港股: the list with the right panel beside it.
    QZHKMarket *hk = market->hkMarket();
    ASSERT_NE(hk, nullptr);
    hk->marketTabView()->selectSeg(1);
    ASSERT_NE(hk->hkStockView(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hk->hkStockView()->hkLogic()->dataArrM.size() > 20; }, kWaitMs));
    QTest::qWait(500);
    QString code;
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
        if (t.underlying == QLatin1String("00700.HK") && !t.isCbbc()) {
            code = t.securityCode;
            break;
        }
    const SandboxWarrants::Terms *terms = SandboxWarrants::terms(code);
    ASSERT_NE(terms, nullptr);
    QZMarketSatelliteInfoView *info = market->infoView();
    ASSERT_NE(info, nullptr);
    // While the warrant's underlying is looked up (its answer held back),
    // the tiles show no chart of the row before, as if of the underlying.
    QZMarketDayKView *tile = info->dayKLineView();
    const auto bars = [&]() -> const KLineChartEntity * {
        QZKlineChart *chart = tile->klineView()->currentKlineView();
        return chart ? &chart->model().kLineEntity() : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return bars() && bars()->recordCount() > 0; }, kWaitMs));
    const QString rowBefore = tile->item().securityCode();
    SandboxFaults held;
    held.heldRequest = SandboxWarrantUnderlying::kRequest;
    held.holdMs = 1500;
    sandbox.broker.setFaults(SandboxChannel::Quote, held);
    const qsizetype lookups =
        sandbox.broker.requests(SandboxChannel::Quote, SandboxWarrantUnderlying::kRequest).size();
    info->requestWithSelectedStockItemDict({{QStringLiteral("item"),
                                             QVariant::fromValue(QZStockItem::itemWithCode(code, terms->name, terms->dataType()))},
                                            {QStringLiteral("isUSAView"), false},
                                            {QStringLiteral("isETF"), false}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return sandbox.broker
                       .requests(SandboxChannel::Quote, SandboxWarrantUnderlying::kRequest)
                       .size() > lookups;
        },
        kWaitMs));
    QTest::qWait(200);
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    EXPECT_TRUE(tile->titleTF()->text().isEmpty()) << tile->titleTF()->text().toStdString();
    EXPECT_TRUE(info->fenshiKLineView()->titleTF()->text().isEmpty());
    ASSERT_NE(bars(), nullptr);
    EXPECT_EQ(bars()->recordCount(), 0) << "bars of " << rowBefore.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->warrantCBBCView() != nullptr; }, kWaitMs));
    QZMarketWarrantCBBCView *panel = info->warrantCBBCView();
    qz::QZMarketRelatedWarrantLogic *warrants = panel->warrantView()->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return warrants->dataArray.size() == 60; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->titleTF()->text().contains(QStringLiteral("腾讯")); }, kWaitMs))
        << panel->titleTF()->text().toStdString();
    for (const QZMraketSocketModel &row : warrants->dataArray)
        EXPECT_EQ(SandboxWarrants::terms(row.securityCode())->underlying, QStringLiteral("00700.HK"));
    // The underlying's answer came: the tiles chart it.
    EXPECT_EQ(tile->item().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(tile->titleTF()->text(), QStringLiteral("腾讯控股"));
    picture(QStringLiteral("r01-related-warrants"));
    {
        SCOPED_TRACE("moving");
        QStringList before;
        for (int row = 0; row < 6; ++row)
            before << warrants->dataArray.at(row).lastPrice + warrants->dataArray.at(row).volume;
        for (int i = 0; i < 120; ++i)
            sandbox.broker.market().step();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (int row = 0; row < 6; ++row)
                    if (warrants->dataArray.at(row).lastPrice + warrants->dataArray.at(row).volume != before.at(row))
                        return true;
                return false;
            },
            kWaitMs))
            << "no related row moved";
        picture(QStringLiteral("r02-related-warrants-moved"));
    }
    panel->tabView()->selectTab(1);
    qz::QZMarketRelatedWarrantLogic *cbbcs = panel->cbbcView()->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cbbcs->dataArray.size() == 60; }, kWaitMs));
    for (const QZMraketSocketModel &row : cbbcs->dataArray)
        EXPECT_TRUE(SandboxWarrants::terms(row.securityCode())->isCbbc());
    picture(QStringLiteral("r03-related-cbbcs"));
    EXPECT_TRUE(ctr->window()->isVisible());
}

// The drawing tools on 00700.HK's day chart: each kind drawn from the
// palette, a line selected, restyled and dragged, a note edited, a mark
// deleted; the drawings come back after a switch of period and of security,
// and only on their own chart.
TEST_F(QZTraderWalkTest, DrawingsOnTheDayChartAreEditedAndComeBackOnTheirOwnChart)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    const QString tencent = QStringLiteral("00700.HK");
    openFromSearch(tencent);
    if (HasFatalFailure())
        return;
    KlineTimeChartSwitchView *panel = ctr->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    const auto dayChartWithDrawings = [&](const QString &code) {
        showDayChart(panel, code);
        if (HasFatalFailure())
            return;
        checkKLine(panel, 2, code);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return panel->drawOwner().code == code && panel->drawOwner().chartType == 2 &&
                       panel->drawOwner().loaded;
            },
            kWaitMs))
            << "the drawings of " << code.toStdString() << " were not loaded";
    };
    dayChartWithDrawings(tencent);
    if (HasFatalFailure())
        return;
    QZKlineChart *chart = panel->currentKlineView();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->drawItems().isEmpty());
    const double H = chart->model().priceFrame().height();
    // The viewport point of a point of the drawings' measure (y up).
    const auto viewportAt = [&](QPointF point) {
        const QPointF document = chart->drawLayer().toDocument(point);
        return QPointF(document.x() - chart->model().contentOffset().x(),
                       chart->model().viewSize().height() - document.y())
            .toPoint();
    };
    const auto clickAt = [&](QPointF point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(chart->viewport(), Qt::LeftButton, modifiers, viewportAt(point));
        QTest::mouseRelease(chart->viewport(), Qt::LeftButton, modifiers, viewportAt(point));
    };
    // A point of the drawing's figure near its first anchor.
    const auto pointOn = [&](const QZKDrawItemPtr &item) -> std::optional<QPointF> {
        const QZDrawView *view = chart->drawLayer().viewOf(item);
        if (!view || item->spotsCoords().empty())
            return std::nullopt;
        QPointF spot(item->spotsCoords()[0].x, item->spotsCoords()[0].y);
        if (item->spotsCoords().size() > 1)
            spot = (spot + QPointF(item->spotsCoords()[1].x, item->spotsCoords()[1].y)) / 2;
        for (int r = 0; r < 30; ++r)
            for (const QPointF d : {QPointF(r, 0), QPointF(0, r), QPointF(-r, 0), QPointF(0, -r), QPointF(r, r)})
                if (view->hitTest(spot + d))
                    return spot + d;
        return std::nullopt;
    };

    // The drawing button opens the palette.
    QTest::mouseClick(panel->btnDrawView(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->kDrawTypewWin() && panel->kDrawTypewWin()->isVisible(); },
                                kWaitMs));
    EXPECT_EQ(panel->kDrawTypewWin()->windowTitle(), QStringLiteral("画线工具"));
    picture(QStringLiteral("20-drawing-palette"));

    // Each kind in its own column and at its own height, so no click of one
    // lands on another: the points of a kind lie level or 12 above.
    const qsizetype first = chart->model().visibleBarFramesRange().location;
    const qsizetype count = chart->model().visibleBarFramesRange().length;
    ASSERT_GT(count, 22);
    QList<QZKDrawItemPtr> drawn;
    for (qint64 kind = 1; kind <= 11; ++kind) {
        SCOPED_TRACE(kind);
        QTest::mouseClick(panel->kDrawTypesView()->_btnWithIndexPath({kind, 0}), Qt::LeftButton);
        ASSERT_EQ(chart->drawItems().size(), drawn.size() + 1) << "the tool made no drawing";
        const QZKDrawItemPtr item = chart->drawItems().last();
        EXPECT_EQ(item->drawType(), kind);
        const qsizetype centre = first + count * (2 * kind - 1) / 22;
        const qsizetype half = std::max<qsizetype>(1, count / 50);
        const double band = 24 + (H - 52) * (0.1 + 0.075 * double(kind - 1));
        const QList<QPointF> points{{chart->drawLayer().offsetAtIndex(centre - half), band},
                                    {chart->drawLayer().offsetAtIndex(centre + half), kind == 6 ? band + 12 : band},
                                    {chart->drawLayer().offsetAtIndex(centre), band + 12}};
        for (const QPointF &point : points) {
            clickAt(point);
            const QZDrawView *view = chart->drawLayer().viewOf(item);
            if (view && !view->isDrawing())
                break;
        }
        ASSERT_TRUE(chart->drawLayer().viewOf(item) && !chart->drawLayer().viewOf(item)->isDrawing())
            << "not complete after three clicks";
        EXPECT_EQ(item->stockCode(), tencent);
        EXPECT_EQ(item->chartType(), 2);
        drawn.append(item);
    }
    ASSERT_EQ(chart->drawItems(), drawn);
    picture(QStringLiteral("21-drawing-every-kind"));
    panel->closeDrawWin();

    // The segment: selected with a click, restyled from its bar, dragged.
    const QZKDrawItemPtr segment = drawn[0];
    const std::optional<QPointF> onSegment = pointOn(segment);
    ASSERT_TRUE(onSegment);
    clickAt(*onSegment);
    ASSERT_TRUE(segment->selected());
    QZDrawEditWC *edit = chart->currentDrawEditWc();
    ASSERT_TRUE(edit && edit->isVisible());
    EXPECT_EQ(edit->content(), edit->lineEditView());
    auto width = QZMenuItem::drawEditLineItem(0, 3);
    width->tag = 3;
    edit->lineEditView()->popMenuDidClickItem(edit->lineEditView()->lineWidthMenu(), width, false);
    edit->lineEditView()->colorPanelAction(QColor(0x11, 0x6C, 0xD6));
    EXPECT_EQ(segment->lineWidth(), 3);
    EXPECT_EQ(segment->color(), QStringLiteral("116CD6"));
    picture(QStringLiteral("22-drawing-segment-restyled"));
    const QString firstDate = segment->spotsArray()[0].x;
    const qsizetype firstIndex = chart->drawLayer().indexWithDate(firstDate);
    const double slot = chart->model().kLineWidth() + chart->model().kLinePadding();
    const QPointF to = *onSegment - QPointF(slot * 3, 0);
    QTest::mousePress(chart->viewport(), Qt::LeftButton, Qt::NoModifier, viewportAt(*onSegment));
    QTest::mouseMove(chart->viewport(), viewportAt((*onSegment + to) / 2));
    QTest::mouseMove(chart->viewport(), viewportAt(to));
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, Qt::NoModifier, viewportAt(to));
    EXPECT_EQ(segment->spotsArray()[0].x, chart->model().records().at(firstIndex - 3).date) << "not dragged by 3 bars";
    const QList<QZKDrawSpot> segmentSpots = segment->spotsArray();

    // The note: selected, its bar's edit button, new text typed.
    const QZKDrawItemPtr note = drawn[10];
    const std::optional<QPointF> onNote = pointOn(note);
    ASSERT_TRUE(onNote);
    clickAt(*onNote);
    ASSERT_TRUE(note->selected());
    edit = chart->currentDrawEditWc();
    ASSERT_TRUE(edit && edit->isVisible());
    EXPECT_EQ(edit->content(), edit->txtEditView());
    QTest::mouseClick(edit->txtEditView()->button(QZDrawEditView::kEditTag), Qt::LeftButton);
    auto *field = chart->findChild<QLineEdit *>(QStringLiteral("drawTextField"));
    ASSERT_TRUE(field && field->isVisible()) << "no field over the note";
    field->selectAll();
    // Typed as an input method gives it: one key event with the text.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QStringLiteral("支撑 380"), Qt::NoModifier);
    QTest::keyClick(field, Qt::Key_Return);
    picture(QStringLiteral("23-drawing-note-edited"));
    ASSERT_FALSE(note->tagsArray().isEmpty());
    EXPECT_EQ(note->tagsArray()[0].content, QStringLiteral("支撑 380"));

    // The rise mark: selected and deleted from its bar.
    const QZKDrawItemPtr rise = drawn[8];
    const std::optional<QPointF> onRise = pointOn(rise);
    ASSERT_TRUE(onRise);
    clickAt(*onRise);
    ASSERT_TRUE(rise->selected());
    edit = chart->currentDrawEditWc();
    ASSERT_TRUE(edit && edit->isVisible());
    QTest::mouseClick(edit->upDownEditView()->button(QZDrawEditView::kDeleteTag), Qt::LeftButton);
    EXPECT_FALSE(chart->drawItems().contains(rise));
    EXPECT_EQ(chart->drawItems().size(), 10);
    EXPECT_FALSE(edit->isVisible());
    picture(QStringLiteral("24-drawing-mark-deleted"));

    // The week chart has none of them; another security has none either.
    panel->tabMenu()->selectSeg(3);
    checkKLine(panel, 3, tencent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->drawOwner().chartType == 3 && panel->drawOwner().loaded; },
                                kWaitMs));
    EXPECT_TRUE(panel->currentKlineView()->drawItems().isEmpty());
    openFromSearch(QStringLiteral("AAPL"));
    if (HasFatalFailure())
        return;
    panel = ctr->stockDetailVc()->klineTimeChartView();
    dayChartWithDrawings(QStringLiteral("AAPL"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(panel->currentKlineView()->drawItems().isEmpty());

    // Back on 00700.HK's day chart: the ten drawings as they were left.
    openFromSearch(tencent);
    if (HasFatalFailure())
        return;
    panel = ctr->stockDetailVc()->klineTimeChartView();
    dayChartWithDrawings(tencent);
    if (HasFatalFailure())
        return;
    chart = panel->currentKlineView();
    ASSERT_EQ(chart->drawItems().size(), 10);
    QList<qint64> kinds;
    for (const QZKDrawItemPtr &item : chart->drawItems()) {
        kinds.append(item->drawType());
        EXPECT_NE(item->pId(), 0) << "kind " << item->drawType() << " has no stored id";
    }
    EXPECT_EQ(kinds, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    const QZKDrawItemPtr segmentBack = chart->drawItems()[0];
    EXPECT_EQ(segmentBack->spotsArray(), segmentSpots);
    EXPECT_EQ(segmentBack->lineWidth(), 3);
    EXPECT_EQ(segmentBack->color(), QStringLiteral("116CD6"));
    const QZKDrawItemPtr noteBack = chart->drawItems()[9];
    ASSERT_FALSE(noteBack->tagsArray().isEmpty());
    EXPECT_EQ(noteBack->tagsArray()[0].content, QStringLiteral("支撑 380"));
    picture(QStringLiteral("25-drawing-back"));

    // A segment drawn and not yet saved outlives a switch of skin, which
    // builds the page again.
    QTest::mouseClick(panel->btnDrawView(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->kDrawTypewWin() && panel->kDrawTypewWin()->isVisible(); },
                                kWaitMs));
    QTest::mouseClick(panel->kDrawTypesView()->_btnWithIndexPath({QZKDrawItem::Segment, 0}), Qt::LeftButton);
    ASSERT_EQ(chart->drawItems().size(), 11);
    const QZKDrawItemPtr fresh = chart->drawItems().last();
    const qsizetype middle = chart->model().visibleBarFramesRange().location + count / 2;
    clickAt({chart->drawLayer().offsetAtIndex(middle - 2), 24 + (H - 52) * 0.9});
    clickAt({chart->drawLayer().offsetAtIndex(middle + 2), 24 + (H - 52) * 0.95});
    ASSERT_TRUE(chart->drawLayer().viewOf(fresh) && !chart->drawLayer().viewOf(fresh)->isDrawing());
    EXPECT_EQ(fresh->pId(), 0);
    const QList<QZKDrawSpot> freshSpots = fresh->spotsArray();
    QAction *dark = ctr->changeThemeMenu()->findChild<QAction *>(QStringLiteral("themeDark"));
    ASSERT_NE(dark, nullptr);
    dark->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctr->stockDetailVc() && ctr->stockDetailVc()->klineTimeChartView(); },
                                kWaitMs));
    panel = ctr->stockDetailVc()->klineTimeChartView();
    dayChartWithDrawings(tencent);
    if (HasFatalFailure())
        return;
    chart = panel->currentKlineView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->drawItems().size() == 11; }, kWaitMs))
        << "the new segment was lost with the skin switch: " << chart->drawItems().size() << " drawings";
    EXPECT_EQ(chart->drawItems().last()->drawType(), QZKDrawItem::Segment);
    EXPECT_EQ(chart->drawItems().last()->spotsArray(), freshSpots);
    EXPECT_NE(chart->drawItems().last()->pId(), 0);
    picture(QStringLiteral("26-drawing-after-skin-switch"));
    QAction *white = ctr->changeThemeMenu()->findChild<QAction *>(QStringLiteral("themeWhite"));
    ASSERT_NE(white, nullptr);
    white->trigger();
}

// The quote cards of the trading page: one added to the Hong Kong card, its
// five layouts from the picker (the broker queue showing nothing of 00700
// under another stock whose answer is lost), a US and a Hong Kong security
// from its own search box, a price from its order book into the ticket, then
// copied and pasted onto the US card and closed there.
TEST_F(QZTraderWalkTest, AQuoteCardOnTheTradingPageSwitchesSearchesFillsCopiesAndCloses)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZTradeVC *page = openUnlockedTrade();
    ASSERT_NE(page, nullptr);
    const auto quotesOf = [](QZTradeCardVC *card) {
        QList<QZQuoteVC *> out;
        for (QZTradeCardPanel *panel : card->subViewArray())
            if (auto *q = panel ? qobject_cast<QZQuoteVC *>(panel->panelView()) : nullptr)
                out << q;
        return out;
    };

    // Added from the module list: a card in layout 0 on the card's stock.
    QZTradeCardVC *hk = page->HKTradeVC();
    ASSERT_NE(hk, nullptr);
    const qsizetype before = quotesOf(hk).size();
    hk->createDesignationModuleView(2);
    ASSERT_EQ(quotesOf(hk).size(), before + 1);
    QZQuoteVC *quote = quotesOf(hk).constLast();
    ASSERT_TRUE(quote->isVisible());
    quote->setStockItem(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return quote->baseInfoVC()->reqBaseDataSuccess(); }, kWaitMs));
    sandbox.broker.pushNow();
    QTest::qWait(400);
    picture(QStringLiteral("q01-quote-card-added"));

    // The picker: each layout builds its modules; the pop-up stays open.
    quote->SelectChangeStyleAction(quote->setStyleBtn());
    ASSERT_TRUE(quote->qutePopWindow() && quote->qutePopWindow()->isOpen());
    for (int layout : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(layout);
        QTest::mouseClick(quote->quteStyleVC()->styleBtnArray().at(layout), Qt::LeftButton);
        EXPECT_EQ(quote->selectIndex(), layout);
        EXPECT_EQ(quote->fiveLevVC() != nullptr, layout == 2 || layout == 3);
        EXPECT_EQ(quote->fiveLecelVC() != nullptr, layout != 2 && layout != 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return quote->baseInfoVC()->reqBaseDataSuccess(); }, kWaitMs));
        picture(QStringLiteral("q02-quote-layout%1").arg(layout));
        if (layout == 2) {
            // Another stock whose broker queue answer is lost: the queue
            // shows none of 00700's brokers under 00005's name.
            QZTradeBrokerVC *brokers = quote->brokeVC();
            ASSERT_NE(brokers, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !brokers->sellArray().isEmpty(); }, kWaitMs));
            SandboxFaults silent;
            silent.silentRequest = SandboxBrokerQueue::kTradingBrokerRequest;
            sandbox.broker.setFaults(SandboxChannel::Quote, silent);
            quote->setStockItem(QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"));
            QTest::qWait(300);
            EXPECT_TRUE(brokers->sellArray().isEmpty());
            EXPECT_TRUE(brokers->buyArray().isEmpty());
            sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
            quote->setStockItem(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !brokers->sellArray().isEmpty(); }, kWaitMs));
        }
    }
    EXPECT_TRUE(quote->qutePopWindow()->isOpen());
    quote->qutePopWindow()->popDownWindow();

    // A US and a Hong Kong security from the card's own search box.
    for (const char *code : {"AAPL", "00005.HK"}) {
        SCOPED_TRACE(code);
        TextFiledCursorSet *field = quote->searchView()->searchFiled();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(code).section(QLatin1Char('.'), 0, 0));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QZSearchStockData> &rows = quote->searchView()->resultArr();
                return quote->popWindow() && quote->popWindow()->isOpen() && !rows.isEmpty() &&
                       rows.first().code() == QLatin1String(code);
            },
            kWaitMs));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(quote->stockItem().securityCode(), QLatin1String(code));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return quote->baseInfoVC()->reqBaseDataSuccess() &&
                       quote->baseInfoVC()->stockEntity().stockcode() == QLatin1String(code);
            },
            kWaitMs));
        EXPECT_NE(quote->baseInfoVC()->priceText(), "--");
        picture(QStringLiteral("q03-quote-search-%1").arg(QLatin1String(code)));
    }

    // A price clicked in the order book reaches the card's ticket.
    QZStockFiveLevView *book = quote->fiveLecelVC();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !book->sellArray().isEmpty() && !book->sellArray().first().price.isEmpty(); },
                                kWaitMs));
    const QString price = book->sellArray().first().price;
    quote->fiveLevelConvenientlyTrade({{"stockItem", QVariant::fromValue(quote->stockItem())},
                                       {"price", price},
                                       {"number", QString("")},
                                       {"isBuyLev", false},
                                       {"isClickPrice", true}});
    QZBuyAndSellTradeVC *ticket = nullptr;
    for (QZTradeCardPanel *panel : hk->subViewArray())
        if (auto *t = panel ? qobject_cast<QZBuyAndSellTradeVC *>(panel->panelView()) : nullptr)
            ticket = t;
    ASSERT_NE(ticket, nullptr);
    ASSERT_TRUE(ticket->logic().stockItem());
    EXPECT_EQ(ticket->logic().stockItem()->securityCode(), "00005.HK");
    picture(QStringLiteral("q04-quote-book-to-ticket"));

    // Copied from its menu, pasted from the US card's canvas menu (a quote
    // card's own 粘贴 makes that card again, not the copy).
    quote->minutesKMenu()->actions().value(0)->trigger();
    EXPECT_EQ(QZNamedClipboard::pasteboardWithName("DealClipboard")->string(), "QZQuoteVC");
    page->tradeTabViewDidSelectIndex(1);
    QZTradeCardVC *us = page->USATradeVC();
    ASSERT_NE(us, nullptr);
    const qsizetype usBefore = quotesOf(us).size();
    QAction *paste = us->minutesKMenu()->actions().value(1);
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    ASSERT_EQ(quotesOf(us).size(), usBefore + 1);
    QZQuoteVC *pasted = quotesOf(us).constLast();
    EXPECT_EQ(pasted->stockItem().securityCode(), "00005.HK");
    EXPECT_EQ(pasted->selectIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pasted->baseInfoVC() && pasted->baseInfoVC()->reqBaseDataSuccess(); },
                                kWaitMs));
    picture(QStringLiteral("q05-quote-pasted"));

    // Closed with its close button.
    pasted->removeSelfAction();
    EXPECT_EQ(quotesOf(us).size(), usBefore);
    EXPECT_TRUE(ctr->window()->isVisible());
}

TEST_F(QZTraderWalkTest, ThePanelBoardFollowsSeveralSecuritiesSideBySide)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    // The stock module on a security, then its second face.
    ctr->swithToModule(QZMainWindowCtr::kStockModule, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ctr->stockPanelsAction(nullptr);
    QZStockPanelsVC *board = ctr->stockPanelsVC();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->panelArray().isEmpty());
    QZSubStockPanelVC *first = board->panelArray().first();
    ASSERT_TRUE(first->stockItem().has_value());
    EXPECT_EQ(first->stockItem()->securityCode(), "00700.HK");

    // Opening securities from elsewhere fills the next panels.
    ctr->stocksInterfaceJump(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    if (board->panelArray().size() > 1) {
        QZSubStockPanelVC *second = board->panelArray().at(1);
        ASSERT_TRUE(second->stockItem().has_value());
        EXPECT_EQ(second->stockItem()->securityCode(), "AAPL");
        ASSERT_TRUE(QTest::qWaitFor([&] { return second->feed().reqBaseDataSuccess(); }, kWaitMs));
        EXPECT_NE(second->priceLabel()->text(), "----");
        second->selectChartTab(2);
        EXPECT_EQ(second->tabState().currentTitle(), "日K");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->feed().reqBaseDataSuccess(); }, kWaitMs));
    EXPECT_NE(first->priceLabel()->text(), "----");
    // The board's tick reaches the time-share panel.
    const int before = first->timeShareRefreshes();
    board->refreshStockPanels(std::nullopt);
    EXPECT_EQ(first->timeShareRefreshes(), before + 1);
    picture(QStringLiteral("p01-panel-board"));

    // The last panel emptied with its close button, then filled from its own search box.
    QZSubStockPanelVC *last = board->panelArray().last();
    last->clearPanel();
    EXPECT_FALSE(last->stockItem().has_value());
    {
        // The code typed in the panel's search box and its first match taken.
        QLineEdit *field = last->searchField();
        const auto pick = [&](const QString &typed) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, typed);
            const QString code = typed + QStringLiteral(".HK");
            const bool listed = QTest::qWaitFor(
                [&] {
                    const QList<QZSearchStockData> &rows = last->searchView()->resultArr();
                    return last->popWindow() && last->popWindow()->isOpen() && !rows.isEmpty() &&
                           rows.first().code() == code;
                },
                kWaitMs);
            QTest::keyClick(field, Qt::Key_Return);
            return listed && last->stockItem().has_value() &&
                   last->stockItem()->securityCode() == code;
        };
        ASSERT_TRUE(pick(QStringLiteral("00005")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return last->feed().reqBaseDataSuccess(); }, kWaitMs));
        EXPECT_EQ(board->stockItem().securityCode(), "00005.HK");
        picture(QStringLiteral("p02-panel-board-search"));

        // Another stock whose quote answer is lost: the panel shows no price
        // rather than 00005's under 00700's name.
        ASSERT_NE(last->priceLabel()->text(), QStringLiteral("----"));
        SandboxFaults silent;
        silent.silentRequest = HqBasicDataQueryBasicRequestMsgType;
        sandbox.broker.setFaults(SandboxChannel::Quote, silent);
        ASSERT_TRUE(pick(QStringLiteral("00700")));
        QTest::qWait(300);
        EXPECT_EQ(last->priceLabel()->text(), QStringLiteral("----"));
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    }

    // Back to the detail page with the board's stock.
    ctr->stockPanelsAction(nullptr);
    EXPECT_EQ(board->stockItem().securityCode(), "00700.HK");
}

// The watchlist page's day-K tile shows its whole date line: the overlaid
// scroller's strip over the chart's bottom rows takes none of them away.
TEST_F(QZTraderWalkTest, TheDayKTileShowsItsDateLineUnderTheScroller)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMarketDayKView *tile = dayKTile();
    ASSERT_NE(tile, nullptr);
    KlineTimeChartSwitchView *panel = tile->klineView();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel->currentKlineView() && panel->currentKlineView()->model().records().size() > 10; }, kWaitMs));
    QTest::qWait(300);
    QZKlineChart *chart = panel->currentKlineView();
    const QWidget *strip = chart->horizontalScrollBar()->parentWidget();
    ASSERT_TRUE(strip->isVisible()) << "the tile's chart scrolls";
    // The chart as shown against what its viewport paints, over the strip.
    const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage painted(chart->viewport()->size(), QImage::Format_RGB32);
    chart->viewport()->render(&painted);
    const QRect under = strip->geometry().intersected(QRect(QPoint(), painted.size()));
    ASSERT_FALSE(under.isEmpty());
    // The knob itself lies over the chart until it fades: left out.
    QRect knob;
    if (const auto *scroller = qobject_cast<const QZScroller *>(chart->horizontalScrollBar()))
        knob = scroller->knobRect().toAlignedRect().translated(strip->pos()).adjusted(-1, -1, 1, 1);
    int differing = 0;
    int dark = 0;
    for (int y = under.top(); y <= under.bottom(); ++y)
        for (int x = under.left(); x <= under.right(); ++x) {
            if (knob.contains(x, y))
                continue;
            differing += shown.pixel(x, y) != painted.pixel(x, y) ? 1 : 0;
            dark += qGray(painted.pixel(x, y)) < 128 ? 1 : 0;
        }
    EXPECT_GT(dark, 0) << "the date line reaches into the strip";
    EXPECT_EQ(differing, 0) << "the strip hides the chart's bottom rows";
    picture(QStringLiteral("m01-watchlist-day-k-tile"));
}

// The market page's day-K tile follows the row chosen: while the new row's
// bars do not come (their answer lost), it shows none rather than the bars
// of the row before under the new row's name.
TEST_F(QZTraderWalkTest, TheDayKTileShowsNoBarsOfTheRowBeforeWhileTheNewRowsDoNotCome)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMarketDayKView *tile = dayKTile();
    ASSERT_NE(tile, nullptr);
    KlineTimeChartSwitchView *panel = tile->klineView();
    QZMarketVC *market = root->mainWindowCtr()->marketVc();
    const auto drawn = [&]() -> const KLineChartEntity * {
        return panel->currentKlineView() ? &panel->currentKlineView()->model().kLineEntity()
                                         : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn() && drawn()->recordCount() > 10; }, kWaitMs));
    const QString watched = drawn()->stockcode();
    ASSERT_EQ(watched, tile->item().securityCode());

    // The quote server stops answering K-line requests; 港股 → 全部港股.
    SandboxFaults silent;
    silent.silentRequest = SandboxChartHistory::kKlineRequest;
    sandbox.broker.setFaults(SandboxChannel::Quote, silent);
    market->tabMenu()->selectTab(1);
    QZHKMarket *hk = market->hkMarket();
    ASSERT_NE(hk, nullptr);
    hk->marketTabView()->selectSeg(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (tile->item().securityCode() == watched)
                return false;
            for (const SandboxRequestRecord &asked : sandbox.broker.requests(
                     SandboxChannel::Quote, SandboxChartHistory::kKlineRequest)) {
                HqHistoryQueryKlineRequest query;
                if (asked.envelope && asked.envelope->payload().UnpackTo(&query) &&
                    QString::fromStdString(query.securitycode()) == tile->item().securityCode())
                    return true;
            }
            return false;
        },
        kWaitMs));
    QTest::qWait(300);
    EXPECT_EQ(tile->titleTF()->text(), tile->item().name());
    ASSERT_NE(drawn(), nullptr);
    EXPECT_EQ(drawn()->stockcode(), tile->item().securityCode())
        << "bars of " << watched.toStdString();
    EXPECT_EQ(drawn()->recordCount(), 0);
    picture(QStringLiteral("m02-day-k-tile-answer-lost"));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

// Pushes move the newest day bar while the trader watches the chart: each
// redraw of a push that kept the price range asks the window for the newest
// bars' columns alone, and after every paint the screen shows what the chart
// painted afresh gives.
TEST_F(QZTraderWalkTest, TheDayChartFollowsPushesRepaintingOnlyItsNewestBars)
{
    const QString tencent = QStringLiteral("00700.HK");
    KlineTimeChartSwitchView *panel = dayChartWhileHongKongTrades(tencent);
    if (!panel)
        return;
    QZKlineChart *chart = panel->currentKlineView();
    ASSERT_TRUE(chart->isVisible());
    QZGridPaintWatch watch(chart->viewport());
    QTest::qWait(300);
    watch.painted();
    QWidget *window = chart->window();
    const auto expectScreenIsFresh = [&](int push) {
        const QPoint at = chart->viewport()->mapTo(window, QPoint(0, 0));
        const QImage shown = window->screen()
                                 ->grabWindow(window->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .copy(QRect(at, chart->viewport()->size()));
        const QImage fresh =
            chart->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        watch.painted();
        ASSERT_EQ(shown.size(), fresh.size());
        // The scroll strips lie over the chart (their knobs fade): left out.
        QRegion strips;
        for (const QScrollBar *bar : {chart->horizontalScrollBar(), chart->verticalScrollBar()})
            if (bar->parentWidget() && bar->parentWidget()->isVisible())
                strips += QRect(chart->viewport()->mapFromGlobal(
                                    bar->parentWidget()->mapToGlobal(QPoint(0, 0))),
                                bar->parentWidget()->size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing +=
                    !strips.contains(QPoint(x, y)) && shown.pixel(x, y) != fresh.pixel(x, y) ? 1
                                                                                             : 0;
        EXPECT_EQ(differing, 0) << "push " << push
                                << ": the chart on screen is not the chart painted afresh";
    };
    int narrow = 0;
    SandboxMarket &market = sandbox.broker.market();
    for (int push = 0; push < 10 && narrow < 3; ++push) {
        const kLine *bars = chart->kline();
        const QString close = chart->model().records().last().price;
        // The security moves on until its price changes, then the round goes out.
        const qint64 last = market.quote(tencent)->last;
        for (int step = 0; step < 100 && market.quote(tencent)->last == last; ++step)
            market.stepOnly(tencent);
        sandbox.broker.pushNow();
        // The live chart redraws after its throttle.
        if (!QTest::qWaitFor([&] { return chart->kline() != bars; }, 3000))
            continue;
        const QRegion painted = watch.painted();
        QTest::qWait(50);
        const QRect area = chart->lastRedrawArea().boundingRect();
        if (chart->model().records().last().price != close &&
            area.width() < chart->viewport()->width() / 4) {
            ++narrow;
            EXPECT_GT(area.left(), chart->viewport()->width() / 2) << "push " << push;
            // The newest bars' columns, and the legends' texts over the panes.
            qint64 paintedArea = 0;
            for (const QRect &rect : painted)
                paintedArea += qint64(rect.width()) * rect.height();
            EXPECT_LT(paintedArea,
                      qint64(chart->viewport()->width()) * chart->viewport()->height() / 4)
                << "push " << push << ": the window painted most of the chart";
        }
        expectScreenIsFresh(push);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(narrow, 0) << "no push moved the newest bar within the price range";
    picture(QStringLiteral("m02-day-chart-after-pushes"));
}

// The trader opens the alert window from 00700.HK's page with the pointer
// over the day chart and closes it with the pointer resting over another bar:
// the window system brings the pointer back without a move. The chart's MA
// legend and its cross-hair take the bar under the pointer and keep it when a
// push redraws the chart (the legend showed the averages of the bar of the
// last move, hours before, beside the newest prices).
TEST_F(QZTraderWalkTest,
       AfterTheAlertWindowClosesOverTheDayChartItsLegendReadsTheBarUnderThePointer)
{
    const QString tencent = QStringLiteral("00700.HK");
    KlineTimeChartSwitchView *panel = dayChartWhileHongKongTrades(tencent);
    if (!panel)
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZKlineChart *chart = panel->currentKlineView();
    const qz::QZKlineChartModel &model = chart->model();
    QWidget *viewport = chart->viewport();
    QWidget *window = chart->window();
    QWindow *handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    // The middle of the price pane over a visible bar, in the viewport.
    const auto overBar = [&](qsizetype entry) {
        const QRectF price = model.priceFrame();
        return QPoint(int(std::trunc(price.x() + model.pointArray()[entry].close.x()) -
                          model.contentOffset().x()),
                      int(model.viewSize().height() - (price.y() + price.height() / 2)));
    };
    const qsizetype earlier = model.pointArray().size() / 4;
    const qsizetype later = model.pointArray().size() / 2;
    const std::string laterBar =
        model.visibleRecord(model.pointArray()[later].index).date.toStdString();
    const auto legendDate = [&] {
        const std::optional<KLineChartRecordEntity> &shown = panel->klineToolBar()->currentRecord();
        return shown ? shown->date.toStdString() : std::string();
    };

    QCursor::setPos(viewport->mapToGlobal(overBar(earlier)));
    QTest::mouseMove(handle, viewport->mapTo(window, overBar(earlier)));
    ASSERT_EQ(legendDate(),
              model.visibleRecord(model.pointArray()[earlier].index).date.toStdString());

    // The alert window comes up under the pointer, which leaves the main window.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(handle, &leave);
    ctr->stockWarning(
        QZStockItem::itemWithCode(tencent, QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    QDialog *alerts = ctr->stockWarningWindow()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts->isVisible(); }, kWaitMs));
    QCursor::setPos(viewport->mapToGlobal(overBar(later)));
    ASSERT_NE(ctr->warningVC(), nullptr);
    ctr->warningVC()->cancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->isVisible(); }, kWaitMs));
    const QPointF back = viewport->mapTo(window, QPointF(overBar(later)));
    QEnterEvent enter(back, back, viewport->mapToGlobal(QPointF(overBar(later))));
    QApplication::sendEvent(handle, &enter);
    EXPECT_EQ(legendDate(), laterBar);
    EXPECT_FALSE(chart->crossHairHidden());

    // A push moves the price: the chart redraws and the legend stays.
    SandboxMarket &market = sandbox.broker.market();
    const kLine *bars = chart->kline();
    const qint64 last = market.quote(tencent)->last;
    for (int step = 0; step < 100 && market.quote(tencent)->last == last; ++step)
        market.stepOnly(tencent);
    sandbox.broker.pushNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->kline() != bars; }, kWaitMs))
        << "no redraw after the push";
    EXPECT_EQ(legendDate(), laterBar);
    picture(QStringLiteral("m03-day-chart-legend-after-the-alert-window"));
}

// On the stock page the trader opens the chart's context menu and changes
// their mind with Esc: the menu closes and the page stays. Esc on the page
// itself still goes back to where the trader came from.
TEST_F(QZTraderWalkTest, EscInTheChartsMenuClosesItAndLeavesThePageWhereItIs)
{
    signIn();
    if (HasFatalFailure())
        return;
    // From the screener to the stock page, as by the side bar: Esc there
    // goes back to the screener.
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStrategyModule, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr->currentTabType() == QZMainWindowCtr::kStrategyModule; }, kWaitMs));
    const QString tencent = QStringLiteral("00700.HK");
    ctr->swithToModule(
        QZMainWindowCtr::kStockModule,
        QZStockItem::itemWithCode(tencent, QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr->stockDetailVc() && ctr->currentTabType() == QZMainWindowCtr::kStockModule;
        },
        kWaitMs));
    KlineTimeChartSwitchView *panel = ctr->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    showDayChart(panel, tencent);
    if (HasFatalFailure())
        return;
    panel->showRightMenu();
    QMenu *menu = panel->rightMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, kWaitMs));
    QTest::qWait(100);
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule)
        << "Esc that closed the menu also left the page";
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ctr->currentTabType() == QZMainWindowCtr::kStrategyModule; }, kWaitMs))
        << "Esc on the page no longer goes back";
}

// Esc walks back between the modules the trader went through: from a
// stock's page to the market it was opened from, and from the market to
// the trading page and back (the market and the trading page once left
// nothing to come back to, and Esc on the stock's page did nothing).
TEST_F(QZTraderWalkTest, EscGoesBackFromAStocksPageToTheMarketAndFromTheMarketToTrading)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ASSERT_EQ(ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    const auto on = [&](qint64 module) {
        return QTest::qWaitFor([&] { return ctr->currentTabType() == module; }, kWaitMs);
    };
    const auto esc = [&] { QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_Escape); };
    const QString tencent = QStringLiteral("00700.HK");
    ctr->swithToModule(
        QZMainWindowCtr::kStockModule,
        QZStockItem::itemWithCode(tencent, QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_TRUE(on(QZMainWindowCtr::kStockModule));
    esc();
    EXPECT_TRUE(on(QZMainWindowCtr::kMarketModule)) << "Esc on the stock's page stayed";
    // Back on the list, the arrows and Return are the list's again.
    QTest::qWait(200);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_NE(qobject_cast<QZTableGrid *>(focus), nullptr)
        << "the keys went to " << (focus ? focus->metaObject()->className() : "nothing");

    ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    ASSERT_TRUE(on(QZMainWindowCtr::kTradeModule));
    ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    ASSERT_TRUE(on(QZMainWindowCtr::kMarketModule));
    esc();
    EXPECT_TRUE(on(QZMainWindowCtr::kTradeModule))
        << "Esc on the market did not go back to trading";
    esc();
    EXPECT_TRUE(on(QZMainWindowCtr::kMarketModule)) << "Esc on the trading page stayed";
}

// An A-share's page left for the market and opened again from the side
// bar: its ticks panel came back without its subscription and stood still
// while the price above it moved on.
TEST_F(QZTraderWalkTest, AnAShareTicksPanelStaysLiveAfterARoundTripThroughTheMarket)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    const QString moutai = QStringLiteral("600519.SH");
    ctr->swithToModule(
        QZMainWindowCtr::kStockModule,
        QZStockItem::itemWithCode(moutai, QStringLiteral("贵州茅台"), QStringLiteral("30000")));
    const auto panel = [&]() -> PerTradeVC * {
        for (PerTradeVC *p : ctr->window()->findChildren<PerTradeVC *>())
            if (p->isVisible() && p->takeStockItem().securityCode() == moutai)
                return p;
        return nullptr;
    };
    const auto held = [&] {
        for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::QuotePush))
            if (s.topic == QLatin1String("14") && s.securityCode == moutai)
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel() && held(); }, kWaitMs))
        << "no live ticks of 600519";
    // 行情 and 个股 on the side bar, as the member clicks them.
    const auto click = [&](qint64 module) {
        QTest::mouseClick(ctr->sideBarVc()->tabMenu()->tabAt(module), Qt::LeftButton);
    };
    click(QZMainWindowCtr::kMarketModule);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held(); }, kWaitMs))
        << "the hidden panel kept its ticks";
    click(QZMainWindowCtr::kStockModule);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel() && held(); }, kWaitMs))
        << "the panel came back without its ticks";
}

// Return on a row of 全部港股 opens its page, and Esc comes back to the list
// on that row with the arrows and Return the list's again.
TEST_F(QZTraderWalkTest, BackFromAStocksPageTheListTakesTheArrowsAgain)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZHKMarket *hk = openHongKongPage(1);
    ASSERT_NE(hk, nullptr);
    QZTableGrid *grid = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            grid = qobject_cast<QZTableGrid *>(QApplication::focusWidget());
            return grid && grid->isVisible() && grid->numberOfRows() > 5;
        },
        kWaitMs))
        << "the list did not take the keys";
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    const qint64 row = grid->selectedRowIndexes().firstIndex();
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr->currentTabType() == QZMainWindowCtr::kStockModule; }, kWaitMs));
    QTest::qWait(200);
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr->currentTabType() == QZMainWindowCtr::kMarketModule; }, kWaitMs));
    QTest::qWait(200);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_EQ(focus, grid) << "the keys went to "
                           << (focus ? focus->metaObject()->className() : "nothing");
    EXPECT_EQ(grid->selectedRowIndexes().firstIndex(), row);
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(grid->selectedRowIndexes().firstIndex(), row + 1) << "Down did not move the row";
}

// The member quits the program as the platform quits it (Ctrl+Q, the main
// window, a SIGTERM): the loop has ended, so no later event would carry the
// logout out. The quit waits for its answer: the broker has ended the
// member's session when the quit is over, even with an answer that takes
// its time.
// The search row's button adds the security at the broker and turns to
// remove once the watchlist holds it, and back again: the watchlist changes
// only when the broker's groups come back, after the press.
TEST_F(QZTraderWalkTest, TheSearchRowsButtonFollowsTheWatchlistAtTheBroker)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    SandboxWatchlist *broker = SandboxWatchlist::of(&sandbox.broker);
    const QString qzNo = UserModel::currentUser()->qzNo();
    const auto brokerHolds = [&] {
        for (const SandboxWatchlist::Entry &entry : broker->stocks(qzNo))
            if (entry.securityCode == QLatin1String("AAPL"))
                return true;
        return false;
    };
    ASSERT_FALSE(brokerHolds());
    ctr->window()->activateWindow();
    ctr->searchView()->searchFiled()->setFocus();
    QTest::keyClicks(ctr->searchView()->searchFiled(), QStringLiteral("AAPL"));
    SearchResultCellView *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<QZSearchStockData> &rows = ctr->searchView()->resultArr();
            if (!ctr->popWindow() || !ctr->popWindow()->isOpen() || rows.isEmpty() ||
                rows.first().code() != QLatin1String("AAPL"))
                return false;
            row = qobject_cast<SearchResultCellView *>(
                ctr->SearchViewVc()->searchViewTbaleView()->viewAtColumn(0, 0, false));
            return row && row->btnAdd()->isVisible();
        },
        kWaitMs));
    EXPECT_EQ(row->btnImageName(), QStringLiteral("QZStock_klineAdd"));
    row->btnAdd()->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return row->btnImageName() == QLatin1String("QZStock_klineMinus"); }, kWaitMs))
        << "the watchlist took AAPL but the row still offers to add it";
    EXPECT_TRUE(brokerHolds());
    picture(QStringLiteral("search-row-added"));
    row->btnAdd()->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return row->btnImageName() == QLatin1String("QZStock_klineAdd"); }, kWaitMs));
    EXPECT_FALSE(brokerHolds());
}

TEST_F(QZTraderWalkTest, AQuitEndsTheMembersSessionAtTheBroker)
{
    signIn();
    if (HasFatalFailure())
        return;
    const QString sid = UserModel::currentUser()->sid();
    SandboxMembers *members = SandboxMembers::of(&sandbox.broker);
    ASSERT_TRUE(members->isSessionOpen(sid));
    sandbox.broker.httpServer()->setAnswerDelay(QLatin1String(UserModel::kLogoutPath), 300);
    // A loaded machine answers late: the wait, not its bound, is walked here.
    QZTimeoutScale::setFactor(20);
    root->appDelegate()->applicationWillTerminate();
    EXPECT_EQ(UserModel::currentUser()->logoutsAwaitingAnswer(), 0);
    EXPECT_FALSE(members->isSessionOpen(sid));
    EXPECT_EQ(sandbox.broker.httpServer()->requestCount(QLatin1String(UserModel::kLogoutPath)), 1);
}

} // namespace trader_walk_test
