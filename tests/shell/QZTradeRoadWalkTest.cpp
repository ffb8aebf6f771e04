// The trade road through the main window against the sandbox broker: the
// member signs in, unlocks trading with the trade password, and on the Hong
// Kong card places an order from the ticket, watches it in today's orders
// as the matching part-fills and fills it, sees the deal, the holding and the
// funds move; cancels one order from its row, another by cancel-all and
// modifies a third; locks trading from the fund panel; and pages, filters
// and re-dates the order history. Pictures of each step go to the walk's
// folder.

#include "tests/shell/TraderWalkFixture.h"

#include "common/text/TradeDecimal.h"
#include "platform/QZNotificationCenter.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/condorders/QZDatePicker.h"
#include "trade/funds/QZAccountInfoLogic.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/page/QZTradeVC.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/positions/QZPositionsLogic.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "trade/ticket/QZRiskDisclosureWC.h"
#include "trade/ticket/QZTradeModVC.h"
#include "trade/QZTradModOrdeWindow.h"
#include "uikit/calendar/QZCalenderCell.h"
#include "uikit/calendar/QZCalenderView.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZAlertWindow.h"

#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QToolButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimeZone>
#include <QTimer>

#include <optional>

namespace {

const char *const kRoadMember = "QZ80000001";
const char *const kRoadCode = "00700.HK";

// The first panel of the card of the given kind.
template <class Panel>
Panel *roadPanel(QZTradeCardVC *card)
{
    for (QZTradeCardPanel *panel : card->subViewArray())
        if (auto *view = panel ? qobject_cast<Panel *>(panel->panelView()) : nullptr)
            return view;
    return nullptr;
}

// A Hong Kong price in thousandths on the 0.2 step of 200 to 500 dollars,
// written as the ticket takes it.
QString roadPriceText(qint64 thousandths)
{
    const qint64 step = 200;
    const qint64 onGrid = (thousandths + step / 2) / step * step;
    return QString::number(onGrid / 1000) + QLatin1Char('.') + QString::number(onGrid % 1000 / 100);
}

const OrderVo *roadOrder(const QList<OrderVo> &orders, const QString &entrustId)
{
    for (const OrderVo &order : orders)
        if (QString::fromStdString(order.entrustid()) == entrustId)
            return &order;
    return nullptr;
}

int roadRowOf(const QList<OrderVo> &orders, const QString &entrustId)
{
    for (int i = 0; i < orders.size(); ++i)
        if (QString::fromStdString(orders.at(i).entrustid()) == entrustId)
            return i;
    return -1;
}

std::string roadListed(const QList<OrderVo> &orders)
{
    std::string out;
    for (const OrderVo &order : orders)
        out += order.entrustid() + ":" + order.status() + " ";
    return out;
}

class QZTradeRoadWalkTest : public qz::test::TraderWalkFixture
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
    void answerNextBox(const QString &button)
    {
        auto *timer = new QTimer(root.get());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, button] {
            QString texts;
            QList<QAbstractButton *> buttons;
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                box && box->isVisible()) {
                texts = box->text() + QLatin1Char('|') + box->informativeText();
                buttons = box->buttons();
            } else {
                for (QWidget *w : QApplication::allWidgets()) {
                    auto *alert = qobject_cast<QZAlertWindow *>(w);
                    auto *message = alert ? alert->findChild<QLabel *>(QStringLiteral("alertMessage")) : nullptr;
                    if (!message || !alert->isVisible())
                        continue;
                    auto *informative = alert->findChild<QLabel *>(QStringLiteral("alertInformative"));
                    texts = message->text() + QLatin1Char('|') + (informative ? informative->text() : QString());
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
                    timer->stop();
                    timer->deleteLater();
                    b->click();
                    return;
                }
        });
        timer->start();
    }

    // Places an order from the ticket as the member does: price, quantity,
    // the order button and the confirmation's. The sandbox's new entrustId.
    QString placeFromTicket(QZBuyAndSellTradeVC *ticket, const QString &price, qint64 quantity)
    {
        const qsizetype before = accounts->orders(QLatin1String(kRoadMember), QStringLiteral("K")).size();
        auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
        auto *quantityBox = ticket->findChild<QLineEdit *>(QStringLiteral("numberTextBox"));
        auto *button = ticket->findChild<QAbstractButton *>(QStringLiteral("buyOrSellBtn"));
        EXPECT_TRUE(priceBox && quantityBox && button);
        if (!priceBox || !quantityBox || !button)
            return {};
        priceBox->setText(price);
        quantityBox->setText(QString::number(quantity));
        QTest::mouseClick(button, Qt::LeftButton);
        QZBuyAndSellTradeLogic &logic = ticket->logic();
        if (logic.isConfirmationOpen())
            QTest::mouseClick(logic.delDeteWindow()->deteBtn(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return accounts->orders(QLatin1String(kRoadMember), QStringLiteral("K")).size() > before && !logic.isOrderInFlight(); },
            kWaitMs))
            << "no order reached the sandbox at " << price.toStdString();
        const QList<SandboxTradeAccounts::Order> orders = accounts->orders(QLatin1String(kRoadMember), QStringLiteral("K"));
        return orders.size() > before ? orders.constLast().entrustId : QString();
    }

    // Signed in, the trade module shows its password pane; six digits unlock it.
    void signInAndUnlock(QZTradeVC **page, const QString &lockedStep)
    {
        signIn();
        if (HasFatalFailure())
            return;
        *page = openUnlockedTrade([&] { picture(lockedStep); });
        ASSERT_NE(*page, nullptr);
    }

    // One market step: quotes move, the matching fills.
    void step()
    {
        sandbox.broker.pushNow();
        QCoreApplication::processEvents();
    }

    SandboxTradeAccounts *accounts = nullptr;
    SandboxOrderMatching *matching = nullptr;
    QStringList boxTexts;
};

} // namespace

TEST_F(QZTradeRoadWalkTest, PlaceFillCancelModifyLockAndHistoryOnTheHongKongCard)
{
    const QString member = QLatin1String(kRoadMember);
    const QString code = QLatin1String(kRoadCode);
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("t01-trade-locked"));
    if (HasFatalFailure())
        return;

    QZTradeCardVC *card = page->HKTradeVC();
    ASSERT_NE(card, nullptr);
    auto *ticket = roadPanel<QZBuyAndSellTradeVC>(card);
    auto *orders = roadPanel<QZOrderListVC>(card);
    auto *positions = roadPanel<QZAccountsListView>(card);
    auto *funds = roadPanel<QZAccountInfoVC>(card);
    ASSERT_TRUE(ticket && orders && positions && funds) << "the Hong Kong card lacks a panel";
    QZOrderListLogic *orderLogic = orders->orderListView()->logic();
    // Today's orders show the order in that state.
    const auto shows = [&](const QString &entrustId, const char *status) {
        return QTest::qWaitFor(
            [&] {
                const OrderVo *o = roadOrder(orderLogic->entrustList(), entrustId);
                return o && o->status() == status;
            },
            kWaitMs);
    };
    // The card's lists and funds, which lie below the window's fold here.
    const auto panels = [&](const QString &step) {
        picture(step);
        orders->grab().save(QDir(m_folder).filePath(step + QStringLiteral("-orders.png")));
        positions->grab().save(QDir(m_folder).filePath(step + QStringLiteral("-positions.png")));
        funds->grab().save(QDir(m_folder).filePath(step + QStringLiteral("-funds.png")));
    };
    QZPositionsLogic *positionLogic = positions->logic();
    QZAccountInfoLogic *fundLogic = funds->logic();

    // Unlocked: the holdings with their live prices, the fund figures.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !positionLogic->rows().isEmpty() && positionLogic->hasQuotes(); }, kWaitMs));
    // The fund figures as the panel shows them, slot by slot.
    const auto fundTexts = [&] {
        QStringList out;
        for (const QZAccountInfoLogic::Slot &slot : fundLogic->slots())
            out << slot.title + QLatin1Char('=') + slot.value;
        return out.join(QLatin1Char(' '));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fundTexts().contains(QRegularExpression(QStringLiteral("=[-0-9]"))); }, kWaitMs))
        << fundTexts().toStdString();
    const auto heldOf = [&]() -> qint64 {
        for (const QZPositionModel &row : positionLogic->rows())
            if (row.stockCode() == code)
                return qint64(row.currentAmount.toDouble());
        return 0;
    };
    const qint64 heldBefore = heldOf();
    panels(QStringLiteral("t02-trade-unlocked"));

    // The ticket on 00700.
    QZBuyAndSellTradeLogic &ticketLogic = ticket->logic();
    ticketLogic.requestStockPrice(QZStockItem::itemWithCode(code, QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticketLogic.kLineModel().has_value() && !ticketLogic.askPrice().isEmpty(); }, kWaitMs));

    // Enough cash for the walk, and an order bigger than the best ask's
    // quantity so that one step fills only part of it.
    accounts->setCash(member, QStringLiteral("K"), qint64(50'000'000) * 1000);
    fundLogic->refreshData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fundTexts().contains(QStringLiteral("50,000,000")); }, kWaitMs))
        << fundTexts().toStdString();
    const QString fundsBefore = fundTexts();
    const std::optional<SandboxMarket::OrderBook> book = sandbox.broker.market().orderBook(code, 1);
    ASSERT_TRUE(book && !book->asks.isEmpty());
    const qint64 ask = book->asks.first().price;
    ASSERT_GT(ask, 200'000);
    ASSERT_LT(ask, 450'000);
    const qint64 lots = std::max<qint64>(book->asks.first().quantity / 100, 1);
    const qint64 bigQuantity = (lots * 3 + 1) * 100;

    // 1. A buy well above the ask, not matched yet: pending in today's orders.
    matching->setMatchingEnabled(false);
    const QString buyId = placeFromTicket(ticket, roadPriceText(ask * 105 / 100), bigQuantity);
    ASSERT_FALSE(buyId.isEmpty());
    step(); // its acceptance push
    ASSERT_TRUE(shows(buyId, "2"))
        << "the new order " << buyId.toStdString() << " is not in today's orders: " << roadListed(orderLogic->reqListArray());
    panels(QStringLiteral("t03-order-pending"));

    // 2. The matching fills part of it, then the rest; the deals appear.
    matching->setMatchingEnabled(true);
    step();
    ASSERT_TRUE(shows(buyId, "7"))
        << "no part fill";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !orderLogic->deliverList().isEmpty(); }, kWaitMs));
    panels(QStringLiteral("t04-order-part-filled"));
    for (int i = 0; i < 10 && accounts->order(buyId) && accounts->order(buyId)->isOpen(); ++i)
        step();
    ASSERT_TRUE(shows(buyId, "8"))
        << "not filled";
    // The holding and the funds follow the fill (ClinchaDealNotification
    // refreshes the card's lists and the fund panel).
    EXPECT_TRUE(QTest::qWaitFor([&] { return heldOf() == heldBefore + bigQuantity; }, kWaitMs))
        << "held " << heldOf() << ", " << heldBefore << " before";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fundTexts() != fundsBefore; }, kWaitMs))
        << "the funds still read " << fundsBefore.toStdString();
    panels(QStringLiteral("t05-order-filled"));

    // A deal notice asks the card's lists and funds again at once, whatever
    // the refresh tick.
    {
        const auto asked = [&](RequestMsgType type) {
            return sandbox.broker.requests(SandboxChannel::Platform, type).size();
        };
        const qsizetype orders27 = asked(StockQueryRealEntrustListRequestMsgType);
        const qsizetype deals26 = asked(StockQueryRealDeliverListRequestMsgType);
        const qsizetype holdings24 = asked(StockQueryHoldsListRequestMsgType);
        const qsizetype funds = asked(StockQueryHoldsFundInfoRequestMsgType) + asked(StockQueryMarginFundRequestMsgType);
        QZNotificationCenter::defaultCenter()->post(QStringLiteral("ClinchaDealNotification"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return asked(StockQueryRealEntrustListRequestMsgType) > orders27 &&
                       asked(StockQueryRealDeliverListRequestMsgType) > deals26 &&
                       asked(StockQueryHoldsListRequestMsgType) > holdings24 &&
                       asked(StockQueryHoldsFundInfoRequestMsgType) + asked(StockQueryMarginFundRequestMsgType) > funds;
            },
            2000))
            << "27 " << asked(StockQueryRealEntrustListRequestMsgType) - orders27 << ", 26 "
            << asked(StockQueryRealDeliverListRequestMsgType) - deals26 << ", 24 "
            << asked(StockQueryHoldsListRequestMsgType) - holdings24;
    }

    // The re-priced holdings' change in market value reaches the fund
    // summary on the card ("IncrementalChangesKey").
    {
        std::optional<double> change;
        double fundIncrement = 0;
        QObject scope;
        QObject::connect(positionLogic, &QZPositionsLogic::incrementalChanges, &scope, [&](double c) {
            if (c != 0 && !change) {
                change = c;
                fundIncrement = fundLogic->increment();
            }
        });
        for (int i = 0; i < 20 && !change; ++i) {
            step();
            positions->refreshAccountsListHqDate();
            QTest::qWaitFor([&] { return change.has_value(); }, 500);
        }
        ASSERT_TRUE(change.has_value()) << "the prices never moved the holdings";
        EXPECT_NE(fundIncrement, 0.0) << "the fund summary took no increment of " << *change;
    }

    // 3. Two orders far below the market: one cancelled from its row, the
    // other by cancel-all; a third modified.
    matching->setMatchingEnabled(false);
    const QString lowPrice = roadPriceText(ask * 80 / 100);
    const QString cancelId = placeFromTicket(ticket, lowPrice, 100);
    const QString allId = placeFromTicket(ticket, lowPrice, 200);
    const QString modifyId = placeFromTicket(ticket, lowPrice, 300);
    ASSERT_FALSE(cancelId.isEmpty() || allId.isEmpty() || modifyId.isEmpty());
    step();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return roadOrder(orderLogic->entrustList(), cancelId) && roadOrder(orderLogic->entrustList(), allId) &&
                   roadOrder(orderLogic->entrustList(), modifyId);
        },
        kWaitMs));

    // Modify the third: a higher price through the modification window.
    {
        const int row = roadRowOf(orderLogic->entrustList(), modifyId);
        ASSERT_GE(row, 0);
        orders->orderListView()->changeSingleAction(row);
        QZTradeModVC *pane = orders->orderListView()->tradeModVc();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pane->isVisible() && !pane->priceTxt()->text().isEmpty(); }, kWaitMs));
        pane->priceTxt()->selectAll();
        const QString newPrice = roadPriceText(ask * 85 / 100);
        QTest::keyClicks(pane->priceTxt(), newPrice);
        QTest::mouseClick(pane->modBtn(), Qt::LeftButton);
        const qint64 newThousandths = *SandboxTradeAccounts::parsePrice(newPrice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts->order(modifyId) && accounts->order(modifyId)->price == newThousandths; }, kWaitMs))
            << "the sandbox's order kept its price";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const OrderVo *o = roadOrder(orderLogic->entrustList(), modifyId);
                return o && qz::TradeDecimal::parse(QString::fromStdString(o->entrustprice())) ==
                                qz::TradeDecimal::parse(newPrice);
            },
            kWaitMs))
            << "today's orders still show the old price";
        panels(QStringLiteral("t06-order-modified"));
    }

    // Cancel one from its row, confirming the alert.
    {
        const int row = roadRowOf(orderLogic->entrustList(), cancelId);
        ASSERT_GE(row, 0);
        answerNextBox(QStringLiteral("确认"));
        orders->orderListView()->chilckAction(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts->order(cancelId) && !accounts->order(cancelId)->isOpen(); }, kWaitMs))
            << "the chosen order is still open";
        EXPECT_TRUE(accounts->order(allId)->isOpen()) << "the cancel hit another order";
        step();
        EXPECT_TRUE(shows(cancelId, "6"));
        panels(QStringLiteral("t07-order-cancelled"));
    }

    // Cancel-all takes the two still open.
    {
        answerNextBox(QStringLiteral("确认"));
        orders->orderListView()->allCancellBtnAnmation();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !accounts->order(allId)->isOpen() && !accounts->order(modifyId)->isOpen();
            },
            kWaitMs))
            << "cancel-all left an order open";
        step();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QString &id : {allId, modifyId}) {
                    const OrderVo *o = roadOrder(orderLogic->entrustList(), id);
                    if (!o || o->status() != "6")
                        return false;
                }
                return true;
            },
            kWaitMs));
        panels(QStringLiteral("t08-cancel-all"));
    }

    // 4. The history tab: its first pages, a filter and another range.
    {
        orders->setSelectedTab(2);
        QZHistoryOrderListVC *history = orders->historyOrderList();
        ASSERT_NE(history, nullptr);
        QZHistoryOrderLogic *historyLogic = history->logic();
        // The default range, thirty days back, holds less than a page.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !historyLogic->entrustArray().isEmpty(); }, kWaitMs));
        EXPECT_LT(historyLogic->entrustArray().size(), QZHistoryOrderLogic::kQueryCount);
        panels(QStringLiteral("t09-history"));
        // A year further back from the start calendar: the 1st of its month.
        const QString defaultStart = historyLogic->prevTime();
        history->showPrevCalendar();
        QZCalenderView *startCalendar = history->calendarView(1);
        ASSERT_NE(startCalendar, nullptr);
        startCalendar->stepYear(-1);
        QZCalenderCell *first = nullptr;
        for (int r = 0; r < 6 && !first; ++r)
            for (int c = 0; c < 7 && !first; ++c)
                if (QZCalenderCell *cell = startCalendar->cellAt(r, c); cell && cell->text() == QLatin1String("1"))
                    first = cell;
        ASSERT_NE(first, nullptr);
        startCalendar->cellClicked(first);
        EXPECT_NE(historyLogic->prevTime(), defaultStart);
        ASSERT_TRUE(QTest::qWaitFor([&] { return historyLogic->entrustArray().size() >= QZHistoryOrderLogic::kQueryCount; }, kWaitMs))
            << historyLogic->entrustArray().size() << " history orders from " << historyLogic->prevTime().toStdString();
        const qsizetype firstPage = historyLogic->entrustArray().size();
        // Scrolled to the bottom: the next page joins the first.
        QZTableGrid *grid = history->orderTableGrid();
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        history->gridTableScrollViewScrollDidEnd(grid, grid);
        EXPECT_TRUE(QTest::qWaitFor([&] { return historyLogic->entrustArray().size() > firstPage; }, kWaitMs))
            << "no second page";
        // The filter keeps the rows of one security.
        QTest::keyClicks(history->searchLabel(), QStringLiteral("00700"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return historyLogic->filterText() == QStringLiteral("00700"); }, kWaitMs));
        const QList<OrderVo> shown = historyLogic->entrustList();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_LT(shown.size(), historyLogic->entrustArray().size());
        for (const OrderVo &row : shown)
            EXPECT_TRUE(QString::fromStdString(row.stockcode()).startsWith(QLatin1String("00700"))) << row.stockcode();
        panels(QStringLiteral("t10-history-filtered"));
        history->searchLabel()->clear();
        // "本月" from the end calendar: the range starts on the 1st.
        const QString startBefore = historyLogic->prevTime();
        history->showNextCalendar();
        ASSERT_NE(history->calendarView(2), nullptr);
        history->calendarView(2)->queryThisMonth();
        EXPECT_NE(historyLogic->prevTime(), startBefore);
        EXPECT_TRUE(historyLogic->prevTime().endsWith(QLatin1String("01"))) << historyLogic->prevTime().toStdString();
        panels(QStringLiteral("t11-history-this-month"));
        orders->setSelectedTab(0);
    }

    // 5. The fund panel's lock: figures masked, positions and orders emptied.
    QTest::mouseClick(funds->lockButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !UserModel::currentUser()->hasLoginStockAccount(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return positionLogic->rows().isEmpty() && orderLogic->entrustList().isEmpty() && orderLogic->deliverList().isEmpty(); }, kWaitMs));
    for (const QZAccountInfoLogic::Slot &slot : fundLogic->slots())
        if (!slot.hidden && !slot.title.isEmpty())
            EXPECT_EQ(slot.value, QZAccountInfoLogic::kMask) << slot.title.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->tradePwdVC() && page->tradePwdVC()->isVisible(); }, kWaitMs));
    panels(QStringLiteral("t12-locked-again"));
}

// Condition orders through the main window: the ticket's 条件单 type behind
// its disclosure, a price trigger and a time trigger set in the form and
// confirmed, both in the orders panel's "条件单" tab; one paused, restarted
// and deleted from its row.
TEST_F(QZTradeRoadWalkTest, ConditionOrdersFromTheTicketPausedRestartedAndDeleted)
{
    const QString member = QLatin1String(kRoadMember);
    const QString code = QLatin1String(kRoadCode);
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("c01-trade-locked"));
    if (HasFatalFailure())
        return;
    SandboxCondOrders *conditions = SandboxCondOrders::of(&sandbox.broker);
    ASSERT_NE(conditions, nullptr);
    QZTradeCardVC *card = page->HKTradeVC();
    ASSERT_NE(card, nullptr);
    auto *ticket = roadPanel<QZBuyAndSellTradeVC>(card);
    auto *orders = roadPanel<QZOrderListVC>(card);
    ASSERT_TRUE(ticket && orders);
    QZBuyAndSellTradeLogic &ticketLogic = ticket->logic();
    ticketLogic.requestStockPrice(QZStockItem::itemWithCode(code, QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticketLogic.kLineModel().has_value() && !ticketLogic.askPrice().isEmpty(); }, kWaitMs));
    accounts->setCash(member, QStringLiteral("K"), qint64(50'000'000) * 1000);

    // 条件单 from the type menu; the disclosure is signed with the trade password.
    ticketLogic.dealTypeChangeAction(3);
    if (QTest::qWaitFor([&] { return ticketLogic.hasRiskDisclosureWc() && ticketLogic.riskDisclosureWc()->isVisible(); }, 3000)) {
        QZRiskDisclosureWC *disclosure = ticketLogic.riskDisclosureWc();
        QTest::mouseClick(disclosure->btnHasReaded(), Qt::LeftButton, {}, QPoint(8, disclosure->btnHasReaded()->height() / 2));
        QTest::mouseClick(disclosure->btnSure(), Qt::LeftButton);
        ASSERT_NE(disclosure->tradePwdVc(), nullptr);
        QTest::keyClicks(disclosure->tradePwdVc()->tempTextFied(), QStringLiteral("123456"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticketLogic.entrustType() == QLatin1String("-1"); }, kWaitMs));
    QZConditionOrderVC *form = ticketLogic.condiOrderVC();
    ASSERT_NE(ticket->conditionFormView(), nullptr) << "the ticket shows no condition form";
    QWidget *formView = ticket->conditionFormView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->logic().calendar().isEmpty(); }, kWaitMs)) << "no trade dates";
    picture(QStringLiteral("c02-condition-form"));

    const qint64 last = sandbox.broker.market().quote(code)->last;
    // Sets the order from the ticket and confirms it; the sandbox's new order.
    const auto place = [&](const QString &price) -> std::optional<CondOrder> {
        const qsizetype before = conditions->orders(member).size();
        auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
        auto *quantityBox = ticket->findChild<QLineEdit *>(QStringLiteral("numberTextBox"));
        auto *button = ticket->findChild<QAbstractButton *>(QStringLiteral("buyOrSellBtn"));
        EXPECT_TRUE(priceBox && quantityBox && button);
        if (!priceBox || !quantityBox || !button)
            return std::nullopt;
        priceBox->setText(price);
        quantityBox->setText(QStringLiteral("100"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->delDeteWindow() && form->delDeteWindow()->isVisible(); }, kWaitMs))
            << "no confirmation";
        if (!form->delDeteWindow())
            return std::nullopt;
        form->delDeteWindow()->grab().save(QDir(m_folder).filePath(QStringLiteral("c03-condition-confirmation.png")));
        QTest::mouseClick(form->delDeteWindow()->deteBtn(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return conditions->orders(member).size() > before; }, kWaitMs))
            return std::nullopt;
        return conditions->orders(member).constFirst();
    };

    // 1. A price trigger far above the last price.
    auto *priceTxt = formView->findChild<QLineEdit *>(QStringLiteral("priceTxt"));
    ASSERT_NE(priceTxt, nullptr);
    const QString trigger = roadPriceText(last * 130 / 100);
    priceTxt->setFocus();
    QTest::keyClicks(priceTxt, trigger);
    const std::optional<CondOrder> priced = place(roadPriceText(last));
    ASSERT_TRUE(priced.has_value()) << "the price trigger reached no server";
    EXPECT_EQ(priced->cond1type(), "1");
    EXPECT_EQ(priced->status(), 1);
    EXPECT_DOUBLE_EQ(QString::fromStdString(priced->cond1value()).toDouble(), trigger.toDouble());

    // 2. A time trigger at 10:30:00 on the next trade date.
    formView->findChild<QPushButton *>(QStringLiteral("timeBtn"))->click();
    form->logic().chooseTriggerDate(1);
    ASSERT_NE(form->datePicker(), nullptr);
    form->datePicker()->setTimeStr(QStringLiteral("10:30:00"));
    const QString dateLabel = form->logic().triggerLabel();
    picture(QStringLiteral("c04-condition-time-trigger"));
    const std::optional<CondOrder> timed = place(roadPriceText(last));
    ASSERT_TRUE(timed.has_value()) << "the time trigger reached no server";
    EXPECT_EQ(timed->cond1type(), "5");
    {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(QString::fromStdString(timed->cond1value()).toLongLong(),
                                                            QTimeZone("Asia/Hong_Kong"));
        EXPECT_EQ(at.time(), QTime(10, 30)) << "sent " << timed->cond1value();
        EXPECT_TRUE(dateLabel.contains(at.date().toString(QStringLiteral("MM/dd")))) << dateLabel.toStdString();
    }

    // 3. The orders panel's tab lists both, waiting.
    orders->setSelectedTab(1);
    QZCondiOrderListVC *list = orders->condiOrderList();
    ASSERT_NE(list, nullptr);
    const auto rowOf = [&](const std::string &id) {
        const QList<CondOrder> &rows = list->logic().dataArray();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).id() == id)
                return i;
        return -1;
    };
    const auto shows = [&](const std::string &id, int status) {
        return QTest::qWaitFor(
            [&] {
                const int row = rowOf(id);
                return row >= 0 && list->logic().dataArray().at(row).status() == status;
            },
            kWaitMs);
    };
    list->refreshCondiOrder();
    ASSERT_TRUE(shows(priced->id(), 1) && shows(timed->id(), 1)) << "the list lacks the new orders";
    orders->grab().save(QDir(m_folder).filePath(QStringLiteral("c05-condition-list.png")));

    // 4. Paused from its row (confirmed), restarted, deleted.
    answerNextBox(QStringLiteral("确认"));
    list->pauseOrderAction(rowOf(priced->id()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return conditions->order(QString::fromStdString(priced->id()))->status() == 3; }, kWaitMs))
        << "not paused";
    EXPECT_TRUE(shows(priced->id(), 3)) << "the list asks again after the pause";
    orders->grab().save(QDir(m_folder).filePath(QStringLiteral("c06-condition-paused.png")));
    answerNextBox(QStringLiteral("确认"));
    list->pauseOrderAction(rowOf(priced->id()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return conditions->order(QString::fromStdString(priced->id()))->status() == 1; }, kWaitMs))
        << "not restarted";
    EXPECT_TRUE(shows(priced->id(), 1));
    answerNextBox(QStringLiteral("确认"));
    list->delOrderAction(rowOf(priced->id()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !conditions->order(QString::fromStdString(priced->id())); }, kWaitMs))
        << "not deleted";
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(priced->id()) < 0; }, kWaitMs)) << "the list still shows it";
    EXPECT_GE(rowOf(timed->id()), 0) << "the delete took the other order";
    orders->grab().save(QDir(m_folder).filePath(QStringLiteral("c07-condition-deleted.png")));
    orders->setSelectedTab(0);
}
