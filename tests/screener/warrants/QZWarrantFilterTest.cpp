// The warrant screener's filter query as a dictionary built from a plain
// form state, the answers it takes, and the latest-answer rule.

#include "screener/warrants/QZWarrantFilter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

using qz::QZLatestTicket;
using qz::QZWarrantFilter;
using qz::QZWarrantFormState;

// SG and SG2 share one short name on purpose, so looking up an issuer by name meets a duplicate,
// and the tests can check that the first record wins.
QVariantList warrantFilterTestIssuers()
{
    const auto issuer = [](const char *code, const char *name) {
        return QVariantMap{{QStringLiteral("code"), QString::fromUtf8(code)},
                           {QStringLiteral("shortName"), QString::fromUtf8(name)}};
    };
    return {issuer("SG", "法兴"), issuer("UB", "瑞银"), issuer("HS", "汇丰"), issuer("SG2", "法兴")};
}

// Thirteen ranges with a lower and an upper key each, 26 keys in all. The tests walk this list, so
// a new range in the query has to be added here too.
const QStringList kWarrantFilterRangeKeys = {
    "minLastPrice", "maxLastPrice", "minStreetGoodRatio", "maxStreetGoodRatio", "minVolume", "maxVolume",
    "minTurnover", "maxTurnover", "minPriceInOutType", "maxPriceInOutType", "minLeverageRatio",
    "maxLeverageRatio", "minLeverage", "maxLeverage", "minStrikePrice", "maxStrikePrice", "minRecoveryPrice",
    "maxRecoveryPrice", "minRecoveryPriceRate", "maxRecoveryPriceRate", "minImpliedVolatili",
    "maxImpliedVolatili", "minExchangeRate", "maxExchangeRate", "minPremium", "maxPremium"};

// Each row gets its own pair of texts: row 0 has "1" and "100", row 12 has "13" and "112". A bound
// sent under another row's key therefore shows up as a wrong number. The toggles keep their
// defaults.
QZWarrantFormState warrantFilterFilledState()
{
    QZWarrantFormState s;
    for (int row = 0; row < QZWarrantFormState::RowCount; ++row) {
        s.from[size_t(row)] = QString::number(row + 1);
        s.to[size_t(row)] = QString::number(row + 100);
    }
    return s;
}

// The 31 members are the 26 range bounds plus the reference security, two dates, the warrant types
// and the issuers. An untouched form must already send them all.
TEST(QZWarrantFilterTest, EveryQueryCarriesTheThirtyOneMembers)
{
    const QVariantMap p = QZWarrantFilter::parameters(QZWarrantFormState(), warrantFilterTestIssuers());
    EXPECT_EQ(p.size(), 31);
    for (const QString &key : kWarrantFilterRangeKeys) {
        ASSERT_TRUE(p.contains(key)) << key.toStdString();
        // The type is checked as well as the text, because an invalid QVariant also turns into an
        // empty string and would pass the next line.
        EXPECT_EQ(p.value(key).typeId(), QMetaType::QString) << key.toStdString();
        EXPECT_EQ(p.value(key).toString(), QString()) << key.toStdString();
    }
    EXPECT_EQ(p.value("refSecurityCode").toString(), "HSI.HK");
    // An untouched form sends 1 for both dates, since the index 0 goes out plus one.
    EXPECT_EQ(p.value("dueDate").toLongLong(), 1);
    EXPECT_EQ(p.value("listingDate").toLongLong(), 1);
    // All four toggles are on in a new form. Among the numbers, put is 2 and bear is 4, as the
    // "put and bear" case below shows.
    EXPECT_EQ(p.value("warrantTypeList").toList(), (QVariantList{1, 2, 3, 4}));
    // As JSON the empty bounds go out as "" and the dates as numbers.
    const QJsonObject json = QJsonObject::fromVariantMap(p);
    EXPECT_TRUE(json.value("minPremium").isString());
    // JSON has one number type, so isDouble() is also true for a whole number such as 1.
    EXPECT_TRUE(json.value("dueDate").isDouble());
}

// Each case edits a new form and checks only the members that its edit touches.
TEST(QZWarrantFilterTest, FormStatesGiveTheDictionarySent)
{
    struct Case
    {
        const char *name;
        // Takes the form by reference, as the edit has to reach the state that the loop then turns
        // into a query.
        std::function<void(QZWarrantFormState &)> edit;
        std::function<void(const QVariantMap &)> check;
    };
    const std::vector<Case> cases = {
        {"all toggles off",
         [](QZWarrantFormState &s) { s.call = s.put = s.bull = s.bear = false; },
         [](const QVariantMap &p) { EXPECT_EQ(p.value("warrantTypeList").toList(), QVariantList()); }},
        {"put and bear",
         [](QZWarrantFormState &s) { s.call = s.bull = false; },
         [](const QVariantMap &p) { EXPECT_EQ(p.value("warrantTypeList").toList(), (QVariantList{2, 4})); }},
        {"issuer all",
         [](QZWarrantFormState &s) { s.issuerText = QStringLiteral("全部"); },
         [](const QVariantMap &p) { EXPECT_EQ(p.value("issuers").toList(), (QVariantList{"ALL"})); }},
        {"two issuers in the field's order, first record of a name",
         [](QZWarrantFormState &s) { s.issuerText = QStringLiteral("汇丰,法兴"); },
         [](const QVariantMap &p) { EXPECT_EQ(p.value("issuers").toList(), (QVariantList{"HS", "SG"})); }},
        {"an unknown issuer contributes nothing",
         [](QZWarrantFormState &s) { s.issuerText = QStringLiteral("无名,瑞银"); },
         [](const QVariantMap &p) { EXPECT_EQ(p.value("issuers").toList(), (QVariantList{"UB"})); }},
        {"empty issuer field",
         [](QZWarrantFormState &s) { s.issuerText.clear(); },
         [](const QVariantMap &p) { EXPECT_EQ(p.value("issuers").toList(), QVariantList()); }},
        {"volume 1.5 and turnover 3 in ten thousands",
         [](QZWarrantFormState &s) {
             // Volume and turnover are typed in units of ten thousand, so "1.5" goes out as 1.5 ×
             // 10000 with six decimals. The upper volume bound was not typed and stays empty, not
             // zero.
             s.from[QZWarrantFormState::Volume] = "1.5";
             s.to[QZWarrantFormState::Turnover] = "3";
         },
         [](const QVariantMap &p) {
             EXPECT_EQ(p.value("minVolume").toString(), "15000.000000");
             EXPECT_EQ(p.value("maxVolume").toString(), "");
             EXPECT_EQ(p.value("maxTurnover").toString(), "30000.000000");
         }},
        {"expiry and listing date indexes are sent plus one",
         [](QZWarrantFormState &s) {
             // Index 6 is sent as 7 and index 2 as 3, each under its own key; two different values
             // show if the keys are mixed up.
             s.expireIndex = 6;
             s.listingDateIndex = 2;
         },
         [](const QVariantMap &p) {
             EXPECT_EQ(p.value("dueDate").toLongLong(), 7);
             EXPECT_EQ(p.value("listingDate").toLongLong(), 3);
         }},
    };
    for (const Case &c : cases) {
        // Adds the case name to a failure, which would otherwise point only at a line shared by
        // all cases.
        SCOPED_TRACE(c.name);
        // Made anew in each pass, so no edit carries over into the next case.
        QZWarrantFormState s;
        c.edit(s);
        c.check(QZWarrantFilter::parameters(s, warrantFilterTestIssuers()));
    }
}

// Every row is filled first, so an empty bound can only come from the toggles. With bull and bear
// on, leverage and implied volatility go empty; with call and put on, recovery price and its rate
// do. All four on empties both groups, and none on empties nothing.
TEST(QZWarrantFilterTest, DisabledRangesSendEmptyBoundsWhateverTheyShow)
{
    struct Case
    {
        const char *name;
        bool call, put, bull, bear;
        // The keys that must be empty; each other range key must then hold text, so a range
        // dropped by mistake fails as well.
        QStringList empty;
    };
    const std::vector<Case> cases = {
        {"all four on", true, true, true, true,
         {"minLeverage", "maxLeverage", "minRecoveryPrice", "maxRecoveryPrice", "minRecoveryPriceRate",
          "maxRecoveryPriceRate", "minImpliedVolatili", "maxImpliedVolatili"}},
        {"bull or bear only", false, false, true, true,
         {"minLeverage", "maxLeverage", "minImpliedVolatili", "maxImpliedVolatili"}},
        {"call or put only", true, true, false, false,
         {"minRecoveryPrice", "maxRecoveryPrice", "minRecoveryPriceRate", "maxRecoveryPriceRate"}},
        {"none on", false, false, false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZWarrantFormState s = warrantFilterFilledState();
        s.call = c.call;
        s.put = c.put;
        s.bull = c.bull;
        s.bear = c.bear;
        // No issuers are passed, as the range bounds do not depend on them.
        const QVariantMap p = QZWarrantFilter::parameters(s, {});
        for (const QString &key : kWarrantFilterRangeKeys) {
            if (c.empty.contains(key))
                EXPECT_EQ(p.value(key).toString(), "") << key.toStdString();
            else
                EXPECT_FALSE(p.value(key).toString().isEmpty()) << key.toStdString();
        }
    }
    // Rows keep their own keys: row 2 is the street ratio, row 13 the premium.
    const QVariantMap p = QZWarrantFilter::parameters(warrantFilterFilledState(), {});
    EXPECT_EQ(p.value("minStreetGoodRatio").toString(), "2");
    EXPECT_EQ(p.value("maxPremium").toString(), "112");
    // Volume is row index 2 and was filled with "3", turnover is index 3 with "4"; both are
    // multiplied by 10000, unlike the ratio and premium above, which go out as typed.
    EXPECT_EQ(p.value("minVolume").toString(), "30000.000000");
    EXPECT_EQ(p.value("minTurnover").toString(), "40000.000000");
}

// Only the leading number of a text counts: "2x" is read as 2 and gives 20000, and "abc" has none
// and gives 0. An empty text, an invalid value or a value that is not text, like the integer 12,
// gives an empty bound and not zero.
TEST(QZWarrantFilterTest, AmountRule)
{
    const std::vector<std::pair<QVariant, QString>> cases = {
        {QStringLiteral("1.5"), "15000.000000"}, {QStringLiteral("3"), "30000.000000"},
        {QStringLiteral("abc"), "0.000000"},     {QStringLiteral("2x"), "20000.000000"},
        {QStringLiteral(""), ""},                {QVariant(12), ""},
        {QVariant(), ""},
    };
    for (const auto &[typed, sent] : cases)
        EXPECT_EQ(QZWarrantFilter::amount(typed), sent) << typed.toString().toStdString();
}

TEST(QZWarrantFilterTest, FilterAnswers)
{
    QVariant model;
    EXPECT_FALSE(QZWarrantFilter::filterModel(QVariantMap{{"isSuccess", false}, {"model", QVariantList{}}}, &model));
    // The success flag has to be a real boolean; the text "true" is refused, although QVariant
    // would convert it.
    EXPECT_FALSE(QZWarrantFilter::filterModel(QVariantMap{{"isSuccess", "true"}}, &model));
    EXPECT_FALSE(QZWarrantFilter::filterModel(QVariant(), &model));
    // A missing or odd "model" is handed on as it stands.
    ASSERT_TRUE(QZWarrantFilter::filterModel(QVariantMap{{"isSuccess", true}}, &model));
    EXPECT_FALSE(model.isValid());
    ASSERT_TRUE(QZWarrantFilter::filterModel(QVariantMap{{"isSuccess", true}, {"model", "x"}}, &model));
    EXPECT_EQ(model.toString(), "x");
    const QVariantList rows{QVariantMap{{"code", "12345.HK"}, {"dataType", "10003"}, {"securityName", "W"}}};
    // A good answer passes its rows on unchanged; the filter does not look into them.
    ASSERT_TRUE(QZWarrantFilter::filterModel(QVariantMap{{"isSuccess", true}, {"model", rows}}, &model));
    EXPECT_EQ(model.toList(), rows);
}

// Rates come as texts. The first share keeps the text as it came, and the second is one minus it
// with six decimals, so "0.6" gives "0.400000" and "0.25" gives "0.750000".
TEST(QZWarrantFilterTest, TypeRateAnswers)
{
    QZWarrantFilter::TypeRates rates;
    ASSERT_TRUE(QZWarrantFilter::typeRates(
        QVariantMap{{"model", QVariantMap{{"cpRate", "0.6"}, {"bullBearRate", "0.25"}}}}, &rates));
    EXPECT_EQ(rates.callPut, (QZWarrantFilter::Shares{"0.6", "0.400000"}));
    EXPECT_EQ(rates.bullBear, (QZWarrantFilter::Shares{"0.25", "0.750000"}));
    // A number, an empty text or a missing rate empties only its bar.
    ASSERT_TRUE(QZWarrantFilter::typeRates(QVariantMap{{"model", QVariantMap{{"cpRate", 0.6}, {"bullBearRate", ""}}}},
                                           &rates));
    // The struct still holds the shares of the first answer, so equality with a default Shares
    // proves that they were cleared and not just left unset. The call still returns true, because
    // the model itself is an object with members.
    EXPECT_EQ(rates.callPut, QZWarrantFilter::Shares());
    EXPECT_EQ(rates.bullBear, QZWarrantFilter::Shares());
    // No object model, or an empty one: nothing changes.
    for (const QVariant &answer : {QVariant(QVariantMap{{"model", QVariantMap{}}}),
                                   QVariant(QVariantMap{{"model", QVariantList{}}}), QVariant()}) {
        // Filled with marker letters beforehand, so a refused answer that wrote to the output
        // would be seen.
        QZWarrantFilter::TypeRates kept{{"a", "b"}, {"c", "d"}};
        EXPECT_FALSE(QZWarrantFilter::typeRates(answer, &kept));
        EXPECT_EQ(kept.callPut.up, "a");
    }
}

// A ticket is taken when a query goes out and checked when its answer arrives. Taking a new one
// makes the earlier ones stale, so the order in which answers arrive does not matter.
TEST(QZWarrantFilterTest, OnlyTheLatestAnswerCounts)
{
    // Two quick edits; the first query's answer comes last and is dropped.
    QZLatestTicket channel;
    QStringList shown;
    const quint64 first = channel.take();
    const quint64 second = channel.take();
    // Plays the part of an answer's callback: it holds the ticket of its own query and shows the
    // result only if no later one was taken.
    const auto answer = [&](quint64 ticket, const QString &result) {
        if (channel.isLatest(ticket))
            shown.append(result);
    };
    answer(second, "second");
    answer(first, "first");
    EXPECT_EQ(shown, QStringList{"second"});
    // A new result drops what is still out.
    const quint64 sort = channel.take();
    // Makes the ticket still out stale without taking a new one, for when a result arrives that
    // replaces what the pending query was for.
    channel.invalidate();
    answer(sort, "old sort");
    EXPECT_EQ(shown, QStringList{"second"});
    // A channel that has given out no ticket accepts none, not even 0, so a ticket variable left
    // at zero cannot pass as the latest.
    EXPECT_FALSE(QZLatestTicket().isLatest(0));
}

} // namespace
