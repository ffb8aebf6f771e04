// The "提醒" page's widgets over its state, offscreen, and pictures of its
// three tabs in both skins.

#include "alerts/QZWarningSettingVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/common/QZPreferenceTestFixture.h"
#include "tests/protocol/QZSocketTestFakes.h"
#include "tests/support/QZCheckableContrast.h"
#include "tests/support/QZScreenshotFixture.h"

#include "PBEnvelope.pb.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QZWarningSettingVCTest : public QZPreferenceFixture
{
protected:
    void SetUp() override
    {
        QZPreferenceFixture::SetUp();
        page.logic().setSocketManager(sockets.get());
    }
    void TearDown() override
    {
        QZWarningSettingVC::setDisclosurePresenter({});
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZPreferenceFixture::TearDown();
    }
    int sent(int type) const
    {
        return int(qzFakeSocket(*sockets, QZSocketManager::SocketKind::Platform).requests(type).size());
    }

    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    QZWarningSettingVC page;
};

TEST_F(QZWarningSettingVCTest, CancellingTheDisclosureRestoresTheRadioAndTabTwoAsksEachTime)
{
    bool confirm = false;
    QString shownText;
    QZWarningSettingVC::setDisclosurePresenter(
        [&](QWidget *, const QString &text, std::function<void(bool)> done) {
            shownText = text;
            done(confirm);
        });
    page.show();
    EXPECT_EQ(sent(MemberNotifyAgreementGetRequestMsgType), 1);
    EXPECT_EQ(sent(StockRemindSettingGetRequestMsgType), 1);
    EXPECT_TRUE(page.noticeRadio(3)->isChecked());
    page.noticeRadio(1)->click();
    EXPECT_TRUE(shownText.contains("登入系统"));
    EXPECT_TRUE(page.noticeRadio(3)->isChecked());
    EXPECT_EQ(sent(MemberNotifyAgreementSetRequestMsgType), 0);
    confirm = true;
    page.noticeRadio(1)->click();
    EXPECT_EQ(sent(MemberNotifyAgreementSetRequestMsgType), 1);

    page.jumpTabView(2);
    page.jumpTabView(2);
    page.jumpTabView(1);
    EXPECT_EQ(sent(DerivativesRiskRemindGetRequestMsgType), 2);
    EXPECT_EQ(page.tabs()->currentIndex(), 1);
    page.soundBox()->click();
    EXPECT_EQ(sent(StockRemindSettingSetRequestMsgType), 1);
}

// In either skin, in the settings window as the program shows the page, a
// chosen radio and a ticked box show their marks, their captions in the
// skin's text. Placed in the window the page lost the captions' colours.
TEST_F(QZWarningSettingVCTest, TheChosenRadioAndTheTickedBoxesShowInBothSkins)
{
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZWarningSettingVC"), [this] {
        auto *shown = new QZWarningSettingVC;
        shown->logic().setSocketManager(sockets.get());
        return shown;
    });
    for (const qint64 skin : {0, 1}) {
        SCOPED_TRACE(skin);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        QZSetterWindowCtr controller;
        controller.window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        controller.warningSettingClick();
        auto *shown = qobject_cast<QZWarningSettingVC *>(controller.currentViewController());
        ASSERT_NE(shown, nullptr);
        const struct
        {
            int tab;
            QAbstractButton *button;
        } marks[] = {{0, shown->noticeRadio(3)}, {1, shown->soundBox()}};
        // The page opens on its first tab; the second is jumped to.
        for (const auto &mark : marks) {
            if (mark.tab != 0)
                shown->jumpTabView(mark.tab);
            QTest::qWait(20);
            ASSERT_TRUE(mark.button->isChecked()) << mark.button->text().toStdString();
            const QZCheckableContrast contrast = qzCheckableContrast(mark.button);
            EXPECT_GT(contrast.insideRange, 90)
                << mark.button->text().toStdString() << ": the mark is lost";
            EXPECT_GT(contrast.captionStandsOut, 100)
                << mark.button->text().toStdString() << ": the caption is lost";
        }
    }
}

class QZWarningSettingScreenshot : public qz::test::ScreenshotFixture<QZWarningSettingVCTest>
{
};

TEST_F(QZWarningSettingScreenshot, EachTabInEachSkin)
{
    page.show();
    for (const qint64 skin : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        for (int tab = 0; tab < 3; ++tab) {
            page.jumpTabView(tab);
            QTest::qWait(30);
            EXPECT_TRUE(page.grab().save(screenshotPath(
                QStringLiteral("reminders-tab%1-%2.png").arg(tab).arg(skin == 0 ? "white" : "dark"))));
        }
    }
}

} // namespace
