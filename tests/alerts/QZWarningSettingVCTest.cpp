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
#include "uikit/views/QZMobileImgView.h"
#include "uikit/views/QZTipsButton.h"

#include "PBEnvelope.pb.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the reminders page as widgets: clicks must reach the state and its requests, and the
// state must come back to the radios, boxes and help marks. Colours are judged on rendered pixels,
// since a mark can be present and still vanish against its ground. The disclosure goes through a
// replaceable presenter that answers in place of a member. Presenter and skin are shared by the
// whole program, so each test has to give them back.
class QZWarningSettingVCTest : public QZPreferenceFixture
{
protected:
    void SetUp() override
    {
        QZPreferenceFixture::SetUp();
        page.logic().setSocketManager(sockets.get());
    }
    // The presenter may hold references to a test's local variables, so it is cleared before
    // another test can call it. The skin goes back to 0 because the skin manager is shared.
    void TearDown() override
    {
        QZWarningSettingVC::setDisclosurePresenter({});
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZPreferenceFixture::TearDown();
    }
    // Notice, delivery and derivatives requests all go out on the platform socket, so one counter
    // by type serves them all.
    int sent(int type) const
    {
        return int(qzFakeSocket(*sockets, QZSocketManager::SocketKind::Platform).requests(type).size());
    }

    // The page goes first on destruction, then the sockets its logic points to, then the virtual
    // time.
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
            // The answer is given inside the call, so the choice is settled by the time click()
            // returns. The variable is captured by reference, and changing it later changes what
            // the next disclosure answers.
            done(confirm);
        });
    page.show();
    // Showing the page is what triggers the two first questions. Neither is answered here, so
    // radio 3 is the default and not a server's choice.
    EXPECT_EQ(sent(MemberNotifyAgreementGetRequestMsgType), 1);
    EXPECT_EQ(sent(StockRemindSettingGetRequestMsgType), 1);
    EXPECT_TRUE(page.noticeRadio(3)->isChecked());
    page.noticeRadio(1)->click();
    EXPECT_TRUE(shownText.contains("登入系统"));
    // The click had already moved the mark to radio 1, so the cancel has to move it back in the
    // widgets and not just in the state.
    EXPECT_TRUE(page.noticeRadio(3)->isChecked());
    EXPECT_EQ(sent(MemberNotifyAgreementSetRequestMsgType), 0);
    confirm = true;
    page.noticeRadio(1)->click();
    EXPECT_EQ(sent(MemberNotifyAgreementSetRequestMsgType), 1);

    page.jumpTabView(2);
    page.jumpTabView(2);
    page.jumpTabView(1);
    // Two visits to tab 2 make two questions, and the jump to tab 1 adds none.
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
    // The settings window builds its pages from registered names. This builder also hands the fake
    // sockets to the new page, as the test has no other chance to do so before it is shown.
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZWarningSettingVC"), [this] {
        auto *shown = new QZWarningSettingVC;
        shown->logic().setSocketManager(sockets.get());
        return shown;
    });
    for (const qint64 skin : {0, 1}) {
        SCOPED_TRACE(skin);
        // The skin is set before the window is built, so each pass tests a page created under that
        // skin and not one recoloured later.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        QZSetterWindowCtr controller;
        controller.window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        controller.warningSettingClick();
        // The cast gives null when the window shows some other page, which the next line turns
        // into a clear failure.
        auto *shown = qobject_cast<QZWarningSettingVC *>(controller.currentViewController());
        ASSERT_NE(shown, nullptr);
        const struct
        {
            int tab;
            // One button of each kind: a radio on the first tab and a check box on the second.
            // Both are ticked before any server answer.
            QAbstractButton *button;
        } marks[] = {{0, shown->noticeRadio(3)}, {1, shown->soundBox()}};
        // The page opens on its first tab; the second is jumped to.
        for (const auto &mark : marks) {
            if (mark.tab != 0)
                shown->jumpTabView(mark.tab);
            // Gives the event loop time to lay out and paint the tab before its pixels are read.
            QTest::qWait(20);
            // Must hold first, as the contrast of a mark means nothing on a button that has none.
            ASSERT_TRUE(mark.button->isChecked()) << mark.button->text().toStdString();
            const QZCheckableContrast contrast = qzCheckableContrast(mark.button);
            EXPECT_GT(contrast.insideRange, 90)
                << mark.button->text().toStdString() << ": the mark is lost";
            EXPECT_GT(contrast.captionStandsOut, 100)
                << mark.button->text().toStdString() << ": the caption is lost";
        }
    }
}

// The notice and delivery tabs each carry their help at the right end of
// the row it explains, shown with its tab only; the notice tip is where the
// member learns that the choice lapses after twelve months. Both were
// missing.
TEST_F(QZWarningSettingVCTest, TheNoticeAndDeliveryTabsEachShowTheirHelpBesideTheRowItExplains)
{
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    // The size is fixed because the position checks below are worked out from the page's width.
    page.resize(480, 260);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const struct
    {
        int tab;
        QZTipsButton *tips;
        // The help of the other tab, which must be hidden while this one is shown.
        QZTipsButton *other;
        // The widget whose row the help explains; its vertical centre is compared with that of the
        // mark.
        QWidget *row;
        const char *says;
        QSizeF tipSize;
    } cases[] = {
        {0,
         page.noticeTips(),
         page.deliveryTips(),
         page.noticeRadio(2),
         "3.该设置有效期为12个月，过期将恢复至默认选项（登录交易+执行交易通知）",
         {210, 119}},
        {1,
         page.deliveryTips(),
         page.noticeTips(),
         page.soundBox(),
         "1.设置成功后，后续所有预警默认此方式；",
         {200, 108}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_NE(c.tips, nullptr);
        page.jumpTabView(c.tab);
        QTest::qWait(20);
        EXPECT_TRUE(c.tips->isVisible());
        EXPECT_FALSE(c.other->isVisible()) << "another tab's help";
        EXPECT_TRUE(c.tips->text().startsWith(QStringLiteral("注：")));
        EXPECT_TRUE(c.tips->text().contains(QString::fromUtf8(c.says)));
        EXPECT_EQ(c.tips->tipViewSize(), c.tipSize);
        // The expected picture is the white help image tinted with the skin's colour for
        // explanations, built here through the skin manager and compared pixel by pixel. A mark
        // left white would differ.
        const QImage help =
            QZSkinThemeManager::shareSkinManager()
                ->tintedImageForName(
                    QStringLiteral("QZCommon_whiteHelp"),
                    QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_explain"))
                .toImage();
        ASSERT_FALSE(help.isNull());
        EXPECT_EQ(c.tips->imageView()->image().toImage(), help) << "not the skin's help mark";
        // Mark and row can have different parents, so both are mapped to the page before their
        // positions are compared.
        const QRect tips(c.tips->mapTo(&page, QPoint(0, 0)), c.tips->size());
        const QRect row(c.row->mapTo(&page, QPoint(0, 0)), c.row->size());
        EXPECT_EQ(tips.size(), QSize(16, 16));
        // With a width of 480 the right edge is expected near 464, so anything from 452 to 476
        // passes.
        EXPECT_NEAR(tips.right(), page.width() - 32 + 16, 12) << "not at the right end";
        EXPECT_NEAR(tips.center().y(), row.center().y(), 3) << "not on the row it explains";
    }
    // The third tab has no such help, so both marks must go, not only the one shown last.
    page.jumpTabView(2);
    QTest::qWait(20);
    EXPECT_FALSE(page.noticeTips()->isVisible());
    EXPECT_FALSE(page.deliveryTips()->isVisible());

    // The mark stands out from the page's ground in both skins (the skin's
    // image is white).
    for (const qint64 skin : {0, 1}) {
        SCOPED_TRACE(skin);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        // The checks above ended on tab 2, where the notice help is hidden, so its tab has to be
        // opened again before the grab.
        page.jumpTabView(0);
        QTest::qWait(20);
        const QImage shot = page.grab().toImage();
        const QRect mark(page.noticeTips()->mapTo(&page, QPoint(0, 0)), page.noticeTips()->size());
        // The ground is sampled four pixels to the left of the mark's upper corner, outside the
        // mark itself.
        const QColor ground = shot.pixelColor(mark.topLeft() - QPoint(4, 0));
        int strongest = 0;
        // QRect's bottom() and right() name the last pixel inside the rectangle, hence the
        // comparison with <=.
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                strongest = std::max(strongest, std::abs(c.red() - ground.red()) +
                                                    std::abs(c.green() - ground.green()) +
                                                    std::abs(c.blue() - ground.blue()));
            }
        // The strongest pixel counts, as most of the mark may be soft edges or ground. On a white
        // ground a grey of 200 gives 3 * 55 = 165 and passes, while 210 gives 135 and fails.
        EXPECT_GT(strongest, 150) << "the help mark is lost on the page's ground";
    }
}

// Builds on the widget fixture, so the pictures use the same page, sockets and clean-up as the
// tests above.
class QZWarningSettingScreenshot : public qz::test::ScreenshotFixture<QZWarningSettingVCTest>
{
};

TEST_F(QZWarningSettingScreenshot, EachTabInEachSkin)
{
    page.show();
    for (const qint64 skin : {0, 1}) {
        // The same page stays open through both skins, so the second set of pictures also shows a
        // live change of skin.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        for (int tab = 0; tab < 3; ++tab) {
            page.jumpTabView(tab);
            QTest::qWait(30);
            // Two skins times three tabs give six files, from reminders-tab0-white.png to
            // reminders-tab2-dark.png. The result of save() is checked, so a picture that could
            // not be written fails the test.
            EXPECT_TRUE(page.grab().save(screenshotPath(
                QStringLiteral("reminders-tab%1-%2.png").arg(tab).arg(skin == 0 ? "white" : "dark"))));
        }
    }
}

} // namespace
