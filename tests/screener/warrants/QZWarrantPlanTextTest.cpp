// The warrant plan's conditions text: written compact with its 18 members
// and string values kept exactly, and read back into the form's state.

#include "screener/warrants/QZWarrantPlanText.h"

#include "screener/warrants/QZOrderedJsonWriter.h"
#include "screener/warrants/QZWarrantUnderlyingLogic.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qz::QZOrderedJsonWriter;
using qz::QZWarrantFormState;
using qz::QZWarrantPlanText;

// Listed in a different order from the captions and plans below, so a result in table order would
// be noticed.
const QVariantList kIssuers{QVariantMap{{"code", "GS"}, {"shortName", "高盛"}},
                            QVariantMap{{"code", "JP"}, {"shortName", "摩通"}},
                            QVariantMap{{"code", "UB"}, {"shortName", "瑞银"}}};

// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. Text that
// is no object gives an empty object, so the caller's checks on members fail too.
QJsonObject planObject(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    EXPECT_TRUE(doc.isObject()) << text.toStdString();
    return doc.object();
}

TEST(QZOrderedJsonWriterTest, KeepsOrderAndStringsExactly)
{
    // "b" stands before "a" on purpose: a QJsonObject would sort them. The double space, quotes
    // and newline show that strings are escaped but not otherwise altered, and that compact output
    // drops no space inside a value.
    const QZOrderedJsonWriter::Members members{{"b", QStringLiteral(" two  spaces \"q\"\n")},
                                               {"a", QStringList{"", "1.5"}},
                                               {"n", 7},
                                               {"t", true}};
    EXPECT_EQ(QZOrderedJsonWriter::write(members),
              QStringLiteral("{\"b\":\" two  spaces \\\"q\\\"\\n\",\"a\":[\"\",\"1.5\"],\"n\":7,\"t\":true}"));
    EXPECT_EQ(QZOrderedJsonWriter::write({}), "{}");
}

// The 18 are five single members, FXR, ZG, ZGNAME, DQR and SSRQ, and the 13 ranges looped over
// below.
TEST(QZWarrantPlanTextTest, ANewPlanOfAnEmptyFormHoldsAll18Members)
{
    QZWarrantFormState state;
    const QString text = QZWarrantPlanText::write(state, qz::QZWarrantUnderlyingLogic::defaultItem(), kIssuers);
    EXPECT_FALSE(text.contains('\n'));
    const QJsonObject plan = planObject(text);
    EXPECT_EQ(plan.size(), 18);
    EXPECT_EQ(plan.value("FXR").toArray(), QJsonArray{"ALL"});
    EXPECT_EQ(plan.value("ZG").toString(), "HSI.HK");
    EXPECT_EQ(plan.value("ZGNAME").toString(), QStringLiteral("恒生指数"));
    // The form's index 0 is stored as 1, for the expiry as for the listing date.
    EXPECT_EQ(plan.value("DQR").toInt(), 1);
    EXPECT_EQ(plan.value("SSRQ").toInt(), 1);
    // A range is stored as a pair, lower bound then upper, even when both are empty. In a new form
    // the switched-off rows look the same as the unfilled ones.
    for (const char *key : {"ZXJ", "JHZB", "CJL", "CJE", "JWJN", "GGBL", "YXGG", "XSJ", "SHJ", "JSHJ", "YSBF", "HGBL",
                            "YJ"})
        EXPECT_EQ(plan.value(key).toArray(), (QJsonArray{"", ""})) << key;
}

// One state covers the ways a stored value can differ from the form: menu indexes go up by one,
// volume and turnover lose trailing zeros, and disabled rows are written empty.
TEST(QZWarrantPlanTextTest, RangesAmountsAndSwitchedOffRowsAsStored)
{
    QZWarrantFormState state;
    state.call = true;
    state.put = state.bull = state.bear = false; // call and distance to call off
    state.issuerText = QStringLiteral("摩通,高盛");
    state.expireIndex = 3;
    state.listingDateIndex = 2;
    state.from[QZWarrantFormState::LastPrice] = "0.05";
    state.to[QZWarrantFormState::Premium] = "-1.5";
    state.from[QZWarrantFormState::Volume] = "1.50";
    state.to[QZWarrantFormState::Turnover] = "2.0";
    state.from[QZWarrantFormState::RecoveryPrice] = "30000"; // disabled while call is on
    state.from[QZWarrantFormState::Leverage] = "5";          // enabled: no bull or bear
    const QJsonObject plan = planObject(QZWarrantPlanText::write(
        state, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), kIssuers));
    // The codes follow the caption, JP before GS, although the issuer table lists GS first.
    EXPECT_EQ(plan.value("FXR").toArray(), (QJsonArray{"JP", "GS"}));
    EXPECT_EQ(plan.value("DQR").toInt(), 4);
    EXPECT_EQ(plan.value("SSRQ").toInt(), 3);
    EXPECT_EQ(plan.value("ZXJ").toArray(), (QJsonArray{"0.05", ""}));
    EXPECT_EQ(plan.value("YJ").toArray(), (QJsonArray{"", "-1.5"}));
    // "1.50" is stored as "1.5" and "2.0" as "2", so an amount does not come back exactly as
    // typed.
    EXPECT_EQ(plan.value("CJL").toArray(), (QJsonArray{"1.5", ""}));
    EXPECT_EQ(plan.value("CJE").toArray(), (QJsonArray{"", "2"}));
    EXPECT_EQ(plan.value("SHJ").toArray(), (QJsonArray{"", ""}));
    EXPECT_EQ(plan.value("YXGG").toArray(), (QJsonArray{"5", ""}));
}

// The name is checked both in the raw text and after loading, so a space lost on either way would
// show.
TEST(QZWarrantPlanTextTest, AnUnderlyingNameWithSpacesRoundTrips)
{
    QZWarrantFormState state;
    const QZStockItem alpha = QZStockItem::itemWithCode("00700.HK", "Alpha Beta", "10000");
    const QString text = QZWarrantPlanText::write(state, alpha, kIssuers);
    EXPECT_TRUE(text.contains(QStringLiteral("\"ZGNAME\":\"Alpha Beta\""))) << text.toStdString();
    QZWarrantFormState loaded;
    // The table is empty, so the data type is worked out from the code: digits mean a stock, hence
    // "10000".
    const QZWarrantPlanText::Loaded result = QZWarrantPlanText::load(
        text, &loaded, kIssuers, [] { return QList<QZSearchStockData>(); });
    ASSERT_TRUE(result.underlying);
    EXPECT_EQ(result.underlying->name(), "Alpha Beta");
    EXPECT_EQ(result.underlying->dataType(), "10000");
}

TEST(QZWarrantPlanTextTest, TheUnderlyingsDataTypeComesFromTheCodeTableThenTheIndexRule)
{
    QZSearchStockData hscei;
    hscei.setCode("HSCEI.HK");
    hscei.setDataType("10001");
    QZSearchStockData etf;
    etf.setCode("02800.HK");
    etf.setDataType("10002");
    // The table is passed as a function that the loader calls for the list, and not as the list
    // itself.
    const auto table = [&] { return QList<QZSearchStockData>{hscei, etf}; };
    const struct
    {
        const char *code;
        const char *dataType;
    } cases[] = {
        {"HSCEI.HK", "10001"}, // the table's
        {"02800.HK", "10002"}, // the table's, not a stock
        {"HSTECH.HK", "10001"}, // not in the table: letters name an index
        {"00700.HK", "10000"},  // not in the table: a stock
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZWarrantPlanText::dataTypeForCode(c.code, table), c.dataType) << c.code;
    // The form's own default underlying loads as the index it is.
    QZWarrantFormState state;
    // HSI.HK is not in this table, so its index type comes from the letters rule.
    const QString text = QZWarrantPlanText::write(state, qz::QZWarrantUnderlyingLogic::defaultItem(), kIssuers);
    const auto loaded = QZWarrantPlanText::load(text, &state, kIssuers, table);
    ASSERT_TRUE(loaded.underlying);
    EXPECT_EQ(loaded.underlying->dataType(), "10001");
}

// Loading works member by member. A member that is missing or unusable leaves its part of the form
// alone, but the four toggles are turned on whatever the plan says.
TEST(QZWarrantPlanTextTest, LoadingFillsTheFormAndTurnsEveryTypeOn)
{
    QZWarrantFormState state;
    state.call = state.bear = false;
    state.from[QZWarrantFormState::StrikePrice] = "kept";
    // DQR 5 becomes index 4, while SSRQ 9 would be index 8 and is ignored. ZXJ is a string and not
    // a pair, so no bound is taken from it.
    const QString text = QStringLiteral(
        "{\"ZG\":\"00700.HK\",\"ZGNAME\":\"腾讯控股\",\"FXR\":[\"UB\",\"XX\",\"GS\"],\"DQR\":5,\"SSRQ\":9,"
        "\"YXGG\":[\"1\",\"9\"],\"ZXJ\":\"bad\",\"CJL\":[\"1.5\",\"\"]}");
    const auto loaded = QZWarrantPlanText::load(text, &state, kIssuers, [] { return QList<QZSearchStockData>(); });
    EXPECT_TRUE(loaded.parsed);
    EXPECT_TRUE(state.call && state.put && state.bull && state.bear);
    ASSERT_TRUE(loaded.underlying);
    EXPECT_EQ(loaded.underlying->securityCode(), "00700.HK");
    EXPECT_EQ(state.underlying, "00700.HK");
    EXPECT_FALSE(loaded.issuersAll);
    // The unknown code XX stays in the list of codes but has no name to show, so the caption skips
    // it.
    EXPECT_EQ(loaded.issuerCodes, (QStringList{"UB", "XX", "GS"}));
    EXPECT_EQ(state.issuerText, QStringLiteral("瑞银,高盛"));
    EXPECT_EQ(state.expireIndex, 4);
    EXPECT_EQ(state.listingDateIndex, 0); // outside the menu: kept
    EXPECT_EQ(state.from[QZWarrantFormState::Leverage], "1");
    EXPECT_EQ(state.to[QZWarrantFormState::Leverage], "9");
    EXPECT_EQ(state.from[QZWarrantFormState::LastPrice], "");
    EXPECT_EQ(state.from[QZWarrantFormState::Volume], "1.5");
    EXPECT_EQ(state.from[QZWarrantFormState::StrikePrice], "kept"); // not in the plan
    // Disabled after the load, so saving at once stores the effective leverage empty.
    const QJsonObject again = planObject(QZWarrantPlanText::write(state, *loaded.underlying, kIssuers));
    EXPECT_EQ(again.value("YXGG").toArray(), (QJsonArray{"", ""}));
}

TEST(QZWarrantPlanTextTest, IssuersAndUnderlyingEdgeCases)
{
    const auto noTable = [] { return QList<QZSearchStockData>(); };
    // Anything but a non-empty array of codes counts as all issuers: an empty array, a bare string
    // and an object fall back just as "ALL" does.
    const struct
    {
        const char *fxr;
        bool all;
    } issuers[] = {{"[\"ALL\"]", true}, {"[]", true}, {"\"GS\"", true}, {"{}", true}, {"[\"GS\"]", false}};
    for (const auto &c : issuers) {
        QZWarrantFormState state;
        // A value that no load produces, so the check below proves the caption was written in each
        // case.
        state.issuerText = "x";
        const auto loaded = QZWarrantPlanText::load(QStringLiteral("{\"FXR\":%1}").arg(c.fxr), &state, kIssuers, noTable);
        EXPECT_EQ(loaded.issuersAll, c.all) << c.fxr;
        EXPECT_EQ(state.issuerText, c.all ? QStringLiteral("全部") : QStringLiteral("高盛")) << c.fxr;
    }
    // No name: the underlying stays; ZG not a string: the default one.
    QZWarrantFormState state;
    state.underlying = "09988.HK";
    // A code without ZGNAME is not enough to replace the underlying, so neither the result nor the
    // state changes.
    EXPECT_FALSE(QZWarrantPlanText::load("{\"ZG\":\"00700.HK\"}", &state, kIssuers, noTable).underlying);
    EXPECT_EQ(state.underlying, "09988.HK");
    const auto fallback = QZWarrantPlanText::load("{\"ZG\":5}", &state, kIssuers, noTable);
    ASSERT_TRUE(fallback.underlying);
    EXPECT_EQ(fallback.underlying->securityCode(), "HSI.HK");
    // Text that is no JSON object changes only the toggles.
    state.call = false;
    state.from[0] = "3";
    // The toggles are on even though parsing failed, while the bound "3" survives. Callers have to
    // look at parsed to tell this from a plan with few members.
    const auto broken = QZWarrantPlanText::load("{not json", &state, kIssuers, noTable);
    EXPECT_FALSE(broken.parsed);
    EXPECT_TRUE(state.call);
    EXPECT_EQ(state.from[0], "3");
}

} // namespace
