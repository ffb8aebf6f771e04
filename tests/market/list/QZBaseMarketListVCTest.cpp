#include "market/list/QZBaseMarketListVC.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZMainWindowHook.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Logic = QZBaseMarketListLogic;

QZMraketSocketModel quoteRow(int i)
{
    QZMraketSocketModel row;
    row.setSecurityCode(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')));
    row.name = QStringLiteral("名%1").arg(i);
    row.dataType = QStringLiteral("10000");
    row.lastPrice = QString::number(10 + i * 0.01, 'f', 2);
    row.preClosePrice = QStringLiteral("10.00");
    row.highAndLow = QString::number(i * 0.01, 'f', 2);
    row.highAndLowLimited = QString::number(i * 0.1, 'f', 2);
    return row;
}

// Notes the region of every paint of the grid's content.
class PaintRegions : public QObject
{
public:
    QRegion all;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            all += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

// Every pixel of the rectangle lies in the region.
bool covers(const QRegion &region, const QRect &rect)
{
    return QRegion(rect).subtracted(region).isEmpty();
}

class QZBaseMarketListVCTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        UserModel::currentUser()->setCanReadLv2(true);
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(1);
        makeList();
    }
    // A 200-row list on screen, painted once.
    void makeList()
    {
        vc.reset();
        vc = std::make_unique<QZBaseMarketListVC>();
        Logic *logic = vc->logic();
        logic->stockListType = 7;
        for (int i = 0; i < 200; ++i)
            logic->dataArrM.append(logic->makeRow(quoteRow(i)));
        vc->resize(1000, 400);
        vc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
        Q_EMIT logic->reloadData();
        QApplication::processEvents();
        vc->tableGrid()->contentView()->installEventFilter(&regions);
    }
    void TearDown() override
    {
        vc.reset();
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(0);
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    QWidget *content() const { return vc->tableGrid()->contentView(); }
    // The cell's rectangle in the content view's own coordinates.
    QRect cellRect(const char *identifier, qint64 row) const
    {
        QZTableGrid *grid = vc->tableGrid();
        const qint64 column = vc->logic()->columnIndexOf(QLatin1String(identifier));
        return grid->contentView()->frameOfCellAtColumn(column, row).translated(-grid->contentOffset()).toAlignedRect();
    }
    // The pending paints done; what was painted since the last call.
    QRegion paint()
    {
        regions.all = QRegion();
        regions.paints = 0;
        QApplication::processEvents();
        return regions.all;
    }
    // What the window shows equals a paint of everything afresh.
    void expectNothingStale()
    {
        const QImage shown = vc->screen()->grabWindow(vc->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = vc->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh);
    }

    PaintRegions regions;
    std::unique_ptr<QZBaseMarketListVC> vc;
};

// A merge that changes a few values redraws those cells; a row whose values
// stayed is not drawn again, and the screen shows the new values.
TEST_F(QZBaseMarketListVCTest, AChangeInPlaceRedrawsTheChangedCells)
{
    Logic *logic = vc->logic();
    paint();
    expectNothingStale();

    logic->dataArrM[3].lastPrice = QStringLiteral("10.42");
    logic->dataArrM[5].name = QStringLiteral("新名");
    logic->dataArrM[6].warningSign = QStringLiteral("1"); // the bell, the text unchanged
    Q_EMIT logic->reloadVisibleData();
    const QRegion painted = paint();
    EXPECT_GE(regions.paints, 1);
    EXPECT_TRUE(covers(painted, cellRect("lastPrice", 3)));
    EXPECT_TRUE(covers(painted, cellRect("name", 5)));
    EXPECT_TRUE(covers(painted, cellRect("name", 6)));
    EXPECT_FALSE(painted.intersects(cellRect("lastPrice", 10)));
    EXPECT_FALSE(painted.intersects(cellRect("name", 10)));
    EXPECT_FALSE(painted.intersects(cellRect("lastPrice", 4)));
    expectNothingStale();

    // Nothing changed: nothing is drawn.
    Q_EMIT logic->reloadVisibleData();
    EXPECT_TRUE(paint().isEmpty());

    // A paint of half a cell leaves the other half as it was: the cell still
    // counts as changed.
    logic->dataArrM[8].lastPrice = QStringLiteral("88.88");
    QRect half = cellRect("lastPrice", 8);
    half.setWidth(half.width() / 2);
    content()->update(half);
    paint();
    Q_EMIT logic->reloadVisibleData();
    EXPECT_TRUE(covers(paint(), cellRect("lastPrice", 8)));
    expectNothingStale();
}

// A sort, a scroll or a changed row count leaves nothing of the old rows on
// screen.
TEST_F(QZBaseMarketListVCTest, NothingStaleAfterASortAScrollOrNewRows)
{
    Logic *logic = vc->logic();
    paint();

    logic->sortDescriptorsDidChange({qz::QZSortDescriptor{QStringLiteral("lastPrice"), true}});
    ASSERT_EQ(logic->dataArrM.first().lastPrice, QStringLiteral("11.99"));
    paint();
    expectNothingStale();

    vc->tableGrid()->verticalScrollBar()->setValue(24 * 30);
    paint();
    expectNothingStale();
    // Changed while scrolled: the rows now in view are the ones compared.
    logic->dataArrM[32].lastPrice = QStringLiteral("1.00");
    logic->dataArrM[2].lastPrice = QStringLiteral("2.00"); // out of view
    Q_EMIT logic->reloadVisibleData();
    const QRegion painted = paint();
    EXPECT_TRUE(covers(painted, cellRect("lastPrice", 32)));
    expectNothingStale();

    logic->dataArrM.removeLast();
    logic->dataArrM[40].lastPrice = QStringLiteral("3.00");
    Q_EMIT logic->reloadVisibleData();
    // A changed row count redraws everything in view.
    EXPECT_TRUE(covers(paint(), content()->rect()));
}

// A cell the view's edge cuts through is compared like the others after a
// paint of the whole view: a change in it is redrawn.
TEST_F(QZBaseMarketListVCTest, ACellCutByTheViewsEdgeIsRedrawnWhenItChanges)
{
    Logic *logic = vc->logic();
    paint();
    // The content's right edge through the middle of a column in view.
    const QRect cut = cellRect("highAndLowLimited", 3);
    ASSERT_TRUE(content()->rect().contains(cut));
    vc->resize(vc->width() - (content()->width() - cut.center().x()), vc->height());
    paint();
    ASSERT_LT(cellRect("highAndLowLimited", 3).left(), content()->width());
    ASSERT_GT(cellRect("highAndLowLimited", 3).right(), content()->width());
    content()->update();
    paint();
    expectNothingStale();

    logic->dataArrM[3].highAndLowLimited = QStringLiteral("-9.99");
    Q_EMIT logic->reloadVisibleData();
    const QRect shown = cellRect("highAndLowLimited", 3).intersected(content()->rect());
    EXPECT_TRUE(covers(paint(), shown));
    expectNothingStale();
}

using QZBaseMarketListVCScreenshot = qz::test::ScreenshotFixture<QZBaseMarketListVCTest>;

// What the screen shows after a few merges redrew only their cells.
TEST_F(QZBaseMarketListVCScreenshot, AfterMergesInEachSkin)
{
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        makeList();
        Logic *logic = vc->logic();
        paint();
        for (int round = 1; round <= 3; ++round) {
            for (int row = round; row < 16; row += 3) {
                QZMraketSocketModel &r = logic->dataArrM[row];
                const double price = r.lastPrice.toDouble() + (row % 2 ? 0.37 : -0.52) * round;
                r.lastPrice = QString::number(price, 'f', 2);
                r.highAndLow = QString::number(price - 10.0, 'f', 2);
                r.highAndLowLimited = QString::number((price - 10.0) * 10.0, 'f', 2);
            }
            Q_EMIT logic->reloadVisibleData();
            paint();
        }
        expectNothingStale();
        const QString name = QStringLiteral("market-list-after-merges-%1.png")
                                 .arg(skinId == 0 ? QStringLiteral("white") : QStringLiteral("black"));
        EXPECT_TRUE(vc->screen()->grabWindow(vc->winId()).save(screenshotPath(name)));
    }
}

} // namespace
