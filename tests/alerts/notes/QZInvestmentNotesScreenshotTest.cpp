// Pictures of the notes pane with a note holding links, the stock search
// pop-up and the calendar, in both skins.

#include "QZNotesTestFixture.h"

#include "alerts/notes/QZInvestmentNotesVC.h"
#include "alerts/notes/QZNoteEditorLogic.h"
#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZTextViewCursor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// One call of shoot takes a single pane through three states in order: at rest, with the stock
// search open, then with the calendar. Each state is closed before the next so that the pictures
// do not overlap.
class QZInvestmentNotesScreenshot : public qz::test::ScreenshotFixture<qz::test::QZNotesTestFixture>
{
protected:
    void shoot(qint64 skinID, const QString &skinName)
    {
        // The skin is set before the pane is built, so the pane is dressed in it from the start.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZInvestmentNotesVC pane(nullptr, session.manager());
        const QList<QZSearchStockData> rows{hongKongRow("00700.HK", "腾讯控股"), hongKongRow("09988.HK", "阿里巴巴-SW"),
                                            hongKongRow("00005.HK", "汇丰控股")};
        pane.editorLogic()->setStockArray(rows);
        // The rows are captured by value: the local list is destroyed before the pane, which may
        // still hold this function.
        pane.editorLogic()->setDefaultSearch([rows] { return rows; });
        pane.resize(900, 380);
        pane.move(200, 300);
        pane.show();
        // A failed assertion here ends this call of shoot only; the test goes on to the next skin.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        pane.refreshData();
        ASSERT_TRUE(waitIdle());
        QTest::qWait(100);
        EXPECT_TRUE(pane.grab().save(screenshotPath(QStringLiteral("invest-notes-%1.png").arg(skinName))));

        // "$" at the end of the text opens the stock search by the caret.
        pane.editorView()->setFocus();
        // textCursor returns a copy, so the move takes effect only when the cursor is set back on
        // the editor.
        QTextCursor end = pane.editorView()->textCursor();
        end.movePosition(QTextCursor::End);
        pane.editorView()->setTextCursor(end);
        QTest::keyClicks(pane.editorView(), QStringLiteral("$"));
        QTest::qWait(150);
        if (pane.stockPopWindow() && pane.stockPopWindow()->isVisible()) {
            EXPECT_TRUE(pane.stockPopWindow()->grab().save(
                screenshotPath(QStringLiteral("invest-notes-search-%1.png").arg(skinName))));
            EXPECT_TRUE(pane.grab().save(screenshotPath(QStringLiteral("invest-notes-typing-%1.png").arg(skinName))));
            // The screen around the pane, to see where the pop-up lands by the caret.
            const QRect around = QRect(pane.mapToGlobal(QPoint(0, 0)), pane.size()).adjusted(0, -200, 0, 0);
            // Grabbing the pane leaves out separate windows, so the screen itself is captured.
            // With 200 added above, a pane at (200, 300) of 900 by 380 gives an area from (200,
            // 100) of 900 by 580.
            EXPECT_TRUE(
                qz::test::screenArea(QGuiApplication::primaryScreen(), around)
                    .save(screenshotPath(
                        QStringLiteral("invest-notes-search-placed-%1.png").arg(skinName))));
        } else {
            // Recorded as a failure without stopping, so the calendar pictures are still taken.
            ADD_FAILURE() << "the search pop-up did not open";
        }
        pane.editorLogic()->popupClosed();
        if (pane.stockPopWindow())
            pane.stockPopWindow()->popDownWindow();

        pane.popCalendarAction();
        QTest::qWait(150);
        ASSERT_TRUE(pane.calendarWindow());
        EXPECT_TRUE(pane.calendarWindow()->grab().save(
            screenshotPath(QStringLiteral("invest-notes-calendar-%1.png").arg(skinName))));
        // Widened by 300 on the right as well, since the calendar opens to the right of its
        // button.
        const QRect wide = QRect(pane.mapToGlobal(QPoint(0, 0)), pane.size()).adjusted(0, -200, 300, 0);
        EXPECT_TRUE(qz::test::screenArea(QGuiApplication::primaryScreen(), wide)
                        .save(screenshotPath(
                            QStringLiteral("invest-notes-calendar-placed-%1.png").arg(skinName))));
        pane.calendarWindow()->popDownWindow();
    }
};

TEST_F(QZInvestmentNotesScreenshot, PaneSearchAndCalendarInEachSkin)
{
    // Both skins share one sign-in; shoot builds a new pane for each.
    signIn("QZ80000001");
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
