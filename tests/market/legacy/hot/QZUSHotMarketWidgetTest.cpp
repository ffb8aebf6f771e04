/*
 * Exercises the US hot-market page, its cards and the industry list, partly with rows built by
 * hand and partly with answers from a sandbox broker. Hand-made rows go into a card through
 * setModel, and the tests read back texts, colours and bar geometry. The sandbox tests start a
 * UsHotSession, ask for data and then poll qz::Request::pendingCount for the owning object until
 * nothing is outstanding; reading earlier could still find placeholders. Expected colours come
 * from the shared skin manager, so they belong to the skin applied at that moment.
 */
#include "market/legacy/hot/IndustryListView.h"
#include "market/legacy/hot/QZUpAndDownView.h"
#include "market/legacy/hot/USHotMarketVC.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "protocol/Request.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZStcokCountView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDir>

namespace {

using QZUSHotMarketWidgetTest = QZSetterFixture;

// With QZ_SCREENSHOT_DIR unset or empty this returns before grabbing, so such runs write no
// picture. Otherwise the folder is created on demand, and a failed save is recorded as a test
// failure without stopping the test, because EXPECT is used and not ASSERT.
void usHotGrabInto(QWidget &widget, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(fileName)));
}

QString usHotSkinName(qint64 skinId)
{
    return skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
}

// The key is resolved at the call, so call this after applySkin; a colour kept across a skin
// change would belong to the former skin.
QColor usHotKey(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

// The code doubles as the name, which lets a later test notice that a server record has replaced
// the row. The texts are stored unparsed, and an empty price or change stays empty, the case that
// its own cell shows as "--".
QZMraketSocketModel usHotStock(const char *code, const char *price, const char *change)
{
    QZMraketSocketModel m;
    m.setSecurityCode(QString::fromLatin1(code));
    m.name = QString::fromLatin1(code);
    m.dataType = QStringLiteral("20000");
    m.lastPrice = QString::fromLatin1(price);
    m.highAndLowLimited = QString::fromLatin1(change);
    return m;
}

// Member order matters: quotes is built from sandbox, so sandbox must be declared first, which
// also means it is destroyed last. Callers have to check start(), which gives up before connecting
// the quotes if the broker does not come up.
struct UsHotSession
{
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    bool start()
    {
        QString error;
        if (!sandbox.start(&error, false))
            return false;
        sandbox.broker.setPushInterval(0);
        return quotes.connect();
    }
};

} // namespace

TEST_F(QZUSHotMarketWidgetTest, CardCellsHeaderChangeAndBarFollowTheirSigns)
{
    struct Case
    {
        // The price takes its colour from the change: 8 with a change of -0.8 reads "8.000" in the
        // falling colour. A missing change leaves the price in the rising colour, but gives the
        // change column "--" in the plain one. A gain gets a plus and a percent sign, a zero
        // change gets neither.
        const char *column, *price, *change, *text, *color;
    } cases[] = {
        {"pcrent", "1", "0.00", "0.00", "kTheme_main_stop"},
        {"pcrent", "1", "1.5", "+1.5%", "kTheme_main_rise"},
        {"pcrent", "1", "-0.8", "-0.8%", "kTheme_main_fall"},
        {"pcrent", "1", "", "--", "kTheme_t_main"},
        {"lastPrice", "8", "-0.8", "8.000", "kTheme_main_fall"},
        {"lastPrice", "12.3", "", "12.300", "kTheme_main_rise"},
        {"lastPrice", "", "1", "--", "kTheme_main_rise"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.price + " " + c.change);
        QZHotRankingRows rows;
        rows.setRows({usHotStock("AAPL", c.price, c.change)});
        const QZHotRankingRows::Cell cell = rows.cardCell(QString::fromLatin1(c.column), 0, nullptr);
        EXPECT_EQ(cell.text, QString::fromLatin1(c.text));
        EXPECT_STREQ(cell.color, c.color);
    }
    // The block's change, in hundredths, by its own sign (a falling block
    // no longer reads as rising).
    struct Header
    {
        // Unlike in the row cells, a rise carries no plus here: 123 reads "1.23%". An empty value
        // counts as zero instead of giving "--".
        const char *value, *text, *color;
    } headers[] = {{"-45", "-0.45%", "kTheme_main_fall"}, {"123", "1.23%", "kTheme_main_rise"}, {"", "0.00%", "kTheme_main_stop"}};
    for (const Header &h : headers) {
        const QZHotRankingRows::Cell cell = QZHotRankingRows::blockChangeCell(QString::fromLatin1(h.value));
        EXPECT_EQ(cell.text, QString::fromLatin1(h.text));
        EXPECT_STREQ(cell.color, h.color);
    }
    // The counts share the width in proportion: of 10 + 5 + 5 = 20, the first takes 10/20 of 200,
    // or 100, and the others 50 each, so they start at 100 and 150.
    const auto s = QZUpAndDownView::segments(10, 5, 5, 200);
    EXPECT_DOUBLE_EQ(s[0].width, 100);
    EXPECT_DOUBLE_EQ(s[1].x, 100);
    EXPECT_DOUBLE_EQ(s[1].width, 50);
    EXPECT_DOUBLE_EQ(s[2].x, 150);
    EXPECT_DOUBLE_EQ(s[2].width, 50);
    // With all counts zero there is no total to divide by, and the segments must come back with
    // zero width, not NaN.
    for (const QZUpAndDownView::Segment &z : QZUpAndDownView::segments(0, 0, 0, 200))
        EXPECT_DOUBLE_EQ(z.width, 0);

    // The card itself: header colour, bar widths, watchlist name colour.
    QZUSHotStcokView card;
    card.resize(300, 240);
    // Only MSFT counts as watched, so row 1 gets the watchlist colour on its name while AAPL in
    // row 0 keeps the plain one. cellAt takes the column first, then the row.
    card.watched = [](const QString &code, const QString &, bool) { return code == QLatin1String("MSFT"); };
    QZMraketSocketModel block;
    block.industryName = QStringLiteral("软件");
    block.highAndLowLimited = QStringLiteral("-45");
    block.upCount = QStringLiteral("10");
    block.avgCount = QStringLiteral("5");
    block.downCount = QStringLiteral("5");
    block.consListArray = {usHotStock("AAPL", "150", "1.2"), usHotStock("MSFT", "300", "-0.4")};
    card.setModel(block);
    EXPECT_EQ(card.lblName()->text(), "软件");
    EXPECT_EQ(card.lblPercent()->text(), "-0.45%");
    EXPECT_EQ(card.lblPercent()->textColor(), usHotKey("kTheme_main_fall"));
    const int barWidth = card.upAndDownView()->width();
    // A bar of zero width would let the proportional checks below pass without proving anything.
    ASSERT_GT(barWidth, 0);
    // 10 of 20 stocks rise, so the first part is half the bar, and the falling part starts after
    // 15 of 20, at three quarters. The tolerance of 1 absorbs rounding to whole pixels.
    EXPECT_NEAR(card.upAndDownView()->upCountView()->width(), barWidth / 2.0, 1);
    EXPECT_NEAR(card.upAndDownView()->downCountView()->x(), barWidth * 0.75, 1);
    EXPECT_DOUBLE_EQ(card.upAndDownView()->upCountView()->arrowX(), 10);
    EXPECT_STREQ(card.cellAt(0, 1).color, "kTheme_t_self_code");
    EXPECT_STREQ(card.cellAt(0, 0).color, "kTheme_t_main");
    EXPECT_STREQ(card.cellAt(2, 1).color, "kTheme_main_fall"); // other columns keep theirs
}

TEST_F(QZUSHotMarketWidgetTest, EmptyCardShowsThreeBlankRowsThatDoNothing)
{
    struct Probe : QZUSHotStockViewDelegate
    {
        int calls = 0;
        void usMarketHotStockView(QZUSHotStcokView *, const QZMraketSocketModel &) override { ++calls; }
    } probe;
    QZUSHotStcokView card;
    card.resize(300, 200);
    card.setDelegate(&probe);
    EXPECT_EQ(card.lblName()->text(), "--");
    EXPECT_EQ(card.lblPercent()->text(), "--");
    // The three rows are there although no model was set. They have no cell views, and selecting
    // one neither changes selectRow nor reaches the delegate; once the model below is set, the
    // same row index is accepted.
    EXPECT_EQ(card.tableView()->numberOfRows(), 3);
    EXPECT_EQ(card.tableView()->viewAtColumn(0, 0, true), nullptr);
    card.tableView()->selectRowIndexes({1}, false);
    EXPECT_EQ(card.selectRow(), -1);
    EXPECT_EQ(probe.calls, 0);
    int opened = 0;
    card.usMarkeHotBlock = [&opened](const QZStockItem &) { ++opened; };
    card.blockModel(); // no selected row
    EXPECT_EQ(opened, 0);

    QZMraketSocketModel block;
    block.consListArray = {usHotStock("AAPL", "150", "1.2"), usHotStock("TSLA", "200", "-1")};
    card.setModel(block);
    card.tableView()->selectRowIndexes({1}, false);
    EXPECT_EQ(card.selectRow(), 1);
    EXPECT_EQ(probe.calls, 1);
    card.blockModel();
    EXPECT_EQ(opened, 1);
    card.setDelegate(nullptr);
}

// The page against the sandbox: indexes and six cards filled, the cards'
// quotes refreshed, a row chosen in card 2, grabbed in both skins.
TEST_F(QZUSHotMarketWidgetTest, USHotPageFillsFromTheSandboxInEachSkin)
{
    UsHotSession s;
    ASSERT_TRUE(s.start());
    QString current;
    // The handler captures current by reference, so it has to be cleared before this function
    // returns; clearHandlers at the end does that.
    QZMainWindowHook::setCurrentSelectedStockItemHandlers(nullptr, [&current](const QZStockItem *item) {
        current = item ? item->securityCode() : QString();
    });
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        USHotMarketVC page(nullptr, s.quotes.manager());
        page.resize(1280, 800);
        page.show();
        EXPECT_EQ(page.indexButton(0)->title(), "--"); // before any answer
        page.viewWillAppear();
        QObject *owner = page.logic()->lifetime().owner();
        // The page's logic and each card have separate request owners, so the count of each must
        // reach zero. The card list is read anew at each poll.
        const auto settled = [&page, owner] {
            if (qz::Request::pendingCount(owner) != 0)
                return false;
            for (QZUSHotStcokView *card : page.modulesList())
                if (qz::Request::pendingCount(card->lifetime().owner()) != 0)
                    return false;
            return true;
        };
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(settled));
        EXPECT_NE(page.indexButton(1)->title(), "--");
        // The sandbox's second US row is not "QQQ": panel 1 moves to it.
        const std::optional<QZStockItem> &shown = page.indexPanel(1)->model().stockItem();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->securityCode(), page.logic()->indexDataArray().at(1).securityCode());
        EXPECT_NE(shown->securityCode(), "QQQ");
        EXPECT_EQ(page.indexName(1)->text(), page.logic()->indexSlot(1).name);
        ASSERT_EQ(page.modulesList().size(), 6);
        for (QZUSHotStcokView *card : page.modulesList()) {
            EXPECT_NE(card->lblName()->text(), "--");
            EXPECT_GT(card->data().rows().size(), 0);
        }
        // The periodic update refreshes every card's quotes.
        s.sandbox.broker.clearRecords();
        page.updateStockListData();
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(settled));
        int detail = 0;
        // The records were cleared just before the update, so the requests counted here come from
        // the refresh: one detail request for each of the six cards. The comparison adds 1 or 0.
        for (const SandboxRequestRecord &r : s.sandbox.broker.requests(SandboxChannel::Quote))
            detail += r.requestMsgType == 66;
        EXPECT_EQ(detail, 6);
        // A row in card 0, then one in card 2: only card 2 keeps a highlight.
        page.modulesList().at(0)->tableView()->selectRowIndexes({0}, false);
        page.modulesList().at(2)->tableView()->selectRowIndexes({1}, false);
        EXPECT_EQ(page.modulesList().at(0)->selectRow(), -1);
        EXPECT_EQ(page.modulesList().at(2)->selectRow(), 1);
        EXPECT_EQ(current, page.modulesList().at(2)->data().rows().at(1).securityCode());
        // Let the index panels draw what they were answered.
        for (int i = 0; i < 3; ++i) {
            QObject *panel = page.indexPanel(i)->lifetime().owner();
            qz::test::SandboxQuoteSession::waitFor([panel] { return qz::Request::pendingCount(panel) == 0; });
        }
        usHotGrabInto(page, QStringLiteral("market-legacy-us-hot-%1.png").arg(usHotSkinName(skinId)));
        page.viewWillDisappear();
    }
    QZMainWindowHook::clearHandlers();
}

TEST_F(QZUSHotMarketWidgetTest, IndustryListViewListsEachMarketAndSortsByHeader)
{
    UsHotSession s;
    ASSERT_TRUE(s.start());
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        for (const qint64 market : {qint64(0), qint64(1)}) {
            SCOPED_TRACE(market);
            IndustryListView *view = IndustryListView::industryListView(nullptr, s.quotes.manager());
            // The view is created without a parent, so this pointer owns it and deletes it at the
            // end of each pass, before the session goes away.
            std::unique_ptr<IndustryListView> owned(view);
            view->resize(300, 420);
            view->show();
            view->setMarketType(market);
            view->reloadIndustryListWithType(market);
            QObject *owner = view->logic()->lifetime().owner();
            ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; }));
            const int rows = view->tableView()->numberOfRows();
            ASSERT_GT(rows, 1);
            EXPECT_EQ(rows, view->logic()->datasArray().size());
            // Row 0 has the even background, row 1 the odd one.
            auto *row0 = qobject_cast<QZTableRowView *>(view->tableView()->rowViewAtRow(0, true));
            auto *row1 = qobject_cast<QZTableRowView *>(view->tableView()->rowViewAtRow(1, true));
            ASSERT_TRUE(row0 && row1);
            EXPECT_EQ(row0->defBgColor(), usHotKey("kTheme_grid_item_ex"));
            EXPECT_EQ(row1->defBgColor(), usHotKey("kTheme_grid_item"));
            view->tableView()->selectRowIndexes({1}, false);
            EXPECT_EQ(view->selectRow(), 1);
            // This second selection leaves row 2 as the remembered one, which the check after the
            // sort relies on.
            view->tableView()->selectRowIndexes({2}, false);
            EXPECT_EQ(view->selectRow(), 2);
            // The change header: highest first, then lowest first; only it
            // shows an arrow.
            view->tableViewDidClickTableColumn(2);
            const auto first = [view] { return view->logic()->datasArray().first().highAndLowLimited.toDouble(); };
            const auto last = [view] { return view->logic()->datasArray().last().highAndLowLimited.toDouble(); };
            EXPECT_GE(first(), last());
            EXPECT_EQ(view->headerView()->columns().at(2).headerCell.priority(), 0);
            EXPECT_EQ(view->headerView()->columns().at(0).headerCell.priority(), 1);
            // The remembered row is selected again after the reload.
            EXPECT_EQ(view->tableView()->selectedRow(), 2);
            usHotGrabInto(*view, QStringLiteral("market-legacy-industry-list-%1-%2.png")
                                     .arg(market == 0 ? QStringLiteral("hk") : QStringLiteral("us"), usHotSkinName(skinId)));
            view->tableViewDidClickTableColumn(2);
            EXPECT_LE(first(), last());
        }
    }
}

TEST_F(QZUSHotMarketWidgetTest, CardQuoteAnswerReplacesItsRowsInAnswerOrder)
{
    UsHotSession s;
    ASSERT_TRUE(s.start());
    QZUSHotStcokView card;
    card.setSockets(s.quotes.manager());
    card.resize(300, 200);
    QZMraketSocketModel block;
    // Price 1 and a name equal to the code are markers: once the answer has arrived, both must
    // differ in row 0.
    block.consListArray = {usHotStock("TSLA", "1", "0"), usHotStock("AAPL", "1", "0")};
    // Chosen before there are any rows: the card must keep the index through setModel and through
    // the replacement of its rows by the answer.
    card.setSelectRow(1);
    card.setModel(block);
    card.refreshStockDetail();
    QObject *owner = card.lifetime().owner();
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; }));
    HqRealTimeQueryDetailRequest asked;
    for (const SandboxRequestRecord &r : s.sandbox.broker.requests(SandboxChannel::Quote)) {
        if (r.requestMsgType == 66) {
            ASSERT_TRUE(r.envelope->payload().UnpackTo(&asked));
        }
    }
    // The text is compared whole, so the order of keys and stocks counts; the stocks follow
    // consListArray, TSLA first.
    EXPECT_EQ(asked.securitycodes(),
              R"([{"securityCode":"TSLA","dataType":"20000"},{"securityCode":"AAPL","dataType":"20000"}])");
    const QList<QZMraketSocketModel> &rows = card.data().rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).name, "特斯拉"); // the server's record replaced the row
    EXPECT_NE(rows.at(0).lastPrice, "1");
    EXPECT_EQ(rows.at(1).securityCode(), "AAPL");
    EXPECT_EQ(card.selectRow(), 1);
    EXPECT_EQ(card.tableView()->selectedRow(), 1);
}
