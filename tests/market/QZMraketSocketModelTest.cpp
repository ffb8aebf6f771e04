/*
 * Fills a market row by key and reads it back through fields, accessors and valueForKey. JSON text
 * or a protobuf message is first turned into a QVariantMap, which setValuesForKeysWithDictionary
 * then spreads over the row. The cases settle how null, numbers, flags, unknown keys and nested
 * arrays end up in the fields, and which values can be read by key but not set.
 */
#include "session/records/QZMraketSocketModel.h"

#include "QuoteSnapshotMessages.pb.h"
#include "protocol/wire/QZMessageMapper.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty map, so a slip in a test's JSON shows up as unset fields
// and not as a parse error.
QVariantMap qzSocketModelTestJson(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

TEST(QZMraketSocketModelTest, FillingTurnsNullIntoEmptyTextAndNumbersIntoDecimalText)
{
    QZMraketSocketModel row;
    row.setValuesForKeysWithDictionary(qzSocketModelTestJson(
        R"({"volume": 1200, "lastPrice": 12.5, "turnOver": null, "name": "腾讯控股",
            "isFront20": null, "isDelayTime": 1, "noSuchField": "x"})"));
    EXPECT_EQ(row.volume, QString("1200"));
    EXPECT_EQ(row.lastPrice, QString("12.5"));
    EXPECT_EQ(row.turnOver, QString(""));
    // A null QString also compares equal to "", so only this check tells written empty text from a
    // field never touched.
    EXPECT_FALSE(row.turnOver.isNull());
    EXPECT_EQ(row.name, QString("腾讯控股"));
    EXPECT_FALSE(row.isFront20);
    EXPECT_TRUE(row.isDelayTime);
    // Unset fields stay unset.
    EXPECT_TRUE(row.highPrice.isNull());

    // The result says whether the key is known, not whether the value was useful: null is accepted
    // here and turns the earlier 1 into false.
    EXPECT_TRUE(row.setValue(QVariant(), "isDelayTime"));
    EXPECT_FALSE(row.isDelayTime);
    EXPECT_FALSE(row.setValue(QString("x"), "noSuchField"));
}

TEST(QZMraketSocketModelTest, CodeShowedCutsBeforeTheEarliestMarketSuffix)
{
    // Upper and lower case both count for .hk, but only upper case for .SH and .SZ, so "600000.sh"
    // stays whole. "A.SZ.HK" holds two suffixes and is cut at the first, which leaves "A".
    const std::pair<QString, QString> cases[] = {
        {"HSI.HK", "HSI"},       {"hsi.hk", "hsi"}, {"000001.SH", "000001"},
        {"399001.SZ", "399001"}, {"GSPC", "GSPC"},  {"600000.sh", "600000.sh"},
        {"BRK.B", "BRK.B"},      {"A.SZ.HK", "A"},  {"", ""},
    };
    for (const auto &[code, shown] : cases) {
        QZMraketSocketModel row;
        row.setValue(code, "securityCode");
        EXPECT_EQ(row.securityCode(), code);
        EXPECT_EQ(row.codeShowed(), shown) << code.toStdString();
        EXPECT_EQ(row.valueForKey("codeShowed").toString(), shown);
    }
    // Derived only: it cannot be set by key.
    QZMraketSocketModel row;
    EXPECT_FALSE(row.setValue(QString("X"), "codeShowed"));
}

TEST(QZMraketSocketModelTest, ConstituentsComeFromArraysOfDictionaries)
{
    QZMraketSocketModel block;
    block.setValuesForKeysWithDictionary(qzSocketModelTestJson(
        R"({"name": "半导体", "consList": [{"securityCode": "00981.HK", "lastPrice": 20.1},
                                          {"securityCode": "01347.HK", "lastPrice": "30.2"}],
            "consListArray": [{"securityCode": "AAPL"}]})"));
    // Each dictionary in the array becomes a row of its own, filled by the same rules: the number
    // 20.1 and the text "30.2" both end as text.
    ASSERT_EQ(block.consList.size(), 2);
    EXPECT_EQ(block.consList[0].codeShowed(), QString("00981"));
    EXPECT_EQ(block.consList[0].lastPrice, QString("20.1"));
    EXPECT_EQ(block.consList[1].lastPrice, QString("30.2"));
    ASSERT_EQ(block.consListArray.size(), 1);
    EXPECT_EQ(block.consListArray[0].securityCode(), QString("AAPL"));

    // An empty array or a value that is no array leaves them.
    block.setValue(QVariantList(), "consList");
    block.setValue(QString("x"), "consListArray");
    EXPECT_EQ(block.consList.size(), 2);
    EXPECT_EQ(block.consListArray.size(), 1);

    // Read back by key as dictionaries.
    const QVariantList read = block.valueForKey("consList").toList();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].toMap().value("securityCode").toString(), QString("01347.HK"));

    // Null empties them like any other field.
    block.setValue(QVariant(), "consList");
    EXPECT_TRUE(block.consList.isEmpty());
}

TEST(QZMraketSocketModelTest, FilledFromAQuoteDetailRecord)
{
    HqDetailBySecurityCodesVO vo;
    vo.set_securitycode("00700.HK");
    vo.set_name("腾讯控股");
    vo.set_lastprice("300.0");
    vo.set_pe("15.2");
    vo.set_pb("3.1");
    vo.set_pettm("14.8");
    vo.set_isrealtime("0");
    QZMraketSocketModel row;
    // The mapper's keys must match the row's, or the values would be dropped like any unknown key.
    row.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(vo));
    EXPECT_EQ(row.codeShowed(), QString("00700"));
    EXPECT_EQ(row.lastPrice, QString("300.0"));
    EXPECT_EQ(row.pe, QString("15.2"));
    EXPECT_EQ(row.pb, QString("3.1"));
    EXPECT_EQ(row.peTtm, QString("14.8"));
    EXPECT_EQ(row.isRealTime, QString("0"));
    // Fields the record leaves unset arrive as empty text.
    EXPECT_EQ(row.totShr, QString(""));
}

} // namespace
