// The trade road through the main window against the sandbox broker: the
// member signs in, unlocks trading with the trade password, and on the Hong
// Kong card places an order from the ticket, watches it in today's orders
// as the matching part-fills and fills it, sees the deal, the holding and the
// funds move; cancels one order from its row, another by cancel-all and
// modifies a third; locks trading from the fund panel; and pages, filters
// and re-dates the order history. Pictures of each step go to the walk's
// folder.

#include "tests/shell/TraderWalkFixture.h"

#include "charts/data/KLineValueText.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartTipsView.h"
#include "common/text/TradeDecimal.h"
#include "platform/QZNotificationCenter.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberPrefs.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxQuote.h"
#include "sandbox/SandboxSmsCodes.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeFees.h"
#include "sandbox/SandboxTradeLogin.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/cards/QZDragView.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/condorders/QZCondOrderCalendar.h"
#include "trade/condorders/QZCondOrderFormLogic.h"
#include "trade/condorders/QZCondOrderListLogic.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/condorders/QZDatePicker.h"
#include "trade/funds/QZAccountInfoLogic.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/orders/QZTradeListGridView.h"
#include "trade/page/QZTradeVC.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/positions/QZPositionsLogic.h"
#include "trade/signin/QZDealSetter.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "trade/ticket/QZRiskDisclosureWC.h"
#include "trade/ticket/QZTradeModLogic.h"
#include "trade/ticket/QZTradeModVC.h"
#include "uikit/QZPopUpButton.h"
#include "uikit/calendar/QZCalenderCell.h"
#include "uikit/calendar/QZCalenderView.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZAlertWindow.h"

#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>

#include "common/QZPreferenceManager.h"
#include "platform/QZUserNotificationCenter.h"
#include "session/member/QZOptionalStocksManager.h"
#include "uikit/popups/QZPopWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const char *const kRoadMember = "QZ80000001";
const char *const kRoadCode = "00700.HK";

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

// A figure as the panels write it ("1,234.50", "-3.2"), in thousandths.
std::optional<qint64> roadMoney(QString text)
{
    text.remove(QLatin1Char(','));
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d{1,3}))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 value = m.captured(2).toLongLong() * 1000 +
                         QString(m.captured(3) + QStringLiteral("000")).left(3).toLongLong();
    return m.captured(1).isEmpty() ? value : -value;
}

// The fund summary's figure under one of the titles.
std::optional<qint64> roadFund(const QZAccountInfoLogic *logic, const QStringList &titles)
{
    for (const QZAccountInfoLogic::Slot &slot : logic->slots())
        if (!slot.hidden && titles.contains(slot.title))
            return roadMoney(slot.value);
    return std::nullopt;
}

// The holding of a code as the positions list shows it: shares, and its
// exact cost in thousandths (the answer's market value less its P&L).
struct RoadHolding
{
    qint64 held = 0;
    qint64 cost = 0;
};

RoadHolding roadHoldingOf(const QZPositionsLogic *logic, const QString &code)
{
    for (const QZPositionModel &row : logic->rows())
        if (row.stockCode() == code)
            return {qint64(row.currentAmount.toDouble()),
                    qint64(std::llround(row.costBalance.toDouble() * 1000))};
    return {};
}

// An order's fills in today's deals: shares, consideration, fees (thousandths).
struct RoadFills
{
    qint64 quantity = 0;
    qint64 amount = 0;
    qint64 fees = 0;
    qint64 price = 0;   // of the last fill
    bool priced = true; // every fill's consideration is its price times its shares
};

RoadFills roadFillsOf(const QList<OrderVo> &deals, const QString &entrustId)
{
    RoadFills f;
    for (const OrderVo &deal : deals) {
        if (QString::fromStdString(deal.entrustid()) != entrustId)
            continue;
        const qint64 shares =
            QString::fromStdString(deal.businessamount()).remove(QLatin1Char(',')).toLongLong();
        const qint64 price = roadMoney(QString::fromStdString(deal.businessprice())).value_or(-1);
        const qint64 amount =
            roadMoney(QString::fromStdString(deal.businessbalance())).value_or(-1);
        f.quantity += shares;
        f.amount += amount;
        f.fees += roadMoney(QString::fromStdString(deal.farevo().faret())).value_or(-1);
        f.price = price;
        f.priced = f.priced && price * shares == amount;
    }
    return f;
}

// The most whole lots the cash pays for at a price, the fees counted.
qint64 roadAffordable(const SandboxTradeFees::Rates &rates, qint64 cash, qint64 price, qint64 lot)
{
    qint64 shares = cash / price / lot * lot;
    while (shares > 0 && shares * price + SandboxTradeFees::of(rates, QStringLiteral("K"), true,
                                                               shares * price, shares)
                                              .total() >
                             cash)
        shares -= lot;
    return shares;
}

// The Hong Kong card of the trading page with the panels the road uses;
// card is null when one of them lacks.
struct RoadCard
{
    QZTradeCardVC *card = nullptr;
    QZBuyAndSellTradeVC *ticket = nullptr;
    QZOrderListVC *orders = nullptr;
    QZAccountsListView *positions = nullptr;
    QZAccountInfoVC *funds = nullptr;
};

RoadCard roadCardOf(QZTradeVC *page)
{
    QZTradeCardVC *card = page ? page->HKTradeVC() : nullptr;
    if (!card)
        return {};
    RoadCard road{card, qz::test::cardPanel<QZBuyAndSellTradeVC>(card), qz::test::cardPanel<QZOrderListVC>(card),
                  qz::test::cardPanel<QZAccountsListView>(card), qz::test::cardPanel<QZAccountInfoVC>(card)};
    if (!road.ticket || !road.orders || !road.positions || !road.funds)
        road.card = nullptr;
    return road;
}

// What a quit writes for the member (the watchlist's files, the layout, the
// last view), put back as it was when the walk ends, so the walks after it
// start from the same member.
class RoadKeptState
{
public:
    RoadKeptState()
    {
        for (const QString &path : {QZOptionalStocksManager::optionalArchivePath(),
                                    QZOptionalStocksManager::systemGroupArchivePath()}) {
            QFile file(path);
            m_files.append({path, file.open(QIODevice::ReadOnly) ? std::optional(file.readAll())
                                                                 : std::nullopt});
        }
        for (const QString &key : m_keys)
            m_values.append(QZPreferenceManager::getPreferenceValueByKey(key));
    }
    ~RoadKeptState()
    {
        for (const auto &[path, content] : m_files) {
            if (!content) {
                QFile::remove(path);
                continue;
            }
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(*content);
        }
        for (int i = 0; i < m_keys.size(); ++i)
            QZPreferenceManager::setPreferenceValue(m_values.at(i), m_keys.at(i));
    }

private:
    const QStringList m_keys{QStringLiteral("dealControlVC"),
                             QStringLiteral("QZCurrentViewBeforeQuit")};
    QList<std::pair<QString, std::optional<QByteArray>>> m_files;
    QVariantList m_values;
};

class QZTradeRoadWalkTest : public qz::test::TradingWalkFixture
{
protected:
    // The sandbox's clock run from the moment, signed in and unlocked on the US
    // card with AAPL in its ticket; null with the failure.
    QZTradeCardVC *usCardOnApple(const QDateTime &from, const QString &shot)
    {
        SandboxMarketClock::of(&sandbox.broker)->runFrom(from.toMSecsSinceEpoch());
        sandbox.broker.setPushInterval(0);
        QZTradeVC *page = nullptr;
        signInAndUnlock(&page, shot);
        if (HasFatalFailure())
            return nullptr;
        page->tradeTabViewDidSelectIndex(1);
        QZTradeCardVC *card = page->USATradeVC();
        auto *ticket = card ? qz::test::cardPanel<QZBuyAndSellTradeVC>(card) : nullptr;
        EXPECT_NE(ticket, nullptr) << "no US card with its ticket";
        if (!ticket)
            return nullptr;
        ticket->logic().requestStockPrice(QZStockItem::itemWithCode(
            QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
        return card;
    }
    // After a market step, the card's shown intraday chart of the code; null
    // when none.
    const KLineChartEntity *usCardChartOf(QZTradeCardVC *card, const QString &code)
    {
        sandbox.broker.pushNow();
        for (QZTimeChart *c : card->findChildren<QZTimeChart *>()) {
            const KLineChartEntity *e = c->timeChartEntity();
            if (c->isVisible() && e && e->stockcode() == code)
                return e;
        }
        return nullptr;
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

    // Whether every holding shows the sandbox's last price.
    bool holdingsAtMarket(const QZPositionsLogic *logic) const
    {
        for (const QZPositionModel &row : logic->rows()) {
            const std::optional<SandboxQuote> quote =
                sandbox.broker.market().quote(row.stockCode());
            if (quote && roadMoney(row.lastPrice) != quote->last)
                return false;
        }
        return true;
    }

    // Market steps until a holding's price is away from the one the
    // positions show; false when none moved within the bound.
    bool stepUntilAHoldingMoves(const QZPositionsLogic *logic)
    {
        for (int i = 0; i < 2000; ++i) {
            if (!holdingsAtMarket(logic))
                return true;
            sandbox.broker.pushNow();
        }
        return false;
    }

    // The ticket on 00700.HK, with cash for the walk, switched to 条件单
    // from its type menu; the disclosure is signed with the trade password.
    void chooseConditionType(QZBuyAndSellTradeVC *ticket)
    {
        QZBuyAndSellTradeLogic &ticketLogic = ticket->logic();
        ASSERT_TRUE(ticketOn(ticket, QLatin1String(kRoadCode), QStringLiteral("腾讯控股")));
        accounts->setCash(QLatin1String(kRoadMember), QStringLiteral("K"),
                          qint64(50'000'000) * 1000);
        ASSERT_TRUE(qz::test::chooseConditionOrderType(ticketLogic, 3, kWaitMs));
        // Widened for the form, the ticket lies above every panel it covers.
        QWidget *frame = ticket;
        while (frame && !qobject_cast<QZDragView *>(frame))
            frame = frame->parentWidget();
        ASSERT_NE(frame, nullptr);
        const QObjectList stacking = frame->parentWidget()->children();
        for (QZDragView *other : frame->parentWidget()->findChildren<QZDragView *>(
                 QString(), Qt::FindDirectChildrenOnly))
            if (other != frame && other->isVisible() &&
                other->geometry().intersects(frame->geometry())) {
                EXPECT_GT(stacking.indexOf(frame), stacking.indexOf(other));
            }
    }

    // The signed-in member's Hong Kong ticket on 00700.HK switched to 条件单,
    // with its card and the fields a condition order is entered in; empty on
    // a failure. The locked page is pictured as lockedStep.
    struct ConditionTicket
    {
        QZTradeCardVC *card = nullptr;
        QZBuyAndSellTradeVC *ticket = nullptr;
        QZConditionOrderVC *form = nullptr;
        QLineEdit *trigger = nullptr;
        QLineEdit *priceBox = nullptr;
        QLineEdit *quantityBox = nullptr;
        QAbstractButton *button = nullptr;
    };
    ConditionTicket
    openConditionTicket(const QString &lockedStep = QStringLiteral("w01-trade-locked"))
    {
        QZTradeVC *page = nullptr;
        signInAndUnlock(&page, lockedStep);
        if (HasFatalFailure())
            return {};
        QZTradeCardVC *card = page->HKTradeVC();
        auto *ticket = card ? qz::test::cardPanel<QZBuyAndSellTradeVC>(card) : nullptr;
        EXPECT_NE(ticket, nullptr);
        if (!ticket)
            return {};
        chooseConditionType(ticket);
        if (HasFatalFailure())
            return {};
        QWidget *formView = ticket->conditionFormView();
        EXPECT_NE(formView, nullptr);
        if (!formView)
            return {};
        ConditionTicket t{card,
                          ticket,
                          ticket->logic().condiOrderVC(),
                          formView->findChild<QLineEdit *>(QStringLiteral("priceTxt")),
                          ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox")),
                          ticket->findChild<QLineEdit *>(QStringLiteral("numberTextBox")),
                          ticket->findChild<QAbstractButton *>(QStringLiteral("buyOrSellBtn"))};
        const bool whole = t.form && t.trigger && t.priceBox && t.quantityBox && t.button;
        EXPECT_TRUE(whole);
        return whole ? t : ConditionTicket{};
    }

    // A refresh pass of the card as the main window's tick runs it, with
    // every panel asking again.
    static void cardPass(QZTradeCardVC *card)
    {
        card->logic().setRefRate(0);
        card->refreshTradeData(std::nullopt);
    }

    // Waits until holds, with a refresh pass of the card now and then.
    bool shownAfterPasses(QZTradeCardVC *card, const std::function<bool()> &holds)
    {
        for (int i = 0; i < 10; ++i) {
            cardPass(card);
            if (QTest::qWaitFor(holds, 2000))
                return true;
        }
        return false;
    }

    // The member quits and starts the program again: what the program saves
    // at its quit is saved, the connections go, a new program signs in.
    void restartProgram() { quitAndStartProgram(); }
};

TEST_F(QZTradeRoadWalkTest, PlaceFillCancelModifyLockAndHistoryOnTheHongKongCard)
{
    const QString member = QLatin1String(kRoadMember);
    const QString code = QLatin1String(kRoadCode);
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("t01-trade-locked"));
    if (HasFatalFailure())
        return;

    const RoadCard road = roadCardOf(page);
    ASSERT_TRUE(road.card) << "the Hong Kong card lacks a panel";
    auto [card, ticket, orders, positions, funds] = road;
    // The canvas's image behind the panels, made after the canvas showed,
    // once stayed hidden until a skin change built the card again.
    EXPECT_TRUE(card->backgroundImage() && card->backgroundImage()->isVisible());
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
    // The ticket's own cash, which the confirmation's margin tip and its
    // order check read, follows the unlock and every fill.
    const auto ticketCash = [&] {
        const QString ticketReads = ticket->logic().enableBalance();
        const QString free = SandboxTradeAccounts::amountText(
            SandboxTradeAccounts::freeCash(*accounts->account(member, QStringLiteral("K"))));
        return ticketReads == free ? QString() : ticketReads + QStringLiteral(" for ") + free;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticketCash().isEmpty(); }, kWaitMs))
        << "after the unlock the ticket read " << ticketCash().toStdString();

    // The ticket on 00700.
    ASSERT_TRUE(ticketOn(ticket, code, QStringLiteral("腾讯控股")));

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
    const QString buyId = placeFromTicket(ticket, qz::test::walkPriceText(ask * 105 / 100), bigQuantity);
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticketCash().isEmpty(); }, kWaitMs))
        << "after the fill the ticket read " << ticketCash().toStdString();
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
        // A holding's price moves only once its carry crosses a tick, many
        // steps apart. A list answer of the card's refresh tick that reads
        // the moved price first re-bases the rows, and the quotes then move
        // nothing: the market moves a holding again and the quotes are asked
        // again.
        for (int attempt = 0; attempt < 5 && !change; ++attempt) {
            ASSERT_TRUE(stepUntilAHoldingMoves(positionLogic))
                << "the market never moved a holding";
            positions->refreshAccountsListHqDate();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return change.has_value() || holdingsAtMarket(positionLogic); }, kWaitMs))
                << "the holdings never took the moved prices";
        }
        ASSERT_TRUE(change.has_value()) << "the prices never moved the holdings";
        EXPECT_NE(fundIncrement, 0.0) << "the fund summary took no increment of " << *change;
    }

    // 3. Two orders far below the market: one cancelled from its row, the
    // other by cancel-all; a third modified.
    matching->setMatchingEnabled(false);
    const QString lowPrice = qz::test::walkPriceText(ask * 80 / 100);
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
        const QString newPrice = qz::test::walkPriceText(ask * 85 / 100);
        QTest::keyClicks(pane->priceTxt(), newPrice);
        // The change is pushed as every order change is: the card asks its
        // funds again at once, where the modification's own answer left the
        // frozen cash at the old price until the card's refresh tick.
        QObject scope;
        int orderChanges = 0;
        QZNotificationCenter::defaultCenter()->addObserver(
            &scope, QStringLiteral("ClinchaDealNotification"), QVariant(),
            [&](const QZNotification &) { ++orderChanges; });
        QTest::mouseClick(pane->modBtn(), Qt::LeftButton);
        const qint64 newThousandths = *SandboxTradeAccounts::parsePrice(newPrice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts->order(modifyId) && accounts->order(modifyId)->price == newThousandths; }, kWaitMs))
            << "the sandbox's order kept its price";
        step();
        EXPECT_TRUE(QTest::qWaitFor([&] { return orderChanges > 0; }, kWaitMs))
            << "no order push for the change";
        QZNotificationCenter::defaultCenter()->removeObserver(&scope);
        const QString frozen =
            qz::TradeDecimal::fromUnits(
                accounts->account(member, QStringLiteral("K"))->reservedCash * 10)
                .toString(2, true);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return fundTexts().contains(QStringLiteral("冻结资金=") + frozen); }, kWaitMs))
            << fundTexts().toStdString() << " against " << frozen.toStdString();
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

    // Cancel-all takes the two still open. Its "不再提示" turns that
    // confirmation off, and the settings' trading tab, open beside the page,
    // shows it off.
    {
        const QPointer<QZDealSetter> dealTab =
            openSettingsPage<QZDealSetter>(QStringLiteral("QZDealSetter"));
        ASSERT_FALSE(dealTab.isNull());
        const QPointer<QWidget> settings = dealTab->window();
        ASSERT_TRUE(dealTab->allCancelDealBtn()->isChecked());
        answerNextBox(QStringLiteral("确认"), true);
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
        EXPECT_TRUE(
            QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("AllCancellationsToRemind"))
                .toBool());
        ASSERT_FALSE(dealTab.isNull());
        EXPECT_FALSE(dealTab->allCancelDealBtn()->isChecked())
            << "the open settings still show the confirmation on";
        settings->close();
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
        if (!slot.hidden && !slot.title.isEmpty()) {
            EXPECT_EQ(slot.value, QZAccountInfoLogic::kMask) << slot.title.toStdString();
        }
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
    SandboxCondOrders *conditions = SandboxCondOrders::of(&sandbox.broker);
    ASSERT_NE(conditions, nullptr);
    const auto [card, ticket, form, priceTxt, priceBox, quantityBox, button] =
        openConditionTicket(QStringLiteral("c01-trade-locked"));
    if (!ticket)
        return;
    auto *orders = qz::test::cardPanel<QZOrderListVC>(card);
    ASSERT_NE(orders, nullptr);
    QWidget *formView = ticket->conditionFormView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->logic().calendar().isEmpty(); }, kWaitMs)) << "no trade dates";
    picture(QStringLiteral("c02-condition-form"));

    const qint64 last = sandbox.broker.market().quote(code)->last;
    // Sets the order from the ticket and confirms it; the sandbox's new order.
    const auto place = [&](const QString &price) -> std::optional<CondOrder> {
        const qsizetype before = conditions->orders(member).size();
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

    // 1. A price trigger far above the last price, valid to the fourth date.
    const QString trigger = qz::test::walkPriceText(last * 130 / 100);
    priceTxt->setFocus();
    QTest::keyClicks(priceTxt, trigger);
    form->logic().chooseValidity(3);
    const QString validity = form->logic().validityLabel();
    const std::optional<CondOrder> priced = place(qz::test::walkPriceText(last));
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
    const std::optional<CondOrder> timed = place(qz::test::walkPriceText(last));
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
    // Every waiting order, the account's earlier ones too, says when it was
    // last changed and until when it waits.
    for (const CondOrder &row : list->logic().dataArray()) {
        if (row.status() != 1)
            continue;
        for (const char *column : {"upDateTime", "validity"})
            EXPECT_NE(QZCondOrderListLogic::cellText(row, QLatin1String(column), 0),
                      QStringLiteral("--"))
                << row.id() << " " << column;
    }
    orders->grab().save(QDir(m_folder).filePath(QStringLiteral("c05-condition-list.png")));

    // The price order changed from its row, 200 shares for 100: its trigger
    // and validity stay. On a computer that kept no trade dates, the pane's
    // form filled before they came, and their answer once moved the validity
    // to the first date, which the change then sent as the order's end.
    {
        {
            QSettings kept;
            kept.remove(QZCondOrderCalendar::storeKey(0));
            kept.sync();
        }
        list->modifyOrderAction(rowOf(priced->id()));
        QZTradeModVC *pane = list->tradeModVc();
        ASSERT_NE(pane, nullptr);
        QZCondOrderFormLogic &paneForm = pane->logic().condOrderVC()->logic();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return pane->isVisible() && !paneForm.calendar().isEmpty(); }, kWaitMs))
            << "the pane got no trade dates";
        EXPECT_EQ(paneForm.validityLabel(), validity);
        const auto stored = [&] { return conditions->order(QString::fromStdString(priced->id())); };
        // 150 shares are no whole lots: the pane says so and stays, nothing
        // goes (the change went, to an order that could never be placed).
        boxTexts.clear();
        answerNextBox(QStringLiteral("确认"));
        pane->numTxt()->selectAll();
        QTest::keyClicks(pane->numTxt(), QStringLiteral("150"));
        QTest::mouseClick(pane->modBtn(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxTexts.isEmpty(); }, kWaitMs))
            << "no alert for 150 shares";
        EXPECT_TRUE(boxTexts.constFirst().contains(QStringLiteral("数量必须为100的整数倍。")))
            << boxTexts.constFirst().toStdString();
        EXPECT_TRUE(pane->isVisible());
        EXPECT_EQ(stored()->volume(), priced->volume());
        pane->numTxt()->selectAll();
        QTest::keyClicks(pane->numTxt(), QStringLiteral("200"));
        QTest::mouseClick(pane->modBtn(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored() && stored()->volume() == 200; }, kWaitMs))
            << "the change reached no server";
        EXPECT_EQ(stored()->endtime(), priced->endtime());
        EXPECT_EQ(stored()->cond1value(), priced->cond1value());
    }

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

// The money of the trade road, to the cent: one lot of 00700.HK picked by its
// spelling and bought at the ask, the fill notice, and the holding, the cash
// and the buying power that the fill's price, shares and fees make; a far
// order modified in price and quantity and cancelled, its frozen cash held
// and given back; part of the holding sold and its realised P&L.
TEST_F(QZTradeRoadWalkTest, OneLotBySpellingAtTheAskThenAFarOrderAndAPartSaleAddUpToTheCent)
{
    const QString member = QLatin1String(kRoadMember);
    const QString code = QLatin1String(kRoadCode);
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("m01-trade-locked"));
    if (HasFatalFailure())
        return;
    const RoadCard road = roadCardOf(page);
    ASSERT_TRUE(road.card) << "the Hong Kong card lacks a panel";
    auto [card, ticket, orders, positions, funds] = road;
    QZBuyAndSellTradeLogic &ticketLogic = ticket->logic();
    QZOrderListLogic *orderLogic = orders->orderListView()->logic();
    QZPositionsLogic *positionLogic = positions->logic();
    QZAccountInfoLogic *fundLogic = funds->logic();
    const SandboxTradeFees::Rates &rates = accounts->feeRates();
    const auto fees = [&](bool buy, qint64 amount, qint64 shares) {
        return SandboxTradeFees::of(rates, QStringLiteral("K"), buy, amount, shares).total();
    };
    const auto freeCash = [&] {
        return roadFund(fundLogic, {QStringLiteral("现金可用"), QStringLiteral("可用资金")});
    };
    const auto frozen = [&] { return roadFund(fundLogic, {QStringLiteral("冻结资金")}); };

    accounts->setCash(member, QStringLiteral("K"), qint64(50'000'000) * 1000);
    const qint64 reservedBefore = accounts->account(member, QStringLiteral("K"))->reservedCash;
    const qint64 cashBefore = qint64(50'000'000) * 1000 - reservedBefore;
    ASSERT_TRUE(shownAfterPasses(
        card, [&] { return freeCash() == cashBefore && frozen() == reservedBefore; }))
        << "free " << freeCash().value_or(-1) << ", frozen " << frozen().value_or(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return positionLogic->hasQuotes(); }, kWaitMs));
    const RoadHolding before = roadHoldingOf(positionLogic, code);

    // 1. 00700.HK by its spelling; Return takes the first row of the list.
    auto *codeBox = ticket->findChild<QLineEdit *>(QStringLiteral("codeTextBox"));
    auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
    ASSERT_TRUE(codeBox && priceBox);
    codeBox->setFocus();
    QTest::keyClicks(codeBox, QStringLiteral("TXKG"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ticket->popWindow() && ticket->popWindow()->isOpen(); }, kWaitMs))
        << "no list for the spelling";
    ASSERT_FALSE(ticketLogic.resultArr().isEmpty());
    EXPECT_EQ(ticketLogic.resultArr().first().code(), code);
    picture(QStringLiteral("m02-spelling-list"));
    QTest::keyClick(codeBox, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ticketLogic.stockItem() && ticketLogic.stockItem()->securityCode() == code; },
        kWaitMs))
        << "Return took no row: the code box reads " << codeBox->text().toStdString();
    EXPECT_FALSE(ticket->popWindow()->isOpen());
    // The buy side's price is the ask.
    const std::optional<SandboxMarket::OrderBook> book = sandbox.broker.market().orderBook(code, 1);
    ASSERT_TRUE(book && !book->asks.isEmpty());
    const qint64 ask = book->asks.first().price;
    ASSERT_TRUE(QTest::qWaitFor([&] { return roadMoney(priceBox->text()) == ask; }, kWaitMs))
        << "price " << priceBox->text().toStdString() << ", ask " << ask;

    // 2. One lot at the ask: filled, the notice, the money.
    QZUserNotificationCenter::defaultUserNotificationCenter()->removeAllDeliveredNotifications();
    matching->setMatchingEnabled(true);
    const QString buyId = placeFromTicket(ticket, priceBox->text(), 100);
    ASSERT_FALSE(buyId.isEmpty());
    for (int i = 0; i < 10 && accounts->order(buyId) && accounts->order(buyId)->isOpen(); ++i)
        step();
    ASSERT_FALSE(accounts->order(buyId)->isOpen()) << "the lot at the ask never filled";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QZUserNotification &n :
                 QZUserNotificationCenter::defaultUserNotificationCenter()
                     ->deliveredNotifications())
                if (n.title == QStringLiteral("成交提醒") &&
                    n.informativeText.contains(QStringLiteral("成交数量100股")))
                    return true;
            return false;
        },
        kWaitMs))
        << "no fill notice";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return roadFillsOf(orderLogic->deliverList(), buyId).quantity == 100; }, kWaitMs))
        << "today's deals lack the fill";
    const RoadFills bought = roadFillsOf(orderLogic->deliverList(), buyId);
    EXPECT_TRUE(bought.priced) << "a deal's consideration is not its price times its shares";
    EXPECT_LE(bought.price, ask);
    EXPECT_EQ(bought.amount, bought.price * 100);
    EXPECT_EQ(bought.fees, fees(true, bought.amount, 100)) << "the deal's fees";
    const qint64 cashAfterBuy = cashBefore - bought.amount - bought.fees;
    EXPECT_TRUE(shownAfterPasses(card, [&] { return freeCash() == cashAfterBuy; }))
        << "cash " << freeCash().value_or(-1) << ", computed " << cashAfterBuy;
    EXPECT_TRUE(shownAfterPasses(card,
                                 [&] {
                                     const RoadHolding now = roadHoldingOf(positionLogic, code);
                                     return now.held == before.held + 100 &&
                                            now.cost == before.cost + bought.amount + bought.fees;
                                 }))
        << "held " << roadHoldingOf(positionLogic, code).held << ", cost "
        << roadHoldingOf(positionLogic, code).cost << ", computed "
        << before.cost + bought.amount + bought.fees;
    // The buying power at the ticket's price: the lots the cash pays for.
    const qint64 ticketPrice = roadMoney(priceBox->text()).value_or(0);
    ASSERT_GT(ticketPrice, 0);
    const qint64 power = roadAffordable(rates, cashAfterBuy, ticketPrice, 100);
    EXPECT_TRUE(shownAfterPasses(card, [&] { return ticketLogic.cashBuyable() == power; }))
        << "the ticket can buy " << ticketLogic.cashBuyable().value_or(-1) << ", computed "
        << power;
    picture(QStringLiteral("m03-lot-bought"));

    // 3. A far buy holds its cash; modified in price and quantity it holds
    // the new amount; cancelled it gives it all back.
    matching->setMatchingEnabled(false);
    const QString farPrice = qz::test::walkPriceText(ask * 80 / 100);
    const qint64 far = *roadMoney(farPrice);
    const QString farId = placeFromTicket(ticket, farPrice, 200);
    ASSERT_FALSE(farId.isEmpty());
    step();
    const qint64 held200 = 200 * far + fees(true, 200 * far, 200);
    EXPECT_EQ(accounts->order(farId)->reserved, held200);
    EXPECT_TRUE(shownAfterPasses(card,
                                 [&] {
                                     return frozen() == reservedBefore + held200 &&
                                            freeCash() == cashAfterBuy - held200;
                                 }))
        << "frozen " << frozen().value_or(-1) << ", computed " << reservedBefore + held200;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return roadOrder(orderLogic->entrustList(), farId) != nullptr; }, kWaitMs));
    {
        const int row = roadRowOf(orderLogic->entrustList(), farId);
        ASSERT_GE(row, 0);
        orders->orderListView()->changeSingleAction(row);
        QZTradeModVC *pane = orders->orderListView()->tradeModVc();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return pane->isVisible() && !pane->priceTxt()->text().isEmpty(); }, kWaitMs));
        const QString newPrice = qz::test::walkPriceText(ask * 85 / 100);
        pane->priceTxt()->selectAll();
        QTest::keyClicks(pane->priceTxt(), newPrice);
        pane->numTxt()->selectAll();
        QTest::keyClicks(pane->numTxt(), QStringLiteral("300"));
        picture(pane->window(), QStringLiteral("m04-modify-window"));
        QTest::mouseClick(pane->modBtn(), Qt::LeftButton);
        const qint64 modified = *roadMoney(newPrice);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return accounts->order(farId)->price == modified &&
                       accounts->order(farId)->quantity == 300;
            },
            kWaitMs))
            << "the sandbox's order reads " << accounts->order(farId)->price << " x "
            << accounts->order(farId)->quantity;
        const qint64 held300 = 300 * modified + fees(true, 300 * modified, 300);
        EXPECT_TRUE(shownAfterPasses(card,
                                     [&] {
                                         return frozen() == reservedBefore + held300 &&
                                                freeCash() == cashAfterBuy - held300;
                                     }))
            << "frozen " << frozen().value_or(-1) << ", computed " << reservedBefore + held300;
    }
    {
        answerNextBox(QStringLiteral("确认"));
        orders->orderListView()->chilckAction(roadRowOf(orderLogic->entrustList(), farId));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !accounts->order(farId)->isOpen(); }, kWaitMs))
            << "not cancelled";
        EXPECT_TRUE(shownAfterPasses(
            card, [&] { return frozen() == reservedBefore && freeCash() == cashAfterBuy; }))
            << "frozen " << frozen().value_or(-1) << ", free " << freeCash().value_or(-1);
    }

    // 4. Part of the holding sold at the bid: the cash takes the proceeds
    // less the fees, the holding keeps the average cost of what is left,
    // and the difference is the realised P&L.
    const RoadHolding beforeSale = roadHoldingOf(positionLogic, code);
    ASSERT_GE(beforeSale.held, 200);
    const qint64 sold = 100;
    QTest::mouseClick(ticket->findChild<QAbstractButton *>(QStringLiteral("sellButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticketLogic.isBuy(); }, kWaitMs));
    EXPECT_TRUE(shownAfterPasses(card, [&] { return ticketLogic.sellable() == beforeSale.held; }))
        << "the ticket can sell " << ticketLogic.sellable().value_or(-1) << " of "
        << beforeSale.held;
    const qint64 bid = sandbox.broker.market().orderBook(code, 1)->bids.first().price;
    matching->setMatchingEnabled(true);
    const QString sellId = placeFromTicket(ticket, qz::test::walkPriceText(bid), sold);
    ASSERT_FALSE(sellId.isEmpty()) << [&] {
        QZAlertWindow *alert = ticketLogic.orderAlert();
        const QLabel *label =
            alert ? alert->findChild<QLabel *>(QStringLiteral("alertInformative")) : nullptr;
        return label ? label->text().toStdString() : std::string("no alert");
    }();
    for (int i = 0; i < 10 && accounts->order(sellId) && accounts->order(sellId)->isOpen(); ++i)
        step();
    ASSERT_FALSE(accounts->order(sellId)->isOpen()) << "the sale never filled";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return roadFillsOf(orderLogic->deliverList(), sellId).quantity == sold; }, kWaitMs));
    const RoadFills sale = roadFillsOf(orderLogic->deliverList(), sellId);
    EXPECT_TRUE(sale.priced);
    EXPECT_EQ(sale.fees, fees(false, sale.amount, sold)) << "the sale's fees";
    const qint64 costSold = beforeSale.cost * sold / beforeSale.held;
    const qint64 realised = sale.amount - sale.fees - costSold;
    const qint64 cashAfterSale = cashAfterBuy + sale.amount - sale.fees;
    EXPECT_TRUE(shownAfterPasses(card, [&] { return freeCash() == cashAfterSale; }))
        << "cash " << freeCash().value_or(-1) << ", computed " << cashAfterSale;
    EXPECT_TRUE(shownAfterPasses(card,
                                 [&] {
                                     const RoadHolding now = roadHoldingOf(positionLogic, code);
                                     return now.held == beforeSale.held - sold &&
                                            now.cost == beforeSale.cost - costSold;
                                 }))
        << "held " << roadHoldingOf(positionLogic, code).held << ", cost "
        << roadHoldingOf(positionLogic, code).cost;
    const RoadHolding afterSale = roadHoldingOf(positionLogic, code);
    // What the sale brought in beyond the cost it took off the holding.
    EXPECT_EQ(*freeCash() - cashAfterBuy - (beforeSale.cost - afterSale.cost), realised);
    picture(QStringLiteral("m05-part-sold"));
}

// The condition ticket warns exactly when its price condition already holds:
// a trigger at or below the last price warns, one above it goes straight to
// the confirmation.
TEST_F(QZTradeRoadWalkTest, AConditionThatAlreadyHoldsWarnsAndOneThatDoesNotGoesToTheConfirmation)
{
    const QString member = QLatin1String(kRoadMember);
    const QString code = QLatin1String(kRoadCode);
    SandboxCondOrders *conditions = SandboxCondOrders::of(&sandbox.broker);
    ASSERT_NE(conditions, nullptr);
    const auto [card, ticket, form, trigger, priceBox, quantityBox, button] = openConditionTicket();
    if (!ticket)
        return;
    const qint64 last = sandbox.broker.market().quote(code)->last;
    const auto warningShown = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("condOrderWarning") && w->isVisible())
                return true;
        return false;
    };
    const auto setTrigger = [&](const QString &price) {
        trigger->setFocus();
        trigger->selectAll();
        QTest::keyClicks(trigger, price);
        priceBox->setText(qz::test::walkPriceText(last));
        quantityBox->setText(QStringLiteral("100"));
    };

    // Reached: last ≥ a trigger below it. The warning comes; 取消 places nothing.
    const qsizetype before = conditions->orders(member).size();
    setTrigger(qz::test::walkPriceText(last * 95 / 100));
    boxTexts.clear();
    answerNextBox(QStringLiteral("取消"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxTexts.isEmpty(); }, kWaitMs))
        << "no warning for a reached condition";
    EXPECT_TRUE(boxTexts.constFirst().contains(QStringLiteral("价格已达到触发条件")))
        << boxTexts.constFirst().toStdString();
    EXPECT_FALSE(form->delDeteWindow() && form->delDeteWindow()->isVisible());
    EXPECT_EQ(conditions->orders(member).size(), before);

    // Not reached: a trigger above the last price goes to the confirmation.
    setTrigger(qz::test::walkPriceText(last * 130 / 100));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->delDeteWindow() && form->delDeteWindow()->isVisible(); }, kWaitMs))
        << "no confirmation";
    EXPECT_FALSE(warningShown()) << "a warning for a condition not reached";
    QTest::mouseClick(form->delDeteWindow()->deteBtn(), Qt::LeftButton);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return conditions->orders(member).size() > before; }, kWaitMs));
}

// The ticket's 条件单 form opened the morning after the trade dates were
// kept: the kept list's first day (yesterday) stood as the validity beside
// the new day's menu, and the order went valid to the calendar's last day.
TEST_F(QZTradeRoadWalkTest, TheConditionFormOfANewDayIsValidToTheDayItShows)
{
    const QString member = QLatin1String(kRoadMember);
    SandboxCondOrders *conditions = SandboxCondOrders::of(&sandbox.broker);
    ASSERT_NE(conditions, nullptr);
    const QDate today =
        SandboxMarketClock::of(&sandbox.broker)->tradingDay(SandboxMarketClock::Market::HongKong);
    const QDate yesterday =
        SandboxTradingCalendar::previousTradingDay(SandboxMarketClock::Market::HongKong, today);
    const auto entry = [](const QDate &day) -> QString {
        return day.toString(QStringLiteral("yyyy/MM/dd")) + QZCondOrderCalendar::weekdayName(day);
    };
    {
        QJsonArray kept;
        for (QDate day = yesterday; kept.size() < 10; day = day.addDays(1))
            if (SandboxTradingCalendar::isTradingDay(SandboxMarketClock::Market::HongKong, day))
                kept.append(QJsonObject{{QStringLiteral("date"), QJsonValue(entry(day))},
                                        {QStringLiteral("allDay"), QStringLiteral("1")}});
        QSettings settings;
        settings.setValue(QZCondOrderCalendar::storeKey(0),
                          QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
        settings.sync();
    }
    const auto [card, ticket, form, trigger, priceBox, quantityBox, button] =
        openConditionTicket(QStringLiteral("v01-trade-locked"));
    if (!ticket)
        return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList &dates = form->logic().calendar().dateArray();
            return !dates.isEmpty() && dates.constFirst() == entry(today);
        },
        kWaitMs))
        << "no trade dates of the day";
    const QString shown = QZCondOrderCalendar::labelOf(entry(today));
    EXPECT_EQ(form->logic().validityLabel(), shown);
    auto *validityButton =
        ticket->conditionFormView()->findChild<QPushButton *>(QStringLiteral("dateBtn"));
    ASSERT_NE(validityButton, nullptr);
    EXPECT_EQ(validityButton->text(), shown);

    const qint64 last = sandbox.broker.market().quote(QLatin1String(kRoadCode))->last;
    ASSERT_TRUE(qz::test::placeFarConditionOrder(form, trigger, priceBox, quantityBox, button, last,
                                                 conditions, member, kWaitMs))
        << "the order reached no server";
    EXPECT_EQ(QString::fromStdString(conditions->orders(member).constFirst().endtime()),
              QString(today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 16:00:00")));
}

// The member's card layout and grid columns are there again after a quit
// and a new start: a frame moved by its top strip and the positions' and
// today's orders' columns widened and reordered.
TEST_F(QZTradeRoadWalkTest, TheCardsLayoutAndGridColumnsComeBackAfterARestart)
{
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("r01-trade-locked"));
    if (HasFatalFailure())
        return;
    const RoadKeptState kept;
    QZTradeCardVC *card = page->HKTradeVC();
    auto *positions = qz::test::cardPanel<QZAccountsListView>(card);
    auto *orders = qz::test::cardPanel<QZOrderListVC>(card);
    ASSERT_TRUE(card && positions && orders);
    // The chart moved 40 pt down by its top strip.
    int chartAt = -1;
    for (int i = 0; i < card->subViewArray().size(); ++i)
        if (card->subViewArray().at(i) &&
            qobject_cast<QZTradeChartsVC *>(card->subViewArray().at(i)->panelView()))
            chartAt = i;
    ASSERT_GE(chartAt, 0);
    QZDragView *chart = card->dragViewArray().at(chartAt);
    const QRectF from = chart->frameRect();
    const auto send = [&](QEvent::Type type, const QPointF &local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, chart->mapToGlobal(local), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    };
    send(QEvent::MouseButtonPress, {from.width() / 2, 12}, Qt::LeftButton);
    // The release keeps where the frame stood before the last step.
    send(QEvent::MouseMove, {from.width() / 2, 52}, Qt::LeftButton);
    send(QEvent::MouseMove, {from.width() / 2, 53}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {from.width() / 2, 53}, Qt::NoButton);
    const QRectF moved = chart->frameRect();
    ASSERT_NE(moved.topLeft(), from.topLeft());
    // The grids as the member left them.
    qz::QZGridColumnArray &held = *positions->tableGrid()->gridColumns();
    held.at(1)->setCurrentWidth(held.at(1)->currentWidth() + 35);
    const QVariantList heldColumns =
        qz::tradelist::columnRecords(positions->tableGrid()->gridColumns());
    qz::QZGridColumnArray &todays = *orders->orderListView()->orderTableGrid()->gridColumns();
    std::rotate(todays.begin(), todays.begin() + 1, todays.end());
    const QVariantList orderColumns =
        qz::tradelist::columnRecords(orders->orderListView()->orderTableGrid()->gridColumns());
    picture(QStringLiteral("r02-before-the-quit"));

    restartProgram();
    signInAndUnlock(&page, QStringLiteral("r03-trade-locked-again"));
    if (HasFatalFailure())
        return;
    card = page->HKTradeVC();
    ASSERT_NE(card, nullptr);
    positions = qz::test::cardPanel<QZAccountsListView>(card);
    orders = qz::test::cardPanel<QZOrderListVC>(card);
    ASSERT_TRUE(positions && orders);
    bool chartBack = false;
    for (int i = 0; i < card->subViewArray().size(); ++i)
        if (card->subViewArray().at(i) &&
            qobject_cast<QZTradeChartsVC *>(card->subViewArray().at(i)->panelView()))
            chartBack =
                card->dragViewArray().at(i)->frameRect().topLeft() == moved.topLeft().toPoint();
    EXPECT_TRUE(chartBack) << "the chart is not where it was moved";
    EXPECT_EQ(qz::tradelist::columnRecords(positions->tableGrid()->gridColumns()), heldColumns);
    EXPECT_EQ(
        qz::tradelist::columnRecords(orders->orderListView()->orderTableGrid()->gridColumns()),
        orderColumns);
    picture(QStringLiteral("r04-after-the-restart"));
}

// A CBBC pays no stamp duty: the deals, the cash and the buyable shares the
// ticket shows leave it out.
TEST_F(QZTradeRoadWalkTest, ACBBCBoughtFromTheTicketPaysItsFeesWithoutStampDuty)
{
    const QString member = QLatin1String(kRoadMember);
    const QString code = QStringLiteral("55555.HK");
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("s01-trade-locked"));
    if (HasFatalFailure())
        return;
    const RoadCard road = roadCardOf(page);
    ASSERT_TRUE(road.card) << "the Hong Kong card lacks a panel";
    auto [card, ticket, orders, positions, funds] = road;
    const auto freeCash = [&] {
        return roadFund(funds->logic(), {QStringLiteral("现金可用"), QStringLiteral("可用资金")});
    };
    // 850.00 and 5.07 of fees buy 10,000 at 0.085; a duty's 1.00 more would not.
    accounts->setCash(member, QStringLiteral("K"),
                      855070 + accounts->account(member, QStringLiteral("K"))->reservedCash);
    ASSERT_TRUE(ticketOn(ticket, code, QStringLiteral("腾讯沙盒牛B")));
    ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"))
        ->setText(QStringLiteral("0.085"));
    ticket->logic().refreshEnableBalance();
    auto *buyable = ticket->findChild<QAbstractButton *>(QStringLiteral("buyNumber"));
    ASSERT_NE(buyable, nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return buyable->text() == QStringLiteral("10.0K"); }, kWaitMs))
        << "the ticket offers " << buyable->text().toStdString();
    picture(QStringLiteral("s02-cbbc-buyable"));

    accounts->setCash(member, QStringLiteral("K"), qint64(50'000'000) * 1000);
    ASSERT_TRUE(shownAfterPasses(card, [&] { return freeCash().value_or(0) > 855070; }));
    const qint64 cashBefore = *freeCash();
    const std::optional<SandboxMarket::OrderBook> book = sandbox.broker.market().orderBook(code, 1);
    ASSERT_TRUE(book && !book->asks.isEmpty());
    matching->setMatchingEnabled(true);
    const QString id =
        placeFromTicket(ticket, SandboxMarket::priceText(book->asks.first().price + 2, 3), 10000);
    ASSERT_FALSE(id.isEmpty());
    for (int i = 0; i < 20 && accounts->order(id) && accounts->order(id)->isOpen(); ++i)
        step();
    ASSERT_FALSE(accounts->order(id)->isOpen()) << "the CBBC never filled";
    QZOrderListLogic *orderLogic = orders->orderListView()->logic();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return roadFillsOf(orderLogic->deliverList(), id).quantity == 10000; }, kWaitMs))
        << "today's deals lack the fill";
    const RoadFills bought = roadFillsOf(orderLogic->deliverList(), id);
    EXPECT_EQ(bought.fees, SandboxTradeFees::of(accounts->feeRates(), QStringLiteral("K"), true,
                                                bought.amount, 10000, QStringLiteral("10004"))
                               .total());
    for (const OrderVo &deal : orderLogic->deliverList()) {
        if (QString::fromStdString(deal.entrustid()) == id) {
            EXPECT_EQ(deal.farevo().fare1(), "0.00") << "the deal charges stamp duty";
        }
    }
    EXPECT_TRUE(shownAfterPasses(
        card, [&] { return freeCash() == cashBefore - bought.amount - bought.fees; }))
        << "cash " << freeCash().value_or(-1);
    picture(QStringLiteral("s03-cbbc-bought"));
}

// On the US card the trader types a limit price for AAPL and sees what it
// buys, then switches the ticket to 市价单: the buy readout shows "--" at
// once and after the answers, not the figure of the limit price, which a
// market order does not buy at (the switch asks nothing again).
TEST_F(QZTradeRoadWalkTest, SwitchedToAMarketOrderTheUsTicketShowsNoBuyMaximum)
{
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("u01-trade-locked"));
    if (HasFatalFailure())
        return;
    accounts->setCash(QLatin1String(kRoadMember), QStringLiteral("P"), qint64(50'000) * 1000);
    page->tradeTabViewDidSelectIndex(1);
    QZTradeCardVC *card = page->USATradeVC();
    ASSERT_NE(card, nullptr);
    auto *ticket = qz::test::cardPanel<QZBuyAndSellTradeVC>(card);
    ASSERT_NE(ticket, nullptr);
    QZBuyAndSellTradeLogic &logic = ticket->logic();
    logic.requestStockPrice(QZStockItem::itemWithCode(
        QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic.kLineModel().has_value(); }, kWaitMs));
    auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
    auto *buyable = ticket->findChild<QAbstractButton *>(QStringLiteral("buyNumber"));
    ASSERT_TRUE(priceBox && buyable);
    priceBox->setFocus();
    priceBox->selectAll();
    QTest::keyClicks(priceBox, QStringLiteral("180.00"));
    // 50,000.00 at 180.00 buys 277 after the fees.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return buyable->text() == QStringLiteral("277.0"); }, kWaitMs))
        << "the ticket offers " << buyable->text().toStdString();
    logic.dealTypeChangeAction(1);
    ASSERT_EQ(logic.entrustType(), QStringLiteral("5"));
    EXPECT_EQ(buyable->text().toStdString(), "--");
    QTest::qWait(1000);
    EXPECT_EQ(buyable->text().toStdString(), "--");
    picture(QStringLiteral("u02-market-order-buyable"));
}

// The US card's chart left open over New York's new day at 04:00: the
// day's first answer has no minutes, and the last session's line stood on
// about the session before's close beside the card's new 昨收.
TEST_F(QZTradeRoadWalkTest, TheUsCardsChartStartsNewYorksNewDayFromTheLastClose)
{
    const QTimeZone newYork("America/New_York");
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    QZTradeCardVC *card = usCardOnApple(QDateTime(QDate(2026, 12, 31), QTime(3, 55), newYork),
                                        QStringLiteral("u03-trade-locked"));
    if (!card)
        return;
    const QString apple = QStringLiteral("AAPL");
    const SandboxMarket &market = sandbox.broker.market();
    const QString close =
        SandboxMarket::priceText(market.quote(apple)->last, market.security(apple)->decimals);
    // The card's intraday chart of AAPL, its minutes and zero line.
    const auto chartOf = [&] { return usCardChartOf(card, apple); };
    const auto minutesOf = [](const KLineChartEntity *e) {
        const QList<TimeChartRecordEntity> *minutes =
            e ? e->recordsOf<TimeChartRecordEntity>() : nullptr;
        return minutes ? minutes->size() : qsizetype(-1);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutesOf(chartOf()) > 0; }, kWaitMs))
        << "the card draws no session of AAPL";
    ASSERT_NE(chartOf()->yClose(), close) << "a session that moved, so a kept zero line shows";

    clock->runFrom(QDateTime(QDate(2026, 12, 31), QTime(4, 0, 30), newYork).toMSecsSinceEpoch());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const KLineChartEntity *e = chartOf();
            return minutesOf(e) == 0 && e->yClose() == close;
        },
        kWaitMs))
        << minutesOf(chartOf()) << " minutes about "
        << (chartOf() ? chartOf()->yClose().toStdString() : "");
    picture(QStringLiteral("u04-new-york-new-day"));
}

// The US card's chart in New York's first minute: pushes on the day's first
// point took only the growth since the last one, its average a few dollars
// against a price near 185, and every later minute's average crept up from
// there.
TEST_F(QZTradeRoadWalkTest, TheUsCardsChartsFirstMinuteAveragesWithinTheDaysRange)
{
    QZTradeCardVC *card = usCardOnApple(
        QDateTime(QDate(2026, 12, 31), QTime(9, 30, 20), QTimeZone("America/New_York")),
        QStringLiteral("u05-trade-locked"));
    if (!card)
        return;
    const QString apple = QStringLiteral("AAPL");
    const auto chartOf = [&] { return usCardChartOf(card, apple); };
    const auto minutes = [&]() -> QList<TimeChartRecordEntity> {
        const KLineChartEntity *e = chartOf();
        const QList<TimeChartRecordEntity> *points =
            e ? e->recordsOf<TimeChartRecordEntity>() : nullptr;
        return points ? *points : QList<TimeChartRecordEntity>();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return chartOf() != nullptr; }, kWaitMs))
        << "no chart of AAPL";

    // Just after the open, in real time (the program's clock follows the
    // server's): the day's first minute, then pushes through it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !minutes().isEmpty(); }, kWaitMs))
        << "no minute after the open";
    for (int i = 0; i < 12; ++i) {
        (void)chartOf();
        QTest::qWait(250);
    }
    const SandboxQuote quote = *sandbox.broker.market().quote(apple);
    const double low = quote.low / 1000.0;
    const double high = quote.high / 1000.0;
    int counted = 0;
    for (const TimeChartRecordEntity &point : minutes()) {
        SCOPED_TRACE(point.date.toStdString());
        if (KLineValueText::longLongValue(point.sumVol) == 0)
            continue;
        ++counted;
        const double average = point.averagePrice.toDouble();
        EXPECT_GE(average, low - 0.01) << "the day's range " << low << " to " << high;
        EXPECT_LE(average, high + 0.01);
    }
    EXPECT_GT(counted, 0) << "no minute traded";
    picture(QStringLiteral("u06-new-york-open"));
}

// A ticket left on 条件单 was saved wide, grown to the left over its
// neighbour: after a restart it stands where it stood without the form.
TEST_F(QZTradeRoadWalkTest, ATicketLeftOnItsConditionTypeComesBackWhereItStoodAfterARestart)
{
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("r05-trade-locked"));
    if (HasFatalFailure())
        return;
    const RoadKeptState kept;
    const auto ticketFrame = [](QZTradeCardVC *card) -> QZDragView * {
        QWidget *frame = card ? qz::test::cardPanel<QZBuyAndSellTradeVC>(card) : nullptr;
        while (frame && !qobject_cast<QZDragView *>(frame))
            frame = frame->parentWidget();
        return qobject_cast<QZDragView *>(frame);
    };
    QZTradeCardVC *card = page->HKTradeVC();
    QZDragView *frame = ticketFrame(card);
    ASSERT_NE(frame, nullptr);
    const QRect before = frame->frameRect().toRect();
    chooseConditionType(qz::test::cardPanel<QZBuyAndSellTradeVC>(card));
    if (HasFatalFailure())
        return;
    ASSERT_GT(frame->frameRect().width(), before.width());
    // A press on the widened ticket saves its frame.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 40, 12));
    picture(QStringLiteral("r06-widened-before-the-quit"));

    restartProgram();
    signInAndUnlock(&page, QStringLiteral("r07-trade-locked-again"));
    if (HasFatalFailure())
        return;
    frame = ticketFrame(page->HKTradeVC());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameRect().toRect(), before) << "the ticket came back over its neighbour";
    picture(QStringLiteral("r08-ticket-after-the-restart"));
}

// In the morning the card's intraday chart fills its left half only: the
// pointer past the last minute stands over the tips box, which stays on the
// right. The chart follows the pointer there, and a press on the ticket's
// price field from there (which once ended the program) edits the price.
TEST_F(QZTradeRoadWalkTest, FromTheChartsTipsBoxAPressOnTheTicketsPriceFieldEditsThePrice)
{
    QZTradeVC *page = nullptr;
    signInAndUnlock(&page, QStringLiteral("x01-trade-locked"));
    if (HasFatalFailure())
        return;
    const RoadCard road = roadCardOf(page);
    ASSERT_TRUE(road.card) << "the Hong Kong card lacks a panel";
    QZBuyAndSellTradeVC *ticket = road.ticket;
    ASSERT_TRUE(ticketOn(ticket, QLatin1String(kRoadCode), QStringLiteral("腾讯控股")));
    QZTimeChart *chart = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The entity holds no minute list until its first answer.
            for (QZTimeChart *c : road.card->findChildren<QZTimeChart *>()) {
                const KLineChartEntity *e = c->timeChartEntity();
                const QList<TimeChartRecordEntity> *minutes =
                    e ? e->recordsOf<TimeChartRecordEntity>() : nullptr;
                if (c->isVisible() && minutes && !minutes->isEmpty())
                    chart = c;
            }
            return chart != nullptr;
        },
        kWaitMs))
        << "the card shows no intraday chart with minutes";
    auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
    ASSERT_NE(priceBox, nullptr);
    QWidget *window = chart->window();
    // The pointer itself moves too: the chart asks where it is as it paints.
    const auto moveTo = [&](QWidget *over, QPoint at) {
        QCursor::setPos(over->mapToGlobal(at));
        QTest::mouseMove(window->windowHandle(), over->mapTo(window, at));
    };

    const QRectF pf = chart->model().priceFrame();
    const int middle = qRound(chart->height() - pf.y() - pf.height() / 2);
    moveTo(chart, QPoint(qRound(pf.x() + 10), middle));
    ASSERT_NE(chart->tipsView(), nullptr);
    const QRect box = chart->tipsView()->geometry();
    ASSERT_GT(box.left(), qRound(pf.x() + pf.width() / 2))
        << "the morning's box stands in the right half";
    moveTo(chart, box.center());
    EXPECT_EQ(QApplication::widgetAt(chart->mapToGlobal(box.center())), chart);
    EXPECT_DOUBLE_EQ(chart->crossHair().pressPoint().y(), chart->height() - box.center().y());
    EXPECT_TRUE(chart->tipsView()->isVisible());
    picture(QStringLiteral("x02-over-the-tips-box"));

    moveTo(priceBox, priceBox->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      priceBox->mapTo(window, priceBox->rect().center()));
    EXPECT_EQ(chart->tipsView(), nullptr);
    EXPECT_TRUE(priceBox->hasFocus());
    QTest::keyClick(priceBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(priceBox, QStringLiteral("299.4"));
    EXPECT_EQ(priceBox->text(), QStringLiteral("299.4"));
    picture(QStringLiteral("x03-the-price-typed"));
}

// A member whose trading needs a second factor opens the change of trade
// password with the password alone: the change window comes, but trading
// stays locked, and the trading page asks to be unlocked.
TEST_F(QZTradeRoadWalkTest, TheChangePasswordPromptOpensTheChangeButNoTradingWithoutTheSecondFactor)
{
    signIn();
    if (HasFatalFailure())
        return;
    SandboxMembers *members = SandboxMembers::of(&sandbox.broker);
    std::optional<SandboxMember> member = members->member(QLatin1String(kRoadMember));
    ASSERT_TRUE(member);
    member->acceptsAnyDevice = false;
    ASSERT_TRUE(members->updateMember(*member));
    SandboxTradeLogin *login = SandboxTradeLogin::of(&sandbox.broker);
    ASSERT_NE(login, nullptr);
    login->lock(QLatin1String(kRoadMember));

    QZMainWindowCtr *ctr = root->mainWindowCtr();
    // The prompt is modal: answered from inside its own loop.
    bool answered = false;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QZModifyDealPasswordWindow *change = ctr->mdfTradPwdWinCtr();
        QDialog *prompt = change ? change->alertView() : nullptr;
        if (answered || !prompt || !prompt->isVisible())
            return;
        answered = true;
        change->loginInputPwd()->setText(QStringLiteral("123456"));
        prompt->accept();
    });
    answer.start();
    ctr->modkfyTradePwd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, kWaitMs));
    QZModifyDealPasswordWindow *change = ctr->mdfTradPwdWinCtr();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return change->window() && change->window()->isVisible(); }, kWaitMs))
        << "the change window follows the right password";
    EXPECT_FALSE(login->isUnlocked(QLatin1String(kRoadMember)))
        << "the password alone unlocked trading";
    change->window()->close();

    ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    QZTradeVC *page = ctr->qzTradeVC();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->tradePwdVC() && page->tradePwdVC()->isVisible(); }, kWaitMs))
        << "the trading page asks for the unlock with its second factor";
    EXPECT_FALSE(login->isUnlocked(QLatin1String(kRoadMember)));
    picture(QStringLiteral("trade-road-change-password-keeps-trading-locked"));
}

// A member who verifies trading by SMS unlocks the trading page: the code's
// step names the member's phone half hidden, and the code sent to it
// unlocks. A mainland member's step read "号码为****的手机".
TEST_F(QZTradeRoadWalkTest, TheSmsWaysUnlockNamesThePhoneHalfHiddenAndItsCodeUnlocks)
{
    signIn();
    if (HasFatalFailure())
        return;
    SandboxMemberPrefs::of(&sandbox.broker)
        ->setPref(QLatin1String(kRoadMember), SandboxMemberPrefs::kVerifyWayPref,
                  QStringLiteral("1"));
    SandboxTradeLogin *login = SandboxTradeLogin::of(&sandbox.broker);
    ASSERT_NE(login, nullptr);
    login->lock(QLatin1String(kRoadMember));

    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    QZTradeVC *page = ctr->qzTradeVC();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->tradePwdVC() && page->tradePwdVC()->isVisible(); }, kWaitMs));
    QTest::keyClicks(page->tradePwdVC()->tempTextFied(), QStringLiteral("123456"));
    QZPairsFactorVC *sms = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->tradePwdVC() && (sms = page->tradePwdVC()->pairsFactorVC()); }, kWaitMs))
        << "no SMS step after the password";
    EXPECT_EQ(sms->titleLabel()->text(),
              QStringLiteral("动态验证码已发送至号码为138****0001的手机"));
    picture(QStringLiteral("trade-road-sms-step"));

    SandboxSmsCodes *codes = SandboxSmsCodes::of(SandboxMembers::of(&sandbox.broker));
    ASSERT_NE(codes, nullptr);
    QString code;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !(code = codes->pendingCode(QLatin1String(kRoadMember), QStringLiteral("17")))
                        .isEmpty();
        },
        kWaitMs))
        << "no code went to the phone";
    sms->codeField()->setText(code);
    sms->loginAction();
    EXPECT_TRUE(
        QTest::qWaitFor([] { return UserModel::currentUser()->hasLoginStockAccount(); }, kWaitMs));
    EXPECT_TRUE(login->isUnlocked(QLatin1String(kRoadMember)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->tradePwdVC(); }, kWaitMs));
}

// A member whose trade password is older than 90 days unlocks the trading
// page: the hint to change it stays up once the page has taken the unlock
// and removed its pane. It went with the pane and never showed.
TEST_F(QZTradeRoadWalkTest, TheNinetyDayPasswordHintStaysAfterTheTradingPageUnlocks)
{
    signIn();
    if (HasFatalFailure())
        return;
    SandboxTradeLogin *login = SandboxTradeLogin::of(&sandbox.broker);
    ASSERT_NE(login, nullptr);
    SandboxTradeLogin::Account aged = login->account(QLatin1String(kRoadMember));
    aged.oldPassword = true;
    login->setAccount(QLatin1String(kRoadMember), aged);
    login->lock(QLatin1String(kRoadMember));
    QZTradeVC *page = openUnlockedTrade();
    ASSERT_NE(page, nullptr);
    QZAlertWindow *hint = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("changePwdAlertWc") && w->isVisible())
                    hint = qobject_cast<QZAlertWindow *>(w);
            return hint != nullptr;
        },
        kWaitMs))
        << "no 90-day hint after the unlock";
    picture(QStringLiteral("trade-road-ninety-day-hint"));
    picture(hint, QStringLiteral("trade-road-ninety-day-hint-window"));
    if (hint)
        hint->close();
}

// A condition order's price is typed, and typing it once cancelled the
// ticket's quote: minutes later the form still warned (or kept silent)
// against the last price of the moment the price was typed. A trigger at
// the price of now, which holds, went straight to the confirmation.
TEST_F(QZTradeRoadWalkTest, AConditionTypedMinutesAgoWarnsAgainstThePriceOfNow)
{
    const QString code = QLatin1String(kRoadCode);
    const auto [card, ticket, form, trigger, priceBox, quantityBox, button] = openConditionTicket();
    if (!ticket)
        return;
    QZBuyAndSellTradeLogic &ticketLogic = ticket->logic();

    // The member types the order, then the market moves on.
    const qint64 typedAt = sandbox.broker.market().quote(code)->last;
    priceBox->setFocus();
    QTest::keyClicks(priceBox, qz::test::walkPriceText(typedAt));
    quantityBox->setFocus();
    QTest::keyClicks(quantityBox, QStringLiteral("100"));
    for (int i = 0; i < 2000 && sandbox.broker.market().quote(code)->last == typedAt; ++i)
        step();
    const qint64 now = sandbox.broker.market().quote(code)->last;
    ASSERT_NE(now, typedAt) << "the market did not move";
    ASSERT_TRUE(QTest::qWaitFor([&] { return roadMoney(ticketLogic.lastPrice()) == now; }, kWaitMs))
        << "the ticket's last price stayed at " << ticketLogic.lastPrice().toStdString();

    // A trigger at the price of now, on the side it moved to, holds.
    form->logic().setCondPriType(now > typedAt ? QStringLiteral("1") : QStringLiteral("2"));
    trigger->setFocus();
    trigger->selectAll();
    QTest::keyClicks(trigger, qz::test::walkPriceText(now));
    boxTexts.clear();
    answerNextBox(QStringLiteral("取消"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxTexts.isEmpty(); }, kWaitMs))
        << "no warning for a trigger the price of now meets";
    EXPECT_TRUE(boxTexts.constFirst().contains(QStringLiteral("价格已达到触发条件")))
        << boxTexts.constFirst().toStdString();
}

// The settings' 交易解锁有效时间 is kept on the server, which ends the trade
// session once it passes without an order. The trading page, open all the
// while, asks for the trade password again at its next fund query; it stayed
// unlocked for as long as the program ran.
TEST_F(QZTradeRoadWalkTest, TheTradingPageLocksWhenTheLockTimePassesWithoutAnOrder)
{
    signIn();
    if (HasFatalFailure())
        return;
    SandboxTradeLogin *login = SandboxTradeLogin::of(&sandbox.broker);
    ASSERT_NE(login, nullptr);
    qint64 ahead = 0;
    login->setClock([&ahead] { return QDateTime::currentMSecsSinceEpoch() + ahead; });
    QZTradeVC *page = openUnlockedTrade();
    ASSERT_NE(page, nullptr);

    const QPointer<QZDealSetter> dealTab =
        openSettingsPage<QZDealSetter>(QStringLiteral("QZDealSetter"));
    ASSERT_FALSE(dealTab.isNull());
    const int fifteen = QZDealSetter::lockTimeIndex(QStringLiteral("15"));
    ASSERT_GE(fifteen, 0);
    dealTab->dealLockSetBtn()->setCurrentIndex(fifteen);
    Q_EMIT dealTab->dealLockSetBtn()->activated(fifteen);
    SandboxMemberPrefs *prefs = SandboxMemberPrefs::of(&sandbox.broker);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return prefs->pref(QLatin1String(kRoadMember), SandboxMemberPrefs::kLockTimePref) ==
                   QLatin1String("15");
        },
        kWaitMs));
    dealTab->window()->close();

    ahead = 16 * 60 * 1000;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->tradePwdVC() && page->tradePwdVC()->isVisible(); }, kWaitMs))
        << "trading stayed unlocked past its lock time";
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    picture(QStringLiteral("trade-road-locked-by-its-lock-time"));
    QTest::keyClicks(page->tradePwdVC()->tempTextFied(), QStringLiteral("123456"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return UserModel::currentUser()->hasLoginStockAccount(); }, kWaitMs));
    EXPECT_TRUE(login->isUnlocked(QLatin1String(kRoadMember)));
}

} // namespace
