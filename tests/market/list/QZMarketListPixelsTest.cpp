#include "common/QZSkinThemeManager.h"
#include "market/hk/QZSubHKStockVC.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridFrameWriter.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridGeometry.h"
#include "uikit/grid/QZTableGridTextPainter.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace marketlistpixelstest {

constexpr int kListRows = 200;
constexpr int kShownRows = 16;

// A Main Board list of the sandbox's market, wide enough for all 48 columns
// of the stock-picker catalogue, with a merge of new prices for the rows on
// screen behind it: the frame a trader sees after a tick, so the faster
// paths of the grid (kept texts, kept row answers) must give its pixels.
struct PixelsList
{
    PixelsList()
    {
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(1);
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        vc = std::make_unique<QZSubHKStockVC>();
        QZSubHKStockLogic *logic = vc->hkLogic();
        logic->stockListType = 7;
        const auto members = SandboxHKBoards::members(market, SandboxHKBoards::Board::All);
        for (int i = 0; i < kListRows; ++i)
            logic->dataArrM.append(logic->makeRow(
                QZSubHKStockLogic::rowFromRecord(SandboxHKBoards::record(market, *members.at(i % members.size())))));
        double width = 0;
        for (const auto &column : *logic->arrColumns())
            width += column->currentWidth();
        vc->resize(int(width) + 40, int(QZTableGrid::kHeaderHeight + kShownRows * 24 + 20));
        vc->show();
        QApplication::processEvents();
        vc->tableGrid()->reloadData();
        QApplication::processEvents();
        vc->syncVisibleRows();
    }

    // New prices for the rows on screen, merged as an answer would be.
    void mergeNewPrices()
    {
        market.step();
        HqDetailBySecurityCodesResponse answer;
        for (const auto &row : vc->hkLogic()->getCurrentScreenVisibleDataArr())
            *answer.add_data() = SandboxHKBoards::record(market, *market.security(row.securityCode()));
        vc->hkLogic()->mergeRows(answer);
    }

    QImage render(double ratio, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
    {
        QImage image(vc->size() * ratio, format);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        vc->render(&image);
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    SandboxMarket market;
    std::unique_ptr<QZSubHKStockVC> vc;
};

// The data cells painted the plain way, one cell after another, each asked
// for its value and colours and drawn with its own fill and borders, in the
// content view's coordinates at the given ratio. Also the part of the
// content that holds cells.
QImage referenceCells(QZTableGrid *grid, double ratio, QRect *cellsArea)
{
    QZTableGridContentView *view = grid->contentView();
    QImage image(view->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    const qz::QZTableGridGeometry geometry = grid->geometrySnapshot();
    const qz::QZTableGridDrawRange range = view->drawRange();
    const QPointF offset = grid->contentOffset();
    QPainter p(&image);
    p.translate(-offset);
    const auto block = [&](qint64 firstColumn, qint64 lastColumn) {
        for (qint64 row = range.firstRow; row <= range.lastRow; ++row) {
            grid->willDrawRow(row);
            for (qint64 column = firstColumn; column <= lastColumn; ++column) {
                QColor bg = grid->blinkBgColorForColumn(column, row);
                if (!bg.isValid() && grid->selectedRowIndexes().contains(row))
                    bg = grid->selectedColor();
                if (!bg.isValid())
                    bg = grid->backgroundColorForColumn(column, row);
                if (!bg.isValid())
                    bg = grid->backgroundColor();
                const QVariant value = grid->objectValueForColumn(column, row);
                std::shared_ptr<QZTableGridCell> cell = grid->dataCellForColumn(column, row);
                if (!cell)
                    cell = (*grid->gridColumns())[size_t(column)]->dataCell();
                cell->setObjectValue(value.isNull() ? QVariant(QString()) : value);
                cell->drawWithFrame(p, geometry.frameOfCell(column, row), view, bg, grid->gridColor());
            }
        }
    };
    block(range.firstColumn, range.lastColumn);
    block(range.firstFrezdCol, range.lastFrezdCol);
    p.end();
    const QRectF last = geometry.frameOfCell(range.lastColumn, range.lastRow).translated(-offset);
    *cellsArea = QRect(0, 0, int(last.right()), int(std::min<double>(last.bottom(), view->height())));
    return image;
}

QImage deviceCrop(const QImage &image, const QRect &area, double ratio)
{
    return image.copy(QRectF(QRectF(area).topLeft() * ratio, QRectF(area).size() * ratio).toRect());
}

// The skin made current as after sign-in, with no text kept from before.
void useSkinFromNothing(qint64 skin)
{
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
    QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
    qz::QZTableGridTextPainter::clearCache();
}

class QZMarketListPixelsTest : public ::testing::Test
{
protected:
    // The blink of a changed price lasts for a while of the clock's.
    void SetUp() override { QZClock::setShared(&m_clock); }
    void TearDown() override
    {
        QZClock::setShared(nullptr);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        qz::QZTableGridTextPainter::clearCache();
    }
    QZVirtualClock m_clock;
};

// The same list frame, painted from nothing, painted again from what the
// grid and the list kept, and painted where no kept text image may be used
// (an image without alpha: the glyphs are drawn), gives one set of pixels;
// its cells are those of the plain cell-by-cell painting.
TEST_F(QZMarketListPixelsTest, AListFramePaintsTheSamePixelsEveryWay)
{
    for (const qint64 skin : {0, 1}) {
        for (const double ratio : {1.0, 2.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << "skin " << skin << " at pixel ratio " << ratio);
            useSkinFromNothing(skin);
            PixelsList list;
            list.mergeNewPrices();
            const QImage first = list.render(ratio);
            EXPECT_EQ(list.render(ratio), first);
            EXPECT_EQ(list.render(ratio, QImage::Format_RGB32), first);
            // Every text seen for the first time, the second (kept then)
            // and from the kept images.
            qz::QZTableGridTextPainter::clearCache();
            EXPECT_EQ(list.render(ratio), first);
            EXPECT_EQ(list.render(ratio), first);
            EXPECT_EQ(list.render(ratio), first);
            // Nothing of the frame is left unpainted.
            EXPECT_EQ(first.convertToFormat(QImage::Format_RGB32).pixelColor(first.width() / 2, first.height() / 2)
                          .rgb(),
                      first.pixelColor(first.width() / 2, first.height() / 2).rgb());
            EXPECT_NE(first.pixelColor(first.width() / 2, first.height() / 2), QColor(Qt::magenta));

            // At a fractional ratio the content view does not start on a
            // whole device pixel, so its part of the frame cannot be cut out.
            if (ratio != std::trunc(ratio))
                continue;
            QZTableGrid *grid = list.vc->tableGrid();
            QRect cells;
            const QImage reference = referenceCells(grid, ratio, &cells);
            ASSERT_GT(cells.width(), 4000);
            ASSERT_GT(cells.height(), 10 * 24);
            const QRect inFrame = cells.translated(grid->contentView()->mapTo(list.vc.get(), QPoint(0, 0)));
            EXPECT_TRUE(deviceCrop(first, inFrame, ratio) == deviceCrop(reference, cells, ratio));

            // After a tick a row holds kept lines beside new prices seen for
            // the first time: the frame is written from both.
            list.mergeNewPrices();
            const QImage mixed = list.render(ratio);
            EXPECT_NE(mixed, first);
            const QImage after = referenceCells(grid, ratio, &cells);
            EXPECT_TRUE(deviceCrop(mixed, inFrame, ratio) == deviceCrop(after, cells, ratio));
            // Painted again, the new prices are kept as they are written.
            EXPECT_EQ(list.render(ratio), mixed);
        }
    }
}

// A frame painted at an offset, partly off the image, or only in part,
// lands where it was asked and leaves every other pixel as it was.
TEST_F(QZMarketListPixelsTest, AFramePaintedAtAnOffsetOrInPartLandsOnlyWhereAsked)
{
    const QColor untouched(Qt::magenta);
    for (const qint64 skin : {0, 1}) {
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "skin " << skin << " at pixel ratio " << ratio);
            useSkinFromNothing(skin);
            PixelsList list;
            list.mergeNewPrices();
            const QImage whole = list.render(ratio);
            const QSize size = list.vc->size();
            const auto blank = [&](QSize logical) {
                QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(untouched);
                return image;
            };
            const auto device = [&](const QRect &logical) {
                return QRect(logical.topLeft() * ratio, logical.size() * ratio);
            };
            const auto onlyUntouchedOutside = [&](const QImage &image, const QRect &inside) {
                qint64 touched = 0;
                for (int y = 0; y < image.height(); ++y) {
                    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                    for (int x = 0; x < image.width(); ++x)
                        touched += !inside.contains(x, y) && line[x] != untouched.rgba();
                }
                return touched == 0;
            };

            // Moved right and down, inside a larger image.
            const QPoint offset(13, 7);
            QImage moved = blank(size + QSize(40, 30));
            list.vc->render(&moved, offset);
            const QRect movedArea = device(QRect(offset, size));
            EXPECT_TRUE(moved.copy(movedArea) == whole);
            EXPECT_TRUE(onlyUntouchedOutside(moved, movedArea));

            // Moved up and left, so that rows start above and left of the image.
            const QPoint off(-25, -61);
            QImage cut = blank(size);
            list.vc->render(&cut, off);
            const QRect kept = device(QRect(QPoint(0, 0), size - QSize(25, 61)));
            EXPECT_TRUE(cut.copy(kept) == whole.copy(kept.translated(device(QRect(-off, QSize(1, 1))).topLeft())));
            EXPECT_TRUE(onlyUntouchedOutside(cut, kept));

            // A band of rows that cuts through the rows at its top and
            // bottom, and one that cuts them at the side.
            const QWidget *content = list.vc->tableGrid()->contentView();
            const QPoint contentTop = content->mapTo(list.vc.get(), QPoint(0, 0));
            for (const QRect &asked : {QRect(0, contentTop.y() + 3 * 24 + 5, size.width(), 5 * 24),
                                       QRect(300, contentTop.y(), 900, 6 * 24)}) {
                SCOPED_TRACE(testing::Message() << "region " << asked.x() << "," << asked.y() << " "
                                                << asked.width() << "x" << asked.height());
                QImage part = blank(size);
                list.vc->render(&part, asked.topLeft(), QRegion(asked));
                EXPECT_TRUE(part.copy(device(asked)) == whole.copy(device(asked)));
                EXPECT_TRUE(onlyUntouchedOutside(part, device(asked)));
            }
        }
    }
}

// The window's own repaints into its backing store: the changed cells after
// a merge give the frame a fresh paint gives, and a repaint of the whole
// grid gives the cells of the plain cell-by-cell painting.
TEST_F(QZMarketListPixelsTest, AWindowRepaintShowsTheFreshFrame)
{
    for (const qint64 skin : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "skin " << skin);
        useSkinFromNothing(skin);
        PixelsList list;
        QZTableGrid *grid = list.vc->tableGrid();
        QWidget *content = grid->contentView();
        const auto shown = [&] {
            QBackingStore *store = list.vc->backingStore();
            if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image)
                return QImage();
            const QImage *image = static_cast<const QImage *>(store->paintDevice());
            return image->copy(QRect(content->mapTo(list.vc.get(), QPoint(0, 0)), content->size()))
                .convertToFormat(QImage::Format_RGB32);
        };
        ASSERT_FALSE(shown().isNull());

        list.mergeNewPrices();
        QApplication::processEvents();
        const QImage fresh = list.render(1).copy(QRect(content->mapTo(list.vc.get(), QPoint(0, 0)), content->size()));
        EXPECT_TRUE(shown() == fresh.convertToFormat(QImage::Format_RGB32));

        content->update();
        QApplication::processEvents();
        const QImage after = shown();
        QRect cells;
        const QImage reference = referenceCells(grid, 1, &cells).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(after.copy(cells) == reference.copy(cells));
    }
}

// A column whose field changes in place (same column object, another
// identifier) shows the new field at once: a price rule and a plain field
// each become another, and the frame is the one a list built with those
// fields from the start paints.
TEST_F(QZMarketListPixelsTest, AColumnGivenAnotherFieldShowsItAtOnce)
{
    const std::vector<std::pair<QString, QString>> renames{{"lastPrice", "lowPrice"},
                                                           {"highAndLowLimited", "highPrice"},
                                                           {"peTtm", "pbNew"},
                                                           {"turnOverRatio", "roe"}};
    const auto rename = [&](PixelsList &list) {
        for (const auto &column : *list.vc->logic()->arrColumns()) {
            for (const auto &[from, to] : renames) {
                if (column->identifier() == from) {
                    column->setIdentifier(to);
                    break;
                }
            }
        }
    };
    for (const qint64 skin : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "skin " << skin);
        useSkinFromNothing(skin);
        PixelsList changed;
        const QImage before = changed.render(1);
        rename(changed);
        const QImage after = changed.render(1);
        EXPECT_FALSE(after == before);

        PixelsList built;
        rename(built);
        EXPECT_TRUE(after == built.render(1));

        // Cell by cell: each renamed column shows its new field's text.
        QZTableGrid *grid = changed.vc->tableGrid();
        const auto &columns = *changed.vc->logic()->arrColumns();
        const QZMarketListBlinkModel &row = changed.vc->logic()->dataArrM.at(1);
        for (size_t c = 0; c < columns.size(); ++c) {
            const QString id = columns[c]->identifier();
            if (id != "pbNew" && id != "roe")
                continue;
            const QString field = row.valueForKey(id).toString();
            EXPECT_EQ(grid->objectValueForColumn(qint64(c), 1).toString(), field.isEmpty() ? QString("--") : field)
                << id.toStdString();
        }
    }
}

} // namespace marketlistpixelstest

namespace marketlistpixelstest {

// The list's header is laid on from a kept picture: a sort click through the
// list moves its marker at the next paint, as painting it straight shows it.
TEST_F(QZMarketListPixelsTest, ASortClickRepaintsTheKeptHeader)
{
    for (const qint64 skin : {0, 1}) {
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "skin " << skin << " at pixel ratio " << ratio);
            useSkinFromNothing(skin);
            PixelsList list;
            QWidget *header = list.vc->tableGrid()->columnHeaderView();
            const QRect area(header->mapTo(list.vc.get(), QPoint(0, 0)), header->size());
            const auto headerPixels = [&] { return deviceCrop(list.render(ratio), area, ratio); };
            const auto straight = [&] {
                qz::QZTableGridFrameWriter::setDirectWrites(false);
                const QImage pixels = headerPixels();
                qz::QZTableGridFrameWriter::setDirectWrites(true);
                return pixels;
            };
            headerPixels();
            QImage before = headerPixels();
            EXPECT_EQ(before, straight());
            for (const char *order : {"DESC", "ASC"}) {
                SCOPED_TRACE(order);
                list.vc->logic()->updateHeaderCellSortLogoBySortedKey(QStringLiteral("lastPrice"),
                                                                      QLatin1String(order));
                const QImage now = headerPixels();
                EXPECT_NE(now, before);
                EXPECT_EQ(now, straight());
                before = now;
            }
        }
    }
}

} // namespace marketlistpixelstest
