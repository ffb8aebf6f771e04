// The update prompt's texts and answers, with the program's end and the
// browser replaced by records.

#include "shell/QZUpdateWC.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"
#include "tests/support/QZCheckableContrast.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class QZUpdateWCTest : public ::testing::Test
{
protected:
    // The prompt is a fixture member, so it is constructed before these values are set and cannot
    // pick them up in its constructor.
    void SetUp() override
    {
        QZClientConfig *config = QZClientConfig::shareClientConfig();
        config->setUpdateContent(QStringLiteral("1. 行情更快\n2. 修复问题"));
        config->setAppId(QStringLiteral("http://127.0.0.1:18080/download/lanzhou"));
        // The defaults are shared and written to a file, so a version left by an earlier run could
        // otherwise decide what a test sees.
        defaults()->removeObjectForKey(QLatin1String(QZUpdateWC::kNotifyKey));
        prompt.setTerminateHandler([this] { calls << QStringLiteral("terminate"); });
        // Records the address and returns true without starting a browser. Both handlers append to
        // one list, so a test can also check their order.
        prompt.setOpenUrlHandler([this](const QString &address) {
            calls << QStringLiteral("open:") + address;
            return true;
        });
    }
    void TearDown() override
    {
        QZClientConfig *config = QZClientConfig::shareClientConfig();
        config->setUpdateContent(QString());
        config->setAppId(QString());
        defaults()->removeObjectForKey(QLatin1String(QZUpdateWC::kNotifyKey));
    }
    static QZUserDefaults *defaults() { return QZUserDefaults::standardUserDefaults(); }

    QZUpdateWC prompt;
    QStringList calls;
};

TEST_F(QZUpdateWCTest, HeadlineAndNotesAreTheProgramsTexts)
{
    struct Case
    {
        bool forced;
        const char *headline;
        bool boxShown;
    };
    const Case cases[] = {
        {false, "检测到新版本，是否马上更新？", true},
        {true, "检测到重大更新，请升级至最新版", false},
    };
    for (const Case &c : cases) {
        // One prompt goes through both cases, so the second pass also checks that switching from
        // optional to forced replaces the headline and hides the box.
        prompt.setForceUpdate(c.forced);
        EXPECT_EQ(prompt.lblTitle()->text(), c.headline);
        EXPECT_EQ(prompt.txtContent()->toPlainText(), "更新内容：\n1. 行情更快\n2. 修复问题");
        // The prompt is not shown here, so isVisible() would be false in both cases; isHidden()
        // tells whether the box itself was hidden.
        EXPECT_EQ(!prompt.btnDontNotify()->isHidden(), c.boxShown);
    }
}

TEST_F(QZUpdateWCTest, UpdateOpensTheDownloadAddressAndEndsTheProgram)
{
    prompt.show();
    QTest::mouseClick(prompt.btnUpdata(), Qt::LeftButton);
    // Comparing the whole list pins the order: the address is opened before the program ends, and
    // each happens once.
    EXPECT_EQ(calls, (QStringList{"open:http://127.0.0.1:18080/download/lanzhou", "terminate"}));
}

TEST_F(QZUpdateWCTest, CancellingAnOptionalUpdateOnlyClosesThePrompt)
{
    prompt.setForceUpdate(false);
    prompt.show();
    QTest::mouseClick(prompt.btnCancel(), Qt::LeftButton);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_TRUE(calls.isEmpty());
    // Closed by the window's button too.
    prompt.show();
    prompt.close();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(QZUpdateWCTest, AForcedUpdateEndsTheProgramOnCancelOrClose)
{
    prompt.setForceUpdate(true);
    prompt.show();
    QTest::mouseClick(prompt.btnCancel(), Qt::LeftButton);
    // Exactly one: cancelling also takes the window away, and that must not end the program a
    // second time.
    EXPECT_EQ(calls.count("terminate"), 1);

    calls.clear();
    prompt.show();
    // Escape goes to the prompt itself, a way out that uses neither the cancel button nor close().
    QTest::keyClick(&prompt, Qt::Key_Escape);
    EXPECT_EQ(calls, QStringList{"terminate"});

    calls.clear();
    prompt.show();
    prompt.close();
    EXPECT_EQ(calls, QStringList{"terminate"});
}

TEST_F(QZUpdateWCTest, TheCheckBoxSilencesThisVersionUntilUnticked)
{
    prompt.setTargetVerson(QStringLiteral("2.0.0"));
    prompt.show();
    QTest::mouseClick(prompt.btnDontNotify(), Qt::LeftButton);
    EXPECT_EQ(defaults()->objectForKey(QLatin1String(QZUpdateWC::kNotifyKey)).toString(), "2.0.0");
    // Written out at once: a fresh read of the file has it.
    QZUserDefaults fresh(QZUserDefaults::standardFilePath());
    EXPECT_EQ(fresh.objectForKey(QLatin1String(QZUpdateWC::kNotifyKey)).toString(), "2.0.0");

    QTest::mouseClick(prompt.btnDontNotify(), Qt::LeftButton);
    // An invalid value means the key is gone, not that an empty version is stored under it.
    EXPECT_FALSE(defaults()->objectForKey(QLatin1String(QZUpdateWC::kNotifyKey)).isValid());

    // Closing after ticking keeps the version.
    QTest::mouseClick(prompt.btnDontNotify(), Qt::LeftButton);
    prompt.close();
    EXPECT_EQ(defaults()->objectForKey(QLatin1String(QZUpdateWC::kNotifyKey)).toString(), "2.0.0");
    EXPECT_TRUE(calls.isEmpty());
}

// In either skin the ticked box shows its tick in its square and its
// caption on the window.
TEST_F(QZUpdateWCTest, TheTickedBoxShowsInBothSkins)
{
    for (const qint64 skin : {0, 1}) {
        SCOPED_TRACE(skin);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        // Built after the switch, so it starts out in the skin under test. The handlers set in
        // SetUp belong to the fixture's prompt, hence the separate one below.
        QZUpdateWC shown;
        shown.setTerminateHandler([] {});
        shown.setTargetVerson(QStringLiteral("2.0.0"));
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        shown.btnDontNotify()->setChecked(true);
        const QZCheckableContrast contrast = qzCheckableContrast(shown.btnDontNotify());
        // The limits are strict: a measured 40 fails here, 41 passes.
        EXPECT_GT(contrast.standsOut, 40) << "the square is lost on the window";
        EXPECT_GT(contrast.insideRange, 90) << "the tick is lost in its square";
        EXPECT_GT(contrast.captionStandsOut, 100) << "the caption is lost on the window";
        shown.btnDontNotify()->setChecked(false);
        shown.close();
    }
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

TEST_F(QZUpdateWCTest, ClosingTakesThePromptOffItsParentWindow)
{
    QWidget parent;
    // setParent() without flags would turn the prompt into a child embedded in the parent. It also
    // hides the widget, so show() has to come after it.
    prompt.setParent(&parent, prompt.windowFlags());
    prompt.show();
    prompt.close();
    // A QWidget deletes its remaining children when destroyed. The prompt is a fixture member and
    // the parent a local that dies first, so a prompt still attached would be deleted here and
    // destroyed again with the fixture.
    EXPECT_EQ(prompt.parentWidget(), nullptr);
}

} // namespace
