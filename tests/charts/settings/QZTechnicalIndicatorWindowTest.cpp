/*
 * Drives the indicator settings window through its real widgets: list rows, line edits, colour
 * buttons and the shared colour panel. Most tests open an indicator by name, type or pick a
 * colour, then compare three places: what the editor shows, what the stored model holds, and which
 * change posts were sent. Editors in two windows work on the same stored models, and one colour
 * panel serves them all, so many checks are about an edit reaching its own indicator and no other.
 * The second fixture adds a signed-in member, so that the archived preferences can be read back as
 * well.
 */
#include "charts/params/QZTechIndexArchive.h"
#include "charts/params/QZTechIndexDMAModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/params/QZTechIndexOBVModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "charts/params/QZTechInfoPreferences.h"
#include "charts/settings/QZTechColorPanel.h"
#include "charts/settings/QZTechIndexEditorView.h"
#include "charts/settings/QZTechnicalIndexVC.h"
#include "charts/settings/QZTechnicalIndicatorWindow.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/settings/TechSettingsPosts.h"
#include "tests/common/QZPreferenceTestFixture.h"

#include "platform/QZNotificationCenter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A chart panel's window with its settings window, as the panel makes it.
struct TechWindowUnderTest
{
    // The owner is shown before the settings window is built on it, because the tests ask whether
    // the window and its editors are visible.
    TechWindowUnderTest()
    {
        owner.resize(800, 600);
        owner.show();
        window = std::make_unique<QZTechnicalIndicatorWindow>(QRect(0, 0, 600, 390), &owner);
    }
    // The window was given the owner's address, so it has to go first. Declaring it after the
    // owner gives the same order, and that order must be kept if members are moved.
    ~TechWindowUnderTest() { window.reset(); }

    // Can be called again on an open window, and the tests use it that way to switch from one
    // indicator to another.
    void open(const QString &name)
    {
        window->openWindow();
        window->selectTechType(name);
    }
    // Gives null until the named indicator has been selected once in this window.
    QZTechIndexEditorView *editor(const QString &name) const { return window->techVc()->editorForName(name); }
    // Dereferences the editor without a check, so the indicator must have been opened first. Tags
    // count from 0: tag 0 of MA is movingAvgPeriod1, tag 2 of EMA is movingAvgPeriod3.
    QLineEdit *field(const QString &name, int tag) const { return editor(name)->fieldWithTag(tag); }

    QWidget owner;
    std::unique_ptr<QZTechnicalIndicatorWindow> window;
};

// Selecting all and pressing Backspace makes the new text replace the old; an empty text just
// leaves the field cleared. The keys arrive one at a time and the period is stored as they do, so
// a test needs no Return to find the number in the model.
void typeIntoTechField(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Return ends the edit while the same editor stays selected, unlike a switch to another row.
void leaveTechField(QLineEdit *field)
{
    QTest::keyClick(field, Qt::Key_Return);
}

// The click has to come first: it ties the shared panel to this editor and this line, and the
// colour set afterwards goes to whichever editor opened the panel last.
void pickTechColor(QZTechIndexEditorView *editor, const QString &title, const QColor &color)
{
    editor->colorButtonWithTitle(title)->click();
    qz::TechColorPanel::shared()->dialog()->setCurrentColor(color);
}

class TechnicalIndicatorWindowTest : public ::testing::Test
{
protected:
    // The panel is a single shared object that outlives the window of a test, so it is hidden here
    // or it would still be showing when the next test starts.
    void TearDown() override { qz::TechColorPanel::shared()->hide(); }
    // Gives the stored model of an indicator by name, so a test can tell what was saved from what
    // an editor merely displays.
    ChartTechModelsScope m_scope;
};

TEST_F(TechnicalIndicatorWindowTest, OpensFixedSizeWithTitleAndSelectsTheNamedIndicator)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("KDJ"));
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("技术指标用法和设置"));
    EXPECT_EQ(w.window->size(), QSize(600, 390));
    EXPECT_TRUE(w.window->isVisible());
    QZTechnicalIndexVC *vc = w.window->techVc();
    // Row numbers follow the order of the list. These tests rely on MA 0, KDJ 4, RSI 5, BOLL 6,
    // EMA 11, WR 12 and VR 16, so inserting an indicator shifts the expectations.
    EXPECT_EQ(vc->selectedRow(), 4);
    EXPECT_TRUE(vc->usageText().startsWith(QStringLiteral("KDJ随机指标")));
    ASSERT_NE(w.editor(QStringLiteral("KDJ")), nullptr);
    EXPECT_TRUE(w.editor(QStringLiteral("KDJ"))->isVisible());
    EXPECT_EQ(w.editor(QStringLiteral("MA")), nullptr); // made on first selection only
    // The selected row is white on blue, the others black. The loop below checks row 4 again after
    // each switch, since its highlight has to be taken back.
    EXPECT_EQ(vc->leftTableView()->item(4)->background().color(), QColor(0x11, 0x6C, 0xD6));
    EXPECT_EQ(vc->leftTableView()->item(4)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(vc->leftTableView()->item(0)->foreground().color(), QColor(Qt::black));

    // Another name selects MA; an unknown one too.
    const struct { const char *name; int row; const char *firstLine; } cases[] = {
        {"WR", 12, "WR威廉指标"}, {"BOLL", 6, "BOLL布林轨道"}, {"XYZ", 0, "MA移动平均线"}, {"VR", 16, "VR容量指标"}};
    // The unknown name comes after BOLL, so row 0 shows a real move to MA and not a selection that
    // stayed at row 6.
    for (const auto &c : cases) {
        w.open(QString::fromLatin1(c.name));
        EXPECT_EQ(vc->selectedRow(), c.row) << c.name;
        EXPECT_TRUE(vc->usageText().startsWith(QString::fromUtf8(c.firstLine))) << c.name;
        EXPECT_EQ(vc->leftTableView()->item(4)->foreground().color(), QColor(Qt::black)) << c.name;
    }
}

TEST_F(TechnicalIndicatorWindowTest, OpeningWhileShownKeepsThePlace)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("MA"));
    w.window->move(40, 50);
    // The place is read back instead of assumed to be (40, 50), because a window system may adjust
    // a move.
    const QPoint at = w.window->pos();
    w.open(QStringLiteral("RSI"));
    EXPECT_EQ(w.window->pos(), at);
    EXPECT_EQ(w.window->techVc()->selectedRow(), 5);
}

TEST_F(TechnicalIndicatorWindowTest, UsageTextIsTheDefaultsAndClickingARowShowsItsEditor)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("MA"));
    typeIntoTechField(w.field(QStringLiteral("MA"), 0), QStringLiteral("7"));
    leaveTechField(w.field(QStringLiteral("MA"), 0));
    // Tag 0 was typed as 7, and the model has it; the usage text must still begin with the MA
    // heading.
    EXPECT_EQ(m_scope.get<QZTechIndexMAModel>(QStringLiteral("MA")).movingAvgPeriod1(), 7);
    EXPECT_TRUE(w.window->techVc()->usageText().startsWith(QStringLiteral("MA移动平均线")));
    // Setting the list's current row is enough to switch: it takes the same route as a click,
    // without going through selectTechType.
    w.window->techVc()->leftTableView()->setCurrentRow(11);
    EXPECT_EQ(w.window->techVc()->selectedRow(), 11);
    EXPECT_TRUE(w.editor(QStringLiteral("EMA"))->isVisible());
    // The MA editor still exists after the switch but is hidden, which is why its fields can be
    // compared later.
    EXPECT_FALSE(w.editor(QStringLiteral("MA"))->isVisible());
    EXPECT_TRUE(w.window->techVc()->usageText().startsWith(QStringLiteral("EMA指数平均数指标")));
}

TEST_F(TechnicalIndicatorWindowTest, SwitchingRowsKeepsEachEditorAsLastLeft)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("MA"));
    QLineEdit *ma2 = w.field(QStringLiteral("MA"), 1);
    // An empty period is left on screen but not stored: the field stays blank through Return and a
    // row switch, while the model keeps its 10, checked at the end.
    typeIntoTechField(ma2, QString());
    leaveTechField(ma2);
    EXPECT_EQ(ma2->text(), QString());
    w.editor(QStringLiteral("MA"))->switchWithKey(QStringLiteral("haveMA7"))->click();
    w.open(QStringLiteral("EMA"));
    // No Return here, so the row switch itself is what ends this edit.
    typeIntoTechField(w.field(QStringLiteral("EMA"), 2), QStringLiteral("007"));
    w.open(QStringLiteral("MA"));
    EXPECT_EQ(w.field(QStringLiteral("MA"), 1)->text(), QString());
    EXPECT_TRUE(w.editor(QStringLiteral("MA"))->switchWithKey(QStringLiteral("haveMA7"))->isChecked());
    w.open(QStringLiteral("EMA"));
    EXPECT_EQ(w.field(QStringLiteral("EMA"), 2)->text(), QStringLiteral("07")); // typed zeros show as one
    EXPECT_EQ(m_scope.get<QZTechIndexMAModel>(QStringLiteral("MA")).movingAvgPeriod2(), 10);
    EXPECT_TRUE(m_scope.get<QZTechIndexMAModel>(QStringLiteral("MA")).haveMA7());
    EXPECT_EQ(m_scope.get<QZTechIndexEMAModel>(QStringLiteral("EMA")).movingAvgPeriod3(), 7);
}

TEST_F(TechnicalIndicatorWindowTest, ColourButtonTitlesThePanelAndTheChosenColourIsStored)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("MA"));
    QZTechIndexEditorView *ma = w.editor(QStringLiteral("MA"));
    // Clicked directly and not through pickTechColor, so that the panel can be examined as it
    // opens, with the title and stored colour of MA3, before a new colour is set.
    ma->colorButtonWithTitle(QStringLiteral("MA3"))->click();
    qz::TechColorPanel *panel = qz::TechColorPanel::shared();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), QStringLiteral("MA3"));
    EXPECT_EQ(panel->dialog()->currentColor(), QColor(QStringLiteral("#e070dc")));
    // Recording starts after the panel has opened, so the list holds just what the colour change
    // posts: one entry, 16, the number MA's changes carry.
    TechSettingsPosts posts;
    panel->dialog()->setCurrentColor(QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(posts.enums, QList<qint64>{16});
    EXPECT_EQ(m_scope.get<QZTechIndexMAModel>(QStringLiteral("MA")).ma3Color(), QColor(0x10, 0x20, 0x30));
    // The button keeps its own copy of the colour in a property, which has to follow the model.
    EXPECT_EQ(ma->colorButtonWithTitle(QStringLiteral("MA3"))->property("lineColor").value<QColor>(),
              QColor(0x10, 0x20, 0x30));

    // Closing hides the panel and stores nothing.
    posts.enums.clear();
    w.window->close();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(posts.enums.isEmpty());
}

TEST_F(TechnicalIndicatorWindowTest, ResetReloadsOnlyTheSelectedEditorAndSyncsItsPanelColour)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("MA"));
    // Left in place without Return, to show later that a reset of EMA does not touch another
    // indicator's edit.
    typeIntoTechField(w.field(QStringLiteral("MA"), 0), QStringLiteral("8"));
    w.open(QStringLiteral("EMA"));
    QZTechIndexEditorView *ema = w.editor(QStringLiteral("EMA"));
    typeIntoTechField(w.field(QStringLiteral("EMA"), 0), QStringLiteral("9"));
    // The panel stays open on EMA4, so the reset has a displayed colour to bring back to the
    // default.
    pickTechColor(ema, QStringLiteral("EMA4"), QColor(1, 2, 3));
    // Created after the typing and the colour pick, so the single 15 comes from the reset alone.
    TechSettingsPosts posts;
    w.window->techVc()->resetBtnClick();
    EXPECT_EQ(posts.enums, QList<qint64>{15});
    EXPECT_EQ(w.field(QStringLiteral("EMA"), 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(m_scope.get<QZTechIndexEMAModel>(QStringLiteral("EMA")).movingAvgPeriod1(), 5);
    EXPECT_EQ(qz::TechColorPanel::shared()->dialog()->currentColor(), QColor(QStringLiteral("#ff9c9c")));
    EXPECT_EQ(posts.enums, QList<qint64>{15}); // syncing the panel stores nothing
    EXPECT_EQ(m_scope.get<QZTechIndexMAModel>(QStringLiteral("MA")).movingAvgPeriod1(), 8);
    w.open(QStringLiteral("MA"));
    EXPECT_EQ(w.field(QStringLiteral("MA"), 0)->text(), QStringLiteral("8"));
}

// Two chart panels, two windows: each editor shows what the other changed, so
// neither undoes the other.
TEST_F(TechnicalIndicatorWindowTest, AnEditInOneWindowIsNotUndoneByTheOther)
{
    // Both windows stand on the same stored models, as two chart panels would.
    TechWindowUnderTest first;
    TechWindowUnderTest second;
    first.open(QStringLiteral("MA"));
    second.open(QStringLiteral("MA"));
    typeIntoTechField(first.field(QStringLiteral("MA"), 0), QStringLiteral("13"));
    leaveTechField(first.field(QStringLiteral("MA"), 0));
    // The second window was not touched, so it can show 13 only by reacting to the first one's
    // change.
    EXPECT_EQ(second.field(QStringLiteral("MA"), 0)->text(), QStringLiteral("13"));
    // A colour edit from the second window must keep the first one's 13. An editor still holding
    // the period it was opened with would write that old number back along with the colour.
    pickTechColor(second.editor(QStringLiteral("MA")), QStringLiteral("MA2"), QColor(9, 9, 9));
    const QZTechIndexMAModel ma = m_scope.get<QZTechIndexMAModel>(QStringLiteral("MA"));
    EXPECT_EQ(ma.movingAvgPeriod1(), 13);
    EXPECT_EQ(ma.ma2Color(), QColor(9, 9, 9));

    // An OBV editor in a closed window catches up when shown again, and a
    // colour change elsewhere makes it store nothing.
    first.open(QStringLiteral("OBV"));
    second.open(QStringLiteral("OBV"));
    // Closed with OBV selected, so its OBV editor is not on screen while the first window changes
    // the period and the colour.
    second.window->close();
    typeIntoTechField(first.field(QStringLiteral("OBV"), 0), QStringLiteral("44"));
    pickTechColor(first.editor(QStringLiteral("OBV")), QStringLiteral("MAOBV"), QColor(7, 7, 7));
    second.open(QStringLiteral("MA"));
    // This puts a colour change from another editor between the missed edits and the return to
    // OBV. The panel is shared, so (5, 5, 5) must not end up in the OBV model, which has to keep
    // (7, 7, 7).
    pickTechColor(second.editor(QStringLiteral("MA")), QStringLiteral("MA1"), QColor(5, 5, 5));
    second.open(QStringLiteral("OBV"));
    EXPECT_EQ(second.field(QStringLiteral("OBV"), 0)->text(), QStringLiteral("44"));
    const QZTechIndexOBVModel obv = m_scope.get<QZTechIndexOBVModel>(QStringLiteral("OBV"));
    EXPECT_EQ(obv.countPeriod(), 44);
    EXPECT_EQ(obv.maobvColor(), QColor(7, 7, 7));
}

TEST_F(TechnicalIndicatorWindowTest, SharedTitlesColourOnlyTheEditorThatOpenedThePanel)
{
    TechWindowUnderTest w;
    // Each name is opened once because an editor exists only after its first selection. With all
    // six alive, MACD and DMA both have a DIF button, and VOL and VOLV both have MAVOL1, so
    // matching by title alone would colour two indicators.
    for (const char *name : {"MACD", "DMA", "VOL", "VOLV", "OBV", "CCI"})
        w.open(QString::fromLatin1(name));
    TechSettingsPosts posts;
    // The loop ended on CCI, so the button belongs to an editor that is not selected; click()
    // works on an enabled button even when it is hidden.
    pickTechColor(w.editor(QStringLiteral("MACD")), QStringLiteral("DIF"), QColor(200, 0, 0));
    EXPECT_EQ(posts.enums, QList<qint64>{1});
    EXPECT_EQ(m_scope.get<QZTechIndexMACDModel>(QStringLiteral("MACD")).difColor(), QColor(200, 0, 0));
    EXPECT_EQ(m_scope.get<QZTechIndexDMAModel>(QStringLiteral("DMA")).difColor(), QColor(QStringLiteral("#039be5")));
    EXPECT_EQ(w.editor(QStringLiteral("DMA"))->colorButtonWithTitle(QStringLiteral("DIF"))->property("lineColor").value<QColor>(),
              QColor(QStringLiteral("#039be5")));

    posts.enums.clear();
    pickTechColor(w.editor(QStringLiteral("VOL")), QStringLiteral("MAVOL1"), QColor(0, 200, 0));
    EXPECT_EQ(posts.enums, QList<qint64>{0});
    EXPECT_EQ(m_scope.get<QZTechIndexVOLModel>(QStringLiteral("VOL")).mavol1Color(), QColor(0, 200, 0));
    EXPECT_EQ(m_scope.get<QZTechIndexVOLVModel>(QStringLiteral("VOLV")).mavol1Color(), QColor(QStringLiteral("#039be5")));
}

// Reset archives the dictionary for the signed-in member.
class TechnicalIndicatorWindowArchiveTest : public QZPreferenceFixture
{
protected:
    // Signing in comes last, so that it runs with the indicators' codec installed.
    void SetUp() override
    {
        QZPreferenceFixture::SetUp();
        qz::TechInfoPreferences::install();
        signInPhone(QStringLiteral("13800000001"));
    }
    // Undoes the set-up in reverse: the panel goes first, then the base fixture's session.
    void TearDown() override
    {
        qz::TechColorPanel::shared()->hide();
        QZPreferenceFixture::TearDown();
    }
};

TEST_F(TechnicalIndicatorWindowArchiveTest, ResetArchivesTheDefaultsOfTheSelectedIndicatorOnly)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("MA"));
    typeIntoTechField(w.field(QStringLiteral("MA"), 0), QStringLiteral("21"));
    w.open(QStringLiteral("EMA"));
    typeIntoTechField(w.field(QStringLiteral("EMA"), 0), QStringLiteral("22"));
    // Typing changes the models in memory but writes no archive, so what is found after the reset
    // was written by the reset.
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByAccount(QZPreferenceManager::findCurrentAccountKey(),
                                                                  QStringLiteral("QZTechIndexSetting")).isValid());
    w.window->techVc()->resetBtnClick();
    QVariantMap archived;
    // Asserted, because the checks below read the map that this call fills.
    ASSERT_TRUE(QZTechIndexArchive::unarchiveTechInfo(
        QZPreferenceManager::getPreferenceValueByAccount(QZPreferenceManager::findCurrentAccountKey(),
                                                         QStringLiteral("QZTechIndexSetting")).toByteArray(),
        &archived));
    EXPECT_EQ(archived.value(QStringLiteral("EMA")).value<QZTechIndexEMAModel>().movingAvgPeriod1(), 5);
    // The archive holds the whole dictionary, not just the reset indicator: EMA is back at 5 while
    // MA keeps the 21 typed before.
    EXPECT_EQ(archived.value(QStringLiteral("MA")).value<QZTechIndexMAModel>().movingAvgPeriod1(), 21);
}

TEST_F(TechnicalIndicatorWindowArchiveTest, AnEditSurvivesSigningOutAndIn)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("MA"));
    typeIntoTechField(w.field(QStringLiteral("MA"), 0), QStringLiteral("17"));
    leaveTechField(w.field(QStringLiteral("MA"), 0));
    // What the end of the sign-in does, then a fresh start for the same member.
    QZPreferenceManager::sharePreferManager()->saveTechPreferInfo();
    signOut();
    // Empties the dictionary in memory, so that the 17 must come from the member's saved
    // preferences at the next sign-in.
    QZPreferenceManager::sharePreferManager()->setDictTechInfo({});
    signInPhone(QStringLiteral("13800000001"));
    EXPECT_EQ(QZPreferenceManager::sharePreferManager()
                  ->getTechPerferenceInfoByModelKey(QStringLiteral("MA"))
                  .value<QZTechIndexMAModel>()
                  .movingAvgPeriod1(),
              17);
    // The open window's editor shows the stored value when shown again.
    w.window->close();
    w.open(QStringLiteral("MA"));
    EXPECT_EQ(w.field(QStringLiteral("MA"), 0)->text(), QStringLiteral("17"));
}

} // namespace

namespace {

// The window hears its own editors' posts: they must not reload a field that
// is being typed in, whatever colour the member picked before.
TEST_F(TechnicalIndicatorWindowTest, OwnPostsLeaveTheTypedTextAlone)
{
    TechWindowUnderTest w;
    w.open(QStringLiteral("VOL"));
    QZTechIndexEditorView *vol = w.editor(QStringLiteral("VOL"));
    // These parts do not fall on 8-bit steps (0.123 of 255 is about 31.4) and the alpha is half.
    // If the picked and the stored colour differ by such rounding, comparing them would look like
    // a change from elsewhere and reload the field.
    pickTechColor(vol, QStringLiteral("MAVOL2"), QColor::fromRgbF(0.123f, 0.456f, 0.789f, 0.5f));
    qz::TechColorPanel::shared()->hide();
    QLineEdit *period = w.field(QStringLiteral("VOL"), 0);
    typeIntoTechField(period, QStringLiteral("007"));
    // A reload would show the stored 7 in another form, as the row switch above turns 007 into 07,
    // so the untouched text proves that none happened.
    EXPECT_EQ(period->text(), QStringLiteral("007"));
    // Clearing the field stores nothing either, so the model still has the 7 from the text before.
    typeIntoTechField(period, QString());
    EXPECT_EQ(period->text(), QString());
    EXPECT_EQ(m_scope.get<QZTechIndexVOLModel>(QStringLiteral("VOL")).movingAvgPeriod1(), 7);
}

} // namespace
