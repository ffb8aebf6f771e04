// Pictures for people, against the sandbox, in each skin: a Hong Kong
// ticket in layout one with a security loaded, a US ticket in layout two
// with its order book, the suggestion list under the code box and the
// layout choice pop-up under the style button.

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/ticket/TicketScreenshotCanvas.h"

#include "quote/orderbook/QZFiveLevVC.h"
#include "session/member/UserModel.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealSearchCell.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearchVC.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <utility>

namespace {

using namespace orderbooktest;
using Fields = QZBuyAndSellTradeFields;

// Indexed by the number given to applySkin(), so the order must follow the skin numbers: 0 is
// white and 1 is dark. The loops below run to 2, the length of this array.
const char *const kTicketShotSkins[] = {"white", "dark"};

// The data type decides which market finds the row: the search in ticketServices() treats "20000"
// as the US market and other values as not.
QZSearchStockData tableRow(const QString &code, const QString &name, const char *dataType)
{
    QZSearchStockData row;
    row.setCode(code);
    row.setCnName(name);
    row.setDataType(QLatin1String(dataType));
    return row;
}

// Adds a small code table and a ready set of ticket services to the sandbox fixture. A test
// applies a skin, builds a ticket with makeTicket(), brings it to the state wanted, saves the
// picture and calls disappear(). The ticket is a local of the loop, so it is gone before the next
// skin is applied.
class QZBuyAndSellTradeVCScreenshot : public qz::test::ScreenshotFixture<OrderBookSandboxFixture>
{
protected:
    void SetUp() override
    {
        qz::test::ScreenshotFixture<OrderBookSandboxFixture>::SetUp();
        // A skip inside the base SetUp() only returns from that function, so this one has to check
        // for it and stop as well.
        if (IsSkipped())
            return;
        table = {tableRow(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), "10000"),
                 tableRow(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), "10000"),
                 tableRow(QStringLiteral("00001.HK"), QStringLiteral("长和"), "10000"),
                 tableRow(QStringLiteral("00388.HK"), QStringLiteral("香港交易所"), "10000"),
                 tableRow(QStringLiteral("09988.HK"), QStringLiteral("阿里巴巴-W"), "10000"),
                 tableRow(QStringLiteral("AAPL"), QStringLiteral("苹果"), "20000")};
        // Set before a ticket is built, so the Hong Kong tickets are drawn with margin on and the
        // US one with margin off.
        UserModel::currentUser()->setHkMarginStatus(QStringLiteral("1"));
        UserModel::currentUser()->setUsMarginStatus(QStringLiteral("0"));
    }
    void TearDown() override
    {
        // Skipped before the sandbox fixture set anything up.
        if (IsSkipped())
            return;
        // A code search may still run on the pool, reading this fixture.
        QThreadPool::globalInstance()->waitForDone();
        UserModel::currentUser()->setHkMarginStatus(QString());
        UserModel::currentUser()->setUsMarginStatus(QString());
        qz::test::ScreenshotFixture<OrderBookSandboxFixture>::TearDown();
    }

    // The lambdas capture this fixture and the subscriptions are passed as a raw pointer, so a
    // ticket built on these services must not outlive the fixture.
    QZBuyAndSellTradeLogic::Services ticketServices()
    {
        QZBuyAndSellTradeLogic::Services s;
        s.subscriptions = subscriptions.get();
        s.sockets = quotes.manager();
        s.codeTable = [this] { return table; };
        // A row matches when "market is 2" and "row is 20000" are both true or both false, and its
        // code contains the text anywhere. For market 0 and "00" that gives 00700, 00005, 00001
        // and 00388. 09988 has no "00" in it, and AAPL belongs to the other market.
        s.search = [this](const QString &text, qint64 market) {
            QList<QZSearchStockData> rows;
            // On the pool's workers, several at once: a loop that is not
            // const would detach the shared list under the others.
            for (const QZSearchStockData &r : std::as_const(table))
                if ((market == 2) == (r.dataType() == QLatin1String("20000")) && r.code().contains(text))
                    rows << r;
            return rows;
        };
        s.greyMarketList = [] { return QStringList(); };
        s.isGreyMarketStock = [](const QString &) { return false; };
        s.canReadLv2 = [] { return true; };
        s.pushFrequencyNum = [] { return 0.0; };
        return s;
    }

    // The window is on screen before appear() is called, and the ticket is handed over only when
    // its data is loaded. The checks are EXPECTs because the function returns a value, so after a
    // timeout the test still goes on with the ticket.
    std::unique_ptr<QZBuyAndSellTradeVC> makeTicket(qint64 panelType, qint64 market)
    {
        auto ticket = std::make_unique<QZBuyAndSellTradeVC>(panelType, market, false, nullptr,
                                                            ticketServices());
        ticket->setIsShowDelBtn(true);
        ticket->move(40, 40);
        ticket->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ticket.get()));
        ticket->appear();
        EXPECT_TRUE(waitFor([&] { return ticket->logic().isDataLoaded(); }));
        return ticket;
    }

    // A step above zero is taken as the sign that the security's data has arrived. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    void load(QZBuyAndSellTradeVC &ticket, const QZStockItem &item)
    {
        ticket.logic().requestStockPrice(item);
        ASSERT_TRUE(waitFor([&] { return ticket.logic().tempStep() > 0; }));
    }

    // The wait runs the event loop, so pending layout and painting are done before the grab.
    // grab() draws the widget and its children only, so a pop-up in a window of its own needs
    // saveWithPopUp().
    void save(QWidget *widget, const QString &name)
    {
        QTest::qWait(150);
        EXPECT_TRUE(widget->grab().save(screenshotPath(name)));
    }

    // The ticket with an open pop-up window drawn where it hangs.
    void saveWithPopUp(QWidget *ticket, QWidget *pop, const QString &name)
    {
        QTest::qWait(150);
        EXPECT_TRUE(ticketWithPopUp(ticket, pop).save(screenshotPath(name)));
    }

    // Filled once in SetUp() and left alone afterwards, since searches on the pool's threads read
    // it without a lock.
    QList<QZSearchStockData> table;
};

TEST_F(QZBuyAndSellTradeVCScreenshot, HongKongTicketInLayoutOne)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(0, 0);
        load(*ticket, kTencent);
        // The quantity goes in before the refresh, so the refresh already sees it when the picture
        // is taken.
        ticket->field(Fields::kLayoutOne, Fields::kQuantityField)->setText(QStringLiteral("1,000"));
        ticket->logic().refreshStockData();
        save(ticket.get(),
             QStringLiteral("ticket-hk-layout-one-%1.png").arg(QLatin1String(kTicketShotSkins[skin])));
        ticket->disappear();
    }
}

TEST_F(QZBuyAndSellTradeVCScreenshot, UsTicketInLayoutTwoWithItsOrderBook)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(1, 2);
        load(*ticket, kApple);
        // The order book fills separately from the ticket. "--" is what it shows without a price,
        // so the picture waits until that is gone.
        ASSERT_TRUE(waitFor([&] { return ticket->fiveLevVC()->priceText() != QStringLiteral("--"); }));
        ticket->field(Fields::kLayoutTwo, Fields::kQuantityField)->setText(QStringLiteral("200"));
        ticket->logic().refreshStockData();
        save(ticket.get(),
             QStringLiteral("ticket-us-layout-two-%1.png").arg(QLatin1String(kTicketShotSkins[skin])));
        ticket->disappear();
    }
}

TEST_F(QZBuyAndSellTradeVCScreenshot, SuggestionListUnderTheCodeBox)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(0, 0);
        TextFiledCursorSet *code = ticket->field(Fields::kLayoutOne, Fields::kCodeField);
        code->setFocus();
        // Real key events are sent instead of setText(), so that the search starts the way it does
        // for a person typing.
        QTest::keyClicks(code, QStringLiteral("00"));
        // The order of the tests matters: the window pointer is checked before it is used, and an
        // open window alone is not enough, since the rows may come later.
        ASSERT_TRUE(waitFor([&] {
            return ticket->popWindow() && ticket->popWindow()->isOpen()
                   && !ticket->searchVC()->findChildren<QZDealSearchCell *>().isEmpty();
        }));
        QTest::qWait(150);
        // The pointer rests on the second row.
        const QList<QZDealSearchCell *> cells = ticket->searchVC()->findChildren<QZDealSearchCell *>();
        // With fewer than two rows the picture is still taken, only without a highlighted one.
        if (cells.size() > 1)
            cells.at(1)->mouseEntered();
        saveWithPopUp(ticket.get(), ticket->popWindow(),
                      QStringLiteral("ticket-search-list-%1.png").arg(QLatin1String(kTicketShotSkins[skin])));
        ticket->closeSearchList();
        ticket->disappear();
    }
}

TEST_F(QZBuyAndSellTradeVCScreenshot, LayoutChoicePopUp)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(0, 0);
        ticket->selectChangeStyleAction();
        // The pointer is tested first, so a pop-up that was never created fails the test instead
        // of being dereferenced.
        ASSERT_TRUE(ticket->stylePopWindow() && ticket->stylePopWindow()->isOpen());
        saveWithPopUp(ticket.get(), ticket->stylePopWindow(),
                      QStringLiteral("ticket-style-popup-%1.png").arg(QLatin1String(kTicketShotSkins[skin])));
        ticket->stylePopWindow()->popDownWindow();
        ticket->disappear();
    }
}

} // namespace
