// An outage in the trader's walk: signed in, trading unlocked, a resting order
// on the Hong Kong card; the sandbox's three servers stop (their connections
// closed, their ports refusing) and come back on the same ports. Meanwhile an
// order confirmed in the ticket is refused at once and never reaches the
// broker; after the return the connections are up again within seconds, the
// subscriptions are back, today's orders show the resting order once, and
// nothing was sent twice. A cancel confirmed in the outage is refused at once
// too and never goes later.

#include "tests/shell/TraderWalkFixture.h"

#include "common/QZPreferenceManager.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxRequestRecord.h"
#include "sandbox/SandboxSubscription.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "trade/QZTradeNotSent.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/page/QZTradeVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "uikit/QZStaleQuotes.h"
#include "uikit/views/QZAlertWindow.h"

#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <cstdio>

namespace {

const char *const kOutageMember = "QZ80000001";
const char *const kOutageCode = "00700.HK";

// The informative text of the alert on screen, or empty.
QString outageAlertText()
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *alert = qobject_cast<QZAlertWindow *>(w);
        if (!alert || !alert->isVisible())
            continue;
        if (auto *informative = alert->findChild<QLabel *>(QStringLiteral("alertInformative")))
            return informative->text();
    }
    return QString();
}

constexpr SandboxChannel kOutageChannels[] = {SandboxChannel::Platform, SandboxChannel::Quote,
                                              SandboxChannel::QuotePush};

class QZOutageWalkTest : public qz::test::TradingWalkFixture
{
protected:

    bool allInited() const
    {
        return sockets->ptInited() && sockets->hqInited() && sockets->hqPushInited();
    }
    // The price and quantity typed, the order button and the confirmation's.
    static void confirmOrder(QZBuyAndSellTradeVC *ticket, const QString &price, qint64 quantity)
    {
        auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("priceTextBox"));
        auto *quantityBox = ticket->findChild<QLineEdit *>(QStringLiteral("numberTextBox"));
        auto *button = ticket->findChild<QAbstractButton *>(QStringLiteral("buyOrSellBtn"));
        ASSERT_TRUE(priceBox && quantityBox && button);
        priceBox->setText(price);
        quantityBox->setText(QString::number(quantity));
        QTest::mouseClick(button, Qt::LeftButton);
        QZBuyAndSellTradeLogic &logic = ticket->logic();
        if (logic.isConfirmationOpen())
            QTest::mouseClick(logic.delDeteWindow()->deteBtn(), Qt::LeftButton);
    }
    QList<SandboxSubscription> quoteSubscriptions() const
    {
        return sandbox.broker.subscriptions(SandboxChannel::QuotePush);
    }

};

TEST_F(QZOutageWalkTest, OrdersDuringAnOutageAreRefusedAtOnceAndEverythingComesBackAfterIt)
{
    const QString member = QLatin1String(kOutageMember);
    const QString code = QLatin1String(kOutageCode);
    signIn();
    if (HasFatalFailure())
        return;
    QZTradeVC *page = openUnlockedTrade();
    ASSERT_NE(page, nullptr);
    QZTradeCardVC *card = page->HKTradeVC();
    ASSERT_NE(card, nullptr);
    auto *ticket = qz::test::cardPanel<QZBuyAndSellTradeVC>(card);
    auto *orders = qz::test::cardPanel<QZOrderListVC>(card);
    ASSERT_TRUE(ticket && orders);
    QZOrderListLogic *orderLogic = orders->orderListView()->logic();
    QZBuyAndSellTradeLogic &ticketLogic = ticket->logic();
    ASSERT_TRUE(ticketOn(ticket, code, QStringLiteral("腾讯控股")));
    accounts->setCash(member, QStringLiteral("K"), qint64(50'000'000) * 1000);

    // A resting buy well under the market.
    matching->setMatchingEnabled(false);
    const std::optional<SandboxMarket::OrderBook> book = sandbox.broker.market().orderBook(code, 1);
    ASSERT_TRUE(book && !book->bids.isEmpty());
    const QString restingPrice = qz::test::walkPriceText(book->bids.first().price * 90 / 100);
    const qsizetype ordersBefore = accounts->orders(member, QStringLiteral("K")).size();
    confirmOrder(ticket, restingPrice, 100);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return accounts->orders(member, QStringLiteral("K")).size() > ordersBefore &&
                   !ticketLogic.isOrderInFlight();
        },
        kWaitMs));
    const QString restingId = accounts->orders(member, QStringLiteral("K")).constLast().entrustId;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !quoteSubscriptions().isEmpty(); }, kWaitMs));
    const QList<SandboxSubscription> subscribedBefore = quoteSubscriptions();
    const int ordersSent =
        int(sandbox.broker.requests(SandboxChannel::Platform, StockEntrustRequestMsgType).size());
    // Today's orders show it.
    const auto restingRow = [&] {
        for (int i = 0; i < orderLogic->entrustList().size(); ++i)
            if (QString::fromStdString(orderLogic->entrustList().at(i).entrustid()) == restingId)
                return i;
        return -1;
    };
    orderLogic->requestData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return restingRow() >= 0; }, kWaitMs));
    picture(QStringLiteral("o01-before-the-outage"));

    // The servers stop: connections closed, ports refusing.
    for (SandboxChannel channel : kOutageChannels)
        sandbox.broker.closeListener(channel);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !sockets->ptInited() && !sockets->hqInited() && !sockets->hqPushInited(); },
        kWaitMs));
    EXPECT_TRUE(qz::StaleQuotes::of(sockets)->isDown(QZSocketManager::SocketKind::Platform));

    // An order confirmed meanwhile: refused at once, nothing sent.
    confirmOrder(ticket, restingPrice, 200);
    EXPECT_FALSE(ticketLogic.isOrderInFlight());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return outageAlertText() ==
                   qz::QZTradeNotSent::connectionDownText(QStringLiteral("委托"));
        },
        kWaitMs))
        << outageAlertText().toStdString();
    picture(QStringLiteral("o02-order-refused-during-the-outage"));
    // The member closes the alert.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *alert = qobject_cast<QZAlertWindow *>(w); alert && alert->isVisible())
            alert->close();
    EXPECT_TRUE(outageAlertText().isEmpty());

    // A cancel of the resting order meanwhile (its confirmation turned off):
    // refused at once as well, and it never goes later.
    const auto cancelsSent = [this] {
        return sandbox.broker.requests(SandboxChannel::Platform, StockQueryCancelListRequestMsgType)
                   .size() +
               sandbox.broker.requests(SandboxChannel::Platform, StockCancelEntrustRequestMsgType)
                   .size();
    };
    const qsizetype cancelsBefore = cancelsSent();
    {
        const int row = restingRow();
        ASSERT_GE(row, 0);
        QZPreferenceManager::setPreferenceValue(true, QZOrderListLogic::kSingleRemindKey);
        boxTexts.clear();
        answerNextBox(QStringLiteral("确认"));
        orders->orderListView()->chilckAction(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxTexts.isEmpty(); }, kWaitMs));
        EXPECT_EQ(boxTexts.constFirst(),
                  QStringLiteral("撤单失败|") +
                      qz::QZTradeNotSent::connectionDownText(QStringLiteral("撤单")));
    }

    // A pause of at least one failed walk of the servers, then the same ports again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sockets->state(QZSocketManager::SocketKind::Platform).failedWalks >= 2; },
        kWaitMs * 2));
    for (SandboxChannel channel : kOutageChannels) {
        QString error;
        ASSERT_TRUE(sandbox.broker.reopenListener(channel, &error)) << error.toStdString();
    }
    QElapsedTimer sinceReturn;
    sinceReturn.start();
    // Up again and every quote subscription restored at the server.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return allInited(); }, QZSocketManager::kMaxWalkRestMs + kWaitMs));
    const qint64 upMs = sinceReturn.elapsed();
    EXPECT_LE(upMs, QZSocketManager::kMaxWalkRestMs);
    EXPECT_FALSE(qz::StaleQuotes::of(sockets)->isDown(QZSocketManager::SocketKind::Platform));
    const auto subscribedText = [](const QList<SandboxSubscription> &list) {
        QStringList out;
        for (const SandboxSubscription &s : list)
            out << s.topic + QLatin1Char(':') + s.securityCode;
        return out.join(QLatin1Char(' ')).toStdString();
    };
    // Every one of before is back; screens may have asked for more meanwhile.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<SandboxSubscription> now = quoteSubscriptions();
            for (const SandboxSubscription &s : subscribedBefore)
                if (!now.contains(s))
                    return false;
            return true;
        },
        kWaitMs))
        << "before: " << subscribedText(subscribedBefore)
        << "\nafter: " << subscribedText(quoteSubscriptions());
    const qint64 subscribedMs = sinceReturn.elapsed();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const SandboxSubscription &s :
                 sandbox.broker.subscriptions(SandboxChannel::Platform))
                if (s.topic == QLatin1String("21"))
                    return true;
            return false;
        },
        kWaitMs))
        << "the member's topic is subscribed again";
    std::printf("servers back: connections initialised after %lld ms, subscriptions restored after "
                "%lld ms\n",
                static_cast<long long>(upMs), static_cast<long long>(subscribedMs));

    // Today's orders show the resting order once.
    orderLogic->requestData();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            int seen = 0;
            for (const OrderVo &o : orderLogic->entrustList())
                seen += QString::fromStdString(o.entrustid()) == restingId ? 1 : 0;
            return seen == 1;
        },
        kWaitMs));
    picture(QStringLiteral("o03-after-the-outage"));

    // Nothing sent twice, nothing sent late.
    const QList<SandboxRequestRecord> entrusts =
        sandbox.broker.requests(SandboxChannel::Platform, StockEntrustRequestMsgType);
    EXPECT_EQ(int(entrusts.size()), ordersSent) << "the refused order never reached the broker";
    QSet<QString> ids;
    for (const SandboxRequestRecord &r : entrusts)
        ids.insert(r.requestId);
    EXPECT_EQ(ids.size(), entrusts.size());
    EXPECT_EQ(accounts->orders(member, QStringLiteral("K")).size(), ordersBefore + 1);
    EXPECT_EQ(cancelsSent(), cancelsBefore) << "the refused cancel went after all";
    ASSERT_NE(accounts->order(restingId), nullptr);
    EXPECT_TRUE(accounts->order(restingId)->isOpen());
}

} // namespace
