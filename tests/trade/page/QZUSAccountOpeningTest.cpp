// The US account opening on the trading page: the form of the opening view
// for each US status, its geometry, the password alert's wiring; the
// account-status panes. The exchange with the sandbox is in
// QZUSAccountOpeningSandboxTest.

#include "tests/trade/page/QZTradeVCTest.h"

#include "common/QZSkinThemeManager.h"
#include "protocol/Request.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/page/QZOpenAccountVC.h"
#include "trade/page/QZTradeAccountStatus.h"
#include "trade/page/QZUSAccountOpenLogic.h"
#include "trade/page/QZUSAccountOpenView.h"
#include "trade/page/QZUSAccountOpening.h"
#include "trade/page/QZUSOpenPasswordAlert.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZImageView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using QZUSAccountOpeningPage = QZTradePageFixture;
using USOpenForm = qz::USAccountOpenLogic::Form;

// The pictures come from the skin's tables, which the program loads at start;
// a test run on its own must load them too.
void loadSkinPicturesForUSOpening()
{
    // Skin 0 is the white one, whatever skin an earlier test left selected.
    QZSkinThemeManager::shareSkinManager()->findCurrentSkinInfoById(0);
}

} // namespace

TEST(QZUSAccountOpenLogic, FormByUSStatus)
{
    // The status is compared as exact text: " 0" with a leading space is not "0" and gives the
    // blank form, as do the empty text and the unlisted "3".
    const struct
    {
        const char *status;
        USOpenForm form;
    } cases[] = {
        {"0", USOpenForm::ApplyButton}, {"1", USOpenForm::UnderReview}, {"2", USOpenForm::USCard},
        {"", USOpenForm::Blank},        {"3", USOpenForm::Blank},       {" 0", USOpenForm::Blank},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qz::USAccountOpenLogic::formFor(QLatin1String(c.status)), c.form) << c.status;
}

TEST(QZUSAccountOpenLogic, PartsAreCentredUnderThePictureAndTheAcceptedNoticeDropsSixUnderTheButtonTop)
{
    using L = qz::USAccountOpenLogic;
    // Each part is centred by its own width: (1000 - 156) / 2 = 422 for the picture and (1000 -
    // 240) / 2 = 380 for the button. The picture ends at 202 + 142 = 344, and the button starts 32
    // below that, at 376.
    EXPECT_EQ(L::imageFrame(1000), QRectF(422, 202, 156, 142));
    EXPECT_EQ(L::buttonFrame(1000), QRectF(380, 376, 240, 40));
    // The last argument tells whether the notice follows an accepted application. Without it the
    // notice sits 10 under the picture, 344 + 10 = 354; with it, 6 under the button's top, 376 + 6
    // = 382.
    EXPECT_EQ(L::noticeFrame(1000, QSizeF(200, 18), false), QRectF(400, 354, 200, 18));
    EXPECT_EQ(L::noticeFrame(1000, QSizeF(200, 18), true), QRectF(400, 382, 200, 18));
}

TEST(QZUSAccountOpenLogic, APasswordTheKeyCannotSealIsNotSentAndCountsAsARefusal)
{
    qz::USAccountOpenLogic logic;
    // An empty result from the encrypt function is how a failed sealing is reported, so this stub
    // makes each attempt fail.
    logic.setEncrypt([](const QString &) { return QString(); });
    int refusals = 0;
    QObject::connect(&logic, &qz::USAccountOpenLogic::refused, [&] { ++refusals; });
    logic.confirmPassword(QStringLiteral("123456"));
    // No request is pending and the refusal has been counted as soon as confirmPassword() returns,
    // so this path needs no event loop and no server.
    EXPECT_EQ(qz::Request::pendingCount(&logic), 0);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(logic.index(), 1);
    EXPECT_FALSE(logic.fillopenUSErrorMsg().isEmpty());
}

TEST_F(QZUSAccountOpeningPage, TheUSTabShowsTheFormOfTheMembersStatus)
{
    loadSkinPicturesForUSOpening();
    // "7" stands for a status the logic does not list: the opening view is still built, but with
    // no button, no notice and no picture. For "2" there is no opening view at all, since the
    // trading card takes its place.
    const struct
    {
        const char *status;
        bool card;
        bool button;
        const char *notice; // null: none
        bool picture;
    } cases[] = {
        {"0", false, true, nullptr, true},
        {"1", false, false, "美股账户审核中，预计1-2个工作日开通", true},
        {"2", true, false, nullptr, false},
        {"7", false, false, nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        UserModel::currentUser()->setUsStockStatus(QLatin1String(c.status));
        // A new page for each case, because a page that has once shown the US card keeps it for
        // later statuses.
        QZTradeVC page;
        showPage(page, QSize(1000, 800));
        // The status is read when the tab is selected, so it has to be set before this call.
        page.tradeTabViewDidSelectIndex(1);
        EXPECT_EQ(page.currentView() == page.USATradeVC(), c.card);
        if (c.card)
            continue;
        auto *view = qobject_cast<qz::USAccountOpenView *>(page.currentView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view, page.usAccountOpening()->USAKHView());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->size(), page.currentView()->parentWidget()->size());
        EXPECT_EQ(view->button() != nullptr, c.button);
        if (c.button) {
            EXPECT_EQ(view->button()->title(), "马上开通美股账户");
            EXPECT_EQ(view->button()->geometry(), qz::USAccountOpenLogic::buttonFrame(view->width()).toRect());
        }
        // An ASSERT, because the label is dereferenced just below when a notice is expected.
        ASSERT_EQ(view->USAKHTextField() != nullptr, c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(view->USAKHTextField()->text(), QString::fromUtf8(c.notice));
            // The notice on the tab uses the placing without an accepted application: 354, ten
            // under the picture.
            EXPECT_EQ(view->USAKHTextField()->y(), 202 + 142 + 10);
        }
        EXPECT_EQ(!view->USAKHImage()->image().isNull(), c.picture);
        // The picture's frame is laid out even when the picture itself is empty, as for "7". It is
        // computed from the view's own width, so the check does not depend on margins around the
        // view.
        EXPECT_EQ(view->USAKHImage()->geometry(), QRect((view->width() - 156) / 2, 202, 156, 142));
    }
}

TEST_F(QZUSAccountOpeningPage, EverySelectionBuildsAFreshViewUntilUSTradingHasBeenSeenOpen)
{
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("0"));
    QZTradeVC page;
    showPage(page);
    page.tradeTabViewDidSelectIndex(1);
    // A QPointer turns null when its widget is destroyed, so the check below tells a deleted view
    // from one that is merely hidden.
    QPointer<QWidget> first = page.currentView();
    page.tradeTabViewDidSelectIndex(0);
    page.tradeTabViewDidSelectIndex(1);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(page.currentView(), nullptr);
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("2"));
    // Selecting the tab that is already selected still reads the status again, which is how the
    // page moves from the opening view to the card.
    page.tradeTabViewDidSelectIndex(1);
    EXPECT_EQ(page.currentView(), page.USATradeVC());
    // Open once, the card stays whatever the status becomes.
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("0"));
    page.tradeTabViewDidSelectIndex(0);
    page.tradeTabViewDidSelectIndex(1);
    EXPECT_EQ(page.currentView(), page.USATradeVC());
}

TEST_F(QZUSAccountOpeningPage, TheButtonOpensOneAlertAndCancelSendsNothing)
{
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("0"));
    QZTradeVC page;
    showPage(page);
    page.tradeTabViewDidSelectIndex(1);
    auto *view = qobject_cast<qz::USAccountOpenView *>(page.currentView());
    ASSERT_NE(view, nullptr);
    qz::USAccountOpening *opening = page.usAccountOpening();
    // Control returns here with the alert already open, so it is shown without a nested event loop
    // and the test can go on to drive it.
    QTest::mousePress(view->button(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(view->button(), Qt::LeftButton, {}, QPoint(20, 20));
    QPointer<qz::USOpenPasswordAlert> alert = opening->alert();
    ASSERT_FALSE(alert.isNull());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(alert->isModal());
    EXPECT_EQ(alert->windowTitle(), "开通提示");
    EXPECT_EQ(alert->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(alert->confirmButton()->text(), "确认");
    EXPECT_EQ(alert->cancelButton()->text(), "取消");
    // No refusal yet: the error line stays hidden.
    EXPECT_EQ(opening->loginErrorTitle(), alert->loginErrorTitle());
    EXPECT_FALSE(alert->loginErrorTitle()->isVisible());
    // A second press does not stack another alert.
    QTest::mousePress(view->button(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(opening->alert(), alert.data());

    // Typed first so that the checks after the cancel show that the password is wiped from the
    // field and that nothing was sent.
    QTest::keyClicks(alert->passwordField(), QStringLiteral("123456"));
    QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(alert->passwordField()->text().isEmpty());
    EXPECT_EQ(qz::Request::pendingCount(opening->logic()), 0);
    QTest::qWait(1);
    // The alert is destroyed through a deferred delete. The event is delivered explicitly here, so
    // that the null check does not depend on when the event loop would get to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());

    // Esc ends it the same way.
    opening->trangsformAnmation();
    qz::USOpenPasswordAlert *again = opening->alert();
    ASSERT_NE(again, nullptr);
    QTest::keyClicks(again->passwordField(), QStringLiteral("654321"));
    QTest::keyClick(again->passwordField(), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(again->passwordField()->text().isEmpty());
    EXPECT_EQ(qz::Request::pendingCount(opening->logic()), 0);
    // The index moves on a refusal. Cancelling is not one, so it is still at its start value.
    EXPECT_EQ(opening->index(), 0);
}

TEST_F(QZUSAccountOpeningPage, ARefusalReopensTheAlertWithItsTextOnTheErrorLine)
{
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("0"));
    QZTradeVC page;
    showPage(page);
    page.tradeTabViewDidSelectIndex(1);
    qz::USAccountOpening *opening = page.usAccountOpening();
    // With sealing made to fail, the refusal arrives inside the click on the confirm button,
    // without a server. The stub ignores its input, so the length of the password typed below does
    // not matter to it.
    opening->logic()->setEncrypt([](const QString &) { return QString(); });
    opening->trangsformAnmation();
    QPointer<qz::USOpenPasswordAlert> first = opening->alert();
    ASSERT_FALSE(first.isNull());
    QTest::keyClicks(first->passwordField(), QString(200, QLatin1Char('9')));
    QTest::mouseClick(first->confirmButton(), Qt::LeftButton);
    qz::USOpenPasswordAlert *second = opening->alert();
    ASSERT_NE(second, nullptr);
    // Holds whether the first alert is still waiting for its deletion or already gone, in which
    // case the QPointer gives null.
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->loginErrorTitle()->isVisible());
    // The full message is checked on the tooltip, not on the label's text.
    EXPECT_EQ(second->loginErrorTitle()->toolTip(), opening->fillopenUSErrorMsg());
    EXPECT_TRUE(second->passwordField()->text().isEmpty());
    EXPECT_EQ(opening->index(), 1);
    // A refusal leaves the member's US status alone, so the tab still offers the button.
    EXPECT_EQ(UserModel::currentUser()->usStockStatus(), "0");
    // The second alert is still open; end it before the page it belongs to is destroyed.
    second->reject();
}

TEST_F(QZUSAccountOpeningPage, NoTradingAccountShowsTheFullSizeStatusPaneAboveTheQuoteStrip)
{
    UserModel::currentUser()->setStatus(QStringLiteral("1"));
    QZTradeVC page;
    showPage(page, QSize(1200, 800));
    QZTradeAccountStatus *pane = page.openStatus();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isFastTrade());
    EXPECT_TRUE(pane->isVisible());
    // The pane takes the full width and leaves the bottom band of kBMPBandHeight to the quote
    // strip. The check after the resize shows that it follows the page and is not placed just
    // once.
    EXPECT_EQ(pane->geometry(), QRect(0, 0, 1200, 800 - QZTradeVC::kBMPBandHeight));
    EXPECT_EQ(pane->QRCodeImageView()->size(), QSize(150, 150));
    page.view()->resize(1400, 900);
    EXPECT_EQ(pane->geometry(), QRect(0, 0, 1400, 900 - QZTradeVC::kBMPBandHeight));
}

TEST(QZTradeAccountStatus, TheCompactFormIsAppliedAtTheFirstLayoutAndNeverAgain)
{
    QZTradeAccountStatus pane(true);
    // isFirst() is true until the compact sizes have been applied; show() triggers the layout that
    // applies them and clears it.
    EXPECT_TRUE(pane.isFirst());
    pane.resize(600, 400);
    pane.show();
    EXPECT_FALSE(pane.isFirst());
    const auto check = [&pane] {
        EXPECT_EQ(pane.QRCodeImageView()->size(), QSize(80, 80));
        // The pane's centre is (300, 200) and the code is offset by (-120, -30), which gives (180,
        // 170). QRect::center() of an 80-pixel square starting at 140 is (140 + 219) / 2 = 179,
        // rounded down, hence the (1, 1) taken off.
        EXPECT_EQ(pane.QRCodeImageView()->geometry().center(), QPoint(300 - 120, 200 - 30) - QPoint(1, 1));
        EXPECT_EQ(pane.QRCodeImageCenterX(), -120);
        EXPECT_EQ(pane.QRCodeImageCenterY(), -30);
        EXPECT_EQ(pane.QRCodeExplain()->font().pixelSize(), 12);
        EXPECT_EQ(pane.fengeLineHeight(), 130);
        EXPECT_EQ(pane.fengeIdentifier()->height(), 130);
        for (qz::QZImageView *image : {pane.Image1(), pane.Image2(), pane.Image3()})
            EXPECT_EQ(image->size(), QSize(30, 30));
        EXPECT_EQ(pane.Image1Leading(), 25);
        EXPECT_EQ(pane.Label1Leading(), 13);
        // The image starts after the dividing line, which is 1 wide, and a gap of 25.
        EXPECT_EQ(pane.Image1()->x(), pane.fengeIdentifier()->x() + 1 + 25);
        // QRect::right() is x + width - 1, so the 1 brings it to the real edge before the gap of
        // 13.
        EXPECT_EQ(pane.Label1()->x(), pane.Image1()->geometry().right() + 1 + 13);
        for (QLabel *title : {pane.Label1(), pane.Label2(), pane.Label3()})
            EXPECT_EQ(title->font().pixelSize(), 14);
        EXPECT_EQ(pane.Label2()->y(), pane.Image2()->y());
        for (QLabel *line : {pane.Label1Explain(), pane.Label2Explain(), pane.Label3Explain()})
            EXPECT_EQ(line->font().pixelSize(), 12);
    };
    check();
    // The host resizes: laid out again, the sizes stay.
    pane.resize(800, 500);
    EXPECT_EQ(pane.QRCodeImageView()->size(), QSize(80, 80));
    EXPECT_EQ(pane.fengeLineHeight(), 130);
    // Back to the first size, since the positions in check() are written for 600 by 400. Shrinking
    // the parts again on each layout would show up here.
    pane.resize(600, 400);
    check();
}

TEST(QZTradeAccountStatus, TheFullSizeFormKeepsItsOwnSizesThroughLayouts)
{
    // Needed for the last check: without the skin's tables the images could be empty when this
    // test runs on its own.
    loadSkinPicturesForUSOpening();
    QZTradeAccountStatus pane(false);
    pane.resize(1200, 700);
    pane.show();
    pane.resize(900, 600);
    // The flag belongs to the compact form: two layouts of the full-size pane leave it set.
    EXPECT_TRUE(pane.isFirst());
    EXPECT_EQ(pane.QRCodeImageView()->size(), QSize(150, 150));
    EXPECT_EQ(pane.fengeLineHeight(), 210);
    EXPECT_EQ(pane.Image1()->size(), QSize(44, 44));
    EXPECT_EQ(pane.Label1()->font().pixelSize(), 16);
    for (qz::QZImageView *image : {pane.QRCodeImageView(), pane.Image1(), pane.Image2(), pane.Image3()})
        EXPECT_FALSE(image->image().isNull());
}

TEST(QZOpenAccountVC, IsAFixed360By440View)
{
    QZOpenAccountVC view;
    view.show();
    EXPECT_EQ(view.size(), QSize(360, 440));
    // Qt clamps a resize to the widget's minimum and maximum size, so a fixed size survives this
    // request.
    view.resize(800, 800);
    EXPECT_EQ(view.size(), QSize(360, 440));
    EXPECT_TRUE(view.topView()->autoFillBackground());
    for (QLabel *label : {view.topTitleLabel(), view.firstLabel(), view.secondLabel(), view.thirdLabel()})
        EXPECT_FALSE(label->text().isEmpty());
}
