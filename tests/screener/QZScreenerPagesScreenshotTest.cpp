// Pictures of the stock picker with its results and the name box open, and
// of My screens with its cards, one hovered and one selected, in each skin,
// against the sandbox on 127.0.0.1.

#include "screener/QZMyStrategyCell.h"
#include "screener/QZMyStrategyTableRowView.h"
#include "screener/QZMyStrategyVC.h"
#include "screener/QZStockPickerVC.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "sandbox/SandboxMarket.h"

#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZHKStockPickerVC.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"
#include "screener/plans/QZStockPickPlanService.h"
#include "screener/results/QZStockPickerListLogic.h"
#include "screener/results/QZStockPickerListVC.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <memory>

namespace {

// Types text the way an input method commits it: one key event carrying it.
void screenerPagesCommitText(QWidget *field, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
}

using QZScreenerPagesScreenshotTest = qz::test::ScreenshotFixture<QZScreenerSandboxFixture>;

const char *screenerPagesSkinName(qint64 skinId)
{
    return skinId == 0 ? "white" : "dark";
}

} // namespace

TEST_F(QZScreenerPagesScreenshotTest, StockPickerWithResultsAndTheNameBoxOpen)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        auto page = std::make_unique<QZStockPickerVC>();
        page->setSockets(session.manager());
        page->resize(1300, 720);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->viewDidAppear();
        QZStockPickerListLogic *results = page->pickerListVc()->logic();
        ASSERT_TRUE(waitFor([&] { return results->stocksCount > 0 && !results->dataArrM.isEmpty(); }));
        QZConditionRangeField *from = page->hkPickerVC()->technicalVC()->fromField(0);
        QTest::keyClicks(from, QStringLiteral("10"));
        advance(200);
        ASSERT_TRUE(waitFor([&] {
            return results->strategyObj && results->strategyObj->pickIndexInfo().contains(QStringLiteral("10"));
        }));
        ASSERT_TRUE(settle(results->lifetime().owner()));
        spin(200);
        page->logic()->saveBtnClick();
        screenerPagesCommitText(page->nominateTextField(), QStringLiteral("十元以上"));
        QTest::qWait(30);
        EXPECT_TRUE(page->grab().save(
            screenshotPath(QStringLiteral("screener-stock-picker-%1.png").arg(QLatin1String(screenerPagesSkinName(skinId))))));
        page->viewWillDisappear();
    }
}

TEST_F(QZScreenerPagesScreenshotTest, MyScreensWithCardsOneHoveredOneSelected)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        auto page = std::make_unique<QZMyStrategyVC>();
        page->setSockets(session.manager());
        page->resize(1300, 600);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->viewDidAppear();
        ASSERT_TRUE(waitFor([&] { return page->logic()->leftDataArrM().size() == 4; }));
        QZStockPickerListLogic *results = page->stockPickerVC()->logic();
        ASSERT_TRUE(waitFor([&] { return !results->dataArrM.isEmpty(); }));
        ASSERT_TRUE(settle(results->lifetime().owner()));
        // The pointer over the third card.
        auto *rowView = qobject_cast<QZMyStrategyTableRowView *>(page->rowViewAt(2));
        ASSERT_NE(rowView, nullptr);
        rowView->mouseEntered();
        if (auto *cell = rowView->findChild<QZMyStrategyCell *>())
            cell->mouseEntered();
        spin(100);
        EXPECT_TRUE(page->grab().save(
            screenshotPath(QStringLiteral("screener-my-screens-%1.png").arg(QLatin1String(screenerPagesSkinName(skinId))))));
        page->viewWillDisappear();
    }
}
