// The sandbox's order history (22) and deal history (21) through TCP: the
// generated rows, cursors, count and date range, and earlier days' fills of
// the matching joining them.

#include "SandboxTradeFixture.h"

#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeFees.h"
#include "sandbox/SandboxTradeHistory.h"

#include <QSet>

#include <optional>
#include <string>

namespace {

// Drives the history requests over TCP as a trading client does and checks the rows that come
// back. historyPage sends one order or deal query and unpacks its rows; wholeHistory repeats it,
// passing the last row's cursor on, until a page comes back short. The tests compare those rows
// with the broker's market, the accounts' fee rates and the rows' own fields. The last test places
// orders itself and moves the broker's pinned clock a day on, since an order joins the history
// only once its day has passed.
class SandboxTradeHistoryTest : public SandboxTradeFixture
{
protected:
    // Returns the rows of a single page. A refused query gives an empty list just as an empty
    // range does, so a caller that must tell them apart passes code and reads the response code.
    static QList<OrderVo> historyPage(SandboxTcpTestClient &client, bool deals,
                                      const QString &exchange, const QString &cursor, int count,
                                      const QString &start, const QString &end,
                                      qint32 *code = nullptr)
    {
        StockQueryHistoryEntrustListRequest asked;
        asked.set_exchangetype(exchange.toStdString());
        asked.set_queryparamstr(cursor.toStdString());
        asked.set_querycount(count);
        asked.set_startdate(start.toStdString());
        asked.set_enddate(end.toStdString());
        // The deal request has the same fields under its own type.
        StockQueryHistoryDeliverListRequest dealsAsked;
        // Protobuf's wire format carries field numbers and not message names, so the bytes of the
        // order request parse as the deal request while both number and type their fields alike. A
        // field changed in just one of them would break the deal queries here.
        dealsAsked.ParseFromString(asked.SerializeAsString());
        const PBResponse answer =
            deals ? ask(client, SandboxTradeHistory::kHistoryDeliverRequest, &dealsAsked)
                  : ask(client, SandboxTradeHistory::kHistoryEntrustRequest, &asked);
        if (code)
            *code = answer.responsecode();
        if (deals) {
            StockQueryHistoryDeliverListResponse page;
            // UnpackTo leaves page untouched when the payload is of another type, so an answer
            // without rows falls through as an empty list.
            answer.payload().UnpackTo(&page);
            return QList<OrderVo>(page.data().begin(), page.data().end());
        }
        StockQueryHistoryEntrustListResponse page;
        answer.payload().UnpackTo(&page);
        return QList<OrderVo>(page.data().begin(), page.data().end());
    }
    // Every row of the range, page by page.
    static QList<OrderVo> wholeHistory(SandboxTcpTestClient &client, bool deals,
                                       const QString &exchange, const QString &start,
                                       const QString &end, int *pages = nullptr)
    {
        QList<OrderVo> all;
        QString cursor = QStringLiteral("0");
        // A page of fewer than 200 rows ends the walk, so 430 rows take three requests (200, 200,
        // 30) and exactly 400 take three as well, the last one empty. The bound of 49 requests
        // stops the loop if a cursor never advances. Since pages counts requests, it includes such
        // an empty last one.
        for (int page = 1; page < 50; ++page) {
            const QList<OrderVo> rows = historyPage(client, deals, exchange, cursor, 200, start, end);
            all += rows;
            if (pages)
                *pages = page;
            if (rows.size() < 200)
                break;
            cursor = QString::fromStdString(rows.last().queryparamstr());
        }
        return all;
    }
};

TEST_F(SandboxTradeHistoryTest, PagesByCursorAndCountWithinTheRange)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    for (const QString &exchange : {QStringLiteral("K"), QStringLiteral("P")}) {
        for (const bool deals : {false, true}) {
            SCOPED_TRACE(exchange.toStdString() + (deals ? " deals" : " orders"));
            int pages = 0;
            const QList<OrderVo> all = wholeHistory(*client, deals, exchange, "20240101", "20261215", &pages);
            // A few hundred over the 400 trading days.
            EXPECT_GT(all.size(), 150);
            EXPECT_LT(all.size(), 800);
            // A second request follows only a full first page, so this also demands at least 200
            // rows and makes sure that the cursor was really passed on.
            EXPECT_GE(pages, 2);
            QSet<std::string> cursors;
            // "~" sorts after digits and letters in ASCII, so the first row passes the comparison.
            // After that the cursors are compared as plain text, which gives newest first because
            // they start with the date, year first.
            std::string previous = "~";
            for (const OrderVo &row : all) {
                EXPECT_FALSE(cursors.contains(row.queryparamstr()));
                cursors.insert(row.queryparamstr());
                EXPECT_LT(row.queryparamstr(), previous); // newest first, no repeats
                previous = row.queryparamstr();
                EXPECT_FALSE(row.date().empty());
                // Times are real times, and the cursor begins with the row's day.
                const QString time = QString::fromStdString(deals ? row.businesstime() : row.entrusttime());
                EXPECT_TRUE(time == "--:--:--" || QTime::fromString(time, "HH:mm:ss").isValid())
                    << time.toStdString();
                // A row dated 26-12-07 becomes 261207, which must equal the six characters of its
                // cursor after the first two, the century.
                EXPECT_EQ(QString::fromStdString(row.queryparamstr()).mid(2, 6),
                          QString::fromStdString(row.date()).remove('-'));
            }
            // The range bounds the rows: one week only.
            const QList<OrderVo> week = wholeHistory(*client, deals, exchange, "20261207", "20261211");
            for (const OrderVo &row : week) {
                // Comparing the dates as text works because they are zero-padded and run year,
                // month, day. The asked week is Monday to Friday, and both end days belong to the
                // range.
                EXPECT_GE(row.date(), "26-12-07");
                EXPECT_LE(row.date(), "26-12-11");
            }
            EXPECT_LT(week.size(), 20);
            // No row of today, none of a weekend.
            const QList<OrderVo> today = wholeHistory(*client, deals, exchange, "20261216", "20261216");
            EXPECT_TRUE(today.isEmpty());
            const QList<OrderVo> weekend = wholeHistory(*client, deals, exchange, "20261212", "20261213");
            EXPECT_TRUE(weekend.isEmpty());
        }
    }
    // A count of 7 gives 7 rows.
    EXPECT_EQ(historyPage(*client, false, "K", "0", 7, "20240101", "20261215").size(), 7);
}

TEST_F(SandboxTradeHistoryTest, RowsCarryFeesTypesAndTheTimelessDeal)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    const QList<OrderVo> orders = wholeHistory(*client, false, "K", "20000101", "20261215");
    const QList<OrderVo> deals = wholeHistory(*client, true, "K", "20000101", "20261215");
    const QList<OrderVo> usOrders = wholeHistory(*client, false, "P", "20000101", "20261215");
    // One order of this type anywhere in the Hong Kong history is enough, whereas the US rows
    // below must have the plain limit type without exception.
    bool enhanced = false;
    for (const OrderVo &row : orders)
        enhanced |= row.entrusttype() == "增强限价盘";
    EXPECT_TRUE(enhanced);
    for (const OrderVo &row : usOrders)
        EXPECT_EQ(row.entrusttype(), "限价单");
    int timeless = 0;
    bool halfFee = false;
    bool emptyFee = false;
    for (const OrderVo &row : deals) {
        // The comparison adds 0 or 1, so the sum counts the deals without a time; exactly one is
        // expected in the whole history.
        timeless += row.businesstime() == "--:--:--";
        EXPECT_FALSE(row.farevo().fare0().empty());
        EXPECT_FALSE(row.farevo().faret().empty());
        // The fee is compared as text: "12.50" would be the same amount but would not satisfy this
        // check.
        halfFee |= row.farevo().fare6() == "12.5";
        emptyFee |= row.farevo().farex().empty();
    }
    EXPECT_EQ(timeless, 1);
    EXPECT_TRUE(halfFee);
    EXPECT_TRUE(emptyFee);
    // Seeded: a second member's history differs, the same member's repeats.
    auto other = trader(kTradeCash);
    ASSERT_NE(other, nullptr);
    // The newest row's cursor stands for the whole list here: it has to differ between two members
    // and be the same when one member asks twice.
    EXPECT_NE(wholeHistory(*other, false, "K", "20000101", "20261215").first().queryparamstr(),
              orders.first().queryparamstr());
    EXPECT_EQ(wholeHistory(*client, false, "K", "20000101", "20261215").first().queryparamstr(),
              orders.first().queryparamstr());
}

// A history row of a stock the market lists is priced near that listing's
// close, on its price steps and in its lots, under its name: 00388's rows
// stood at 281 under the name of a listing that trades at 21.
TEST_F(SandboxTradeHistoryTest, ARowOfAListedStockTradesAsItsListingDoes)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    const SandboxMarket &market = broker.market();
    // Collects the listings that were really compared. Rows of codes the market does not list are
    // skipped below, so without the two checks at the end the test could pass having compared
    // nothing.
    QSet<QString> listedCodes;
    for (const char *exchange : {"K", "P"}) {
        for (const OrderVo &row : wholeHistory(*client, false, exchange, "20000101", "20261215")) {
            const QString code = QString::fromStdString(row.stockcode());
            const SandboxSecurity *listed = market.security(code);
            if (!listed)
                continue;
            SCOPED_TRACE(code.toStdString() + " " + row.date());
            listedCodes.insert(code);
            // Prices are in thousandths, so "21.000" is 21000. A price that cannot be parsed
            // becomes 0 and then fails the lower bound of a listing with a positive close.
            const qint64 price =
                SandboxTradeAccounts::parsePrice(QString::fromStdString(row.entrustprice()))
                    .value_or(0);
            // For a close of 21.000 the integer bounds are 21000 * 94 / 100 = 19740 and 21000 *
            // 105 / 100 = 22050, so prices from 19.740 to 22.050 pass.
            EXPECT_GE(price, listed->previousClose * 94 / 100);
            EXPECT_LE(price, listed->previousClose * 105 / 100);
            // The step depends on the price itself as well as on the market's digits, so it has to
            // be looked up for each row.
            EXPECT_EQ(price % SandboxMarket::priceStep(listed->marketDigit(), price), 0) << price;
            EXPECT_EQ(std::stoll(row.entrustamount()) % listed->lotSize, 0);
            EXPECT_EQ(row.stockname(), listed->name.toStdString());
        }
    }
    EXPECT_TRUE(listedCodes.contains(QStringLiteral("00388.HK")));
    EXPECT_TRUE(listedCodes.contains(QStringLiteral("AAPL")));
}

// A history deal's fees follow the fills' own rules: Hong Kong's stamp duty
// in whole dollars up, a US commission by the share with its minimum and the
// SEC and activity fees on sells only. They were all charged to the cent at
// Hong Kong's rates, US buys paying the sell fees.
TEST_F(SandboxTradeHistoryTest, DealFeesFollowTheFillsRules)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    const SandboxTradeFees::Rates rates = accounts->feeRates();
    // Text that is no amount, an empty one included, gives -1, which cannot equal a fee of zero or
    // more by chance.
    const auto thousandths = [](const std::string &text) {
        return SandboxTradeAccounts::parsePrice(QString::fromStdString(text)).value_or(-1);
    };
    for (const char *exchange : {"K", "P"}) {
        int buys = 0;
        int sells = 0;
        for (const OrderVo &row : wholeHistory(*client, true, exchange, "20000101", "20261215")) {
            SCOPED_TRACE(row.stockcode() + " " + row.date());
            const bool buy = row.entrustbs() == "1";
            (buy ? buys : sells) += 1;
            // The expected fees are worked out again from the row's own traded value and share
            // count, so the check holds for whatever deals the history generates.
            const SandboxTradeFees::Fees fees =
                SandboxTradeFees::of(rates, exchange, buy, thousandths(row.businessbalance()),
                                     std::stoll(row.businessamount()));
            const FareVo &fare = row.farevo();
            EXPECT_EQ(thousandths(fare.fare0()), fees.commission);
            // The same field means different things by market: fare1 is the stamp duty in Hong
            // Kong but the SEC fee in the US, where fare2 is the activity fee.
            if (QLatin1String(exchange) == QLatin1String("K")) {
                EXPECT_EQ(thousandths(fare.fare1()), fees.stampDuty);
                // A dollar is 1000 thousandths, so a duty of 12.00 leaves no remainder and one of
                // 12.50 would leave 500.
                EXPECT_EQ(fees.stampDuty % 1000, 0);
            } else {
                EXPECT_EQ(thousandths(fare.fare1()), fees.secFee);
                EXPECT_EQ(thousandths(fare.fare2()), fees.activityFee);
                if (buy) {
                    EXPECT_EQ(fare.fare1(), "0.00");
                    EXPECT_EQ(fare.fare2(), "0.00");
                }
            }
            qint64 parts = 0;
            // The total must be the sum of these seven fields. A fee that does not apply may be
            // left empty and counts as zero, so it must not go through thousandths, which would
            // give -1.
            for (const std::string *part :
                 {&fare.fare0(), &fare.fare1(), &fare.fare2(), &fare.fare3(), &fare.fare4(),
                  &fare.fare6(), &fare.farex()})
                parts += part->empty() ? 0 : thousandths(*part);
            EXPECT_EQ(thousandths(fare.faret()), parts);
        }
        // Both sides have to occur in both markets, or the rules for buys or for sells would have
        // gone unchecked.
        EXPECT_GT(buys, 0) << exchange;
        EXPECT_GT(sells, 0) << exchange;
    }
}

// A history deal's fees are charged at the accounts' fee rates, as today's
// fills are: a rate set on the command line reaches the history too.
TEST_F(SandboxTradeHistoryTest, DealFeesFollowTheAccountsRates)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    SandboxTradeFees::Rates rates = accounts->feeRates();
    // The amounts are thousandths, so 888880 shows as 888.88. The minimums are high enough to win
    // over the commission worked out by rate, which makes the expected text the same for every
    // deal, and they differ by market so that a mix-up would show.
    rates.hkCommissionMin = 888880;
    rates.hkStampDutyRate = 0;
    rates.hkSettlementRate = 0;
    rates.hkSettlementMin = 7770;
    rates.usSecFeeRate = 0;
    rates.usCommissionMin = 777770;
    accounts->setFeeRates(rates);
    const QList<OrderVo> deals = wholeHistory(*client, true, "K", "20000101", "20261215");
    ASSERT_FALSE(deals.isEmpty());
    for (const OrderVo &row : deals) {
        EXPECT_EQ(row.farevo().fare0(), "888.88");
        EXPECT_EQ(row.farevo().fare1(), "0.00");
        EXPECT_TRUE(row.farevo().farex().empty() || row.farevo().farex() == "7.77")
            << row.farevo().farex();
    }
    for (const OrderVo &row : wholeHistory(*client, true, "P", "20000101", "20261215")) {
        EXPECT_EQ(row.farevo().fare0(), "777.77");
        EXPECT_EQ(row.farevo().fare1(), "0.00");
    }
}

TEST_F(SandboxTradeHistoryTest, BadQueriesAndLockedSessionsAreRefused)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    struct RefusalCase
    {
        const char *name;
        QString exchange, start, end;
        int count;
        qint32 code;
    };
    const RefusalCase cases[] = {
        {"unknown market", "X", "20260101", "20261215", 200, SandboxTradeHistory::kBadQueryCode},
        {"no start", "K", "", "20261215", 200, SandboxTradeHistory::kBadQueryCode},
        {"count 0", "K", "20260101", "20261215", 0, SandboxTradeHistory::kBadQueryCode},
        {"count too large", "K", "20260101", "20261215", 100000, SandboxTradeHistory::kBadQueryCode},
    };
    // Each case spoils one part of an otherwise good query, so the refusal can only come from that
    // part. The code is checked too, because an empty list alone could also mean a range without
    // rows.
    for (const RefusalCase &c : cases) {
        qint32 code = 0;
        EXPECT_TRUE(historyPage(*client, false, c.exchange, "0", c.count, c.start, c.end, &code).isEmpty())
            << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    // The false leaves this trader's session locked. The query itself is valid, so the lock is the
    // only reason to refuse it.
    auto locked = trader(kTradeUsMargin, false);
    ASSERT_NE(locked, nullptr);
    qint32 code = 0;
    historyPage(*locked, true, "K", "0", 200, "20260101", "20261215", &code);
    EXPECT_EQ(code, SandboxTradeAccounts::kSessionLockedCode);
}

TEST_F(SandboxTradeHistoryTest, EarlierDaysOrdersOfTheMatchingJoinTheHistoryWithTheirTexts)
{
    auto client = trader(kTradeMargin);
    ASSERT_NE(client, nullptr);
    matching->setMatchingEnabled(true);
    // A buy limit far above the market, so that the matching can fill it.
    const QString id = entrustId(entrust(*client, "00700.HK", "999.000", "100", "1", "2"));
    // A special limit far below the market: left open, withdrawn at the roll.
    const QString left = entrustId(entrust(*client, "00700.HK", "100.000", "100", "1", "6"));
    ASSERT_FALSE(id.isEmpty() || left.isEmpty());
    // Steps until the first fill, but at most 20 times so that an order that never fills ends in a
    // failed check and not in an endless loop. The ids were checked first because order(id) is
    // dereferenced here.
    for (int i = 0; i < 20 && accounts->order(id)->dealt == 0; ++i)
        matching->matchStep();
    ASSERT_GT(accounts->order(id)->dealt, 0);
    // Asks the server again on every call, so it sees the clock move made below. It gives no value
    // when the order has no row.
    const auto rowOf = [&](bool deals, const QString &entrust) -> std::optional<OrderVo> {
        for (const OrderVo &row : wholeHistory(*client, deals, "K", "20261201", "20261231"))
            if (row.entrustid() == entrust.toStdString())
                return row;
        return std::nullopt;
    };
    // Today's fill is not history yet; the next day it is.
    EXPECT_FALSE(rowOf(false, id));
    EXPECT_FALSE(rowOf(true, id));
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(
        QDateTime(QDate(2026, 12, 17), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    EXPECT_TRUE(rowOf(true, id));
    // Each with its state and order type in words, as today's list gave them.
    const struct
    {
        QString id;
        const char *status;
        const char *statusDesc;
        const char *type;
    } cases[] = {{id, "8", "已成交", "增强限价盘"}, {left, "6", "已撤单", "特别限价盘"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statusDesc);
        const std::optional<OrderVo> row = rowOf(false, c.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->status(), c.status);
        EXPECT_EQ(row->statusdesc(), c.statusDesc);
        EXPECT_EQ(row->entrusttype(), c.type);
    }
}

} // namespace
