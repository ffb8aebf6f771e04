// The sandbox's warrants and CBBCs: the universe, the list query (70) and the
// refresh (71) that follow the underlying's price.

#include "sandbox/SandboxWarrants.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxReferenceData.h"
#include "sandbox/SandboxWarrantUnderlying.h"

#include "WarrantMessages.pb.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A fixed day passed to each query and record below, so the days left that the list test
// recomputes from a row's due date do not depend on the day the test runs.
const QDate kSandboxWarrantsDay(2026, 12, 18);

// The four kind flags take "1" to include a kind and "0" to leave it out, and an empty code asks
// for every underlying. Limit and offset stay unset, so a caller that wants another page or order
// changes the returned message before sending it.
HqRealTimeQueryWarrantsRequest sandboxWarrantsAsk(const char *code, const char *dc, const char *dp, const char *bu,
                                                  const char *be, const char *dateType = "1")
{
    HqRealTimeQueryWarrantsRequest q;
    q.set_securitycode(code);
    q.set_datatype("10000");
    q.set_dc(dc);
    q.set_dp(dp);
    q.set_bu(bu);
    q.set_be(be);
    q.set_datetype(dateType);
    q.set_orderby("volume");
    q.set_order("DESC");
    return q;
}

} // namespace

TEST(SandboxWarrants, UniverseCoversTypesIssuersAndBandsAndIsStable)
{
    const auto &all = SandboxWarrants::universe();
    QSet<QString> codes;
    QSet<int> types;
    QSet<QString> issuers;
    QSet<int> bands;
    int onIndex = 0;
    for (const SandboxWarrants::Terms &t : all) {
        // Tested before the insert, so a second entry with the same code is caught. This runs
        // ahead of the index filter below and so covers the whole universe.
        EXPECT_FALSE(codes.contains(t.securityCode)) << t.securityCode.toStdString();
        codes.insert(t.securityCode);
        // From here on only the index's entries count: the types, issuers and bands must all be
        // covered on this one underlying, not merely somewhere in the universe.
        if (t.underlying != QLatin1String("HSI.HK"))
            continue;
        ++onIndex;
        types.insert(t.warrantType);
        issuers.insert(t.issuer);
        // Each entry is tried against bands 2 to 5 and the set gathers whichever take its days
        // left, so one entry need not fit them all.
        for (int band = 2; band <= 5; ++band)
            if (SandboxWarrants::inBand(QString::number(band), t.dueDays))
                bands.insert(band);
        // Holds both ways: a CBBC must have a call price above zero, and a plain warrant must not
        // have one.
        EXPECT_EQ(t.isCbbc(), t.callPrice > 0) << t.securityCode.toStdString();
    }
    EXPECT_GE(onIndex, 150);
    // Exact equality, so an entry of a fifth type fails this just as a missing type does.
    EXPECT_EQ(types, (QSet<int>{1, 2, 3, 4}));
    EXPECT_EQ(bands, (QSet<int>{2, 3, 4, 5}));
    EXPECT_EQ(issuers.size(), SandboxReferenceData::warrantIssuers().size());
    EXPECT_TRUE(codes.contains(QStringLiteral("18888.HK")));
    EXPECT_TRUE(codes.contains(QStringLiteral("55555.HK")));
    // Every generated one names its underlying for request 65 too.
    const SandboxMarket market;
    const auto under = SandboxWarrantUnderlying::underlying(market, all.first().securityCode);
    ASSERT_TRUE(under);
    EXPECT_EQ(under->data().securitycode(), all.first().underlying.toStdString());
    // The market carries them in one run after every other generated
    // security, so the others keep their places, at the price their
    // underlying gives them.
    const QList<SandboxSecurity> securities = market.securities();
    const QList<SandboxSecurity> &warrants = SandboxWarrants::securities();
    // The run is found by the code of its first warrant; the index that follows is the base for
    // the position checks.
    const auto firstAt = std::find_if(securities.cbegin(), securities.cend(), [&warrants](const SandboxSecurity &s) {
        return s.securityCode == warrants.first().securityCode;
    });
    ASSERT_NE(firstAt, securities.cend());
    const qsizetype first = firstAt - securities.cbegin();
    // Checked before the loop indexes the list, because QList::at must not be given an index past
    // the end. With the run starting at 300 and 160 warrants, the market must hold at least 460
    // securities.
    ASSERT_LE(first + warrants.size(), securities.size());
    for (qsizetype k = 0; k < warrants.size(); ++k)
        ASSERT_EQ(securities.at(first + k).securityCode, warrants.at(k).securityCode) << k;
    for (qsizetype i = 0; i < securities.size(); ++i) {
        if (i >= first && i < first + warrants.size())
            continue;
        // Outside the run a security may have warrant terms only when its index is below
        // builtInCount(). A generated warrant listed a second time elsewhere would fail here.
        ASSERT_FALSE(SandboxWarrants::terms(securities.at(i).securityCode) && i >= market.builtInCount()) << i;
    }
    const SandboxWarrants::Terms &t = all.first();
    ASSERT_NE(market.security(t.securityCode), nullptr);
    // The market has not been stepped, so the warrant's last price must equal, to the unit, what
    // priceAt gives for the underlying's current last, the time left and the call price.
    EXPECT_EQ(market.quote(t.securityCode)->last,
              SandboxWarrants::priceAt(t, market.quote(t.underlying)->last, SandboxWarrants::yearsLeft(t), t.callPrice));
}

TEST(SandboxWarrants, QueryFiltersSortsAndPages)
{
    const SandboxMarket market;
    struct Case
    {
        const char *dc, *dp, *bu, *be, *dateType;
        QSet<QString> types;
    };
    // Bulls and bears are asked for together in the third case and must both come back. The last
    // case asks for no kind at all, which is a valid query with an empty result, not a failed one.
    const Case cases[] = {
        {"1", "0", "0", "0", "1", {"1"}},
        {"0", "1", "0", "0", "1", {"2"}},
        {"0", "0", "1", "1", "1", {"3", "4"}},
        {"1", "1", "1", "1", "2", {"1", "2", "3", "4"}},
        {"0", "0", "0", "0", "1", {}},
    };
    for (const Case &c : cases) {
        auto ask = sandboxWarrantsAsk("HSI.HK", c.dc, c.dp, c.bu, c.be, c.dateType);
        // The index has at least 150 entries, more than a default page holds. The larger limit
        // keeps a kind whose rows sort late from being missed in the set of types.
        ask.set_limit("500");
        const auto answer = SandboxWarrants::query(market, ask, kSandboxWarrantsDay);
        ASSERT_TRUE(answer);
        QSet<QString> types;
        // Starts above any volume, so the first row passes the descending check.
        double previous = 1e300;
        for (const HqWarrantDataVO &vo : answer->data()) {
            types.insert(QString::fromStdString(vo.warranttype()));
            EXPECT_EQ(vo.relatedsecuritycode(), "HSI.HK");
            // Sorted by the volume the text stands for, units and all.
            const QString volumeText = QString::fromStdString(vo.volume());
            const double volume = SandboxHKBoards::sortNumber(volumeText);
            EXPECT_LE(volume, previous);
            previous = volume;
            // The list writes due dates with slashes, while the detail answers use dashes. Text in
            // another form would parse to an invalid date, for which daysTo gives 0, so the format
            // here has to follow the record's.
            const int days = int(kSandboxWarrantsDay.daysTo(QDate::fromString(QString::fromStdString(vo.duedate()), "yyyy/MM/dd")));
            EXPECT_TRUE(SandboxWarrants::inBand(QString::fromLatin1(c.dateType), days)) << days;
        }
        EXPECT_EQ(types, c.types) << c.dc << c.dp << c.bu << c.be;
        // The underlying's own data is expected in each case, including the one that returns no
        // rows.
        EXPECT_EQ(answer->hkdata().securitycode(), "HSI.HK");
        EXPECT_EQ(answer->hkdata().name(), "恒生指数");
    }

    // An empty limit is a page of 100; offset and limit page through the rest.
    auto ask = sandboxWarrantsAsk("HSI.HK", "1", "1", "1", "1");
    const auto first = SandboxWarrants::query(market, ask, kSandboxWarrantsDay);
    ASSERT_EQ(first->data_size(), SandboxWarrants::kDefaultLimit);
    // Offset 100 with limit 20 covers rows 100 to 119, counted from 0. The query for the first 120
    // rows must therefore have at index 100 what this page has at index 0, which also needs rows
    // of equal volume to keep their order from one query to the next.
    ask.set_offset("100");
    ask.set_limit("20");
    const auto second = SandboxWarrants::query(market, ask, kSandboxWarrantsDay);
    ASSERT_EQ(second->data_size(), 20);
    ask.set_offset("0");
    ask.set_limit("120");
    const auto both = SandboxWarrants::query(market, ask, kSandboxWarrantsDay);
    EXPECT_EQ(both->data(100).securitycode(), second->data(0).securitycode());

    // The server sort: ascending by strike; dates as text.
    ask.set_orderby("strikePrice");
    // The offset of 0 and limit of 120 are still set from the paging step, so the loop compares
    // neighbours within the 120 lowest strikes. They are compared as numbers, since as text
    // "100.000" would come before "99.500".
    ask.set_order("ASC");
    const auto byStrike = SandboxWarrants::query(market, ask, kSandboxWarrantsDay);
    for (int i = 1; i < byStrike->data_size(); ++i)
        EXPECT_LE(std::stod(byStrike->data(i - 1).strikeprice()), std::stod(byStrike->data(i).strikeprice()));

    // Every underlying, and one unknown to the market.
    const auto everyone = SandboxWarrants::query(market, sandboxWarrantsAsk("", "1", "1", "1", "1"), kSandboxWarrantsDay);
    ASSERT_TRUE(everyone);
    // With rows from many underlyings there is no single one to describe, so that part of the
    // answer stays unset.
    EXPECT_FALSE(everyone->has_hkdata());
    // An unknown code gives no answer at all, unlike a known stock without warrants, which gets an
    // answer with zero rows.
    EXPECT_FALSE(SandboxWarrants::query(market, sandboxWarrantsAsk("99999.HK", "1", "1", "1", "1"), kSandboxWarrantsDay));
    // A stock without warrants: no rows, its name all the same.
    const auto none = SandboxWarrants::query(market, sandboxWarrantsAsk("00001.HK", "1", "1", "1", "1"), kSandboxWarrantsDay);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->data_size(), 0);
    EXPECT_EQ(none->hkdata().securitycode(), "00001.HK");
}

TEST(SandboxWarrants, RecordsFollowTheUnderlying)
{
    SandboxMarket market;
    const SandboxWarrants::Terms *call = nullptr;
    const SandboxWarrants::Terms *put = nullptr;
    const SandboxWarrants::Terms *bull = nullptr;
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe()) {
        // These two codes are passed over so that the picks are other entries on the same stock;
        // 55555.HK keeps a price walk of its own and need not move with the underlying.
        if (t.underlying != QLatin1String("00700.HK") || t.securityCode == QLatin1String("18888.HK")
            || t.securityCode == QLatin1String("55555.HK"))
            continue;
        // The first match of each kind is kept. The pointers are used long after the loop, so they
        // rely on universe() returning a list that stays in place.
        if (t.warrantType == 1 && !call)
            call = &t;
        if (t.warrantType == 2 && !put)
            put = &t;
        if (t.warrantType == 3 && !bull)
            bull = &t;
    }
    ASSERT_TRUE(call && put && bull);
    // Despite its name this reads the market as it is at the moment of the call: used before the
    // steps it gives the old record, used after them the new one.
    const auto before = [&](const SandboxWarrants::Terms *t) { return *SandboxWarrants::record(market, *t, kSandboxWarrantsDay); };
    const HqWarrantDataVO c0 = before(call), p0 = before(put), b0 = before(bull);
    // A record names its issuer by the issuer list's code, which the
    // screener's grid looks up for the short name (it once sent the short
    // name, and the grid's 发行人 read "--" on every row).
    const QList<HqWarrantIssuerVO> issuers = SandboxReferenceData::warrantIssuers();
    for (const SandboxWarrants::Terms *t : {call, put, bull}) {
        const auto issuer =
            std::find_if(issuers.cbegin(), issuers.cend(), [&](const HqWarrantIssuerVO &vo) {
                return QString::fromStdString(vo.shortname()) == t->issuer;
            });
        ASSERT_NE(issuer, issuers.cend()) << t->issuer.toStdString();
        EXPECT_EQ(before(t).issuer(), issuer->code());
    }
    const qint64 s0 = market.quote("00700.HK")->last;
    // Step until the underlying has moved.
    for (int i = 0; i < 2000 && market.quote("00700.HK")->last == s0; ++i)
        market.step();
    const qint64 s1 = market.quote("00700.HK")->last;
    ASSERT_NE(s0, s1);
    const HqWarrantDataVO c1 = before(call), p1 = before(put), b1 = before(bull);
    const auto price = [](const HqWarrantDataVO &vo) { return std::stod(vo.lastprice()); };
    // Either direction may come up, so both are covered: when the stock rises, the call and bull
    // must not fall and the put must not rise. Equality is allowed because a small move can leave
    // a three-decimal price unchanged.
    if (s1 > s0) {
        EXPECT_GE(price(c1), price(c0));
        EXPECT_LE(price(p1), price(p0));
        EXPECT_GE(price(b1), price(b0));
    } else {
        EXPECT_LE(price(c1), price(c0));
        EXPECT_GE(price(p1), price(p0));
        EXPECT_LE(price(b1), price(b0));
    }
    EXPECT_NE(c0.relatedlastprice(), c1.relatedlastprice());
    // The row's price is the market's own quote for the warrant, not a second calculation that
    // could drift from it.
    EXPECT_EQ(SandboxMarket::priceText(market.quote(call->securityCode)->last, 3).toStdString(), c1.lastprice());
    EXPECT_NE(c0.volume(), c1.volume());
    // A warrant has its greeks, a CBBC its call price and distance.
    for (const char *field : {"premium", "leverage", "delta", "impliedVolatili", "leverageRatio", "priceInOut",
                              "breakevenPoint", "buyPrice", "sellPrice", "highAndLowLimited", "dueDate", "issuer"}) {
        // The field is looked up by its name in the message, so a renamed field gives a null
        // descriptor. The assertion stops there, before reflection would use it.
        const auto *fd = c1.GetDescriptor()->FindFieldByName(field);
        ASSERT_NE(fd, nullptr) << field;
        EXPECT_FALSE(c1.GetReflection()->GetString(c1, fd).empty()) << field;
    }
    EXPECT_FALSE(b1.recoveryprice().empty());
    EXPECT_FALSE(b1.recoverypricerate().empty());
    EXPECT_TRUE(b1.delta().empty());
    EXPECT_LT(std::stod(c1.buyprice()), std::stod(c1.sellprice()));
    // A warrant the market trades has its order book's first levels, as
    // its page shows them: its row once had a step either side of its last
    // price, and sizes of its own.
    for (const SandboxWarrants::Terms *t : {call, put, bull}) {
        // Row and book are read with no step between them, so they describe the same market state
        // and can be compared exactly.
        const HqWarrantDataVO vo = before(t);
        const std::optional<SandboxMarket::OrderBook> book = market.orderBook(t->securityCode, 1);
        ASSERT_TRUE(book) << t->securityCode.toStdString();
        EXPECT_EQ(vo.buyprice(),
                  SandboxMarket::priceText(book->bids.first().price, 3).toStdString());
        EXPECT_EQ(vo.sellprice(),
                  SandboxMarket::priceText(book->asks.first().price, 3).toStdString());
        EXPECT_EQ(vo.buyvolume(), std::to_string(book->bids.first().quantity));
        EXPECT_EQ(vo.sellvolume(), std::to_string(book->asks.first().quantity));
    }

    // Request 71: the listed ones in any order, unknown codes left out.
    const auto refreshed = SandboxWarrantUnderlying::refreshed(
        market,
        QStringLiteral(R"([{"securityCode":"%1","dataType":"10004"},{"securityCode":"99999.HK","dataType":"10003"},{"securityCode":"%2","dataType":"10003"}])")
            .arg(bull->securityCode, call->securityCode),
        0);
    ASSERT_TRUE(refreshed);
    // Three codes are asked for and two rows come back: 99999.HK drops out and the others keep the
    // order of the request, so the bull is row 0 and the call row 1.
    ASSERT_EQ(refreshed->data_size(), 2);
    EXPECT_EQ(refreshed->data(0).securitycode(), bull->securityCode.toStdString());
    // The market has not stepped since c1 was read, so the refresh must repeat its price exactly.
    EXPECT_EQ(refreshed->data(1).lastprice(), c1.lastprice());
}
