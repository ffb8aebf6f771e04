// The quote field editor's list operations over the stored preference.

#include "quote/detail/QZStckInfoConfigLists.h"

#include <gtest/gtest.h>

namespace stck_info_config_lists_test {

using qz::QZStckInfoConfigLists;

class ConfigListsTest : public ::testing::Test
{
protected:
    // Stands in for the saved preference: the first function reads the whole map, the second
    // replaces it and counts the write. Both hold this fixture's address, so the lists under test
    // must not outlive it.
    qz::QZStockInfoFields::Store store()
    {
        return {[this] { return QVariant(stored); }, [this](const QVariant &v) {
                    stored = v.toMap();
                    ++writes;
                }};
    }
    // Builds the list in the form the preference holds, so that stored values can be compared
    // directly.
    static QVariantList list(std::initializer_list<int> ids)
    {
        QVariantList out;
        for (int id : ids)
            out << id;
        return out;
    }
    QVariantMap stored;
    // Lets a test notice a write that should not have happened even when the stored value looks
    // right.
    int writes = 0;
};

TEST_F(ConfigListsTest, AFieldClickedTwiceRestoresTheEntryAndLeavesOthersAlone)
{
    // The second entry is never edited; it shows whether saving one list drops or alters another,
    // since the map is written as a whole.
    stored = {{"10000", list({1, 5, 9})}, {"20000", list({2, 3})}};
    QZStckInfoConfigLists lists(store());
    lists.load();
    lists.setDataType("10000");
    lists.setLeftTableArray({0, 1, 2, 5, 9, 12});
    EXPECT_EQ(lists.rightTableArray(), (QList<int>{1, 5, 9}));
    // The argument is a row of the offered list, not a field id: row 5 holds id 12.
    lists.toggleRow(5); // id 12: appended
    EXPECT_EQ(stored.value("10000"), list({1, 5, 9, 12}));
    EXPECT_TRUE(lists.isChosen(12));
    lists.toggleRow(5);
    EXPECT_EQ(stored.value("10000"), list({1, 5, 9}));
    EXPECT_EQ(stored.value("20000"), list({2, 3}));
    // A field chosen before comes back at the end.
    lists.toggleRow(1); // id 1
    lists.toggleRow(1);
    EXPECT_EQ(stored.value("10000"), list({5, 9, 1}));
    lists.toggleRow(-1);
    lists.toggleRow(6);
    // Four valid clicks, four writes. The rows -1 and 6 lie just outside the six offered and write
    // nothing, and neither does setting up the lists.
    EXPECT_EQ(writes, 4);
}

TEST_F(ConfigListsTest, SevenFieldsMakeThreeRows)
{
    stored = {{"20000", list({1, 2, 3, 4, 5, 6, 7})}};
    QZStckInfoConfigLists lists(store());
    lists.load();
    lists.setDataType("20000");
    lists.setLeftTableArray({1, 2, 3, 4, 5, 6, 7});
    // Chosen fields stand three to a row, so 7 fill two rows and start a third. Row 2, column 0 is
    // index 6, which holds id 7; column 1 is past the end and gives -1.
    EXPECT_EQ(lists.rightRowCount(), 3);
    EXPECT_EQ(lists.rightIdAt(2, 0), 7);
    EXPECT_EQ(lists.rightIdAt(2, 1), -1);
}

TEST_F(ConfigListsTest, RemovingTheSecondOfThreeKeepsTheOthersInOrder)
{
    stored = {{"30000", list({1, 5, 9})}};
    QZStckInfoConfigLists lists(store());
    lists.load();
    lists.setDataType("30000");
    lists.setLeftTableArray({1, 5, 9});
    // Here the argument is a position in the chosen list: 1 means the second entry, id 5, and not
    // the field with id 1.
    lists.removeAt(1);
    EXPECT_EQ(stored.value("30000"), list({1, 9}));
    EXPECT_EQ(lists.rightTableArray(), (QList<int>{1, 9}));
    // An empty cell's button: past the list, nothing.
    lists.removeAt(5);
    EXPECT_EQ(stored.value("30000"), list({1, 9}));
}

TEST_F(ConfigListsTest, TheIndexTabKeepsOnlyWhatItOffers)
{
    stored = {{"10001", list({3, 12, 7})}};
    QZStckInfoConfigLists lists(store());
    lists.load();
    lists.setDataType("10001");
    lists.setLeftTableArray({3, 7});
    // Id 12 is stored but not offered, so setting the offered list drops it, keeps the order of
    // the rest, and saves the shortened list without a click.
    EXPECT_EQ(lists.rightTableArray(), (QList<int>{3, 7}));
    EXPECT_EQ(stored.value("10001"), list({3, 7}));
}

TEST_F(ConfigListsTest, EntriesByCode)
{
    stored = {{"10000", list({4, 8})}};
    QZStckInfoConfigLists lists(store());
    lists.load();
    // This code has no entry in the stored map; the chosen fields come from the 10000 entry.
    lists.setDataType("10005");
    lists.setLeftTableArray({4, 8});
    EXPECT_EQ(lists.rightTableArray(), (QList<int>{4, 8}));
    EXPECT_EQ(QZStckInfoConfigLists::entryKey("20001"), "20001");
    EXPECT_EQ(QZStckInfoConfigLists::entryKey("10002"), "");
    // A key the editor does not know keeps the list it had.
    lists.setDataType("");
    // Were this key treated like a known one, the empty offered list would filter out both chosen
    // fields.
    lists.setLeftTableArray({});
    EXPECT_EQ(lists.rightTableArray(), (QList<int>{4, 8}));
}

TEST_F(ConfigListsTest, TheOpeningTabOfASecurity)
{
    struct Case
    {
        const char *dataType;
        bool index;
        int segment;
    };
    // Index securities of all three kinds of code share segment 3. Codes without a tab of their
    // own, such as 10002 and 20002, fall back to segment 0.
    const Case cases[] = {{"10000", false, 0}, {"20000", false, 1}, {"30000", false, 2}, {"10001", true, 3},
                          {"20001", true, 3},  {"10006", true, 3},  {"10003", false, 4}, {"10004", false, 5},
                          {"10009", false, 6}, {"10002", false, 0}, {"10005", false, 0}, {"20002", false, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(QZStckInfoConfigLists::isAnyOneBtn(c.dataType, c.index), c.segment) << c.dataType;
    // Segments run from 0 to 6, so -1 and 7 are the nearest values outside and give an empty key.
    EXPECT_EQ(QZStckInfoConfigLists::keyForSegment(6), "10009");
    EXPECT_EQ(QZStckInfoConfigLists::keyForSegment(-1), "");
    EXPECT_EQ(QZStckInfoConfigLists::keyForSegment(7), "");
}

} // namespace stck_info_config_lists_test
