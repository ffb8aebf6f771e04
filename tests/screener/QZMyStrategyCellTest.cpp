// The saved plan's card and row view: what a plan fills in, the hover
// buttons, the closures and the row's panel.

#include "screener/QZMyStrategyCell.h"
#include "screener/QZMyStrategyTableRowView.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "session/config/QZClientConfig.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Expected colours are looked up by theme key, not written as literals, so the checks hold for
// whatever palette style 1 defines.
class QZMyStrategyCellTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // The skin manager is shared by the whole process, so the style is set again before each
        // test. A style left by another test would otherwise change the colours compared here.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(1);
    }
    static QColor theme(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }
};

// Builds a plan with the fixed id P1, which the button test expects back from the closures. The
// name and the conditions are read as UTF-8 because they hold Chinese text; the kind is plain
// Latin-1.
QZMyStrategyPlanModel cellTestPlan(const char *pickType, const char *name, const char *info)
{
    QZMyStrategyPlanModel plan;
    plan.setId_p(QStringLiteral("P1"));
    plan.setPickType(QString::fromLatin1(pickType));
    plan.setName(QString::fromUtf8(name));
    plan.setPickIndexInfo(QString::fromUtf8(info));
    return plan;
}

TEST_F(QZMyStrategyCellTest, APlanFillsBadgeNameAndSummary)
{
    // The board dictionary belongs to the shared config, so it is saved here and put back on the
    // last line. The checks in between are EXPECTs, which do not leave the test, so the restore is
    // reached even when one fails.
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    const QVariantMap savedBoards = config->marketBoardDic();
    config->setMarketBoardDic({{QStringLiteral("HKIndustryBlockList"),
                                QVariantList{QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("BK1")},
                                                         {QStringLiteral("industryName"), QStringLiteral("银行")}}}}});
    QZMyStrategyCell cell;
    cell.resize(300, 80);
    cell.setPlanModel(cellTestPlan("1", "认购", R"({"ZGNAME":"腾讯控股","FXR":["ALL"]})"));
    EXPECT_EQ(cell.typeNameLabel()->text(), QStringLiteral("窝\n轮"));
    EXPECT_EQ(cell.typeBgView()->backgroundColor(), theme("kTheme_StrategyCellBg_Warrant"));
    EXPECT_EQ(cell.nameLabel()->text(), QStringLiteral("认购"));
    // The summary is read from the tip, which holds it in full. ZGNAME gives the first part, and
    // the issuer list ["ALL"] turns into 全部.
    EXPECT_EQ(cell.conditionLabel()->toolTip(), QStringLiteral("正股:腾讯控股,发行人:全部"));

    // A reused cell keeps nothing of the plan before.
    cell.mouseEntered();
    // The card is under the mouse when the new plan arrives, so the buttons are showing and
    // setPlanModel has to hide them. BK1 becomes 银行 through the Hong Kong industry list set above.
    cell.setPlanModel(cellTestPlan("2", "银行股", R"({"industryCode":["BK1"]})"));
    EXPECT_TRUE(cell.editBtn()->isHidden());
    EXPECT_EQ(cell.typeNameLabel()->text(), QStringLiteral("港\n股"));
    EXPECT_EQ(cell.typeBgView()->backgroundColor(), theme("kTheme_StrategyCellBg_HK"));
    EXPECT_EQ(cell.conditionLabel()->toolTip(), QStringLiteral("行业:银行"));
    // Conditions that do not parse cost the card its summary alone: badge colour and name still
    // come from the plan, and the tip of the plan before is cleared.
    cell.setPlanModel(cellTestPlan("3", "坏", "not json"));
    EXPECT_EQ(cell.typeBgView()->backgroundColor(), theme("kTheme_StrategyCellBg_US"));
    EXPECT_EQ(cell.nameLabel()->text(), QStringLiteral("坏"));
    EXPECT_TRUE(cell.conditionLabel()->toolTip().isEmpty());
    config->setMarketBoardDic(savedBoards);
}

// A name longer than the card ends in an ellipsis within the label, and the
// whole name is the tip; a short one stands whole.
TEST_F(QZMyStrategyCellTest, ALongNameIsCutWithAnEllipsisAndTippedWhole)
{
    const QString longName =
        QStringLiteral("窝轮低价高杠杆HSI计划一个非常非常长的名字ABC0123456789abcdefghij");
    QZMyStrategyCell cell;
    cell.resize(300, 80);
    cell.show();
    // The temporary from toUtf8 lives until the end of the whole expression, so the pointer stays
    // valid while cellTestPlan copies the text.
    cell.setPlanModel(cellTestPlan("1", longName.toUtf8().constData(), "{}"));
    const QLabel *name = cell.nameLabel();
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // Measured with the label's own font, so the check does not depend on which font the machine
    // has.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_EQ(name->toolTip(), longName);
    // Wider, more of it shows.
    const qsizetype narrow = name->text().size();
    // No plan is set again here: the resize alone has to cut the name anew, and from the whole
    // name, since the text already cut has no more characters to give.
    cell.resize(500, 80);
    EXPECT_GT(cell.nameLabel()->text().size(), narrow);
    cell.setPlanModel(cellTestPlan("1", "短名", "{}"));
    EXPECT_EQ(cell.nameLabel()->text(), QStringLiteral("短名"));
}

TEST_F(QZMyStrategyCellTest, ButtonsShowUnderTheMouseAndHandThePlanOn)
{
    QZMyStrategyCell cell;
    cell.resize(300, 80);
    cell.setPlanModel(cellTestPlan("2", "甲", "{}"));
    cell.show();
    // isHidden reports a widget's own hidden state, not whether its parent is on screen, so it
    // tells the buttons' state apart from the card's.
    for (QZButton *button : {cell.editBtn(), cell.copiedBtn(), cell.deleteBtn()})
        EXPECT_TRUE(button->isHidden());
    cell.mouseEntered();
    for (QZButton *button : {cell.editBtn(), cell.copiedBtn(), cell.deleteBtn()})
        EXPECT_FALSE(button->isHidden());
    // Without closures a press does nothing.
    QTest::mouseClick(cell.editBtn(), Qt::LeftButton);
    // One list takes the presses of all three buttons, so the comparison below checks the order,
    // the plan's id and that each press ran a single closure.
    QStringList pressed;
    cell.setEditBlock([&pressed](const QZMyStrategyPlanModel &p) { pressed.append(QStringLiteral("edit:") + p.id_p()); });
    cell.setCopyBlock([&pressed](const QZMyStrategyPlanModel &p) { pressed.append(QStringLiteral("copy:") + p.id_p()); });
    cell.setDeleteBlock([&pressed](const QZMyStrategyPlanModel &p) { pressed.append(QStringLiteral("delete:") + p.id_p()); });
    QTest::mouseClick(cell.editBtn(), Qt::LeftButton);
    QTest::mouseClick(cell.copiedBtn(), Qt::LeftButton);
    QTest::mouseClick(cell.deleteBtn(), Qt::LeftButton);
    EXPECT_EQ(pressed, (QStringList{"edit:P1", "copy:P1", "delete:P1"}));
    cell.mouseExited();
    EXPECT_TRUE(cell.deleteBtn()->isHidden());
    // An invalid QColor means that no background is set, so nothing of the hover look stays
    // behind.
    EXPECT_FALSE(cell.contentBgView()->backgroundColor().isValid());
}

TEST_F(QZMyStrategyCellTest, TheRowViewPaintsItsPanelByState)
{
    QZMyStrategyTableRowView row(QRectF(0, 0, 320, 80));
    // The panel is inset by 10 at the left and right and by 5 at the top and bottom: 320 x 80
    // becomes 300 x 70 at (10, 5).
    EXPECT_EQ(row.contentBgView()->geometry(), QRect(10, 5, 300, 70));
    EXPECT_EQ(row.contentBgView()->backgroundColor(), theme("kTheme_grid_item_ex"));
    row.setSelColor(Qt::red);
    row.setHoverColor(Qt::green);
    row.setDefBgColor(Qt::blue);
    // The row is neither selected nor under the mouse, so of the three colours just set the
    // default one shows, and at once.
    EXPECT_EQ(row.contentBgView()->backgroundColor(), QColor(Qt::blue));
    row.mouseEntered();
    EXPECT_EQ(row.contentBgView()->backgroundColor(), QColor(Qt::green));
    row.mouseExited();
    EXPECT_EQ(row.contentBgView()->backgroundColor(), QColor(Qt::blue));
    // Selection outranks hover: entering and leaving a selected row both keep the selection
    // colour. Once deselected, with the mouse already gone, the row falls back to its default.
    row.setIsSelected(true);
    row.mouseEntered();
    EXPECT_EQ(row.contentBgView()->backgroundColor(), QColor(Qt::red));
    row.mouseExited();
    EXPECT_EQ(row.contentBgView()->backgroundColor(), QColor(Qt::red));
    row.setIsSelected(false);
    EXPECT_EQ(row.contentBgView()->backgroundColor(), QColor(Qt::blue));
}

} // namespace
