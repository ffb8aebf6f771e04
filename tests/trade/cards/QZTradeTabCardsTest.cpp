/*
 * Drives the tabs of a real strip with synthetic mouse, hover and key events and checks the close
 * button, the menu, the colours, the label position and the rename window. The fixture builds a
 * strip of two fixed and two custom cards with the recorder m_page as its delegate, so an empty
 * report list shows that nothing reached the page. Rename windows are also entered on the shared
 * window stack, which is therefore emptied before and after each test.
 */
#include "tests/trade/cards/QZTradeMemberFixture.h"
#include "tests/trade/cards/QZTradeTabViewTest.h"

#include "trade/cards/QZTradeCardRenameWC.h"
#include "trade/cards/QZTradeTabCards.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The first two positions are the fixed cards, so the tests use 0 and 1 for those and 2 and 3 for
// custom cards.
const QStringList kTabCardsNames{QStringLiteral("港股交易"), QStringLiteral("美股交易"), QStringLiteral("A"),
                                 QStringLiteral("B")};

class QZTradeTabCardsFixture : public qz::test::TabStripSkinFixture
{
protected:
    void SetUp() override
    {
        qz::test::TabStripSkinFixture::SetUp();
        // Entries left by an earlier test would upset the rename test, which expects exactly one
        // entry on the stack.
        QZStackArea::shareStackManager()->setStackArray({});
        m_strip = qz::test::makeTabStrip(kTabCardsNames, &m_page);
        m_strip->show();
    }
    void TearDown() override
    {
        // Destroyed by hand, so that the strip is gone before the stack is emptied and the
        // member's values are put back.
        m_strip.reset();
        QZStackArea::shareStackManager()->setStackArray({});
        QZTradeMemberFixture::TearDown();
    }

    QZTradeTabCards *tab(int i) const { return m_strip->tabCards().at(i); }
    // The events are sent straight to the widget, so the result does not depend on where the real
    // pointer is.
    static void hover(QWidget *widget, bool enter)
    {
        if (enter) {
            QEnterEvent event(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                              widget->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(widget, &event);
        } else {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(widget, &event);
        }
    }
    // Looks for the popup as soon as the press returns, so it relies on a menu that does not block
    // in an event loop of its own. Whatever popup is found gets closed, as an open one would take
    // the input of the steps that follow.
    static bool rightPressOpensAMenu(QWidget *widget)
    {
        QTest::mousePress(widget, Qt::RightButton, {}, QPoint(40, 10));
        QWidget *popup = QApplication::activePopupWidget();
        const bool opened = qobject_cast<QMenu *>(popup) != nullptr;
        if (popup)
            popup->close();
        return opened;
    }
    // Calls the rename action directly instead of going through the menu. The result is null for a
    // fixed card, so callers check it before use.
    QZTradeCardRenameWC *openRename(int i)
    {
        tab(i)->reNameAction(QZTradeTabCards::kRenameTitle);
        return tab(i)->cardRenameWc();
    }
    static bool renameOnStack(QZTradeCardRenameWC *window)
    {
        for (const qz::QZStackEntry &entry : QZStackArea::shareStackManager()->stackArray())
            if (entry.object == window)
                return true;
        return false;
    }

    // Declared before the strip that is given its address, so it is destroyed after it.
    qz::test::TabStripRecorder m_page;
    std::unique_ptr<QZTradeTabView> m_strip;
};

using QZTradeTabCardsTest = QZTradeTabCardsFixture;

TEST_F(QZTradeTabCardsTest, FixedCardsShowNoCloseButtonAndNoMenu)
{
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        m_strip->setSelectIndex(i);
        EXPECT_FALSE(tab(i)->delBtn()->isVisible());
        // With card 3 selected the fixed card is an unselected one, which is the state where
        // hovering a custom tab would bring up its close button.
        m_strip->setSelectIndex(3);
        hover(tab(i), true);
        EXPECT_FALSE(tab(i)->delBtn()->isVisible());
        hover(tab(i), false);
        EXPECT_FALSE(rightPressOpensAMenu(tab(i)));
        tab(i)->reNameAction(QZTradeTabCards::kRenameTitle);
        EXPECT_EQ(tab(i)->cardRenameWc(), nullptr);
    }
    // A custom card: the close button while selected, and the menu.
    m_strip->setSelectIndex(2);
    EXPECT_TRUE(tab(2)->delBtn()->isVisible());
    // Card 3 is neither selected nor hovered at this point, so its button stays hidden although
    // the card can be closed.
    EXPECT_FALSE(tab(3)->delBtn()->isVisible());
    EXPECT_TRUE(rightPressOpensAMenu(tab(3)));
    QMenu *menu = tab(3)->cardMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), "重命名");
    EXPECT_TRUE(menu->actions().at(0)->shortcut().isEmpty());
    delete menu;
    // A right press selects nothing.
    EXPECT_TRUE(m_page.reports.isEmpty());
}

TEST_F(QZTradeTabCardsTest, HoverTakesTheHoverColourOnUnselectedTabsOnly)
{
    m_strip->setSelectIndex(2);
    const QColor def = qz::test::tabStripColor("kTheme_kmain_bg2");
    const QColor hov = qz::test::tabStripColor("kTheme_btnc_over");
    const QColor sel = qz::test::tabStripColor("kTheme_btnc_down2");
    // If two of these colours were equal, the checks below could pass without the tab changing its
    // colour at all.
    ASSERT_NE(def, hov);
    ASSERT_NE(def, sel);
    // One fixed and one custom tab: both take the hover colour, but just the custom one shows a
    // close button.
    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        hover(tab(i), true);
        EXPECT_EQ(tab(i)->bgColor(), hov);
        EXPECT_EQ(tab(i)->delBtn()->isVisible(), i == 3);
        // The title keeps its colour.
        EXPECT_EQ(tab(i)->txtColor(), qz::test::tabStripColor("kTheme_t_main"));
        hover(tab(i), false);
        EXPECT_EQ(tab(i)->bgColor(), def);
        EXPECT_FALSE(tab(i)->delBtn()->isVisible());
    }
    // The selected tab keeps its colour through both enter and leave, and leaving does not hide
    // its close button.
    hover(tab(2), true);
    EXPECT_EQ(tab(2)->bgColor(), sel);
    hover(tab(2), false);
    EXPECT_EQ(tab(2)->bgColor(), sel);
    EXPECT_TRUE(tab(2)->delBtn()->isVisible());
}

TEST_F(QZTradeTabCardsTest, ANameWiderThanTheTabStartsAtItsLeftEdge)
{
    // Of the 330 pt, 110 are kept from the tabs: 30 for the add button and 80 at the right end for
    // the line and the two toggles.
    m_strip->resize(330, 30);
    // Four tabs share 220 pt: 55 each.
    ASSERT_EQ(tab(3)->width(), 55);
    tab(3)->setTitle(QStringLiteral("十二个字的很长的卡片名称"));
    EXPECT_EQ(tab(3)->labelRect().x(), 0);
    EXPECT_GT(tab(3)->labelRect().width(), 55);
    tab(2)->setTitle(QStringLiteral("A"));
    EXPECT_GT(tab(2)->labelRect().x(), 0);
    // 27.5 is the middle of a 55 pt tab and 15 the middle of the 30 pt strip. The tolerance of 1
    // leaves room for frames cut to whole points.
    EXPECT_NEAR(tab(2)->labelRect().center().x(), 27.5, 1.0);
    EXPECT_NEAR(tab(2)->labelRect().center().y(), 15, 1.0);
}

TEST_F(QZTradeTabCardsTest, RenameFiltersTypingAndReportsAConfirmedName)
{
    QZTradeCardRenameWC *window = openRename(2);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    EXPECT_TRUE(renameOnStack(window));
    EXPECT_EQ(window->renameTxt()->text(), "A");
    window->renameTxt()->clear();
    // The exclamation mark is refused as it is typed and the letters before it stay.
    QTest::keyClicks(window->renameTxt(), QStringLiteral("ab!"));
    EXPECT_EQ(window->renameTxt()->text(), "ab");
    // Two letters are there already and fourteen more are typed; the field stops at twelve, so "m"
    // to "p" are lost.
    QTest::keyClicks(window->renameTxt(), QStringLiteral("cdefghijklmnop"));
    EXPECT_EQ(window->renameTxt()->text(), "abcdefghijkl");
    // Return confirms: the window closes, leaves the stack and sends one report, and both the tab
    // and the reported list carry the new name.
    QTest::keyClick(window->renameTxt(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(renameOnStack(window));
    EXPECT_EQ(m_page.reports, QStringList{"rename 2"});
    EXPECT_EQ(m_page.names.at(2), "abcdefghijkl");
    EXPECT_EQ(tab(2)->title(), "abcdefghijkl");

    // Opened again: the same window with the current name, on the stack once.
    EXPECT_EQ(openRename(2), window);
    EXPECT_EQ(window->renameTxt()->text(), "abcdefghijkl");
    // Asking again while the window is still open must give the same window and must not add a
    // second stack entry.
    EXPECT_EQ(openRename(2), window);
    EXPECT_EQ(QZStackArea::shareStackManager()->stackArray().size(), 1);
    // Confirming an empty name closes the window but keeps the old title. The report count of 1 is
    // the earlier rename.
    window->renameTxt()->clear();
    window->ensureButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(m_page.reports.size(), 1);
    EXPECT_EQ(tab(2)->title(), "abcdefghijkl");
}

TEST_F(QZTradeTabCardsTest, EveryCloseEndsTheWindowWithoutAReportOrAStackEntry)
{
    struct Case
    {
        const char *what;
        std::function<void(QZTradeCardRenameWC *)> close;
    };
    const Case cases[] = {
        {"cancel", [](QZTradeCardRenameWC *w) { w->cancelButton()->click(); }},
        {"Esc in the window", [](QZTradeCardRenameWC *w) { QTest::keyClick(w->renameTxt(), Qt::Key_Escape); }},
        {"the main window's Esc",
         [](QZTradeCardRenameWC *) {
             // Here the entry is off the stack before the window closes, so closing has to cope
             // with an entry that is already gone.
             const auto top = QZStackArea::shareStackManager()->pop();
             // A failed ASSERT inside the lambda leaves the lambda alone; the expectations after
             // c.close(window) still run.
             ASSERT_TRUE(top.has_value());
             ASSERT_TRUE(top->isWindow());
             qobject_cast<QWidget *>(top->object.data())->close();
         }},
        {"the close box", [](QZTradeCardRenameWC *w) { w->close(); }},
    };
    // The cases share card 3, so each one after the first also checks that the window opens again
    // after the previous way of closing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZTradeCardRenameWC *window = openRename(3);
        ASSERT_NE(window, nullptr);
        // An edit is pending in each case, so a close that saved it would show in the title and in
        // the reports.
        window->renameTxt()->setText(QStringLiteral("新名字"));
        c.close(window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(renameOnStack(window));
        EXPECT_TRUE(m_page.reports.isEmpty());
        EXPECT_EQ(tab(3)->title(), "B");
    }
}

} // namespace
