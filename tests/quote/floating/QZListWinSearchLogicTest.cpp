// The list window's search box: Return, the arrow keys, clicks and the
// add/remove buttons.

#include "quote/floating/QZListWinSearchLogic.h"

#include <gtest/gtest.h>

namespace {

// Drives the search logic without widgets. The fixture hands it services whose lambdas only record
// what they are asked to do, and the tests feed in results, keys and clicks and compare the
// records. The records pile up within a test, so a check has to clear them, take a difference or
// count in the earlier calls.
QList<QZSearchStockData> listWinSearchRows()
{
    QList<QZSearchStockData> rows;
    const char *const codes[][3] = {{"00700.HK", "腾讯控股", ""}, {"00701.HK", "北海港", ""}, {"AAPL", "", "Apple"}};
    for (const auto &c : codes) {
        QZSearchStockData row;
        row.setCode(QString::fromUtf8(c[0]));
        row.setCnName(QString::fromUtf8(c[1]));
        row.setEnName(QString::fromUtf8(c[2]));
        row.setDataType(QStringLiteral("10000"));
        rows << row;
    }
    return rows;
}

class ListWinSearchTest : public ::testing::Test
{
protected:
    ListWinSearchTest() : search(services()) {}

    QZListWinSearchLogic::Services services()
    {
        QZListWinSearchLogic::Services s;
        s.popUp = [this](const QList<QZSearchStockData> &rows) { popUps << int(rows.size()); };
        s.popDown = [this] { ++popDowns; };
        s.highlight = [this](int row) { highlighted << row; };
        // Code and name are joined so that a test sees which name the stock was opened under.
        s.open = [this](const QZStockItem &stock) { opened << stock.securityCode() + QLatin1Char('|') + stock.name(); };
        s.addStock = [this](const QZStockItem &stock) { added << stock.securityCode(); };
        s.removeStock = [this](const QZStockItem &stock) { removed << stock.securityCode(); };
        return s;
    }

    QList<int> popUps;
    int popDowns = 0;
    QList<int> highlighted;
    QStringList opened, added, removed;
    // Declared last: services() captures this, and the records its lambdas write to are thus built
    // before the logic and destroyed after it.
    QZListWinSearchLogic search;
};

TEST_F(ListWinSearchTest, ReturnOpensTheRowReachedWithTheArrows)
{
    struct Case
    {
        const char *keys; // d down, u up
        const char *opened;
    };
    // Selection starts at row 0 of three. "dd" goes 0, 1, 2 and opens AAPL; a third "d" stays on
    // 2, and "u" from 0 stays on 0, so the arrows stop at the ends and do not wrap.
    const Case cases[] = {{"", "00700.HK|腾讯控股"},
                          {"dd", "AAPL|"},
                          {"du", "00700.HK|腾讯控股"},
                          {"ddd", "AAPL|"},
                          {"u", "00700.HK|腾讯控股"}};
    for (const Case &c : cases) {
        opened.clear();
        search.searchViewPopUpWindow(listWinSearchRows());
        // New results put the selection back on row 0, even when the case before left it on row 2.
        EXPECT_EQ(search.selectRow(), 0);
        for (const char *k = c.keys; *k; ++k)
            *k == 'd' ? search.searchViewMoveDownItem() : search.searchViewMoveUpItem();
        // popDowns runs on across the cases, so only the step of one is checked.
        const int downs = popDowns;
        search.searchViewEnterItem();
        EXPECT_EQ(opened, QStringList{QString::fromUtf8(c.opened)}) << c.keys;
        EXPECT_EQ(popDowns, downs + 1);
    }
}

TEST_F(ListWinSearchTest, NoResultsAndClicks)
{
    // An empty result closes the list instead of showing an empty one; Return and the down arrow
    // then have no row to act on.
    search.searchViewPopUpWindow({});
    EXPECT_TRUE(popUps.isEmpty());
    EXPECT_EQ(popDowns, 1);
    search.searchViewEnterItem();
    search.searchViewMoveDownItem();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(highlighted.isEmpty());

    search.searchViewPopUpWindow(listWinSearchRows());
    EXPECT_EQ(popUps, QList<int>{3});
    // A clicked US row without a Chinese name opens under its English one.
    search.searchVcDidSelectedItem(listWinSearchRows().at(2));
    // A single entry, since the earlier Return opened nothing. The click path gives "APPLE" from
    // "Apple", while Return on the same row opens it with an empty name.
    EXPECT_EQ(opened, QStringList{"AAPL|APPLE"});

    const QZStockItem stock = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    search.searchVcAddSelectedItem(stock);
    search.searchVcRemoveSelectedItem(stock);
    EXPECT_EQ(added, QStringList{"00700.HK"});
    EXPECT_EQ(removed, QStringList{"00700.HK"});
}

} // namespace
