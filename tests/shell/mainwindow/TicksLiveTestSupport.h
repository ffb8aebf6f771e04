#pragma once

// The ticks panel live from the sandbox beside the main window that opens
// the full tick page: the panel as a detail page would hold it, topic "14"
// pushes on the quote-push connection, and a main window controller whose
// "PreDealDetailPage" handler makes the real page on the same connection.

#include "tests/quote/TicksTestSupport.h"

#include "quote/QZPreDealDetailPageVC.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/ticks/QZDealsStatisticsVC.h"
#include "protocol/Request.h"
#include "session/member/QZMemberProviders.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "shell/mainwindow/QZMainWindowModules.h"
#include "uikit/QZStackArea.h"

#include <QApplication>

namespace tickstest {

class TicksLiveFixture : public TicksSandboxFixture
{
protected:
    void SetUp() override
    {
        TicksSandboxFixture::SetUp();
        QZStackArea::shareStackManager()->setStackArray({});
        // Late in the Hong Kong session: a long tape, and the market trades.
        pinMarketLateInTheDay("Asia/Hong_Kong", 15, 30);
        quotes.manager()->setHqPushInited(true);
    }

    void TearDown() override
    {
        panel.reset();
        ctr.reset();
        QZStackArea::shareStackManager()->setStackArray({});
        TicksSandboxFixture::TearDown();
        // The base signs its test member out by installing it; the shell's
        // tests after this one run with the member's own providers.
        qz::MemberProviders::install();
    }

    // The main window, with the full tick page on the test's connection.
    void openMainWindow()
    {
        qz::QZMainWindowModules modules;
        modules.makePreDealDetailPageVC = [this] {
            auto made = std::make_unique<QZPreDealDetailPageVC>(services());
            page = made.get();
            return made;
        };
        ctr = std::make_unique<QZMainWindowCtr>(modules, quotes.manager());
    }

    // The panel shown with the stock, its first ticks in.
    void showPanel(qint64 market, const QZStockItem &stock, const QSize &size)
    {
        panel.reset(PerTradeVC::initWithMarketType(market, false, false, services()));
        panel->resize(size);
        panel->show();
        QApplication::processEvents();
        panel->lifetime().appear();
        panel->setItem(stock);
        ASSERT_TRUE(waitFor([&] { return !panel->takeStockItem().securityCode().isEmpty(); }));
        ASSERT_TRUE(waitFor([&] { return holdsSubscription("14", stock.securityCode()); }));
    }

    bool holdsSubscription(const QString &topic, const QString &code)
    {
        for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::QuotePush))
            if (s.topic == topic && s.securityCode == code)
                return true;
        return false;
    }

    // One push round of the sandbox, its tick drawn by the panel.
    void liveRound()
    {
        m_scheduler.advance(1000);
        const int before = panel->reloadCount();
        sandbox.broker.pushNow();
        waitFor([&] { return panel->reloadCount() > before; });
    }

    // Everything the page and its statistics asked is answered.
    bool pageSettled()
    {
        return page && qz::Request::pendingCount(page->lifetime().owner()) == 0 &&
               qz::Request::pendingCount(page->dealsStatisticsVC()->lifetime().owner()) == 0;
    }

    std::unique_ptr<QZMainWindowCtr> ctr;
    std::unique_ptr<PerTradeVC> panel;
    QZPreDealDetailPageVC *page = nullptr;
};

} // namespace tickstest
