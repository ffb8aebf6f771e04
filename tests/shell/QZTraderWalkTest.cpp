// A trader's walk through the whole program against the sandbox broker on
// loopback: the composition root starts as the program does, the member signs
// in through the sign-in window, and each step checks what a trader would see.
// The program's own pictures of every step go to the walk's output folder
// (QZ_WALK_DIR, else "trader-walk" in the working folder), so a failure can be
// looked at.

#include "charts/data/KLineChartEntity.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZFiveDayTimeChartModel.h"
#include "charts/timeshare/QZTimeChartModel.h"
#include "charts/timeshare/QZTimeChartTipsView.h"
#include "charts/timeshare/QZTimeChart.h"
#include "market/hk/QZHKMarket.h"
#include "market/hk/QZHKMarketLogic.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/hk/QZSubHKStockVC.h"
#include "market/ashare/QZHSMarket.h"
#include "market/us/QZUSMarket.h"
#include "market/hot/QZHotMarketContainer.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/module/QZMarketVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/detail/QZStockFast.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/detail/StockNewsView.h"
#include "sandbox/SandboxMarket.h"
#include "platform/QZClock.h"
#include "sandbox/SandboxMarketClock.h"
#include "shell/QZStatusBarView.h"
#include "shell/statusbar/ClockView.h"
#include "shell/statusbar/StatusBarTextButton.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"
#include "market/widgets/QZMarketTabView.h"
#include "uikit/views/TextFiledCursorSet.h"
#include "common/QZSkinThemeManager.h"
#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxBroker.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"
#include "shell/QZAppDelegate.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/support/QZQtPrinters.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "trade/signin/QZLoginWC.h"
#include "tests/shell/TraderWalkFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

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

};

TEST_F(QZTraderWalkTest, SignInListsStockChartsNewsSkinsAndSearch)
{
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
            const QTimeZone newYork("America/New_York");
            QDate day = QDateTime::fromMSecsSinceEpoch(clock->currentMSecsSinceEpoch(), newYork).date();
            while (day.dayOfWeek() > 5)
                day = day.addDays(-1);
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
        const QString typed = QString::fromLatin1(code).section(QLatin1Char('.'), 0, 0);
        ctr->window()->activateWindow();
        ctr->searchView()->searchFiled()->setFocus();
        QTest::keyClicks(ctr->searchView()->searchFiled(), typed);
        // Return takes the first row once this search's rows are in.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QZSearchStockData> &rows = ctr->searchView()->resultArr();
                return ctr->popWindow() && ctr->popWindow()->isOpen() && !rows.isEmpty() &&
                       rows.first().code() == QLatin1String(code);
            },
            kWaitMs))
            << "no results for " << code;
        // A click on the first row, as the member picks the match.
        ctr->searchVcDidSelectedItem(ctr->SearchViewVc(), ctr->searchView()->resultArr().first());
        const bool opened = QTest::qWaitFor(
            [&] {
                return ctr->stockDetailVc() &&
                       ctr->stockDetailVc()->stockItem().securityCode() == QLatin1String(code);
            },
            kWaitMs);
        if (!opened)
            picture(QStringLiteral("11-not-opened-") + QString::fromLatin1(code));
        ASSERT_TRUE(opened) << "module " << ctr->currentTabType() << " stock "
                            << (ctr->stockDetailVc() ? ctr->stockDetailVc()->stockItem().securityCode().toStdString()
                                                     : std::string("none"));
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
    EXPECT_TRUE(ctr->window()->isVisible());
}

} // namespace trader_walk_test
