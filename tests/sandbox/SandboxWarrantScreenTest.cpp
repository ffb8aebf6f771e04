// The sandbox's warrant screener: the filter over the warrants at their
// moving values, the type shares and the sort of request 119.

#include "sandbox/SandboxWarrantScreen.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxReferenceData.h"
#include "sandbox/SandboxStockPickPlans.h"
#include "sandbox/SandboxWarrants.h"

#include "WarrantMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One fixed day for the filter, the sort and the records they are checked against. Values that
// depend on the date would differ if the two sides used different days, and a fixed day keeps
// results the same whenever the tests run.
const QDate kSandboxWarrantScreenDay(2026, 3, 10);

// Fills in all four warrant types and all issuers where the caller names none, so a test states
// only the condition it is about. The test is whether the key is present, not whether its list has
// entries: an empty warrantTypeList is passed on as it is, and the case that expects no rows
// relies on that. The conditions are taken by value, so the caller's object is not changed.
QJsonObject sandboxWarrantScreenAsk(const SandboxMarket &market, QJsonObject conditions)
{
    if (!conditions.contains("warrantTypeList"))
        conditions.insert("warrantTypeList", QJsonArray{1, 2, 3, 4});
    if (!conditions.contains("issuers"))
        conditions.insert("issuers", QJsonArray{"ALL"});
    return SandboxWarrantScreen::filter(market, conditions, kSandboxWarrantScreenDay);
}

// The unnarrowed rows for HSI.HK are kept as the yardstick, and the price and volume ranges must
// each return fewer than these.
TEST(SandboxWarrantScreenTest, FilterNarrowsByUnderlyingTypesIssuersAndRanges)
{
    SandboxMarket market;
    const QJsonObject all = sandboxWarrantScreenAsk(market, {{"refSecurityCode", "HSI.HK"}});
    EXPECT_TRUE(all.value("isSuccess").toBool());
    const QJsonArray rows = all.value("model").toArray();
    // Enough rows are needed for the later comparisons, as a price range can only be seen to
    // narrow a list of some length.
    ASSERT_GT(rows.size(), 20);
    for (const QJsonValue &row : rows) {
        const SandboxWarrants::Terms *t = SandboxWarrants::terms(row["code"].toString());
        // Stops the test before the pointer is used, since a row with an unknown code would give
        // no terms.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->underlying, "HSI.HK");
        EXPECT_EQ(row["dataType"].toString(), t->dataType());
        EXPECT_EQ(row["securityName"].toString(), t->name);
    }
    // Bulls only.
    for (const QJsonValue &row :
         sandboxWarrantScreenAsk(market, {{"refSecurityCode", "HSI.HK"}, {"warrantTypeList", QJsonArray{3}}})["model"].toArray())
        EXPECT_EQ(SandboxWarrants::terms(row["code"].toString())->warrantType, 3);
    // No type, or an issuer code nobody has: nothing.
    EXPECT_TRUE(sandboxWarrantScreenAsk(market, {{"refSecurityCode", "HSI.HK"}, {"warrantTypeList", QJsonArray{}}})["model"]
                    .toArray()
                    .isEmpty());
    // An unknown issuer must match nothing; it must not be ignored and treated like "ALL".
    EXPECT_TRUE(sandboxWarrantScreenAsk(market, {{"refSecurityCode", "HSI.HK"}, {"issuers", QJsonArray{"ZZ"}}})["model"]
                    .toArray()
                    .isEmpty());
    // One issuer: its short name on every row.
    const HqWarrantIssuerVO issuer = SandboxReferenceData::warrantIssuers().first();
    // The request names the issuer by its code while the terms hold its short name, so the two are
    // compared through the reference record.
    for (const QJsonValue &row : sandboxWarrantScreenAsk(market, {{"refSecurityCode", "HSI.HK"},
                                                                  {"issuers", QJsonArray{QString::fromStdString(issuer.code())}}})["model"]
                                     .toArray())
        EXPECT_EQ(SandboxWarrants::terms(row["code"].toString())->issuer, QString::fromStdString(issuer.shortname()));
    // A range bounds the current value; an empty bound bounds nothing.
    const QJsonArray cheap =
        sandboxWarrantScreenAsk(market, {{"refSecurityCode", "HSI.HK"}, {"minLastPrice", ""}, {"maxLastPrice", "0.2"}})["model"]
            .toArray();
    // Shows that the range had an effect: if the upper bound were ignored, every row would come
    // back.
    EXPECT_LT(cheap.size(), rows.size());
    for (const QJsonValue &row : cheap) {
        // The price is read from the market again and not from the row, so the filter is checked
        // against the same record a quote would show.
        const auto vo = SandboxWarrants::record(market, *SandboxWarrants::terms(row["code"].toString()), kSandboxWarrantScreenDay);
        ASSERT_TRUE(vo);
        EXPECT_LE(QString::fromStdString(vo->lastprice()).toDouble(), 0.2);
    }
    // The volume bound is in shares, as the client multiplies what the member
    // typed in ten thousands; the record's volume comes with its unit.
    for (int i = 0; i < 30; ++i)
        market.step();
    // The rows were fetched before the market moved, but only their codes are used from here on,
    // so they are still good. The volumes are read afresh from the stepped market.
    std::vector<double> volumes;
    for (const QJsonValue &row : rows) {
        const auto vo = SandboxWarrants::record(market, *SandboxWarrants::terms(row["code"].toString()), kSandboxWarrantScreenDay);
        ASSERT_TRUE(vo);
        volumes.push_back(SandboxHKBoards::sortNumber(QString::fromStdString(vo->volume())));
    }
    std::sort(volumes.begin(), volumes.end());
    // The middle value of the sorted volumes, for example index 12 of 24, is a bound that some
    // warrants reach and others miss, whatever the market produced.
    const double floor = volumes[volumes.size() / 2];
    // From ten thousand on the volume text carries a unit, which the loop over the busy rows
    // expects on every row it checks.
    ASSERT_GE(floor, 1e4) << "a volume in ten thousands or more";
    // Written out with fixed decimals because the default format keeps six digits: 1234567 would
    // become 1.23457e+06, which is 1234570 and would shut out the very warrant the bound came
    // from.
    const QJsonArray busy = sandboxWarrantScreenAsk(
        market, {{"refSecurityCode", "HSI.HK"}, {"minVolume", QString::number(floor, 'f', 6)}})["model"].toArray();
    EXPECT_GT(busy.size(), 0);
    EXPECT_LT(busy.size(), rows.size());
    for (const QJsonValue &row : busy) {
        const auto vo = SandboxWarrants::record(market, *SandboxWarrants::terms(row["code"].toString()), kSandboxWarrantScreenDay);
        ASSERT_TRUE(vo);
        EXPECT_TRUE(QString::fromStdString(vo->volume()).endsWith(QStringLiteral("亿")) ||
                    QString::fromStdString(vo->volume()).endsWith(QStringLiteral("万")))
            << vo->volume();
        // sortNumber takes the unit into account, so "12.35万" counts as 123500 and can be held
        // against a bound in shares.
        EXPECT_GE(SandboxHKBoards::sortNumber(QString::fromStdString(vo->volume())), floor) << vo->volume();
    }
    // A demo underlying without warrants answers an empty model.
    const QJsonObject none = sandboxWarrantScreenAsk(market, {{"refSecurityCode", "00001.HK"}});
    EXPECT_TRUE(none["isSuccess"].toBool());
    // Looked at separately because toArray() also gives an empty array when the key is missing or
    // holds something else.
    EXPECT_TRUE(none["model"].isArray());
    EXPECT_TRUE(none["model"].toArray().isEmpty());
}

// A put's effective leverage is below zero, as its page works it out; a range
// on it bounds its size, as the filter matched it when the records carried
// the size, so a range typed in positive numbers still picks puts.
TEST(SandboxWarrantScreenTest, AnEffectiveLeverageRangeBoundsItsSize)
{
    // Never stepped, so the leverage read for the sizes, by the filter and again for the expected
    // set comes from the same market state.
    const SandboxMarket market;
    const QJsonArray callsAndPuts =
        sandboxWarrantScreenAsk(market, {{"refSecurityCode", "00700.HK"},
                                         {"warrantTypeList", QJsonArray{1, 2}}})["model"]
            .toArray();
    // A few rows are needed so that the middle size really splits them.
    ASSERT_GT(callsAndPuts.size(), 4);
    std::vector<double> sizes;
    for (const QJsonValue &row : callsAndPuts)
        sizes.push_back(std::abs(std::stod(
            SandboxWarrants::record(market, *SandboxWarrants::terms(row["code"].toString()),
                                    kSandboxWarrantScreenDay)
                ->leverage())));
    std::sort(sizes.begin(), sizes.end());
    // Rounding to two decimals may move the bound past the warrant it came from. That does no
    // harm, because the expected set below is worked out from the same rounded text.
    const QString middle = QString::number(sizes[sizes.size() / 2], 'f', 2);
    // Covers an upper bound alone, a lower bound alone, both together, and a range below zero. A
    // size is never negative, so the last one must pick nothing, even though puts have a leverage
    // of that sign.
    const struct
    {
        QString min, max;
    } ranges[] = {{"", middle}, {middle, ""}, {"0", "1000"}, {"-1000", "-0.01"}};
    for (const auto &range : ranges) {
        const QJsonArray picked =
            sandboxWarrantScreenAsk(market, {{"refSecurityCode", "00700.HK"},
                                             {"warrantTypeList", QJsonArray{1, 2}},
                                             {"minLeverage", range.min},
                                             {"maxLeverage", range.max}})["model"]
                .toArray();
        // Works out the answer independently by applying the range to the size of each record. A
        // put at -8.5 counts as 8.5, so it falls within 0 to 1000.
        QSet<QString> expected;
        for (const QJsonValue &row : callsAndPuts) {
            const double size = std::abs(std::stod(
                SandboxWarrants::record(market, *SandboxWarrants::terms(row["code"].toString()),
                                        kSandboxWarrantScreenDay)
                    ->leverage()));
            if ((range.min.isEmpty() || size >= range.min.toDouble()) &&
                (range.max.isEmpty() || size <= range.max.toDouble()))
                expected.insert(row["code"].toString());
        }
        QSet<QString> got;
        QSet<int> types;
        for (const QJsonValue &row : picked) {
            got.insert(row["code"].toString());
            types.insert(SandboxWarrants::terms(row["code"].toString())->warrantType);
        }
        // Compared as sets, so the order in which the filter returns its rows does not matter.
        EXPECT_EQ(got, expected) << range.min.toStdString() << " to " << range.max.toStdString();
        // Type 2 is a put. Each range without a minus sign has to pick at least one, while the
        // negative range picks no rows at all and is left out.
        if (!range.min.startsWith('-')) {
            EXPECT_TRUE(types.contains(2))
                << range.min.toStdString() << " to " << range.max.toStdString();
        }
    }
}

// The seeded warrant plans name their underlying by its full code, as a plan
// the client saves does, and run as the result grid runs a plan they find
// that underlying's warrants (腾讯认购证 once held "00700", and found none).
TEST(SandboxWarrantScreenTest, SeededWarrantPlansFindTheirUnderlyingsWarrants)
{
    SandboxBroker broker;
    // The plans are looked up through the broker in the next step, so the members have to be
    // installed on it first.
    SandboxMembers::install(&broker);
    const SandboxStockPickPlans *plans = SandboxStockPickPlans::of(&broker);
    ASSERT_NE(plans, nullptr);
    const SandboxMarket market;
    int run = 0;
    for (const char *member : {"QZ80000001", "QZ80000002"}) {
        for (const SandboxStockPickPlans::Plan &plan : plans->plans(QLatin1String(member))) {
            // Only plans of pick type "1" are run here; the others are passed over and not
            // counted.
            if (plan.pickType != QLatin1String("1"))
                continue;
            ++run;
            // The plan stores its conditions as JSON text under its own short keys, which are
            // translated below into the names the filter reads: ZG becomes refSecurityCode, FXR
            // issuers, DQR dueDate and SSRQ listingDate.
            const QJsonObject info = QJsonDocument::fromJson(plan.pickIndexInfo.toUtf8()).object();
            const QString underlying = info["ZG"].toString();
            EXPECT_TRUE(SandboxWarrants::underlyings().contains(underlying))
                << plan.id.toStdString();
            // No warrant types are set, so the helper adds all four and the plan is run over every
            // type.
            QJsonObject conditions{{"refSecurityCode", underlying}, {"issuers", info["FXR"]}};
            // Optional keys are copied only when the plan has them, so a plan without one puts no
            // such condition on the search.
            if (info.contains("DQR"))
                conditions.insert("dueDate", info["DQR"]);
            if (info.contains("SSRQ"))
                conditions.insert("listingDate", info["SSRQ"]);
            if (info.contains("GGBL")) {
                // GGBL is a pair, the minimum first and the maximum second.
                conditions.insert("minLeverageRatio", info["GGBL"][0]);
                conditions.insert("maxLeverageRatio", info["GGBL"][1]);
            }
            const QJsonArray rows = sandboxWarrantScreenAsk(market, conditions)["model"].toArray();
            EXPECT_FALSE(rows.isEmpty()) << plan.id.toStdString();
            for (const QJsonValue &row : rows)
                EXPECT_EQ(SandboxWarrants::terms(row["code"].toString())->underlying, underlying);
        }
    }
    // Counts the plans that were run for both members, so the test cannot pass because the loop
    // found next to nothing.
    EXPECT_GT(run, 60);
    // Kept in a local variable because the begin and end iterators, and the one found below, must
    // belong to one list that stays alive.
    const QList<SandboxStockPickPlans::Plan> first = plans->plans(QStringLiteral("QZ80000001"));
    const auto tencent =
        std::find_if(first.cbegin(), first.cend(), [](const auto &p) { return p.id == "P1004"; });
    ASSERT_NE(tencent, first.cend());
    EXPECT_EQ(QJsonDocument::fromJson(tencent->pickIndexInfo.toUtf8())["ZG"].toString(),
              QStringLiteral("00700.HK"));
}

TEST(SandboxWarrantScreenTest, TypeRateCountsTheSharesAsStrings)
{
    // Takes no market: the shares rest on which warrants exist, not on their prices.
    const QJsonObject model = SandboxWarrantScreen::typeRate("HSI.HK")["model"].toObject();
    ASSERT_TRUE(model["cpRate"].isString());
    ASSERT_TRUE(model["bullBearRate"].isString());
    int calls = 0, puts = 0;
    // Counts calls and puts over the whole universe, with the comma joining both additions under
    // the one condition. Types 3 and 4 add to neither count, since they belong to the other rate.
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
        if (t.underlying == "HSI.HK")
            calls += t.warrantType == 1, puts += t.warrantType == 2;
    // The rate is the calls' share of calls and puts together: 60 calls and 40 puts give 0.60. The
    // tolerance of 0.005 leaves room for a rate rounded to two decimals.
    EXPECT_NEAR(model["cpRate"].toString().toDouble(), double(calls) / (calls + puts), 0.005);
    // An underlying without warrants has no shares, so its bars split evenly
    // at 0% (a "0" share read as 100% puts and 100% bears).
    const QJsonObject none = SandboxWarrantScreen::typeRate("00001.HK")["model"].toObject();
    EXPECT_EQ(none["cpRate"].toString(), "");
    EXPECT_EQ(none["bullBearRate"].toString(), "");
}

TEST(SandboxWarrantScreenTest, SortOrdersTheListedWarrantsOnAField)
{
    SandboxMarket market;
    QJsonArray codes;
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
        if (t.underlying == "00700.HK" && codes.size() < 30)
            codes.append(QJsonObject{{"securityCode", t.securityCode}, {"dataType", t.dataType()}});
    // This makes 31 codes sent for 30 expected back, as the last one has no warrant behind it.
    codes.append(QJsonObject{{"securityCode", "NOPE.HK"}, {"dataType", "10003"}});
    for (const char *order : {"ASC", "DESC"}) {
        HqRealTimeSortWarrantsRequest request;
        // The codes travel as JSON text inside a single string field of the message, not as a
        // repeated field.
        request.set_securitycodes(QJsonDocument(codes).toJson(QJsonDocument::Compact).toStdString());
        request.set_orderby("lastPrice");
        request.set_order(order);
        const auto answer = SandboxWarrantScreen::sort(market, request, kSandboxWarrantScreenDay);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->codelist_size(), 30) << "an unknown code is left out";
        // The starting value lies beyond any price on the side the order begins from, -1 for
        // ascending and 1e12 for descending, so the first row passes whatever its price.
        double previous = std::string(order) == "ASC" ? -1 : 1e12;
        for (const HqSecurityCodeVO &vo : answer->codelist()) {
            // The answer holds codes without prices, so each price is looked up again. The market
            // has not moved since the sort, so these are the values it was sorted on.
            const auto record = SandboxWarrants::record(
                market, *SandboxWarrants::terms(QString::fromStdString(vo.securitycode())), kSandboxWarrantScreenDay);
            const double price = QString::fromStdString(record->lastprice()).toDouble();
            // Equal prices are accepted in both directions, because several warrants may share
            // one.
            if (std::string(order) == "ASC")
                EXPECT_GE(price, previous);
            else
                EXPECT_LE(price, previous);
            previous = price;
        }
    }
    HqRealTimeSortWarrantsRequest bad;
    bad.set_securitycodes("not json");
    // Text that cannot be parsed gives no answer at all, unlike a single unknown code, which is
    // merely left out of one.
    EXPECT_FALSE(SandboxWarrantScreen::sort(market, bad, kSandboxWarrantScreenDay));
}

} // namespace
