/*
 * Shows the US section and index list screens as real widgets on the same sandbox broker and works
 * them by keys, right clicks and scrolling. Each test hands a new screen to a helper that sizes
 * it, replaces its menu and F10 window by recorders, and shows it; the test then settles the
 * requests and reads the table's columns and rows. The last part reuses this fixture to save
 * pictures of the screens in two skins.
 */
#include "tests/market/legacy/QZLegacySectionTestFixture.h"
#include "tests/support/QZAlertSeed.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/legacy/QZUSASections.h"
#include "market/legacy/QZUSIndexListMarket.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZHeaderColumn.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

class QZUSASectionsViewTest : public QZLegacySectionTestFixture
{
protected:
    // Takes the screen over and gives it back, so the test owns it. The recorders write into the
    // fixture's lists, which outlive a screen held in the test body.
    template <class Screen> std::unique_ptr<Screen> showUs(std::unique_ptr<Screen> screen)
    {
        screen->resize(1280, 640);
        screen->setMenuExec([this](QMenu *menu, const QPoint &) {
            // Only the latest menu is kept; a test compares execed right after the right click it
            // belongs to. As the menu is not really run, nothing blocks the test.
            execed.clear();
            for (QAction *a : menu->actions())
                execed.append(a->text());
        });
        // A call without an address is still recorded, as an empty QUrl, so the size of f10s
        // counts the calls.
        screen->setF10Opener([this](const std::optional<QUrl> &url) { f10s.append(url.value_or(QUrl())); });
        screen->show();
        screen->viewDidAppear();
        return screen;
    }
    template <class Screen> bool settleUs(Screen *screen)
    {
        auto *l = screen->logic();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    // Goes through the screen's own scroll handlers, which work out from the scroll view whether
    // the bottom is reached. The offset used is the full height of the document, so no row height
    // has to be known here.
    template <class Screen> void scrollUsToEnd(Screen *screen)
    {
        QZScrollView *scroll = screen->marketVc()->tableviewScrollView();
        screen->scrollViewBeginScroll(scroll);
        scroll->setContentOffset({0, double(scroll->documentView()->height())});
        screen->scrollViewScrollDidEnd(scroll);
    }
    // Returns the texts of the entries that are disabled for the given column.
    QStringList rightClickUsHeader(QZLegacyTableScreen *screen, const QString &identifier)
    {
        qz::QZHeaderColumn column;
        column.identifier = identifier;
        screen->validateMenuForTableColumn(screen->columnMenu(), &column);
        // The menu is not popped up in this helper, so the signal that Qt sends before showing a
        // menu is sent by hand.
        Q_EMIT screen->columnMenu()->aboutToShow();
        QStringList off;
        for (QAction *a : screen->columnMenu()->actions())
            if (!a->isEnabled())
                off << a->text();
        return off;
    }
    // Aims at the middle of the row and passes the press straight to the screen's handler. The
    // resulting menu entries end up in execed.
    void rightClickUsRow(QZLegacyTableScreen *screen, int row)
    {
        QZTableView *table = screen->marketVc()->tableView();
        const QPointF at = table->rectOfRow(row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, table->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        screen->tableViewDidRightMouseDown(table, &press);
    }
    qint64 usIndexRowOf(QZUSIndexListMarket *screen, const QString &code) const
    {
        for (qint64 i = 0; i < screen->logic()->dataArrM.size(); ++i)
            if (screen->logic()->dataArrM.at(i).securityCode() == code)
                return i;
        return -1;
    }

    QStringList execed;
    QList<QUrl> f10s;
};

TEST_F(QZUSASectionsViewTest, IndustryBlocksThenABlockToPageThreeWithBothMenus)
{
    auto screen = showUs(std::make_unique<QZUSAIndustry>(services()));
    ASSERT_TRUE(settleUs(screen.get()));
    QZTableView *table = screen->marketVc()->tableView();
    EXPECT_EQ(table->numberOfColumns(), 17);
    EXPECT_EQ(table->numberOfRows(), screen->logic()->data.size());
    EXPECT_EQ(screen->USAIndustryCode(), "");
    // Row 0 marked and fed, the table's own selection untouched.
    EXPECT_EQ(screen->logic()->selectRow, 0);
    // The mark belongs to the logic and the selection to the table. Opening sets only the first,
    // so the table still reports -1.
    EXPECT_EQ(table->selectedRow(), -1);
    EXPECT_EQ(screen->columnMenu()->actions().size(), 13);
    rightClickUsRow(screen.get(), 1);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易"}));
    // F10 on a block: nothing.
    QTest::keyClick(screen.get(), Qt::Key_F10);
    EXPECT_TRUE(f10s.isEmpty());
    // Return on the biggest block: 27 columns, pages of 108.
    qint64 big = -1;
    // Stops at the first block with more than 324 members, which is three pages of 108. That
    // guarantees that pages two and three are full.
    for (qint64 i = 0; i < screen->logic()->data.size() && big < 0; ++i)
        if (SandboxUSAShareLists::constituents(screen->logic()->data.at(i).securityCode()).size() > 324)
            big = i;
    ASSERT_GE(big, 0);
    table->selectRowIndexes({int(big)}, false);
    // Return opens the block with Alt held down as well; the index list test presses it without a
    // modifier.
    QTest::keyClick(screen.get(), Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(settleUs(screen.get()));
    // The table is asked for again after the columns were rebuilt, instead of relying on the
    // pointer taken before.
    table = screen->marketVc()->tableView();
    EXPECT_EQ(table->numberOfColumns(), 27);
    EXPECT_EQ(table->numberOfRows(), 108);
    // The rows grow from 108 to 216 to 324. The 2 s advanced after each page let the selection
    // lock run out, as a right click on a row follows.
    for (int page = 2; page <= 3; ++page) {
        scrollUsToEnd(screen.get());
        ASSERT_TRUE(settleUs(screen.get()));
        advance(2000);
    }
    EXPECT_EQ(table->numberOfRows(), 324);
    // The rows shown at the end are quoted (66).
    sandbox.broker.clearRecords();
    // Hands the rows now in view to the logic. Without this the quote request would go by the
    // range it had before scrolling.
    screen->updateVisibleRows();
    screen->refreshUSAIndustryData();
    ASSERT_TRUE(settleUs(screen.get()));
    ASSERT_EQ(quotesAsked().size(), 1u);
    EXPECT_GT(screen->logic()->visibleRows().first, 108);
    EXPECT_EQ(screen->columnMenu()->actions().size(), 24);
    // The entry of the column sorted by is the one that cannot be chosen, and a block's stocks
    // start out sorted by "highAndLowLimited".
    EXPECT_EQ(rightClickUsHeader(screen.get(), "highAndLowLimited"), QStringList{"涨幅"});
    // One row below the first visible one, which may be partly cut off at the top.
    rightClickUsRow(screen.get(), int(screen->logic()->visibleRows().first) + 1);
    // A stock has the alert entry in addition to the two that a block offers.
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易", "股票预警"}));
    // Shift+F10 on a stock: the company page of that stock.
    QTest::keyClick(screen.get(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(f10s.size(), 1);
}

TEST_F(QZUSASectionsViewTest, IndexListDrillsIntoGspcPagesAndSortsOnTheServer)
{
    auto screen = showUs(std::make_unique<QZUSIndexListMarket>(services()));
    ASSERT_TRUE(settleUs(screen.get()));
    QZTableView *table = screen->marketVc()->tableView();
    EXPECT_EQ(table->numberOfColumns(), 16);
    EXPECT_EQ(screen->columnMenu()->actions().size(), 12);
    rightClickUsRow(screen.get(), 0);
    // An index cannot be traded, so its menu lacks the entry that blocks and stocks have.
    EXPECT_FALSE(execed.contains("交易"));
    const qint64 gspc = usIndexRowOf(screen.get(), "GSPC");
    ASSERT_GE(gspc, 0);
    table->selectRowIndexes({int(gspc)}, false);
    QTest::keyClick(screen.get(), Qt::Key_Return);
    ASSERT_TRUE(settleUs(screen.get()));
    // The screen passes on the list type of its logic; 2 is the one for "GSPC".
    EXPECT_EQ(screen->listType(), 2);
    table = screen->marketVc()->tableView();
    EXPECT_EQ(table->numberOfColumns(), 27);
    EXPECT_EQ(table->numberOfRows(), 100);
    scrollUsToEnd(screen.get());
    ASSERT_TRUE(settleUs(screen.get()));
    EXPECT_EQ(table->numberOfRows(), 200);
    // A click on the 成交额 header: the server's order, the arrow on it.
    screen->logic()->headerClicked("turnOver");
    ASSERT_TRUE(settleUs(screen.get()));
    // The sort reloads both pages in one request, so the table keeps its 200 rows.
    EXPECT_EQ(table->numberOfRows(), 200);
    EXPECT_EQ(screen->logic()->sortedColumn(), "turnOver");
    EXPECT_EQ(screen->columnMenu()->actions().size(), 24);
    rightClickUsRow(screen.get(), 3);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易", "股票预警"}));
    // The right click also moves the mark, so the menu acts on the row under the pointer.
    EXPECT_EQ(screen->logic()->selectRow, 3);
}

// ---- Pictures for people -----------------------------------------------------------------

using QZUSASectionsScreenshotTest = qz::test::ScreenshotFixture<QZUSASectionsViewTest>;

const char *usSectionSkinName(qint64 skinId) { return skinId == 0 ? "white" : "dark"; }

// A popup is a window of its own and is missing from a grab of the screen. It is therefore grabbed
// separately and painted at the same point where it was opened.
QPixmap usWithMenu(QWidget *screen, QMenu *menu, const QPoint &at)
{
    menu->popup(screen->mapToGlobal(at));
    // Gives the event loop time to lay out and draw the menu before the two grabs.
    QTest::qWait(50);
    QPixmap picture = screen->grab();
    {
        // The inner block ends the painter before the picture is returned; a pixmap should not be
        // copied while a painter is still active on it.
        QPainter painter(&picture);
        painter.drawPixmap(at, menu->grab());
    }
    menu->hide();
    return picture;
}

TEST_F(QZUSASectionsScreenshotTest, UsSectionsInEachSkin)
{
    // Moves the sandbox market on by 40 steps before the first screen opens, so both skins are
    // shown after the same run-up.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        {
            // The block destroys this screen before the index list is built, so only one is alive
            // at a time.
            auto screen = showUs(std::make_unique<QZUSAIndustry>(services()));
            ASSERT_TRUE(settleUs(screen.get()));
            screen->logic()->selectionChanged(1, true);
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-us-industry-blocks-%1.png").arg(usSectionSkinName(skinId)))));
            screen->marketVc()->tableView()->selectRowIndexes({0}, false);
            QTest::keyClick(screen.get(), Qt::Key_Return);
            ASSERT_TRUE(settleUs(screen.get()));
            // Seeded once the stocks are loaded, because the code of row 1 is known only then. The
            // sign appears after the refresh below.
            qzSeedAlert(sandbox.broker, QString::fromLatin1(kLegacyMember),
                        screen->logic()->data.at(1).securityCode());
            // The visible range comes first, as both refreshes ask only for the rows in view.
            screen->updateVisibleRows();
            screen->refreshStockWarningSign();
            screen->refreshUSAIndustryData();
            ASSERT_TRUE(settleUs(screen.get()));
            rightClickUsHeader(screen.get(), "turnOver");
            const QPoint at(int(screen->marketVc()->tableView()->rectOfColumn(11).left()), 25);
            EXPECT_TRUE(usWithMenu(screen.get(), screen->columnMenu(), at)
                            .save(screenshotPath(
                                QStringLiteral("legacy-us-industry-stocks-menu-%1.png").arg(usSectionSkinName(skinId)))));
        }
        {
            auto screen = showUs(std::make_unique<QZUSIndexListMarket>(services()));
            ASSERT_TRUE(settleUs(screen.get()));
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-us-index-list-%1.png").arg(usSectionSkinName(skinId)))));
            screen->setListType(2);
            ASSERT_TRUE(settleUs(screen.get()));
            screen->logic()->headerClicked("highAndLowLimited");
            ASSERT_TRUE(settleUs(screen.get()));
            screen->logic()->selectionChanged(2, true);
            QTest::qWait(30);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-us-index-gspc-%1.png").arg(usSectionSkinName(skinId)))));
        }
    }
}

} // namespace
