/*
 * Paints one market list grid in two skins and saves each picture as a PNG. The test body calls
 * shoot once per skin; shoot applies the skin, builds a data source and a grid with its colours,
 * scrolls, selects and hovers, then grabs the grid. The source derives its numbers from the row
 * alone, so the same data comes back on each run. The skin has to be applied first, because
 * colours are read while the source and the grid are being set up. What is checked is that the
 * window is exposed and the file is saved.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDealActionCell.h"
#include "uikit/grid/QZTableGridDealImgCell.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridImageCell.h"

#include <QTest>

namespace {

QColor gridShotColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A market list with order columns: rows of quotes, some with an alert
// bell, some delayed, a few cells blinking after a push.
class GridShotSource : public QZTableGridDataSource
{
public:
    static constexpr int kRows = 14;

    // The colours are fetched once here, so a source keeps those of the skin that was active when
    // it was built; a skin change needs a new source.
    GridShotSource()
    {
        const QColor text = gridShotColor(qz::kTheme_t_main);
        for (auto *cell : {&m_rise, &m_fall}) {
            *cell = std::make_shared<QZTableGridCell>();
            (*cell)->setAlignment(1);
        }
        m_rise->setTextColor(gridShotColor(qz::kTheme_main_rise));
        m_fall->setTextColor(gridShotColor(qz::kTheme_main_fall));
        // White text for cells that lie on the rise or fall colour from blinkBgColorForColumn;
        // text in that same colour would vanish there.
        m_blinkText = std::make_shared<QZTableGridCell>();
        m_blinkText->setAlignment(1);
        m_blinkText->setTextColor(QColor(Qt::white));
        m_name = std::make_shared<QZTableGridActionCell>();
        m_name->setTextColor(text);
        m_code = std::make_shared<QZTableGridImageCell>();
        m_code->setTextColor(text);
        m_order = std::make_shared<QZTableGridDealActionCell>();
        m_position = std::make_shared<QZTableGridDealImgCell>();
        m_position->setTextColor(text);
        m_position->setListType(1);
    }

    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *) override { return kRows; }
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *) override { return 3; }

    std::optional<QVariant> objectValueForColumn(QZTableGrid *, qint64 column, qint64 row) override
    {
        static const char *const names[] = {"腾讯控股", "阿里巴巴-SW", "美团-W", "小米集团-W", "汇丰控股",
                                            "友邦保险", "港交所", "中国移动", "建设银行", "比亚迪股份",
                                            "京东集团-SW", "网易-S", "百度集团-SW", "快手-W"};
        // Cycles through the steps -5 to 5 without a random source: row 0 gives -5 and -4.15, row
        // 2 gives 74 % 11 - 5 = 3 and 2.49. dataCellForColumn and blinkBgColorForColumn repeat the
        // step formula to pick a colour, so all three must change together or the sign and the
        // colour part ways.
        const double change = ((row * 37) % 11 - 5) * 0.83;
        const double price = 50 + row * 13.7;
        switch (column) {
        // Padded with zeros to five digits: row 0 gives 00700, row 13 gives 02143.
        case 0: return QStringLiteral("%1").arg(700 + row * 111, 5, 10, QLatin1Char('0'));
        case 1: return QString::fromUtf8(names[row % kRows]);
        case 2: return QString::number(price, 'f', 2);
        case 3: return QString(QString::number(change, 'f', 2) + QLatin1Char('%'));
        case 4: return QString::number(price * change / 100, 'f', 3);
        case 5: return QStringLiteral("%1万").arg(1200 + row * 377);
        case 6: return QStringLiteral("%1亿").arg(3.2 + row * 0.7, 0, 'f', 2);
        case 7: return QString::number(price * 1.02, 'f', 2);
        case 8: return QString::number(price * 0.98, 'f', 2);
        case 9: return QString::number(price * 0.995, 'f', 2);
        case 10: return QString::number(200 + row * 100);
        case 11: return QString();
        default: return QString();
        }
    }

    // Hands out the same few cell objects for all rows, so each flag of a shared cell is set again
    // on every call; a value left from the row before would otherwise show. The caller has to use
    // a cell before asking for the next one from the same column.
    std::shared_ptr<QZTableGridCell> dataCellForColumn(QZTableGrid *, qint64 column, qint64 row) override
    {
        switch (column) {
        case 0:
            m_code->setIsRealTime(row % 4 == 1 ? QStringLiteral("0") : QStringLiteral("1"));
            return m_code;
        case 1:
            m_name->setWarningSign(row % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
            return m_name;
        case 2:
        case 3:
        case 4:
            if (isBlinking(column, row))
                return m_blinkText;
            // A change of zero counts as a rise: row 4 gives 148 % 11 - 5 = 0.
            return ((row * 37) % 11 - 5) >= 0 ? m_rise : m_fall;
        case 5:
            // Null leaves the cell to the column's own data cell, which shoot gives its alignment
            // and text colour.
            return isBlinking(column, row) ? m_blinkText : nullptr;
        case 10:
            m_position->setIsRealTime(row % 4 == 1 ? QStringLiteral("0") : QStringLiteral("1"));
            m_position->setStatus(row % 5 == 2 ? QStringLiteral("1") : QStringLiteral("0"));
            return m_position;
        case 11:
            m_order->setDealType(0);
            m_order->setStatus(row == 4 ? 6 : 0);
            m_order->setCanBeCanceled(row % 2 == 0 ? 1 : 0);
            return m_order;
        default:
            return nullptr;
        }
    }

    QColor blinkBgColorForColumn(QZTableGrid *, qint64 column, qint64 row) override
    {
        if (!isBlinking(column, row))
            return QColor();
        return ((row * 37) % 11 - 5) >= 0 ? gridShotColor(qz::kTheme_main_rise) : gridShotColor(qz::kTheme_main_fall);
    }

private:
    static bool isBlinking(qint64 column, qint64 row)
    {
        return (column == 2 && (row == 1 || row == 6)) || (column == 4 && (row == 3 || row == 8))
            || (column == 5 && row == 10);
    }

    std::shared_ptr<QZTableGridCell> m_rise;
    std::shared_ptr<QZTableGridCell> m_fall;
    std::shared_ptr<QZTableGridCell> m_blinkText;
    std::shared_ptr<QZTableGridActionCell> m_name;
    std::shared_ptr<QZTableGridImageCell> m_code;
    std::shared_ptr<QZTableGridDealActionCell> m_order;
    std::shared_ptr<QZTableGridDealImgCell> m_position;
};

class QZTableGridScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        // Declared before the grid, so the grid, which is given a pointer to it, is destroyed
        // first.
        GridShotSource source;
        QZTableGrid grid;
        grid.setDataSource(&source);
        grid.setAllowsMultipleSelection(false);
        grid.setAllowHoverState(true);
        grid.setHoverStateType(1);
        grid.setRowHeight(24);
        grid.setHoverColor(gridShotColor(qz::kTheme_l_curline));
        grid.setSelectedColor(gridShotColor(qz::kTheme_grid_selected));
        grid.setBackgroundColor(gridShotColor(qz::kTheme_grid_item));
        grid.setGridColor(gridShotColor(qz::kTheme_l_grid));
        QZTableGridHeaderView *header = grid.columnHeaderView();
        header->setArrowColor(gridShotColor(qz::kTheme_t_explain));
        header->setGridColor(gridShotColor(qz::kTheme_f_main));
        header->setTextColor(gridShotColor(qz::kTheme_t_explain));
        header->setBgColor(gridShotColor(qz::kTheme_kmain_bg2));

        const char *const titles[] = {"代码", "名称", "现价", "涨跌幅", "涨跌额", "成交量",
                                      "成交额", "最高", "最低", "今开", "持仓", "操作"};
        // These add up to 992, so at a grid width of 900 there is something to scroll. Titles,
        // widths and the loop bound of 12 go together by index.
        const double widths[] = {76, 110, 70, 80, 80, 90, 90, 70, 70, 70, 86, 100};
        auto columns = std::make_shared<qz::QZGridColumnArray>();
        for (int c = 0; c < 12; ++c) {
            auto column = std::make_shared<QZGridColumn>(QStringLiteral("col%1").arg(c));
            column->setTitle(QString::fromUtf8(titles[c]));
            column->setCurrentWidth(widths[c]);
            column->setMinWidth(66);
            column->setMaxWidth(186);
            if (c >= 2 && c < 10) {
                column->headerCell()->setAlignment(1);
                column->dataCell()->setAlignment(1);
            }
            column->dataCell()->setTextColor(gridShotColor(qz::kTheme_t_main));
            columns->push_back(column);
        }
        // Sorted by the volume, falling.
        (*columns)[5]->headerCell()->setSortAscending(false, 0);
        grid.setGridColumns(columns);
        // Header of 25 plus twelve rows of 24; two of the fourteen rows stay below the edge.
        grid.resize(900, 25 + 24 * 12);
        grid.show();
        // A failure here leaves shoot only; the test body still goes on to the next skin.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.reloadData();
        grid.setSelectedRowIndexes(qz::QZIndexSet(2));
        // Scrolled to the right end, the three frozen columns staying.
        grid.setContentOffset(QPointF(1000, 0));
        // The middle of row 5, y 132 below the header, so the hover falls on another row than the
        // selected row 2.
        QTest::mouseMove(grid.viewport(), QPoint(500, 5 * 24 + 12));
        // Lets the event loop deliver the pending move and repaint before the grab.
        QTest::qWait(50);
        EXPECT_TRUE(grid.grab().save(screenshotPath(fileName)));
    }
};

TEST_F(QZTableGridScreenshot, MarketListScrolledRightInEachSkin)
{
    shoot(0, QStringLiteral("grid-white.png"));
    shoot(1, QStringLiteral("grid-dark.png"));
}

} // namespace
