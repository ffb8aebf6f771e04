// The Hong Kong condition pane: tab titles, request callback, refill, reset,
// document height, the highlighted field, and the US technical page.

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZHKStockPickerVC.h"
#include "screener/conditions/QZStockPickerAllAspectsVC.h"
#include "screener/conditions/QZStockPickerFundamentalVC.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZVirtualTime.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTabView.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a real pane in a shown window while virtual time stands in for the input timer. The
// request callback set in SetUp counts its runs and notes the technical page's count at each one,
// so tests can check both how often and at what moment the pane reports. Most tests type, choose
// or switch tabs and then compare titles, requests, geometry or colour keys. The last one needs no
// pane and builds technical pages alone, for two markets.
class QZHKStockPickerVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        host.resize(300, 800);
        pane = new QZHKStockPickerVC(&host);
        pane->setGeometry(0, 0, 300, 800);
        pane->setRequestBlock([this] {
            ++requests;
            technicalCountAtRequest.append(pane->technicalVC()->technicallModelConditionsCount());
        });
        host.show();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QStringList titles() const
    {
        QStringList list;
        for (int i = 0; i < 3; ++i)
            list.append(pane->tabMenu()->tabAt(i)->title());
        return list;
    }

    // Types into a field as the member does and lets the input timer fire.
    void typeInto(QZConditionRangeField *field, const QString &text)
    {
        QTest::keyClicks(field, text);
        // All keys go in before the clock moves, so one call makes one burst and at most one
        // request, however long the text.
        time.advance(200);
    }

    // Members are destroyed in reverse order, so the clock must stay above the host to outlast the
    // pane's timers. The pane is a child of the host and is deleted with it.
    QZVirtualTimeScope time;
    QWidget host;
    QZHKStockPickerVC *pane = nullptr;
    int requests = 0;
    QList<qint64> technicalCountAtRequest;
};

TEST_F(QZHKStockPickerVCTest, TitlesCountTheSetConditions)
{
    EXPECT_EQ(titles(), (QStringList{"基本面", "技术面", "全部"}));
    QZStockPickerFundamentalVC *fundamental = pane->fundamentalVC();
    typeInto(fundamental->fromField(0), QStringLiteral("1"));
    typeInto(fundamental->toField(0), QStringLiteral("2"));
    typeInto(fundamental->toField(5), QStringLiteral("3"));
    fundamental->listingDateMenuClick(3);
    // Range 0 counts once although both its sides are set; with range 5 and the listing date that
    // makes 3. The requests number 4, since each of the three typed fields and the menu click
    // reports separately.
    EXPECT_EQ(titles(), (QStringList{"基本面(3)", "技术面", "全部(3)"}));
    EXPECT_EQ(requests, 4);
    typeInto(pane->technicalVC()->fromField(2), QStringLiteral("-1"));
    EXPECT_EQ(titles(), (QStringList{"基本面(3)", "技术面(1)", "全部(4)"}));

    // Without a callback the titles still follow.
    pane->setRequestBlock({});
    // Entry 0 of the menu is 全部, which unsets the listing date: 3 falls to 2, and the total from 4
    // to 3.
    fundamental->listingDateMenuClick(0);
    EXPECT_EQ(titles(), (QStringList{"基本面(2)", "技术面(1)", "全部(3)"}));
}

TEST_F(QZHKStockPickerVCTest, TypedTextFollowsTheRuleInTheField)
{
    QZConditionRangeField *peTTM = pane->fundamentalVC()->findChild<QZConditionRangeField *>("peTtmFromTF");
    ASSERT_NE(peTTM, nullptr);
    QTest::keyClicks(peTTM, QStringLiteral("12.345"));
    EXPECT_EQ(peTTM->text(), QStringLiteral("12.34"));
    peTTM->setText(QStringLiteral("1.5"));
    // The text is set in the field and in the logic alike, so the two agree before the next key.
    // Range 2 is the P/E one, and false means its lower side.
    pane->fundamentalVC()->logic().setRangeText(2, false, QStringLiteral("1.5"));
    peTTM->setCursorPosition(0);
    // A second decimal point is refused; neither the text nor the cursor, which stands at 0, may
    // move.
    QTest::keyClicks(peTTM, QStringLiteral("."));
    EXPECT_EQ(peTTM->text(), QStringLiteral("1.5"));
    EXPECT_EQ(peTTM->cursorPosition(), 0);
    time.advance(200);
    EXPECT_EQ(requests, 1); // the accepted keys of the first burst only
}

TEST_F(QZHKStockPickerVCTest, ResetRunsTheCallbackOncePerPage)
{
    typeInto(pane->fundamentalVC()->fromField(1), QStringLiteral("5"));
    typeInto(pane->technicalVC()->fromField(0), QStringLiteral("10"));
    requests = 0;
    technicalCountAtRequest.clear();
    pane->resetConditions();
    EXPECT_EQ(requests, 2);
    // The order shows in these numbers: the first callback runs when the fundamental page is
    // cleared and the technical one still has its condition, the second after that is gone too.
    EXPECT_EQ(technicalCountAtRequest, (QList<qint64>{1, 0}));
    EXPECT_EQ(titles(), (QStringList{"基本面", "技术面", "全部"}));
    for (QZConditionRangeField *field : pane->fundamentalVC()->textfieldsArrM()) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(field->backgroundColorKey(), QLatin1String(qz::kTheme_trade_txt_bg));
    }
}

TEST_F(QZHKStockPickerVCTest, RefillShowsAllAspectsAndRunsTheCallbackOnce)
{
    // The plan below doesn't name range 0, so this value must disappear: a refill replaces the old
    // conditions and doesn't merge with them.
    typeInto(pane->fundamentalVC()->fromField(0), QStringLiteral("9"));
    requests = 0;
    QZMyStrategyPlanModel plan;
    // Ranges are stored as a pair of lower and upper text, a menu as its entry number. roe has
    // only a lower side and still counts, so roe and listingDate give 2, and beta gives 1 on the
    // technical page.
    plan.setPickIndexInfo(QStringLiteral(R"({"roe":["5",""],"listingDate":"3","beta":["1","2"]})"));
    pane->fillStrategyDataWithModel(plan);
    EXPECT_EQ(pane->currentIndex(), 2);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(titles(), (QStringList{"基本面(2)", "技术面(1)", "全部(3)"}));
    EXPECT_EQ(pane->fundamentalVC()->fromField(0)->text(), QStringLiteral(""));
    EXPECT_EQ(pane->fundamentalVC()->listingDateLabel()->text(), QStringLiteral("过去1周"));
    QZConditionRangeField *roe = pane->fundamentalVC()->findChild<QZConditionRangeField *>("roeFromTF");
    EXPECT_EQ(roe->text(), QStringLiteral("5"));
    EXPECT_EQ(roe->backgroundColorKey(), QLatin1String(qz::kTheme_f_focus));
    // 全部 has no fields of its own: the two pages themselves are moved into it, which is why values
    // typed on one tab show on the other.
    EXPECT_EQ(pane->fundamentalVC()->parentWidget(), pane->allVC());
    EXPECT_EQ(pane->technicalVC()->parentWidget(), pane->allVC());
    // The fundamental page over the technical one, 11 points into it.
    EXPECT_EQ(pane->fundamentalVC()->geometry(), QRect(0, 0, 270, 586));
    // The second page starts at 586 - 11 = 575 and ends at 575 + 555 = 1130, the document height
    // of 全部.
    EXPECT_EQ(pane->technicalVC()->geometry(), QRect(0, 575, 270, 555));

    // Again while 全部 shows: nothing switches.
    const QWidget *allView = pane->allVC();
    pane->fillStrategyDataWithModel(plan);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(pane->currentIndex(), 2);
    EXPECT_EQ(pane->allVC(), allView);

    // The records: fundamental first, whatever tab shows.
    pane->tabMenu()->selectTab(1);
    const QList<PickerConditionParam> records = pane->packageRequestParams();
    // One menu record, then 15 fundamental ranges, then 17 technical ones. The first technical
    // record therefore has index 1 + 15 = 16. Unset ranges get a record too, as the plan fills
    // only three conditions.
    ASSERT_EQ(records.size(), 1 + 15 + 17);
    EXPECT_EQ(records[0].key(), "listingDate");
    EXPECT_EQ(records[1].key(), "comShsVal");
    EXPECT_EQ(records[16].key(), "lastPrice");
}

TEST_F(QZHKStockPickerVCTest, DocumentHeightFollowsTheWindow)
{
    // The document takes the larger of the window's height less 213 and the page's own height, so
    // here the window wins by one point.
    EXPECT_EQ(pane->clipBgView()->height(), 587); // 800 - 213 over 586
    pane->tabMenu()->selectTab(2);
    EXPECT_EQ(pane->clipBgView()->height(), 1130);
    EXPECT_EQ(pane->allVC()->geometry().topLeft(), QPoint(0, 0));
    pane->tabMenu()->selectTab(1);
    EXPECT_EQ(pane->clipBgView()->height(), 587);

    // Under 500 points the screen's visible height counts instead.
    host.resize(300, 480);
    pane->resize(300, 480);
    QApplication::processEvents();
    const double screenHeight = pane->screen()->availableGeometry().height();
    // The technical tab is showing, so its 555 is the lower bound. A screen 900 high gives 687;
    // one 600 high would give 387 and so fall back to 555.
    EXPECT_EQ(pane->clipBgView()->height(), int(std::max(screenHeight - 213, 555.0)));
    const qz::QZStockPickerPaneLayout hk = qz::QZStockPickerPaneLayout::hongKong();
    // The layout is also asked directly, with a fixed screen height as third argument, since the
    // real one differs between machines. On tab 2 the content's 1130 beats 900 - 213 = 687; on tab
    // 0 the 687 beats 586. An index with no tab, such as 7, still gets the window's 800 - 213 =
    // 587.
    EXPECT_EQ(hk.documentHeight(2, 480, 900), 1130);
    EXPECT_EQ(hk.documentHeight(0, 480, 900), 687);
    EXPECT_EQ(hk.documentHeight(0, 0, 1000), 787);
    EXPECT_EQ(hk.documentHeight(7, 800, 1000), 587);
}

TEST_F(QZHKStockPickerVCTest, SwitchingTabsMovesThePagesAndShowsTheirTop)
{
    pane->tabMenu()->selectTab(2);
    QScrollBar *bar = pane->scrollView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Without a scrolled bar the checks below would prove nothing, as a value of 0 can't show
    // whether a switch reset it.
    ASSERT_GT(bar->value(), 0);
    // The tab already shown: nothing moves, nothing scrolls.
    pane->tabMenu()->selectTab(2);
    EXPECT_GT(bar->value(), 0);
    pane->tabViewDidSelectIndex(pane->tabMenu(), 2);
    EXPECT_GT(bar->value(), 0);

    pane->tabMenu()->selectTab(0);
    EXPECT_EQ(bar->value(), 0);
    // Leaving 全部 has to hand the page back to the clip view; left in the hidden 全部 page, it
    // couldn't be visible.
    EXPECT_EQ(pane->fundamentalVC()->parentWidget(), pane->clipBgView());
    EXPECT_TRUE(pane->fundamentalVC()->isVisible());
    EXPECT_FALSE(pane->allVC()->isVisible());
    EXPECT_EQ(pane->fundamentalVC()->geometry().topLeft(), QPoint(0, 0));
    pane->tabMenu()->selectTab(1);
    EXPECT_EQ(pane->technicalVC()->parentWidget(), pane->clipBgView());
    EXPECT_FALSE(pane->fundamentalVC()->isVisible());
    EXPECT_TRUE(pane->technicalVC()->isVisible());
}

TEST_F(QZHKStockPickerVCTest, OneFieldStaysHighlightedAcrossPages)
{
    pane->tabMenu()->selectTab(2);
    QApplication::setActiveWindow(&host);
    QZConditionRangeField *fundamentalField = pane->fundamentalVC()->fromField(3);
    QZConditionRangeField *technicalField = pane->technicalVC()->toField(4);
    pane->fundamentalVC()->txtFieldDidBecomeFirstResponder(fundamentalField);
    EXPECT_EQ(fundamentalField->borderColorKey(), QLatin1String(qz::kTheme_f_high));
    EXPECT_EQ(pane->editedTextField(), fundamentalField);
    pane->technicalVC()->txtFieldDidBecomeFirstResponder(technicalField);
    EXPECT_EQ(technicalField->borderColorKey(), QLatin1String(qz::kTheme_f_high));
    // The two fields sit on different pages, so the pane has to remember the edited one for both
    // and take the highlight off the old field.
    EXPECT_EQ(fundamentalField->borderColorKey(), QLatin1String(qz::kTheme_trade_borderColor));
    EXPECT_EQ(pane->editedTextField(), technicalField);
    // The same field reported twice must keep its highlight: clearing the previous field must not
    // clear the current one.
    pane->technicalVC()->txtFieldDidBecomeFirstResponder(technicalField);
    EXPECT_EQ(technicalField->borderColorKey(), QLatin1String(qz::kTheme_f_high));

    // A click on the pane repaints the active field by its content.
    technicalField->setText(QStringLiteral("3"));
    // Setting the text alone doesn't repaint, so the background is still that of an empty field
    // until the click.
    EXPECT_EQ(technicalField->backgroundColorKey(), QLatin1String(qz::kTheme_trade_txt_bg));
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(technicalField->backgroundColorKey(), QLatin1String(qz::kTheme_f_focus));
    EXPECT_EQ(technicalField->borderColorKey(), QLatin1String(qz::kTheme_f_high));
}

TEST(QZStockPickerTechnicalVCUSTest, TheTurnoverRowIsDisabledAndStillGathered)
{
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    QZStockPickerTechnicalVC page(QZStockPickerTechnicalVC::kUSMarketType);
    QZConditionRangeField *from = page.findChild<QZConditionRangeField *>("turnoverAmountFromTF");
    QZConditionRangeField *to = page.findChild<QZConditionRangeField *>("turnoverAmountToTF");
    ASSERT_TRUE(from && to);
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(to->isEnabled());
    EXPECT_EQ(from->backgroundColorKey(), QLatin1String(qz::kTheme_kmain_inenable));
    EXPECT_EQ(from->borderColorKey(), QLatin1String(qz::kTheme_f_inenable));
    const QList<PickerConditionParam> records = page.assembleRequestParams();
    ASSERT_EQ(records.size(), 17);
    // The disabled row keeps its place in the list, with empty bounds and its unit, so the records
    // after it don't shift.
    EXPECT_EQ(records[4].key(), "turnOver");
    EXPECT_EQ(records[4].minval(), "");
    EXPECT_EQ(records[4].maxval(), "");
    EXPECT_EQ(records[4].unitval(), "10000");

    int counts = 0;
    page.setCountBlock([&counts] { ++counts; });
    page.resetConditions();
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(from->backgroundColorKey(), QLatin1String(qz::kTheme_kmain_inenable));
    EXPECT_EQ(from->borderColorKey(), QLatin1String(qz::kTheme_trade_borderColor));

    QZStockPickerTechnicalVC hk(0);
    EXPECT_TRUE(hk.findChild<QZConditionRangeField *>("turnoverAmountFromTF")->isEnabled());
}

} // namespace
