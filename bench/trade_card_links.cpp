// A trade card's links: the follow pass through a card of 40 panels (its
// charts and quote cards show the stock, a pending jump moves its first
// ticket), and a whole watchlist selection (the pass, then the saves of
// every chart, quote card and ticket). Two stocks alternate, so every panel
// really changes. The member is unlocked, so the ticket asks for its price;
// the connections are not up, and their warnings are off.

#include "bench/BenchTradeCard.h"
#include "bench/BenchWidgetMain.h"

#include "session/member/UserModel.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "shell/mainwindow/QZTradeWatchlistPanel.h"
#include "tests/support/QZTradeWatchlistSupport.h"

#include <QLoggingCategory>

#include <memory>

namespace {

const QZStockItem kLinksBenchStocks[] = {
    QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
    QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000")};

std::unique_ptr<QZHkTradeVC> benchLinksCard(const std::shared_ptr<QVariant> &value)
{
    auto card = std::make_unique<QZHkTradeVC>(nullptr, benchStore(value));
    card->resize(1900, 1100);
    card->show();
    card->lifetime().appear();
    return card;
}

void benchFollowPass(benchmark::State &state)
{
    auto value = std::make_shared<QVariant>(benchCardLayout());
    auto card = benchLinksCard(value);
    int i = 0;
    for (auto _ : state) {
        card->setIsJumpDeal(true);
        card->refreshHKJumpTradeData(kLinksBenchStocks[i++ % 2]);
    }
    state.counters["panels"] = double(card->subViewArray().size());
}
BENCHMARK(benchFollowPass)->Unit(benchmark::kMicrosecond);

void benchWatchlistSelection(benchmark::State &state)
{
    auto value = std::make_shared<QVariant>(benchCardLayout());
    auto card = benchLinksCard(value);
    QZFasterOptionalVC *watchlist = nullptr;
    for (QZTradeCardPanel *panel : card->subViewArray()) {
        if ((watchlist = qobject_cast<QZFasterOptionalVC *>(panel ? panel->panelView() : nullptr)))
            break;
    }
    if (!watchlist) {
        state.SkipWithError("no watchlist in the card");
        return;
    }
    int i = 0;
    for (auto _ : state)
        qz::test::tradeWatchlistSelect(watchlist, kLinksBenchStocks[i++ % 2]);
}
BENCHMARK(benchWatchlistSelection)->Unit(benchmark::kMicrosecond);

void benchLinksInstall()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false\n*.info=false\n*.debug=false"));
    UserModel *member = UserModel::currentUser();
    member->setStatus(QStringLiteral("6"));
    member->setHasLoginStockAccount(true);
    QZTradePanelFactory::setWatchlistPanelMaker(qzMakeTradeWatchlistPanel);
}

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv, benchLinksInstall); }
