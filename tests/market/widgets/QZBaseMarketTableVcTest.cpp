/*
 * Checks how a market table gets its columns, header and cells. A static lookup turns a column
 * identifier and the table's tag into a width and a header alignment; a table built with such
 * identifiers and tag 711 must then show those widths, with a sort prototype for the sortable
 * columns and a header cell per column. The last test drives the code and name cells by
 * themselves, without a table, and sends mouse clicks to the name cell.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "market/widgets/QZBaseMarketTableVc.h"
#include "market/widgets/QZMarketDelayCodeCellView.h"
#include "market/widgets/QZMarketStockNameCellView.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/QZTextAlignment.h"

#include <QTest>

namespace {

using QZBaseMarketTableVcTest = QZSetterFixture;
using Table = QZBaseMarketTableVc;

constexpr unsigned kLeft = unsigned(qz::TextAlignment::Left);
constexpr unsigned kRight = unsigned(qz::TextAlignment::Right);
constexpr unsigned kCentre = unsigned(qz::TextAlignment::Center);

TEST_F(QZBaseMarketTableVcTest, WidthsAndHeaderAlignmentsByIdentifierAndTag)
{
    // The same identifier is looked up under two tags because the tag changes the answer: name is
    // 170 wide and left aligned under 711, but 124 wide and centred under 0. num gives 60 and
    // centred under both.
    struct Case
    {
        const char *identifier;
        qint64 tag;
        double width; // 0: the default width
        unsigned alignment;
    } cases[] = {
        {"num", 711, 60, kCentre},        {"securityCode", 711, 0, kLeft},  {"name", 711, 170, kLeft},
        {"lastPrice", 711, 86, kRight},   {"num", 0, 60, kCentre},          {"securityCode", 0, 67, kCentre},
        {"name", 0, 124, kCentre},        {"lastPrice", 0, 66, kCentre},    {"ssrq", 0, 86, kCentre},
        {"ssrq", 711, 86, kCentre},       {"industrycode", 711, 0, kLeft},  {"conceptname", 0, 124, kCentre},
        {"issuer", 711, 86, kCentre},     {"industryName", 711, 170, kLeft},
    };
    for (const auto &c : cases) {
        const Table::Column column = Table::columnFor(QString::fromLatin1(c.identifier), c.tag, 86);
        // An absent width is read as 0 here, so a 0 in the table means that the lookup names no
        // width, as for securityCode under 711.
        EXPECT_EQ(column.width.value_or(0), c.width) << c.identifier << " tag " << c.tag;
        EXPECT_EQ(column.headerAlignment, c.alignment) << c.identifier << " tag " << c.tag;
    }
}

TEST_F(QZBaseMarketTableVcTest, BuildsTheColumnsHeaderAndCells)
{
    const QStringList ids{"num", "securityCode", "name", "lastPrice"};
    // Five titles for four identifiers: the identifiers decide the number of columns, and the
    // fifth title is dropped.
    Table table(QRectF(0, 0, 500, 300), ids, {"序号", "代码", "名称", "最新价", "多余"}, 86, nullptr, nullptr, 711);
    table.show();
    ASSERT_EQ(table.columns().size(), 4);
    // "num" has no sort prototype; the others sort ascending by themselves.
    EXPECT_FALSE(table.columns()[0].sortDescriptorPrototype);
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(table.columns()[i].sortDescriptorPrototype) << i;
        EXPECT_EQ(table.columns()[i].sortDescriptorPrototype->key, ids[i]);
        EXPECT_TRUE(table.columns()[i].sortDescriptorPrototype->ascending);
    }
    // Only the last header cell is the last.
    ASSERT_EQ(table.headerView()->numberOfColumns(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table.headerView()->headerCellAt(i)->lastCell(), i == 3) << i;
        EXPECT_EQ(table.headerView()->headerCellAt(i)->stringValue(), QStringList({"序号", "代码", "名称", "最新价"})[i]);
    }
    EXPECT_EQ(table.headerView()->height(), 25);
    EXPECT_EQ(table.tableView()->rectOfColumn(2).width(), 170);
    // The lookup names no width for securityCode under tag 711, so this column falls back to the
    // default.
    EXPECT_EQ(table.tableView()->rectOfColumn(1).width(), Table::kDefaultColumnWidth);
    EXPECT_EQ(table.identifierAt(3), "lastPrice");
    EXPECT_TRUE(table.identifierAt(4).isEmpty());
    // The three cells are registered by their names.
    for (const char *cell : {QZMarketFiledView::kIdentifier, QZMarketDelayCodeCellView::kIdentifier,
                             QZMarketStockNameCellView::kIdentifier}) {
        QWidget *made = table.tableView()->makeViewWithIdentifier(QString::fromLatin1(cell));
        ASSERT_NE(made, nullptr) << cell;
        EXPECT_EQ(made->objectName(), cell);
        delete made;
    }
    // Without a header the table keeps none.
    table.setIsHeadView(true);
    // True takes the header away, and both accessors then answer null, so callers must test the
    // pointer before use.
    EXPECT_EQ(table.tableView()->headerView(), nullptr);
    EXPECT_EQ(table.headerView(), nullptr);
}

TEST_F(QZBaseMarketTableVcTest, CodeAndNameCellsShowTheirMarks)
{
    QZMarketDelayCodeCellView code;
    code.resize(86, 24);
    code.show();
    // The market suffix is cut from the shown code in either case, .HK or .hk. A second argument
    // of 0 brings up the right-hand view, and 1 hides it again.
    code.setCode("00700.HK", "0");
    EXPECT_EQ(code.marketText()->text(), "00700");
    EXPECT_TRUE(code.rightBgView()->isVisible());
    for (const char *realTime : {"1", ""}) {
        code.setCode("00005.hk", realTime);
        EXPECT_EQ(code.marketText()->text(), "00005");
        EXPECT_FALSE(code.rightBgView()->isVisible()) << realTime;
    }

    QZMarketStockNameCellView name;
    name.resize(170, 24);
    // isVisible() is true only for a widget whose parents are shown too, so the cell is shown
    // before its image view is asked.
    name.show();
    int clicks = 0;
    name.setName("腾讯控股", "0");
    EXPECT_FALSE(name.imgView()->isVisible());
    name.setName("腾讯控股", "2");
    ASSERT_TRUE(name.imgView()->isVisible());
    // The click is sent to the cell, not to the image view, so the cell itself has to tell from
    // the position whether the image was hit.
    QTest::mouseClick(&name, Qt::LeftButton, {}, name.imgView()->geometry().center());
    EXPECT_EQ(clicks, 0); // no block yet: nothing
    name.clickImgBlock = [&clicks] { ++clicks; };
    QTest::mouseClick(&name, Qt::LeftButton, {}, name.imgView()->geometry().center());
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&name, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(clicks, 1);
}

} // namespace
