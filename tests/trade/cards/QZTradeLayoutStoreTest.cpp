/*
 * Checks how the layout store edits the nested value of cards, panels and panel slots, mostly
 * through a backend held in memory that counts writes. Each such test seeds the value, calls the
 * store and reads the slots back by position, so the slot order is itself under test. The last
 * test uses default-constructed stores instead, and depends on the margin statuses of the current
 * user, which it sets before reading the default layout.
 */
#include "trade/cards/QZTradeLayoutStore.h"

#include "tests/trade/cards/QZTradeMemberFixture.h"

#include <gtest/gtest.h>

#include <QRectF>

namespace {

// A store over an in-memory value that counts its writes.
struct LayoutStoreMemory
{
    QVariant value;
    int writes = 0;
    // The lambdas capture `this`, so the object must stay where it was built for as long as its
    // store is used.
    QZTradeLayoutStore store{QZTradeLayoutStore::Backend{
        [this] { return value; },
        [this](const QVariant &v) {
            value = v;
            ++writes;
        }}};
};

// Slots in order: class name, frame, stock, market, style. A sixth slot appears only once columns
// are saved.
QVariantList layoutPanel(const char *className, double x)
{
    return {QString::fromLatin1(className), QVariantList{x, 5, 100, 100},
            QZTradeLayoutStore::stockSlot(QZTradeLayoutStore::defaultStock()), 0, 0};
}

// A card of `n` panels named "P0".."Pn-1" (x = 10 * i) with the selection.
QVariantMap layoutCard(int n, int selectIndex)
{
    QVariantList control;
    // The temporary behind qPrintable lives until the end of this statement, and layoutPanel
    // copies the text into a QString before then.
    for (int i = 0; i < n; ++i)
        control.append(QVariant(layoutPanel(qPrintable(QStringLiteral("P%1").arg(i)), 10 * i)));
    return {{"selectIndex", selectIndex}, {"control", control}};
}

// The class names in stored order make a moved or removed panel visible. A card without an entry
// gives an empty list.
QStringList layoutClasses(const QVariant &value, int card)
{
    QStringList out;
    for (const QVariant &p : value.toList().value(card).toMap().value("control").toList())
        out.append(p.toList().value(0).toString());
    return out;
}

// A missing entry would read as 0, so an expected -1 proves that the value was really stored.
qint64 layoutSelect(const QVariant &value, int card)
{
    return value.toList().value(card).toMap().value("selectIndex").toLongLong();
}

} // namespace

// P2 leaves index 2, the four panels behind it each move down by one, and it lands at index 6,
// which becomes the selection. Indexes taken before the call no longer name the same panels.
TEST(QZTradeLayoutStore, ClickingAPanelMovesItToTheEndAndSelectsIt)
{
    LayoutStoreMemory m;
    m.value = QVariantList{layoutCard(7, -1)};
    ASSERT_TRUE(m.store.saveSubViewFrame(0, 2, QRectF(1.25, 2.5, 300.7, 200), true));
    EXPECT_EQ(m.writes, 1);
    EXPECT_EQ(layoutClasses(m.value, 0),
              (QStringList{"P0", "P1", "P3", "P4", "P5", "P6", "P2"}));
    EXPECT_EQ(layoutSelect(m.value, 0), 6);
    const QVariantList frame =
        m.value.toList()[0].toMap()["control"].toList()[6].toList()[1].toList();
    // The width passes through single precision, so it comes back as double(300.7f), which differs
    // from 300.7. The other three numbers are exact in both precisions.
    EXPECT_EQ(frame, (QVariantList{1.25, 2.5, double(300.7f), 200.0}));

    // A background click clears the selection and keeps the panels.
    ASSERT_TRUE(m.store.saveSubViewFrame(0, 0, QRectF(), false));
    EXPECT_EQ(layoutSelect(m.value, 0), -1);
    EXPECT_EQ(layoutClasses(m.value, 0).size(), 7);
}

TEST(QZTradeLayoutStore, ClosingAPanelRepairsTheSelection)
{
    struct Case
    {
        const char *what;
        int panels, selected, closed;
        int expectedSelect;
        bool reselect;
        int left;
    };
    // Closing the selected last panel of three moves the selection from 2 to the new last, 1.
    // Closing the first while 2 is selected also gives 1, since the selected panel slides down.
    // Closing the middle leaves a selected 0 alone, and -1 stays -1. Closing the only panel leaves
    // index 0 over an empty list, with a false result.
    const Case cases[] = {
        {"the selected last of three", 3, 2, 2, 1, true, 2},
        {"the first of three, the last selected", 3, 2, 0, 1, true, 2},
        {"the middle of three, the first selected", 3, 0, 1, 0, false, 2},
        {"the only panel", 1, 0, 0, 0, false, 0},
        {"none selected", 3, -1, 1, -1, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LayoutStoreMemory m;
        m.value = QVariantList{layoutCard(c.panels, c.selected)};
        EXPECT_EQ(m.store.removeSubViewPerAction(0, c.closed), c.reselect);
        EXPECT_EQ(layoutSelect(m.value, 0), c.expectedSelect);
        EXPECT_EQ(layoutClasses(m.value, 0).size(), c.left);
    }
}

// The selection starts at 0 and must end at 2, the index of the appended panel. Market 2 and style
// 3 differ so that swapped slots would show.
TEST(QZTradeLayoutStore, AddingAPanelStoresTheDefaultStockAndSelectsIt)
{
    LayoutStoreMemory m;
    m.value = QVariantList{layoutCard(2, 0)};
    m.store.saveAddSubViewAction(0, "QZQuoteVC", QRectF(10, 20, 540, 430), 2, 3);
    const QVariantList panel = m.value.toList()[0].toMap()["control"].toList()[2].toList();
    EXPECT_EQ(panel[0].toString(), "QZQuoteVC");
    EXPECT_EQ(panel[2].toMap()["code"].toString(), "00700.HK");
    EXPECT_EQ(panel[3], QVariant(qint64(2)));
    EXPECT_EQ(panel[4], QVariant(qint64(3)));
    EXPECT_EQ(layoutSelect(m.value, 0), 2);
}

TEST(QZTradeLayoutStore, StockAndStyleFollowTheCardsRuleForNegativeStyles)
{
    struct Case
    {
        qint64 style;
        bool writeNegative;
        qint64 expected;
    };
    // A style of -1 is stored as 0 unless the flag permits negatives, when it is stored as it is.
    // Styles of 0 and above are unaffected in the cases tried.
    const Case cases[] = {{2, false, 2}, {-1, false, 0}, {-1, true, -1}, {0, true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        LayoutStoreMemory m;
        m.value = QVariantList{layoutCard(2, -1)};
        // Panel 1 of card 0 is addressed, and its stock is replaced in the same call whatever
        // becomes of the style.
        m.store.saveSubViewSelectIndex(
            0, 1, c.style, QZStockItem::itemWithCode("AAPL", "Apple", "20000"), c.writeNegative);
        const QVariantList panel = m.value.toList()[0].toMap()["control"].toList()[1].toList();
        EXPECT_EQ(panel[4].toLongLong(), c.expected);
        EXPECT_EQ(panel[2].toMap()["code"].toString(), "AAPL");
    }
}

TEST(QZTradeLayoutStore, ColumnsAreAppendedOnceAndAnEmptyGridKeepsTheStoredList)
{
    LayoutStoreMemory m;
    m.value = QVariantList{layoutCard(2, -1)};
    const QVariantList a{QVariantMap{{"colName", "A"}, {"width", 50.0}, {"identif", "a"}}};
    const QVariantList b{QVariantMap{{"colName", "B"}, {"width", 60.0}, {"identif", "b"}}};
    QZTradeLayoutStore::OrderColumns first{a, a, a, a, a};
    m.store.saveOrderColumns(0, 1, first, true);
    // The next write has no today's orders columns: item 1 stays.
    QZTradeLayoutStore::OrderColumns second{{}, b, b, b, b};
    m.store.saveOrderColumns(0, 1, second, true);
    const QVariantList panel = m.value.toList()[0].toMap()["control"].toList()[1].toList();
    // Five original slots plus one for columns: the second save replaces that slot's content and
    // does not append a seventh.
    ASSERT_EQ(panel.size(), 6);
    const QVariantList saved = panel[5].toList();
    // The five lists are stored as a pair, a single list and a pair. Only the first list of the
    // second write was empty, yet neither half of the first pair changed to b.
    EXPECT_EQ(saved[0], QVariant(QVariantList{a, a}));
    EXPECT_EQ(saved[1], QVariant(b));
    EXPECT_EQ(saved[2], QVariant(QVariantList{b, b}));

    m.store.savePositionsColumns(0, 0, a, false);
    m.store.savePositionsColumns(0, 0, b, false);
    const QVariantList positions = m.value.toList()[0].toMap()["control"].toList()[0].toList();
    ASSERT_EQ(positions.size(), 6);
    // For positions the sixth slot is the column list itself, without the grouping used for
    // orders, and the later save wins.
    EXPECT_EQ(positions[5], QVariant(b));
}

TEST(QZTradeLayoutStore, CardEntriesAreAddedAndRemovedByPosition)
{
    LayoutStoreMemory m;
    m.value = QVariantList{layoutCard(1, -1), layoutCard(2, -1), layoutCard(3, -1),
                           layoutCard(4, -1), layoutCard(5, -1)};
    // Each card has a different number of panels, so the count identifies it: after entry 3 goes,
    // the five-panel card answers at index 3.
    m.store.removeCard(3);
    ASSERT_EQ(m.value.toList().size(), 4);
    EXPECT_EQ(layoutClasses(m.value, 3).size(), 5); // the former card 4
    m.store.addNewCurrentView(false);
    EXPECT_EQ(m.value.toList().size(), 4);
    // Only the call with true appends an entry; the one with false left the size at 4.
    m.store.addNewCurrentView(true);
    EXPECT_EQ(m.value.toList().value(4).toMap(),
              (QVariantMap{{"selectIndex", -1}, {"control", QVariantList()}}));
}

TEST(QZTradeLayoutStore, APositionWithoutAnEntryChangesNothing)
{
    LayoutStoreMemory m;
    m.value = QVariantList{layoutCard(2, -1)};
    EXPECT_FALSE(m.store.saveSubViewFrame(3, 0, QRectF(), true));
    EXPECT_FALSE(m.store.saveSubViewFrame(0, 5, QRectF(), true));
    EXPECT_FALSE(m.store.removeSubViewPerAction(0, 7));
    m.store.removeCard(9);
    // Checking the write count shows more than an unchanged value would: a bad card or panel
    // position must not even write the same value back.
    EXPECT_EQ(m.writes, 0);
}

namespace {

using QZTradeLayoutStoreMember = QZTradeMemberFixture;

} // namespace

TEST_F(QZTradeLayoutStoreMember, TheDefaultIsTwoCardsOfSevenPanelsFollowingTheMargin)
{
    struct Case
    {
        const char *hk, *us;
        double hkHeight, usHeight;
    };
    // Each card follows its own market's status: "0" gives a height of 90, while "1" and "3" give
    // 140. The other card is not affected.
    const Case cases[] = {{"0", "0", 90, 90}, {"1", "0", 140, 90}, {"0", "3", 90, 140}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.hk) + "/" + c.us);
        UserModel::currentUser()->setHkMarginStatus(QString::fromLatin1(c.hk));
        UserModel::currentUser()->setUsMarginStatus(QString::fromLatin1(c.us));
        QZTradeLayoutStore store;
        const QVariantList value = store.value();
        ASSERT_EQ(value.size(), 2);
        const double heights[2] = {c.hkHeight, c.usHeight};
        for (int card = 0; card < 2; ++card) {
            const QVariantList control = value[card].toMap()["control"].toList();
            ASSERT_EQ(control.size(), 7);
            EXPECT_EQ(control[0].toList()[2].toMap()["code"].toString(), "00700.HK");
            EXPECT_EQ(control[0].toList()[3].toLongLong(), card == 0 ? 0 : 2);
            const double h = heights[card];
            EXPECT_EQ(control[4].toList()[1].toList()[3].toDouble(), h);
            // The panels at indexes 5 and 6 sit below the one whose height varies. At 90 they
            // start at 93 and 359, at 140 at 143 and 409, so both shift by the same 50.
            EXPECT_EQ(control[5].toList()[1].toList()[1].toDouble(), h + 3);
            EXPECT_EQ(control[6].toList()[1].toList()[1].toDouble(), h + 269);
        }
    }
    // The first write fixes the value: later reads no longer follow the margin.
    QZTradeLayoutStore store;
    // The loop ended with the Hong Kong status at "0", so this write stores a height of 90. Even a
    // write that only clears the selection fixes the whole default layout, and the later status
    // "1" no longer raises it to 140.
    store.saveSubViewFrame(0, 0, QRectF(), false);
    UserModel::currentUser()->setHkMarginStatus("1");
    EXPECT_EQ(store.value()[0].toMap()["control"].toList()[4].toList()[1].toList()[3].toDouble(), 90.0);
}
