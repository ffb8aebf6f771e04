/*
 * Tests the header cell first by itself, painted into an image, and then inside the two header
 * views. Painting is checked by reading single pixels, which works because the helpers give
 * background, border and arrow flat colours that can be told apart. The view tests place a header
 * in a host window that counts the mouse presses reaching it, so a press is seen either as a
 * signal from the header or as a press on the host. Context menus are sent as events and opened
 * through a replaceable function, so no real popup blocks a test.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZCustomHeaderCell.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZCustomTableHeaderViewDelegate.h"
#include "uikit/views/QZTableHeaderView.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// The pixel checks compare these colours exactly, so they must stay opaque and different from each
// other, from the black title and from the blue fill.
const QColor kHeaderBg(200, 200, 200);
const QColor kHeaderBorder(255, 0, 0);
const QColor kHeaderArrow(0, 160, 0);

QZCustomHeaderCell headerTestCell(const QString &title, bool drawBorder = true)
{
    // The inner cell supplies the title, alignment 0 and the text colour; the outer constructor
    // takes them over and adds the border flag. The result starts unsorted, at priority 1.
    QZCustomHeaderCell cell(QZCustomHeaderCell(title, 0, QColor(Qt::black)), drawBorder);
    cell.setBackgroundColor(kHeaderBg);
    cell.setBorderColor(kHeaderBorder);
    cell.setArrowColor(kHeaderArrow);
    return cell;
}

QImage paintHeaderCell(const QZCustomHeaderCell &cell, const QSize &size = QSize(100, 20))
{
    QImage image(size, QImage::Format_ARGB32);
    // Blue stands for "not painted": a spot the cell leaves out stays blue and cannot pass for its
    // background.
    image.fill(Qt::blue);
    QPainter painter(&image);
    cell.paint(painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The triangle's middle: x0 = maxX - 9, m = midY.
bool showsTriangle(const QImage &image, int cellRight)
{
    // With a right edge of 100 and a height of 20 this reads pixel (91, 10). That point lies
    // inside the triangle whichever way it points, so the answer does not depend on the direction.
    return image.pixelColor(cellRight - 9, image.height() / 2) == kHeaderArrow;
}

QList<qz::QZHeaderColumn> headerTestColumns(bool drawBorder = true)
{
    QList<qz::QZHeaderColumn> columns{{QStringLiteral("code"), 100, headerTestCell(QStringLiteral("代码"), drawBorder)},
                                      {QStringLiteral("price"), 100, headerTestCell(QStringLiteral("现价"), drawBorder)}};
    // The columns cover 0 to 100 and 100 to 200. Marking the second as last is what drops its
    // right line when borders are drawn.
    columns[1].headerCell.setLastCell(true);
    return columns;
}

class RecordingHeaderDelegate : public QZCustomTableHeaderViewDelegate
{
public:
    void validateMenuForTableColumn(QMenu *menu, const qz::QZHeaderColumn *column) override
    {
        ++calls;
        validatedMenu = menu;
        // The identifier is copied, so the checks do not rely on the column pointer after the
        // call. A null column is stored as nullopt, which keeps it apart from a column with an
        // empty identifier.
        columnIdentifier = column ? std::optional<QString>(column->identifier) : std::nullopt;
        // As owners do: an item depends on the column.
        if (!menu->actions().isEmpty())
            menu->actions().first()->setEnabled(column != nullptr);
    }
    int calls = 0;
    QMenu *validatedMenu = nullptr;
    std::optional<QString> columnIdentifier;
};

void sendHeaderContextMenu(QWidget *header, const QPoint &pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, header->mapToGlobal(pos));
    // sendEvent delivers at once and returns after the header has handled the event, so callers
    // can check the results on the next line.
    QApplication::sendEvent(header, &event);
}

} // namespace

TEST(QZCustomHeaderCell, StartsWithTheDefaultsAndTakesOverTheOtherCell)
{
    QZCustomHeaderCell other(QStringLiteral("涨跌幅"), 1, QColor(10, 20, 30));
    QFont font;
    font.setPixelSize(13);
    other.setFont(font);
    other.setSortAscending(false, 0);
    // Title, alignment, text colour and font come over from the other cell, but its sort does not:
    // that one is descending at priority 0, the new one ascending at priority 1.
    const QZCustomHeaderCell cell(other, true);
    EXPECT_EQ(cell.stringValue(), QStringLiteral("涨跌幅"));
    EXPECT_EQ(cell.alignment(), 1u);
    EXPECT_EQ(cell.textColor(), QColor(10, 20, 30));
    EXPECT_EQ(cell.font().pixelSize(), 13);
    EXPECT_TRUE(cell.drawBorder());
    EXPECT_FALSE(cell.lastCell());
    EXPECT_TRUE(cell.ascending());
    EXPECT_EQ(cell.priority(), 1);
    EXPECT_EQ(cell.borderColor(), QColor(Qt::white));
    EXPECT_EQ(cell.arrowColor(), QColor(85, 85, 85));
}

TEST(QZCustomHeaderCell, TriangleOnlyAtPriorityZeroWithATitle)
{
    struct Case
    {
        const char *name;
        const char *title;
        qint64 priority;
        bool shows;
    };
    const Case cases[] = {{"sorted", "现价", 0, true},
                          {"sorted without title", "", 0, false},
                          {"unsorted", "现价", 1, false},
                          {"other priority", "现价", 3, false}};
    for (const Case &c : cases) {
        // Both directions are tried because the direction must have no say in whether the triangle
        // shows.
        for (bool ascending : {true, false}) {
            QZCustomHeaderCell cell = headerTestCell(QString::fromUtf8(c.title));
            cell.setSortAscending(ascending, c.priority);
            EXPECT_EQ(showsTriangle(paintHeaderCell(cell), 100), c.shows) << c.name << " " << ascending;
        }
    }
}

TEST(QZCustomHeaderCell, TriangleDirectionFollowsTheSort)
{
    // Ascending points down: wide at the top, a point at the bottom.
    for (bool ascending : {true, false}) {
        QZCustomHeaderCell cell = headerTestCell(QStringLiteral("现价"));
        cell.setSortAscending(ascending, 0);
        const QImage image = paintHeaderCell(cell);
        // In a 100 wide cell the triangle runs from x 88 to 94 with its middle at 91. Pixel 89 is
        // near the left corner, so it is covered close to the wide side and free close to the
        // point. Rows 7 and 12 are just inside the two ends, 6.5 and 13.5.
        const bool wideAtTop = image.pixelColor(89, 7) == kHeaderArrow;
        const bool wideAtBottom = image.pixelColor(89, 12) == kHeaderArrow;
        EXPECT_EQ(wideAtTop, ascending) << ascending;
        EXPECT_EQ(wideAtBottom, !ascending) << ascending;
    }
}

TEST(QZCustomHeaderCell, TitleNarrowedBySixAtPriorityZeroEvenWithoutATitle)
{
    QZCustomHeaderCell cell = headerTestCell(QString());
    const QRectF bounds(0, 0, 100, 20);
    // A new cell has priority 1, so the title gets the full width. After sorting it is 100 - 6 =
    // 94, although the empty title means that no triangle is drawn in the space.
    EXPECT_DOUBLE_EQ(cell.titleRectForBounds(bounds).width(), 100);
    cell.setSortAscending(true, 0);
    EXPECT_DOUBLE_EQ(cell.titleRectForBounds(bounds).width(), 94);
    EXPECT_DOUBLE_EQ(cell.titleRectForBounds(bounds).x(), 6);
}

TEST(QZCustomHeaderCell, HighlightDrawsTheSameAsNormal)
{
    QZCustomHeaderCell cell = headerTestCell(QStringLiteral("现价"));
    cell.setSortAscending(false, 0);
    QImage highlighted(100, 20, QImage::Format_ARGB32);
    highlighted.fill(Qt::blue);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&highlighted);
        cell.highlight(true, painter, QRectF(0, 0, 100, 20));
    }
    EXPECT_EQ(highlighted, paintHeaderCell(cell));
}

// Takes the presses a header hands on.
class QZHeaderPressRecordingHost : public QWidget
{
public:
    // Qt passes a press on to the parent when the child does not accept it, so this counts the
    // presses a header has declined.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        // Accepting ends the press here.
        event->accept();
    }
};

class QZHeaderViewsTest : public QZSetterFixture
{
protected:
    // Call it after the headers are created: children are shown together with their parent, but
    // one added to a visible parent stays hidden until it is shown itself. It returns void because
    // the ASSERT macros require that.
    void showHost()
    {
        m_host.resize(300, 60);
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    QZHeaderPressRecordingHost m_host;
};

TEST_F(QZHeaderViewsTest, LastBorderedCellHasNoRightLineAndPlainCellsKeepTheirSeparator)
{
    for (bool drawBorder : {true, false}) {
        QZTableHeaderView header;
        // Wider than the two columns together, so the end of the last cell at 200 is not also the
        // edge of the widget.
        header.resize(220, 20);
        header.setColumns(headerTestColumns(drawBorder));
        const QImage image = header.grab().toImage();
        // The bordered right line at x + w - 0.5 and the plain one at maxX - 1
        // both land on the cell's last pixel column.
        EXPECT_EQ(image.pixelColor(99, 10), kHeaderBorder) << drawBorder;
        // Bordered cells leave out the last right line, so pixel 199 has the border colour only
        // when drawBorder is false.
        EXPECT_EQ(image.pixelColor(199, 10) == kHeaderBorder, !drawBorder) << drawBorder;
        EXPECT_EQ(image.pixelColor(150, 10), kHeaderBg) << drawBorder;
    }
}

TEST_F(QZHeaderViewsTest, MovingTheSortShowsTheTriangleOnlyOnTheNewColumn)
{
    QZTableHeaderView header;
    header.resize(200, 20);
    header.setColumns(headerTestColumns());
    header.headerCellAt(0)->setSortAscending(true, 0);
    EXPECT_TRUE(showsTriangle(header.grab().toImage(), 100));

    // Moving a sort takes two calls: the old column goes back to priority 1 and the new one gets
    // 0. With the first call left out, both cells would be at priority 0.
    header.headerCellAt(0)->setSortAscending(true, 1);
    header.headerCellAt(1)->setSortAscending(false, 0);
    header.update();
    const QImage image = header.grab().toImage();
    EXPECT_FALSE(showsTriangle(image, 100));
    EXPECT_TRUE(showsTriangle(image, 200));
    // An index past the last column gives null, so callers have to check the pointer.
    EXPECT_EQ(header.headerCellAt(2), nullptr);
}

TEST_F(QZHeaderViewsTest, ColumnsAreFoundUnderAPointAndNoneBeyondTheLast)
{
    QZTableHeaderView header;
    header.resize(300, 20);
    header.setColumns(headerTestColumns());
    struct Case
    {
        double x;
        qint64 column;
    };
    // A column includes its left edge but not its right one: 99.9 is still column 0, 100 is
    // already column 1. At 200 and 290 the point is on the 300 wide header but behind its columns,
    // which gives -1 just as a point to the left does.
    const Case cases[] = {{-1, -1}, {0, 0}, {99.9, 0}, {100, 1}, {199.9, 1}, {200, -1}, {290, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(header.columnAtPoint(QPointF(c.x, 5)), c.column) << c.x;
    EXPECT_EQ(header.headerRectOfColumn(1), QRectF(100, 0, 100, 20));
    EXPECT_TRUE(header.headerRectOfColumn(2).isNull());
}

TEST_F(QZHeaderViewsTest, TableHeaderPressChangesNoSortOrSelection)
{
    auto *header = new QZTableHeaderView(&m_host);
    header->setGeometry(0, 0, 200, 20);
    header->setColumns(headerTestColumns());
    header->headerCellAt(0)->setSortAscending(true, 0);
    showHost();
    QSignalSpy clicked(header, &qz::QZHeaderViewBase::columnClicked);

    // The first click hits the unsorted column, the second the sorted one, so both a moved sort
    // and a flipped direction would show up below.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(150, 10));
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(50, 10));

    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(m_host.presses, 2); // handed on to the parent
    EXPECT_EQ(header->headerCellAt(0)->priority(), 0);
    EXPECT_TRUE(header->headerCellAt(0)->ascending());
    // 1 is the priority the cell started with.
    EXPECT_EQ(header->headerCellAt(1)->priority(), 1);
}

TEST_F(QZHeaderViewsTest, CustomHeaderReportsPressesForTheOwnerToSort)
{
    auto *header = new QZCustomTableHeaderView(&m_host);
    header->setGeometry(0, 0, 250, 20);
    header->setColumns(headerTestColumns());
    showHost();
    QSignalSpy clicked(header, &qz::QZHeaderViewBase::columnClicked);

    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(150, 10));
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(230, 10)); // beyond the last

    // The click at 230 is on the header but past the columns, which end at 200, so it sends no
    // signal. The one at 150 reports index 1.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toLongLong(), 1);
    // This header keeps both presses to itself, even the one that hit no column.
    EXPECT_EQ(m_host.presses, 0);
}

TEST_F(QZHeaderViewsTest, CustomMenuIsValidatedWithTheColumnUnderThePointerOrNullBeyondTheLast)
{
    auto *header = new QZCustomTableHeaderView(&m_host);
    header->setGeometry(0, 0, 300, 20);
    header->setColumns(headerTestColumns());
    QMenu menu;
    menu.addAction(QStringLiteral("隐藏此列"));
    header->setRightClickMenu(&menu);
    RecordingHeaderDelegate delegate;
    header->setDelegate(&delegate);
    QList<QPoint> shownAt;
    QList<bool> firstItemEnabled;
    // Replaces the step that opens the menu. QMenu::exec would run its own event loop and hold the
    // test until the menu closed.
    header->setMenuExec([&](QMenu *shown, const QPoint &globalPos) {
        EXPECT_EQ(shown, &menu);
        shownAt.append(globalPos);
        firstItemEnabled.append(shown->actions().first()->isEnabled());
    });
    showHost();

    struct Case
    {
        QPoint pos;
        std::optional<QString> column;
    };
    // The columns end at 200, so x = 250 is on the header but over no column, and the delegate is
    // expected to get null.
    const Case cases[] = {{QPoint(10, 10), QStringLiteral("code")},
                          {QPoint(150, 10), QStringLiteral("price")},
                          {QPoint(250, 10), std::nullopt}};
    for (const Case &c : cases) {
        const int before = delegate.calls;
        sendHeaderContextMenu(header, c.pos);
        EXPECT_EQ(delegate.calls, before + 1) << c.pos.x();
        EXPECT_EQ(delegate.validatedMenu, &menu) << c.pos.x();
        EXPECT_EQ(delegate.columnIdentifier, c.column) << c.pos.x();
        // Guards the last() calls below, which must not be made on an empty list.
        ASSERT_FALSE(shownAt.isEmpty());
        EXPECT_EQ(shownAt.last(), header->mapToGlobal(c.pos)) << c.pos.x();
        // The menu opens after the delegate validated it.
        EXPECT_EQ(firstItemEnabled.last(), c.column.has_value()) << c.pos.x();
    }
    EXPECT_EQ(shownAt.size(), 3);
}

TEST_F(QZHeaderViewsTest, CustomHeaderWithoutMenuShowsNothingAndMenuWorksWithoutDelegate)
{
    auto *header = new QZCustomTableHeaderView(&m_host);
    header->setGeometry(0, 0, 300, 20);
    header->setColumns(headerTestColumns());
    RecordingHeaderDelegate delegate;
    header->setDelegate(&delegate);
    int shown = 0;
    header->setMenuExec([&](QMenu *, const QPoint &) { ++shown; });
    showHost();

    // With no menu set the header neither opens anything nor asks the delegate, whose call count
    // is still 0 at the end.
    sendHeaderContextMenu(header, QPoint(10, 10));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(header->menuForPoint(QPointF(10, 10)), nullptr);

    {
        QMenu menu;
        header->setRightClickMenu(&menu);
        // Taking the delegate away must not stop the menu from opening: validation is optional.
        header->setDelegate(nullptr);
        sendHeaderContextMenu(header, QPoint(10, 10));
        EXPECT_EQ(shown, 1);
    }
    // A deleted menu is no menu.
    sendHeaderContextMenu(header, QPoint(10, 10));
    // The menu was destroyed at the end of the block while still set on the header, so the count
    // staying at 1 shows that the header no longer uses it.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(delegate.calls, 0);
}

TEST_F(QZHeaderViewsTest, WarningHeaderCarriesAFoldBoxTwelveFromTheLeftWithNoAction)
{
    QZCustomTableHeaderView plain(&m_host);
    EXPECT_FALSE(plain.isWarningType());
    EXPECT_EQ(plain.zheDieBtn(), nullptr);
    EXPECT_EQ(plain.findChild<QCheckBox *>(), nullptr);

    auto *header = new QZCustomTableHeaderView(true, &m_host);
    header->setGeometry(0, 0, 300, 30);
    header->setColumns(headerTestColumns());
    showHost();
    QCheckBox *box = header->zheDieBtn();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, header->findChild<QCheckBox *>(QStringLiteral("zheDieBtn")));
    // The box is centred vertically: (30 - 14) / 2 = 8. After the resize to 24 below it is (24 -
    // 14) / 2 = 5, so the position follows the height.
    EXPECT_EQ(box->geometry(), QRect(12, 8, 14, 14));
    EXPECT_EQ(box->palette().color(QPalette::Window), skin()->colorForName(qz::kTheme_kmain_bg));

    header->resize(300, 24);
    EXPECT_EQ(box->geometry(), QRect(12, 5, 14, 14));

    QSignalSpy clicked(header, &qz::QZHeaderViewBase::columnClicked);
    // (7, 7) is the middle of the 14 by 14 box. The click toggles the box and stops there: no
    // column is reported, the host sees no press and the sort stays as it was.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(m_host.presses, 0);
    EXPECT_EQ(header->headerCellAt(0)->priority(), 1);
}
