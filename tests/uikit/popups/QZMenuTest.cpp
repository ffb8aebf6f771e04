/*
 * Exercises a QZMenu without a user: key events are sent straight to it, items are hovered or
 * fired by direct calls, and the resulting layout, selection, highlight and reports are checked.
 * The fixture holds a virtual clock, the menu and one log. Blinks and search timeouts are stepped
 * on that clock to the millisecond, while the closing tests at the end also let the event loop run
 * in real time. addItems builds a menu from a list of titles, and the log keeps the calls of item
 * delegate and menu delegate in one list, so their order can be compared too.
 */
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "uikit/popups/MenuDelegate.h"
#include "uikit/popups/QZMenu.h"
#include "uikit/popups/QZMenuDelegate.h"
#include "uikit/popups/QZMenuItemView.h"
#include "uikit/popups/QZMenuSeparator.h"
#include "uikit/popups/QZMenuView.h"
#include "uikit/popups/QZSimulatedMenuNotifications.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Serves as both the item's delegate and the menu's. A test has to register it for each role it
// wants to see: setDelegate on the item for "chose", setMenuDelegate on the menu for "open" and
// "close".
class SimulatedMenuLog : public QObject, public MenuDelegate, public QZMenuDelegate
{
public:
    QStringList calls;
    void didSelectedMenuItem(QZMenuItemView *item) override { calls.append(QStringLiteral("chose ") + item->title()); }
    void QZMenuWillOpen(QZMenu *) override { calls.append(QStringLiteral("open")); }
    void QZMenuWillClose(QZMenu *) override { calls.append(QStringLiteral("close")); }
};

// "-" is a separator, a leading "~" a disabled item.
QZMenuItemView *addItems(QZMenu &menu, const QStringList &titles)
{
    // Returns the first item that isn't a separator, even a disabled one, and null if the list
    // holds nothing but separators. {"-", "~a", "b"} gives the disabled item titled "a".
    QZMenuItemView *first = nullptr;
    for (const QString &title : titles) {
        if (title == QStringLiteral("-")) {
            menu.addItem(QZMenu::separatorItem());
            continue;
        }
        const bool disabled = title.startsWith(QLatin1Char('~'));
        auto *item = QZMenuItemView::menuItemViewWithTitle(disabled ? title.mid(1) : title, nullptr);
        item->setEnabled(!disabled);
        menu.addItem(item);
        if (!first)
            first = item;
    }
    return first;
}

// sendEvent delivers before it returns, so callers can check the menu on the next line, and the
// menu needs neither focus nor a visible window. The event doesn't derive its text from the key,
// so a letter must be passed as both.
void press(QZMenu &menu, Qt::Key key, const QString &text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&menu, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&menu, &up);
}

class QZMenuTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the virtual clock is in place before the menu
    // exists and outlasts it.
    QZVirtualTimeScope time;
    QZMenu menu;
    SimulatedMenuLog log;
};

TEST_F(QZMenuTest, HeightIsTenEmptyAndItemsStackBetweenFivePointMargins)
{
    menu.sizeToFit();
    EXPECT_EQ(menu.height(), 10);
    addItems(menu, {QStringLiteral("买入"), QStringLiteral("-"), QStringLiteral("卖出")});
    // Adding items lays the menu out again without another sizeToFit: an item is 19 high, a
    // separator 11, with 5 above and below, 59 in all.
    EXPECT_EQ(menu.height(), 5 + 19 + 11 + 19 + 5);
    EXPECT_EQ(menu.itemAtIndex(0)->geometry(), QRect(0, 5, 100, 19));
    EXPECT_EQ(menu.itemAtIndex(1)->geometry(), QRect(0, 24, 100, 11));
    EXPECT_EQ(menu.itemAtIndex(2)->y(), 35);
    auto *inserted = QZMenuItemView::menuItemViewWithTitle(QStringLiteral("撤单"), nullptr);
    menu.insertItem(inserted, 1);
    EXPECT_EQ(menu.indexOfItem(inserted), 1);
    EXPECT_EQ(inserted->y(), 24);
    // The insertion pushes everything below it down by 19: the separator goes from 24 to 43 and
    // the last item to 43 + 11 = 54.
    EXPECT_EQ(menu.itemAtIndex(3)->y(), 54);
    EXPECT_EQ(menu.height(), 5 + 19 * 3 + 11 + 5);
    // Past the last item nothing is inserted.
    auto *past = QZMenuItemView::menuItemViewWithTitle(QStringLiteral("x"), nullptr);
    // Four items hold indexes 0 to 3, so 4 is the first index refused: insertItem doesn't append.
    menu.insertItem(past, 4);
    EXPECT_EQ(menu.numberOfItems(), 4);
    // The refused item was made without a parent, so the test has to free it.
    delete past;
}

TEST_F(QZMenuTest, TagsFindAndRemoveItems)
{
    addItems(menu, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    qobject_cast<QZMenuItemView *>(menu.itemAtIndex(0))->setTag(7);
    qobject_cast<QZMenuItemView *>(menu.itemAtIndex(2))->setTag(7);
    // With a duplicate tag the lookup gives the item nearest the top.
    EXPECT_EQ(menu.itemWithTag(7), menu.itemAtIndex(0));
    EXPECT_EQ(menu.itemsWithTag(7).size(), 2);
    EXPECT_TRUE(menu.removeItemsWithTag(7));
    // The result tells whether anything was removed, so a second call with no tag 7 left is false.
    EXPECT_FALSE(menu.removeItemsWithTag(7));
    ASSERT_EQ(menu.numberOfItems(), 1);
    EXPECT_EQ(qobject_cast<QZMenuItemView *>(menu.itemAtIndex(0))->title(), QStringLiteral("b"));
    // The one left over moves up to the top margin.
    EXPECT_EQ(menu.itemAtIndex(0)->y(), 5);
    EXPECT_EQ(menu.height(), 5 + 19 + 5);
    EXPECT_EQ(menu.indexOfItem(nullptr), -1);
}

TEST_F(QZMenuTest, ArrowsSkipDisabledItemsAndSeparatorsAndStopAtTheEnds)
{
    addItems(menu, {QStringLiteral("~a"), QStringLiteral("b"), QStringLiteral("-"), QStringLiteral("~c"),
                    QStringLiteral("d"), QStringLiteral("~e")});
    // Up with nothing selected doesn't wrap round to the last enabled item.
    press(menu, Qt::Key_Up);
    EXPECT_EQ(menu.selectedIndex(), -1);
    // Only indexes 1 and 4 can be selected. Down from -1 passes 0 and lands on 1, the next passes
    // 2 and 3 to reach 4, and the third finds just the disabled 5 ahead and stays. Up mirrors
    // this.
    const struct
    {
        Qt::Key key;
        int selected;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 4}, {Qt::Key_Down, 4}, {Qt::Key_Up, 1}, {Qt::Key_Up, 1}};
    for (const auto &step : steps) {
        press(menu, step.key);
        EXPECT_EQ(menu.selectedIndex(), step.selected);
    }
    auto *b = qobject_cast<QZMenuItemView *>(menu.itemAtIndex(1));
    EXPECT_TRUE(b->highlighted());
    EXPECT_EQ(menu.selectedView(), b);
    // Selection went from 4 back to 1, so the highlight must have left 4 with it.
    EXPECT_FALSE(qobject_cast<QZMenuItemView *>(menu.itemAtIndex(4))->highlighted());
}

TEST_F(QZMenuTest, ArrowsWithNothingSelectableAheadDoNothing)
{
    addItems(menu, {QStringLiteral("~a"), QStringLiteral("-"), QStringLiteral("~b")});
    press(menu, Qt::Key_Down);
    EXPECT_EQ(menu.selectedIndex(), -1);
    EXPECT_EQ(menu.selectedView(), nullptr);
}

TEST_F(QZMenuTest, TypeToSelectFindsTheHighlightedItemPastASeparator)
{
    addItems(menu, {QStringLiteral("Apple"), QStringLiteral("-"), QStringLiteral("Banana"), QStringLiteral("Cherry")});
    press(menu, Qt::Key_B, QStringLiteral("b"));
    // The index counts the separator, so Banana is 2 and not 1.
    EXPECT_EQ(menu.selectedIndex(), 2);
    auto *banana = qobject_cast<QZMenuItemView *>(menu.itemAtIndex(2));
    EXPECT_TRUE(banana->highlighted());
    EXPECT_EQ(menu.selectedView(), banana);
    EXPECT_FALSE(qobject_cast<QZMenuItemView *>(menu.itemAtIndex(3))->highlighted());
}

TEST_F(QZMenuTest, TheSameLetterTwiceWithinHalfASecondSearchesTheDoubledLetter)
{
    addItems(menu, {QStringLiteral("aa"), QStringLiteral("ab")});
    press(menu, Qt::Key_A, QStringLiteral("a"));
    time.advance(300);
    press(menu, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(menu.currentSearchString(), QStringLiteral("aa"));
    // A repeated letter lengthens the search instead of stepping on to the next item with that
    // letter, so "ab" isn't chosen.
    EXPECT_EQ(menu.selectedIndex(), 0);
    // Each key restarts the half second: this is 799 ms after the first key but 499 after the
    // second, and the text still stands. One more millisecond clears it.
    time.advance(499);
    EXPECT_EQ(menu.currentSearchString(), QStringLiteral("aa"));
    time.advance(1);
    EXPECT_TRUE(menu.currentSearchString().isEmpty());
    press(menu, Qt::Key_B, QStringLiteral("b"));
    // Had the old text survived, this would read "aab". The text is kept though no item begins
    // with it.
    EXPECT_EQ(menu.currentSearchString(), QStringLiteral("b"));
}

TEST_F(QZMenuTest, EnteringAnItemUnlightsEveryOtherItemInEveryMenu)
{
    QZMenu other;
    addItems(menu, {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("b")});
    addItems(other, {QStringLiteral("c")});
    auto *a = qobject_cast<QZMenuItemView *>(menu.itemAtIndex(0));
    auto *b = qobject_cast<QZMenuItemView *>(menu.itemAtIndex(2));
    auto *c = qobject_cast<QZMenuItemView *>(other.itemAtIndex(0));
    a->setHighlighted(true);
    // The second menu is never shown, which proves that the clearing reaches beyond the hovered
    // item's own menu.
    c->setHighlighted(true);
    b->mouseEntered();
    EXPECT_TRUE(b->highlighted());
    EXPECT_FALSE(a->highlighted());
    EXPECT_FALSE(c->highlighted());
    // The hover hands the keyboard selection to the pointer's item.
    EXPECT_TRUE(menu.trackingMouse());
    // The first entry has switched the menu to mouse tracking; the selection is checked after
    // entering again.
    b->mouseEntered();
    EXPECT_EQ(menu.selectedIndex(), 2);
    b->mouseExited();
    EXPECT_FALSE(b->highlighted());
}

TEST_F(QZMenuTest, AChoiceBlinksThenTellsTheItemsDelegate)
{
    QZMenuItemView *item = addItems(menu, {QStringLiteral("买入")});
    item->setDelegate(&log);
    item->setHighlighted(true);
    // The highlight goes out at once, returns at 80 ms and goes out for good at 160 ms, the moment
    // the delegate is told. The steps of 79 and 1 pin both edges.
    item->fire(true);
    EXPECT_FALSE(item->highlighted());
    time.advance(79);
    EXPECT_FALSE(item->highlighted());
    time.advance(1);
    EXPECT_TRUE(item->highlighted());
    time.advance(79);
    EXPECT_TRUE(log.calls.isEmpty());
    time.advance(1);
    EXPECT_FALSE(item->highlighted());
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("chose 买入")});
}

TEST_F(QZMenuTest, ReturnFiresTheSelectedItem)
{
    QZMenuItemView *item = addItems(menu, {QStringLiteral("a")});
    item->setDelegate(&log);
    press(menu, Qt::Key_Down);
    press(menu, Qt::Key_Return, QStringLiteral("\r"));
    // Return takes the same path as a fired item, so the report comes after both 80 ms halves of
    // the blink.
    time.advance(160);
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("chose a")});
}

TEST_F(QZMenuTest, OpeningNotifiesAndTheCloseNotificationFollowsTheFade)
{
    QStringList posted;
    QObject observer;
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    for (const char *name : {qz::kSimulatedMenuWillOpenNotification, qz::kSimulatedMenuItemHighlighted,
                             qz::kSimulatedMenuWillCloseNotification})
        center->addObserver(&observer, QString::fromLatin1(name), {},
                            [&posted](const QZNotification &n) { posted.append(n.name); });
    QWidget anchor;
    anchor.setGeometry(50, 60, 40, 20);
    anchor.show();
    addItems(menu, {QStringLiteral("a")});
    menu.setMenuDelegate(&log);
    menu.show(&anchor);
    // Showing posts a highlight notification after the opening one, though no key or pointer has
    // picked an item.
    EXPECT_EQ(posted, (QStringList{QString::fromLatin1(qz::kSimulatedMenuWillOpenNotification),
                                   QString::fromLatin1(qz::kSimulatedMenuItemHighlighted)}));
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("open")});
    // The anchor measures 40 by 20, so the menu's top left corner sits on the anchor's bottom
    // right one.
    EXPECT_EQ(menu.pos(), anchor.mapToGlobal(QPoint(40, 20)));
    EXPECT_TRUE(menu.isVisible());
    posted.clear();
    menu.hide(nullptr);
    // hide only starts the fade. Until it ends the window stays visible and nobody is told, so
    // code waiting for the close can't rely on hide returning.
    EXPECT_TRUE(menu.isFading());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(posted.isEmpty());
    // Polls with the event loop running, as the fade isn't stepped on the virtual clock here; the
    // long limit matters only on failure.
    QTRY_VERIFY_WITH_TIMEOUT(!menu.isVisible(), 20000);
    EXPECT_EQ(posted, QStringList{QString::fromLatin1(qz::kSimulatedMenuWillCloseNotification)});
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("open"), QStringLiteral("close")}));
    EXPECT_EQ(menu.selectedIndex(), -1);
}

TEST_F(QZMenuTest, ClosedByQtItReportsTheCloseOnceWithoutTheFade)
{
    int closes = 0;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QString::fromLatin1(qz::kSimulatedMenuWillCloseNotification), {},
        [&closes](const QZNotification &) { ++closes; });
    QWidget anchor;
    anchor.show();
    addItems(menu, {QStringLiteral("a")});
    menu.setMenuDelegate(&log);
    menu.show(&anchor);
    menu.close();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("open"), QStringLiteral("close")}));
    // Hiding a closed menu does nothing.
    menu.hide(nullptr);
    // Gives a late fade or a second report time to turn up before the count is checked again.
    QTest::qWait(300);
    EXPECT_EQ(closes, 1);
}

} // namespace
