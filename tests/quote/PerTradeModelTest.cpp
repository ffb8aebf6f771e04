// The ticks panel's list and grid without a display: the grid a view
// holds, how answers replace the list and pushes extend it, push order by
// time of day, and what each cell reads.

#include "quote/ticks/PerTradeCell.h"
#include "quote/ticks/PerTradeModel.h"

#include "common/QZThemeKeys.h"

#include <QTime>

#include <gtest/gtest.h>

namespace {

using qz::PerTradeModel;
using qz::TickRecord;

// The defaults give a small trade of type "A", 10.000 x 100 = 1,000, so a test names just the
// fields it is about. The time goes in as the text it is given, which lets tests pass dated, empty
// or malformed times.
TickRecord tick(const QString &time, const QString &price = QStringLiteral("10.000"),
                const QString &quantity = QStringLiteral("100"), const QString &type = QStringLiteral("A"))
{
    TickRecord t;
    t.time = time;
    t.price = price;
    t.quantity = quantity;
    t.type = type;
    return t;
}

// n ticks a second apart from 10:00:00.
QList<TickRecord> ticks(int n)
{
    // Entry i has the time 10:00:00 plus i seconds and the price 10 + i, so the records differ and
    // their order can be checked: ticks(50).at(26) is 10:00:26 at 36. The times rise as long as n
    // is at most 50400; after that addSecs wraps past midnight.
    QList<TickRecord> list;
    for (int i = 0; i < n; ++i)
        list << tick(QTime(10, 0).addSecs(i).toString(QStringLiteral("HH:mm:ss")), QString::number(10 + i));
    return list;
}

// Gives a model whose grid is already worked out. The size is set first because the grid comes
// from it. The model is returned by value, so PerTradeModel has to stay copyable or movable.
PerTradeModel sized(qint64 market, const QSizeF &size, bool oneColumn = false)
{
    PerTradeModel model(market, oneColumn, false);
    model.setCurrentSize(size);
    model.recalculateRowAndColum();
    return model;
}

TEST(PerTradeModelTest, TheGridIsWhatTheViewHolds)
{
    struct Case
    {
        qint64 market;
        QSizeF size;
        bool oneColumn;
        qint64 rows;
        qint64 columns;
    };
    // The row counts here fit (height - 24) / 20 rounded down and not below 0: 200 gives 8, 44
    // gives 1, 23 gives 0. The column counts fit width / 180 rounded up, so 540 gives 3 and 541
    // opens a fourth. In market 0, 724 - 180 = 544 gives 4, 540 - 180 = 360 gives 2, and 150 still
    // gets one column. With oneColumn nothing is taken off, and 540 gives 3.
    const Case cases[] = {
        {1, {540, 200}, false, 8, 3},
        {2, {540, 200}, false, 8, 3},
        // Hong Kong leaves 180 points to the deal statistics.
        {0, {724, 200}, false, 8, 4},
        {0, {540, 200}, false, 8, 2},
        {0, {150, 200}, false, 8, 1},
        {0, {540, 200}, true, 8, 3},
        {1, {541, 200}, false, 8, 4},
        {1, {540, 23}, false, 0, 3},
        {1, {540, 44}, false, 1, 3},
        {1, {0, 200}, false, 8, 0},
    };
    for (const Case &c : cases) {
        const PerTradeModel::Grid grid = PerTradeModel::gridFor(c.size, c.market, c.oneColumn);
        EXPECT_EQ(grid.rowNum, c.rows) << c.market << " " << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(grid.columnNum, c.columns) << c.market << " " << c.size.width() << "x" << c.size.height();
    }
}

TEST(PerTradeModelTest, AnAnswerKeepsTheNewestThatFillTheGridOrAllInTheColumnsTheyNeed)
{
    // 8 rows by 3 columns hold 24 ticks. Of 50 the newest 24 stay, so the first one held is number
    // 50 - 24 = 26.
    PerTradeModel model = sized(1, {540, 200});
    model.replaceList(ticks(50));
    ASSERT_EQ(model.dataArray().size(), 24);
    EXPECT_EQ(model.dataArray().first(), ticks(50).at(26));
    EXPECT_EQ(model.dataArray().last(), ticks(50).last());
    EXPECT_EQ(model.columnNum(), 3);

    // Ten ticks at 8 to a column need two columns, so columnNum falls below the three the grid has
    // room for.
    model.replaceList(ticks(10));
    EXPECT_EQ(model.dataArray(), ticks(10));
    EXPECT_EQ(model.columnNum(), 2);
    // Read down each column: the first holds the oldest.
    EXPECT_EQ(model.tickIndex(0, 0), 0);
    // The arguments are column, then row: 1 x 8 + 1 = 9, the last of the ten. Column 1, row 2
    // would be index 10, which no tick has, and gives -1.
    EXPECT_EQ(model.tickIndex(1, 1), 9);
    EXPECT_EQ(model.tickIndex(1, 2), -1);

    // With nothing to show, the count goes back to the grid's full three columns and not to 0.
    model.replaceList({});
    EXPECT_TRUE(model.dataArray().isEmpty());
    EXPECT_EQ(model.columnNum(), 3);
}

TEST(PerTradeModelTest, AGridWithoutRowsKeepsNothing)
{
    PerTradeModel model = sized(1, {540, 20});
    model.replaceList(ticks(5));
    EXPECT_TRUE(model.dataArray().isEmpty());
    // A push into a grid of no rows still reports Appended, although nothing is held afterwards.
    // The result tells that the tick was not too old, not that it can be found in dataArray().
    EXPECT_EQ(model.appendTick(tick(QStringLiteral("11:00:00"))), PerTradeModel::Append::Appended);
    EXPECT_TRUE(model.dataArray().isEmpty());
}

TEST(PerTradeModelTest, APushEarlierThanTheNewestTickIsDroppedAndAnEqualTimeAppended)
{
    struct Case
    {
        const char *newest;
        const char *pushed;
        bool appended;
    };
    const Case cases[] = {
        {"10:00:05", "10:00:04", false},
        {"10:00:05", "10:00:05", true},
        {"10:00:05", "10:00:06", true},
        // Just before and after midnight: times of day, whatever the date.
        {"23:59:59", "00:00:00", false},
        {"00:00:01", "00:00:01", true},
        // US ticks carry the date; pushes carry the time of day.
        {"20261231155932233", "15:59:31", false},
        {"20261231155932233", "15:59:32", true},
        // What reads as no time is taken as equal.
        {"10:00:05", "", true},
        {"", "09:00:00", true},
        {"10:00:05", "9:0", true},
    };
    for (const Case &c : cases) {
        // The market is 0 in every case, the ones with dated US times included, so how a time is
        // read here depends on its text and not on the market. Whole seconds are compared:
        // 20261231155932233 counts as 15:59:32, and its 233 ms do not make a push of 15:59:32
        // earlier.
        PerTradeModel model = sized(0, {540, 200});
        model.replaceList({tick(QLatin1String(c.newest))});
        const PerTradeModel::Append result = model.appendTick(tick(QLatin1String(c.pushed)));
        // Any result but Dropped counts as taken, and the size confirms it: 1 + 1 = 2, or the
        // single tick that was there. Two ticks fit easily into the 16 places, so none is pushed
        // out.
        EXPECT_EQ(result != PerTradeModel::Append::Dropped, c.appended) << c.newest << " then " << c.pushed;
        EXPECT_EQ(model.dataArray().size(), c.appended ? 2 : 1) << c.newest << " then " << c.pushed;
    }
}

TEST(PerTradeModelTest, APushPastAFullGridDropsTheOldestAndAGrownViewGainsColumnsFirst)
{
    PerTradeModel model = sized(1, {540, 200});
    // Exactly full at 8 x 3, so the push has to evict one: ticks(24).at(1) becomes the first and
    // the size stays 24.
    model.replaceList(ticks(24));
    const TickRecord newer = tick(QStringLiteral("11:00:00"), QStringLiteral("99"));
    EXPECT_EQ(model.appendTick(newer), PerTradeModel::Append::Appended);
    ASSERT_EQ(model.dataArray().size(), 24);
    EXPECT_EQ(model.dataArray().first(), ticks(24).at(1));
    EXPECT_EQ(model.dataArray().last(), newer);

    // Sixteen ticks fill two columns; the grid has room for a third.
    model.replaceList(ticks(16));
    EXPECT_EQ(model.columnNum(), 2);
    // The 17th tick does not fit into 2 x 8 places. ColumnsChanged, unlike Appended, tells the
    // caller that the layout changed along with the contents.
    EXPECT_EQ(model.appendTick(newer), PerTradeModel::Append::ColumnsChanged);
    EXPECT_EQ(model.columnNum(), 3);
    EXPECT_EQ(model.dataArray().size(), 17);
    // These ticks share one time, which works because equal times are appended. 17 + 7 = 24 fills
    // the third column without another column change, and the oldest tick is still there.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(model.appendTick(newer), PerTradeModel::Append::Appended);
    EXPECT_EQ(model.dataArray().size(), 24);
    EXPECT_EQ(model.dataArray().first(), ticks(16).first());
    // The view grew since: nothing goes until the new grid is full.
    model.setCurrentSize({720, 200});
    // Just the size was set, without recalculateRowAndColum, so appendTick has to take the new
    // size into account itself. 720 points give four columns or 32 places, so the 25th tick opens
    // the fourth column and evicts nothing.
    model.appendTick(newer);
    EXPECT_EQ(model.columnNum(), 4);
    EXPECT_EQ(model.dataArray().size(), 25);
}

TEST(PerTradeModelTest, TimesLargeTradesAndSidesAsTheCellShowsThem)
{
    EXPECT_EQ(qz::usTickTimeText(QStringLiteral("20261217155932233")), QStringLiteral("15:59:32"));
    EXPECT_EQ(qz::usTickTimeText(QStringLiteral("20261217155932")), QStringLiteral("15:59:32"));
    // Thirteen digits are one short of yyyyMMddHHmmss. Text that short gives an empty string, not
    // part of a time.
    EXPECT_EQ(qz::usTickTimeText(QStringLiteral("2026121715593")), QString());

    struct Large
    {
        const char *quantity;
        const char *price;
        bool large;
    };
    // Quantity times price decides, with K as thousand and M as million. 1K x 2000 and 2M x 1
    // reach 2,000,000 and are large, while 999 x 2000 = 1,998,000 and 1.5M x 1.2 = 1,800,000 are
    // not. An empty quantity is not large even at 9999.
    for (const Large &c : {Large{"1K", "2000", true}, Large{"999", "2000", false}, Large{"2000", "1000", true},
                           Large{"1.5M", "1.2", false}, Large{"2M", "1", true}, Large{"", "9999", false}}) {
        TickRecord t = tick(QStringLiteral("10:00:00"), QLatin1String(c.price), QLatin1String(c.quantity));
        EXPECT_EQ(t.isLargeTrade(), c.large) << c.quantity << " at " << c.price;
    }
}

TEST(PerTradeModelTest, TheStandardCellColoursPriceAgainstThePreviousCloseAndMarksLargeTrades)
{
    struct Case
    {
        const char *type;
        const char *price;
        const char *quantity;
        const char *image;
        const char *priceColor;
        const char *numColor;
    };
    // The number's colour needs both a side and a large trade: 1K x 2000 on A and 3K x 1000 on V
    // are marked, 999 x 2000 falls short, and O keeps the plain colour even at 9K x 1500. The
    // price colour ignores the type and follows the price against the 1500 set below.
    const Case cases[] = {
        {"A", "2000", "1K", "QZStock_zhang", qz::kTheme_main_rise, qz::kTheme_t_outNo},
        {"A", "2000", "999", "QZStock_zhang", qz::kTheme_main_rise, qz::kTheme_t_main},
        {"V", "1000", "3K", "QZStock_die", qz::kTheme_main_fall, qz::kTheme_t_inNo},
        {"O", "1500", "9K", "QZStock_ping", qz::kTheme_main_stop, qz::kTheme_t_main},
        // No side: no image and the plain colours.
        {"", "1500", "9K", "", qz::kTheme_main_stop, qz::kTheme_t_main},
        {"X", "1400", "9K", "", qz::kTheme_main_fall, qz::kTheme_t_main},
    };
    PerTradeModel model = sized(1, {540, 200});
    model.setPreClosePrice(QStringLiteral("1500"));
    for (const Case &c : cases) {
        model.replaceList({tick(QStringLiteral("10:00:00"), QLatin1String(c.price), QLatin1String(c.quantity),
                                QLatin1String(c.type))});
        PerTradeCell cell;
        // A reused cell keeps nothing of the tick it showed before.
        cell.typeImageView = QStringLiteral("QZStock_zhang");
        cell.numColor = QLatin1String(qz::kTheme_t_outNo);
        model.configCell(cell, 0, 0, false);
        EXPECT_EQ(cell.typeImageView, QLatin1String(c.image)) << c.type;
        EXPECT_EQ(cell.priceColor, QLatin1String(c.priceColor)) << c.type;
        EXPECT_EQ(cell.numColor, QLatin1String(c.numColor)) << c.type;
        EXPECT_EQ(cell.timeColor, QLatin1String(qz::kTheme_t_main));
        EXPECT_EQ(cell.timeTxt, QStringLiteral("10:00:00"));
        EXPECT_EQ(cell.priLeading, 70);
        EXPECT_EQ(cell.imageWidth, 10);
        EXPECT_TRUE(cell.direTxt.isEmpty());
    }
    // One tick is held, so column 0, row 1 lies past the end. Such a cell comes out blank, and it
    // gets no flash colour although the flash is asked for.
    PerTradeCell past;
    model.configCell(past, 0, 1, true);
    EXPECT_TRUE(past.priceTxt.isEmpty());
    EXPECT_TRUE(past.typeImageView.isEmpty());
    EXPECT_TRUE(past.flashColor.isEmpty());
}

TEST(PerTradeModelTest, TheHongKongEditionShowsTheSideAsALetterOnColouredTexts)
{
    struct Case
    {
        const char *type;
        const char *letter;
        const char *color;
    };
    // The last argument picks the Hong Kong edition. Only the size is set afterwards; replaceList
    // has to work out the grid from it, or no tick would be kept for the cell.
    PerTradeModel model(0, true, true);
    model.setCurrentSize({180, 200});
    // The price of 9 is well above this close, yet the loop expects the side's colour on all four
    // texts. A price still coloured against the close would therefore fail on V.
    model.setPreClosePrice(QStringLiteral("1"));
    for (const Case &c : {Case{"A", "A", qz::kTheme_Deal_buyBg}, Case{"V", "B", qz::kTheme_Deal_sellBg},
                          Case{"O", "", qz::kTheme_main_stop}, Case{"", "", qz::kTheme_t_main}}) {
        model.replaceList({tick(QStringLiteral("10:00:00"), QStringLiteral("9"), QStringLiteral("1"),
                                QLatin1String(c.type))});
        PerTradeCell cell;
        model.configCell(cell, 0, 0, false);
        EXPECT_EQ(cell.direTxt, QLatin1String(c.letter)) << c.type;
        for (const QString &color : {cell.timeColor, cell.typeColor, cell.priceColor, cell.numColor})
            EXPECT_EQ(color, QLatin1String(c.color)) << c.type;
        EXPECT_TRUE(cell.typeImageView.isEmpty());
        EXPECT_EQ(cell.priLeading, 85);
        EXPECT_EQ(cell.imageWidth, 0);
    }
}

TEST(PerTradeModelTest, OnlyTheNewestTickFlashesInItsSidesColour)
{
    PerTradeModel model = sized(1, {540, 200});
    // std::pair deduces const char * for the literals, so "A", "V" and "O" give entries of one
    // type, as the braced list needs.
    for (const auto &[type, color] : {std::pair{"A", qz::kTheme_rise_highlight},
                                      std::pair{"V", qz::kTheme_fall_highlight}, std::pair{"O", qz::kTheme_kmain_bg}}) {
        QList<TickRecord> list = ticks(3);
        list.last().type = QLatin1String(type);
        model.replaceList(list);
        PerTradeCell cell;
        // Column 0, row 2 is index 2, the last of three. Two conditions have to hold: the same
        // place asked without the flash, and row 1 asked with it, get no colour. The cell is
        // reused, so the colour set here also has to be cleared.
        model.configCell(cell, 0, 2, true);
        EXPECT_EQ(cell.flashColor, QLatin1String(color)) << type;
        model.configCell(cell, 0, 2, false);
        EXPECT_TRUE(cell.flashColor.isEmpty());
        model.configCell(cell, 0, 1, true);
        EXPECT_TRUE(cell.flashColor.isEmpty());
    }
}

TEST(PerTradeModelTest, USTicksShowTheirTimeOfDayAndOtherMarketsNone)
{
    // The same dated text is shown in market 2 and left blank in market 3, so for display the
    // market decides, unlike in the comparison of push times.
    for (const auto &[market, shown] : {std::pair{2, "15:59:32"}, std::pair{3, ""}}) {
        PerTradeModel model = sized(market, {540, 200});
        model.replaceList({tick(QStringLiteral("20261217155932233"))});
        PerTradeCell cell;
        model.configCell(cell, 0, 0, false);
        EXPECT_EQ(cell.timeTxt, QLatin1String(shown)) << market;
    }
}

TEST(PerTradeModelTest, TheOneColumnLayoutScrollsToItsNewestColumn)
{
    PerTradeModel model = sized(1, {200, 200}, true);
    // 200 / 180 rounded up gives two columns, but in this layout each is then as wide as the whole
    // view.
    EXPECT_EQ(model.columnNum(), 2);
    model.replaceList(ticks(16));
    EXPECT_EQ(model.columnWidth(), 200);
    // Two columns of 200 points are 400 wide; less the 200 in view, 200 are left to scroll.
    EXPECT_EQ(model.scrollToRightOffset(200), 200);
    PerTradeCell cell;
    // Column 1, row 7 is index 1 x 8 + 7 = 15, the last of sixteen.
    model.configCell(cell, 1, 7, false);
    EXPECT_EQ(cell.priceTxt, ticks(16).last().price);
}

} // namespace
