/*
 * Sends key events to a real SearchView over a table of three securities and checks which calls
 * reach its delegate, and in what order. A typed key starts a search on a worker thread that reads
 * through DataBaseManager's queue, and the answer returns to the main thread, where the recorder
 * notes it as a string. Tests therefore run the event loop until enough calls have come, or for a
 * fixed pause when none should. The code table, its queue and the thread pool are shared, so each
 * view has to be gone and its searches finished before the table is torn down.
 */
#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "common/QZMainWindowHook.h"
#include "session/codetable/DataBaseManager.h"
#include "uikit/search/QZSearchFiledDelegate.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QSemaphore>
#include <QShortcut>
#include <QTest>
#include <QThreadPool>

#include <thread>

namespace {

// "pop:<codes>", "down", "enter", "up", "downKey", "pageUp", "pageDown".
struct QZSearchFieldRecorder : QZSearchFiledDelegate
{
    // In order of arrival, so one comparison checks both what was called and the sequence.
    QStringList calls;
    void searchViewPopUpWindow(SearchView *, const QList<QZSearchStockData> &rows) override
    {
        QStringList codes;
        for (const QZSearchStockData &row : rows)
            codes << row.code();
        // Codes keep the order of the rows, as in "pop:00700.HK,07000.HK". An empty result gives
        // "pop:", which stays distinct from "down".
        calls << QStringLiteral("pop:") + codes.join(QLatin1Char(','));
    }
    void searchViewPopDownWindow(SearchView *) override { calls << QStringLiteral("down"); }
    void searchViewEnterItem(SearchView *) override { calls << QStringLiteral("enter"); }
    void searchViewMoveUpItem(SearchView *) override { calls << QStringLiteral("up"); }
    void searchViewMoveDownItem(SearchView *) override { calls << QStringLiteral("downKey"); }
    void searchViewScrollPageUpItem(SearchView *) override { calls << QStringLiteral("pageUp"); }
    void searchViewScrollPageDownItem(SearchView *) override { calls << QStringLiteral("pageDown"); }
};

// A code table of three securities and a search field with the keyboard.
class SearchViewTest : public QZCodeTableFixture
{
protected:
    void SetUp() override
    {
        QZCodeTableFixture::SetUp();
        // The tab type is shared by the process and affects what a search offers, so every test
        // starts from the same one.
        QZMainWindowHook::setCurrentTabType(QZMainWindowHook::kMarketTab);
        // The codes are picked for the typed texts: "700" occurs in 00700 and 07000, and "001" in
        // 00001 alone.
        QJsonArray rows{row("00700.HK", "腾讯控股"), row("07000.HK", "七千"),
                        row("00001.HK", "长和")};
        ASSERT_TRUE(writeStored(objectDocument(rows)));
        ASSERT_TRUE(DataBaseManager::shareManager()->hasLoad());
        view = new SearchView;
        view->resize(220, 24);
        // The view gets a borrowed pointer; recorder is a fixture member and outlives the view,
        // which TearDown deletes.
        view->setDelegate(&recorder);
        view->show();
        view->activateWindow();
        // Keys sent to the window go on to its focus widget, so the window must be active and the
        // field focused before a test types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        view->searchFiled()->setFocus();
    }
    void TearDown() override
    {
        // May be null when a test has deleted the view itself; deleting null does nothing.
        delete view;
        // Searches still running finish before the table goes.
        QThreadPool::globalInstance()->waitForDone();
        // Delivers what the finished searches posted while the table still exists.
        QCoreApplication::processEvents();
        QZCodeTableFixture::TearDown();
    }

    // Through the window, as the platform delivers keys.
    void type(Qt::Key key) { QTest::keyClick(view->windowHandle(), key, Qt::NoModifier); }
    // Polls while running the event loop and returns as soon as the count is reached. More calls
    // than asked for also pass, so tests that need an exact number compare the size afterwards.
    bool waitForCalls(int count, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (recorder.calls.size() < count && timer.elapsed() < ms)
            QTest::qWait(5);
        return recorder.calls.size() >= count;
    }

    SearchView *view = nullptr;
    QZSearchFieldRecorder recorder;
};

TEST_F(SearchViewTest, TheClearButtonSitsAtTheRightEndOnePointAboveTheMiddle)
{
    EXPECT_EQ(view->onlyStock(), true);
    EXPECT_EQ(view->searchFiled()->placeholderText(), QStringLiteral("输入股票代码/名称/拼音"));
    const QRect field = view->searchFiled()->geometry();
    const QRect button = view->clearBtn()->geometry();
    EXPECT_EQ(button.size(), QSize(20, 20));
    // x plus width is used because QRect::right() is one less than the true edge.
    EXPECT_EQ(button.x() + button.width(), field.x() + field.width());
    // y grows downwards, so one point above the middle is minus 1. For a field from 0 to 24 the
    // middle is 12, the button's centre 11 and its top 1.
    EXPECT_DOUBLE_EQ(button.y() + button.height() / 2.0, field.y() + field.height() / 2.0 - 1);
}

TEST_F(SearchViewTest, EachTypedCharacterSearchesAndTellsTheDelegateAfterItsOwnSearch)
{
    EXPECT_FALSE(view->clearBtn()->isVisible());
    type(Qt::Key_7);
    // Waiting after each key lets its search answer before a newer text replaces it; typed without
    // a pause, the earlier answers could be dropped.
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_TRUE(view->isSearch());
    EXPECT_TRUE(view->clearBtn()->isVisible());
    type(Qt::Key_0);
    ASSERT_TRUE(waitForCalls(2));
    type(Qt::Key_0);
    ASSERT_TRUE(waitForCalls(3));
    // Leaves time for a surplus call to show up before the exact count is checked.
    QTest::qWait(30);
    ASSERT_EQ(recorder.calls.size(), 3);
    // The first answer is checked loosely, for the two codes in any order; the one for "700" must
    // match exactly, order included.
    EXPECT_TRUE(recorder.calls.at(0).startsWith("pop:"));
    EXPECT_TRUE(recorder.calls.at(0).contains("00700.HK"));
    EXPECT_TRUE(recorder.calls.at(0).contains("07000.HK"));
    EXPECT_EQ(recorder.calls.at(2), QStringLiteral("pop:00700.HK,07000.HK"));
    EXPECT_EQ(view->resultArr().size(), 2);
}

TEST_F(SearchViewTest, KeysTypedWhileTheQueueIsHeldShowOnlyTheLastTextsRows)
{
    // entered tells that the holder's block is running inside the queue, and release lets that
    // block end. Until then no search can read the table.
    QSemaphore entered;
    QSemaphore release;
    std::thread holder([&] {
        DataBaseManager::shareManager()->dbQueue()->inDatabase([&](QZDatabase &) {
            entered.release();
            release.acquire();
        });
    });
    // Without this wait the keys could be typed, and their searches answered, before the queue is
    // taken.
    entered.acquire();
    type(Qt::Key_0);
    type(Qt::Key_0);
    type(Qt::Key_1);
    QTest::qWait(50);
    // Until join() the checks are EXPECT, not ASSERT: an early return would destroy a std::thread
    // that is still joinable, which ends the program.
    EXPECT_TRUE(recorder.calls.isEmpty()) << "typing does not wait for the queue";
    EXPECT_EQ(view->searchFiled()->text(), QStringLiteral("001"));
    // Must come before join(), or both threads would wait for each other for good.
    release.release();
    holder.join();
    ASSERT_TRUE(waitForCalls(1));
    QTest::qWait(100);
    // Three searches were held up, for "0", "00" and "001", yet a single call arrives: answers for
    // a text that has since changed are dropped.
    EXPECT_EQ(recorder.calls, QStringList{"pop:00001.HK"});
}

TEST_F(SearchViewTest, DeletingTheLastCharacterPopsDownAndHidesTheClearButton)
{
    type(Qt::Key_7);
    ASSERT_TRUE(waitForCalls(1));
    type(Qt::Key_Backspace);
    // No wait here: emptying the field pops down within the key event itself. ASSERT guards the
    // at(1) below.
    ASSERT_EQ(recorder.calls.size(), 2);
    EXPECT_EQ(recorder.calls.at(1), QStringLiteral("down"));
    EXPECT_FALSE(view->isSearch());
    EXPECT_FALSE(view->clearBtn()->isVisible());
    QTest::qWait(50);
    EXPECT_EQ(recorder.calls.size(), 2) << "no search for the empty text";
}

TEST_F(SearchViewTest, ReturnEntersAndPopsDownAndNavigationKeysGoToTheDelegate)
{
    view->searchFiled()->setText(QStringLiteral("700"));
    type(Qt::Key_Return);
    type(Qt::Key_Enter);
    type(Qt::Key_Up);
    type(Qt::Key_Down);
    type(Qt::Key_PageUp);
    type(Qt::Key_PageDown);
    type(Qt::Key_Tab);
    // Return and Enter each give "enter" before "down", so the delegate can pick the row while its
    // list is still open. Tab adds nothing, and no "pop:" comes first because setText starts no
    // search.
    EXPECT_EQ(recorder.calls, (QStringList{"enter", "down", "enter", "down", "up", "downKey",
                                           "pageUp", "pageDown"}));
    EXPECT_EQ(view->searchFiled()->text(), QStringLiteral("700")) << "no line break";
}

// A window's own Return (a dialog's 确定) does not take Return from a field
// with text, which picks its match; on an empty field it is the window's.
TEST_F(SearchViewTest, AWindowsReturnShortcutLeavesReturnToAFieldWithText)
{
    int windowReturns = 0;
    // Qt normally gives a key to a matching shortcut before the focus widget sees it, so the field
    // has to claim Return for itself.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Return), view);
    QObject::connect(shortcut, &QShortcut::activated, [&windowReturns] { ++windowReturns; });
    view->searchFiled()->setText(QStringLiteral("700"));
    type(Qt::Key_Return);
    EXPECT_EQ(recorder.calls, (QStringList{"enter", "down"}));
    EXPECT_EQ(windowReturns, 0);
    view->searchFiled()->setText(QString());
    // Drops the calls of the first half; what the delegate hears for Return on an empty field is
    // left unchecked.
    recorder.calls.clear();
    type(Qt::Key_Return);
    EXPECT_EQ(windowReturns, 1);
}

TEST_F(SearchViewTest, TextSetInCodeSearchesNothingAndTheClearButtonClears)
{
    view->searchFiled()->setText(QStringLiteral("700"));
    QTest::qWait(50);
    EXPECT_TRUE(recorder.calls.isEmpty());
    type(Qt::Key_0);
    ASSERT_TRUE(waitForCalls(1));
    view->clearBtn()->click();
    // click() runs its handlers before it returns, so the call is already there.
    EXPECT_EQ(recorder.calls.last(), QStringLiteral("down"));
    EXPECT_TRUE(view->searchFiled()->text().isEmpty());
    EXPECT_FALSE(view->clearBtn()->isVisible());
}

TEST_F(SearchViewTest, AFieldDestroyedBeforeTheAnswerSendsNothing)
{
    // Straight to the field, without the event loop a simulated click runs,
    // so the answer cannot come back before the field is gone.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    // The recorder is still alive here, so a late answer would be noted rather than lost.
    QApplication::sendEvent(view->searchFiled(), &press);
    ASSERT_EQ(view->searchFiled()->text(), QStringLiteral("7"));
    delete view;
    // Keeps TearDown from deleting the view a second time.
    view = nullptr;
    // The search has run and posted its answer: deliver it (and anything it
    // posts in turn) now, rather than hoping a pause is long enough.
    QThreadPool::globalInstance()->waitForDone();
    for (int hop = 0; hop < 3; ++hop)
        QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(SearchViewTest, AFailedReadCountsAsNoMatch)
{
    // Makes the read behind the next search fail. The flag belongs to the shared manager, so it is
    // set back at the end.
    DataBaseManager::shareManager()->setForbidCache(true);
    type(Qt::Key_7);
    ASSERT_TRUE(waitForCalls(1));
    // The delegate still gets its answer, with no rows, so a drop-down can show its empty state
    // instead of stale matches.
    EXPECT_EQ(recorder.calls, QStringList{"pop:"});
    EXPECT_TRUE(view->resultArr().isEmpty());
    DataBaseManager::shareManager()->setForbidCache(false);
}

TEST_F(SearchViewTest, AMissingDelegateChangesNothing)
{
    view->setDelegate(nullptr);
    type(Qt::Key_7);
    type(Qt::Key_Return);
    QTest::qWait(50);
    // The search state follows the typed text, with or without a delegate to tell.
    EXPECT_TRUE(view->isSearch());
    EXPECT_TRUE(recorder.calls.isEmpty());
}

} // namespace
