// The trade road end to end: a Hong Kong ticket buys 00700 at the ask
// through the confirmation window, the sandbox takes the order, matches it
// at its next market step, and the main window's order-push handling turns
// the fill into the "成交提醒" notice; the buying power and the account's
// cash drop by what was bought and its fees.

#include "tests/shell/mainwindow/QZMainWindowCommandsFakes.h"
#include "tests/shell/mainwindow/QZMainWindowNoticesFakes.h"

#include "common/QZPreferenceManager.h"
#include "common/text/TradeDecimal.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeLogin.h"
#include "session/member/UserModel.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "uikit/PushSubscriptionService.h"

#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <functional>
#include <memory>

namespace {

// Hands back the result of the wait, so callers can assert on it and stop at the step that did not
// happen.
bool tradeE2eWaitFor(const std::function<bool()> &pred)
{
    return qz::test::SandboxQuoteSession::waitFor(pred);
}

const char *const kTradeE2eMember = "QZ80000001";

} // namespace

// Joins a real socket manager and main window controller to a sandbox broker in the same process,
// with notices recorded instead of shown. The ticket is made by the test itself, but is owned here
// so that tear-down can release it before the things it points to.
class QZMainWindowTradeEndToEndTest : public qz::test::MainWindowCtrFixture
{
protected:
    void SetUp() override
    {
        MainWindowCtrFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, true)) << error.toStdString();
        // With no push interval, the market moves when the test calls pushNow(), so the fill
        // cannot come before the checks on the order are done. The clock is pinned as well: 10:30
        // in Hong Kong is 02:30 UTC, whatever the time zone of the machine.
        sandbox.broker.setPushInterval(0);
        // A Hong Kong trading morning, so the order can fill.
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(
                QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
        SandboxMembers *members = SandboxMembers::of(&sandbox.broker);
        UserModel *user = UserModel::currentUser();
        // Both values belong to the shared user and are saved before they are overwritten, for
        // TearDown() to put back.
        savedSid = user->sid();
        savedLocked = user->hasLoginStockAccount();
        // The session, the trade unlock and the later account lookups must all name the same
        // member, or the order and the cash checks would concern different accounts.
        user->setSid(members->openSession(QLatin1String(kTradeE2eMember)));
        user->setHasLoginStockAccount(true);
        SandboxTradeLogin::of(&sandbox.broker)->unlock(QLatin1String(kTradeE2eMember));
        // The lambda asks the broker at the time of the call, so the list is the one of the
        // running sandbox.
        source = std::make_shared<qz::test::BrokerServerListSource>([this] { return sandbox.broker.serverList(); });
        QZSocketManager::Dependencies deps;
        deps.serverListSource = source;
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        // Registered before the sockets are built, so that the first init answer is not missed.
        // Only response code 0 marks the quote connection as inited, and the hqInited() wait below
        // depends on it.
        qz::Request::observeAnswers(&initOwner, qz::Request::Connection::Quote, SocketInitRequestMsgType,
                                    [this](const PBResponse &answer) {
                                        if (answer.responsecode() == 0)
                                            manager->setInited(qz::Request::Connection::Quote, true);
                                    });
        presenter = std::make_unique<qz::test::RecordingNoticePresenter>();
        auto modules = recordingModules();
        qz::test::installCommandsFakes(modules, &commands);
        // The controller gets a raw pointer to the manager, so it has to be released first.
        m_ctr = std::make_unique<QZMainWindowCtr>(modules, manager.get());
        setPreference(QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("1")},
                                  {QStringLiteral("sound"), QStringLiteral("0")}},
                      QZMainWindowCtr::kWarningTypeKey);
        // The confirmation window is shown.
        QZPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
        // The order matters: the host list is fetched, then the sockets are built from it, and the
        // window is set up only after both connections report that they are inited.
        manager->getServerIpList();
        tradeE2eWaitFor([this] { return !manager->ptHostList().isEmpty(); });
        manager->buildSocketConnect();
        ASSERT_TRUE(tradeE2eWaitFor([this] { return manager->ptInited(); }));
        ASSERT_TRUE(tradeE2eWaitFor([this] { return manager->hqInited(); }));
        m_ctr->setUpMainWindow();
        // Setting up the window does not mean that the broker has already seen its subscriptions.
        // The test body starts only once topic 21 is listed on the platform channel.
        ASSERT_TRUE(tradeE2eWaitFor([this] {
            for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::Platform))
                if (s.topic == QLatin1String("21"))
                    return true;
            return false;
        }));
        subscriptions = std::make_unique<qz::PushSubscriptionService>(manager.get());
    }

    void TearDown() override
    {
        // Users go before what they use: the ticket points to the subscriptions and the manager,
        // and the subscriptions and the controller point to the manager.
        ticket.reset();
        subscriptions.reset();
        m_ctr.reset();
        presenter.reset();
        // A failed ASSERT in SetUp() can end it before the manager is made, and TearDown() still
        // runs.
        if (manager)
            manager->cutOffSocket();
        // Lets events queued by the cut-off run while the manager still exists.
        QCoreApplication::processEvents();
        manager.reset();
        sandbox.stop();
        UserModel::currentUser()->setSid(savedSid);
        UserModel::currentUser()->setHasLoginStockAccount(savedLocked);
        MainWindowCtrFixture::TearDown();
    }

    // Declared first, so it is built before the other members here and destroyed after them.
    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    // Shared because the manager's dependencies hold it as well.
    std::shared_ptr<qz::test::BrokerServerListSource> source;
    std::unique_ptr<QZSocketManager> manager;
    std::unique_ptr<qz::test::RecordingNoticePresenter> presenter;
    std::unique_ptr<qz::PushSubscriptionService> subscriptions;
    std::unique_ptr<QZBuyAndSellTradeVC> ticket;
    qz::test::CommandsLog commands;
    // Stands as the owner of the init answer observer.
    QObject initOwner;
    QString savedSid;
    bool savedLocked = false;
};

TEST_F(QZMainWindowTradeEndToEndTest, BuyAtTheAskConfirmAndTheFillBecomesTheReminder)
{
    SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&sandbox.broker);
    const QString member = QLatin1String(kTradeE2eMember);
    // Copies the number, as the account itself changes with the fill.
    const qint64 cashBefore = accounts->account(member, QStringLiteral("K"))->cash;

    // Points the ticket at this fixture's connection and subscriptions.
    QZBuyAndSellTradeLogic::Services services;
    services.sockets = manager.get();
    services.subscriptions = subscriptions.get();
    ticket = std::make_unique<QZBuyAndSellTradeVC>(0, 0, false, nullptr, services);
    ticket->show();
    QZBuyAndSellTradeLogic &logic = ticket->logic();
    logic.appear();
    logic.requestStockPrice(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                      QStringLiteral("10000")));
    ASSERT_TRUE(tradeE2eWaitFor([&] { return logic.kLineModel().has_value(); }));
    logic.refreshEnableBalance();
    ASSERT_TRUE(tradeE2eWaitFor([&] { return !logic.enableBalance().isEmpty(); }));
    // Read once and used for the price box, the confirmation and the cost, so the test holds for
    // any ask the sandbox quotes.
    const QString ask = logic.askPrice();
    ASSERT_FALSE(ask.isEmpty());
    // Found by object name, so renaming the box in the ticket makes this null.
    auto *price = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
    auto *quantity = ticket->findChild<QLineEdit *>(QStringLiteral("numberTextBox"));
    ASSERT_NE(price, nullptr);
    ASSERT_NE(quantity, nullptr);
    price->setText(ask);
    quantity->setText(QStringLiteral("100"));
    // Asked for after price and quantity are in their boxes; the answer is the baseline for the
    // last check.
    logic.reqBiggestSellOrBuy();
    ASSERT_TRUE(tradeE2eWaitFor([&] { return logic.cashBuyable().has_value(); }));
    const qint64 buyableBefore = *logic.cashBuyable();

    // The order button, then the confirmation's.
    auto *button = ticket->findChild<QAbstractButton *>(QStringLiteral("buyOrSellBtn"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // No wait comes between the click and this check, so the confirmation must open within the
    // click.
    ASSERT_TRUE(logic.isConfirmationOpen());
    QZDealDeteWindow *window = logic.delDeteWindow();
    // The ask as one number, written without its trailing zeros.
    EXPECT_EQ(qz::TradeDecimal::parse(window->priceLabel()->text()), qz::TradeDecimal::parse(ask));
    QTest::mouseClick(window->deteBtn(), Qt::LeftButton);
    ASSERT_TRUE(tradeE2eWaitFor([&] { return !logic.isOrderInFlight(); }));
    // Exactly one request: the two clicks, on the order button and on the confirmation, must send
    // a single order.
    ASSERT_EQ(sandbox.broker.requests(SandboxChannel::Platform, StockEntrustRequestMsgType).size(), 1);
    EXPECT_EQ(logic.orderAlert(), nullptr);

    // The next market step fills it; the main window tells the member.
    sandbox.broker.pushNow();
    // The notice comes back over the socket, so it is waited for. Other notices may be presented
    // too, hence the search by title.
    ASSERT_TRUE(tradeE2eWaitFor([&] {
        for (const QZUserNotification &n : presenter->presented)
            if (n.title == QStringLiteral("成交提醒"))
                return true;
        return false;
    }));
    // The consideration and the fill's fees.
    const qint64 bought = *SandboxTradeAccounts::parsePrice(ask) * 100;
    const QList<SandboxTradeAccounts::Deal> deals = accounts->deals(member, QStringLiteral("K"));
    // The full 100 shares are expected in one deal at the ask. An ask that parses to 5000 makes
    // the amount 5000 * 100 = 500000.
    ASSERT_EQ(deals.size(), 1);
    EXPECT_EQ(deals.constFirst().amount, bought);
    EXPECT_GT(deals.constFirst().fees.total(), 0);
    // Cash falls by the amount and the fees together: 1000000 less 500000 and fees of 300 would
    // leave 499700.
    EXPECT_EQ(accounts->account(member, QStringLiteral("K"))->cash,
              cashBefore - bought - deals.constFirst().fees.total());
    // The member already holds 1000 of this stock before the order, so the purchase must add to
    // that holding and not replace it.
    EXPECT_EQ(accounts->holding(member, QStringLiteral("K"), QStringLiteral("00700.HK"))->held, 1000 + 100);

    // The ticket's buying power follows.
    logic.reqBiggestSellOrBuy();
    // The earlier value may still be there until the new answer arrives, so the wait is for a
    // smaller number and not just for a value.
    ASSERT_TRUE(tradeE2eWaitFor([&] { return logic.cashBuyable() && *logic.cashBuyable() < buyableBefore; }));
}
