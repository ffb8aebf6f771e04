/*
 * Saves two pictures of the message centre per skin, one of the price alerts with a hovered cell
 * and one of the risk warnings. Each pass switches the skin first, then builds a new fake
 * connection and a new centre, so nothing drawn in one skin carries over to the next. A page
 * appears by selecting a category, asking for its messages and answering the latest request with
 * sandbox messages; the answer needs a request to exist before it. The shared skin manager
 * outlives the test, which is why the base fixture puts skin 0 back.
 */
#include "shell/QZMessageWC.h"

#include "common/QZSkinThemeManager.h"
#include "sandbox/SandboxMessageService.h"
#include "shell/messages/QZMsgInfoTabViewCell.h"
#include "tests/shell/messages/QZMessagePageAnswers.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/QZAlertRowColorTbView.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCursor>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QZMessageWCScreenshotBase : public ::testing::Test
{
protected:
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }
};

// The message centre on the price alerts, the US stock's alert under the
// mouse, in each skin.
class QZMessageWCScreenshot : public qz::test::ScreenshotFixture<QZMessageWCScreenshotBase>
{
};

TEST_F(QZMessageWCScreenshot, PriceAlertsWithAHoveredAlertInEachSkin)
{
    const struct
    {
        qint64 skin;
        const char *name;
    } skins[] = {{0, "white"}, {1, "dark"}};
    for (const auto &skin : skins) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin.skin);
        // The pointer away from the window: only the alert below is hovered.
        QCursor::setPos(1500, 950);
        // Declared before centre, which gets a raw pointer to it, so that the centre is destroyed
        // first at the end of each pass.
        const auto sockets = qzConnectedFakeManager();
        QZMessageWC centre;
        centre.setSocketManager(sockets.get());
        centre.setLeftRedDotArray({2, 1, 0, 105, 1});
        centre.showWindow();
        QWidget *window = centre.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        centre.selectCategory(3);
        centre.refreshCurrentTabMessageInfo(false);
        ASSERT_FALSE(qzMessagePagesAsked(*sockets).isEmpty());
        MsgRecordListResponse page;
        // Category row 3 is filled with the sandbox's type 5, and row 4 further down with type 7:
        // the row in the list and the message type are different numbers.
        for (int i = 0; i < 12; ++i)
            *page.add_data() = SandboxMessageService::message(5, i);
        qzAnswerMessagePage(*sockets, -1, page);
        auto *cell = qobject_cast<QZMsgInfoTabViewCell *>(
            centre.rightTableView()->viewAtColumn(0, 1, false));
        ASSERT_NE(cell, nullptr);
        // The enter event is sent straight to the cell, so the hover look does not depend on where
        // the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(cell, &enter);
        QTest::qWait(150);
        EXPECT_TRUE(window->grab().save(
            screenshotPath(QStringLiteral("message-centre-alerts-%1.png").arg(skin.name))));
        // The risk warnings with the reminder bar at the bottom.
        centre.selectCategory(4);
        centre.refreshCurrentTabMessageInfo(false);
        MsgRecordListResponse risks;
        for (int i = 0; i < 5; ++i)
            *risks.add_data() = SandboxMessageService::message(7, i);
        qzAnswerMessagePage(*sockets, -1, risks);
        QTest::qWait(50);
        EXPECT_TRUE(window->grab().save(
            screenshotPath(QStringLiteral("message-centre-risk-%1.png").arg(skin.name))));
        centre.close();
    }
}

} // namespace
