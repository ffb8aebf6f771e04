/*
 * Checks the sandbox's section answers mainly by playing one source against another: block and
 * index lists, constituent lists, a stock's blocks, paged constituents and refreshed records
 * should agree with each other and with the market's quotes. Each case that needs a market builds
 * its own inside a QZVirtualTimeScope and, where prices matter, steps it before asking. Answers
 * compared with each other are fetched with no step in between, since a step may change the
 * quotes. Prices and ratios arrive as text, so order is judged through SandboxHKBoards::sortNumber
 * and prices through SandboxMarket::priceText. The last case stands apart and checks only how the
 * push interval option is parsed.
 */
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxIndexDistribution.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxIndustries.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxOptions.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include "platform/QZVirtualTime.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Asks for each list type sorted by its limited rise and fall, then for the index list sorted by
// code, so one numeric and one text sort are both covered.
TEST(SandboxHKSectionsTest, ListsOfIndexesAndBlocksSortedByAnyField)
{
    // Declared before the market and so destroyed after it: the market lives wholly within the
    // virtual time scope. The other market cases keep the same order.
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 5; ++i)
        market.step();
    // One row per list type with the exact number of entries expected. The last type is unknown
    // and must give an empty list, not an error.
    struct Case
    {
        const char *dataType;
        int count;
    } cases[] = {{"10001", 100}, {"10006", 30}, {"10007", 60}, {"99999", 0}};
    for (const Case &c : cases) {
        const auto list = SandboxHKSections::blockList(market, c.dataType, "highAndLowLimited", "DESC");
        ASSERT_EQ(list.data_size(), c.count) << c.dataType;
        QSet<std::string> codes;
        // For the unknown type this loop doesn't run, and the set of codes stays empty to match
        // the count of 0.
        for (int i = 0; i < list.data_size(); ++i) {
            const HqBlockListDataVO &row = list.data(i);
            codes.insert(row.securitycode());
            EXPECT_EQ(row.datatype(), c.dataType);
            EXPECT_FALSE(row.name().empty());
            EXPECT_FALSE(row.lastprice().empty());
            // The first row has no predecessor. Neighbours are compared with "not less than", so
            // rows with equal values pass in either order.
            if (i > 0) {
                EXPECT_GE(SandboxHKBoards::sortNumber(QString::fromStdString(list.data(i - 1).highandlowlimited())),
                          SandboxHKBoards::sortNumber(QString::fromStdString(row.highandlowlimited())));
            }
        }
        // A set drops repeats, so a size equal to the count proves that no code is listed twice.
        EXPECT_EQ(codes.size(), size_t(c.count));
    }
    const auto indexes = SandboxHKSections::blockList(market, "10001", "securityCode", "ASC");
    QStringList codes;
    for (const auto &row : indexes.data())
        codes << QString::fromStdString(row.securitycode());
    for (const char *code : {"HSI.HK", "HSCEI.HK", "HSCCI.HK"})
        EXPECT_TRUE(codes.contains(code)) << code;
    // A sorted copy must equal the answer itself, which pins ascending order by plain string
    // comparison.
    QStringList sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(codes, sorted);
    // The indexes are securities of the market with moving quotes.
    ASSERT_TRUE(market.quote("HSCCI.HK"));
    EXPECT_EQ(market.security("HSCCI.HK")->name, "红筹指数");
}

// Needs no market: the constituent lists are asked for by code alone. It pins the sizes of three
// indexes and holds the other indexes and the blocks to ranges.
TEST(SandboxHKSectionsTest, ConstituentsOfIndexesAndBlocks)
{
    EXPECT_EQ(SandboxHKIndexes::constituents("HSI.HK").size(), 80);
    EXPECT_EQ(SandboxHKIndexes::constituents("HSCEI.HK").size(), 50);
    EXPECT_EQ(SandboxHKIndexes::constituents("HSCCI.HK").size(), 25);
    EXPECT_TRUE(SandboxHKIndexes::constituents("HSI.HK").contains("00700.HK"));
    // The same in every process: the first generated constituent is pinned.
    EXPECT_EQ(SandboxHKIndexes::constituents("HSI.HK").at(4), "00018.HK");
    for (const QString &code : SandboxHKIndexes::indexCodes()) {
        const qsizetype n = SandboxHKIndexes::constituents(code).size();
        EXPECT_GE(n, 10) << code.toStdString();
        EXPECT_LE(n, 80) << code.toStdString();
    }
    // The starting values lie outside the expected range on purpose: 1000 is above the 120 allowed
    // and 0 is below the 10 required, so the first block replaces both.
    qsizetype smallest = 1000, largest = 0;
    for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocks()) {
        const QStringList members = SandboxHKBlocks::members(block.securityCode);
        // Compares the size with and without repeats; a member listed twice would make the set
        // smaller than the list.
        EXPECT_EQ(QSet<QString>(members.begin(), members.end()).size(), members.size()) << block.securityCode.toStdString();
        smallest = std::min(smallest, members.size());
        largest = std::max(largest, members.size());
    }
    EXPECT_GE(smallest, 10);
    EXPECT_LE(largest, 120);
    // Blocks must differ clearly in size. With a smallest of 10, a largest of 71 passes and one of
    // 70 fails.
    EXPECT_GT(largest - smallest, 60);
    // An unknown code gives an empty list.
    EXPECT_TRUE(SandboxHKSections::constituents("NOPE.HK").isEmpty());
}

// Every block a stock's pop-up lists holds the stock, counts the list a
// double click opens and is quoted; its industry is the one its record
// names and its industry ranking ranks.
TEST(SandboxHKSectionsTest, TheBlocksOfAStockAreTheListsThatHoldIt)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    // For each stock, the block kinds that must appear and an index that must hold it. A null
    // index means that no particular index is demanded.
    const struct
    {
        const char *stock;
        QSet<std::string> kinds;
        const char *index;
    } cases[] = {
        {"00700.HK", {"1", "2", "3"}, "HSI.HK"},
        {"AAPL", {"1", "3"}, "IXIC"},
        {"YQOY", {"1"}, nullptr},
        {"600519.SH", {"1", "3"}, "000001.SH"},
        {"000001.SZ", {"1", "3"}, "399001.SZ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stock);
        const HqBelongBlockBySecurityCodesResponse blocks =
            SandboxHKSections::belongBlocks(market, c.stock);
        // Stops here on an empty answer, because the checks inside the loop would otherwise be
        // passed over without a failure.
        ASSERT_GT(blocks.data_size(), 0);
        QSet<std::string> kinds;
        QStringList indexes;
        QString industry;
        for (const auto &vo : blocks.data()) {
            const QString code = QString::fromStdString(vo.industrycode());
            SCOPED_TRACE(vo.industrycode());
            kinds.insert(vo.type());
            EXPECT_FALSE(vo.industryname().empty());
            EXPECT_TRUE(market.quote(code));
            const QStringList members = SandboxIndexStockLists::constituents(market, code);
            // The total is sent as text, so it is parsed before being compared with the length of
            // the constituent list.
            EXPECT_EQ(QString::fromStdString(vo.total()).toLongLong(), members.size());
            EXPECT_TRUE(members.contains(c.stock));
            // Keeps only the first block of type "1". A stock may have several, and the checks
            // below need the answer to put the one named by SandboxIndustries first.
            if (vo.type() == "1" && industry.isEmpty())
                industry = code;
            if (vo.type() == "3")
                indexes << code;
        }
        // Set difference: what was expected but not found must be empty. Extra kinds are allowed,
        // so a stock expected to have only "1" still passes if "3" turns up as well.
        EXPECT_TRUE(c.kinds - kinds == QSet<std::string>{});
        if (c.index) {
            EXPECT_TRUE(indexes.contains(c.index));
        }
        ASSERT_EQ(SandboxIndustries::of(c.stock).value().blockCode, industry);
        // The industry ranking ranks the stocks of that first industry block.
        QStringList peers;
        for (const SandboxSecurity *peer : SandboxIndexStockLists::industryPeers(market, c.stock))
            peers << peer->securityCode;
        QStringList members = SandboxIndexStockLists::constituents(market, industry);
        // The peers are stocks only, so index entries are removed from the constituents before
        // comparing. List equality also demands the same order, not just the same codes.
        members.removeIf([&](const QString &code) { return market.security(code)->isIndex(); });
        EXPECT_EQ(peers, members);
        EXPECT_EQ(SandboxHKBoards::record(market, *market.security(c.stock)).industryname(),
                  market.security(industry)->name.toStdString());
    }
    // A Hong Kong stock in no industry block ranks among the others of its
    // drawn industry; an index has no blocks.
    const auto loose = std::find_if(
        market.securities().cbegin(), market.securities().cend(), [](const SandboxSecurity &s) {
            return s.dataType == "10000" && !SandboxIndustries::of(s.securityCode);
        });
    // The iterator is dereferenced below, so the case stops here if no such stock exists.
    ASSERT_NE(loose, market.securities().cend());
    const QList<const SandboxSecurity *> peers =
        SandboxIndexStockLists::industryPeers(market, loose->securityCode);
    // A list of one would satisfy the loop below without showing any grouping, so at least two
    // stocks are required.
    EXPECT_GT(peers.size(), 1);
    // Stocks placed in a block must not mix with those that have only a drawn industry, even where
    // the group is chosen by industry name.
    for (const SandboxSecurity *peer : peers) {
        EXPECT_FALSE(SandboxIndustries::of(peer->securityCode));
        EXPECT_EQ(SandboxIndustries::nameOf(peer->securityCode),
                  SandboxIndustries::nameOf(loose->securityCode));
    }
    EXPECT_EQ(SandboxHKSections::belongBlocks(market, "IXIC").data_size(), 0);
    EXPECT_EQ(SandboxHKSections::belongBlocks(market, "HSI.HK").data_size(), 0);
}

// Collects the list rows of both block types by code, then takes every block and compares its
// security, its quote, its row and its counted members.
TEST(SandboxHKSectionsTest, BlocksAreSecuritiesQuotedLikeIndexes)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 40; ++i)
        market.step();
    // Keyed by security code, so that a block can find its row whichever of the two lists it came
    // from. Rows and quotes are read after the last step and so describe the same moment.
    QHash<std::string, HqBlockListDataVO> rows;
    for (const char *type : {SandboxHKBlocks::kIndustryType, SandboxHKBlocks::kConceptType}) {
        const HqPublicQueryBlockListResponse list = SandboxHKSections::blockList(market, type, "securityCode", "ASC");
        for (const HqBlockListDataVO &row : list.data())
            rows.insert(row.securitycode(), row);
    }
    int moved = 0;
    for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocks()) {
        SCOPED_TRACE(block.securityCode.toStdString());
        const SandboxSecurity *s = market.security(block.securityCode);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->dataType, block.dataType);
        EXPECT_EQ(s->name, block.industryName);
        EXPECT_TRUE(s->isIndex());
        EXPECT_EQ(s->decimals, 2);
        // Prices are whole thousandths, as the division by 1000.0 in the valuation case shows, so
        // 1000000 stands for 1000.00.
        EXPECT_GE(s->previousClose, 1000000);
        // A block has a quote but no order book, as nobody bids for it directly.
        EXPECT_FALSE(market.orderBook(block.securityCode, 5));
        const SandboxQuote q = market.quote(block.securityCode).value();
        // With two decimals, a price in thousandths must be a multiple of ten: 1234560 is 1234.56,
        // while 1234565 would need a third decimal.
        EXPECT_EQ(q.last % 10, 0) << q.last;
        // The comparison adds 1 for a block away from its previous close. One single block may
        // stand still, so only the sum is checked after the loop.
        moved += q.last != q.preClose;
        // The list row tells the block's own price, the one its snapshot gives.
        ASSERT_TRUE(rows.contains(block.securityCode.toStdString()));
        const HqBlockListDataVO &row = rows.value(block.securityCode.toStdString());
        EXPECT_EQ(row.lastprice(), SandboxMarket::priceText(q.last, 2).toStdString());
        EXPECT_EQ(row.precloseprice(), SandboxMarket::priceText(q.preClose, 2).toStdString());
        EXPECT_EQ(row.datatype(), block.dataType.toStdString());
        // A block's rise and fall counts are of its own constituents.
        EXPECT_EQ(SandboxIndexDistribution::members(market, block.securityCode),
                  SandboxHKBlocks::members(block.securityCode));
    }
    EXPECT_GT(moved, 0);
    // A stock's blocks rise as their quotes do.
    const HqBelongBlockBySecurityCodesResponse tencent = SandboxHKSections::belongBlocks(market, "00700.HK");
    ASSERT_GT(tencent.data_size(), 0);
    for (const auto &vo : tencent.data()) {
        const SandboxQuote q = market.quote(QString::fromStdString(vo.industrycode())).value();
        // The tolerance is half of the second decimal. From 1000000 to 1012340 the rise is 1.234
        // percent: "1.23" is 0.004 away and passes, "1.22" is 0.014 away and fails.
        EXPECT_NEAR(QString::fromStdString(vo.rise()).toDouble(), double(q.last - q.preClose) * 100.0 / double(q.preClose),
                    0.005)
            << vo.industrycode();
    }
}

// An A-share or US index's rise and fall counts are of the stocks its
// constituent list gives: 沪深300's members, 上证指数's exchange, not every
// stock of the market.
TEST(SandboxHKSectionsTest, AnIndexsRiseAndFallCountItsOwnConstituents)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (const char *code : {"000300.SH", "000001.SH", "399001.SZ", "IXIC"}) {
        SCOPED_TRACE(code);
        const SandboxSecurity *index = market.security(QLatin1String(code));
        ASSERT_NE(index, nullptr);
        const QStringList counted = SandboxIndexDistribution::members(market, QLatin1String(code));
        // An empty list would pass the loop below without checking anything.
        ASSERT_FALSE(counted.isEmpty());
        const QStringList listed =
            SandboxIndexStockLists::constituents(market, QLatin1String(code));
        // Checks one direction only: each counted stock must be listed, but a listed code may go
        // uncounted.
        const QSet<QString> members(listed.cbegin(), listed.cend());
        for (const QString &member : counted) {
            ASSERT_TRUE(members.contains(member)) << member.toStdString();
            // The market digit followed by four zeros is the type of that market's stocks. Digit 1
            // gives "10000", the type of Hong Kong stocks, so an index of type "10001" must not be
            // counted.
            EXPECT_EQ(market.security(member)->dataType,
                      QString::number(index->marketDigit()) + QStringLiteral("0000"));
        }
    }
    EXPECT_LE(SandboxIndexDistribution::members(market, QStringLiteral("000300.SH")).size(), 300);
    for (const QString &member :
         SandboxIndexDistribution::members(market, QStringLiteral("000001.SH")))
        ASSERT_TRUE(member.endsWith(QLatin1String(".SH"))) << member.toStdString();
}

// A block's or index's valuation is one: the list's row and the refresh of
// the shown rows (10025) write the same ratios and market value, a block's
// the sum of its members' (the refresh once wrote every block "0.00万").
TEST(SandboxHKSectionsTest, AListRowAndItsRefreshValueABlockOrIndexAlike)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 10; ++i)
        market.step();
    // The first digit tells the market and the ending tells the kind: 0006 and 0007 are blocks,
    // 0001 are indexes. Both kinds are taken from more than one market.
    for (const char *type : {"10006", "10007", "20006", "30007", "10001", "20001"}) {
        SCOPED_TRACE(type);
        const HqPublicQueryBlockListResponse list =
            SandboxHKSections::blockList(market, type, "securityCode", "ASC");
        ASSERT_GT(list.data_size(), 0);
        // The request is built from the rows in their order, which lets the loop below pair row i
        // of the list with record i of the refresh.
        QJsonArray asked;
        for (const HqBlockListDataVO &row : list.data())
            asked.append(QJsonObject{{"securityCode", QString::fromStdString(row.securitycode())},
                                     {"dataType", QString::fromStdString(row.datatype())}});
        HqDetailBySecurityCodesResponse refreshed;
        ASSERT_TRUE(SandboxHKBoards::details(
            market, QString::fromUtf8(QJsonDocument(asked).toJson(QJsonDocument::Compact)),
            &refreshed));
        // An unknown code is left out of the answer, which would shift the records after it. Equal
        // sizes are therefore required before pairing by position.
        ASSERT_EQ(refreshed.data_size(), list.data_size());
        const bool blocks = QByteArray(type).endsWith("0006") || QByteArray(type).endsWith("0007");
        for (int i = 0; i < list.data_size(); ++i) {
            const HqBlockListDataVO &row = list.data(i);
            const HqDetailBySecurityCodesVO &again = refreshed.data(i);
            SCOPED_TRACE(row.securitycode());
            EXPECT_EQ(again.pe(), row.pe());
            EXPECT_EQ(again.pb(), row.pb());
            EXPECT_EQ(again.totalmarketcap(), row.totalmarketcap());
            if (!blocks) {
                // An index has no market value of its own and shows "--", so the sum over members
                // is made for blocks only.
                EXPECT_EQ(row.totalmarketcap(), "--");
                continue;
            }
            // Adds up price times total shares over the members. A last of 350400 is a price of
            // 350.4, so 1000 shares contribute 350400.
            double members = 0;
            for (const QString &code :
                 SandboxHKSections::constituents(QString::fromStdString(row.securitycode())))
                members += double(market.quote(code)->last) / 1000.0 *
                           double(market.security(code)->totalShares);
            // Keeps a zero sum from agreeing with a row that also shows a zero value.
            ASSERT_GT(members, 0);
            EXPECT_EQ(QString::fromStdString(row.totalmarketcap()),
                      SandboxHKBoards::capitalText(members));
        }
    }
}

// Every column key of the older section screens, as they send it.
const char *const kSectionSortKeys[] = {
    "securityCode", "name", "lastPrice", "highAndLow", "highAndLowLimited", "bidPrice", "askPrice",
    "bidVol", "askVol", "volume", "turnOver", "openPrice", "preClosePrice", "highPrice", "lowPrice",
    "turnOverRatio", "avgTurnoverRate", "speed", "PE", "PB", "totShr", "swing", "relativeRatio",
    "entrustRatio", "totalMarketCap", "ssrq",
};

// The value a key sorts by, read from a record the way the server reads it.
double sectionSortValue(const HqDetailBySecurityCodesVO &vo, const QString &key)
{
    // This key matches the listing date under another name, so it can't go through the lookup
    // below. Without its slashes the date becomes one number, which follows time as long as the
    // text runs year, month, day at fixed width.
    if (key == QLatin1String("ssrq"))
        return QString::fromStdString(vo.listingdate()).remove(QLatin1Char('/')).toDouble();
    const auto *d = HqDetailBySecurityCodesVO::descriptor();
    const google::protobuf::FieldDescriptor *field = nullptr;
    // Finds the record's field by its whole name, ignoring case: "highAndLow" matches highandlow
    // but not highandlowlimited. The loop ends at the first match.
    for (int i = 0; i < d->field_count() && !field; ++i)
        if (QString::fromStdString(d->field(i)->name()).compare(key, Qt::CaseInsensitive) == 0)
            field = d->field(i);
    // The field must exist and hold a string. A key added to the table therefore needs such a
    // field in the record, or a branch of its own like the one for the listing date.
    return SandboxHKBoards::sortNumber(QString::fromStdString(vo.GetReflection()->GetString(vo, field)));
}

// Runs in two parts: first the paging of every code under one sort key, then every key in both
// directions for five chosen codes.
TEST(SandboxHKSectionsTest, ConstituentPagesOfEveryBlockAndIndexByEveryKey)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 30; ++i)
        market.step();
    QStringList codes{"HSI.HK", "HSCEI.HK", "HSCCI.HK"};
    for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocks())
        codes << block.securityCode;
    // Every block and index: pages of 40 laid end to end give the whole
    // list once, and past the last constituent nothing.
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        const QStringList members = SandboxHKSections::constituents(code);
        ASSERT_FALSE(members.isEmpty());
        QStringList paged;
        // Advances by exactly one page and ends at the first short page. The 80 constituents of
        // HSI.HK take offsets 0, 40 and 80, the last giving an empty page.
        for (qint64 offset = 0;; offset += 40) {
            const auto page = SandboxHKSections::relationPage(market, code, "highAndLowLimited", "DESC", offset, 40);
            ASSERT_LE(page.data_size(), 40);
            for (const auto &vo : page.data())
                paged << QString::fromStdString(vo.securitycode());
            if (page.data_size() < 40)
                break;
        }
        EXPECT_EQ(QSet<QString>(paged.begin(), paged.end()), QSet<QString>(members.begin(), members.end()));
        // The sets above would hide a repeated constituent, for example one carried over from one
        // page to the next; the length reveals it.
        EXPECT_EQ(paged.size(), members.size());
        // An offset equal to the length is the first one past the end.
        EXPECT_EQ(SandboxHKSections::relationPage(market, code, "turnOver", "DESC", members.size(), 100).data_size(), 0);
    }
    // The three indexes and a block of each kind: sorted by every column
    // key, both ways, and a later page goes on where the first stopped.
    const QStringList sorted{"HSI.HK", "HSCEI.HK", "HSCCI.HK",
                             SandboxHKBlocks::blocksOfType(SandboxHKBlocks::kIndustryType).first().securityCode,
                             SandboxHKBlocks::blocksOfType(SandboxHKBlocks::kConceptType).last().securityCode};
    for (const QString &code : sorted) {
        SCOPED_TRACE(code.toStdString());
        const qsizetype count = SandboxHKSections::constituents(code).size();
        for (const char *key : kSectionSortKeys) {
            SCOPED_TRACE(key);
            for (const char *order : {"DESC", "ASC"}) {
                // A limit of 1000 is above every list size allowed in this suite, so this page
                // holds the whole list and serves as the reference.
                const auto all = SandboxHKSections::relationPage(market, code, key, order, 0, 1000);
                ASSERT_EQ(all.data_size(), count);
                const auto second = SandboxHKSections::relationPage(market, code, key, order, 10, 10);
                // A second page is full or holds what remains: 25 constituents give 10 rows, 15
                // would give 5.
                ASSERT_EQ(second.data_size(), std::min<qsizetype>(10, count - 10));
                // Where rows tie on the key, this holds only if separate requests put them in the
                // same order; otherwise pages could repeat or skip a constituent.
                EXPECT_EQ(second.data(0).securitycode(), all.data(10).securitycode());
                // These two keys hold text, which has no place in a numeric comparison. Order by
                // code is checked after the loops.
                if (QLatin1String(key) == QLatin1String("securityCode") || QLatin1String(key) == QLatin1String("name"))
                    continue;
                const bool desc = QLatin1String(order) == QLatin1String("DESC");
                for (int i = 1; i < all.data_size(); ++i) {
                    const double before = sectionSortValue(all.data(i - 1), key);
                    const double after = sectionSortValue(all.data(i), key);
                    ASSERT_TRUE(desc ? before >= after : before <= after) << i;
                }
            }
        }
    }
    // Text keys sort by text.
    const auto byCode = SandboxHKSections::relationPage(market, "HSI.HK", "securityCode", "ASC", 0, 100);
    // Strictly less, so a repeated code would fail here too.
    for (int i = 1; i < byCode.data_size(); ++i)
        EXPECT_LT(byCode.data(i - 1).securitycode(), byCode.data(i).securitycode());
}

// Sends one request mixing blocks, stocks and an unknown code, then repeats it after more steps to
// see the records follow the market.
TEST(SandboxHKSectionsTest, BlockDetailAnswersBlocksAndStocksTogether)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    const SandboxHKBlocks::Block industry = SandboxHKBlocks::blocksOfType(SandboxHKBlocks::kIndustryType).first();
    const SandboxHKBlocks::Block conceptBlock = SandboxHKBlocks::blocksOfType(SandboxHKBlocks::kConceptType).first();
    // Taken from the block's own members, so a block and a stock it holds are answered in the same
    // request.
    const QString stock = SandboxHKBlocks::members(industry.securityCode).first();
    QJsonArray asked;
    for (const auto &[code, type] : {std::pair{industry.securityCode, industry.dataType},
                                     std::pair{QStringLiteral("00700.HK"), QStringLiteral("10000")},
                                     std::pair{conceptBlock.securityCode, conceptBlock.dataType},
                                     std::pair{stock, QStringLiteral("10000")},
                                     std::pair{QStringLiteral("NOPE.HK"), QStringLiteral("10000")}})
        asked.append(QJsonObject{{"securityCode", code}, {"dataType", type}});
    // The text is kept and sent again later, so that both answers line up by position.
    const QString json = QString::fromUtf8(QJsonDocument(asked).toJson(QJsonDocument::Compact));
    HqDetailBySecurityCodesResponse first;
    ASSERT_TRUE(SandboxHKBoards::details(market, json, &first));
    // In the order asked, the unknown code left out.
    ASSERT_EQ(first.data_size(), 4);
    EXPECT_EQ(QString::fromStdString(first.data(0).securitycode()), industry.securityCode);
    EXPECT_EQ(QString::fromStdString(first.data(0).datatype()), industry.dataType);
    EXPECT_EQ(QString::fromStdString(first.data(0).name()), industry.industryName);
    EXPECT_EQ(first.data(1).securitycode(), "00700.HK");
    EXPECT_EQ(QString::fromStdString(first.data(2).datatype()), conceptBlock.dataType);
    EXPECT_EQ(QString::fromStdString(first.data(3).securitycode()), stock);
    for (const auto &vo : first.data()) {
        EXPECT_FALSE(vo.name().empty());
        EXPECT_FALSE(vo.lastprice().empty());
    }
    // Moving with the market.
    for (int i = 0; i < 60; ++i)
        market.step();
    HqDetailBySecurityCodesResponse later;
    ASSERT_TRUE(SandboxHKBoards::details(market, json, &later));
    ASSERT_EQ(later.data_size(), 4);
    int moved = 0;
    for (int i = 0; i < 4; ++i) {
        // The expected text uses the decimals of each security, since blocks and stocks in one
        // answer need not share the same precision.
        EXPECT_EQ(later.data(i).lastprice(),
                  SandboxMarket::priceText(market.quote(QString::fromStdString(later.data(i).securitycode()))->last,
                                           market.security(QString::fromStdString(later.data(i).securitycode()))->decimals)
                      .toStdString());
        // Counts the records whose price text changed. One of them may return to its old price, so
        // a single change among the four is enough.
        moved += later.data(i).lastprice() != first.data(i).lastprice();
    }
    EXPECT_GT(moved, 0);
    // Not an array: refused.
    HqDetailBySecurityCodesResponse refused;
    EXPECT_FALSE(SandboxHKBoards::details(market, "{\"securityCode\":\"00700.HK\"}", &refused));
}

// Without the option the interval is 1000 ms. Zero, a word and a missing value must each be
// reported as an error.
TEST(SandboxHKSectionsTest, PushIntervalOption)
{
    struct Case
    {
        QStringList arguments;
        bool error;
        // Compared only when no error is expected; the 0 in the failing rows is never read.
        qint64 intervalMs;
    } cases[] = {
        {{}, false, 1000}, {{"--push-interval", "8"}, false, 8}, {{"--push-interval", "0"}, true, 0},
        {{"--push-interval", "fast"}, true, 0}, {{"--push-interval"}, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QString error;
        // The first element takes the place of the program name, as in a real argument list, and
        // the case's arguments follow it.
        const SandboxOptions options = SandboxOptions::parse(QStringList{"lanzhou-sandbox"} + c.arguments, &error);
        // Success or failure is read from the error text alone: empty means that the arguments
        // were accepted.
        EXPECT_EQ(!error.isEmpty(), c.error);
        if (!c.error) {
            EXPECT_EQ(options.pushIntervalMs, c.intervalMs);
        }
    }
}

} // namespace
