/*
 * Checks the icons that grid cells paint over their text: which image appears, in which rectangle,
 * and where presses and mouse moves go. Most drawing tests paint a cell into an off-screen image
 * with drawInto, while Recording notes each drawNamedImage call on its way to the real painting.
 * The noted names and rectangles are then compared with a table, and pixels are counted to show
 * that something visible came out. For order icons one table drives both the rules in
 * QZTableGridOrderIcons and the cell that paints them, so the two have to agree.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridDealActionCell.h"
#include "uikit/grid/QZTableGridDealImgCell.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/grid/QZTableGridOrderIcons.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using qz::QZTableGridOrderIcons;
using Icon = QZTableGridOrderIcons::Icon;
using Role = QZTableGridOrderIcons::Role;

namespace gridiconcelltest {

// One noted drawNamedImage call. The null flag tells a correct name with no picture behind it from
// an icon that can really be seen.
struct DrawnImage
{
    QString name;
    QRectF rect;
    bool null;
};

// Keeps every icon the cell draws, by skin name and rectangle.
template <class Cell>
class Recording : public Cell
{
public:
    using Cell::Cell;
    // Grows with every draw and is not cleared here, so the tests build a fresh cell for each
    // case.
    QList<DrawnImage> drawn;

protected:
    // Notes the call and then lets the base class paint, so one draw can be checked both by name
    // and by pixels.
    void drawNamedImage(QPainter &p, const QString &name, const QPixmap &image, const QRectF &target) override
    {
        drawn.append({name, target, image.isNull()});
        Cell::drawNamedImage(p, name, image, target);
    }
};

// Paints the cell with bg as both of its colour arguments and with no view. The frame has to lie
// within 240 by 120 to be seen; kFrame ends at x 140 and y 72.
template <class Cell>
QImage drawInto(Cell &cell, const QRectF &frame, const QColor &bg = QColor(Qt::white))
{
    QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
    // Magenta stands for "not painted": a pixel the cell leaves out differs from the white or red
    // background and is counted by pixelsUnlike.
    image.fill(Qt::magenta);
    QPainter p(&image);
    cell.drawWithFrame(p, frame, nullptr, bg, bg);
    // The image is handed back before the local painter would be destroyed, so painting has to be
    // ended by hand first.
    p.end();
    return image;
}

// Counts the pixels in rect that are not exactly bg. The rectangle has to lie inside the image, as
// pixelColor has no valid answer beyond it.
int pixelsUnlike(const QImage &image, const QColor &bg, const QRectF &rect)
{
    int count = 0;
    // Rounds outwards to whole pixels. QRect's right() and bottom() are the last pixels inside,
    // hence the <= in the loops: a square 20 wide at x 120 is counted from 120 to 139.
    const QRect r = rect.toAlignedRect();
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (image.pixelColor(x, y) != bg)
                ++count;
    return count;
}

// The one point serves as local, window and global position, so the outcome does not depend on
// which of them a cell reads.
QMouseEvent pressInView(const QPointF &point)
{
    return QMouseEvent(QEvent::MouseButtonPress, point, point, point, Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
}

// Reduces the noted calls to what the expected icons also have, so that one comparison covers
// names, rectangles and painting order.
QList<QPair<QString, QRectF>> namesAndRects(const QList<DrawnImage> &drawn)
{
    QList<QPair<QString, QRectF>> out;
    for (const DrawnImage &d : drawn)
        out.append({d.name, d.rect});
    return out;
}

// Drops the role, which a painted image does not carry. Roles are checked against the results of
// actionIcons and stateMarks instead.
QList<QPair<QString, QRectF>> namesAndRects(const QList<Icon> &icons)
{
    QList<QPair<QString, QRectF>> out;
    for (const Icon &i : icons)
        out.append({i.imageName, i.rect});
    return out;
}

// Row 2 of rows 24 high, set off from the origin in both directions so that a cell ignoring its
// frame's position fails. Its right edge is 140 and its bottom 72.
const QRectF kFrame(20, 48, 120, 24);

} // namespace gridiconcelltest

using namespace gridiconcelltest;

class QZTableGridIconCellsTest : public QZSetterFixture
{
};

TEST_F(QZTableGridIconCellsTest, EveryOrderAndCornerImageExistsInBothSkins)
{
    const char *names[] = {"QZCommon_icon_bellset", "QZMarket_delayImage", "QZTrade_Yan",
                           "QZTrade_Revise",        "QZTrade_Ash_Revise",  "QZTrade_dealRevocation",
                           "QZTrade_Play",          "QZTrade_Pause",       "QZTrade_DelCondOrder",
                           "QZTrade_alarm",         "QZTrade_Ting",        "QZTrade_Shou"};
    // The names have to resolve in each skin by themselves; a picture present in one skin does not
    // make up for a gap in the other.
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        for (const char *name : names)
            EXPECT_FALSE(skin()->imageForName(QString::fromLatin1(name)).isNull()) << name << " skin " << skinID;
    }
}

// ---- Alert bell -----------------------------------------------------------------

TEST_F(QZTableGridIconCellsTest, BellOnlyForASignOtherThanNoneEmptyOrZero)
{
    struct Case
    {
        QString sign;
        bool bell;
    };
    // The sign is compared as text, not as a number: "00" would be zero as a number and still
    // shows the bell.
    const Case cases[] = {{QString(), false},          {QStringLiteral(""), false}, {QStringLiteral("0"), false},
                          {QStringLiteral("1"), true}, {QStringLiteral("00"), true}, {QStringLiteral("2"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sign.isNull() ? std::string("null") : c.sign.toStdString());
        Recording<QZTableGridActionCell> cell;
        ASSERT_FALSE(cell.warningImage().isNull());
        EXPECT_FALSE(cell.delayImage().isNull());
        cell.setWarningSign(c.sign);
        const QImage image = drawInto(cell, kFrame);
        // The bell takes a 20 by 20 square against the right edge at the top of the frame: x is
        // 140 - 20 = 120 and y is 48.
        const QRectF bell(kFrame.right() - 20, kFrame.y(), 20, 20);
        if (c.bell) {
            ASSERT_EQ(cell.drawn.size(), 1);
            EXPECT_EQ(cell.drawn[0].name, QStringLiteral("QZCommon_icon_bellset"));
            EXPECT_EQ(cell.drawn[0].rect, bell);
            // Kept relative to the cell, not the view: 120 - 20 = 100 and 48 - 48 = 0. That makes
            // it usable for a press on a different row.
            EXPECT_EQ(cell.warningImageRect(), QRectF(100, 0, 20, 20));
            EXPECT_GT(pixelsUnlike(image, Qt::white, bell), 0);
        } else {
            EXPECT_TRUE(cell.drawn.isEmpty());
            EXPECT_TRUE(cell.warningImageRect().isEmpty());
            // Leaves out the square's last pixel column, x 139, so whatever the cell paints along
            // its right edge does not count as a bell.
            EXPECT_EQ(pixelsUnlike(image, Qt::white, bell.adjusted(0, 0, -1, 0)), 0);
        }
    }
}

// One cell serves several rows here. The hit test goes by the rectangle kept from the last draw
// and applies it to the frame of the pressed row, whatever the sign is by then.
TEST_F(QZTableGridIconCellsTest, BellPressHitsTheLastDrawnSquareOnAnyRow)
{
    QZTableGridActionCell cell;
    QList<QPair<qint64, qint64>> clicks;
    cell.clickWarningImgBlock = [&](qint64 column, qint64 row) { clicks.append({column, row}); };
    const QRectF row5(20, 5 * 24, 120, 24);
    const QPointF bellOfRow5(row5.right() - 10, row5.y() + 10);

    // Before the first draw the kept rectangle is empty, so the press is neither handled nor
    // reported.
    QMouseEvent before = pressInView(bellOfRow5);
    EXPECT_FALSE(cell.trackMouse(&before, 2, 5, row5, nullptr)) << "no bell drawn yet";
    EXPECT_TRUE(clicks.isEmpty());

    cell.setWarningSign(QStringLiteral("1"));
    drawInto(cell, QRectF(20, 2 * 24, 120, 24));
    // The sign changes without another draw, so the bell's rectangle from row 2 is still in force.
    cell.setWarningSign(QStringLiteral("0")); // the pressed row has no alert of its own

    struct Press
    {
        QPointF point;
        bool hit;
    };
    // On row 5 the square spans 120 to 140 both ways. The left and top edges belong to it, the
    // right and bottom edges do not: x 120 hits, while 119.5 and 140 miss.
    const Press presses[] = {
        {bellOfRow5, true},
        {QPointF(row5.right() - 20, row5.y()), true},           // top-left corner of the square
        {QPointF(row5.right() - 20.5, row5.y() + 5), false},   // just left of it
        {QPointF(row5.right() - 10, row5.y() + 20), false},    // just below it
        {QPointF(row5.right(), row5.y() + 5), false},          // the right edge is outside
        {QPointF(row5.x() + 10, row5.y() + 10), false},        // over the text
    };
    for (const Press &press : presses) {
        SCOPED_TRACE(testing::Message() << press.point.x() << "," << press.point.y());
        clicks.clear();
        QMouseEvent event = pressInView(press.point);
        EXPECT_EQ(cell.trackMouse(&event, 2, 5, row5, nullptr), press.hit);
        using Clicks = QList<QPair<qint64, qint64>>;
        // The closure gets the column and row passed to trackMouse, so row 5 is expected and not
        // row 2, where the bell was last drawn.
        const Clicks expected = press.hit ? Clicks{{2, 5}} : Clicks{};
        EXPECT_EQ(clicks, expected);
    }

    // With the closure unset the hit still counts as handled, so the return value does not tell
    // whether anyone was informed.
    cell.clickWarningImgBlock = nullptr;
    QMouseEvent unowned = pressInView(bellOfRow5);
    EXPECT_TRUE(cell.trackMouse(&unowned, 2, 5, row5, nullptr)) << "handled even without an owner's closure";
}

// ---- Delayed-quote mark -----------------------------------------------------------

TEST_F(QZTableGridIconCellsTest, DelayMarkForAFlagOtherThanNoneEmptyOrOne)
{
    struct Case
    {
        QString flag;
        bool mark;
    };
    // The sense is the reverse of the bell's: "1" hides the mark and "0" shows it. A null or empty
    // flag shows nothing, so a row whose flag is unknown is not marked as delayed.
    const Case cases[] = {{QString(), false},          {QStringLiteral(""), false}, {QStringLiteral("1"), false},
                          {QStringLiteral("0"), true}, {QStringLiteral("2"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag.isNull() ? std::string("null") : c.flag.toStdString());
        Recording<QZTableGridImageCell> cell;
        cell.setIsRealTime(c.flag);
        drawInto(cell, kFrame);
        if (c.mark) {
            ASSERT_EQ(cell.drawn.size(), 1);
            EXPECT_EQ(cell.drawn[0].name, QStringLiteral("QZMarket_delayImage"));
            EXPECT_EQ(cell.drawn[0].rect, QRectF(kFrame.right() - 20, kFrame.y(), 20, 20));
            EXPECT_FALSE(cell.drawn[0].null);
        } else {
            EXPECT_TRUE(cell.drawn.isEmpty());
        }
    }
}

TEST_F(QZTableGridIconCellsTest, DelayMarkKeepsTheBackgroundUnderItsTransparentPixels)
{
    QZTableGridImageCell cell;
    cell.setIsRealTime(QStringLiteral("0"));
    const QImage image = drawInto(cell, kFrame, Qt::red);
    const QRectF square(kFrame.right() - 20, kFrame.y(), 20, 20);
    EXPECT_GT(pixelsUnlike(image, Qt::red, square), 0) << "the mark is drawn";
    // The image's transparent corner and the square beyond the image stay red.
    EXPECT_EQ(image.pixelColor(int(square.x()), int(square.y())), QColor(Qt::red));
    // This is pixel 138, 66, just inside the square's far corner at 140, 68. An opaque fill behind
    // the mark would change it.
    EXPECT_EQ(image.pixelColor(int(square.right()) - 2, int(square.bottom()) - 2), QColor(Qt::red));
}

TEST_F(QZTableGridIconCellsTest, MovesGoToEachCellsOwnClosure)
{
    QMouseEvent event = pressInView(QPointF(30, 30));
    int grid = 0, image = 0;
    QZTableGridImageCell imageCell;
    // Both closures are set on purpose: the move has to go to the image cell's own one, and the
    // grid's count has to stay 0.
    imageCell.gridCellMouseMovedBlock = [&](qint64, qint64, QMouseEvent *, const QRectF &) { ++grid; };
    imageCell.imageCellMouseMovedBlock = [&](qint64 c, qint64 r, QMouseEvent *e, const QRectF &rect) {
        ++image;
        EXPECT_EQ(c, 4);
        EXPECT_EQ(r, 9);
        EXPECT_EQ(e, &event);
        EXPECT_EQ(rect, kFrame);
    };
    EXPECT_TRUE(imageCell.trackMouseMoved(&event, 4, 9, kFrame, nullptr));
    // Unlike the move, a press is not handled by the image cell and is left to the caller.
    EXPECT_FALSE(imageCell.trackMouse(&event, 4, 9, kFrame, nullptr));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(grid, 0);

    QZTableGridActionCell actionCell;
    actionCell.gridCellMouseMovedBlock = [&](qint64, qint64, QMouseEvent *, const QRectF &) { ++grid; };
    // The action cell passes the move to gridCellMouseMovedBlock, so the count that stayed 0 above
    // becomes 1.
    EXPECT_TRUE(actionCell.trackMouseMoved(&event, 4, 9, kFrame, nullptr));
    EXPECT_EQ(grid, 1);
}

// ---- Order action icons -------------------------------------------------------------

TEST_F(QZTableGridIconCellsTest, ActionIconsByDealTypeStatusAndCancellability)
{
    // The 18-pixel icons are centred in the row's height: 48 + (24 - 18) / 2 = 51. Left is 4 in
    // from the edge at 20, middle is 20 + (120 - 18) / 2 = 71, and right is 140 - 18 - 4 = 118.
    const QRectF left(24, 51, 18, 18), middle(71, 51, 18, 18), right(118, 51, 18, 18);
    struct Case
    {
        quint64 dealType;
        int status;
        int canBeCanceled;
        QList<Icon> icons;
    };
    // Deal type 0 shows its two icons when canBeCanceled is 1, not 0 or 2, and status 6 swaps the
    // amend picture but keeps the role. Deal type 1 goes by status: 1 and 3 give three icons with
    // Play or Pause in the middle, while 0 and 2 give a single delete picture whose role is
    // Revoke, not Delete. Types 2 and 7 show nothing.
    const Case cases[] = {
        {0, 0, 1, {{"QZTrade_Revise", left, Role::Amend}, {"QZTrade_dealRevocation", right, Role::Revoke}}},
        {0, 5, 1, {{"QZTrade_Revise", left, Role::Amend}, {"QZTrade_dealRevocation", right, Role::Revoke}}},
        {0, 6, 1, {{"QZTrade_Ash_Revise", left, Role::Amend}, {"QZTrade_dealRevocation", right, Role::Revoke}}},
        {0, 0, 0, {}},
        {0, 6, 2, {}},
        {1,
         1,
         0,
         {{"QZTrade_Revise", left, Role::Amend},
          {"QZTrade_Play", middle, Role::Revoke},
          {"QZTrade_DelCondOrder", right, Role::Delete}}},
        {1,
         3,
         1,
         {{"QZTrade_Revise", left, Role::Amend},
          {"QZTrade_Pause", middle, Role::Revoke},
          {"QZTrade_DelCondOrder", right, Role::Delete}}},
        {1, 0, 0, {{"QZTrade_DelCondOrder", middle, Role::Revoke}}},
        {1, 2, 1, {{"QZTrade_DelCondOrder", middle, Role::Revoke}}},
        {2, 1, 1, {}},
        {7, 3, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "deal " << c.dealType << " status " << c.status << " cancel "
                                        << c.canBeCanceled);
        // The rules are asked first, roles included; the cell below is then held to the same list.
        EXPECT_EQ(QZTableGridOrderIcons::actionIcons(c.dealType, c.status, c.canBeCanceled, kFrame), c.icons);

        Recording<QZTableGridDealActionCell> cell(QStringLiteral("Order"));
        cell.setDealType(c.dealType);
        cell.setStatus(c.status);
        cell.setCanBeCanceled(c.canBeCanceled);
        const QImage image = drawInto(cell, kFrame);
        EXPECT_EQ(namesAndRects(cell.drawn), namesAndRects(c.icons));
        for (const DrawnImage &d : cell.drawn) {
            EXPECT_FALSE(d.null) << d.name.toStdString();
            EXPECT_GT(pixelsUnlike(image, Qt::white, d.rect), 0) << d.name.toStdString();
        }
        const auto has = [&](Role role) {
            return std::any_of(c.icons.begin(), c.icons.end(), [role](const Icon &i) { return i.role == role; });
        };
        // The getters follow the roles and not the picture names. For deal type 1 with status 0
        // the delete picture is therefore found in revokeImage(), and delImage() is null.
        EXPECT_EQ(!cell.amendImage().isNull(), has(Role::Amend));
        EXPECT_EQ(!cell.revokeImage().isNull(), has(Role::Revoke));
        EXPECT_EQ(!cell.delImage().isNull(), has(Role::Delete));
    }
}

TEST_F(QZTableGridIconCellsTest, EveryPressInAnOrderCellGoesToItsOwnerAndIsHandled)
{
    QMouseEvent event = pressInView(QPointF(30, 55));
    QZTableGridDealActionCell cell;
    cell.setCanBeCanceled(0); // text only, still takes the press
    // No closure is set yet, and the press still counts as handled.
    EXPECT_TRUE(cell.trackMouse(&event, 1, 2, kFrame, nullptr));
    int downs = 0, moves = 0;
    cell.mouseDownBlock = [&](qint64 c, qint64 r, QMouseEvent *e, const QRectF &rect) {
        ++downs;
        EXPECT_EQ(c, 1);
        EXPECT_EQ(r, 2);
        // The owner gets the caller's own event and the cell's frame, so it can work out for
        // itself which icon was hit.
        EXPECT_EQ(e, &event);
        EXPECT_EQ(rect, kFrame);
    };
    cell.mouseMovedBlock = [&](qint64, qint64, QMouseEvent *, const QRectF &) { ++moves; };
    EXPECT_TRUE(cell.trackMouse(&event, 1, 2, kFrame, nullptr));
    EXPECT_TRUE(cell.trackMouseMoved(&event, 1, 2, kFrame, nullptr));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(moves, 1);

    QZTableGridDealImgCell marks;
    // The marks cell takes presses as well, though it has no closure set at this point.
    EXPECT_TRUE(marks.trackMouse(&event, 1, 2, kFrame, nullptr));
    marks.mouseMovedBlock = [&](qint64, qint64, QMouseEvent *, const QRectF &) { ++moves; };
    EXPECT_TRUE(marks.trackMouseMoved(&event, 1, 2, kFrame, nullptr));
    EXPECT_EQ(moves, 2);
}

// ---- Order state marks ---------------------------------------------------------------

TEST_F(QZTableGridIconCellsTest, StateMarksByListTypeAndRowState)
{
    const double maxX = kFrame.right(), y = kFrame.y();
    // Each slot is 18 wide with a step of 22 from the right edge: x is 118 for the first and 96
    // for the second. The lower slots start at y 53 and end at 71, still inside the row.
    const QRectF top22(maxX - 22, y, 18, 18), down22(maxX - 22, y + 5, 18, 18), down44(maxX - 44, y + 5, 18, 18);
    struct Case
    {
        quint64 listType;
        QString status, remark, realTime, cellType;
        int priceType;
        QList<Icon> marks;
    };
    const QString none;
    // In list 1 the delay mark needs a real-time flag of "0"; a null flag gives none. It takes the
    // first slot and pushes the Ting or Shou mark to the second, which otherwise moves up into the
    // first. In list 2 with cell type "1", a price type of 1 suppresses the alarm for both status
    // 2 and status 6.
    const Case cases[] = {
        // today's orders
        {0, "9", "1", none, none, 0, {{"QZTrade_alarm", top22, Role::Mark}}},
        {0, "9", "0", none, none, 0, {}},
        {0, "8", "1", none, none, 0, {}},
        // positions
        {1, none, none, "0", none, 0, {{"QZTrade_Yan", down22, Role::DelayMark}}},
        {1, "1", none, "0", none, 0, {{"QZTrade_Yan", down22, Role::DelayMark}, {"QZTrade_Ting", down44, Role::Mark}}},
        {1, "5", none, "0", none, 0, {{"QZTrade_Yan", down22, Role::DelayMark}, {"QZTrade_Shou", down44, Role::Mark}}},
        {1, "1", none, "1", none, 0, {{"QZTrade_Ting", down22, Role::Mark}}},
        {1, "5", none, none, none, 0, {{"QZTrade_Shou", down22, Role::Mark}}},
        {1, "2", none, "1", none, 0, {}},
        // condition orders
        {2, "6", none, none, "0", 0, {{"QZTrade_alarm", top22, Role::Mark}}},
        {2, "2", none, none, "0", 0, {}},
        {2, "2", none, none, "1", 0, {{"QZTrade_alarm", top22, Role::Mark}}},
        {2, "6", none, none, "1", 2, {{"QZTrade_alarm", top22, Role::Mark}}},
        {2, "6", none, none, "1", 1, {}},
        {2, "2", none, none, "1", 1, {}},
        {2, "3", none, none, "1", 0, {}},
        // other lists
        {3, "9", "1", "0", "0", 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.listType << " status " << c.status.toStdString()
                                        << " remark " << c.remark.toStdString() << " realtime "
                                        << c.realTime.toStdString() << " cell " << c.cellType.toStdString()
                                        << " price " << c.priceType);
        QZTableGridOrderIcons::MarkState state;
        state.listType = c.listType;
        state.status = c.status;
        state.remarkType = c.remark;
        state.isRealTime = c.realTime;
        state.cellType = c.cellType;
        state.condPriceType = c.priceType;
        EXPECT_EQ(QZTableGridOrderIcons::stateMarks(state, kFrame), c.marks);

        Recording<QZTableGridDealImgCell> cell(QStringLiteral("Position"));
        // The delay picture is there before any state is set, so it cannot tell whether the mark
        // is shown; the noted draws do that.
        ASSERT_FALSE(cell.isRealTimeImage().isNull());
        cell.setListType(c.listType);
        cell.setStatus(c.status);
        cell.setRemarkType(c.remark);
        cell.setIsRealTime(c.realTime);
        cell.setCellType(c.cellType);
        cell.setCondPriceType(c.priceType);
        const QImage image = drawInto(cell, kFrame);
        EXPECT_EQ(namesAndRects(cell.drawn), namesAndRects(c.marks));
        for (const DrawnImage &d : cell.drawn) {
            EXPECT_FALSE(d.null) << d.name.toStdString();
            EXPECT_GT(pixelsUnlike(image, Qt::white, d.rect), 0) << d.name.toStdString();
        }
        // Role::DelayMark is left out: a position with just the delay mark must still have a null
        // stockStatusImage().
        const bool stateMark = std::any_of(c.marks.begin(), c.marks.end(),
                                           [](const Icon &i) { return i.role == Role::Mark; });
        EXPECT_EQ(!cell.stockStatusImage().isNull(), stateMark);
    }
}
