#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxMarket.h"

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
    const auto version = [base](qint64 step) { return QString::number(base + step); };
    EXPECT_EQ(table.version(), version(0));
    EXPECT_EQ(table.changesSince(version(0)), "[]");

    SandboxCodeTable::Row added{"01810.HK", "10000", "小米", "XIAOMI", "小米", "XIAOMI", "XM", "", "", "SEHK"};
    EXPECT_EQ(table.addChange(SandboxCodeTable::Add, added), version(1));
    SandboxCodeTable::Row removed;
    removed.code = "AAPL";
    EXPECT_EQ(table.addChange(SandboxCodeTable::Delete, removed), version(2));

    const QJsonArray sinceBase = QJsonDocument::fromJson(table.changesSince(version(0))).array();
    ASSERT_EQ(sinceBase.size(), 2);
    EXPECT_EQ(sinceBase.at(0).toArray(),
              (QJsonArray{1, "10000", "01810.HK", "小米", "XIAOMI", "XIAOMI", "XM", "小米"}));
    EXPECT_EQ(sinceBase.at(1).toArray().at(0).toInt(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(table.changesSince(version(1))).array().size(), 1);
    // A version it cannot read gets every change.
    EXPECT_EQ(QJsonDocument::fromJson(table.changesSince("")).array().size(), 2);

    QStringList codes;
    for (const SandboxCodeTable::Row &row : table.rows())
        codes << row.code;
    EXPECT_TRUE(codes.contains("01810.HK"));
    EXPECT_FALSE(codes.contains("AAPL"));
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
    EXPECT_EQ(codes.size(), rows.size());
    for (const SandboxSecurity &security : SandboxMarket().securities())
        EXPECT_FALSE(codes.contains(security.securityCode)) << qPrintable(security.securityCode);
    EXPECT_EQ(SandboxCodeTable::generatedRows(10).last().code, rows.at(9).code);
}

TEST(SandboxCodeTableTest, BothFormsCarryEveryRow)
{
    const QList<SandboxCodeTable::Row> rows = SandboxCodeTable::generatedRows(3);
    const QJsonObject object =
        QJsonDocument::fromJson(SandboxCodeTable::document(rows, SandboxCodeTable::Form::Object)).object();
    EXPECT_EQ(object.value("total").toInt(), 3);
    EXPECT_EQ(object.value("data").toArray().at(0).toArray().size(), 10);
    const QJsonArray list =
        QJsonDocument::fromJson(SandboxCodeTable::document(rows, SandboxCodeTable::Form::List)).array();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(2).toObject().value("code").toString(), rows.at(2).code);
}

} // namespace
