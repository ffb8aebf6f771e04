// The one-page editor's widget: the column, the restore on screen, the
// choice boxes by market, the windows and the document height.

#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerAllVC.h"
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QCheckBox>
#include <QMenu>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

using qz::QZStockPickerAllLogic;

namespace {

// The names are Chinese literals, so they go through fromUtf8. The menus show the name; the code
// travels with it as a separate value.
QVariantMap allPageBlock(const char *name, const char *code)
{
    return {{QStringLiteral("industryName"), QString::fromUtf8(name)},
            {QStringLiteral("securityCode"), QString::fromUtf8(code)}};
}

// Tests run on a visible host with three Hong Kong industries, one Hong Kong concept and one US
// industry, so a change of market shows in the boxes. The theme and the block lists live in shared
// singletons and are set for each test before the editor is built.
class QZStockPickerAllVCTest : public ::testing::Test
{
protected:
    // The theme and the block lists come first because the editor is built and shown on top of
    // them. A failed ASSERT in here keeps the test body from running at all.
    void SetUp() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZClientConfig::shareClientConfig()->setMarketBoardDic(
            {{QStringLiteral("HKIndustryBlockList"),
              QVariantList{allPageBlock("银行", "BK1001"), allPageBlock("地产", "BK1002"),
                           allPageBlock("科技", "BK1003")}},
             {QStringLiteral("HKConceptBlockList"), QVariantList{allPageBlock("5G", "BK2001")}},
             {QStringLiteral("USIndustryBlockList"), QVariantList{allPageBlock("软件", "US1001")}}});
        // The 1000 is used again by the document height test, so a change here alters the numbers
        // there.
        host.resize(300, 1000);
        editor = new QZStockPickerAllVC(&host);
        editor->setGeometry(0, 0, 300, 1000);
        editor->setCountBlock([this] { ++counts; });
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // The configuration is a singleton that outlives the fixture; without this the blocks would
    // leak into whatever test runs next in the process.
    void TearDown() override { QZClientConfig::shareClientConfig()->setMarketBoardDic({}); }

    QColor skinColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }
    // boxBorderColor() gives the colour as text, so borders are compared with this and palette
    // colours with skinColor().
    QString skinText(const char *key)
    {
        return QZSkinThemeManager::shareSkinManager()->colorStringForName(QString::fromLatin1(key));
    }
    // Each call makes a new empty holder, so the Hong Kong and the US side never share one.
    static std::shared_ptr<QZStockPickerFundamentalModel> holder()
    {
        return std::make_shared<QZStockPickerFundamentalModel>();
    }
    // The menu keeps its boxes in reverse, so prepending brings the titles back into menu order.
    // Only a full tick counts: a mixed "全部" box is left out of the result, which the restore test
    // relies on.
    QStringList checkedBoxes(QZStockPickerDropDownMenuVC *menu)
    {
        QStringList titles;
        for (QCheckBox *box : menu->menuBtnArrM()) {
            if (box->checkState() == Qt::Checked)
                titles.prepend(box->text());
        }
        return titles;
    }

    // Declared before the host, so virtual time is in force before any widget exists and ends only
    // after the host is gone.
    QZVirtualTimeScope time;
    QWidget host;
    // Owned by host, its Qt parent, and therefore never deleted by the tests.
    QZStockPickerAllVC *editor = nullptr;
    int counts = 0;
};

TEST_F(QZStockPickerAllVCTest, TheColumnHoldsEveryCondition)
{
    // These are fields and not conditions: a range takes two of them, a From and a To, so 64
    // fields make 32 ranges.
    EXPECT_EQ(editor->rangeFields().size(), 64);
    EXPECT_EQ(editor->rangeFields().first()->objectName(), QStringLiteral("floatMarketCapFromTF"));
    EXPECT_EQ(editor->rangeFields().last()->objectName(), QStringLiteral("downndayToTF"));
    EXPECT_EQ(editor->titleButton(QStringLiteral("turnover"))->labelTitle(), QStringLiteral("成交量"));
    EXPECT_EQ(editor->titleButton(QStringLiteral("turnoverAmount"))->labelTitle(), QStringLiteral("成交金额"));
    EXPECT_EQ(editor->titleButton(QStringLiteral("exchange"))->tipViewSize(), QSizeF(100, 20));
    EXPECT_EQ(editor->titleButton(QStringLiteral("beta"))->tipViewSize(), QSizeF(200, 60));
    for (QZConditionRangeField *field : editor->rangeFields()) {
        EXPECT_TRUE(field->isEnabled()); // the float market cap too
        // The lowest row must still fit when the document has its smallest height, or it could not
        // be scrolled to.
        EXPECT_LE(field->geometry().bottom(), QZStockPickerAllVC::kMinimumDocumentHeight);
    }
    // 30 narrower than the 300 wide editor.
    EXPECT_EQ(editor->clipBgView()->width(), 270);
    // The menus carry no trailing blanks.
    QStringList titles;
    // Three titles from each of the first two menus and the last one of the listing dates give the
    // seven strings below. The US fundamental page does keep blanks in the same titles, so the two
    // sets of strings can't be swapped.
    for (QAction *item : editor->exchangeMenu()->actions())
        titles.append(item->text());
    for (QAction *item : editor->indexMenu()->actions())
        titles.append(item->text());
    titles.append(editor->listingDateMenu()->actions().last()->text());
    EXPECT_EQ(titles, (QStringList{"全部", "纽交所", "美交所", "全部", "道琼斯", "标普500", "20年以前"}));
}

// Market type 0 is Hong Kong and 2 is the US. With nothing stored, every choice reads "全部" and
// every range is blank, and exchange and index are greyed because Hong Kong offers no choice
// there.
TEST_F(QZStockPickerAllVCTest, RestoreFromEmptyHoldersOnHongKong)
{
    editor->updateFilterConditionsByMarketType(0, holder(), holder());
    for (qint64 tag = 0; tag < 5; ++tag)
        EXPECT_EQ(editor->choiceLabel(tag)->text(), QStringLiteral("全部")) << tag;
    for (QZConditionRangeField *field : editor->rangeFields())
        EXPECT_TRUE(field->text().isEmpty());
    // An unset industry means no restriction, which the menu shows as every box ticked, the "全部"
    // box included, and not as none ticked.
    EXPECT_EQ(checkedBoxes(editor->industryMenuVC()), (QStringList{"全部", "银行", "地产", "科技"}));
    EXPECT_EQ(checkedBoxes(editor->conceptMenuVC()), (QStringList{"全部", "5G"}));
    for (qint64 tag : {QZStockPickerAllLogic::kExchangeTag, QZStockPickerAllLogic::kIndexTag}) {
        EXPECT_EQ(editor->choiceLabel(tag)->palette().color(QPalette::Text), skinColor(qz::kTheme_t_inenable));
        EXPECT_EQ(editor->boxBorderColor(tag), skinText(qz::kTheme_trade_borderColor));
    }
    EXPECT_EQ(editor->titleButton(QStringLiteral("exchange"))->displayLabel()->textColor(),
              skinColor(qz::kTheme_t_inenable));
    EXPECT_EQ(editor->titleButton(QStringLiteral("index"))->displayLabel()->textColor(),
              skinColor(qz::kTheme_t_inenable));
    // A restore only displays stored conditions, so it must not ask for a new count.
    EXPECT_EQ(counts, 0);

    // Back to the US: the titles and labels take the title colour again.
    editor->updateFilterConditionsByMarketType(2, holder(), holder());
    EXPECT_EQ(editor->choiceLabel(0)->palette().color(QPalette::Text), skinColor(qz::kTheme_t_main));
    EXPECT_EQ(editor->titleButton(QStringLiteral("index"))->displayLabel()->textColor(), skinColor(qz::kTheme_t_main));
    // The boxes are rebuilt from the other market's list, so none of the Hong Kong names may
    // remain.
    EXPECT_EQ(checkedBoxes(editor->industryMenuVC()), (QStringList{"全部", "软件"}));
}

TEST_F(QZStockPickerAllVCTest, RestoreOfChoicesOnScreen)
{
    auto fund = holder();
    fund->industry = QStringLiteral("银行,科技");
    // The holder stores the position in the menu, not an exchange code: "2" is the third item,
    // 美交所, whereas a saved strategy plan on the US page names the same exchange by the code "3".
    fund->exchange = QStringLiteral("2"); // before the menu was ever made; shown shaded in Hong Kong
    fund->setRangeText(QStringLiteral("pegToTF"), QStringLiteral("1.234"));
    editor->updateFilterConditionsByMarketType(0, fund, holder());
    EXPECT_EQ(editor->choiceLabel(QZStockPickerAllLogic::kIndustryTag)->text(), QStringLiteral("银行,科技"));
    // "全部" is missing from this list because its box is only mixed, as the next check shows.
    EXPECT_EQ(checkedBoxes(editor->industryMenuVC()), (QStringList{"银行", "科技"}));
    EXPECT_EQ(editor->industryMenuVC()->allButton()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(editor->choiceLabel(QZStockPickerAllLogic::kExchangeTag)->text(), QStringLiteral("美交所"));
    EXPECT_EQ(editor->logic().exchangeIndex(), 2);
    // The item's place in the menu equals its index, with "全部" at 0.
    EXPECT_TRUE(editor->exchangeMenu()->actions().at(2)->isChecked());
    // Shown unfiltered until edited.
    EXPECT_EQ(editor->clipBgView()->findChild<QZConditionRangeField *>("pegToTF")->text(), QStringLiteral("1.234"));

    // Industry unset after that: "全部" and every box on again.
    editor->updateFilterConditionsByMarketType(0, holder(), holder());
    EXPECT_EQ(editor->choiceLabel(QZStockPickerAllLogic::kIndustryTag)->text(), QStringLiteral("全部"));
    // The second restore stays in the same market, so the boxes can't count on a rebuild for a new
    // list: the old ticks have to be replaced as well as the label.
    EXPECT_EQ(checkedBoxes(editor->industryMenuVC()), (QStringList{"全部", "银行", "地产", "科技"}));
    EXPECT_TRUE(editor->clipBgView()->findChild<QZConditionRangeField *>("pegToTF")->text().isEmpty());
}

// The refusal has to hold on two levels: a click on the box must not open the menu or highlight
// the border, and a choice that reaches the handler directly must not be stored on screen either.
TEST_F(QZStockPickerAllVCTest, ExchangeAndIndexStayShutInHongKong)
{
    editor->updateFilterConditionsByMarketType(0, holder(), holder());
    for (qint64 tag : {QZStockPickerAllLogic::kExchangeTag, QZStockPickerAllLogic::kIndexTag}) {
        editor->menuButtonAction(tag);
        EXPECT_FALSE(editor->choiceMenu(tag)->isVisible());
        EXPECT_EQ(editor->boxBorderColor(tag), skinText(qz::kTheme_trade_borderColor));
    }
    // Goes past the box and its menu, straight to the handler, which has to check the market by
    // itself.
    editor->exchangeMenuClick(1);
    EXPECT_EQ(editor->choiceLabel(QZStockPickerAllLogic::kExchangeTag)->text(), QStringLiteral("全部"));

    // The listing date opens in every market and keeps its highlight.
    editor->menuButtonAction(QZStockPickerAllLogic::kListingDateTag);
    EXPECT_EQ(editor->boxBorderColor(QZStockPickerAllLogic::kListingDateTag), skinText(qz::kTheme_f_high));
    // The menu is closed before an item is triggered, so the highlight checked further down has
    // outlived the closing as well as the choice.
    editor->listingDateMenu()->close();
    editor->listingDateMenu()->actions().at(3)->trigger();
    EXPECT_EQ(editor->choiceLabel(QZStockPickerAllLogic::kListingDateTag)->text(), QStringLiteral("过去1周"));
    // Stored as the item's position in text form, like the exchange.
    EXPECT_EQ(editor->hkFundamentalModel()->listingDate, QStringLiteral("3"));
    EXPECT_EQ(editor->boxBorderColor(QZStockPickerAllLogic::kListingDateTag), skinText(qz::kTheme_f_high));
    // No count has been reported by this point although the holder already has the new date. A
    // tick in the industry window, in the next test, reports at once.
    EXPECT_EQ(counts, 0);
}

TEST_F(QZStockPickerAllVCTest, ThreeClicksOpenCloseAndReopenTheIndustryWindow)
{
    editor->updateFilterConditionsByMarketType(0, holder(), holder());
    editor->menuButtonAction(QZStockPickerAllLogic::kIndustryTag);
    ASSERT_NE(editor->industryWindow(), nullptr);
    EXPECT_TRUE(editor->isIndustryWindowOpen());
    EXPECT_TRUE(editor->industryWindow()->isVisible());
    // Kept to prove that reopening puts the window back at the same spot and doesn't let it drift
    // with each click.
    const QPoint place = editor->industryWindow()->pos();
    EXPECT_EQ(editor->industryWindow()->size(), QSize(110, 500));
    EXPECT_EQ(editor->boxBorderColor(QZStockPickerAllLogic::kIndustryTag), skinText(qz::kTheme_f_high));
    editor->menuButtonAction(QZStockPickerAllLogic::kIndustryTag);
    EXPECT_FALSE(editor->isIndustryWindowOpen());
    // Closing only hides the window: the pointer stays valid and the same getter is used again for
    // the third click.
    EXPECT_FALSE(editor->industryWindow()->isVisible());
    editor->menuButtonAction(QZStockPickerAllLogic::kIndustryTag);
    EXPECT_TRUE(editor->isIndustryWindowOpen());
    EXPECT_TRUE(editor->industryWindow()->isVisible());
    EXPECT_EQ(editor->industryWindow()->pos(), place);

    // A tick in it: the label (lower entry first), the holder, one count.
    QTest::mouseClick(editor->industryMenuVC()->documentView()->findChild<QCheckBox *>(QStringLiteral("地产")),
                      Qt::LeftButton, {}, QPoint(6, 9));
    // All three were ticked, so this click takes 地产 out. The boxes are kept in reverse, hence 科技
    // before 银行, the opposite of the restored text "银行,科技", which is shown as stored.
    EXPECT_EQ(editor->choiceLabel(QZStockPickerAllLogic::kIndustryTag)->text(), QStringLiteral("科技,银行"));
    EXPECT_EQ(editor->hkFundamentalModel()->industry, QStringLiteral("科技,银行"));
    // Reported without any advance of the clock, unlike typed ranges, which wait.
    EXPECT_EQ(counts, 1);
    editor->industryWindow()->popDownWindow();

    // The window closed without the editor knowing: a click elsewhere on
    // the editor clears the flag, so the next click opens at once.
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(5, 900));
    EXPECT_FALSE(editor->isIndustryWindowOpen());
}

// Each keystroke restarts a wait of 200. The keys come at 0 and 100, so at 299 nothing has been
// reported and at 300 the single count arrives, with the final text "-4" already in the US holder.
TEST_F(QZStockPickerAllVCTest, TwoKeystrokesGiveOneSaveAndOneCount)
{
    editor->updateFilterConditionsByMarketType(2, holder(), holder());
    // Fields are found by object name, which is also the key under which the holder stores their
    // text.
    QZConditionRangeField *roe = editor->clipBgView()->findChild<QZConditionRangeField *>("roeFromTF");
    QZConditionRangeField *change = editor->clipBgView()->findChild<QZConditionRangeField *>("highAndLowLimitedFromTF");
    QTest::keyClick(roe, Qt::Key_Minus);
    time.advance(100);
    QTest::keyClick(roe, Qt::Key_4);
    time.advance(199);
    EXPECT_EQ(counts, 0);
    // The holder is read only after this step, because the text is saved when the wait ends.
    time.advance(1);
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(roe->text(), QStringLiteral("-4"));
    EXPECT_EQ(editor->usFundamentalModel()->rangeText(QStringLiteral("roeFromTF")), QStringLiteral("-4"));
    // Whether a minus is accepted depends on the field: return on equity may be negative, while
    // this one drops the sign and keeps the digit.
    QTest::keyClicks(change, QStringLiteral("-1"));
    EXPECT_EQ(change->text(), QStringLiteral("1"));
    // No look follows the content.
    EXPECT_EQ(roe->backgroundColorKey(), QLatin1String(qz::kTheme_trade_txt_bg));
}

TEST_F(QZStockPickerAllVCTest, DocumentHeightFollowsTheMainWindow)
{
    EXPECT_EQ(editor->clipBgView()->height(), 1220); // 1000 - 210 under the minimum
    // No layout ties the two widgets together, so both are resized by hand. The host goes first so
    // that its new height is in place when the editor works out the document: 1600 - 210 = 1390,
    // now above the minimum of 1220.
    host.resize(300, 1600);
    editor->resize(300, 1600);
    EXPECT_EQ(editor->clipBgView()->height(), 1390);
    EXPECT_EQ(editor->clipBgView()->width(), 270);
    // An unchanged size leaves the document alone.
    editor->clipBgView()->resize(270, 1300);
    editor->resize(300, 1600);
    EXPECT_EQ(editor->clipBgView()->height(), 1300);
}

// Runs without the fixture, so it sets the theme itself and has no host to measure.
TEST(QZStockPickerAllVCAloneTest, WithoutAMainWindowTheDocumentIs1220High)
{
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    QZStockPickerAllVC editor;
    editor.resize(300, 400);
    // The editor's own height of 400 doesn't shrink the document; the minimum applies.
    EXPECT_EQ(editor.clipBgView()->height(), 1220);
    EXPECT_EQ(editor.marketType(), 0);
    // Both holders exist before any restore, so callers may read them right after construction.
    EXPECT_TRUE(editor.hkFundamentalModel() && editor.usFundamentalModel());
}

} // namespace
