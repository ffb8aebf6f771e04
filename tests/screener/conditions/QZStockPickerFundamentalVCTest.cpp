// The Hong Kong fundamental page's widgets: built from the tables, the choice
// boxes and their looks, the drop-down and menu, refill and reset on screen.

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"
#include "screener/conditions/QZStockPickerFundamentalVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZVirtualTime.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZTipsButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// The name is what the page shows; the code is what a saved plan refers to, so the refill test
// needs both.
QVariantMap fundamentalPageBlock(const char *name, const char *code)
{
    return {{QStringLiteral("industryName"), QString::fromUtf8(name)},
            {QStringLiteral("securityCode"), QString::fromUtf8(code)}};
}

// The block lists are handed to the constructor without the "全部" entry, so these tests don't
// depend on the shared configuration. Reports are counted to tell user choices from silent
// refills.
class QZStockPickerFundamentalVCTest : public ::testing::Test
{
protected:
    // The theme is shared by the whole process, so it is set back to style 0 before the page is
    // built; the colour checks would otherwise depend on earlier tests.
    void SetUp() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        page = std::make_unique<QZStockPickerFundamentalVC>(
            QVariantList{fundamentalPageBlock("银行", "BK1001"), fundamentalPageBlock("地产", "BK1002"),
                         fundamentalPageBlock("科技", "BK1003")},
            QVariantList{fundamentalPageBlock("5G", "BK2001")});
        page->setCountBlock([this] { ++counts; });
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    // Looks below the industry menu only, so a concept of the same title could not be picked up.
    // Null if there is no such block.
    QCheckBox *industryBox(const char *title)
    {
        return page->industryMenuVC()->documentView()->findChild<QCheckBox *>(QString::fromUtf8(title));
    }

    // Declared ahead of the page, so the page is destroyed while virtual time is still in force.
    QZVirtualTimeScope time;
    std::unique_ptr<QZStockPickerFundamentalVC> page;
    int counts = 0;
};

TEST_F(QZStockPickerFundamentalVCTest, BuiltFromTheKeyTable)
{
    // Fifteen rows with two fields each. Row r has its From field at 2 * r and its To field at 2 *
    // r + 1, so index 18 below is the From field of row 9.
    EXPECT_EQ(page->textfieldsArrM().size(), 30);
    EXPECT_EQ(page->textfieldsArrM()[0]->objectName(), QStringLiteral("floatMarketCapFromTF"));
    EXPECT_EQ(page->textfieldsArrM()[1]->objectName(), QStringLiteral("floatMarketCapToTF"));
    EXPECT_EQ(page->textfieldsArrM()[18]->objectName(), QStringLiteral("mainGrossProfitRatioRatioFromTF"));
    QZTipsButton *peTtm = page->findChild<QZTipsButton *>(QStringLiteral("peTtmBtn"));
    ASSERT_NE(peTtm, nullptr);
    EXPECT_EQ(peTtm->labelTitle(), QStringLiteral("市盈率"));
    EXPECT_EQ(peTtm->tipViewSize(), QSizeF(200, 50));
    QZTipsButton *pbNew = page->findChild<QZTipsButton *>(QStringLiteral("pbNewBtn"));
    // The tab at the end belongs to the tip text and must not be trimmed.
    EXPECT_TRUE(pbNew->text().endsWith(QLatin1Char('\t')));
    EXPECT_EQ(page->findChild<QZTipsButton *>(QStringLiteral("industryBtn"))->text(), QStringLiteral("属该行业的股票"));
    // The button exists even without a tip; its text is just empty.
    EXPECT_TRUE(page->findChild<QZTipsButton *>(QStringLiteral("listingDateBtn"))->text().isEmpty());
    // Every row fits the page the pane gives it.
    for (QZConditionRangeField *field : page->textfieldsArrM())
        EXPECT_LE(field->geometry().bottom(), QZStockPickerFundamentalVC::kPageHeight);
    EXPECT_EQ(page->industryLabel()->text(), QStringLiteral("全部"));
}

// A choice of some blocks is a condition and gets the focus look; a choice of all of them is none
// and returns to the plain look. The test goes through both with one box.
TEST_F(QZStockPickerFundamentalVCTest, DropDownChoiceShowsTheNamesOnTheFocusLook)
{
    page->menuButtonAction(QZStockPickerFundamentalVC::kIndustryTag);
    EXPECT_TRUE(page->isIndustryWindowOpen());
    ASSERT_NE(page->industryWindow(), nullptr);
    EXPECT_TRUE(page->industryWindow()->isOpen());
    EXPECT_EQ(page->industryWindow()->size(), QSize(110, 500));

    QTest::mouseClick(industryBox("地产"), Qt::LeftButton, {}, QPoint(6, 9));
    // 地产 was ticked at the start, so the click removes it and the two that are left are named,
    // lower entry first.
    EXPECT_EQ(page->industryLabel()->text(), QStringLiteral("科技,银行"));
    EXPECT_EQ(counts, 1);
    auto *skin = QZSkinThemeManager::shareSkinManager();
    EXPECT_EQ(page->industryContainerView()->backgroundColor(), skin->colorForName(qz::kTheme_f_focus));
    EXPECT_EQ(page->industryLabel()->palette().color(QPalette::Text), skin->colorForName(qz::kTheme_t_inverse));

    // Ticked again: every block is no condition.
    QTest::mouseClick(industryBox("地产"), Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(page->industryLabel()->text(), QStringLiteral("全部"));
    EXPECT_EQ(page->industryContainerView()->backgroundColor(), skin->colorForName(qz::kTheme_trade_txt_bg));
    // One record for each of the fifteen ranges, filled or not, and none for the industry, since
    // every block is ticked again.
    EXPECT_EQ(page->assembleRequestParams().size(), 15);

    // A second click on the box closes the window.
    page->menuButtonAction(QZStockPickerFundamentalVC::kIndustryTag);
    EXPECT_FALSE(page->isIndustryWindowOpen());
    EXPECT_FALSE(page->industryWindow()->isOpen());
}

// The page keeps its own flag for an open window, and the window can close without the page
// hearing of it. With the flag left on, the next click on the box would only count as closing, and
// the user would have to click twice.
TEST_F(QZStockPickerFundamentalVCTest, AClickOutsideTheBoxLetsTheNextClickOpenAtOnce)
{
    page->menuButtonAction(QZStockPickerFundamentalVC::kConceptTag);
    ASSERT_TRUE(page->isConceptWindowOpen());
    page->conceptWindow()->popDownWindow(); // as when it loses the key status
    // Still true although the window has gone; this is the state that the click on the page has to
    // clear.
    EXPECT_TRUE(page->isConceptWindowOpen());
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(5, 570));
    EXPECT_FALSE(page->isConceptWindowOpen());
    page->menuButtonAction(QZStockPickerFundamentalVC::kConceptTag);
    EXPECT_TRUE(page->conceptWindow()->isOpen());
    // Leaves no popup open when the page is destroyed.
    page->conceptWindow()->popDownWindow();
}

TEST_F(QZStockPickerFundamentalVCTest, ListingDateMenuMarksTheChosenPeriod)
{
    // Calls the handler with the item's position, so the menu needn't be open.
    page->listingDateMenuClick(4);
    EXPECT_EQ(page->listingDateLabel()->text(), QStringLiteral("过去1月"));
    EXPECT_EQ(counts, 1);
    // Counted by hand because a second mark left from an earlier choice would go unnoticed if only
    // the new item were looked at.
    int checked = 0;
    for (QAction *item : page->listingDateMenu()->actions()) {
        if (item->isChecked()) {
            ++checked;
            EXPECT_EQ(item->text(), QStringLiteral("过去1月"));
        }
    }
    EXPECT_EQ(checked, 1);
    // Ten periods and "全部".
    EXPECT_EQ(page->listingDateMenu()->actions().size(), 11);
    page->listingDateMenu()->actions().at(0)->trigger();
    EXPECT_EQ(page->listingDateLabel()->text(), QStringLiteral("全部"));
    EXPECT_EQ(page->listingDateContainerView()->backgroundColor(),
              QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_trade_txt_bg));
    // Going back to "全部" changes the conditions as well, so it is reported like any other choice.
    EXPECT_EQ(counts, 2);
}

TEST_F(QZStockPickerFundamentalVCTest, RefillAndResetOnScreen)
{
    page->fromField(0)->setText(QStringLiteral("1"));
    // The old value is put into both the field and the logic, so the refill has something to clear
    // on screen and behind it.
    page->logic().setRangeText(0, false, QStringLiteral("1"));
    QZMyStrategyPlanModel plan;
    // The plan names blocks by code and leaves the upper end of the range blank. BK1003 before
    // BK1001 is also the reversed menu order, so the label below comes out the same by either
    // order.
    plan.setPickIndexInfo(QStringLiteral(R"({"industryCode":["BK1003","BK1001"],"roe":["5",""]})"));
    page->configFundamentalViewWithModel(plan);
    // Loading a plan isn't a choice by the user, so nothing is reported.
    EXPECT_EQ(counts, 0);
    EXPECT_EQ(page->industryLabel()->text(), QStringLiteral("科技,银行"));
    EXPECT_EQ(industryBox("科技")->checkState(), Qt::Checked);
    EXPECT_EQ(industryBox("地产")->checkState(), Qt::Unchecked);
    EXPECT_EQ(page->industryMenuVC()->allButton()->checkState(), Qt::PartiallyChecked);
    // The plan doesn't mention this range, and what it leaves out must go, or old conditions would
    // mix with the loaded ones.
    EXPECT_EQ(page->fromField(0)->text(), QStringLiteral(""));
    QZConditionRangeField *roe = page->findChild<QZConditionRangeField *>(QStringLiteral("roeFromTF"));
    EXPECT_EQ(roe->text(), QStringLiteral("5"));
    // The look has to be set during the refill too, since no typing takes place that would switch
    // it.
    EXPECT_EQ(roe->backgroundColorKey(), QLatin1String(qz::kTheme_f_focus));
    EXPECT_EQ(roe->textColorKey(), QLatin1String(qz::kTheme_t_inverse));

    page->resetConditions();
    // One report for the whole reset, however many fields and choices it clears.
    EXPECT_EQ(counts, 1);
    for (QZConditionRangeField *field : page->textfieldsArrM()) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(field->backgroundColorKey(), QLatin1String(qz::kTheme_trade_txt_bg));
        EXPECT_EQ(field->borderColorKey(), QLatin1String(qz::kTheme_trade_borderColor));
    }
    for (const TextFiledCursorSet *label : {page->industryLabel(), page->conceptLabel(), page->listingDateLabel()})
        EXPECT_EQ(label->text(), QStringLiteral("全部"));
    // The menu has to follow the label: ticks left from the plan would contradict "全部".
    EXPECT_EQ(page->industryMenuVC()->allButton()->checkState(), Qt::Checked);
}

// The border follows the focus and the background follows the text, and the two must not overwrite
// each other when the focus moves on.
TEST_F(QZStockPickerFundamentalVCTest, AClickedFieldBecomesTheActiveOne)
{
    // Widgets get keyboard focus only in the active window, and a test window isn't sure to be
    // activated by itself.
    QApplication::setActiveWindow(page.get());
    QZConditionRangeField *first = page->fromField(2);
    QZConditionRangeField *second = page->toField(7);
    QTest::mouseClick(first, Qt::LeftButton);
    // Some test platforms never hand out focus. The checks below would then fail for a reason that
    // has nothing to do with the page.
    if (!first->hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_EQ(page->tmpTxtField(), first);
    EXPECT_EQ(first->borderColorKey(), QLatin1String(qz::kTheme_f_high));
    QTest::keyClicks(first, QStringLiteral("3"));
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(page->tmpTxtField(), second);
    // Leaving the field takes away the highlight of the border only; the "3" typed into it keeps
    // the filled background.
    EXPECT_EQ(first->borderColorKey(), QLatin1String(qz::kTheme_trade_borderColor));
    EXPECT_EQ(first->backgroundColorKey(), QLatin1String(qz::kTheme_f_focus)); // the look of its text
}

} // namespace
