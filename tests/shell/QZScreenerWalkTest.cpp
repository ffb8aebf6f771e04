// A trader's walk through the screener, against the sandbox on loopback: sign
// in, open 选股, set a condition and watch the results move, save the
// conditions as a plan, and open it again from My screens. The main
// window's pictures of each step go to the walk's output folder.

#include "tests/shell/TraderWalkFixture.h"

#include "quote/detail/QZStockInfoHeader.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"

#include "screener/QZMyStrategyCell.h"
#include "screener/QZMyStrategyVC.h"
#include "screener/QZStockPickerVC.h"
#include "screener/QZStrategyVC.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZHKStockPickerVC.h"
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"
#include "screener/conditions/QZStockPickerFundamentalVC.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"
#include "screener/results/QZStockPickerListLogic.h"
#include "screener/results/QZStockPickerListVC.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTableView.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

#include <set>

namespace {

// Types text the way an input method commits it: one key event carrying it.
void screenerWalkCommitText(QWidget *field, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
}

class QZScreenerWalkTest : public qz::test::TraderWalkFixture
{
protected:
    // 选股器 on show with the Hong Kong rows of its empty conditions; null
    // after a failure.
    QZStockPickerVC *shownPicker(QZStrategyVC *strategy)
    {
        if (!QTest::qWaitFor([&] { return !strategy->tabMenu()->tabAt(1)->isHidden(); }, kWaitMs)) {
            ADD_FAILURE() << "no stock picker tab";
            return nullptr;
        }
        QTest::mouseClick(strategy->tabMenu()->tabAt(1), Qt::LeftButton);
        QZStockPickerVC *picker = strategy->stockPickerVc();
        if (!QTest::qWaitFor([&] { return picker->pickerListVc()->logic()->stocksCount > 0; },
                             kWaitMs)) {
            ADD_FAILURE() << "the picker listed nothing";
            return nullptr;
        }
        return picker;
    }
};

TEST_F(QZScreenerWalkTest, ScreenSaveAndRunAPlan)
{
    QZStrategyVC *strategy = signInToScreener();
    if (!strategy || HasFailure())
        return;
    // The member's white list opens the two stock tabs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strategy->tabMenu()->tabAt(1)->isHidden(); }, kWaitMs));
    EXPECT_FALSE(strategy->tabMenu()->tabAt(2)->isHidden());

    // 选股器: the Hong Kong market lists the stocks of its empty conditions.
    QTest::mouseClick(strategy->tabMenu()->tabAt(1), Qt::LeftButton);
    ASSERT_EQ(strategy->currentIndex(), 1);
    QZStockPickerVC *picker = strategy->stockPickerVc();
    QZStockPickerListLogic *results = picker->pickerListVc()->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->stocksCount > 0; }, kWaitMs));
    const qint64 all = results->stocksCount;
    picture(QStringLiteral("screener-01-all"));
    // Each stock's 量比 is its own day's: the rows once all read one ratio.
    std::set<QString> ratios;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ratios.clear();
            for (const auto &row : results->dataArrM)
                if (!row.relativeRatio.isEmpty())
                    ratios.insert(row.relativeRatio);
            return ratios.size() > 5;
        },
        kWaitMs))
        << ratios.size() << " 量比 among the rows";

    // A last price of at least 100 leaves fewer stocks.
    QZConditionRangeField *fromPrice = picker->hkPickerVC()->technicalVC()->fromField(0);
    ASSERT_NE(fromPrice, nullptr);
    fromPrice->setFocus();
    QTest::keyClicks(fromPrice, QStringLiteral("100"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->stocksCount < all; }, kWaitMs))
        << "still " << results->stocksCount << " of " << all;
    const qint64 screened = results->stocksCount;
    picture(QStringLiteral("screener-02-screened"));

    // 保存 opens the name box; the name and 保存 again save the plan.
    QTest::mouseClick(picker->saveBtn(), Qt::LeftButton);
    ASSERT_TRUE(picker->logic()->isNameBoxOpen());
    EXPECT_EQ(picker->resetBtn()->title(), QStringLiteral("取消"));
    screenerWalkCommitText(picker->nominateTextField(), QStringLiteral("百元股"));
    picture(QStringLiteral("screener-03-name-box"));
    QTest::mouseClick(picker->saveBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strategy->currentIndex() == 2; }, kWaitMs));
    QZMyStrategyVC *mine = strategy->myStrategyVc();
    const auto rowOfPlan = [&](const QString &name) {
        const QList<QZMyStrategyPlanModel> &plans = mine->logic()->leftDataArrM();
        for (int row = 0; row < plans.size(); ++row)
            if (plans.at(row).name() == name)
                return row;
        return -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOfPlan(QStringLiteral("百元股")) >= 0; }, kWaitMs));
    picture(QStringLiteral("screener-04-my-screens"));

    // Clicking its card runs it on the right.
    const int row = rowOfPlan(QStringLiteral("百元股"));
    QZTableView *table = mine->leftTableView();
    table->scrollRowToVisible(row);
    QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier, table->rectOfRow(row).center().toPoint());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QZStockPickerListLogic *list = mine->stockPickerVC()->logic();
            return mine->logic()->selectedRow() == row && list->strategyObj && list->strategyObj->name() == QStringLiteral("百元股")
                   && list->stocksCount == screened;
        },
        kWaitMs));
    picture(QStringLiteral("screener-05-plan-run"));

    // A second plan saved under a long name: its card cuts the name with an
    // ellipsis and tips it whole (the name once ran into the card's edge,
    // cut in a character).
    const QString longName = QStringLiteral("百元股：最新价不低于一百港元的港股，市值与成交额不限");
    QTest::mouseClick(strategy->tabMenu()->tabAt(1), Qt::LeftButton);
    ASSERT_EQ(strategy->currentIndex(), 1);
    QTest::mouseClick(picker->saveBtn(), Qt::LeftButton);
    ASSERT_TRUE(picker->logic()->isNameBoxOpen());
    screenerWalkCommitText(picker->nominateTextField(), longName);
    QTest::mouseClick(picker->saveBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strategy->currentIndex() == 2; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOfPlan(longName) >= 0; }, kWaitMs));
    const int longRow = rowOfPlan(longName);
    table->scrollRowToVisible(longRow);
    auto *cell = qobject_cast<QZMyStrategyCell *>(table->viewAtColumn(0, longRow, true));
    ASSERT_NE(cell, nullptr);
    const QLabel *name = cell->nameLabel();
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_EQ(name->toolTip(), longName);
}

// An industry picks the stocks whose 行业 names it, and a penny stock's
// 市盈率 in the rows is the one its own page works from the quote (the
// industry once listed stocks that named other ones, and 02230 read 6.73
// in the rows against 6.71 on its page).
TEST_F(QZScreenerWalkTest, AnIndustryPicksTheStocksThatNameItAtTheirPagesRatios)
{
    QZStrategyVC *strategy = signInToScreener();
    if (!strategy || HasFailure())
        return;
    QZStockPickerVC *picker = shownPicker(strategy);
    if (!picker)
        return;
    QZStockPickerListLogic *results = picker->pickerListVc()->logic();
    const qint64 all = results->stocksCount;

    QZStockPickerFundamentalVC *fundamental = picker->hkPickerVC()->fundamentalVC();
    fundamental->menuButtonAction(QZStockPickerFundamentalVC::kIndustryTag);
    QZStockPickerDropDownMenuVC *menu = fundamental->industryMenuVC();
    ASSERT_NE(menu->allButton(), nullptr);
    menu->allButton()->click();
    const QString industry = QStringLiteral("地产建筑业");
    QCheckBox *box = nullptr;
    for (QCheckBox *b : menu->exceptAllBtnArrM())
        if (b->text() == industry)
            box = b;
    ASSERT_NE(box, nullptr);
    box->click();
    fundamental->menuButtonAction(QZStockPickerFundamentalVC::kIndustryTag);
    const auto named = [&] {
        if (results->stocksCount <= 0 || results->stocksCount >= all || results->dataArrM.isEmpty())
            return false;
        for (const auto &row : results->dataArrM)
            if (row.industryName != industry)
                return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(named, kWaitMs)) << [&] {
        QStringList names;
        for (const auto &row : results->dataArrM.mid(0, 10))
            names << row.securityCode() + QLatin1Char('=') + row.industryName;
        return names.join(u' ').toStdString();
    }();
    picture(QStringLiteral("screener-06-industry"));

    // 02230's page at the rows' price: the same 市盈率 and 市净率.
    const QString code = QStringLiteral("02230.HK");
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode(code, QStringLiteral("科恒医药"), "10000"));
    const SandboxMarket &market = sandbox.broker.market();
    QString seen;
    const bool same = QTest::qWaitFor(
        [&] {
            auto *header = ctr->window()->findChild<QZStockInfoHeader *>();
            if (!header || !header->hasEntity() || header->stockEntity().stockcode() != code)
                return false;
            const HqDetailBySecurityCodesVO row =
                SandboxHKBoards::record(market, *market.security(code));
            const QZStockInfoEntity &page = header->stockEntity();
            seen = page.price + QLatin1Char(' ') + page.syl + QLatin1Char(' ') + page.PB +
                   QStringLiteral(" rows ") +
                   QString::fromStdString(row.lastprice() + " " + row.pettm() + " " + row.pb());
            return page.price == QString::fromStdString(row.lastprice()) &&
                   page.syl == QString::fromStdString(row.pettm()) &&
                   page.PB == QString::fromStdString(row.pb());
        },
        kWaitMs);
    EXPECT_TRUE(same) << seen.toStdString();
    picture(QStringLiteral("screener-07-page-ratios"));
}

} // namespace

#include "sandbox/SandboxMarket.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/warrants/QZWarrantDropBox.h"
#include "screener/warrants/QZWarrantPlanView.h"
#include "screener/warrants/QZWarrantPublisherVC.h"
#include "screener/warrants/QZWarrantStrategy.h"
#include "screener/warrants/QZWarrantStrategyTableVC.h"
#include "screener/warrants/QZWarrantUnderlyingView.h"
#include "screener/warrants/QZWarrantUpDownView.h"
#include "session/codetable/QZSearchStockData.h"
#include "uikit/grid/QZTableGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <optional>

namespace {

TEST_F(QZScreenerWalkTest, WarrantScreenerFiltersAndShowsLiveRows)
{
    QZStrategyVC *strategy = signInToScreener();
    if (!strategy)
        return;
    QTest::mouseClick(strategy->tabMenu()->tabAt(0), Qt::LeftButton);
    ASSERT_EQ(strategy->currentIndex(), 0);
    QZWarrantStrategy *form = strategy->warrantStrategyVc();
    QZWarrantResultLogic *grid = form->warrantTableVC()->logic();
    // The signed filter of the default underlying fills the grid with priced rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->dataArrM.isEmpty() && !grid->dataArrM.first().lastPrice.isEmpty(); },
                                kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->gouguView()->model().up.isEmpty(); }, kWaitMs));
    const qsizetype all = grid->onlyCodesNamesArr.size();
    picture(QStringLiteral("warrant-screen-01-all"));
    // Bulls and bears off: calls and puts only, fewer rows.
    form->typeToggle(2)->click();
    form->typeToggle(3)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->onlyCodesNamesArr.size() < all && !grid->dataArrM.isEmpty(); }, kWaitMs));
    for (qint64 row = 0; row < std::min<qint64>(grid->dataArrM.size(), 20); ++row) {
        const QString type = grid->cellValue(QStringLiteral("warrantType"), row)->text;
        EXPECT_TRUE(type == QStringLiteral("认购") || type == QStringLiteral("认沽") || type == QStringLiteral("--")) << type.toStdString();
    }
    picture(QStringLiteral("warrant-screen-02-calls-and-puts"));

    // A last price from the middle of the rows' prices leaves fewer warrants.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !grid->dataArrM.isEmpty() && !grid->dataArrM.first().lastPrice.isEmpty(); }, kWaitMs));
    QList<double> prices;
    for (const QZMraketSocketModel &row : std::as_const(grid->dataArrM))
        if (!row.lastPrice.isEmpty())
            prices.append(row.lastPrice.toDouble());
    std::sort(prices.begin(), prices.end());
    ASSERT_GE(prices.size(), 4);
    const qsizetype callsAndPuts = grid->onlyCodesNamesArr.size();
    QZConditionRangeField *fromPrice = form->rangeField(0);
    fromPrice->setFocus();
    QTest::keyClicks(fromPrice, QString::number(prices.at(prices.size() / 2) + 0.001, 'f', 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->onlyCodesNamesArr.size() < callsAndPuts; }, kWaitMs))
        << "still " << grid->onlyCodesNamesArr.size() << " of " << callsAndPuts;
    // A letter is refused where the field takes a number.
    const QString typed = fromPrice->text();
    QTest::keyClicks(fromPrice, QStringLiteral("x"));
    EXPECT_EQ(fromPrice->text(), typed);
    // The expiry menu narrows its box.
    form->menuButtonAction(QZWarrantFormLogic::ExpireBox);
    QMenu *expiry = form->boxMenu(QZWarrantFormLogic::ExpireBox);
    ASSERT_TRUE(expiry && expiry->isVisible());
    picture(QStringLiteral("warrant-screen-03-expiry-menu"));
    expiry->actions().last()->trigger();
    expiry->close();
    EXPECT_EQ(form->dropBox(QZWarrantFormLogic::ExpireBox)->caption(), QStringLiteral("12个月以上"));
    picture(QStringLiteral("warrant-screen-04-narrowed"));

    // Reset: every type, no bounds, and more warrants again.
    const qsizetype narrowed = grid->onlyCodesNamesArr.size();
    form->resetBtnClick();
    for (int type = 0; type < 4; ++type)
        EXPECT_TRUE(form->typeToggle(type)->isChecked());
    EXPECT_TRUE(fromPrice->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->onlyCodesNamesArr.size() > narrowed && !grid->dataArrM.isEmpty(); },
                                kWaitMs));

    // The row menu over the grid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->dataArrM.first().lastPrice.isEmpty(); }, kWaitMs));
    QZWarrantStrategyTableVC *table = form->warrantTableVC();
    QMenu *rowMenu = table->setupRightClickMenuForRow(0);
    ASSERT_NE(rowMenu, nullptr);
    rowMenu->popup(table->grid()->mapToGlobal(QPoint(240, 60)));
    picture(QStringLiteral("warrant-screen-05-row-menu"));
    rowMenu->close();

    // Another underlying from the search: its warrants and its quote line.
    QZSearchStockData tencent;
    tencent.setCode(QStringLiteral("00700.HK"));
    tencent.setCnName(QStringLiteral("腾讯控股"));
    tencent.setDataType(QStringLiteral("10000"));
    form->underlyingView()->searchVcDidSelectedItem(nullptr, tencent);
    EXPECT_EQ(form->formState().underlying, QStringLiteral("00700.HK"));
    // The index's warrants give way to the stock's, priced.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !grid->dataArrM.isEmpty() && !grid->dataArrM.first().lastPrice.isEmpty()
                   && !grid->dataArrM.first().name.startsWith(QStringLiteral("恒指"));
        },
        kWaitMs));
    EXPECT_EQ(form->underlyingView()->stockNameLabel()->text(), QStringLiteral("腾讯控股"));

    // An issuer from the pop-up narrows the box and queries at once.
    form->menuButtonAction(QZWarrantFormLogic::IssuerBox);
    QZWarrantPublisherVC *picker = form->publisherVC();
    ASSERT_NE(picker, nullptr);
    if (!picker->exceptAllBtnArrM().isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker->isPoppedUp(); }, kWaitMs));
        picture(QStringLiteral("warrant-screen-06-issuers"));
        picker->exceptAllBtnArrM().first()->click();
        EXPECT_NE(form->dropBox(QZWarrantFormLogic::IssuerBox)->caption(), QStringLiteral("全部"));
        picker->popDown();
    }

    // Saved as a plan and opened again from My screens.
    QZWarrantPlanView *plan = form->planView();
    QTest::mouseClick(plan->saveBtn(), Qt::LeftButton);
    ASSERT_TRUE(plan->planLogic().isNaming());
    screenerWalkCommitText(plan->nominateTextField(), QStringLiteral("腾讯 窝轮"));
    picture(QStringLiteral("warrant-screen-07-naming"));
    QTest::mouseClick(plan->saveBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strategy->currentIndex() == 2; }, kWaitMs));
    QZMyStrategyVC *mine = strategy->myStrategyVc();
    std::optional<QZMyStrategyPlanModel> saved;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QZMyStrategyPlanModel &p : mine->logic()->leftDataArrM())
                if (p.name() == QStringLiteral("腾讯 窝轮"))
                    saved = p;
            return saved.has_value();
        },
        kWaitMs));
    EXPECT_EQ(saved->pickType(), QStringLiteral("1"));
    form->resetBtnClick();
    strategy->editPlan(*saved);
    ASSERT_EQ(strategy->currentIndex(), 0);
    EXPECT_EQ(form->formState().underlying, QStringLiteral("00700.HK"));
    EXPECT_TRUE(plan->planLogic().isNaming());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->dataArrM.isEmpty(); }, kWaitMs));
    picture(QStringLiteral("warrant-screen-08-plan-loaded"));
}

// The seeded plan 腾讯认购证 opened from My screens lists 腾讯控股's warrants
// under its quote line: it once held the bare "00700", found nothing and
// showed 腾讯控股 at 0.000.
TEST_F(QZScreenerWalkTest, TheSeededWarrantPlanListsItsUnderlyingsWarrants)
{
    QZStrategyVC *strategy = signInToScreener();
    if (!strategy)
        return;
    QTest::mouseClick(strategy->tabMenu()->tabAt(2), Qt::LeftButton);
    QZMyStrategyVC *mine = strategy->myStrategyVc();
    std::optional<QZMyStrategyPlanModel> seeded;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QZMyStrategyPlanModel &p : mine->logic()->leftDataArrM())
                if (p.name() == QStringLiteral("腾讯认购证"))
                    seeded = p;
            return seeded.has_value();
        },
        kWaitMs));
    strategy->editPlan(*seeded);
    ASSERT_EQ(strategy->currentIndex(), 0);
    QZWarrantStrategy *form = strategy->warrantStrategyVc();
    EXPECT_EQ(form->formState().underlying, QStringLiteral("00700.HK"));
    QZWarrantResultLogic *grid = form->warrantTableVC()->logic();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !grid->dataArrM.isEmpty() && !grid->dataArrM.first().lastPrice.isEmpty(); },
        kWaitMs));
    for (const QZMraketSocketModel &row : std::as_const(grid->dataArrM))
        EXPECT_TRUE(row.name.startsWith(QStringLiteral("腾讯"))) << row.name.toStdString();
    EXPECT_EQ(form->underlyingView()->stockNameLabel()->text(), QStringLiteral("腾讯控股"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QString line = form->underlyingView()->priceAndHighLowLimitedLabel()->text();
            return !line.isEmpty() && !line.startsWith(QStringLiteral("0.000"));
        },
        kWaitMs))
        << form->underlyingView()->priceAndHighLowLimitedLabel()->text().toStdString();
    picture(QStringLiteral("warrant-screen-09-seeded-plan"));
}

} // namespace

#include <QDateTime>
#include <QTimeZone>

namespace {

// 连涨天数 from 3 screens stocks that rose three days or more running, and
// the first of them shows its run on its day K-line, as it shows its week's
// change (the lists' figures were drawn per code, apart from the bars).
// A screened warrant's 买入价 and 卖出价 are its order book's best levels, as
// its page shows them: the rows once had a step either side of the last
// price, where the page's book starts at it.
TEST_F(QZScreenerWalkTest, AScreenedWarrantsBidAndAskAreItsOrderBooks)
{
    holdHongKongMorning();
    QZStrategyVC *strategy = signInToScreener();
    if (!strategy)
        return;
    QTest::mouseClick(strategy->tabMenu()->tabAt(0), Qt::LeftButton);
    QZWarrantResultLogic *grid = strategy->warrantStrategyVc()->warrantTableVC()->logic();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !grid->dataArrM.isEmpty() && !grid->dataArrM.first().buyPrice.isEmpty(); },
        kWaitMs));
    const SandboxMarket &market = sandbox.broker.market();
    int compared = 0;
    for (const QZMraketSocketModel &row : std::as_const(grid->dataArrM)) {
        const std::optional<SandboxMarket::OrderBook> book =
            market.orderBook(row.securityCode(), 1);
        if (!book || row.buyPrice.isEmpty() || compared == 10)
            continue;
        ++compared;
        EXPECT_DOUBLE_EQ(row.buyPrice.toDouble(), double(book->bids.first().price) / 1000.0)
            << row.securityCode().toStdString();
        EXPECT_DOUBLE_EQ(row.sellPrice.toDouble(), double(book->asks.first().price) / 1000.0)
            << row.securityCode().toStdString();
    }
    EXPECT_EQ(compared, 10);
}

TEST_F(QZScreenerWalkTest, AScreenedRisingRunIsOnTheStocksDayChart)
{
    holdHongKongMorning();
    for (int round = 0; round < 60; ++round)
        sandbox.broker.pushNow();
    QZStrategyVC *strategy = signInToScreener();
    if (!strategy)
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZStockPickerVC *picker = shownPicker(strategy);
    if (!picker)
        return;
    QZStockPickerListLogic *results = picker->pickerListVc()->logic();
    const qint64 all = results->stocksCount;

    QZConditionRangeField *fromRun = picker->hkPickerVC()->technicalVC()->fromField(15);
    ASSERT_NE(fromRun, nullptr);
    fromRun->setFocus();
    QTest::keyClicks(fromRun, QStringLiteral("3"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return results->stocksCount > 0 && results->stocksCount < all &&
                   !results->dataArrM.isEmpty() && results->dataArrM.first().upnday.toInt() >= 3;
        },
        kWaitMs))
        << results->stocksCount << " of " << all;
    picture(QStringLiteral("screener-rising-run"));
    const QZMraketSocketModel record = results->dataArrM.first();
    const int run = record.upnday.toInt();

    doubleClickRow(picker->pickerListVc()->tableGrid()->contentView(), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr->stockDetailVc() &&
                   ctr->stockDetailVc()->stockItem().securityCode() == record.securityCode();
        },
        kWaitMs))
        << "the page of " << record.securityCode().toStdString();
    QZKlineChart *chart = openDayChart(record.securityCode(), run + 10);
    ASSERT_NE(chart, nullptr);
    picture(QStringLiteral("screener-rising-run-day-k"));
    const QList<KLineChartRecordEntity> &bars = chart->model().records();
    const auto close = [&bars](qsizetype back) {
        const KLineChartRecordEntity &bar = bars.at(bars.size() - 1 - back);
        return bar.doubleOf(bar.price);
    };
    for (int back = 0; back < run; ++back)
        EXPECT_GT(close(back), close(back + 1)) << record.securityCode().toStdString() << ", "
                                                << back << " bars back of a run of " << run;
    EXPECT_LE(close(run), close(run + 1)) << "the run is " << run << " days, not longer";

    // Its 1周涨幅: the newest close against the close a week before today.
    const auto dayOf = [&bars](qsizetype back) {
        const KLineChartRecordEntity &bar = bars.at(bars.size() - 1 - back);
        return QDateTime::fromMSecsSinceEpoch(bar.integerOf(bar.timestamp),
                                              QTimeZone("Asia/Hong_Kong"))
            .date();
    };
    const QDate weekAgo = dayOf(0).addDays(-7);
    qsizetype back = 1;
    while (dayOf(back) > weekAgo)
        ++back;
    EXPECT_NEAR(record.highAndLowLimitedWeek.toDouble(), (close(0) / close(back) - 1) * 100, 0.0051)
        << "against " << dayOf(back).toString(Qt::ISODate).toStdString();
}

// A picker row's menu left open while the quote connection drops and comes
// back: the results are asked afresh and lose their selection, and 股票预警
// still opens the alert of the row clicked. It opened nothing.
TEST_F(QZScreenerWalkTest, APickerRowsMenuKeepsItsRowOverAQuoteReconnection)
{
    QZStrategyVC *strategy = signInToScreener();
    if (!strategy || HasFailure())
        return;
    QTest::mouseClick(strategy->tabMenu()->tabAt(1), Qt::LeftButton);
    QZStockPickerListVC *list = strategy->stockPickerVc()->pickerListVc();
    QZStockPickerListLogic *results = list->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->dataArrM.size() > 2; }, kWaitMs));
    const QString code = results->dataArrM.at(1).securityCode();
    rightClickRow(list->tableGrid()->contentView(), 1);
    QMenu *menu = list->rightClickMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));

    QZSocketManager *sockets = root->sockets();
    sandbox.broker.suspend();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sockets->hqInited(); }, kWaitMs));
    QString error;
    ASSERT_TRUE(sandbox.broker.resume(&error)) << error.toStdString();
    sockets->getServerIpList();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sockets->hqInited() && results->selectRow == -1; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->dataArrM.size() > 2; }, kWaitMs));
    EXPECT_TRUE(menuItemOpensTheAlertOf(menu, QStringLiteral("股票预警"), code))
        << "股票预警 opened no alert window on " << code.toStdString();
}

} // namespace
