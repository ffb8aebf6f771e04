#pragma once

// What the trader walks share: the sandbox broker on loopback, the program
// started by its composition root, the member signed in through the sign-in
// window, and the main window's pictures of each step in the walk's output
// folder (QZ_WALK_DIR, else "trader-walk" in the working folder).

#include "alerts/QZStockEarlyWarningVC.h"
#include "alerts/QZStockWarningSettingVC.h"
#include "charts/data/FiveDayTimeChartRecordEntity.h"
#include "charts/data/KLineChartEntity.h"
#include "charts/data/TimeChartRecordEntity.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "market/hk/QZHKMarket.h"
#include "market/list/QZBaseMarketListLogic.h"
#include "market/list/QZBaseMarketListVC.h"
#include "market/module/QZMarketTool.h"
#include "market/module/QZMarketVC.h"
#include "market/widgets/QZMarketTabView.h"
#include "platform/QZTimeoutScale.h"
#include "platform/QZUserDefaults.h"
#include "protocol/QZSocketManager.h"
#include "quote/detail/QZStockBaseInfoVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "screener/QZStrategyVC.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "shell/QZAppDelegate.h"
#include "shell/QZCompositionRoot.h"
#include "shell/QZSideBarVC.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/page/QZTradeVC.h"
#include "trade/signin/QZLoginWC.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeLogic.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qz::test {

class TraderWalkFixture : public ::testing::Test
{
protected:
    // Under AddressSanitizer the program and the in-process broker on its
    // thread run many times slower than any member's, so the program's
    // server time-outs and the walk's waits stretch by this much.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kSlowBuild = 6;
#else
    static constexpr int kSlowBuild = 1;
#endif
    static constexpr int kWaitMs = 20000 * kSlowBuild;

    void SetUp() override
    {
        QZTimeoutScale::setFactor(kSlowBuild);
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        ASSERT_TRUE(sandbox.pointClientSettingsHere());
        m_folder = qEnvironmentVariable("QZ_WALK_DIR");
        if (m_folder.isEmpty())
            m_folder = QDir::current().filePath(QStringLiteral("trader-walk"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // Each walk's member starts as on a fresh machine, as under CTest:
        // not on the page, chart tab or settings an earlier walk in this
        // process saved for the same phone number.
        ASSERT_TRUE(m_home.isValid());
        QZUserDefaults::standardUserDefaults()->resetToFile(
            m_home.filePath(QStringLiteral("user-defaults.dat")));
        clearProcessWideState();

        qz::CompositionRoot::installProviders();
        startProgram();
    }

    // A new program on the program's own shared connections, as every
    // screen uses them.
    void startProgram()
    {
        qz::CompositionRoot::Options options;
        options.diagnostics = false;
        root = std::make_unique<qz::CompositionRoot>(options);
        sockets = root->sockets();
    }

    // The member quits as the platform quits the program (what it saves at
    // its quit is saved), and a new program starts against the same broker.
    void quitAndStartProgram()
    {
        root->appDelegate()->applicationWillTerminate();
        endProgram();
        startProgram();
    }
    void TearDown() override
    {
        endProgram();
        sandbox.stop();
        clearProcessWideState();
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
        QZTimeoutScale::setFactor(1);
    }

    // What lives for the whole process as a new program finds it: no shared
    // list sort (a list already in an earlier walk's order would pass for
    // re-sorted before the member's own re-sort is answered) and no screens
    // or saved views of an earlier program on the navigation stack.
    static void clearProcessWideState()
    {
        QZMarketTool *tool = QZMarketTool::shareTool();
        tool->setSortKey(QString());
        tool->setSortAsc(QString());
        tool->setLevel1SortKey(QString());
        tool->setLevel1SortAsc(QString());
        QZStackArea::shareStackManager()->setStackArray({});
        QZStackArea::shareStackManager()->setPreViewArrM({});
    }

    // The program gone, its connections cut, and the member signed out and
    // locked again, so the next start begins at the sign-in window.
    void endProgram()
    {
        if (sockets)
            sockets->cutOffSocket();
        root.reset();
        sockets = nullptr;
        QZClientConfig::shareClientConfig()->timestamper()->setSocketManager(nullptr);
        QZReferenceData::shared()->setSocketManager(nullptr);
        UserModel::currentUser()->setSocketManager(nullptr);
        UserModel::currentUser()->setSid(QString());
        UserModel::currentUser()->setHasLoginStockAccount(false);
        // As a sign-out leaves it: the next walk's member starts without
        // this one's Level-2 right.
        UserModel::currentUser()->setCanReadLv2(false);
    }

    // A Hong Kong morning that stays in session for the whole walk: the
    // sandbox's clock runs from 10:30 in Hong Kong of its current day, and
    // the market steps (quotes, matching) only when the walk pushes.
    // The minutes the panel's 分时 shows of the code and the days its 五日
    // shows; null while it shows another security or none.
    static const QList<TimeChartRecordEntity> *panelMinutes(const KlineTimeChartSwitchView *panel,
                                                            const QString &code)
    {
        const KLineChartEntity *e =
            panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
        return e && e->stockcode() == code ? e->recordsOf<TimeChartRecordEntity>() : nullptr;
    }
    static const QList<FiveDayTimeChartRecordEntity> *
    panelFiveDays(const KlineTimeChartSwitchView *panel, const QString &code)
    {
        const KLineChartEntity *e = panel->fiveDayTimeChartView()
                                        ? panel->fiveDayTimeChartView()->timeChartEntity()
                                        : nullptr;
        return e && e->stockcode() == code ? e->recordsOf<FiveDayTimeChartRecordEntity>() : nullptr;
    }

    void holdHongKongMorning()
    {
        SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
        const QDate day =
            QDateTime::fromMSecsSinceEpoch(clock->currentMSecsSinceEpoch(), QTimeZone("Asia/Hong_Kong")).date();
        clock->runFrom(QDateTime(day, QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
        sandbox.broker.setPushInterval(0);
    }

    // The quote field of the stock page with this title ("今    开"), empty
    // without a page.
    QString detailField(const char *title) const
    {
        QZStockDetailVC *detail = root->mainWindowCtr()->stockDetailVc();
        if (!detail || !detail->stockBaseInfo())
            return QString();
        for (const qz::QZStockInfoRow &row : detail->stockBaseInfo()->datas())
            if (row.title == QString::fromUtf8(title))
                return row.value;
        return QString();
    }

    // The open stock page's day K-line once it holds more than minimumBars
    // bars of the code; null, with the failure, if it never does.
    QZKlineChart *openDayChart(const QString &code, qsizetype minimumBars)
    {
        QZStockDetailVC *detail = root->mainWindowCtr()->stockDetailVc();
        EXPECT_NE(detail, nullptr);
        if (!detail)
            return nullptr;
        KlineTimeChartSwitchView *panel = detail->klineTimeChartView();
        QZKlineChart *chart = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                if (panel->model().chartViewType() != 2)
                    panel->tabMenu()->selectSeg(2);
                chart = panel->currentKlineView();
                return chart && chart->model().kLineEntity().entityType == 2 &&
                       chart->model().kLineEntity().stockcode() == code &&
                       chart->model().records().size() > minimumBars;
            },
            kWaitMs);
        EXPECT_TRUE(shown) << "no day K-line of " << code.toStdString();
        return shown ? chart : nullptr;
    }

    // A grid's row opened as the member opens it: a click, then a double
    // click on its second column.
    static void doubleClickRow(QZTableGridContentView *content, qint64 row)
    {
        const QPoint at =
            (content->frameOfCellAtColumn(1, row).center() - content->visibleRect().topLeft())
                .toPoint();
        QTest::mouseClick(content, Qt::LeftButton, {}, at);
        QTest::mouseDClick(content, Qt::LeftButton, {}, at);
    }

    // The market list the main window shows with rows (the watchlist after
    // sign-in); null if none shows in time.
    QZBaseMarketListVC *shownMarketList()
    {
        QZBaseMarketListVC *list = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (QZBaseMarketListVC *shown :
                     root->mainWindowCtr()->window()->findChildren<QZBaseMarketListVC *>()) {
                    if (shown->isVisible() && shown->logic()->numberOfRows() > 0)
                        list = shown;
                }
                return list != nullptr;
            },
            kWaitMs);
        return shown ? list : nullptr;
    }

    // The settings window opened from the side bar on the page of that class,
    // as the member opens it: the page shown in it, or null if none shows in
    // time. The window is the page's.
    template <typename Page> Page *openSettingsPage(const QString &className)
    {
        QZSideBarVC *sideBar = root->mainWindowCtr()->sideBarVc();
        if (!sideBar)
            return nullptr;
        sideBar->clickSetter(className);
        QZSetterWindowCtr *setter = sideBar->setterWindowCtr();
        if (!setter || !QTest::qWaitFor([&] { return setter->window()->isVisible(); }, kWaitMs))
            return nullptr;
        return qobject_cast<Page *>(setter->currentViewController());
    }

    // A grid's row right-clicked as the member does, on its second column.
    static void rightClickRow(QZTableGridContentView *content, qint64 row)
    {
        const QPoint at =
            (content->frameOfCellAtColumn(1, row).center() - content->visibleRect().topLeft())
                .toPoint();
        QTest::mouseClick(content, Qt::RightButton, {}, at);
    }

    // The item of the title clicked in a shown menu; false when the menu
    // has none or does not show.
    static bool clickMenuItem(QMenu *menu, const QString &title)
    {
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == title)
                chosen = action;
        if (!chosen || !QTest::qWaitForWindowExposed(menu))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        return true;
    }

    // The item of the title clicked in a shown menu, then the alert window
    // it opens: true when that window shows and is on the security of code.
    bool menuItemOpensTheAlertOf(QMenu *menu, const QString &title, const QString &code)
    {
        if (!clickMenuItem(menu, title))
            return false;
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        QWidget *window = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->objectName() == QLatin1String("stockWarningWindow") &&
                        top->isVisible())
                        window = top;
                return window != nullptr;
            },
            kWaitMs);
        const bool onIt = shown && ctr->warningVC() &&
                          ctr->warningVC()->settingVC()->quote().stock().securityCode() == code;
        if (window)
            window->close();
        return onIt;
    }

    // Signed in, with 选股 open in the main window (of the given size);
    // null after a failed sign-in.
    QZStrategyVC *signInToScreener(const QSize &window = QSize())
    {
        signIn();
        if (HasFatalFailure())
            return nullptr;
        // The condition pages read the block lists when they are built: a
        // member takes longer to reach 选股 than the day's reference data
        // takes to come, a test does not.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                return !QZClientConfig::shareClientConfig()
                            ->marketBoardDic()
                            .value(QStringLiteral("HKIndustryBlockList"))
                            .toList()
                            .isEmpty();
            },
            kWaitMs));
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        if (window.isValid())
            ctr->window()->resize(window);
        ctr->swithToModule(QZMainWindowCtr::kStrategyModule, std::nullopt);
        EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStrategyModule);
        return ctr->strategyVC();
    }

    // The main window as the member sees it, into the walk's folder.
    void picture(const QString &step)
    {
        picture(root->mainWindowCtr() ? root->mainWindowCtr()->window() : nullptr, step);
    }

    // Any shown window of the walk (a floating one), into the walk's folder.
    void picture(QWidget *window, const QString &step)
    {
        if (!window || !window->isVisible())
            return;
        window->grab().save(QDir(m_folder).filePath(step + QStringLiteral(".png")));
    }

    // Launch, the sign-in window, the member's phone and password, the main
    // window with the three connections up.
    void signIn()
    {
        root->launch();
        QZAppDelegate *delegate = root->appDelegate();
        ASSERT_NE(delegate, nullptr);
        delegate->setConfigHost(sandbox.baseUrl());
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->loginWc() && delegate->loginWc()->isVisible(); }, kWaitMs));
        QZLoginWC *login = delegate->loginWc();
        login->txtAccount()->setText(QStringLiteral("13800000001"));
        login->txtPwd()->setText(QStringLiteral("demo1234"));
        login->loginAction();
        ASSERT_TRUE(QTest::qWaitFor([&] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return root->mainWindowCtr()->window()->isVisible() && sockets->hqInited(); }, kWaitMs));
    }

    // The trade module opened from the main window and unlocked with the
    // trade password. The card's first fund query, refused while locked,
    // puts up a fresh pane: the digits go to the pane on screen when they
    // are typed. whileLocked runs once the first pane shows.
    QZTradeVC *openUnlockedTrade(const std::function<void()> &whileLocked = {})
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
        QZTradeVC *page = ctr->qzTradeVC();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        bool unlocked = false;
        for (int attempt = 0; attempt < 3 && !unlocked; ++attempt) {
            if (!QTest::qWaitFor([&] { return page->tradePwdVC() && page->tradePwdVC()->isVisible(); }, kWaitMs))
                break;
            if (attempt == 0 && whileLocked)
                whileLocked();
            QTest::keyClicks(page->tradePwdVC()->tempTextFied(), QStringLiteral("123456"));
            unlocked = QTest::qWaitFor(
                [&] { return UserModel::currentUser()->hasLoginStockAccount(); }, kWaitMs);
        }
        EXPECT_TRUE(unlocked);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->tradePwdVC(); }, kWaitMs));
        return unlocked ? page : nullptr;
    }

    // The market module's Hong Kong page on a segment of its own (0 the 热门
    // dashboard, 1 全部港股); null after a failure.
    QZHKMarket *openHongKongPage(qint64 segment = 0)
    {
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
        QZMarketVC *market = ctr->marketVc();
        EXPECT_NE(market, nullptr);
        if (!market)
            return nullptr;
        market->tabMenu()->selectTab(1);
        QZHKMarket *hk = market->hkMarket();
        EXPECT_NE(hk, nullptr);
        if (hk)
            hk->marketTabView()->selectSeg(segment);
        return hk;
    }

    // The member signed in on a held Hong Kong morning, on the Hong Kong
    // page's 热门 dashboard; null after a failure.
    QZHKMarket *signInOnHongKongDashboard()
    {
        holdHongKongMorning();
        signIn();
        return HasFatalFailure() ? nullptr : openHongKongPage();
    }

    // The ticket on the security, once its price and quotes are in; false
    // when they do not come.
    bool ticketOn(QZBuyAndSellTradeVC *ticket, const QString &code, const QString &name) const
    {
        QZBuyAndSellTradeLogic &logic = ticket->logic();
        logic.requestStockPrice(QZStockItem::itemWithCode(code, name, QStringLiteral("10000")));
        return QTest::qWaitFor(
            [&] { return logic.kLineModel().has_value() && !logic.askPrice().isEmpty(); }, kWaitMs);
    }

    qz::test::SandboxBrokerFixture sandbox;
    QZSocketManager *sockets = nullptr;
    std::unique_ptr<qz::CompositionRoot> root;
    QString m_folder;
    QTemporaryDir m_home;
};

// The first panel of the card of the given kind.
template <class Panel>
Panel *cardPanel(QZTradeCardVC *card)
{
    for (QZTradeCardPanel *panel : card->subViewArray())
        if (auto *view = panel ? qobject_cast<Panel *>(panel->panelView()) : nullptr)
            return view;
    return nullptr;
}

// A Hong Kong price in thousandths on the 0.2 step of 200 to 500 dollars,
// written as the ticket takes it.
inline QString walkPriceText(qint64 thousandths)
{
    const qint64 step = 200;
    const qint64 onGrid = (thousandths + step / 2) / step * step;
    return QString::number(onGrid / 1000) + QLatin1Char('.') + QString::number(onGrid % 1000 / 100);
}

// The ticket switched to its 条件单 row (Hong Kong 3, US 2) as the member
// does it: the risk disclosure, when it shows, read, agreed and unlocked with
// the trade password. True once the type is applied.
inline bool chooseConditionOrderType(QZBuyAndSellTradeLogic &logic, int row, int waitMs)
{
    logic.dealTypeChangeAction(row);
    if (QTest::qWaitFor(
            [&] { return logic.hasRiskDisclosureWc() && logic.riskDisclosureWc()->isVisible(); },
            3000)) {
        QZRiskDisclosureWC *disclosure = logic.riskDisclosureWc();
        QTest::mouseClick(disclosure->btnHasReaded(), Qt::LeftButton, {},
                          QPoint(8, disclosure->btnHasReaded()->height() / 2));
        QTest::mouseClick(disclosure->btnSure(), Qt::LeftButton);
        if (!disclosure->tradePwdVc())
            return false;
        QTest::keyClicks(disclosure->tradePwdVc()->tempTextFied(), QStringLiteral("123456"));
    }
    return QTest::qWaitFor([&] { return logic.entrustType() == QLatin1String("-1"); }, waitMs);
}

// A price trigger 30 % above the last price, one lot at the last price, set
// in a ticket's 条件单 form and confirmed. True once the sandbox holds one
// more of the member's condition orders.
inline bool placeFarConditionOrder(QZConditionOrderVC *form, QLineEdit *trigger,
                                   QLineEdit *priceBox, QLineEdit *quantityBox,
                                   QAbstractButton *button, qint64 last,
                                   SandboxCondOrders *conditions, const QString &member, int waitMs)
{
    trigger->setFocus();
    QTest::keyClicks(trigger, walkPriceText(last * 130 / 100));
    priceBox->setText(walkPriceText(last));
    quantityBox->setText(QStringLiteral("100"));
    const qsizetype before = conditions->orders(member).size();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitFor(
            [&] { return form->delDeteWindow() && form->delDeteWindow()->isVisible(); }, waitMs))
        return false;
    QTest::mouseClick(form->delDeteWindow()->deteBtn(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return conditions->orders(member).size() > before; }, waitMs);
}

// A walk that trades: a Hong Kong morning held, with the broker's accounts
// and matching at hand.
class TradingWalkFixture : public TraderWalkFixture
{
protected:
    void SetUp() override
    {
        TraderWalkFixture::SetUp();
        if (HasFatalFailure())
            return;
        holdHongKongMorning();
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        matching = SandboxOrderMatching::of(&sandbox.broker);
        ASSERT_NE(accounts, nullptr);
        ASSERT_NE(matching, nullptr);
    }

    // Answers the next alert (the lists' alert window or a message box) with
    // the button of that text; the alert's text is kept.
    // With tickBox, the alert's "不再提示" is ticked before the button.
    void answerNextBox(const QString &button, bool tickBox = false)
    {
        auto *timer = new QTimer(root.get());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, button, tickBox] {
            QString texts;
            QList<QAbstractButton *> buttons;
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                box && box->isVisible()) {
                texts = box->text() + QLatin1Char('|') + box->informativeText();
                buttons = box->buttons();
            } else {
                for (QWidget *w : QApplication::allWidgets()) {
                    auto *alert = qobject_cast<QZAlertWindow *>(w);
                    auto *message = alert
                                        ? alert->findChild<QLabel *>(QStringLiteral("alertMessage"))
                                        : nullptr;
                    if (!message || !alert->isVisible())
                        continue;
                    auto *informative =
                        alert->findChild<QLabel *>(QStringLiteral("alertInformative"));
                    texts = message->text() + QLatin1Char('|') +
                            (informative ? informative->text() : QString());
                    for (QPushButton *b : alert->findChildren<QPushButton *>())
                        buttons << b;
                    break;
                }
            }
            if (buttons.isEmpty())
                return;
            boxTexts << texts;
            for (QAbstractButton *b : buttons)
                if (b->text() == button) {
                    if (auto *box = tickBox ? b->window()->findChild<QCheckBox *>(
                                                  QStringLiteral("alertCheck"))
                                            : nullptr)
                        box->setChecked(true);
                    timer->stop();
                    timer->deleteLater();
                    b->click();
                    return;
                }
        });
        timer->start();
    }

    SandboxTradeAccounts *accounts = nullptr;
    SandboxOrderMatching *matching = nullptr;
    // The texts of the alerts answerNextBox answered, "message|informative".
    QStringList boxTexts;
};

} // namespace qz::test
