// The message centre in the trader's walk: a condition order's trigger, a
// buy from the Hong Kong ticket that fills and a price alert that fires all
// come as messages of the day, under 交易提醒 and 股价预警; a trigger and a
// fill while the centre is open on its category show there without a click;
// a fired alert's notice trades its stock.

#include "tests/shell/FastDealWalkSupport.h"
#include "tests/shell/TraderWalkFixture.h"

#include "alerts/QZStockWarningSettingLogic.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "shell/QZMessageWC.h"
#include "shell/messages/QZMessageCentreModel.h"
#include "shell/notices/QZUserNoticePresenter.h"
#include "shell/notices/QZUserNoticeWindow.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/page/QZTradeVC.h"
#include "trade/ticket/QZBuyAndSellTradeLogic.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZScrollView.h"

#include "AlertCondOrderMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

namespace {

const char *const kMessagesMember = "QZ80000001";
const char *const kMessagesCode = "00700.HK";
constexpr int kTradeRemindersRow = 2;
constexpr int kPriceAlertsRow = 3;

class QZMessagesWalkTest : public qz::test::TradingWalkFixture
{
protected:

    static QZBuyAndSellTradeVC *ticketOf(QZTradeCardVC *card)
    {
        return qz::test::cardPanel<QZBuyAndSellTradeVC>(card);
    }

    // A buy of one lot above the ask from the ticket, confirmed; it fills at
    // the next market step. The number of the member's deals after it.
    qsizetype buyOneLot(QZBuyAndSellTradeVC *ticket)
    {
        const QString member = QLatin1String(kMessagesMember);
        const qsizetype deals = accounts->deals(member, QStringLiteral("K")).size();
        const std::optional<SandboxMarket::OrderBook> book =
            sandbox.broker.market().orderBook(QLatin1String(kMessagesCode), 1);
        EXPECT_TRUE(book && !book->asks.isEmpty());
        if (!book || book->asks.isEmpty())
            return deals;
        // On the 0.2 step of 200 to 500 dollars, a few steps above the ask.
        const qint64 price = (book->asks.first().price / 200 + 5) * 200;
        auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
        auto *quantityBox = ticket->findChild<QLineEdit *>(QStringLiteral("numberTextBox"));
        auto *button = ticket->findChild<QAbstractButton *>(QStringLiteral("buyOrSellBtn"));
        EXPECT_TRUE(priceBox && quantityBox && button);
        if (!priceBox || !quantityBox || !button)
            return deals;
        priceBox->setText(QString::number(price / 1000) + QLatin1Char('.') +
                          QString::number(price % 1000 / 100));
        quantityBox->setText(QStringLiteral("100"));
        QTest::mouseClick(button, Qt::LeftButton);
        QZBuyAndSellTradeLogic &logic = ticket->logic();
        if (logic.isConfirmationOpen())
            QTest::mouseClick(logic.delDeteWindow()->deteBtn(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                sandbox.broker.pushNow();
                return accounts->deals(member, QStringLiteral("K")).size() > deals;
            },
            kWaitMs))
            << "the buy did not fill";
        return accounts->deals(member, QStringLiteral("K")).size();
    }

    // Whether the centre's list of its category shows a message with all
    // the texts.
    static bool listShows(QZMessageWC *centre, const QStringList &texts)
    {
        for (const InternalMsg &message : centre->model()->rightInfoArray()) {
            const QString content = QString::fromStdString(message.content());
            if (std::all_of(texts.cbegin(), texts.cend(),
                            [&content](const QString &t) { return content.contains(t); }))
                return true;
        }
        return false;
    }

    // A price alert of one kind on the member's stock, set from the alert
    // page's logic on the program's own connection with the form showing
    // `price`: true once the broker took it.
    bool setAlert(int kind, const QString &value, double price)
    {
        qz::StockWarningSettingLogic alert;
        alert.setSocketManager(sockets);
        alert.selectStock(QLatin1String(kMessagesCode), QStringLiteral("10000"));
        alert.setQuote(price, price);
        alert.toggle(kind, true);
        alert.textChanged(kind, value);
        bool saved = false;
        QObject::connect(&alert, &qz::StockWarningSettingLogic::saved, [&saved] { saved = true; });
        alert.save();
        return QTest::qWaitFor([&] { return saved; }, kWaitMs);
    }

    // An alert that rings at once (a fall to far above the price), and its
    // notice's 交易 → 卖出 as the member clicks them; its picture as step.
    void sellFromAFiredAlert(const QString &step)
    {
        ASSERT_TRUE(
            setAlert(qz::StockWarningSettingLogic::kPriceDown, QStringLiteral("99990"), 99'999))
            << "the alert was not set";
        sandbox.broker.pushNow();
        auto *presenter = root->findChild<qz::QZUserNoticePresenter *>();
        ASSERT_NE(presenter, nullptr);
        qz::QZUserNoticeWindow *notice = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (qz::QZUserNoticeWindow *w : presenter->windows())
                    if (w->notification().userInfo.value(QStringLiteral("code")).toString() ==
                            QLatin1String(kMessagesCode) &&
                        w->actionMenu())
                        notice = w;
                return notice != nullptr;
            },
            kWaitMs))
            << "no alert notice with its trade menu";
        picture(notice, step);
        QTest::mouseClick(notice->actionButton(), Qt::LeftButton);
        ASSERT_EQ(notice->actionMenu()->actions().size(), 2);
        notice->actionMenu()->actions().at(1)->trigger();
    }

    // Signed in, with the message centre open.
    void openCentre()
    {
        signIn();
        if (HasFatalFailure())
            return;
        root->mainWindowCtr()->openMessageCenterWindow();
        ASSERT_TRUE(root->mainWindowCtr()->messageWC()->isWindowVisible());
    }

    static QString listed(QZMessageWC *centre)
    {
        QStringList out;
        for (const InternalMsg &message : centre->model()->rightInfoArray())
            out << QString::fromStdString(message.publishtime() + " " + message.content());
        return out.mid(0, 4).join(QLatin1String(" | "));
    }

};

TEST_F(QZMessagesWalkTest, ATriggerAFillAndAFiredAlertAreMessagesOfTheirCategories)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZMessageWC *centre = ctr->messageWC();

    // 1. The centre open on 交易提醒; a condition order the market meets at
    // once: its trigger comes there without a click. Its order stays
    // unfilled and is withdrawn, so the trigger alone brings the message.
    ctr->openMessageCenterWindow();
    ASSERT_TRUE(centre->isWindowVisible());
    centre->selectCategory(kTradeRemindersRow);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !centre->model()->rightInfoArray().isEmpty() && !centre->model()->isLoading();
        },
        kWaitMs));
    SandboxOrderMatching *matching = SandboxOrderMatching::of(&sandbox.broker);
    matching->setMatchingEnabled(false);
    CondOrder condition;
    condition.set_id("880001");
    condition.set_status(1);
    condition.set_exchangetype("K");
    condition.set_securitycode(kMessagesCode);
    condition.set_stockname("腾讯控股");
    condition.set_buyorsell(1);
    condition.set_condpricetype(2); // the last price
    condition.set_volume(100);
    condition.set_cond1type("2"); // at or below
    condition.set_cond1value("99999.000");
    matching->setCondOrder(QLatin1String(kMessagesMember), condition);
    sandbox.broker.pushNow();
    const auto triggerShown = [&] {
        const QList<InternalMsg> &messages = centre->model()->rightInfoArray();
        return std::any_of(messages.cbegin(), messages.cend(),
                           [](const InternalMsg &m) { return m.title() == "条件单已触发"; });
    };
    EXPECT_TRUE(QTest::qWaitFor(triggerShown, kWaitMs)) << listed(centre).toStdString();
    picture(centre->window(), QStringLiteral("m01-condition-trigger"));
    for (const SandboxTradeAccounts::Order &order :
         accounts->orders(QLatin1String(kMessagesMember), QStringLiteral("K")))
        if (order.isOpen())
            matching->cancel(QLatin1String(kMessagesMember), order.entrustId);
    matching->setMatchingEnabled(true);
    centre->close();

    QZTradeVC *page = openUnlockedTrade();
    ASSERT_NE(page, nullptr);
    QZTradeCardVC *card = page->HKTradeVC();
    ASSERT_NE(card, nullptr);
    QZBuyAndSellTradeVC *ticket = ticketOf(card);
    ASSERT_NE(ticket, nullptr);
    ASSERT_TRUE(ticketOn(ticket, QLatin1String(kMessagesCode), QStringLiteral("腾讯控股")));
    accounts->setCash(QLatin1String(kMessagesMember), QStringLiteral("K"),
                      qint64(5'000'000) * 1000);

    // 2. A buy that fills, the message centre closed.
    buyOneLot(ticket);
    if (HasFailure())
        return;
    const SandboxTradeAccounts::Deal deal =
        accounts->deals(QLatin1String(kMessagesMember), QStringLiteral("K")).constLast();
    const QString dealPrice = SandboxMarket::priceText(deal.price, 3);

    // 3. A price alert the market meets at once: down to a price above it.
    ASSERT_TRUE(setAlert(qz::StockWarningSettingLogic::kPriceDown, QStringLiteral("99990"), 99'999))
        << "the alert was not set";
    sandbox.broker.pushNow();

    // 4. The message centre again: the fill under 交易提醒 with its price and
    // quantity, the alert under 股价预警 naming the stock and its condition.
    ctr->openMessageCenterWindow();
    ASSERT_TRUE(centre->isWindowVisible());
    centre->selectCategory(kTradeRemindersRow);
    const QStringList fillTexts = {QStringLiteral("买入"), QStringLiteral("腾讯控股"),
                                   QStringLiteral("100股"), dealPrice};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listShows(centre, fillTexts); }, kWaitMs))
        << listed(centre).toStdString();
    picture(centre->window(), QStringLiteral("m02-trade-reminders"));

    centre->selectCategory(kPriceAlertsRow);
    const QStringList alertTexts = {QStringLiteral("腾讯控股(00700.HK)最新价"),
                                    QStringLiteral("已跌到您设置的预警价99990")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listShows(centre, alertTexts); }, kWaitMs))
        << listed(centre).toStdString();
    // The alert of today and the earlier ones below it read in one form.
    const QRegularExpression alertForm(
        QStringLiteral("^\\S+\\([A-Z0-9.]+\\)最新价[0-9.]+,已(涨|跌)到您设置的预警价[0-9.]+\\.$"));
    EXPECT_GT(centre->model()->rightInfoArray().size(), 1);
    for (const InternalMsg &message : centre->model()->rightInfoArray())
        EXPECT_TRUE(alertForm.match(QString::fromStdString(message.content())).hasMatch())
            << message.content();
    picture(centre->window(), QStringLiteral("m03-price-alerts"));

    // 5. Open on 交易提醒, the next fill shows there by itself.
    centre->selectCategory(kTradeRemindersRow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listShows(centre, fillTexts); }, kWaitMs));
    const qsizetype shown = centre->model()->rightInfoArray().size();
    buyOneLot(ticket);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return centre->model()->rightInfoArray().size() == shown + 1; }, kWaitMs))
        << listed(centre).toStdString();

    centre->close();
}

// 股价预警 (105 unread) read to its second page: its dot goes as it is
// read, and the counts' reload a minute later keeps the older page below
// the first.
TEST_F(QZMessagesWalkTest, AReadCategoryLosesItsDotAndKeepsItsOlderPageOverTheCounts)
{
    openCentre();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZMessageWC *centre = ctr->messageWC();
    qz::QZMessageCentreModel *model = centre->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasUnread(kPriceAlertsRow); }, kWaitMs))
        << "the demo's price alerts are unread";
    centre->selectCategory(kPriceAlertsRow);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->rightInfoArray().size() == 100 && !model->isLoading(); }, kWaitMs));
    // Asked again after the page: the five it did not hold are still unread.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr->msgInfoArray().value(kPriceAlertsRow) == 5 && !model->isLoading(); },
        kWaitMs))
        << ctr->msgInfoArray().value(kPriceAlertsRow);
    // The member pulls past the end: the older page comes below, and with
    // it read the category's dot goes.
    model->scrollViewDidScroll(5600, 6000, 500);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->rightInfoArray().size() > 100 && !model->isLoading(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->hasUnread(kPriceAlertsRow); }, kWaitMs))
        << "the dot stayed on the category just read";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }, kWaitMs));
    const qsizetype loaded = model->rightInfoArray().size();
    const std::string oldest = model->rightInfoArray().constLast().SerializeAsString();

    // The counts come as every minute, and the category shown reloads.
    ctr->queryUnreadMsgCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->isLoading(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }, kWaitMs));
    EXPECT_EQ(model->rightInfoArray().size(), loaded) << "the older page went";
    EXPECT_EQ(model->rightInfoArray().constLast().SerializeAsString(), oldest);
    EXPECT_EQ(model->offset(), loaded);
    centre->close();
}

// A category opened after another was scrolled down starts at its newest
// message: 交易提醒 once opened with the member's fill of the day above
// the view.
TEST_F(QZMessagesWalkTest, AnotherCategoryOpensAtItsNewestMessage)
{
    openCentre();
    if (HasFatalFailure())
        return;
    QZMessageWC *centre = root->mainWindowCtr()->messageWC();
    qz::QZMessageCentreModel *model = centre->model();
    centre->selectCategory(kPriceAlertsRow);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->rightInfoArray().size() == 100 && !model->isLoading(); }, kWaitMs));
    QScrollBar *bar = centre->rightScrollView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const std::string alerts = model->rightInfoArray().constFirst().SerializeAsString();

    centre->selectCategory(kTradeRemindersRow);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !model->rightInfoArray().isEmpty() && !model->isLoading() &&
                   model->rightInfoArray().constFirst().SerializeAsString() != alerts;
        },
        kWaitMs))
        << listed(centre).toStdString();
    EXPECT_EQ(bar->value(), 0) << "the newest reminders stood above the view";
    centre->close();
}

// A price alert at the last price while the price comes and goes over it
// for five minutes of steps: one notice under 股价预警. An alert at 373.90
// gave eight in five minutes, each a pop-up over the page.
TEST_F(QZMessagesWalkTest, APriceAlertThePriceComesBackOverIsOneMessage)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZMessageWC *centre = ctr->messageWC();
    const QString code = QLatin1String(kMessagesCode);
    const SandboxMarket &market = sandbox.broker.market();
    const qint64 line = market.quote(code)->last;
    // The form takes a rise to above the price it shows.
    ASSERT_TRUE(setAlert(qz::StockWarningSettingLogic::kPriceUp, SandboxMarket::priceText(line, 3),
                         double(line) / 1000.0 - 1.0))
        << "the alert was not set";
    int comebacks = 0;
    bool over = true;
    for (int step = 0; step < 300; ++step) {
        sandbox.broker.pushNow();
        QCoreApplication::processEvents();
        const bool now = market.quote(code)->last >= line;
        comebacks += now && !over ? 1 : 0;
        over = now;
    }
    ASSERT_GE(comebacks, 2) << "the price never came back over the line";

    ctr->openMessageCenterWindow();
    ASSERT_TRUE(centre->isWindowVisible());
    centre->selectCategory(kPriceAlertsRow);
    const QString met = QStringLiteral("已涨到您设置的预警价") + SandboxMarket::priceText(line, 3);
    const auto notices = [&] {
        const QList<InternalMsg> &messages = centre->model()->rightInfoArray();
        return std::count_if(messages.cbegin(), messages.cend(), [&met](const InternalMsg &m) {
            return QString::fromStdString(m.content()).contains(met);
        });
    };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return notices() > 0 && !centre->model()->isLoading(); }, kWaitMs))
        << listed(centre).toStdString();
    picture(centre->window(), QStringLiteral("m04-one-price-alert"));
    EXPECT_EQ(notices(), 1) << comebacks
                            << " times back over the line: " << listed(centre).toStdString();
    centre->close();
}

// A fired alert's 交易 → 卖出 before the trading page was ever opened, the
// member unlocked in the fast-deal window: the page's card loads its code
// table as it first shows, and the ticket once took the sell side with a
// stock it could not place, an empty form.
TEST_F(QZMessagesWalkTest, AFiredAlertsSellOpensTheTicketOnItsStockTheFirstTime)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    const qz::test::FastDealUnlockRestore unlock;
    const auto restore = qScopeGuard([&unlock] { unlock.restore(); });
    ctr->swithToModule(QZMainWindowCtr::kFastTradeModule,
                       QZStockItem::itemWithCode(QLatin1String(kMessagesCode),
                                                 QStringLiteral("腾讯控股"),
                                                 QStringLiteral("10000")));
    ASSERT_NE(ctr->fastTradeView(), nullptr);
    ASSERT_TRUE(qz::test::unlockFastDeal(ctr->fastTradeView(), kWaitMs));
    ctr->configWC()->window()->close();
    const QZTradeVC *before = ctr->qzTradeVC();
    ASSERT_TRUE(!before || !before->HKTradeVC() || !before->HKTradeVC()->logic().stockDataLoaded())
        << "the trading page was open before the alert";
    sellFromAFiredAlert(QStringLiteral("m05-alert-notice"));
    if (HasFatalFailure())
        return;

    QZTradeVC *page = ctr->qzTradeVC();
    ASSERT_NE(page, nullptr);
    QZTradeCardVC *card = page->HKTradeVC();
    ASSERT_NE(card, nullptr);
    QZBuyAndSellTradeVC *ticket = ticketOf(card);
    ASSERT_NE(ticket, nullptr);
    const auto onTheSellSide = [&] {
        const std::optional<QZStockItem> stock = ticket->logic().stockItem();
        return stock && stock->securityCode() == QLatin1String(kMessagesCode) &&
               !stock->dataType().isEmpty() && !ticket->isBuy();
    };
    EXPECT_TRUE(QTest::qWaitFor(onTheSellSide, kWaitMs))
        << "the ticket holds "
        << (ticket->logic().stockItem() ? ticket->logic().stockItem()->securityCode().toStdString()
                                        : std::string("no stock"))
        << (ticket->isBuy() ? " on buy" : " on sell");
    // The stock is one the ticket can place: its quote comes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ticket->logic().askPrice().isEmpty(); }, kWaitMs))
        << "the ticket's stock has no quote";
    picture(card, QStringLiteral("m06-alert-sell-ticket"));
}

// A fired alert's 交易 → 卖出 on the stock the unlocked page's ticket already
// shows: the ticket turns to its sell side and shows what the member can sell;
// it once kept the buy side's readout at 0 until the sell button was pressed.
TEST_F(QZMessagesWalkTest, AFiredAlertsSellOnTheStockTheTicketShowsOffersItsSellable)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZTradeVC *page = openUnlockedTrade();
    ASSERT_NE(page, nullptr);
    QZTradeCardVC *card = page->HKTradeVC();
    QZBuyAndSellTradeVC *ticket = card ? ticketOf(card) : nullptr;
    ASSERT_NE(ticket, nullptr);
    ASSERT_TRUE(ticketOn(ticket, QLatin1String(kMessagesCode), QStringLiteral("腾讯控股")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ticket->logic().cashBuyable().has_value(); }, kWaitMs));
    const std::optional<SandboxTradeAccounts::Holding> held = accounts->holding(
        QLatin1String(kMessagesMember), QStringLiteral("K"), QLatin1String(kMessagesCode));
    ASSERT_TRUE(held && held->sellable > 0) << "the member holds none to sell";

    sellFromAFiredAlert(QStringLiteral("m07-alert-notice"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ticket->isBuy(); }, kWaitMs))
        << "the ticket stayed on buy";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ticket->logic().sellable() == held->sellable; }, kWaitMs))
        << "the ticket offers " << ticket->logic().sellable().value_or(-1) << " of "
        << held->sellable;
    picture(card, QStringLiteral("m08-alert-sell-on-the-shown-stock"));
}

} // namespace
