/*
 * Drives the preset list and its add form as widgets over an in-memory store, then checks both
 * what they show and what the store holds. Choosing a preset writes its index under the key of its
 * market and side and calls the delegate, while the last row opens the add form, whose accepted
 * entries are appended under the same key. Row indexes follow one layout: five built-in rows at 0
 * to 4, then the custom rows, then the add row. Timed effects run on virtual time, and open
 * windows sit on a shared stack that outlives a single test.
 */
#include "tests/trade/ticket/QZDealLockVCTest.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZVirtualTime.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "trade/ticket/QZDealLockCell.h"
#include "trade/ticket/QZDealLockVC.h"
#include "trade/ticket/QZDealSetNumVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZTableView.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class QZDealLockVCTest : public QZDealLockStoreFixture
{
protected:
    // Gives null when the view at that row is not a QZDealLockCell, since qobject_cast checks the
    // type at run time.
    QZDealLockCell *cellAt(QZDealLockVC &list, int row)
    {
        return qobject_cast<QZDealLockCell *>(list.popTableView()->viewAtColumn(0, row, true));
    }
};

TEST_F(QZDealLockVCTest, ShowsTheSidesRowsAndTheCustomRow)
{
    setCustomRows(QStringLiteral("dealHKSellSelectNum"), {QStringLiteral("3/7仓")}, 5);
    auto list = std::make_unique<QZDealLockVC>(store());
    QZPopWindow *window =
        QZDealLockVC::popUpList(list.get(), nullptr, QPoint(100, 100), 0, false, nullptr, nullptr);
    std::unique_ptr<QZPopWindow> owned(window);
    // The window now has the list as its content, so the unique_ptr lets go of it here; keeping it
    // would delete the list a second time.
    QZDealLockVC *shown = list.release();
    EXPECT_EQ(window->contentView(), shown);
    EXPECT_EQ(window->size(), QSize(110, 130));
    // Five built-in rows, one custom row and the add row make 7.
    EXPECT_EQ(shown->popTableView()->numberOfRows(), 7);
    ASSERT_TRUE(QZStackArea::shareStackManager()->getTop().has_value());
    EXPECT_EQ(QZStackArea::shareStackManager()->getTop()->object, window);

    QZDealLockCell *chosen = cellAt(*shown, 5);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->title()->text(), QStringLiteral("3/7仓"));
    EXPECT_FALSE(chosen->isSelect()); // the inverted flag marks the chosen row
    // Only a custom row can be deleted: the flag is set for row 5, but neither for the built-in
    // row 4 nor for the add row 6.
    EXPECT_TRUE(chosen->isCreateBtn());
    EXPECT_FALSE(cellAt(*shown, 4)->isCreateBtn());
    EXPECT_TRUE(cellAt(*shown, 4)->isSelect());
    EXPECT_EQ(cellAt(*shown, 6)->title()->text(), QStringLiteral("自定义"));
    EXPECT_FALSE(cellAt(*shown, 6)->isCreateBtn());

    // The delete button shows under the pointer only.
    EXPECT_TRUE(chosen->delBtn()->isHidden());
    chosen->mouseEntered();
    EXPECT_FALSE(chosen->delBtn()->isHidden());
    EXPECT_EQ(chosen->title()->palette().color(QPalette::WindowText), QColor(Qt::white));
    chosen->mouseExited();
    EXPECT_TRUE(chosen->delBtn()->isHidden());
    // The stack is shared by the whole process, so the window is taken off before it is destroyed
    // at the end of the test.
    QZStackArea::shareStackManager()->popWindow(window);
}

TEST_F(QZDealLockVCTest, ChoosingARowStoresItAndTellsTheDelegate)
{
    auto list = std::make_unique<QZDealLockVC>(store());
    Delegate delegate;
    list->setDelegate(&delegate);
    list->setMarkeType(2);
    list->setIsBuy(true);
    // Nothing has been written for this side yet, so the store answers with the built-in rows.
    list->setShowDataDict(list->logic().sideDictionary(2, true));
    list->clickRow(2);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(selectRow(QStringLiteral("dealUSBuySelectNum")), 2);
    EXPECT_EQ(list->selectRow(), 2);
    // An index outside the rows is ignored: the delegate's count stays at 1.
    list->clickRow(-1);
    EXPECT_EQ(delegate.calls, 1);
}

TEST_F(QZDealLockVCTest, DeleteButtonRemovesACustomRow)
{
    setCustomRows(QStringLiteral("dealHKBuySelectNum"),
                  {QStringLiteral("100股"), QStringLiteral("2/9仓")}, 6);
    QZDealLockVC list(store());
    list.resize(110, 130);
    list.setMarkeType(0);
    list.setIsBuy(true);
    list.setShowDataDict(m_values.value(QStringLiteral("dealHKBuySelectNum")));
    QZDealLockCell *cell = cellAt(list, 5);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->delBtn(), nullptr);
    // The custom rows are at 5 and 6, and 6 is the chosen one. Deleting row 5 moves the chosen row
    // up by one, so the stored index has to drop to 5 or it would point at the add row.
    cell->delBtn()->click();
    EXPECT_EQ(rows(QStringLiteral("dealHKBuySelectNum")),
              QZDealLockLogic::builtInRows() + QStringList{"2/9仓"});
    EXPECT_EQ(selectRow(QStringLiteral("dealHKBuySelectNum")), 5); // "2/9仓" stays chosen
    EXPECT_EQ(list.popTableView()->numberOfRows(), 7);
}

TEST_F(QZDealLockVCTest, TheCustomRowOpensTheAddForm)
{
    QZVirtualTimeScope time;
    QZDealLockVC list(store());
    list.setMarkeType(2);
    list.setIsBuy(false);
    list.setShowDataDict(list.logic().sideDictionary(2, false));
    // With no custom rows the add row comes straight after the built-in ones, at index 5.
    list.clickRow(5);
    ASSERT_NE(list.infoConfigWin(), nullptr);
    QDialog *dialog = list.infoConfigWin()->window();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->size(), QSize(205, 124));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    QZDealSetNumVC *form = list.dealSetNumVC();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isBuy());
    EXPECT_EQ(form->markeType(), 2);

    // The count field keeps at most five digits and groups them as they are typed, so the sixth
    // key is dropped and 12345 reads 12,345.
    QTest::keyClicks(form->numTextFiled(), QStringLiteral("123456"));
    EXPECT_EQ(form->numTextFiled()->text(), QStringLiteral("12,345"));
    EXPECT_EQ(form->numTxt()->text(), QStringLiteral("12,345股"));
    form->numAddBtn()->click();
    EXPECT_EQ(form->numAddSuceTxt()->text(), QStringLiteral("添加成功！"));
    EXPECT_FALSE(form->numAddSuceTxt()->isHidden());
    EXPECT_EQ(rows(QStringLiteral("dealUSSellSelectNum")),
              QZDealLockLogic::builtInRows() + QStringList{"12,345股"});
    // The success message hides itself on a timer; advancing virtual time runs that timer without
    // a real wait.
    time.advance(1000);
    EXPECT_TRUE(form->numAddSuceTxt()->isHidden());

    // A fraction field takes one digit, or the number 10. The 2 after the 1 is therefore dropped
    // here, while 100 in the other field stops at 10.
    QTest::keyClicks(form->positionMoleTxt(), QStringLiteral("12"));
    EXPECT_EQ(form->positionMoleTxt()->text(), QStringLiteral("1"));
    QTest::keyClicks(form->positionDenoTxt(), QStringLiteral("100"));
    EXPECT_EQ(form->positionDenoTxt()->text(), QStringLiteral("10"));
    EXPECT_EQ(form->positionTxt()->text(), QStringLiteral("1/10仓位"));
    form->positionAddBtn()->click();
    EXPECT_EQ(form->positionAddSuceTxt()->text(), QStringLiteral("添加成功！"));
    EXPECT_EQ(rows(QStringLiteral("dealUSSellSelectNum")).last(), QStringLiteral("1/10仓"));

    // A refused fraction stores nothing.
    form->positionMoleTxt()->clear();
    // keyClicks adds to what a field already holds, so each field is emptied first; otherwise the
    // 5 would be typed after the earlier 1 or 10.
    QTest::keyClicks(form->positionMoleTxt(), QStringLiteral("5"));
    form->positionDenoTxt()->clear();
    QTest::keyClicks(form->positionDenoTxt(), QStringLiteral("5"));
    form->positionAddBtn()->click();
    EXPECT_EQ(form->positionAddSuceTxt()->text(), QStringLiteral("分子不能等于分母！"));
    // Still the five built-in rows plus the count and the fraction added above.
    EXPECT_EQ(rows(QStringLiteral("dealUSSellSelectNum")).size(), 7);
    dialog->close();
}

} // namespace

namespace {

class QZDealLockMarkTest : public QZDealLockStoreFixture
{
protected:
    // The mark is checked under a known skin, whichever one an earlier test left in the shared
    // manager.
    void SetUp() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }
};

TEST_F(QZDealLockMarkTest, TheChosenRowShowsItsMark)
{
    setCustomRows(QStringLiteral("dealHKBuySelectNum"), {}, 1);
    QZDealLockVC list(store());
    list.resize(110, 130);
    list.setShowDataDict(m_values.value(QStringLiteral("dealHKBuySelectNum")));
    // isVisible is true only when the parents are shown too, so the list needs to be on screen
    // before the mark is checked.
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    auto *chosen = qobject_cast<QZDealLockCell *>(list.popTableView()->viewAtColumn(0, 1, true));
    auto *other = qobject_cast<QZDealLockCell *>(list.popTableView()->viewAtColumn(0, 2, true));
    ASSERT_TRUE(chosen && other);
    EXPECT_TRUE(chosen->selectImage()->isVisible());
    EXPECT_FALSE(chosen->selectImage()->pixmap().isNull());
    // The title starts to the right of the mark, so the two do not overlap.
    EXPECT_GT(chosen->title()->x(), chosen->selectImage()->geometry().right());
    EXPECT_FALSE(other->selectImage()->isVisible());
}

} // namespace

namespace {

class QZDealLockWindowsTest : public QZDealLockStoreFixture
{
};

TEST_F(QZDealLockWindowsTest, ScrollingReloadsTheRowsOnceItEnds)
{
    QZVirtualTimeScope time;
    setCustomRows(QStringLiteral("dealHKBuySelectNum"),
                  {QStringLiteral("1/5仓"), QStringLiteral("2/5仓")}, 0);
    QZDealLockVC list(store());
    list.resize(110, 130);
    list.setShowDataDict(m_values.value(QStringLiteral("dealHKBuySelectNum")));
    // A reload is seen by the view at row 0 being replaced, so its address is kept. It is only
    // compared later, never read through.
    QWidget *first = list.popTableView()->viewAtColumn(0, 0, true);
    list.scrollViewDidScroll(list.popScroll());
    time.advance(60);
    list.scrollViewDidScroll(list.popScroll()); // a further move restarts the wait
    time.advance(60);
    // By now 120 ms have passed since the first move but only 60 since the second, so the same
    // view is still there. The next 40 bring the wait after the second move to 100 ms, and the
    // rows are rebuilt.
    EXPECT_EQ(list.popTableView()->viewAtColumn(0, 0, true), first);
    time.advance(40);
    EXPECT_NE(list.popTableView()->viewAtColumn(0, 0, true), first);
}

TEST_F(QZDealLockWindowsTest, AddFormSitsOverTheHostWindowAndLeavesTheEscStack)
{
    QWidget host;
    host.setGeometry(200, 200, 800, 600);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QZDealLockVC list(store());
    // The host has to be set before the add row is clicked, because the dialog takes it as its
    // parent and is centred on it.
    list.setHostWindow(&host);
    list.setShowDataDict(list.logic().sideDictionary(0, true));
    list.clickRow(5);
    QDialog *dialog = list.infoConfigWin()->window();
    EXPECT_EQ(dialog->parentWidget(), &host);
    EXPECT_EQ(dialog->geometry().center(), host.geometry().center());
    ASSERT_TRUE(QZStackArea::shareStackManager()->getTop().has_value());
    EXPECT_EQ(QZStackArea::shareStackManager()->getTop()->object, dialog);
    dialog->close();
    // The stack may be empty once the dialog has closed, or hold some other window, and either
    // will do as long as the dialog is not on top.
    const std::optional<qz::QZStackEntry> top = QZStackArea::shareStackManager()->getTop();
    EXPECT_TRUE(!top || top->object != dialog);
    // Opened again, the same window and form come back.
    QZDealSetNumVC *form = list.dealSetNumVC();
    list.clickRow(5);
    EXPECT_EQ(list.dealSetNumVC(), form);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
}

} // namespace

namespace {

using QZDealLockClickTest = QZDealLockStoreFixture;

TEST_F(QZDealLockClickTest, AClickOnARowChoosesItWithoutSelectingIt)
{
    QZDealLockVC list(store());
    Delegate delegate;
    list.setDelegate(&delegate);
    list.resize(110, 130);
    list.setShowDataDict(list.logic().sideDictionary(0, true));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QWidget *row = list.popTableView()->viewAtColumn(0, 3, true);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_EQ(delegate.calls, 1);
    // No market or side was set on this list, so the choice lands under the key for market 0 and
    // buying.
    EXPECT_EQ(selectRow(QStringLiteral("dealHKBuySelectNum")), 3);
    // The chosen row lives in the store; the table's own selection stays empty even after a real
    // click.
    EXPECT_TRUE(list.popTableView()->selectedRowIndexes().isEmpty());
}

} // namespace
