// The industry and concept drop-down: boxes, the all box's three states, reports.

#include "screener/conditions/QZStockPickerDropDownMenuVC.h"

#include <QCheckBox>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Puts the "全部" entry in front, without a code, as the menu expects it first. For the others the
// title doubles as the code.
QVariantList dropDownMenuEntries(const QStringList &titles)
{
    QVariantList menu{QVariantMap{{QStringLiteral("industryName"), QStringLiteral("全部")}}};
    for (const QString &title : titles)
        menu.append(QVariantMap{{QStringLiteral("industryName"), title}, {QStringLiteral("securityCode"), title}});
    return menu;
}

// Keeps the order of the list it is given, so the reversed order in which the menu holds and
// reports its boxes stays visible in the checks.
QStringList dropDownTitles(const QList<QCheckBox *> &boxes)
{
    QStringList titles;
    for (const QCheckBox *box : boxes)
        titles.append(box->text());
    return titles;
}

// Starts with four ticked boxes, "全部", A, B and C. The callback records the last report and the
// number of reports, which lets tests tell a silent change from a reported one.
class QZStockPickerDropDownMenuVCTest : public ::testing::Test
{
protected:
    QZStockPickerDropDownMenuVCTest()
    {
        menu.resize(110, 500);
        menu.show();
        // The first argument tells whether the "全部" box was the one clicked; the second holds the
        // boxes that go with the report.
        menu.setClickBtnBlock([this](bool clickAll, const QList<QCheckBox *> &buttons) {
            ++reports;
            lastClickAll = clickAll;
            lastTitles = dropDownTitles(buttons);
        });
    }

    // Each box carries its title as object name. The result is null for a title that isn't in the
    // menu, so click() may be used only with titles that are.
    QCheckBox *box(const char *title) const
    {
        return menu.documentView()->findChild<QCheckBox *>(QString::fromUtf8(title));
    }
    void click(const char *title) { QTest::mouseClick(box(title), Qt::LeftButton, {}, QPoint(6, 9)); }

    QZStockPickerDropDownMenuVC menu{dropDownMenuEntries({"A", "B", "C"})};
    int reports = 0;
    bool lastClickAll = false;
    QStringList lastTitles;
};

TEST(QZStockPickerDropDownMenuVCBuildTest, AListOfOnlyTheAllEntryHoldsOneBox)
{
    QZStockPickerDropDownMenuVC menu(dropDownMenuEntries({}));
    // One row of 21 plus 7 below gives 28.
    EXPECT_EQ(menu.documentView()->height(), 28);
    ASSERT_EQ(menu.menuBtnArrM().size(), 1);
    EXPECT_TRUE(menu.exceptAllBtnArrM().isEmpty());
    bool clickAll = false;
    menu.setClickBtnBlock([&](bool all, const QList<QCheckBox *> &) { clickAll = all; });
    menu.show();
    QTest::mouseClick(menu.allButton(), Qt::LeftButton, {}, QPoint(6, 9));
    // With no other boxes the state can't be derived from them, so it has to follow the click
    // itself.
    EXPECT_EQ(menu.allButton()->checkState(), Qt::Unchecked);
    EXPECT_TRUE(clickAll);

    // The braces matter: with round brackets this line would declare a function and not an object.
    QZStockPickerDropDownMenuVC empty{QVariantList()};
    // No rows leave just the 7, and there is no "全部" box, so allButton() may be null.
    EXPECT_EQ(empty.documentView()->height(), 7);
    EXPECT_EQ(empty.allButton(), nullptr);
    empty.resetAllBtns(); // nothing to do, nothing breaks
}

TEST_F(QZStockPickerDropDownMenuVCTest, BoxesStandInMenuOrderAndAreKeptReversed)
{
    // "全部" stands first on screen and is therefore last in the list.
    EXPECT_EQ(dropDownTitles(menu.menuBtnArrM()), (QStringList{"C", "B", "A", "全部"}));
    EXPECT_EQ(dropDownTitles(menu.exceptAllBtnArrM()), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(menu.documentView()->height(), 21 * 4 + 7);
    EXPECT_EQ(box("全部")->geometry(), QRect(10, 3, 100, 18));
    // Rows are 21 apart and start at 3, so the fourth one is at 3 + 3 * 21 = 66.
    EXPECT_EQ(box("C")->geometry(), QRect(10, 66, 100, 18));
    // Here the "全部" entry is counted too: three titles and one more.
    EXPECT_EQ(menu.modelArrM().size(), 4);
}

TEST_F(QZStockPickerDropDownMenuVCTest, UntickingOneMakesTheAllBoxMixed)
{
    click("B");
    EXPECT_EQ(box("B")->checkState(), Qt::Unchecked);
    EXPECT_EQ(menu.allButton()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(lastClickAll);
    // The report lists the boxes still ticked, lower ones first, and leaves "全部" out.
    EXPECT_EQ(lastTitles, (QStringList{"C", "A"}));
    click("B");
    EXPECT_EQ(menu.allButton()->checkState(), Qt::Checked);
    // Even with everything ticked the report names the single boxes; the full state has to be read
    // from the "全部" box or from the number of titles.
    EXPECT_EQ(lastTitles, (QStringList{"C", "B", "A"}));
    // The "全部" box stays mixed until the last of the three goes off.
    for (const char *title : {"A", "B", "C"})
        click(title);
    EXPECT_EQ(menu.allButton()->checkState(), Qt::Unchecked);
    EXPECT_TRUE(lastTitles.isEmpty());
}

TEST_F(QZStockPickerDropDownMenuVCTest, TheAllBoxTurnsEverythingOnFromOffAndMixed)
{
    click("全部"); // on -> off
    for (QCheckBox *b : menu.menuBtnArrM())
        EXPECT_EQ(b->checkState(), Qt::Unchecked) << b->text().toStdString();
    EXPECT_TRUE(lastClickAll);
    // For a click on "全部" the list holds that box alone, even though it has just been turned off,
    // so a receiver must look at its state and not take the list as ticked.
    EXPECT_EQ(lastTitles, QStringList{"全部"});
    // Qt steps a three-state box from off to mixed to on. The menu has to pass over the mixed
    // step, or the first click would leave "全部" mixed with every other box off.
    click("全部"); // off -> (mixed, unseen) -> on
    for (QCheckBox *b : menu.menuBtnArrM())
        EXPECT_EQ(b->checkState(), Qt::Checked) << b->text().toStdString();
    EXPECT_TRUE(lastClickAll);
    click("A"); // mixed
    click("全部");
    for (QCheckBox *b : menu.menuBtnArrM())
        EXPECT_EQ(b->checkState(), Qt::Checked) << b->text().toStdString();
    // Four clicks and four reports: passing through the mixed state adds none.
    EXPECT_EQ(reports, 4);
}

TEST_F(QZStockPickerDropDownMenuVCTest, SelectingByTitlesIsSilent)
{
    menu.updateSeletedBtnState(QStringLiteral("A,B"));
    EXPECT_EQ(box("A")->checkState(), Qt::Checked);
    EXPECT_EQ(box("B")->checkState(), Qt::Checked);
    EXPECT_EQ(box("C")->checkState(), Qt::Unchecked);
    EXPECT_EQ(menu.allButton()->checkState(), Qt::PartiallyChecked);
    menu.updateSeletedBtnState(QStringLiteral("A,B,C"));
    EXPECT_EQ(menu.allButton()->checkState(), Qt::PartiallyChecked); // stays mixed whatever matched
    // Empty text stands for no restriction, so it ticks everything, "全部" included.
    menu.updateSeletedBtnState(QString());
    for (QCheckBox *b : menu.menuBtnArrM())
        EXPECT_EQ(b->checkState(), Qt::Checked);

    // The list version does work out the "全部" state: the same three titles gave a mixed box in the
    // text version above.
    menu.changeSelectedBtnArr({"A", "B", "C"});
    EXPECT_EQ(menu.allButton()->checkState(), Qt::Checked);
    // A title that matches no box still counts as a usable list, so every box goes off.
    menu.changeSelectedBtnArr({"X"});
    for (QCheckBox *b : menu.menuBtnArrM())
        EXPECT_EQ(b->checkState(), Qt::Unchecked);
    menu.changeSelectedBtnArr({});
    EXPECT_EQ(box("A")->checkState(), Qt::Unchecked); // an unusable list changes nothing
    EXPECT_EQ(reports, 0);
}

TEST_F(QZStockPickerDropDownMenuVCTest, ReplacingTheEntriesRebuildsEveryBoxOn)
{
    // Leaves B and C off first, so that the fully ticked state after the rebuild can't be a
    // leftover.
    menu.changeSelectedBtnArr({"A"});
    menu.changeSourceDataArr(dropDownMenuEntries({"D", "E", "F", "G"}));
    EXPECT_EQ(menu.documentView()->height(), 21 * 5 + 7);
    // The old boxes leave the document during the call, so pointers to them must not be kept
    // across it.
    EXPECT_EQ(box("A"), nullptr);
    EXPECT_EQ(dropDownTitles(menu.menuBtnArrM()), (QStringList{"G", "F", "E", "D", "全部"}));
    for (QCheckBox *b : menu.menuBtnArrM())
        EXPECT_EQ(b->checkState(), Qt::Checked);
    // An empty callback is allowed and only turns the reports off.
    menu.setClickBtnBlock({});
    click("E"); // no callback: the all box still follows
    EXPECT_EQ(menu.allButton()->checkState(), Qt::PartiallyChecked);
}

} // namespace
