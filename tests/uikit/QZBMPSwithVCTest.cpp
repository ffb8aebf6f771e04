// The basic/Level-2 bar: its lock, its two outcomes, its layout and its
// refresh, on fake connections in virtual time.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/protocol/QZSocketTestFakes.h"

#include "common/QZMainWindowHook.h"
#include "common/QZThemeKeys.h"
#include "session/member/UserModel.h"
#include "uikit/QZBMPSwitchBarModel.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZLabel.h"
#include "uikit/QZLeadOpenAccountVC.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZImageView.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTest>

#include <gtest/gtest.h>

using qz::QZBMPSwitchBarModel;

namespace {

// One row of the layout table. The three rectangles are in the model's measure, where y grows
// upwards from the bottom edge of a bar of the given size.
struct BmpFramesCase
{
    qint64 type;
    QSizeF size;
    QRectF switchButton;
    QRectF refreshButton;
    QRectF tips;
};

} // namespace

TEST(QZBMPSwitchBarModel, PlacesThePiecesOfEachTypeFromTheBottomLeft)
{
    // In the 800x40 strip the switch button sits 25 from the right edge (800 - 25 - 110 = 665),
    // the refresh button 15 to its left (665 - 15 - 110 = 540), and the tips run from 20 to 20
    // short of it (540 - 40 = 500). Buttons are centred vertically, so height 51 gives (51 - 24) /
    // 2 = 13.5: the model keeps halves and does not round. In the block the pieces stack upwards:
    // 70 + 36 + 14 = 120 for refresh, then 120 + 36 + 20 = 176 for the tips.
    const BmpFramesCase cases[] = {
        {0, {800, 40}, {665, 8, 110, 24}, {540, 8, 110, 24}, {20, 6, 500, 28}},
        {0, {600, 51}, {465, 13.5, 110, 24}, {340, 13.5, 110, 24}, {20, 6, 300, 39}},
        {1, {400, 300}, {50, 70, 300, 36}, {50, 120, 300, 36}, {28, 176, 344, 96}},
    };
    for (const BmpFramesCase &c : cases) {
        const auto f = QZBMPSwitchBarModel::frames(c.type, c.size);
        EXPECT_EQ(f.switchButton, c.switchButton) << c.type << " " << c.size.width();
        EXPECT_EQ(f.refreshButton, c.refreshButton) << c.type;
        EXPECT_EQ(f.tips, c.tips) << c.type;
    }
}

TEST(QZBMPSwitchBarModel, TheLeadWindowCentresOnItsReferenceAndStaysOverTheHost)
{
    // Centring gives 100 + (1000 - 360) / 2 = 420 and 100 + (800 - 378) / 2 = 311. For the strip
    // it gives (820, 691), which would overrun the host, so the corner is held to 1100 - 360 = 740
    // and 900 - 378 = 522. When the lead is larger than the host both edges cannot be kept, and
    // the host's top left wins over its bottom right.
    const QSizeF lead(360, 378);
    // Room enough: centred on the reference.
    EXPECT_EQ(QZBMPSwitchBarModel::leadWindowTopLeft({100, 100, 1000, 800}, lead, {100, 100, 1000, 800}),
              QPointF(420, 311));
    // A strip near the host's bottom right: pulled back inside.
    EXPECT_EQ(QZBMPSwitchBarModel::leadWindowTopLeft({900, 860, 200, 40}, lead, {100, 100, 1000, 800}),
              QPointF(740, 522));
    // A host smaller than the picture keeps the picture's corner on it.
    EXPECT_EQ(QZBMPSwitchBarModel::leadWindowTopLeft({0, 0, 200, 100}, lead, {10, 20, 200, 100}),
              QPointF(10, 20));
    // No host: only centred.
    EXPECT_EQ(QZBMPSwitchBarModel::leadWindowTopLeft({0, 0, 200, 100}, lead, QRectF()),
              QPointF(-80, -139));
}

TEST(QZBMPSwitchBarModel, OnlyASizeChangeAsksForALayout)
{
    QZBMPSwitchBarModel model(0, [] { return QString(); });
    // takeSize() both compares and remembers: the first real size counts as a change, the same
    // size again does not, and a difference in height alone is enough.
    EXPECT_TRUE(model.takeSize({300, 40}));
    EXPECT_FALSE(model.takeSize({300, 40}));
    EXPECT_TRUE(model.takeSize({300, 41}));
    EXPECT_EQ(model.currentSize(), QSizeF(300, 41));
}

// Builds a strip on a fake connected manager for a member whose account counts as opened. Tests
// that want the lead change the status themselves before pressing, and time passes only through
// m_scheduler.
class QZBMPSwithVCTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        manager = qzConnectedFakeManager();
        // The handler captures this fixture, so it has to be taken off again in TearDown() before
        // the fixture goes away.
        QZMainWindowHook::setShowBMPAlertWindowHandler([this](const QString &text) { alerts << text; });
        // "6" is the status with which a press sends the request; the lead test shows others that
        // do not.
        UserModel::currentUser()->setStatus(QStringLiteral("6"));
        host.resize(900, 500);
        bar = QZBMPSwithVC::BMPSwitchViewWithType(0, &host, manager.get());
        bar->setGeometry(0, 0, 900, 40);
    }
    void TearDown() override
    {
        // The bar holds a plain pointer to the manager, so it is deleted first. Deleting it here
        // also takes it out of host's children, so host does not delete it a second time.
        delete bar;
        manager.reset();
        QZMainWindowHook::setShowBMPAlertWindowHandler(nullptr);
        UserModel::currentUser()->setStatus(QString());
        QZSetterFixture::TearDown();
    }
    // The count runs from the start of the test and is not reset by reading it, so a second
    // accepted press shows as 2.
    qsizetype switchRequests()
    {
        return qzFakeSocket(*manager, QZSocketManager::SocketKind::Platform)
            .requests(Lv2SwitchRequestMsgType)
            .size();
    }
    void pressSwitch()
    {
        QTest::mouseClick(bar->btnSwitch(), Qt::LeftButton, {}, bar->btnSwitch()->rect().center());
    }
    // alertWc() is null until the first lead is opened, and afterwards stays set while the window
    // is closed, so both have to be checked.
    bool leadShown() const { return bar->alertWc() && bar->alertWc()->isVisible(); }

    std::unique_ptr<QZSocketManager> manager;
    QWidget host;
    QZBMPSwithVC *bar = nullptr;
    QStringList alerts;
};

TEST_F(QZBMPSwithVCTest, TwoPressesWithinTheLockSendOneRequestAndALaterPressAnother)
{
    host.show();
    pressSwitch();
    EXPECT_EQ(switchRequests(), 1);
    EXPECT_FALSE(bar->allowClick());
    // The lock lasts 2000 ms of virtual time: at 1999 the press is still dropped, and one more
    // millisecond opens the bar again without another event.
    m_scheduler.advance(1999);
    pressSwitch();
    EXPECT_EQ(switchRequests(), 1) << "a press during the lock is ignored";
    m_scheduler.advance(1);
    EXPECT_TRUE(bar->allowClick());
    pressSwitch();
    EXPECT_EQ(switchRequests(), 2);
    EXPECT_EQ(bar->alertWc(), nullptr) << "an opened account never sees the lead";
}

TEST_F(QZBMPSwithVCTest, AMemberWithoutAnOpenedAccountGetsTheLeadAndNoRequest)
{
    // "60" is here because it begins with the accepted "6": the status must match as a whole, not
    // by its first character. The empty status stands for a member with none set.
    for (const char *status : {"1", "", "60"}) {
        UserModel::currentUser()->setStatus(QLatin1String(status));
        host.show();
        pressSwitch();
        EXPECT_EQ(switchRequests(), 0) << status;
        ASSERT_TRUE(leadShown()) << status;
        ASSERT_NE(bar->openVC(), nullptr);
        EXPECT_EQ(bar->alertWc()->alertContentView(), bar->openVC());
        // The picture's 354 and the title bar's 24 add up to the 378 height that the model test
        // uses for the lead window.
        EXPECT_EQ(bar->openVC()->QRCodeImageView()->size(), QSize(360, 354));
        EXPECT_FALSE(bar->openVC()->QRCodeImageView()->image().isNull());
        EXPECT_EQ(bar->alertWc()->parentWidget(), &host);
        EXPECT_EQ(bar->alertWc()->titleBarHeight(), 24);

        // Closed, then pressed again within the lock: nothing; after it, again.
        bar->alertWc()->close();
        // Showing the lead takes the same lock as sending a request, so closing the window does
        // not make the switch usable at once.
        pressSwitch();
        EXPECT_FALSE(leadShown()) << status;
        m_scheduler.advance(QZBMPSwitchBarModel::kSwitchLockMs);
        // Taken before the second opening, so the comparison below proves the closed window is
        // shown again and not replaced by a new one.
        QZAlertWindow *first = bar->alertWc();
        pressSwitch();
        EXPECT_TRUE(leadShown()) << status;
        EXPECT_EQ(bar->alertWc(), first) << "one lead window for the bar's life";
        bar->alertWc()->close();
        // The second opening locked the bar again; without letting that run out, the first press
        // for the next status would be ignored.
        m_scheduler.advance(QZBMPSwitchBarModel::kSwitchLockMs);
    }
}

TEST_F(QZBMPSwithVCTest, DraggingTheLeadPictureMovesItsWindow)
{
    UserModel::currentUser()->setStatus(QStringLiteral("1"));
    host.show();
    pressSwitch();
    ASSERT_TRUE(leadShown());
    QWidget *picture = bar->openVC();
    QWidget *window = bar->alertWc();
    const QPoint start = window->pos();
    // The grab point is kept in screen coordinates because the picture travels with its window, so
    // a local point would mean a different place after the move.
    const QPoint grab = picture->mapToGlobal(QPoint(100, 100));
    // The local position is worked out afresh for each event from where the picture is now. As in
    // real Qt events, a move carries no button of its own, and the held one appears only in the
    // buttons argument.
    const auto send = [picture](QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(picture->mapFromGlobal(global)), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, grab + QPoint(30, -20), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab + QPoint(30, -20), Qt::NoButton);
    EXPECT_EQ(window->pos(), start + QPoint(30, -20));
    // A move without the button held moves nothing.
    send(QEvent::MouseMove, grab + QPoint(80, 80), Qt::NoButton);
    EXPECT_EQ(window->pos(), start + QPoint(30, -20));
    window->close();
}

TEST_F(QZBMPSwithVCTest, TheStripIsLaidOutOnlyWhenItsSizeChanges)
{
    host.show();
    QZButton *button = bar->btnSwitch();
    // The table's arithmetic at width 900: 900 - 135 = 765 for the switch, 765 - 125 = 640 for
    // refresh, and 640 - 40 = 600 for the width of the tips.
    EXPECT_EQ(button->geometry(), QRect(765, 8, 110, 24));
    EXPECT_EQ(bar->btnRefresh()->geometry(), QRect(640, 8, 110, 24));
    EXPECT_EQ(bar->lblTips()->geometry(), QRect(20, 6, 600, 28));

    // The button is displaced by hand as a marker: a layout pass would put it back at (765, 8), so
    // its staying at the corner shows that none ran.
    button->move(0, 0);
    bar->viewWillLayout();
    EXPECT_EQ(button->pos(), QPoint(0, 0)) << "the same size lays nothing out";

    // A new size lays out again and repairs the displaced button: x is 700 - 135 = 565 and y is
    // (50 - 24) / 2 = 13.
    bar->resize(700, 50);
    EXPECT_EQ(bar->currentSize(), QSizeF(700, 50));
    EXPECT_EQ(button->geometry(), QRect(565, 13, 110, 24));
}

TEST_F(QZBMPSwithVCTest, TheBlockStacksTipRefreshAndSwitchFromTheTop)
{
    // A second bar on the same host and manager. It is deleted at the end of the test, since
    // TearDown() deletes only the strip and then resets the manager.
    QZBMPSwithVC *block = QZBMPSwithVC::BMPSwitchViewWithType(1, &host, manager.get());
    block->setGeometry(0, 0, 400, 300);
    host.show();
    // Top-left measure of the bottom-left frames in the table.
    EXPECT_EQ(block->lblTips()->geometry(), QRect(28, 28, 344, 96));
    // Turning y over in a height of 300 gives 300 - 176 - 96 = 28 for the tips, 300 - 120 - 36 =
    // 144 for refresh and 300 - 70 - 36 = 194 for the switch, so the lowest frame in the model is
    // the lowest on screen.
    EXPECT_EQ(block->btnRefresh()->geometry(), QRect(50, 144, 300, 36));
    EXPECT_EQ(block->btnSwitch()->geometry(), QRect(50, 194, 300, 36));
    delete block;
}

TEST_F(QZBMPSwithVCTest, RefreshCallsTheHostsBlockWhenThereIsOne)
{
    host.show();
    QZButton *refresh = bar->btnRefresh();
    QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
    EXPECT_EQ(switchRequests(), 0) << "refresh without a block does nothing";
    EXPECT_FALSE(leadShown());

    QList<QZBMPSwithVC *> calls;
    // The block is handed the bar that was pressed, so one block can serve several bars.
    bar->setBmpBlock([&calls](QZBMPSwithVC *b) { calls << b; });
    QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
    // Clicked again with no virtual time in between; under the switch's lock this second click
    // would be lost.
    QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
    EXPECT_EQ(calls, (QList<QZBMPSwithVC *>{bar, bar})) << "refresh has no lock";
}

TEST_F(QZBMPSwithVCTest, APressedButtonFillsUntilReleasedAndAppearingResetsTheSwitch)
{
    host.show();
    QZButton *refresh = bar->btnRefresh();
    QTest::mousePress(refresh, Qt::LeftButton, {}, refresh->rect().center());
    EXPECT_EQ(bar->pressedColor(refresh), skin()->colorForName(qz::kTheme_btnc_refresh_over));
    QTest::mouseRelease(refresh, Qt::LeftButton, {}, refresh->rect().center());
    // An invalid colour means that no pressed fill is in force, which is how the normal look is
    // told apart.
    EXPECT_FALSE(bar->pressedColor(refresh).isValid());

    QZButton *button = bar->btnSwitch();
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(bar->pressedColor(button), skin()->colorForName(qz::kTheme_btnc_switchlv2_over));
    // The switch button is left pressed on purpose: with no release sent, only the hide and show
    // can have cleared its fill.
    bar->hide();
    bar->show();
    EXPECT_FALSE(bar->pressedColor(button).isValid()) << "a new appearance shows the normal look";
    EXPECT_EQ(button->titleColor(), skin()->colorForName(qz::kTheme_f_switchlv2));
    EXPECT_EQ(bar->btnRefresh()->titleColor(), skin()->colorForName(qz::kTheme_f_refresh));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
}
