/*
 * Checks the code table from two sides. A live table built on a market takes changes one at a
 * time, each moving its version on by one, and answers a client's version with the changes made
 * after it. The static builders make rows without a live table, either generated in bulk or drawn
 * from the market, and write them out in two JSON forms. The tests read the JSON back and compare
 * it with the rows, so a change of column order or keys shows here.
 */
#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxMarket.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(SandboxCodeTableTest, ChangesRaiseTheVersionAndAreAnsweredSinceAVersion)
{
    const SandboxMarket market;
    SandboxCodeTable table(market);
    // The versions from the one the table is published under.
    const qint64 base = QByteArray(SandboxAppRoutes::kDefaultCodeTableVersion).toLongLong();
    // Versions are decimal text, so the published one is parsed once and version(2) is the text of
    // base + 2.
    const auto version = [base](qint64 step) { return QString::number(base + step); };
    EXPECT_EQ(table.version(), version(0));
    EXPECT_EQ(table.changesSince(version(0)), "[]");

    // The fields are filled by position and all are strings, so the compiler would not notice two
    // of them swapped.
    SandboxCodeTable::Row added{"01810.HK", "10000", "小米", "XIAOMI", "小米", "XIAOMI", "XM", "", "", "SEHK"};
    EXPECT_EQ(table.addChange(SandboxCodeTable::Add, added), version(1));
    SandboxCodeTable::Row removed;
    removed.code = "AAPL";
    EXPECT_EQ(table.addChange(SandboxCodeTable::Delete, removed), version(2));

    const QJsonArray sinceBase = QJsonDocument::fromJson(table.changesSince(version(0))).array();
    ASSERT_EQ(sinceBase.size(), 2);
    // The answer's order is not the row's: the kind of change leads, the data type precedes the
    // code, and the exchange is left out.
    EXPECT_EQ(sinceBase.at(0).toArray(),
              (QJsonArray{1, "10000", "01810.HK", "小米", "XIAOMI", "XIAOMI", "XM", "小米"}));
    EXPECT_EQ(sinceBase.at(1).toArray().at(0).toInt(), 3);
    // The change that made version(1) is not sent again; of the two, the delete remains.
    EXPECT_EQ(QJsonDocument::fromJson(table.changesSince(version(1))).array().size(), 1);
    // A version it cannot read gets every change.
    EXPECT_EQ(QJsonDocument::fromJson(table.changesSince("")).array().size(), 2);

    QStringList codes;
    for (const SandboxCodeTable::Row &row : table.rows())
        codes << row.code;
    EXPECT_TRUE(codes.contains("01810.HK"));
    EXPECT_FALSE(codes.contains("AAPL"));
    // One row added and one deleted leave as many rows as the market has securities.
    EXPECT_EQ(codes.size(), market.securities().size());
}

TEST(SandboxCodeTableTest, GeneratedRowsHaveCodesOfTheirOwn)
{
    const QList<SandboxCodeTable::Row> rows = SandboxCodeTable::generatedRows(40000);
    ASSERT_EQ(rows.size(), 40000);
    QSet<QString> codes;
    for (const SandboxCodeTable::Row &row : rows) {
        EXPECT_FALSE(row.cnName.isEmpty());
        EXPECT_FALSE(row.cnSpellAbbr.isEmpty());
        codes.insert(row.code);
    }
    // The set drops repeated codes, so equal sizes mean that no two rows share one.
    EXPECT_EQ(codes.size(), rows.size());
    for (const SandboxSecurity &security : SandboxMarket().securities())
        EXPECT_FALSE(codes.contains(security.securityCode)) << qPrintable(security.securityCode);
    // A shorter table is the start of a longer one: the tenth row has the same code whether 10 or
    // 40000 are asked for.
    EXPECT_EQ(SandboxCodeTable::generatedRows(10).last().code, rows.at(9).code);
}

TEST(SandboxCodeTableTest, BothFormsCarryEveryRow)
{
    const QList<SandboxCodeTable::Row> rows = SandboxCodeTable::generatedRows(3);
    const QJsonObject object =
        QJsonDocument::fromJson(SandboxCodeTable::document(rows, SandboxCodeTable::Form::Object)).object();
    EXPECT_EQ(object.value("total").toInt(), 3);
    // The object form writes a row as ten values read by position, the list form as an object read
    // by key.
    EXPECT_EQ(object.value("data").toArray().at(0).toArray().size(), 10);
    const QJsonArray list =
        QJsonDocument::fromJson(SandboxCodeTable::document(rows, SandboxCodeTable::Form::List)).array();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(2).toObject().value("code").toString(), rows.at(2).code);
}

// The listings as the code table publishes them: no two of one market by
// one name (blocks aside: an industry and a concept may share one), and a
// stock's or fund's abbreviation is its name's pinyin initials, as members
// type them.
TEST(SandboxCodeTableTest, EveryListingOfAMarketHasANameOfItsOwnAndItsInitials)
{
    const QList<SandboxCodeTable::Row> rows = SandboxCodeTable::universeRows(SandboxMarket());
    QHash<QString, QString> seen;
    for (const SandboxCodeTable::Row &row : rows) {
        if (row.dataType.endsWith(QLatin1String("0006")) ||
            row.dataType.endsWith(QLatin1String("0007")))
            continue;
        // The data type's first digit stands for the market: a name under 10000 and the same name
        // under 20000 give different keys and do not clash.
        const QString key = row.dataType.left(1) + row.cnName;
        EXPECT_FALSE(seen.contains(key))
            << row.code.toStdString() << " and " << seen.value(key).toStdString() << " are both "
            << row.cnName.toStdString();
        // Stored after the check, so that a failure names the earlier row and not the row itself.
        seen.insert(key, row.code);
    }
    QHash<QString, QString> abbreviations;
    for (const SandboxCodeTable::Row &row : rows)
        abbreviations.insert(row.code, row.cnSpellAbbr);
    const struct
    {
        const char *code;
        const char *abbreviation;
    } cases[] = {
        {"00001.HK", "XRDZ"},     // 新瑞电子, generated
        {"02800.HK", "SHHZETF0"}, // 沙盒恒指ETF0
        {"JZF", "DMZG"},          // 德美中国, a US-listed Chinese company
        {"20134.HK", "TXHQ03GA"}, // 腾讯环球03购A
        {"00700.HK", "TXKG"},     // 腾讯控股, as spelt by hand
        {"HSCCI.HK", "HSCH"},     // an index's English name, not pinyin
    };
    // A code missing from the table yields an empty abbreviation, which fails against each of
    // these.
    for (const auto &c : cases)
        EXPECT_EQ(abbreviations.value(QLatin1String(c.code)), QLatin1String(c.abbreviation))
            << c.code;
}

} // namespace
