/*
 * Checks the stock list of a quote page at two levels: the model by itself, fed with rows built by
 * hand, and the whole widget talking to a sandbox broker. The widget tests drive the list through
 * a refresh, header clicks, scroll callbacks or a quote merge. After a call that sends something
 * they wait for the answers, then compare the requests the broker recorded with the rows the model
 * holds. A page of rows and a quote answer take different paths: the page fills or extends the
 * rows, while quotes replace figures in rows already there.
 */
#include "quote/detail/IndexStockList.h"
#include "session/member/QZMemberWatchlist.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "protocol/Request.h"
#include "quote/detail/IndexStockListDelegate.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "common/QZSkinThemeManager.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include "BlockFundFlowMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollBar>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using qz::test::SandboxQuoteSession;

// Builds a row whose change sits in highAndLowLimited, the field that the percent column shows and
// sorts by on the first two tabs. The turnover fields stay unset, so a test that needs them fills
// them in itself.
StockListModel indexListRow(const char *code, const char *change, const char *price = "1.00")
{
    StockListModel row;
    row.setSecurityCode(QString::fromLatin1(code));
    row.name = QStringLiteral("名");
    row.dataType = QStringLiteral("10000");
    row.highAndLowLimited = QString::fromLatin1(change);
    row.lastPrice = QString::fromLatin1(price);
    return row;
}

TEST(IndexStockListModelTest, ModesTitlesAndTheSortKeyTable)
{
    EXPECT_EQ(IndexStockListModel::titleFor(0), "相关成分股");
    EXPECT_EQ(IndexStockListModel::titleFor(1), "同行业股票涨幅排名");
    EXPECT_EQ(IndexStockListModel::titleFor(2), "其他指数");
    // Modes 3 and 6 have no title: the result tests false instead of holding a text.
    EXPECT_FALSE(IndexStockListModel::titleFor(3));
    EXPECT_FALSE(IndexStockListModel::titleFor(6));

    IndexStockListModel model;
    // Seeds the fallback: a column without an entry in the table leaves the current sort key
    // standing, so "other" has to give "kept".
    model.sortKey = QStringLiteral("kept");
    const struct
    {
        const char *column;
        qint64 tab;
        // Set when the first row carries a highAndLowLimitedOrTurnOver value. The percent column
        // then sorts by that field instead of highAndLowLimited, so the key depends on the data
        // held and not just on the tab.
        bool firstRowHasOr;
        const char *key;
    } cases[] = {{"code", 0, false, "securityCode"},
                 {"name", 0, false, "name"},
                 {"price", 0, false, "lastPrice"},
                 {"percent", 0, false, "highAndLowLimited"},
                 {"percent", 1, false, "highAndLowLimited"},
                 {"percent", 2, false, "turnOver"},
                 {"percent", 0, true, "highAndLowLimitedOrTurnOver"},
                 {"other", 0, false, "kept"}};
    for (const auto &c : cases) {
        model.selectTabIndex = c.tab;
        // The row is built anew for each case, so the extra value set for one case does not leak
        // into the next.
        model.dataArray = {indexListRow("00001.HK", "1.0")};
        if (c.firstRowHasOr)
            model.dataArray[0].highAndLowLimitedOrTurnOver = QStringLiteral("3.1");
        EXPECT_EQ(model.sortKeyFor(QString::fromLatin1(c.column)), QLatin1String(c.key)) << c.column << c.tab;
    }
}

TEST(IndexStockListModelTest, CellTextsAndColours)
{
    IndexStockListModel model;
    // One row each for a rise, a fall, a missing change and a zero change. A plus sign goes to the
    // rise alone; the missing change reads "0%", whereas "0.00" keeps its decimals and reads
    // "0.00%".
    model.dataArray = {indexListRow("00001.HK", "1.25", "3.40"), indexListRow("00002.HK", "-0.40"),
                       indexListRow("00003.HK", ""), indexListRow("00004.HK", "0.00")};
    const struct
    {
        qint64 row;
        const char *text;
        const char *key;
    } cases[] = {{0, "+1.25%", "kTheme_main_rise"},
                 {1, "-0.40%", "kTheme_main_fall"},
                 {2, "0%", "kTheme_main_stop"},
                 {3, "0.00%", "kTheme_main_stop"}};
    for (const auto &c : cases) {
        EXPECT_EQ(model.cellText(c.row, "percent"), QLatin1String(c.text)) << c.row;
        EXPECT_STREQ(model.cellColorKey(c.row, "percent", false), c.key) << c.row;
        // The price takes the change's colour.
        EXPECT_STREQ(model.cellColorKey(c.row, "price", false), c.key) << c.row;
    }
    EXPECT_EQ(model.cellText(0, "code"), "00001");
    EXPECT_EQ(model.cellText(0, "price"), "3.40");
    // An unknown column of an existing row gives "--", but a row past the end, such as 9 with four
    // rows held, gives an empty text.
    EXPECT_EQ(model.cellText(0, "other"), "--");
    EXPECT_EQ(model.cellText(9, "code"), "");
    // The flag tells whether the security is on the member's watchlist, as the widget test further
    // down passes it; the name then takes the self-code colour.
    EXPECT_STREQ(model.cellColorKey(0, "name", true), "kTheme_t_self_code");
    EXPECT_STREQ(model.cellColorKey(0, "code", false), "kTheme_t_main");
    // The turnover tab shows the value as it is, in the unchanged colour.
    model.selectTabIndex = 2;
    model.dataArray[0].turnOver = QStringLiteral("1.2亿");
    // With the change cleared, the text can only come from turnOver.
    model.dataArray[0].highAndLowLimited.clear();
    EXPECT_EQ(model.cellText(0, "percent"), "1.2亿");
    EXPECT_STREQ(model.cellColorKey(0, "percent", false), "kTheme_main_stop");
    // Tab 1 words the percent column as a fall, although its sort key is the same as on tab 0.
    EXPECT_EQ(IndexStockListModel::percentTitle(1), "跌幅");
}

TEST(IndexStockListModelTest, PagingFixedRowsAndStockChanges)
{
    IndexStockListModel model;
    // With no stock held yet, a refresh without one has nothing to ask for. The same call further
    // down, once a stock is held, refreshes the quotes.
    EXPECT_EQ(model.refreshWithStock(std::nullopt), IndexStockListModel::Refresh::Nothing);
    EXPECT_EQ(model.refreshWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001")),
              IndexStockListModel::Refresh::FirstPage);
    // The data type is not compared.
    EXPECT_EQ(model.refreshWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10006")),
              IndexStockListModel::Refresh::Quotes);
    EXPECT_EQ(model.refreshWithStock(std::nullopt), IndexStockListModel::Refresh::Quotes);

    // Asks for 60 rows from offset 0. The answer brings two, and the offset moves by the rows
    // received, not by the limit, so the next page starts at 2.
    ASSERT_TRUE(model.listAsk(60, 0));
    ASSERT_TRUE(model.takePage({indexListRow("00001.HK", "1"), indexListRow("00002.HK", "2")}));
    EXPECT_EQ(model.offset, 2);
    // Two ends of scrolling at the bottom ask for the same offset; the second
    // answer comes after the offset moved and is ignored.
    ASSERT_TRUE(model.listAsk(60, 2));
    // Both asks carry offset 2. The first answer adds one row and moves the offset to 3, so the
    // second no longer matches; without that check the list would hold 00003.HK twice and have
    // four rows.
    ASSERT_TRUE(model.listAsk(60, 2));
    EXPECT_TRUE(model.takePage({indexListRow("00003.HK", "1")}));
    EXPECT_FALSE(model.takePage({indexListRow("00003.HK", "1")}));
    EXPECT_EQ(model.dataArray.size(), 3);
    // A quote answer replaces by code and adds nothing.
    model.mergeQuotes({indexListRow("00002.HK", "9.9"), indexListRow("09999.HK", "1")});
    // 00002.HK is held and gets its new change; 09999.HK is not held and is left out, so the size
    // stays at 3.
    EXPECT_EQ(model.dataArray.size(), 3);
    EXPECT_EQ(model.dataArray[1].highAndLowLimited, "9.9");
    // Sorting asks for as many rows as are held, largest first on the first click.
    const IndexStockListModel::Ask sorted = model.sortBy("price", true);
    EXPECT_EQ(sorted.limit, 3);
    // The offset goes back to 0 so that the sorted answer replaces the rows instead of being
    // appended to them.
    EXPECT_EQ(sorted.offset, 0);
    EXPECT_EQ(sorted.key, "lastPrice");
    EXPECT_EQ(sorted.order, "DESC");
    EXPECT_EQ(model.sortBy("price", false).order, "ASC");
    IndexStockListModel empty;
    // With no rows held the limit follows the row count down to 0 rather than falling back to a
    // page size.
    EXPECT_EQ(empty.sortBy("code", true).limit, 0);

    // Mode 2: three fixed rows without quotes, untouched by a sort.
    IndexStockListModel other;
    other.listType = IndexStockListModel::OtherIndexes;
    other.refreshWithStock(QZStockItem::itemWithCode("DJI", "道琼斯", "20001"));
    // This mode has no list request to send: the ask comes back empty, yet the refresh has already
    // put the rows in place.
    EXPECT_FALSE(other.listAsk(60, 0));
    ASSERT_EQ(other.dataArray.size(), 3);
    EXPECT_EQ(other.dataArray[1].securityCode(), "QQQ");
    EXPECT_EQ(other.dataArray[1].name, "纳斯达克100");
    // Without a quote the price stays empty, while the missing change reads "0%" just as in a
    // quoted list.
    EXPECT_EQ(other.cellText(0, "price"), "");
    EXPECT_EQ(other.cellText(0, "percent"), "0%");
    other.sortBy("code", true);
    EXPECT_EQ(other.dataArray[0].securityCode(), "DJI");
}

// Records what the list hands its owner.
class IndexStockListTestDelegate : public IndexStockListDelegate
{
public:
    // Keeps the codes in the order they were opened, so a test can see both which row was handed
    // over and that nothing else was.
    void indexStockList(IndexStockList *, const QZStockItem &stock) override { opened << stock.securityCode(); }
    QStringList opened;
};

class IndexStockListTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        ASSERT_TRUE(quotes.connect());
        list = std::make_unique<IndexStockList>();
        list->setSockets(quotes.manager());
        list->resize(360, 400);
        list->show();
    }
    void TearDown() override
    {
        // Goes in the reverse order of SetUp: the list was given the connection's manager, so it
        // is destroyed before the connection closes, and the broker stops last.
        list.reset();
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }
    // Waits until the list's lifetime owner has no request pending. Requests are counted per
    // owner, so other traffic on the connection does not hold it up. Call it after the action
    // under test: with nothing pending the condition already holds.
    bool settle()
    {
        QObject *owner = list->lifetime().owner();
        return SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; });
    }
    // Unpacks the relation requests from the broker's record. The record grows throughout a test,
    // so last() gives the latest request and the size tells whether an action sent a new one.
    QList<HqPublicQueryBlockRelationRequest> relations() const
    {
        QList<HqPublicQueryBlockRelationRequest> out;
        for (const SandboxRequestRecord &r :
             sandbox.broker.requests(SandboxChannel::Quote, SandboxIndexStockLists::kRelationRequest)) {
            HqPublicQueryBlockRelationRequest m;
            r.envelope->payload().UnpackTo(&m);
            out.append(m);
        }
        return out;
    }
    // Counts the requests of message type 66, the quote re-query, whose payload is unpacked below
    // as HqRealTimeQueryDetailRequest.
    int detailRequests() const { return int(sandbox.broker.requests(SandboxChannel::Quote, 66).size()); }
    // The codes of the rows held, as a set. Duplicates collapse in it, so a set smaller than
    // dataArray means that a page was added twice.
    QSet<QString> codes() const
    {
        QSet<QString> out;
        for (const StockListModel &row : list->model().dataArray)
            out.insert(row.securityCode());
        return out;
    }

    qz::test::SandboxBrokerFixture sandbox;
    // Built from sandbox, which therefore has to be declared before it: members are initialised in
    // the order of their declaration.
    SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<IndexStockList> list;
};

TEST_F(IndexStockListTest, ConstituentsOfAnIndexPageByTheServer)
{
    list->setListType(IndexStockListModel::Constituents);
    list->refreshWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    EXPECT_EQ(list->lblTitle()->text(), "相关成分股");
    ASSERT_TRUE(settle());
    ASSERT_EQ(relations().size(), 1);
    const HqPublicQueryBlockRelationRequest first = relations().at(0);
    EXPECT_EQ(first.securitycode(), "HSI.HK");
    EXPECT_EQ(first.datatype(), "10001");
    EXPECT_EQ(first.key(), "highAndLowLimited");
    EXPECT_EQ(first.order(), "DESC");
    // The request carries offset and limit as texts, so they are compared with "0" and "60" and
    // not with numbers.
    EXPECT_EQ(first.offset(), "0");
    EXPECT_EQ(first.limit(), "60");
    ASSERT_EQ(list->model().dataArray.size(), 60);
    EXPECT_EQ(list->tableView()->numberOfRows(), 60);

    // The end of a scroll at the bottom asks for the next page, once applied.
    list->scrollViewScrollDidEnd(list->scrollView());
    ASSERT_TRUE(settle());
    // The view still stands at the top, so the end of this scroll asks for nothing and the first
    // request remains the only one.
    EXPECT_EQ(relations().size(), 1);
    QScrollBar *bar = list->scrollView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    list->scrollViewScrollDidEnd(list->scrollView());
    // A second end before the answer arrives may ask for the same page again. The sizes compared
    // below would differ from the full list if its rows were added twice.
    list->scrollViewScrollDidEnd(list->scrollView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(relations().last().offset(), "60");
    const QStringList all = SandboxHKIndexes::constituents("HSI.HK");
    EXPECT_EQ(list->model().dataArray.size(), all.size());
    // Equal sizes for the rows, the distinct codes and the index's constituents mean that the two
    // pages leave no gap and no overlap.
    EXPECT_EQ(codes().size(), all.size());

    // The same security again only re-queries the quotes of every row.
    const int asked = int(relations().size());
    list->refreshWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(int(relations().size()), asked);
    // One request covers the rows of both pages; they are not asked page by page.
    ASSERT_EQ(detailRequests(), 1);
    HqRealTimeQueryDetailRequest detail;
    sandbox.broker.requests(SandboxChannel::Quote, 66).last().envelope->payload().UnpackTo(&detail);
    // The securitycodes field holds a JSON array with one object per row. Each row's data type
    // travels with it, so the rows are not all asked with the type of the index.
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(detail.securitycodes())).array();
    EXPECT_EQ(rows.size(), all.size());
    EXPECT_EQ(rows.at(0).toObject().value("dataType").toString(), list->model().dataArray.at(0).dataType);
    // Not while scrolling.
    list->scrollViewDidScroll(list->scrollView());
    // The scroll reported just before has not been followed by its end, so this refresh sends
    // nothing and the count of quote requests stays at 1.
    list->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(detailRequests(), 1);
}

TEST_F(IndexStockListTest, HeaderClicksSortDescendingThenAscending)
{
    // No list type is set here: the default mode already asks for constituents, as the relation
    // requests below show.
    list->refreshWithStock(QZStockItem::itemWithCode("HSCEI.HK", "国企指数", "10001"));
    ASSERT_TRUE(settle());
    list->tableViewDidClickTableColumn(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(relations().last().key(), "lastPrice");
    EXPECT_EQ(relations().last().order(), "DESC");
    // The index has 50 rows, and the sort asks for just those 50 instead of a page of 60.
    EXPECT_EQ(relations().last().limit(), "50");
    // Priority 0 marks the column the list is sorted by; the others have 1.
    EXPECT_EQ(list->headerView()->headerCellAt(2)->priority(), 0);
    EXPECT_EQ(list->headerView()->headerCellAt(0)->priority(), 1);
    const auto &rows = list->model().dataArray;
    ASSERT_EQ(rows.size(), 50);
    // Prices are compared as numbers, since as texts "9.00" would come after "10.00".
    EXPECT_GE(rows.first().lastPrice.toDouble(), rows.last().lastPrice.toDouble());
    list->tableViewDidClickTableColumn(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(relations().last().order(), "ASC");
    EXPECT_LE(list->model().dataArray.first().lastPrice.toDouble(), list->model().dataArray.last().lastPrice.toDouble());
    // Another column starts descending again.
    list->tableViewDidClickTableColumn(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(relations().last().key(), "securityCode");
    EXPECT_EQ(relations().last().order(), "DESC");
}

TEST_F(IndexStockListTest, ALateFirstPageOfThePreviousSecurityIsDropped)
{
    list->refreshWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    // The page moves on before the answer: both first pages start at 0.
    list->refreshWithStock(QZStockItem::itemWithCode("HSCCI.HK", "红筹指数", "10001"));
    ASSERT_TRUE(settle());
    // Both requests reached the broker, so it is the first answer that gets dropped, not its
    // request. The offset cannot tell the two answers apart, which is why the sets of codes have
    // to be equal: a stock left over from the first index would show.
    ASSERT_EQ(relations().size(), 2);
    const QStringList red = SandboxHKIndexes::constituents("HSCCI.HK");
    EXPECT_EQ(codes(), QSet<QString>(red.cbegin(), red.cend()));
}

// The page put away before the first answer drops it with its scope: the
// next refresh of the same security asks the first page again (the list
// stayed empty), and once answered only the quotes are asked.
TEST_F(IndexStockListTest, AFirstPageDroppedWithItsScopeIsAskedAgain)
{
    list->setListType(IndexStockListModel::IndustryRank);
    const QZStockItem stock = QZStockItem::itemWithCode("600519.SH", "贵州茅台", "30000");
    list->lifetime().appear();
    list->refreshWithStock(stock);
    list->lifetime().disappear();
    list->lifetime().appear();
    // Reads the broker's record anew at each call, so the same check serves before and after the
    // later refreshes.
    const auto asked = [&] {
        return sandbox.broker
            .requests(SandboxChannel::Quote, SandboxIndexStockLists::kIndustryRankRequest)
            .size();
    };
    // Waits for the broker's record instead of settle(), because the request has to have arrived
    // there even though the scope it belonged to is gone.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return asked() == 1; }));
    // Gives an answer still under way a turn of the event loop before the list is checked for
    // being empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->model().dataArray.isEmpty());

    list->refreshWithStock(stock);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(), 2);
    EXPECT_FALSE(list->model().dataArray.isEmpty());
    list->refreshWithStock(stock);
    ASSERT_TRUE(settle());
    // The third refresh finds rows in the list, so it sends no further ranking request and the
    // count stays at 2.
    EXPECT_EQ(asked(), 2);
}

TEST_F(IndexStockListTest, TheIndustryRankingOfAStock)
{
    list->setListType(IndexStockListModel::IndustryRank);
    IndexStockListTestDelegate delegate;
    list->setDelegate(&delegate);
    list->refreshWithStock(QZStockItem::itemWithCode("600519.SH", "贵州茅台", "30000"));
    EXPECT_EQ(list->lblTitle()->text(), "同行业股票涨幅排名");
    ASSERT_TRUE(settle());
    const auto asked = sandbox.broker.requests(SandboxChannel::Quote, SandboxIndexStockLists::kIndustryRankRequest);
    ASSERT_EQ(asked.size(), 1);
    HqPublicQueryIndustryRankByCodeRequest m;
    asked.at(0).envelope->payload().UnpackTo(&m);
    EXPECT_EQ(m.securitycode(), "600519.SH");
    EXPECT_EQ(m.datatype(), "30000");
    EXPECT_EQ(m.order(), "DESC");
    EXPECT_EQ(m.limit(), "60");
    // The rows are the top of the security's industry, wherever the market
    // has moved the security itself.
    QSet<QString> peers;
    // Works out the expected industry from the broker's own market, so the test does not depend on
    // a fixed list of codes.
    for (const SandboxSecurity *peer : SandboxIndexStockLists::industryPeers(sandbox.broker.market(), "600519.SH"))
        peers.insert(peer->securityCode);
    ASSERT_TRUE(peers.contains("600519.SH"));
    // The answer stops at the limit: an industry of 80 stocks would give 60 rows, one of 25 gives
    // 25.
    EXPECT_EQ(codes().size(), std::min<qsizetype>(60, peers.size()));
    EXPECT_TRUE(peers.contains(codes()));
    for (const StockListModel &row : list->model().dataArray)
        EXPECT_EQ(row.dataType, "30000");
    // A double click hands the row's security to the owner.
    list->tableViewDidDoubleClick(0);
    // A row past the end has to be ignored; the delegate must hold exactly one code afterwards.
    list->tableViewDidDoubleClick(999);
    EXPECT_EQ(delegate.opened, QStringList{list->model().dataArray.at(0).securityCode()});
    // The delegate is a local that dies with this test body, while the list lives on until
    // TearDown, so the pointer is taken back first.
    list->setDelegate(nullptr);
}

// The market page asks the same-industry ranking of an index that has no
// constituents list there (HSTECH.HK on the Hong Kong page): its rows are
// the index's own stocks, the best risers first.
TEST_F(IndexStockListTest, TheIndustryRankingOfAnIndexRanksItsConstituents)
{
    list->setListType(IndexStockListModel::IndustryRank);
    list->refreshWithStock(QZStockItem::itemWithCode("HSTECH.HK", "恒生科技指数", "10001"));
    EXPECT_EQ(list->lblTitle()->text(), "同行业股票涨幅排名");
    ASSERT_TRUE(settle());
    const QStringList members = SandboxHKIndexes::constituents("HSTECH.HK");
    ASSERT_FALSE(members.isEmpty());
    EXPECT_EQ(codes().size(), std::min<qsizetype>(60, members.size()));
    // A subset check, since an index with more than 60 members would have some of them cut off by
    // the limit.
    EXPECT_TRUE(QSet<QString>(members.cbegin(), members.cend()).contains(codes()));
    const QList<StockListModel> &rows = list->model().dataArray;
    // Starts at 1 to compare each row with the one before it. Equal changes may stand in either
    // order.
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows.at(i - 1).highAndLowLimited.toDouble(),
                  rows.at(i).highAndLowLimited.toDouble())
            << i;
}

// The quote re-query of the rows shown changes their figures, not the rows:
// the cells on screen stay the same widgets and take the new texts and
// colours; a merge that changes the rows builds them again.
TEST_F(IndexStockListTest, QuoteRefreshesUpdateTheCellsOnScreenInPlace)
{
    list->setListType(IndexStockListModel::Constituents);
    list->refreshWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    ASSERT_TRUE(settle());
    QZTableView *table = list->tableView();
    ASSERT_GT(table->numberOfRows(), 2);
    // Selects a row other than the one being updated, to see that a merge leaves the selection
    // alone.
    table->selectRowIndexes({1}, false);
    QWidget *rowView = table->rowViewAtRow(0, false);
    auto *price = qobject_cast<QZMarketFiledView *>(table->viewAtColumn(2, 0, false));
    auto *percent = qobject_cast<QZMarketFiledView *>(table->viewAtColumn(3, 0, false));
    // The casts give null when a cell is not there or is of another type, and the checks below
    // would then dereference null.
    ASSERT_TRUE(rowView && price && percent);
    // Compares a cell of row 0 with what the model would show now. Text and colour are worked out
    // at each call, so it stays valid after every merge, and the watchlist flag is looked up the
    // same way.
    const auto shows = [&](QZMarketFiledView *cell, const char *column) {
        const StockListModel &row = list->model().dataArray.at(0);
        const QColor color = QZSkinThemeManager::shareSkinManager()->colorForName(
            list->model().cellColorKey(0, QString::fromLatin1(column), qz::memberwatchlist::isExist(row.securityCode())));
        return cell->marketText()->text() == list->model().cellText(0, QString::fromLatin1(column))
               && cell->marketText()->textColor() == color;
    };

    // A fall after a rise, at another price.
    for (const char *change : {"0.0321", "-0.0456"}) {
        StockListModel fresh = list->model().dataArray.at(0);
        // Picks whichever of the two prices is not held, so the text is bound to change in both
        // passes: a held 88.00 becomes 12.34, then 56.78. With one fixed price the second pass
        // could not tell an updated cell from a stale one.
        fresh.lastPrice = fresh.lastPrice == QLatin1String("12.34") ? QStringLiteral("56.78") : QStringLiteral("12.34");
        fresh.highAndLowLimited = QString::fromLatin1(change);
        const QString before = price->marketText()->text();
        list->mergeQuotes({fresh});
        // The same pointers as before the merge mean that the figures were written into the
        // existing cells. Rebuilt rows would give new widgets and could lose the selection.
        EXPECT_EQ(table->rowViewAtRow(0, false), rowView);
        EXPECT_EQ(table->viewAtColumn(2, 0, false), price);
        EXPECT_NE(price->marketText()->text(), before);
        EXPECT_TRUE(shows(price, "price")) << change;
        EXPECT_TRUE(shows(percent, "percent")) << change;
        EXPECT_EQ(table->selectedRow(), 1);
    }

    // Through the server: every cell on screen shows its row's figures.
    list->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(table->viewAtColumn(2, 0, false), price);
    for (int row = 0; row < table->numberOfRows(); ++row) {
        for (int column = 0; column < 4; ++column) {
            auto *cell = qobject_cast<QZMarketFiledView *>(table->viewAtColumn(column, row, false));
            // A row scrolled out of view may have no cell widget, and such a position is skipped.
            if (cell) {
                EXPECT_EQ(cell->marketText()->text(),
                          list->model().cellText(row, QString::fromLatin1(IndexStockList::kColumns[column])));
            }
        }
    }
}

} // namespace
